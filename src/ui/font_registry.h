#pragma once
// Fonts by resource path ("assets/fonts/<file>"), read from the asset folder
// beside the program. Every load of one path gives the same font; a path can
// be redirected to another font, and every later load of it gives that one.

#include <QFont>
#include <QHash>
#include <QString>
#include <optional>

namespace ui {

class FontRegistry {
 public:
  // The folder that holds fonts/: beside the program, else the build's.
  static QString asset_dir();
  // Tests point it elsewhere; "" goes back to the default.
  static void set_asset_dir(const QString& dir);

  // The file a resource path names, or "" when it does not exist.
  static QString resolve(const QString& path);
  static bool exists(const QString& path) { return !resolve(path).isEmpty(); }
  // The redirect of path if any, else the font in the file; nothing when the
  // file is missing or is no font.
  static std::optional<QFont> load(const QString& path);
  static void redirect(const QString& path, const QFont& font);
  static bool is_redirected(const QString& path);
  static void clear_redirects();

  // The weight the first face of a font file declares (bold when its OS/2
  // selection, or without OS/2 its header's style, says so), read from the
  // table directory alone; nothing when the file is no sfnt font.
  static std::optional<QFont::Weight> file_weight(const QString& file);

 private:
  struct Loaded {
    bool ok = false;
    QFont font;
  };
  static Loaded load_file(const QString& file);
  static QHash<QString, Loaded>& files();
  static QHash<QString, QFont>& redirects();
};

}  // namespace ui
