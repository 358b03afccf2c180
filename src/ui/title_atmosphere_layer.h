#pragma once
// The title backdrop's slow mist bands and glinting dust motes, animated on
// every frame. The motes come from a fixed seed, so every start shows the
// same sky. Ignores the mouse.
//
// Drawing the whole sky every frame costs more than a core, so the layer draws
// what changes only: the mist, faint and slow, is drawn at a quarter of the
// resolution every MIST_EVERY_FRAMES frames and shown scaled up; the motes are
// redrawn every MOTE_EVERY_FRAMES frames, each in its own small rectangle.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>

namespace ui {

class TitleAtmosphereLayer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int DUST_COUNT = 180;
  static constexpr int BAND_COUNT = 7;
  static constexpr unsigned DUST_SEED = 1628;
  static constexpr int MIST_EVERY_FRAMES = 32;
  static constexpr int MOTE_EVERY_FRAMES = 4;
  static constexpr int MIST_DOWNSCALE = 4;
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
  // The rectangle a mote's drawing covers at time t, halo and smoothing included.
  static QRect mote_rect(const Mote& m, double w, double h, double t);
  // The whole sky at time t, as the layer shows it.
  static void draw(QPainter& painter, QSizeF size, double t, const QList<Mote>& motes);
  static void draw_mist(QPainter& painter, QSizeF size, double t);
  static void draw_motes(QPainter& painter, QSizeF size, double t, const QList<Mote>& motes, const QRect& within = {});
  // The time the picture on screen shows: it lags time() by at most a few frames.
  double shown_time() const { return shown_time_; }

  // The mist drawn by the owner into its still picture, the layer drawing the
  // motes only; mist_changed tells the owner each time the mist is drawn anew.
  // The picture holds 1/MIST_DOWNSCALE of the layer's pixels a side
  // (ui::draw_scaled_down shows it).
  void set_mist_painted_by_owner(bool on) { mist_by_owner_ = on, update(); }
  const QImage& mist_picture();
  int mist_version() const { return mist_version_; }

 Q_SIGNALS:
  void mist_changed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void render_mist();
  void redraw_motes();
  void record_mote_rects();
  void paint_motes(QPainter& p, const QRegion& within);
  const QImage& disc_sprite(double radius, int quarter_x, int quarter_y);

  double time_ = 0.0;
  double shown_time_ = 0.0;  // of the motes
  double mist_time_ = 0.0;
  QImage mist_;
  int mist_version_ = 0;
  bool mist_by_owner_ = false;
  QList<Mote> motes_;
  QList<QRect> mote_rects_;  // where each mote was last drawn
  static constexpr int MAX_RADIUS_TENTHS = 70;  // the largest halo
  QList<QImage> sprites_;  // by radius in tenths and quarter-pixel offset
};

}  // namespace ui
