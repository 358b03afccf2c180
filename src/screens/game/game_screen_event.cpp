// The story step: the gate through which every event is shown, a choice
// press and the step to the next event. The turn decides; this only draws
// what it returns and passes the player's presses on.

#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/present/event_presenter.h"
#include "screens/game/present/placeholders.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "ui/anim.h"
#include "ui/elided_label.h"
#include "ui/look_effect.h"

void GameScreen::_show_event_view(bool event_view) {
  scene_.event_scroll->setVisible(event_view);
  scene_.governance_scroll->setVisible(!event_view);
}

void GameScreen::_show_step(TurnStep step) {
  // Steps that need nothing from the player are followed at once; a step
  // chain that never settles is a fault of the turn, not a reason to hang.
  for (int guard = 0; guard < 64; ++guard) {
    switch (step.kind) {
      case TurnStep::Kind::Nothing:
      case TurnStep::Kind::Refused:
        // The screen stays as it was, and so its next button is live again.
        scene_.next_button->setEnabled(true);
        return;
      case TurnStep::Kind::Ending:
        Q_EMIT game_ended(step.ending);
        return;
      case TurnStep::Kind::ActTransition:
        // The relocation plays first; 赴 任 (and the act's title card) leads back to the overview.
        _show_act_transition_narrative(step.act_transition, [this] { _show_governance_overview(); });
        return;
      case TurnStep::Kind::MonthClosed:
        _note_month_closed(step);
        step = flow_->show();
        continue;
      case TurnStep::Kind::Toast:
        _draw_toast(step);
        return;
      case TurnStep::Kind::Roll:
        // The overlay plays it and hands it back through _resolve_choice_internal.
        _show_dice_overlay(step.choice_index, step.choice);
        return;
      case TurnStep::Kind::PalaceExam:
        _dianshi->_show_dianshi_strategy_overlay(step.choice_index, step.choice);
        return;
      case TurnStep::Kind::Hand:
        _draw_hand(step);
        return;
      case TurnStep::Kind::Event:
        _show_event_step(step);
        return;
      case TurnStep::Kind::Result:
        _draw_result(step);
        return;
    }
  }
  qWarning().noquote() << QStringLiteral("GameScreen: the turn moved on 64 times without anything to show");
}

void GameScreen::_show_current_event() { _show_step(flow_->show()); }

void GameScreen::_render_event_inner() {
  // A redraw while a choice is out (its roll, its examination or its result
  // on screen) would offer the choices again: what is on screen stays.
  if (flow_->resolving()) return;
  if (flow_->shown().is(TurnStep::Kind::Event)) _draw_event(flow_->shown());
}

void GameScreen::_show_event_step(const TurnStep& step) {
  // A title card due before the event: the event is drawn once it has faded.
  if (!step.stage_card.is_empty()) {
    _show_stage_transition(step.stage_card.title, step.stage_card.subtitle, [this] { _render_event_inner(); });
    return;
  }
  _draw_event(step);
}

void GameScreen::_draw_event(const TurnStep& step) {
  GameScene& s = scene_;
  _set_mobile_event_phase(QStringLiteral("reading"));
  _show_event_view(true);
  // A governance event carries the city block at the head of its column.
  if (GameState::instance().is_governance_mode())
    _place_city_stats_bar_for_event();
  else
    _place_city_stats_bar_for_overview();
  s.event_scroll->verticalScrollBar()->setValue(0);
  // A new narrative reads from its start.
  if (reading.mobile_narrative_scroll) reading.mobile_narrative_scroll->verticalScrollBar()->setValue(0);
  reading.reading_scroll_offset = 0;
  reading.restore_reading_scroll_offset = false;
  QPointer<EventView> view(s.event_scroll);
  FrameScheduler::defer(this, [view] {
    if (view) view->verticalScrollBar()->setValue(0);
  });

  // The backdrop's shade comes back to full strength with the event.
  if (ui::LookEffect* shade = ui::LookEffect::find(s.game_overlay); shade && shade->opacity() < 1.0)
    ui::anim::tween(shade, "opacity", 1.0, 0.4)->start(QAbstractAnimation::DeleteWhenStopped);

  s.event_scroll->set(present::EventPresenter::build(GameState::instance(), step.event));
  _sync_topbar_turn_label();
  _sync_event_date_label_visibility();
  _apply_focus_panel_style();

  _build_choices(step);
  s.choices_container->show();
  s.result_panel->hide();
  s.next_button->setEnabled(true);
  _update_choice_top_spacer();
  _update_dialogue_narrative_spacing();
  if (reading.mobile_choice_narrative_label) reading.mobile_choice_narrative_label->set_text(s.narrative_label->text());
  const bool portrait = _is_mobile_portrait();
  if (portrait) {
    // The attitudes follow the city block into the event column.
    _apply_mobile_jushi_stats_layout();
    _apply_mobile_dialogue_narrative_spacing(true);
    _apply_mobile_focus_outer_spacing(true);
  }
  _apply_mobile_event_phase_visibility();
  if (portrait) _apply_mobile_event_width_constraints();
  _apply_native_mobile_font_scale();
  _play_event_content_enter_animation();
  if (portrait) _schedule_mobile_reading_layout_sync();
}

void GameScreen::_play_event_content_enter_animation() { scene_.event_scroll->play_enter_animation(); }

void GameScreen::_update_choice_top_spacer() { scene_.event_scroll->update_choice_top_spacer(_is_mobile_portrait()); }

void GameScreen::_update_dialogue_narrative_spacing() {
  scene_.event_scroll->update_dialogue_narrative_spacing(_is_mobile_portrait(), reading.mobile_reading_card);
}
