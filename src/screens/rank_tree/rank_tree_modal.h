#pragma once
// The rank ladder over the current screen: the examination way up while the
// player has no office, else the career ranks. A press on the backdrop or the
// close button hides it.

#include "ui/blocking_overlay.h"

class QLabel;

class RankTreeModal : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  explicit RankTreeModal(QWidget* parent = nullptr);

  void open_modal();
  // True when it opened in the examination mode.
  bool exam_mode() const { return exam_mode_; }

 private:
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* ranks_ = nullptr;
  bool exam_mode_ = false;
};
