#include "screens/game/views/situation_pane_view.h"

SituationPaneView::SituationPaneView(QWidget* parent) : scene::VBox(parent) {
  jushi_scroll = scene::make<scene::ScrollBox>(this, "JushiScroll");
  jushi_vbox = scene::make<scene::VBox>(jushi_scroll, "JushiVBox");
  stats_section = scene::make<scene::VBox>(jushi_vbox, "StatsSection");
  stats_title = scene::label(stats_section, "StatsTitle");
  stats_title->setText(QStringLiteral("个人禀赋"));
  stats_panel = scene::panel(stats_section, "StatsPanel");
  stats_container = scene::make<scene::VBox>(stats_panel, "StatsVBox");
  attitudes_section = scene::make<scene::VBox>(jushi_vbox, "AttitudesSection");
  attitudes_title = scene::label(attitudes_section, "AttitudesTitle");
  attitudes_title->setText(QStringLiteral("诸方态度"));
  attitudes_panel = scene::panel(attitudes_section, "AttitudesPanel");
  attitudes_container = scene::make<scene::VBox>(attitudes_panel, "AttitudesVBox");
  jushi_vbox->box()->addStretch(1);
}
