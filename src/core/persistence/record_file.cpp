#include "core/persistence/record_file.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "core/records/cbor_head.h"
#include "platform/platform.h"

namespace record_file {
namespace {

const QByteArray kMagic("HTRC");
constexpr int kMaxDepth = 64;

// Scans one CBOR item over the raw bytes and refuses anything but plain values:
// integers, reals, false, true, null, texts, lists and maps with text keys,
// nested at most kMaxDepth deep. Texts are only framed here; the parse that
// follows refuses text that is not valid UTF-8.
class PlainScan {
 public:
  explicit PlainScan(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  bool item(int depth) {
    if (depth > kMaxDepth) return false;
    Head h;
    if (!head(h)) return false;
    switch (h.major) {
      case 0:  // unsigned and negative integers
      case 1: return !h.indefinite;
      case 3: return h.indefinite ? text_pieces() : skip(h.arg);
      case 4:
        if (h.indefinite) {
          while (!take_break()) {
            if (!item(depth + 1)) return false;
          }
          return true;
        }
        if (h.arg > left()) return false;  // every entry takes a byte at least
        for (quint64 i = 0; i < h.arg; ++i)
          if (!item(depth + 1)) return false;
        return true;
      case 5:
        if (h.indefinite) {
          while (!take_break()) {
            if (!entry(depth + 1)) return false;
          }
          return true;
        }
        if (h.arg > left() / 2) return false;
        for (quint64 i = 0; i < h.arg; ++i)
          if (!entry(depth + 1)) return false;
        return true;
      case 7:
        // false, true, null, and the three widths of a real; not undefined,
        // other simple values or a break outside an open-ended container.
        if (h.indefinite) return false;
        return (h.info >= 20 && h.info <= 22) || (h.info >= 25 && h.info <= 27);
      default: return false;  // byte strings and tags
    }
  }
  bool at_end() const { return p_ == end_; }
  const char* pos() const { return p_; }

  // The head of a list (4) or map (5) of known length, taken when it is next
  // and its length passes the checks item() makes.
  bool take_definite(int major, quint64& count) {
    const char* const start = p_;
    Head h;
    if (head(h) && h.major == major && !h.indefinite && h.arg <= (major == 5 ? left() / 2 : left())) {
      count = h.arg;
      return true;
    }
    p_ = start;
    return false;
  }
  // Steps over bytes already known to hold whole items.
  void skip_known(qsizetype n) { p_ += n; }
  // A map entry's key, which must be a text.
  bool key_next() const { return p_ != end_ && (static_cast<quint8>(*p_) >> 5) == 3; }

 private:
  struct Head {
    int major = 0;
    int info = 0;
    quint64 arg = 0;
    bool indefinite = false;
  };

  quint64 left() const { return static_cast<quint64>(end_ - p_); }

  bool head(Head& h) {
    if (p_ == end_) return false;
    const quint8 b = static_cast<quint8>(*p_++);
    h.major = b >> 5;
    h.info = b & 0x1f;
    h.indefinite = h.info == 31;
    if (h.info < 24 || h.indefinite) {
      h.arg = h.indefinite ? 0 : static_cast<quint64>(h.info);
      return !h.indefinite || h.major >= 2;  // integers have no open-ended form
    }
    if (h.info > 27) return false;  // reserved
    const int width = 1 << (h.info - 24);
    if (left() < static_cast<quint64>(width)) return false;
    h.arg = 0;
    for (int i = 0; i < width; ++i) h.arg = (h.arg << 8) | static_cast<quint8>(*p_++);
    return true;
  }

  bool skip(quint64 n) {
    if (n > left()) return false;
    p_ += n;
    return true;
  }

  // The break that closes an open-ended item, taken when it is next.
  bool take_break() {
    if (p_ == end_ || static_cast<quint8>(*p_) != 0xff) return false;
    ++p_;
    return true;
  }

  // An open-ended text: definite text pieces up to the break.
  bool text_pieces() {
    while (!take_break()) {
      Head h;
      if (!head(h) || h.major != 3 || h.indefinite || !skip(h.arg)) return false;
    }
    return true;
  }

  bool entry(int depth) {
    if (p_ == end_ || (static_cast<quint8>(*p_) >> 5) != 3) return false;  // text keys only
    return item(depth) && item(depth);
  }

  const char* p_;
  const char* end_;
};


// The last record read or written, kept in pieces: each key and value of the
// outer map and each entry of a list there, with where its bytes lie.
struct Span {
  qsizetype begin = 0, end = 0;  // into the record's bytes
  QCborValue value = QCborValue(QCborValue::Invalid);  // invalid until read
};
struct PieceEntry {
  Span key, value;
  bool is_list = false;
  std::vector<Span> elements;  // of a list
  QCborValue grown_from;  // when read: last time's list, when this one begins with its entries
  bool value_kept = false;  // when read: the value is last time's
};
struct PiecedRecord {
  QByteArray bytes;
  std::vector<PieceEntry> entries;
  QCborMap map;  // when read: as read
};

// A record is read again and again with small changes: a slot rewritten a few
// steps later keeps most of its values, and its chronicle grows at the end.
// The last record decoded is kept in pieces (each key and value of the outer
// map, and each entry of a list there). Where the bytes at a place begin with
// the piece found at the same place last time, they hold that piece (an item's
// bytes tell where it ends), and it takes the value those bytes gave, scanned
// and parsed then at the same depth, instead of being scanned and parsed again.
// Everything else is scanned as the whole would be, in one pass, then parsed.
class PieceMemo {
 public:
  enum class Status { Ok, NotPlain, Trailing, Malformed };

