#pragma once
// Shared helpers for the tests: bundles, temporary data folders, captured logs.

#include <QByteArray>
#include <QCborMap>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

class GameState;

namespace test_support {

// The committed bundle of the source tree.
QString real_bundle_path();
// Loads the real bundle into the catalogue; false on failure.
bool load_real_bundle();
// Loads a bundle given as JSON text into the catalogue.
bool load_bundle_json(const QByteArray& json);

// A hanmen run on the main line at a governance date: governing once it has a city.
void govern(GameState& state, int year, int month);
// A run past the examinations, in office in its first city at 昭澜元年三月
// with two action points.
void first_governance_month(GameState& state);
// 蓬莱县 with the city levels of the first posting (no resources).
QCborMap first_posting_city();

// Captures every log message while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const QStringList& messages() const { return messages_; }
  bool contains(const QString& needle) const;
  void clear() { messages_.clear(); }

 private:
  static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg);
  QtMessageHandler previous_ = nullptr;
  QStringList messages_;
};

}  // namespace test_support
