/*
 * Runs the turn loop as a state machine: a call is checked against phase_, changes the shared
 * GameState, and returns a TurnStep saying what to show. start(), back_to_choices() and next() go
 * through show(), which picks the month overview or the event gate; these keep the step in shown_
 * under a number from generation_. press_card() and press_choice() must quote that number. A
 * choice reaches resolve() at once, or after a waiting roll or examination is handed back, and
 * next() then completes the month card or advances the story.
 */
#include "turn_flow.h"

#include <QtDebug>

#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/effects_service.h"
#include "core/services/ending_service.h"
#include "core/services/event_service.h"

namespace {

const QString kPendingActTransition = QStringLiteral("pending_act_transition");
// The weakest lock reason: when a stalled month is explained, another reason takes its place.
const QString kPlayed = QStringLiteral("已处理");

// Action cards whose single choice is applied from the overview.
bool is_direct_month_action_card(const QString& type) {
  // The type alone does not settle the route: press_card() also wants exactly one choice, and that
  // choice open.
  return type == QLatin1String("governance") || type == QLatin1String("trade") || type == QLatin1String("home") ||
         type == QLatin1String("field");
}

// A marker that is absent or holds something other than a boolean counts as not set, since
// toBool() falls back to false.
bool marker_set(const GameState& s, const QString& name) { return s.get_marker(name).toBool(); }

}  // namespace

// The state handed over is ignored; what gets written is up to saves_.
void SaveManagerAutosave::write_autosave(GameState&) { saves_.save_autosave(); }

// `autosave` may be null: the flow then runs without saving.
TurnFlow::TurnFlow(GameState& state, AutosaveSink* autosave) : state_(state), autosave_(autosave) {}

// True from the moment a choice is taken until next() or an ending. The one-press action cards
// never enter these phases.
bool TurnFlow::resolving() const {
  return phase_ == Phase::AwaitingRoll || phase_ == Phase::AwaitingExam || phase_ == Phase::Result;
}

// Leaves the phase Idle, where card and choice presses are refused as Busy; only `why` tells the
// caller what happened.
TurnStep TurnFlow::nothing(const QString& why) {
  phase_ = Phase::Idle;
  TurnStep s;
  s.why = why;
  return s;
}

// Touches neither phase_ nor shown_, so after a refusal the step on display can still be pressed.
TurnStep TurnFlow::refused(TurnStep::Refusal r, const QString& why) {
  TurnStep s;
  s.kind = TurnStep::Kind::Refused;
  s.refusal = r;
  s.why = why;
  return s;
}

// For input that does not match the flow's present state, such as a press from an earlier screen.
// Unlike the plain refusals it is logged.
TurnStep TurnFlow::stale(const QString& why) {
  qWarning().noquote() << QStringLiteral("TurnFlow: %1; press ignored").arg(why);
  return refused(TurnStep::Refusal::Stale, why);
}

// Reads active_card_, so callers must come here before resetting it. From here on presses,
// handed-back results and next() are refused as Ended.
TurnStep TurnFlow::ending(const QCborMap& e, const char* via) {
  phase_ = Phase::Ended;
  TurnStep s;
  s.kind = TurnStep::Kind::Ending;
  s.ending = e;
  s.ending_via = QString::fromLatin1(via);
  s.card_index = active_card_;
  return s;
}

void TurnFlow::autosave() {
  if (autosave_) autosave_->write_autosave(state_);
}

// Forgets an ending and an open card, so governance mode starts at the overview. generation_ is
// not reset: numbers given out before a restart match no later step.
TurnStep TurnFlow::start() {
  phase_ = Phase::Idle;
  active_card_ = -1;
  pending_completion_ = -1;
  return show();
}

// Keeps active_card_, so with a month card open this shows the card's event again, not the
// overview. A roll or examination still waiting is dropped.
TurnStep TurnFlow::back_to_choices() {
  phase_ = Phase::Idle;
  return show();
}

TurnStep TurnFlow::show() {
  if (phase_ == Phase::Ended) return refused(TurnStep::Refusal::Ended, QStringLiteral("the run has ended"));
  phase_ = Phase::Idle;
  pending_index_ = -1;
  if (state_.is_governance_mode() && active_card_ < 0) return overview();
  return event_gate();
}