  // Keeps `bytes`, which must not be borrowed.
  Status decode(QByteArray bytes, qsizetype offset, QCborValue& out) {
    QMutexLocker lock(&mutex_);
    PiecedRecord next;
    next.bytes = std::move(bytes);
    const QByteArrayView body = QByteArrayView(next.bytes).sliced(offset);
    PlainScan scan(body);
    quint64 count = 0;
    // Only an outer map of known length is taken apart; anything else is read whole.
    if (!scan.take_definite(5, count)) return whole(body, out);
    next.entries.reserve(static_cast<size_t>(qMin<quint64>(count, 1024)));
    bool same_keys = count == static_cast<quint64>(last_.entries.size());
    for (quint64 i = 0; i < count; ++i) {
      const qsizetype at = static_cast<qsizetype>(i);
      const PieceEntry* old = at < std::ssize(last_.entries) ? &last_.entries[at] : nullptr;
      PieceEntry e;
      if (!(old && reuse(next, scan, old->key, e.key))) {
        old = nullptr;
        same_keys = false;
        if (!scan.key_next() || !take(next, scan, 1, e.key)) return forget(Status::NotPlain);
      }
      if (old && reuse(next, scan, old->value, e.value)) {
        e.value_kept = true;
        e.is_list = old->is_list;
        e.elements.reserve(old->elements.size());
        for (const Span& o : old->elements) {
          Span moved = o;
          moved.begin += e.value.begin - old->value.begin;
          moved.end += e.value.begin - old->value.begin;
          e.elements.push_back(std::move(moved));
        }
      } else {
        e.value.begin = position(next, scan);
        quint64 length = 0;
        e.is_list = scan.take_definite(4, length);
        if (e.is_list) {
          const bool old_list = old && old->is_list;
          bool grown = old_list && static_cast<quint64>(old->elements.size()) <= length;
          for (quint64 n = 0; n < length; ++n) {
            const qsizetype place = static_cast<qsizetype>(n);
            Span element;
            const bool reused = old_list && place < std::ssize(old->elements) && reuse(next, scan, old->elements[place], element);
            if (!reused && !take(next, scan, 2, element)) return forget(Status::NotPlain);
            if (grown && !reused && place < std::ssize(old->elements)) grown = false;
            e.elements.push_back(std::move(element));
          }
          // Last time's list with entries after it: read on from that list.
          if (grown) e.grown_from = old->value.value;
        } else if (!scan.item(1)) {
          return forget(Status::NotPlain);
        }
        e.value.end = position(next, scan);
      }
      next.entries.push_back(std::move(e));
    }
    if (!scan.at_end()) return forget(Status::Trailing);

    // Every byte has passed the scan: now the pieces not seen before are parsed.
    if (!parse_new(next)) return forget(Status::Malformed);
    if (same_keys) {
      // Last time's keys in its order, which held no key twice: its map takes
      // the values read now, and keeps those taken from last time.
      next.map = last_.map;
      auto it = next.map.begin();
      for (PieceEntry& e : next.entries) {
        read_value(e);
        if (!e.value_kept) it.value() = e.value.value;
        ++it;
      }
      last_ = std::move(next);
      out = last_.map;
      return Status::Ok;
    }
    QCborMap map;
    QSet<QString> keys;
    keys.reserve(std::ssize(next.entries));
    for (PieceEntry& e : next.entries) {
      const QString key = e.key.value.toString();
      // A repeated key keeps both entries in Qt's own parse: leave such a record to it.
      if (keys.contains(key)) {
        last_ = {};
        return whole(body, out);
      }
      keys.insert(key);
      read_value(e);
      map.insert(key, e.value.value);
    }
    next.map = map;
    last_ = std::move(next);
    out = map;
    return Status::Ok;
  }

