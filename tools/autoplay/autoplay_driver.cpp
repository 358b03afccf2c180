/*
 * Plays one seeded run step by step and records how it ended. play() clears what the last run left
 * and seeds both generators; play_steps() then loops, letting step() act on `next_`, ending the
 * frame and checking the state. A step handler either stores what the flow shows next in `next_`
 * and returns Continue, or fills `out_` and returns Stop. The deferred work has to run before the
 * checks, which would otherwise read a state still waiting for its changes. A save check or a
 * reload, when its turn comes, follows the check of the state.
 */
#include "autoplay_driver.h"

#include <QCoreApplication>
#include <QTextStream>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/save_manager.h"
#include "core/services/event_service.h"
#include "invariants.h"

namespace autoplay {

namespace {

// Takes the step that the press itself returned: once the exam or the roll is played out, the
// result no longer tells which route led to it.
const char* route_name(const TurnStep& pressed) {
  if (pressed.is(TurnStep::Kind::PalaceExam)) return "palace exam";
  if (pressed.is(TurnStep::Kind::Roll)) return "dice";
  return "plain";
}

// The end of a frame: what the run state deferred runs now, then what was
// posted to its objects. A headless run has no input or window to poll for.
void end_frame() {
  // Flushing first lets events posted by the deferred calls be delivered within the same frame.
  FrameScheduler::instance().flush();
  QCoreApplication::sendPostedEvents();
}

}  // namespace

// The driver and its flow work on the caller's state without owning it, so the state must outlive
// the driver.
Driver::Driver(GameState& state) : state_(state), flow_(std::make_unique<TurnFlow>(state)) {}
// The shadow is made only at the first save check; without one the pointer is still null, and
// deleting null does nothing.
Driver::~Driver() { delete shadow_; }

// With one option nothing is drawn, so forced moves do not shift the player's later picks. Zero
// also gives 0, which is no valid index into an empty list: callers test for empty first. The
// standard leaves the distribution's algorithm to the library, so a seed's picks can differ
// between standard libraries.
int Driver::pick(int count) {
  if (count <= 1) return 0;
  return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(player_));
}

void Driver::trace(const QString& line) const {
  if (!options_.trace) return;
  QTextStream(stdout) << "[" << out_.seed << " #" << out_.steps << "] " << line << Qt::endl;
}

// A branch takes the place of the main index, while prison and governance are added to either, as
// in "event 'x' main[4] prison[1]". The text ends up in `detail`, which differences() compares, so
// it may depend only on the run and not on a clock or an address.
QString Driver::where_am_i(int year, int month) const {
  const QCborMap ev = state_.peek_current_event();
  QString where = QStringLiteral("event '%1'").arg(rec::str(ev, QStringLiteral("id")));
  if (!state_.branch.isEmpty()) where += QStringLiteral(" in %1[%2]").arg(state_.branch).arg(state_.branch_index);
  else where += QStringLiteral(" main[%1]").arg(state_.current_event);
  if (state_.in_prison) where += QStringLiteral(" prison[%1]").arg(state_.prison_index);
  if (state_.is_governance_mode())
    where += QStringLiteral(", governance year %1 month %2 card %3")
                 .arg(year < 0 ? state_.year : year)
                 .arg(month < 0 ? state_.month : month)
                 .arg(flow_->active_card_index());
  return where;
}

// False means `out_` already holds the failure and the run must stop. For the check before the
// first step, failed_step is 0.
bool Driver::check(const char* where) {
  const QStringList broken = checker_.check(state_);
  if (broken.isEmpty()) return true;
  out_.kind = RunOutcome::Kind::InvariantBroken;
  out_.failed_step = out_.steps;
  out_.detail = QStringLiteral("after %1 at %2: %3").arg(QString::fromLatin1(where), where_am_i(), broken.join(QStringLiteral("; ")));
  return false;
}

