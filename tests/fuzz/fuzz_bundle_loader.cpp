// Content bundles straight from the fuzzer: a broken bundle is refused with a
// message and leaves the catalogue empty; nothing crashes.

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "core/game_data.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  qputenv("QT_LOGGING_RULES", "*=false");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameData& catalogue = GameData::instance();
  const bool ok = catalogue.load_text(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                      QStringLiteral("fuzz"));
  if (!ok && (!catalogue.characters.isEmpty() || !catalogue.events.isEmpty())) std::abort();
  return 0;
}
