#pragma once
// Event sequencing, month-card hands and the month advance. Stateless: every
// function takes the run state first.
//
//   event_service.cpp          sequencing, branch routing, labels
//   event_service_cards.cpp    card records, card events, execution
//   event_service_month.cpp    the hand, its repair and the month advance

#include <QCborMap>
#include <QString>
#include <QStringList>

class GameState;

class EventService {
 public:
  static QString get_governance_turn_label(const GameState& state);
  static QCborMap get_branch_event(const QString& branch, int index, const QStringList& tags, GameState& state);
  static QCborMap get_month_card_event(GameState& state, int card_index);
  static void complete_month_card(GameState& state, int card_index);
  static bool is_game_over(GameState& state);
  static bool is_branch_exhausted(const QString& branch, int branch_index);
  static int _get_current_act(const GameState& state);
};
