// The desktop arrangement: the left panel with its three vertical tabs and
// their pane beside a centred column. The native phone and tablet landscape
// modes start from it too.

#include <algorithm>

#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/compact_layout.h"
#include "screens/game/layout/responsive_layout.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/layout_mode.h"
#include "ui/units.h"

using game_layout::set_font_px;

namespace {
// The same 1000 from which place_desktop_center_column counts its shortfall, so the two must
// change together: at 1100 here the shortfall would be -50 and the side margins would grow to 78
// and 82.
constexpr int kDesktopCentreMinWidth = 1000;
}  // namespace

// Can follow any other arrangement, so it shows, hides and resets explicitly rather than relying
// on the builder's values. Visibility and panel sizes come first, then the panes move over, and
// the spacing pass measures the result last.
void GameScreen::_apply_desktop_landscape_layout() {
  GameScene& s = scene_;
  for (QWidget* w : {static_cast<QWidget*>(s.top_bar), static_cast<QWidget*>(s.main_layout),
                     static_cast<QWidget*>(s.left_panel), static_cast<QWidget*>(s.stats_section),
                     static_cast<QWidget*>(s.attitudes_section)})
    w->show();
  s.mobile_info_panel->hide();
  s.mobile_bottom_tabs->hide();
  s.main_vbox->box()->setStretchFactor(s.mobile_info_panel, 0);
  s.main_layout->box()->setSpacing(0);
  s.center_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  // The design width goes through ui::px, while the radar's room is a plain 330 that holds
  // whatever the scale.
  s.left_panel->setMinimumWidth(std::max(ui::px(DESKTOP_LEFT_PANEL_WIDTH), game_layout::DESKTOP_LEFT_PANEL_RADAR_ROOM));
  s.left_tabs->setMinimumWidth(ui::px(DESKTOP_LEFT_TABS_WIDTH));
  // Clears the least height that the flat landscape top bar sets, which would otherwise stay on
  // the bar.
  s.top_bar->setMinimumHeight(0);
  s.mobile_info_host->setMinimumHeight(0);
  s.mobile_bottom_tabs->setMinimumHeight(52);
  s.mobile_bottom_tabs->setMaximumHeight(QWIDGETSIZE_MAX);

  for (const char* name : {"MobileBottomTopSpacer", "MobileBottomSpacer"})
    if (auto* gap = s.main_vbox->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) gap->hide();

  // Must come before the spacing pass: fit_pane_stack_width counts only panes whose parent is
  // already this stack.
  _move_side_panes_to(s.desktop_pane_stack);
  _apply_desktop_jushi_stats_layout();
  _apply_dangan_card_padding(false);
  _apply_desktop_spacing();
}

// The name says least width, but the caller fixes the column to this value, as both minimum and
// maximum.
double GameScreen::_desktop_center_min_width() const {
  // Never wider than what the window leaves beside the left panel, so a small
  // window squeezes nothing out of sight.
  // The panel at its least width, or wider when its lists need more.
  const int reserved = std::max(qRound(game_layout::left_panel_needed_width(scene_)), ui::px(DESKTOP_LEFT_PANEL_WIDTH));
  // Not laid out yet: the pass after the first resize measures again.
  if (width() <= reserved) return kDesktopCentreMinWidth;
  // With 330 reserved, a window 1200 wide gives 870, and one 1600 wide gives 1000 instead of 1270.
  return std::clamp(double(width() - reserved), 1.0, double(kDesktopCentreMinWidth));
}

// The column's width less its side margins, or QWIDGETSIZE_MAX while no cap is set. It reads what
// place_desktop_center_column wrote: a column of 1000 leaves 940 between margins of 28 and 32, and
// one of 900 leaves 876 between margins of 12 and 12.
int GameScreen::_desktop_center_content_width() const {
  const scene::MarginBox* centre = scene_.center_margin;
  if (centre->maximumWidth() >= QWIDGETSIZE_MAX) return QWIDGETSIZE_MAX;
  const QMargins m = centre->box()->contentsMargins();
  return centre->maximumWidth() - m.left() - m.right();
}

