#pragma once
// One CBOR-encoded record per file behind a short header, written whole.
//
// Layout: the four bytes "HTRC", one format byte, then the CBOR value.
// Reading accepts only plain values (integers, reals, booleans, null, texts,
// lists and text-keyed maps), so a save can never make the loader build
// anything else.

#include <QCborValue>
#include <QString>

namespace record_file {

constexpr qint64 MAX_FILE_BYTES = 8 * 1024 * 1024;
constexpr quint8 FORMAT = 1;

enum class ReadStatus { Ok, Missing, Unopenable, Invalid };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  QCborValue value;
};

// Reads and checks a file. An invalid file is logged once with a warning naming it.
ReadResult read(const QString& path);
// Decodes bytes as read() would (fuzzing, tests). Empty value on failure.
QCborValue decode(const QByteArray& bytes, QString* why = nullptr);
QByteArray encode(const QCborValue& value);

// Writes through QSaveFile: on failure the old file stays whole. Makes the
// parent folder when missing; flushes the platform's persistent storage after.
bool write(const QString& path, const QCborValue& value);

}  // namespace record_file
