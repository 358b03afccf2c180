#pragma once
// Helpers for layers that redraw only what changed.
//
// DirtyTiles collects the small rectangles a layer has to redraw into a grid
// of square tiles and hands them over as one simple region. Hundreds of tiny
// moving things would otherwise make a region of thousands of slivers, which
// costs more to build and to clip against than redrawing a little more area.
//
// A soft layer (mist, smoke) is drawn into a picture with a fraction of the
// widget's pixels and scaled up once to the widget's size, so that every
// redraw after that is a plain copy.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

class QPainter;
class QPixmap;

namespace ui {

// A cleared picture of 1/downscale of the widget's pixels on each side, and a
// painter on it that draws in the widget's own coordinates.
QImage make_scaled_down_picture(QSize widget_size, qreal device_pixel_ratio, int downscale);
void begin_scaled_down(QPainter& painter, QImage& picture, QSize widget_size);
// Copies the picture's pixels at the same widget coordinates, one rectangle
// of the region at a time. A large picture drawn once under a region of many
// pieces is handed to worker threads line by line, which costs more than the
// drawing; piece by piece it stays a plain copy.
void blit_pieces(QPainter& painter, const QImage& picture, const QRegion& region);
void blit_pieces(QPainter& painter, const QPixmap& picture, const QRegion& region);

// The picture smoothed up to the widget's pixels.
QImage scaled_up(const QImage& picture, QSize widget_size, qreal device_pixel_ratio);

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
