/*
 * Renders a glyph function to a white-on-transparent image and supplies the painter presets glyphs
 * switch between. render() applies fill() first, so a glyph can paint at once. Presets persist
 * until the next one: after a cut, fill() or stroke() must be called before painting white again.
 */
#include "icons_shapes.h"

#include <QPainterPathStroker>

namespace art::icon {

QImage render(const Glyph &glyph)
{
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fill(p);
    glyph(p);
    p.end();
    return img;
}

void fill(QPainter &p, double alpha)
{
    normal(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, float(alpha)));
}

void stroke(QPainter &p, double width, double alpha)
{
    normal(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, float(alpha)), width, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
}

void cut(QPainter &p)
{
    // Clear mode ignores colour and zeroes what the shape covers; black merely makes the brush
    // active.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
}

void cut_stroke(QPainter &p, double width)
{
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void normal(QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_SourceOver); }

// Returns an outline to be filled, so it works after fill() and cut() alike. Round caps add half
// the width beyond both points.
QPainterPath bar(QPointF a, QPointF b, double width)
{
    QPainterPath line;
    line.moveTo(a);
    line.lineTo(b);
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(line);
}

}  // namespace art::icon
