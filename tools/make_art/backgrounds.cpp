// Full-screen backdrops: the origin/timeline selection page and the dossier.
// Both sit under dark panels and a vignette, so they stay low in value with a
// single warm glow to give depth.
#include "art_common.h"
#include "art_registry.h"

#include <QRadialGradient>
#include <cmath>

namespace art {

namespace {

// Paints two 1920 by 1080 scenes and registers them as lossy WebP assets. Each scene works from
// back to front on its own image: sky, light, cloud, ridges, mist, buildings, trees. A later call
// covers an earlier one, so moving a call changes what is hidden. The helpers draw through the
// painter they are given and keep nothing between calls. Layers that belong together are tied only
// by repeated numbers, such as a ridge and its crest line. Once the painter has ended, grain and
// vignette work on the pixels directly.
constexpr int W = 1920;
constexpr int H = 1080;

void moon(QPainter &p, QPointF c, double r, double alpha)
{
    // The last stop is fully transparent at five radii, so the square painted here shows no
    // corners. With r = 62 the halo fills a 620 pixel square.
    QRadialGradient glow(c, r * 5.0);
    glow.setColorAt(0.0, with_alpha(ink::gold, 0.22 * alpha));
    glow.setColorAt(0.3, with_alpha(ink::gold, 0.07 * alpha));
    glow.setColorAt(1.0, with_alpha(ink::gold, 0.0));
    p.fillRect(QRectF(c.x() - r * 5, c.y() - r * 5, r * 10, r * 10), glow);
    // The bright centre sits up and to the left. The opposite rim lies about 1.28 r away, past the
    // 1.1 r gradient, and so takes the plain gold end stop.
    QRadialGradient disc(c - QPointF(r * 0.2, r * 0.2), r * 1.1);
    disc.setColorAt(0.0, with_alpha(ink::paper_light, 0.85 * alpha));
    disc.setColorAt(1.0, with_alpha(ink::gold, 0.65 * alpha));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, r, r);
}

// Long thin cloud streaks drawn as soft ellipses.
void streaks(QPainter &p, QRectF area, const QColor &c, int count, uint32_t seed)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double w = rng.range(180, 520);
        const double h = rng.range(6, 18);
        const QPointF at(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        QRadialGradient g(at, w / 2);
        g.setColorAt(0.0, with_alpha(c, rng.range(0.25, 0.55)));
        g.setColorAt(1.0, with_alpha(c, 0.0));
        p.save();
        p.translate(at);
        // Squashing a circle of radius w / 2 by h / w flattens its gradient along with it. With w
        // = 400 and h = 10 the result is 400 by 10 pixels, fading evenly to its outline. Moving to
        // the centre and back keeps the streak in place while the scale applies.
        p.scale(1.0, h / w);
        p.translate(-at);
        p.setBrush(g);
        p.drawEllipse(at, w / 2, w / 2);
        p.restore();
    }
}

