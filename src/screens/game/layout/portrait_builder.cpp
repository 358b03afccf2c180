// The phone portrait arrangement: one page at a time, the main page (the
// event or the month overview) or a full-height detail page, picked by the
// three tabs at the bottom.

#include <QLinearGradient>
#include <QPainter>

#include "screens/game/game_screen.h"
#include "screens/game/layout/responsive_layout.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/units.h"

using game_layout::set_font_px;

namespace {

// The detail page's backdrop: dark, translucent, lighter towards the upper right.
QImage detail_gradient_image() {
  static const QImage image = [] {
    QImage img(512, 512, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QLinearGradient g(QPointF(0, 512), QPointF(512, 0));
    g.setColorAt(0.0, QColor::fromRgbF(0.02f, 0.018f, 0.015f, 0.92f));
    g.setColorAt(1.0, QColor::fromRgbF(0.09f, 0.075f, 0.055f, 0.78f));
    p.fillRect(img.rect(), g);
    return img;
  }();
  return image;
}

void set_side_margins(scene::MarginBox* box, int side, int top, int bottom) {
  if (box) box->set_margins(side, top, side, bottom);
}

}  // namespace

void GameScreen::_apply_mobile_portrait_layout() {
  GameScene& s = scene_;
  s.left_panel->hide();
  s.mobile_info_panel->show();
  s.mobile_bottom_tabs->show();
  s.main_layout->box()->setSpacing(0);
  s.center_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  // The tab row, with its side spacers.
  MobileTabsView* tabs = s.mobile_bottom_tabs;
  tabs->setMinimumHeight(ui::px(MOBILE_BOTTOM_TAB_HEIGHT));
  tabs->setMaximumHeight(ui::px(MOBILE_BOTTOM_TAB_HEIGHT));
  tabs->box()->setSpacing(0);
  tabs->box()->setContentsMargins(0, 0, 0, 0);
  QWidget* left = tabs->findChild<QWidget*>(QStringLiteral("LeftMargin"), Qt::FindDirectChildrenOnly);
  QWidget* right = tabs->findChild<QWidget*>(QStringLiteral("RightMargin"), Qt::FindDirectChildrenOnly);
  if (!left) {
    left = game_layout::find_or_make_spacer(tabs, QStringLiteral("LeftMargin"));
    tabs->box()->insertWidget(0, left);
    if (!right) {
      right = game_layout::find_or_make_spacer(tabs, QStringLiteral("RightMargin"));
      tabs->box()->addWidget(right);
    }
  }
  for (QWidget* m : {left, right})
    if (m) m->setFixedWidth(ui::px(MOBILE_CONTENT_SIDE_MARGIN));
  for (ui::StyledButton* b : {s.mobile_jushi_tab, s.mobile_dangan_tab, s.mobile_daoju_tab}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tabs->box()->setStretchFactor(b, 1);
  }

  // The gaps above and under the tab row; the lower one keeps clear of the
  // device's bottom edge.
  QVBoxLayout* column = s.main_vbox->box();
  QWidget* top_gap = game_layout::find_or_make_spacer(s.main_vbox, QStringLiteral("MobileBottomTopSpacer"));
  game_layout::place_at(column, top_gap, game_layout::index_in(column, tabs));
  game_layout::set_spacer_height(top_gap, true, int(MOBILE_BOTTOM_TAB_TOP_GAP));
  bool made = false;
  QWidget* bottom_gap = game_layout::find_or_make_spacer(s.main_vbox, QStringLiteral("MobileBottomSpacer"), &made);
  if (made) column->addWidget(bottom_gap);
  game_layout::set_spacer_height(bottom_gap, true,
                                 int(MOBILE_BOTTOM_TAB_BOTTOM_GAP) + _get_native_safe_area_insets().bottom());

  _move_side_panes_to(s.mobile_info_host);
  _apply_mobile_jushi_stats_layout();
  _apply_mobile_dangan_stats_layout();
  _apply_mobile_spacing();
  _apply_mobile_tab_page_mode();
  if (_is_mobile_event_reading_active()) _apply_mobile_immersive_event_reading(true);
}

void GameScreen::_apply_mobile_spacing() {
  GameScene& s = scene_;
  EventView* ev = s.event_scroll;
  set_font_px(s.stage_label, MOBILE_EVENT_STAGE_FONT_SIZE);
  set_font_px(s.event_date_label, MOBILE_EVENT_DATE_FONT_SIZE);
  s.event_date_label->setAlignment(Qt::AlignCenter);
  s.event_date_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QFont title = MOBILE_EVENT_TITLE_BOLD_FONT;
  title.setPixelSize(ui::font_px(MOBILE_EVENT_TITLE_FONT_SIZE));
  s.event_title_label->setFont(title);
  ev->title_group->box()->setSpacing(MOBILE_EVENT_DATE_TITLE_GAP);
  const int avatar = ui::px(MOBILE_EVENT_AVATAR_SIZE);
  s.speaker_avatar->setFixedSize(avatar, avatar);
  set_font_px(s.speaker_avatar, MOBILE_EVENT_AVATAR_FONT_SIZE);
  set_font_px(s.speaker_name, MOBILE_EVENT_SPEAKER_NAME_FONT_SIZE);
  set_font_px(s.speaker_role, MOBILE_EVENT_SPEAKER_TAG_FONT_SIZE);
  set_font_px(s.speaker_faction, MOBILE_EVENT_SPEAKER_TAG_FONT_SIZE);
  if (ev->visitor_bio_btn) {
    set_font_px(ev->visitor_bio_btn, 31);
    ev->visitor_bio_btn->setMinimumSize(38, 38);
  }
  set_font_px(s.narrative_label, MOBILE_EVENT_NARRATIVE_FONT_SIZE);
  s.narrative_label->set_line_spacing(ui::px(16));
  set_font_px(s.flavor_label, MOBILE_EVENT_FLAVOR_FONT_SIZE);
  set_font_px(s.speaker_line, MOBILE_EVENT_SPEAKER_LINE_FONT_SIZE);
  set_font_px(s.focus_label, MOBILE_EVENT_FOCUS_FONT_SIZE);
  set_font_px(s.chosen_choice_title, MOBILE_RESULT_TITLE_FONT_SIZE);
  set_font_px(s.chosen_choice_desc, MOBILE_RESULT_BODY_FONT_SIZE);
  set_font_px(s.result_title, MOBILE_RESULT_TITLE_FONT_SIZE);
  set_font_px(s.result_comment, MOBILE_RESULT_BODY_FONT_SIZE);
  set_font_px(s.next_button, MOBILE_NEXT_BUTTON_FONT_SIZE);
  s.next_button->setMinimumSize(0, ui::px(MOBILE_NEXT_BUTTON_HEIGHT));
  s.next_button->setMaximumHeight(ui::px(MOBILE_NEXT_BUTTON_HEIGHT));
  s.next_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (auto* box = s.next_button->parentWidget() ? qobject_cast<QBoxLayout*>(s.next_button->parentWidget()->layout()) : nullptr)
    box->setAlignment(s.next_button, Qt::Alignment());
  set_font_px(s.topbar_turn, MOBILE_TOP_STATUS_FONT_SIZE);
  s.topbar_turn->setAlignment(Qt::AlignCenter);
  s.topbar_turn->show();
  _apply_side_pane_font_floor(MOBILE_SIDE_PANE_FONT_SIZE);

  // The centre column fills the width; its margins follow the phase.
  scene::MarginBox* centre = s.center_margin;
  centre->setMinimumWidth(0);
  centre->setMaximumWidth(QWIDGETSIZE_MAX);
  s.center_panel->layout()->setAlignment(centre, Qt::Alignment());
  const int side = s.event_scroll->isHidden()             ? MOBILE_CONTENT_SIDE_MARGIN / 2
                   : _is_mobile_event_reading_active()    ? MOBILE_EVENT_IMMERSIVE_SIDE_MARGIN
                                                          : MOBILE_EVENT_READING_SIDE_MARGIN;
  set_side_margins(centre, side, 0, 0);
  s.event_vbox->box()->setSpacing(14);
  s.choices_container->box()->setSpacing(18);
  s.governance_vbox->box()->setSpacing(18);
  _set_result_card_margin(28);

  _sync_existing_border_widths();
  s.event_scroll->style_speaker_header(_responsive_border_width());
  _apply_mobile_top_bar_spacing();
  _apply_focus_panel_style();
  _apply_mobile_dialogue_narrative_spacing(true);
  _apply_mobile_focus_outer_spacing(true);
  _apply_mobile_reading_label_layout();
  _apply_chosen_choice_text_layout();
  _show_menu_buttons();
  _update_settings_popup_layout(true);

  _apply_mobile_detail_tab_typography();
  QWidget* gap = _mobile_next_button_spacer(true);
  game_layout::set_spacer_height(gap, true, 18);
}

QWidget* GameScreen::_mobile_next_button_spacer(bool create) {
  QWidget* column = scene_.next_button->parentWidget();
  if (!column) return nullptr;
  auto* box = qobject_cast<QBoxLayout*>(column->layout());
  QWidget* gap = column->findChild<QWidget*>(QStringLiteral("MobileNextButtonSpacer"), Qt::FindDirectChildrenOnly);
  if (!gap && !create) return nullptr;
  if (!gap) gap = game_layout::find_or_make_spacer(column, QStringLiteral("MobileNextButtonSpacer"));
  // Always just before the button, wherever the button went.
  if (box) game_layout::place_at(box, gap, game_layout::index_in(box, scene_.next_button));
  return gap;
}

void GameScreen::_apply_mobile_tab_page_mode() {
  GameScene& s = scene_;
  if (!_is_mobile_portrait()) {
    s.main_layout->show();
    return;
  }
  QVBoxLayout* column = s.main_vbox->box();
  const bool main_page = current_left_tab == QLatin1String("jushi");
  if (main_page) {
    s.main_layout->show();
    s.mobile_info_panel->hide();
    s.mobile_info_panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->setStretchFactor(s.mobile_info_panel, 0);
    set_side_margins(s.mobile_info_margin, 14, 0, 0);
  } else {
    // A detail page takes the whole height between the top bar and the tabs.
    s.main_layout->hide();
    s.mobile_info_panel->show();
    s.mobile_info_panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    column->setStretchFactor(s.mobile_info_panel, 1);
    set_side_margins(s.mobile_info_margin, MOBILE_EVENT_READING_SIDE_MARGIN, 96, 0);
    _apply_mobile_detail_tab_typography();
  }
  _apply_mobile_detail_gradient_bg(!main_page);
  s.mobile_info_panel->setMinimumHeight(0);
  s.mobile_info_host->setMinimumHeight(0);
}

void GameScreen::_apply_mobile_detail_gradient_bg(bool show) {
  MobileInfoPanelView* panel = scene_.mobile_info_panel;
  if (!panel) return;
  layout_state.mobile_detail_gradient_on = show;
  if (show) {
    ui::StyleBox box;
    box.texture = detail_gradient_image();
    box.texture_stretch = true;
    box.content = panel->style_box().content;
    panel->set_style_box(box);
    return;
  }
  // Back to the left panel's own look (it is always a flat one here).
  panel->set_style_box(scene_.left_panel->style_box());
}
