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

// Unopenable: there is something at the path that could not be read at all
// (no permission, a folder, a device or pipe); Invalid: it was read and is
// not a record.
enum class ReadStatus { Ok, Missing, Unopenable, Invalid };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  QCborValue value;
};

// Reads and checks a file: only a regular file, and never more than
// MAX_FILE_BYTES plus one. An invalid or unreadable file is logged once with a
// warning naming it.
ReadResult read(const QString& path);
// Decodes bytes as read() would (fuzzing, tests). Empty value on failure.
QCborValue decode(const QByteArray& bytes, QString* why = nullptr);
QByteArray encode(const QCborValue& value);

// Whether `a` and `b` are one map or list, shared: then they are equal, with
// no walk through them (Qt's compare walks a container even against itself).
// False for other values, equal or not.
bool same_container(const QCborValue& a, const QCborValue& b);

// Writes through QSaveFile, unbuffered so that a full disk is seen before the
// rename: on any failure the old file stays whole and false is returned. A
// record larger than read() accepts is refused with a message. Makes the
// parent folder when missing; flushes the platform's persistent storage after.
bool write(const QString& path, const QCborValue& value);

// True for the names QSaveFile gives its temporary files next to `target`
// (the target's file name, a dot and six letters or digits).
bool is_temporary_name(const QString& file_name, const QString& target_name);

}  // namespace record_file
