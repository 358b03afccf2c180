#pragma once
// The month overview of the governance years: act title, year and month, the
// city block, the action points and the hand of month cards. Shown instead of
// the event view while no month card is being played.

#include <QImage>

#include "screens/game/scene/scene_nodes.h"

class CityPanelView;

class MonthOverviewView : public scene::ScrollBox {
  Q_OBJECT
 public:
  explicit MonthOverviewView(QWidget* parent = nullptr);

  struct Card {
    QString text;
    bool enabled = true;
  };
  // One plain button per card of the hand, in order (the card faces replace these).
  void set_plain_cards(const QList<Card>& cards);
  QList<ui::StyledButton*> card_buttons() const { return card_buttons_; }

  scene::VBox* governance_vbox = nullptr;           // GovernanceVBox
  QLabel* governance_stage_label = nullptr;         // GovernanceVBox/GovernanceStage
  QLabel* governance_turn_label = nullptr;          // GovernanceVBox/GovernanceTurn
  CityPanelView* city_stats_bar = nullptr;          // GovernanceVBox/CityStatsBar
  scene::HBox* action_points_row = nullptr;         // GovernanceVBox/ActionPointsRow
  QLabel* action_points_label = nullptr;            // ActionPointsRow/ActionPointsLabel
  QLabel* action_points_value = nullptr;            // ActionPointsRow/ActionPointsValue
  scene::FlowBox* month_cards_container = nullptr;  // GovernanceVBox/MonthCardsContainer

  // Built on first need by the overview and the action-points row.
  QWidget* desktop_action_points_left_spacer = nullptr;  // DesktopActionPointsLeftSpacer
  QImage city_panel_grain_texture;                      // shared by the grain layers
  scene::HBox* action_points_content_box = nullptr;     // ActionPointsContent
  QLabel* action_points_turn_label = nullptr;           // ActionPointsTurn
  scene::ColorRect* action_points_separator = nullptr;  // ActionPointsSeparator
  QLabel* action_points_text_label = nullptr;           // ActionPointsText
  QLabel* action_points_dots_label = nullptr;           // ActionPointsDots

 Q_SIGNALS:
  void card_pressed(int index);

 private:
  QList<ui::StyledButton*> card_buttons_;
};
