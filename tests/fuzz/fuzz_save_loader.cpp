// Save files straight from the fuzzer: the record reader must refuse what is
// not a plain map, loading whatever it accepts must never crash, and neither
// may playing on from it for a few steps.

#include <QCborMap>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdint>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/play/turn_flow.h"
#include "core/rng.h"

namespace {

GameState* g_state = nullptr;
constexpr int kSteps = 6;

// Takes the first thing a player could press, whatever the flow shows.
void play_a_few_steps(GameState& state) {
  Rng::instance().seed(1);
  TurnFlow flow(state);
  TurnStep s = flow.start();
  for (int i = 0; i < kSteps; ++i) {
    switch (s.kind) {
      case TurnStep::Kind::Hand: {
        int card = -1;
        for (qsizetype c = 0; c < s.lock_reasons.size() && card < 0; ++c)
          if (s.lock_reasons.at(c).isEmpty()) card = static_cast<int>(c);
        if (card < 0) return;
        s = flow.press_card(card, s.generation);
        break;
      }
      case TurnStep::Kind::Event: {
        int choice = -1;
        for (const ChoiceCardState& c : s.choices)
          if (c.pressable()) {
            choice = c.index;
            break;
          }
        if (choice < 0) return;
        s = flow.press_choice(choice, s.generation);
        break;
      }
      case TurnStep::Kind::Roll: s = flow.play_roll([](const DiceRollResult&) { return false; }); break;
      case TurnStep::Kind::PalaceExam: {
        PalaceExam::Decisions d;
        d.pick_answer = [](int) { return 0; };
        d.take_reroll = [] { return false; };
        s = flow.play_exam(d);
        break;
      }
      case TurnStep::Kind::Result: s = flow.next(); break;
      case TurnStep::Kind::ActTransition:
      case TurnStep::Kind::MonthClosed:
      case TurnStep::Kind::Toast: s = flow.show(); break;
      default: return;  // an ending, nothing to show, or a refusal
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  QStandardPaths::setTestModeEnabled(true);
  static QCoreApplication app(*argc, *argv);
  qputenv("QT_LOGGING_RULES", "*=false");
  GameData::instance().start_up();  // the real bundle, so migrations find act cities
  g_state = new GameState;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Raw bytes, and the same bytes behind a valid header, so the CBOR walker is reached.
  for (const QByteArray& candidate : {bytes, QByteArray("HTRC\x01", 5) + bytes}) {
    const QCborValue value = record_file::decode(candidate);
    if (value.isMap()) {
      g_state->load_save_data(value.toMap());
      (void)g_state->to_save_data();
      play_a_few_steps(*g_state);
      (void)g_state->to_save_data();
    }
  }
  return 0;
}
