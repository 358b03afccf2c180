#pragma once
// Tweens are Qt animations parented to the object they belong to, so they die
// with it. One process-wide duration scale lets tests finish them at once
// (scale 0: every tween ends the moment it starts).

#include <QEasingCurve>
#include <QVariant>

class QObject;
class QAbstractAnimation;
class QPauseAnimation;
class QPropertyAnimation;
class QVariantAnimation;

namespace ui::anim {

void set_duration_scale(double scale);
double duration_scale();
// A duration in seconds as scaled milliseconds.
int ms(double seconds);

// A tween of target's property to end, owned by owner (or by target).
QPropertyAnimation* tween(QObject* target, const char* property, const QVariant& end, double seconds,
                          QEasingCurve::Type easing = QEasingCurve::Linear, QObject* owner = nullptr);
// A tween of a plain value from start to end; the caller connects valueChanged.
QVariantAnimation* tween_value(const QVariant& start, const QVariant& end, double seconds,
                               QEasingCurve::Type easing, QObject* owner);
// A wait of the given seconds, for sequential groups.
QPauseAnimation* pause(double seconds);

}  // namespace ui::anim
