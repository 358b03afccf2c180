#pragma once
// The four personal stats as a radar: four grid diamonds, the axes, the value
// polygon and each axis's name and value beside its tip. New stats ease the
// polygon over and pulse every changed value with a floating change label.
// Painted in one pass; it never takes input.

#include <QCborMap>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

#include "screens/game/present/radar_geometry.h"

class RadarChart : public QWidget {
  Q_OBJECT
 public:
  explicit RadarChart(QWidget* parent = nullptr);

  void update_stats(const QCborMap& new_stats);

  double chart_top_label_reserve = present::RadarAxes::CHART_TOP_LABEL_RESERVE_DEFAULT;
  double chart_bottom_label_reserve = present::RadarAxes::CHART_BOTTOM_LABEL_RESERVE_DEFAULT;
  double chart_scale() const { return chart_scale_; }
  void set_chart_scale(double scale);
  static constexpr double LABEL_ICON_SIZE_DEFAULT = 20.0;
  double label_icon_size() const { return label_icon_size_; }
  void set_label_icon_size(double size);
  // The phone's font floors reach the painted names and values through
  // this: each is drawn at least this large (0: the chart's own 13 and 12).
  int label_font_floor() const { return label_font_floor_; }
  void set_label_font_floor(int px);
  void raise_label_font_floor(int px) { set_label_font_floor(qMax(label_font_floor_, px)); }
  int name_font_px() const { return qMax(13, label_font_floor_); }
  int value_font_px() const { return qMax(12, label_font_floor_); }

  // What is drawn now (the tests read these).
  const QList<double>& animated_stats() const { return animated_; }
  const QCborMap& target_stats() const { return target_; }
  bool easing() const { return timer_.isActive(); }
  const present::RadarGeometry& geometry() const { return geometry_; }
  // The text and rectangle of axis i's value.
  QString value_text(int index) const;
  QRectF label_group_rect(int index) const { return label_rects_.value(index); }

  struct Feedback {
    int axis = 0;
    qint64 diff = 0;
    qint64 started_ms = 0;
  };
  const QList<Feedback>& feedbacks() const { return feedbacks_; }
  QString feedback_text(const Feedback& f) const;
  QColor feedback_color(const Feedback& f) const;
  // One easing frame of dt seconds (the timer calls it; tests too).
  void step(double dt);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void _update_chart_geometry();
  QSizeF group_size(int index) const;
  qint64 now_ms() const { return clock_.elapsed(); }

  QCborMap target_;
  QList<double> animated_;
  double chart_scale_ = 1.0;
  double label_icon_size_ = LABEL_ICON_SIZE_DEFAULT;
  int label_font_floor_ = 0;
  present::RadarGeometry geometry_;
  QList<QRectF> label_rects_;
  QList<Feedback> feedbacks_;
  QTimer timer_;
  QTimer feedback_timer_;
  QElapsedTimer clock_;
  QElapsedTimer frame_;
};
