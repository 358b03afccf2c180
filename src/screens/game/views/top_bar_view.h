#pragma once
// The top status bar: the identity button, the turn label, the five city
// resources and the settings button.

#include "screens/game/scene/scene_nodes.h"

class ResourceBarView;

class TopBarView : public ui::StyledPanel {
  Q_OBJECT
 public:
  explicit TopBarView(QWidget* parent = nullptr);

  scene::MarginBox* margin_container = nullptr;  // MarginContainer
  scene::HBox* hbox = nullptr;                   // MarginContainer/HBox, the bar's row
  ui::StyledButton* topbar_rank = nullptr;       // TopRank
  ResourceBarView* resource_bar = nullptr;       // ResourceBar
  QWidget* spacer = nullptr;                     // Spacer
  scene::HBox* actions = nullptr;                // Actions
  ui::StyledButton* settings_btn = nullptr;      // Actions/SettingsButton
  QLabel* topbar_turn = nullptr;                 // MarginContainer/TopTurn

 Q_SIGNALS:
  void rank_pressed();
  void settings_pressed();
};
