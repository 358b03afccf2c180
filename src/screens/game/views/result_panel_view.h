#pragma once
// The result of the chosen choice: the card that repeats the choice, the
// settlement card (heading, change chips, granted items and dynasty-fortune
// entries, gained tags, comment) and the step to the next event.

#include <QColor>

#include "screens/game/present/result_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class ResultPanelView : public ui::StyledPanel {
  Q_OBJECT
 public:
  explicit ResultPanelView(QWidget* parent = nullptr);

  scene::VBox* result_vbox = nullptr;                // ResultVBox
  QLabel* result_title = nullptr;                    // ResultVBox/ResultTitle
  ui::StyledPanel* chosen_choice_box = nullptr;      // ResultVBox/ChosenChoiceBox
  scene::VBox* chosen_choice_vbox = nullptr;         // ChosenChoiceBox/ChosenChoiceVBox
  QLabel* chosen_choice_title = nullptr;             // ChosenChoiceVBox/ChosenChoiceTitle
  QLabel* chosen_choice_desc = nullptr;              // ChosenChoiceVBox/ChosenChoiceDesc
  QLabel* result_comment = nullptr;                  // ResultVBox/ResultComment
  scene::FlowBox* result_changes_container = nullptr;  // ResultVBox/ResultChanges
  scene::VBox* result_items_container = nullptr;     // ResultVBox/ResultItems
  scene::FlowBox* result_tags_container = nullptr;   // ResultVBox/ResultTags
  ui::StyledButton* next_button = nullptr;           // ResultVBox/NextButton
  // Built at start-up around the heading, the sections and the comment.
  ui::StyledPanel* settlement_card = nullptr;        // ResultVBox/ResultSettlementCard
  scene::VBox* settlement_vbox = nullptr;            // ResultSettlementCard/ResultSettlementVBox

  // Start-up: gives the chosen-choice card `card_style`, builds the settlement
  // card in the same style, moves the heading, the sections and the comment
  // into it and puts the next button last.
  void build_result_cards(const ui::StyleBox& card_style);
  // One style serves both cards.
  void set_result_card_style(const ui::StyleBox& card_style);

  // Fills every section from the view; `mobile` is the phone portrait layout.
  void set(const present::ResultView& view, bool mobile, int border_width);
  // Frees the rows that repeat an earlier chosen choice and shows the plain title again.
  void clear_dynamic_chosen_choice();
  // The repeated chosen choice row of the result shown; none before one is.
  QWidget* dynamic_chosen_choice_row() const;
  void apply_chosen_choice_text_layout();

  // The two delta colours, shared with the month cards, the toast and the tooltips.
  static QColor positive_delta_color();
  static QColor negative_delta_color();
  static ui::StyleBox make_result_chip_style(bool is_positive, bool is_mobile);
  static ui::StyleBox make_result_item_panel_style(bool is_mobile);

 Q_SIGNALS:
  void next_pressed();

 protected:
  // The cards' shadows around them.
  void paintEvent(QPaintEvent* event) override;

 private:
  void populate_changes(const QList<present::ResultChip>& chips, bool mobile);
  void populate_items(const QList<present::ResultItem>& items, const QStringList& guozuo, bool mobile);
  void populate_tags(const QStringList& tags, bool mobile);
};
