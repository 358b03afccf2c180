// Grain through the trade card in the last act's city: year 16, month 1,
// grain 800, silver 50000. Usage: test_buy_grain_node [--data-dir DIR]
#include "grain_check.h"

int main(int argc, char** argv) {
  dev_tools::GrainCheckSettings settings;
  settings.year = 16;
  settings.month = 1;
  settings.act = 6;
  settings.grain = 800;
  settings.silver = 50000;
  settings.print_city_defaults = true;
  return dev_tools::grain_check_main(argc, argv, settings);
}
