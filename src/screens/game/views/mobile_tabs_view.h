#pragma once
// Phone portrait: the bottom tab bar that picks the pane shown in the info panel.

#include "screens/game/scene/scene_nodes.h"

class MobileTabsView : public scene::HBox {
  Q_OBJECT
 public:
  explicit MobileTabsView(QWidget* parent = nullptr);

  ui::StyledButton* mobile_jushi_tab = nullptr;   // MobileJushiTab
  ui::StyledButton* mobile_dangan_tab = nullptr;  // MobileDanganTab
  ui::StyledButton* mobile_daoju_tab = nullptr;   // MobileDaojuTab

 Q_SIGNALS:
  void tab_pressed(const QString& tab);
};
