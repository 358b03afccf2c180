#pragma once
// A particle field simulated on the processor: a fixed number of particles
// that are born from a rectangle, fly under constant gravity and are reborn
// when their lifetime runs out. The title screen's smoke and sparks are two
// of these; positions are in the emitter's own coordinates, which are the
// screen's since the emitter covers the atmosphere layer.

#include <QGradientStops>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QRect>
#include <QWidget>
#include <random>

namespace title {

class TitleParticleEmitter : public QWidget {
  Q_OBJECT
 public:
  struct Settings {
    int amount = 1;
    double lifetime = 1.0;
    double preprocess = 0.0;     // seconds simulated before the first frame
    double explosiveness = 0.0;  // 0: births spread evenly over the lifetime
    double randomness = 0.0;     // 0..1: how far each birth strays from its even slot
    QPointF direction{1, 0};
    double spread_degrees = 0.0;  // to either side of the direction
    QPointF gravity;              // px/s²
    double speed_min = 0.0, speed_max = 0.0;
    double spin_min = 0.0, spin_max = 0.0;  // degrees per second
    double scale_min = 1.0, scale_max = 1.0;
    bool grow_over_life = false;  // scale times 0.4 at birth, 1.0 at half life, 1.2 at the end
    QGradientStops color_ramp;    // over the lifetime, 0 to 1
    bool additive = false;
    QImage texture;
    // Redrawn every this many frames, at 1/downscale of the resolution: the
    // soft smoke needs neither every frame nor every pixel, the sharp sparks
    // every other frame and only their own small rectangles.
    int redraw_every_frames = 1;
    int downscale = 1;
  };

  struct Particle {
    QPointF origin;
    QPointF velocity;
    double birth = 0.0;
    double spin = 0.0;
    double scale = 1.0;
  };

  static Settings smoke_settings();
  static Settings sparks_settings();
  // The smoke's 64 px puff: OpenSimplex density inside a circle of radius 31.
  static QImage create_cloud_texture();
  // The sparks' 32 px dot: opaque white at the centre, clear at 0.4 of the width.
  static QImage create_spark_texture();
  // The smoke's size curve through 0.4, 1.0 and 1.2 at birth, half life and end.
  static double growth(double life_fraction);

  TitleParticleEmitter(const Settings& settings, unsigned seed, QWidget* parent = nullptr);

  const Settings& settings() const { return settings_; }
  // Births come from this rectangle. The first call fills the field as if it
  // had run for the preprocess time; later calls carry the living particles
  // along with the rectangle.
  void set_emission_rect(const QRectF& rect);
  QRectF emission_rect() const { return rect_; }
  bool is_emitting() const { return started_; }

  void advance(double seconds);
  double time() const { return time_; }
  // The time the picture on screen shows: it lags time() by at most a few frames.
  double shown_time() const { return shown_time_; }

  // A scaled-down field (the smoke) can be drawn by the owner into its still
  // picture: picture_changed tells the owner of every redraw. The picture
  // holds 1/downscale of the emitter's pixels a side (ui::draw_scaled_down
  // shows it).
  void set_painted_by_owner(bool on) { by_owner_ = on, update(); }
  const QImage& picture();
  int picture_version() const { return picture_version_; }
  const QList<Particle>& particles() const { return particles_; }
  // Where a particle is now, its life fraction, its drawn size in px and its colour.
  QPointF position_of(const Particle& p) const;
  double life_of(const Particle& p) const;
  double size_of(const Particle& p) const;
  QColor color_at(double life_fraction) const;

 Q_SIGNALS:
  void picture_changed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void spawn(int slot, double birth);
  void redraw();
  void redraw_when_asked();
  QRect drawn_rect(const Particle& p, double t) const;
  void draw_particles(QPainter& painter, double t, const QRegion& within);
  double slot_offset(int slot);
  const QPixmap& tinted(double life_fraction);
  const QImage& sprite(double life_fraction, double size, int half_x, int half_y);

  Settings settings_;
  std::mt19937 rng_;
  QRectF rect_;
  bool started_ = false;
  double time_ = 0.0;
  double shown_time_ = 0.0;
  QList<Particle> particles_;
  QList<QRect> drawn_rects_;  // where each particle was last drawn
  QImage picture_;            // the scaled-down field, for a downscale above 1
  int picture_version_ = 0;
  bool by_owner_ = false;
  QList<double> offsets_;
  QHash<int, QPixmap> tint_cache_;
  QHash<int, QImage> sprites_;  // by size, tint and half-pixel offset
};

}  // namespace title
