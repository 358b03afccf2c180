/*
 * Works out the texts, colours and blocking flags for a hand of month cards, and the entries of
 * the effects toast. A card carries a type plus an index, id or level; the type picks the content
 * table or the EventService lookup that supplies its record, and the texts are drawn from that
 * record. build_month_hand brings it together: a first pass finds which kinds of card still block
 * the month, a second builds one face per card from the title, summary, note, tag and colour
 * functions. Story and court_chain texts go through month_card_event, which finds the card in the
 * run's own hand, so the cards passed in have to equal the entries there.
 */
#include "screens/game/present/month_card_presenter.h"

#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"
#include "screens/game/present/delta_text.h"
#include "screens/game/present/placeholders.h"

namespace present {

namespace {

const QString kType = QStringLiteral("type");
const QString kIdx = QStringLiteral("idx");

ThemeColor rgba(double r, double g, double b, double a) { return ThemeColor{r, g, b, a}; }

// Strips every character up to U+0020, control characters included; a full-width space (U+3000)
// stays.
QString strip_blanks(const QString& s) {
  qsizetype from = 0, to = s.size();
  while (from < to && s.at(from).unicode() <= 0x20) ++from;
  while (to > from && s.at(to - 1).unicode() <= 0x20) --to;
  return s.mid(from, to - from);
}

QString strip_trailing_blanks(const QString& s) {
  qsizetype to = s.size();
  while (to > 0 && s.at(to - 1).unicode() <= 0x20) --to;
  return s.left(to);
}

// The types whose cards are an action with effects. They take their fallback title from a table,
// get the longer summary limit and keep their note on a phone.
bool is_action_type(const QString& type) {
  return type == QLatin1String("governance") || type == QLatin1String("trade") || type == QLatin1String("home") ||
         type == QLatin1String("field");
}

// The content table a card of this type indexes into, or none.
const QCborArray* table_of(const QString& type) {
  // The pointer leads into the GameData instance, so the caller doesn't own the table.
  const GameData& d = GameData::instance();
  if (type == QLatin1String("governance")) return &d.GOVERNANCE_CARDS;
  if (type == QLatin1String("trade")) return &d.TRADE_CARDS;
  if (type == QLatin1String("home")) return &d.HOME_ACTIONS;
  if (type == QLatin1String("field")) return &d.FIELD_ACTIONS;
  if (type == QLatin1String("rumor")) return &d.RUMOR_CARDS;
  return nullptr;
}

// The record at the card's idx in its table; empty when idx lies outside it.
QCborMap record_of(const QCborMap& card) {
  const QCborArray* table = table_of(rec::str(card, kType));
  if (!table) return {};
  // The default of -1 sends a card without an idx to the range check below, where 0 would show the
  // first record of the table.
  const qint64 idx = rec::integer(card, kIdx, -1);
  if (idx < 0 || idx >= table->size()) return {};
  return table->at(idx).toMap();
}

// Holds a level within 1..3, with 1 for a missing one. The riot titles index an array of three
// with it, and the summaries build content keys from it, so both rely on this range.
int clamp_level(const QCborMap& card, const QString& key) {
  return std::clamp(rec::int32(card, key, 1), 1, 3);
}

QString dynamic_summary(const QString& template_key) {
  const QCborMap t = rec::map(GameData::instance().DYNAMIC_EVENTS, template_key);
  // The key's presence decides, so a cardSummary that is present but empty still wins over the
  // narrative.
  if (t.contains(QStringLiteral("cardSummary"))) return rec::str(t, QStringLiteral("cardSummary"));
  return rec::str(t, QStringLiteral("narrative"));
}

// A record's key, or the stand-in when the record lacks the key.
QString or_stand_in(const QCborMap& record, const QString& key, const QString& stand_in) {
  return record.contains(key) ? rec::str(record, key) : stand_in;
}

// Integers stay integers and doubles stay doubles; values of other kinds are copied as they are.
QCborMap doubled(const QCborMap& m) {
  QCborMap out;
  for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
    const QCborValue& v = it.value();
    if (v.isInteger())
      out[it.key()] = v.toInteger() * 2;
    else if (v.isDouble())
      out[it.key()] = v.toDouble() * 2.0;
    else
      out[it.key()] = v;
  }
  return out;
}

}  // namespace

