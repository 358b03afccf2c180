/*
 * Writes a run into one ordered CBOR map and rebuilds a run from such a map, bringing older
 * layouts up to date on the way. Loading resets the state first and then restores it in steps
 * whose order matters: the city is renamed before its missing figures are looked up by name, and
 * the city is checked against the act only once the other fields are in place. Small helpers turn
 * stored entries into text, drop repeats and bring numbers into range. The last steps decide
 * whether the stored monthly rows still fit the city, and then the change signal goes out.
 */
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/effects_service.h"
#include "core/services/event_service.h"

namespace {

QCborArray int_list(const QList<int>& list) {
  QCborArray out;
  for (int v : list) out.append(v);
  return out;
}

// Gives whole numbers one spelling however they were stored, so 7 and 7.0 both become "7" and
// compare equal as ids. Null, lists and maps give empty text, which id_list drops.
QString entry_text(const QCborValue& v) {
  if (v.isString()) return v.toString();
  if (v.isInteger()) return QString::number(v.toInteger());
  if (v.isDouble()) {
    const double d = v.toDouble();
    // Only a whole real inside the 64-bit range may be cast; others print as reals.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18)
      return QString::number(static_cast<qint64>(d));
    return QString::number(d);
  }
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return {};
}

// Every entry as text, empty ones skipped; `distinct` keeps the first of repeats.
QStringList id_list(const QCborArray& list, bool distinct, bool trim = false) {
  QStringList out;
  out.reserve(list.size());
  // A short list is looked through for repeats: making a set costs more.
  const bool hashed = distinct && list.size() > 16;
  QSet<QString> seen;
  for (const QCborValue& v : list) {
    QString id = entry_text(v);
    // Trimming comes before the tests for empty and repeated entries, so blanks alone are dropped
    // and two ids that differ only in outer blanks count as one.
    if (trim) id = id.trimmed();
    if (id.isEmpty()) continue;
    if (distinct) {
      // Up to 16 entries the output list itself is the record of what was seen; above that the set
      // is. Both ways keep the same entries in the same order.
      if (hashed ? seen.contains(id) : out.contains(id)) continue;
      if (hashed) seen.insert(id);
    }
    out << id;
  }
  return out;
}

// Numbers of a stored stat, attitude or city map, brought into int range:
// play adds to them, and a value no run can reach must not overflow there.
QCborMap int_range_values(QCborMap m) {
  // A double holds both int limits exactly, so one pair of bounds serves integers and reals.
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  for (auto it = m.begin(); it != m.end(); ++it) {
    // Numbers already in range, fractions included, and values that are not numbers pass through
    // unchanged. The test on reals is written as a negation so that NaN, which fails every
    // comparison, is caught too and becomes 0.
    const QCborValue v = it.value();
    if (v.isInteger() && (v.toInteger() < lo || v.toInteger() > hi))
      it.value() = rec::clamp_int(v.toInteger());
    else if (v.isDouble() && !(v.toDouble() >= lo && v.toDouble() <= hi))
      it.value() = std::isnan(v.toDouble()) ? 0 : rec::clamp_int(rec::to_integer(v));
  }
  return m;
}

// Rows as this game writes them: a text label and a value in int range.
bool plain_breakdown(const QCborValue& rows) {
  // A missing or wrongly typed field fails here, while an empty list passes, since it has no row
  // to object to.
  if (!rows.isArray()) return false;
  for (const QCborValue& row : rows.toArray()) {
    if (!row.isMap()) return false;
    const QCborValue value = row.toMap().value(QStringLiteral("value"));
    if (!row.toMap().value(QStringLiteral("label")).isString() || !value.isInteger()) return false;
    if (value.toInteger() < std::numeric_limits<int>::min() || value.toInteger() > std::numeric_limits<int>::max())
      return false;
  }
  return true;
}

// Holds the current identity of a city as UTF-8 text; the old name is the key of the table.
struct LegacyCity {
  const char* name;
  const char* province;
  const char* juris;
};

// Several old names may lead to one city. A target name is either absent from the keys or, like
// 蓬莱县, maps to itself, so a second pass changes nothing. Keep that true when adding rows, because
// loading looks a name up only once.
const QHash<QString, LegacyCity>& legacy_cities() {
  static const QHash<QString, LegacyCity> table = {
      {QStringLiteral("蓬莱县"), {"蓬莱县", "山东", "县"}}, {QStringLiteral("宁昌州"), {"蒲州", "山西", "州"}},
      {QStringLiteral("平阳府"), {"蒲州", "山西", "州"}},   {QStringLiteral("保阳府"), {"真定府", "北直隶", "府"}},
      {QStringLiteral("安陵府"), {"襄阳府", "湖广", "府"}}, {QStringLiteral("延昌道"), {"延庆道", "陕西", "府"}},
      {QStringLiteral("延安府"), {"延庆道", "陕西", "府"}}, {QStringLiteral("庆阳府"), {"延庆道", "陕西", "府"}},
      {QStringLiteral("肤施县"), {"安化县", "陕西", "县"}}, {QStringLiteral("鄜州"), {"宁州", "陕西", "州"}},
  };
  return table;
}

}  // namespace