 private:
  Status forget(Status why) {
    last_ = {};
    return why;
  }

  static Status whole(QByteArrayView body, QCborValue& out) {
    PlainScan scan(body);
    if (!scan.item(0)) return Status::NotPlain;
    if (!scan.at_end()) return Status::Trailing;
    out = parse(body);
    return out.isInvalid() ? Status::Malformed : Status::Ok;
  }

  static qsizetype position(const PiecedRecord& r, const PlainScan& scan) { return scan.pos() - r.bytes.constData(); }

  // Scans the next item into `s`.
  static bool take(const PiecedRecord& r, PlainScan& scan, int depth, Span& s) {
    s.begin = position(r, scan);
    if (!scan.item(depth)) return false;
    s.end = position(r, scan);
    return true;
  }

  // Takes `old`'s piece, value and all, when the bytes here begin with it.
  bool reuse(const PiecedRecord& r, PlainScan& scan, const Span& old, Span& s) const {
    const qsizetype length = old.end - old.begin;
    const qsizetype here = position(r, scan);
    if (r.bytes.size() - here < length) return false;
    if (std::memcmp(r.bytes.constData() + here, last_.bytes.constData() + old.begin, static_cast<size_t>(length)) != 0)
      return false;
    scan.skip_known(length);
    s.begin = here;
    s.end = here + length;
    s.value = old.value;
    return true;
  }

  // Parses every piece not taken from last time as the entries of one list
  // made of their bytes: each parse has a cost of its own, well above that of
  // a short text or number. A text is parsed alone: a text taken from a list
  // holds the whole list, and the memo keeps its pieces for many reads.
  static bool parse_new(PiecedRecord& r) {
    QList<Span*> pieces;
    qsizetype bytes = 0;
    bool texts_read = true;
    const auto add = [&](Span& s) {
      if (!s.value.isInvalid()) return;
      if ((static_cast<quint8>(r.bytes.at(s.begin)) >> 5) == 3) {
        s.value = parse(QByteArrayView(r.bytes).sliced(s.begin, s.end - s.begin));
        texts_read = texts_read && !s.value.isInvalid();
        return;
      }
      pieces.append(&s);
      bytes += s.end - s.begin;
    };
    for (PieceEntry& e : r.entries) {
      add(e.key);
      if (!e.value.value.isInvalid()) continue;
      if (!e.is_list) add(e.value);
      for (Span& element : e.elements) add(element);
    }
    if (!texts_read) return false;
    if (pieces.isEmpty()) return true;
    QByteArray list;
    list.reserve(bytes + 9);
    char head[9];
    list.append(head, rec::cbor_head(head, 4, static_cast<quint64>(pieces.size())));
    for (const Span* s : std::as_const(pieces)) list.append(r.bytes.constData() + s->begin, s->end - s->begin);
    const QCborArray values = parse(list).toArray();
    if (values.size() != pieces.size()) return false;
    for (qsizetype i = 0; i < pieces.size(); ++i) pieces[i]->value = values.at(i);
    return true;
  }

  // A value not taken whole from last time; a list from its entries.
  static void read_value(PieceEntry& e) {
    if (!e.value.value.isInvalid() || !e.is_list) return;
    QCborArray list = e.grown_from.toArray();
    for (qsizetype n = list.size(); n < std::ssize(e.elements); ++n) list.append(e.elements[n].value);
    e.value.value = list;
  }

  static QCborValue parse(QByteArrayView piece) {
    QCborParserError error;
    QCborValue value = QCborValue::fromCbor(QByteArray::fromRawData(piece.data(), piece.size()), &error);
    if (error.error != QCborError::NoError) return QCborValue(QCborValue::Invalid);
    return value;
  }

