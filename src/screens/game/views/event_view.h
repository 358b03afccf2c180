#pragma once
// The event view: stage, date and title, the speaker with the spoken line,
// the narrative, flavour and focus lines, the choice list and the result.

#include "screens/game/scene/scene_nodes.h"

class ChoiceListView;
class ResultPanelView;

class EventView : public scene::ScrollBox {
  Q_OBJECT
 public:
  explicit EventView(QWidget* parent = nullptr);

  scene::VBox* event_vbox = nullptr;             // EventVBox
  scene::VBox* title_group = nullptr;            // EventVBox/TitleGroup
  QLabel* stage_label = nullptr;                 // TitleGroup/StageLabel
  QLabel* event_date_label = nullptr;            // TitleGroup/EventDateLabel
  QLabel* event_title_label = nullptr;           // TitleGroup/EventTitle
  scene::HSeparator* title_rule = nullptr;       // EventVBox/TitleRule
  scene::VBox* speaker_box = nullptr;            // EventVBox/SpeakerBox
  scene::HBox* speaker_header = nullptr;         // SpeakerBox/SpeakerHeader
  QLabel* speaker_avatar = nullptr;              // SpeakerHeader/SpeakerAvatar
  scene::VBox* speaker_meta = nullptr;           // SpeakerHeader/SpeakerMeta
  QLabel* speaker_name = nullptr;                // SpeakerMeta/SpeakerName
  scene::HBox* speaker_tags = nullptr;           // SpeakerMeta/SpeakerTags
  QLabel* speaker_role = nullptr;                // SpeakerTags/SpeakerRole
  QLabel* speaker_faction = nullptr;             // SpeakerTags/SpeakerFaction
  ui::StyledPanel* speaker_bubble = nullptr;     // SpeakerBox/SpeakerBubble
  QLabel* speaker_line = nullptr;                // SpeakerBubble/SpeakerLine
  QLabel* narrative_label = nullptr;             // EventVBox/NarrativeLabel
  ui::StyledPanel* flavor_panel = nullptr;       // EventVBox/FlavorPanel
  QLabel* flavor_label = nullptr;                // FlavorPanel/FlavorLabel
  ui::StyledPanel* focus_panel = nullptr;        // EventVBox/FocusPanel
  QLabel* focus_label = nullptr;                 // FocusPanel/FocusLabel
  ChoiceListView* choices_container = nullptr;   // EventVBox/ChoicesVBox
  ResultPanelView* result_panel = nullptr;       // EventVBox/ResultPanel

  // The "?" beside the speaker's name, built at start-up, and the biography
  // it shows.
  ui::StyledButton* visitor_bio_btn = nullptr;
  QString current_bio_text;
};
