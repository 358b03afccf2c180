#pragma once
// Plays whole runs through the real core and the real bundle on the game's own
// turn flow, picking uniformly among what a player could press, and checks
// the run after every step. One run is fully decided by its seed: the game's
// generator and the player's picks are both seeded from it.

#include <QCborMap>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <random>

#include "invariants.h"

#include "core/play/turn_flow.h"

class GameState;

namespace autoplay {

struct RunOptions {
  QString timeline = QStringLiteral("wanli");
  QString difficulty = QStringLiteral("normal");
  int max_steps = 5000;
  bool trace = false;  // print every step to standard output
  int save_check_every = 0;  // steps between save round trips (0: never)
  // Steps between reloads (0: never): the run state is written to the save
  // slot and loaded back from it in place, and play goes on from what was read.
  int reload_every = 0;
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
  QString top_card_id;  // the month card dealt and played most often in the run
  int top_card_plays = 0;
  QString top_pool_card_id;  // the same among the pools' cards, riots and mutinies left out
  int top_pool_card_plays = 0;
  QCborMap final_save;  // the run as a save when it stopped
};

// The ways two plays of one seed differ; empty when they are the same run.
QStringList differences(const RunOutcome& expected, const RunOutcome& actual);

class Driver {
 public:
  explicit Driver(GameState& state);
  ~Driver();
  RunOutcome play(std::uint64_t seed, const RunOptions& options);

 private:
  void play_steps();
  enum class Next { Continue, Stop };
  // One step acts on what the flow shows: the overview's hand (or the direct
  // story card it opened), or an event. `next_` is what it shows afterwards.
  Next step();
  Next overview_step(const TurnStep& shown);
  Next event_step(const TurnStep& shown);
  Next finish_with_ending(const QCborMap& ending, const QString& via);
  Next stall(const QString& why);
  Next invariant_broken(const char* where, const QStringList& broken);
  void count_month(int year, int month);
  bool check(const char* where);
  void note_card_play(const QString& id);
  int pick(int count);
  void trace(const QString& line) const;
  // `year` and `month` stand in for the calendar when the month has already moved on.
  QString where_am_i(int year = -1, int month = -1) const;

  GameState& state_;
  RunChecker checker_;
  HandChecker hand_checker_;
  GameState* shadow_ = nullptr;  // reads the saves back
  FieldComparer save_fields_;
  std::unique_ptr<TurnFlow> flow_;
  TurnStep next_;
  bool next_seen_ = false;  // the overview's part of a direct story card is done
  std::mt19937_64 player_;
  RunOptions options_;
  RunOutcome out_;
  int last_month_key_ = -1;
  QMap<QString, int> card_plays_;
};

}  // namespace autoplay