// The order of this table is the order of the keys in the save. display_identity is worked out for
// the save and load_save_data does not read it back. governance_merit_schema is written as the
// current version, which keeps the merit migration from running again on the next load.
QCborMap GameState::to_save_data() const {
  const std::pair<const char*, QCborValue> fields[] = {
      {"char_id", char_id},
      {"char_name", char_name},
      {"route", route},
      {"stats", stats},
      {"private_silver", private_silver},
      {"attitudes", attitudes},
      {"rank_index", rank_index},
      {"current_event", current_event},
      {"turn", turn},
      {"base_age", _base_age},
      {"city", city},
      {"month", month},
      {"year", year},
      {"action_points", action_points},
      {"month_cards", month_cards},
      {"month_cards_done", int_list(month_cards_done)},
      {"monthly_grain_breakdown", monthly_grain_breakdown},
      {"monthly_silver_breakdown", monthly_silver_breakdown},
      {"last_grain_shortage_report", last_grain_shortage_report},
      {"last_month_resource_delta", last_month_resource_delta},
      {"current_month_card_index", current_month_card_index},
      {"used_month_court", rec::from_string_list(used_month_court)},
      {"used_month_visitors", rec::from_string_list(used_month_visitors)},
      {"used_case_ids", rec::from_string_list(used_case_ids)},
      {"used_chain_ids", rec::from_string_list(used_chain_ids)},
      {"recent_rumor_card_ids", rec::from_string_list(recent_rumor_card_ids)},
      {"month_visitors", rec::from_string_list(month_visitors)},
      {"pending_follow_ups", pending_follow_ups},
      {"pending_scheduled_visitors", pending_scheduled_visitors},
      {"resolved_scheduled_visitors", rec::from_string_list(resolved_scheduled_visitors)},
      {"active_case_chain", active_case_chain},
      {"historical_chains", historical_chains},
      {"items", rec::from_string_list(items)},
      {"applied_carried_city_effects", applied_carried_city_effects},
      {"guozuo_entries", rec::from_string_list(guozuo_entries)},
      {"upgraded_governance_cards", rec::from_string_list(upgraded_governance_cards)},
      {"life_chronicle_entries", life_chronicle_entries},
      {"tags", rec::from_string_list(tags)},
      {"branch", branch},
      {"branch_index", branch_index},
      {"wartime_index", wartime_index},
      {"last_branch_choice", last_branch_choice},
      {"in_prison", in_prison},
      {"prison_index", prison_index},
      {"emperor_dead", emperor_dead},
      {"last_fanshi_turn", last_fanshi_turn},
      {"last_riot_turn", last_riot_turn},
      {"keju_status", keju_status},
      {"keju_year", keju_year},
      {"keju_year_str", keju_year_str},
      {"keju_continue_mode", keju_continue_mode},
      {"keju_start_act", keju_start_act},
      {"force_dice_win", force_dice_win},
      {"keju_fail_counts", keju_fail_counts},
      {"keju_next_exam_age", keju_next_exam_age},
      {"selected_timeline", selected_timeline},
      {"difficulty", difficulty},
      {"display_identity", get_display_identity()},
      {"pending_events", pending_events},
      {"active_pending_event", active_pending_event},
      {"transitioning_to_governance", transitioning_to_governance},
      {"governance_merit_schema", GOVERNANCE_MERIT_SCHEMA_VERSION},
      {"sun_chuanting_branch_lock", sun_chuanting_branch_lock},
      {"jinshi_year", jinshi_year},
  };
  // The keys in their order, made once: a save is filled into a copy, so
  // making one looks no key up.
  static const QCborMap layout = [&fields] {
    QCborMap m;
    for (const auto& field : fields) m[QString::fromLatin1(field.first)] = QCborValue();
    return m;
  }();
  // Values are filled in by position, with the iterator and the table moving in step. This relies
  // on each key appearing once in the table: a repeated key would make the map shorter than the
  // table and send the iterator past its end.
  QCborMap d = layout;
  auto it = d.begin();
  for (const auto& field : fields) {
    it.value() = field.second;
    ++it;
  }
  return d;
}

