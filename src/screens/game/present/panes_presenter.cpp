/*
 * Prepares the rows, chips and bar colours for the side panes out of the run's stats, attitudes
 * and tags. Attitudes become one row each with its label, tier and colours, and repeated tags fold
 * into counted chips. The archive is a list of key and value rows whose last entry is a title
 * summing up the run. That title comes from a ladder of conditions in which the first match wins,
 * so the order of the tests there is part of the rules.
 */
#include "screens/game/present/panes_presenter.h"

#include <QHash>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "screens/game/present/choice_presenter.h"
#include "screens/game/present/month_card_presenter.h"
#include "screens/game/present/result_presenter.h"

namespace present {

namespace {

const ThemeColor kCompactNormal{0.82, 0.68, 0.38, 1.0};
const ThemeColor kCompactWarn{0.46, 0.18, 0.12, 1.0};

ThemeColor mix(const ThemeColor& a, const ThemeColor& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves each channel the given share of the way to white and keeps the opacity.
ThemeColor lightened(const ThemeColor& c, double amount) {
  return {c.r + (1.0 - c.r) * amount, c.g + (1.0 - c.g) * amount, c.b + (1.0 - c.b) * amount, c.a};
}

qint64 stat(const GameState& s, const char* key) { return rec::integer(s.stats, QString::fromLatin1(key)); }
qint64 att(const GameState& s, const char* key) { return rec::integer(s.attitudes, QString::fromLatin1(key)); }

}  // namespace

QList<AttitudeRow> attitude_rows(const GameState& state) {
  const GameData& data = GameData::instance();
  QList<AttitudeRow> out;
  for (const QString& key : data.ATT_KEYS) {
    // The order is the content's. An attitude the run lacks, or one hidden at present, gets no
    // row.
    if (!state.attitudes.contains(key) || game_state_attitude_hidden(state, key)) continue;
    AttitudeRow row;
    row.key = key;
    row.label = rec::str(data.ATT_LABELS, key, key);
    row.value = rec::integer(state.attitudes, key);
    row.tier = state.get_attitude_tier(key);
    row.tier_color = get_tier_color(rec::clamp_int(row.value));
    row.locked = game_state_attitude_locked(state, key);
    // The bar's share is held to 0..1 while row.value keeps the raw number: 130 fills the bar and
    // still reads 130.
    row.ratio = qBound(0.0, double(row.value) / 100.0, 1.0);
    const bool low = row.value < COMPACT_ATTITUDE_WARN_THRESHOLD;
    // A low value warns even when locked. An ordinary unlocked one gets a colour with zero
    // opacity.
    row.compact_value_color = low ? kCompactWarn : (row.locked ? kCompactNormal : ThemeColor{0, 0, 0, 0});
    row.compact_tier_color = low ? kCompactWarn : kCompactNormal;
    out << row;
  }
  return out;
}

BarGradient gradient_bar_colors(double ratio, bool locked) {
  // A locked bar is grey whatever its ratio.
  if (locked) return {{0.2, 0.2, 0.2, 0.8}, {0.3, 0.3, 0.3, 0.8}};
  const double r = qBound(0.0, ratio, 1.0);
  // Runs from red to gold; a ratio of 0.5 gives 0.78, 0.465, 0.25.
  const ThemeColor base = mix({0.7, 0.24, 0.14, 0.95}, {0.86, 0.69, 0.36, 0.95}, r);
  return {lightened(base, 0.2), base};
}

QList<TagChip> tag_chips(const QStringList& tags) {
  const QStringList shown = filter_display_tags(tags);
  // A QHash keeps no order, so the first appearances are listed separately: a, b, a gives "a × 2"
  // and then "b".
  QStringList order;
  QHash<QString, int> counts;
  for (const QString& t : shown) {
    // Has to come before the increment, which inserts the tag.
    if (!counts.contains(t)) order << t;
    ++counts[t];
  }
  QList<TagChip> out;
  for (const QString& t : order) {
    const int n = counts.value(t);
    out << TagChip{n > 1 ? t + QStringLiteral(" × %1").arg(n) : t, n > 1};
  }
  return out;
}

QString keju_status_name(const QString& keju_status) {
  static const QHash<QString, QString> names{
      {QStringLiteral("zhuangyuan"), QStringLiteral("状元")}, {QStringLiteral("bangyan"), QStringLiteral("榜眼")},
      {QStringLiteral("tanhua"), QStringLiteral("探花")},     {QStringLiteral("erjia"), QStringLiteral("二甲进士")},
      {QStringLiteral("sanjia"), QStringLiteral("三甲同进士")}, {QStringLiteral("jinshi"), QStringLiteral("进士")},
      {QStringLiteral("gongshi"), QStringLiteral("贡士")},    {QStringLiteral("juren"), QStringLiteral("举人")},
      {QStringLiteral("xiucai"), QStringLiteral("秀才")},     {QStringLiteral("tongshi"), QStringLiteral("童生")}};
  // archive_rows compares its result with this default to tell whether there is a degree to date.
  return names.value(keju_status, QStringLiteral("平民"));
}

ArchiveRow split_rank_title(const QString& key, const QString& title) {
  int at = title.indexOf(QLatin1Char('('));
  // The full-width bracket is looked for only when there is no ASCII one. The bracket itself stays
  // with the second part: "X(Y)" splits into "X" and "(Y)".
  if (at < 0) at = title.indexOf(QChar(0xFF08));
  if (at < 0) return {key, title, {}};
  return {key, title.left(at).trimmed(), title.mid(at).trimmed()};
}

QString archive_time_label(const GameState& state) {
  const QString year = state.get_current_year_str().trimmed();
  if (year.isEmpty()) return QStringLiteral("未定");
  // Outside governance mode the month comes from the current event, not from the run's own month.
  const int month = state.is_governance_mode() ? state.month
                                               : rec::int32(state.peek_current_event(), QStringLiteral("month"));
  const QStringList& names = GameData::instance().MONTH_NAMES;
  // A month outside the list, such as 0 for none, leaves the year alone.
  if (month >= 1 && month <= names.size()) return year + names.at(month - 1);
  return year;
}

int tenure_months(const GameState& state) {
  if (state.year <= 0 || state.month <= 0) return 0;
  // Counts from month 9 of year 1: that month gives 0, month 9 of year 2 gives 12, and earlier
  // months are held at 0.
  return qMax(0, (state.year - 1) * 12 + state.month - 9);
}

namespace {

QString early_reputation(const GameState& s) {
  const QString& k = s.keju_status;
  const int age = s.age();
  const qint64 wentao = stat(s, "wentao");
  // The first match wins from here on. A juren keeps the title at any age, and a xiucai of six is
  // named for the degree before the age tests are reached.
  if (k == u"juren") return QStringLiteral("乡举老爷");
  if (k == u"xiucai" && age < 15) return QStringLiteral("神童秀才");
  if (age < 7) return QStringLiteral("黄口孺子");
  if (age < 15 && wentao >= 30) return QStringLiteral("早慧神童");
  if (age < 15) return QStringLiteral("蒙童");
  // Stands before the wentao test, so from thirty on, someone without the xiucai degree gets this
  // title even with a wentao of 60.
  if (age >= 30 && (k == u"none" || k == u"tongshi_prep" || k == u"tongshi")) return QStringLiteral("白首老童生");
  if (age >= 35 && k == u"xiucai") return QStringLiteral("屡试不中");
  if (wentao >= 60) return QStringLiteral("才名远播");
  if (k == u"xiucai") return QStringLiteral("庠序秀才");
  return QStringLiteral("寒窗苦读");
}

}  // namespace

QString reputation_title(const GameState& s) {
  if (in_early_branch(s)) return early_reputation(s);
  // Tags may repeat, and each repetition adds weight to the scores below.
  QHash<QString, int> count;
  for (const QString& t : s.tags) ++count[t];
  auto c = [&count](const char16_t* t) { return count.value(QString::fromUtf16(t)); };

  // Each score is a net count, so opposite tags cancel out: two 保民 and one 伤民 leave 1. It can go
  // below zero, which some titles ask for.
  const int minben = c(u"保民") + c(u"惠民") + c(u"保城") + c(u"德政") + c(u"救荒") + c(u"薯册救荒") +
                     c(u"以工代赈") + c(u"屯田安众") + c(u"流民屯田") - c(u"伤民") - c(u"失民");
  const int lichang = c(u"得罪士绅") + c(u"奉公") + c(u"士绅破财") + c(u"豪右结怨") - c(u"士绅之友") - c(u"地方坐大");
  int lianjie = c(u"自清") - c(u"贪墨") - c(u"权金开道") - c(u"借商");
  // Private silver moves the score by one at either end: 60 or more lowers it, less than 15 raises
  // it, and 15 to 59 leaves it to the tags.
  if (s.private_silver >= 60) --lianjie;
  if (s.private_silver < 15) ++lianjie;
  const int quanshu = c(u"擅权") + c(u"权术") + c(u"功高震主") + c(u"拥兵京畿");
  const int didang = c(u"帝党") + c(u"内庭牵连") + c(u"入宫");
  const int guzhi = c(u"抗命") + c(u"冒死") + c(u"自辩");

  const qint64 wentao = stat(s, "wentao"), wulue = stat(s, "wulue"), lizheng = stat(s, "lizheng");
  const qint64 shengjuan = att(s, "shengjuan"), minwang = att(s, "minwang"), qingyi = att(s, "qingyi"),
               zhongguan = att(s, "zhongguan");
  const int tenure = tenure_months(s);
  // Rank or time served is enough by itself. Whoever is senior is also seasoned, as both of the
  // thresholds below are lower.
  const bool senior = s.rank_index >= 8 || tenure >= 48;
  const bool seasoned = s.rank_index >= 4 || tenure >= 24;
  // One of these is enough to keep a long-serving official clear of the two titles for idleness
  // further down.
  const bool notable = s.tags.size() >= 2 || lizheng >= 45 || minwang >= 55 || shengjuan >= 55;
  const bool soldier = c(u"军功") >= 1 || c(u"御寇") >= 1;

  // The narrower titles come first. Moving a broad test up would hide those after it: 能臣 placed
  // before this one would take everybody here with a lizheng of 60.
  if (senior && shengjuan >= 72 && minwang >= 58 && lizheng >= 50) return QStringLiteral("社稷之臣");
  if (seasoned && shengjuan >= 72 && qingyi >= 58 && c(u"奉公") >= 3) return QStringLiteral("忠臣");
  if (lizheng >= 55 && minben >= 2 && lianjie <= -2) return QStringLiteral("能臣干吏");
  if (lizheng >= 60 && shengjuan >= 50) return QStringLiteral("能臣");
  if (minben <= -2 && minwang < 40 && shengjuan >= 60) return QStringLiteral("酷吏");
  if (lichang <= -2 && lianjie < 0 && minwang < 45 && minben <= 0) return QStringLiteral("奸臣");
  if (seasoned && didang >= 2 && shengjuan >= 65) return QStringLiteral("帝党核心");
  if (senior && quanshu >= 2 && shengjuan >= 55) return QStringLiteral("权臣");
  if (guzhi >= 3 && lianjie >= 0 && shengjuan < 45 && quanshu < 2) return QStringLiteral("孤臣");
  if (qingyi >= 72 && wentao >= 60) return QStringLiteral("清流");
  if (minwang >= 72 && shengjuan < 40) return QStringLiteral("诤臣");
  // The higher title is chosen inside the shared conditions, so failing its stricter limits still
  // gives the lower one.
  if (lianjie >= 1 && lizheng >= 50 && minwang >= 60 && minben >= 1)
    return (minwang >= 70 && minben >= 4) ? QStringLiteral("百姓青天") : QStringLiteral("两袖清风");
  if (wulue >= 65 && soldier) return QStringLiteral("百战督帅");
  // Also catches a wulue of 65 or more without a soldier's tag, provided there is a 团练 tag.
  if (wulue >= 50 && (soldier || c(u"团练") >= 1)) return QStringLiteral("知兵文臣");
  if (zhongguan >= 70 && qingyi < 40 && shengjuan >= 50)
    return zhongguan >= 80 ? QStringLiteral("阉党爪牙") : QStringLiteral("浊流之辈");
  // From here on no distinction was earned. The first three months are excused before the tags or
  // the idleness are judged.
  if (tenure < 3) return QStringLiteral("初任视事");
  if (s.tags.size() >= 4) return QStringLiteral("不粘锅");
  // The longer term is tested first, since 18 months would also pass the test for 10.
  if (tenure >= 18 && !notable) return QStringLiteral("尸位素餐");
  if (tenure >= 10 && !notable) return QStringLiteral("庸臣");
  return QStringLiteral("初入宦海");
}

QList<ArchiveRow> archive_rows(const GameState& s, bool phone_portrait) {
  const GameData& data = GameData::instance();
  const bool early = in_early_branch(s);
  QList<ArchiveRow> rows;

  QString origin;
  if (!s.char_id.isEmpty()) origin = rec::str(rec::map(data.characters, s.char_id), QStringLiteral("name"));
  // The name of the chosen character's record comes first, then the name stored in the run, then
  // 未定.
  if (origin.isEmpty()) origin = s.char_name.isEmpty() ? QStringLiteral("未定") : s.char_name;
  rows << ArchiveRow{QStringLiteral("出身"), origin, {}};

  if (!early) rows << ArchiveRow{QStringLiteral("路线"), s.route.isEmpty() ? QStringLiteral("未定") : s.route, {}};

  if (!s.city.isEmpty()) {
    QString name = s.get_current_city_name();
    const QString juris = rec::str(s.city, QStringLiteral("juris"));
    // The suffix is added only when the name doesn't end with it already, so it never appears
    // twice.
    if (!juris.isEmpty() && !name.endsWith(juris)) name += juris;
    rows << ArchiveRow{QStringLiteral("任地"), name, {}};
  }

  if (early)
    rows << ArchiveRow{QStringLiteral("品级"), QStringLiteral("无"), {}};
  else
    rows << split_rank_title(QStringLiteral("品级"), s.get_rank_title());

  ArchiveRow status{QStringLiteral("身份"), keju_status_name(s.keju_status), {}};
  // The year goes only with a degree; a commoner's row stays without one even if the run holds a
  // year.
  if (status.main != u"平民" && !s.keju_year_str.isEmpty())
    status.sub = QLatin1Char('(') + s.keju_year_str + QLatin1Char(')');
  rows << status;

  rows << ArchiveRow{QStringLiteral("年月"), archive_time_label(s), {}};
  rows << ArchiveRow{QStringLiteral("年岁"), QString::number(s.age()), {}};
  rows << ArchiveRow{QStringLiteral("回合"), QStringLiteral("第 %1 回").arg(s.turn), {}};
  if (!early)
    rows << ArchiveRow{phone_portrait ? QStringLiteral("国祚") : QStringLiteral("国祚点数"),
                       QStringLiteral("%1 / 5").arg(s.guozuo_entries.size()), {}};
  rows << ArchiveRow{QStringLiteral("时评"), reputation_title(s), {}};
  return rows;
}

}  // namespace present
