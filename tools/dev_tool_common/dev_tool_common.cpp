/*
 * Gives command-line tools a windowless platform, a way to read one option, and readable output.
 * install_platform parses the arguments with data_dir_option, builds a ConsolePlatform over the
 * chosen folder and registers it as the Platform instance, so it has to run before any code that
 * asks the platform for a folder. plain_text and quoted call each other to walk nested lists and
 * maps, and print_line sends the finished text out.
 */
#include "dev_tool_common.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>

namespace dev_tools {

// A relative folder is resolved against the working directory here, so a later change of directory
// does not move it. ticks_msec counts from this moment.
ConsolePlatform::ConsolePlatform(const QString& data_dir) : data_dir_(QDir(data_dir).absolutePath()) {
  timer_.start();
}

std::optional<QString> data_dir_option(const QStringList& args, QString* error) {
  static const QString name = QStringLiteral("--data-dir");
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    QString value;
    if (arg == name) {
      if (i + 1 >= args.size()) {
        if (error) *error = QStringLiteral("--data-dir needs a folder");
        return std::nullopt;
      }
      value = args.at(i + 1);
    } else if (arg.startsWith(name + QLatin1Char('='))) {
      // The option name has 10 characters, so "--data-dir=/tmp/a" is cut at 11 and leaves
      // "/tmp/a". The first occurrence decides; later ones are not looked at.
      value = arg.mid(name.size() + 1);
    } else {
      continue;
    }
    if (value.isEmpty()) {
      if (error) *error = QStringLiteral("--data-dir needs a folder");
      return std::nullopt;
    }
    return value;
  }
  return std::nullopt;
}

// Qt builds this path from the application name, so setApplicationName must have run before the
// call.
QString player_data_dir() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

std::unique_ptr<ConsolePlatform> install_platform(const QStringList& args, const QString& fallback_dir) {
  QString error;
  const std::optional<QString> given = data_dir_option(args, &error);
  // An absent option and a faulty one both come back as nullopt; the error text alone tells them
  // apart.
  if (!error.isEmpty()) {
    qCritical("%s", qPrintable(error));
    return nullptr;
  }
  auto platform = std::make_unique<ConsolePlatform>(given ? *given : fallback_dir);
  // The registered pointer does not own the platform. The caller does, and must hold the result
  // for as long as the platform is in use.
  Platform::set_instance(platform.get());
  return platform;
}

namespace {

QString quoted(const QCborValue& v) {
  if (v.isString()) return QLatin1Char('"') + v.toString() + QLatin1Char('"');
  return plain_text(v);
}

}  // namespace

QString plain_text(const QCborValue& value) {
  switch (value.type()) {
    case QCborValue::Integer:
      return QString::number(value.toInteger());
    case QCborValue::Double: {
      const double d = value.toDouble();
      // A whole double keeps a ".0" so that it reads differently from an integer: 3.0 prints
      // "3.0", 2.5 prints "2.5". The bound keeps the cast within qint64.
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qint64>(d)) + QStringLiteral(".0");
      return QString::number(d, 'g', 15);
    }
    case QCborValue::String:
      return value.toString();
    case QCborValue::True:
      return QStringLiteral("true");
    case QCborValue::False:
      return QStringLiteral("false");
    case QCborValue::Array: {
      QStringList parts;
      for (const QCborValue& v : value.toArray()) parts << quoted(v);
      return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QCborValue::Map: {
      const QCborMap map = value.toMap();
      if (map.isEmpty()) return QStringLiteral("{}");
      QStringList parts;
      for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        parts << quoted(it.key()) + QStringLiteral(": ") + quoted(it.value());
      return QStringLiteral("{ ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" }");
    }
    // Looking up a missing key in a QCborMap gives Undefined, which ends here together with Null
    // and the types not listed above.
    default:
      return QStringLiteral("<null>");
  }
}

void print_line(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

}  // namespace dev_tools
