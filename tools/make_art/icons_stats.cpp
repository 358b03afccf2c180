// Status icons of the four personal stats, the five city statistics and the
// five resources (the attitudes are in icons_attitudes.cpp). Each is one bold
// white shape with carved details, legible down to 16 px.
#include "art_registry.h"
#include "icons_shapes.h"

#include <cmath>

namespace art {

namespace {

using namespace icon;

// 文韬: a writing brush over a sweep of ink.
void wentao(QPainter &p)
{
    p.drawPath(bar({200, 36}, {112, 148}, 24));
    p.save();
    p.translate(100, 162);
    p.rotate(38.0);
    QPainterPath tip;  // the hair of the brush, a teardrop
    tip.moveTo(-18, -28);
    tip.cubicTo(-24, 10, -8, 40, 0, 62);
    tip.cubicTo(8, 40, 24, 10, 18, -28);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
    cut_stroke(p, 6);
    p.drawLine(QPointF(186, 62), QPointF(176, 74));  // ferrule ring
    fill(p);
    QPainterPath sweep;
    sweep.moveTo(30, 214);
    sweep.cubicTo(80, 196, 150, 200, 228, 222);
    sweep.cubicTo(160, 214, 90, 214, 30, 228);
    sweep.closeSubpath();
    p.drawPath(sweep);
}

// 武略: a straight sword with a tassel.
void wulue(QPainter &p)
{
    p.save();
    p.translate(128, 128);
    p.rotate(45);
    QPainterPath blade;
    blade.moveTo(0, -118);
    blade.lineTo(13, -96);
    blade.lineTo(13, 36);
    blade.lineTo(-13, 36);
    blade.lineTo(-13, -96);
    blade.closeSubpath();
    p.drawPath(blade);
    p.drawRoundedRect(QRectF(-40, 36, 80, 16), 8, 8);  // guard
    p.drawRect(QRectF(-8, 52, 16, 44));                // grip
    p.drawEllipse(QPointF(0, 104), 14, 12);            // pommel
    cut_stroke(p, 4);
    p.drawLine(QPointF(0, -90), QPointF(0, 28));  // ridge of the blade
    p.restore();
    stroke(p, 7);
    QPainterPath cord;
    cord.moveTo(60, 200);
    cord.cubicTo(56, 214, 44, 220, 36, 232);
    p.drawPath(cord);
    fill(p);
    p.drawEllipse(QPointF(34, 234), 10, 10);
}

// 理政: the official seal, an arched knob over a carved block.
void lizheng(QPainter &p)
{
    p.drawRoundedRect(QRectF(40, 146, 176, 80), 10, 10);
    p.drawRoundedRect(QRectF(70, 128, 116, 24), 6, 6);
    QPainterPath knob;  // a crouching beast, reduced to its hump and head
    knob.moveTo(72, 132);
    knob.cubicTo(72, 96, 100, 82, 130, 84);
    knob.cubicTo(150, 66, 186, 70, 188, 96);
    knob.cubicTo(190, 112, 184, 124, 184, 132);
    knob.closeSubpath();
    p.drawPath(knob);
    cut(p);
    p.drawEllipse(QPointF(118, 114), 17, 10);  // the hole for the cord
    p.drawEllipse(QPointF(168, 94), 5, 5);     // its eye
    cut_stroke(p, 7);
    p.drawRect(QRectF(62, 164, 132, 44));
    p.drawLine(QPointF(128, 168), QPointF(128, 204));
    p.drawLine(QPointF(66, 140), QPointF(190, 140));
}

// 体质: a medicine gourd tied at the waist.
void tizhi(QPainter &p)
{
    p.drawEllipse(QPointF(128, 170), 70, 64);
    p.drawEllipse(QPointF(128, 86), 44, 42);
    p.drawRect(QRectF(104, 110, 48, 30));
    p.drawRoundedRect(QRectF(118, 24, 20, 30), 6, 6);
    QPainterPath leaf;
    leaf.moveTo(138, 38);
    leaf.cubicTo(160, 16, 196, 22, 204, 34);
    leaf.cubicTo(186, 50, 156, 52, 138, 42);
    p.drawPath(leaf);
    cut_stroke(p, 9);
    p.drawLine(QPointF(92, 124), QPointF(164, 124));
    cut(p);
    p.drawEllipse(QPointF(100, 160), 12, 22);  // a highlight carved in
}

// 城防: a crenellated wall with its gate.
void chengfang(QPainter &p)
{
    p.drawRect(QRectF(24, 98, 208, 126));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(24 + i * 38, 64, 24, 38));
    cut(p);
    QPainterPath gate;
    gate.moveTo(96, 224);
    gate.lineTo(96, 168);
    gate.arcTo(QRectF(96, 136, 64, 64), 180, -180);
    gate.lineTo(160, 224);
    gate.closeSubpath();
    p.drawPath(gate);
    cut_stroke(p, 5);
    for (int row = 0; row < 3; ++row) {
        const double y = 124 + row * 30;
        p.drawLine(QPointF(30, y), QPointF(86, y));
        p.drawLine(QPointF(170, y), QPointF(226, y));
    }
}

// 农桑: a ripe ear of rice bowing on its stalk.
void nongsang(QPainter &p)
{
    stroke(p, 11);
    QPainterPath stalk;
    stalk.moveTo(96, 236);
    stalk.cubicTo(100, 160, 112, 90, 148, 48);
    p.drawPath(stalk);
    // The ear arches over and hangs; grains alternate along it, smaller
    // toward the tip.
    QPainterPath ear;
    ear.moveTo(148, 48);
    ear.cubicTo(182, 20, 214, 60, 206, 168);
    stroke(p, 5);
    p.drawPath(ear);
    fill(p);
    for (int i = 0; i < 9; ++i) {
        const double t = 0.08 + i * 0.11;
        const QPointF at = ear.pointAtPercent(std::min(t, 1.0));
        const double ang = -ear.angleAtPercent(std::min(t, 1.0));
        const double s = 1.0 - t * 0.45;
        for (int side : {-1, 1}) {
            p.save();
            p.translate(at);
            p.rotate(ang + side * 35);
            p.drawEllipse(QPointF(12 * s, 0), 15 * s, 8 * s);
            p.restore();
        }
    }
    QPainterPath leaf;
    leaf.moveTo(100, 186);
    leaf.cubicTo(74, 156, 48, 138, 26, 134);
    leaf.cubicTo(48, 160, 74, 184, 100, 206);
    p.drawPath(leaf);
    QPainterPath leaf2;
    leaf2.moveTo(106, 130);
    leaf2.cubicTo(88, 100, 70, 82, 54, 74);
    leaf2.cubicTo(66, 100, 86, 126, 104, 150);
    p.drawPath(leaf2);
}

// 商贸: a junk under a battened sail.
void shangmao(QPainter &p)
{
    QPainterPath hull;
    hull.moveTo(20, 160);
    hull.lineTo(236, 150);
    hull.cubicTo(220, 190, 190, 204, 128, 206);
    hull.cubicTo(70, 206, 40, 194, 20, 160);
    p.drawPath(hull);
    QPainterPath sail;
    sail.moveTo(128, 28);
    sail.cubicTo(160, 40, 192, 60, 204, 76);
    sail.lineTo(196, 140);
    sail.lineTo(132, 140);
    sail.closeSubpath();
    p.drawPath(sail);
    QPainterPath jib;
    jib.moveTo(116, 52);
    jib.lineTo(116, 140);
    jib.lineTo(56, 140);
    jib.cubicTo(70, 110, 90, 76, 116, 52);
    p.drawPath(jib);
    cut_stroke(p, 5);
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(132, 56 + i * 22), QPointF(200, 70 + i * 18));
    fill(p);
    stroke(p, 9);
    QPainterPath wave;
    wave.moveTo(24, 228);
    for (int i = 0; i < 4; ++i)
        wave.quadTo(24 + i * 52 + 26, 214, 24 + (i + 1) * 52, 228);
    p.drawPath(wave);
}

