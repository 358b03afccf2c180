/*
 * Draws a button from the box and text colour of its current state. The finished face is kept in a
 * pixmap under a key of state, size, pixel ratio, font and caption, and a repaint with the same
 * key just copies the touched pieces. Whatever affects the look but isn't in the key (boxes,
 * colours, alignment, wrapping) must clear the key when it changes.
 */
#include "ui/styled_button.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/partial_redraw.h"

namespace ui {

StyledButton::StyledButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  for (auto& c : colors_) c = QColor(232, 214, 178);
  colors_[int(State::Disabled)] = QColor(140, 128, 110);
}

void StyledButton::set_box(State state, const StyleBox& box) {
  boxes_[int(state)] = box;
  face_key_.clear();
  updateGeometry();
  update();
}

void StyledButton::set_all_boxes(const StyleBox& box) {
  for (auto& b : boxes_) b = box;
  face_key_.clear();
  updateGeometry();
  update();
}

void StyledButton::set_text_color(State state, const QColor& color) {
  colors_[int(state)] = color;
  face_key_.clear();
  update();
}

// The order is the priority: a disabled button ignores hover and press, and a checked one looks
// pressed even under the mouse.
StyledButton::State StyledButton::state() const {
  if (!isEnabled()) return State::Disabled;
  if (isDown() || isChecked()) return State::Pressed;
  if (hovered_) return State::Hover;
  return State::Normal;
}

void StyledButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QPushButton::enterEvent(event);
}

void StyledButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QPushButton::leaveEvent(event);
}

// Measured with the Normal box, so the size doesn't jump between states. A 60 by 18 caption with
// padding 12, 6, 12, 6 and a border of 1 gives 86 by 32. Empty text is measured as a space to keep
// the line height.
QSize StyledButton::caption_size() const {
  const StyleBox& b = boxes_[int(State::Normal)];
  const QFontMetrics fm(font());
  const QSize ts = fm.size(0, text().isEmpty() ? QStringLiteral(" ") : text());
  return QSize(ts.width() + b.content.left() + b.content.right() + b.border.left() + b.border.right(),
               ts.height() + b.content.top() + b.content.bottom() + b.border.top() + b.border.bottom());
}

QSize StyledButton::sizeHint() const { return caption_size().expandedTo(minimumSize()); }

// A wrapping button may be narrower than its one-line caption; its wrapped height isn't measured.
QSize StyledButton::minimumSizeHint() const { return wrap_ ? minimumSize() : sizeHint(); }

void StyledButton::paintEvent(QPaintEvent* event) {
  if (width() <= 0 || height() <= 0) return;
  const State s = state();
  const qreal dpr = devicePixelRatioF();
  // Font key and caption go in through one arg call, so a "%1" inside the caption isn't
  // substituted.
  const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6")
                          .arg(int(s))
                          .arg(width())
                          .arg(height())
                          .arg(dpr)
                          .arg(font().key(), text());
  if (key != face_key_) {
    // Physical pixels: 120 by 40 at ratio 1.5 makes 180 by 60, painted in logical coordinates once
    // the ratio is set.
    face_ = QPixmap((QSizeF(size()) * dpr).toSize());
    face_.setDevicePixelRatio(dpr);
    face_.fill(Qt::transparent);
    QPainter fp(&face_);
    const StyleBox& b = boxes_[int(s)];
    b.paint(fp, rect());
    const QRect inner = rect().marginsRemoved(b.content).marginsRemoved(b.border);
    fp.setPen(colors_[int(s)]);
    fp.setFont(font());
    int flags = int(alignment_);
    if (wrap_) flags |= Qt::TextWordWrap;
    fp.drawText(inner, flags, text());
    face_key_ = key;
  }
  QPainter p(this);
  blit_pieces(p, face_, event->region());
}

}  // namespace ui
