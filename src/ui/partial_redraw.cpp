#include "ui/partial_redraw.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace ui {

QImage make_scaled_down_picture(QSize widget_size, qreal device_pixel_ratio, int downscale) {
  const int n = std::max(1, downscale);
  const QSize full = (QSizeF(widget_size) * device_pixel_ratio).toSize();
  QImage picture(std::max(1, (full.width() + n - 1) / n), std::max(1, (full.height() + n - 1) / n),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  return picture;
}

void begin_scaled_down(QPainter& painter, QImage& picture, QSize widget_size) {
  painter.begin(&picture);
  if (widget_size.width() > 0 && widget_size.height() > 0)
    painter.scale(qreal(picture.width()) / widget_size.width(), qreal(picture.height()) / widget_size.height());
}

namespace {
template <typename Picture>
void blit(QPainter& painter, const Picture& picture, const QRegion& region) {
  if (picture.isNull()) return;
  const qreal dpr = picture.devicePixelRatio();
  for (const QRect& piece : region)
    painter.drawImage(QRectF(piece), picture, QRectF(QPointF(piece.topLeft()) * dpr, QSizeF(piece.size()) * dpr));
}
}  // namespace

void blit_pieces(QPainter& painter, const QImage& picture, const QRegion& region) { blit(painter, picture, region); }
void blit_pieces(QPainter& painter, const QPixmap& picture, const QRegion& region) {
  if (picture.isNull()) return;
  const qreal dpr = picture.devicePixelRatio();
  for (const QRect& piece : region)
    painter.drawPixmap(QRectF(piece), picture, QRectF(QPointF(piece.topLeft()) * dpr, QSizeF(piece.size()) * dpr));
}

QImage scaled_up(const QImage& picture, QSize widget_size, qreal device_pixel_ratio) {
  const QSize full = (QSizeF(widget_size) * device_pixel_ratio).toSize();
  if (picture.isNull() || full.isEmpty()) return {};
  QImage out(full, QImage::Format_ARGB32_Premultiplied);
  out.setDevicePixelRatio(device_pixel_ratio);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(QPointF(0, 0), QSizeF(widget_size)), picture);
  return out;
}

DirtyTiles::DirtyTiles(QSize size)
    : size_(size),
      columns_(size.width() > 0 ? (size.width() + TILE - 1) / TILE : 0),
      rows_(size.height() > 0 ? (size.height() + TILE - 1) / TILE : 0),
      tiles_(columns_ * rows_, false) {}

void DirtyTiles::add(const QRect& rect) {
  const QRect r = rect.intersected(QRect(QPoint(0, 0), size_));
  if (r.isEmpty()) return;
  for (int row = r.top() / TILE; row <= r.bottom() / TILE; ++row)
    for (int col = r.left() / TILE; col <= r.right() / TILE; ++col) {
      bool& tile = tiles_[row * columns_ + col];
      if (!tile) ++marked_;
      tile = true;
    }
}

QRegion DirtyTiles::region() const {
  // Each row of tiles is a band of runs, sorted and never touching: the form
  // QRegion takes as is. Rows with the same runs then merge into one band.
  QRegion region;
  QVector<QRect> runs;
  for (int row = 0; row < rows_; ++row) {
    runs.clear();
    const int top = row * TILE, height = std::min(TILE, size_.height() - top);
    for (int col = 0; col < columns_;) {
      if (!tiles_[row * columns_ + col]) {
        ++col;
        continue;
      }
      const int first = col;
      while (col < columns_ && tiles_[row * columns_ + col]) ++col;
      const int left = first * TILE;
      runs.append(QRect(left, top, std::min(col * TILE, size_.width()) - left, height));
    }
    if (runs.isEmpty()) continue;
    QRegion band;
    band.setRects(runs.constData(), int(runs.size()));
    region += band;
  }
  return region;
}

}  // namespace ui