// The month overview: a pending relocation first, the endings, the autosave,
// a month with nothing playable, then the hand (or its direct story card).
QCborMap TurnFlow::consume_pending_act_transition(GameState& state) {
  // Hands the transition out once: the marker is overwritten with an empty map, which the check
  // here reads as nothing pending.
  const QCborValue pending = state.get_marker(kPendingActTransition);
  if (!pending.isMap() || pending.toMap().isEmpty()) return {};
  state.set_marker(kPendingActTransition, QCborMap());
  return pending.toMap();
}

TurnStep TurnFlow::overview() {
  // Returns with the phase still Idle, so next() would be refused; start() or back_to_choices()
  // carries on to the hand. The marker is already cleared by the time that second pass autosaves.
  const QCborMap pending = consume_pending_act_transition(state_);
  if (!pending.isEmpty()) {
    TurnStep s;
    s.kind = TurnStep::Kind::ActTransition;
    s.act_transition = pending;
    return s;
  }
  // Endings are judged before the autosave, so a run found to be over here is not saved by this
  // pass.
  const QCborMap bad = EndingService::get_bad_ending_payload(state_);
  if (!bad.isEmpty()) return ending(bad, "bad");
  if (state_.is_game_over()) {
    const QCborMap e = state_.determine_ending();
    if (e.isEmpty()) return nothing(QStringLiteral("the story is over but no ending is determined"));
    return ending(e, "final");
  }
  // Comes before the cards are generated: the save holds the month as it stood on entering the
  // overview.
  autosave();
  active_card_ = -1;

  // The month is dealt and judged once: the lock reasons say both what the
  // overview shows and whether anything can be played.
  TurnStep s;
  s.kind = TurnStep::Kind::Hand;
  s.hand = EventService::generate_month_cards(state_);
  // A hand counts as new until its first card is done, so showing it again before then still
  // reports a new deal.
  s.new_deal = state_.month_cards_done.isEmpty();
  s.lock_reasons = ChoiceResolution::_month_card_lock_reasons(state_, s.hand);
  // all_of is true for an empty list, so a month without cards is treated as stalled as well.
  if (std::all_of(s.lock_reasons.cbegin(), s.lock_reasons.cend(), [](const QString& r) { return !r.isEmpty(); })) {
    MonthStall& stall = s.stall;
    stall.found = true;
    stall.year = state_.year;
    stall.month = state_.month;
    // Keeps the first reason that is not kPlayed, or kPlayed when there is no other. With reasons
    // 已处理, A, B the result goes 已处理, then A, and B no longer replaces it.
    for (const QString& r : std::as_const(s.lock_reasons))
      if (stall.reason.isEmpty() || (stall.reason == kPlayed && !r.isEmpty() && r != kPlayed)) stall.reason = r;
    // A closed month returns without a hand and with the phase Idle, so the caller has to ask for
    // the next step. If the month is not closed, the locked hand is shown with stall.found set.
    if (EventService::close_unplayable_month(state_)) {
      stall.closed = true;
      TurnStep closed;
      closed.kind = TurnStep::Kind::MonthClosed;
      closed.stall = stall;
      return closed;
    }
  }

  // A direct story card opens without the overview.
  for (qsizetype i = 0; i < s.hand.size(); ++i) {
    const QCborMap c = s.hand.at(i).toMap();
    // Few cards are direct: that is asked first.
    if (!rec::to_boolean(c.value(QLatin1StringView("direct"))) ||
        rec::to_str(c.value(QLatin1StringView("type"))) != QLatin1String("story") ||
        state_.month_cards_done.contains(static_cast<int>(i)))
      continue;
    const MonthCardExecution exec = EventService::execute_month_card(state_, static_cast<int>(i));
    if (exec.is_empty()) {
      // A failed direct card ends the search: the ordinary hand is shown with the card's index
      // noted, and later direct cards are not tried.
      qWarning().noquote() << QStringLiteral("TurnFlow: the direct story card %1 cannot be opened").arg(i);
      s.refused_direct_card = static_cast<int>(i);
      break;
    }
    // Must be set before the gate, which reads it to tell that a card is open.
    active_card_ = static_cast<int>(i);
    // The gate may return an ending or nothing instead of the event; the fields below are filled
    // in either way. It has already stored shown_, so they reach the caller but not that copy.
    TurnStep e = event_gate(&exec.event);
    e.direct_story = true;
    e.card_index = active_card_;
    e.card = c;
    e.hand = s.hand;
    e.new_deal = s.new_deal;
    e.stall = s.stall;
    return e;
  }

  // Each hand or event shown takes a new number. If the hand is 7 and the event opened from it is
  // 8, a late second press carrying 7 is refused instead of acting on the event.
  s.generation = ++generation_;
  phase_ = Phase::Hand;
  // Later presses are checked against this copy, lock reasons included, so the step must be
  // complete before it is stored.
  shown_ = s;
  return s;
}

