// Card-to-event builders: every month card is played as an ordinary event.
// They are rebuilt each time the event is needed and draw nothing from Rng, so
// a choice index taken from a shown event names the same choice when rebuilt.

#include <QLocale>
#include <cmath>
#include <utility>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/layout.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace {

const QString kChoices = QStringLiteral("choices");
const QString kDescription = QStringLiteral("description");
const QString kEffects = QStringLiteral("effects");
const QString kSystemComment = QStringLiteral("systemComment");

// An unknown kind borrows the governance row, so a card event still has a speaker.
QCborMap speaker_row(const QString& kind) {
  const QCborMap& table = EventService::GOVERNANCE_SPEAKERS();
  const QCborValue row = table.value(kind);
  return row.isMap() ? row.toMap() : table.value(QStringLiteral("governance")).toMap();
}

QString governance_stage_line(const GameState& state) {
  return EventService::get_governance_stage_label(state) + QStringLiteral(" · ") +
         EventService::get_governance_turn_label(state);
}

QString action_focus_line(const GameState& state) {
  return QStringLiteral("本月只剩 %1 点行动力，你准备如何落子？").arg(state.action_points);
}

// "", made into CBOR once.
const QCborValue& no_text() {
  static const QCborValue empty = QString();
  return empty;
}

// A text of the record, or "" when it holds none; taken as the record holds
// it, so it is not copied out of CBOR and back in.
QCborValue text_of(const QCborMap& record, const QString& key) {
  // A missing key and a value of another type, such as a number, both come out as the empty text,
  // so an event's text keys hold strings whatever the record contains.
  const QCborValue v = record.value(key);
  return v.isString() ? v : no_text();
}

// The keys every card event has, in the order a reader meets them.
QCborMap card_event(const QCborMap& source, const QCborValue& stage, const GameState* year_of,
                    const QCborMap& speaker, const QCborValue& speaker_line, const QCborValue& narrative,
                    const QCborValue& focus_line, const QCborArray& choices) {
  // The values passed to fill are matched to these names by position, so a key added or moved here
  // must be added or moved in the fill call below as well. The two layouts differ in `year` alone.
  static const rec::Layout dated{"id",          "title",     "stage",     "year",   "speaker",
                                 "speakerLine", "narrative", "focusLine", "choices"};
  static const rec::Layout undated{"id",          "title",     "stage",     "speaker",
                                   "speakerLine", "narrative", "focusLine", "choices"};
  const QCborValue id = text_of(source, QStringLiteral("id"));
  const QCborValue title = text_of(source, QStringLiteral("title"));
  // The pointer doubles as the switch: action, upgrade and rumour cards pass the run state and get
  // its year, while court cases, chains and visitors pass null and carry no `year` key from here.
  if (year_of)
    return dated.fill({id, title, stage, year_of->year, speaker, speaker_line, narrative, focus_line, choices});
  return undated.fill({id, title, stage, speaker, speaker_line, narrative, focus_line, choices});
}

QString or_default(const QString& value, const QString& fallback) { return value.isEmpty() ? fallback : value; }

// Lists the effects first and then the attitude effects, each as label, sign and number. The plus
// is added by hand because a negative number brings its own sign: 3 reads +3, doubled +6, while -4
// doubled reads -8. A zero gets no sign.
QString effects_list(const QCborMap& card, bool doubled) {
  QStringList parts;
  for (const QString& key : {kEffects, QStringLiteral("attEffects")}) {
    const QCborMap effects = rec::map(card, key);
    for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
      if (!rec::is_number(it.value())) continue;
      const double value = rec::to_real(it.value()) * (doubled ? 2.0 : 1.0);
      parts << EventService::_get_upgrade_effect_label(it.key().toString()) + QLatin1Char(' ') +
                   (value > 0 ? QStringLiteral("+") : QString()) + EventService::_format_effect_number(value);
    }
  }
  // Reached when neither map holds a number. The doubled form still promises a doubling, since it
  // describes the card after an upgrade.
  if (parts.isEmpty()) return doubled ? QStringLiteral("效用加倍") : QStringLiteral("无特殊效果");
  return parts.join(QStringLiteral("，"));
}

