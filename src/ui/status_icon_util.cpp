/*
 * Turns a stat key into an icon widget. The key is looked up in a fixed table to get a resource
 * path, the path is decoded or replaced by a drawn placeholder, and the image is wrapped in a
 * StatusIcon with one shared tint, either bare or centred in a slot. Images are kept in
 * function-local static hashes that take no lock, so calls belong on the GUI thread, where widgets
 * must be made anyway.
 */
#include "ui/status_icon_util.h"

#include <QFile>
#include <QHash>
#include <QPen>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "ui/status_icon.h"
#include "ui/units.h"

namespace ui {

// The file name can't be derived from the key: liangshi maps to guanliang.png and liumin to
// liuming.png.
const QList<QPair<QString, QString>>& StatusIconUtil::STATUS_ICON_PATHS() {
  static const QList<QPair<QString, QString>> table = {
      {QStringLiteral("wentao"), QStringLiteral("wentao.png")},
      {QStringLiteral("wulue"), QStringLiteral("wulue.png")},
      {QStringLiteral("lizheng"), QStringLiteral("lizheng.png")},
      {QStringLiteral("tizhi"), QStringLiteral("tizhi.png")},
      {QStringLiteral("chengfang"), QStringLiteral("chengfang.png")},
      {QStringLiteral("nongsang"), QStringLiteral("nongsang.png")},
      {QStringLiteral("shangmao"), QStringLiteral("shangmao.png")},
      {QStringLiteral("baigong"), QStringLiteral("baigong.png")},
      {QStringLiteral("wenjiao"), QStringLiteral("wenjiao.png")},
      {QStringLiteral("bingyong"), QStringLiteral("bingyong.png")},
      {QStringLiteral("liangshi"), QStringLiteral("guanliang.png")},
      {QStringLiteral("yinliang"), QStringLiteral("kuyin.png")},
      {QStringLiteral("renkou_val"), QStringLiteral("renkou.png")},
      {QStringLiteral("liumin"), QStringLiteral("liuming.png")},
      {QStringLiteral("shengjuan"), QStringLiteral("shengjuan.png")},
      {QStringLiteral("zhongguan"), QStringLiteral("zhongguan.png")},
      {QStringLiteral("qingyi"), QStringLiteral("qingyi.png")},
      {QStringLiteral("shishen"), QStringLiteral("shishen.png")},
      {QStringLiteral("minwang"), QStringLiteral("minwang.png")},
  };
  return table;
}

QString StatusIconUtil::icon_path(const QString& key) {
  for (const auto& [k, file] : STATUS_ICON_PATHS())
    if (k == key) return QLatin1String(ICON_DIR) + file;
  return QString();
}

QColor StatusIconUtil::modulate() { return QColor::fromRgbF(0.96f, 0.88f, 0.68f, 0.9f); }

// The spoke count is 3 plus the sum of the key's UTF-16 units modulo 4: tizhi sums to 552 and gets
// 3 spokes, wulue to 562 and gets 5. With four possible counts, different keys can look alike.
QImage StatusIconUtil::placeholder(const QString& key) {
  // A light ring with a dot, told apart by the number of spokes; drawn white
  // so the tint colours it like a real icon.
  static QHash<QString, QImage> cache;
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be cleared before drawing.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 5));
  p.drawEllipse(QRectF(8, 8, 48, 48));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(26, 26, 12, 12));
  int sum = 0;
  for (const QChar c : key) sum += c.unicode();
  const int spokes = 3 + sum % 4;
  for (int i = 0; i < spokes; ++i) {
    // The first spoke points straight up, since y grows downward.
    const double a = 2 * M_PI * i / spokes - M_PI / 2;
    p.drawLine(QPointF(32 + 12 * std::cos(a), 32 + 12 * std::sin(a)), QPointF(32 + 22 * std::cos(a), 32 + 22 * std::sin(a)));
  }
  p.end();
  cache.insert(key, img);
  return img;
}

// A placeholder is cached under its key and not in decoded, so a missing file is looked for again
// on each call. A file that fails to decode isn't cached either: each call retries it and warns
// again.
QImage StatusIconUtil::icon_image(const QString& key) {
  const QString path = icon_path(key);
  if (path.isEmpty()) return QImage();
  // Decoded once per process: the panes rebuild their icon rows on every refresh.
  static QHash<QString, QImage> decoded;
  if (const auto it = decoded.constFind(path); it != decoded.constEnd()) return *it;
  if (!QFile::exists(path)) return placeholder(key);
  QImage img(path);
  if (img.isNull()) qWarning("StatusIconUtil: icon does not load: %s", qPrintable(path));
  else decoded.insert(path, img);
  return img;
}

// The widget is returned without a parent, so the caller must give it one or delete it.
StatusIcon* StatusIconUtil::make_texture(const QString& stat_key, double icon_size) {
  const QImage image = icon_image(stat_key);
  if (image.isNull()) return nullptr;
  auto* icon = new StatusIcon(image, modulate());
  const int side = px(icon_size);
  icon->setMinimumSize(side, side);
  icon->resize(side, side);
  icon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return icon;
}

// The slot owns the icon; the slot itself has no parent until the caller gives it one.
QWidget* StatusIconUtil::make_centered(const QString& stat_key, double icon_size, QSizeF slot_size,
                                       double optical_y_offset) {
  StatusIcon* icon = make_texture(stat_key, icon_size);
  if (!icon) return nullptr;
  auto* slot = new QWidget;
  slot->setObjectName(stat_key + QStringLiteral("_slot"));
  slot->setAttribute(Qt::WA_TransparentForMouseEvents);
  slot->setMinimumSize(px(slot_size.width()), px(slot_size.height()));
  slot->resize(slot->minimumSize());
  slot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A 20 icon in a 25 by 24 slot with an optical offset of 0.5 gives x = y = 2.5: the widget goes
  // to (2, 2) and the drawing shifts by (0.5, 0.5). Floor keeps the remainder in 0 to 1 even when
  // the icon is larger than the slot and x is negative.
  const double x = (slot_size.width() - icon_size) / 2.0;
  const double y = (slot_size.height() - icon_size) / 2.0 + optical_y_offset;
  // Widgets sit on whole pixels; the rest of the offset is drawn.
  const QPoint whole(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  // setParent moves the widget to (0, 0), so the move has to follow it.
  icon->setParent(slot);
  icon->move(whole);
  icon->set_draw_offset(QPointF(x - whole.x(), y - whole.y()));
  return slot;
}

}  // namespace ui
