// The timeline cards' pictures. A card shows its picture from a fraction of
// its height down, cover-scaled, under a dark shade at the top; the subject
// therefore sits in the middle band and the top of each picture is quiet sky.
#include "art_common.h"
#include "art_registry.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace art {

namespace {

// Paints three 960 by 640 scenes and registers them as lossy WebP assets. Each paint function
// takes a blank image from canvas(), builds the scene from far to near, ends its painter and
// passes the image through finish(), which adds the texture and drops alpha. Order within a scene
// matters, because nearer shapes hide the feet and overshoots of those behind. Pen and brush carry
// over from one step to the next, so many steps reset them before filling. The seeds are fixed
// numbers, and repeating one with the same ridge arguments gives the same curve.
constexpr int W = 960;
constexpr int H = 640;

// QImage does not clear its pixels here, so a scene has to paint over the whole area before
// anything translucent goes on top.
QImage canvas() { return QImage(W, H, QImage::Format_ARGB32_Premultiplied); }

// Callers end their painter before handing the image over, because the pixels are edited directly.
// The vignette comes last and so darkens the grain in the corners too.
QImage finish(QImage img, uint32_t seed)
{
    add_grain(img, 0.045, 0.08, seed);
    vignette(img, 0.35);
    return img.convertToFormat(QImage::Format_RGB32);
}

void glow(QPainter &p, QPointF c, double r, const QColor &col)
{
    QRadialGradient g(c, r);
    g.setColorAt(0.0, col);
    // Fading to zero at r keeps the corners of the filled square invisible.
    g.setColorAt(1.0, with_alpha(col, 0.0));
    p.fillRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), g);
}

// A figure in a conical hat, bent to the field.
void farmer_figure(QPainter &p, double x, double y, double s, const QColor &c)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    // (x, y) is the ground at the feet and s scales every offset. The hat's tip is 40 s up, so s =
    // 1.4 gives a figure 56 pixels tall.
    body.moveTo(x - 7 * s, y);
    body.lineTo(x - 4 * s, y - 22 * s);
    body.quadTo(x + 6 * s, y - 30 * s, x + 12 * s, y - 24 * s);
    body.lineTo(x + 6 * s, y);
    body.closeSubpath();
    p.drawPath(body);
    QPainterPath hat;
    hat.moveTo(x + 2 * s, y - 40 * s);
    hat.lineTo(x + 22 * s, y - 25 * s);
    hat.lineTo(x - 6 * s, y - 27 * s);
    hat.closeSubpath();
    p.drawPath(hat);
    p.setPen(QPen(c, 2 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 10 * s, y - 22 * s), QPointF(x + 18 * s, y - 4 * s));
    p.restore();
}

