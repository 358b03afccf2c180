/*
 * Paints a label by copying a stored pixmap, which is rendered again only when the string from
 * key() differs from the one it was made with. paintEvent compares the two, redraws if needed,
 * then copies the exposed region.
 */
#include "ui/cached_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "ui/partial_redraw.h"

namespace ui {

QString CachedLabel::key() const {
  const QPalette& pal = palette();
  return QStringLiteral("%1|%2x%3|%4|%5|%6|%7|%8|%9")
      .arg(text())
      .arg(width())
      .arg(height())
      .arg(devicePixelRatioF())
      .arg(font().key())
      .arg(pal.color(foregroundRole()).rgba())
      .arg(int(alignment()))
      .arg(wordWrap() ? 1 : 0)
      .arg(isEnabled() ? 1 : 0);
}

void CachedLabel::paintEvent(QPaintEvent* event) {
  const QString k = key();
  if (k != picture_key_) {
    const qreal dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels: a 100x20 label at ratio 1.5 gets 150x30. The ratio set
    // next lets the painter go on working in label coordinates.
    picture_ = QPixmap((QSizeF(size()) * dpr).toSize());
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(Qt::transparent);
    // Plain text as the label draws it, once, onto a clear picture.
    QPainter fp(&picture_);
    fp.setFont(font());
    QRect inner = contentsRect();
    inner.adjust(margin(), margin(), -margin(), -margin());
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&fp, inner, flags, palette(), isEnabled(), text(), foregroundRole());
    fp.end();
    picture_key_ = k;
  }
  QPainter p(this);
  blit_pieces(p, picture_, event->region());
}

}  // namespace ui
