#pragma once
// Shared helpers for the tests: bundles, temporary data folders, captured logs.

#include <QByteArray>
#include <QCborMap>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace test_support {

// The committed bundle of the source tree.
QString real_bundle_path();
// Loads the real bundle into the catalogue; false on failure.
bool load_real_bundle();
// Loads a bundle given as JSON text into the catalogue.
bool load_bundle_json(const QByteArray& json);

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
