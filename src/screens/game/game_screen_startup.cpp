// What the screen wires once when it is made, the settings menu's own
// buttons, the per-frame polling of the web build, and the labels that follow
// the turn (the top bar's turn text, the event's date line).

#include <QPointer>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "platform/platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/about_author_popup.h"
#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/present/event_presenter.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "screens/save_modal/save_modal.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"

namespace {

// Puts `button` into the menu's column right after `after` (at the end when
// `after` is not in it).
void place_after(scene::VBox* column, QWidget* button, QWidget* after) {
  QVBoxLayout* box = column->box();
  // Removal comes first so that the index is counted without the button. Moving A after C in [A,
  // B, C] leaves [B, C], finds C at 1 and inserts at 2, giving [B, C, A]. For a button not yet in
  // the layout the removal does nothing.
  box->removeWidget(button);
  const int at = box->indexOf(after);
  box->insertWidget(at < 0 ? box->count() : at + 1, button);
}

// Takes the body font but keeps the pixel size the button was made with. The caller gets a button
// owned by `parent` but not yet in any layout; place_after does that.
ui::StyledButton* menu_button(QWidget* parent, const char* name, const QString& text) {
  ui::StyledButton* b = scene::button(nullptr, name, text);
  b->setParent(parent);
  QFont f = ui::FontLoader::body();
  // pixelSize() is -1 for a font sized in points, hence the fallback to 16.
  f.setPixelSize(b->font().pixelSize() > 0 ? b->font().pixelSize() : 16);
  b->setFont(f);
  return b;
}

}  // namespace