  QMutex mutex_;
  PiecedRecord last_;
};

// The bytes of a record being encoded, written into room made ahead: the
// encoder writes a few bytes at a time, and an append to a QByteArray costs
// far more than such a copy. Runs of last time's bytes that follow one another
// there are copied at once: most of a record is such runs, a piece each.
class RecordOut {
 public:
  // Writes on after what `bytes` holds, with room for about `expected` bytes more.
  RecordOut(QByteArray& bytes, const QByteArray& last, qsizetype expected)
      : bytes_(bytes), last_(last), used_(bytes.size()) {
    bytes_.resize(used_ + expected);
  }

  qsizetype size() const { return used_ + (copy_end_ - copy_begin_); }
  // Last time's bytes from `begin` to `end`.
  void copy(qsizetype begin, qsizetype end) {
    if (begin != copy_end_) {
      flush();
      copy_begin_ = begin;
    }
    copy_end_ = end;
  }
  void append(const char* data, qsizetype length) {
    flush();
    put(data, length);
  }
  void head(int major, quint64 count) {
    flush();
    char head[9];
    put(head, rec::cbor_head(head, major, count));
  }
  // Leaves the bytes holding what was written, and no more.
  void finish() {
    flush();
    bytes_.resize(used_);
  }

 private:
  void flush() {
    if (copy_end_ > copy_begin_) put(last_.constData() + copy_begin_, copy_end_ - copy_begin_);
    copy_begin_ = copy_end_ = 0;
  }
  void put(const char* data, qsizetype length) {
    if (bytes_.size() - used_ < length) bytes_.resize(std::max(used_ + length, 2 * bytes_.size()));
    std::memcpy(bytes_.data() + used_, data, static_cast<size_t>(length));
    used_ += length;
  }

  QByteArray& bytes_;
  const QByteArray& last_;
  qsizetype used_;
  qsizetype copy_begin_ = 0, copy_end_ = 0;
};

// Takes what the encoder writes: QBuffer resizes its array on each of the
// many small writes an encoding makes.
class AppendDevice final : public QIODevice {
 public:
  explicit AppendDevice(RecordOut& out) : out_(out) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override {
    out_.append(data, len);
    return len;
  }

 private:
  RecordOut& out_;
};

// A record is written again and again with small changes, like the slot the
// tester saves every few steps: most values are as last time and the chronicle
// only grows. The last record encoded is kept in pieces (each key and value of
// the outer map, and each entry of a list there) beside its bytes. A piece
// equal to the one at the same place last time takes that piece's bytes, which
// are what the encoder would write: equal values encode alike. Only the other
// pieces are encoded, so the bytes are those of encoding the whole. A piece
// left alone since is still last time's container, seen equal at once.
class EncodeMemo {
 public:
  // The bytes of `value` behind `header`.
  QByteArray encode(const QByteArray& header, const QCborValue& value) {
    if (!value.isMap()) return header + value.toCbor();
    QMutexLocker lock(&mutex_);
    const QCborMap map = value.toMap();
    PiecedRecord next;
    next.bytes = header;
    next.entries.reserve(map.size());
    // Room for what a record grows by between two writes, mostly: growing means copying it all.
    RecordOut out(next.bytes, last_.bytes, last_.bytes.size() + last_.bytes.size() / 4 + 4096);
    AppendDevice device(out);
    QCborStreamWriter writer(&device);
    out.head(5, static_cast<quint64>(map.size()));
    qsizetype at = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it, ++at) {
      const PieceEntry* old = at < std::ssize(last_.entries) ? &last_.entries[at] : nullptr;
      PieceEntry e;
      e.key = piece(out, writer, it.key(), old ? &old->key : nullptr);
      const QCborValue v = it.value();
      e.is_list = v.isArray();
      if (e.is_list) {
        const QCborArray list = v.toArray();
        const std::vector<Span>* old_elements = old && old->is_list ? &old->elements : nullptr;
        out.head(4, static_cast<quint64>(list.size()));
        e.elements.reserve(list.size());
        for (qsizetype n = 0; n < list.size(); ++n)
          e.elements.push_back(piece(out, writer, list.at(n),
                                     old_elements && n < std::ssize(*old_elements) ? &(*old_elements)[n] : nullptr));
      } else {
        e.value = piece(out, writer, v, old && !old->is_list ? &old->value : nullptr);
      }
      next.entries.push_back(std::move(e));
    }
    out.finish();
    last_ = std::move(next);
    return last_.bytes;
  }

