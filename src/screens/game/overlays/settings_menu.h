#pragma once
// The in-game menu: music, screen orientation, size mode, save, load,
// restart, fullscreen, about and close.

#include "screens/game/scene/scene_nodes.h"

class SettingsMenu : public ui::StyledPanel {
  Q_OBJECT
 public:
  // The three sizings of the menu.
  enum class Sizing { PhonePortrait, NativePhoneLandscape, Other };

  explicit SettingsMenu(QWidget* parent = nullptr);

  scene::VBox* vbox = nullptr;                     // VBox
  ui::StyledButton* music_btn = nullptr;           // VBox/MusicButton
  ui::StyledButton* save_btn = nullptr;            // VBox/SaveButton
  ui::StyledButton* load_btn = nullptr;            // VBox/LoadButton
  ui::StyledButton* restart_btn = nullptr;         // VBox/RestartButton
  ui::StyledButton* fullscreen_btn = nullptr;      // VBox/FullscreenButton
  ui::StyledButton* close_settings_btn = nullptr;  // VBox/CloseSettingsButton

  // Built into the menu at start-up.
  ui::StyledButton* screen_btn = nullptr;          // ScreenButton
  ui::StyledButton* landscape_size_btn = nullptr;  // LandscapeSizeButton
  ui::StyledButton* about_author_btn = nullptr;    // AboutAuthorButton

  // The buttons of the column, top to bottom (other children left out).
  QList<ui::StyledButton*> buttons() const;

  // Inner margins, gap and button sizes for the mode, then the menu is
  // centred on the screen of `screen_size` again.
  void update_layout(Sizing sizing, const QSize& screen_size);
  // Centred on the screen, at least its extent, as large as its content.
  void place(const QSize& screen_size);

 private:
  QSize half_extent_{100, 100};
};
