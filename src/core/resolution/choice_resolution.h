#pragma once
// What a player may press among an event's choices, and what a press does to
// the run: the working copy of a choice after a lost or won roll, the failure
// counters of the examinations, and applying the copy. No widgets: the game
// screen draws what these return, the headless play-through drives them.

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/requirements/requirement_rules.h"
#include "core/services/effects_service.h"

class GameState;

// The state of one shown choice card.
struct ChoiceCardState {
  enum class Kind { Open, Risky, Locked };
  int index = -1;  // position in the event's `choices`, hidden ones counted
  Kind kind = Kind::Open;
  bool is_hidden = false;
  QString lock_text;  // the lock text, or the hidden hint of an open hidden choice
  DiceInfo dice;
  bool pressable() const { return kind != Kind::Locked; }
  bool risky() const { return kind == Kind::Risky; }
};

// Where a press goes.
enum class ChoiceRoute { PalaceExam, Dice, Direct };

// What resolving a choice hands back; the screen builds its result panel from it.
struct ResolvedChoice {
  QCborMap applied_choice;  // the working copy as applied
  ChoiceResult result;
  QCborMap ending;  // the content ending named by the result, when there is one
  bool failed_roll = false;
  bool won_roll = false;
  int rank_before = 0;
  QString keju_status_before;
  int completion_card_index = -1;  // the month card the next step completes
  QString result_title() const;
};

class ChoiceResolution {
 public:
  // --- what is shown and what can be pressed --------------------------------
  // hideIfKeju, showIfKeju, requireChar, showIfLastBranchChoice.
  static bool _is_choice_visible(const GameState& state, const QCborMap& ch);
  // The card state of one visible choice: requirement, city requirement,
  // affordability and the dice switch. `dice_disabled` is the act-ending switch.
  static ChoiceCardState _evaluate_choice_card(const GameState& state, const QCborMap& ch, int index,
                                               bool dice_disabled);
  // Every card the list shows, in order; hidden and hideWhenLocked choices that
  // are locked without dice are dropped. The act-ending switch is read from the
  // run (`active_card_index` is the open month card, -1 when none).
  static QList<ChoiceCardState> _build_choice_states(GameState& state, const QCborArray& choices,
                                                     int active_card_index);
  // The same for the choices of `event`, the open month card's event as the
  // caller has just read it: the switch is read from it, not from a new build.
  static QList<ChoiceCardState> _build_month_card_choice_states(GameState& state, const QCborMap& event);
  // The event's choices a press can reach.
  static QList<ChoiceCardState> pressable_choices(GameState& state, const QCborMap& event, int active_card_index);

  // Why the overview draws a month card locked ("" when it can be pressed):
  // played, no action points, a story, riot or mutiny card first, or unaffordable.
  static QString _month_card_lock_reason(GameState& state, const QCborArray& hand, int card_index);
  // The same for every card of `hand`, in order.
  static QStringList _month_card_lock_reasons(GameState& state, const QCborArray& hand);

  // Whether a month card can be paid for: some choice of its event has no
  // unaffordable cost in the five blocking keys.
  static bool _can_afford_card(GameState& state, int card_index);
  static bool _is_choice_affordable_for_card(const GameState& state, const QCborMap& ch);

  // --- a press ---------------------------------------------------------------
  static ChoiceRoute route_choice(const QCborMap& ch, bool is_risky);

  // The working copy after a lost (is_risky, !dice_won), won (is_risky,
  // dice_won) or plain roll. A lost roll counts its failure and may record the
  // earliest age of the next attempt on the run.
  static QCborMap rewrite_choice(GameState& state, const QCborMap& ch, bool is_risky, bool dice_won,
                                 const QStringList& failed_keys);

  // Rewrites, applies and finalises the choice. `active_card_index` is the
  // month card being played (-1 when none). `shown_event` is the event the
  // choice was pressed at, as shown; null to read it from the run again.
  static ResolvedChoice _resolve_choice_internal(GameState& state, int index, const QCborMap& ch, bool is_risky,
                                                 bool dice_won, const QStringList& failed_keys,
                                                 int active_card_index, const QCborMap* shown_event = nullptr);

  static const QString& DEFAULT_REQUIRE_LABEL();
  static const QString& YIJIA_OUTPOST_COMMENT();
  static const QString& ERJIA_OUTPOST_COMMENT();
};
