/*
 * Simulates and draws a field of drifting sprites, with ready-made settings for smoke and for
 * sparks. Each slot holds one particle, described by its birth time and start values; position,
 * size and colour are computed from its age, and an expired slot is filled again in place. Nothing
 * runs until set_emission_rect is first called; after that the frame callback moves time_ on, and
 * a redraw freezes it as shown_time_. A scaled-down field is drawn into a picture, a full-size one
 * straight in paintEvent through cached tinted sprites.
 */
#include "screens/title/title_particle_emitter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "screens/title/open_simplex_noise.h"
#include "ui/frames.h"
#include "ui/partial_redraw.h"

namespace title {

namespace {

// Life is split into this many tints, which bounds the tint cache to 32 entries and gives steps 0
// to 31. Half a life gives 15.5, rounded to step 16.
constexpr int TINT_STEPS = 32;

double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

QColor lerp(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

}  // namespace

TitleParticleEmitter::Settings TitleParticleEmitter::smoke_settings() {
  Settings s;
  s.amount = 28;
  s.lifetime = 28.0;
  // A head start of one whole lifetime: birth offsets are below 28 seconds, so each slot already
  // has a living particle when the field first appears.
  s.preprocess = 28.0;
  s.explosiveness = 0.0;
  s.randomness = 1.0;
  s.direction = {1.0, -0.05};
  s.spread_degrees = 18.0;
  s.gravity = {1.5, -0.8};
  s.speed_min = 28.0;
  s.speed_max = 66.0;
  s.spin_min = -6.0;
  s.spin_max = 6.0;
  // On the 64 pixel texture this is 320 to 768 pixels, multiplied by growth() from 0.4 at birth to
  // 1.2 at the end.
  s.scale_min = 5.0;
  s.scale_max = 12.0;
  s.grow_over_life = true;
  // A dim brown that fades in, stays faint and fades out.
  s.color_ramp = {{0.0, rgba(0.4, 0.3, 0.19, 0.0)},
                  {0.22, rgba(0.4, 0.3, 0.19, 0.16)},
                  {0.7, rgba(0.36, 0.27, 0.17, 0.12)},
                  {1.0, rgba(0.3, 0.23, 0.15, 0.0)}};
  s.texture = create_cloud_texture();
  s.redraw_every_frames = 16;
  s.downscale = 4;
  return s;
}

TitleParticleEmitter::Settings TitleParticleEmitter::sparks_settings() {
  Settings s;
  s.amount = 95;
  s.lifetime = 10.0;
  s.preprocess = 10.0;
  s.explosiveness = 0.0;
  s.randomness = 0.72;
  s.direction = {0.24, -1.0};
  s.spread_degrees = 96.0;
  s.gravity = {2.0, -12.0};
  s.speed_min = 18.0;
  s.speed_max = 58.0;
  s.scale_min = 0.08;
  s.scale_max = 0.3;
  // A warm yellow that fades in, turns orange and fades out toward red.
  s.color_ramp = {{0.0, rgba(1.0, 0.86, 0.5, 0.0)},
                  {0.12, rgba(1.0, 0.84, 0.46, 0.85)},
                  {0.55, rgba(1.0, 0.56, 0.2, 0.6)},
                  {1.0, rgba(0.78, 0.2, 0.08, 0.0)}};
  s.additive = true;
  s.texture = create_spark_texture();
  s.redraw_every_frames = 2;
  return s;
}

// White with varying alpha, so that tinted() can supply the colour. The noise is moved from [-1,
// 1] to [0, 1], sharpened, then faded by the square of the distance to the rim: halfway out, at
// 15.5, the factor is 0.25, and at 31 it is 0, so no square edge shows.
QImage TitleParticleEmitter::create_cloud_texture() {
  QImage image(64, 64, QImage::Format_ARGB32);
  const OpenSimplexNoise noise(1024);
  constexpr double frequency = 0.04;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 32.0, y - 32.0);
      double alpha = 0.0;
      if (d <= 31.0) {
        double n = (noise.noise2(x * frequency, y * frequency) + 1.0) / 2.0;
        n = smoothstep(0.2, 0.8, n);
        const double f = (1.0 - d / 31.0) * (1.0 - d / 31.0);
        alpha = n * f;
      }
      image.setPixel(x, y, qRgba(255, 255, 255, int(std::lround(alpha * 255.0))));
    }
  }
  return image;
}

