#pragma once
// The dice check of a risky choice: the cards a requirement turns into, one
// roll of them through the game's generator, the forced win and the single
// extra roll of the simple difficulty. What the overlay shows is drawn from
// these; the outcome is decided here.

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/requirements/requirement_rules.h"

class GameState;

struct DiceCard {
  int gap = 0;
  QString label;
  int target = 0;
  QString key;  // only on the cards of an all-of requirement
  DiceThreshold threshold;
};

struct DiceRollResult {
  bool success = false;
  QList<int> faces;         // one shown face per card, 1 to 6
  QStringList failed_keys;  // keys of the failed cards, in card order
  bool forced = false;      // the run's forced win was spent on this roll
};

class DiceRules {
 public:
  static bool is_pure_chance(const QCborMap& ch) { return ch.contains(QStringLiteral("pureChance")); }
  static double pure_chance_rate(const QCborMap& ch);
  // The gap whose threshold colours a pure chance and picks its shown face.
  static int _pure_chance_display_gap(double rate);
  static QList<DiceCard> build_dice_cards(const QCborMap& ch, const DiceCheck& check);

  // One roll of every card. Reads and clears `force_dice_win`.
  static DiceRollResult roll_dice(GameState& state, const QList<DiceCard>& cards, bool pure_chance, double rate);

  // Whether the confirm row offers "再试一次".
  static bool offers_reroll(const GameState& state, bool allow_reroll);

  // The whole check of one choice as the overlay plays it: analyse, roll, and
  // in simple mode ask `take_reroll` once whether to draw again.
  static DiceRollResult play_dice_check(GameState& state, const QCborMap& ch,
                                        const std::function<bool(const DiceRollResult&)>& take_reroll);
};
