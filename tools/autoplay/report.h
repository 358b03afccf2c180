#pragma once
// The summary of many runs: steps, endings reached and never reached, stalls
// and broken invariants, each with a seed that replays it.

#include <QMap>
#include <QString>
#include <QStringList>

#include "autoplay_driver.h"

namespace autoplay {

class Report {
 public:
  void add(const RunOutcome& run);
  // A broken check about a run already added (a reload that changed it).
  void add_failure(const RunOutcome& run, const QString& detail);
  void set_elapsed_ms(qint64 ms) { elapsed_ms_ = ms; }
  void add_log_lines(const QMap<QString, int>& lines) { log_lines_ = lines; }
  int runs() const { return runs_; }
  int invariant_failures() const { return static_cast<int>(failures_.size()); }
  int stalls() const { return stall_count_; }
  // Every ending of the catalogue, the bad ones included, against those reached.
  QString text() const;

 private:
  struct Seen {
    int count = 0;
    std::uint64_t first_seed = 0;
    QString example;
  };
  int runs_ = 0;
  int stall_count_ = 0;
  int step_limit_count_ = 0;
  int governance_count_ = 0;
  int stalled_month_runs_ = 0;
  int stalled_months_ = 0;
  QStringList stalled_month_examples_;
  qint64 governance_months_ = 0;
  // Runs that reached office, and of them those a bad ending closed, by ending id.
  int governance_runs_ = 0;
  QMap<QString, int> governance_bad_endings_;
  // The most played card's count in each run, and which card it was.
  QList<int> top_card_plays_, top_pool_card_plays_;
  QMap<QString, int> top_cards_, top_pool_cards_;
  QList<int> steps_;
  QMap<QString, int> combos_;
  QMap<QString, Seen> endings_;
  QMap<QString, Seen> stalls_;
  QStringList failures_;
  QStringList step_limits_;
  QMap<QString, int> log_lines_;
  qint64 elapsed_ms_ = 0;
};

}  // namespace autoplay
