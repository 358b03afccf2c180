/*
 * Decides a risky choice by dice: the choice becomes one or more cards, each card gets a face from
 * the shared generator, and the faces or a plain chance settle success. play_dice_check runs the
 * chain of parsing, building cards and rolling, and may run it a second time. The forced win lives
 * on the run and is cleared by the first roll, so a second one gets no help from it.
 */
#include "core/resolution/dice_rules.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"

double DiceRules::pure_chance_rate(const QCborMap& ch) { return rec::real(ch, QStringLiteral("pureChance"), 0.0); }

int DiceRules::_pure_chance_display_gap(double rate) {
  if (rate >= 0.75) return 3;
  if (rate >= 0.60) return 10;
  if (rate >= 0.45) return 20;
  if (rate >= 0.30) return 30;
  return 40;
}

// Several gaps give one card each, unless the choice is pure chance, which always gets a single
// card. That single card has no key, so failing it adds nothing to failed_keys.
QList<DiceCard> DiceRules::build_dice_cards(const QCborMap& ch, const DiceCheck& check) {
  const DiceInfo& d = check.dice;
  QList<DiceCard> cards;
  const bool pure = is_pure_chance(ch);
  if (d.multi_gaps.size() > 1 && !pure) {
    for (qsizetype i = 0; i < d.multi_gaps.size(); ++i) {
      DiceCard c;
      c.gap = d.multi_gaps.at(i);
      c.label = d.multi_labels.value(i);
      c.target = d.multi_targets.value(i);
      c.key = d.multi_keys.value(i);
      c.threshold = RequirementRules::_calc_dice_threshold(c.gap);
      cards << c;
    }
    return cards;
  }
  DiceCard c;
  c.gap = d.gap;
  c.target = d.target.value_or(0);
  if (pure) {
    c.threshold = RequirementRules::_calc_dice_threshold(_pure_chance_display_gap(pure_chance_rate(ch)));
  } else {
    c.label = d.label.value_or(QStringLiteral("属性"));
    c.threshold = RequirementRules::_calc_dice_threshold(c.gap);
  }
  cards << c;
  return cards;
}

DiceRollResult DiceRules::roll_dice(GameState& state, const QList<DiceCard>& cards, bool pure_chance, double rate) {
  Rng& rng = Rng::instance();
  DiceRollResult out;
  out.forced = state.force_dice_win;
  state.force_dice_win = false;  // spent by this roll whatever happens next

  if (pure_chance) {
    // A forced win skips the chance draw altogether.
    out.success = out.forced || rng.randf() < rate;
    // The face is picked after the outcome, to match it. With a minimum of 4, a win shows 4 to 6
    // and a loss 1 to 3; a loss never shows 6.
    const int min = cards.isEmpty() ? 6 : cards.first().threshold.min;
    if (out.success) {
      out.faces << static_cast<int>(rng.randi_range(std::max(min, 1), 6));
    } else {
      const int top = std::min(min - 1, 5);
      out.faces << (top <= 1 ? 1 : static_cast<int>(rng.randi_range(1, top)));
    }
    return out;
  }

  out.success = true;
  for (const DiceCard& c : cards) {
    int face = static_cast<int>(rng.randi_range(1, 6));
    // Only a failing face is drawn again: with a minimum of 4, a 2 becomes 4 to 6, while a 5
    // stays.
    if (out.forced && face < c.threshold.min) face = static_cast<int>(rng.randi_range(c.threshold.min, 6));
    out.faces << face;
    if (face < c.threshold.min) {
      // The loop goes on after a failure, so there is a face for every card and every failed key
      // is collected.
      out.success = false;
      if (!c.key.isEmpty()) out.failed_keys << c.key;
    }
  }
  return out;
}

bool DiceRules::offers_reroll(const GameState& state, bool allow_reroll) {
  return allow_reroll && state.is_simple_mode();
}

DiceRollResult DiceRules::play_dice_check(GameState& state, const QCborMap& ch,
                                          const std::function<bool(const DiceRollResult&)>& take_reroll) {
  const bool pure = is_pure_chance(ch);
  const double rate = pure_chance_rate(ch);
  const auto roll_once = [&] {
    const DiceCheck check = RequirementRules::_parse_dice_eligibility(state, ch);
    return roll_dice(state, build_dice_cards(ch, check), pure, rate);
  };
  DiceRollResult first = roll_once();
  // Accepting discards the first result, even a win; the second stands.
  if (offers_reroll(state, true) && take_reroll && take_reroll(first)) return roll_once();
  return first;
}