// An ending without an id is named by its title, so that different untitled endings stay apart in
// the results.
Driver::Next Driver::finish_with_ending(const QCborMap& ending, const QString& via) {
  SaveManager codex(&state_);
  QString id = codex.resolve_ending_id(ending);
  if (id.isEmpty()) id = QStringLiteral("(untitled: %1)").arg(rec::str(ending, QStringLiteral("title")));
  out_.kind = RunOutcome::Kind::Ending;
  out_.ending_id = id;
  out_.ending_via = via;
  out_.detail = where_am_i();
  trace(QStringLiteral("ending %1 (%2)").arg(id, out_.ending_via));
  return Next::Stop;
}

Driver::Next Driver::stall(const QString& why) {
  out_.kind = RunOutcome::Kind::Stall;
  out_.failed_step = out_.steps;
  out_.detail = QStringLiteral("%1 at %2").arg(why, where_am_i());
  trace(QStringLiteral("stall: ") + out_.detail);
  return Next::Stop;
}

// For breaches found while a step or a save check is under way; check() covers the state between
// steps. play_steps() also calls this directly and returns by itself, dropping the result.
Driver::Next Driver::invariant_broken(const char* where, const QStringList& broken) {
  out_.kind = RunOutcome::Kind::InvariantBroken;
  out_.failed_step = out_.steps;
  out_.detail = QStringLiteral("at %1, %2: %3").arg(QString::fromLatin1(where), where_am_i(), broken.join(QStringLiteral("; ")));
  return Next::Stop;
}

// Months 1 to 12 give distinct keys across years: year 2 month 12 is 36, year 3 month 1 is 37.
// Only the last key is remembered, so a month shown several times in a row counts once, but one
// returned to later would count again.
void Driver::count_month(int year, int month) {
  const int month_key = year * 12 + month;
  if (month_key == last_month_key_) return;
  last_month_key_ = month_key;
  ++out_.governance_months;
}

// Each entry names the actual value first, as in "steps 41 (expected 40)". The three texts go into
// one arg() call, so a percent sign inside a detail is not taken for a placeholder. Seed, timeline
// and difficulty are what a run is given, and are not compared.
QStringList differences(const RunOutcome& expected, const RunOutcome& actual) {
  QStringList out;
  const auto same = [&](const char* what, const QString& a, const QString& b) {
    if (a != b) out << QStringLiteral("%1 %2 (expected %3)").arg(QString::fromLatin1(what), b, a);
  };
  same("outcome", QString::number(static_cast<int>(expected.kind)), QString::number(static_cast<int>(actual.kind)));
  same("steps", QString::number(expected.steps), QString::number(actual.steps));
  same("ending", expected.ending_id, actual.ending_id);
  same("detail", expected.detail, actual.detail);
  same("governance months", QString::number(expected.governance_months), QString::number(actual.governance_months));
  same("stalled months", QString::number(expected.stalled_months), QString::number(actual.stalled_months));
  same("most played card", QStringLiteral("%1 x%2").arg(expected.top_card_id).arg(expected.top_card_plays),
       QStringLiteral("%1 x%2").arg(actual.top_card_id).arg(actual.top_card_plays));
  same("most played pool card", QStringLiteral("%1 x%2").arg(expected.top_pool_card_id).arg(expected.top_pool_card_plays),
       QStringLiteral("%1 x%2").arg(actual.top_pool_card_id).arg(actual.top_pool_card_plays));
  out << differing_fields(expected.final_save, actual.final_save, QStringLiteral("final save field"));
  return out;
}

// The game's generator is shared by the whole process, so two runs cannot be interleaved in it.
// The same driver can play one run after another, since everything kept per run is cleared here or
// in play_steps().
RunOutcome Driver::play(std::uint64_t seed, const RunOptions& options) {
  options_ = options;
  out_ = RunOutcome{};
  out_.seed = seed;
  out_.timeline = options.timeline;
  out_.difficulty = options.difficulty;
  last_month_key_ = -1;
  card_plays_.clear();
  Rng::instance().clear_script();
  Rng::instance().seed(seed);
  // Unsigned arithmetic wraps, and the odd multiplier keeps different seeds different. The
  // multiplier less one is even and the added number odd, so the result never equals `seed`
  // itself: the player's generator and the game's start from different numbers.
  player_.seed(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);

  play_steps();
  out_.final_save = state_.to_save_data();
  return out_;
}