// Meant to run once per screen: it creates widgets, connects signals and registers a frame
// callback, so a second run would double them. Widgets and their wiring come first, then theme and
// layout, and the polling last.
void GameScreen::_start_up() {
  GameScene& s = scene_;
  s.ming_map_overlay->hide();

  // The screen-wide layers never take a press.
  for (QWidget* layer : {static_cast<QWidget*>(s.game_overlay), static_cast<QWidget*>(s.mobile_governance_background_mask),
                         static_cast<QWidget*>(s.mobile_event_reading_mask)})
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A fresh top-to-bottom gradient over the whole screen; the background
  // treatment sets its stops for the state each time it is applied. Until
  // then it reads as the landscape layouts' near-black wash.
  s.game_overlay->set_vertical_gradient(
      {{0.0, GAME_BACKGROUND_MASK_TOP}, {0.48, GAME_BACKGROUND_MASK_MID}, {1.0, GAME_BACKGROUND_MASK_BOTTOM}});
  // Both masks get their colour now and stay hidden, so that showing one later needs no further
  // setup.
  s.mobile_governance_background_mask->set_color(QColor::fromRgbF(0, 0, 0, 0.5f));
  s.mobile_governance_background_mask->hide();
  s.mobile_event_reading_mask->set_color(MOBILE_EVENT_READING_MASK_COLOR);
  s.mobile_event_reading_mask->hide();

  connect(s.save_btn, &QPushButton::clicked, this, &GameScreen::_on_save_pressed);
  connect(s.load_btn, &QPushButton::clicked, this, &GameScreen::_on_load_pressed);
  connect(s.music_btn, &QPushButton::clicked, this, &GameScreen::_on_music_toggle);

  // The menu's own buttons: orientation and size beside music, about after
  // fullscreen, close always last.
  SettingsMenu* menu = s.settings_popup;
  QWidget* menu_parent = menu->vbox;
  menu->screen_btn = menu_button(menu_parent, "ScreenButton",
                                 present::screen_orientation_text(GameState::instance().screen_landscape));
  // The label is read back from the state after the change, so it shows the value that was really
  // stored. With `this` as context, the connection ends with the screen.
  connect(menu->screen_btn, &QPushButton::clicked, this, [this] {
    GameState& state = GameState::instance();
    state.set_screen_orientation(!state.screen_landscape);
    scene_.settings_popup->screen_btn->setText(present::screen_orientation_text(state.screen_landscape));
  });
  // Made without text because the sync below writes to the button through the menu, and returns
  // early while this pointer is unset.
  menu->landscape_size_btn = menu_button(menu_parent, "LandscapeSizeButton", {});
  _sync_landscape_size_button_text();
  connect(menu->landscape_size_btn, &QPushButton::clicked, this, &GameScreen::_on_landscape_size_mode_pressed);
  // The order of these two calls matters: the size button is anchored to the orientation button,
  // which must already be in the column. The result is music, orientation, size; the other way
  // round, the size button would fall to the end.
  place_after(menu->vbox, menu->screen_btn, s.music_btn);
  place_after(menu->vbox, menu->landscape_size_btn, menu->screen_btn);
  connect(s.fullscreen_btn, &QPushButton::clicked, this, &GameScreen::_on_fullscreen_toggle);
  menu->about_author_btn = menu_button(menu_parent, "AboutAuthorButton", QStringLiteral("关于游戏"));
  connect(menu->about_author_btn, &QPushButton::clicked, this, &GameScreen::_show_about_author_popup);
  place_after(menu->vbox, menu->about_author_btn, s.fullscreen_btn);
  place_after(menu->vbox, s.close_settings_btn, nullptr);

  // Recorded before polling begins, so the first frame does not take the starting state for a
  // change.
  layout_state.fullscreen_was_active = _is_fullscreen_active();
  _refresh_fullscreen_button();

  s.flavor_panel->hide();
  // A default style box replaces whatever these panels had. The cast gives the list a single
  // element type, as the result panel is of a derived class.
  for (ui::StyledPanel* p : {s.stats_panel, s.attitudes_panel, s.tags_panel, s.archive_panel, s.items_panel,
                             static_cast<ui::StyledPanel*>(s.result_panel)})
    p->set_style_box(ui::StyleBox());
  s.result_changes_container->flow()->set_centred(true);
  s.result_tags_container->flow()->set_centred(true);

  for (QAbstractScrollArea* scroll : {static_cast<QAbstractScrollArea*>(s.governance_scroll),
                                      static_cast<QAbstractScrollArea*>(s.event_scroll), static_cast<QAbstractScrollArea*>(s.items_scroll),
                                      static_cast<QAbstractScrollArea*>(s.mobile_info_scroll), static_cast<QAbstractScrollArea*>(s.dangan_scroll),
                                      static_cast<QAbstractScrollArea*>(s.jushi_scroll)})
    ui::ScrollbarTheme::apply_to(scroll);
  // Hiding the bar leaves the scroll range intact, so the content can still be moved by dragging.
  s.items_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s.mobile_info_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // The chosen choice and the settlement, one card style for both; the next
  // button under them.
  s.result_panel->build_result_cards(ui::StyleBox::flat(ui::theme_color(QStringLiteral("bg_panel_weak")))
                                         .with_border(_responsive_border_width(), _result_card_border_color())
                                         .with_radius(2)
                                         .with_content(16, 16, 16, 16)
                                         .with_shadow(QColor::fromRgbF(0, 0, 0, 0.34f), 10));
  _build_left_panel_separators();

  // The speaker's name with its "?", and the header's look.
  s.event_scroll->build_speaker_header(_responsive_border_width());
  _apply_focus_panel_style();
  _apply_shell_grain_layers();

  // Each resource with its icon in a group that takes the presses.
  s.resource_bar->build_resource_groups(_is_mobile_portrait());
  s.topbar_rank->setMinimumHeight(32);
  s.topbar_rank->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);

  for (QAbstractScrollArea* scroll :
       {static_cast<QAbstractScrollArea*>(s.governance_scroll), static_cast<QAbstractScrollArea*>(s.event_scroll)}) {
    // Switched off in both directions, unlike the item and info columns above, where only the
    // vertical bar is.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  s.title_rule->set_separation(16);

  _start_up_reading_and_drags();

  _apply_dynamic_theme();
  // The font scaler learns the stored size mode before the first layout and the first font scaling
  // run.
  _sync_native_landscape_size_override();
  _apply_responsive_layout();
  // The web build's polling compares against this size. Stored right after the layout, it keeps
  // the first check from queuing another one unless the window has changed since.
  layout_state.last_responsive_window_size = _get_responsive_window_size();
  _refresh_music_button();
  _apply_native_mobile_font_scale();

  // Last, because the callback reads the fullscreen flag and window size stored above.
  ui::Frames::each_frame(this, [this](double dt) { _process_frame(dt); });
}

