// The list of images make_art writes: one entry per file under assets/.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace art {

enum class Format { Webp, WebpLossless, Png, Svg };

struct Asset {
    QString path;   // relative to assets/
    QSize size;     // pixels (raster) or the view box (svg)
    Format format;
    std::function<QImage()> raster;          // raster images
    std::function<void(QPainter &)> vector;  // svg: painted in view-box units
    bool icon = false;  // the code tints it; the sheet shows it tinted
};

void add_backgrounds(std::vector<Asset> &out);
void add_cards(std::vector<Asset> &out);
void add_logo(std::vector<Asset> &out);
void add_stat_icons(std::vector<Asset> &out);
void add_attitude_icons(std::vector<Asset> &out);
void add_misc_icons(std::vector<Asset> &out);
void add_map(std::vector<Asset> &out);

// Contact sheet of every asset, read back from the encoded bytes.
QImage contact_sheet(const std::vector<Asset> &assets, const std::vector<QByteArray> &bytes);

}  // namespace art
