#pragma once
// "关于游戏": the studio line, the community groups, the social page and the
// web edition, each with its link. Above the settings popup; closed by its
// "返回" or a press on its backdrop. A finger dragged over the text scrolls it.

#include "screens/title/title_popup.h"

namespace title {

class TitleTextArea;

class AboutPopup : public TitlePopup {
  Q_OBJECT
 public:
  static constexpr const char* TOUCH_SUPPRESS_KEY = "about_scroll_touch_drag_suppress_until_ms";

  explicit AboutPopup(TitleScreen* host);
  TitleTextArea* text_area() const { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TitleTextArea* text_ = nullptr;
};

}  // namespace title
