/*
 * Picks the font files for a role and returns the first that loads, asking FontRegistry for each
 * candidate in turn; if none does, the system chain already in place is returned.
 */
#include "ui/font_loader.h"

#include <QFileInfo>

#include "platform/platform.h"
#include "ui/font_registry.h"

namespace ui {

QString FontLoader::full_file(Role role) {
  switch (role) {
    case Role::Title:
      return QStringLiteral("LXGWWenKai-Regular.ttf");
    case Role::SerifBold:
      return QStringLiteral("NotoSerifCJK-Bold.ttc");
    case Role::Body:
      break;
  }
  return QStringLiteral("NotoSerifCJK-Regular.ttc");
}

QString FontLoader::web_file(Role role) {
  // Splits at the last dot, so "NotoSerifCJK-Bold.ttc" becomes "NotoSerifCJK-Bold_web.ttc".
  const QString full = full_file(role);
  const int dot = full.lastIndexOf(QLatin1Char('.'));
  return full.left(dot) + QStringLiteral("_web") + full.mid(dot);
}

QStringList FontLoader::candidates(Role role) {
  if (Platform::instance().is_web()) return {web_path(role), full_path(role)};
  return {full_path(role)};
}

QStringList FontLoader::fallback_families() {
  return {QStringLiteral("PingFang SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("sans-serif")};
}

QFont FontLoader::system_chain() {
  QFont f;
  f.setFamilies(fallback_families());
  return f;
}

QFont FontLoader::font(Role role, int pixel_size) {
  QFont result = system_chain();
  for (const QString& path : candidates(role)) {
    if (auto loaded = FontRegistry::load(path)) {
      result = *loaded;
      break;
    }
  }
  // Applied last, so that it also reaches the system chain. It changes only this copy, not the
  // registry's font; a size of 0 or less leaves the font's own.
  if (pixel_size > 0) result.setPixelSize(pixel_size);
  return result;
}

}  // namespace ui
