#pragma once
// Saving the running game into a manual slot, and loading a manual slot or
// the autosave. The rows come from SaveManager; the modal only lists and
// triggers. A load that works hides the modal and reports it; the root then
// resumes the game. A save keeps the modal open with the row rebuilt.

#include <QList>
#include <QString>

#include "screens/save_modal/save_rows.h"
#include "ui/blocking_overlay.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;
namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

class SaveModal : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  static constexpr double MOBILE_PANEL_WIDTH_RATIO = 0.96;
  static constexpr double MOBILE_PANEL_HEIGHT_RATIO = 0.85;
  static constexpr int MOBILE_TITLE_FONT_SIZE = 53;
  static constexpr int MOBILE_CLOSE_BUTTON_HEIGHT = 88;
  static constexpr int MOBILE_CLOSE_FONT_SIZE = 41;
  static constexpr int MOBILE_SLOT_ROW_HEIGHT = 114;
  static constexpr int MOBILE_SLOT_LABEL_FONT_SIZE = 41;
  static constexpr int MOBILE_SLOT_INFO_FONT_SIZE = 36;
  static constexpr int MOBILE_ACTION_BUTTON_HEIGHT = 76;
  static constexpr int MOBILE_ACTION_FONT_SIZE = 36;
  static constexpr const char* SUPPRESS_META = "scroll_touch_drag_suppress_until_ms";

  explicit SaveModal(QWidget* parent = nullptr);

  void open_save_mode();
  void open_load_mode();

  QString mode = QStringLiteral("save");
  QString reward_status_text;

  QString title_text() const;
  // The rows as last built, and their buttons in the same order.
  const QList<save_rows::Row>& rows() const { return rows_; }
  QList<ui::StyledButton*> row_buttons() const { return buttons_; }
  QWidget* panel_widget() const;

  bool _do_save(int slot);
  bool _do_load(int slot);
  bool _do_load_autosave();
  void _on_reward_unlock_pressed();
  void _on_reward_granted();
  void _on_reward_failed(const QString& message);
  void _on_reward_unavailable(const QString& message);

 Q_SIGNALS:
  // A run was loaded and the modal hid itself.
  void load_completed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _open(const QString& mode, const QString& title);
  void _build_slots();
  void _add_slot_row(const save_rows::Row& row);
  bool _is_mobile_portrait() const;
  void _apply_theme();
  void _apply_responsive_layout();
  void _after_load(bool ok);
  void _fit_list();
  bool fit_pending_ = false;
  int fitted_height_ = -1;

  QWidget* overlay_ = nullptr;
  ui::StyledPanel* panel_ = nullptr;
  QLabel* title_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* slots_ = nullptr;
  QVBoxLayout* slots_layout_ = nullptr;
  ui::StyledButton* close_ = nullptr;
  QList<save_rows::Row> rows_;
  QList<ui::StyledButton*> buttons_;
};
