// The city icon, the three bottom-tab icons and the notice toggle. The tab
// icons are cropped by the screen to fixed regions of the 256 px canvas
// (局势 52,64 160x128; 档案 52,52 152x152; 行囊 54,54 148x152), so each glyph
// fills exactly its region.
#include "art_common.h"
#include "art_registry.h"
#include "icons_shapes.h"

namespace art {

namespace {

using namespace icon;

// 城: the gate tower over the wall.
void city(QPainter &p)
{
    p.drawRect(QRectF(24, 150, 208, 78));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(24 + i * 38, 132, 22, 22));
    p.drawRect(QRectF(70, 96, 116, 44));
    // Both roofs are mirrored about x = 128: paired x values add up to 256 (96 and 160, 34 and
    // 222), so move points in pairs.
    QPainterPath lower;
    lower.moveTo(96, 74);
    lower.lineTo(160, 74);
    lower.cubicTo(180, 90, 200, 100, 222, 98);
    lower.lineTo(214, 108);
    lower.lineTo(42, 108);
    lower.lineTo(34, 98);
    lower.cubicTo(56, 100, 76, 90, 96, 74);
    p.drawPath(lower);
    // Overlaps the lower roof by 4 px and the upper one by 2, joining them into one silhouette.
    p.drawRect(QRectF(100, 56, 56, 22));
    QPainterPath upper;
    upper.moveTo(110, 28);
    upper.lineTo(146, 28);
    upper.cubicTo(158, 40, 172, 48, 188, 46);
    upper.lineTo(182, 58);
    upper.lineTo(74, 58);
    upper.lineTo(68, 46);
    upper.cubicTo(84, 48, 98, 40, 110, 28);
    p.drawPath(upper);
    cut(p);
    QPainterPath gate;
    gate.moveTo(104, 228);
    gate.lineTo(104, 190);
    // The negative sweep goes clockwise from the left side over the top, giving an arch. It starts
    // at (104, 190), exactly where the jamb ends, and finishes at (152, 190).
    gate.arcTo(QRectF(104, 166, 48, 48), 180, -180);
    gate.lineTo(152, 228);
    gate.closeSubpath();
    p.drawPath(gate);
    // Windows span y 112 to 132: below the eaves at 108 and stopping where the merlons begin, so
    // they do not bite into them.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(88 + i * 32, 112, 16, 20));
}

// 局势: a map sheet with a range, a river and a flagged place. Region 52,64 160x128.
void jushi(QPainter &p)
{
    // QRectF::right() is x + width, 212 here, not one less as with QRect, so the offsets below are
    // exact.
    const QRectF r(52, 64, 160, 128);
    // Top and bottom edges zigzag together by 8 px, so the sheet is 120 px tall at each side and
    // fold while its peaks touch the region's bounds.
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top() + 8);
    sheet.lineTo(r.left() + 52, r.top());
    sheet.lineTo(r.left() + 106, r.top() + 8);
    sheet.lineTo(r.right(), r.top());
    sheet.lineTo(r.right(), r.bottom() - 8);
    sheet.lineTo(r.left() + 106, r.bottom());
    sheet.lineTo(r.left() + 52, r.bottom() - 8);
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.drawPath(sheet);
    cut_stroke(p, 4);
    // Ends are inset 2 px, and the round caps of the 4 px pen add that back, so the fold is cut
    // from edge to edge.
    p.drawLine(QPointF(r.left() + 52, r.top() + 2), QPointF(r.left() + 52, r.bottom() - 10));
    p.drawLine(QPointF(r.left() + 106, r.top() + 10), QPointF(r.left() + 106, r.bottom() - 2));
    cut(p);
    QPainterPath hills;
    hills.moveTo(r.left() + 12, r.top() + 58);
    hills.lineTo(r.left() + 34, r.top() + 26);
    hills.lineTo(r.left() + 50, r.top() + 46);
    hills.lineTo(r.left() + 66, r.top() + 30);
    hills.lineTo(r.left() + 88, r.top() + 58);
    hills.closeSubpath();
    p.drawPath(hills);
    // This preset has no brush; with one, the open river curve would be filled as a closed area.
    cut_stroke(p, 8);
    QPainterPath river;
    river.moveTo(r.left() + 10, r.bottom() - 20);
    river.cubicTo(r.left() + 50, r.bottom() - 46, r.left() + 96, r.bottom() - 10, r.right() - 10, r.top() + 70);
    p.drawPath(river);
    cut(p);
    p.drawEllipse(QPointF(r.right() - 34, r.top() + 36), 13, 13);
    // A 6 px white dot goes back inside the 13 px hole, leaving a 7 px clear ring. Without the
    // switch to fill the dot would vanish.
    fill(p);
    p.drawEllipse(QPointF(r.right() - 34, r.top() + 36), 6, 6);
}

