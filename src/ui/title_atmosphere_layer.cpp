/*
 * Animates drifting mist bands and dust motes as functions of time. Each frame moves time_ on, but
 * the motes on screen belong to shown_time_, which moves together with mote_rects_ when a mote
 * redraw is due or the mist is rebuilt. The mist is rendered into a small picture on a slower
 * beat, and painting combines that picture with cached mote sprites. A resize drops the picture
 * and the rectangles, and the next frame or paint rebuilds both.
 */
#include "ui/title_atmosphere_layer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <random>

#include "ui/partial_redraw.h"
#include "ui/frames.h"

namespace ui {

namespace {
// fmod keeps the sign of v, so -30 modulo 100 is lifted from -30 to 70. A modulus of 0 or less, as
// an empty layer could give, returns 0.
double positive_mod(double v, double m) {
  if (m <= 0) return 0;
  const double r = std::fmod(v, m);
  return r < 0 ? r + m : r;
}
}  // namespace

TitleAtmosphereLayer::TitleAtmosphereLayer(QWidget* parent) : QWidget(parent), motes_(make_motes()) {
  setObjectName(QStringLiteral("TitleAtmosphereLayer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  Frames::each_frame(this, [this](double dt) { advance(dt); });
}

QList<TitleAtmosphereLayer::Mote> TitleAtmosphereLayer::make_motes() {
  // Its own generator: the look never draws from the game's.
  std::mt19937 gen(DUST_SEED);
  // Each mote takes six numbers in a fixed order: x, y, r, speed, phase, alpha. Adding or
  // reordering a draw changes the whole sky.
  auto u = [&gen] { return std::generate_canonical<double, 53>(gen); };
  auto between = [&u](double lo, double hi) { return lo + (hi - lo) * u(); };
  QList<Mote> motes;
  motes.reserve(DUST_COUNT);
  for (int i = 0; i < DUST_COUNT; ++i) {
    Mote m;
    // An exponent below 1 pushes motes right and down: a draw of 0.5 gives x of about 0.67 and y
    // of about 0.56.
    m.x = 0.1 + 0.88 * std::pow(u(), 0.62);
    m.y = 0.1 + 0.82 * std::pow(u(), 0.82);
    m.r = between(0.55, 2.35);
    m.speed = between(0.012, 0.046);
    m.phase = between(0.0, 2 * M_PI);
    m.alpha = between(0.055, 0.18);
    motes.append(m);
  }
  return motes;
}

// Time runs on even while the layer has no size. A mist beat handles the motes as well and
// returns, so they aren't redrawn twice in one frame.
void TitleAtmosphereLayer::advance(double seconds) {
  time_ += seconds;
  if (width() <= 0 || height() <= 0) return;
  if (mist_.isNull() || Frames::on_beat(MIST_EVERY_FRAMES)) {
    render_mist();
    if (mist_by_owner_) {
      // The owner redraws where the mist changed; the motes move as on any beat.
      Q_EMIT mist_changed();
      redraw_motes();
      return;
    }
    // The whole layer is repainted here, so the old mote rectangles need no separate erasing.
    shown_time_ = time_;
    record_mote_rects();
    update();
    return;
  }
  if (Frames::on_beat(MOTE_EVERY_FRAMES)) redraw_motes();
}

void TitleAtmosphereLayer::render_mist() {
  // A quarter of the pixels: the bands are faint and wide, and showing the
  // picture scaled up smooths them as the full-size strokes would.
  mist_ = make_scaled_down_picture(size(), devicePixelRatioF(), MIST_DOWNSCALE);
  draw_scaled_down_in_bands(mist_, size(), [this](QPainter& p, const QRectF&) { draw_mist(p, size(), time_); });
  ++mist_version_;
  mist_time_ = time_;
}

// Builds the picture on demand, for instance when a paint follows a resize before the next frame.
// It raises the version but doesn't emit mist_changed. The result is null while the layer has no
// size.
const QImage& TitleAtmosphereLayer::mist_picture() {
  if (mist_.isNull() && width() > 0 && height() > 0) {
    render_mist();
    shown_time_ = time_;
    record_mote_rects();
  }
  return mist_;
}

void TitleAtmosphereLayer::redraw_motes() {
  // Each mote's old and new rectangle: the rest of the window stays as drawn.
  DirtyTiles dirty(size());
  // The old rectangles must be added before shown_time_ moves and the list is rebuilt, or the
  // motes' former places would stay on screen.
  for (const QRect& r : mote_rects_) dirty.add(r);
  shown_time_ = time_;
  record_mote_rects();
  for (const QRect& r : mote_rects_) dirty.add(r);
  update(dirty.region());
}

void TitleAtmosphereLayer::record_mote_rects() {
  mote_rects_.clear();
  for (const Mote& m : motes_) mote_rects_.append(mote_rect(m, width(), height(), shown_time_));
}

// The 1.35 threshold and the 2.6 halo factor must match draw_motes and paint_motes, or halos get
// cut off. A mote of radius 2 reaches 5.2 + 1.5 = 6.7 pixels from its centre.
QRect TitleAtmosphereLayer::mote_rect(const Mote& m, double w, double h, double t) {
  const QPointF c = mote_position(m, w, h, t);
  const double reach = (m.r > 1.35 ? 2.6 * m.r : m.r) + 1.5;
  return QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

// Lower bands drift faster, from 18 to 30 pixels a second. For band 3 at width 1000 and t = 10 the
// drift is 240 + 165 = 405, so the band starts at x = 125.
double TitleAtmosphereLayer::band_start_x(int i, double w, double t) {
  const double b = i / double(BAND_COUNT - 1);
  const double drift = positive_mod(t * (18 + 12 * b) + b * w * 0.33, w * 1.25);
  return -0.28 * w + drift;
}

double TitleAtmosphereLayer::band_baseline(int i, double h) {
  const double b = i / double(BAND_COUNT - 1);
  return h * (0.18 + 0.64 * b);
}

// Speed is in layer widths a second. Wrapping over w + 80 and shifting by 40 hides the jump beyond
// the edges: at width 1000, x 0.9, speed 0.04 and t = 5, 1100 wraps to 20 and the mote stands at
// -20.
QPointF TitleAtmosphereLayer::mote_position(const Mote& m, double w, double h, double t) {
  const double x = positive_mod((m.x + t * m.speed) * w, w + 80) - 40;
  const double y = m.y * h + 10 * std::sin(0.85 * t + m.phase);
  return {x, y};
}

// The glint swings between 0.44 and 1 times the mote's own alpha.
double TitleAtmosphereLayer::mote_opacity(const Mote& m, double t) {
  return m.alpha * (0.72 + 0.28 * std::sin(1.6 * t + m.phase));
}

void TitleAtmosphereLayer::draw(QPainter& p, QSizeF size, double t, const QList<Mote>& motes) {
  draw_mist(p, size, t);
  draw_motes(p, size, t, motes);
}

void TitleAtmosphereLayer::draw_mist(QPainter& p, QSizeF size, double t) {
  const double w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < BAND_COUNT; ++i) {
    const double b = i / double(BAND_COUNT - 1);
    const double baseline = band_baseline(i, h);
    const double x0 = band_start_x(i, w, t);
    const double a = 0.04 - 0.022 * b;
    QPolygonF line;
    // Nine points trace one full sine wave along the band, with an amplitude of 0.015 of the
    // height.
    for (int k = 0; k <= 8; ++k) {
      const double tk = k / 8.0;
      line << QPointF(x0 + 0.58 * w * tk, baseline + std::sin(0.55 * t + 4 * b + 2 * M_PI * tk) * 0.015 * h);
    }
    p.setPen(QPen(DUST_DARK(a), 18 + 10 * b, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.setPen(QPen(GOLD(0.42 * a), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0 + 0.08 * w, baseline + 0.018 * h), QPointF(x0 + 0.6 * w, baseline - 0.01 * h));
  }
  p.restore();
}

void TitleAtmosphereLayer::draw_motes(QPainter& p, QSizeF size, double t, const QList<Mote>& motes,
                                      const QRect& within) {
  const double w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const Mote& m : motes) {
    // A null rectangle means no limit, so all the motes are drawn.
    if (!within.isNull() && !within.intersects(mote_rect(m, w, h, t))) continue;
    const QPointF c = mote_position(m, w, h, t);
    const double o = mote_opacity(m, t);
    p.setBrush(GOLD(o));
    p.drawEllipse(c, m.r, m.r);
    if (m.r > 1.35) {
      p.setBrush(GOLD(0.22 * o));
      p.drawEllipse(c, 2.6 * m.r, 2.6 * m.r);
    }
  }
  p.restore();
}

// Both quarter offsets must be 0 to 3, or the key would run into a neighbour's. Radius 1.53 with
// offsets 2 and 1 gives 15 tenths and key 15 * 16 + 2 * 4 + 1 = 249.
const QImage& TitleAtmosphereLayer::disc_sprite(double radius, int quarter_x, int quarter_y) {
  // A gold disc at full strength, its centre a whole number of quarter pixels
  // past the sprite's centre pixel; drawn at the mote's opacity.
  // Radii to a tenth of a pixel: a few hundred sprites serve every mote and halo.
  const int tenths = std::clamp(int(std::lround(radius * 10)), 0, MAX_RADIUS_TENTHS);
  const int key = tenths * 16 + quarter_x * 4 + quarter_y;
  // Sized in full on the first call, so references to sprites handed out earlier stay valid.
  if (sprites_.size() <= key) sprites_.resize((MAX_RADIUS_TENTHS + 1) * 16);
  QImage& img = sprites_[key];
  if (!img.isNull()) return img;
  // Drawing with the rounded radius makes the sprite independent of which mote asked first: 1.47
  // and 1.53 share one of 1.5.
  radius = tenths / 10.0;
  // The margin of 2 leaves room for the quarter-pixel shift and the smoothed edge.
  const int half = int(std::ceil(radius)) + 2;
  img = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter sp(&img);
  sp.setRenderHint(QPainter::Antialiasing);
  sp.setPen(Qt::NoPen);
  sp.setBrush(GOLD());
  sp.drawEllipse(QPointF(half + 0.5 + quarter_x / 4.0, half + 0.5 + quarter_y / 4.0), radius, radius);
  sp.end();
  return img;
}

void TitleAtmosphereLayer::paint_motes(QPainter& p, const QRegion& within) {
  // The same discs as draw_motes, from sprites: a few hundred small copies
  // instead of as many smoothed circles every redraw, and only those the
  // region touches (it is often the sparks' alone).
  const double w = width(), h = height();
  const TileMask mask(within, size());
  for (const Mote& m : motes_) {
    // Positions use shown_time_, not time_: the update region was built for that moment, and a
    // newer position could fall outside it.
    if (!mask.touches(mote_rect(m, w, h, shown_time_))) continue;
    const QPointF c = mote_position(m, w, h, shown_time_);
    const double o = mote_opacity(m, shown_time_);
    // Whole pixel and quarter-pixel remainder of the centre, as drawn at pixel centres.
    const double qx = std::round((c.x() - 0.5) * 4), qy = std::round((c.y() - 0.5) * 4);
    const int px = int(std::floor(qx / 4)), py = int(std::floor(qy / 4));
    const int fx = int(qx - 4.0 * px), fy = int(qy - 4.0 * py);
    auto blit = [&](double radius, double opacity) {
      const QImage& sprite = disc_sprite(radius, fx, fy);
      const int half = sprite.width() / 2;
      p.setOpacity(opacity);
      p.drawImage(QPoint(px - half, py - half), sprite);
    };
    blit(m.r, o);
    if (m.r > 1.35) blit(2.6 * m.r, 0.22 * o);
  }
  p.setOpacity(1.0);
}

void TitleAtmosphereLayer::resizeEvent(QResizeEvent*) {
  mist_ = QImage();
  mote_rects_.clear();
  update();
}

void TitleAtmosphereLayer::paintEvent(QPaintEvent* event) {
  if (width() <= 0 || height() <= 0) return;
  // Must come first: after a resize it restores the mist, shown_time_ and the mote rectangles that
  // the rest of the paint and the next redraw rely on.
  mist_picture();
  QPainter p(this);
  if (!mist_by_owner_)
    for (const QRect& piece : event->region()) draw_scaled_down(p, mist_, size(), piece);
  paint_motes(p, event->region());
}

}  // namespace ui
