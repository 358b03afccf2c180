/*
 * Tests the run state, a dealt hand and a save read back against fixed rules, returning the
 * breaches as texts, so an empty list means nothing was found. The checkers are made to be called
 * after every step of a long run: they keep copies of what they looked at last and skip what has
 * not changed. Qt's containers share their data until one side is written to, so a copy costs
 * little, and data still shared with it is data nobody has altered. The free functions start with
 * an empty checker and so look at everything.
 */
#include "invariants.h"

#include <QSet>

#include <algorithm>
#include <utility>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/event_service.h"
#include "core/services/effects_service.h"

namespace autoplay {

namespace {

// Both bounds are allowed: with 0 and 100, the values 0 and 100 pass while -1 and 101 are
// reported. Breaches are added to `out`, whatever it already holds.
void check_range(QStringList& out, const char* what, const QCborMap& table, int lo, int hi) {
  for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
    const qint64 v = rec::to_integer(it.value());
    if (v < lo || v > hi)
      out << QStringLiteral("%1 %2 = %3 outside %4..%5").arg(QString::fromLatin1(what), it.key().toString()).arg(v).arg(lo).arg(hi);
  }
}

// Each repeat gets its own line: a text listed three times is reported twice.
void check_distinct(QStringList& out, const char* what, const QStringList& list) {
  QSet<QString> seen;
  for (const QString& s : list) {
    if (seen.contains(s)) out << QStringLiteral("%1 repeats '%2'").arg(QString::fromLatin1(what), s);
    seen.insert(s);
  }
}

}  // namespace

QString month_card_identity_key(const QCborMap& card) { return EventService::_month_card_identity_key(card); }

// Needed whenever another run begins, since ids and lists remembered from the old one would be
// held against the new.
void RunChecker::reset() {
  chronicle_checked_ = 0;
  chronicle_ids_.clear();
  normalised_tags_.clear();
  items_checked_ = guozuo_checked_ = tags_checked_ = {};
  city_checked_ = {};
}

QStringList RunChecker::check(GameState& state) {
  QStringList out;
  check_range(out, "stat", state.stats, 0, 100);
  check_range(out, "attitude", state.attitudes, 0, 100);
  if (state.private_silver < 0) out << QStringLiteral("private silver %1 below 0").arg(state.private_silver);

  const GameData& data = GameData::instance();
  // A city that still shares its data with the one last checked passed then.
  if (!state.city.isEmpty() && !record_file::same_container(state.city, city_checked_)) {
    // Only breaches added from here on decide whether the city passed; a stat already out of range
    // must not count against it.
    const qsizetype broken_before = out.size();
    // Latin-1 keys: Qt compares them with the stored keys faster.
    static const QLatin1String counted[] = {QLatin1String("liangshi"), QLatin1String("renkou_val"),
                                            QLatin1String("liumin"), QLatin1String("bingyong")};
    for (const QLatin1String key : counted) {
      const auto it = state.city.constFind(key);
      // A city without one of these keys passes; only a stored negative number is a breach.
      if (it != state.city.constEnd() && rec::to_integer(it.value()) < 0)
        out << QStringLiteral("city %1 = %2 below 0").arg(key).arg(rec::to_integer(it.value()));
    }
    for (const QString& key : data.CITY_STAT_KEYS) {
      const int level = state.get_city_stat_level(key);
      if (level < 1 || level > GameState::CITY_STAT_MAX_LEVEL)
        out << QStringLiteral("city level %1 reads %2").arg(key).arg(level);
    }
    // A city with a breach is not remembered, so the next check looks at it and reports it again.
    city_checked_ = out.size() == broken_before ? state.city : QCborMap();
  }

  if (state.is_governance_mode()) {
    if (state.month < 1 || state.month > 12) out << QStringLiteral("governance month %1").arg(state.month);
    if (state.action_points < 0 || state.action_points > state.monthly_action_points())
      out << QStringLiteral("action points %1 outside 0..%2").arg(state.action_points).arg(state.monthly_action_points());
  }

  // A list the state has not touched since the last check still shares its
  // data with the copy kept then, and is not checked again.
  const auto unchanged = [](const QStringList& list, QStringList& checked) {
    // The kept copy is taken before the list is examined, so a repeat is reported once and not
    // again until the list changes.
    if (list.isSharedWith(checked)) return true;
    checked = list;
    return false;
  };
  if (!unchanged(state.items, items_checked_)) check_distinct(out, "items", state.items);
  if (!unchanged(state.guozuo_entries, guozuo_checked_)) check_distinct(out, "guozuo entries", state.guozuo_entries);
  const QCborArray& chronicle = state.life_chronicle_entries;
  // Entries are expected to be added at the end only. A shorter chronicle is therefore not the one
  // seen before, and everything remembered is dropped.
  if (chronicle.size() < chronicle_checked_) reset();
  // With 10 entries checked and 12 present, only those at 10 and 11 are read; their ids are
  // compared with all the earlier ones.
  for (; chronicle_checked_ < chronicle.size(); ++chronicle_checked_) {
    const QString id = rec::str(chronicle.at(chronicle_checked_), QStringLiteral("id"));
    if (chronicle_ids_.contains(id)) out << QStringLiteral("chronicle ids repeats '%1'").arg(id);
    chronicle_ids_.insert(id);
  }
  const QStringList& tags = state.tags;
  if (!tags.isSharedWith(tags_checked_)) {
    // Tags are added at the end: those of the last check, still in front, passed then.
    qsizetype from = 0;
    // From [a, b] to [a, b, c] only c is looked at; from [a, b] to [a, c] the front differs and
    // the walk starts at 0. The copy must be replaced after this comparison, not before.
    if (tags.size() >= tags_checked_.size() &&
        std::equal(tags_checked_.cbegin(), tags_checked_.cend(), tags.cbegin()))
      from = tags_checked_.size();
    tags_checked_ = tags;
    for (qsizetype i = from; i < tags.size(); ++i) {
      const QString& t = tags.at(i);
      // Names that passed once are skipped even when the walk starts over. Only names equal to
      // their normalised form are put in the set, and an empty tag is always a breach.
      if (!t.isEmpty() && normalised_tags_.contains(t)) continue;
      if (t.isEmpty() || EffectsService::normalize_tag_name(t) != t)
        out << QStringLiteral("tag '%1' is not normalised").arg(t);
      else
        normalised_tags_.insert(t);
    }
  }

  if (state.is_game_over() && state.determine_ending().isEmpty())
    out << QStringLiteral("the story is over but no ending is determined");
  return out;
}

