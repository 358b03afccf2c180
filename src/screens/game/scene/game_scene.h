#pragma once
// Every node of the game screen's scene, built once in code under its node
// name and reached through these members afterwards: start-up and the layout
// move many nodes, so nothing looks them up by path later. The regions are
// the view classes that own their nodes; the members below are copied from
// them so every part of the screen reaches any node by its one name.
//
// Tree (each name is the node's objectName):
//   Background, Overlay, MobileGovernanceBackgroundMask, MobileEventReadingMask
//   MainVBox/TopBar                 TopBarView (resources: ResourceBarView)
//   MainVBox/Layout/LeftPanel       LeftPanelView (panes: Situation, Archive, Items)
//   MainVBox/Layout/CenterPanel/CenterMargin/GovernanceScroll   MonthOverviewView
//   MainVBox/Layout/CenterPanel/CenterMargin/ScrollOuter        EventView
//   MainVBox/MobileInfoPanel        MobileInfoPanelView
//   MainVBox/MobileBottomTabs       MobileTabsView
//   SettingsPopup                   SettingsMenu
//   MingMapOverlay                  MapOverlay

#include <QLabel>

#include "screens/game/scene/scene_nodes.h"
#include "ui/spaced_label.h"

class TopBarView;
class ResourceBarView;
class LeftPanelView;
class SituationPaneView;
class ArchivePaneView;
class ItemsPaneView;
class MobileInfoPanelView;
class MobileTabsView;
class MonthOverviewView;
class CityPanelView;
class EventView;
class ChoiceListView;
class ResultPanelView;
class SettingsMenu;
class MapOverlay;

struct GameScene {
  // --- direct children of the screen ---
  scene::TextureRect* game_background = nullptr;                 // Background
  scene::TextureRect* game_overlay = nullptr;                    // Overlay
  scene::ColorRect* mobile_governance_background_mask = nullptr; // MobileGovernanceBackgroundMask
  scene::ColorRect* mobile_event_reading_mask = nullptr;         // MobileEventReadingMask
  scene::VBox* main_vbox = nullptr;                              // MainVBox
  SettingsMenu* settings_popup = nullptr;                        // SettingsPopup
  MapOverlay* ming_map_overlay = nullptr;                        // MingMapOverlay

  // --- top bar ---
  TopBarView* top_bar = nullptr;
  ui::StyledButton* topbar_rank = nullptr;
  QLabel* topbar_turn = nullptr;
  ResourceBarView* resource_bar = nullptr;
  QLabel* silver_label = nullptr;
  QLabel* grain_label = nullptr;
  QLabel* bingyong_label = nullptr;
  QLabel* pop_label = nullptr;
  QLabel* refugee_label = nullptr;
  ui::StyledButton* settings_btn = nullptr;

  // --- main layout and left panel ---
  scene::HBox* main_layout = nullptr;  // MainVBox/Layout
  LeftPanelView* left_panel = nullptr;
  scene::VBox* left_tabs = nullptr;
  ui::StyledButton* jushi_tab = nullptr;
  ui::StyledButton* dangan_tab = nullptr;
  ui::StyledButton* daoju_tab = nullptr;
  scene::MarginBox* left_content_margin = nullptr;
  QWidget* desktop_pane_stack = nullptr;

  // --- the situation pane ---
  SituationPaneView* jushi_pane = nullptr;
  scene::ScrollBox* jushi_scroll = nullptr;
  scene::VBox* jushi_vbox = nullptr;
  scene::VBox* stats_section = nullptr;
  QLabel* stats_title = nullptr;
  ui::StyledPanel* stats_panel = nullptr;
  scene::VBox* stats_container = nullptr;
  scene::VBox* attitudes_section = nullptr;
  QLabel* attitudes_title = nullptr;
  ui::StyledPanel* attitudes_panel = nullptr;
  scene::VBox* attitudes_container = nullptr;

  // --- the archive pane ---
  ArchivePaneView* dangan_pane = nullptr;
  scene::ScrollBox* dangan_scroll = nullptr;
  scene::VBox* dangan_vbox = nullptr;
  ui::StyledPanel* tags_panel = nullptr;
  scene::MarginBox* tags_content_margin = nullptr;
  scene::FlowBox* tags_container = nullptr;
  ui::StyledPanel* archive_panel = nullptr;
  scene::MarginBox* archive_content_margin = nullptr;
  scene::VBox* archive_info_container = nullptr;