// Water: a dark band with thin horizontal highlights, brighter under a light.
void water(QPainter &p, QRectF band, double light_x, const QColor &base, uint32_t seed)
{
    fill_sky(p, band, mix(base, ink::black, 0.1), mix(base, ink::black, 0.45));
    Rng rng(seed);
    for (int i = 0; i < 90; ++i) {
        const double y = rng.range(band.top() + 4, band.bottom() - 4);
        // A bell curve over a uniform draw: 1 at the middle of the range, about 0.11 at either
        // end. It drives spread, length and alpha together. At 1 a glint stays within 60 pixels of
        // the light with alpha 0.36; at 0.11 it may stray about 290 pixels, is shorter and has
        // alpha 0.11.
        const double near = std::exp(-std::pow((rng.range(0, 1) - 0.5) * 3.0, 2.0));
        const double x = light_x + rng.range(-1, 1) * (60 + 260 * (1 - near));
        const double len = rng.range(20, 90) * (0.5 + near);
        const double a = 0.08 + 0.28 * near;
        p.setPen(QPen(with_alpha(ink::gold_pale, a), rng.range(1.0, 2.2), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
    }
}

QImage paint_choose_bg()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sky and the flat ground below it meet at y = 700 and together cover the whole image with
    // opaque colour, so the final conversion to RGB32 loses nothing.
    fill_sky(p, QRectF(0, 0, W, 700), QColor(20, 16, 13), QColor(78, 58, 38));
    p.fillRect(QRectF(0, 700, W, H - 700), QColor(30, 23, 17));
    moon(p, QPointF(1480, 230), 62, 0.8);
    streaks(p, QRectF(700, 300, 1200, 90), QColor(36, 28, 22), 4, 11);
    streaks(p, QRectF(0, 380, W, 180), QColor(92, 72, 50), 6, 12);

    // Three ranges receding into mist.
    const QPainterPath far = ridge(0, W, H, 540, 120, 320, 21, 1.4);
    paint_ridge(p, far, QColor(70, 55, 40), QColor(84, 65, 45), 420, 700);
    // Base, amplitude, scale, seed and peakiness must match the ridge() call above, or the ink
    // line leaves the silhouette.
    ridge_edge(p, 0, W, 540, 120, 320, 21, 1.4, with_alpha(QColor(48, 38, 28), 0.6), 2.0);
    mist_band(p, QRectF(0, 560, W, 120), QColor(100, 80, 56), 0.45);
    const QPainterPath mid = ridge(0, W, H, 650, 80, 210, 22, 1.2);
    paint_ridge(p, mid, QColor(46, 36, 27), QColor(60, 47, 34), 560, 760);
    ridge_edge(p, 0, W, 650, 80, 210, 22, 1.2, with_alpha(QColor(28, 22, 16), 0.7), 2.5);
    mist_band(p, QRectF(0, 680, W, 90), QColor(86, 68, 48), 0.35);

    // The walled county town on the middle ground.
    const QColor town(32, 25, 19);
    const QColor lamp = with_alpha(ink::gold, 0.55);
    for (int i = 0; i < 9; ++i) {
        const double cx = 640 + i * 105 + (i % 2) * 20;
        // Leaves room for the gate tower at 1010. Of the nine centres only 975 and 1060 fall
        // within 150 pixels and are dropped; 850 and 1185 stay.
        if (std::abs(cx - 1010) < 150)
            continue;
        hall(p, cx, 742, 120 - (i % 3) * 14, 20, 1, mix(town, QColor(46, 36, 27), 0.4), QColor(0, 0, 0, 0));
    }
    hall(p, 1370, 736, 150, 34, 2, mix(town, QColor(46, 36, 27), 0.3), QColor(0, 0, 0, 0));
    // Drawn after the halls, whose feet lie at or just above the wall's top at 742. Its bottom at
    // 800 is where the water starts.
    gate_wall(p, 540, 1520, 1010, 742, 800, 1.0, town, lamp);
    // Lamplight at a few windows along the wall.
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(620 + i * 150 + (i * 37) % 40, 760, 5, 7), with_alpha(ink::gold, 0.35));

    // The light's x of 1480 repeats the moon's, which keeps the glints beneath it.
    water(p, QRectF(0, 800, W, 170), 1480, QColor(44, 34, 25), 31);
    mist_band(p, QRectF(0, 770, W, 70), QColor(92, 74, 52), 0.3);

    const QPainterPath near = ridge(0, W, H, 930, 60, 260, 23, 1.0);
    paint_ridge(p, near, QColor(24, 19, 14), QColor(12, 10, 8), 860, H);
    ridge_edge(p, 0, W, 930, 60, 260, 23, 1.0, QColor(10, 8, 6), 3.0);
    pine(p, 210, 960, 470, QColor(14, 11, 9), 41);
    pine(p, 360, 940, 300, QColor(18, 14, 11), 42);
    willow(p, 1760, 960, 360, QColor(16, 12, 10, 230), 43);
    p.end();
    // Both steps edit the image itself, so the painter has to be ended first.
    add_grain(img, 0.05, 0.09, 51);
    vignette(img, 0.45);
    return img.convertToFormat(QImage::Format_RGB32);
}

// An auspicious cloud in gilt line work: a run of curls on a trailing tail.
void cloud(QPainter &p, QPointF at, double s, const QColor &c)
{
    p.save();
    p.translate(at);
    // The shape is laid out in its own units, and the pen widens with the scale: at s = 1.5 the
    // 2.6 line becomes 3.9 pixels and the tail ends 390 pixels left of the anchor.
    p.scale(s, s);
    QPainterPath body;
    body.moveTo(-150, 10);
    body.cubicTo(-120, 12, -100, -6, -78, -16);
    body.cubicTo(-88, -46, -50, -58, -34, -36);
    body.cubicTo(-26, -70, 30, -72, 34, -34);
    body.cubicTo(54, -54, 92, -40, 80, -14);
    body.cubicTo(110, -12, 120, 8, 96, 14);
    body.cubicTo(40, 20, -60, 18, -150, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(c, c.alphaF() * 0.25));
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(body);
    // Curls spiral inward from the lobes.
    auto curl = [&](QPointF o, double r, double start) {
        // This s is the path and hides the scale s of the enclosing function, which the painter
        // already applies.
        QPainterPath s;
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            // The curl turns through 5.2 radians, just under a full circle, while its radius
            // shrinks to a quarter: 24 ends at 6.
            const double a = start + t * 5.2;
            const double rr = r * (1.0 - 0.75 * t);
            const QPointF pt = o + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            if (i == 0)
                s.moveTo(pt);
            else
                s.lineTo(pt);
        }
        p.drawPath(s);
    };
    curl({-56, -30}, 18, 3.6);
    curl({2, -40}, 24, 3.4);
    curl({62, -22}, 15, 3.8);
    // The trailing tail.
    QPainterPath tail;
    tail.moveTo(-150, 10);
    tail.cubicTo(-190, 8, -220, 20, -260, 16);
    p.drawPath(tail);
    p.restore();
}