void Driver::play_steps() {
  const RunOptions& options = options_;
  // The checkers remember what passed in the last run, so they are reset together with the state.
  state_.reset();
  checker_.reset();
  hand_checker_.reset();
  state_.selected_timeline = options.timeline;
  state_.difficulty = options.difficulty;
  if (!state_.init_character(QStringLiteral("hanmen"))) {
    stall(QStringLiteral("the origin hanmen cannot be started"));
    return;
  }
  end_frame();
  if (!check("the start")) return;

  next_ = flow_->start();
  next_seen_ = false;
  for (int step = 1; step <= options.max_steps; ++step) {
    out_.steps = step;
    // Noted before the step, because step() replaces `next_`; check() needs to say what kind of
    // step had just been made.
    const bool overview = next_.is(TurnStep::Kind::ActTransition) || next_.is(TurnStep::Kind::MonthClosed) ||
                          next_.is(TurnStep::Kind::Hand) || (next_.direct_story && !next_seen_);
    const Next next = this->step();
    end_frame();
    if (out_.kind == RunOutcome::Kind::InvariantBroken) return;
    // A stopped run already has its outcome, which a failing check() would overwrite with
    // InvariantBroken.
    if (next == Next::Stop) return;
    if (!check(overview ? "a month card" : "a choice")) return;
    // With a value of 100 this runs after steps 100, 200 and so on. The shadow is kept and loaded
    // over each time.
    if (options.save_check_every > 0 && step % options.save_check_every == 0) {
      if (!shadow_) shadow_ = new GameState();
      const QStringList broken = check_save_round_trip(state_, *shadow_, &save_fields_);
      if (!broken.isEmpty()) {
        invariant_broken("a save round trip", broken);
        return;
      }
    }
    // Uses the same slot as the round trip, but writes it anew before loading. When both are due,
    // the round trip comes first and compares the state as it was before the reload.
    if (options.reload_every > 0 && step % options.reload_every == 0) {
      // What a player does who saves, quits and loads: play goes on from the slot's bytes.
      SaveManager saves(&state_);
      if (!saves.save_game(SAVE_CHECK_SLOT) || !saves.load_game(SAVE_CHECK_SLOT)) {
        invariant_broken("a reload", {QStringLiteral("the save slot could not be written or read back")});
        return;
      }
      end_frame();
    }
  }
  // Reached only when the loop runs out, at once if max_steps is 0.
  out_.kind = RunOutcome::Kind::StepLimit;
  out_.detail = where_am_i();
}

Driver::Next Driver::step() {
  // A copy, because the handlers assign `next_` while they still read the step they were given.
  const TurnStep shown = next_;
  // A direct story card is shown to step() twice: first for the overview's checks, then, with
  // next_seen_ set, for its own kind in the switch.
  if (shown.direct_story && !next_seen_) return overview_step(shown);
  switch (shown.kind) {
    case TurnStep::Kind::Ending: return finish_with_ending(shown.ending, shown.ending_via);
    case TurnStep::Kind::Nothing: return stall(shown.why);
    case TurnStep::Kind::ActTransition:
    case TurnStep::Kind::MonthClosed:
    case TurnStep::Kind::Hand: return overview_step(shown);
    case TurnStep::Kind::Event: return event_step(shown);
    default: break;
  }
  // Rolls, exams, refusals and toasts are dealt with inside the handler that pressed, so none of
  // them should be left in `next_`.
  return invariant_broken("the turn flow", {QStringLiteral("the flow shows step %1 where a hand or an event is due")
                                                .arg(static_cast<int>(shown.kind))});
}

