/*
 * Creates Qt animations whose lengths pass through ms() and thus through one process-wide scale.
 * The scale is read at creation, so changing it later leaves existing animations as they are. None
 * is started here.
 */
#include "ui/anim.h"

#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QtMath>
#include <cmath>

namespace ui::anim {

namespace {
double g_scale = 1.0;
}

void set_duration_scale(double scale) { g_scale = std::isfinite(scale) && scale > 0.0 ? scale : 0.0; }

double duration_scale() { return g_scale; }

int ms(double seconds) {
  // Written as a negation so that NaN also gives 0. Otherwise 0.25 s at scale 0.5 becomes 125 ms.
  if (!(seconds > 0.0)) return 0;
  return qRound(seconds * 1000.0 * g_scale);
}

QPropertyAnimation* tween(QObject* target, const char* property, const QVariant& end, double seconds,
                          QEasingCurve::Type easing, QObject* owner) {
  auto* a = new QPropertyAnimation(target, property, owner ? owner : target);
  // No start value is set, so Qt begins from the property's value at the time of starting.
  a->setEndValue(end);
  a->setDuration(ms(seconds));
  a->setEasingCurve(easing);
  return a;
}

QVariantAnimation* tween_value(const QVariant& start, const QVariant& end, double seconds,
                               QEasingCurve::Type easing, QObject* owner) {
  auto* a = new QVariantAnimation(owner);
  a->setStartValue(start);
  a->setEndValue(end);
  a->setDuration(ms(seconds));
  a->setEasingCurve(easing);
  return a;
}

// Made without a parent: a group takes ownership when it is added, otherwise the caller must
// delete it.
QPauseAnimation* pause(double seconds) { return new QPauseAnimation(ms(seconds)); }

}  // namespace ui::anim
