#pragma once
// The title screen's double frame with hooked corner ornaments and four faint
// arcs. Ignores the mouse; drawn again only when resized.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

namespace ui {

class TitleScreenDecor : public QWidget {
  Q_OBJECT
 public:
  static QColor BORDER() { return QColor::fromRgbF(0.48f, 0.35f, 0.17f, 0.68f); }
  static QColor BORDER_FAINT() { return QColor::fromRgbF(0.48f, 0.35f, 0.17f, 0.32f); }

  struct Arc {
    QPointF centre;
    qreal radius;
    qreal alpha;
  };
  struct Geometry {
    qreal margin = 0, inner_margin = 0, ornament = 0, step = 0;
    QRectF outer, inner;
    QList<Arc> arcs;
  };
  // What a layer of this size draws; empty when a side is 0 or less.
  static Geometry geometry(QSizeF size);
  static void draw(QPainter& painter, QSizeF size);

  explicit TitleScreenDecor(QWidget* parent = nullptr);

  // Drawn by the title screen into its still picture instead of by itself.
  void set_painted_by_owner(bool on) { by_owner_ = on, update(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QPixmap cache_;
  bool by_owner_ = false;
};

}  // namespace ui
