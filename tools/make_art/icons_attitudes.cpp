// Status icons of the five attitudes: the court's favour, the eunuchs, the
// literati's opinion, the gentry and the people.
#include "art_registry.h"
#include "icons_shapes.h"

#include <cmath>

namespace art {

namespace {

using namespace icon;

// 圣眷: an imperial edict, half unrolled.
void shengjuan(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(70, 64);
    sheet.lineTo(222, 64);
    sheet.cubicTo(210, 110, 234, 150, 222, 192);
    sheet.lineTo(70, 192);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawRoundedRect(QRectF(30, 44, 48, 168), 20, 20);  // the rolled part
    p.drawRoundedRect(QRectF(44, 30, 20, 196), 6, 6);    // roller ends
    // From here on drawing erases, so the white sheet, roll and rollers must all be down first.
    cut_stroke(p, 6);
    p.drawLine(QPointF(54, 56), QPointF(54, 200));
    // Columns at x = 104, 132, 160 and 188; the last one runs into the seal, which spans x 182 to
    // 206.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(104 + i * 28, 86), QPointF(104 + i * 28, 170));
    cut(p);
    p.drawEllipse(QPointF(194, 156), 12, 12);  // the seal, carved
}

// 中官: a horsetail whisk.
void zhongguan(QPainter &p)
{
    p.drawPath(bar({208, 30}, {130, 120}, 18));
    p.drawEllipse(QPointF(212, 26), 12, 12);
    p.drawRoundedRect(QRectF(112, 110, 30, 22), 6, 6);
    QPainterPath tail;
    tail.moveTo(116, 118);
    tail.cubicTo(84, 150, 60, 190, 36, 236);
    tail.cubicTo(80, 220, 110, 206, 140, 136);
    tail.closeSubpath();
    p.drawPath(tail);
    // A separate path because the two tails overlap: inside one path the default odd-even fill
    // would leave a hole where they meet.
    QPainterPath tail2;
    tail2.moveTo(124, 126);
    tail2.cubicTo(112, 170, 100, 200, 92, 238);
    tail2.cubicTo(124, 210, 140, 180, 142, 134);
    tail2.closeSubpath();
    p.drawPath(tail2);
    cut_stroke(p, 3.5);
    for (int i = 0; i < 5; ++i) {
        QPainterPath s;
        s.moveTo(124 - i * 2, 132 + i * 4);
        // Each strand starts 2 px further left than the one before but ends 6 px further right (-4
        // + 10), so the ends run from x = 60 to 84.
        s.cubicTo(100 - i * 8, 170, 80 - i * 8, 200, 60 - i * 4 + i * 10, 230);
        p.drawPath(s);
    }
}

// 清议: a half-open folding fan.
void qingyi(QPainter &p)
{
    const QPointF pivot(128, 214);
    QPainterPath fan;
    fan.moveTo(pivot);
    // Qt measures arc angles in degrees, counter-clockwise from three o'clock, so this sweeps from
    // 30 to 150. arcTo also adds the straight edge from the pivot to the start of the arc.
    fan.arcTo(QRectF(pivot.x() - 190, pivot.y() - 190, 380, 380), 30, 120);
    fan.closeSubpath();
    p.drawPath(fan);
    cut(p);
    p.drawEllipse(pivot, 58, 58);
    cut_stroke(p, 4);
    // Ribs every 15 degrees from 45 to 135; the edges at 30 and 150 are left to the guards below.
    for (int i = 1; i < 8; ++i) {
        const double a = (30 + i * 15) * M_PI / 180.0;
        // Sine is subtracted because y grows downward on the canvas. Radii 64 to 186 keep the cuts
        // clear of the 58 px hole and the 190 px rim, so the white leaf stays joined at both ends.
        p.drawLine(QPointF(pivot.x() + 64 * std::cos(a), pivot.y() - 64 * std::sin(a)),
                   QPointF(pivot.x() + 186 * std::cos(a), pivot.y() - 186 * std::sin(a)));
    }
    // Back to white painting; still in clear mode, the guards and the pin would erase instead of
    // bridging the hole around the pivot.
    fill(p);
    for (int side : {-1, 1}) {
        const double a = (side < 0 ? 150 : 30) * M_PI / 180.0;
        p.drawPath(bar(pivot, QPointF(pivot.x() + 190 * std::cos(a), pivot.y() - 190 * std::sin(a)), 12));
    }
    p.drawEllipse(pivot, 14, 14);
}

// 士绅: the black gauze cap, its two wings standing out behind.
void shishen(QPainter &p)
{
    // Low front crown, higher rounded back crown.
    p.drawEllipse(QPointF(128, 118), 42, 40);
    p.drawRoundedRect(QRectF(66, 128, 124, 64), 16, 16);
    // The stem ends 70 px from the centre line and the wing begins at about 62, so the two overlap
    // and leave no gap.
    for (int side : {-1, 1}) {
        p.drawPath(bar({128 + side * 40.0, 112}, {128 + side * 70.0, 106}, 7));
        p.save();
        p.translate(128 + side * 94, 104);
        // The sign flips with the side, so both outer tips tilt upward. The save and restore
        // around it keep one wing's transform out of the next.
        p.rotate(side * -6);
        p.drawEllipse(QPointF(0, 0), 32, 14);
        p.restore();
    }
    cut_stroke(p, 7);
    QPainterPath band;
    // With its round caps the band spans x 66.5 to 189.5, just inside the block's 66 to 190, so it
    // does not notch the edges.
    band.moveTo(70, 150);
    band.quadTo(128, 162, 186, 150);
    p.drawPath(band);
}

// 民望: the ten-thousand-people umbrella given to a good magistrate.
void minwang(QPainter &p)
{
    QPainterPath canopy;
    canopy.moveTo(24, 104);
    canopy.cubicTo(40, 56, 86, 34, 128, 34);
    canopy.cubicTo(170, 34, 216, 56, 232, 104);
    canopy.closeSubpath();
    p.drawPath(canopy);
    p.drawRoundedRect(QRectF(20, 100, 216, 20), 6, 6);
    p.drawEllipse(QPointF(128, 26), 10, 10);
    // Hanging streamers, each carrying names.
    for (int i = 0; i < 7; ++i) {
        // Centres run from x = 34 to 221.8, under the valance. Tops start 2 px inside it to avoid
        // a seam, and lengths alternate between 72 and 86.
        const double x = 34 + i * 31.3;
        p.drawRoundedRect(QRectF(x - 8, 118, 16, 72 + (i % 2) * 14), 4, 4);
    }
    // The pole lies within the wider middle streamer (x = 127.9) and only shows below it.
    p.drawPath(bar({128, 118}, {128, 234}, 12));
    cut_stroke(p, 5);
    p.drawLine(QPointF(46, 92), QPointF(210, 92));
}

}  // namespace

void add_attitude_icons(std::vector<Asset> &out)
{
    const struct {
        const char *file;
        void (*glyph)(QPainter &);
    } table[] = {
        {"shengjuan.png", shengjuan}, {"zhongguan.png", zhongguan}, {"qingyi.png", qingyi},
        {"shishen.png", shishen},     {"minwang.png", minwang},
    };
    for (const auto &row : table) {
        // Copies the function pointer for the lambda to hold: the table is local, while the lambda
        // goes into the caller's vector and may run after the table is gone.
        auto glyph = row.glyph;
        out.push_back({QStringLiteral("ui/status_icons/") + row.file, {kSize, kSize}, Format::Png,
                       [glyph] { return render(glyph); }, {}, true});
    }
}

}  // namespace art
