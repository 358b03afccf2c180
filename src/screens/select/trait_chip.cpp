/*
 * Styles a button as a small chip in one of two looks, drawing on theme colours and fixed tints.
 * The constructor and set_sizes both end in restyle, which builds the boxes and text colours anew
 * from the look and the stored padding.
 */
#include "screens/select/trait_chip.h"

#include "screens/select/responsive_window.h"
#include "ui/font_loader.h"
#include "ui/units.h"

using menu::rgba;
using menu::theme_color;
using ui::StyleBox;

TraitChip::TraitChip(const QString& caption, const QString& description, Look look, QWidget* parent)
    : StyledButton(caption, parent), description_(description), look_(look) {
  setObjectName(QStringLiteral("TraitChip"));
  setCursor(Qt::ArrowCursor);
  setToolTip(QString());
  set_sizes(15, 10, 5);
}

void TraitChip::set_sizes(int font_px, int pad_h, int pad_v) {
  setFont(ui::FontLoader::body(ui::font_px(font_px)));
  pad_h_ = pad_h;
  pad_v_ = pad_v;
  // The padding is part of the style boxes, so new values show only once the boxes are rebuilt.
  restyle();
}

void TraitChip::restyle() {
  QColor fill, border, text, text_hover;
  if (look_ == Look::Gold) {
    fill = theme_color(QStringLiteral("border_active"));
    fill.setAlphaF(0.18f);
    border = theme_color(QStringLiteral("border_active"));
    border.setAlphaF(0.8f);
    text = rgba(0.96, 0.84, 0.56);
    text_hover = rgba(1.0, 0.92, 0.7);
  } else {
    fill = theme_color(QStringLiteral("text_sub"));
    fill.setAlphaF(0.08f);
    border = theme_color(QStringLiteral("text_sub"));
    border.setAlphaF(0.34f);
    text = theme_color(QStringLiteral("text_desc"));
    text_hover = theme_color(QStringLiteral("text_main"));
  }
  StyleBox box = StyleBox::flat(fill).with_border(1, border).with_radius(4).with_content(pad_h_, pad_v_, pad_h_, pad_v_);
  set_all_boxes(box);
  StyleBox hover = box;
  // Hover strengthens the fill by its own alpha, capped at opaque: gold goes from 0.18 to about
  // 0.32, muted from 0.08 to about 0.14.
  hover.fill.setAlphaF(qMin(1.0f, fill.alphaF() * 1.8f));
  set_box(State::Hover, hover);
  set_box(State::Pressed, hover);
  set_text_color(State::Normal, text);
  set_text_color(State::Disabled, text);
  set_text_color(State::Hover, text_hover);
  set_text_color(State::Pressed, text_hover);
}
