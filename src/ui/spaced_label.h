#pragma once
// A plain-text label with extra room between its wrapped lines. At spacing 0
// it is the plain label in every way; above it, it measures as the plain
// label does plus the spacing in each gap between two lines, and draws the
// lines where it measured them. Plain text only (no rich text, no indent).

#include <QLabel>

#include "ui/spaced_text.h"

namespace ui {

class SpacedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  int line_spacing() const { return line_spacing_; }
  void set_line_spacing(int extra_px);

  // The lines as drawn at a width of the whole label.
  QStringList lines_for_width(int width) const;

  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int text_width(int label_width) const;
  const spaced_text::Block& block_at(int text_width) const;

  int line_spacing_ = 0;
  // The last layout, kept: a layout pass asks for the same width many times.
  mutable spaced_text::Block block_;
  mutable QString block_key_;
};

}  // namespace ui
