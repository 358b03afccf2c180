// Rewrites save slot 9 of the player's data folder (or --data-dir DIR) to the
// eighth month of the era's sixteenth year in governance mode.
#include <QCoreApplication>

#include "core/persistence/record_file.h"
#include "dev_tool_common.h"
#include "slot9_repair.h"

using dev_tools::plain_text;
using dev_tools::print_line;

// Exits with 2 when no platform can be installed, 1 when the slot cannot be read or written, and 0
// when done. The application name is set first because player_data_dir depends on it.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("huantu"));
  const auto platform = dev_tools::install_platform(QCoreApplication::arguments(), dev_tools::player_data_dir());
  if (!platform) return 2;

  const QString path = dev_tools::slot9::slot_path();
  std::optional<QCborMap> data = dev_tools::slot9::read_slot(path);
  if (!data) return 1;

  print_line(QStringLiteral("=== BEFORE ==="));
  // A key the save lacks prints as <null>, so an old or partial record can still be listed.
  for (const char* key : {"year", "month", "branch", "branch_index", "active_pending_event", "act5_elapsed_months",
                          "sun_chuanting_branch_lock", "emperor_dead"})
    print_line(QString::fromLatin1(key) + QStringLiteral(": ") + plain_text(data->value(QString::fromLatin1(key))));

  // The file is still untouched here; the AFTER lines show the record in memory. Passing false
  // leaves transitioning_to_governance as stored.
  dev_tools::slot9::apply_repair(*data, false);
  print_line(QStringLiteral("=== AFTER ==="));
  for (const char* key : {"year", "month", "branch"})
    print_line(QString::fromLatin1(key) + QStringLiteral(": ") + plain_text(data->value(QString::fromLatin1(key))));

  if (!record_file::write(path, *data)) {
    qCritical("Cannot write %s", qPrintable(path));
    return 1;
  }
  print_line(QStringLiteral("Save slot 9 patched to 昭澜十六年八月 governance mode."));
  return 0;
}