// The month overview: endings first, then the hand, then one card.
Driver::Next Driver::overview_step(const TurnStep& shown) {
  TurnStep s = shown;
  if (s.is(TurnStep::Kind::ActTransition)) {
    trace(QStringLiteral("act transition to %1").arg(rec::str(s.act_transition, QStringLiteral("act"))));
    s = flow_->show();
  }
  if (!s.direct_story) {
    if (s.is(TurnStep::Kind::Ending)) return finish_with_ending(s.ending, s.ending_via);
    if (s.is(TurnStep::Kind::Nothing)) return stall(s.why);
  }
  // A month with nothing to play: found, noted, and closed the way the overview closes it.
  if (s.is(TurnStep::Kind::MonthClosed)) {
    // The calendar has already moved on, so the closed month comes from the stall record. The
    // detail is written for the first such month only, as the count is read before it is raised.
    count_month(s.stall.year, s.stall.month);
    if (out_.stalled_months++ == 0) out_.stalled_month_detail = where_am_i(s.stall.year, s.stall.month);
    trace(QStringLiteral("no playable card this month"));
    next_ = flow_->show();
    next_seen_ = false;
    return Next::Continue;
  }
  if (!s.direct_story && !s.is(TurnStep::Kind::Hand))
    return invariant_broken("the month overview", {QStringLiteral("the flow shows step %1 in place of the hand")
                                                       .arg(static_cast<int>(s.kind))});
  count_month(state_.year, state_.month);
  // A stall can come along with a direct story card, and then the run goes on. With a plain hand
  // it ends below: as a stall if no card is open, as a broken invariant if one is.
  if (s.stall.found) {
    if (out_.stalled_months++ == 0) out_.stalled_month_detail = where_am_i();
    trace(QStringLiteral("no playable card this month"));
  }

  const QCborArray& hand = s.hand;
  QStringList broken = hand_checker_.check(state_, hand);
  // A hand handed back as the same shared list is the same hand, unwalked.
  const QCborArray again = EventService::generate_month_cards(state_);
  if (!record_file::same_container(again, hand) && again != hand)
    broken << QStringLiteral("dealing the month twice gives another hand");
  if (!broken.isEmpty()) return invariant_broken("dealing the month", broken);

  // A direct story card opens without the overview; its event is the next step.
  if (s.direct_story) {
    trace(QStringLiteral("direct story card %1 '%2'").arg(s.card_index).arg(rec::str(s.card, QStringLiteral("id"))));
    next_ = s;
    next_seen_ = true;
    return Next::Continue;
  }
  if (s.refused_direct_card >= 0)
    return invariant_broken("a direct story card",
                            {QStringLiteral("the service refuses the direct story card %1").arg(s.refused_direct_card)});

  // Holds places in the hand, not a count: with reasons {"", "locked", ""} it is {0, 2}, and a
  // pick of 1 presses card 2.
  QList<int> playable;
  for (qsizetype i = 0; i < s.lock_reasons.size(); ++i)
    if (s.lock_reasons.at(i).isEmpty()) playable << static_cast<int>(i);
  // The flow asked the service on this same state before it dealt the hand;
  // its answer is in the stall it reports, so the month is not judged twice.
  const bool service_says = !s.stall.found;
  // Equal means the two disagree: the service says yes with nothing playable, or no with something
  // playable.
  if (service_says == playable.isEmpty())
    return invariant_broken("the month overview", {QStringLiteral("the overview finds %1 playable cards, month_has_playable_card says %2")
                                                     .arg(playable.size())
                                                     .arg(service_says ? "yes" : "no")});
  if (playable.isEmpty()) return stall(QStringLiteral("no month card can be played (hand of %1)").arg(hand.size()));

  const int index = playable.at(pick(static_cast<int>(playable.size())));
  const TurnStep played = flow_->press_card(index, s.generation);
  if (played.is(TurnStep::Kind::Refused))
    return invariant_broken("a month card", {QStringLiteral("the service refuses card %1, which the overview offers").arg(index)});
  {
    // Cases, visitors and chains are named by their own ids; crisis cards, which
    // have none, by their title.
    QString id;
    for (const char* key : {"id", "case_id", "visitor_id", "chain_id"})
      if (id.isEmpty()) id = rec::str(played.card, QString::fromLatin1(key));
    // The type in front of the title, as in "riot:" and the title, is what note_card_play() goes
    // by to leave crisis cards out of the pool count.
    note_card_play(id.isEmpty() ? rec::str(played.card, QStringLiteral("type")) + u':' +
                                      rec::str(played.card, QStringLiteral("title"))
                                : id);
  }
  // Each step's line is made only when it is printed.
  if (options_.trace)
    trace(QStringLiteral("card %1 %2 '%3'")
              .arg(index)
              .arg(rec::str(played.card, QStringLiteral("type")), rec::str(played.card, QStringLiteral("title"))));

  // A one-choice action card was applied at once, without requirements or dice.
  if (played.is(TurnStep::Kind::Ending) && played.ending_via == QLatin1String("choice"))
    return finish_with_ending(played.ending, played.ending_via);
  // A toast is no step to act on, so the flow is asked what it shows now. Any other ending stays
  // in `next_` and is finished by the following step.
  next_ = played.is(TurnStep::Kind::Toast) ? flow_->show() : played;
  next_seen_ = false;
  return Next::Continue;
}

