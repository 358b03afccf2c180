// Shared brushes of the ink-and-paper look: palette, seeded noise, grain,
// ridge silhouettes and a few architectural shapes.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

namespace art {

// Palette. Every image draws from these so the set reads as one hand.
namespace ink {
inline const QColor black{18, 14, 11};
inline const QColor deep{30, 23, 17};
inline const QColor umber{52, 38, 26};
inline const QColor sepia{96, 72, 46};
inline const QColor tan{150, 120, 82};
inline const QColor paper{206, 186, 148};
inline const QColor paper_light{226, 210, 176};
inline const QColor gold{214, 176, 102};
inline const QColor gold_pale{240, 214, 156};
inline const QColor gold_dark{150, 112, 52};
inline const QColor cinnabar{158, 48, 32};
inline const QColor mist{120, 104, 84};
}  // namespace ink

// A small generator of our own (splitmix64), so the images never depend on
// the library's engines or on the clock.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(uniform() * n); }

private:
    uint64_t state_;
};

double hash01(int x, int y, uint32_t seed);
double value_noise(double x, double y, uint32_t seed);
double fbm(double x, double y, uint32_t seed, int octaves = 5);

QColor mix(const QColor &a, const QColor &b, double t);
QColor with_alpha(const QColor &c, double alpha);

// Soft grain: a fixed per-pixel hash plus low-frequency blotches, applied to
// colour channels only (alpha untouched).
void add_grain(QImage &img, double fine, double blotch, uint32_t seed);
// Darkens the corners; strength 0..1.
void vignette(QImage &img, double strength);

// Vertical sky gradient over the whole rectangle.
void fill_sky(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom);

// A hill ridge: the area under a noisy ridge line, from x0 to x1, closed down
// to the bottom edge. base is the mean ridge height (y), amp its swing,
// scale the horizontal feature size in pixels.
QPainterPath ridge(double x0, double x1, double bottom, double base, double amp,
                   double scale, uint32_t seed, double peakiness = 1.0);
// The ridge line's height at x, the same curve ridge() traces.
double ridge_y(double x, double base, double amp, double scale, uint32_t seed,
               double peakiness = 1.0);
// Fills a ridge with a vertical fade so its foot melts into mist.
void paint_ridge(QPainter &p, const QPainterPath &path, const QColor &top,
                 const QColor &foot, double y_top, double y_foot);
// Darkens the crest of a ridge() with an ink line and moss dots.
void ridge_edge(QPainter &p, double x0, double x1, double base, double amp, double scale,
                uint32_t seed, double peakiness, const QColor &c, double width);
// Horizontal band of mist (soft-edged).
void mist_band(QPainter &p, const QRectF &r, const QColor &c, double alpha);

// A hip roof with upturned eaves: ridge at (cx, top), eaves at eave_y,
// half-width w. Returns the roof outline.
QPainterPath roof(double cx, double top, double eave_y, double w, double curl = 0.12);
// Crenellated wall along the bottom from x0 to x1 with top at y.
QPainterPath wall(double x0, double x1, double y, double bottom, double merlon_w,
                  double merlon_h);
// A hall seen from the front: plinth, body with bays, one or two roofs.
// base_y is the ground, h the body height, w the eave span. lit, when not
// transparent, glows in the bays.
void hall(QPainter &p, double cx, double base_y, double w, double h, int eaves,
          const QColor &c, const QColor &lit);
// A city gate: the wall from x0 to x1 with a gate tower over an arch at cx.
void gate_wall(QPainter &p, double x0, double x1, double cx, double top, double bottom,
               double scale, const QColor &c, const QColor &lit);
// A pine silhouette: trunk from (x, y) up to height h.
void pine(QPainter &p, double x, double y, double h, const QColor &c, uint32_t seed);
// A willow: drooping strands from a crown at (x, y).
void willow(QPainter &p, double x, double y, double h, const QColor &c, uint32_t seed);

// The two faces of the game, registered once in main().
QString title_family();
QString body_family();
void set_families(const QString &title, const QString &body);

}  // namespace art
