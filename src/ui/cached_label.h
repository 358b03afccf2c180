#pragma once
// A plain-text label that keeps its drawn text as a picture: a layer moving
// beneath it has it drawn again many times a second, and laying out the text
// each time costs more than copying it. Drawn anew when its text, font,
// colours, size or state change. Plain text only (no rich text, no indent).

#include <QLabel>
#include <QPixmap>

namespace ui {

class CachedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString key() const;
  QPixmap picture_;
  QString picture_key_;
};

}  // namespace ui
