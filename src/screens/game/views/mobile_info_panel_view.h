#pragma once
// Phone portrait: the area under the centre column that shows the selected
// pane (the layout moves the three panes into its host).

#include "screens/game/scene/scene_nodes.h"

class MobileInfoPanelView : public ui::StyledPanel {
  Q_OBJECT
 public:
  explicit MobileInfoPanelView(QWidget* parent = nullptr);

  scene::MarginBox* mobile_info_margin = nullptr;  // MobileInfoMargin
  scene::ScrollBox* mobile_info_scroll = nullptr;  // MobileInfoMargin/MobileInfoScroll
  QWidget* mobile_info_host = nullptr;             // MobileInfoScroll/MobileInfoHost
};
