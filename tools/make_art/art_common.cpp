/*
 * Paints the parts of an ink landscape: sky, hills, mist, buildings, trees and surface grain.
 * Hills and grain rest on fbm, which sums layers of value_noise over hash01, while trees and moss
 * dots draw from an Rng; both depend on nothing but coordinates and seeds, so the same arguments
 * give the same picture. Larger pieces build on smaller ones, as gate_wall does on wall and hall,
 * and hall on roof. The font family names are the one shared state and stay empty until
 * set_families is called.
 */
#include "art_common.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace art {

namespace {
QString g_title_family;
QString g_body_family;

// Eases from 0 to 1 with a flat slope at both ends, which hides the lattice lines in value_noise.
// For example 0.25 gives 0.15625.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }
}  // namespace

// A splitmix64 step: the state moves on by a fixed odd amount and a scrambled copy is returned.
// The arithmetic relies on unsigned wrap-around.
uint64_t Rng::next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
// result can be 0 but never 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Gives a lattice point a fixed value from 0 up to, but not including, 1. Negative coordinates are
// fine, since the casts and products wrap as unsigned numbers; the low 24 bits are the result.
double hash01(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xFFFFFF) / double(0x1000000);
}

double value_noise(double x, double y, uint32_t seed)
{
    // Uses floor because a plain cast rounds towards zero: x = -0.25 must fall in cell -1 with
    // offset 0.75, otherwise the noise would break at the axes.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave is about twice as fine and half as strong, with a seed of its own. Dividing by the
// summed weights, 0.9375 for four octaves, keeps the result between 0 and 1. Needs at least one
// octave, or the division is 0 by 0.
double fbm(double x, double y, uint32_t seed, int octaves)
{
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value_noise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // The clamp lets callers pass a ratio outside 0 to 1 and get one of the end colours. Alpha is
    // blended along with the other channels.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor with_alpha(const QColor &c, double alpha)
{
    QColor out = c;
    out.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return out;
}

void add_grain(QImage &img, double fine, double blotch, uint32_t seed)
{
    // The loop reads scan lines as QRgb, which needs 32 bits per pixel. Other formats are
    // converted, so the caller's image may come back in a different format.
    if (img.format() != QImage::Format_ARGB32_Premultiplied && img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    const double blotch_scale = 1.0 / 180.0;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0)
                continue;
            // Two brightness changes are added: one drawn anew for every pixel, and one in soft
            // patches on a lattice of 180 pixels. A fine of 0.04 alone gives factors from 0.96 to
            // 1.04.
            const double n = (hash01(x, y, seed) - 0.5) * 2.0 * fine
                             + (fbm(x * blotch_scale, y * blotch_scale, seed + 7u, 4) - 0.5) * 2.0 * blotch;
            const double f = 1.0 + n;
            // In premultiplied pixels no colour may exceed alpha, so alpha is the upper limit:
            // with alpha 128, a red of 120 times 1.1 gives 132 and is held at 128. Using one
            // factor for all three channels keeps the hue nearly unchanged.
            auto ch = [&](int c) { return std::clamp(int(std::lround(c * f)), 0, a); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

void vignette(QImage &img, double strength)
{
    QPainter p(&img);
    const QRectF r = img.rect();
    // The radius is 0.56 of the diagonal, so the corners, half a diagonal away, lie at 0.89 of it
    // and receive about three quarters of the full darkness. strength is expected between 0 and 1.
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) * 0.56);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(r, g);
}

void fill_sky(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.fillRect(r, g);
}

// Reads one row of the noise, with scale as the pixels per lattice cell, so it must not be zero. A
// peakiness above 1 lowers middling values more than high ones.
double ridge_y(double x, double base, double amp, double scale, uint32_t seed,
               double peakiness)
{
    double n = fbm(x / scale, 0.5, seed, 5);
    // Sharpen the peaks a little: ink hills are pointed, not rolling.
    n = std::pow(std::clamp(n, 0.0, 1.0), peakiness);
    // Subtracts because y grows downwards. A noise of 0.45 sits on base, and 0.7 with an amp of
    // 100 rises 50 above it; the full span is 0.9 amp below to 1.1 amp above.
    return base - (n - 0.45) * 2.0 * amp;
}

QPainterPath ridge(double x0, double x1, double bottom, double base, double amp,
                   double scale, uint32_t seed, double peakiness)
{
    QPainterPath path;
    path.moveTo(x0, bottom);
    // About one point every 4 pixels and at least 8 segments. ridge_edge samples in the same way,
    // so with equal arguments its line follows this outline exactly.
    const int steps = std::max(8, int((x1 - x0) / 4.0));
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        path.lineTo(x, ridge_y(x, base, amp, scale, seed, peakiness));
    }
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
}

void paint_ridge(QPainter &p, const QPainterPath &path, const QColor &top,
                 const QColor &foot, double y_top, double y_foot)
{
    // The stops are painter coordinates, not fractions of the path. Parts above y_top or below
    // y_foot keep the end colours.
    QLinearGradient g(0, y_top, 0, y_foot);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, foot);
    p.fillPath(path, g);
}

