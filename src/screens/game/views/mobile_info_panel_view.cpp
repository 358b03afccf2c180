/*
 * Nests a margin box, a scroll area and an empty host without margins of its own, so that panes
 * placed in the host scroll together.
 */
#include "screens/game/views/mobile_info_panel_view.h"

MobileInfoPanelView::MobileInfoPanelView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  mobile_info_margin = scene::make<scene::MarginBox>(this, "MobileInfoMargin");
  mobile_info_scroll = scene::make<scene::ScrollBox>(mobile_info_margin, "MobileInfoScroll");
  mobile_info_host = scene::make<QWidget>(mobile_info_scroll, "MobileInfoHost");
  auto* host = new QVBoxLayout(mobile_info_host);
  host->setContentsMargins(0, 0, 0, 0);
}
