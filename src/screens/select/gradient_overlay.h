#pragma once
// The menu screens' vignette: a radial darkening, clear in the middle and
// densest at the corners. Ignores the mouse.

#include <QWidget>

class GradientOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit GradientOverlay(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};
