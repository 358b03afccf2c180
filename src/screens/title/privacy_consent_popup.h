#pragma once
// The consent the Android build asks for at every start until the player
// agrees. It cannot be dismissed: "同意并继续" stores the consent and lifts the
// title screen's gate, "不同意并退出" quits without storing anything.

#include "screens/title/title_popup.h"

namespace title {

class TitleTextArea;

class PrivacyConsentPopup : public TitlePopup {
  Q_OBJECT
 public:
  explicit PrivacyConsentPopup(TitleScreen* host);
  TitleTextArea* text_area() const { return text_; }

 private:
  void agree();
  void disagree();
  TitleTextArea* text_ = nullptr;
};

}  // namespace title