// Works on a copy and folds yanlu into qingyi: 40 and 15 become 55. Removing yanlu afterwards
// means that a second pass cannot add it again.
QCborMap GameState::_normalize_attitude_keys(const QCborMap& raw) const {
  QCborMap out = raw;
  if (out.contains(QStringLiteral("yanlu"))) {
    // A missing qingyi counts as 0 here because the default of 50 is filled in only after the
    // fold. Filling it in earlier would add 50 to the carried value.
    const qint64 qingyi = rec::integer(out, QStringLiteral("qingyi"), 0);
    out[QStringLiteral("qingyi")] = qingyi + rec::integer(out, QStringLiteral("yanlu"), 0);
    out.remove(QStringLiteral("yanlu"));
  }
  for (const QString& key : GameData::instance().ATT_KEYS)
    if (!out.contains(key)) out[key] = 50;
  return out;
}

// Replaces only name, province and juris; the city's figures stay as stored. A name outside the
// table is left as it is.
void GameState::_normalize_legacy_city_identity() {
  if (city.isEmpty()) return;
  const QString name = rec::str(city, QStringLiteral("name"));
  const auto it = legacy_cities().constFind(name);
  if (it == legacy_cities().constEnd()) return;
  city[QStringLiteral("name")] = QString::fromUtf8(it->name);
  city[QStringLiteral("province")] = QString::fromUtf8(it->province);
  city[QStringLiteral("juris")] = QString::fromUtf8(it->juris);
}

// Names must be equal and not empty. Province and juris are compared only where the candidate
// gives them, so a sparse data row can still match.
bool GameState::_city_identity_matches(const QCborMap& candidate) const {
  if (city.isEmpty() || candidate.isEmpty()) return false;
  const QString name = rec::str(candidate, QStringLiteral("name"));
  if (name.isEmpty() || name != rec::str(city, QStringLiteral("name"))) return false;
  for (const char* key : {"province", "juris"}) {
    const QString want = rec::str(candidate, QString::fromLatin1(key));
    if (!want.isEmpty() && want != rec::str(city, QString::fromLatin1(key))) return false;
  }
  return true;
}

// Accepts the act's own city or any of its transfer cities, whatever office the player holds now.
// An empty city or an act below 1 matches nothing.
bool GameState::_city_identity_matches_act(int act) const {
  if (city.isEmpty() || act <= 0) return false;
  const GameData& data = GameData::instance();
  const QString key = QString::number(act);
  if (_city_identity_matches(rec::map(data.CITY_BY_ACT, key))) return true;
  const QCborMap transfers = rec::map(data.TRANSFER_CITY_BY_ACT_AND_JURIS, key);
  for (auto it = transfers.constBegin(); it != transfers.constEnd(); ++it)
    if (it.value().isMap() && _city_identity_matches(it.value().toMap())) return true;
  return false;
}

