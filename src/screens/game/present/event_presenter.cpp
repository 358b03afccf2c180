/*
 * Prepares what the event screen shows: the texts and visibility flags of an event, the top bar's
 * date, the entrance delays, toast titles and menu labels. For an event, a matching alternative
 * narrative is merged in first, then placeholders are filled, and build() reads the finished copy
 * field by field. The event passed in is left unchanged, since the merge works on a copy. The
 * remaining functions are independent of build(), though the top bar shares its date label.
 */
#include "screens/game/present/event_presenter.h"

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "screens/game/present/numerals.h"
#include "screens/game/present/placeholders.h"

namespace present {

namespace {

const QString kTerminalVolume = QStringLiteral("终卷 · 尘埃渐落");
const QString kStreetEncounter = QStringLiteral("街谈奇遇");

bool is_ascii_blank(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7F; }

// Just ASCII blanks and controls are cut, so a paragraph's full-width indent (U+3000) is kept,
// which QString::trimmed() would remove.
QString trim_ascii(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && is_ascii_blank(s.at(a))) ++a;
  while (b > a && is_ascii_blank(s.at(b - 1))) --b;
  return s.mid(a, b - a);
}

QString first_char_or_person(const QString& name) {
  return name.isEmpty() ? QStringLiteral("人") : QString(name.at(0));
}

// A year test such as "year>=1630": the operator is found by its spelled-out
// form, the year is every decimal digit after the operator's first occurrence.
bool year_test_matches(const QString& raw, int calendar_year) {
  // With "year>=1630" the token is ">=", the digits after it read 1630, and a calendar year of
  // 1631 matches while 1629 does not. A text with none of the three forms matches no year.
  const QString test = raw.trimmed();
  enum class Op { Equal, AtLeast, Below };
  Op op;
  QString token;
  if (test.contains(QLatin1String("year=="))) {
    op = Op::Equal;
    token = QStringLiteral("==");
  } else if (test.contains(QLatin1String("year>="))) {
    op = Op::AtLeast;
    token = QStringLiteral(">=");
  } else if (test.contains(QLatin1String("year<"))) {
    op = Op::Below;
    token = QStringLiteral("<");
  } else {
    return false;
  }
  QString digits;
  for (QChar c : test.mid(test.indexOf(token) + token.size()))
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  // Eighteen digits are sure to fit in a qint64, so the conversion cannot overflow. A test without
  // digits compares against 0.
  const qint64 year = digits.left(18).toLongLong();
  switch (op) {
    case Op::Equal: return calendar_year == year;
    case Op::AtLeast: return calendar_year >= year;
    case Op::Below: return calendar_year < year;
  }
  return false;
}

bool list_contains(const QCborMap& entry, const QString& key, const QString& value) {
  return rec::str_list(entry, key).contains(value);
}

}  // namespace

AltNarrativeContext AltNarrativeContext::of(const GameState& state) {
  AltNarrativeContext c;
  // The year follows from age alone: at age 28 it is 1630, which is the value the year tests are
  // compared with.
  c.calendar_year = 1602 + state.age();
  c.keju_status = state.keju_status;
  c.char_id = state.char_id;
  c.keju_fail_counts = state.keju_fail_counts;
  return c;
}

bool EventPresenter::alt_narrative_matches(const QCborMap& entry, const AltNarrativeContext& ctx) {
  const QString fn_key = QStringLiteral("requireFn");
  // A year test decides by itself; the other conditions of such an entry are not looked at.
  if (rec::has(entry, fn_key)) return year_test_matches(rec::str(entry, fn_key), ctx.calendar_year);

  const QStringList keju = rec::str_list(entry, QStringLiteral("requireKeju"));
  const QStringList chars = rec::str_list(entry, QStringLiteral("requireChar"));
  const QString fail_key_key = QStringLiteral("requireFailKey");
  const QString fail_count_key = QStringLiteral("requireFailCount");
  const bool has_fail_key = rec::has(entry, fail_key_key);
  // An entry that states no condition would match everyone: it never does.
  if (keju.isEmpty() && chars.isEmpty() && !has_fail_key) return false;
  // The conditions below must hold together, while within one list a single matching value is
  // enough.
  if (!keju.isEmpty() && !list_contains(entry, QStringLiteral("requireKeju"), ctx.keju_status)) return false;
  if (!chars.isEmpty() && !list_contains(entry, QStringLiteral("requireChar"), ctx.char_id)) return false;
  if (has_fail_key && rec::has(entry, fail_count_key)) {
    const qint64 count = rec::integer(ctx.keju_fail_counts, rec::str(entry, fail_key_key));
    // The number of failures must be equal to the stated count; having failed more often does not
    // match.
    if (count != rec::integer(entry, fail_count_key)) return false;
  }
  return true;
}