void mist_band(QPainter &p, const QRectF &r, const QColor &c, double alpha)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The ends are the mist colour at zero alpha instead of transparent black, so the fade does
    // not pass through a darker tone.
    g.setColorAt(0.0, with_alpha(c, 0.0));
    g.setColorAt(0.5, with_alpha(c, alpha));
    g.setColorAt(1.0, with_alpha(c, 0.0));
    p.fillRect(r, g);
}

QPainterPath roof(double cx, double top, double eave_y, double w, double curl)
{
    // Ridge a third of the width, slopes sagging, eave tips lifted.
    const double rw = w * 0.36;
    // w is half the span: the eave tips reach cx - w and cx + w. The curves scale with the drop d;
    // a drop of 100 and a curl of 0.14 lift the tips 36.4 above eave_y.
    const double d = eave_y - top;
    const double lift = d * curl * 2.6;
    QPainterPath path;
    path.moveTo(cx - rw, top);
    path.lineTo(cx + rw, top);
    path.cubicTo(cx + rw + w * 0.08, top + d * 0.7, cx + w * 0.62, eave_y + d * 0.06,
                 cx + w, eave_y - lift);
    path.quadTo(cx + w * 0.9, eave_y + d * 0.1, cx + w * 0.8, eave_y + d * 0.16);
    path.lineTo(cx - w * 0.8, eave_y + d * 0.16);
    path.quadTo(cx - w * 0.9, eave_y + d * 0.1, cx - w, eave_y - lift);
    path.cubicTo(cx - w * 0.62, eave_y + d * 0.06, cx - rw - w * 0.08, top + d * 0.7,
                 cx - rw, top);
    path.closeSubpath();
    // Ridge ornaments (chiwen) at both ends.
    const double oh = d * 0.28;
    path.addRect(QRectF(cx - rw - oh * 0.25, top - oh, oh * 0.5, oh + 1));
    path.addRect(QRectF(cx + rw - oh * 0.25, top - oh, oh * 0.5, oh + 1));
    return path;
}

QPainterPath wall(double x0, double x1, double y, double bottom, double merlon_w,
                  double merlon_h)
{
    QPainterPath path;
    path.addRect(QRectF(x0, y, x1 - x0, bottom - y));
    // Merlons and gaps are equally wide and the last merlon is cut at x1: from 0 to 100 with a
    // width of 12, the fifth starts at 96 and is 4 wide. merlon_w must be above zero, or the loop
    // would not advance.
    for (double x = x0; x < x1; x += merlon_w * 2.0)
        path.addRect(QRectF(x, y - merlon_h, std::min(merlon_w, x1 - x), merlon_h + 1));
    return path.simplified();
}

