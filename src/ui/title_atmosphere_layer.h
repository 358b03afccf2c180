#pragma once
// The title backdrop's slow mist bands and glinting dust motes, animated on
// every frame. The motes come from a fixed seed, so every start shows the
// same sky. Ignores the mouse.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

namespace ui {

class TitleAtmosphereLayer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int DUST_COUNT = 180;
  static constexpr int BAND_COUNT = 7;
  static constexpr unsigned DUST_SEED = 1628;
  static QColor GOLD(qreal alpha = 1.0) { return QColor::fromRgbF(0.92f, 0.64f, 0.24f, float(alpha)); }
  static QColor DUST_DARK(qreal alpha = 1.0) { return QColor::fromRgbF(0.2f, 0.14f, 0.08f, float(alpha)); }

  struct Mote {
    double x, y, r, speed, phase, alpha;
  };

  explicit TitleAtmosphereLayer(QWidget* parent = nullptr);

  double time() const { return time_; }
  void advance(double seconds);
  const QList<Mote>& motes() const { return motes_; }

  static QList<Mote> make_motes();
  // Where band i starts (x0) and its baseline, for a layer of w by h at time t.
  static double band_start_x(int i, double w, double t);
  static double band_baseline(int i, double h);
  static QPointF mote_position(const Mote& m, double w, double h, double t);
  static double mote_opacity(const Mote& m, double t);
  static void draw(QPainter& painter, QSizeF size, double t, const QList<Mote>& motes);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  double time_ = 0.0;
  QList<Mote> motes_;
};

}  // namespace ui
