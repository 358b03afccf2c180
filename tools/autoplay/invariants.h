#pragma once
// What must hold of a run after every step, whatever the player picked.

#include <QCborArray>
#include <QCborMap>
#include <QSet>
#include <QString>
#include <QStringList>

class GameState;

namespace autoplay {

// The identity of a month card for de-duplication: type and id, index, or
// case, chain, visitor, riot or mutiny key; empty when it has none.
QString month_card_identity_key(const QCborMap& card);

// Every broken rule, as one line each; empty when the run is sound.
QStringList check_run_invariants(GameState& state);

// check_run_invariants along one run, step after step: the chronicle entries
// and the tags an earlier step passed are not checked again, so a step costs
// what it changed. A run stops at its first broken step, so the lines are
// the same as checking everything each time.
class RunChecker {
 public:
  void reset();
  QStringList check(GameState& state);

 private:
  qsizetype chronicle_checked_ = 0;
  QSet<QString> chronicle_ids_;
  QSet<QString> normalised_tags_;
  QStringList items_checked_, guozuo_checked_, tags_checked_;
  QCborMap city_checked_;
};
// The month hand: at most five cards, distinct keys, a story card first, and
// the played indices inside it.
QStringList check_hand_invariants(const GameState& state, const QCborArray& hand);

// check_hand_invariants along one run: a hand shown again as it was (the same
// month, a card played since) has its cards checked once, its played indices
// each time. A run stops at its first broken step, so the lines are the same.
class HandChecker {
 public:
  void reset() { passed_ = {}; }
  QStringList check(const GameState& state, const QCborArray& hand);

 private:
  QCborArray passed_;  // the last hand whose cards passed
};

// The slot the save checks write to, in the data folder of the platform in use.
constexpr int SAVE_CHECK_SLOT = 0;

// The lines of two saves that differ, `save_time` aside.
QStringList differing_fields(const QCborMap& expected, const QCborMap& actual, const QString& what);

// differing_fields for saves compared again and again along a run, where
// most values are those of the last check. A map or list that both sides
// still share with the last pair found equal, at the same place, is equal as
// that pair was (a shared container is unchanged); every other value is
// compared in full.
class FieldComparer {
 public:
  QStringList differing_fields(const QCborMap& expected, const QCborMap& actual, const QString& what);

 private:
  bool equal(const QCborMap& expected, const QCborMap& actual) const;
  QCborMap equal_expected_, equal_actual_;
};

// The run written to a save slot file and read back from its bytes into
// `shadow` writes the same save, every key included: lists the fields that
// come back different, or why the slot could not be written or read. A
// comparer kept along a run makes the compare cost what changed.
QStringList check_save_round_trip(GameState& state, GameState& shadow, FieldComparer* comparer = nullptr);

}  // namespace autoplay
