/*
 * Gathers the outcomes of many runs into counters, lists and tables, and turns them into one plain
 * text summary. Each outcome passes once through add(), which updates the shared totals and then
 * files the run by how it ended; add_failure() puts a later finding in the same failure list
 * without counting another run. text() changes nothing and works on sorted copies, so it can be
 * called at any point, but the elapsed time and the logged messages appear only if they were set
 * before. Endings never reached are found by comparing the table of reached ones with the loaded
 * GameData, so the content must be loaded by then.
 */
#include "report.h"

#include <QTextStream>
#include <algorithm>

#include "core/game_data.h"

namespace autoplay {

void Report::add(const RunOutcome& run) {
  ++runs_;
  steps_ << run.steps;
  ++combos_[run.timeline + u'/' + run.difficulty];
  // Counts a key and keeps the seed and example of the first run that had it. Later runs raise
  // only the count, so example and first_seed belong to the same run.
  const auto note = [&](QMap<QString, Seen>& table, const QString& key) {
    Seen& s = table[key];
    if (s.count++ == 0) {
      s.first_seed = run.seed;
      s.example = QStringLiteral("%1/%2 step %3: %4").arg(run.timeline, run.difficulty).arg(run.steps).arg(run.detail);
    }
  };
  governance_months_ += run.governance_months;
  // A run counts here once it has played at least one governance month. A bad ending reached
  // without any is left out, which keeps the percentages in text() within these runs.
  if (run.governance_months > 0) {
    ++governance_runs_;
    if (run.kind == RunOutcome::Kind::Ending && GameData::instance().bad_endings.contains(run.ending_id))
      ++governance_bad_endings_[run.ending_id];
  }
  // Runs that played no card are skipped, so they do not pull the median and mean towards 0. The
  // pool card figures below follow the same rule.
  if (run.top_card_plays > 0) {
    top_card_plays_ << run.top_card_plays;
    ++top_cards_[run.top_card_id];
  }
  if (run.top_pool_card_plays > 0) {
    top_pool_card_plays_ << run.top_pool_card_plays;
    ++top_pool_cards_[run.top_pool_card_id];
  }
  if (run.stalled_months > 0) {
    ++stalled_month_runs_;
    stalled_months_ += run.stalled_months;
    // The totals cover every such run, but only the first five are kept as examples.
    if (stalled_month_examples_.size() < 5)
      stalled_month_examples_ << QStringLiteral("seed %1 (%2/%3): %4").arg(run.seed).arg(run.timeline, run.difficulty, run.stalled_month_detail);
  }
  switch (run.kind) {
    case RunOutcome::Kind::Ending: note(endings_, run.ending_id); break;
    case RunOutcome::Kind::Stall: {
      // The grouping below keeps the detail up to ", governance", or all of it when that text is
      // absent. Details that differ only after that point therefore fall into one group.
      ++stall_count_;
      // Group stalls by their reason and the event they happen at.
      note(stalls_, run.detail.section(QStringLiteral(", governance"), 0, 0));
      break;
    }
    case RunOutcome::Kind::StepLimit:
      ++step_limit_count_;
      if (step_limits_.size() < 10)
        step_limits_ << QStringLiteral("seed %1 (%2/%3): %4").arg(run.seed).arg(run.timeline, run.difficulty, run.detail);
      break;
    // This list has no cap, unlike the step limit examples, because its size is what
    // invariant_failures() returns.
    case RunOutcome::Kind::InvariantBroken:
      failures_ << QStringLiteral("seed %1 (%2/%3) step %4: %5")
                       .arg(run.seed)
                       .arg(run.timeline, run.difficulty)
                       .arg(run.failed_step)
                       .arg(run.detail);
      break;
    case RunOutcome::Kind::GovernanceReached: ++governance_count_; break;
  }
}

void Report::add_failure(const RunOutcome& run, const QString& detail) {
  failures_ << QStringLiteral("seed %1 (%2/%3): %4").arg(run.seed).arg(run.timeline, run.difficulty, detail);
}

QString Report::text() const {
  QString s;
  QTextStream o(&s);
  o << "runs: " << runs_;
  // QMap iterates in key order, so equal results print in the same order each time.
  for (auto it = combos_.constBegin(); it != combos_.constEnd(); ++it) o << "  " << it.key() << "=" << it.value();
  o << "\n";
  // The check also guards the division. The rate counts runs added, so 50 runs in 2000 ms give
  // 25.0 runs/s.
  if (elapsed_ms_ > 0)
    o << "time: " << elapsed_ms_ << " ms, " << QString::number(runs_ * 1000.0 / elapsed_ms_, 'f', 1) << " runs/s\n";
  if (!steps_.isEmpty()) {
    QList<int> sorted = steps_;
    std::sort(sorted.begin(), sorted.end());
    qint64 total = 0;
    for (int v : sorted) total += v;
    // For an even number of runs the median is the upper of the two middle values: 3, 5, 8, 9
    // gives the element at index 2, which is 8.
    o << "steps per run: min " << sorted.first() << ", median " << sorted.at(sorted.size() / 2) << ", mean "
      << QString::number(double(total) / sorted.size(), 'f', 1) << ", max " << sorted.last() << "\n";
  }
  o << "governance months played: " << governance_months_ << "\n";
  if (governance_count_ > 0) o << "governance reached (runs stopped there): " << governance_count_ << "\n";

  // The percentages are shares of the governance runs, and this check keeps that divisor above 0:
  // 3 of 40 prints as 7.5%.
  if (governance_runs_ > 0) {
    o << "governance runs: " << governance_runs_ << ", ended by a bad ending:";
    if (governance_bad_endings_.isEmpty()) o << " none";
    for (auto it = governance_bad_endings_.constBegin(); it != governance_bad_endings_.constEnd(); ++it)
      o << "  " << it.key() << " " << it.value() << " ("
        << QString::number(100.0 * it.value() / governance_runs_, 'f', 1) << "%)";
    o << "\n";
  }
  // The most played card's count in each run: median, mean, max, and the cards most often on top.
  const auto most_played = [&](const char* what, const QList<int>& counts, const QMap<QString, int>& cards) {
    if (counts.isEmpty()) return;
    QList<int> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    qint64 total = 0;
    for (int v : sorted) total += v;
    QList<QPair<int, QString>> tops;
    // Counts are negated so that an ascending sort puts the largest first and equal counts in id
    // order. With a=4, b=7, c=4 the pairs sort as (-7,b), (-4,a), (-4,c), and the sign is turned
    // back when printing.
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it) tops << qMakePair(-it.value(), it.key());
    std::sort(tops.begin(), tops.end());
    o << what << ": median " << sorted.at(sorted.size() / 2) << ", mean "
      << QString::number(double(total) / sorted.size(), 'f', 1) << ", max " << sorted.last() << "; most often";
    // Stops early when fewer than three cards were ever on top.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, tops.size()); ++i)
      o << " " << tops.at(i).second << " (" << -tops.at(i).first << " runs)";
    o << "\n";
  };
  most_played("most played card per run", top_card_plays_, top_cards_);
  most_played("most played pool card per run (riots and mutinies aside)", top_pool_card_plays_, top_pool_cards_);
  o << "\nendings reached (" << endings_.size() << "):\n";
  QList<QPair<int, QString>> by_count;
  for (auto it = endings_.constBegin(); it != endings_.constEnd(); ++it) by_count << qMakePair(-it->count, it.key());
  std::sort(by_count.begin(), by_count.end());
  for (const auto& [neg, id] : by_count)
    o << "  " << id << "  " << -neg << "  (first seed " << endings_.value(id).first_seed << ")\n";

