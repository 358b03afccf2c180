/*
 * Draws a radar chart whose polygon eases towards the latest stats while changed values pulse and
 * send up a floating difference. update_stats stores the target and starts two independent timers:
 * one steps the eased values until they reach the target, the other repaints until the last
 * feedback expires. Every change of size, scale or values goes through _update_chart_geometry,
 * which caches the shapes and label rectangles that paintEvent then draws.
 */
#include "screens/game/views/radar_chart.h"

#include <QEasingCurve>
#include <algorithm>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "core/records/rec.h"
#include "ui/font_loader.h"
#include "ui/responsive_window.h"

namespace {

using present::RadarAxes;

constexpr qint64 kPulseMs = 350;
// Lifetime of a feedback entry. It has to cover the longer of the two effects: the floating label
// is opaque for 150 ms and fades over 650, which makes 800, while the pulse ends at 350.
constexpr qint64 kFloatMs = 800;

QColor rise_color() { return ui::rgba(0.95, 0.75, 0.3); }
QColor fall_color() { return ui::rgba(0.78, 0.46, 0.42); }
QColor value_color() { return ui::rgba(0.86, 0.74, 0.47, 1.0); }

QPolygonF polygon(const QList<QPointF>& points) { return QPolygonF(QList<QPointF>(points)); }

// Mixes each channel linearly, alpha included: t = 0 gives from and t = 1 gives to. t is not
// clamped, so callers keep it within that range.
QColor blend(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t),
                          float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

RadarChart::RadarChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RadarChart"));
  setMinimumSize(160, 180);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  clock_.start();
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, [this] {
    const double dt = frame_.isValid() ? frame_.restart() / 1000.0 : 1.0 / 60.0;
    step(dt);
  });
  // The pulses and floating labels run on their own clock, past the easing.
  feedback_timer_.setInterval(16);
  connect(&feedback_timer_, &QTimer::timeout, this, [this] {
    const qint64 now = now_ms();
    // Entries are dropped here only, so paintEvent still checks each one's age.
    feedbacks_.erase(std::remove_if(feedbacks_.begin(), feedbacks_.end(),
                                    [now](const Feedback& f) { return now - f.started_ms >= kFloatMs; }),
                     feedbacks_.end());
    if (feedbacks_.isEmpty()) feedback_timer_.stop();
    // Also runs after the last entry is gone, which wipes the final traces of its label.
    update();
  });
}

void RadarChart::set_chart_scale(double scale) {
  chart_scale_ = scale;
  _update_chart_geometry();
  update();
}

void RadarChart::set_label_icon_size(double size) {
  label_icon_size_ = size;
  // The cached label rectangles must be refreshed before the repaint, or the old layout would be
  // drawn.
  _update_chart_geometry();
  update();
}

void RadarChart::set_label_font_floor(int px) {
  // Negative floors count as 0, and an unchanged value returns early without recomputing anything.
  px = qMax(0, px);
  if (px == label_font_floor_) return;
  label_font_floor_ = px;
  _update_chart_geometry();
  update();
}

// Shows the target number as soon as it is set, while the polygon is still easing towards it.
// Without a target it falls back to the eased value cut to a whole number, or 0 if there is none.
QString RadarChart::value_text(int index) const {
  const QString key = RadarAxes::KEYS().at(index);
  if (!target_.isEmpty()) return QString::number(rec::integer(target_, key));
  return QString::number(qint64(animated_.value(index)));
}

QString RadarChart::feedback_text(const Feedback& f) const {
  // Only the plus sign has to be added; a negative number brings its own minus.
  return f.diff > 0 ? QStringLiteral("+%1").arg(f.diff) : QString::number(f.diff);
}

QColor RadarChart::feedback_color(const Feedback& f) const { return f.diff > 0 ? rise_color() : fall_color(); }

// The first stats appear at once, with no easing or feedback, because there is nothing to compare
// them with. Later calls ease from wherever the polygon stands, even in the middle of an
// animation.
void RadarChart::update_stats(const QCborMap& new_stats) {
  if (!target_.isEmpty()) {
    for (int i = 0; i < RadarAxes::COUNT; ++i) {
      const QString& key = RadarAxes::KEYS().at(i);
      // Compared with the previous target, not the eased value, so the label shows the full
      // change: 40 to 45 gives +5 even if the polygon is still on its way to 40. This must run
      // before target_ is replaced.
      const qint64 diff = rec::integer(new_stats, key) - rec::integer(target_, key);
      if (diff != 0) {
        feedbacks_ << Feedback{i, diff, now_ms()};
        feedback_timer_.start();
      }
    }
  }
  target_ = new_stats;
  if (animated_.isEmpty()) {
    // Filled in KEYS order, which the indices in step rely on.
    for (const QString& key : RadarAxes::KEYS()) animated_ << double(rec::integer(target_, key));
    _update_chart_geometry();
    update();
    return;
  }
  frame_.invalidate();
  timer_.start();
}

void RadarChart::step(double dt) {
  bool all_there = true;
  for (int i = 0; i < RadarAxes::COUNT; ++i) {
    const double target = double(rec::integer(target_, RadarAxes::KEYS().at(i)));
    const double next = present::radar_ease(animated_[i], target, dt);
    // An exact comparison: the timer runs until every axis has landed on its target, and a single
    // one still moving keeps it going.
    if (next != target) all_there = false;
    animated_[i] = next;
  }
  _update_chart_geometry();
  update();
  if (all_there) timer_.stop();
}

void RadarChart::resizeEvent(QResizeEvent*) { _update_chart_geometry(); }

