#pragma once
// Helpers for layers that redraw only what changed.
//
// DirtyTiles collects the small rectangles a layer has to redraw into a grid
// of square tiles and hands them over as one simple region. Hundreds of tiny
// moving things would otherwise make a region of thousands of slivers, which
// costs more to build and to clip against than redrawing a little more area.
//
// A soft layer (mist, smoke) is drawn into a picture with a fraction of the
// widget's pixels and shown smoothly scaled up. Two such pictures tell where
// the window changes between them, so only that part is drawn again.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QList>
#include <QVector>
#include <functional>

class QPainter;
class QPixmap;

namespace ui {

// A cleared picture of 1/downscale of the widget's pixels on each side, and a
// painter on it that draws in the widget's own coordinates.
QImage make_scaled_down_picture(QSize widget_size, qreal device_pixel_ratio, int downscale);
QSize scaled_down_size(QSize widget_size, qreal device_pixel_ratio, int downscale);
void begin_scaled_down(QPainter& painter, QImage& picture, QSize widget_size);
// Draws into a scaled-down picture band by band of at most MAX_PIECE_ROWS of
// its rows (see short_pieces): draw gets a painter clipped to the band and
// the band in widget coordinates.
void draw_scaled_down_in_bands(QImage& picture, QSize widget_size,
                               const std::function<void(QPainter&, const QRectF& band)>& draw);
// Copies the picture's pixels at the same widget coordinates, one rectangle
// of the region at a time. A large picture drawn once under a region of many
// pieces is handed to worker threads line by line, which costs more than the
// drawing; piece by piece it stays a plain copy.
void blit_pieces(QPainter& painter, const QImage& picture, const QRegion& region);
void blit_pieces(QPainter& painter, const QPixmap& picture, const QRegion& region);

// The region's rectangles cut into pieces of at most MAX_PIECE_ROWS rows.
// Qt hands a drawing of more rows than about a hundred to worker threads,
// whose hand-over costs more than a small drawing itself.
constexpr int MAX_PIECE_ROWS = 64;
QVector<QRect> short_pieces(const QRegion& region);
// The same for one rectangle, as bands of the full width.
QVector<QRect> short_bands(const QRect& rect);

// The picture smoothed up to the widget's pixels.
QImage scaled_up(const QImage& picture, QSize widget_size, qreal device_pixel_ratio);
// Draws a scaled-down picture smoothly over the whole widget, only inside
// `within` (widget coordinates). Any piece drawn this way matches the same
// piece of a drawing of the whole widget.
void draw_scaled_down(QPainter& painter, const QImage& picture, QSize widget_size, const QRect& within);

// The part of a widget of widget_size that looks different when `after` is
// shown scaled up (draw_scaled_down) in place of `before`: the tiles of
// `tile` small pixels a side that hold a changed pixel, or border one whose
// smoothing reaches them, one rectangle per run of tiles in a row. Pictures
// of different sizes change the whole widget.
QList<QRect> changed_rects(const QImage& before, const QImage& after, QSize widget_size, int tile = 8);

// Which square tiles of a widget a paint region touches: a cheap test for the
// many small things a layer draws, against a region of many pieces.
class TileMask {
 public:
  static constexpr int TILE = 16;
  TileMask(const QRegion& region, QSize size);
  bool touches(const QRect& rect) const;

 private:
  QSize size_;
  int columns_ = 0, rows_ = 0;
  QVector<bool> tiles_;
};

class DirtyTiles {
 public:
  static constexpr int TILE = 16;

  // The grid covers a widget of `size` from its top-left corner.
  explicit DirtyTiles(QSize size);

  void add(const QRect& rect);
  bool isEmpty() const { return marked_ == 0; }
  // The marked tiles, one band per row of tiles, each run of tiles one rectangle,
  // cut to the widget.
  QRegion region() const;

 private:
  QSize size_;
  int columns_ = 0, rows_ = 0, marked_ = 0;
  QVector<bool> tiles_;
};

}  // namespace ui
