#include "screens/title/title_texture_rect.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include "ui/image_cache.h"

namespace title {

TitleTextureRect::TitleTextureRect(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void TitleTextureRect::set_image(const QImage& image) {
  drop_scaled();
  image_ = image;
  file_.clear();
  stops_.clear();
  cache_ = {};
  update();
}

void TitleTextureRect::set_image_file(const QString& file) {
  drop_scaled();
  ui::ImageCache::prefetch(file);
  image_ = {};
  file_ = file;
  file_size_ = QImageReader(file).size();
  stops_.clear();
  cache_ = {};
  update();
}

const QImage& TitleTextureRect::image() const {
  if (!file_.isEmpty()) {
    image_ = ui::ImageCache::get(file_);
    file_.clear();
  }
  return image_;
}

void TitleTextureRect::set_gradient(const QGradientStops& stops, Qt::Orientation orientation) {
  drop_scaled();
  stops_ = stops;
  orientation_ = orientation;
  image_ = {};
  file_.clear();
  cache_ = {};
  update();
}

void TitleTextureRect::paint_into(QPainter& painter, const QRectF& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  if (!stops_.isEmpty()) {
    QLinearGradient g(r.topLeft(), orientation_ == Qt::Horizontal ? r.topRight() : r.bottomLeft());
    g.setStops(stops_);
    painter.fillRect(r, g);
    return;
  }
  if (image().isNull() || !prepare(r)) return;
  painter.save();
  painter.setClipRect(r, Qt::IntersectClip);
  painter.drawPixmap(cache_at_, cache_);
  painter.restore();
}

QRectF TitleTextureRect::target_rect(const QRectF& r, const QSizeF& img) const {
  if (stretch_ == Stretch::Scale || img.isEmpty()) return r;
  const double sx = r.width() / img.width(), sy = r.height() / img.height();
  const double s = stretch_ == Stretch::Cover ? std::max(sx, sy) : std::min(sx, sy);
  const QSizeF drawn = img * s;
  return QRectF(r.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

bool TitleTextureRect::prepare(const QRectF& r) {
  drawn_ = true;
  const QRectF target = target_rect(r, QSizeF(image_.size()));
  // Scaling a large image every frame is the costly part: keep the last one.
  const QSize want = target.size().toSize();
  if (want.isEmpty()) return false;
  if (cache_.size() != want) {
    QImage scaled;
    if (scaled_.valid()) {
      // Waited for even when the size no longer fits: the worker must finish.
      scaled = scaled_.get();
      if (scaled.size() != want || scaled_size_ != want) scaled = QImage();
    }
    if (scaled.isNull()) scaled = image_.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Taken over, not copied: a copy would leave the worker's freed buffer
    // resident in that thread's heap.
    cache_ = QPixmap::fromImage(std::move(scaled));
  }
  cache_at_ = target.topLeft().toPoint();
  return true;
}

void TitleTextureRect::drop_scaled() {
  if (scaled_.valid()) scaled_.wait();
  scaled_ = {};
}

void TitleTextureRect::resizeEvent(QResizeEvent*) {
  // Only on the way to the first frame: later resizes scale when drawn, and a
  // window dragged larger would otherwise keep a worker scaling every step.
  if (drawn_ || file_.isEmpty() || file_size_.isEmpty()) return;
  const QSize want = target_rect(QRectF(rect()), QSizeF(file_size_)).size().toSize();
  if (want.isEmpty() || (scaled_.valid() && scaled_size_ == want)) return;
  drop_scaled();
  scaled_size_ = want;
  scaled_ = std::async(std::launch::async, [image = ui::ImageCache::future(file_), want] {
    return image.get().scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  });
}

void TitleTextureRect::paintEvent(QPaintEvent* event) {
  if (by_owner_) return;
  QPainter p(this);
  if (!stops_.isEmpty()) {
    QLinearGradient g(QPointF(0, 0), orientation_ == Qt::Horizontal ? QPointF(width(), 0) : QPointF(0, height()));
    g.setStops(stops_);
    for (const QRect& piece : event->region()) p.fillRect(piece, g);
    return;
  }
  // The cached picture's pixels piece by piece (see ui::blit_pieces).
  if (image().isNull() || !prepare(QRectF(rect()))) return;
  for (const QRect& piece : event->region()) {
    const QRectF source = QRectF(piece).translated(-cache_at_).intersected(QRectF(QPointF(0, 0), QSizeF(cache_.size())));
    if (!source.isEmpty()) p.drawPixmap(source.translated(cache_at_), cache_, source);
  }
}

}  // namespace title