void hall(QPainter &p, double cx, double base_y, double w, double h, int eaves,
          const QColor &c, const QColor &lit)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // h is the height of the body alone. Plinth and roof add their own shares, so at h = 48 the
    // body's top lies 55.68 above base_y and the lower roof rises another 29.76.
    const double body_w = w * 0.74;
    const double plinth_h = h * 0.16;
    p.drawRect(QRectF(cx - body_w * 0.56, base_y - plinth_h, body_w * 1.12, plinth_h));
    const double body_top = base_y - plinth_h - h;
    p.drawRect(QRectF(cx - body_w / 2, body_top, body_w, h + 1));
    if (lit.alpha() > 0) {
        // Lamp-lit lattice doors between the columns.
        const int bays = 7;
        const double bw = body_w / bays;
        // Lights bays 1 to 5 and leaves the two outer ones dark. Bay 3, the middle one, gets the
        // full alpha and the others 55 percent of it.
        for (int i = 1; i < bays - 1; ++i) {
            QColor l = lit;
            l.setAlphaF(float(lit.alphaF() * (i == bays / 2 ? 1.0 : 0.55)));
            p.fillRect(QRectF(cx - body_w / 2 + bw * i + bw * 0.18, body_top + h * 0.28,
                              bw * 0.64, h * 0.62), l);
        }
    }
    const double roof_h = h * 0.62;
    p.drawPath(roof(cx, body_top - roof_h, body_top + 2, w / 2));
    // The 0.36 repeats the ridge factor in roof and has to change with it, or the gilt line will
    // no longer match the ridge. The second storey overwrites both values, so the line goes on the
    // topmost roof.
    double ridge_top = body_top - roof_h, ridge_half = w / 2 * 0.36;
    if (eaves >= 2) {
        const double upper_body_h = h * 0.34;
        const double ub_top = body_top - roof_h * 0.55 - upper_body_h;
        // The upper body reaches down behind the lower roof, so no gap opens between the storeys.
        p.drawRect(QRectF(cx - body_w * 0.3, ub_top, body_w * 0.6, upper_body_h + roof_h * 0.3));
        p.drawPath(roof(cx, ub_top - roof_h * 0.85, ub_top + 2, w * 0.36, 0.14));
        ridge_top = ub_top - roof_h * 0.85;
        ridge_half = w * 0.36 * 0.36;
    }
    if (lit.alpha() > 0) {
        // The gilt ridge catches the light.
        p.setPen(QPen(with_alpha(ink::gold, lit.alphaF() * 0.7), std::max(1.0, h * 0.03)));
        p.drawLine(QPointF(cx - ridge_half, ridge_top + 1), QPointF(cx + ridge_half, ridge_top + 1));
    }
    p.restore();
}

void gate_wall(QPainter &p, double x0, double x1, double cx, double top, double bottom,
               double s, const QColor &c, const QColor &lit)
{
    p.save();
    p.setPen(Qt::NoPen);
    // All measures scale with s. At s = 1 the bastion is 240 wide and the hall on it has a body of
    // 185, standing on the bastion's top edge 16 above the wall.
    p.fillPath(wall(x0, x1, top, bottom, 12 * s, 9 * s), c);
    // Bastion under the tower, a touch wider than the tower.
    p.fillRect(QRectF(cx - 120 * s, top - 16 * s, 240 * s, bottom - top + 16 * s), c);
    QPainterPath arch;
    const double aw = 34 * s, ah = (bottom - top) * 0.62;
    arch.moveTo(cx - aw, bottom);
    arch.lineTo(cx - aw, bottom - ah + aw);
    // Qt counts angles anticlockwise, so a sweep of -180 from the left runs over the top to the
    // right. For a wall 100 high at s = 1 the arch is 62 high: straight sides of 28 under a half
    // circle of radius 34.
    arch.arcTo(QRectF(cx - aw, bottom - ah, aw * 2, aw * 2), 180, -180);
    arch.lineTo(cx + aw, bottom);
    arch.closeSubpath();
    p.fillPath(arch, mix(c, ink::black, 0.6));
    hall(p, cx, top - 16 * s, 250 * s, 48 * s, 2, c, lit);
    p.restore();
}