// The event display's gate: endings, the autosave, the event, its title card.
TurnStep TurnFlow::event_gate(const QCborMap* month_event) {
  const bool card_open = state_.is_governance_mode() && active_card_ >= 0;
  const QCborMap bad = EndingService::get_bad_ending_payload(state_);
  if (!bad.isEmpty()) return ending(bad, "bad");
  // With a month card open, a story that is over does not cut the card short; that ending waits
  // for the overview. Bad endings are not held back.
  if (!card_open && state_.is_game_over()) {
    const QCborMap e = state_.determine_ending();
    if (e.isEmpty()) return nothing(QStringLiteral("the story is over but no ending is determined"));
    return ending(e, "final");
  }
  autosave();

  QCborMap event = state_.get_current_event();
  // The event from execute_month_card() is used when the caller has it; coming back to an open
  // card, there is none and it is fetched by index.
  if (state_.is_governance_mode()) event = month_event ? *month_event : state_.get_month_card_event(active_card_);
  if (event.isEmpty()) return nothing(QStringLiteral("no event to show"));

  TurnStep s;
  s.kind = TurnStep::Kind::Event;
  s.event = event;
  // Taken only once there is an event to show, because taking a title card uses up its flag.
  s.stage_card = take_stage_card(event);
  // The month card's event is read once; a story event is asked again as the rules ask it.
  const QCborArray choices = rec::list(event, QStringLiteral("choices"));
  s.choices = state_.is_governance_mode() ? ChoiceResolution::_build_month_card_choice_states(state_, event)
                                          : ChoiceResolution::_build_choice_states(state_, choices, active_card_);
  s.card_index = card_open ? active_card_ : -1;
  if (card_open && active_card_ < state_.month_cards.size()) s.card = state_.month_cards.at(active_card_).toMap();
  s.generation = ++generation_;
  phase_ = Phase::Event;
  shown_ = s;
  return s;
}