// Riot level 3's share of the rioters taken into the ranks or sent off.
qint64 part_of(qint64 count, double rate) { return static_cast<qint64>(std::trunc(double(count) * rate)); }

// A missing template is logged and comes back empty; the riot builder stops on that, and the
// mutiny builder passes it on.
QCborMap dynamic_template(const QString& id) {
  const QCborValue t = GameData::instance().DYNAMIC_EVENTS.value(id);
  if (!t.isMap()) {
    qWarning().noquote() << QStringLiteral("Missing dynamic event template: ") + id;
    return {};
  }
  return t.toMap();
}

}  // namespace

const QCborMap& EventService::_STAT_LABEL_MAP() {
  static const QCborMap m = [] {
    QCborMap t;
    t[QStringLiteral("wentao")] = QStringLiteral("文韬");
    t[QStringLiteral("wulue")] = QStringLiteral("武略");
    t[QStringLiteral("lizheng")] = QStringLiteral("理政");
    t[QStringLiteral("tizhi")] = QStringLiteral("体质");
    return t;
  }();
  return m;
}

const QStringList& EventService::_LEVEL_STAT_KEYS() {
  static const QStringList keys = {QStringLiteral("nongsang"), QStringLiteral("chengfang"), QStringLiteral("shangmao"),
                                   QStringLiteral("baigong"), QStringLiteral("wenjiao")};
  return keys;
}

// --- action and upgrade cards ------------------------------------------------

QCborMap EventService::_build_action_card_event(const GameState& state, const QCborMap& card, const QString& kind) {
  if (card.isEmpty()) return {};
  // Upgrade cards share the action card's entry point but offer a list of choices instead of one,
  // so they are split off before any effects are read.
  if (rec::str(card, QStringLiteral("specialType")) == QLatin1String("card_upgrade"))
    return _build_card_upgrade_event(state, card, kind);

  QCborMap effects = get_action_effects_for_state(state, card);
  QCborMap att = rec::map(card, QStringLiteral("attEffects"));
  // The attitude effects are a separate map on the card, so their doubling for an upgraded card is
  // done here, before they are merged.
  if (_is_card_upgraded(state, card)) att = _double_numeric_effects(att);
  // A key present in both maps takes the attitude value; the two are not added. With 3 in the
  // effects and 2 in the attitudes, the choice carries 2, or 4 once the card is upgraded.
  // _action_card_choice_effect answers the same question for a single key, so the two must agree.
  for (auto it = att.constBegin(); it != att.constEnd(); ++it) effects[it.key()] = it.value();

  const QCborValue comment = text_of(card, QStringLiteral("comment"));
  static const rec::Layout layout{"title", "description", "effects", "tags", "systemComment"};
  static const QCborValue title = QStringLiteral("【照此施行】");
  // The card's comment serves twice, as the reply after the choice here and as the event's
  // narrative below.
  const QCborMap choice = layout.fill(
      {title, text_of(card, QStringLiteral("desc")), effects, rec::list(card, QStringLiteral("tags")), comment});
  return card_event(card, governance_stage_line(state), &state, speaker_row(kind), no_text(), comment,
                    action_focus_line(state), QCborArray{choice});
}

