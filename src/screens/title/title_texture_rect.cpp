#include "screens/title/title_texture_rect.h"

#include <QLinearGradient>
#include <QPainter>

namespace title {

TitleTextureRect::TitleTextureRect(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void TitleTextureRect::set_image(const QImage& image) {
  image_ = image;
  stops_.clear();
  cache_ = {};
  update();
}

void TitleTextureRect::set_gradient(const QGradientStops& stops, Qt::Orientation orientation) {
  stops_ = stops;
  orientation_ = orientation;
  image_ = {};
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
  if (image_.isNull()) return;
  QRectF target = r;
  const QSizeF img(image_.size());
  if (stretch_ == Stretch::KeepAspectCentered || stretch_ == Stretch::Cover) {
    const double sx = r.width() / img.width(), sy = r.height() / img.height();
    const double s = stretch_ == Stretch::Cover ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = img * s;
    target = QRectF(r.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
  }
  // Scaling a large image every frame is the costly part: keep the last one.
  const QSize want = target.size().toSize();
  if (cache_.size() != want) cache_ = QPixmap::fromImage(image_.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  painter.save();
  painter.setClipRect(r);
  painter.drawPixmap(target.topLeft(), cache_);
  painter.restore();
}

void TitleTextureRect::paintEvent(QPaintEvent*) {
  if (by_owner_) return;
  QPainter p(this);
  paint_into(p, QRectF(rect()));
}

}  // namespace title
