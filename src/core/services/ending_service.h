#pragma once
// Bad endings and the final ending of a run.

#include <QCborMap>

class GameState;

class EndingService {
 public:
  static QCborMap determine_ending(GameState& state);
};
