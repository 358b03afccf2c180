// Contact sheet: every asset decoded back from its bytes, on the game's dark
// popup colour, tinted icons at their in-game sizes beside a large view.
#include "art_common.h"
#include "art_registry.h"

#include <QFileInfo>
#include <QSvgRenderer>
#include <algorithm>

namespace art {

namespace {

// Builds the contact sheet in two passes. The first gives assets a cell, group by group, and grows
// the running height; the second decodes the encoded bytes and paints picture and caption into the
// cells. The layout has to finish first because the sheet's height depends on it. Cells keep an
// index that is used for both assets and bytes, so the two lists must match in length and order.
constexpr int kSheetWidth = 2400;
constexpr int kMargin = 28;
const QColor kBg = QColor::fromRgbF(0.052f, 0.047f, 0.039f);
const QColor kPanel = QColor::fromRgbF(0.075f, 0.068f, 0.055f);
const QColor kTint = QColor::fromRgbF(1.0f, 0.92f, 0.74f, 0.94f);

// An SVG is rendered to fill the target exactly. A raster keeps its proportions and may come back
// smaller on one side, so callers must place it by its actual size.
QImage decode(const Asset &a, const QByteArray &bytes, QSize target)
{
    if (a.format == Format::Svg) {
        QSvgRenderer r(bytes);
        QImage img(target, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        r.render(&p);
        return img;
    }
    QImage img = QImage::fromData(bytes);
    return img.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// What the texture rectangle does with the tint: multiply.
QImage tinted(const QImage &src, const QColor &tint)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(img.rect(), tint);
    // Multiplying also lays colour on the transparent parts, so the result is cut back to the
    // source's own alpha.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, src);
    p.end();
    QImage faded(img.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter q(&faded);
    // The tint's alpha then fades the whole icon: an opaque pixel ends up at 0.94.
    q.setOpacity(tint.alphaF());
    q.drawImage(0, 0, img);
    return faded;
}

QString caption(const Asset &a)
{
    return QStringLiteral("assets/%1  %2×%3").arg(a.path).arg(a.size.width()).arg(a.size.height());
}

void draw_caption(QPainter &p, const QRectF &r, const QString &text, int px)
{
    QFont f(body_family());
    f.setPixelSize(px);
    p.setFont(f);
    p.setPen(QColor(200, 184, 150));
    // Asset paths have no spaces to break at, so wrapping is allowed anywhere.
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, text);
}

}  // namespace

QImage contact_sheet(const std::vector<Asset> &assets, const std::vector<QByteArray> &bytes)
{
    struct Cell {
        size_t index;
        QRect box;
    };
    std::vector<Cell> cells;
    int y = kMargin + 50;
    int x = kMargin;
    int row_h = 0;
    auto place = [&](size_t i, int w, int h) {
        // Wraps when the cell would cross the right margin. Cells 760 wide start at 28, 812 and
        // 1596; a fourth would end beyond 2372 and moves to the next row.
        if (x + w > kSheetWidth - kMargin) {
            x = kMargin;
            y += row_h + 24;
            row_h = 0;
        }
        cells.push_back({i, QRect(x, y, w, h)});
        x += w + 24;
        // The tallest cell sets the row height, so mixed sizes never overlap the row below.
        row_h = std::max(row_h, h);
    };
    auto new_row = [&] {
        x = kMargin;
        y += row_h + 36;
        row_h = 0;
    };
    // Large pictures, then the map, then icons.
    for (size_t i = 0; i < assets.size(); ++i)
        if (!assets[i].icon && assets[i].format != Format::Svg && !assets[i].path.startsWith("map/"))
            place(i, 760, 500);
    new_row();
    for (size_t i = 0; i < assets.size(); ++i)
        if (assets[i].path.startsWith("map/") && assets[i].format != Format::Svg)
            place(i, 1500, 1230);
    // No new row is started here, so the first vector cell fits to the right of the map and the
    // next one wraps below it.
    for (size_t i = 0; i < assets.size(); ++i)
        if (assets[i].format == Format::Svg)
            place(i, 400, 300);
    new_row();
    for (size_t i = 0; i < assets.size(); ++i)
        if (assets[i].icon)
            place(i, 216, 236);
    // Adds the last row's height to y, which the sheet's height is taken from.
    new_row();

    QImage sheet(kSheetWidth, y + kMargin, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kBg);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    {
        QFont f(title_family());
        f.setPixelSize(34);
        p.setFont(f);
        p.setPen(ink::gold);
        p.drawText(QPointF(kMargin, kMargin + 30), QStringLiteral("宦途记 · 美术总览"));
    }
    for (const Cell &c : cells) {
        const Asset &a = assets[c.index];
        const QByteArray &data = bytes[c.index];
        // Leaves the lowest 40 pixels of the cell to the caption.
        const QRect img_box = c.box.adjusted(0, 0, 0, -40);
        p.fillRect(c.box, kPanel);
        if (a.icon) {
            // Large view, then the 34 px and 18 px sizes the screens use.
            const QImage big = tinted(decode(a, data, QSize(128, 128)), kTint);
            p.drawImage(img_box.x() + 8, img_box.y() + 8, big);
            int sy = img_box.y() + 12;
            // Each size is decoded afresh instead of shrunk from the large view. The icons share a
            // column 48 wide, so the 34 pixel one is shifted by 7 and the 18 pixel one by 15.
            for (int s : {48, 34, 18}) {
                const QImage small = tinted(decode(a, data, QSize(s, s)), kTint);
                p.drawImage(img_box.x() + 150 + (48 - s) / 2, sy, small);
                sy += s + 12;
            }
            draw_caption(p, QRectF(c.box.x() + 6, c.box.bottom() - 92, c.box.width() - 12, 90),
                         QStringLiteral("%1\n%2×%3").arg(QFileInfo(a.path).fileName())
                             .arg(a.size.width()).arg(a.size.height()), 15);
            continue;
        }
        const QImage img = decode(a, data, a.format == Format::Svg ? QSize(200, 200) : img_box.size());
        // Centres by the decoded size: the 1200×480 logo becomes 760×304 in a 760×460 area and
        // sits 78 pixels down.
        const QPoint at(img_box.x() + (img_box.width() - img.width()) / 2,
                        img_box.y() + (img_box.height() - img.height()) / 2);
        p.drawImage(at, img);
        draw_caption(p, QRectF(c.box.x() + 6, c.box.bottom() - 34, c.box.width() - 12, 32), caption(a),
                     a.format == Format::Svg ? 15 : 18);
    }
    return sheet;
}

}  // namespace art
