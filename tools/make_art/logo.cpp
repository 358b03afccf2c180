// The title logo: 《宦途记》 in the title face, gilt, on transparent, with a soft
// ink shadow so it holds over the bright parts of the title backdrop.
#include "art_common.h"
#include "art_registry.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace art {

namespace {

constexpr int W = 1200;
constexpr int H = 480;

QPainterPath title_path()
{
    QFont big(title_family());
    big.setPixelSize(250);
    QFont bracket(title_family());
    bracket.setPixelSize(170);
    const QString core = QStringLiteral("宦途记");
    QPainterPath path;
    const QFontMetricsF mb(bracket), mc(big);
    double x = 0;
    // The brackets are set smaller and pulled in, as a calligrapher would.
    path.addText(x, 0, bracket, QStringLiteral("《"));
    x += mb.horizontalAdvance(QStringLiteral("《")) * 0.78;
    for (const QChar ch : core) {
        path.addText(x, 26, big, QString(ch));
        x += mc.horizontalAdvance(QString(ch)) * 0.98;
    }
    x += 10;
    path.addText(x, 0, bracket, QStringLiteral("》"));
    // Centre on the canvas, a little above the middle to leave room for the rule.
    const QRectF b = path.boundingRect();
    return path.translated(W / 2.0 - b.center().x(), H * 0.44 - b.center().y());
}

QImage soft_shadow(const QPainterPath &path)
{
    QImage sharp(W, H, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::transparent);
    {
        QPainter p(&sharp);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(10, 7, 5, 210), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(10, 7, 5, 210));
        p.drawPath(path.translated(0, 8));
    }
    // A cheap, exact blur: down to an eighth and back with smooth filtering.
    const QImage small = sharp.scaled(W / 8, H / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage mid = small.scaled(W / 3, H / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return mid.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage paint_logo()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QPainterPath text = title_path();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, soft_shadow(text));

    const QRectF b = text.boundingRect();
    QLinearGradient gilt(0, b.top(), 0, b.bottom());
    gilt.setColorAt(0.0, QColor(250, 230, 178));
    gilt.setColorAt(0.45, ink::gold);
    gilt.setColorAt(0.8, QColor(182, 138, 66));
    gilt.setColorAt(1.0, QColor(226, 190, 120));
    p.setPen(QPen(QColor(92, 64, 28, 220), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gilt);
    p.drawPath(text);
    // A faint highlight along the upper edge of each stroke.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 214, 60));
    p.drawPath(text.intersected(text.translated(0, 5)).subtracted(text.translated(0, 9)));

    // Rule with a lozenge, under the title.
    const double ry = b.bottom() + 36;
    QLinearGradient rule(W / 2.0 - 360, 0, W / 2.0 + 360, 0);
    rule.setColorAt(0.0, with_alpha(ink::gold, 0.0));
    rule.setColorAt(0.5, with_alpha(ink::gold, 0.9));
    rule.setColorAt(1.0, with_alpha(ink::gold, 0.0));
    p.setPen(QPen(QBrush(rule), 2.5));
    p.drawLine(QPointF(W / 2.0 - 360, ry), QPointF(W / 2.0 - 22, ry));
    p.drawLine(QPointF(W / 2.0 + 22, ry), QPointF(W / 2.0 + 360, ry));
    QPainterPath lozenge;
    lozenge.moveTo(W / 2.0, ry - 11);
    lozenge.lineTo(W / 2.0 + 11, ry);
    lozenge.lineTo(W / 2.0, ry + 11);
    lozenge.lineTo(W / 2.0 - 11, ry);
    lozenge.closeSubpath();
    p.setPen(QPen(QColor(92, 64, 28, 200), 1.5));
    p.setBrush(ink::gold);
    p.drawPath(lozenge);
    p.end();
    return img;
}

}  // namespace

void add_logo(std::vector<Asset> &out)
{
    out.push_back({"ui/title-logo.webp", {W, H}, Format::WebpLossless, paint_logo, {}, false});
}

}  // namespace art
