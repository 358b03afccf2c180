/*
 * Draws a widget with opacity, scale about a pivot and a colour tint, all through one graphics
 * effect. of() finds or installs the effect, and the setters store a value and schedule a repaint.
 * Setters that can change is_identity() also call sync_enabled(), which switches the effect off
 * while it would change nothing. draw() takes the widget's rendering as a pixmap and paints it
 * transformed, passing it through tinted() only when the tint is not white.
 */
#include "ui/look_effect.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ui {

LookEffect::LookEffect(QWidget* widget) : QGraphicsEffect(widget), widget_(widget) { sync_enabled(); }

void LookEffect::sync_enabled() {
  // A look that changes nothing stays out of the drawing: Qt cannot nest two
  // effects drawn straight onto the window (the inner one finds the window
  // already being painted and draws nothing), and a faded card keeps its
  // effect long after the fade has ended.
  setEnabled(!is_identity());
}

LookEffect* LookEffect::of(QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* existing = find(widget)) return existing;
  auto* effect = new LookEffect(widget);
  // The widget takes ownership, and Qt deletes an effect of another type that was installed
  // before.
  widget->setGraphicsEffect(effect);
  return effect;
}

LookEffect* LookEffect::find(const QWidget* widget) {
  return widget ? qobject_cast<LookEffect*>(widget->graphicsEffect()) : nullptr;
}

void LookEffect::set_opacity(qreal v) {
  opacity_ = qBound<qreal>(0.0, v, 1.0);
  sync_enabled();
  update();
}

void LookEffect::set_scale_x(qreal v) {
  scale_x_ = v;
  sync_enabled();
  // Scaling changes the area drawn, so Qt must ask boundingRectFor() again; otherwise the enlarged
  // part could be clipped or leave traces.
  updateBoundingRect();
  update();
}

void LookEffect::set_scale_y(qreal v) {
  scale_y_ = v;
  sync_enabled();
  updateBoundingRect();
  update();
}

void LookEffect::set_modulate(const QVector4D& v) {
  modulate_ = v;
  sync_enabled();
  update();
}

// No sync_enabled() here: the pivot matters only while a scale differs from 1, so it is not part
// of is_identity().
void LookEffect::set_pivot(const QPointF& p) {
  pivot_ = p;
  updateBoundingRect();
  update();
}

// Uses the size at the time of the call; after a resize the pivot stays where it was until set
// again.
void LookEffect::set_pivot_to_centre() { set_pivot(QPointF(widget_->width() / 2.0, widget_->height() / 2.0)); }

bool LookEffect::is_identity() const {
  return opacity_ >= 1.0 && scale_x_ == 1.0 && scale_y_ == 1.0 && modulate_ == white();
}

QRectF LookEffect::boundingRectFor(const QRectF& rect) const {
  QTransform t;
  t.translate(pivot_.x(), pivot_.y());
  t.scale(scale_x_, scale_y_);
  t.translate(-pivot_.x(), -pivot_.y());
  // The union keeps the unscaled area covered when the widget shrinks. A 100 by 50 rect scaled by
  // 1.2 about its centre grows to 120 by 60, starting at (-10, -5).
  return rect.united(t.mapRect(rect));
}

void LookEffect::draw(QPainter* painter) {
  if (is_identity()) {
    drawSource(painter);
    return;
  }
  if (opacity_ <= 0.0) return;
  QPoint offset;
  const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (source.isNull()) return;
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(pivot_);
  painter->scale(scale_x_, scale_y_);
  painter->translate(-pivot_);
  // Multiplied, so an opacity already set on the painter still counts.
  painter->setOpacity(painter->opacity() * opacity_);
  if (modulate_ == white()) {
    painter->drawPixmap(offset, source);
  } else {
    QImage image = tinted(source.toImage(), modulate_);
    painter->drawImage(offset, image);
  }
  painter->restore();
}

QImage tinted(const QImage& source, const QVector4D& tint) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const float r = qMax(0.0f, tint.x()), g = qMax(0.0f, tint.y()), b = qMax(0.0f, tint.z());
  const float a = qBound(0.0f, tint.w(), 1.0f);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // The colours already carry the pixel's alpha, so they are scaled by the tint's alpha as
      // well. With alpha 200, red 100 and a tint of red 1.5 and alpha 0.5, na is 100 and red
      // becomes 75; a red tint of 3 would give 150 and is capped at 100.
      const int na = qRound(qAlpha(p) * a);
      // Premultiplied: a colour channel may not exceed its alpha.
      const auto ch = [&](int c, float f) { return qMin(na, qRound(c * f * a)); };
      line[x] = qRgba(ch(qRed(p), r), ch(qGreen(p), g), ch(qBlue(p), b), na);
    }
  }
  return image;
}

}  // namespace ui
