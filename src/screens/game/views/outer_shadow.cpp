#include "screens/game/views/outer_shadow.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace views {

void paint_outer_shadow(QPainter& painter, const QWidget* host, const QWidget* card, const ui::StyleBox& box) {
  if (!host || !card || !card->isVisibleTo(host) || box.shadow_size <= 0 || box.shadow_color.alpha() == 0) return;
  const QRectF at(card->mapTo(host, QPoint(0, 0)), card->size());
  ui::StyleBox shadow;
  shadow.shadow_color = box.shadow_color;
  shadow.shadow_size = box.shadow_size;
  shadow.shadow_offset = box.shadow_offset;
  shadow.radius_tl = box.radius_tl;
  shadow.radius_tr = box.radius_tr;
  shadow.radius_br = box.radius_br;
  shadow.radius_bl = box.radius_bl;
  shadow.expand = box.expand;
  // The soft edge is a stack of faint rings. Laid straight onto a near-black
  // column each ring darkens a pixel by less than one step and rounds away,
  // so the rings are gathered in a buffer first and laid on once.
  const qreal reach = box.shadow_size + qMax(qAbs(box.shadow_offset.x()), qAbs(box.shadow_offset.y())) + 1;
  const QRect outer = box.drawn_rect(at).adjusted(-reach, -reach, reach, reach).toAlignedRect();
  QImage buffer(outer.size(), QImage::Format_ARGB32_Premultiplied);
  buffer.fill(Qt::transparent);
  {
    QPainter rings(&buffer);
    rings.translate(-outer.topLeft());
    shadow.paint(rings, at);
  }
  QPainterPath around;
  around.addRect(QRectF(host->rect()));
  QPainterPath inside;
  inside.addRect(box.drawn_rect(at));
  painter.save();
  painter.setClipPath(around.subtracted(inside));
  painter.drawImage(outer.topLeft(), buffer);
  painter.restore();
}

ShadowRepaint::ShadowRepaint(QWidget* host) : QObject(host), host_(host) {}

void ShadowRepaint::watch(QWidget* card) {
  if (card) card->installEventFilter(this);
}

bool ShadowRepaint::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (host_) host_->update();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace views
