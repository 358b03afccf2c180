#pragma once
// Plain text broken into lines and drawn one below the other with extra room
// between them: the one place the kit's spaced labels lay text out.

#include <QFont>
#include <QStringList>
#include <QVector>

class QPainter;
class QRect;

namespace ui::spaced_text {

// One line of a paragraph as the text layout breaks it at a width.
struct Span {
  int start = 0;
  int length = 0;
  qreal height = 0;  // the line's own height, leading not included
};

// The lines of one paragraph (no '\n' in it) at width, broken at word
// boundaries as a word-wrapped label breaks them; an empty paragraph is one
// empty line.
QVector<Span> break_paragraph(const QString& paragraph, const QFont& font, int width);

// Lines placed one below the other.
struct Block {
  QStringList lines;
  QVector<int> tops;
  int line_height = 0;  // the height each line is drawn in
  int height = 0;       // of the whole block
};

// A text at width as a word-wrapped plain label sets it (the font's leading
// between lines, each line on a whole pixel, the ASCII blank of a break
// dropped), every gap between two lines widened by spacing. At spacing 0
// its height is the label's.
Block label_block(const QString& text, const QFont& font, int width, int spacing);

// Lines already broken, each a line of the font plus spacing below the last.
Block even_block(const QStringList& lines, const QFont& font, int spacing);

// Draws the block in rect: aligned as a whole vertically, each line
// horizontally.
void draw(QPainter& p, const QRect& rect, const Block& block, Qt::Alignment alignment);

}  // namespace ui::spaced_text
