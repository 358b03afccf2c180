/*
 * Places items in rows, starting a new one when the next item would pass the right edge. arrange
 * does the work for both heightForWidth, which only measures, and setGeometry, which also moves
 * the items, so the two agree on the rows.
 */
#include "ui/flow_layout.h"

#include <QWidget>

namespace ui {

FlowLayout::FlowLayout(QWidget* parent, int h_spacing, int v_spacing)
    : QLayout(parent), h_spacing_(h_spacing), v_spacing_(v_spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves deleting the items to its subclass. Deleting a widget's item does not delete the
// widget.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(index);
  invalidate();
  return item;
}

// Only the largest single item counts, since the others can wrap below it.
QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One row when there is room for it.
  int w = 0, h = 0, n = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    w += s.width() + (n++ ? h_spacing_ : 0);
    h = qMax(h, s.height());
  }
  const QMargins m = contentsMargins();
  return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  struct Placed {
    QLayoutItem* item;
    QSize size;
  };
  QList<QList<Placed>> rows(1);
  int x = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint().boundedTo(QSize(qMax(1, area.width()), QWIDGETSIZE_MAX));
    const int next = x + (rows.last().isEmpty() ? 0 : h_spacing_) + s.width();
    // With width 100 and spacing 6, items of 40, 40 and 30 reach 40, 86 and 122, so the third
    // wraps. An empty row never wraps, so an item as wide as the area still gets placed.
    if (!rows.last().isEmpty() && next > area.width()) {
      rows.append(QList<Placed>());
      x = 0;
    }
    x += (rows.last().isEmpty() ? 0 : h_spacing_) + s.width();
    rows.last().append({item, s});
  }
  int y = area.y();
  for (const auto& row : rows) {
    if (row.isEmpty()) continue;
    int row_w = 0, row_h = 0;
    for (const Placed& p : row) row_w += p.size.width(), row_h = qMax(row_h, p.size.height());
    row_w += h_spacing_ * (static_cast<int>(row.size()) - 1);
    int cx = area.x() + (centred_ ? qMax(0, (area.width() - row_w) / 2) : 0);
    for (const Placed& p : row) {
      // Lower items are centred within the height of their row.
      if (apply) p.item->setGeometry(QRect(QPoint(cx, y + (row_h - p.size.height()) / 2), p.size));
      cx += p.size.width() + h_spacing_;
    }
    y += row_h + v_spacing_;
  }
  // Takes off the spacing added after the last row. The result includes the top margin, because y
  // began below it.
  if (y > area.y()) y -= v_spacing_;
  return y - rect.y() + m.bottom();
}

}  // namespace ui
