#pragma once
// The result of the chosen choice: the card that repeats the choice, the
// heading, change chips, granted items, gained tags, the comment and the
// step to the next event.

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

 Q_SIGNALS:
  void next_pressed();
};
