/*
 * Static functions that turn catalogue records into lists, numbers and texts, keeping no state
 * between calls. For the stats the path runs from base_stats() through shown_stats() to
 * stat_rows(), which needs both maps to tell how far a shown value is from the written one. The
 * silver and talisman texts are built separately.
 */
#include "screens/select/select_preview.h"

#include <algorithm>

#include "core/records/rec.h"
#include "core/save_manager.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QStringList SelectPreview::ordered_origin_ids(const QCborMap& characters) {
  QStringList ids;
  for (const char* first : {"hanmen", "shijia", "jinshen", "neiting"}) {
    const QString id = QString::fromLatin1(first);
    if (characters.contains(id)) ids << id;
  }
  for (auto it = characters.constBegin(); it != characters.constEnd(); ++it) {
    const QString id = it.key().toString();
    // Skips keys that are not strings, which toString() turns into empty ones, and the ids already
    // placed above. A catalogue of neiting, x, hanmen, qingwang yields hanmen, neiting, x.
    if (id.isEmpty() || ids.contains(id) || id == QLatin1String("qingwang")) continue;
    ids << id;
  }
  return ids;
}

bool SelectPreview::is_adult_hanmen(const QString& id, const QString& stage) {
  return id == QLatin1String(HANMEN) && stage == QLatin1String(ADULTHOOD);
}

QCborMap SelectPreview::base_stats(const QCborMap& record, const QString& id, const QString& stage) {
  const QString key = is_adult_hanmen(id, stage) ? QStringLiteral("stats_zhaolan") : QStringLiteral("stats");
  if (rec::has(record, key)) return rec::map(record, key);
  return rec::map(record, QStringLiteral("stats"));
}

QCborMap SelectPreview::shown_stats(const QCborMap& base, const QString& id, int talismans) {
  // Works on a copy, since stat_rows() compares the result with the untouched base.
  QCborMap shown = base;
  if (id == QLatin1String(HANMEN) && talismans > 0) {
    const qint64 w = rec::integer(base, QStringLiteral("wentao"), 0) + talismans;
    // A wentao of 98 with 5 talismans stops at 100. Without talismans the values leave here
    // unclamped, and stat_rows() limits them.
    shown[QStringLiteral("wentao")] = std::clamp<qint64>(w, 0, 100);
  }
  return shown;
}

QList<SelectPreview::StatRow> SelectPreview::stat_rows(const QStringList& keys, const QCborMap& labels,
                                                      const QCborMap& base, const QCborMap& shown) {
  QList<StatRow> rows;
  for (const QString& key : keys) {
    StatRow r;
    r.key = key;
    r.label = rec::str(labels, key, key);
    // A label that is present but empty also gives way to the key.
    if (r.label.isEmpty()) r.label = key;
    r.base = rec::integer(base, key, 0);
    // Only the shown value is clamped, so a base of 120 without any bonus becomes 100, counts as
    // lowered and reads "100 -20".
    r.shown = static_cast<int>(std::clamp<qint64>(rec::integer(shown, key, 0), 0, 100));
    r.raised = r.shown > r.base;
    r.lowered = r.shown < r.base;
    r.value_text = QString::number(r.shown);
    if (r.raised) r.value_text += QStringLiteral(" +%1").arg(r.shown - r.base);
    if (r.lowered) r.value_text += QStringLiteral(" -%1").arg(r.base - r.shown);
    rows << r;
  }
  return rows;
}

QString SelectPreview::format_large_number(qint64 amount) {
  if (amount > -10000 && amount < 10000) return QString::number(amount);
  // Rounding comes before the ".0" check: 12345 gives "1.2万", and 99999 rounds to "10.0" and ends
  // as "10万".
  QString text = QString::number(amount / 10000.0, 'f', 1);
  if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
  return text + S("万");
}

qint64 SelectPreview::private_silver(const QCborMap& record, const QString& id, const QString& stage) {
  // The adult amount is used only when the record has one; otherwise the general amount applies,
  // and 0 if that is absent too.
  if (is_adult_hanmen(id, stage) && rec::has(record, QStringLiteral("initial_private_silver_zhaolan")))
    return rec::integer(record, QStringLiteral("initial_private_silver_zhaolan"), 0);
  return rec::integer(record, QStringLiteral("initial_private_silver"), 0);
}

QString SelectPreview::silver_chip_text(qint64 amount) { return S("私银：%1").arg(format_large_number(amount)); }

QString SelectPreview::silver_desc(qint64 amount) {
  return S("私银\n\n得自 私产\n\n天下熙熙，皆为利来。银子不会说话，但它能替你说很多话。\n\n开局携带：%1")
      .arg(format_large_number(amount));
}

QString SelectPreview::kuixing_name(const QCborMap& item) { return rec::str(item, QStringLiteral("name"), S("魁星符")); }

QString SelectPreview::kuixing_chip_text(const QCborMap& item, int talismans) {
  // Both values go into one arg() call, so a "%2" inside the item's name is not taken for a
  // placeholder.
  return S("%1 ×%2").arg(kuixing_name(item), QString::number(talismans));
}

QString SelectPreview::kuixing_desc(const QCborMap& item, int talismans) {
  const QString desc = rec::str(
      item, QStringLiteral("desc"),
      S("可随身携带的魁星符箓，上面写的是「魁星点斗，独占鳌头」，挂在书袋床头等处皆可。\n[效果：文韬 +1]"));
  // Joined rather than formatted, so a "%" in the content stays as written.
  return kuixing_name(item) + QStringLiteral("\n\n") + desc + QStringLiteral("\n\n") +
         S("当前持有：%1 / %2").arg(talismans).arg(SaveManager::KUIXING_FU_MAX_COUNT) + QStringLiteral("\n") +
         S("寒门开局加成：文韬 +%1").arg(talismans);
}
