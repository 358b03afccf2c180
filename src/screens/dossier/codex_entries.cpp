/*
 * Turns the two ending tables of the game data into codex entries and into the text shown for
 * them. collect() builds the full list, filter_by_category() narrows and orders it for one
 * category, and count_unlocked() compares a list with the player's unlocked ids. The text
 * functions work on a single entry and change nothing. Ids tie it all together: the hidden list,
 * the seal table and both order lists are keyed by the ids used in the data, so renaming an ending
 * there means renaming it here too.
 */
#include "screens/dossier/codex_entries.h"

#include <QHash>
#include <algorithm>

#include "core/game_data.h"
#include "core/records/rec.h"

namespace codex {

namespace {

// Endings that collect() leaves out, so they appear in no list and no total derived from it.
const QStringList& hidden_ids() {
  static const QStringList ids = {QStringLiteral("jingguan_ending_yijia"), QStringLiteral("jingguan_ending_erjia"),
                                  QStringLiteral("jingguan_ending_sanjia_datong")};
  return ids;
}

// Maps an ending id to its seal text. An id without a row is allowed: seal() then falls back to
// the entry's title. The table is built once, on first use, and shared by all later calls.
const QHash<QString, QString>& seals() {
  static const QHash<QString, QString> table = {
      {QStringLiteral("xiucai_ending"), QStringLiteral("科举仕途 · 秀才村塾")},
      {QStringLiteral("scholar_ending"), QStringLiteral("红尘浮生 · 皓首穷经")},
      {QStringLiteral("scientist_ending"), QStringLiteral("红尘浮生 · 格物致用")},
      {QStringLiteral("doctor_ending"), QStringLiteral("红尘浮生 · 杏林国手")},
      {QStringLiteral("painter_ending"), QStringLiteral("红尘浮生 · 丹青留名")},
      {QStringLiteral("musician_ending"), QStringLiteral("红尘浮生 · 丝竹终老")},
      {QStringLiteral("businessman_ending"), QStringLiteral("红尘浮生 · 富甲一方")},
      {QStringLiteral("soldier_ending"), QStringLiteral("红尘浮生 · 塞外孤魂")},
      {QStringLiteral("detour_soldier_border_ending"), QStringLiteral("红尘浮生 · 边塞老卒")},
      {QStringLiteral("detour_farmer_ending"), QStringLiteral("红尘浮生 · 陇亩一生")},
      {QStringLiteral("detour_peddler_ending"), QStringLiteral("红尘浮生 · 挑担货郎")},
      {QStringLiteral("eunuch_ending"), QStringLiteral("红尘浮生 · 残缺的野心")},
      {QStringLiteral("detour_eunuch_ending"), QStringLiteral("红尘浮生 · 御马监的小火者")},
      {QStringLiteral("dezheng_mandate_usurp"), QStringLiteral("北靖大捷 · 神器更易")},
      {QStringLiteral("beijing_relief_regency"), QStringLiteral("北靖大捷 · 周公吐哺")},
      {QStringLiteral("beijing_relief_beijing"), QStringLiteral("北靖大捷 · 北靖开府")},
      {QStringLiteral("beijing_relief_west"), QStringLiteral("北靖大捷 · 京师拱卫")},
      {QStringLiteral("beijing_relief_shandong"), QStringLiteral("北靖大捷 · 听调不宣")},
      {QStringLiteral("beijing_relief_suspicion"), QStringLiteral("北靖大捷 · 功高履薄")},
      {QStringLiteral("bishan_chuangwang"), QStringLiteral("逼上梁山 · 闯王再世")},
      {QStringLiteral("hujia_nandu"), QStringLiteral("北上勤王 · 护驾南渡")},
      {QStringLiteral("xinhuo_guming"), QStringLiteral("薪尽火传 · 顾命")},
      {QStringLiteral("xinhuo_fangshou"), QStringLiteral("薪尽火传 · 放手")},
      {QStringLiteral("dongnan_tietong"), QStringLiteral("东南互保 · 铁桶")},
      {QStringLiteral("dongnanhubao"), QStringLiteral("东南互保 · 保境")},
      {QStringLiteral("bishan_kangqing"), QStringLiteral("逼上梁山 · 抗清")},
      {QStringLiteral("bishan_jianshou"), QStringLiteral("逼上梁山 · 坚守")},
      {QStringLiteral("bishangliangshan"), QStringLiteral("逼上梁山 · 草莽")},
      {QStringLiteral("dadao_zhixing_zhong"), QStringLiteral("大道之行 · 孤臣悟道")},
      {QStringLiteral("dadao_zhixing_xin"), QStringLiteral("大道之行 · 薪火悟道")},
      {QStringLiteral("dadao_zhixing_xiao"), QStringLiteral("大道之行 · 枭雄悟道")},
      {QStringLiteral("dadao_zhixing_fan"), QStringLiteral("大道之行 · 反贼悟道")},
      {QStringLiteral("shi_bi_le_tu_zhong"), QStringLiteral("适彼乐土 · 孤臣出海")},
      {QStringLiteral("shi_bi_le_tu_xin"), QStringLiteral("适彼乐土 · 送火种过海")},
      {QStringLiteral("shi_bi_le_tu_xin_du"), QStringLiteral("适彼乐土 · 托孤远航")},
      {QStringLiteral("shi_bi_le_tu_xiao"), QStringLiteral("适彼乐土 · 枭雄换局")},
      {QStringLiteral("shi_bi_le_tu_fan"), QStringLiteral("适彼乐土 · 百姓渡海")},
      {QStringLiteral("shi_bi_le_tu_zheng"), QStringLiteral("适彼乐土 · 故人舟楫")},
      {QStringLiteral("huosiren_mu"), QStringLiteral("永乐大典 · 活死人墓")},
      {QStringLiteral("bishan_guiyin"), QStringLiteral("逼上梁山 · 归隐")},
      {QStringLiteral("buyi_guitian"), QStringLiteral("北上勤王 · 布衣归田")},
      {QStringLiteral("dumu_nandu"), QStringLiteral("独木难支 · 南渡")},
      {QStringLiteral("dumunanzhj"), QStringLiteral("独木难支 · 孤臣")},
      {QStringLiteral("dumu_xunjie"), QStringLiteral("独木难支 · 殉节")},
      {QStringLiteral("xinhuo_dengjin"), QStringLiteral("薪尽火传 · 灯尽")},
      {QStringLiteral("dongnan_huiguang"), QStringLiteral("东南互保 · 回光")},
      {QStringLiteral("riot_martyrdom"), QStringLiteral("败局 · 以身殉城")},
      {QStringLiteral("juezhan_ziwen"), QStringLiteral("北上勤王 · 决战自刎")},
      {QStringLiteral("dongnan_jiangqing"), QStringLiteral("东南互保 · 降清")},
      {QStringLiteral("luanshi_dutu"), QStringLiteral("北上勤王 · 乱世赌徒")},
      {QStringLiteral("huabian_shensi"), QStringLiteral("北上勤王 · 拷掠身亡")},
      {QStringLiteral("riot_flee"), QStringLiteral("败局 · 临阵脱逃")},
      {QStringLiteral("shengjuan"), QStringLiteral("败局 · 天恩浩荡")},
      {QStringLiteral("qingyi"), QStringLiteral("败局 · 青史遗臭")},
      {QStringLiteral("zhongguan"), QStringLiteral("败局 · 诏狱听琴")},
      {QStringLiteral("shishen"), QStringLiteral("败局 · 釜底抽薪")},
      {QStringLiteral("tizhi"), QStringLiteral("败局 · 油尽灯枯")},
      {QStringLiteral("tizhi_prison"), QStringLiteral("败局 · 狱底枯骨")},
      {QStringLiteral("tizhi_war"), QStringLiteral("败局 · 马革裹尸")},
      {QStringLiteral("tizhi_rebel"), QStringLiteral("败局 · 草莽残灯")},
      {QStringLiteral("tizhi_warlord"), QStringLiteral("败局 · 孤城灯灭")},
      {QStringLiteral("minwang"), QStringLiteral("败局 · 万家生啖")},
      {QStringLiteral("bishan_jiangqing"), QStringLiteral("逼上梁山 · 降清")},
  };
  return table;
}

// Copies one record into an entry, passing a default for the title, badge and category; the other
// texts are read without one. The source is not in the record: it comes from the caller and tells
// which table the record was in.
CodexEntry make_entry(const QString& id, const QString& source, const QCborMap& record) {
  CodexEntry e;
  e.id = id;
  e.source = source;
  e.title = rec::str(record, QStringLiteral("title"), QStringLiteral("无名结局"));
  e.emotion = rec::str(record, QStringLiteral("emotion"));
  e.badge = rec::str(record, QStringLiteral("badge"), QStringLiteral("终 局"));
  // A record that names no category is filed under the local one, so it still shows up in a
  // filtered list.
  e.category = rec::str(record, QStringLiteral("category"), ENDING_CATEGORY_LOCAL);
  e.narrative = rec::str(record, QStringLiteral("narrative"));
  e.comment = rec::str(record, QStringLiteral("comment"));
  return e;
}

// Returns the ids in QString order, by code unit and not by any locale, so the result does not
// depend on how the map happens to be laid out.
QStringList sorted_keys(const QCborMap& table) {
  QStringList ids;
  for (auto it = table.constBegin(); it != table.constEnd(); ++it) ids << it.key().toString();
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

// Display order for the keju category; the position in the list is the rank used by
// filter_by_category(). An ending missing from it is still shown, after the listed ones.
const QStringList& KEJU_ENDING_ORDER() {
  static const QStringList order = {
      QStringLiteral("xiucai_ending"),        QStringLiteral("scholar_ending"),
      QStringLiteral("scientist_ending"),     QStringLiteral("doctor_ending"),
      QStringLiteral("painter_ending"),       QStringLiteral("musician_ending"),
      QStringLiteral("businessman_ending"),   QStringLiteral("soldier_ending"),
      QStringLiteral("detour_soldier_border_ending"), QStringLiteral("detour_farmer_ending"),
      QStringLiteral("detour_peddler_ending"), QStringLiteral("eunuch_ending"),
      QStringLiteral("detour_eunuch_ending")};
  return order;
}

// The same kind of ranking for the local category. Moving a line moves the ending on screen, and a
// new ending needs a line here only if it should not fall to the end.
const QStringList& LOCAL_ENDING_ORDER() {
  static const QStringList order = {
      QStringLiteral("dezheng_mandate_usurp"), QStringLiteral("beijing_relief_regency"),
      QStringLiteral("beijing_relief_beijing"), QStringLiteral("beijing_relief_west"),
      QStringLiteral("beijing_relief_shandong"), QStringLiteral("beijing_relief_suspicion"),
      QStringLiteral("bishan_chuangwang"),     QStringLiteral("hujia_nandu"),
      QStringLiteral("xinhuo_guming"),         QStringLiteral("xinhuo_fangshou"),
      QStringLiteral("dongnan_tietong"),       QStringLiteral("dongnanhubao"),
      QStringLiteral("bishan_kangqing"),       QStringLiteral("bishan_jianshou"),
      QStringLiteral("bishangliangshan"),      QStringLiteral("dadao_zhixing_zhong"),
      QStringLiteral("dadao_zhixing_xin"),     QStringLiteral("dadao_zhixing_xiao"),
      QStringLiteral("dadao_zhixing_fan"),     QStringLiteral("shi_bi_le_tu_zhong"),
      QStringLiteral("shi_bi_le_tu_xin"),      QStringLiteral("shi_bi_le_tu_xin_du"),
      QStringLiteral("shi_bi_le_tu_xiao"),     QStringLiteral("shi_bi_le_tu_fan"),
      QStringLiteral("shi_bi_le_tu_zheng"),    QStringLiteral("huosiren_mu"),
      QStringLiteral("bishan_guiyin"),         QStringLiteral("buyi_guitian"),
      QStringLiteral("dumu_nandu"),            QStringLiteral("dumunanzhj"),
      QStringLiteral("dumu_xunjie"),           QStringLiteral("xinhuo_dengjin"),
      QStringLiteral("dongnan_huiguang"),      QStringLiteral("riot_martyrdom"),
      QStringLiteral("juezhan_ziwen"),         QStringLiteral("dongnan_jiangqing"),
      QStringLiteral("luanshi_dutu"),          QStringLiteral("huabian_shensi"),
      QStringLiteral("riot_flee"),             QStringLiteral("shengjuan"),
      QStringLiteral("qingyi"),                QStringLiteral("zhongguan"),
      QStringLiteral("shishen"),               QStringLiteral("tizhi"),
      QStringLiteral("tizhi_prison"),          QStringLiteral("tizhi_war"),
      QStringLiteral("tizhi_rebel"),           QStringLiteral("tizhi_warlord"),
      QStringLiteral("shengjuan_rebel"),       QStringLiteral("minwang")};
  return order;
}

// Gives all regular endings sorted by id, then all bad ones sorted by id. An id present in both
// tables yields two entries, told apart by their source.
QList<CodexEntry> collect(const GameData& data) {
  QList<CodexEntry> out;
  const auto add = [&](const QCborMap& table, const QString& source) {
    for (const QString& id : sorted_keys(table)) {
      if (hidden_ids().contains(id)) continue;
      out << make_entry(id, source, rec::map(table, id));
    }
  };
  // Regular has to come before bad: the stable sort in filter_by_category() relies on this order
  // for ids found in both tables.
  add(data.endings, QStringLiteral("regular"));
  add(data.bad_endings, QStringLiteral("bad"));
  return out;
}

// Keeps the entries of one category and sorts them by its order list. A category other than the
// two known ones gets an empty list, so all its entries tie on rank and end up sorted by id.
QList<CodexEntry> filter_by_category(const QList<CodexEntry>& entries, const QString& category) {
  // The empty list in the last branch makes the whole expression a temporary; binding it to a
  // const reference keeps it alive until the function returns.
  const QStringList& order = category == ENDING_CATEGORY_KEJU    ? KEJU_ENDING_ORDER()
                             : category == ENDING_CATEGORY_LOCAL ? LOCAL_ENDING_ORDER()
                                                                 : QStringList();
  const auto rank = [&](const CodexEntry& e) {
    const qsizetype i = order.indexOf(e.id);
    // 1000 means "not listed" and must stay above every real index, so an order list may not grow
    // that long. For keju, xiucai_ending ranks 0, scholar_ending 1 and an unknown id 1000.
    return i < 0 ? 1000 : int(i);
  };
  QList<CodexEntry> kept;
  for (const CodexEntry& e : entries)
    if (e.category == category) kept << e;
  // Stable: an id in both tables keeps its regular entry first.
  std::stable_sort(kept.begin(), kept.end(), [&](const CodexEntry& a, const CodexEntry& b) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    // Ids break ties only among unlisted entries. Two entries with the same listed rank share one
    // id, so neither sorts before the other and their incoming order stands.
    return ra == 1000 && a.id < b.id;
  });
  return kept;
}

// Counts entries, not unlocked ids, so the result cannot exceed the size of the list. Unlocked ids
// with no entry in it, such as hidden endings, add nothing.
int count_unlocked(const QList<CodexEntry>& entries, const QStringList& unlocked) {
  return int(std::count_if(entries.begin(), entries.end(), [&](const CodexEntry& e) { return unlocked.contains(e.id); }));
}

QString seal(const CodexEntry& entry) {
  const auto it = seals().constFind(entry.id);
  if (it != seals().constEnd()) return it.value();
  // The id is the last resort, so the seal is blank only when the title and the id both are.
  return entry.title.isEmpty() ? entry.id : entry.title;
}

// Builds three lines: the unlock state, the seal, then the kind of ending with its emotion.
// Locking changes only the first line; the seal and emotion are shown either way. The emotion goes
// in as stored, while detail_meta_text() trims it.
QString entry_text(const CodexEntry& entry, bool unlocked) {
  return (unlocked ? QStringLiteral("已收录") : QStringLiteral("未解锁")) + QLatin1Char('\n') +
         QStringLiteral("卷标：") + seal(entry) + QLatin1Char('\n') +
         (entry.source == QLatin1String("bad") ? QStringLiteral("败局") : QStringLiteral("终局")) +
         QStringLiteral(" · ") + entry.emotion;
}

// Strips code units 0 to 32 from both ends, which covers spaces, tabs and line breaks. Wider
// Unicode spaces such as U+3000 stay, unlike with QString::trimmed(), and so do spaces inside the
// text.
QString trim_ascii(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text.at(start).unicode() <= 32) ++start;
  while (end > start && text.at(end - 1).unicode() <= 32) --end;
  // For text that is all blanks, start has reached end, so the length is 0 and the result is
  // empty.
  return text.mid(start, end - start);
}

// Returns the badge to show in the detail view, or an empty string when there is none to show.
QString visible_detail_badge(const CodexEntry& entry) {
  const QString badge = trim_ascii(entry.badge);
  if (badge.isEmpty()) return {};
  QString plain = badge;
  // Badges may be spaced out for looks, so the comparison uses a copy without spaces: "开 局" is
  // hidden just like "开局". A badge that passes is returned with its inner spaces kept, so "终 局"
  // stays as it is.
  plain.remove(QLatin1Char(' '));
  if (plain == QStringLiteral("开局")) return {};
  return badge;
}

// Joins the kind of ending, the badge and the emotion, skipping blank parts so that no separator
// is left dangling. A bad ending with badge "开 局" and emotion " 悲 " gives "败局 · 悲".
QString detail_meta_text(const CodexEntry& entry) {
  // This part is always present, so the line is never empty.
  QStringList parts = {entry.source == QLatin1String("bad") ? QStringLiteral("败局") : QStringLiteral("终局")};
  const QString badge = visible_detail_badge(entry);
  if (!badge.isEmpty()) parts << badge;
  const QString emotion = trim_ascii(entry.emotion);
  if (!emotion.isEmpty()) parts << emotion;
  return parts.join(QStringLiteral(" · "));
}

}  // namespace codex