// The tab column and the pane apart by a thin upright line; in the situation
// and archive panes a shared thin rule under the first section.
void GameScreen::_build_left_panel_separators() {
  GameScene& s = scene_;
  const QColor weak = ui::theme_color(QStringLiteral("border_weak"));
  // The line is a real item of the shell's layout and takes one pixel of its width. Index 1 puts
  // it between the first item and the second.
  if (s.left_panel && s.left_panel->left_shell) {
    auto* line = new scene::ColorRect(s.left_panel->left_shell, weak);
    line->setObjectName(QStringLiteral("LeftShellSeparator"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setFixedWidth(1);
    s.left_panel->left_shell->box()->insertWidget(1, line);
  }
  for (scene::VBox* column : {s.jushi_vbox, s.dangan_vbox}) {
    // Either pane may be absent; the other still gets its rule.
    if (!column) continue;
    // The rule below counts as an item of its own, so the first two sections end up 24 above it
    // and 24 below it, 48 apart plus the rule itself.
    column->box()->setSpacing(24);
    auto* rule = new scene::HSeparator(column);
    rule->setObjectName(QStringLiteral("PaneSectionSeparator"));
    rule->set_color(weak);
    column->box()->insertWidget(1, rule);
  }
  if (s.attitudes_container) s.attitudes_container->box()->setSpacing(18);
}

// --- per frame --------------------------------------------------------------------

void GameScreen::_process_frame(double dt) {
  // Runs on every frame and every platform, so it must stay ahead of the early return further
  // down.
  _clamp_event_result_scroll_bottom();
  const bool web = Platform::instance().is_web();
  if (web) {
    // Time adds up until the threshold is reached, then restarts from zero with the excess
    // dropped. With frames of 0.03 the check runs on the third, at 0.09.
    layout_state.responsive_sync_elapsed += dt;
    if (layout_state.responsive_sync_elapsed >= 0.08) {
      layout_state.responsive_sync_elapsed = 0.0;
      const QSizeF size = _get_responsive_window_size();
      QSizeF& last = layout_state.last_responsive_window_size;
      // A size of 0 by 0 means none has been recorded yet; the current one becomes the baseline
      // without a new layout.
      if (last.isNull()) {
        last = size;
      } else if (std::abs(size.width() - last.width()) >= 1.0 || std::abs(size.height() - last.height()) >= 1.0) {
        // The baseline moves only when a layout is queued, so small changes add up: a width
        // growing by 0.6 twice is ignored the first time and acted on at 1.2.
        last = size;
        _queue_responsive_layout();
      }
    }
    layout_state.fullscreen_sync_elapsed += dt;
    // On the web the fullscreen state is looked at about four times a second, given dt in seconds;
    // elsewhere this return is never reached and the check runs on each frame.
    if (layout_state.fullscreen_sync_elapsed < 0.25) return;
    layout_state.fullscreen_sync_elapsed = 0.0;
  }
  const bool active = _is_fullscreen_active();
  // The button is touched only when the state flips, which also catches changes made without it.
  if (active != layout_state.fullscreen_was_active) {
    layout_state.fullscreen_was_active = active;
    _refresh_fullscreen_button();
  }
}

// --- the settings menu ------------------------------------------------------------

void GameScreen::_hide_settings_popup() {
  if (scene_.settings_popup) scene_.settings_popup->hide();
}

// The labels are brought up to date before the menu is placed, since its size depends on them.
// Raising it last puts it above its sibling widgets.
void GameScreen::_show_settings_popup() {
  SettingsMenu* menu = scene_.settings_popup;
  if (!menu) return;
  // Changed elsewhere since the menu was last open? Show what holds now.
  if (menu->screen_btn)
    menu->screen_btn->setText(present::screen_orientation_text(GameState::instance().screen_landscape));
  _sync_landscape_size_button_text();
  menu->show();
  // Sized for its labels as they read now (and as the font scaler grew them).
  menu->place(size());
  menu->raise();
}

void GameScreen::_sync_landscape_size_button_text() {
  // Does nothing until the menu has its size button, so it may be called at any time during setup.
  if (!scene_.settings_popup || !scene_.settings_popup->landscape_size_btn) return;
  scene_.settings_popup->landscape_size_btn->setText(
      present::landscape_size_text(GameState::instance().landscape_size_mode));
}

void GameScreen::_sync_native_landscape_size_override() {
  ui::NativeMobileFontScaler::set_landscape_size_mode_override(GameState::instance().landscape_size_mode);
}

// The order counts: the stored mode changes first, the old scaled overrides are dropped, and then
// the scaler and the label read the new mode. The layout comes last so that it works with all of
// these in place.
void GameScreen::_on_landscape_size_mode_pressed() {
  GameState::instance().cycle_landscape_size_mode();
  ui::NativeMobileFontScaler::reset_scaled_overrides(this);
  _sync_native_landscape_size_override();
  _sync_landscape_size_button_text();
  _apply_responsive_layout();
}

bool GameScreen::_is_fullscreen_active() const { return ui::fullscreen::is_active(); }

void GameScreen::_refresh_fullscreen_button() {
  scene_.fullscreen_btn->setText(_is_fullscreen_active() ? QStringLiteral("退出全屏") : QStringLiteral("网页全屏"));
  // Visibility follows whether fullscreen is offered at all, not whether it is active.
  scene_.fullscreen_btn->setVisible(ui::fullscreen::is_offered());
}

void GameScreen::_on_fullscreen_toggle() {
  // The result is stored at once, so _process_frame does not see the toggle as another change when
  // it next polls the same state.
  layout_state.fullscreen_was_active = ui::fullscreen::toggle();
  _refresh_fullscreen_button();
}

void GameScreen::_refresh_music_button() {
  scene_.music_btn->setText(GameState::instance().sound_on ? QStringLiteral("音乐：开") : QStringLiteral("音乐"));
}

void GameScreen::_on_music_toggle() {
  GameState& state = GameState::instance();
  // Changed in the state first, because the label is then read from there.
  state.set_music(!state.sound_on);
  _refresh_music_button();
}

// The screen restarts nothing itself; it closes the menu and leaves the rest to whoever listens to
// the signal.
void GameScreen::_on_restart_pressed() {
  _hide_settings_popup();
  Q_EMIT restart_requested();
}

void GameScreen::_on_save_pressed() {
  // Searched from the window, as the modal need not be a child of this screen. If there is none,
  // nothing happens and the settings menu stays open.
  if (auto* modal = window()->findChild<SaveModal*>()) {
    modal->open_save_mode();
    _hide_settings_popup();
  }
}

void GameScreen::_on_load_pressed() {
  // Same lookup and same outcome as for saving: the menu closes only once the modal has been
  // opened.
  if (auto* modal = window()->findChild<SaveModal*>()) {
    modal->open_load_mode();
    _hide_settings_popup();
  }
}

void GameScreen::_show_about_author_popup() {
  _hide_settings_popup();
  // A second one cannot open: the first one's dimmer covers the top bar.
  if (findChild<AboutAuthorPopup*>(QString::fromLatin1(AboutAuthorPopup::NAME), Qt::FindDirectChildrenOnly)) return;
  // Native landscape is tested first, then portrait; whatever matches neither gets the desktop
  // variant.
  const AboutAuthorPopup::Variant variant = _is_native_mobile_landscape() ? AboutAuthorPopup::Variant::NativePhoneLandscape
                                            : _is_mobile_portrait()        ? AboutAuthorPopup::Variant::Portrait
                                                                           : AboutAuthorPopup::Variant::Desktop;
  // No pointer is kept. The popup belongs to the screen as its child, and the lookup above finds
  // it again by name.
  new AboutAuthorPopup(this, variant);
}

bool GameScreen::_is_blocking_modal_open() const {
  // isHidden() looks at the menu's own flag alone, so an open menu counts even while a parent is
  // not shown. The group check below uses isVisible(), which needs the ancestors shown too.
  if (scene_.settings_popup && !scene_.settings_popup->isHidden()) return true;
  // Any overlay of the group shown with all its ancestors, wherever it hangs.
  for (const QWidget* w : findChildren<QWidget*>())
    if (w->property(overlays::BLOCKING_MODAL_GROUP).toBool() && w->isVisible()) return true;
  // Asked separately because it is looked up in the whole window, beyond this screen's children.
  // When a modal exists, its state is the final answer.
  if (const SaveModal* modal = window()->findChild<SaveModal*>()) return !modal->isHidden();
  return false;
}

// Fullscreen is the exception among these buttons: it is shown only where it is offered, and
// hidden otherwise.
void GameScreen::_show_menu_buttons() {
  GameScene& s = scene_;
  for (QWidget* b : {static_cast<QWidget*>(s.music_btn), static_cast<QWidget*>(s.save_btn),
                     static_cast<QWidget*>(s.load_btn)})
    if (b) b->show();
  if (s.settings_popup && s.settings_popup->screen_btn) s.settings_popup->screen_btn->show();
  if (s.fullscreen_btn) s.fullscreen_btn->setVisible(ui::fullscreen::is_offered());
}

void GameScreen::_update_settings_popup_layout(bool mobile_portrait) {
  if (!scene_.settings_popup) return;
  // Portrait wins over the native landscape test, which is asked only when `mobile_portrait` is
  // false.
  const SettingsMenu::Sizing sizing = mobile_portrait                 ? SettingsMenu::Sizing::PhonePortrait
                                      : _is_native_mobile_landscape() ? SettingsMenu::Sizing::NativePhoneLandscape
                                                                      : SettingsMenu::Sizing::Other;
  scene_.settings_popup->update_layout(sizing, size());
}

// --- labels that follow the turn -----------------------------------------------------

QString GameScreen::_get_topbar_turn_label() {
  GameState& state = GameState::instance();
  // A negative index means no card is active. The label is then built from an empty map, and the
  // card lookup is never given that index.
  const int card = flow_->active_card_index();
  return present::EventPresenter::topbar_turn_label(state, card >= 0 ? state.get_month_card_event(card) : QCborMap());
}

void GameScreen::_sync_topbar_turn_label() { scene_.topbar_turn->setText(_get_topbar_turn_label()); }

// Outside governance mode, portrait and the "reading" phase are enough. In governance mode a card
// must be active as well: index 0 passes, -1 does not.
bool GameScreen::_is_mobile_event_reading_active() const {
  return _is_mobile_portrait() && mobile_event_phase == QLatin1String("reading") &&
         (!GameState::instance().is_governance_mode() || flow_->active_card_index() >= 0);
}

void GameScreen::_sync_event_date_label_visibility() {
  QLabel* date = scene_.event_date_label;
  // The label's present text is one of the inputs for the new one, so it must not be cleared
  // beforehand.
  date->setText(present::EventPresenter::date_label_text(date->text(), GameState::instance().get_current_year_str()));
  // Decided after the text is set, because it depends on the new text. A label holding nothing but
  // spaces counts as empty and stays hidden.
  date->setVisible(_is_mobile_event_reading_active() && !date->text().trimmed().isEmpty());
}

