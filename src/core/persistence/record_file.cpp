#include "core/persistence/record_file.h"

#include <QCborStreamReader>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
      // Skipped without decoding: the walk checks only the chunks' framing,
      // and the parse that follows refuses text that is not valid UTF-8.
      auto chunk = r.readStringChunk(nullptr, 0);
      while (chunk.status == QCborStreamReader::Ok) chunk = r.readStringChunk(nullptr, 0);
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

namespace {

// Opens without blocking (a pipe would wait for a writer for ever) and keeps
// only regular files, so a link to a device or a pipe in a slot's place is
// never read.
ReadStatus open_regular(const QString& path, QFile& file, QString* why) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return ReadStatus::Unopenable;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *why = QStringLiteral("not a regular file");
    return ReadStatus::Unopenable;
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    *why = file.errorString();
    return ReadStatus::Unopenable;
  }
  return ReadStatus::Ok;
}

}  // namespace

ReadResult read(const QString& path) {
  ReadResult result;
  QFile file;
  QString why;
  result.status = open_regular(path, file, &why);
  if (result.status == ReadStatus::Unopenable) qWarning("Cannot read %s: %s", qPrintable(path), qPrintable(why));
  if (result.status != ReadStatus::Ok) return result;
  // One byte past the limit tells a file that is too large without reading it all.
  const QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
  if (file.error() != QFileDevice::NoError) {
    qWarning("Cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
    result.status = ReadStatus::Unopenable;
    return result;
  }
  result.value = decode(bytes, &why);
  if (result.value.isUndefined()) {
    qWarning("Ignoring %s: %s", qPrintable(path), qPrintable(why));
    result.status = ReadStatus::Invalid;
    return result;
  }
  result.status = ReadStatus::Ok;
  return result;
}

bool write(const QString& path, const QCborValue& value) {
  const QByteArray bytes = encode(value);
  if (bytes.size() > MAX_FILE_BYTES) {
    qCritical("Refusing to write %s: %lld bytes is more than the %lld a record may hold", qPrintable(path),
              static_cast<long long>(bytes.size()), static_cast<long long>(MAX_FILE_BYTES));
    return false;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // Unbuffered: a buffered write only reaches the disk inside commit(), which
  // then renames a short file over the old one when the disk is full.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    qCritical("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    file.cancelWriting();  // the temporary file goes, the old one is untouched
    return false;
  }
  if (!file.commit()) return false;
  Platform::instance().flush_persistent_fs();
  return true;
}

bool is_temporary_name(const QString& file_name, const QString& target_name) {
  if (file_name.size() != target_name.size() + 7 || !file_name.startsWith(target_name)) return false;
  if (file_name.at(target_name.size()) != QLatin1Char('.')) return false;
  for (qsizetype i = target_name.size() + 1; i < file_name.size(); ++i) {
    const QChar c = file_name.at(i);
    if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
  }
  return true;
}

}  // namespace record_file
