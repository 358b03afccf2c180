/*
 * Loading is split from decoding: load() only notes a readable path in source_, and image() turns
 * it into image_ at the first paint or request. Painting then keeps a scaled, cropped and tinted
 * pixmap in cache_, rebuilt when its size differs from the drawn area. A new picture or tint must
 * therefore empty cache_ itself, because the size check alone would not notice it.
 */
#include "screens/select/cover_image.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "ui/image_cache.h"

CoverImage::CoverImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CoverImage::load(const QString& path) {
  // "assets/x.webp" is the resource ":/assets/x.webp" or the file beside us.
  const QString plain = path.startsWith(QStringLiteral(":/")) ? path.mid(2) : path;
  for (const QString& file : {QStringLiteral(":/") + plain, plain}) {
    if (ui::ImageCache::contains(file) || QImageReader(file).canRead()) {
      image_ = {};
      source_ = file;
      cache_ = {};
      update();
      return true;
    }
  }
  // A failed load also drops the picture shown before, so has_image() turns false.
  qWarning("CoverImage: cannot load image %s", qPrintable(path));
  set_image({});
  return false;
}

const QImage& CoverImage::image() const {
  if (!source_.isEmpty()) {
    image_ = ui::ImageCache::get(source_);
    if (image_.isNull()) qWarning("CoverImage: cannot decode image %s", qPrintable(source_));
    // Cleared even when decoding failed, so a broken file is tried and warned about once, not at
    // each paint.
    source_.clear();
  }
  return image_;
}

void CoverImage::set_image(const QImage& image) {
  image_ = image;
  source_.clear();
  cache_ = {};
  update();
}

void CoverImage::set_modulate(const QVector4D& m) {
  if (m == modulate_) return;
  modulate_ = m;
  cache_ = {};
  update();
}

void CoverImage::resizeEvent(QResizeEvent*) { cache_ = {}; }

QRect CoverImage::image_rect() const {
  const int top = qRound(height() * top_);
  return QRect(0, top, width(), height() - top);
}

void CoverImage::paintEvent(QPaintEvent*) {
  const QRect area = image_rect();
  // The image() call does the pending decode, which lets the code below read image_ directly; an
  // empty area returns before it.
  if (area.width() <= 0 || area.height() <= 0 || image().isNull()) return;
  if (cache_.size() != area.size()) {
    const QSizeF src = image_.size();
    // The larger ratio covers both sides: a 100x100 image in a 200x100 area gets k = 2, becomes
    // 200x200 and loses 50 rows at the top and at the bottom.
    const qreal k = qMax(area.width() / src.width(), area.height() / src.height());
    // Rounding could leave a side one pixel short, and copy() would fill that gap with blank
    // pixels.
    const QSize scaled = (src * k).toSize().expandedTo(area.size());
    QImage img = image_.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .copy((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2, area.width(),
                           area.height())
                     .convertToFormat(QImage::Format_ARGB32);
    // The loop reads scan lines as QRgb, which relies on the conversion to ARGB32 above. A channel
    // of 200 times 1.5 gives 300 and is held to 255.
    if (modulate_ != QVector4D(1, 1, 1, 1)) {
      for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
          const QRgb p = row[x];
          row[x] = qRgba(qBound(0, int(qRed(p) * modulate_.x()), 255), qBound(0, int(qGreen(p) * modulate_.y()), 255),
                         qBound(0, int(qBlue(p) * modulate_.z()), 255), qBound(0, int(qAlpha(p) * modulate_.w()), 255));
        }
      }
    }
    cache_ = QPixmap::fromImage(img);
  }
  QPainter p(this);
  if (radius_ > 0) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.setClipPath(clip);
  }
  p.drawPixmap(area.topLeft(), cache_);
}
