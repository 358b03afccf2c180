#pragma once
// Buys grain through the trade card in a freshly set-up governance city and
// runs one month of production, printing grain and silver at every step.

namespace dev_tools {

struct GrainCheckSettings {
  int year = 1;
  int month = 9;
  int act = 1;
  int grain = 200;
  int silver = 5000;
  bool print_city_defaults = false;
};

// Needs the singletons and the bundle. 0, or 1 when the trade card is missing.
int run_buy_grain_check(const GrainCheckSettings& settings);

// The shared start of both checks: parses --data-dir (a temporary folder
// otherwise), builds the singletons, loads the bundle and runs the check.
int grain_check_main(int argc, char** argv, const GrainCheckSettings& settings);

}  // namespace dev_tools
