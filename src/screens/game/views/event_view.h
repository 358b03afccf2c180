#pragma once
// The event view: stage, date and title, the speaker with the spoken line,
// the narrative, flavour and focus lines, the choice list and the result.

#include <QList>

#include "screens/game/scene/scene_nodes.h"
#include "ui/spaced_label.h"

namespace present {
struct EventTextsView;
}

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
  ui::SpacedLabel* narrative_label = nullptr;    // EventVBox/NarrativeLabel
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

  // Start-up: the name and the "?" in one row, the avatar and bubble styles,
  // the bubble's notch. border_width is the layout's border width.
  void build_speaker_header(int border_width);
  void style_speaker_header(int border_width);

  // Writes the texts and shows the stage line, tags, bubble and "?" they ask for.
  void set(const present::EventTextsView& view);
  // The controls the enter animation walks, in order: date, title, speaker
  // box, narrative, focus panel, choices.
  QList<QWidget*> enter_controls() const;
  // Fades the shown ones in one after another.
  void play_enter_animation();
  // The two spacers before the choices and between the bubble and the narrative.
  void update_choice_top_spacer(bool mobile_portrait);
  void update_dialogue_narrative_spacing(bool mobile_portrait, QWidget* reading_card);

 static void style_help_button(ui::StyledButton* button, int border_width, int font_px);

 Q_SIGNALS:
  // The "?" beside a visitor's name; the biography opens in the help popover.
  void bio_pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* bubble_notch_ = nullptr;
  ui::StyleBox avatar_box_;
  bool avatar_filtered_ = false;
};
