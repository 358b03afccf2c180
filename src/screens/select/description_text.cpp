/*
 * Wraps the text with QTextLayout and draws the resulting lines one below the other. Both
 * heightForWidth() and paintEvent() take their lines from lines_for_width(), so the height asked
 * of the parent layout fits what is drawn.
 */
#include "screens/select/description_text.h"

#include <QPainter>
#include <QTextLayout>

DescriptionText::DescriptionText(QWidget* parent) : QWidget(parent), color_(232, 214, 178) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void DescriptionText::set_text(const QString& text) {
  text_ = text;
  // The height depends on the text, so the parent layout has to ask for it again.
  updateGeometry();
  update();
}

QStringList DescriptionText::lines_for_width(int width) const {
  QStringList out;
  if (width <= 0) return out;
  for (const QString& para : text_.split(QLatin1Char('\n'))) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(para, font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides where the line breaks, so it must be set before textLength() is read.
      line.setLineWidth(width);
      out << para.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return out;
}

int DescriptionText::heightForWidth(int width) const {
  const int n = qMax(1, int(lines_for_width(width).size()));
  // Spacing goes between lines only: 3 lines of 20 px with a spacing of 6 need 72 px.
  return n * QFontMetrics(font()).height() + (n - 1) * spacing_;
}

QSize DescriptionText::sizeHint() const {
  const int w = qMax(minimumWidth(), 200);
  return {w, heightForWidth(w)};
}

void DescriptionText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(color_);
  p.setFont(font());
  const QFontMetrics fm(font());
  int y = 0;
  for (const QString& line : lines_for_width(width())) {
    p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += fm.height() + spacing_;
  }
}
