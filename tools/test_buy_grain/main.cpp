// Grain through the trade card in the first city: year 1, month 9, grain 200,
// silver 5000. Usage: test_buy_grain [--data-dir DIR]
#include "grain_check.h"

int main(int argc, char** argv) {
  dev_tools::GrainCheckSettings settings;
  settings.year = 1;
  settings.month = 9;
  settings.act = 1;
  settings.grain = 200;
  settings.silver = 5000;
  return dev_tools::grain_check_main(argc, argv, settings);
}
