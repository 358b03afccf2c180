/*
 * Wraps plain text into lines and draws them, ending the last permitted line in an ellipsis when
 * text remains. layout_lines does the breaking for painting, sizing and the elision test alike.
 * Painting and is_elided also limit the lines by the widget's height, while heightForWidth applies
 * only max_lines_, since the height is what it has to find. Setters that can change the size call
 * updateGeometry so that the parent layout asks again.
 */
#include "ui/elided_label.h"

#include <QEvent>
#include <QPainter>

#include "ui/spaced_text.h"

namespace ui {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ElidedLabel::set_text(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void ElidedLabel::set_max_lines(int n) {
  max_lines_ = qMax(0, n);
  updateGeometry();
  update();
}

void ElidedLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) updateGeometry();
  QWidget::changeEvent(event);
}

int ElidedLabel::line_height() const { return QFontMetrics(font()).lineSpacing() + qRound(line_spacing_); }

int ElidedLabel::lines_allowed(int height) const {
  // The last line needs no spacing after it, so one spacing is added before dividing. With
  // lineSpacing 20 and 4 extra, a height of 68 gives 72 / 24 = 3 lines. At least one line is
  // allowed however low the widget is.
  const int by_height = qMax(1, (height + qRound(line_spacing_)) / qMax(1, line_height()));
  return max_lines_ > 0 ? qMin(max_lines_, by_height) : by_height;
}

QStringList ElidedLabel::layout_lines(int width, int max_lines, bool* elided) const {
  QStringList out;
  if (elided) *elided = false;
  if (width <= 0) return out;
  const QFontMetrics fm(font());
  const QStringList paragraphs = text_.split(QLatin1Char('\n'));
  for (int p = 0; p < paragraphs.size(); ++p) {
    const int first_of_paragraph = int(out.size());
    for (const spaced_text::Span& line : spaced_text::break_paragraph(paragraphs[p], font(), width)) {
      const QString piece = paragraphs[p].mid(line.start, line.length);
      // True only on the last permitted line; a max_lines of 0 means no limit. Text counts as left
      // over when this paragraph goes on or another one follows.
      if (max_lines > 0 && out.size() == max_lines - 1) {
        const QString rest = paragraphs[p].mid(line.start);
        const bool more = line.start + line.length < paragraphs[p].size() || p + 1 < paragraphs.size();
        if (more) {
          // The whole remainder squeezed into the last line, cut with "…".
          out << fm.elidedText(rest + QStringLiteral("…"), Qt::ElideRight, width);
          if (elided) *elided = true;
          return out;
        }
      }
      // Only the break's ASCII blank goes: full-width indentation stays.
      QString shown = piece;
      while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
      out << shown;
    }
    avoid_lone_last_character(out, first_of_paragraph);
  }
  return out;
}

void ElidedLabel::avoid_lone_last_character(QStringList& lines, int first_of_paragraph) {
  // A paragraph never ends on a line of one character: the line before gives
  // up its last one (two when that is a closing mark, which may not begin a line).
  const int last = int(lines.size()) - 1;
  // The first test keeps a line from borrowing out of the previous paragraph, and also guards the
  // index when this paragraph added no line.
  if (last - 1 < first_of_paragraph || lines[last].size() != 1) return;
  QString& before = lines[last - 1];
  static const QString closing = QStringLiteral("，。、；：？！”’）》」』】…,.;:?!)");
  int give = 1;
  if (before.size() >= 2 && closing.contains(before.back())) give = 2;
  // The line before must keep at least two characters, or nothing moves. "天地人，" followed by "和"
  // gives up two and becomes "天地" and "人，和".
  if (before.size() - give < 2) return;
  lines[last].prepend(before.right(give));
  before.chop(give);
}

QStringList ElidedLabel::lines_for_width(int width) const {
  return layout_lines(width, max_lines_, nullptr);
}

bool ElidedLabel::is_elided() const {
  bool elided = false;
  layout_lines(width(), lines_allowed(height()), &elided);
  return elided;
}

int ElidedLabel::heightForWidth(int width) const {
  return spaced_text::even_block(layout_lines(width, max_lines_, nullptr), font(), qRound(line_spacing_)).height;
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  // Asks for the text's unwrapped width, but at most 40 average characters; longer text gets its
  // height from wrapping at that width.
  const int w = qMin(fm.horizontalAdvance(text_) + 2, fm.averageCharWidth() * 40);
  return QSize(w, heightForWidth(w));
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(QFontMetrics(font()).averageCharWidth() * 4, line_height()); }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(color_);
  p.setFont(font());
  const QStringList lines = layout_lines(width(), lines_allowed(height()), nullptr);
  spaced_text::draw(p, rect(), spaced_text::even_block(lines, font(), qRound(line_spacing_)), alignment_);
}

}  // namespace ui
