/*
 * Puts the game's singletons and run state into known starting points for tests, and collects Qt's
 * log output through a process-wide message handler that a LogCapture object installs and removes.
 */
#include "test_support.h"

#include "core/game_data.h"
#include "core/game_state.h"

namespace test_support {

namespace {
// Qt's handler is a plain function with no user pointer, so it finds the live capture here; one
// capture at a time.
LogCapture* g_capture = nullptr;
}

// The macro must be a string literal, as it is joined to the path at compile time.
QString real_bundle_path() { return QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json"); }

bool load_real_bundle() { return GameData::instance().load(real_bundle_path()); }

bool load_bundle_json(const QByteArray& json) { return GameData::instance().load_text(json, QStringLiteral("test")); }

void govern(GameState& s, int year, int month) {
  s.char_id = QStringLiteral("hanmen");
  s.branch.clear();
  s.in_prison = false;
  s.year = year;
  s.month = month;
}

// Date and action points are written after the city set-up, so they stand whatever that call sets.
void first_governance_month(GameState& s) {
  s.branch.clear();
  s.branch_index = 0;
  s.keju_status = QStringLiteral("jinshi");
  s.initialize_governance_city(1);
  s.year = 1;
  s.month = 3;
  s.action_points = 2;
}

QCborMap first_posting_city() {
  QCborMap c;
  c[QStringLiteral("name")] = QStringLiteral("蓬莱县");
  c[QStringLiteral("nongsang")] = 5;
  c[QStringLiteral("shangmao")] = 3;
  c[QStringLiteral("baigong")] = 2;
  c[QStringLiteral("wenjiao")] = 3;
  c[QStringLiteral("chengfang")] = 3;
  return c;
}

LogCapture::LogCapture() {
  g_capture = this;
  previous_ = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
  qInstallMessageHandler(previous_);
  g_capture = nullptr;
}

bool LogCapture::contains(const QString& needle) const {
  for (const QString& m : messages_)
    if (m.contains(needle)) return true;
  return false;
}

// Messages are stored without being passed to the previous handler, so they are not printed
// meanwhile.
void LogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& msg) {
  if (g_capture) g_capture->messages_ << msg;
}

}  // namespace test_support