void Driver::note_card_play(const QString& id) {
  if (id.isEmpty()) return;
  const int n = ++card_plays_[id];
  // Strictly greater: on a tie, the card that reached the count first keeps its place.
  if (n > out_.top_card_plays) {
    out_.top_card_plays = n;
    out_.top_card_id = id;
  }
  const bool crisis = id.startsWith(QLatin1String("riot:")) || id.startsWith(QLatin1String("mutiny:"));
  if (!crisis && n > out_.top_pool_card_plays) {
    out_.top_pool_card_plays = n;
    out_.top_pool_card_id = id;
  }
}

// One event: a pick, its resolution and the next step.
Driver::Next Driver::event_step(const TurnStep& shown) {
  QList<ChoiceCardState> cards;
  for (const ChoiceCardState& c : shown.choices)
    if (c.pressable()) cards << c;
  if (cards.isEmpty()) return stall(QStringLiteral("no choice can be pressed"));
  // The position picked is among the pressable choices only; `card.index` is what the flow knows
  // the choice by.
  const ChoiceCardState card = cards.at(pick(static_cast<int>(cards.size())));

  const TurnStep pressed = flow_->press_choice(card.index, shown.generation);
  TurnStep r = pressed;
  QString how;
  if (pressed.is(TurnStep::Kind::PalaceExam)) {
    PalaceExam::Decisions d;
    // Answers and rerolls draw on the player's generator too, so the same seed sits the exam the
    // same way.
    d.pick_answer = [this](int n) { return pick(n); };
    d.take_reroll = [this] { return pick(2) == 1; };
    r = flow_->play_exam(d);
    how = QStringLiteral(" -> ") + r.exam_rank;
  } else if (pressed.is(TurnStep::Kind::Roll)) {
    r = flow_->play_roll([this](const DiceRollResult&) { return pick(2) == 1; });
    how = r.roll.success ? QStringLiteral(" won") : QStringLiteral(" lost");
  }
  if (r.is(TurnStep::Kind::Refused))
    return invariant_broken("a choice", {QStringLiteral("the flow refuses choice %1 (%2)").arg(card.index).arg(r.why)});
  if (options_.trace)
    trace(QStringLiteral("%1: choice %2, %3 pressable (%4%5)")
              .arg(rec::str(shown.event, QStringLiteral("id")))
              .arg(card.index)
              .arg(cards.size())
              .arg(QString::fromLatin1(route_name(pressed)), how));
  if (r.is(TurnStep::Kind::Ending)) return finish_with_ending(r.ending, r.ending_via);

  // The next button: complete the open month card, else step the story.
  next_ = flow_->next();
  next_seen_ = false;
  return Next::Continue;
}

}  // namespace autoplay
