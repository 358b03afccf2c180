#include "ui/font_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>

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
  if (!g_asset_dir.isEmpty()) return g_asset_dir;
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
  if (QFileInfo(beside + QStringLiteral("/fonts")).isDir()) return beside;
  return QStringLiteral(HUANTU_ASSET_DIR);
}

void FontRegistry::set_asset_dir(const QString& dir) { g_asset_dir = dir; }

QString FontRegistry::resolve(const QString& path) {
  // Only paths inside the asset folder; nothing may climb out of it.
  QString rel = path.startsWith(kPrefix) ? path.mid(kPrefix.size()) : path;
  rel = QDir::cleanPath(rel);
  if (rel.isEmpty() || rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel)) return QString();
  const QString file = asset_dir() + QLatin1Char('/') + rel;
  return QFileInfo(file).isFile() ? file : QString();
}

FontRegistry::Loaded FontRegistry::load_file(const QString& file) {
  auto it = files().constFind(file);
  if (it != files().constEnd()) return *it;
  Loaded loaded;
  const int id = QFontDatabase::addApplicationFont(file);
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  if (!families.isEmpty()) {
    // A CJK collection holds one face per region: take the Simplified one.
    QString family = families.first();
    for (const QString& f : families)
      if (f.endsWith(QLatin1String(" SC"))) family = f;
    loaded.font = QFont(family);
    const QRawFont raw(file, 16);
    if (raw.isValid()) loaded.font.setWeight(QFont::Weight(raw.weight()));
    loaded.ok = true;
  }
  files().insert(file, loaded);
  return loaded;
}

std::optional<QFont> FontRegistry::load(const QString& path) {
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
