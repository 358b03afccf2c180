#pragma once
// The items pane (daoju): the carried items.

#include "screens/game/scene/scene_nodes.h"

class ItemsPaneView : public scene::VBox {
  Q_OBJECT
 public:
  explicit ItemsPaneView(QWidget* parent = nullptr);

  scene::VBox* items_section = nullptr;         // ItemsSection
  QLabel* items_title = nullptr;                // ItemsSection/ItemsTitle
  ui::StyledPanel* items_panel = nullptr;       // ItemsSection/ItemsPanel
  scene::ScrollBox* items_scroll = nullptr;     // ItemsPanel/ItemsScroll
  scene::VBox* items_info_container = nullptr;  // ItemsScroll/ItemsInfo

  // ItemsExpandButton beside the title; built on first need.
  ui::StyledButton* items_expand_btn = nullptr;
};
