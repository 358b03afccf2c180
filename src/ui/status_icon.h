#pragma once
// One tinted status icon: the image stretched to the widget keeping its
// aspect ratio, centred, multiplied by the tint.

#include <QImage>
#include <QVector4D>
#include <QWidget>

namespace ui {

class StatusIcon : public QWidget {
  Q_OBJECT
 public:
  StatusIcon(const QImage& image, const QColor& tint, QWidget* parent = nullptr);

  QColor modulate() const { return tint_; }
  void set_modulate(const QColor& tint);
  const QImage& image() const { return image_; }
  // A sub-pixel shift of the drawing, for optical centring.
  void set_draw_offset(QPointF offset) { draw_offset_ = offset, update(); }
  QPointF draw_offset() const { return draw_offset_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
  QImage tinted_;
  QColor tint_;
  QPointF draw_offset_;
};

}  // namespace ui
