/*
 * Turns the state of the saves into plain row data, without touching any widget. The order is
 * fixed: the autosave, the manual slots by number, then the unlock row if more slots can be had.
 */
#include "screens/save_modal/save_rows.h"

#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/android_reward_ad_service.h"

namespace save_rows {

// An empty map means there is no save. The upright layout leaves out the save time to spare width.
QString summary_text(const QCborMap& info, bool portrait) {
  if (info.isEmpty()) return QStringLiteral("- 空 -");
  QString text = rec::str(info, QStringLiteral("char_name")) + QStringLiteral(" | ") +
                 rec::str(info, QStringLiteral("rank")) + QStringLiteral(" | 回合 ") +
                 QString::number(rec::integer(info, QStringLiteral("turn"), 1));
  if (!portrait) text += QStringLiteral(" | ") + rec::str(info, QStringLiteral("save_time"));
  return text;
}

QList<Row> build(const SaveManager& saves, const AndroidRewardAdService& ads, bool save_mode, bool portrait,
                 const QString& reward_status) {
  QList<Row> rows;
  const QCborMap autosave = saves.get_autosave_info();
  Row a;
  a.kind = Kind::Autosave;
  a.name = QStringLiteral("自动存档");
  a.summary = summary_text(autosave, portrait);
  a.empty = autosave.isEmpty();
  a.button = save_mode ? QStringLiteral("自动") : QStringLiteral("读取");
  // The autosave can be loaded but never written by hand, so its button is off throughout save
  // mode.
  a.enabled = !save_mode && !a.empty;
  rows << a;

  const int count = saves.get_available_manual_slots();
  for (int n = 0; n < count; ++n) {
    const QCborMap info = saves.get_slot_info(n);
    Row r;
    r.kind = Kind::Manual;
    // Slots count from 0 but are named from 1: slot 0 reads "存档 1".
    r.slot = n;
    r.name = QStringLiteral("存档 ") + QString::number(n + 1);
    r.summary = summary_text(info, portrait);
    r.empty = info.isEmpty();
    r.button = save_mode ? QStringLiteral("保存") : QStringLiteral("读取");
    // Any slot may be saved into, filled or not; loading needs a filled one.
    r.enabled = save_mode || !r.empty;
    rows << r;
  }

  if (saves.can_unlock_more_manual_slots()) {
    Row u;
    u.kind = Kind::Unlock;
    u.name = QStringLiteral("加开档位");
    u.summary = !reward_status.isEmpty()
                    ? reward_status
                    : QStringLiteral("观看一条激励视频，增加 1 个手动存档位（%1/%2）")
                          .arg(count)
                          .arg(SaveManager::ANDROID_MAX_MANUAL_SLOTS);
    u.button = QStringLiteral("观看");
    u.enabled = ads.is_available();
    rows << u;
  }
  return rows;
}

}  // namespace save_rows
