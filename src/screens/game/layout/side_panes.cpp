// Where the stats radar and the attitudes live in each arrangement, how the
// side panes' titles and fonts are dressed, and the event column's text
// labels, focus panel and small spacers. Sections are moved, never rebuilt,
// so what the panel refresh filled stays valid across every change of mode.

#include "screens/game/game_screen.h"
#include "screens/game/layout/responsive_layout.h"
#include "screens/game/present/radar_geometry.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/radar_chart.h"
#include "screens/game/views/situation_pane_view.h"
#include "ui/responsive_window.h"
#include "ui/units.h"

using game_layout::set_font_px;

namespace {

const QString kStatsMargin = QStringLiteral("MobileJushiStatsMargin");
const QString kStatsCard = QStringLiteral("MobileJushiStatsCard");

RadarChart* first_radar(QWidget* list) {
  return list ? list->findChild<RadarChart*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void set_radar(RadarChart* radar, double top, double bottom, double scale, double icon) {
  if (!radar) return;
  // The reserves act at the next geometry update, which the scale and the
  // icon size set off; so they go first.
  radar->chart_top_label_reserve = top;
  radar->chart_bottom_label_reserve = bottom;
  radar->set_chart_scale(scale);
  radar->set_label_icon_size(icon);
}

void set_title(QLabel* title, int px, Qt::Alignment align) {
  if (!title) return;
  set_font_px(title, px);
  title->setAlignment(align | Qt::AlignVCenter);
}

}  // namespace

QWidget* GameScreen::_get_mobile_jushi_stats_parent() const {
  if (scene_.governance_scroll && !scene_.governance_scroll->isHidden()) return scene_.governance_vbox;
  return scene_.event_vbox;
}

void GameScreen::_remove_mobile_jushi_stats_margin_from(QWidget* parent, QWidget* keep_parent) {
  if (!parent || parent == keep_parent) return;
  QWidget* margin = parent->findChild<QWidget*>(kStatsMargin, Qt::FindDirectChildrenOnly);
  if (!margin) return;
  if (parent->layout()) parent->layout()->removeWidget(margin);
  margin->hide();
  // Out of the way at once (a later look-up by name must not find it) and
  // freed at the end of the frame, once the row has been moved out of it.
  margin->setObjectName(QString());
  margin->deleteLater();
}

void GameScreen::_apply_mobile_jushi_stats_layout() {
  GameScene& s = scene_;
  scene::HBox*& row = layout_state.mobile_jushi_stats_row;
  if (!row) {
    row = new scene::HBox(this);
    row->setObjectName(QStringLiteral("MobileJushiStatsRow"));
    row->box()->setSpacing(12);
    row->box()->setContentsMargins(0, 0, 0, 0);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->hide();
    s.stats_section->setSizePolicy(QSizePolicy::Expanding, s.stats_section->sizePolicy().verticalPolicy());
    s.attitudes_section->setSizePolicy(QSizePolicy::Expanding, s.attitudes_section->sizePolicy().verticalPolicy());
  }
  set_title(s.stats_title, 26, Qt::AlignLeft);
  set_title(s.attitudes_title, 26, Qt::AlignLeft);
  _set_side_pane_title_row_layout(true);

  QWidget* holder = _get_mobile_jushi_stats_parent();
  _remove_mobile_jushi_stats_margin_from(s.event_vbox, holder);
  _remove_mobile_jushi_stats_margin_from(s.governance_vbox, holder);

  auto* column = qobject_cast<QBoxLayout*>(holder->layout());
  auto* margin = holder->findChild<scene::MarginBox*>(kStatsMargin, Qt::FindDirectChildrenOnly);
  if (!margin) {
    margin = new scene::MarginBox(holder);
    margin->setObjectName(kStatsMargin);
    margin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  const int bar_at = s.city_stats_bar->parentWidget() == holder ? game_layout::index_in(column, s.city_stats_bar) : -1;
  game_layout::place_at(column, margin, bar_at >= 0 ? bar_at + 1 : 0);
  margin->set_margins(0, 0, 0, 14);
  margin->show();

  auto* card = margin->findChild<ui::StyledPanel*>(kStatsCard, Qt::FindDirectChildrenOnly);
  if (!card) {
    card = scene::panel(margin, "MobileJushiStatsCard");
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  card->set_style_box(ui::StyleBox());
  if (row->parentWidget() != card) {
    game_layout::reparent_into(row, card);
    row->show();
  }
  if (s.attitudes_section->parentWidget() != row) game_layout::reparent_into(s.attitudes_section, row);
  s.attitudes_section->setSizePolicy(QSizePolicy::Expanding, s.attitudes_section->sizePolicy().verticalPolicy());

  s.attitudes_section->show();
  s.attitudes_panel->setMinimumSize(0, 0);
  _apply_font_floor_recursive(s.attitudes_section, 22);
  _set_jushi_separators_visible(false);
}

void GameScreen::_apply_mobile_dangan_stats_layout() {
  GameScene& s = scene_;
  game_layout::reparent_into(s.stats_section, s.dangan_vbox, 0);
  s.stats_section->show();
  s.stats_section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  s.stats_panel->setMinimumHeight(ui::px(MOBILE_DANGAN_STATS_PANEL_HEIGHT));
  set_radar(first_radar(s.stats_container), MOBILE_DANGAN_RADAR_LABEL_RESERVE, MOBILE_DANGAN_RADAR_LABEL_RESERVE,
            MOBILE_DANGAN_RADAR_SCALE, MOBILE_DANGAN_RADAR_ICON_SIZE);
  _apply_font_floor_recursive(s.stats_section, 22);
  _apply_dangan_card_padding(true);
}

void GameScreen::_apply_desktop_jushi_stats_layout() {
  GameScene& s = scene_;
  QBoxLayout* list = s.jushi_vbox->box();
  game_layout::reparent_into(s.stats_section, s.jushi_vbox, 0);
  // Third, after the separator; last when the list is shorter (before its stretch).
  const int stretch_at = list->count() > 0 && !list->itemAt(list->count() - 1)->widget() ? list->count() - 1 : -1;
  int at = 2;
  if (s.attitudes_section->parentWidget() != s.jushi_vbox && stretch_at >= 0 && stretch_at < at) at = stretch_at;
  game_layout::reparent_into(s.attitudes_section, s.jushi_vbox, at);
  s.stats_section->show();
  s.attitudes_section->show();
  if (scene::HBox* row = layout_state.mobile_jushi_stats_row; row && row->parentWidget() != this) {
    // The screen keeps the empty row for the next phone arrangement.
    if (QWidget* card = row->parentWidget())
      if (card->layout()) card->layout()->removeWidget(row);
    row->setParent(this);
    row->hide();
  }
  _remove_mobile_jushi_stats_margin_from(s.event_vbox, nullptr);
  _remove_mobile_jushi_stats_margin_from(s.governance_vbox, nullptr);

  for (QWidget* section : {static_cast<QWidget*>(s.stats_section), static_cast<QWidget*>(s.attitudes_section)})
    section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  s.stats_panel->setMinimumSize(0, 0);
  s.attitudes_panel->setMinimumSize(0, 0);
  set_title(s.stats_title, 13, Qt::AlignHCenter);
  set_title(s.attitudes_title, 13, Qt::AlignHCenter);
  _set_side_pane_title_row_layout(false);
  set_radar(first_radar(s.stats_container), present::RadarAxes::CHART_TOP_LABEL_RESERVE_DEFAULT,
            present::RadarAxes::CHART_BOTTOM_LABEL_RESERVE_DEFAULT, 1.0, RadarChart::LABEL_ICON_SIZE_DEFAULT);
  _set_jushi_separators_visible(true);
}

void GameScreen::_apply_dangan_card_padding(bool mobile_portrait) {
  GameScene& s = scene_;
  for (ui::StyledPanel* card : {s.archive_panel, s.tags_panel}) {
    if (!card) continue;
    ui::StyleBox box;
    box.content = QMargins();
    card->set_style_box(box);
    card->setSizePolicy(QSizePolicy::Expanding, card->sizePolicy().verticalPolicy());
  }
  if (scene::MarginBox* archive = s.archive_content_margin) {
    archive->set_margins(0, 0, 0, 0);
    archive->setSizePolicy(QSizePolicy::Expanding, archive->sizePolicy().verticalPolicy());
  }
  if (scene::MarginBox* tags = s.tags_content_margin) {
    const int side = mobile_portrait ? ui::px(MOBILE_DANGAN_CARD_SIDE_PADDING) : 0;
    const int vertical = mobile_portrait ? ui::px(MOBILE_DANGAN_CARD_VERTICAL_PADDING) : 0;
    tags->set_margins(side, vertical, side, vertical);
    tags->setSizePolicy(QSizePolicy::Expanding, tags->sizePolicy().verticalPolicy());
  }
}

void GameScreen::_set_side_pane_title_row_layout(bool mobile_portrait) {
  for (const char* name : {"StatsTitleRow", "AttitudesTitleRow"}) {
    auto* row = findChild<scene::HBox*>(QLatin1String(name));
    if (!row) continue;
    row->setMinimumHeight(mobile_portrait ? 48 : 0);
    row->box()->setSpacing(mobile_portrait ? 10 : 6);
    row->box()->setAlignment(mobile_portrait ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    row->setSizePolicy(row->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
  }
  for (const char* name : {"StatsHelpButton", "AttitudesHelpButton"}) {
    auto* help = findChild<ui::StyledButton*>(QLatin1String(name));
    if (!help) continue;
    const int side = mobile_portrait ? 32 : 20;
    help->setFixedSize(side, side);
    EventView::style_help_button(help, _responsive_border_width(), mobile_portrait ? 29 : 13);
  }
}

void GameScreen::_set_jushi_separators_visible(bool is_visible) {
  for (auto* rule : scene_.jushi_vbox->findChildren<scene::HSeparator*>(QString(), Qt::FindDirectChildrenOnly))
    rule->setVisible(is_visible);
}

namespace {

QList<QLabel*> reading_labels(const GameScene& s) {
  return {s.speaker_line, s.narrative_label, s.flavor_label, s.focus_label};
}

void wrap_without_minimum(QLabel* label) {
  label->setWordWrap(true);
  label->setMinimumWidth(0);
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

}  // namespace

void GameScreen::_apply_mobile_reading_label_layout() {
  for (QLabel* label : reading_labels(scene_)) {
    if (!label) continue;
    wrap_without_minimum(label);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  for (QWidget* panel : {static_cast<QWidget*>(scene_.speaker_bubble), static_cast<QWidget*>(scene_.flavor_panel),
                         static_cast<QWidget*>(scene_.focus_panel)})
    if (panel) panel->setSizePolicy(QSizePolicy::Expanding, panel->sizePolicy().verticalPolicy());
}

void GameScreen::_apply_desktop_reading_label_layout() {
  for (QLabel* label : reading_labels(scene_))
    if (label) wrap_without_minimum(label);
}

void GameScreen::_apply_focus_panel_style() {
  // Two rules across the full width, above and below; the mode's width.
  const int w = _responsive_border_width();
  ui::StyleBox box;
  box.content = QMargins(12, 16, 12, 16);
  box.border = QMargins(0, w, 0, w);
  box.border_color = ui::theme_color(QStringLiteral("border_weak"));
  scene_.focus_panel->set_style_box(box);
}

void GameScreen::_apply_mobile_dialogue_narrative_spacing(bool enabled) {
  GameScene& s = scene_;
  QBoxLayout* column = s.event_vbox->box();
  QWidget* card = reading.mobile_reading_card;
  QWidget* narrative = card && card->parentWidget() == s.event_vbox ? card : static_cast<QWidget*>(s.narrative_label);
  if (narrative->parentWidget() != s.event_vbox) return;
  const QString name = QStringLiteral("MobileDialogueNarrativeSpacer");
  // Off the phone a missing spacer stays missing: there is nothing to hide.
  if (!enabled && !s.event_vbox->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) return;
  QWidget* spacer = game_layout::find_or_make_spacer(s.event_vbox, name);
  // The desktop's own dialogue spacer keeps the place right before the narrative.
  int at = game_layout::index_in(column, narrative);
  if (at > 0 && column->itemAt(at - 1)->widget() &&
      column->itemAt(at - 1)->widget()->objectName() == QLatin1String("DialogueNarrativeSpacer"))
    --at;
  if (game_layout::index_in(column, spacer) != at - 1 || at == 0) game_layout::place_at(column, spacer, at);
  game_layout::set_spacer_height(spacer, enabled && s.speaker_bubble->isVisibleTo(s.event_vbox), 8);
}

void GameScreen::_apply_mobile_focus_outer_spacing(bool enabled) {
  GameScene& s = scene_;
  QBoxLayout* column = s.event_vbox->box();
  if (s.focus_panel->parentWidget() != s.event_vbox) return;
  QWidget* above = game_layout::find_or_make_spacer(s.event_vbox, QStringLiteral("MobileFocusTopSpacer"));
  QWidget* below = game_layout::find_or_make_spacer(s.event_vbox, QStringLiteral("MobileFocusBottomSpacer"));
  game_layout::place_at(column, above, game_layout::index_in(column, s.focus_panel));
  game_layout::place_at(column, below, game_layout::index_in(column, s.focus_panel) + 1);
  const bool shown = enabled && !s.focus_panel->isHidden();
  game_layout::set_spacer_height(above, shown, 30);
  game_layout::set_spacer_height(below, shown, 32);
}
