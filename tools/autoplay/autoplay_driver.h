#pragma once
// Plays whole runs through the real core and the real bundle the way the game
// screen does, picking uniformly among what a player could press, and checks
// the run after every step. One run is fully decided by its seed: the game's
// generator and the player's picks are both seeded from it.

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>

class GameState;

namespace autoplay {

struct RunOptions {
  QString timeline = QStringLiteral("wanli");
  QString difficulty = QStringLiteral("normal");
  int max_steps = 5000;
  bool trace = false;  // print every step to standard output
  int save_check_every = 0;  // steps between save round trips (0: never)
};

struct RunOutcome {
  enum class Kind { Ending, Stall, StepLimit, InvariantBroken, GovernanceReached };
  std::uint64_t seed = 0;
  QString timeline;
  QString difficulty;
  Kind kind = Kind::Ending;
  int steps = 0;
  QString ending_id;    // for an ending
  QString ending_via;   // "bad", "final" or "choice"
  QString detail;       // stall reason, broken invariants, last event
  int failed_step = -1;
  int governance_months = 0;
  int stalled_months = 0;      // months with nothing playable that the month cycle closed
  QString stalled_month_detail;  // the first of them
};

class Driver {
 public:
  explicit Driver(GameState& state);
  ~Driver();
  RunOutcome play(std::uint64_t seed, const RunOptions& options);

 private:
  enum class Next { Continue, Stop };
  Next overview_step();
  Next event_step();
  Next finish_with_ending(const QCborMap& ending, const char* via);
  Next stall(const QString& why);
  Next invariant_broken(const char* where, const QStringList& broken);
  bool check(const char* where);
  int pick(int count);
  void trace(const QString& line) const;
  QString where_am_i() const;

  GameState& state_;
  GameState* shadow_ = nullptr;  // reads the saves back
  std::mt19937_64 player_;
  RunOptions options_;
  RunOutcome out_;
  int active_card_ = -1;
  int last_month_key_ = -1;
};

}  // namespace autoplay
