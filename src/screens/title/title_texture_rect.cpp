#include "screens/title/title_texture_rect.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include "ui/image_cache.h"
#include "ui/partial_redraw.h"

namespace title {

TitleTextureRect::TitleTextureRect(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

// A worker still scaling finishes before the widget goes.
TitleTextureRect::~TitleTextureRect() { drop_scaled(); }

void TitleTextureRect::set_image(const QImage& image) {
  drop_scaled();
  image_ = image;
  file_.clear();
  source_.clear();
  released_ = false;
  stops_.clear();
  cache_ = {};
  update();
}

void TitleTextureRect::set_image_file(const QString& file) {
  drop_scaled();
  ui::ImageCache::prefetch(file);
  image_ = {};
  file_ = file;
  source_ = file;
  released_ = false;
  file_size_ = QImageReader(file).size();
  stops_.clear();
  cache_ = {};
  update();
}

const QImage& TitleTextureRect::image() const {
  if (!file_.isEmpty()) {
    image_ = ui::ImageCache::get(file_);
    file_.clear();
  } else if (released_) {
    image_ = ui::ImageCache::get(source_);
    released_ = false;
  }
  return image_;
}

void TitleTextureRect::set_gradient(const QGradientStops& stops, Qt::Orientation orientation) {
  drop_scaled();
  stops_ = stops;
  orientation_ = orientation;
  image_ = {};
  file_.clear();
  source_.clear();
  released_ = false;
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
  if (!prepare(r)) return;
  painter.save();
  painter.setClipRect(r, Qt::IntersectClip);
  draw_cache(painter, r.toAlignedRect());
  painter.restore();
}

void TitleTextureRect::draw_cache(QPainter& painter, const QRect& piece) const {
  if (target_.size().toSize() == cache_.size()) {
    // The picture's own pixels: a plain copy of the piece.
    const QPoint at = target_.topLeft().toPoint();
    const QRectF source = QRectF(piece).translated(-at).intersected(QRectF(QPointF(0, 0), QSizeF(cache_.size())));
    if (!source.isEmpty()) painter.drawPixmap(source.translated(at), cache_, source);
    return;
  }
  // The last picture stretched while the new size is scaled.
  painter.save();
  painter.setClipRect(piece, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target_, cache_, QRectF(cache_.rect()));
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
  if (!stops_.isEmpty()) return false;
  if (!released_ && image().isNull()) return false;
  drawn_ = true;
  const QSizeF source_size = released_ ? QSizeF(file_size_) : QSizeF(image_.size());
  target_ = target_rect(r, source_size);
  // Scaling a large image every frame is the costly part: keep the last one.
  const QSize want = target_.size().toSize();
  if (want.isEmpty()) return false;
  if (cache_.size() == want) return true;
  QImage scaled;
  if (scaled_.valid() && scaled_size_ == want) {
    // Taken here before on_scaled() ran: whoever drew the stand-in into a
    // picture of its own must still hear that the sharp one is in.
    if (released_ && !cache_.isNull())
      QMetaObject::invokeMethod(this, [this] { Q_EMIT picture_changed(); }, Qt::QueuedConnection);
    scaled = scaled_.get();
  } else if (released_ && !cache_.isNull()) {
    // The whole image is no longer kept: decoded again on a worker for this
    // size, one size at a time; the old picture stands in meanwhile.
    if (!scaled_.valid()) {
      scaled_size_ = want;
      scaled_ = std::async(std::launch::async, [this, file = source_, want] {
        QImage image = QImageReader(file).read().scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QMetaObject::invokeMethod(this, [this] { on_scaled(); }, Qt::QueuedConnection);
        return image;
      });
    }
    return true;
  } else {
    // Waited for even when the size no longer fits: the worker must finish.
    drop_scaled();
  }
  if (scaled.isNull()) scaled = image().scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Taken over, not copied: a copy would leave the worker's freed buffer
  // resident in that thread's heap.
  cache_ = QPixmap::fromImage(std::move(scaled));
  if (!source_.isEmpty() && !cache_.isNull()) {
    // Drawn at its size now: the whole image is no longer needed here.
    image_ = QImage();
    file_.clear();
    released_ = true;
    ui::ImageCache::release_if_unused(source_);
  }
  return true;
}

void TitleTextureRect::on_scaled() {
  if (!scaled_.valid()) return;
  QImage scaled = scaled_.get();
  if (scaled.isNull()) return;
  cache_ = QPixmap::fromImage(std::move(scaled));
  update();
  Q_EMIT picture_changed();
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
    for (const QRect& piece : ui::short_pieces(event->region())) p.fillRect(piece, g);
    return;
  }
  // The cached picture's pixels piece by piece (see ui::blit_pieces).
  if (!prepare(QRectF(rect()))) return;
  for (const QRect& piece : ui::short_pieces(event->region())) draw_cache(p, piece);
}

}  // namespace title