namespace {
// A clump of needles: a flat fan whose upper edge bristles.
void needle_clump(QPainter &p, QPointF c, double r, Rng &rng)
{
    QPainterPath clump;
    const int spikes = 11;
    clump.moveTo(c.x() - r, c.y() + r * 0.12);
    // Walks 23 points from left to right over a flattened half circle. Odd points are pulled in to
    // 0.78 of the radius, which makes the bristles; the random factor keeps them uneven.
    for (int i = 0; i <= spikes * 2; ++i) {
        const double t = double(i) / (spikes * 2);
        const double a = M_PI * (1.0 - t);
        const double rr = (i % 2 ? 0.78 : 1.0) * r * rng.range(0.92, 1.06);
        clump.lineTo(c.x() + std::cos(a) * rr, c.y() - std::sin(a) * rr * 0.42);
    }
    clump.quadTo(c.x(), c.y() + r * 0.3, c.x() - r, c.y() + r * 0.12);
    p.drawPath(clump);
}
}  // namespace

void pine(QPainter &p, double x, double y, double h, const QColor &c, uint32_t seed)
{
    // Everything random in the tree comes from this one sequence, in drawing order. Adding,
    // removing or moving a draw changes the rest of the tree for every seed.
    Rng rng(seed);
    p.save();
    const double lean = rng.range(-0.18, 0.18) * h;
    QPainterPath trunk;
    trunk.moveTo(x, y);
    const QPointF c1(x + lean * 0.1 + h * 0.06, y - h * 0.35);
    const QPointF c2(x + lean * 0.9 - h * 0.05, y - h * 0.65);
    const QPointF top(x + lean, y - h);
    trunk.cubicTo(c1, c2, top);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, std::max(2.0, h * 0.045), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trunk);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Branches reach out sideways, alternating, each ending in a clump.
    const int branches = 5 + rng.below(3);
    for (int i = 0; i < branches; ++i) {
        // Branches start at 0.38 to 0.98 of the way up the trunk. Reach and clump size shrink with
        // t, from about 0.26 h to 0.12 h for the reach, so the crown tapers.
        const double t = 0.38 + 0.6 * i / double(branches - 1);
        const QPointF at = trunk.pointAtPercent(t);
        const double side = (i % 2 ? 1.0 : -1.0) * (rng.uniform() < 0.2 ? -1.0 : 1.0);
        const double reach = h * (0.34 - 0.22 * t) * rng.range(0.8, 1.25);
        const QPointF tip(at.x() + side * reach, at.y() - h * rng.range(0.0, 0.06));
        // Branches are stroked and clumps are filled, so pen and brush are swapped each time. A
        // brush left on here would fill the area under the curve.
        p.setPen(QPen(c, std::max(1.5, h * 0.016), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath br;
        br.moveTo(at);
        br.quadTo(QPointF((at.x() + tip.x()) / 2, at.y() + h * 0.02), tip);
        p.drawPath(br);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double r = h * (0.16 - 0.07 * t) * rng.range(0.85, 1.15);
        needle_clump(p, tip, r, rng);
        if (rng.uniform() < 0.6)
            needle_clump(p, QPointF(tip.x() - side * r * 0.7, tip.y() + r * 0.18), r * 0.7, rng);
    }
    needle_clump(p, top, h * 0.1, rng);
    p.restore();
}

void willow(QPainter &p, double x, double y, double h, const QColor &c, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    // The whole tree is made of strokes, so the brush stays off throughout.
    p.setBrush(Qt::NoBrush);
    const QPointF fork(x + h * 0.05, y - h * 0.5);
    p.setPen(QPen(c, std::max(3.0, h * 0.06), Qt::SolidLine, Qt::RoundCap));
    QPainterPath trunk;
    trunk.moveTo(x, y);
    trunk.quadTo(x - h * 0.04, y - h * 0.3, fork.x(), fork.y());
    p.drawPath(trunk);
    // Main boughs arch up and over; strands fall from all along them.
    const int boughs = 5;
    for (int b = 0; b < boughs; ++b) {
        // Spreads the boughs evenly from -1, far left, to 1, far right, in steps of 0.5, with a
        // small jitter.
        const double dir = -1.0 + 2.0 * b / (boughs - 1) + rng.range(-0.15, 0.15);
        const QPointF tip(fork.x() + dir * h * 0.42, fork.y() - h * rng.range(0.25, 0.42));
        const QPointF ctrl(fork.x() + dir * h * 0.12, fork.y() - h * 0.45);
        QPainterPath bough;
        bough.moveTo(fork);
        bough.quadTo(ctrl, tip);
        p.setPen(QPen(c, std::max(1.5, h * 0.022), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(bough);
        for (int s = 0; s < 20; ++s) {
            // Starting at 0.3 keeps strands off the part next to the fork. The length factor below
            // grows with t, from 0.72 there to 1 at the tip, so the outer strands hang longest.
            const double t = rng.range(0.3, 1.0);
            const QPointF at = bough.pointAtPercent(t);
            const double len = h * rng.range(0.25, 0.6) * (0.6 + 0.4 * t);
            const double sway = rng.range(-0.05, 0.05) * h;
            QPainterPath strand;
            strand.moveTo(at);
            strand.cubicTo(at + QPointF(dir * h * 0.03, -h * 0.02), at + QPointF(sway, len * 0.5),
                           at + QPointF(sway * 1.6, len));
            QColor sc = c;
            sc.setAlphaF(float(c.alphaF() * rng.range(0.35, 0.85)));
            p.setPen(QPen(sc, std::max(1.0, h * 0.008), Qt::SolidLine, Qt::RoundCap));
            p.drawPath(strand);
            // Leaves: short slanted dashes hung along the strand.
            p.setPen(QPen(sc, std::max(1.2, h * 0.012), Qt::SolidLine, Qt::RoundCap));
            // Dashes sit at one to seven eighths of the strand on alternating sides. With 5 boughs
            // of 20 strands this makes 700 dashes a tree, which dominates the cost of drawing it.
            for (int l = 1; l < 8; ++l) {
                const QPointF lp = strand.pointAtPercent(l / 8.0);
                const double side = (l % 2 ? 1.0 : -1.0) * h * 0.018;
                p.drawLine(lp, lp + QPointF(side, h * 0.022));
            }
        }
    }
    p.restore();
}

void ridge_edge(QPainter &p, double x0, double x1, double base, double amp, double scale,
                uint32_t seed, double peakiness, const QColor &c, double width)
{
    QPainterPath line;
    const int steps = std::max(8, int((x1 - x0) / 4.0));
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        const double y = ridge_y(x, base, amp, scale, seed, peakiness);
        if (i == 0)
            line.moveTo(x, y);
        else
            line.lineTo(x, y);
    }
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    // Moss dots along the crest, the ink painter's shorthand for growth.
    Rng rng(seed * 31u + 5u);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Dots follow the same ridge_y as the line, spaced by random steps, then sink up to three line
    // widths so that they lie on the slope and not in the sky.
    for (double x = x0; x < x1; x += rng.range(6, 40)) {
        const double y = ridge_y(x, base, amp, scale, seed, peakiness);
        const double r = width * rng.range(0.6, 1.4);
        p.drawEllipse(QPointF(x, y + rng.range(0.0, 3.0) * width), r, r * 0.7);
    }
    p.restore();
}

QString title_family() { return g_title_family; }
QString body_family() { return g_body_family; }
// Replaces both names together. Text drawn earlier keeps its font, so this belongs before any
// painting that asks for the families.
void set_families(const QString &title, const QString &body)
{
    g_title_family = title;
    g_body_family = body;
}

}  // namespace art
