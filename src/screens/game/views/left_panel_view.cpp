/*
 * Builds the left column: a strip of three tab buttons beside an area that holds the three panes.
 * A click on a tab changes nothing here; it leaves as tab_pressed with the pane's key, and the
 * receiver decides which pane to show. The panes share one layout, so showing two at once would
 * stack them one above the other.
 */
#include "screens/game/views/left_panel_view.h"

#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/situation_pane_view.h"

LeftPanelView::LeftPanelView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  left_shell = scene::make<scene::HBox>(this, "LeftShell");
  left_tabs = scene::make<scene::VBox>(left_shell, "LeftTabs");
  jushi_tab = scene::button(left_tabs, "JushiTab", QStringLiteral("局势"));
  dangan_tab = scene::button(left_tabs, "DanganTab", QStringLiteral("档案"));
  daoju_tab = scene::button(left_tabs, "DaojuTab", QStringLiteral("行囊"));
  left_tabs->box()->addStretch(1);
  left_content_margin = scene::make<scene::MarginBox>(left_shell, "LeftContent");
  // Set after the content area is made, since a stretch factor applies only to a widget already in
  // the layout.
  left_shell->box()->setStretchFactor(left_content_margin, 1);
  desktop_pane_stack = scene::make<QWidget>(left_content_margin, "PaneStack");
  // A plain QWidget comes without a layout, so it gets one before the panes are made inside it.
  auto* stack = new QVBoxLayout(desktop_pane_stack);
  stack->setContentsMargins(0, 0, 0, 0);
  jushi_pane = scene::make<SituationPaneView>(desktop_pane_stack, "JushiPane");
  dangan_pane = scene::make<ArchivePaneView>(desktop_pane_stack, "DanganPane");
  daoju_pane = scene::make<ItemsPaneView>(desktop_pane_stack, "DaojuPane");
  connect(jushi_tab, &QPushButton::clicked, this, [this] { Q_EMIT tab_pressed(QStringLiteral("jushi")); });
  connect(dangan_tab, &QPushButton::clicked, this, [this] { Q_EMIT tab_pressed(QStringLiteral("dangan")); });
  connect(daoju_tab, &QPushButton::clicked, this, [this] { Q_EMIT tab_pressed(QStringLiteral("daoju")); });
}
