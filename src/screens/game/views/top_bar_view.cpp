/*
 * Builds the top bar once in its constructor: rank button and resources first, actions at the far
 * end, and the turn label as a child of the margin box instead of the row. Clicks on the two
 * buttons leave as this view's own signals.
 */
#include "screens/game/views/top_bar_view.h"

#include "screens/game/views/resource_bar_view.h"

TopBarView::TopBarView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  margin_container = scene::make<scene::MarginBox>(this, "MarginContainer");
  margin_container->set_margins(16, 6, 16, 6);
  hbox = scene::make<scene::HBox>(margin_container, "HBox");
  hbox->box()->setSpacing(12);
  topbar_rank = scene::button(hbox, "TopRank");
  resource_bar = scene::make<ResourceBarView>(hbox, "ResourceBar");
  spacer = scene::make<QWidget>(hbox, "Spacer");
  // Takes the spare width, which pushes the actions to the end.
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  actions = scene::make<scene::HBox>(hbox, "Actions");
  settings_btn = scene::button(actions, "SettingsButton", QStringLiteral("设置"));
  topbar_turn = scene::label(margin_container, "TopTurn");
  connect(topbar_rank, &QPushButton::clicked, this, &TopBarView::rank_pressed);
  connect(settings_btn, &QPushButton::clicked, this, &TopBarView::settings_pressed);
}
