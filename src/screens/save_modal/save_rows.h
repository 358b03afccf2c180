#pragma once
// The rows of the save and load modal, worked out from the save files and
// the ad service without any widget: which rows, their texts, which buttons
// work.

#include <QCborMap>
#include <QList>
#include <QString>

class AndroidRewardAdService;
class SaveManager;

namespace save_rows {

enum class Kind { Autosave, Manual, Unlock };

struct Row {
  Kind kind = Kind::Manual;
  int slot = -1;        // the manual slot (0 for "存档 1"); -1 otherwise
  QString name;         // "自动存档", "存档 3", "加开档位"
  QString summary;      // "- 空 -" or the save's summary
  bool empty = true;    // no save behind the row (always true for the unlock row)
  QString button;       // "自动", "保存", "读取", "观看"
  bool enabled = false;
};

// "- 空 -" for an empty record, else name | rank | 回合 turn, and on a wide
// window | the save time.
QString summary_text(const QCborMap& info, bool portrait);

// Autosave first, one row per available manual slot, then the unlock row
// while more slots can be unlocked.
QList<Row> build(const SaveManager& saves, const AndroidRewardAdService& ads, bool save_mode, bool portrait,
                 const QString& reward_status);

}  // namespace save_rows