// Entries are tried in list order and the first match wins, so a narrower entry has to stand
// before a broader one. Keys the entry lacks keep the event's own value, and a key that is present
// replaces it even when its text is empty.
QCborMap EventPresenter::apply_alt_narratives(const QCborMap& event, const AltNarrativeContext& ctx) {
  QCborMap out = event;
  for (const QCborValue& v : rec::list(event, QStringLiteral("alt_narratives"))) {
    const QCborMap entry = v.toMap();
    if (!alt_narrative_matches(entry, ctx)) continue;
    for (const char* key : {"narrative", "flavor", "focusLine", "speakerLine", "speaker", "stageOverride"}) {
      const QString k = QString::fromLatin1(key);
      if (entry.contains(k)) out[k] = entry.value(k);
    }
    break;
  }
  return out;
}

// Years up to 99 are counted within the reign and larger ones are written as plain calendar years:
// 1 gives 昭澜元年, 1630 gives 1630年. Zero or less means no date and gives an empty label, which
// topbar_turn_label() relies on to move on to its next source.
QString EventPresenter::event_time_label(const QCborMap& event, const QStringList& month_names) {
  const qint64 year = rec::integer(event, QStringLiteral("year"));
  if (year <= 0) return {};
  if (year > 99) return QStringLiteral("%1年").arg(year);
  const QString era = year == 1 ? QStringLiteral("昭澜元年")
                                : QStringLiteral("昭澜%1年").arg(format_chinese_number(static_cast<int>(year)));
  if (rec::boolean(event, QStringLiteral("displayYearOnly"))) return era;
  const qint64 month = rec::integer(event, QStringLiteral("month"));
  // Months count from 1 and the names from 0. A month outside the list leaves the label with the
  // year alone.
  if (month >= 1 && month <= month_names.size())
    return QStringLiteral("%1·%2").arg(era, month_names.at(static_cast<int>(month) - 1));
  return era;
}

QString EventPresenter::compact_paragraph_breaks(const QString& text) {
  QString t = text;
  // Both other kinds of line end are turned into a plain line feed, so a single split finds every
  // line. Blank lines are then dropped, and paragraphs end up separated by exactly one break.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList kept;
  for (const QString& line : t.split(QLatin1Char('\n'))) {
    const QString trimmed = trim_ascii(line);
    if (!trimmed.isEmpty()) kept << trimmed;
  }
  return kept.join(QLatin1Char('\n'));
}

// The general title for the emperor is made specific by the reign that the year label starts with:
// a label beginning with 天启 gives 天启帝. Other names pass through, as does the title itself when no
// listed reign fits.
QString EventPresenter::resolve_speaker_name(const QString& name, const QString& current_year_str) {
  if (name != QStringLiteral("当朝天子")) return name;
  for (const char16_t* reign : {u"万历", u"泰昌", u"天启", u"昭澜"}) {
    const QString r = QString::fromUtf16(reign);
    if (current_year_str.startsWith(r)) return r + QStringLiteral("帝");
  }
  return name;
}

EventTextsView EventPresenter::build(const GameState& state, const QCborMap& event) {
  // The screen's placeholders over the whole copy first, then the texts' own
  // on each text as it is written.
  const QCborMap e =
      Placeholders::for_event(state).apply(apply_alt_narratives(event, AltNarrativeContext::of(state)));
  const Placeholders texts = Placeholders::for_texts(state);
  auto text = [&](const QCborMap& m, const char* key) { return texts.apply(rec::str(m, QString::fromLatin1(key))); };

  EventTextsView v;
  v.stage = rec::str(e, QStringLiteral("stageOverride"));
  v.stage_visible = !v.stage.isEmpty();
  v.date = event_time_label(e, GameData::instance().MONTH_NAMES);
  v.title = text(e, "title");

  // A speaker given as a bare text is its name and has no role.
  const QCborValue raw_speaker = e.value(QStringLiteral("speaker"));
  QCborMap speaker;
  if (raw_speaker.isMap())
    speaker = raw_speaker.toMap();
  else if (!raw_speaker.isUndefined() && !raw_speaker.isNull())
    speaker[QStringLiteral("name")] = rec::to_str(raw_speaker);
  // The name's placeholders are filled before the emperor's title is looked for, and the avatar is
  // taken from the final name.
  v.speaker_name = resolve_speaker_name(text(speaker, "name"), state.get_current_year_str());
  v.speaker_avatar = first_char_or_person(v.speaker_name);
  v.speaker_role = text(speaker, "role");
  // `title` stands in for the role when `role` is empty after its placeholders are filled.
  if (v.speaker_role.isEmpty()) v.speaker_role = text(speaker, "title");
  v.speaker_faction = text(speaker, "faction");
  v.speaker_role_visible = !v.speaker_role.isEmpty();
  v.speaker_faction_visible = !v.speaker_faction.isEmpty();

  // The presence of the `speakerLine` key decides, not its content: an empty one hides the bubble
  // even if `speaker_line` has text.
  v.speaker_line = e.contains(QStringLiteral("speakerLine")) ? text(e, "speakerLine") : text(e, "speaker_line");
  v.speaker_bubble_visible = !v.speaker_line.isEmpty();
  v.narrative = compact_paragraph_breaks(text(e, "narrative"));
  v.focus = rec::has(e, QStringLiteral("focusLine")) ? text(e, "focusLine") : text(e, "focus_line");

  // A street encounter is introduced by the event's title; a historical
  // visitor also offers a biography.
  v.bio = rec::str(e, QStringLiteral("bio"));
  // Name and avatar have to change together, as the avatar was already taken from the speaker's
  // own name above. The biography button is switched on in this branch alone, and needs both the
  // historical flag and a text.
  if (rec::str(speaker, QStringLiteral("role")) == kStreetEncounter) {
    v.speaker_name = v.title;
    v.speaker_avatar = first_char_or_person(v.title);
    v.bio_button_visible = rec::boolean(e, QStringLiteral("is_historical")) && !v.bio.isEmpty();
  }
  return v;
}

