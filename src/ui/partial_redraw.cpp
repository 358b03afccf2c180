/*
 * Paints pictures at reduced resolution and limits repainting to the parts of a widget that
 * changed. A picture from make_scaled_down_picture() is filled through begin_scaled_down() or band
 * by band, then shown by draw_scaled_down() or enlarged once by scaled_up(). changed_rects()
 * compares two such pictures and answers in widget coordinates. TileMask and DirtyTiles lay a grid
 * of TILE-sized squares over a widget and record which ones an area touches, giving up exactness
 * for simple lookups.
 */
#include "ui/partial_redraw.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>

namespace ui {

// Rounds up so that a partial block at the edge still gets a pixel, and gives at least 1 x 1 even
// for an empty widget. A 101 x 50 widget at ratio 1.5 is 152 x 75 device pixels; with downscale 4
// the picture is 38 x 19.
QSize scaled_down_size(QSize widget_size, qreal device_pixel_ratio, int downscale) {
  const int n = std::max(1, downscale);
  const QSize full = (QSizeF(widget_size) * device_pixel_ratio).toSize();
  return {std::max(1, (full.width() + n - 1) / n), std::max(1, (full.height() + n - 1) / n)};
}

QImage make_scaled_down_picture(QSize widget_size, qreal device_pixel_ratio, int downscale) {
  QImage picture(scaled_down_size(widget_size, device_pixel_ratio, downscale), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it must be cleared before anything is blended onto
  // it.
  picture.fill(Qt::transparent);
  return picture;
}

// Leaves the painter active on the picture; the caller has to end it. The scale comes from the
// picture's real, rounded size, separately for each axis, so the widget's far edges land exactly
// on the picture's edges.
void begin_scaled_down(QPainter& painter, QImage& picture, QSize widget_size) {
  painter.begin(&picture);
  if (widget_size.width() > 0 && widget_size.height() > 0)
    painter.scale(qreal(picture.width()) / widget_size.width(), qreal(picture.height()) / widget_size.height());
}

// QRect::bottom() is the last row inside the rectangle, hence the + 1. A rectangle one row taller
// than MAX_PIECE_ROWS gives a full band and a band of one row; one without height gives none.
QVector<QRect> short_bands(const QRect& rect) {
  QVector<QRect> out;
  for (int top = rect.top(); top <= rect.bottom(); top += MAX_PIECE_ROWS)
    out << QRect(rect.left(), top, rect.width(), std::min(MAX_PIECE_ROWS, rect.bottom() + 1 - top));
  return out;
}

QVector<QRect> short_pieces(const QRegion& region) {
  QVector<QRect> out;
  for (const QRect& r : region) out << short_bands(r);
  return out;
}

// Calls draw once per band, with the painter in widget coordinates and band naming the widget rows
// covered. Transform and clip are set anew for each band, but a pen, brush or other state that
// draw changes carries over to the next.
void draw_scaled_down_in_bands(QImage& picture, QSize widget_size,
                               const std::function<void(QPainter&, const QRectF& band)>& draw) {
  if (picture.isNull() || widget_size.isEmpty()) return;
  const double sy = double(widget_size.height()) / picture.height();
  QPainter p;
  begin_scaled_down(p, picture, widget_size);
  const QTransform scale = p.transform();
  for (const QRect& rows : short_bands(picture.rect())) {
    // The clip in the picture's own pixels, so bands neither overlap nor part.
    p.setTransform(QTransform());
    p.setClipRect(rows);
    p.setTransform(scale);
    draw(p, QRectF(0, rows.top() * sy, widget_size.width(), rows.height() * sy));
  }
  p.end();
}

namespace {
template <typename Picture>
void blit(QPainter& painter, const Picture& picture, const QRegion& region) {
  if (picture.isNull()) return;
  // Target rectangles are in logical units, source rectangles in the picture's own pixels: at
  // ratio 2, a piece at (10, 20) is read from (20, 40).
  const qreal dpr = picture.devicePixelRatio();
  for (const QRect& piece : short_pieces(region))
    painter.drawImage(QRectF(piece), picture, QRectF(QPointF(piece.topLeft()) * dpr, QSizeF(piece.size()) * dpr));
}
}  // namespace

void blit_pieces(QPainter& painter, const QImage& picture, const QRegion& region) { blit(painter, picture, region); }
void blit_pieces(QPainter& painter, const QPixmap& picture, const QRegion& region) {
  if (picture.isNull()) return;
  const qreal dpr = picture.devicePixelRatio();
  for (const QRect& piece : short_pieces(region))
    painter.drawPixmap(QRectF(piece), picture, QRectF(QPointF(piece.topLeft()) * dpr, QSizeF(piece.size()) * dpr));
}

QImage scaled_up(const QImage& picture, QSize widget_size, qreal device_pixel_ratio) {
  const QSize full = (QSizeF(widget_size) * device_pixel_ratio).toSize();
  if (picture.isNull() || full.isEmpty()) return {};
  QImage out(full, QImage::Format_ARGB32_Premultiplied);
  // Set before the painter opens, so that the painter works in widget coordinates.
  out.setDevicePixelRatio(device_pixel_ratio);
  QPainter p(&out);
  // Source mode overwrites the uninitialised pixels of the new image; the default mode would blend
  // with them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(QPointF(0, 0), QSizeF(widget_size)), picture);
  return out;
}

void draw_scaled_down(QPainter& painter, const QImage& picture, QSize widget_size, const QRect& within) {
  if (picture.isNull() || within.isEmpty()) return;
  painter.save();
  // A clip, not a source rectangle: smoothing near the edge of a source
  // rectangle would read only its own pixels and leave seams between pieces.
  painter.setClipRect(within, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(widget_size)), picture);
  painter.restore();
}

QList<QRect> changed_rects(const QImage& before, const QImage& after, QSize widget_size, int tile) {
  if (widget_size.isEmpty() || after.isNull()) return {};
  // Pixels can be paired only when both pictures have the same size and format, and the row
  // comparison below reads 32-bit pixels. Otherwise, as with a null first picture, the whole
  // widget counts as changed.
  if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
    return {QRect(QPoint(0, 0), widget_size)};
  const int w = after.width(), h = after.height();
  tile = std::max(1, tile);
  const int columns = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
  QVector<bool> marked(columns * rows, false);
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const quint32*>(before.constScanLine(y));
    const auto* b = reinterpret_cast<const quint32*>(after.constScanLine(y));
    if (std::memcmp(a, b, size_t(w) * 4) == 0) continue;
    // Smoothing blends each small pixel into its neighbours' share of the
    // widget: a change on a tile's edge reaches the next tile too.
    const int row = y / tile;
    // With tile 8, a change in pixel row 8 marks tile rows 0 and 1, row 15 marks 1 and 2 if there
    // is a tile row 2, and row 10 marks only 1.
    const int row_lo = (y % tile == 0 && row > 0) ? row - 1 : row;
    const int row_hi = (y % tile == tile - 1 && row + 1 < rows) ? row + 1 : row;
    for (int col = 0; col < columns; ++col) {
      const int first = col * tile, n = std::min(tile, w - first);
      if (std::memcmp(a + first, b + first, size_t(n) * 4) == 0) continue;
      // Sideways, only a change in the tile's first or last pixel of this line reaches the
      // neighbour.
      const int col_lo = (col > 0 && a[first] != b[first]) ? col - 1 : col;
      const int col_hi = (col + 1 < columns && a[first + n - 1] != b[first + n - 1]) ? col + 1 : col;
      for (int r = row_lo; r <= row_hi; ++r)
        for (int c = col_lo; c <= col_hi; ++c) marked[r * columns + c] = true;
    }
  }
  // One rectangle per run of marked tiles in a row, in widget coordinates.
  const double sx = double(widget_size.width()) / w, sy = double(widget_size.height()) / h;
  const QRect widget(QPoint(0, 0), widget_size);
  QList<QRect> out;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns;) {
      if (!marked[row * columns + col]) {
        ++col;
        continue;
      }
      const int first = col;
      while (col < columns && marked[row * columns + col]) ++col;
      // The last tile may extend past the picture, and toAlignedRect() rounds outward so no partly
      // covered pixel is missed; the intersection trims both to the widget.
      const QRectF full(first * tile * sx, row * tile * sy, (col - first) * tile * sx, tile * sy);
      out << full.toAlignedRect().intersected(widget);
    }
  }
  return out;
}