// The first title card whose rule holds sets its flag; flags live for the process.
StageCard TurnFlow::take_stage_card(const QCborMap& event) {
  static const QString kTerminalTitle = QStringLiteral("终卷 · 尘埃渐落");
  static const QString kTerminalSub = QStringLiteral("大厦将倾，尘埃渐落");
  const QString prison_flag = QStringLiteral("prison_transition_shown");
  const QString terminal_flag = QStringLiteral("terminal_volume_transition_shown");
  const QString branch_flag = QStringLiteral("branch_transition_shown");

  // Rules are tried in order and at most one title is returned, so prison goes ahead of the volume
  // titles.
  if (state_.in_prison && state_.prison_index == 0 && !marker_set(state_, prison_flag)) {
    state_.set_marker(prison_flag, true);
    return {QStringLiteral("诏狱事件链"), QStringLiteral("身陷囹圄，生死未卜")};
  }
  const QString& branch = state_.branch;
  if (branch.isEmpty() && state_.is_governance_mode() && rec::str(event, QStringLiteral("id")) == QLatin1String("e5_5") &&
      !marker_set(state_, terminal_flag)) {
    state_.set_marker(terminal_flag, true);
    return {kTerminalTitle, kTerminalSub};
  }
  // Early branches get no title, and others only at their first step.
  if (!branch.isEmpty() && !GameState::EARLY_BRANCHES().contains(branch) && state_.branch_index == 0 &&
      !marker_set(state_, branch_flag)) {
    state_.set_marker(branch_flag, true);
    // The final volume's title has two triggers, event e5_5 and entering a late branch. If the
    // first has shown it, the branch flag is still set but no title is returned.
    if (marker_set(state_, terminal_flag)) return {};
    return {kTerminalTitle, kTerminalSub};
  }
  if (branch.isEmpty() && !state_.is_governance_mode()) {
    struct ActStart {
      int index;
      const char16_t* title;
      const char16_t* sub;
    };
    static const ActStart kActs[] = {
        {0, u"第一卷 · 一县泥沼", u"新官到任，第一脚先踩进泥里"}, {12, u"第二卷 · 风雨如晦", u"局势骤变，步步惊心"},
        {24, u"第三卷 · 夹缝求存", u"四面围堵，喘息愈难"},       {36, u"第四卷 · 山河欲裂", u"外敌入寇，山河欲裂"},
        {48, u"第五卷 · 末路抉择", u"天下崩塌，末路抉择"},
    };
    for (const ActStart& a : kActs) {
      // Only an exact index opens a volume: event 12 shows the second title and sets
      // act_transition_shown_12, while event 13 matches no row.
      if (a.index != state_.current_event) continue;
      const QString flag = QStringLiteral("act_transition_shown_%1").arg(a.index);
      if (marker_set(state_, flag)) break;
      state_.set_marker(flag, true);
      return {QString::fromUtf16(a.title), QString::fromUtf16(a.sub)};
    }
  }
  return {};
}

TurnStep TurnFlow::press_card(int card_index, quint64 generation) {
  if (phase_ == Phase::Ended) return refused(TurnStep::Refusal::Ended, QStringLiteral("the run has ended"));
  if (phase_ != Phase::Hand)
    return refused(TurnStep::Refusal::Busy, QStringLiteral("no hand is shown"));
  if (generation != generation_)
    return stale(QStringLiteral("card %1 belongs to hand %2, not to the hand shown (%3)")
                     .arg(card_index)
                     .arg(generation)
                     .arg(generation_));
  if (card_index < 0 || card_index >= shown_.hand.size())
    return stale(QStringLiteral("card %1 is outside the hand of %2").arg(card_index).arg(shown_.hand.size()));
  if (!shown_.lock_reasons.value(card_index).isEmpty())
    return refused(TurnStep::Refusal::Locked, shown_.lock_reasons.value(card_index));

  const MonthCardExecution exec = EventService::execute_month_card(state_, card_index);
  // Neither phase_ nor active_card_ has changed yet, so the hand stays open to another press.
  if (exec.is_empty())
    return refused(TurnStep::Refusal::ServiceRefused,
                   QStringLiteral("the service refuses card %1, which the overview offers").arg(card_index));
  // Set ahead of both routes: event_gate() and ending() read it.
  active_card_ = card_index;
  const QCborArray choices = rec::list(exec.event, QStringLiteral("choices"));
  // The one choice goes straight through only when its requirements hold; a
  // choice that needs a roll or is locked is shown in the event view, where
  // its dice or its lock are offered as for any other event.
  bool toast_route = is_direct_month_action_card(rec::str(exec.card, QStringLiteral("type"))) && choices.size() == 1;
  if (toast_route) {
    const QList<ChoiceCardState> states = ChoiceResolution::_build_month_card_choice_states(state_, exec.event);
    toast_route = states.size() == 1 && states.first().kind == ChoiceCardState::Kind::Open;
  }
  if (!toast_route) {
    TurnStep s = event_gate(&exec.event);
    s.card_index = card_index;
    s.card = exec.card;
    return s;
  }

  // The one choice of an action card is applied at once; no requirements,
  // no dice, no result panel. Finalised here, once.
  TurnStep s;
  s.card_index = card_index;
  s.card = exec.card;
  s.event = exec.event;
  s.choice_index = 0;
  s.choice = choices.at(0).toMap();
  // Taken before the effects are applied, so that the caller can tell a change of rank.
  s.rank_before = state_.rank_index;
  s.toast = EffectsService::apply_choice_at(state_, exec.event, s.choice, 0);
  EventService::finalize_month_card_choice(state_, card_index, s.choice);
  if (!s.toast.ending_key.isEmpty()) {
    // A key with no usable entry in the endings table is passed over and the card finishes as an
    // ordinary toast. With a real ending the card is not completed.
    const QCborValue e = GameData::instance().endings.value(s.toast.ending_key);
    if (e.isMap() && !e.toMap().isEmpty()) {
      TurnStep end = ending(e.toMap(), "choice");
      end.card = s.card;
      end.choice = s.choice;
      end.toast = s.toast;
      return end;
    }
  }
  state_.complete_month_card(card_index);
  // Nothing waits for next() on this route. The phase goes to Idle, and the next show() in
  // governance mode gives the overview.
  active_card_ = -1;
  s.kind = TurnStep::Kind::Toast;
  phase_ = Phase::Idle;
  return s;
}