// --- texts ------------------------------------------------------------------------

QString truncate_text(const GameState& state, const QString& value, int length) {
  // Placeholders are filled first, so the limit counts the text the player reads and not the
  // length of the markers.
  QString text = resolve_text_placeholders(state, value);
  text.remove(QLatin1Char('\n'));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text = strip_blanks(text);
  // Counted in code points, so that a character stored as a surrogate pair counts once and can't
  // be cut in half.
  const QList<uint> points = text.toUcs4();
  if (points.size() <= length) return text;
  QString piece = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), std::max(0, length));
  // A "{" with no "}" after it in the piece is a placeholder cut in its middle. It goes, with the
  // blanks before it: "abc {na" becomes "abc" and then "…".
  const qsizetype open = piece.lastIndexOf(QLatin1Char('{'));
  if (open >= 0 && open > piece.lastIndexOf(QLatin1Char('}'))) piece = strip_trailing_blanks(piece.left(open));
  return piece + QStringLiteral("…");
}

QString format_effect_summary(const QCborMap& effects, const QCborMap& extra_effects) {
  QStringList good, bad;
  // The maps are walked one after the other without merging, so a key found in both gives two
  // entries.
  for (const QCborMap* m : {&effects, &extra_effects}) {
    for (auto it = m->constBegin(); it != m->constEnd(); ++it) {
      const QString key = it.key().toString();
      const qint64 v = rec::to_integer(it.value());
      if (v == 0) continue;
      // Gain or loss is decided per key, not by the sign alone. A value that is neither appears in
      // no list.
      if (is_effect_positive(key, v))
        good << format_effect_delta_text(key, v);
      else if (is_effect_negative(key, v))
        bad << format_effect_delta_text(key, v);
    }
  }
  // With gains a and c and a loss b, written in the order a, b, c, the result reads a / c / b.
  return (good + bad).join(QStringLiteral(" / "));
}

QCborMap maybe_doubled_att_effects(const GameState& state, const QCborMap& action_data) {
  const QCborMap att = rec::map(action_data, QStringLiteral("attEffects"));
  const QString id = rec::str(action_data, QStringLiteral("id"));
  // A record without an id can't be matched with the upgraded cards, so its effects stay single.
  if (id.isEmpty() || !state.upgraded_governance_cards.contains(id)) return att;
  return doubled(att);
}

QCborMap month_card_event(GameState& state, const QCborMap& card) {
  int position = -1;
  // Cards are compared as whole maps, and the loop stops at the first match. Two identical cards
  // therefore both give the event of the earlier position.
  for (qsizetype i = 0; i < state.month_cards.size() && position < 0; ++i)
    if (state.month_cards.at(i).toMap() == card) position = static_cast<int>(i);
  if (position < 0) return {};
  return EventService::get_month_card_event(state, position);
}

QString month_card_title(GameState& state, const QCborMap& card) {
  const QString type = rec::str(card, kType);
  const QString cached = strip_blanks(rec::str(card, QStringLiteral("title")));
  QString title;
  // A visitor is the one type whose record comes before the title stored on the card; the stored
  // one serves only when the record's is blank. For the other types a stored title wins.
  if (type == QLatin1String("visitor")) {
    title = strip_blanks(
        rec::str(EventService::_find_visitor_by_id(rec::str(card, QStringLiteral("visitor_id"))), QStringLiteral("title")));
    if (title.isEmpty()) title = cached;
  } else if (!cached.isEmpty()) {
    title = cached;
  } else if (is_action_type(type)) {
    // Reached only without a stored title. Story, rumor and mutiny cards have no branch of their
    // own in this chain, so for them the title then stays empty.
    title = rec::str(record_of(card), QStringLiteral("title"));
  } else if (type == QLatin1String("court")) {
    title = rec::str(EventService::_find_court_case_by_id(rec::str(card, QStringLiteral("case_id"))),
                     QStringLiteral("title"));
  } else if (type == QLatin1String("court_chain")) {
    title = rec::str(month_card_event(state, card), QStringLiteral("title"));
  } else if (type == QLatin1String("riot")) {
    static const char16_t* const kRiot[] = {u"小股闹事", u"聚众哗变", u"揭竿而起"};
    // The level is 1..3 after clamping, so subtracting 1 gives a valid index: level 2 is 聚众哗变.
    title = QString::fromUtf16(kRiot[clamp_level(card, QStringLiteral("riot_level")) - 1]);
  }
  return resolve_text_placeholders(state, title);
}

