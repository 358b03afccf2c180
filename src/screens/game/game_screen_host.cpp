// What the hosted controllers, the overlays and the layout call back into:
// the press tests, the layout queries, fonts and shared colours.

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTouchEvent>

#include "core/game_state.h"
#include "core/requirements/requirement_rules.h"
#include "screens/game/game_screen.h"
#include "screens/game/views/resource_bar_view.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/responsive_window.h"

QColor GameScreen::_result_card_border_color() const {
  QColor c = ui::theme_color(QStringLiteral("border"));
  c.setAlphaF(0.24f);
  return c;
}

namespace {

// The touch point that was pressed in this event, if any.
const QEventPoint* pressed_touch_point(const QEvent* event) {
  if (event->type() != QEvent::TouchBegin && event->type() != QEvent::TouchUpdate) return nullptr;
  const auto* touch = static_cast<const QTouchEvent*>(event);
  for (const QEventPoint& p : touch->points())
    if (p.state() == QEventPoint::Pressed) return &p;
  return nullptr;
}

bool is_left_press(const QEvent* event) {
  // The second press of a double click arrives as its own event type; it is
  // still a press.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
  return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

bool GameScreen::_is_primary_press_event(const QEvent* event) {
  if (!event) return false;
  return pressed_touch_point(event) != nullptr || is_left_press(event);
}

std::optional<QPointF> GameScreen::_get_primary_press_position(const QEvent* event) {
  if (!event) return std::nullopt;
  if (const QEventPoint* p = pressed_touch_point(event)) return p->scenePosition();
  if (is_left_press(event)) return static_cast<const QMouseEvent*>(event)->scenePosition();
  return std::nullopt;
}

namespace {
// The role's face at the widget's own size.
QFont role_font_keeping_size(ui::FontLoader::Role role, const QFont& current) {
  QFont f = ui::FontLoader::font(role);
  if (current.pixelSize() > 0)
    f.setPixelSize(current.pixelSize());
  else if (current.pointSizeF() > 0)
    f.setPointSizeF(current.pointSizeF());
  return f;
}
}  // namespace

void GameScreen::_apply_serif_fonts_to_all_labels_and_buttons() {
  const GameScene& s = scene_;
  const QList<QWidget*> labels = {
      s.narrative_label,   s.speaker_line,           s.result_comment,        s.chosen_choice_title,
      s.chosen_choice_desc, s.flavor_label,          s.focus_label,           s.event_date_label,
      s.stage_label,       s.speaker_name,           s.result_title,          s.governance_stage_label,
      s.governance_turn_label, s.city_name_title,    s.action_points_value,   s.topbar_turn,
      s.silver_label,      s.grain_label,            s.bingyong_label,        s.pop_label,
      s.refugee_label};
  const QList<QWidget*> buttons = {
      s.next_button,          s.locate_city_button,        s.topbar_rank,      s.settings_btn,
      s.music_btn,            s.save_btn,                  s.load_btn,         s.restart_btn,
      s.fullscreen_btn,       s.close_settings_btn,        s.ming_map_close_button,
      s.ming_map_reset_zoom_button, s.jushi_tab,           s.dangan_tab,       s.daoju_tab,
      s.mobile_jushi_tab,     s.mobile_dangan_tab,         s.mobile_daoju_tab};
  for (QWidget* w : labels + buttons)
    if (w) w->setFont(role_font_keeping_size(ui::FontLoader::Role::Body, w->font()));
  if (s.result_title)
    s.result_title->setFont(role_font_keeping_size(ui::FontLoader::Role::SerifBold, s.result_title->font()));
}

// --- layout queries -------------------------------------------------------------

QSizeF GameScreen::_get_responsive_window_size() const { return ui::LayoutMode::of(this).get_responsive_window_size(); }
bool GameScreen::_is_mobile_portrait() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }
bool GameScreen::_is_native_mobile_landscape() const { return ui::LayoutMode::of(this).is_native_mobile_landscape(); }
bool GameScreen::_is_native_tablet_landscape() const { return ui::LayoutMode::of(this).is_native_tablet_landscape(); }
QMargins GameScreen::_get_native_safe_area_insets() const {
  return ui::LayoutMode::of(this).get_native_safe_area_insets();
}
int GameScreen::_mobile_font_size(int desktop_size, int mobile_size) const {
  return ui::LayoutMode::of(this).mobile_font_size(desktop_size, mobile_size);
}
int GameScreen::_responsive_border_width() const { return ui::LayoutMode::of(this).responsive_border_width(); }
void GameScreen::_apply_style_border_width(ui::StyleBox& style, int width) {
  ui::LayoutMode::apply_style_border_width(style, width);
}
double GameScreen::_get_mobile_governance_content_width() const {
  return ui::LayoutMode::of(this).get_mobile_governance_content_width();
}
QSizeF GameScreen::_get_month_card_size() const { return ui::LayoutMode::of(this).get_month_card_size(); }
QSize GameScreen::_hand_card_size() const {
  const ui::LayoutMode mode = ui::LayoutMode::of(this);
  const double fit = mode.get_mobile_portrait_fit_scale();
  if (fit >= 1.0) return mode.get_month_card_size().toSize();
  // A narrow portrait window shows the pages of the fitted width drawn
  // smaller: the cards are worked out on that width, and the fit draws them
  // at its scale with the rest of the page.
  ui::LayoutProbe probe = mode.probe();
  probe.viewport = QSize(qRound(ui::LayoutMode::MOBILE_FIT_WIDTH), qRound(probe.viewport.height() / fit));
  return ui::LayoutMode::from(probe).get_month_card_size().toSize();
}
double GameScreen::_get_mobile_game_modal_width(double viewport_width) {
  return ui::LayoutMode::get_mobile_game_modal_width(viewport_width);
}
ui::StyleBox GameScreen::_make_dianshi_panel_style(bool mobile_portrait) {
  return ui::LayoutMode::make_dianshi_panel_style(mobile_portrait);
}

DiceThreshold GameScreen::_calc_dice_threshold(int gap) { return RequirementRules::_calc_dice_threshold(gap); }

void GameScreen::_set_autowrap_labels_width_recursive(QWidget* node, double target_width) {
  game_layout::set_autowrap_labels_width_recursive(node, target_width);
}

QList<QLabel*> GameScreen::_get_top_resource_labels() const { return scene_.resource_bar->labels(); }

// --- the dice check and the palace examination ---------------------------------

GameState& GameScreen::host_state() { return GameState::instance(); }

void GameScreen::_show_dice_overlay(int index, const QCborMap& ch, bool allow_reroll) {
  overlays::DiceOverlay::_show_dice_overlay(this, index, ch, allow_reroll);
}

void GameScreen::host_resolve_dianshi_placing(int index, const QCborMap& choice, const QString& final_rank) {
  // The turn rewrites its own copy of the choice for the placing with the
  // core's rule, once; the placing travels in setKejuStatus.
  QCborMap placed = choice;
  placed[QStringLiteral("setKejuStatus")] = final_rank;
  _resolve_choice_internal(index, placed, false, true, {});
}
