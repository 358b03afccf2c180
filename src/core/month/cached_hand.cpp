// A saved hand may come from an older bundle: before it is handed back it must
// still belong to the month's schedule, and stale cards are replaced in place
// from the regular action pool.

#include <algorithm>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/month/month_cards.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"

namespace {

const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("id");
const QString kTitle = QStringLiteral("title");

// A missing level reads as 0 and is therefore rejected.
bool level_in_range(const QCborMap& card, const QString& key) {
  const qint64 level = rec::integer(card, key, 0);
  return level >= 1 && level <= 3;
}

}  // namespace

// Compares the story id the month should have with that of the first story card in the hand, using
// an empty string for "none". Scheduled "a" with no story card fails, and so does a story card in
// a month without one; two empty strings match.
bool EventService::_cached_month_cards_match_schedule(const GameState& state) {
  QString scheduled = month::scheduled_story_id(state);
  // A month without a scheduled event looks nothing up.
  if (!scheduled.isEmpty() && _find_event_by_id(scheduled).isEmpty()) scheduled.clear();
  QString cached;
  for (const QCborValue& c : state.month_cards) {
    if (c.isMap() && rec::str(c, kType) == QLatin1String("story")) {
      cached = rec::str(c, kId);
      break;
    }
  }
  return scheduled == cached;
}

// The card refers to its table row by position, and a changed bundle may have moved the rows. The
// id and title, where the card has them, must therefore agree with the row. A card with neither
// passes on its index alone.
bool EventService::_is_cached_indexed_action_valid(const QCborMap& card, const QCborArray& table) {
  const qint64 idx = rec::integer(card, QStringLiteral("idx"), -1);
  // Must come before the lookups below, which use idx unchecked. A card without an idx reads as -1
  // and fails here.
  if (idx < 0 || idx >= table.size()) return false;
  const QString id = rec::str(card, kId);
  if (!id.isEmpty() && id != cards::record_ids(table).at(idx)) return false;
  const QString title = rec::str(card, kTitle);
  if (!title.isEmpty() && title != cards::record_titles(table).at(idx)) return false;
  return true;
}

// Each type is checked against the data it refers to: a lookup by id, a table row, or a level
// range. An unknown type is invalid, so a new card type needs a case here or its cards will be
// replaced.
bool EventService::_is_cached_month_card_valid(const QCborValue& value) {
  if (!value.isMap()) return false;
  const QCborMap card = value.toMap();
  const QString type = rec::str(card, kType);
  if (type == QLatin1String("story")) {
    const QString id = rec::str(card, kId);
    return !id.isEmpty() && !_find_event_by_id(id).isEmpty();
  }
  // A null table means the type is not kept by index, and the checks below take over.
  if (const QCborArray* table = cards::indexed_table(type)) return _is_cached_indexed_action_valid(card, *table);
  if (type == QLatin1String("court")) return !_find_court_case_by_id(rec::str(card, QStringLiteral("case_id"))).isEmpty();
  if (type == QLatin1String("court_chain"))
    return !_find_chain_case_by_id(rec::str(card, QStringLiteral("chain_id"))).isEmpty();
  if (type == QLatin1String("visitor")) return !_find_visitor_by_id(rec::str(card, QStringLiteral("visitor_id"))).isEmpty();
  if (type == QLatin1String("riot")) return level_in_range(card, QStringLiteral("riot_level"));
  if (type == QLatin1String("mutiny")) return level_in_range(card, QStringLiteral("mutiny_level"));
  return false;
}

// Indices come out in ascending order, which lets the caller pair them with replacements one to
// one.
QList<int> EventService::_find_cached_month_card_invalid_indices(const GameState& state) {
  QList<int> out;
  for (qsizetype i = 0; i < state.month_cards.size(); ++i)
    if (!_is_cached_month_card_valid(state.month_cards.at(i))) out << static_cast<int>(i);
  return out;
}