TurnStep TurnFlow::press_choice(int choice_index, quint64 generation) {
  if (phase_ == Phase::Ended) return refused(TurnStep::Refusal::Ended, QStringLiteral("the run has ended"));
  if (phase_ != Phase::Event)
    return refused(TurnStep::Refusal::Busy, QStringLiteral("a press is being resolved or no event is shown"));
  if (generation != generation_)
    return stale(QStringLiteral("choice %1 belongs to event %2, not to the event shown (%3)")
                     .arg(choice_index)
                     .arg(generation)
                     .arg(generation_));
  const ChoiceCardState* card = nullptr;
  // Matched by the card's own index, not its position among the cards shown, because the same
  // number picks the entry from the event's choices below.
  for (const ChoiceCardState& c : shown_.choices)
    if (c.index == choice_index) card = &c;
  if (!card)
    return stale(QStringLiteral("choice %1 is not among the %2 cards of event '%3'")
                     .arg(choice_index)
                     .arg(shown_.choices.size())
                     .arg(rec::str(shown_.event, QStringLiteral("id"))));
  if (!card->pressable()) return refused(TurnStep::Refusal::Locked, card->lock_text);

  // The choice is taken from the event as shown, on a copy the screen may fill.
  QCborMap event = shown_.event;
  // Runs after the checks and on a copy, so shown_.event stays as it was. A filler must keep the
  // order of the choices, since the choice is looked up by position afterwards.
  if (filler_) filler_(event);
  const QCborMap ch = rec::list(event, QStringLiteral("choices")).at(choice_index).toMap();
  const ChoiceRoute route = ChoiceResolution::route_choice(ch, card->risky());
  switch (route) {
    case ChoiceRoute::PalaceExam:
    case ChoiceRoute::Dice: {
      const bool exam = route == ChoiceRoute::PalaceExam;
      // Nothing is applied yet: the choice is parked until resolve_roll() or resolve_exam() takes
      // it up. The generation stays that of the event, as the same event is still in play.
      phase_ = exam ? Phase::AwaitingExam : Phase::AwaitingRoll;
      pending_index_ = choice_index;
      pending_choice_ = ch;
      TurnStep s;
      s.kind = exam ? TurnStep::Kind::PalaceExam : TurnStep::Kind::Roll;
      s.generation = generation_;
      s.card_index = shown_.card_index;
      s.choice_index = choice_index;
      s.choice = ch;
      s.dice = card->dice;
      return s;
    }
    case ChoiceRoute::Direct: break;
  }
  // Set before resolve(), which may move on to Ended; setting it afterwards would undo an ending.
  phase_ = Phase::Result;
  return resolve(choice_index, ch, false, false, {});
}

TurnStep TurnFlow::resolve_roll(bool success, const QStringList& failed_keys) {
  if (phase_ == Phase::Ended) return refused(TurnStep::Refusal::Ended, QStringLiteral("the run has ended"));
  // A result handed back twice is refused quietly, so the choice is applied once; in the other
  // phases it counts as stale and is logged.
  if (phase_ == Phase::Result) return refused(TurnStep::Refusal::Busy, QStringLiteral("the roll was already resolved"));
  if (phase_ != Phase::AwaitingRoll) return stale(QStringLiteral("a roll is handed back but none is waiting"));
  phase_ = Phase::Result;
  return resolve(pending_index_, pending_choice_, true, success, failed_keys);
}