// Measures the name above the value and rounds up, so fractional text sizes are not cut off. The
// width depends on value_text, so a new target changes the label layout too.
QSizeF RadarChart::group_size(int index) const {
  const QFontMetricsF name(ui::FontLoader::body(name_font_px()));
  const QFontMetricsF value(ui::FontLoader::body(value_font_px()));
  const double w = qMax(name.horizontalAdvance(RadarAxes::LABELS().at(index)), value.horizontalAdvance(value_text(index)));
  return {std::ceil(w), std::ceil(name.height() + RadarAxes::LABEL_VALUE_GAP + value.height())};
}

void RadarChart::_update_chart_geometry() {
  const present::RadarGeometry g = present::radar_geometry(QSizeF(size()), chart_top_label_reserve,
                                                           chart_bottom_label_reserve, chart_scale_, animated_);
  if (!g.valid) return;  // too small: keep what was shown
  geometry_ = g;
  // Rebuilt in axis order, so the index of a rectangle is the index of its axis.
  label_rects_.clear();
  for (int i = 0; i < RadarAxes::COUNT; ++i)
    label_rects_ << present::radar_label_rect(geometry_, i, group_size(i), QSizeF(size()));
}

void RadarChart::paintEvent(QPaintEvent*) {
  if (!geometry_.valid) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen grid(ui::rgba(0.34, 0.27, 0.18, 0.72), 1);
  grid.setJoinStyle(Qt::MiterJoin);
  p.setPen(grid);
  p.setBrush(Qt::NoBrush);
  for (const QList<QPointF>& ring : geometry_.rings) p.drawPolygon(polygon(ring));
  p.setPen(QPen(ui::rgba(0.3, 0.24, 0.16, 0.58), 1));
  for (const QPointF& tip : geometry_.tips) p.drawLine(geometry_.centre, tip);
  if (!animated_.isEmpty()) {
    const QPolygonF values = polygon(geometry_.polygon);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::rgba(0.75, 0.6, 0.25, 0.45));
    // The two translucent fills add up: 0.45 under 0.6 covers 1 - 0.55 * 0.4 = 0.78, so the grid
    // still shows faintly through.
    p.drawPolygon(values);
    p.setBrush(ui::rgba(0.8, 0.65, 0.3, 0.6));
    p.drawPolygon(values);
    QPen outline(ui::rgba(0.86, 0.74, 0.47, 0.96), 1);
    outline.setJoinStyle(Qt::MiterJoin);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(values);
  }

  const QFont name_font = ui::FontLoader::body(name_font_px());
  const QFont value_font = ui::FontLoader::body(value_font_px());
  const QFontMetricsF name_m(name_font);
  const qint64 now = now_ms();
  for (int i = 0; i < label_rects_.size(); ++i) {
    const QRectF r = label_rects_.at(i);
    const QRectF name_rect(r.left(), r.top(), r.width(), name_m.height());
    const QRectF value_rect(r.left(), name_rect.bottom() + RadarAxes::LABEL_VALUE_GAP, r.width(),
                            r.height() - name_m.height() - RadarAxes::LABEL_VALUE_GAP);
    p.setFont(name_font);
    p.setPen(ui::rgba(0.64, 0.55, 0.39, 0.98));
    p.drawText(name_rect, Qt::AlignCenter, RadarAxes::LABELS().at(i));

    // The latest pulse of this axis: a scale from 1.25 back to 1 and a tint
    // fading back to the value's colour.
    double scale = 1.0;
    QColor color = value_color();
    // Entries are appended in time order, so the last match overwrites the earlier ones and the
    // newest change sets the pulse.
    for (const Feedback& f : feedbacks_) {
      if (f.axis != i) continue;
      const qint64 age = now - f.started_ms;
      if (age >= kPulseMs) continue;
      const double t = double(age) / kPulseMs;
      // OutBack overshoots its end, so the value dips slightly below full size before settling: at
      // 175 ms the curve gives about 1.088 and the scale is about 0.978.
      scale = 1.25 - 0.25 * QEasingCurve(QEasingCurve::OutBack).valueForProgress(t);
      color = blend(feedback_color(f), value_color(), t);
    }
    p.save();
    // Moving the origin to the centre and back makes the number grow in place instead of drifting
    // away from the top left corner.
    p.translate(value_rect.center());
    p.scale(scale, scale);
    p.translate(-value_rect.center());
    p.setFont(value_font);
    p.setPen(color);
    p.drawText(value_rect, Qt::AlignCenter, value_text(i));
    p.restore();

    // Unlike the pulse, every live entry is drawn, so quick successive changes on one axis show
    // several labels at different heights.
    for (const Feedback& f : feedbacks_) {
      if (f.axis != i) continue;
      const qint64 age = now - f.started_ms;
      if (age >= kFloatMs) continue;
      // The label climbs 32 px in 650 ms, fast at first, and then holds while it finishes fading.
      // At 325 ms it has risen 0.75 * 32 = 24 px; at 475 ms its opacity is 1 - 325 / 650 = 0.5.
      const double rise = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(qMin(1.0, age / 650.0)) * 32.0;
      const double fade = age < 150 ? 1.0 : qMax(0.0, 1.0 - (age - 150) / 650.0);
      QColor c = feedback_color(f);
      c.setAlphaF(float(fade));
      QFont f18 = value_font;
      f18.setPixelSize(18);
      p.setFont(f18);
      p.setPen(c);
      // Starts 70 percent across the value and 12 px above it, so the difference rises beside the
      // number rather than over its middle.
      const QPointF at(value_rect.left() + 0.7 * value_rect.width(), value_rect.top() - 12 - rise);
      p.drawText(QRectF(at.x(), at.y(), 60, 24), Qt::AlignLeft | Qt::AlignTop, feedback_text(f));
    }
  }
}