bool EventService::_refresh_invalid_cached_month_cards(GameState& state) {
  const QList<int> invalid = _find_cached_month_card_invalid_indices(state);
  if (invalid.isEmpty()) return true;
  const QCborArray replacements = _build_cached_month_card_replacements(state, static_cast<int>(invalid.size()));
  // All or nothing: with too few replacements the hand is left as it was and the caller gets
  // false.
  if (replacements.size() < invalid.size()) return false;
  // Slots are overwritten in place, so valid cards keep their positions. With invalid slots 1 and
  // 4, the first replacement goes to 1 and the second to 4.
  for (qsizetype i = 0; i < invalid.size(); ++i) state.month_cards[invalid.at(i)] = replacements.at(i);
  // The new cards are checked like the old ones, so true means that the whole hand is now valid.
  return _find_cached_month_card_invalid_indices(state).isEmpty();
}

// Takes the first acceptable cards of a pool that is already shuffled, so no further random choice
// is needed. The result may be shorter than count.
QCborArray EventService::_build_cached_month_card_replacements(GameState& state, int count) {
  const QCborArray pool = _build_regular_month_action_pool(state);
  // Keys of the whole hand, the stale cards included, so nothing comes back twice.
  QSet<QString> used;
  for (const QCborValue& c : state.month_cards) {
    if (!c.isMap()) continue;
    const QString key = _month_card_identity_key(c.toMap());
    if (!key.isEmpty()) used.insert(key);
  }
  QCborArray out;
  for (const QCborValue& candidate : pool) {
    if (out.size() >= count) break;
    const QString key = _month_card_identity_key(candidate.toMap());
    // A card without a key cannot be compared with the others, so it is passed over too.
    if (key.isEmpty() || used.contains(key)) continue;
    used.insert(key);
    out.append(candidate);
  }
  return out;
}

// Every roll comes from the shared generator. Adding, removing or reordering draws here changes
// the results of later draws as well.
QCborArray EventService::_build_regular_month_action_pool(GameState& state) {
  Rng& rng = Rng::instance();
  QCborArray pool = month::regular_governance_cards(state);
  // Field cards join from act 4 on.
  if (_get_current_act(state) > 3)
    for (const QCborValue& c : month::regular_field_cards(state)) pool.append(c);

  // At most one soldier card enters the pool. The empty test also keeps the index range valid.
  if (rng.randf() < BINGYONG_CARD_HAND_CHANCE) {
    const QCborArray soldiers = _collect_bingyong_member_cards(state);
    if (!soldiers.isEmpty()) pool.append(soldiers.at(rng.randi_range(0, soldiers.size() - 1)));
  }

  // Two stages: one roll decides whether rumours appear at all, then each row that is not recent
  // gets a roll of its own. A winning first roll may therefore still add none, or add several.
  if (rng.randf() < RUMOR_CARD_HAND_CHANCE) {
    const QStringList recent = _get_recent_rumor_card_ids(state);
    const QCborArray& table = GameData::instance().RUMOR_CARDS;
    const QStringList& ids = cards::record_ids(table);
    for (qsizetype i = 0; i < table.size(); ++i) {
      if (!table.at(i).isMap() || recent.contains(ids.at(i))) continue;
      if (rng.randf() < RUMOR_CARD_WEIGHT)
        pool.append(month::indexed_card(QStringLiteral("rumor"), i, table.at(i).toMap(), month::TAG_RUMOR, false));
    }
  }

  // Weighted shuffle: a random key each, the farming card's key shrunk so it tends to lead.
  QList<std::pair<double, QCborValue>> keyed;
  keyed.reserve(pool.size());
  for (const QCborValue& c : pool) {
    double key = rng.randf();
    if (NONGSANG_CARD_IDS.contains(rec::str(c, kId))) key *= NONGSANG_CARD_SORT_BIAS;
    keyed.append({key, c});
  }
  // Only the key is compared, lowest first, and equal keys keep their pool order. With a bias of
  // 0.5, for example, a farming card that drew 0.8 would sort as 0.4.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QCborArray out;
  for (const auto& entry : keyed) out.append(entry.second);
  return out;
}
