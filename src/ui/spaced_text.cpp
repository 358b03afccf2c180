/*
 * Lays text out as a Block and paints it. label_block breaks text itself through break_paragraph,
 * while even_block takes lines already broken. Both measure tops from the block's own top, so draw
 * only adds an offset; lines and tops must have the same length, as draw reads them by one index.
 */
#include "ui/spaced_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace ui::spaced_text {

QVector<Span> break_paragraph(const QString& paragraph, const QFont& font, int width) {
  QVector<Span> out;
  QTextLayout layout(paragraph, font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides how much text this line takes, and the next createLine goes on from there.
    line.setLineWidth(qMax(1, width));
    out.push_back({line.textStart(), line.textLength(), line.height()});
  }
  layout.endLayout();
  if (out.isEmpty()) out.push_back({0, 0, QFontMetricsF(font).height()});
  return out;
}

Block label_block(const QString& text, const QFont& font, int width, int spacing) {
  Block b;
  const qreal leading = QFontMetricsF(font).leading();
  // As the painter sets wrapped text: leading before every line but the
  // first, and each line moved down to a whole pixel.
  qreal y = -leading;
  qreal tallest = 0;
  int gaps = 0;
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    for (const Span& s : break_paragraph(paragraph, font, width)) {
      QString shown = paragraph.mid(s.start, s.length);
      while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
      y = std::ceil(y + leading);
      // y leaves the spacing out, so lines round as they do at spacing 0. With leading 0.5, line
      // height 14.2 and spacing 4, the second line is at ceil(14.7) + 4 = 19, and two lines are 30
      // + 4 = 34 high.
      b.tops.push_back(int(y) + gaps * spacing);
      b.lines << shown;
      y += s.height;
      tallest = qMax(tallest, s.height);
      ++gaps;
    }
  }
  b.line_height = int(std::ceil(tallest));
  b.height = int(std::ceil(y)) + (int(b.lines.size()) - 1) * spacing;
  return b;
}

Block even_block(const QStringList& lines, const QFont& font, int spacing) {
  Block b;
  b.lines = lines;
  b.line_height = QFontMetrics(font).lineSpacing();
  const int step = b.line_height + spacing;
  for (int i = 0; i < lines.size(); ++i) b.tops.push_back(i * step);
  // No spacing after the last line: three lines of 16 with spacing 4 give 3 * 20 - 4 = 56. An
  // empty list measures as one line.
  b.height = qMax<int>(1, int(lines.size())) * step - spacing;
  return b;
}

void draw(QPainter& p, const QRect& rect, const Block& block, Qt::Alignment alignment) {
  int y = rect.top();
  // A block taller than rect gets a negative offset here and sticks out at both ends.
  if (alignment & Qt::AlignVCenter) y += (rect.height() - block.height) / 2;
  if (alignment & Qt::AlignBottom) y += rect.height() - block.height;
  const int h = int(alignment & Qt::AlignHorizontal_Mask);
  for (int i = 0; i < block.lines.size(); ++i)
    p.drawText(QRect(rect.left(), y + block.tops[i], rect.width(), block.line_height), h | Qt::AlignTop, block.lines[i]);
}

}  // namespace ui::spaced_text
