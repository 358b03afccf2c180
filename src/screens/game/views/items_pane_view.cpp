#include "screens/game/views/items_pane_view.h"

ItemsPaneView::ItemsPaneView(QWidget* parent) : scene::VBox(parent) {
  items_section = scene::make<scene::VBox>(this, "ItemsSection");
  items_title = scene::label(items_section, "ItemsTitle");
  items_title->setText(QStringLiteral("随身行囊"));
  items_panel = scene::panel(items_section, "ItemsPanel");
  items_section->box()->setStretchFactor(items_panel, 1);
  items_scroll = scene::make<scene::ScrollBox>(items_panel, "ItemsScroll");
  items_info_container = scene::make<scene::VBox>(items_scroll, "ItemsInfo");
}
