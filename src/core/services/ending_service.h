#pragma once
// Bad endings and the final ending of a run. Stateless.

#include <QCborMap>
#include <QString>

class GameState;

class EndingService {
 public:
  // From this main-line index on the run is in its end game.
  static constexpr int END_GAME_EVENT_INDEX = 48;

  static QString check_bad_ending(const GameState& state);
  static QString resolve_shengjuan_ending(const GameState& state);
  static QString resolve_tizhi_ending(const GameState& state);
  static QCborMap get_bad_ending_payload(const GameState& state);
  static QCborMap determine_ending(GameState& state);
  static QCborMap fallback_ending();
};