// 百工: a carpenter's square crossed by a hammer.
void baigong(QPainter &p)
{
    QPainterPath square;
    square.moveTo(36, 40);
    square.lineTo(64, 40);
    square.lineTo(64, 192);
    square.lineTo(220, 192);
    square.lineTo(220, 220);
    square.lineTo(36, 220);
    square.closeSubpath();
    p.drawPath(square);
    cut_stroke(p, 4);
    for (int i = 0; i < 5; ++i) {
        p.drawLine(QPointF(50, 64 + i * 26), QPointF(64, 64 + i * 26));
        p.drawLine(QPointF(88 + i * 26, 206), QPointF(88 + i * 26, 220));
    }
    // The hammer, with a clear gap where it crosses the square.
    cut(p);
    p.drawPath(bar({94, 200}, {196, 66}, 34));
    fill(p);
    p.drawPath(bar({98, 196}, {188, 78}, 18));
    p.save();
    p.translate(190, 70);
    p.rotate(37);
    p.drawRoundedRect(QRectF(-48, -20, 96, 40), 8, 8);
    p.restore();
}

// 文教: an open thread-bound book.
void wenjiao(QPainter &p)
{
    QPainterPath left;
    left.moveTo(124, 70);
    left.cubicTo(100, 52, 60, 48, 24, 56);
    left.lineTo(24, 200);
    left.cubicTo(60, 192, 100, 196, 124, 214);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(132, 70);
    right.cubicTo(156, 52, 196, 48, 232, 56);
    right.lineTo(232, 200);
    right.cubicTo(196, 192, 156, 196, 132, 214);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    cut_stroke(p, 6);
    // Columns of characters, written top to bottom.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(52 + i * 22, 76), QPointF(52 + i * 22, 174));
        p.drawLine(QPointF(160 + i * 22, 76), QPointF(160 + i * 22, 174));
    }
}

