// The responsive pass: the screen decides its mode afresh, builds the portrait
// or the desktop arrangement, and redraws what is on screen only when the
// window has flipped between portrait and landscape. A burst of resizes
// coalesces into one pass two frames after the frame that asked.

#include <QPointer>
#include <QScrollBar>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "screens/game/game_screen.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/result_panel_view.h"
#include "ui/frames.h"
#include "ui/native_mobile_font_scaler.h"

void GameScreen::_apply_responsive_layout() {
  LayoutPassState& st = layout_state;
  ++st.pass_count;
  st.last_responsive_window_size = _get_responsive_window_size();
  const bool portrait = _is_mobile_portrait();
  // Only a flip between portrait and landscape redraws the content; the
  // landscape modes share one arrangement.
  const bool changed = st.had_responsive_layout_pass && portrait != st.last_mobile_portrait_layout;
  if (portrait)
    _apply_mobile_portrait_layout();
  else
    _apply_desktop_landscape_layout();
  if (changed) _refresh_content_for_responsive_change();
  st.last_mobile_portrait_layout = portrait;
  st.had_responsive_layout_pass = true;
  _sync_mobile_tab_labels();
  _queue_mobile_pixel_snap();
  _apply_native_mobile_font_scale();
  _update_items_expand_button();
  if (portrait) _close_items_overlay();
}

void GameScreen::_queue_responsive_layout() {
  if (layout_state.responsive_layout_pending) return;
  layout_state.responsive_layout_pending = true;
  QPointer<GameScreen> self(this);
  FrameScheduler::defer(this, [self] {
    if (!self) return;
    ui::Frames::after_frames(self, 2, [self] {
      if (self) self->_apply_responsive_layout_after_resize();
    });
  });
}

void GameScreen::_apply_responsive_layout_after_resize() {
  layout_state.responsive_layout_pending = false;
  _apply_responsive_layout();
}

void GameScreen::_refresh_content_for_responsive_change() {
  GameState& state = GameState::instance();
  _refresh_panels();
  if (state.is_governance_mode() && governance_active_card_index() < 0 && !scene_.governance_scroll->isHidden()) {
    _show_governance_overview(false);
    return;
  }
  if (scene_.event_scroll->isHidden()) return;
  // A result on screen stays: drawing the event again would offer its
  // choices a second time.
  if (state.showing_result) {
    _apply_mobile_event_phase_visibility();
    _apply_chosen_choice_text_layout();
    if (_is_mobile_portrait()) _apply_mobile_event_width_constraints();
    return;
  }
  _render_event_inner();
}

void GameScreen::_switch_left_tab(const QString& tab_id) {
  current_left_tab = tab_id;
  scene_.jushi_pane->setVisible(tab_id == QLatin1String("jushi"));
  scene_.dangan_pane->setVisible(tab_id == QLatin1String("dangan"));
  scene_.daoju_pane->setVisible(tab_id == QLatin1String("daoju"));
  _apply_tab_style(scene_.jushi_tab, tab_id == QLatin1String("jushi"));
  _apply_tab_style(scene_.dangan_tab, tab_id == QLatin1String("dangan"));
  _apply_tab_style(scene_.daoju_tab, tab_id == QLatin1String("daoju"));
  // The style sets the tabs' desktop size; held sideways on a phone they
  // are grown again at once, not at the next refresh.
  for (QWidget* tab : {static_cast<QWidget*>(scene_.jushi_tab), static_cast<QWidget*>(scene_.dangan_tab),
                       static_cast<QWidget*>(scene_.daoju_tab)})
    ui::NativeMobileFontScaler::apply_to(tab);
  _apply_mobile_tab_page_mode();
  _apply_mobile_portrait_fit();
  _sync_mobile_tab_labels();
  if (tab_id == QLatin1String("daoju")) {
    QPointer<QScrollBar> bar(scene_.items_scroll->verticalScrollBar());
    FrameScheduler::defer(this, [bar] {
      if (bar) bar->setValue(0);
    });
  }
  _update_items_expand_button();
}

void GameScreen::_move_side_panes_to(QWidget* target) {
  if (!target || !target->layout()) return;
  for (QWidget* pane : {static_cast<QWidget*>(scene_.jushi_pane), static_cast<QWidget*>(scene_.dangan_pane),
                        static_cast<QWidget*>(scene_.daoju_pane)}) {
    if (!pane || pane->parentWidget() == target) continue;
    // Which pane shows is the tab switch's; the move keeps it.
    const bool shown = !pane->isHidden();
    if (QWidget* old = pane->parentWidget())
      if (old->layout()) old->layout()->removeWidget(pane);
    pane->setParent(target);
    target->layout()->addWidget(pane);
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pane->setVisible(shown);
  }
  // Beside the centre column the left panel takes the width its situation
  // and archive lists need, so the radar's labels and the attitudes' tiers
  // are never cut at its edge; on the phone's detail page the page is wide.
  const bool beside_centre = target == scene_.desktop_pane_stack;
  for (scene::ScrollBox* scroll : {scene_.jushi_scroll, scene_.dangan_scroll})
    if (scroll) scroll->set_fits_content_width(beside_centre);
}
