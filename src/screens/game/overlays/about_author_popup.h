#pragma once
// "关于游戏" over the running game: the studio line, the community groups,
// the social page and the web edition. Built anew on each opening; "返回" or
// a press beside the panel frees it. Counts as a blocking modal while open.

#include "ui/blocking_overlay.h"

namespace title {
class TitleTextArea;
}
namespace ui {
class StyledButton;
}

class AboutAuthorPopup : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  static constexpr const char* NAME = "AboutAuthorPopup";
  static constexpr const char* TOUCH_SUPPRESS_KEY = "about_author_scroll_touch_drag_suppress_until_ms";
  enum class Variant { Desktop, Portrait, NativePhoneLandscape };

  // Covers `screen` and opens at once.
  AboutAuthorPopup(QWidget* screen, Variant variant);

  title::TitleTextArea* text_area() const { return text_; }
  ui::StyledButton* back_button() const { return back_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  title::TitleTextArea* text_ = nullptr;
  ui::StyledButton* back_ = nullptr;
};
