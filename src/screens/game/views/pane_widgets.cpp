/*
 * Implements the label, colour and clean-up helpers and the boxed label, whose style box is
 * painted first and its text on top.
 */
#include "screens/game/views/pane_widgets.h"

#include <QLayout>
#include <QPainter>

#include "ui/font_loader.h"
#include "ui/responsive_window.h"

namespace panes {

QColor qcolor(const ThemeColor& c) { return ui::rgba(c.r, c.g, c.b, c.a); }

void set_text_color(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

QLabel* text(QWidget* parent, const QString& s, int pixel, const QColor& color, bool wrap) {
  auto* l = new QLabel(s, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(wrap);
  l->setFont(ui::FontLoader::body(pixel));
  set_text_color(l, color);
  return l;
}

void free_children(QWidget* container) {
  // Deferred deletion leaves the child list unchanged while this loop walks it. Children that are
  // not widgets, such as the layout, stay.
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (container->layout()) container->layout()->removeWidget(w);
    w->setObjectName(QString());
    w->hide();
    w->deleteLater();
  }
}

BoxLabel::BoxLabel(const QString& text, const ui::StyleBox& box, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  set_box(box);
}

void BoxLabel::set_box(const ui::StyleBox& box) {
  box_ = box;
  // Keeps the text inside the box's padding.
  setContentsMargins(box.content);
  update();
}

void BoxLabel::paintEvent(QPaintEvent* event) {
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    box_.paint(p, rect());
  }
  QLabel::paintEvent(event);
}

}  // namespace panes