// Turns each usable upgrade option into one choice that pays with a personal stat. Options that
// are not maps, name no target, name an already upgraded card or name an unknown card are passed
// over, so choice indices count the offered options and not the entries of upgradeOptions.
QCborMap EventService::_build_card_upgrade_event(const GameState& state, const QCborMap& card, const QString& kind) {
  QCborArray choices;
  for (const QCborValue& raw : rec::list(card, QStringLiteral("upgradeOptions"))) {
    if (!raw.isMap()) continue;
    const cards::UpgradeOption option = cards::UpgradeOption::from(raw.toMap());
    if (option.target_id.isEmpty() || state.upgraded_governance_cards.contains(option.target_id)) continue;
    const QCborMap target = _find_governance_card_by_id(option.target_id);
    if (target.isEmpty()) continue;

    // A stat without a label is shown under its raw key, so the price in the text is not left
    // blank.
    const QString stat_label = rec::str(_STAT_LABEL_MAP(), option.cost_stat, option.cost_stat);
    const QString title = or_default(option.target_title, rec::str(target, QStringLiteral("title")));
    QCborMap cost;
    // The price is an ordinary negative effect, and the same number goes into the condition below.
    // A cost of 5 lizheng gives the effect -5 and the condition stat('lizheng') >= 5; changing one
    // without the other would let the shown price and the gate drift apart.
    cost[option.cost_stat] = -option.cost;
    static const rec::Layout layout{"title",     "description",   "effects",
                                    "requireFn", "upgradeCardId", "systemComment"};
    choices.append(layout.fill(
        {QStringLiteral("【精研·%1】").arg(title),
         QStringLiteral("消耗 %1 点%2。升级前「%3」：%4；升级后：%5")
             .arg(QString::number(option.cost), stat_label, title, _format_effects_list(target),
                  _format_effects_list_doubled(target)),
         cost, QStringLiteral("stat('%1') >= %2").arg(option.cost_stat, QString::number(option.cost)),
         option.target_id, QStringLiteral("此政已然驾轻就熟，「%1」今后施行，事半而功倍。").arg(title)}));
  }
  // Once each option has been used up or passed over, a choice without effects is put in, so the
  // card can still be played and the event has something to select.
  if (choices.isEmpty()) {
    QCborMap refuse;
    refuse[QStringLiteral("title")] = QStringLiteral("【暂且作罢】");
    refuse[kDescription] = QStringLiteral("暂无可再精研的政务。");
    refuse[kEffects] = QCborMap();
    refuse[kSystemComment] = QStringLiteral("今日只是翻了翻旧档，未动笔墨。");
    choices.append(refuse);
  }
  return card_event(card, governance_stage_line(state), &state, speaker_row(kind), no_text(),
                    rec::str(card, QStringLiteral("comment")), QStringLiteral("你想把哪一桩政务真正做到纯熟？"),
                    choices);
}

QString EventService::_format_effects_list(const QCborMap& card) { return effects_list(card, false); }

QString EventService::_format_effects_list_doubled(const QCborMap& card) { return effects_list(card, true); }

