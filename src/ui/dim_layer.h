#pragma once
// The dim layer the record modals draw under their panel; the modal itself
// takes the pointer, so the layer lets every press through.

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace ui {

class DimLayer : public QWidget {
 public:
  explicit DimLayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Overlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.66f)); }
};

}  // namespace ui
