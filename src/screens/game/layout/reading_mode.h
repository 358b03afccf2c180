#pragma once
// Phone portrait reads an event in two phases: the narrative alone in a
// reading card, then the choices under a three-line excerpt. The nodes are
// built once at start-up; the press state follows one tap on the card.

#include <QPointF>

class QWidget;
class QLabel;
namespace scene {
class VBox;
class MarginBox;
class ScrollBox;
}  // namespace scene
namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

struct ReadingModeState {
  ui::StyledPanel* mobile_reading_card = nullptr;                // MobileReadingCard
  scene::VBox* mobile_reading_card_vbox = nullptr;               // MobileReadingCardVBox
  scene::ScrollBox* mobile_narrative_scroll = nullptr;           // MobileNarrativeScroll
  scene::MarginBox* mobile_narrative_text_margin = nullptr;      // MobileNarrativeTextMargin
  QWidget* mobile_reading_button_spacer = nullptr;               // MobileReadingButtonSpacer
  ui::StyledButton* mobile_continue_button = nullptr;            // MobileEventContinueButton
  scene::MarginBox* mobile_choice_narrative_container = nullptr; // MobileChoiceNarrativeContainer
  QLabel* mobile_choice_narrative_label = nullptr;               // MobileChoiceNarrativeLabel

  // Before this tick a tap does not leave the reading phase again.
  qint64 mobile_event_reading_continue_suppress_until_ms = 0;
  bool _mobile_reading_press_active = false;
  bool _mobile_reading_press_moved = false;
  QPointF _mobile_reading_press_position;
  bool _mobile_reading_press_in_narrative_area = false;
  bool _mobile_reading_layout_resync_queued = false;
};
