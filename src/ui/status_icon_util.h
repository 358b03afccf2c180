#pragma once
// Stat, attitude, city-statistic and resource keys to their icons, and the
// tinted icon widgets the game screen puts before values.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

class QWidget;

namespace ui {

class StatusIcon;

class StatusIconUtil {
 public:
  static constexpr const char* ICON_DIR = ":/assets/ui/status_icons/";
  // Key to file name, in the table's order; the file is ICON_DIR + name.
  static const QList<QPair<QString, QString>>& STATUS_ICON_PATHS();
  // The full resource path of a key's icon, or "" when the key is not listed.
  static QString icon_path(const QString& key);

  // The icons' tint: a warm pale gold, slightly translucent.
  static QColor modulate();

  // The icon image of a key: the file, or a plain drawn stand-in while the
  // art is missing. Null for a key outside the table or a file that is no image.
  static QImage icon_image(const QString& key);

  // A new icon widget of icon_size by icon_size, or nullptr (see icon_image).
  static StatusIcon* make_texture(const QString& stat_key, double icon_size);
  // A slot of slot_size holding the icon centred, moved down by
  // optical_y_offset; nullptr when make_texture gives nothing.
  static QWidget* make_centered(const QString& stat_key, double icon_size, QSizeF slot_size,
                                double optical_y_offset = 0.0);

 private:
  static QImage placeholder(const QString& key);
};

}  // namespace ui