QString month_card_summary(GameState& state, const QCborMap& card, bool phone_portrait) {
  const QString type = rec::str(card, kType);
  const bool dynamic = type == QLatin1String("riot") || type == QLatin1String("mutiny");
  // The limit applies to prose only; effect summaries are returned uncut. Phone portrait comes
  // first, so a riot card there is held to 28 as well, not 42.
  const int limit = phone_portrait ? 28 : (dynamic ? 42 : 32);
  const auto cut = [&](const QString& text) { return truncate_text(state, text, limit); };
  const QString kNarrative = QStringLiteral("narrative");

  if (type == QLatin1String("story"))
    return cut(or_stand_in(month_card_event(state, card), kNarrative, QStringLiteral("本月排定的剧情大事，需优先处置。")));
  if (type == QLatin1String("governance")) {
    const QCborMap r = record_of(card);
    // An idx outside the table gives an empty record, and the empty text hides the summary.
    if (r.isEmpty()) return {};
    // An upgrade card is described by its prose, not by a list of effects.
    if (rec::str(r, QStringLiteral("specialType")) == QLatin1String("card_upgrade"))
      return cut(rec::str(r, QStringLiteral("desc")));
    // The service adjusts the plain effects for the run, while the doubling for an upgraded card
    // is applied here to the attitude effects.
    return format_effect_summary(EventService::get_action_effects_for_state(state, r), maybe_doubled_att_effects(state, r));
  }
  if (type == QLatin1String("trade")) {
    const QCborMap r = record_of(card);
    if (r.isEmpty()) return {};
    // Trade has no upgrade, so its attitude effects go in as written.
    return format_effect_summary(EventService::get_action_effects_for_state(state, r),
                                 rec::map(r, QStringLiteral("attEffects")));
  }
  if (type == QLatin1String("home") || type == QLatin1String("field")) {
    const QCborMap r = record_of(card);
    if (r.isEmpty()) return {};
    // Home and field effects come straight from the record, without the service's adjustment for
    // the run.
    return format_effect_summary(rec::map(r, QStringLiteral("effects")), rec::map(r, QStringLiteral("attEffects")));
  }
  if (type == QLatin1String("court"))
    return cut(or_stand_in(EventService::_find_court_case_by_id(rec::str(card, QStringLiteral("case_id"))), kNarrative,
                           QStringLiteral("公堂之上摆的是案卷，背后牵的却是乡绅、人命和风声。")));
  if (type == QLatin1String("court_chain"))
    return cut(or_stand_in(month_card_event(state, card), kNarrative,
                           QStringLiteral("一桩案子没断干净，后头往往还会拖出第二口血。")));
  if (type == QLatin1String("visitor"))
    return cut(or_stand_in(EventService::_find_visitor_by_id(rec::str(card, QStringLiteral("visitor_id"))),
                           QStringLiteral("desc"), QStringLiteral("街巷来人未必都带好意，但往往都带着某种真相。")));
  if (type == QLatin1String("rumor")) {
    const QCborMap r = record_of(card);
    if (r.isEmpty()) return {};
    return cut(rec::str(r, QStringLiteral("desc")));
  }
  if (type == QLatin1String("riot"))
    return cut(dynamic_summary(QStringLiteral("riot_lv%1").arg(clamp_level(card, QStringLiteral("riot_level")))));
  if (type == QLatin1String("mutiny")) {
    const int level = clamp_level(card, QStringLiteral("mutiny_level"));
    // A mutiny card that names no cause counts as one over grain.
    const bool grain = rec::boolean(card, QStringLiteral("cause_grain"), true);
    // Level 3 has one text whatever the cause; the lower levels have one per cause. Level 2 with
    // cause_grain false gives "mutiny_lv2_silver".
    const QString key = level == 3 ? QStringLiteral("mutiny_lv3")
                                   : QStringLiteral("mutiny_lv%1_%2").arg(level).arg(grain ? QStringLiteral("grain")
                                                                                           : QStringLiteral("silver"));
    return cut(dynamic_summary(key));
  }
  return QStringLiteral("月度事件卡。");
}

