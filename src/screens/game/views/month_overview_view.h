#pragma once
// The month overview of the governance years: act title, year and month, the
// city block, the action points and the hand of month cards. Shown instead of
// the event view while no month card is being played.

#include <QImage>
#include <QPointer>

#include "screens/game/present/merit_presenter.h"
#include "screens/game/present/month_card_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class CityPanelView;
class GameState;
class MonthCardSlot;

class MonthOverviewView : public scene::ScrollBox {
  Q_OBJECT
 public:
  explicit MonthOverviewView(QWidget* parent = nullptr);

  // How the hand is laid out in the mode the screen is in.
  struct HandLayout {
    bool phone_portrait = false;
    bool native_landscape = false;
    QSize card_size;
  };
  // Frees the old slots at once (out of the layout and the name lookups)
  // and makes one slot per face, in hand order.
  void set_hand(const present::MonthHand& hand, const GameState& state, const HandLayout& layout);
  QList<MonthCardSlot*> card_slots() const;
  // The card buttons, slot by slot.
  QList<ui::StyledButton*> card_buttons() const;

  // The pill: the month, "行动力" and the dots.
  void set_action_points(const present::ActionPointsPill& pill, bool phone_portrait, bool native_landscape);
  // Lines the pill's left edge up with the first card; upright the spacer is
  // hidden and the pill stands at the row's start, where the first card is.
  // Done again whenever the first card or the row moves or changes size.
  void sync_action_points_card_alignment(bool phone_portrait, const QSize& card_size);
  // A line above the cards ("" hides it): why the last month closed early.
  void set_notice(const QString& text, bool phone_portrait);

  // A drag that starts on a card scrolls the column and leaves its press
  // deadline on owner under the overview's metadata name.
  void set_drag_suppress_owner(QObject* owner) { suppress_owner_ = owner; }
  static const QString& DRAG_SUPPRESS_META();

  // The shared grain tile, built on first need.
  const QImage& grain_texture();

  scene::VBox* governance_vbox = nullptr;           // GovernanceVBox
  QLabel* governance_stage_label = nullptr;         // GovernanceVBox/GovernanceStage
  QLabel* governance_turn_label = nullptr;          // GovernanceVBox/GovernanceTurn
  CityPanelView* city_stats_bar = nullptr;          // GovernanceVBox/CityStatsBar
  scene::HBox* action_points_row = nullptr;         // GovernanceVBox/ActionPointsRow
  QLabel* action_points_label = nullptr;            // ActionPointsRow/ActionPointsLabel
  QLabel* action_points_value = nullptr;            // ActionPointsRow/ActionPointsValue
  scene::FlowBox* month_cards_container = nullptr;  // GovernanceVBox/MonthCardsContainer
  QLabel* month_notice_label = nullptr;             // GovernanceVBox/MonthStallNotice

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ensure_action_points_content_nodes();
  void ensure_desktop_action_points_left_spacer();
  QList<QPointer<MonthCardSlot>> slots_;
  QPointer<QObject> suppress_owner_;
  // What the last alignment was asked with, for the ones that follow moves.
  bool aligned_once_ = false;
  bool align_phone_portrait_ = false;
  QSize align_card_size_;
  bool aligning_ = false;
};