  // --- the items pane ---
  ItemsPaneView* daoju_pane = nullptr;
  QLabel* items_title = nullptr;
  ui::StyledPanel* items_panel = nullptr;
  scene::ScrollBox* items_scroll = nullptr;
  scene::VBox* items_info_container = nullptr;

  // --- phone info panel and bottom tabs ---
  MobileInfoPanelView* mobile_info_panel = nullptr;
  scene::MarginBox* mobile_info_margin = nullptr;
  scene::ScrollBox* mobile_info_scroll = nullptr;
  QWidget* mobile_info_host = nullptr;
  MobileTabsView* mobile_bottom_tabs = nullptr;
  ui::StyledButton* mobile_jushi_tab = nullptr;
  ui::StyledButton* mobile_dangan_tab = nullptr;
  ui::StyledButton* mobile_daoju_tab = nullptr;

  // --- centre panel ---
  ui::StyledPanel* center_panel = nullptr;
  scene::MarginBox* center_margin = nullptr;  // CenterMargin

  // --- the month overview ---
  MonthOverviewView* governance_scroll = nullptr;
  scene::VBox* governance_vbox = nullptr;
  QLabel* governance_stage_label = nullptr;
  QLabel* governance_turn_label = nullptr;
  CityPanelView* city_stats_bar = nullptr;
  QLabel* city_name_title = nullptr;
  ui::StyledButton* locate_city_button = nullptr;
  scene::GridBox* city_stats_grid = nullptr;
  scene::HBox* action_points_row = nullptr;
  QLabel* action_points_value = nullptr;
  scene::FlowBox* month_cards_container = nullptr;

  // --- the event view ---
  EventView* event_scroll = nullptr;
  scene::VBox* event_vbox = nullptr;
  QLabel* stage_label = nullptr;
  QLabel* event_date_label = nullptr;
  QLabel* event_title_label = nullptr;
  scene::HSeparator* title_rule = nullptr;
  ui::StyledPanel* speaker_bubble = nullptr;
  QLabel* speaker_avatar = nullptr;
  QLabel* speaker_name = nullptr;
  QLabel* speaker_role = nullptr;
  QLabel* speaker_faction = nullptr;
  QLabel* speaker_line = nullptr;
  ui::SpacedLabel* narrative_label = nullptr;
  ui::StyledPanel* flavor_panel = nullptr;
  QLabel* flavor_label = nullptr;
  ui::StyledPanel* focus_panel = nullptr;
  QLabel* focus_label = nullptr;
  ChoiceListView* choices_container = nullptr;
  ResultPanelView* result_panel = nullptr;
  QLabel* result_title = nullptr;
  ui::StyledPanel* chosen_choice_box = nullptr;
  QLabel* chosen_choice_title = nullptr;
  QLabel* chosen_choice_desc = nullptr;
  QLabel* result_comment = nullptr;
  scene::FlowBox* result_changes_container = nullptr;
  scene::VBox* result_items_container = nullptr;
  scene::FlowBox* result_tags_container = nullptr;
  ui::StyledButton* next_button = nullptr;

  // --- the settings popup ---
  ui::StyledButton* music_btn = nullptr;
  ui::StyledButton* save_btn = nullptr;
  ui::StyledButton* load_btn = nullptr;
  ui::StyledButton* restart_btn = nullptr;
  ui::StyledButton* fullscreen_btn = nullptr;
  ui::StyledButton* close_settings_btn = nullptr;

  // --- the map overlay ---
  scene::ColorRect* ming_map_dimmer = nullptr;
  ui::StyledPanel* ming_map_panel = nullptr;
  ui::StyledButton* ming_map_close_button = nullptr;
  ui::StyledButton* ming_map_reset_zoom_button = nullptr;
  ui::StyledPanel* ming_map_frame = nullptr;
  QWidget* ming_map_viewport = nullptr;
  QWidget* ming_map_zoom_root = nullptr;
  scene::TextureRect* ming_map_base = nullptr;
  QWidget* ming_map_marker_layer = nullptr;

  // Builds every node under screen, in drawing order (later children above).
  void build(QWidget* screen);
};
