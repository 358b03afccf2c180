// Rewrites save slot 9 of the player's data folder (or --data-dir DIR) to the
// eighth month of the era's sixteenth year in governance mode, keeping the
// slot as it was in slot_9.save.prebak6. Exits 0 when done, 1 when not.
#include <QCoreApplication>

#include "core/persistence/record_file.h"
#include "dev_tool_common.h"
#include "slot9_repair.h"

using dev_tools::plain_text;
using dev_tools::print_line;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("huantu"));
  const auto platform = dev_tools::install_platform(QCoreApplication::arguments(), dev_tools::player_data_dir());
  if (!platform) return 2;
  print_line(QStringLiteral("user dir: ") + platform->user_data_dir());

  const QString path = dev_tools::slot9::slot_path();
  std::optional<QCborMap> data = dev_tools::slot9::read_slot(path);
  if (!data) return 1;

  // The backup is a convenience: when it cannot be written the repair goes on.
  record_file::write(dev_tools::slot9::backup_path(), *data);

  const auto v = [&](const char* key) { return plain_text(data->value(QString::fromLatin1(key))); };
  print_line(QStringLiteral("=== BEFORE ==="));
  print_line(QStringLiteral("year=%1 month=%2 branch=%3 branch_index=%4 act5_elapsed_months=%5 emperor_dead=%6 sun_lock=%7")
                 .arg(v("year"), v("month"), v("branch"), v("branch_index"), v("act5_elapsed_months"),
                      v("emperor_dead"), v("sun_chuanting_branch_lock")));
  print_line(QStringLiteral("active_pending_event=") + v("active_pending_event"));

  dev_tools::slot9::apply_repair(*data, true);
  if (!record_file::write(path, *data)) {
    qCritical("Cannot write %s", qPrintable(path));
    return 1;
  }
  print_line(QStringLiteral("=== AFTER ==="));
  print_line(QStringLiteral("year=%1 month=%2 branch='%3'").arg(v("year"), v("month"), v("branch")));
  print_line(QStringLiteral("Done: slot 9 -> 昭澜十六年八月 governance mode."));
  return 0;
}
