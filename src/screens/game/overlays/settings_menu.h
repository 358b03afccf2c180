#pragma once
// The in-game menu: music, screen orientation, size mode, save, load,
// restart, fullscreen, about and close.

#include "screens/game/scene/scene_nodes.h"

class SettingsMenu : public ui::StyledPanel {
  Q_OBJECT
 public:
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
};
