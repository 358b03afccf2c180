#include "screens/game/game_screen.h"

#include <QResizeEvent>

#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/save_manager.h"
#include "screens/game/present/placeholders.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/refresh_request.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/resource_tooltip_controller.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/top_bar_view.h"
#include "screens/main/screen_colors.h"
#include "ui/font_loader.h"

GameScreen::GameScreen(QWidget* parent)
    : QWidget(parent),
      DIANSHI_SYMBOL_FONT(ui::FontLoader::title()),
      MOBILE_EVENT_TITLE_BOLD_FONT(ui::FontLoader::serif_bold()) {
  setObjectName(QStringLiteral("GameScreen"));
  screens::paint_dark_page(this);
  scene_.build(this);
  // The controllers exist before anything is wired, so no handler meets an empty one.
  _dianshi = new DianshiController(this);
  _tooltips = new ResourceTooltipController(this);
  refresh_ = new RefreshRequest([this] { _refresh_views(); }, this);
  autosave_ = std::make_unique<SaveManagerAutosave>(SaveManager::instance());
  flow_ = std::make_unique<TurnFlow>(GameState::instance(), autosave_.get());
  // A pressed choice is resolved on the event as shown, placeholders filled.
  flow_->set_event_filler([](QCborMap& event) { event = present::Placeholders::for_event(GameState::instance()).apply(event); });
  _apply_serif_fonts_to_all_labels_and_buttons();
  _wire();
  _start_up();
  _switch_left_tab(current_left_tab);
  _show_event_view(true);
}

GameScreen::~GameScreen() {
  // The items overlay and the cards lie on the window and ask the screen for items.
  _close_item_layers();
  // The nodes go after this body: nothing may call back into the screen.
  if (scene_.narrative_label) scene_.narrative_label->removeEventFilter(this);
  for (QObject* f : findChildren<TouchDragForwarder*>(QString(), Qt::FindDirectChildrenOnly)) delete f;
}

void GameScreen::_wire() {
  connect(scene_.top_bar, &TopBarView::rank_pressed, this, &GameScreen::show_rank_tree_requested);
  connect(scene_.top_bar, &TopBarView::settings_pressed, this, &GameScreen::_show_settings_popup);
  connect(scene_.close_settings_btn, &QPushButton::clicked, this, &GameScreen::_hide_settings_popup);
  connect(scene_.restart_btn, &QPushButton::clicked, this, &GameScreen::_on_restart_pressed);
  connect(scene_.left_panel, &LeftPanelView::tab_pressed, this, &GameScreen::_switch_left_tab);
  connect(scene_.mobile_bottom_tabs, &MobileTabsView::tab_pressed, this, &GameScreen::_switch_left_tab);
  connect(scene_.choices_container, &ChoiceListView::choice_pressed, this, &GameScreen::_on_choice_selected);
  connect(scene_.governance_scroll, &MonthOverviewView::card_pressed, this, &GameScreen::_on_month_card_pressed);
  connect(scene_.result_panel, &ResultPanelView::next_pressed, this, &GameScreen::_on_next_pressed);
  connect(&GameState::instance(), &GameState::state_changed, this, &GameScreen::_refresh_panels);
  connect(scene_.resource_bar, &ResourceBarView::resource_pressed, this, &GameScreen::_on_resource_pressed);
  connect(&GameState::instance(), &GameState::theme_changed, this, &GameScreen::_on_theme_changed);
  _wire_map_and_items();
}

void GameScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  game_layout::fill_screen(scene_, event->size());
  _ensure_input_handler();
  _queue_responsive_layout();
}

QString GameScreen::shown_title() const {
  return scene_.event_scroll->isHidden() ? scene_.governance_turn_label->text() : scene_.event_title_label->text();
}

void GameScreen::_reset_transient_overlays_for_game_entry() {
  _hide_settings_popup();
  _close_ming_map_overlay();
  _close_item_layers();
  _tooltips->_clear_resource_tooltips();
  // A check or an examination left open belongs to the run that is leaving.
  _dianshi->close_all();
  if (auto* dice_overlay = findChild<overlays::DiceOverlay*>(QString::fromLatin1(overlays::DiceOverlay::NAME),
                                                            Qt::FindDirectChildrenOnly))
    dice_overlay->close_renamed(QString::fromLatin1(overlays::DiceOverlay::CLOSING_NAME));
}

// --- entry points ---------------------------------------------------------------

// An ended run takes no press either, until the player comes back to the choices.
bool GameScreen::_choice_in_progress() const { return flow_->resolving() || flow_->ended(); }
int GameScreen::governance_active_card_index() const { return flow_->active_card_index(); }

void GameScreen::start_game() {
  _hide_settings_popup();
  _reset_transient_overlays_for_game_entry();
  _apply_responsive_layout();
  current_left_tab = QStringLiteral("jushi");
  _switch_left_tab(current_left_tab);
  _refresh_panels();
  // No month card open; the overview in governance, else the current event.
  _show_step(flow_->start());
}

void GameScreen::resume_from_load() {
  GameState::instance().set_theme(QStringLiteral("dark"));
  _reset_transient_overlays_for_game_entry();
  start_game();
  // Once more after the loaded run is on screen.
  _queue_responsive_layout();
}

void GameScreen::resume_from_back_to_choices() {
  // A month card that was being played stays the active one.
  _show_step(flow_->back_to_choices());
}
