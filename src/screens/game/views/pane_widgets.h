#pragma once
// Small pieces the left panes build from: labels in one call, a label drawn
// on a style box, and emptying a container whose children are rebuilt.

#include <QLabel>

#include "core/theme_color.h"
#include "ui/style_box.h"

namespace panes {

QColor qcolor(const ThemeColor& c);
void set_text_color(QWidget* w, const QColor& c);
QLabel* text(QWidget* parent, const QString& s, int pixel, const QColor& color, bool wrap = false);
// Out of the layout and the name lookups at once; freed at the end of the frame.
void free_children(QWidget* container);

// A label with a style box under its text (chips).
class BoxLabel : public QLabel {
  Q_OBJECT
 public:
  BoxLabel(const QString& text, const ui::StyleBox& box, QWidget* parent);
  void set_box(const ui::StyleBox& box);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::StyleBox box_;
};

}  // namespace panes