 private:
  // Appends `v`'s bytes: `old`'s when it holds the same value, else encoded.
  static Span piece(RecordOut& out, QCborStreamWriter& writer, const QCborValue& v, const Span* old) {
    Span p;
    p.value = v;
    p.begin = out.size();
    if (old && (same_container(old->value, v) || old->value == v))
      out.copy(old->begin, old->end);
    else
      v.toCbor(writer);
    p.end = out.size();
    return p;
  }

  QMutex mutex_;
  PiecedRecord last_;
};

}  // namespace

bool same_container(const QCborValue& a, const QCborValue& b) {
  // Iterators of maps or of lists are equal only where they point into the same container.
  if (a.isMap() && b.isMap()) return a.toMap().constBegin() == b.toMap().constBegin();
  if (a.isArray() && b.isArray()) return a.toArray().constBegin() == b.toArray().constBegin();
  return false;
}

QByteArray encode(const QCborValue& value) {
  static EncodeMemo memo;
  static const QByteArray header = kMagic + static_cast<char>(FORMAT);
  return memo.encode(header, value);
}

namespace {

// decode() of bytes the memo may keep.
QCborValue decode_owned(QByteArray bytes, QString* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = QString::fromLatin1(reason);
    return QCborValue();
  };
  if (bytes.size() > MAX_FILE_BYTES) return fail("too large");
  if (bytes.size() < kMagic.size() + 1 || !bytes.startsWith(kMagic)) return fail("not a game record");
  if (static_cast<quint8>(bytes.at(kMagic.size())) != FORMAT) return fail("unknown format");
  static PieceMemo memo;
  QCborValue value;
  switch (memo.decode(std::move(bytes), kMagic.size() + 1, value)) {
    case PieceMemo::Status::Ok: return value;
    case PieceMemo::Status::NotPlain: return fail("malformed or not plain data");
    case PieceMemo::Status::Trailing: return fail("trailing bytes");
    case PieceMemo::Status::Malformed: break;
  }
  return fail("malformed");
}

}  // namespace

QCborValue decode(const QByteArray& bytes, QString* why) {
  // A copy of its own: the caller's bytes may be borrowed and gone by the next read.
  return decode_owned(QByteArray(bytes.constData(), bytes.size()), why);
}

namespace {

// Opens without blocking (a pipe would wait for a writer for ever) and keeps
// only regular files, so a link to a device or a pipe in a slot's place is
// never read. `size` takes the file's size.
ReadStatus open_regular(const QString& path, int& fd, qint64& size, QString* why) {
  const QByteArray native = QFile::encodeName(path);
  fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
  size = st.st_size;
  return ReadStatus::Ok;
}

// `limit` bytes, or all there are when fewer; false with `why` on a read error.
bool read_up_to(int fd, qint64 limit, QByteArray& bytes, QString* why) {
  bytes.resize(limit);
  qint64 got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(limit - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  bytes.truncate(got);
  return true;
}

}  // namespace

ReadResult read(const QString& path) {
  ReadResult result;
  QString why;
  int fd = -1;
  qint64 size = 0;
  result.status = open_regular(path, fd, size, &why);
  if (result.status == ReadStatus::Unopenable) qWarning("Cannot read %s: %s", qPrintable(path), qPrintable(why));
  if (result.status != ReadStatus::Ok) return result;
  // What the file holds, or one byte past the limit, which tells a file that
  // is too large without reading it all: the bytes are kept as read.
  QByteArray bytes;
  const bool read_all = read_up_to(fd, size > MAX_FILE_BYTES ? MAX_FILE_BYTES + 1 : size, bytes, &why);
  ::close(fd);
  if (!read_all) {
    qWarning("Cannot read %s: %s", qPrintable(path), qPrintable(why));
    result.status = ReadStatus::Unopenable;
    return result;
  }
  result.value = decode_owned(std::move(bytes), &why);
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
  QSaveFile file(path);
  // Unbuffered: a buffered write only reaches the disk inside commit(), which
  // then renames a short file over the old one when the disk is full.
  const auto open = [&file] { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); };
  // The folder is there for nearly every write: it is made only when the file cannot be opened.
  if (!open() && !(QDir().mkpath(QFileInfo(path).absolutePath()) && open())) return false;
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