int month_card_summary_lines(const QCborMap& card) { return is_action_type(rec::str(card, kType)) ? 5 : 4; }

QString month_card_note_text(const QCborMap& card) {
  // A note on the card itself wins for every type. The table is asked only for governance and
  // trade, so other types without a note of their own show none.
  const QString own = rec::str(card, QStringLiteral("note"));
  if (!own.isEmpty()) return own;
  const QString type = rec::str(card, kType);
  if (type == QLatin1String("governance") || type == QLatin1String("trade"))
    return rec::str(record_of(card), QStringLiteral("note"));
  return {};
}

bool is_governance_card_upgraded(const GameState& state, const QCborMap& card) {
  QString id = rec::str(card, QStringLiteral("id"));
  // The card's own id comes first. Without one, its idx leads to the id in the governance table,
  // and an idx out of range leaves the id empty, which counts as not upgraded.
  if (id.isEmpty()) {
    const qint64 idx = rec::integer(card, kIdx, -1);
    const QCborArray& table = GameData::instance().GOVERNANCE_CARDS;
    if (idx >= 0 && idx < table.size()) id = rec::str(table.at(idx), QStringLiteral("id"));
  }
  return !id.isEmpty() && state.upgraded_governance_cards.contains(id);
}

QString month_card_tag_text(const GameState& state, const QCborMap& card) {
  QString tag = rec::str(card, QStringLiteral("tag"));
  if (tag.isEmpty()) tag = QStringLiteral("月卡");
  // Renamed before the level suffix is added, since the comparison needs the bare tag.
  if (tag == QStringLiteral("剧情事件")) tag = QStringLiteral("重要");
  if (rec::str(card, kType) == QLatin1String("governance") && is_governance_card_upgraded(state, card))
    tag += QStringLiteral("·2级");
  return tag;
}

// --- colours ----------------------------------------------------------------------

ThemeColor month_card_text_color(const GameState& state, bool disabled, bool strong) {
  // A disabled card has one text colour, so `strong` makes no difference to it.
  if (disabled) return rgba(0.5, 0.48, 0.44, 0.78);
  return state.get_theme_color(strong ? QStringLiteral("text_main") : QStringLiteral("text_desc"));
}

ThemeColor month_card_tag_bg(bool disabled) {
  return disabled ? rgba(0.18, 0.17, 0.15, 1.0) : rgba(0.13, 0.1, 0.075, 0.94);
}

std::pair<ThemeColor, ThemeColor> month_card_overlay_colors(const QCborMap&, bool) {
  return {rgba(0.9, 0.8, 0.6, 0.035), rgba(0.05, 0.03, 0.01, 0.12)};
}

ThemeColor governance_header_color(bool strong) {
  return strong ? rgba(0.88, 0.82, 0.68, 0.96) : rgba(0.74, 0.68, 0.56, 0.9);
}