QImage paint_home_bg()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fill_sky(p, QRectF(0, 0, W, 760), QColor(28, 21, 16), QColor(110, 78, 46));
    p.fillRect(QRectF(0, 760, W, H - 760), QColor(26, 20, 15));

    // Low sun behind the hall, a dull cinnabar-gold.
    QRadialGradient sun(QPointF(960, 560), 520);
    sun.setColorAt(0.0, with_alpha(QColor(196, 120, 60), 0.55));
    sun.setColorAt(0.25, with_alpha(QColor(160, 92, 46), 0.25));
    sun.setColorAt(1.0, with_alpha(QColor(120, 70, 36), 0.0));
    p.fillRect(img.rect(), sun);
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(QColor(208, 132, 70), 0.55));
    p.drawEllipse(QPointF(960, 520), 110, 110);

    cloud(p, QPointF(430, 250), 1.5, with_alpha(ink::gold, 0.3));
    cloud(p, QPointF(1560, 310), 1.2, with_alpha(ink::gold, 0.26));
    cloud(p, QPointF(1240, 140), 0.9, with_alpha(ink::gold, 0.18));
    streaks(p, QRectF(0, 380, W, 260), QColor(120, 86, 54), 8, 61);

    const QPainterPath far = ridge(0, W, H, 640, 90, 300, 62, 1.3);
    paint_ridge(p, far, QColor(76, 56, 38), QColor(92, 68, 44), 540, 760);
    ridge_edge(p, 0, W, 640, 90, 300, 62, 1.3, with_alpha(QColor(50, 36, 24), 0.6), 2.0);
    mist_band(p, QRectF(0, 650, W, 120), QColor(120, 88, 56), 0.4);

    // The palace: a great double-eaved hall on a three-step terrace, two side
    // halls, and rows of roofs coming toward us, each row darker.
    const QColor palace(40, 30, 22);
    // Each step moves in 55 pixels and loses 110 in width, so all three stay centred on 960. They
    // rise by 24 but are 26 high, and the 2 pixel overlap prevents seams.
    for (int t = 0; t < 3; ++t)
        p.fillRect(QRectF(960 - 430 + t * 55, 800 - t * 24, 860 - t * 110, 26), palace);
    hall(p, 960, 754, 560, 92, 2, palace, with_alpha(ink::gold, 0.4));
    hall(p, 430, 790, 300, 50, 1, mix(palace, QColor(60, 45, 32), 0.3), with_alpha(ink::gold, 0.25));
    hall(p, 1490, 790, 300, 50, 1, mix(palace, QColor(60, 45, 32), 0.3), with_alpha(ink::gold, 0.25));
    mist_band(p, QRectF(0, 790, W, 80), QColor(100, 74, 48), 0.35);
    const QColor rows[] = {QColor(30, 23, 17), QColor(22, 17, 13), QColor(15, 12, 9)};
    for (int r = 0; r < 3; ++r) {
        const double y = 880 + r * 70;
        const double w = 190 + r * 70;
        // Centres run past the right edge so that halls are cut off there instead of stopping
        // short. A spacing of 2.15 eave spans leaves gaps through which the row behind shows.
        for (double cx = -60 + r * 90; cx < W + 200; cx += w * 2.15) {
            if (r == 0 && std::abs(cx - 960) < 200)
                continue;
            hall(p, cx, y + 40, w, 20 + r * 10, 1, rows[r], QColor(0, 0, 0, 0));
        }
        // Solid ground from this row's base to the bottom edge; the next, darker row is painted
        // over it.
        p.fillRect(QRectF(0, y + 40, W, H - y - 40), rows[r]);
    }
    pine(p, 120, 1080, 520, QColor(12, 10, 8), 71);
    pine(p, 1820, 1080, 460, QColor(12, 10, 8), 72);
    p.end();
    add_grain(img, 0.05, 0.1, 73);
    vignette(img, 0.4);
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Stores the paint functions without running them. The size given here must match the image each
// one returns, and the empty slot is the svg painter, unused for raster formats.
void add_backgrounds(std::vector<Asset> &out)
{
    out.push_back({"choose-bg.webp", {W, H}, Format::Webp, paint_choose_bg, {}, false});
    out.push_back({"ui/title/title_home_bg.webp", {W, H}, Format::Webp, paint_home_bg, {}, false});
}

}  // namespace art