// Marks each tile that the region overlaps, even by one pixel, and ignores what lies outside the
// widget. A width of TILE + 1 gives two columns. The tile array is sized from the two counts, so
// they must be declared before it in the class.
TileMask::TileMask(const QRegion& region, QSize size)
    : size_(size),
      columns_(size.width() > 0 ? (size.width() + TILE - 1) / TILE : 0),
      rows_(size.height() > 0 ? (size.height() + TILE - 1) / TILE : 0),
      tiles_(columns_ * rows_, false) {
  const QRect widget(QPoint(0, 0), size_);
  for (const QRect& piece : region) {
    const QRect r = piece.intersected(widget);
    if (r.isEmpty()) continue;
    for (int row = r.top() / TILE; row <= r.bottom() / TILE; ++row)
      std::fill(tiles_.begin() + row * columns_ + r.left() / TILE, tiles_.begin() + row * columns_ + r.right() / TILE + 1,
                true);
  }
}

// Works by whole tiles: true can also mean that rect merely shares a tile with the region, while
// false means that they do not overlap within the widget.
bool TileMask::touches(const QRect& rect) const {
  const QRect r = rect.intersected(QRect(QPoint(0, 0), size_));
  if (r.isEmpty()) return false;
  for (int row = r.top() / TILE; row <= r.bottom() / TILE; ++row)
    for (int col = r.left() / TILE; col <= r.right() / TILE; ++col)
      if (tiles_[row * columns_ + col]) return true;
  return false;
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
      // Counts a tile only when it is first marked, so overlapping rectangles do not inflate
      // marked_.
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
    // The last row and column of tiles are cut to the widget's size, so the region never reaches
    // beyond it.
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