// 兵勇: a soldier's helmet with its spike and plume.
void bingyong(QPainter &p)
{
    QPainterPath dome;
    dome.moveTo(50, 150);
    dome.cubicTo(50, 90, 90, 62, 128, 62);
    dome.cubicTo(166, 62, 206, 90, 206, 150);
    dome.closeSubpath();
    p.drawPath(dome);
    p.drawRoundedRect(QRectF(34, 146, 188, 22), 10, 10);  // brim
    QPainterPath guard;  // neck guard flaring out below
    guard.moveTo(56, 168);
    guard.lineTo(200, 168);
    guard.lineTo(222, 226);
    guard.cubicTo(160, 212, 96, 212, 34, 226);
    guard.closeSubpath();
    p.drawPath(guard);
    p.drawPath(bar({128, 64}, {128, 34}, 12));
    QPainterPath plume;
    plume.moveTo(128, 36);
    plume.cubicTo(150, 22, 176, 22, 196, 36);
    plume.cubicTo(170, 34, 150, 40, 128, 46);
    p.drawPath(plume);
    cut_stroke(p, 6);
    p.drawLine(QPointF(128, 74), QPointF(128, 140));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(82 + i * 30, 180), QPointF(76 + i * 34, 212));
}

// 官粮: a round granary under a thatched cone.
void guanliang(QPainter &p)
{
    QPainterPath cone;
    cone.moveTo(128, 22);
    cone.quadTo(150, 72, 234, 106);
    cone.quadTo(128, 128, 22, 106);
    cone.quadTo(106, 72, 128, 22);
    p.drawPath(cone);
    QPainterPath body;
    body.moveTo(52, 116);
    body.quadTo(128, 132, 204, 116);
    body.lineTo(204, 204);
    body.quadTo(128, 224, 52, 204);
    body.closeSubpath();
    p.drawPath(body);
    p.drawRoundedRect(QRectF(120, 14, 16, 20), 4, 4);
    cut_stroke(p, 6);
    for (double y : {146.0, 176.0}) {
        QPainterPath band;
        band.moveTo(52, y);
        band.quadTo(128, y + 18, 204, y);
        p.drawPath(band);
    }
    p.drawLine(QPointF(80, 96), QPointF(118, 46));
    p.drawLine(QPointF(176, 96), QPointF(138, 46));
    cut(p);
    p.drawRoundedRect(QRectF(112, 150, 32, 58), 6, 6);  // door
}

