#pragma once
// The month hand and the playable-month test come with the month cycle. The
// driver is built before and after they exist: until then a governance month
// is an outcome of its own, afterwards it is played.

#include <QCborArray>
#include <concepts>

#include "core/game_state.h"
#include "core/services/event_service.h"

namespace autoplay {

template <class ES>
concept DealsMonthHands = requires(GameState& s) {
  { ES::generate_month_cards(s) } -> std::convertible_to<QCborArray>;
};

template <class ES>
concept KnowsPlayableMonths = requires(GameState& s) {
  { ES::month_has_playable_card(s) } -> std::convertible_to<bool>;
};

template <class ES>
concept ClosesStalledMonths = requires(GameState& s) {
  { ES::advance_month_if_stalled(s) } -> std::convertible_to<bool>;
};

template <class ES = EventService>
constexpr bool month_hands_available() {
  return DealsMonthHands<ES>;
}

template <class ES = EventService>
QCborArray deal_month_hand(GameState& s) {
  if constexpr (DealsMonthHands<ES>)
    return ES::generate_month_cards(s);
  else
    return s.month_cards;
}

// -1 when the month cycle cannot tell, else whether a card can be played.
template <class ES = EventService>
int month_has_playable_card(GameState& s) {
  if constexpr (KnowsPlayableMonths<ES>)
    return ES::month_has_playable_card(s) ? 1 : 0;
  else
    return -1;
}

// -1 when the month cycle has no such rule, else whether a stalled month was
// closed (the overview then shows the next one).
template <class ES = EventService>
int close_stalled_month(GameState& s) {
  if constexpr (ClosesStalledMonths<ES>)
    return ES::advance_month_if_stalled(s) ? 1 : 0;
  else
    return -1;
}

}  // namespace autoplay
