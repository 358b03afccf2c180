#pragma once
// A panel draws inside its own rectangle only, so the part of its drop shadow
// that falls around it is drawn by the container it sits in, under it.

#include <QList>
#include <QObject>
#include <QPointer>

#include "ui/style_box.h"

class QPainter;
class QWidget;

namespace views {

// Paints the shadow of `box` around `card` (a descendant of `host`) on a
// painter of `host`, leaving the card's own rectangle untouched.
void paint_outer_shadow(QPainter& painter, const QWidget* host, const QWidget* card, const ui::StyleBox& box);

// Repaints `host` whenever one of the watched cards moves, resizes, shows or
// hides, so no stale shadow stays behind where a card used to be.
class ShadowRepaint : public QObject {
 public:
  explicit ShadowRepaint(QWidget* host);
  void watch(QWidget* card);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> host_;
};

}  // namespace views