ThemeColor get_tier_color(int value) {
  // Values outside 0..100 take the colour of the nearer end.
  const double t = std::clamp(value / 100.0, 0.0, 1.0);
  const ThemeColor low = rgba(0.72, 0.28, 0.14, 1.0), mid = rgba(0.82, 0.56, 0.22, 1.0), high = rgba(0.9, 0.78, 0.38, 1.0);
  const auto mix = [](const ThemeColor& a, const ThemeColor& b, double f) {
    return ThemeColor{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
  };
  // Each half of the scale is stretched to 0..1. A value of 25 lies halfway between low and mid,
  // 75 halfway between mid and high, and 50 is exactly mid in either formula, so there is no jump
  // at the join.
  return t < 0.5 ? mix(low, mid, 2.0 * t) : mix(mid, high, 2.0 * (t - 0.5));
}

MonthCardStyle make_month_card_style(const GameState& state, const QCborMap& card, bool disabled, bool hovered,
                                     bool pressed, bool phone_portrait) {
  MonthCardStyle s;
  s.border_width = phone_portrait ? 2 : 1;
  // A disabled card looks the same for every type and ignores hovering.
  if (disabled) {
    s.background = rgba(0.18, 0.17, 0.15, 1.0);
    s.border = state.get_theme_color(QStringLiteral("border_weak"));
  } else {
    struct Look {
      ThemeColor bg, bg_hover, border;
      double alpha, alpha_hover;
    };
    const QString type = rec::str(card, kType);
    // The look for governance, trade, riot, mutiny and unknown types; the chain below replaces it
    // for the others.
    Look look{rgba(0.11, 0.09, 0.06, 0.88), rgba(0.14, 0.11, 0.08, 0.92), rgba(0.8, 0.66, 0.38, 1), 0.35, 0.6};
    if (type == QLatin1String("story"))
      look = {rgba(0.18, 0.11, 0.08, 0.92), rgba(0.22, 0.14, 0.09, 0.96), rgba(0.88, 0.75, 0.46, 1), 0.45, 0.75};
    else if (type == QLatin1String("home"))
      look = {rgba(0.09, 0.08, 0.11, 0.88), rgba(0.12, 0.1, 0.14, 0.92), rgba(0.56, 0.5, 0.68, 1), 0.3, 0.55};
    else if (type == QLatin1String("field"))
      look = {rgba(0.09, 0.11, 0.08, 0.88), rgba(0.1, 0.14, 0.1, 0.92), rgba(0.38, 0.6, 0.46, 1), 0.32, 0.6};
    else if (type == QLatin1String("visitor"))
      look = {rgba(0.08, 0.09, 0.12, 0.88), rgba(0.1, 0.12, 0.16, 0.92), rgba(0.46, 0.62, 0.78, 1), 0.35, 0.6};
    else if (type == QLatin1String("rumor"))
      look = {rgba(0.09, 0.07, 0.08, 0.9), rgba(0.12, 0.1, 0.11, 0.95), rgba(0.68, 0.56, 0.6, 1), 0.34, 0.54};
    else if (type == QLatin1String("court") || type == QLatin1String("court_chain"))
      look = {rgba(0.12, 0.08, 0.07, 0.9), rgba(0.15, 0.11, 0.09, 0.94), rgba(0.72, 0.56, 0.4, 1), 0.38, 0.65};
    s.background = hovered ? look.bg_hover : look.bg;
    s.border = look.border;
    // The borders in the table are opaque, and their real opacity is set here, so hovering
    // strengthens the border without changing its hue.
    s.border.a = hovered ? look.alpha_hover : look.alpha;
  }
  // Runs last, so it darkens whichever background was chosen, hovered or disabled. The opacity is
  // left alone.
  if (pressed) {
    s.background.r *= 0.92;
    s.background.g *= 0.92;
    s.background.b *= 0.92;
  }
  return s;
}

double month_card_grain_alpha(bool disabled) { return disabled ? 0.28 : 0.42; }

// --- the effects toast ------------------------------------------------------------

ThemeColor effect_delta_color(const GameState& state, const QString& key, qint64 value) {
  // The same tests as in format_effect_summary, so the toast's colours agree with the order of
  // gains and losses on the card.
  if (is_effect_positive(key, value)) return rgba(0.92, 0.72, 0.3, 1.0);
  if (is_effect_negative(key, value)) return rgba(0.7, 0.32, 0.14, 1.0);
  return state.get_theme_color(QStringLiteral("text_desc"));
}

QList<ToastEntry> build_effects_toast(const GameState& state, const QCborMap& effects) {
  QList<ToastEntry> out;
  const QStringList& city_keys = GameData::instance().CITY_STAT_KEYS;
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    ToastEntry e;
    e.key = it.key().toString();
    e.value = rec::to_integer(it.value());
    // Entries that come to 0 after conversion to an integer are skipped.
    if (e.value == 0) continue;
    e.text = format_effect_delta_text(e.key, e.value);
    e.is_city_level_effect = city_keys.contains(e.key);
    e.color = effect_delta_color(state, e.key, e.value);
    out << e;
  }
  return out;
}

