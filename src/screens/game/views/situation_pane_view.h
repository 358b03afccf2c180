#pragma once
// The situation pane (jushi): the personal stats with their radar and the
// five attitudes.

#include <QHash>

#include "screens/game/scene/scene_nodes.h"

class SituationPaneView : public scene::VBox {
  Q_OBJECT
 public:
  explicit SituationPaneView(QWidget* parent = nullptr);

  scene::ScrollBox* jushi_scroll = nullptr;        // JushiScroll
  scene::VBox* jushi_vbox = nullptr;               // JushiScroll/JushiVBox
  scene::VBox* stats_section = nullptr;            // JushiVBox/StatsSection
  QLabel* stats_title = nullptr;                   // StatsSection/StatsTitle
  ui::StyledPanel* stats_panel = nullptr;          // StatsSection/StatsPanel
  scene::VBox* stats_container = nullptr;          // StatsPanel/StatsVBox
  scene::VBox* attitudes_section = nullptr;        // JushiVBox/AttitudesSection
  QLabel* attitudes_title = nullptr;               // AttitudesSection/AttitudesTitle
  ui::StyledPanel* attitudes_panel = nullptr;      // AttitudesSection/AttitudesPanel
  scene::VBox* attitudes_container = nullptr;      // AttitudesPanel/AttitudesVBox

  // The attitudes last shown, so a refresh can animate the difference.
  QHash<QString, qint64> _prev_attitudes_cache;
};
