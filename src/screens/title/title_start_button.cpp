/*
 * Draws the gradient child from the button's own paint event, before the base class paints face
 * and caption over it.
 */
#include "screens/title/title_start_button.h"

#include <QPainter>

namespace title {

TitleStartButton::TitleStartButton(const QString& text, QWidget* parent) : ui::StyledButton(text, parent) {}

TitleTextureRect* TitleStartButton::gradient_bg() const {
  return findChild<TitleTextureRect*>(QStringLiteral("GradientBG"), Qt::FindDirectChildrenOnly);
}

void TitleStartButton::paintEvent(QPaintEvent* event) {
  // A missing or hidden layer leaves the plain styled button.
  if (TitleTextureRect* bg = gradient_bg(); bg && !bg->isHidden()) {
    QPainter p(this);
    bg->paint_into(p, QRectF(bg->geometry()));
  }
  ui::StyledButton::paintEvent(event);
}

}  // namespace title