// --- the hand ------------------------------------------------------------------------

MonthHand build_month_hand(GameState& state, const QCborArray& hand, const QStringList& lock_reasons,
                           bool phone_portrait) {
  MonthHand out;
  // The blocking flags come from unfinished cards only: a story already dealt with no longer holds
  // up the rest. month_cards_done holds positions in the hand, so `hand` has to be in the run's
  // order.
  for (qsizetype i = 0; i < hand.size(); ++i) {
    const QString type = rec::str(hand.at(i), kType);
    if (state.month_cards_done.contains(static_cast<int>(i))) continue;
    if (type == QLatin1String("story")) out.story_blocking = true;
    if (type == QLatin1String("riot")) out.riot_blocking = true;
    if (type == QLatin1String("mutiny")) out.mutiny_blocking = true;
  }
  // Compared with the lock reason character for character, so this text has to change together
  // with the core's.
  const QString kFirstStory = QStringLiteral("需先处置本月大事");
  // Finished cards get a face too, which keeps each face's place in the list equal to its index in
  // the hand.
  for (qsizetype i = 0; i < hand.size(); ++i) {
    MonthCardFace f;
    f.index = static_cast<int>(i);
    f.card = hand.at(i).toMap();
    f.type = rec::str(f.card, kType);
    // value() gives an empty string past the end of the list, so a card without an entry counts as
    // playable.
    f.lock_reason = lock_reasons.value(i);
    f.locked = !f.lock_reason.isEmpty();
    f.tag = month_card_tag_text(state, f.card);
    f.title = month_card_title(state, f.card);
    f.summary = month_card_summary(state, f.card, phone_portrait);
    f.summary_lines = phone_portrait ? month_card_summary_lines(f.card) : 3;
    f.note = month_card_note_text(f.card);
    // On a phone only action cards keep their note. It is cleared before the placeholders are
    // filled, so no work goes into a hidden text.
    if (phone_portrait && !is_action_type(f.type)) f.note.clear();
    f.note = f.note.isEmpty() ? QString() : resolve_text_placeholders(state, f.note);
    f.note_lines = phone_portrait ? 2 : 0;
    // On a phone the reason for waiting on the story isn't written on the card, though the card
    // stays locked; any other reason is shown.
    if (f.locked && !(phone_portrait && f.lock_reason == kFirstStory)) f.status = f.lock_reason;
    f.status_faint = f.status == kFirstStory;
    f.strong_color = month_card_text_color(state, f.locked, true);
    f.plain_color = month_card_text_color(state, f.locked, false);
    f.note_color = f.plain_color;
    // The theme's own opacity is scaled, not replaced: a plain colour at 0.78 gives a note at
    // about 0.43.
    f.note_color.a *= 0.55;
    f.status_color = state.get_theme_color(QStringLiteral("text_sub"));
    if (f.status_faint) f.status_color.a *= 0.35;
    f.tag_bg = month_card_tag_bg(f.locked);
    f.tag_border = state.get_theme_color(f.locked ? QStringLiteral("border_weak") : QStringLiteral("border_stronger"));
    // Replaces the theme's opacity, so locked and playable cards differ in the hue of this border
    // only.
    f.tag_border.a = 0.12;
    const auto overlay = month_card_overlay_colors(f.card, f.locked);
    f.overlay_top = overlay.first;
    f.overlay_bottom = overlay.second;
    f.grain_alpha = month_card_grain_alpha(f.locked);
    out.faces << f;
  }
  return out;
}

}  // namespace present