QImage TitleParticleEmitter::create_spark_texture() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // The glow fades out at a radius of 12.8, which leaves a transparent border of about 3 pixels
  // inside the 32 pixel image.
  QRadialGradient g(QPointF(16, 16), 32 * 0.4);
  g.setColorAt(0.0, QColor(255, 255, 255, 255));
  g.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillRect(image.rect(), g);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Fast growth that levels off: 0.4 at birth, 1.0 at half life, 1.2 at the end, where the slope
// reaches zero.
double TitleParticleEmitter::growth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 0.4 + 1.6 * t - 0.8 * t * t;
}

TitleParticleEmitter::TitleParticleEmitter(const Settings& settings, unsigned seed, QWidget* parent)
    : QWidget(parent), settings_(settings), rng_(seed) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  // The callback is registered at once, but advance() returns early until the emission rectangle
  // has been set.
  ui::Frames::each_frame(this, [this](double dt) { advance(dt); });
}

double TitleParticleEmitter::slot_offset(int slot) {
  // Even slots over the lifetime, each pulled toward the next birth by the
  // explosiveness and shaken by the randomness.
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  const double even = settings_.lifetime * slot / std::max(1, settings_.amount);
  // For the sparks the slots are 10 / 95, about 0.105 seconds apart, and the jitter is at most
  // 0.36 of that either way.
  const double jitter = settings_.randomness * u(rng_) * settings_.lifetime / std::max(1, settings_.amount);
  double offset = even * (1.0 - settings_.explosiveness) + jitter;
  // Keeps the offset within one lifetime. Slot 0 with a jitter of -0.02 wraps to 9.98 for a
  // lifetime of 10.
  offset = std::fmod(offset, settings_.lifetime);
  return offset < 0 ? offset + settings_.lifetime : offset;
}

// Overwrites the slot, so the list must already have its full length. A birth later than time_ is
// allowed; such a particle stays undrawn until its time comes.
void TitleParticleEmitter::spawn(int slot, double birth) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Particle& p = particles_[slot];
  p.origin = QPointF(rect_.left() + u(rng_) * rect_.width(), rect_.top() + u(rng_) * rect_.height());
  const double base = std::atan2(settings_.direction.y(), settings_.direction.x());
  // The spread applies to either side of the direction, so 18 degrees gives a fan of 36. The
  // direction's length has no effect, since just its angle is used.
  const double angle = base + (2.0 * u(rng_) - 1.0) * settings_.spread_degrees * M_PI / 180.0;
  const double speed = settings_.speed_min + u(rng_) * (settings_.speed_max - settings_.speed_min);
  p.velocity = QPointF(std::cos(angle) * speed, std::sin(angle) * speed);
  p.spin = settings_.spin_min + u(rng_) * (settings_.spin_max - settings_.spin_min);
  p.scale = settings_.scale_min + u(rng_) * (settings_.scale_max - settings_.scale_min);
  p.birth = birth;
}

