#pragma once
// What must hold of a run after every step, whatever the player picked.

#include <QCborArray>
#include <QCborMap>
#include <QString>
#include <QStringList>

class GameState;

namespace autoplay {

// The identity of a month card for de-duplication: type and id, index, or
// case, chain, visitor, riot or mutiny key; empty when it has none.
QString month_card_identity_key(const QCborMap& card);

// Every broken rule, as one line each; empty when the run is sound.
QStringList check_run_invariants(GameState& state);
// The month hand: at most five cards, distinct keys, a story card first, and
// the played indices inside it.
QStringList check_hand_invariants(const GameState& state, const QCborArray& hand);

// The run written as a save and read back into `shadow` writes the same save:
// lists the fields that come back different.
QStringList check_save_round_trip(const GameState& state, GameState& shadow);

}  // namespace autoplay
