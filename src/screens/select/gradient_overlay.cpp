/*
 * Paints one radial gradient over the whole widget, worked out from its current size at each
 * paint.
 */
#include "screens/select/gradient_overlay.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

GradientOverlay::GradientOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GradientOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GradientOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPointF c = rect().center();
  // The radius reaches the corners, so they take the darkest stop.
  const qreal r = std::hypot(width() / 2.0, height() / 2.0);
  // At 800x600 the radius is 500, so the 0.45 stop lies 225 px from the centre.
  QRadialGradient g(c, r);
  g.setColorAt(0.0, QColor(0, 0, 0, 0));
  g.setColorAt(0.45, QColor(6, 4, 2, 40));
  g.setColorAt(0.8, QColor(6, 4, 2, 150));
  g.setColorAt(1.0, QColor(4, 3, 2, 215));
  p.fillRect(rect(), g);
}
