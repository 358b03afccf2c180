#pragma once
// Loading a run: the autosave and every manual slot, each with its load
// button (disabled while empty). A load that works hides the modal and hands
// over to the root; one that fails leaves it open.

#include <QList>
#include "ui/blocking_overlay.h"

class QPushButton;
class QLabel;
class QVBoxLayout;

class SaveModal : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  explicit SaveModal(QWidget* parent = nullptr);

  void open_load_mode();
  // Loads the autosave (slot -1) or a manual slot; true when it worked.
  bool _load_slot(int slot);

  QString title_text() const;
  // The load buttons of the last build: autosave first, then slot 0, 1, ...
  QList<QPushButton*> load_buttons() const { return buttons_; }

 private:
  void _rebuild_rows();

  QLabel* title_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rows_layout_ = nullptr;
  QList<QPushButton*> buttons_;
};