// 档案: thread-bound volumes in a stack, a title slip on the top one.
// Region 52,52 152x152.
void dangan(QPainter &p)
{
    const QRectF r(52, 52, 152, 152);
    // The volumes widen downward (128, 144, 152 px) with clear gaps of 8 and 6 px, which keep them
    // apart without outlines.
    p.drawRoundedRect(QRectF(r.left() + 12, r.top() + 4, r.width() - 24, 92), 6, 6);
    p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 104, r.width() - 8, 20), 4, 4);
    p.drawRoundedRect(QRectF(r.left(), r.top() + 130, r.width(), 22), 4, 4);
    cut(p);
    p.drawRect(QRectF(r.left() + 88, r.top() + 18, 24, 64));  // title slip
    cut_stroke(p, 4);
    // Stitches at y = 70, 91, 112 and 133 run from the volume's left edge to the binding line cut
    // after the loop.
    for (int i = 0; i < 4; ++i) {
        const double y = r.top() + 18 + i * 21;
        p.drawLine(QPointF(r.left() + 12, y), QPointF(r.left() + 30, y));  // stitches
    }
    p.drawLine(QPointF(r.left() + 30, r.top() + 8), QPointF(r.left() + 30, r.top() + 92));
}

// 行囊: a cloth bundle knotted at the top. Region 54,54 148x152.
void xingnang(QPainter &p)
{
    const QRectF r(54, 54, 148, 152);
    QPainterPath sack;
    sack.moveTo(r.left() + 40, r.top() + 58);
    // The control points lie outside the region, but the curve itself only reaches about x = 62,
    // and its mirror image about 194.
    sack.cubicTo(r.left() - 6, r.top() + 80, r.left(), r.bottom(), r.left() + 40, r.bottom());
    sack.lineTo(r.right() - 40, r.bottom());
    sack.cubicTo(r.right(), r.bottom(), r.right() + 6, r.top() + 80, r.right() - 40, r.top() + 58);
    sack.closeSubpath();
    p.drawPath(sack);
    // The knot and its two ears.
    p.drawEllipse(QPointF(r.center().x(), r.top() + 54), 18, 14);
    // Each ear is an open subpath that the fill closes with a straight edge; that edge falls
    // inside the knot and stays hidden. The tips touch the region's top.
    QPainterPath ears;
    ears.moveTo(r.center().x() - 6, r.top() + 48);
    ears.cubicTo(r.center().x() - 40, r.top() + 30, r.center().x() - 52, r.top(), r.center().x() - 30, r.top());
    ears.cubicTo(r.center().x() - 14, r.top() + 6, r.center().x() - 6, r.top() + 30, r.center().x() - 2, r.top() + 44);
    ears.moveTo(r.center().x() + 6, r.top() + 48);
    ears.cubicTo(r.center().x() + 40, r.top() + 30, r.center().x() + 52, r.top(), r.center().x() + 30, r.top());
    ears.cubicTo(r.center().x() + 14, r.top() + 6, r.center().x() + 6, r.top() + 30, r.center().x() + 2, r.top() + 44);
    p.drawPath(ears);
    cut_stroke(p, 5);
    QPainterPath folds;
    // The folds start 4 px below the knot, so even with the 5 px pen's round cap they do not cut
    // into it.
    folds.moveTo(r.center().x() - 8, r.top() + 72);
    folds.cubicTo(r.center().x() - 30, r.top() + 100, r.center().x() - 34, r.bottom() - 30, r.center().x() - 40, r.bottom() - 14);
    folds.moveTo(r.center().x() + 8, r.top() + 72);
    folds.cubicTo(r.center().x() + 26, r.top() + 104, r.center().x() + 30, r.bottom() - 34, r.center().x() + 44, r.bottom() - 18);
    p.drawPath(folds);
}

// The notice toggle, drawn in its own pale gold (it is not tinted): a folded
// letter.
void message(QPainter &p)
{
    const QColor gold = QColor::fromRgbF(0.86f, 0.74f, 0.47f);
    // Pen and brush are set here because this glyph bypasses render() and its white preset. The 4
    // px outline reaches 2 px beyond the rectangle, to x 6 to 58 on the 64 px canvas.
    p.setPen(QPen(gold, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(with_alpha(gold, 0.16));
    p.drawRoundedRect(QRectF(8, 14, 48, 36), 4, 4);
    // Drops the tint so that the open V of the flap is not filled as a triangle.
    p.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(10, 17);
    flap.lineTo(32, 35);
    flap.lineTo(54, 17);
    p.drawPath(flap);
}

}  // namespace

void add_misc_icons(std::vector<Asset> &out)
{
    const struct {
        const char *file;
        void (*glyph)(QPainter &);
    } table[] = {{"city.png", city}, {"jushi.png", jushi}, {"dangan.png", dangan}, {"xingnang.png", xingnang}};
    for (const auto &row : table) {
        // Copied so that the lambda does not refer to the local table after this function returns.
        auto glyph = row.glyph;
        out.push_back({QStringLiteral("ui/status_icons/") + row.file, {icon::kSize, icon::kSize},
                       Format::Png, [glyph] { return icon::render(glyph); }, {}, true});
    }
    // Passes the drawing function itself in the slot the PNG entries leave empty, and no
    // image-producing lambda.
    out.push_back({"ui/status_icons/message.svg", {64, 64}, Format::Svg, {}, message, false});
}

}  // namespace art