// 库银: a silver ingot.
void kuyin(QPainter &p)
{
    QPainterPath ingot;
    ingot.moveTo(18, 104);
    ingot.cubicTo(40, 120, 70, 136, 128, 136);
    ingot.cubicTo(186, 136, 216, 120, 238, 104);
    ingot.cubicTo(236, 150, 208, 206, 128, 210);
    ingot.cubicTo(48, 206, 20, 150, 18, 104);
    p.drawPath(ingot);
    p.drawEllipse(QPointF(128, 120), 56, 48);
    cut_stroke(p, 7);
    QPainterPath rim;
    rim.moveTo(44, 132);
    rim.cubicTo(76, 154, 180, 154, 212, 132);
    p.drawPath(rim);
    cut(p);
    p.drawEllipse(QPointF(110, 102), 12, 16);
}

// 人口: three figures, the nearest in front.
void renkou(QPainter &p)
{
    auto person = [&](double x, double y, double s) {
        p.drawEllipse(QPointF(x, y), 24 * s, 24 * s);
        QPainterPath body;
        body.moveTo(x - 50 * s, y + 110 * s);
        body.cubicTo(x - 50 * s, y + 50 * s, x - 30 * s, y + 32 * s, x, y + 32 * s);
        body.cubicTo(x + 30 * s, y + 32 * s, x + 50 * s, y + 50 * s, x + 50 * s, y + 110 * s);
        body.closeSubpath();
        p.drawPath(body);
    };
    person(66, 84, 0.82);
    person(190, 84, 0.82);
    cut(p);
    p.drawEllipse(QPointF(128, 98), 36, 36);
    p.drawRoundedRect(QRectF(60, 130, 136, 110), 60, 60);
    fill(p);
    person(128, 98, 1.04);
}

// 流民: a wanderer with staff and bundle, bent into the road.
void liuming(QPainter &p)
{
    p.drawEllipse(QPointF(140, 50), 22, 22);
    QPainterPath body;
    body.moveTo(118, 76);
    body.cubicTo(140, 72, 156, 90, 150, 150);
    body.lineTo(112, 150);
    body.cubicTo(104, 118, 104, 88, 118, 76);
    p.drawPath(body);
    p.drawPath(bar({142, 146}, {176, 226}, 18));
    p.drawPath(bar({120, 146}, {98, 226}, 18));
    p.drawEllipse(QPointF(88, 96), 30, 28);  // bundle on the back
    stroke(p, 9);
    p.drawLine(QPointF(190, 60), QPointF(212, 230));  // staff
    p.drawLine(QPointF(148, 100), QPointF(194, 108));  // arm to the staff
    stroke(p, 6, 0.7);
    p.drawLine(QPointF(24, 232), QPointF(232, 232));
}

}  // namespace

void add_stat_icons(std::vector<Asset> &out)
{
    const struct {
        const char *file;
        void (*glyph)(QPainter &);
    } table[] = {
        {"wentao.png", wentao},       {"wulue.png", wulue},         {"lizheng.png", lizheng},
        {"tizhi.png", tizhi},         {"chengfang.png", chengfang}, {"nongsang.png", nongsang},
        {"shangmao.png", shangmao},   {"baigong.png", baigong},     {"wenjiao.png", wenjiao},
        {"bingyong.png", bingyong},   {"guanliang.png", guanliang}, {"kuyin.png", kuyin},
        {"renkou.png", renkou},       {"liuming.png", liuming},
    };
    for (const auto &row : table) {
        auto glyph = row.glyph;
        out.push_back({QStringLiteral("ui/status_icons/") + row.file, {kSize, kSize}, Format::Png,
                       [glyph] { return render(glyph); }, {}, true});
    }
}

}  // namespace art
