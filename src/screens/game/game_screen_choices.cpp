// The choice step: the cards of the event shown, a press on one, the result
// panel, the relocation scene between two acts and the step to what comes
// next. The turn decides what happens; the presenters decide what is shown;
// this only hands one to the other and places the widgets.

#include <QCoreApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <cmath>
#include <QScrollBar>

#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/act_transition_overlay.h"
#include "screens/game/present/act_transition_presenter.h"
#include "screens/game/present/choice_presenter.h"
#include "screens/game/present/placeholders.h"
#include "screens/game/present/result_presenter.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/toast_layer.h"
#include "ui/anim.h"
#include "ui/card_animations.h"
#include "ui/frames.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/native_mobile_touch_scroll.h"

// --- the cards ---------------------------------------------------------------------

void GameScreen::_build_choices(const TurnStep& step) {
  GameState& state = GameState::instance();
  _clear_dynamic_chosen_choice();
  // The cards read the event as shown: its city placeholders filled.
  const QCborMap event = present::Placeholders::for_event(state).apply(step.event);
  scene_.choices_container->set(present::build_choice_cards(state, event, step.choices), _is_mobile_portrait(),
                                _responsive_border_width());
  // A drag that starts on a card scrolls the event column.
  _connect_scroll_drag_forwarders_recursive(scene_.choices_container, touch_drag.event);
  // The new cards on whole units once they stand (phone portrait).
  _queue_mobile_pixel_snap();
}

void GameScreen::_disable_all_choice_buttons() { scene_.choices_container->disable_all_buttons(); }

QString GameScreen::_format_choice_title(const QString& raw_title) { return present::format_choice_title(raw_title); }
present::ChoiceTitle GameScreen::_split_choice_title(const QString& raw_title) {
  return present::split_choice_title(raw_title);
}

// --- a press ---------------------------------------------------------------------

void GameScreen::_on_choice_selected(int index, bool is_risky) {
  // The card's state is the turn's own; a risky card is routed to the dice by it.
  (void)is_risky;
  if (_choice_in_progress()) return;
  if (ui::NativeMobileTouchScroll::should_suppress_press(this, QString::fromLatin1(EVENT_SCROLL_SUPPRESS_KEY))) return;
  TurnStep step = flow_->press_choice(index, flow_->shown().generation);
  if (step.is(TurnStep::Kind::Refused)) return;  // stale or locked: the cards stay as they are
  _disable_all_choice_buttons();
  _show_step(std::move(step));
}

void GameScreen::_resolve_choice_internal(int index, const QCborMap& choice, bool is_risky, bool dice_won,
                                          const QStringList& failed_keys) {
  (void)index;
  // A roll comes back risky; the examination comes back with its placing.
  if (is_risky)
    _show_step(flow_->resolve_roll(dice_won, failed_keys));
  else
    _show_step(flow_->resolve_exam(rec::str(choice, QStringLiteral("setKejuStatus"))));
}

// --- the result --------------------------------------------------------------------

void GameScreen::_clear_dynamic_chosen_choice() { scene_.result_panel->clear_dynamic_chosen_choice(); }

void GameScreen::_apply_chosen_choice_text_layout() { scene_.result_panel->apply_chosen_choice_text_layout(); }

void GameScreen::_set_result_card_margin(int margin) {
  for (ui::StyledPanel* p : {scene_.result_panel->settlement_card, scene_.chosen_choice_box}) {
    if (!p) continue;
    ui::StyleBox box = p->style_box();
    box.content = QMargins(margin, margin, margin, margin);
    p->set_style_box(box);
  }
}

void GameScreen::_draw_result(const TurnStep& step) {
  GameState& state = GameState::instance();
  GameScene& s = scene_;
  s.choices_container->clear();
  s.choices_container->hide();
  s.result_panel->show();
  _set_mobile_event_phase(QStringLiteral("result"));
  s.result_panel->set(present::build_result(state, step.resolved), _is_mobile_portrait(), _responsive_border_width());
  _apply_mobile_event_phase_visibility();
  if (_is_native_mobile_landscape()) ui::NativeMobileFontScaler::apply_to(s.result_panel);
  _apply_chosen_choice_text_layout();
  _connect_scroll_drag_forwarders_recursive(s.result_panel, touch_drag.event);
  _play_result_enter_animation(step.resolved.result.effects);
  s.next_button->setEnabled(true);
  _refresh_panels();
  _show_result_toasts(step.resolved.rank_before, step.resolved.keju_status_before);
  ui::Frames::after_frames(this, 2, [this] { _scroll_event_to_result_button(); });
}

void GameScreen::_play_result_enter_animation(const QCborMap& effects) {
  GameScene& s = scene_;
  ui::CardAnimations::play_control_enter(s.result_panel, 0.0, 18.0);
  ui::CardAnimations::play_control_enter(s.chosen_choice_box, 0.06, 12.0);
  ui::CardAnimations::play_control_enter(s.result_changes_container, 0.12, 10.0);
  ui::CardAnimations::play_result_change_number(s.result_changes_container);
  if (!effects.isEmpty()) ui::CardAnimations::play_city_level_change_pulses(s.result_changes_container);
}