// Sets the desktop's fonts, gaps and margins over whatever another layout left on the same
// widgets. The order matters in the middle: fonts, then the pane stack's width, then the centre
// column, and only then the city block, which needs the column's final width.
void GameScreen::_apply_desktop_spacing() {
  GameScene& s = scene_;
  EventView* ev = s.event_scroll;
  set_font_px(s.stage_label, 12);
  set_font_px(s.event_date_label, 15);
  s.event_date_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  s.event_date_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // A copy, so the size set here does not touch the shared constant.
  QFont title = MOBILE_EVENT_TITLE_BOLD_FONT;
  title.setPixelSize(30);
  s.event_title_label->setFont(title);
  ev->title_group->box()->setSpacing(4);
  s.speaker_avatar->setFixedSize(40, 40);
  set_font_px(s.speaker_avatar, 15);
  set_font_px(s.speaker_name, 15);
  set_font_px(s.speaker_role, 11);
  set_font_px(s.speaker_faction, 11);
  if (ev->visitor_bio_btn) {
    set_font_px(ev->visitor_bio_btn, 14);
    ev->visitor_bio_btn->setMinimumSize(0, 0);
  }
  set_font_px(s.narrative_label, 17);
  s.narrative_label->set_line_spacing(0);
  set_font_px(s.flavor_label, 15);
  set_font_px(s.speaker_line, 17);
  set_font_px(s.focus_label, 17);
  set_font_px(s.chosen_choice_title, 16);
  set_font_px(s.chosen_choice_desc, 13);
  set_font_px(s.result_title, 12);
  set_font_px(s.result_comment, 15);
  set_font_px(s.next_button, 16);
  s.next_button->setMinimumSize(220, 44);
  // Lifts any height cap; the fixed vertical policy then keeps the button at its own height.
  s.next_button->setMaximumHeight(QWIDGETSIZE_MAX);
  s.next_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The alignment belongs to the parent's layout, so it is set only when the button has a parent
  // with a box layout.
  if (auto* box = s.next_button->parentWidget() ? qobject_cast<QBoxLayout*>(s.next_button->parentWidget()->layout()) : nullptr)
    box->setAlignment(s.next_button, Qt::AlignHCenter);
  s.topbar_turn->setVisible(!GameState::instance().is_governance_mode());
  set_font_px(s.governance_stage_label, 12);
  // Set before the pane stack is fitted, since the lists' width depends on their fonts.
  _apply_side_pane_font_size(13);

  // A column of fixed width centred in the panel, margins 28 / 4 / 32 / 4.
  game_layout::fit_pane_stack_width(s);
  // Comes after the fit, because the width left for the column is worked out from the left panel's
  // minimum size hint.
  game_layout::place_desktop_center_column(s, ui::px(_desktop_center_min_width()));
  s.event_vbox->box()->setSpacing(16);
  s.choices_container->box()->setSpacing(10);
  s.governance_vbox->box()->setSpacing(16);
  _set_result_card_margin(16);

  _sync_existing_border_widths();
  s.event_scroll->style_speaker_header(_responsive_border_width());
  _apply_desktop_top_bar_spacing();
  _apply_focus_panel_style();
  _apply_mobile_dialogue_narrative_spacing(false);
  _apply_mobile_focus_outer_spacing(false);
  _apply_desktop_reading_label_layout();
  _apply_chosen_choice_text_layout();
  _show_menu_buttons();
  _update_settings_popup_layout(false);

  if (QWidget* gap = _mobile_next_button_spacer(false)) game_layout::set_spacer_height(gap, false, 0);
  // A copy of the margins: the left and bottom values are kept, and nothing changes until it is
  // written back.
  QMargins m = s.left_content_margin->box()->contentsMargins();
  m.setTop(12);
  // Room before the panel's edge, as the tab column's rule leaves after it:
  // right-aligned archive values and the cards would touch the border.
  m.setRight(12);
  s.left_content_margin->box()->setContentsMargins(m);
  CityPanelView* bar = s.city_stats_bar;
  // Relies on the centre column placed above; measured earlier, it would get the previous layout's
  // cap and margins.
  bar->fit_overview_width(_desktop_center_content_width());
  bar->city_stats_hbox->box()->setDirection(QBoxLayout::LeftToRight);
  bar->city_stats_hbox->box()->setAlignment(Qt::AlignLeft);
  _set_mobile_detail_titles_left_aligned(false);
}