// Returns true only when the city was set up anew. Outside governance, without a valid act, or
// with a city that belongs to the act, nothing is touched, so calling it on a sound run keeps the
// city's figures.
bool GameState::repair_governance_city_for_current_act() {
  if (!is_governance_mode()) return false;
  const int act = get_current_governance_act();
  if (act <= 0) return false;
  if (_city_identity_matches_act(act)) return false;
  initialize_governance_city(act);
  return true;
}

// Replaces the whole state of the run. Missing or wrongly typed fields fall back to defaults
// instead of stopping the load, so there is no failure result to check.
void GameState::load_save_data(const QCborMap& data) {
  // The fields by name, each the first under its key as a map lookup finds
  // it: a lookup in the map itself walks its keys one by one.
  QHash<QString, QCborValue> fields;
  fields.reserve(data.size());
  for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
    if (!it.key().isString()) continue;
    const QString key = it.key().toString();
    // The first entry wins when a key is repeated; a plain insert would let the last one win.
    if (!fields.contains(key)) fields.insert(key, it.value());
  }
  // An absent key yields an undefined value, which the readers below turn into their default. Use
  // has where an absent field must be told apart from a stored zero or an empty map.
  auto field = [&](const char* key) { return fields.value(QString::fromLatin1(key)); };
  auto has = [&](const char* key) { return fields.contains(QString::fromLatin1(key)); };
  auto str = [&](const char* key, const QString& def = {}) { return rec::to_str(field(key), def); };
  auto num = [&](const char* key, int def) { return rec::clamp_int(rec::to_integer(field(key), def)); };
  auto counter = [&](const char* key, int def) { return rec::clamp_counter(rec::to_integer(field(key), def)); };
  auto flag = [&](const char* key) { return rec::to_boolean(field(key), false); };
  // A field of another type reads as an empty map, so later steps need no type check of their own;
  // list does the same for arrays.
  auto map = [&](const char* key) {
    const QCborValue v = field(key);
    return v.isMap() ? v.toMap() : QCborMap();
  };
  auto list = [&](const char* key) {
    const QCborValue v = field(key);
    return v.isArray() ? v.toArray() : QCborArray();
  };

  // 1-2. A full reset, then who the run is.
  reset();
  char_id = str("char_id");
  char_name = str("char_name");
  route = str("route");
  // The stats are brought into range before they are stored, so later additions start from values
  // that fit an int.
  stats = int_range_values(map("stats"));
  // private_caibo is the older key and is read only when private_silver is absent. A stored
  // private_silver of 0 therefore stays 0.
  if (has("private_silver"))
    private_silver = num("private_silver", 0);
  else
    private_silver = num("private_caibo", 0);

  // 3. Attitudes, with the retired yanlu folded into qingyi.
  attitudes = _normalize_attitude_keys(int_range_values(map("attitudes")));

  // 4-5. Cursor basics and the city under its current name.
  rank_index = counter("rank_index", 0);
  current_event = counter("current_event", 0);
  turn = counter("turn", 1);
  _base_age = counter("base_age", 20);
  city = int_range_values(map("city"));
  // The rename must come before the next step, which finds the defaults by the current name. Under
  // an old name the search would miss the act city.
  _normalize_legacy_city_identity();

  // 6. City completion from the act city of the same name.
  if (city.contains(QStringLiteral("name"))) {
    // A population of 0 or none marks a city saved without its figures. Such a city takes over all
    // the defaults, while any other city gets only the keys it lacks.
    const bool legacy = rec::integer(city, QStringLiteral("renkou_val"), 0) == 0;
    const QString name = rec::str(city, QStringLiteral("name"));
    bool matched = false;
    const QCborMap& by_act = GameData::instance().CITY_BY_ACT;
    for (auto it = by_act.constBegin(); it != by_act.constEnd(); ++it) {
      if (rec::str(it.value(), QStringLiteral("name")) != name) continue;
      const QCborMap defaults = rec::map(it.value(), QStringLiteral("defaults"));
      // With legacy set, stored figures are overwritten as well. Otherwise a city that holds
      // liangshi 100 keeps it, and just the absent keys are added.
      for (auto d = defaults.constBegin(); d != defaults.constEnd(); ++d)
        if (legacy || !city.contains(d.key())) city[d.key()] = d.value();
      matched = true;
      break;
    }
    // These general figures are for a city whose name is in no act and whose own figures are
    // missing; a city with a population keeps what it has.
    if (!matched && legacy) {
      const QList<QPair<const char*, int>> fallback = {
          {"renkou_val", 30000}, {"liumin", 500}, {"bingyong", 300}, {"yinliang", 2000}, {"liangshi", 8000},
          {"chengfang", 3},      {"nongsang", 5}, {"shangmao", 3},   {"baigong", 2},     {"wenjiao", 3}};
      for (const auto& [key, value] : fallback) city[QString::fromLatin1(key)] = value;
    }
    if (!city.contains(QStringLiteral("zhengji"))) city[QStringLiteral("zhengji")] = 0;
  }

  // 7. Calendar and the examination year of a governing run.
  month = counter("month", 0);
  year = counter("year", 0);
  action_points = counter("action_points", 0);
  sun_chuanting_branch_lock = flag("sun_chuanting_branch_lock");
  jinshi_year = counter("jinshi_year", 0);
  // Year 0 would format to empty text, so a governing run without a stored year gets 1, shown as
  // 昭澜元年.
  if (jinshi_year == 0 && is_governance_mode()) jinshi_year = 1;

  // 8. Merit written before the merit schema.
  if (rec::to_integer(field("governance_merit_schema"), 1) < GOVERNANCE_MERIT_SCHEMA_VERSION)
    _migrate_legacy_governance_merit();

  // 9. Everything else, in table order.
  month_cards = list("month_cards");
  month_cards_done.clear();
  // Reads back the numbers that int_list wrote, each one clamped.
  for (const QCborValue& v : list("month_cards_done"))
    month_cards_done << rec::clamp_counter(rec::to_integer(v));
  monthly_grain_breakdown = list("monthly_grain_breakdown");
  monthly_silver_breakdown = list("monthly_silver_breakdown");
  last_grain_shortage_report = map("last_grain_shortage_report");
  last_month_resource_delta = map("last_month_resource_delta");
  current_month_card_index = counter("current_month_card_index", -1);
  used_month_court = id_list(list("used_month_court"), true);
  used_month_visitors = id_list(list("used_month_visitors"), true);
  used_case_ids = id_list(list("used_case_ids"), true);
  used_chain_ids = id_list(list("used_chain_ids"), true);
  // Repeats are kept here, since this is a running history and not a set. Only the newest 30
  // entries survive: of 34 stored ids the first 4 are dropped.
  recent_rumor_card_ids = id_list(list("recent_rumor_card_ids"), false);
  if (recent_rumor_card_ids.size() > 30) recent_rumor_card_ids = recent_rumor_card_ids.mid(recent_rumor_card_ids.size() - 30);
  month_visitors = id_list(list("month_visitors"), true);
  pending_follow_ups = list("pending_follow_ups");
  pending_scheduled_visitors = list("pending_scheduled_visitors");
  resolved_scheduled_visitors.clear();
  // Entries are taken one for one, without the filtering of id_list, so empty and repeated ones
  // keep their places.
  for (const QCborValue& v : list("resolved_scheduled_visitors")) resolved_scheduled_visitors << entry_text(v);
  active_case_chain = map("active_case_chain");
  historical_chains = map("historical_chains");
  items = id_list(list("items"), true);
  applied_carried_city_effects = map("applied_carried_city_effects");
  // Trimmed as well as made distinct, so entries that differ only in outer blanks merge into the
  // first.
  guozuo_entries = id_list(list("guozuo_entries"), true, true);
  upgraded_governance_cards = id_list(list("upgraded_governance_cards"), true, true);
  life_chronicle_entries = list("life_chronicle_entries");
  forget_chronicle_ids();
  tags.clear();
  const QCborArray stored_tags = list("tags");
  tags.reserve(stored_tags.size());
  // Tags go through the same normalising call one by one, and those that come out empty are
  // dropped. Repeats are kept.
  for (const QCborValue& v : stored_tags) {
    const QString tag = EffectsService::normalize_tag_name(entry_text(v));
    if (!tag.isEmpty()) tags << tag;
  }
  branch = str("branch");
  branch_index = counter("branch_index", 0);
  // A run inside a branch needs an index of at least 0. With no branch, a negative index is left
  // alone.
  if (!branch.isEmpty() && branch_index < 0) branch_index = 0;
  wartime_index = counter("wartime_index", 0);
  last_branch_choice = str("last_branch_choice");
  in_prison = flag("in_prison");
  prison_index = counter("prison_index", 0);
  emperor_dead = flag("emperor_dead");
  last_fanshi_turn = counter("last_fanshi_turn", -99);
  last_riot_turn = counter("last_riot_turn", -99);
  // The default "none" has no row among the examination titles, so such a player is shown as 平民 in
  // the early story.
  keju_status = str("keju_status", QStringLiteral("none"));
  keju_year = counter("keju_year", 0);
  keju_year_str = str("keju_year_str");
  keju_continue_mode = flag("keju_continue_mode");
  keju_start_act = counter("keju_start_act", 1);
  force_dice_win = flag("force_dice_win");
  keju_fail_counts = int_range_values(map("keju_fail_counts"));
  keju_next_exam_age = int_range_values(map("keju_next_exam_age"));
  selected_timeline = str("selected_timeline", QStringLiteral("wanli"));
  difficulty = str("difficulty", QStringLiteral("normal"));
  pending_events = list("pending_events");
  active_pending_event = map("active_pending_event");
  transitioning_to_governance = flag("transitioning_to_governance");
  // These three are not part of the save. They are cleared so that a loaded run starts with no
  // result open and no earlier choice remembered.
  showing_result = false;
  last_choice_index = -1;
  last_choice = {};

  // 10. Saves from before carried-item city effects were recorded.
  if (!has("applied_carried_city_effects") &&
      EventService::_get_current_act(*this) == 1) {
    // This covers a city without a name, which the completion step may have skipped. It comes
    // before the figures below, so they are added to a city that can be identified.
    if (rec::str(city, QStringLiteral("name")).isEmpty()) {
      city[QStringLiteral("name")] = QStringLiteral("蓬莱县");
      city[QStringLiteral("province")] = QStringLiteral("山东");
      city[QStringLiteral("juris")] = QStringLiteral("县");
    }
    // A nongsang of 30 or more is set to 12, and 2 is recorded as already applied by carried
    // items. A lower value stays, with nothing recorded.
    if (rec::integer(city, QStringLiteral("nongsang"), 0) >= 30) {
      city[QStringLiteral("nongsang")] = 12;
      applied_carried_city_effects[QStringLiteral("nongsang")] = 2;
    }
    // The reader gives 0 for a missing key, so a missing and a zero population are both filled in;
    // liumin is treated the same way.
    if (rec::integer(city, QStringLiteral("renkou_val"), 0) == 0) city[QStringLiteral("renkou_val")] = 30000;
    if (rec::integer(city, QStringLiteral("liumin"), 0) == 0) city[QStringLiteral("liumin")] = 500;
  }

  // 11-13. The rules read the stored monthly rows until the next production
  // rebuilds them, so a city that came back exactly as stored keeps them, and
  // a loaded run plays on as the saved one would have. A city that loading
  // changed, or rows this game would not have written, are rebuilt.
  repair_governance_city_for_current_act();
  // The rows are read again from the stored fields, so the choice below rests on what the save
  // held, whatever the city repair did to the members.
  const QCborValue stored_grain = field("monthly_grain_breakdown");
  const QCborValue stored_silver = field("monthly_silver_breakdown");
  // The city is compared with the raw stored map, so a clamped number, a new name, an added
  // default or a repaired city each lead to a rebuild. Both row lists must also be well formed; if
  // one fails, both are rebuilt, which keeps grain and silver from the same state.
  if (city == map("city") && plain_breakdown(stored_grain) && plain_breakdown(stored_silver)) {
    monthly_grain_breakdown = stored_grain.toArray();
    monthly_silver_breakdown = stored_silver.toArray();
  } else {
    update_monthly_breakdowns();
  }
  // Sent once, at the very end, so that listeners read a complete run and not one that is half
  // restored.
  Q_EMIT state_changed();
}