// The sources are tried by rank: the branch split, then the card event, then the state's own
// label. A card event without a usable date falls through to the last.
QString EventPresenter::topbar_turn_label(const GameState& state, const QCborMap& active_card_event) {
  if (state.is_after_sun_chuanting_branch_split()) return kTerminalVolume;
  if (!active_card_event.isEmpty()) {
    if (rec::str(active_card_event, QStringLiteral("id")) == QLatin1String("e5_5")) return kTerminalVolume;
    const QString label = event_time_label(active_card_event, GameData::instance().MONTH_NAMES);
    if (!label.trimmed().isEmpty()) return label;
  }
  const QString label = state.is_governance_mode() ? state.get_governance_turn_label() : state.get_volume_label();
  // A longer label that contains the final volume's name is cut down to that name, so it reads the
  // same whichever path led to it.
  return label.contains(kTerminalVolume) ? kTerminalVolume : label;
}

// The current year takes the place of the event's date; the date is used when that year is blank.
QString EventPresenter::date_label_text(const QString& event_date, const QString& current_year_str) {
  const QString year = current_year_str.trimmed();
  return year.isEmpty() ? event_date : year;
}

// Hidden elements get no delay and take up no step, so the visible ones follow each other without
// a gap. For shown, hidden, shown the result is 0, none and one ENTER_STAGGER.
QList<std::optional<double>> EventPresenter::enter_delays(const QList<bool>& visible) {
  QList<std::optional<double>> out;
  int shown = 0;
  for (bool v : visible) {
    if (v)
      out << std::optional<double>(ENTER_STAGGER * shown++);
    else
      out << std::nullopt;
  }
  return out;
}

// A status outside the table, such as "none", reads as 平民.
QString ToastTexts::keju_title(const QString& status) {
  static const struct {
    const char* status;
    const char16_t* title;
  } kTitles[] = {
      {"zhuangyuan", u"状元及第"}, {"bangyan", u"榜眼及第"}, {"tanhua", u"探花及第"}, {"erjia", u"二甲进士"},
      {"sanjia", u"三甲同进士"},   {"jinshi", u"进士"},      {"gongshi", u"贡士"},    {"juren", u"举人"},
      {"xiucai", u"秀才"},         {"tongshi", u"童生"},
  };
  for (const auto& t : kTitles)
    if (status == QLatin1String(t.status)) return QString::fromUtf16(t.title);
  return QStringLiteral("平民");
}

// Going from "juren" to "gongshi" announces 贡士, and from "juren" to "jinshi" 进士. From "erjia" to
// "jinshi" nothing is announced, and neither is a change into one of the quiet statuses.
std::optional<QString> ToastTexts::keju_toast_title(const QString& before, const QString& after) {
  if (before == after) return std::nullopt;
  static const QStringList kQuiet = {QStringLiteral("none"), QStringLiteral("tongshi_prep"),
                                     QStringLiteral("xianshi_prep")};
  if (kQuiet.contains(after)) return std::nullopt;
  // The placing already announced the title; the plain degree after it is no news.
  static const QStringList kPlacings = {QStringLiteral("zhuangyuan"), QStringLiteral("bangyan"),
                                        QStringLiteral("tanhua"), QStringLiteral("erjia"), QStringLiteral("sanjia")};
  if (after == QLatin1String("jinshi") && kPlacings.contains(before)) return std::nullopt;
  return keju_title(after);
}

QString screen_orientation_text(bool landscape) {
  return landscape ? QStringLiteral("屏幕：横屏") : QStringLiteral("屏幕：竖屏");
}

// A mode other than the three named ones reads as automatic.
QString landscape_size_text(const QString& mode) {
  if (mode == QLatin1String("desktop")) return QStringLiteral("尺寸：桌面");
  if (mode == QLatin1String("tablet")) return QStringLiteral("尺寸：平板");
  if (mode == QLatin1String("phone")) return QStringLiteral("尺寸：手机");
  return QStringLiteral("尺寸：自动");
}

}  // namespace present
