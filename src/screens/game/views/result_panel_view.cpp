#include "screens/game/views/result_panel_view.h"

ResultPanelView::ResultPanelView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  result_vbox = scene::make<scene::VBox>(this, "ResultVBox");
  result_vbox->box()->setSpacing(12);
  result_title = scene::label(result_vbox, "ResultTitle");
  chosen_choice_box = scene::panel(result_vbox, "ChosenChoiceBox");
  chosen_choice_vbox = scene::make<scene::VBox>(chosen_choice_box, "ChosenChoiceVBox");
  chosen_choice_title = scene::label(chosen_choice_vbox, "ChosenChoiceTitle", true);
  chosen_choice_desc = scene::label(chosen_choice_vbox, "ChosenChoiceDesc", true);
  result_comment = scene::label(result_vbox, "ResultComment", true);
  result_changes_container = scene::make<scene::FlowBox>(result_vbox, "ResultChanges");
  result_items_container = scene::make<scene::VBox>(result_vbox, "ResultItems");
  result_tags_container = scene::make<scene::FlowBox>(result_vbox, "ResultTags");
  next_button = scene::button(result_vbox, "NextButton", QStringLiteral("继续"));
  // One step per press: the button stays off until the screen draws again,
  // so a double press (or one that lands while a title card plays) is one step.
  connect(next_button, &QPushButton::clicked, this, [this] {
    if (!next_button->isEnabled()) return;
    next_button->setEnabled(false);
    Q_EMIT next_pressed();
  });
}
