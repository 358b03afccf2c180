#include "autoplay_driver.h"

#include <QCoreApplication>
#include <QTextStream>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/resolution/choice_resolution.h"
#include "core/resolution/dice_rules.h"
#include "core/resolution/palace_exam.h"
#include "core/rng.h"
#include "core/save_manager.h"
#include "core/services/effects_service.h"
#include "core/services/ending_service.h"
#include "core/services/event_service.h"
#include "invariants.h"

namespace autoplay {

namespace {

const char* route_name(ChoiceRoute r) {
  switch (r) {
    case ChoiceRoute::PalaceExam: return "palace exam";
    case ChoiceRoute::Dice: return "dice";
    case ChoiceRoute::Direct: return "plain";
  }
  return "?";
}

// The end of a frame: what the run state deferred runs now.
void end_frame() {
  FrameScheduler::instance().flush();
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

Driver::Driver(GameState& state) : state_(state) {}
Driver::~Driver() { delete shadow_; }

int Driver::pick(int count) {
  if (count <= 1) return 0;
  return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(player_));
}

void Driver::trace(const QString& line) const {
  if (!options_.trace) return;
  QTextStream(stdout) << "[" << out_.seed << " #" << out_.steps << "] " << line << Qt::endl;
}

QString Driver::where_am_i() const {
  const QCborMap ev = state_.peek_current_event();
  QString where = QStringLiteral("event '%1'").arg(rec::str(ev, QStringLiteral("id")));
  if (!state_.branch.isEmpty()) where += QStringLiteral(" in %1[%2]").arg(state_.branch).arg(state_.branch_index);
  else where += QStringLiteral(" main[%1]").arg(state_.current_event);
  if (state_.in_prison) where += QStringLiteral(" prison[%1]").arg(state_.prison_index);
  if (state_.is_governance_mode())
    where += QStringLiteral(", governance year %1 month %2 card %3").arg(state_.year).arg(state_.month).arg(active_card_);
  return where;
}

bool Driver::check(const char* where) {
  const QStringList broken = check_run_invariants(state_);
  if (broken.isEmpty()) return true;
  out_.kind = RunOutcome::Kind::InvariantBroken;
  out_.failed_step = out_.steps;
  out_.detail = QStringLiteral("after %1 at %2: %3").arg(QString::fromLatin1(where), where_am_i(), broken.join(QStringLiteral("; ")));
  return false;
}

Driver::Next Driver::finish_with_ending(const QCborMap& ending, const char* via) {
  SaveManager codex(&state_);
  QString id = codex.resolve_ending_id(ending);
  if (id.isEmpty()) id = QStringLiteral("(untitled: %1)").arg(rec::str(ending, QStringLiteral("title")));
  out_.kind = RunOutcome::Kind::Ending;
  out_.ending_id = id;
  out_.ending_via = QString::fromLatin1(via);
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

RunOutcome Driver::play(std::uint64_t seed, const RunOptions& options) {
  options_ = options;
  out_ = RunOutcome{};
  out_.seed = seed;
  out_.timeline = options.timeline;
  out_.difficulty = options.difficulty;
  active_card_ = -1;
  last_month_key_ = -1;
  Rng::instance().clear_script();
  Rng::instance().seed(seed);
  player_.seed(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);

  state_.reset();
  state_.selected_timeline = options.timeline;
  state_.difficulty = options.difficulty;
  if (!state_.init_character(QStringLiteral("hanmen"))) {
    stall(QStringLiteral("the origin hanmen cannot be started"));
    return out_;
  }
  end_frame();
  if (!check("the start")) return out_;

  for (int step = 1; step <= options.max_steps; ++step) {
    out_.steps = step;
    const bool overview = state_.is_governance_mode() && active_card_ < 0;
    const Next next = overview ? overview_step() : event_step();
    end_frame();
    if (out_.kind == RunOutcome::Kind::InvariantBroken) return out_;
    if (next == Next::Stop) return out_;
    if (!check(overview ? "a month card" : "a choice")) return out_;
    if (options.save_check_every > 0 && step % options.save_check_every == 0) {
      if (!shadow_) shadow_ = new GameState();
      const QStringList broken = check_save_round_trip(state_, *shadow_);
      if (!broken.isEmpty()) {
        invariant_broken("a save round trip", broken);
        return out_;
      }
    }
  }
  out_.kind = RunOutcome::Kind::StepLimit;
  out_.detail = where_am_i();
  return out_;
}

// The month overview: endings first, then the hand, then one card.
Driver::Next Driver::overview_step() {
  const QCborValue pending = state_.get_marker(QStringLiteral("pending_act_transition"));
  if (pending.isMap() && !pending.toMap().isEmpty()) {
    state_.set_marker(QStringLiteral("pending_act_transition"), QCborMap());
    trace(QStringLiteral("act transition to %1").arg(rec::str(pending, QStringLiteral("act"))));
  }
  const QCborMap bad = EndingService::get_bad_ending_payload(state_);
  if (!bad.isEmpty()) return finish_with_ending(bad, "bad");
  if (state_.is_game_over()) {
    const QCborMap ending = state_.determine_ending();
    if (ending.isEmpty()) return stall(QStringLiteral("the story is over but no ending is determined"));
    return finish_with_ending(ending, "final");
  }
  const int month_key = state_.year * 12 + state_.month;
  if (month_key != last_month_key_) {
    last_month_key_ = month_key;
    ++out_.governance_months;
  }
  // A month with nothing to play: found, noted, and closed the way the overview closes it.
  if (!EventService::month_has_playable_card(state_)) {
    if (out_.stalled_months++ == 0) out_.stalled_month_detail = where_am_i();
    trace(QStringLiteral("no playable card this month"));
    if (EventService::advance_month_if_stalled(state_)) return Next::Continue;
  }

  const QCborArray hand = EventService::generate_month_cards(state_);
  QStringList broken = check_hand_invariants(state_, hand);
  if (EventService::generate_month_cards(state_) != hand) broken << QStringLiteral("dealing the month twice gives another hand");
  if (!broken.isEmpty()) return invariant_broken("dealing the month", broken);

  // A direct story card opens without the overview.
  for (qsizetype i = 0; i < hand.size(); ++i) {
    const QCborMap c = hand.at(i).toMap();
    if (rec::str(c, QStringLiteral("type")) != QLatin1String("story") || !rec::boolean(c, QStringLiteral("direct")) ||
        state_.month_cards_done.contains(static_cast<int>(i)))
      continue;
    if (EventService::execute_month_card(state_, static_cast<int>(i)).is_empty())
      return invariant_broken("a direct story card", {QStringLiteral("the service refuses the direct story card %1").arg(i)});
    active_card_ = static_cast<int>(i);
    trace(QStringLiteral("direct story card %1 '%2'").arg(i).arg(rec::str(c, QStringLiteral("id"))));
    return Next::Continue;
  }

  QList<int> playable;
  for (qsizetype i = 0; i < hand.size(); ++i)
    if (ChoiceResolution::_month_card_lock_reason(state_, hand, static_cast<int>(i)).isEmpty())
      playable << static_cast<int>(i);
  const bool service_says = EventService::month_has_playable_card(state_);
  if (service_says == playable.isEmpty())
    return invariant_broken("the month overview", {QStringLiteral("the overview finds %1 playable cards, month_has_playable_card says %2")
                                                     .arg(playable.size())
                                                     .arg(service_says ? "yes" : "no")});
  if (playable.isEmpty()) return stall(QStringLiteral("no month card can be played (hand of %1)").arg(hand.size()));

  const int index = playable.at(pick(static_cast<int>(playable.size())));
  const MonthCardExecution exec = EventService::execute_month_card(state_, index);
  if (exec.is_empty())
    return invariant_broken("a month card", {QStringLiteral("the service refuses card %1, which the overview offers").arg(index)});
  active_card_ = index;
  const QString type = rec::str(exec.card, QStringLiteral("type"));
  const QCborArray choices = rec::list(exec.event, QStringLiteral("choices"));
  trace(QStringLiteral("card %1 %2 '%3'").arg(index).arg(type, rec::str(exec.card, QStringLiteral("title"))));

  // A one-choice action card is applied at once, without requirements or dice.
  static const QStringList direct_types = {QStringLiteral("governance"), QStringLiteral("trade"),
                                           QStringLiteral("home"), QStringLiteral("field")};
  if (direct_types.contains(type) && choices.size() == 1) {
    const QCborMap ch = choices.at(0).toMap();
    const ChoiceResult result = EffectsService::apply_choice(state_, ch, 0);
    EventService::finalize_month_card_choice(state_, index, ch);
    if (!result.ending_key.isEmpty()) {
      const QCborValue e = GameData::instance().endings.value(result.ending_key);
      if (e.isMap() && !e.toMap().isEmpty()) return finish_with_ending(e.toMap(), "choice");
    }
    state_.complete_month_card(index);
    active_card_ = -1;
  }
  return Next::Continue;
}

Driver::Next Driver::invariant_broken(const char* where, const QStringList& broken) {
  out_.kind = RunOutcome::Kind::InvariantBroken;
  out_.failed_step = out_.steps;
  out_.detail = QStringLiteral("at %1, %2: %3").arg(QString::fromLatin1(where), where_am_i(), broken.join(QStringLiteral("; ")));
  return Next::Stop;
}

// One event: endings first, then a pick, its resolution and the next step.
Driver::Next Driver::event_step() {
  const bool card_open = state_.is_governance_mode() && active_card_ >= 0;
  const QCborMap bad = EndingService::get_bad_ending_payload(state_);
  if (!bad.isEmpty()) return finish_with_ending(bad, "bad");
  if (!card_open && state_.is_game_over()) {
    const QCborMap ending = state_.determine_ending();
    if (ending.isEmpty()) return stall(QStringLiteral("the story is over but no ending is determined"));
    return finish_with_ending(ending, "final");
  }

  QCborMap event = state_.get_current_event();
  if (state_.is_governance_mode()) event = state_.get_month_card_event(active_card_);
  if (event.isEmpty()) return stall(QStringLiteral("no event to show"));

  const QList<ChoiceCardState> cards = ChoiceResolution::pressable_choices(state_, event, active_card_);
  if (cards.isEmpty()) return stall(QStringLiteral("no choice can be pressed"));
  const ChoiceCardState card = cards.at(pick(static_cast<int>(cards.size())));
  const QCborMap ch = rec::list(event, QStringLiteral("choices")).at(card.index).toMap();
  const ChoiceRoute route = ChoiceResolution::route_choice(ch, card.risky());

  ResolvedChoice r;
  QString how;
  if (route == ChoiceRoute::PalaceExam) {
    PalaceExam::Decisions d;
    d.pick_answer = [this](int n) { return pick(n); };
    d.take_reroll = [this] { return pick(2) == 1; };
    const QString rank = PalaceExam::play_palace_exam(state_, ch, d);
    const QCborMap copy = PalaceExam::_resolve_dianshi_result(state_, ch, rank);
    r = ChoiceResolution::_resolve_choice_internal(state_, card.index, copy, false, true, {}, active_card_);
    how = QStringLiteral(" -> ") + rank;
  } else if (route == ChoiceRoute::Dice) {
    const DiceRollResult roll =
        DiceRules::play_dice_check(state_, ch, [this](const DiceRollResult&) { return pick(2) == 1; });
    r = ChoiceResolution::_resolve_choice_internal(state_, card.index, ch, true, roll.success, roll.failed_keys,
                                                   active_card_);
    how = roll.success ? QStringLiteral(" won") : QStringLiteral(" lost");
  } else {
    r = ChoiceResolution::_resolve_choice_internal(state_, card.index, ch, false, false, {}, active_card_);
  }
  trace(QStringLiteral("%1: choice %2, %3 pressable (%4%5)")
            .arg(rec::str(event, QStringLiteral("id")))
            .arg(card.index)
            .arg(cards.size())
            .arg(QString::fromLatin1(route_name(route)), how));
  if (!r.ending.isEmpty()) return finish_with_ending(r.ending, "choice");

  // The next button: complete the open month card, else step the story.
  int complete = r.completion_card_index;
  if (complete < 0 && state_.is_governance_mode() && active_card_ >= 0) complete = active_card_;
  if (complete >= 0) {
    state_.complete_month_card(complete);
    active_card_ = -1;
  } else {
    state_.advance_event();
  }
  return Next::Continue;
}

}  // namespace autoplay
