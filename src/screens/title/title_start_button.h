#pragma once
// The start button: a styled button whose warm gradient (the child
// GradientBG) lies beneath its face and caption.

#include "screens/title/title_texture_rect.h"
#include "ui/styled_button.h"

namespace title {

class TitleStartButton : public ui::StyledButton {
  Q_OBJECT
 public:
  explicit TitleStartButton(const QString& text = {}, QWidget* parent = nullptr);
  // The gradient layer, once it has been set up.
  TitleTextureRect* gradient_bg() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace title
