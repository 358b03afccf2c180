/*
 * Widens the gaps between wrapped lines, measuring and painting from the same block so that the
 * two agree. block_at lays the text out and keeps the last result. At spacing 0 or without word
 * wrap, the height and the painting are left to QLabel.
 */
#include "ui/spaced_label.h"

#include <QPainter>
#include <QStyle>

namespace ui {

void SpacedLabel::set_line_spacing(int extra_px) {
  extra_px = qMax(0, extra_px);
  if (extra_px == line_spacing_) return;
  line_spacing_ = extra_px;
  updateGeometry();
  update();
}

int SpacedLabel::text_width(int label_width) const {
  const QMargins m = contentsMargins();
  // Takes off the same margins as paintEvent, so both ask block_at for the same width.
  return qMax(1, label_width - m.left() - m.right() - 2 * margin());
}

const spaced_text::Block& SpacedLabel::block_at(int width) const {
  // Font key and text go in through one arg call, so a "%1" inside the text is not replaced. The
  // returned reference is to the single kept block, which a call with another key overwrites.
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(width).arg(line_spacing_).arg(font().key(), text());
  if (key != block_key_) {
    block_ = spaced_text::label_block(text(), font(), width, line_spacing_);
    block_key_ = key;
  }
  return block_;
}

QStringList SpacedLabel::lines_for_width(int width) const {
  if (!wordWrap()) return text().split(QLatin1Char('\n'));
  return block_at(text_width(width)).lines;
}

int SpacedLabel::heightForWidth(int width) const {
  const int plain = QLabel::heightForWidth(width);
  if (line_spacing_ == 0 || !wordWrap() || plain < 0) return plain;
  // The plain label's measure stays the base, so the spaced one never
  // comes out shorter than the text it draws.
  const int lines = int(block_at(text_width(width)).lines.size());
  // Three lines at a spacing of 4 have two gaps and add 8.
  return plain + qMax(0, lines - 1) * line_spacing_;
}

QSize SpacedLabel::sizeHint() const {
  QSize s = QLabel::sizeHint();
  if (line_spacing_ > 0 && wordWrap()) s.setHeight(heightForWidth(s.width()));
  return s;
}

void SpacedLabel::paintEvent(QPaintEvent* event) {
  if (line_spacing_ == 0 || !wordWrap()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  QRect inner = contentsRect();
  inner.adjust(margin(), margin(), -margin(), -margin());
  const spaced_text::Block& block = block_at(inner.width());
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  spaced_text::draw(p, inner, block, QStyle::visualAlignment(layoutDirection(), alignment()));
}

}  // namespace ui
