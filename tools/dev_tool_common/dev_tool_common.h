#pragma once
// Shared by the developer tools: a console platform over a chosen data
// folder, the --data-dir option, and values printed in their plain form.

#include <QCborValue>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/platform.h"

namespace dev_tools {

// A platform without a window: only the data folder matters to the tools.
class ConsolePlatform : public Platform {
 public:
  explicit ConsolePlatform(const QString& data_dir);
  QString os_name() const override { return QStringLiteral("Linux"); }
  bool has_feature(const QString&) const override { return false; }
  QString user_data_dir() const override { return data_dir_; }
  bool open_url(const QString&) override { return false; }
  qint64 ticks_msec() const override { return timer_.elapsed(); }

 private:
  QString data_dir_;
  QElapsedTimer timer_;
};

// The value of "--data-dir DIR" or "--data-dir=DIR"; nothing when absent.
// An option given without a folder sets *error.
std::optional<QString> data_dir_option(const QStringList& args, QString* error);
// The player's own folder, the one the game uses.
QString player_data_dir();
// Installs a console platform over --data-dir, else over `fallback_dir`.
// Null, after logging why, when the option is given without a folder.
std::unique_ptr<ConsolePlatform> install_platform(const QStringList& args, const QString& fallback_dir);

// Numbers, texts and booleans as they read; lists and maps as [..] and { .. }
// with texts quoted; an absent value as <null>.
QString plain_text(const QCborValue& value);

// One line to standard output, flushed at once.
void print_line(const QString& line);

}  // namespace dev_tools
