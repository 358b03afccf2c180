#include "screens/game/views/month_overview_view.h"

#include "screens/game/views/city_panel_view.h"

MonthOverviewView::MonthOverviewView(QWidget* parent) : scene::ScrollBox(parent) {
  governance_vbox = scene::make<scene::VBox>(this, "GovernanceVBox");
  governance_vbox->box()->setSpacing(14);
  governance_stage_label = scene::label(governance_vbox, "GovernanceStage");
  governance_turn_label = scene::label(governance_vbox, "GovernanceTurn");
  city_stats_bar = scene::make<CityPanelView>(governance_vbox, "CityStatsBar");
  action_points_row = scene::make<scene::HBox>(governance_vbox, "ActionPointsRow");
  action_points_label = scene::label(action_points_row, "ActionPointsLabel");
  action_points_label->hide();
  action_points_value = scene::label(action_points_row, "ActionPointsValue");
  month_cards_container = scene::make<scene::FlowBox>(governance_vbox, "MonthCardsContainer");
  governance_vbox->box()->addStretch(1);
}

void MonthOverviewView::set_plain_cards(const QList<Card>& cards) {
  // Out of the layout and the name lookups at once; freed at the end of the frame.
  for (ui::StyledButton* b : card_buttons_) {
    month_cards_container->flow()->removeWidget(b);
    b->setObjectName(QString());
    b->hide();
    b->deleteLater();
  }
  card_buttons_.clear();
  for (int i = 0; i < cards.size(); ++i) {
    auto* b = scene::button(month_cards_container, "MonthCard", cards.at(i).text);
    b->setObjectName(QStringLiteral("MonthCard%1").arg(i));
    b->setEnabled(cards.at(i).enabled);
    connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT card_pressed(i); });
    card_buttons_.append(b);
    b->show();  // a layout shows a late child only once events run
  }
}