  const GameData& data = GameData::instance();
  QStringList never;
  for (const QCborMap* table : {&data.endings, &data.bad_endings})
    for (auto it = table->constBegin(); it != table->constEnd(); ++it)
      if (!endings_.contains(it.key().toString())) never << it.key().toString();
  // An id present in both tables is collected twice above, so it is reduced to one entry before
  // the list is counted.
  never.removeDuplicates();
  o << "\nendings never reached (" << never.size() << "):\n";
  for (const QString& id : never) o << "  " << id << (data.bad_endings.contains(id) ? "  (bad)" : "") << "\n";

  o << "\nstalls (" << stall_count_ << "):\n";
  for (auto it = stalls_.constBegin(); it != stalls_.constEnd(); ++it)
    o << "  " << it->count << "x, first seed " << it->first_seed << ": " << it->example << "\n";
  o << "\nmonths without a playable card (" << stalled_months_ << " in " << stalled_month_runs_ << " runs):\n";
  for (const QString& l : stalled_month_examples_) o << "  " << l << "\n";
  o << "\nstep limit reached (" << step_limit_count_ << "):\n";
  for (const QString& l : step_limits_) o << "  " << l << "\n";
  o << "\ninvariant failures (" << failures_.size() << "):\n";
  for (const QString& f : failures_) o << "  " << f << "\n";
  // The number in the heading is that of distinct messages. How often each came stands on its own
  // line.
  if (!log_lines_.isEmpty()) {
    o << "\nwarnings and errors logged by the core (" << log_lines_.size() << " kinds):\n";
    for (auto it = log_lines_.constBegin(); it != log_lines_.constEnd(); ++it)
      o << "  " << it.value() << "x  " << it.key() << "\n";
  }
  return s;
}

}  // namespace autoplay
