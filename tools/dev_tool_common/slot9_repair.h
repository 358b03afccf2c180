#pragma once
// Save slot 9 set back to the eighth month of the era's sixteenth year in
// governance: no branch, nothing queued, two action points, an empty hand.

#include <QCborMap>
#include <QString>
#include <optional>

namespace dev_tools::slot9 {

// saves/slot_9.save in the current platform's data folder.
QString slot_path();
QString backup_path();  // beside it, .prebak6

// The stored record; logs "Cannot open <path>" when the file is missing, does
// not open, does not decode or holds no record.
std::optional<QCborMap> read_slot(const QString& path);

// Overwrites the listed keys; every other key keeps its stored value. The
// headless tool also clears transitioning_to_governance.
void apply_repair(QCborMap& data, bool headless);

}  // namespace dev_tools::slot9