TurnStep TurnFlow::resolve_exam(const QString& final_rank) {
  if (phase_ == Phase::Ended) return refused(TurnStep::Refusal::Ended, QStringLiteral("the run has ended"));
  if (phase_ == Phase::Result)
    return refused(TurnStep::Refusal::Busy, QStringLiteral("the examination was already resolved"));
  if (phase_ != Phase::AwaitingExam)
    return stale(QStringLiteral("an examination placing is handed back but none is waiting"));
  phase_ = Phase::Result;
  const QCborMap copy = PalaceExam::_resolve_dianshi_result(state_, pending_choice_, final_rank);
  // Passed as not risky but won: the placing takes effect through the adjusted copy of the choice,
  // not through a dice outcome.
  TurnStep s = resolve(pending_index_, copy, false, true, {});
  s.exam_rank = final_rank;
  return s;
}

TurnStep TurnFlow::resolve_roll(const DiceRollResult& roll) {
  TurnStep s = resolve_roll(roll.success, roll.failed_keys);
  // A refused step goes back without roll data, so `rolled` marks only rolls that were applied.
  if (s.is(TurnStep::Kind::Refused)) return s;
  s.rolled = true;
  s.roll = roll;
  return s;
}

TurnStep TurnFlow::play_roll(const std::function<bool(const DiceRollResult&)>& take_reroll) {
  // Checked before any dice are thrown, so a call out of turn does not touch the state. The false
  // here is never applied as a lost roll, because resolve_roll() refuses in this phase.
  if (phase_ != Phase::AwaitingRoll) return resolve_roll(false, {});  // refused the same way
  return resolve_roll(DiceRules::play_dice_check(state_, pending_choice_, take_reroll));
}

TurnStep TurnFlow::play_exam(const PalaceExam::Decisions& decisions) {
  if (phase_ != Phase::AwaitingExam) return resolve_exam(QString());  // refused the same way
  const QString rank = PalaceExam::play_palace_exam(state_, pending_choice_, decisions);
  return resolve_exam(rank);
}

TurnStep TurnFlow::resolve(int index, const QCborMap& ch, bool is_risky, bool dice_won,
                           const QStringList& failed_keys) {
  TurnStep s;
  // An open month card's event is built for the press that shows it; the
  // choice is applied at that same event instead of one built again.
  const bool card_open = state_.is_governance_mode() && active_card_ >= 0;
  s.resolved = ChoiceResolution::_resolve_choice_internal(state_, index, ch, is_risky, dice_won, failed_keys, active_card_,
                                                          card_open ? &shown_.event : nullptr);
  s.choice = ch;  // `ch` may be the pending choice, cleared next
  pending_index_ = -1;
  pending_choice_ = {};
  // Kept for next(): the card is completed when the player leaves the result, not while it is
  // shown.
  pending_completion_ = s.resolved.completion_card_index;
  if (!s.resolved.ending.isEmpty()) {
    TurnStep e = ending(s.resolved.ending, "choice");
    e.resolved = s.resolved;
    e.choice_index = index;
    e.choice = s.choice;
    return e;
  }
  s.kind = TurnStep::Kind::Result;
  s.generation = generation_;
  s.card_index = shown_.card_index;
  s.choice_index = index;
  return s;
}

TurnStep TurnFlow::next() {
  if (phase_ == Phase::Ended) return refused(TurnStep::Refusal::Ended, QStringLiteral("the run has ended"));
  if (phase_ != Phase::Result) return refused(TurnStep::Refusal::Busy, QStringLiteral("no result is shown"));
  int complete = pending_completion_;
  pending_completion_ = -1;
  // When the resolution names no card but one is open, the open one is completed. So -1 with card
  // 3 open completes card 3, and -1 with no card open advances the story.
  if (complete < 0 && state_.is_governance_mode() && active_card_ >= 0) complete = active_card_;
  if (complete >= 0) {
    // Completing may itself step into the prison chain; then the story is not stepped again.
    state_.complete_month_card(complete);
    // Without this, show() would go back to the finished card's event instead of the overview.
    active_card_ = -1;
  } else {
    state_.advance_event();
  }
  phase_ = Phase::Idle;
  return show();
}