// The first call creates the whole field; later calls move the living particles along with the
// rectangle's centre, so a resize does not restart the animation. New births then spread over the
// new rectangle.
void TitleParticleEmitter::set_emission_rect(const QRectF& rect) {
  if (!started_) {
    rect_ = rect;
    started_ = true;
    time_ = settings_.preprocess;
    particles_.resize(settings_.amount);
    offsets_.resize(settings_.amount);
    for (int i = 0; i < settings_.amount; ++i) {
      offsets_[i] = slot_offset(i);
      // The particle of this slot that is alive now, as if the field had run
      // since time 0.
      const double since = time_ - offsets_[i];
      // With time_ at 10, an offset of 2.5 and a lifetime of 10, the age is 7.5 and the birth 2.5.
      // The -1 marks a slot whose first birth is still to come, which then keeps its offset as
      // birth time.
      const double age = since >= 0 ? std::fmod(since, settings_.lifetime) : -1.0;
      spawn(i, age >= 0 ? time_ - age : offsets_[i]);
    }
    redraw_when_asked();
    update();
    return;
  }
  const QPointF shift = rect.center() - rect_.center();
  rect_ = rect;
  for (Particle& p : particles_) p.origin += shift;
  redraw_when_asked();
  update();
}

void TitleParticleEmitter::redraw_when_asked() {
  // A scaled-down field is drawn when its picture is next asked for: placed
  // while hidden, or for a size the window passes through, it would be drawn
  // for nothing.
  if (settings_.downscale <= 1) return redraw();
  shown_time_ = time_;
  // A null picture is the sign for picture() to draw a new one.
  picture_ = QImage();
}

void TitleParticleEmitter::advance(double seconds) {
  if (!started_ || seconds <= 0) return;
  time_ += seconds;
  for (int i = 0; i < particles_.size(); ++i) {
    // A long frame may pass several lifetimes; only the last birth matters.
    if (time_ - particles_[i].birth >= settings_.lifetime) {
      // Adding whole lifetimes keeps the slot's rhythm: born at 3 with a lifetime of 10, at time
      // 24 it is reborn at 23, already one second old.
      const double lives = std::floor((time_ - particles_[i].birth) / settings_.lifetime);
      spawn(i, particles_[i].birth + lives * settings_.lifetime);
    }
  }
  // Off the beat, time and births still move on, but shown_time_ stays, so the screen keeps the
  // last drawn moment.
  if (!ui::Frames::on_beat(settings_.redraw_every_frames)) return;
  if (settings_.downscale > 1) {
    redraw();
    // With by_owner_ set this widget paints nothing itself, so the signal takes the place of
    // update().
    if (by_owner_)
      Q_EMIT picture_changed();
    else
      update();
    return;
  }
  // Each particle's old and new rectangle: the rest of the window stays as drawn.
  ui::DirtyTiles dirty(size());
  // redraw() replaces drawn_rects_, so the old places must be added before it and the new ones
  // after. Without the old ones, particles would leave traces where they had been.
  for (const QRect& r : drawn_rects_) dirty.add(r);
  redraw();
  for (const QRect& r : drawn_rects_) dirty.add(r);
  update(dirty.region());
}

