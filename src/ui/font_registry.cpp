/*
 * Turns asset paths into fonts, registering each file with Qt at most once. load asks the
 * redirects first, then resolve maps the path to an existing file and load_file returns the cached
 * or newly added font. file_weight reads the weight straight from the font's tables. The cache and
 * the redirects are static maps shared by all callers, with no locking here.
 */
#include "ui/font_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFile>

#ifndef HUANTU_ASSET_DIR
#define HUANTU_ASSET_DIR ""
#endif

namespace ui {

namespace {
QString g_asset_dir;
const QString kPrefix = QStringLiteral("assets/");
}  // namespace

QHash<QString, FontRegistry::Loaded>& FontRegistry::files() {
  static QHash<QString, Loaded> cache;
  return cache;
}

QHash<QString, QFont>& FontRegistry::redirects() {
  static QHash<QString, QFont> map;
  return map;
}

QString FontRegistry::asset_dir() {
  // A directory that was set wins, then an assets folder beside the program, accepted only if it
  // holds fonts, then the compiled-in path.
  if (!g_asset_dir.isEmpty()) return g_asset_dir;
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
  if (QFileInfo(beside + QStringLiteral("/fonts")).isDir()) return beside;
  return QStringLiteral(HUANTU_ASSET_DIR);
}

void FontRegistry::set_asset_dir(const QString& dir) { g_asset_dir = dir; }

QString FontRegistry::resolve(const QString& path) {
  // Only paths inside the asset folder; nothing may climb out of it.
  QString rel = path.startsWith(kPrefix) ? path.mid(kPrefix.size()) : path;
  // cleanPath folds inner steps, so checking the start is enough: "assets/fonts/../../x" becomes
  // "../x" and is refused.
  rel = QDir::cleanPath(rel);
  if (rel.isEmpty() || rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel)) return QString();
  const QString file = asset_dir() + QLatin1Char('/') + rel;
  return QFileInfo(file).isFile() ? file : QString();
}

FontRegistry::Loaded FontRegistry::load_file(const QString& file) {
  auto it = files().constFind(file);
  // Failures are cached too, so a file that could not be loaded is not tried again.
  if (it != files().constEnd()) return *it;
  Loaded loaded;
  const int id = QFontDatabase::addApplicationFont(file);
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  if (!families.isEmpty()) {
    // A CJK collection holds one face per region: take the Simplified one.
    QString family = families.first();
    for (const QString& f : families)
      if (f.endsWith(QLatin1String(" SC"))) family = f;
    // A QFont made from a family name asks for normal weight, so a bold file needs its weight set
    // to be matched as bold.
    loaded.font = QFont(family);
    // Only the weight is wanted: a few tables are read, never the whole file.
    if (const auto weight = file_weight(file)) loaded.font.setWeight(*weight);
    loaded.ok = true;
  }
  files().insert(file, loaded);
  return loaded;
}

namespace {

quint32 be32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
  // Font files store numbers with the high byte first. Each byte is widened before the shift,
  // since 0x80 or more moved up by 24 would not fit a signed int. Callers make sure the bytes
  // exist.
  return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}
quint16 be16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
  return quint16(p[0] << 8 | p[1]);
}

QByteArray read_at(QFile& f, qint64 at, qint64 size) {
  if (at < 0 || !f.seek(at)) return {};
  QByteArray b = f.read(size);
  // A short read counts as a failure, so callers need only test for an empty result.
  return b.size() == size ? b : QByteArray();
}

}  // namespace

std::optional<QFont::Weight> FontRegistry::file_weight(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray head = read_at(f, 0, 12);
  if (head.isEmpty()) return std::nullopt;
  qint64 face = 0;
  if (head.startsWith("ttcf")) {
    // A collection: the first face, as a font engine opening the file takes it.
    const QByteArray first = read_at(f, 12, 4);
    if (first.isEmpty() || be32(head, 8) == 0) return std::nullopt;
    face = be32(first, 0);
    head = read_at(f, face, 12);
    if (head.isEmpty()) return std::nullopt;
  }
  const quint32 version = be32(head, 0);
  if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
    return std::nullopt;
  const int tables = be16(head, 4);
  // Each directory entry takes 16 bytes, with the table's offset at byte 8 and its length at byte
  // 12. A font with zero tables reads as empty and gives no weight.
  const QByteArray dir = read_at(f, face + 12, qint64(tables) * 16);
  if (dir.isEmpty()) return std::nullopt;
  qint64 os2 = -1, os2_size = 0, header = -1, header_size = 0;
  for (int i = 0; i < tables; ++i) {
    const QByteArray tag = dir.mid(i * 16, 4);
    // Offsets count from the start of the file, even inside a collection, so face is not added to
    // them.
    if (tag == "OS/2") os2 = be32(dir, i * 16 + 8), os2_size = be32(dir, i * 16 + 12);
    if (tag == "head") header = be32(dir, i * 16 + 8), header_size = be32(dir, i * 16 + 12);
  }
  // fsSelection bit 5; without an OS/2 table, macStyle bit 0.
  if (os2 >= 0 && os2_size >= 64) {
    const QByteArray sel = read_at(f, os2 + 62, 2);
    if (sel.isEmpty()) return std::nullopt;
    return (be16(sel, 0) & 0x20) ? QFont::Bold : QFont::Normal;
  }
  if (header >= 0 && header_size >= 46) {
    const QByteArray style = read_at(f, header + 44, 2);
    if (style.isEmpty()) return std::nullopt;
    return (be16(style, 0) & 0x1) ? QFont::Bold : QFont::Normal;
  }
  return std::nullopt;
}

std::optional<QFont> FontRegistry::load(const QString& path) {
  // Redirects come before resolve, so a redirected path needs no file. They match the exact
  // string: the same path without "assets/" is a different key.
  if (auto it = redirects().constFind(path); it != redirects().constEnd()) return *it;
  const QString file = resolve(path);
  if (file.isEmpty()) return std::nullopt;
  const Loaded loaded = load_file(file);
  if (!loaded.ok) return std::nullopt;
  return loaded.font;
}

void FontRegistry::redirect(const QString& path, const QFont& font) { redirects().insert(path, font); }

bool FontRegistry::is_redirected(const QString& path) { return redirects().contains(path); }

void FontRegistry::clear_redirects() { redirects().clear(); }

}  // namespace ui
