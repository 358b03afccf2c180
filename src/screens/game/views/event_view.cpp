#include "screens/game/views/event_view.h"

#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/result_panel_view.h"

EventView::EventView(QWidget* parent) : scene::ScrollBox(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  event_vbox = scene::make<scene::VBox>(this, "EventVBox");
  event_vbox->box()->setSpacing(12);
  title_group = scene::make<scene::VBox>(event_vbox, "TitleGroup");
  stage_label = scene::label(title_group, "StageLabel");
  event_date_label = scene::label(title_group, "EventDateLabel");
  event_title_label = scene::label(title_group, "EventTitle", true);
  title_rule = scene::make<scene::HSeparator>(event_vbox, "TitleRule");
  speaker_box = scene::make<scene::VBox>(event_vbox, "SpeakerBox");
  speaker_header = scene::make<scene::HBox>(speaker_box, "SpeakerHeader");
  speaker_avatar = scene::label(speaker_header, "SpeakerAvatar");
  speaker_meta = scene::make<scene::VBox>(speaker_header, "SpeakerMeta");
  speaker_header->box()->addStretch(1);
  speaker_name = scene::label(speaker_meta, "SpeakerName");
  speaker_tags = scene::make<scene::HBox>(speaker_meta, "SpeakerTags");
  speaker_role = scene::label(speaker_tags, "SpeakerRole");
  speaker_faction = scene::label(speaker_tags, "SpeakerFaction");
  speaker_tags->box()->addStretch(1);
  speaker_bubble = scene::panel(speaker_box, "SpeakerBubble");
  speaker_line = scene::label(speaker_bubble, "SpeakerLine", true);
  narrative_label = scene::label(event_vbox, "NarrativeLabel", true);
  flavor_panel = scene::panel(event_vbox, "FlavorPanel");
  flavor_label = scene::label(flavor_panel, "FlavorLabel", true);
  flavor_panel->hide();
  focus_panel = scene::panel(event_vbox, "FocusPanel");
  focus_label = scene::label(focus_panel, "FocusLabel", true);
  choices_container = scene::make<ChoiceListView>(event_vbox, "ChoicesVBox");
  result_panel = scene::make<ResultPanelView>(event_vbox, "ResultPanel");
  result_panel->hide();
  event_vbox->box()->addStretch(1);
}