QStringList check_run_invariants(GameState& state) { return RunChecker().check(state); }

// Keys of `expected` come first, then those only `actual` has. A key missing on one side reads as
// undefined there and is reported. The save time is passed over, so unequal maps can still give an
// empty list.
QStringList differing_fields(const QCborMap& expected, const QCborMap& actual, const QString& what) {
  // Equal maps differ in no field; only unequal ones are compared key by key.
  if (expected == actual) return {};
  QStringList out;
  QStringList keys;
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) keys << it.key().toString();
  for (auto it = actual.constBegin(); it != actual.constEnd(); ++it)
    if (!expected.contains(it.key())) keys << it.key().toString();
  for (const QString& k : keys) {
    if (k == QLatin1String("save_time")) continue;
    if (expected.value(k) != actual.value(k))
      out << QStringLiteral("%1 %2 reads %3 (expected %4)")
                 .arg(what, k, actual.value(k).toDiagnosticNotation().left(120),
                      expected.value(k).toDiagnosticNotation().left(120));
  }
  return out;
}

namespace {

// Whether two values at one place are equal, given the last pair found equal
// there: a map or list both still share with that pair needs no walk, nor does
// a list's entry both still share.
bool equal_at(const QCborValue& expected, const QCborValue& actual, const QCborValue& last_expected,
              const QCborValue& last_actual) {
  using record_file::same_container;
  // Both sides have to match the remembered pair. That pair was equal, so two values still sharing
  // with it are equal as well; one side alone would prove nothing.
  if (same_container(expected, last_expected) && same_container(actual, last_actual)) return true;
  if (!expected.isArray() || !actual.isArray()) return expected == actual;
  const QCborArray e = expected.toArray(), a = actual.toArray();
  if (e.size() != a.size()) return false;
  const QCborArray last_e = last_expected.toArray(), last_a = last_actual.toArray();
  const qsizetype known = std::min(last_e.size(), last_a.size());
  // A list of texts or numbers is made anew for each save: Qt walks it faster.
  if (known == 0 || !(e.first().isMap() || e.first().isArray())) return e == a;
  for (qsizetype i = 0; i < e.size(); ++i) {
    const QCborValue x = e.at(i), y = a.at(i);
    // Two lists found equal were equal entry by entry, so the same reasoning holds for each place
    // both remembered lists have. A list grown from 3 to 4 entries needs only its new or altered
    // ones compared.
    if (i < known && same_container(x, last_e.at(i)) && same_container(y, last_a.at(i))) continue;
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool FieldComparer::equal(const QCborMap& expected, const QCborMap& actual) const {
  // The loop below watches only the end of `expected`, so the sizes must agree before it starts.
  if (expected.size() != actual.size()) return false;
  // Equal maps hold equal keys and values in one order, so places pair up.
  auto last_e = equal_expected_.constBegin(), last_a = equal_actual_.constBegin();
  for (auto e = expected.constBegin(), a = actual.constBegin(); e != expected.constEnd(); ++e, ++a) {
    if (e.key() != a.key()) return false;
    // The remembered fields are paired by place, not by key. If a new field shifts them, the
    // sharing test fails and the values are compared in full: slower, but with the same answer.
    const bool known = last_e != equal_expected_.constEnd() && last_a != equal_actual_.constEnd();
    if (!equal_at(e.value(), a.value(), known ? QCborValue(last_e.value()) : QCborValue(),
                  known ? QCborValue(last_a.value()) : QCborValue()))
      return false;
    if (known) {
      ++last_e;
      ++last_a;
    }
  }
  return true;
}

QStringList FieldComparer::differing_fields(const QCborMap& expected, const QCborMap& actual, const QString& what) {
  // The qualified name is needed because this method hides the free function. An unequal pair is
  // not remembered, as equal_at() relies on the kept pair being equal.
  if (!equal(expected, actual)) return autoplay::differing_fields(expected, actual, what);
  equal_expected_ = expected;
  equal_actual_ = actual;
  return {};
}

// Writes the state to the slot, loads the slot into `shadow` and compares what `shadow` would save
// with what was written. Whatever the slot and the shadow held before is lost. Passing the same
// comparer at every call lets it skip fields unchanged since the last equal save; null is allowed.
QStringList check_save_round_trip(GameState& state, GameState& shadow, FieldComparer* comparer) {
  SaveManager writer(&state);
  QCborMap written;
  if (!writer.save_game(SAVE_CHECK_SLOT, &written))
    return {QStringLiteral("the save slot %1 could not be written").arg(writer.get_slot_path(SAVE_CHECK_SLOT))};
  SaveManager reader(&shadow);
  if (!reader.load_game(SAVE_CHECK_SLOT))
    return {QStringLiteral("the save slot %1 could not be read back").arg(reader.get_slot_path(SAVE_CHECK_SLOT))};
  // What was written is the run's save with its save time, which no load gives back.
  written.remove(QStringLiteral("save_time"));
  const QString what = QStringLiteral("save field");
  FieldComparer fresh;  // compares everything in full
  return (comparer ? *comparer : fresh).differing_fields(written, shadow.to_save_data(), what);
}

namespace {

void check_hand_cards(QStringList& out, const QCborArray& hand) {
  if (hand.size() > 5) out << QStringLiteral("hand holds %1 cards").arg(hand.size());
  QStringList keys;
  for (qsizetype i = 0; i < hand.size(); ++i) {
    const QCborMap card = hand.at(i).toMap();
    const QString key = month_card_identity_key(card);
    // Cards without an identity key are left out, or two of them would be reported as repeats of
    // each other.
    if (!key.isEmpty()) keys << key;
    if (i > 0 && rec::str(card, QStringLiteral("type")) == QLatin1String("story"))
      out << QStringLiteral("story card at place %1").arg(i);
  }
  check_distinct(out, "hand identity keys", keys);
}

void check_played(QStringList& out, const GameState& state, const QCborArray& hand) {
  QSet<int> done;
  for (int i : state.month_cards_done) {
    // In a hand of 5 the valid places are 0 to 4. Range and repetition are tested separately, so
    // an index of 7 listed twice gives three lines.
    if (i < 0 || i >= hand.size()) out << QStringLiteral("played index %1 outside a hand of %2").arg(i).arg(hand.size());
    if (done.contains(i)) out << QStringLiteral("played index %1 listed twice").arg(i);
    done.insert(i);
  }
}

}  // namespace

QStringList check_hand_invariants(const GameState& state, const QCborArray& hand) {
  return HandChecker().check(state, hand);
}

QStringList HandChecker::check(const GameState& state, const QCborArray& hand) {
  QStringList out;
  // The sharing test comes first because it needs no walk; a hand dealt anew with the same cards
  // is caught by the comparison after it.
  if (!record_file::same_container(hand, passed_) && hand != passed_) {
    check_hand_cards(out, hand);
    // A hand with a breach is not kept, so it is examined again next time.
    passed_ = out.isEmpty() ? hand : QCborArray();
  }
  // Runs at every call, since cards get played while the hand itself stays the same.
  check_played(out, state, hand);
  return out;
}

}  // namespace autoplay
