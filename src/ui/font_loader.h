#pragma once
// The game's three typefaces: the title face, the bold serif and the body
// serif. Never fails: when no file loads, a system font chain stands in.

#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

class FontLoader {
 public:
  enum class Role { Title, SerifBold, Body };

  static QFont title(int pixel_size = 0) { return font(Role::Title, pixel_size); }
  static QFont serif_bold(int pixel_size = 0) { return font(Role::SerifBold, pixel_size); }
  static QFont body(int pixel_size = 0) { return font(Role::Body, pixel_size); }
  static QFont font(Role role, int pixel_size = 0);

  // The role's files under assets/fonts.
  static QString full_file(Role role);
  static QString web_file(Role role);  // the full name with "_web" before the extension
  static QString full_path(Role role) { return QStringLiteral("assets/fonts/") + full_file(role); }
  static QString web_path(Role role) { return QStringLiteral("assets/fonts/") + web_file(role); }
  // The paths asked, in order: the web build tries the light file first.
  static QStringList candidates(Role role);

  static QStringList fallback_families();
  static QFont system_chain();
};

}  // namespace ui
