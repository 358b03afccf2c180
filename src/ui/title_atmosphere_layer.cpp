#include "ui/title_atmosphere_layer.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <random>

#include "ui/frames.h"

namespace ui {

namespace {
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
  auto u = [&gen] { return std::generate_canonical<double, 53>(gen); };
  auto between = [&u](double lo, double hi) { return lo + (hi - lo) * u(); };
  QList<Mote> motes;
  motes.reserve(DUST_COUNT);
  for (int i = 0; i < DUST_COUNT; ++i) {
    Mote m;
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

void TitleAtmosphereLayer::advance(double seconds) {
  time_ += seconds;
  update();
}

double TitleAtmosphereLayer::band_start_x(int i, double w, double t) {
  const double b = i / double(BAND_COUNT - 1);
  const double drift = positive_mod(t * (18 + 12 * b) + b * w * 0.33, w * 1.25);
  return -0.28 * w + drift;
}

double TitleAtmosphereLayer::band_baseline(int i, double h) {
  const double b = i / double(BAND_COUNT - 1);
  return h * (0.18 + 0.64 * b);
}

QPointF TitleAtmosphereLayer::mote_position(const Mote& m, double w, double h, double t) {
  const double x = positive_mod((m.x + t * m.speed) * w, w + 80) - 40;
  const double y = m.y * h + 10 * std::sin(0.85 * t + m.phase);
  return {x, y};
}

double TitleAtmosphereLayer::mote_opacity(const Mote& m, double t) {
  return m.alpha * (0.72 + 0.28 * std::sin(1.6 * t + m.phase));
}

void TitleAtmosphereLayer::draw(QPainter& p, QSizeF size, double t, const QList<Mote>& motes) {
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
    for (int k = 0; k <= 8; ++k) {
      const double tk = k / 8.0;
      line << QPointF(x0 + 0.58 * w * tk, baseline + std::sin(0.55 * t + 4 * b + 2 * M_PI * tk) * 0.015 * h);
    }
    p.setPen(QPen(DUST_DARK(a), 18 + 10 * b, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.setPen(QPen(GOLD(0.42 * a), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0 + 0.08 * w, baseline + 0.018 * h), QPointF(x0 + 0.6 * w, baseline - 0.01 * h));
  }
  p.setPen(Qt::NoPen);
  for (const Mote& m : motes) {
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

void TitleAtmosphereLayer::resizeEvent(QResizeEvent*) { update(); }

void TitleAtmosphereLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  draw(p, size(), time_, motes_);
}

}  // namespace ui
