// The screen-level announcements: the one-shot title cards before an event,
// the promotion toast and the examination toast. They sit above everything
// on the screen; the toasts let every press through.

#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/stage_title_card.h"
#include "screens/game/present/event_presenter.h"
#include "screens/game/views/toast_layer.h"

void GameScreen::_show_stage_transition(const QString& title, const QString& sub, std::function<void()> callback) {
  auto* card = new StageTitleCard(this, title, sub, _is_mobile_portrait());
  toasts::raise_toasts(this);
  card->start(std::move(callback));
}

void GameScreen::_show_rank_up_toast(const QString& rank_name) {
  toasts::show_rank_up(this, rank_name, _is_mobile_portrait());
}

void GameScreen::_show_keju_toast(const QString& keju_name) { toasts::show_keju(this, keju_name, _is_mobile_portrait()); }

void GameScreen::_center_transient_toast(QWidget* toast) { toasts::center_transient_toast(this, toast); }

void GameScreen::_show_result_toasts(int rank_before, const QString& keju_before) {
  const GameState& state = GameState::instance();
  // Both at once when both are due; the examination's is added last and so drawn above.
  if (state.rank_index != rank_before) _show_rank_up_toast(state.get_rank_title());
  if (const auto title = present::ToastTexts::keju_toast_title(keju_before, state.keju_status)) _show_keju_toast(*title);
}
