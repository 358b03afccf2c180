#pragma once
// Keeps each benchmark's time beside printing it, so a benchmark can report
// its figures as ratios to a baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> us;
  // CPU time, for ratios taken on a machine other work keeps busy.
  std::map<std::string, double> cpu_us;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      us[r.benchmark_name()] = r.GetAdjustedRealTime();
      cpu_us[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