QImage paint_farmer()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fill_sky(p, QRectF(0, 0, W, 330), QColor(92, 70, 46), QColor(196, 154, 98));
    p.fillRect(QRectF(0, 330, W, H - 330), QColor(120, 92, 58));
    glow(p, QPointF(690, 250), 260, with_alpha(ink::gold_pale, 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(ink::paper_light, 0.8));
    p.drawEllipse(QPointF(690, 250), 34, 34);

    paint_ridge(p, ridge(0, W, H, 320, 50, 160, 101, 1.3), QColor(150, 118, 78),
                QColor(176, 140, 92), 270, 360);
    mist_band(p, QRectF(0, 310, W, 60), ink::paper_light, 0.35);
    // A far pagoda on the hills and a skein of geese.
    {
        const QColor far_c(132, 102, 66);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 7; ++k) {
            // Tiers climb 11 pixels at a time, while each body is 9 high and its roof peaks 13
            // above y. The next body therefore overlaps this roof by 3 pixels and no sky shows
            // between them. The half-width shrinks from 16 to 7.
            const double y = 334 - k * 11;
            const double w = 16 - k * 1.5;
            p.fillRect(QRectF(860 - w * 0.6, y - 8, w * 1.2, 9), far_c);
            p.fillPath(roof(860, y - 13, y - 7, w), far_c);
        }
        p.setPen(QPen(with_alpha(ink::umber, 0.7), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 7; ++k) {
            // The third bird leads at y = 150. Height falls off by 12 per place on either side,
            // giving a short arm of two birds and a long one of four.
            const QPointF b(470 + k * 26 - (k % 2) * 6, 150 + std::abs(k - 2) * 12);
            QPainterPath bird;
            bird.moveTo(b + QPointF(-8, -3));
            bird.quadTo(b + QPointF(-3, -5), b);
            bird.quadTo(b + QPointF(3, -5), b + QPointF(8, -3));
            p.drawPath(bird);
        }
        p.setPen(Qt::NoPen);
    }
    paint_ridge(p, ridge(0, W, H, 360, 30, 120, 102), QColor(118, 90, 58),
                QColor(140, 108, 70), 330, 400);
    // The ridge above was made with the default peakiness, so 1.0 has to be passed here to follow
    // it.
    ridge_edge(p, 0, W, 360, 30, 120, 102, 1.0, with_alpha(QColor(80, 60, 38), 0.6), 1.5);

    // Terraced paddies: bands that curve down toward the viewer; flooded ones
    // mirror the sky.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        // The power of 1.5 packs the far bands together and spreads the near ones: the tops lie at
        // 372 for i = 0, about 460 for i = 4 and 622 for i = 8. The last band runs off the bottom
        // of the picture.
        const double y0 = 372 + std::pow(t, 1.5) * 250;
        const double y1 = 372 + std::pow((i + 1) / 8.0, 1.5) * 250;
        QPainterPath band;
        band.moveTo(0, y0 + 14 * std::sin(i * 1.3));
        band.cubicTo(W * 0.3, y0 - 18, W * 0.7, y0 + 20, W, y0 - 6 + 10 * std::cos(i));
        // The band reaches 30 pixels past the next one's nominal top. That edge dips by less than
        // 20, so no gap opens, and the next band covers the surplus.
        band.lineTo(W, y1 + 30);
        band.lineTo(0, y1 + 30);
        band.closeSubpath();
        const bool flooded = i % 3 == 1;
        QColor c = flooded ? mix(QColor(190, 156, 104), QColor(120, 92, 58), t * 0.7)
                           : mix(QColor(128, 100, 60), QColor(64, 48, 30), t);
        p.fillPath(band, c);
        p.setPen(QPen(with_alpha(ink::deep, 0.55), 1.5 + t * 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath edge;
        edge.moveTo(0, y0 + 14 * std::sin(i * 1.3));
        // Same curve as the top of the band; change both together.
        edge.cubicTo(W * 0.3, y0 - 18, W * 0.7, y0 + 20, W, y0 - 6 + 10 * std::cos(i));
        p.drawPath(edge);
        p.setPen(Qt::NoPen);
        // Each dry band seeds its own generator with 200 + i, so altering the stalks in one leaves
        // the others as they were.
        if (!flooded) {
            // Rows of young rice.
            Rng rng(200 + i);
            for (int k = 0; k < 40; ++k) {
                const double x = rng.range(0, W);
                const double y = rng.range(y0 + 6, y1 + 8);
                p.setPen(QPen(with_alpha(ink::deep, 0.35), 1 + t * 1.5));
                p.drawLine(QPointF(x, y), QPointF(x + 2, y - 5 - 6 * t));
            }
            p.setPen(Qt::NoPen);
        }
    }

    // The thatched cottage with its fence, and a willow by the paddies.
    const QColor house(58, 42, 28);
    p.setBrush(house);
    p.drawRect(QRectF(180, 400, 190, 70));
    p.fillRect(QRectF(258, 422, 30, 48), QColor(28, 20, 14));
    p.fillRect(QRectF(206, 420, 26, 20), with_alpha(ink::gold, 0.55));
    QPainterPath thatch;
    thatch.moveTo(150, 412);
    thatch.quadTo(200, 350, 275, 338);
    thatch.quadTo(350, 350, 400, 412);
    thatch.quadTo(275, 400, 150, 412);
    p.fillPath(thatch, QColor(92, 70, 44));
    p.setPen(QPen(with_alpha(ink::deep, 0.5), 1.5));
    // The straws start 16 pixels apart at the eave and end 7 apart near the top, which makes the
    // roof seem to narrow.
    for (int k = 0; k < 14; ++k)
        p.drawLine(QPointF(175 + k * 16, 405 - std::abs(7 - k) * 0.5), QPointF(230 + k * 7, 352));
    p.setPen(QPen(house, 3));
    for (int k = 0; k < 12; ++k)
        p.drawLine(QPointF(380 + k * 14, 474), QPointF(380 + k * 14, 450));
    p.drawLine(QPointF(376, 458), QPointF(540, 458));
    willow(p, 560, 480, 250, QColor(52, 38, 24, 235), 103);
    farmer_figure(p, 700, 470, 1.4, QColor(46, 34, 22));
    farmer_figure(p, 790, 500, 1.7, QColor(40, 30, 20));
    p.end();
    return finish(img, 104);
}

QImage paint_main_hall()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fill_sky(p, QRectF(0, 0, W, 420), QColor(70, 52, 34), QColor(176, 136, 84));
    glow(p, QPointF(480, 330), 360, with_alpha(ink::gold_pale, 0.35));
    paint_ridge(p, ridge(0, W, H, 380, 24, 140, 111), QColor(140, 108, 70),
                QColor(150, 116, 76), 350, 400);

    const QColor body(54, 38, 26);
    const QColor stone(150, 126, 96);
    const QColor stone_dark(116, 96, 72);
    // Flanking corridors.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? 0 : W - 250;
        p.fillRect(QRectF(x, 382, 250, 40), QColor(70, 50, 32));
        QPainterPath eave;
        eave.moveTo(x, 372);
        eave.lineTo(x + 250, 372);
        eave.lineTo(x + 250, 388);
        eave.lineTo(x, 388);
        p.fillPath(eave, QColor(60, 42, 28));
    }
    // Three-step white terrace with balustrades.
    for (int t = 0; t < 3; ++t) {
        // Steps narrow by 40 on each side around x = 480. The top one starts at 418, the hall's
        // ground line, and the lowest ends at 496, where the courtyard begins.
        const QRectF step(480 - 330 + t * 40, 470 - t * 26, 660 - t * 80, 26);
        p.fillRect(step, t % 2 ? stone : stone_dark);
        p.setPen(QPen(with_alpha(ink::deep, 0.55), 1.2));
        // The next step is painted over most of this railing, leaving posts visible only on the
        // exposed ledges at both ends.
        for (double x = step.left() + 6; x < step.right(); x += 11)
            p.drawLine(QPointF(x, step.top() - 8), QPointF(x, step.top()));
        p.drawLine(QPointF(step.left(), step.top() - 8), QPointF(step.right(), step.top() - 8));
    }
    // Central stair and the imperial way.
    QPainterPath stair;
    stair.moveTo(450, 418);
    stair.lineTo(510, 418);
    stair.lineTo(540, 496);
    stair.lineTo(420, 496);
    stair.closeSubpath();
    p.fillPath(stair, QColor(170, 146, 110));
    p.setPen(QPen(with_alpha(ink::deep, 0.35), 1));
    for (int k = 0; k < 12; ++k) {
        const double y = 420 + k * 6.5;
        // Follows the sloping sides of the stair: half-width 30 at y = 418, growing to 60 at y =
        // 496.
        const double half = 30 + (y - 418) * 30.0 / 78.0;
        p.drawLine(QPointF(480 - half, y), QPointF(480 + half, y));
    }
    QPainterPath way;
    way.moveTo(420, 496);
    way.lineTo(540, 496);
    way.lineTo(640, H);
    way.lineTo(320, H);
    way.closeSubpath();
    p.fillPath(way, QColor(126, 104, 78));
    p.fillRect(QRectF(0, 496, W, H - 496), QColor(90, 72, 52, 0));
    QLinearGradient court(0, 496, 0, H);
    court.setColorAt(0, QColor(104, 84, 60));
    court.setColorAt(1, QColor(52, 40, 28));
    p.fillRect(QRectF(0, 496, 420 - 0, H - 496), court);
    p.fillRect(QRectF(540, 496, W - 540, H - 496), court);
    // The way widens from 120 to 320 pixels, but the two court fills are plain rectangles that
    // cover its flaring sides. This second, translucent pass brings them back.
    p.fillPath(way, QColor(126, 104, 78, 200));
    // Paving seams in perspective.
    p.setPen(QPen(with_alpha(ink::deep, 0.3), 1));
    // Seams 40 pixels apart at the top fan out to 150 at the bottom edge; the outer ones leave the
    // picture.
    for (int k = -8; k <= 8; ++k)
        p.drawLine(QPointF(480 + k * 40, 496), QPointF(480 + k * 150, H));
    for (int k = 1; k < 8; ++k) {
        // Rows open up toward the viewer: about 501 for k = 1, 544 for k = 4 and 612 for k = 7.
        const double y = 496 + std::pow(k / 8.0, 1.6) * (H - 496);
        p.drawLine(QPointF(0, y), QPointF(W, y));
    }
    // The hall itself.
    hall(p, 480, 418, 520, 78, 2, body, with_alpha(ink::gold, 0.6));
    // Incense burners and officials' rank stones along the way.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 20));
    for (int k = 0; k < 5; ++k) {
        const double y = 520 + k * 24;
        const double s = 1 + k * 0.3;
        p.drawRect(QRectF(380 - k * 34, y, 6 * s, 10 * s));
        p.drawRect(QRectF(574 + k * 34, y, 6 * s, 10 * s));
    }
    p.end();
    return finish(img, 112);
}

