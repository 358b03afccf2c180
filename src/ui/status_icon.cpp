#include "ui/status_icon.h"

#include <QHash>

#include <QPainter>

#include "ui/look_effect.h"

namespace ui {

StatusIcon::StatusIcon(const QImage& image, const QColor& tint, QWidget* parent) : QWidget(parent), image_(image) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  set_modulate(tint);
}

void StatusIcon::set_modulate(const QColor& tint) {
  tint_ = tint;
  // The same few icons are tinted the same way on every panel refresh; the
  // tinted copy is made once per picture and tint.
  static QHash<QPair<qint64, QRgb>, QImage> cache;
  const QPair<qint64, QRgb> key(image_.cacheKey(), tint.rgba());
  auto it = cache.constFind(key);
  if (it == cache.constEnd()) {
    if (cache.size() > 256) cache.clear();
    it = cache.insert(key, tinted(image_, QVector4D(tint.redF(), tint.greenF(), tint.blueF(), tint.alphaF())));
  }
  tinted_ = *it;
  update();
}

void StatusIcon::paintEvent(QPaintEvent*) {
  if (tinted_.isNull() || width() <= 0 || height() <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF fitted = QSizeF(tinted_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0) + draw_offset_,
                      fitted);
  p.drawImage(target, tinted_);
}

}  // namespace ui
