#pragma once
// One turn of play as typed steps: what to show next, and what a press does.
// The game screen and the headless tester drive this same class, so the
// tester tests the flow that ships. It decides no rule itself: endings,
// choice states, routing, rolls, the examination, resolution, card
// execution, completion and the stalled month are calls into the services.
// It never touches a widget.
//
// Driving it: show() (or start()) gives the first step; a Hand takes
// press_card(), an Event takes press_choice(); a Roll or PalaceExam is played
// by the caller and handed back (resolve_roll / resolve_exam, or play_roll /
// play_exam to let the core's rules play it); a Result takes next(); an
// ActTransition, MonthClosed or Toast takes show() again. A press is taken
// once: presses that come while another is being resolved are refused, and
// indices of a hand or event no longer shown are refused with one warning.

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/resolution/choice_resolution.h"
#include "core/resolution/dice_rules.h"
#include "core/resolution/palace_exam.h"

class GameState;
class SaveManager;

// Where the autosave goes before an event or the month overview is shown.
class AutosaveSink {
 public:
  virtual ~AutosaveSink() = default;
  virtual void write_autosave(GameState& state) = 0;
};

// The game's autosave file, through the save manager; its result is ignored.
class SaveManagerAutosave final : public AutosaveSink {
 public:
  explicit SaveManagerAutosave(SaveManager& saves) : saves_(saves) {}
  void write_autosave(GameState& state) override;

 private:
  SaveManager& saves_;
};

// A one-shot title card due before an event; empty when none is.
struct StageCard {
  QString title;
  QString subtitle;
  bool is_empty() const { return title.isEmpty(); }
};

// A month whose hand held nothing playable.
struct MonthStall {
  bool found = false;   // the overview found nothing playable
  bool closed = false;  // and the core's stall rule closed the month
  int year = 0;         // the month it was found in
  int month = 0;
  QString reason;  // the hand's first lock reason other than "已处理" (else the first), for the overview
};

struct TurnStep {
  enum class Kind {
    Nothing,        // nothing to show; the screen stays as it was (`why`)
    Refused,        // a press or hand-back not taken (`refusal`, `why`)
    Ending,         // the run is over (`ending`, `ending_via`); reported once
    ActTransition,  // a relocation to play first (`act_transition`); then show()
    MonthClosed,    // a month with nothing playable was closed (`stall`); then show()
    Hand,           // the month overview (`hand`, `lock_reasons`, `new_deal`, `stall`)
    Event,          // an event and its choice cards (`event`, `choices`, `stage_card`, `card_index`)
    Roll,           // a dice check to play (`choice_index`, `choice`, `dice`); then resolve_roll or play_roll
    PalaceExam,     // the examination to play (`choice_index`, `choice`); then resolve_exam or play_exam
    Result,         // a resolved choice (`resolved`); then next()
    Toast,          // a one-choice action card applied and completed (`toast`, `rank_before`); then show()
  };
  enum class Refusal { None, Ended, Busy, Stale, Locked, ServiceRefused };

  Kind kind = Kind::Nothing;
  Refusal refusal = Refusal::None;
  QString why;  // developer text of Nothing and Refused; never shown to the player

  // The hand or event shown; a press names it back so a stale one is refused.
  quint64 generation = 0;

  // Ending.
  QCborMap ending;
  QString ending_via;  // "bad", "final" or "choice"

  // ActTransition: the pending transition the month advance left.
  QCborMap act_transition;

  // Hand; also set on the Event of a direct story card the overview opened.
  QCborArray hand;
  QStringList lock_reasons;      // one per card, "" for a playable one
  bool new_deal = false;         // nothing of the hand was played when it was fetched
  int refused_direct_card = -1;  // a direct story card the service would not open
  MonthStall stall;

  // Event.
  QCborMap event;
  QList<ChoiceCardState> choices;  // the cards the list shows, locked ones included
  StageCard stage_card;
  bool direct_story = false;  // opened by the overview without a press

  // The month card concerned (Event, Toast and their endings); -1 for none.
  int card_index = -1;
  QCborMap card;

  // Roll and PalaceExam, and the Result that follows them.
  int choice_index = -1;
  QCborMap choice;
  DiceInfo dice;

  // Result, and an Ending of a resolved choice.
  ResolvedChoice resolved;
  bool rolled = false;
  DiceRollResult roll;
  QString exam_rank;

  // Toast.
  ChoiceResult toast;
  int rank_before = 0;

  bool is(Kind k) const { return kind == k; }
};

class TurnFlow {
 public:
  // Fills the screen's text placeholders into the working copy of an event
  // before a pressed choice of it is resolved.
  using EventFiller = std::function<void(QCborMap& event)>;

  explicit TurnFlow(GameState& state, AutosaveSink* autosave = nullptr);

  void set_event_filler(EventFiller filler) { filler_ = std::move(filler); }

  // A run started or loaded: no month card open, then show().
  TurnStep start();
  // Back from the ending screen: the open month card stays open; show().
  TurnStep back_to_choices();
  // The gate through which everything is shown: the month overview in
  // governance mode with no card open, else the current event. Endings first,
  // then the autosave.
  TurnStep show();

  TurnStep press_card(int card_index, quint64 generation);
  TurnStep press_choice(int choice_index, quint64 generation);

  // The overlay played the roll or the examination and hands back the outcome.
  TurnStep resolve_roll(bool success, const QStringList& failed_keys);
  TurnStep resolve_roll(const DiceRollResult& roll);
  TurnStep resolve_exam(const QString& final_rank);
  // Or the core plays it, asking the caller only what a player decides.
  TurnStep play_roll(const std::function<bool(const DiceRollResult&)>& take_reroll);
  TurnStep play_exam(const PalaceExam::Decisions& decisions);

  // After a Result: completes the open month card or steps the story, then
  // shows what comes next.
  TurnStep next();

  // The last Hand or Event shown, for a redraw that must not read the run again.
  const TurnStep& shown() const { return shown_; }
  int active_card_index() const { return active_card_; }
  quint64 generation() const { return generation_; }
  bool ended() const { return phase_ == Phase::Ended; }
  // A press is being resolved: a roll or examination is out, or a result is shown.
  bool resolving() const;

  GameState& state() { return state_; }

  // The relocation the month advance left, taken once: later calls give an
  // empty map until the next one is left. A value that is not a map is none.
  static QCborMap consume_pending_act_transition(GameState& state);

 private:
  enum class Phase { Idle, Hand, Event, AwaitingRoll, AwaitingExam, Result, Ended };

  TurnStep overview();
  // `month_event`: the open card's event as execute_month_card has just built
  // it, so it is not built again; null when the gate builds it.
  TurnStep event_gate(const QCborMap* month_event = nullptr);
  TurnStep resolve(int index, const QCborMap& ch, bool is_risky, bool dice_won, const QStringList& failed_keys);
  TurnStep ending(const QCborMap& e, const char* via);
  TurnStep nothing(const QString& why);
  TurnStep refused(TurnStep::Refusal r, const QString& why);
  TurnStep stale(const QString& why);
  StageCard take_stage_card(const QCborMap& event);
  void autosave();

  GameState& state_;
  AutosaveSink* autosave_ = nullptr;
  EventFiller filler_;
  Phase phase_ = Phase::Idle;
  quint64 generation_ = 0;
  int active_card_ = -1;
  int pending_completion_ = -1;
  TurnStep shown_;
  // The press waiting for its roll or examination.
  int pending_index_ = -1;
  QCborMap pending_choice_;
};
