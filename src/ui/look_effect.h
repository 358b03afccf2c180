#pragma once
// What the engine keeps on every node and a QWidget lacks: opacity, a scale
// about a pivot and a multiplying tint (values above 1 brighten). Drawn as a
// graphics effect so any widget can be faded, turned or flashed.

#include <QGraphicsEffect>
#include <QPointF>
#include <QVector4D>

class QImage;
class QWidget;

namespace ui {

class LookEffect : public QGraphicsEffect {
  Q_OBJECT
  Q_PROPERTY(qreal opacity READ opacity WRITE set_opacity)
  Q_PROPERTY(qreal scale_x READ scale_x WRITE set_scale_x)
  Q_PROPERTY(qreal scale_y READ scale_y WRITE set_scale_y)
  Q_PROPERTY(QVector4D modulate READ modulate WRITE set_modulate)
  Q_PROPERTY(QPointF pivot READ pivot WRITE set_pivot)
 public:
  // The widget's effect, made on first use (replaces any other effect).
  static LookEffect* of(QWidget* widget);
  // The widget's effect if it has one.
  static LookEffect* find(const QWidget* widget);
  static QVector4D white() { return {1, 1, 1, 1}; }

  qreal opacity() const { return opacity_; }
  void set_opacity(qreal v);
  qreal scale_x() const { return scale_x_; }
  void set_scale_x(qreal v);
  qreal scale_y() const { return scale_y_; }
  void set_scale_y(qreal v);
  void set_scale(qreal v) { set_scale_x(v), set_scale_y(v); }
  QVector4D modulate() const { return modulate_; }
  void set_modulate(const QVector4D& v);
  // In the widget's own pixels; (0, 0) is its top-left corner.
  QPointF pivot() const { return pivot_; }
  void set_pivot(const QPointF& p);
  void set_pivot_to_centre();

  bool is_identity() const;

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  explicit LookEffect(QWidget* widget);
  void sync_enabled();
  QWidget* widget_;
  qreal opacity_ = 1.0;
  qreal scale_x_ = 1.0;
  qreal scale_y_ = 1.0;
  QVector4D modulate_ = white();
  QPointF pivot_;
};

// Multiplies every pixel by the tint, clamped; used for icons too.
QImage tinted(const QImage& source, const QVector4D& tint);

}  // namespace ui
