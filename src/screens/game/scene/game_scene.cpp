/*
 * Builds the widget tree of the game screen in one pass and keeps pointers to its parts. Some
 * containers are made here, while larger views build their own insides and have their inner
 * widgets copied into members of the scene. Other code can thus reach a nested label directly,
 * without knowing which view holds it. The order of the statements counts twice: a view must exist
 * before its pointers are read, and the order of creation settles both stacking on the screen and
 * position in the rows and columns.
 */
#include "screens/game/scene/game_scene.h"

#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/top_bar_view.h"

// Every member is assigned afresh, so a second call would point them all at a new tree. The copied
// pointers are plain aliases: they are good only while the view they came from lives and keeps the
// same inner widgets.
void GameScene::build(QWidget* screen) {
  // Layers over the whole screen, free of any layout.
  game_background = scene::make<scene::TextureRect>(screen, "Background");
  // Made after the background, because Qt stacks a newer sibling above the older ones. The masks
  // follow for the same reason, and all of them come before the main column so that they stay
  // behind it.
  game_overlay = scene::make<scene::TextureRect>(screen, "Overlay");
  // Qt then delivers mouse events as if the widget were not there, so a layer covering the whole
  // screen takes no clicks. Both masks need the same.
  game_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  mobile_governance_background_mask = scene::make<scene::ColorRect>(screen, "MobileGovernanceBackgroundMask");
  mobile_governance_background_mask->setAttribute(Qt::WA_TransparentForMouseEvents);
  // An explicit hide lasts when the screen itself is shown, so the mask stays away until something
  // shows it by name.
  mobile_governance_background_mask->hide();
  mobile_event_reading_mask = scene::make<scene::ColorRect>(screen, "MobileEventReadingMask");
  mobile_event_reading_mask->setAttribute(Qt::WA_TransparentForMouseEvents);
  mobile_event_reading_mask->hide();

  // The one column that holds the regular interface, from top to bottom: top bar, main layout,
  // mobile info panel and mobile tabs.
  main_vbox = scene::make<scene::VBox>(screen, "MainVBox");
  top_bar = scene::make<TopBarView>(main_vbox, "TopBar");
  topbar_rank = top_bar->topbar_rank;
  topbar_turn = top_bar->topbar_turn;
  // The resource bar sits one level deeper, inside the top bar, so its own pointer has to be taken
  // before the labels are read through it.
  resource_bar = top_bar->resource_bar;
  silver_label = resource_bar->silver_label;
  grain_label = resource_bar->grain_label;
  bingyong_label = resource_bar->bingyong_label;
  pop_label = resource_bar->pop_label;
  refugee_label = resource_bar->refugee_label;
  settings_btn = top_bar->settings_btn;

  main_layout = scene::make<scene::HBox>(main_vbox, "Layout");
  // Gives the middle row the height that the bars leave over. It must follow the creation of the
  // row, since a box layout can set a stretch only for a widget it already holds.
  main_vbox->box()->setStretchFactor(main_layout, 1);
  // Made before the centre panel, which places it first in the row.
  left_panel = scene::make<LeftPanelView>(main_layout, "LeftPanel");
  left_tabs = left_panel->left_tabs;
  jushi_tab = left_panel->jushi_tab;
  dangan_tab = left_panel->dangan_tab;
  daoju_tab = left_panel->daoju_tab;
  left_content_margin = left_panel->left_content_margin;
  desktop_pane_stack = left_panel->desktop_pane_stack;

  // From here on each pane is fetched from the left panel first and its parts are then read
  // through it; moving a part above its pane would read through a pointer not yet set.
  jushi_pane = left_panel->jushi_pane;
  jushi_scroll = jushi_pane->jushi_scroll;
  jushi_vbox = jushi_pane->jushi_vbox;
  stats_section = jushi_pane->stats_section;
  stats_title = jushi_pane->stats_title;
  stats_panel = jushi_pane->stats_panel;
  stats_container = jushi_pane->stats_container;
  attitudes_section = jushi_pane->attitudes_section;
  attitudes_title = jushi_pane->attitudes_title;
  attitudes_panel = jushi_pane->attitudes_panel;
  attitudes_container = jushi_pane->attitudes_container;

  dangan_pane = left_panel->dangan_pane;
  dangan_scroll = dangan_pane->dangan_scroll;
  dangan_vbox = dangan_pane->dangan_vbox;
  tags_panel = dangan_pane->tags_panel;
  tags_content_margin = dangan_pane->tags_content_margin;
  tags_container = dangan_pane->tags_container;
  archive_panel = dangan_pane->archive_panel;
  archive_content_margin = dangan_pane->archive_content_margin;
  archive_info_container = dangan_pane->archive_info_container;

  daoju_pane = left_panel->daoju_pane;
  items_title = daoju_pane->items_title;
  items_panel = daoju_pane->items_panel;
  items_scroll = daoju_pane->items_scroll;
  items_info_container = daoju_pane->items_info_container;

  center_panel = scene::panel(main_layout, "CenterPanel");
  // The centre takes the spare width, as the left panel is given no stretch here.
  main_layout->box()->setStretchFactor(center_panel, 1);
  center_margin = scene::make<scene::MarginBox>(center_panel, "CenterMargin");
  center_margin->set_margins(48, 24, 48, 24);
  // The month overview and the event view below share this one margin box. Neither is hidden here,
  // so build() does not settle which of them the player sees.
  governance_scroll = scene::make<MonthOverviewView>(center_margin, "GovernanceScroll");
  governance_vbox = governance_scroll->governance_vbox;
  governance_stage_label = governance_scroll->governance_stage_label;
  governance_turn_label = governance_scroll->governance_turn_label;
  // The city name, locate button and grid belong to this bar and not to the overview itself, hence
  // the extra step.
  city_stats_bar = governance_scroll->city_stats_bar;
  city_name_title = city_stats_bar->city_name_title;
  locate_city_button = city_stats_bar->locate_city_button;
  city_stats_grid = city_stats_bar->city_stats_grid;
  action_points_row = governance_scroll->action_points_row;
  action_points_value = governance_scroll->action_points_value;
  month_cards_container = governance_scroll->month_cards_container;

  event_scroll = scene::make<EventView>(center_margin, "ScrollOuter");
  event_vbox = event_scroll->event_vbox;
  stage_label = event_scroll->stage_label;
  event_date_label = event_scroll->event_date_label;
  event_title_label = event_scroll->event_title_label;
  title_rule = event_scroll->title_rule;
  speaker_bubble = event_scroll->speaker_bubble;
  speaker_avatar = event_scroll->speaker_avatar;
  speaker_name = event_scroll->speaker_name;
  speaker_role = event_scroll->speaker_role;
  speaker_faction = event_scroll->speaker_faction;
  speaker_line = event_scroll->speaker_line;
  narrative_label = event_scroll->narrative_label;
  flavor_panel = event_scroll->flavor_panel;
  flavor_label = event_scroll->flavor_label;
  focus_panel = event_scroll->focus_panel;
  focus_label = event_scroll->focus_label;
  choices_container = event_scroll->choices_container;
  // The result panel comes from the event view, not from the centre panel, so it can only be read
  // once event_scroll exists.
  result_panel = event_scroll->result_panel;
  result_title = result_panel->result_title;
  chosen_choice_box = result_panel->chosen_choice_box;
  chosen_choice_title = result_panel->chosen_choice_title;
  chosen_choice_desc = result_panel->chosen_choice_desc;
  result_comment = result_panel->result_comment;
  result_changes_container = result_panel->result_changes_container;
  result_items_container = result_panel->result_items_container;
  result_tags_container = result_panel->result_tags_container;
  next_button = result_panel->next_button;

  // Added after the main layout, so it stands below it and above the tabs.
  mobile_info_panel = scene::make<MobileInfoPanelView>(main_vbox, "MobileInfoPanel");
  mobile_info_margin = mobile_info_panel->mobile_info_margin;
  mobile_info_scroll = mobile_info_panel->mobile_info_scroll;
  mobile_info_host = mobile_info_panel->mobile_info_host;
  // A hidden widget takes no room in a Qt box layout, so the main layout gets the full height
  // while this panel and the tabs are hidden.
  mobile_info_panel->hide();
  mobile_bottom_tabs = scene::make<MobileTabsView>(main_vbox, "MobileBottomTabs");
  mobile_jushi_tab = mobile_bottom_tabs->mobile_jushi_tab;
  mobile_dangan_tab = mobile_bottom_tabs->mobile_dangan_tab;
  mobile_daoju_tab = mobile_bottom_tabs->mobile_daoju_tab;
  mobile_bottom_tabs->hide();

  // A child of the screen and not of the column, so it floats free of the layout, and being newer
  // it lies above the whole interface.
  settings_popup = scene::make<SettingsMenu>(screen, "SettingsPopup");
  music_btn = settings_popup->music_btn;
  save_btn = settings_popup->save_btn;
  load_btn = settings_popup->load_btn;
  restart_btn = settings_popup->restart_btn;
  fullscreen_btn = settings_popup->fullscreen_btn;
  close_settings_btn = settings_popup->close_settings_btn;

  // Made last and therefore topmost, above the settings popup as well. A further layer added after
  // it would cover the map.
  ming_map_overlay = scene::make<MapOverlay>(screen, "MingMapOverlay");
  ming_map_dimmer = ming_map_overlay->ming_map_dimmer;
  ming_map_panel = ming_map_overlay->ming_map_panel;
  ming_map_close_button = ming_map_overlay->ming_map_close_button;
  ming_map_reset_zoom_button = ming_map_overlay->ming_map_reset_zoom_button;
  ming_map_frame = ming_map_overlay->ming_map_frame;
  ming_map_viewport = ming_map_overlay->ming_map_viewport;
  ming_map_zoom_root = ming_map_overlay->ming_map_zoom_root;
  ming_map_base = ming_map_overlay->ming_map_base;
  ming_map_marker_layer = ming_map_overlay->ming_map_marker_layer;
}
