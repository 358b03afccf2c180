// The governance step: the month overview with its hand of cards.

#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/placeholders.h"
#include "screens/game/views/month_overview_view.h"

void GameScreen::_show_governance_overview(bool play_deal_animation) {
  (void)play_deal_animation;
  _show_step(flow_->show());
}

void GameScreen::_draw_hand(const TurnStep& step) {
  GameState& state = GameState::instance();
  _show_event_view(false);
  scene_.governance_turn_label->setText(state.get_governance_turn_label());
  QList<MonthOverviewView::Card> cards;
  for (qsizetype i = 0; i < step.hand.size(); ++i) {
    MonthOverviewView::Card card;
    card.text = present::resolve_text_placeholders(state, rec::str(step.hand.at(i).toMap(), QStringLiteral("title")));
    const QString lock = step.lock_reasons.value(i);
    if (!lock.isEmpty()) card.text += QStringLiteral("（%1）").arg(lock);
    card.enabled = lock.isEmpty();
    cards << card;
  }
  scene_.governance_scroll->set_plain_cards(cards);
}

void GameScreen::_on_month_card_pressed(int index) {
  _show_step(flow_->press_card(index, flow_->shown().generation));
}