// Must cover what draw_particles() paints at the same time t: its result decides both which area
// is refreshed and which particles are skipped. The position and size formulas there have to
// change together with these.
QRect TitleParticleEmitter::drawn_rect(const Particle& p, double t) const {
  if (t < p.birth) return {};
  const double life = std::clamp((t - p.birth) / settings_.lifetime, 0.0, 1.0);
  const double size = settings_.texture.width() * p.scale * (settings_.grow_over_life ? growth(life) : 1.0);
  const double age = std::max(0.0, t - p.birth);
  const QPointF at = p.origin + p.velocity * age + settings_.gravity * (0.5 * age * age);
  // Turned by up to 45 degrees the sprite reaches sqrt(2) of its half side.
  const double reach = size * (settings_.spin_min != 0 || settings_.spin_max != 0 ? 0.71 : 0.5) + 1.5;
  return QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

void TitleParticleEmitter::redraw() {
  // The field as it stands now becomes the picture on screen.
  shown_time_ = time_;
  drawn_rects_.clear();
  for (const Particle& p : particles_) drawn_rects_.append(drawn_rect(p, shown_time_));
  // A full-size field needs no picture, so recording the time and the rectangles is enough;
  // paintEvent draws from them later.
  if (settings_.downscale <= 1 || width() <= 0 || height() <= 0) {
    picture_ = QImage();
    return;
  }
  picture_ = ui::make_scaled_down_picture(size(), devicePixelRatioF(), settings_.downscale);
  // The bands share shown_time_, so a particle crossing from one band to the next joins up.
  ui::draw_scaled_down_in_bands(picture_, size(), [this](QPainter& p, const QRectF& band) {
    draw_particles(p, shown_time_, QRegion(band.toAlignedRect()));
  });
  ++picture_version_;
}

// Draws late, when the picture was dropped or no longer matches the widget's size or pixel ratio.
// It stays null before the start and for a full-size field.
const QImage& TitleParticleEmitter::picture() {
  if (started_ && settings_.downscale > 1 &&
      (picture_.isNull() ||
       picture_.size() != ui::scaled_down_size(size(), devicePixelRatioF(), settings_.downscale)))
    redraw();
  return picture_;
}

// Uses time_, not shown_time_, so between beats the result can be ahead of what is on screen.
QPointF TitleParticleEmitter::position_of(const Particle& p) const {
  const double t = std::max(0.0, time_ - p.birth);
  return p.origin + p.velocity * t + settings_.gravity * (0.5 * t * t);
}

double TitleParticleEmitter::life_of(const Particle& p) const {
  return std::clamp((time_ - p.birth) / settings_.lifetime, 0.0, 1.0);
}

double TitleParticleEmitter::size_of(const Particle& p) const {
  const double curve = settings_.grow_over_life ? growth(life_of(p)) : 1.0;
  return settings_.texture.width() * p.scale * curve;
}

// Expects the stops in rising order; outside them the nearest end colour holds. For the sparks t =
// 0.06 lies halfway between the first two stops and gives an alpha of 0.425.
QColor TitleParticleEmitter::color_at(double t) const {
  const QGradientStops& ramp = settings_.color_ramp;
  if (ramp.isEmpty()) return Qt::white;
  if (t <= ramp.first().first) return ramp.first().second;
  for (int i = 1; i < ramp.size(); ++i) {
    if (t <= ramp[i].first) {
      const double span = ramp[i].first - ramp[i - 1].first;
      return lerp(ramp[i - 1].second, ramp[i].second, span > 0 ? (t - ramp[i - 1].first) / span : 1.0);
    }
  }
  return ramp.last().second;
}

const QPixmap& TitleParticleEmitter::tinted(double t) {
  // The ramp's colour (opaque) multiplied into the white sprite; opacity is
  // applied when drawing.
  const int step = std::clamp(int(std::lround(t * (TINT_STEPS - 1))), 0, TINT_STEPS - 1);
  auto it = tint_cache_.find(step);
  if (it != tint_cache_.end()) return *it;
  QColor c = color_at(double(step) / (TINT_STEPS - 1));
  c.setAlphaF(1.0f);
  QImage img = settings_.texture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  // SourceIn keeps the sprite's alpha and takes the colour from the fill, so the soft edge
  // survives.
  p.fillRect(img.rect(), c);
  p.end();
  return *tint_cache_.insert(step, QPixmap::fromImage(img));
}

const QImage& TitleParticleEmitter::sprite(double life_fraction, double size, int half_x, int half_y) {
  // The tinted texture smoothed down to the particle's size, its centre a
  // whole number of half pixels past the sprite's centre pixel: one plain
  // copy per spark instead of a scaled drawing. Sizes to a quarter pixel.
  const int step = std::clamp(int(std::lround(life_fraction * (TINT_STEPS - 1))), 0, TINT_STEPS - 1);
  const int quarters = std::max(1, int(std::lround(size * 4)));
  // Packs the four values without overlap, as step is below 32 and both halves are 0 or 1. Size
  // 5.1 becomes 20 quarters; with step 10, half_x 1 and half_y 0 the key is (640 + 10) * 4 + 2 =
  // 2602.
  const int key = (quarters * TINT_STEPS + step) * 4 + half_x * 2 + half_y;
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return *it;
  const double drawn = quarters / 4.0;
  // The extra 2 pixels leave room for the half-pixel shift and the smoothed edge. A drawn size of
  // 5 gives half = 5 and an image 11 pixels wide, with a true centre pixel.
  const int half = int(std::ceil(drawn / 2)) + 2;
  QImage img(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre(half + half_x / 2.0, half + half_y / 2.0);
  p.drawPixmap(QRectF(centre.x() - drawn / 2, centre.y() - drawn / 2, drawn, drawn),
               tinted(double(step) / (TINT_STEPS - 1)), QRectF(settings_.texture.rect()));
  p.end();
  return *sprites_.insert(key, img);
}

void TitleParticleEmitter::draw_particles(QPainter& painter, double t, const QRegion& within) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Additive drawing makes overlapping sparks brighten each other.
  if (settings_.additive) painter.setCompositionMode(QPainter::CompositionMode_Plus);
  const bool spins = settings_.spin_min != 0 || settings_.spin_max != 0;
  const ui::TileMask mask(within, size());
  for (const Particle& p : particles_) {
    if (t < p.birth) continue;  // its slot's first birth is still ahead
    const double life = std::clamp((t - p.birth) / settings_.lifetime, 0.0, 1.0);
    const QColor c = color_at(life);
    if (c.alphaF() <= 0.002) continue;
    if (!mask.touches(drawn_rect(p, t))) continue;
    const double size = settings_.texture.width() * p.scale * (settings_.grow_over_life ? growth(life) : 1.0);
    const double age = t - p.birth;
    const QPointF at = p.origin + p.velocity * age + settings_.gravity * (0.5 * age * age);
    painter.setOpacity(c.alphaF());
    const QRectF source(settings_.texture.rect());
    if (!spins && settings_.downscale <= 1) {
      // Whole pixel and half-pixel remainder of the centre.
      const double hx = std::round(at.x() * 2), hy = std::round(at.y() * 2);
      // floor rather than truncation keeps the remainder at 0 or 1 left of the origin too: x =
      // -0.3 gives hx = -1, px = -1 and remainder 1.
      const int px = int(std::floor(hx / 2)), py = int(std::floor(hy / 2));
      const QImage& s = sprite(life, size, int(hx - 2.0 * px), int(hy - 2.0 * py));
      const int half = s.width() / 2;
      painter.drawImage(QPoint(px - half, py - half), s);
      continue;
    }
    if (!spins) {
      painter.drawPixmap(QRectF(at.x() - size / 2, at.y() - size / 2, size, size), tinted(life), source);
      continue;
    }
    // The painter may arrive with a transform of its own, so that one is put back after each
    // turned sprite instead of a reset to identity.
    const QTransform base = painter.transform();
    painter.translate(at);
    painter.rotate(p.spin * age);
    painter.drawPixmap(QRectF(-size / 2, -size / 2, size, size), tinted(life), source);
    painter.setTransform(base);
  }
  painter.restore();
}

void TitleParticleEmitter::resizeEvent(QResizeEvent*) {
  if (!started_) return;
  redraw();
  if (by_owner_ && settings_.downscale > 1) Q_EMIT picture_changed();
}

void TitleParticleEmitter::paintEvent(QPaintEvent* event) {
  if (!started_ || width() <= 0 || height() <= 0) return;
  if (settings_.downscale > 1) {
    if (by_owner_) return;
    QPainter painter(this);
    for (const QRect& piece : event->region()) ui::draw_scaled_down(painter, picture(), size(), piece);
    return;
  }
  // Painting at shown_time_ makes a repaint between beats match the parts of the window left
  // untouched.
  QPainter painter(this);
  draw_particles(painter, shown_time_, event->region());
}

}  // namespace title
