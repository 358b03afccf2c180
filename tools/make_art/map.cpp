// The realm map behind the map overlay, and the current-city marker.
// Paper-toned so the overlay's dark city labels read on it; the six postings
// carry a small ink city mark and the overlay puts its markers on them.
#include "art_common.h"
#include "art_registry.h"
#include "map_data.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace art {

namespace {

using namespace mapdata;

// Paints the realm map as a raster and the current-city marker as a vector, and registers both as
// assets. Map data arrives in longitude and latitude; P turns it into canvas pixels and smooth
// turns point lists into curves. paint_map then lays sea, shore ripples, land, hills, water,
// walls, lettering and frame over one another, so the order of its calls decides what covers what.
// The land and realm outlines are built once and shared by the ripples, fills and hills. Hills and
// grain use fixed seeds.
constexpr int W = 2000;
constexpr int H = 1600;

const QColor kRealm(190, 170, 130);
const QColor kOutland(166, 152, 120);
const QColor kSea(132, 121, 98);
const QColor kInk(54, 41, 30);
const QColor kRiver(70, 64, 56);

// Linear mapping from degrees to pixels: the west edge gives x 0 and the north edge y 0, so
// latitude is subtracted from the top because y grows downward. Nothing is clamped, and points
// outside the map's bounds land off the canvas, which land_path relies on.
QPointF P(QPointF lonlat)
{
    return {(lonlat.x() - kLonWest) / (kLonEast - kLonWest) * W,
            (kLatNorth - lonlat.y()) / (kLatNorth - kLatSouth) * H};
}
// Horizontal pixels per degree of longitude. Vertical distances have their own scale, so a height
// in degrees needs a correction.
double px_per_deg() { return W / (kLonEast - kLonWest); }

// Catmull-Rom through the points, so the traced lines read as drawn ones.
QPainterPath smooth(const Line &pts, bool closed = false)
{
    QPainterPath path;
    const int n = int(pts.size());
    // A single point makes no curve; the caller gets an empty path.
    if (n < 2)
        return path;
    // Supplies the neighbours the curve needs past either end. A closed line wraps, so with 5
    // points index -1 is point 4 and index 6 is point 1; an open line repeats its end point
    // instead.
    auto at = [&](int i) {
        if (closed)
            return P(pts[size_t((i + n) % n)]);
        return P(pts[size_t(std::clamp(i, 0, n - 1))]);
    };
    path.moveTo(at(0));
    // A closed line has one segment more, from the last point back to the first.
    const int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Dividing the span between a point's neighbours by 6 gives the Bezier handle for a
        // Catmull-Rom tangent. For points at x 0, 60, 120 and 180, the middle segment gets handles
        // at 80 and 100, so evenly spaced points in a row stay straight.
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// Returns the mainland and Taiwan as one path in canvas pixels. The corners lie a degree outside
// the map's bounds, which keeps the artificial straight sides of the outline off the canvas. The
// lists are joined end to end, so their point order matters.
QPainterPath land_path()
{
    // The mainland: map edges north and west, Korea, the coast, the south edge.
    Line outline = {{kLonWest - 1, kLatNorth + 1}, {kLonEast + 1, kLatNorth + 1}, {kLonEast + 1, 35.0}};
    outline.insert(outline.end(), kKorea.begin(), kKorea.end() - 1);
    outline.insert(outline.end(), kCoast.begin(), kCoast.end());
    outline.push_back({106.0, kLatSouth - 1});
    outline.push_back({kLonWest - 1, kLatSouth - 1});
    QPainterPath land = smooth(outline, true);
    land.addPath(smooth(kTaiwan, true));
    return land;
}

// Builds a closed ring: along the wall, on through Liaodong, down the coast, then back along the
// frontier.
QPainterPath realm_path()
{
    Line outline = kGreatWall;
    outline.insert(outline.end(), kLiaodongWall.begin() + 1, kLiaodongWall.end());
    // The coast is followed only as far as this one vertex, where the frontier takes over. The
    // vertex must stay in the coast data with the same coordinates; without a match the whole
    // coast would be added and the ring would take the wrong course.
    for (const QPointF &c : kCoast) {
        outline.push_back(c);
        if (c == QPointF(108.1, 21.55))
            break;
    }
    // The last frontier point is left out, because closing the curve already leads back to the
    // first wall point.
    outline.insert(outline.end(), kFrontier.begin(), kFrontier.end() - 1);
    return smooth(outline, true);
}

// Distance from a point to a segment, not to the endless line through it. For a (0,0), b (10,0)
// and p (13,4), the projection 1.3 is clamped to 1, so the distance is measured to b and is 5. The
// two ends must differ, since their squared distance is the divisor.
double seg_dist(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a, ap = p - a;
    const double t = std::clamp(QPointF::dotProduct(ap, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = ap - ab * t;
    return std::hypot(d.x(), d.y());
}

// How mountainous a place is, 0..1, from the main ranges.
double relief(QPointF ll)
{
    // A range is a line between two places, with its reach to either side in degrees and its
    // density along the axis.
    struct Range {
        QPointF a, b;
        double width, density;
    };
    static const Range ranges[] = {
        {{99, 31}, {101.5, 24.5}, 1.2, 0.8},  {{97, 39}, {103, 36.5}, 0.7, 0.8},
        {{104.5, 34.0}, {111.5, 33.6}, 0.45, 0.9}, {{106, 32.2}, {110.5, 31.5}, 0.4, 0.6},
        {{112.8, 35.3}, {114.3, 40.0}, 0.35, 0.9}, {{110.9, 36.2}, {111.9, 38.6}, 0.3, 0.7},
        {{115.3, 40.7}, {119.2, 40.7}, 0.4, 0.8}, {{105.8, 38.2}, {106.3, 39.5}, 0.2, 0.7},
        {{106.2, 35.2}, {106.6, 36.5}, 0.3, 0.6}, {{114.0, 31.3}, {116.5, 31.0}, 0.35, 0.7},
        {{116.5, 26.5}, {118.5, 28.3}, 0.5, 0.6}, {{110.0, 25.3}, {115.5, 24.8}, 0.5, 0.6},
        {{116.6, 36.1}, {118.2, 35.9}, 0.3, 0.5}, {{109, 29.5}, {110.8, 26.5}, 0.5, 0.5},
        {{102.2, 28.0}, {103.6, 32.8}, 0.5, 0.6}, {{125, 41.5}, {128, 40.5}, 0.8, 0.6},
        {{127.6, 38.5}, {127.6, 35.5}, 0.5, 0.5},
    };
    // The small base value lets a stray hill appear on the plains. The boxes and ranges below can
    // only raise it, and taking the maximum keeps overlaps from adding up.
    double d = 0.04;
    if (ll.x() < 101 && ll.y() > 29 && ll.y() < 37.5)
        d = std::max(d, 0.75);
    if (ll.x() > 102 && ll.x() < 108 && ll.y() > 23.5 && ll.y() < 28)
        d = std::max(d, 0.4);
    for (const Range &r : ranges) {
        const double dist = seg_dist(ll, r.a, r.b);
        // Density falls to half at the edge of a range. With density 0.8 and width 1.2, a place
        // 0.6 degrees off the axis gets 0.8 * 0.75 = 0.6.
        if (dist < r.width)
            d = std::max(d, r.density * (1.0 - dist / r.width * 0.5));
    }
    return d;
}

// One ink hill: a pointed outline, the lit face left as paper, the shadow
// side hatched.
void hill_glyph(QPainter &p, QPointF base, double s, const QColor &paper, uint32_t seed)
{
    Rng rng(seed);
    const int peaks = 1 + rng.below(3);
    // Counting down draws the left peaks last, so they overlap those to their right.
    for (int k = peaks - 1; k >= 0; --k) {
        // Centres the group on the base point: three peaks at size 20 sit at -18, 0 and 18.
        const double off = (k - (peaks - 1) / 2.0) * s * 0.9;
        // The middle peak is the tallest. With two peaks the integer division picks the left one.
        const double h = s * (k == (peaks - 1) / 2 ? 1.0 : 0.7) * rng.range(0.8, 1.15);
        const double w = s * 0.75;
        const QPointF b(base.x() + off, base.y() + (k % 2) * s * 0.08);
        QPainterPath m;
        m.moveTo(b.x() - w, b.y());
        m.cubicTo(b.x() - w * 0.5, b.y() - h * 0.3, b.x() - w * 0.2, b.y() - h * 0.9, b.x(), b.y() - h);
        m.cubicTo(b.x() + w * 0.2, b.y() - h * 0.9, b.x() + w * 0.5, b.y() - h * 0.3, b.x() + w, b.y());
        // Only the filled copy is closed. It hides whatever stands behind the hill, while the
        // stroked outline stays open and leaves no line along the foot.
        QPainterPath fillp = m;
        fillp.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
        p.drawPath(fillp);
        p.setPen(QPen(with_alpha(kInk, 0.75), std::max(1.2, s * 0.07), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(m);
        p.setPen(QPen(with_alpha(kInk, 0.4), std::max(0.8, s * 0.045), Qt::SolidLine, Qt::RoundCap));
        // Three hatch strokes start a quarter, half and three quarters of the way down, just right
        // of the summit line, and slant to the right.
        for (int i = 1; i <= 3; ++i) {
            const double t = i / 4.0;
            const QPointF top(b.x() + w * 0.12 * t, b.y() - h * (1 - t) * 0.95);
            p.drawLine(top, QPointF(top.x() + w * 0.3, top.y() + h * 0.22));
        }
    }
}

void draw_hills(QPainter &p, const QPainterPath &land, const QPainterPath &realm)
{
    struct Hill {
        QPointF at;
        double s;
        uint32_t seed;
    };
    std::vector<Hill> hills;
    Rng rng(901);
    for (int i = 0; i < 26000; ++i) {
        const QPointF ll(rng.range(kLonWest, kLonEast), rng.range(kLatSouth, kLatNorth));
        const double d = relief(ll);
        const double roll = rng.uniform();
        const double size = rng.range(0.7, 1.2);
        // The chance of a hill follows the relief: the threshold is 0.003 on open plains and
        // 0.0675 on the axis of a range with density 0.9. Most tries end here, before the costlier
        // city and land tests.
        if (roll > d * 0.075)
            continue;
        // Keeps hills clear of the city marks. The distances are in degrees, not pixels.
        bool near_city = false;
        for (const Place &c : kActCities)
            near_city |= std::hypot(c.at.x() - ll.x(), c.at.y() - ll.y()) < 0.55;
        for (const Place &c : kCapitals)
            near_city |= std::hypot(c.at.x() - ll.x(), c.at.y() - ll.y()) < 0.45;
        const QPointF at = P(ll);
        if (near_city || !land.contains(at))
            continue;
        // Higher relief also means bigger hills: at 0.9 the size is 24.6 times a factor between
        // 0.7 and 1.2, so about 17 to 30 pixels.
        hills.push_back({at, (12 + 14 * d) * size, uint32_t(rng.next())});
    }
    // Far (upper) hills first, so nearer ones overlap them.
    std::stable_sort(hills.begin(), hills.end(), [](const Hill &a, const Hill &b) { return a.at.y() < b.at.y(); });
    for (const Hill &h : hills) {
        // The base point alone decides the paper colour, so a hill on the border is painted wholly
        // in one tone.
        const QColor paper = realm.contains(h.at) ? kRealm : kOutland;
        hill_glyph(p, h.at, h.s, mix(paper, QColor(226, 208, 170), 0.25), h.seed);
    }
}

// Covers the whole canvas, land included; paint_map hides the inland part when it fills the land
// afterwards.
void sea_texture(QPainter &p)
{
    p.setPen(QPen(with_alpha(kInk, 0.16), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row * 22 < H + 22; ++row) {
        const double y = row * 22.0;
        // Odd rows shift by 18, half the 36 pixel pitch, so waves sit under the gaps of the row
        // above. Starting left of the canvas avoids a bare edge.
        for (double x = (row % 2) * 18.0 - 36; x < W + 36; x += 36) {
            QPainterPath wave;
            wave.moveTo(x, y);
            wave.quadTo(x + 9, y - 7, x + 18, y);
            p.drawPath(wave);
        }
    }
}

void coast_ripples(QPainter &p, const QPainterPath &land)
{
    // Offset lines along the shore, as on old charts: draw a wide ink stroke,
    // then a slightly narrower sea stroke over it, outside the land only.
    QPainterPath sea;
    sea.addRect(QRectF(-50, -50, W + 100, H + 100));
    sea = sea.subtracted(land);
    p.save();
    p.setClipPath(sea);
    p.setBrush(Qt::NoBrush);
    // The wider ring must come first, because its sea-coloured stroke would wipe out the nearer
    // ring.
    const std::pair<double, double> rings[] = {{44.0, 0.16}, {24.0, 0.3}};
    for (const auto &[outer, alpha] : rings) {
        p.setPen(QPen(with_alpha(kInk, alpha), outer, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(land);
        p.setPen(QPen(kSea, outer - 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(land);
    }
    p.restore();
}

void river(QPainter &p, const Line &line, double width, const QColor &c)
{
    p.setBrush(Qt::NoBrush);
    // A pale stroke under the river leaves a margin of 2 pixels on either side, setting it off
    // from hills and land.
    p.setPen(QPen(with_alpha(kRealm, 0.7), width + 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(smooth(line));
    // The line swells toward the sea.
    const QPainterPath path = smooth(line);
    const int steps = 120;
    // A pen has a single width, so the river is drawn as 120 short pieces. Width grows from 55
    // percent at the first point to nearly full at the last, so the points must run from source to
    // mouth.
    for (int i = 0; i < steps; ++i) {
        const double t0 = double(i) / steps, t1 = double(i + 1) / steps;
        p.setPen(QPen(c, width * (0.55 + 0.45 * t0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(path.pointAtPercent(t0), path.pointAtPercent(t1));
    }
}

void great_wall(QPainter &p, const Line &line)
{
    const QPainterPath path = smooth(line);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(with_alpha(kRealm, 0.8), 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    // Merlons on the outer (north) side every few pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const double len = path.length();
    // Steps by length along the curve, since equal steps of the curve parameter would bunch the
    // merlons unevenly.
    for (double d = 0; d < len; d += 11) {
        const double t = path.percentAtLength(d);
        const QPointF at = path.pointAtPercent(t);
        // Qt measures this angle counter-clockwise, while the canvas has y pointing down, hence
        // the minus sign. A wall heading east gives the normal (0, -1), which is up; the points
        // must therefore run west to east for the merlons to face north.
        const double a = -path.angleAtPercent(t) * M_PI / 180.0;
        const QPointF normal(std::sin(a), -std::cos(a));
        p.drawEllipse(at + normal * 5.0, 2.6, 2.6);
    }
}

void label(QPainter &p, const QString &text, QPointF at, double px, const QColor &c,
           bool title_face = false, double spacing = 0.0, bool vertical = false)
{
    QFont f(title_face ? title_family() : body_family());
    f.setPixelSize(int(px));
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    p.setFont(f);
    p.setPen(c);
    const QFontMetricsF fm(f);
    if (vertical) {
        // Stacks the characters in a column around the given point, each centred on its own width.
        double y = at.y() - fm.height() * text.size() / 2.0 + fm.ascent();
        for (const QChar ch : text) {
            p.drawText(QPointF(at.x() - fm.horizontalAdvance(ch) / 2, y), QString(ch));
            y += fm.height() * 0.95;
        }
        return;
    }
    const double w = fm.horizontalAdvance(text);
    // Sets the baseline so that the line's full height is centred on the point. With ascent 20 and
    // descent 6 the baseline falls 7 below it, and the text spans 13 either way.
    p.drawText(QPointF(at.x() - w / 2, at.y() + fm.ascent() / 2 - fm.descent() / 2), text);
}

// The size is half the side of the outer square, so 9 gives a mark 18 pixels across.
void city_mark(QPainter &p, QPointF at, double s, bool capital)
{
    p.setPen(QPen(kInk, 2.2));
    p.setBrush(kRealm);
    p.drawRect(QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s));
    if (capital) {
        p.setBrush(with_alpha(ink::cinnabar, 0.8));
        p.drawRect(QRectF(at.x() - s * 0.5, at.y() - s * 0.5, s, s));
    } else {
        p.setBrush(kInk);
        p.drawRect(QRectF(at.x() - s * 0.35, at.y() - s * 0.35, s * 0.7, s * 0.7));
    }
}

void cartouche(QPainter &p)
{
    // Only the top left corner is tied to the map; the box has a fixed pixel size, and the
    // lettering and seal are placed from it.
    const QRectF box(P({123.3, 24.6}).x(), P({123.3, 24.6}).y(), 260, 120);
    p.setPen(QPen(kInk, 3));
    p.setBrush(mix(kRealm, QColor(226, 208, 170), 0.4));
    p.drawRect(box);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(8, 8, -8, -8));
    label(p, QStringLiteral("大明舆图"), box.center() - QPointF(0, 10), 46, kInk, true, 6);
    label(p, QStringLiteral("昭澜年间"), box.center() + QPointF(0, 34), 18, with_alpha(kInk, 0.75), false, 4);
    // The magistrate's seal beside it.
    const QRectF seal(box.right() - 46, box.bottom() + 12, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(ink::cinnabar, 0.85));
    p.drawRect(seal);
    label(p, QStringLiteral("宦"), seal.center(), 28, kRealm, true);
}

QImage paint_map()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(kSea);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath land = land_path();
    // The two outlines are smoothed separately and can part slightly along the coast, so the realm
    // is trimmed to the land to keep its colour out of the sea.
    const QPainterPath realm = realm_path().intersected(land);

    sea_texture(p);
    coast_ripples(p, land);
    p.setPen(Qt::NoPen);
    p.fillPath(land, kOutland);
    p.fillPath(realm, kRealm);
    draw_hills(p, land, realm);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(with_alpha(kInk, 0.45), 2.0, Qt::DashLine, Qt::RoundCap));
    p.drawPath(smooth(kFrontier));
    for (const Lake &l : kLakes) {
        p.setPen(QPen(with_alpha(kInk, 0.7), 2));
        p.setBrush(kSea);
        // px_per_deg is a horizontal scale, so the vertical radius gets an extra stretch.
        p.drawEllipse(P(l.at), l.rx * px_per_deg(), l.ry * px_per_deg() * 1.17);
    }
    // Tributaries go first so that the two great rivers cover their junctions.
    for (const Line &t : kTributaries)
        river(p, t, 2.6, with_alpha(kRiver, 0.85));
    river(p, kYangtze, 6.0, kRiver);
    river(p, kYellowRiver, 6.0, QColor(124, 92, 48));
    // The Grand Canal: a straight-edged double line, ruled rather than drawn.
    {
        QPainterPath canal;
        canal.moveTo(P(kGrandCanal.front()));
        for (const QPointF &c : kGrandCanal)
            canal.lineTo(P(c));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 6.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(canal);
        // The narrower pale stroke leaves 1.75 pixels of ink on either side, which makes the
        // double line.
        p.setPen(QPen(mix(kRealm, QColor(226, 208, 170), 0.5), 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(canal);
    }
    great_wall(p, kGreatWall);
    great_wall(p, kLiaodongWall);
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The shoreline is inked after rivers and walls, so it runs unbroken across their ends.
    p.drawPath(land);

    const QColor faint = with_alpha(kInk, 0.34);
    for (const Place &pr : kProvinces)
        label(p, QString::fromUtf8(pr.name), P(pr.at), 38, faint, true, 10);
    for (const Place &pr : kBeyond)
        label(p, QString::fromUtf8(pr.name), P(pr.at), 34, with_alpha(kInk, 0.28), true, 12);
    for (const Place &s : kSeas)
        label(p, QString::fromUtf8(s.name), P(s.at), 40, with_alpha(QColor(226, 208, 170), 0.55), true, 16);
    label(p, QStringLiteral("黄河"), P({113.2, 35.3}), 26, with_alpha(kInk, 0.7), true, 4);
    label(p, QStringLiteral("长江"), P({115.4, 30.35}), 26, with_alpha(kInk, 0.7), true, 4);
    label(p, QStringLiteral("运河"), P({117.0, 37.9}), 22, with_alpha(kInk, 0.7), true, 0, true);
    label(p, QStringLiteral("长城"), P({110.2, 39.65}), 24, with_alpha(kInk, 0.7), true, 4);
    for (const Place &c : kCapitals) {
        city_mark(p, P(c.at), 9, true);
        label(p, QString::fromUtf8(c.name), P(c.at) + QPointF(0, -26), 24, kInk, true, 2);
    }
    // These marks get no name here; the overlay supplies the city labels.
    for (const Place &c : kActCities)
        city_mark(p, P(c.at), 6.5, false);
    cartouche(p);

    // Frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 6));
    p.drawRect(QRectF(10, 10, W - 20, H - 20));
    p.setPen(QPen(with_alpha(kInk, 0.6), 1.5));
    p.drawRect(QRectF(22, 22, W - 44, H - 44));
    // Painting must end before the grain and vignette work on the image itself. Both also affect
    // the frame and lettering.
    p.end();
    add_grain(img, 0.035, 0.07, 911);
    vignette(img, 0.22);
    // The canvas began as opaque sea, so dropping the alpha channel loses nothing.
    return img.convertToFormat(QImage::Format_RGB32);
}

// The current-city marker: a cinnabar seal-dot in a gilt ring with a soft
// halo, painted at 64 units; the overlay centres it on the city's dot.
void current_marker(QPainter &p)
{
    const QPointF c(32, 32);
    // The glow is clear at the centre and peaks at 0.55 of 31, about 17 units, right at the rim of
    // the gilt disc drawn next.
    QRadialGradient halo(c, 31);
    halo.setColorAt(0.0, with_alpha(ink::gold_pale, 0.0));
    halo.setColorAt(0.55, with_alpha(ink::gold, 0.35));
    halo.setColorAt(1.0, with_alpha(ink::gold, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 31, 31);
    p.setPen(QPen(QColor(120, 34, 22), 2));
    p.setBrush(ink::gold);
    p.drawEllipse(c, 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::cinnabar);
    // Covers the middle of the gold disc and leaves a ring 4.5 units wide.
    p.drawEllipse(c, 12.5, 12.5);
    p.setBrush(ink::gold_pale);
    p.drawEllipse(c, 4.5, 4.5);
}

}  // namespace

void add_map(std::vector<Asset> &out)
{
    // The filled callback slot must match the format, as encode calls the vector painter for SVG
    // and the raster painter otherwise. The size must equal what paint_map paints.
    out.push_back({"map/ming_base_map.webp", {W, H}, Format::Webp, paint_map, {}, false});
    out.push_back({"map/city_marker_current.svg", {64, 64}, Format::Svg, {}, current_marker, false});
}

}  // namespace art
