/*
 * Locates save slot 9, reads it into a map and edits that map. apply_repair works in memory alone,
 * so the caller has to write the result back to slot_path, and has to write backup_path before the
 * edit if the old state is to be kept.
 */
#include "slot9_repair.h"

#include <QCborArray>

#include "core/persistence/record_file.h"
#include "core/save_manager.h"

namespace dev_tools::slot9 {

QString slot_path() { return SaveManager::instance().get_slot_path(9); }
QString backup_path() { return slot_path() + QStringLiteral(".prebak6"); }

std::optional<QCborMap> read_slot(const QString& path) {
  const record_file::ReadResult read = record_file::read(path);
  // A file that reads well but whose root is not a map counts as a failure too.
  if (read.status != record_file::ReadStatus::Ok || !read.value.isMap()) {
    qCritical("Cannot open %s", qPrintable(path));
    return std::nullopt;
  }
  return read.value.toMap();
}

void apply_repair(QCborMap& data, bool headless) {
  data[QStringLiteral("year")] = 16;
  data[QStringLiteral("month")] = 8;
  data[QStringLiteral("branch")] = QString();
  data[QStringLiteral("branch_index")] = 0;
  data[QStringLiteral("wartime_index")] = 0;
  data[QStringLiteral("active_pending_event")] = QCborMap();
  data[QStringLiteral("pending_events")] = QCborArray();
  data[QStringLiteral("emperor_dead")] = false;
  // Not a field of the save format; the game never reads it.
  data[QStringLiteral("act5_elapsed_months")] = 36;
  data[QStringLiteral("sun_chuanting_branch_lock")] = false;
  data[QStringLiteral("action_points")] = 2;
  data[QStringLiteral("month_cards")] = QCborArray();
  data[QStringLiteral("month_cards_done")] = QCborArray();
  // Goes with the emptied month_cards: in an empty list even index 0 would point at nothing.
  data[QStringLiteral("current_month_card_index")] = -1;
  data[QStringLiteral("month_visitors")] = QCborArray();
  data[QStringLiteral("active_case_chain")] = QCborMap();
  if (headless) data[QStringLiteral("transitioning_to_governance")] = false;
}

}  // namespace dev_tools::slot9