QString EventService::_format_effect_number(double value) {
  const double whole = std::round(value);
  // Whole numbers are printed without decimals or exponent, and the tolerance absorbs rounding
  // left over from multiplication, so 2.9999999999 prints as 3 while 0.5 stays 0.5. The 9e15 limit
  // keeps the value inside the range where a double holds integers exactly and the cast to qint64
  // cannot overflow; infinities and NaN take the general format below.
  if (std::isfinite(value) && std::abs(value - whole) < 1e-9 && std::abs(whole) < 9e15)
    return QString::number(static_cast<qint64>(whole));
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString EventService::_get_effect_label(const QString& key) {
  const GameData& data = GameData::instance();
  // The first table with a non-empty label wins, so a personal stat's name goes before a city or
  // attitude label under the same key. The names written out below serve keys none of the tables
  // labels, and an unknown key is shown as it is.
  for (const QCborMap* labels : {&_STAT_LABEL_MAP(), &data.CITY_STAT_LABELS, &data.ATT_LABELS}) {
    const QString label = rec::str(*labels, key);
    if (!label.isEmpty()) return label;
  }
  if (key == QLatin1String("liangshi")) return QStringLiteral("官粮");
  if (key == QLatin1String("yinliang")) return QStringLiteral("库银");
  if (key == QLatin1String("bingyong")) return QStringLiteral("兵勇");
  if (key == QLatin1String("liumin")) return QStringLiteral("流民");
  if (key == QLatin1String("zhengji")) return QStringLiteral("政绩");
  return key;
}

QString EventService::_get_upgrade_effect_label(const QString& key) {
  const QString label = _get_effect_label(key);
  // These city statistics change by levels and not by amounts, so the suffix tells the player that
  // +1 means one level.
  return _LEVEL_STAT_KEYS().contains(key) ? label + QStringLiteral("等级") : label;
}

// --- rumours, court cases, chains and visitors ----------------------------------

QCborMap EventService::_build_rumor_card_event(const GameState& state, const QCborMap& card) {
  if (card.isEmpty()) return {};
  const double rate = rec::real(card, QStringLiteral("successRate"), cards::RUMOR_DEFAULT_SUCCESS_RATE);
  // The rounded percentage is for the text alone; the choice carries the unrounded rate. A rate of
  // 0.125 is shown as 13% and still rolls at 0.125.
  const long percent = std::lround(rate * 100.0);  // halves away from zero

  static const rec::Layout layout{"title",          "description", "effects",      "pureChance",
                                  "diceWinEffects", "diceWinComment", "failComment", "systemComment"};
  const QCborValue success = text_of(card, QStringLiteral("successComment"));
  // The plain effects stay empty and the gain sits under diceWinEffects, apart from what the
  // choice gives without a win. The success text fills both the win comment and the systemComment.
  const QCborMap choice = layout.fill(
      {QStringLiteral("【%1】").arg(rec::str(card, QStringLiteral("action"), cards::RUMOR_DEFAULT_ACTION)),
       QStringLiteral("胜算约 %1%，成则有获，败则无所得。").arg(percent), QCborMap(), rate,
       rec::map(card, QStringLiteral("successEffects")), success, text_of(card, QStringLiteral("failComment")),
       success});
  return card_event(card, governance_stage_line(state), &state, speaker_row(QStringLiteral("rumor")),
                    text_of(card, QStringLiteral("comment")), text_of(card, QStringLiteral("desc")),
                    action_focus_line(state), QCborArray{choice});
}

QCborMap EventService::_build_court_case_event(const QCborMap& court_case) {
  if (court_case.isEmpty()) return {};
  // The scene type picks the default speaker, stage and focus line together. Any value but
  // "street", a missing one included, is treated as a court hearing, and the case's own texts
  // still win over these defaults.
  const bool street = rec::str(court_case, QStringLiteral("sceneType")) == QLatin1String("street");
  const QCborMap default_speaker = speaker_row(street ? QStringLiteral("visitor") : QStringLiteral("court"));
  const QString stage = street ? QStringLiteral("街巷事件") : QStringLiteral("升堂问案");
  const QString focus = street ? QStringLiteral("人声已经聚起来了，你准备怎么处置？")
                               : QStringLiteral("案卷和人心都摆在公堂上，你准备怎么断？");
  return card_event(court_case, or_default(rec::str(court_case, QStringLiteral("stage")), stage), nullptr,
                    _normalize_speaker(court_case.value(QStringLiteral("speaker")), default_speaker), no_text(),
                    text_of(court_case, QStringLiteral("narrative")),
                    or_default(rec::str(court_case, QStringLiteral("focusLine")), focus),
                    _normalize_choices(rec::list(court_case, kChoices)));
}

QCborMap EventService::_build_chain_case_event(const GameState&, const QString& chain_id, int step_index) {
  const QCborMap chain = _find_chain_case_by_id(chain_id);
  const QCborArray steps = rec::list(chain, QStringLiteral("events"));
  // An unknown chain, a chain without steps and an index at or past the end all end here with an
  // empty event. With three steps the valid indices are 0, 1 and 2.
  if (chain.isEmpty() || step_index < 0 || step_index >= steps.size()) return {};
  const QCborMap step = steps.at(step_index).toMap();

  QString narrative = rec::str(step, QStringLiteral("narrative"));
  const QString summary = rec::str(step, QStringLiteral("previousSummary"));
  // The recap goes in front of the new text from the second step on; the first step has nothing to
  // look back to, even if its record holds a summary.
  if (step_index > 0 && !summary.isEmpty())
    narrative = summary + QStringLiteral("\n\n——————\n\n") + narrative;

  QCborMap source;
  source[QStringLiteral("id")] = chain_id + QLatin1Char('_') + QString::number(step_index);
  source[QStringLiteral("title")] = cards::chain_step_title(chain, step_index);
  return card_event(source, or_default(rec::str(chain, QStringLiteral("title")), cards::CHAIN_DEFAULT_TITLE),
                    nullptr, speaker_row(QStringLiteral("court")), no_text(), narrative,
                    QStringLiteral("案中有案，这一回你的手准备伸到哪一步？"),
                    _normalize_choices(rec::list(step, kChoices)));
}

// Draws on two records: id, title, bio and the historical flag come from the visitor, while
// narrative, focus line and choices come from its nested encounter. A visitor without an encounter
// still gives an event, with an empty narrative and no choices.
QCborMap EventService::_build_visitor_event(const QCborMap& visitor) {
  if (visitor.isEmpty()) return {};
  const QCborMap encounter = rec::map(visitor, QStringLiteral("encounter"));
  QCborMap e = card_event(visitor, QStringLiteral("街巷奇遇"), nullptr, speaker_row(QStringLiteral("visitor")),
                          no_text(), text_of(encounter, QStringLiteral("narrative")),
                          or_default(rec::str(encounter, QStringLiteral("focusLine")),
                                     cards::VISITOR_DEFAULT_FOCUS_LINE),
                          _normalize_choices(rec::list(encounter, kChoices)));
  e[QStringLiteral("is_historical")] = rec::boolean(visitor, QStringLiteral("isHistorical"), false);
  e[QStringLiteral("bio")] = rec::str(visitor, QStringLiteral("bio"));
  return e;
}

// Lays a record's speaker over the default. A map replaces the keys it names and leaves the rest,
// a text replaces the name and keeps role and faction, and a blank text or any other type leaves
// the default whole.
QCborMap EventService::_normalize_speaker(const QCborValue& raw, const QCborMap& default_speaker) {
  QCborMap out = default_speaker;
  if (raw.isMap()) {
    const QCborMap m = raw.toMap();
    for (auto it = m.constBegin(); it != m.constEnd(); ++it) out[it.key()] = it.value();
  } else if (raw.isString()) {
    const QString name = raw.toString().trimmed();
    if (!name.isEmpty()) out[QStringLiteral("name")] = name;
  }
  return out;
}

QCborArray EventService::_normalize_choices(const QCborArray& choices) {
  QCborArray out;
  for (const QCborValue& raw : choices) {
    if (!raw.isMap()) {
      // Entries that are not maps are kept, not dropped, so each choice holds the same index as in
      // the source record.
      out.append(raw);
      continue;
    }
    QCborMap c = raw.toMap();
    // Records may use the short keys desc and comment. The long key wins when it has text; either
    // way both long keys exist afterwards, possibly empty, and the short ones stay in place.
    c[kDescription] = or_default(rec::str(c, kDescription), rec::str(c, QStringLiteral("desc")));
    c[kSystemComment] = or_default(rec::str(c, kSystemComment), rec::str(c, QStringLiteral("comment")));
    out.append(c);
  }
  return out;
}

// --- riots and mutinies --------------------------------------------------------

QCborMap EventService::_build_riot_event(const GameState& state, int level) {
  const qint64 soldiers = rec::integer(state.city, QStringLiteral("bingyong"), 0);
  const qint64 refugees = rec::integer(state.city, QStringLiteral("liumin"), 0);
  // Soldiers equal to three tenths of the refugees, rounded down, are enough: 1005 refugees need
  // 301. With no refugees the need is 0, so even a city without soldiers passes.
  const bool can_suppress = soldiers >= part_of(refugees, 0.3);
  const QString note = can_suppress ? QStringLiteral("（兵力充足，损失减半）") : QString();

  QCborMap event = dynamic_template(QStringLiteral("riot_lv") + QString::number(level));
  if (event.isEmpty()) return {};

  // Adds the strength note to the first choice's description, so the templates must keep the
  // fighting option in first place. QCborArray hands out values, hence the copy that is edited and
  // written back.
  auto note_on_first = [&](QCborArray& choices) {
    if (!can_suppress || choices.isEmpty() || !choices.at(0).isMap()) return;
    QCborMap first = choices.at(0).toMap();
    first[kDescription] = rec::str(first, kDescription) + note;
    choices[0] = first;
  };

  if (level == 1) {
    QCborArray choices = rec::list(event, kChoices);
    note_on_first(choices);
    if (!choices.isEmpty()) event[kChoices] = choices;
    return event;
  }

  if (level == 2) {
    QCborArray choices = rec::list(event, kChoices);
    for (qsizetype i = 0; i < choices.size(); ++i) {
      if (!choices.at(i).isMap()) continue;
      QCborMap c = choices.at(i).toMap();
      // A choice may carry one set of effects for each outcome. The matching set is laid over the
      // common effects key by key: a common 5 under a key the set gives as 8 becomes 8, and common
      // keys the set does not name survive.
      const QCborMap over =
          rec::map(c, can_suppress ? QStringLiteral("effects_suppressed") : QStringLiteral("effects_unsuppressed"));
      if (!over.isEmpty()) {
        QCborMap effects = rec::map(c, kEffects);
        for (auto it = over.constBegin(); it != over.constEnd(); ++it) effects[it.key()] = it.value();
        c[kEffects] = effects;
      }
      // Both sets are removed, whichever applied, so the finished choice carries one effects map
      // and no leftovers of the template.
      c.remove(QStringLiteral("effects_suppressed"));
      c.remove(QStringLiteral("effects_unsuppressed"));
      choices[i] = c;
    }
    note_on_first(choices);
    // A template without a choices key is left without one; level 1 does the same by writing back
    // only a non-empty list.
    if (rec::has(event, kChoices)) event[kChoices] = choices;
    return event;
  }

  // Level 3: the fighting options by strength, then recruit, flee and scholars.
  QCborArray choices = rec::list(event, can_suppress ? QStringLiteral("choices_suppressed")
                                                     : QStringLiteral("choices_unsuppressed"));
  const QCborMap recruit_tpl = rec::map(event, QStringLiteral("choice_recruit"));
  if (!recruit_tpl.isEmpty()) {
    QCborMap recruit = recruit_tpl;
    QCborMap effects;
    // Recruiting scales with the refugees, rounded down each time: with 2503 of them, 500 join the
    // soldiers and 1251 leave the refugee count. The minus stands outside part_of, and this map
    // replaces whatever effects the template held.
    effects[QStringLiteral("bingyong")] = part_of(refugees, 0.2);
    effects[QStringLiteral("liumin")] = -part_of(refugees, 0.5);
    effects[QStringLiteral("minwang")] = -10;
    effects[QStringLiteral("shengjuan")] = -10;
    effects[QStringLiteral("shishen")] = -8;
    recruit[kEffects] = effects;
    recruit.remove(QStringLiteral("effects_template"));
    choices.append(recruit);
  }
  const QCborMap flee = rec::map(event, QStringLiteral("choice_flee"));
  if (!flee.isEmpty()) choices.append(flee);
  const QCborMap scholar_tpl = rec::map(event, QStringLiteral("choice_scholar"));
  if (!scholar_tpl.isEmpty()) {
    const qint64 need = rec::integer(scholar_tpl, QStringLiteral("requireWenjiao"), 10);
    const qint64 wenjiao = state.get_city_stat_level(QStringLiteral("wenjiao"));
    // Below the required level the scholar choice is left out altogether. It is appended last, so
    // its absence does not shift the index of any other choice.
    if (wenjiao >= need) {
      QCborMap scholar = scholar_tpl;
      QCborMap effects = rec::map(scholar_tpl, kEffects);
      // Sends away 1000 refugees plus 100 for each level above the requirement, capped at those
      // present so the count cannot go below zero. With a requirement of 10 and a level of 13 that
      // is 1300, but 900 if the city holds 900.
      effects[QStringLiteral("liumin")] = -std::min<qint64>(1000 + (wenjiao - need) * 100, refugees);
      scholar[kEffects] = effects;
      scholar.remove(QStringLiteral("requireWenjiao"));
      choices.append(scholar);
    }
  }
  event[kChoices] = choices;
  // The building blocks go last, after they have been read, so the event keeps the assembled
  // choices and none of the template's parts.
  for (const char* key : {"choices_suppressed", "choices_unsuppressed", "choice_recruit", "choice_flee",
                          "choice_scholar", "_dynamic_effects_note"})
    event.remove(QString::fromLatin1(key));
  return event;
}

QCborMap EventService::_build_mutiny_event(GameState& state, int level) {
  const bool has_soldiers = rec::integer(state.city, QStringLiteral("bingyong"), 0) > 0;
  // An empty silver list counts as not yet computed while the city has soldiers; without them it
  // is accepted as it is. An empty grain list is recomputed in either case. This must come before
  // the sums below, since the silver forecast adds up these rows and would otherwise equal the
  // present stock.
  if ((state.monthly_silver_breakdown.isEmpty() && has_soldiers) || state.monthly_grain_breakdown.isEmpty())
    state.update_monthly_breakdowns();

  const qint64 next_grain = rec::integer(state.city, QStringLiteral("liangshi"), 0) + state.get_monthly_grain_net_change();
  qint64 next_silver = rec::integer(state.city, QStringLiteral("yinliang"), 0);
  for (const QCborValue& row : state.monthly_silver_breakdown) next_silver += rec::integer(row, QStringLiteral("value"));

  // Grain wins a tie, and is the cause when neither runs short.
  const bool grain_deficit = next_grain <= 0;
  // Ending the month at exactly zero already counts as running out: 200 in stock with rows adding
  // up to -200 is a deficit.
  const bool silver_deficit = next_silver <= 0;
  const QString cause = (!grain_deficit && silver_deficit) ? QStringLiteral("silver") : QStringLiteral("grain");
  // Levels 1 and 2 have one template for each cause; any other level uses the single level 3
  // template, whatever ran short.
  const QString id = level == 1   ? QStringLiteral("mutiny_lv1_") + cause
                     : level == 2 ? QStringLiteral("mutiny_lv2_") + cause
                                  : QStringLiteral("mutiny_lv3");
  return dynamic_template(id);
}

// --- blocking rules -------------------------------------------------------------

namespace {

bool is_crisis_or_story(const QString& type) {
  return type == QLatin1String("riot") || type == QLatin1String("mutiny") || type == QLatin1String("story");
}

QString type_of(const QCborMap& card) { return rec::str(card, QStringLiteral("type")); }

// Whether the hand's first story, riot and mutiny card is still to be played,
// read in one pass over the hand, and what that blocks.
struct UrgentFirsts {
  // Each flag is true when the hand holds such a card and the first one is unplayed. A kind
  // missing from the hand leaves its flag false and blocks nothing.
  bool story = false, riot = false, mutiny = false;

  explicit UrgentFirsts(const GameState& state) {
    bool story_seen = false, riot_seen = false, mutiny_seen = false;
    // Stops as soon as the first card of each kind has been met, since later ones cannot change
    // the flags.
    for (qsizetype i = 0; i < state.month_cards.size() && !(story_seen && riot_seen && mutiny_seen); ++i) {
      const QString type = type_of(state.month_cards.at(i).toMap());
      bool* open = nullptr;
      // The type is tested before the exchange, so a card marks its own kind as seen and no other.
      // The exchange returns the old value, so a second story card finds true and is ignored: in a
      // hand of story, riot, story with the first card played, story ends false and riot true.
      if (type == QLatin1String("story") && !std::exchange(story_seen, true)) open = &story;
      if (type == QLatin1String("riot") && !std::exchange(riot_seen, true)) open = &riot;
      if (type == QLatin1String("mutiny") && !std::exchange(mutiny_seen, true)) open = &mutiny;
      // month_cards_done holds positions in the hand, so the loop index is what identifies a
      // played card here.
      if (open) *open = !state.month_cards_done.contains(static_cast<int>(i));
    }
  }

  // Story holds back riot and mutiny cards too, while those two let story and each other through.
  // With a story and a riot both open, the story is therefore still playable and must be played
  // first; were riots to block stories in return, neither could be.
  bool story_blocks(const QString& type) const { return story && type != QLatin1String("story"); }
  bool riot_blocks(const QString& type) const { return riot && !is_crisis_or_story(type); }
  bool mutiny_blocks(const QString& type) const { return mutiny && !is_crisis_or_story(type); }
};

}  // namespace

bool EventService::_story_card_blocks_selection(const GameState& state, const QCborMap& card) {
  return UrgentFirsts(state).story_blocks(type_of(card));
}

bool EventService::_riot_card_blocks_selection(const GameState& state, const QCborMap& card) {
  return UrgentFirsts(state).riot_blocks(type_of(card));
}

bool EventService::_mutiny_card_blocks_selection(const GameState& state, const QCborMap& card) {
  return UrgentFirsts(state).mutiny_blocks(type_of(card));
}

// Gives the same answer as asking the three rules above one by one, but scans the hand once
// instead of three times, which matters when a whole hand is tested card by card.
bool EventService::_card_blocks_selection(const GameState& state, const QCborMap& card) {
  const UrgentFirsts firsts(state);
  const QString type = type_of(card);
  return firsts.story_blocks(type) || firsts.riot_blocks(type) || firsts.mutiny_blocks(type);
}