namespace {
// The next button's top and bottom in the event view's viewport.
struct Span {
  int top = 0, bottom = 0;
};
Span span_in(QAbstractScrollArea* scroll, QWidget* w) {
  const int top = w->mapTo(scroll->viewport(), QPoint(0, 0)).y();
  return {top, top + w->height()};
}

// A pane rebuilt with the result (the attitude strip, its fonts raised to the
// phone's floors) grows through its nested boxes one level per pass of the
// event loop, so the column reaches its height some frames after the scroll.
// Every pending request is answered first, so the column is measured as it
// will stand; the bound only guards against a box that keeps asking.
void settle_layout_requests() {
  struct Count : QObject {
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::LayoutRequest) ++seen;
      return false;
    }
  } count;
  QCoreApplication::instance()->installEventFilter(&count);
  for (int pass = 0; pass < 32; ++pass) {
    count.seen = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (count.seen == 0) break;
  }
  QCoreApplication::instance()->removeEventFilter(&count);
}
}  // namespace

void GameScreen::_scroll_event_to_result_button() {
  EventView* scroll = scene_.event_scroll;
  QWidget* button = scene_.next_button;
  if (!scroll || !button) return;
  settle_layout_requests();
  const int gap = qRound(_is_mobile_portrait() ? MOBILE_EVENT_RESULT_BUTTON_BOTTOM_GAP : EVENT_RESULT_BUTTON_BOTTOM_GAP);
  QScrollBar* bar = scroll->verticalScrollBar();
  const int view_h = scroll->viewport()->height();
  const Span b = span_in(scroll, button);
  int target = bar->value();
  if (b.bottom > view_h - gap) target += b.bottom - (view_h - gap);
  if (b.top < gap) target -= gap - b.top;
  target = qBound(0, target, qMax(0, bar->maximum()));
  const double seconds = qAbs(target - bar->value()) > 1 ? 0.36 : 0.12;
  QPropertyAnimation* a = ui::anim::tween(bar, "value", target, seconds, QEasingCurve::OutSine, scroll);
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

void GameScreen::_clamp_event_result_scroll_bottom() {
  EventView* scroll = scene_.event_scroll;
  if (!scroll || !scene_.result_panel || !scene_.next_button) return;
  if (!scroll->isVisible() || !scene_.result_panel->isVisible() || !scene_.next_button->isVisible()) return;
  if (scroll->viewport()->height() <= 0 || scene_.next_button->height() <= 0) return;
  const double gap = _is_mobile_portrait() ? MOBILE_EVENT_RESULT_BUTTON_BOTTOM_GAP : EVENT_RESULT_BUTTON_BOTTOM_GAP;
  const double blank = (scroll->viewport()->height() - gap) - span_in(scroll, scene_.next_button).bottom;
  if (blank <= 1.0) return;
  QScrollBar* bar = scroll->verticalScrollBar();
  bar->setValue(qMax(0, bar->value() - int(std::ceil(blank))));
}

// --- the next step -----------------------------------------------------------------

void GameScreen::_on_next_pressed() {
  // Completing a month card may itself step into the prison chain; the turn
  // then shows that event without stepping the story again.
  _show_step(flow_->next());
}

// --- title cards and the relocation ------------------------------------------------

QCborMap GameScreen::_consume_pending_act_transition() {
  return TurnFlow::consume_pending_act_transition(GameState::instance());
}

QStringList GameScreen::_split_nonempty_paragraphs(const QString& text) {
  return present::split_nonempty_paragraphs(text);
}

void GameScreen::_show_act_transition_narrative(const QCborMap& pending, std::function<void()> callback) {
  const present::ActTransitionView view = present::build_act_transition(GameState::instance(), pending);
  if (!view.shown) {
    if (callback) callback();
    return;
  }
  _prepare_act_transition_surface();
  if (act_transition_) {
    // One relocation at a time: a second one replaces the first.
    act_transition_->setObjectName(QString());
    act_transition_->deleteLater();
  }
  QSizeF window = size();
  if (window.width() <= 0 || window.height() <= 0) window = _get_responsive_window_size();
  act_transition_ = new ActTransitionOverlay(this, view, _is_mobile_portrait(), window);
  act_transition_->show();
  act_transition_->raise();
  toasts::raise_toasts(this);
  ui::NativeMobileFontScaler::apply_to(act_transition_);
  QPointer<ActTransitionOverlay> overlay(act_transition_);
  connect(act_transition_, &ActTransitionOverlay::depart_pressed, this, [this, overlay, view, callback] {
    if (!overlay) return;
    overlay->setObjectName(QString());
    overlay->hide();
    overlay->deleteLater();
    if (act_transition_ == overlay) act_transition_ = nullptr;
    _prepare_act_transition_surface();
    if (view.has_stage_card)
      _show_stage_transition(view.stage_title, view.stage_sub, callback);
    else if (callback)
      callback();
  });
}

// --- the requirement rules ---------------------------------------------------------

bool GameScreen::_evaluate_require_fn(const QString& expr) const {
  return RequirementRules::_evaluate_require_fn(GameState::instance(), expr);
}
DiceCheck GameScreen::_parse_dice_eligibility(const QCborMap& choice) const {
  return RequirementRules::_parse_dice_eligibility(GameState::instance(), choice);
}
qint64 GameScreen::_get_stat_or_resource_value(const QString& key) const {
  return RequirementRules::_get_stat_or_resource_value(GameState::instance(), key);
}
QString GameScreen::_get_stat_label(const QString& key) { return RequirementRules::_get_stat_label(key); }
bool GameScreen::_current_event_disables_choice_dice() {
  return RequirementRules::_current_event_disables_choice_dice(GameState::instance(), governance_active_card_index());
}
QString GameScreen::_build_hidden_hint(const QCborMap& choice, const QCborMap& req) {
  return RequirementRules::_build_hidden_hint(choice, req);
}
QString GameScreen::_build_satisfied_hints(const QCborMap& choice, const QCborMap& req) const {
  return RequirementRules::_build_satisfied_hints(GameState::instance(), choice, req);
}
