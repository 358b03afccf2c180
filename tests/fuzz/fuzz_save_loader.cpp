// Save files straight from the fuzzer: the record reader must refuse what is
// not a plain map, and loading whatever it accepts must never crash.

#include <QCborMap>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdint>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"

namespace {
GameState* g_state = nullptr;
}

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
    }
  }
  return 0;
}
