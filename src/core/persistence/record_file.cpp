#include "core/persistence/record_file.h"

#include <QCborStreamReader>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/platform.h"

namespace record_file {
namespace {

const QByteArray kMagic("HTRC");
constexpr int kMaxDepth = 64;

// Walks one CBOR item and refuses anything but plain values.
bool check_item(QCborStreamReader& r, int depth) {
  if (depth > kMaxDepth) return false;
  switch (r.type()) {
    case QCborStreamReader::UnsignedInteger:
    case QCborStreamReader::NegativeInteger:
    case QCborStreamReader::Float16:
    case QCborStreamReader::Float:
    case QCborStreamReader::Double:
      return r.next();
    case QCborStreamReader::SimpleType: {
      const QCborSimpleType t = r.toSimpleType();
      if (t != QCborSimpleType::False && t != QCborSimpleType::True && t != QCborSimpleType::Null) return false;
      return r.next();
    }
    case QCborStreamReader::String: {
      auto chunk = r.readString();
      while (chunk.status == QCborStreamReader::Ok) chunk = r.readString();
      return chunk.status == QCborStreamReader::EndOfString;
    }
    case QCborStreamReader::Array: {
      if (!r.enterContainer()) return false;
      while (r.lastError() == QCborError::NoError && r.hasNext())
        if (!check_item(r, depth + 1)) return false;
      return r.lastError() == QCborError::NoError && r.leaveContainer();
    }
    case QCborStreamReader::Map: {
      if (!r.enterContainer()) return false;
      while (r.lastError() == QCborError::NoError && r.hasNext()) {
        if (r.type() != QCborStreamReader::String) return false;  // text keys only
        if (!check_item(r, depth + 1)) return false;
        if (!r.hasNext()) return false;  // a key without its value
        if (!check_item(r, depth + 1)) return false;
      }
      return r.lastError() == QCborError::NoError && r.leaveContainer();
    }
    default:
      return false;  // byte strings, tags, undefined, other simple types
  }
}

}  // namespace

QByteArray encode(const QCborValue& value) {
  QByteArray out = kMagic;
  out.append(static_cast<char>(FORMAT));
  out.append(value.toCbor());
  return out;
}

QCborValue decode(const QByteArray& bytes, QString* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = QString::fromLatin1(reason);
    return QCborValue();
  };
  if (bytes.size() > MAX_FILE_BYTES) return fail("too large");
  if (bytes.size() < kMagic.size() + 1 || !bytes.startsWith(kMagic)) return fail("not a game record");
  if (static_cast<quint8>(bytes.at(kMagic.size())) != FORMAT) return fail("unknown format");
  const QByteArray body = bytes.mid(kMagic.size() + 1);
  QCborStreamReader reader(body);
  if (!check_item(reader, 0) || reader.lastError() != QCborError::NoError) return fail("malformed or not plain data");
  if (reader.currentOffset() != body.size()) return fail("trailing bytes");
  QCborParserError error;
  QCborValue value = QCborValue::fromCbor(body, &error);
  if (error.error != QCborError::NoError) return fail("malformed");
  return value;
}

ReadResult read(const QString& path) {
  ReadResult result;
  QFile file(path);
  if (!file.exists()) return result;
  if (!file.open(QIODevice::ReadOnly)) {
    result.status = ReadStatus::Unopenable;
    return result;
  }
  if (file.size() > MAX_FILE_BYTES) {
    qWarning("Ignoring %s: too large", qPrintable(path));
    result.status = ReadStatus::Invalid;
    return result;
  }
  QString why;
  result.value = decode(file.readAll(), &why);
  if (result.value.isUndefined()) {
    qWarning("Ignoring %s: %s", qPrintable(path), qPrintable(why));
    result.status = ReadStatus::Invalid;
    return result;
  }
  result.status = ReadStatus::Ok;
  return result;
}

bool write(const QString& path, const QCborValue& value) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = encode(value);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  Platform::instance().flush_persistent_fs();
  return true;
}

}  // namespace record_file
