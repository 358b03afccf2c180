#pragma once
// The whole privacy policy in a scrolling panel, above the settings popup.
// Only its "返回" closes it; a press on its backdrop does nothing.

#include "screens/title/title_popup.h"

namespace title {

class TitleTextArea;

class PrivacyPolicyViewer : public TitlePopup {
  Q_OBJECT
 public:
  explicit PrivacyPolicyViewer(TitleScreen* host);
  TitleTextArea* text_area() const { return text_; }

 private:
  TitleTextArea* text_ = nullptr;
};

}  // namespace title