QImage paint_great_wall()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fill_sky(p, QRectF(0, 0, W, 420), QColor(64, 38, 28), QColor(186, 116, 66));
    glow(p, QPointF(250, 330), 300, with_alpha(QColor(230, 150, 80), 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(QColor(236, 180, 110), 0.8));
    p.drawEllipse(QPointF(250, 320), 30, 30);

    paint_ridge(p, ridge(0, W, H, 330, 60, 150, 121, 1.5), QColor(136, 86, 56),
                QColor(160, 104, 64), 260, 380);
    ridge_edge(p, 0, W, 330, 60, 150, 121, 1.5, with_alpha(QColor(96, 58, 38), 0.6), 1.5);
    // A far stretch of wall, thin, on the distant crest.
    {
        QPainterPath far_wall;
        for (int x = 0; x <= W; x += 4) {
            // Uses the arguments of the far ridge above. The 3 pixel drop sets the line just
            // inside the silhouette.
            const double y = ridge_y(x, 330, 60, 150, 121, 1.5) + 3;
            if (x == 0)
                far_wall.moveTo(x, y);
            else
                far_wall.lineTo(x, y);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(with_alpha(QColor(96, 60, 40), 0.55), 2.5));
        p.drawPath(far_wall);
    }
    mist_band(p, QRectF(0, 340, W, 80), QColor(200, 130, 80), 0.4);

    // The wall rides the crest of the middle range.
    const double base = 420, amp = 130, scale = 230;
    const uint32_t seed = 122;
    const QPainterPath mid = ridge(0, W, H, base, amp, scale, seed, 1.3);
    paint_ridge(p, mid, QColor(82, 52, 36), QColor(52, 34, 24), 320, 560);
    ridge_edge(p, 0, W, base, amp, scale, seed, 1.3, with_alpha(QColor(40, 26, 18), 0.5), 2.0);
    const QColor wall_c(44, 28, 20);
    QPainterPath crest;
    for (int x = -10; x <= W + 10; x += 4) {
        // The line is 12 wide, so lowering its centre by 6 puts its upper edge on the ridge where
        // the ground is level. Starting and ending 10 pixels outside the picture hides the flat
        // caps.
        const double y = ridge_y(x, base, amp, scale, seed, 1.3) + 6;
        if (x == -10)
            crest.moveTo(x, y);
        else
            crest.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wall_c, 12, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(crest);
    p.setPen(QPen(with_alpha(ink::gold, 0.35), 1.5));
    // Shifting the path back up by 6 lays the highlight along the wall's upper edge.
    p.drawPath(crest.translated(0, -6));
    p.setPen(Qt::NoPen);
    p.setBrush(wall_c);
    for (int x = 0; x <= W; x += 10) {
        const double y = ridge_y(x, base, amp, scale, seed, 1.3) + 6;
        // The wall's top is at y - 6, so each merlon stands 5 pixels above it and sinks 1 pixel
        // in, leaving no seam.
        p.drawRect(QRectF(x, y - 11, 5, 6));
    }
    // Watchtowers, one with a beacon smoking.
    const int towers[] = {70, 300, 560, 780};
    for (int tx : towers) {
        const double y = ridge_y(tx, base, amp, scale, seed, 1.3) + 6;
        p.drawRect(QRectF(tx - 18, y - 34, 36, 38));
        // Four teeth, 6 wide and 10 apart, span exactly the tower's 36 pixels.
        for (int k = 0; k < 4; ++k)
            p.drawRect(QRectF(tx - 18 + k * 10, y - 40, 6, 7));
        p.fillRect(QRectF(tx - 5, y - 26, 10, 12), with_alpha(ink::gold, 0.5));
    }
    {
        // The 560 must stay one of the tower positions. The smoke starts level with the top of
        // that tower's teeth.
        const double tx = 560, ty = ridge_y(560, base, amp, scale, seed, 1.3) - 34;
        Rng rng(123);
        for (int k = 0; k < 26; ++k) {
            const double t = k / 25.0;
            // Over 26 puffs the smoke drifts 120 right and 260 up with a slight sway, while the
            // radius grows from 8 to 42 and the centre alpha falls from 0.40 to 0.05.
            const QPointF c(tx + t * 120 + std::sin(t * 6) * 14, ty - t * 260);
            const double r = 8 + t * 34;
            QRadialGradient g(c, r);
            g.setColorAt(0, with_alpha(QColor(70, 56, 48), 0.35 * (1 - t) + 0.05));
            g.setColorAt(1, with_alpha(QColor(70, 56, 48), 0.0));
            p.setBrush(g);
            p.drawEllipse(c, r * rng.range(0.9, 1.1), r);
        }
        // Painted after the smoke so that the fire shines over the lowest puffs.
        glow(p, QPointF(tx, ty + 2), 26, with_alpha(QColor(240, 160, 80), 0.8));
    }
    const QPainterPath near = ridge(0, W, H, 560, 60, 200, 124, 1.0);
    paint_ridge(p, near, QColor(36, 24, 18), QColor(20, 14, 10), 480, H);
    ridge_edge(p, 0, W, 560, 60, 200, 124, 1.0, QColor(18, 12, 8), 2.5);
    pine(p, 870, 610, 230, QColor(20, 14, 10), 125);
    pine(p, 800, 630, 150, QColor(24, 16, 12), 127);
    p.end();
    return finish(img, 126);
}

}  // namespace

// Only the function is stored, so nothing is painted until raster is called. The sizes must agree
// with canvas().
void add_cards(std::vector<Asset> &out)
{
    out.push_back({"Texture/Farmer.webp", {W, H}, Format::Webp, paint_farmer, {}, false});
    out.push_back({"Texture/MainHall.webp", {W, H}, Format::Webp, paint_main_hall, {}, false});
    out.push_back({"Texture/GreatWall.webp", {W, H}, Format::Webp, paint_great_wall, {}, false});
}

}  // namespace art
