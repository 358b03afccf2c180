#include "screens/game/views/city_panel_view.h"

CityPanelView::CityPanelView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  city_stats_margin = scene::make<scene::MarginBox>(this, "CityStatsMargin");
  city_stats_margin->set_margins(16, 10, 16, 10);
  city_stats_hbox = scene::make<scene::HBox>(city_stats_margin, "CityStatsHBox");
  city_name_stack = scene::make<scene::VBox>(city_stats_hbox, "CityNameStack");
  city_name_title = scene::label(city_name_stack, "CityNameTitle");
  locate_city_button = scene::button(city_name_stack, "LocateCityButton", QStringLiteral("舆图"));
  city_stats_grid = scene::make<scene::GridBox>(city_stats_hbox, "CityStatsGrid");
  city_stats_hbox->box()->setStretchFactor(city_stats_grid, 1);
  connect(locate_city_button, &QPushButton::clicked, this, &CityPanelView::locate_pressed);
}
