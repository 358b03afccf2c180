#pragma once
// "系统设置": music, and on the native phones and tablets the orientation and
// size mode, elsewhere fullscreen; then the privacy policy and the about
// popup. Closed by a press on the dimmed backdrop. Built anew each opening.

#include "screens/title/title_popup.h"

namespace ui {
class StyledButton;
}

namespace title {

class TitleSettingsPopup : public TitlePopup {
  Q_OBJECT
 public:
  explicit TitleSettingsPopup(TitleScreen* host);

  // Fullscreen as the platform reports it now.
  static bool is_fullscreen();

 private:
  void toggle_music(ui::StyledButton* b);
  void toggle_orientation(ui::StyledButton* b);
  void cycle_size_mode(ui::StyledButton* b);
  void toggle_fullscreen(ui::StyledButton* b);
};

}  // namespace title
