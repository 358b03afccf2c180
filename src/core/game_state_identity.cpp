// Who and when the player is: identity, offices, jurisdiction, salary, the
// era year and its texts, the volume label and attitude tiers.

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace {

// Pairs an examination status, as keju_status holds it, with the title shown for it. year_suffix
// decides whether the year of the final degree follows in brackets.
struct KejuIdentity {
  const char* status;
  const char16_t* identity;
  bool year_suffix;
};

// get_display_identity walks the rows from the top and stops at the first match, so a status
// belongs here once. A status with no row is shown as 平民.
const KejuIdentity kKejuIdentities[] = {
    {"zhuangyuan", u"状元", true}, {"bangyan", u"榜眼", true},   {"tanhua", u"探花", true},
    {"erjia", u"二甲进士", true},  {"sanjia", u"三甲同进士", true}, {"gongshi", u"贡士", false},
    {"jinshi", u"进士", false},    {"juren", u"举人", false},   {"xiucai", u"秀才", false},
    {"tongshi", u"童生", false},
};

const QString kYanqingDao = QStringLiteral("延庆道");

}  // namespace

// Monthly pay by grade, looked up by the start of the rank title. No grade text begins another
// one, so the order of the rows does not affect the result.
const QList<GameState::GradeSalary>& GameState::OFFICIAL_MONTHLY_SALARY_BY_GRADE() {
  static const QList<GradeSalary> table = {
      {u"正一品", 44}, {u"从一品", 37}, {u"正二品", 31}, {u"从二品", 24}, {u"正三品", 18}, {u"从三品", 13},
      {u"正四品", 12}, {u"从四品", 11}, {u"正五品", 8},  {u"从五品", 7},  {u"正六品", 5},  {u"从六品", 4},
      {u"正七品", 4},  {u"从七品", 4},  {u"正八品", 3},  {u"从八品", 3},  {u"正九品", 3},  {u"从九品", 3},
  };
  return table;
}

// Early and examination branches show the degree, others the rank title. With status erjia and
// jinshi_year 1 the result is 二甲进士（昭澜元年）.
QString GameState::get_display_identity() const {
  const QString b = active_branch();
  const bool early = EARLY_BRANCHES().contains(b) || b.startsWith(QLatin1String("keju"));
  if (!early) return get_rank_title();
  for (const KejuIdentity& row : kKejuIdentities) {
    if (keju_status != QLatin1String(row.status)) continue;
    QString identity = QString::fromUtf16(row.identity);
    if (row.year_suffix) {
      const QString year_text = _format_zl_year(jinshi_year);
      // A jinshi_year of 0 formats to empty text, and this check then leaves out the brackets
      // instead of showing an empty pair.
      if (!year_text.isEmpty()) identity += QStringLiteral("（") + year_text + QStringLiteral("）");
    }
    return identity;
  }
  return QStringLiteral("平民");
}

QString GameState::get_rank_title() const {
  const QStringList& ranks = GameData::instance().RANKS;
  // The index is checked against the loaded rank list because QList::at must not be given a
  // position outside it.
  if (rank_index < 0 || rank_index >= ranks.size()) return QStringLiteral("未知");
  return ranks.at(rank_index);
}

// Cuts the rank title down to the bare office: the part after the last middle dot, or after the
// last blank if there is no dot, and then without any bracketed note. For example, 正七品·知县（候补）
// gives 知县.
QString GameState::get_office_title() const {
  // Surrounding blanks are not a separator: a bare title stays whole.
  QString t = get_rank_title().trimmed();
  const qsizetype dot = t.lastIndexOf(QChar(0x00B7));  // ·
  if (dot >= 0) {
    t = t.mid(dot + 1);
  } else {
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
      if (t.at(i).isSpace()) {
        t = t.mid(i + 1);
        break;
      }
    }
  }
  t = t.trimmed();
  // Both bracket widths are tried in turn on what is left, so the text ends before whichever comes
  // first. A title that begins with a bracket ends up empty.
  for (const QChar paren : {QChar(u'('), QChar(u'（')}) {
    const qsizetype at = t.indexOf(paren);
    if (at >= 0) t = t.left(at).trimmed();
  }
  return t;
}

// Derives the level of the seat from words in the title; empty input means the player's own rank.
// The first test that matches wins, and a title with none of these words gives empty text, which
// callers must handle.
QString GameState::get_office_juris_from_rank_title(const QString& rank_title) const {
  const QString t = rank_title.isEmpty() ? get_rank_title() : rank_title;
  if (t.contains(QStringLiteral("知县")) || t.contains(QStringLiteral("县丞"))) return QStringLiteral("县");
  if (t.contains(QStringLiteral("知州"))) return QStringLiteral("州");
  if (t.contains(QStringLiteral("同知")) || t.contains(QStringLiteral("知府"))) return QStringLiteral("府");
  return {};
}

QString GameState::get_current_city_name() const {
  const QString name = rec::str(city, QStringLiteral("name"));
  if (name != kYanqingDao) return name;
  // The merged circuit shows the seat of the office.
  const QString juris = get_office_juris_from_rank_title();
  if (juris == u"县") return QStringLiteral("安化县");
  if (juris == u"州") return QStringLiteral("宁州");
  if (juris == u"府") return QStringLiteral("庆阳府");
  // An office at none of the three levels keeps the name of the circuit.
  return kYanqingDao;
}

// Builds the city for an act in two layers: the act's own city, then the transfer city for the
// level of the given office on top. It returns a new map and leaves the current city alone; an
// unknown act gives an empty map.
QCborMap GameState::resolve_transfer_city_for_act(const QString& act_key, const QString& rank_title) const {
  const GameData& data = GameData::instance();
  const QCborValue act_city = data.CITY_BY_ACT.value(act_key);
  if (!act_city.isMap()) return {};
  QCborMap result;
  result[QStringLiteral("name")] = rec::str(act_city, QStringLiteral("name"));
  result[QStringLiteral("province")] = rec::str(act_city, QStringLiteral("province"));
  result[QStringLiteral("juris")] = rec::str(act_city, QStringLiteral("juris"));
  QCborMap defaults = rec::map(act_city, QStringLiteral("defaults"));

  const QString juris = get_office_juris_from_rank_title(rank_title);
  const QCborValue transfer = rec::map(data.TRANSFER_CITY_BY_ACT_AND_JURIS, act_key).value(juris);
  // A title without a level must not pick up a transfer row, hence the test on juris as well as on
  // the row.
  if (!juris.isEmpty() && transfer.isMap()) {
    if (rec::has(transfer, QStringLiteral("name")))
      result[QStringLiteral("name")] = rec::str(transfer, QStringLiteral("name"));
    if (rec::has(transfer, QStringLiteral("province")))
      result[QStringLiteral("province")] = rec::str(transfer, QStringLiteral("province"));
    result[QStringLiteral("juris")] = rec::str(transfer, QStringLiteral("juris"), juris);
    const QCborMap over = rec::map(transfer, QStringLiteral("defaults"));
    // Defaults are replaced key by key, so figures that the transfer city does not mention keep
    // the act's values.
    for (auto it = over.constBegin(); it != over.constEnd(); ++it) defaults[it.key()] = it.value();
  }
  result[QStringLiteral("defaults")] = defaults;
  return result;
}

// The grade must stand at the very start of the title: 正七品·知县 earns 4. Outside governance, or with
// a title that starts with no listed grade, the pay is 0.
int GameState::get_monthly_official_salary() const {
  if (!is_governance_mode()) return 0;
  const QString title = get_rank_title();
  for (const GradeSalary& row : OFFICIAL_MONTHLY_SALARY_BY_GRADE())
    if (title.startsWith(QStringView(row.grade))) return row.salary;
  return 0;
}

QString GameState::get_monthly_official_salary_desc() const {
  const int salary = get_monthly_official_salary();
  // Zero covers both cases without pay, so a governing player whose title has no listed grade also
  // reads this text.
  if (salary == 0) return QStringLiteral("眼下尚未入官场月俸册，私银只靠旧日积蓄与临事进退。");
  return QStringLiteral("你现任%1，照大明俸例由禄米折银入账，每月可得俸禄 %2 "
                        "私银。衙门皂吏会把这点俸银送到后宅，数目不厚，却是官身每月最稳的一笔进项。")
      .arg(get_rank_title())
      .arg(salary);
}

int GameState::get_zlYear() const {
  if (is_governance_mode()) return year;
  return EventService::get_zl_year(peek_current_event());
}

// Years that failed examinations add to the calendar of the early story. It reads the choices of
// the pending branch event and multiplies the stored fail count by the retry delay: 2 failures
// with a delay of 3 years give 6.
int GameState::_keju_retry_year_offset() const {
  if (active_pending_event.isEmpty() ||
      rec::str(active_pending_event, QStringLiteral("type")) != QLatin1String("branch"))
    return 0;
  const QCborMap event = EventService::get_branch_event_no_variants(
      rec::str(active_pending_event, QStringLiteral("branch")),
      rec::int32(active_pending_event, QStringLiteral("index")), tags, *this);
  for (const QCborValue& choice : rec::list(event, QStringLiteral("choices"))) {
    const QString key = rec::str(choice, QStringLiteral("failCounterKey"));
    const qint64 delay = rec::integer(choice, QStringLiteral("failRetryDelayYears"));
    // The first choice with both a counter key and a positive delay decides the result, even when
    // its count is still 0.
    if (key.isEmpty() || delay <= 0) continue;
    return rec::clamp_int(rec::integer(keju_fail_counts, key) * delay);
  }
  return 0;
}

QString GameState::get_current_year_str() const {
  if (is_governance_mode()) return _format_zl_year(year);
  const QCborMap event = peek_current_event();
  if ((!event.isEmpty() && rec::str(event, QStringLiteral("stage")).contains(QStringLiteral("终卷"))) ||
      TERMINAL_BRANCHES().contains(active_branch()))
    return QStringLiteral("昭澜十七年");
  // The story year runs from age: at 20 with no retries this is 50, shown as 天启二年.
  // get_volume_label uses the same sum, so the two must change together.
  return _reign_year_text(30 + age() + _keju_retry_year_offset());
}

QString GameState::get_volume_label() const {
  if (is_governance_mode()) return EventService::get_governance_stage_label(*this);
  const QString b = active_branch();
  if (EARLY_BRANCHES().contains(b)) {
    const int a = age();
    QString label = QStringLiteral("大明") + _reign_year_text(30 + a + _keju_retry_year_offset());
    if ((b == QLatin1String("origin") || b == QLatin1String("origin_detour")) && a < 26) {
      QString exam;
      if (keju_status == QLatin1String("tongshi"))
        exam = QStringLiteral("院试");
      else if (keju_status == QLatin1String("xiucai"))
        exam = QStringLiteral("乡试");
      else if (keju_status == QLatin1String("juren"))
        exam = QStringLiteral("会试");
      if (!exam.isEmpty()) {
        // Matches the trigger, which holds these examinations at ages divisible by 3.
        const int left = 3 - (a % 3);
        // At age 18 left is 3, which means this year; at 19 it is 2 and at 20 it is 1, the years
        // still to wait.
        label += left == 3   ? QStringLiteral("·今年")
                 : left == 2 ? QStringLiteral("·两年后")
                             : QStringLiteral("·一年后");
        label += exam;
      }
    }
    return label;
  }
  return EventService::get_volume_label(peek_current_event());
}

QString GameState::get_attitude_tier(const QString& key) const {
  // An attitude that was never set and a tier outside the name list both read as the neutral 观望.
  if (!attitudes.contains(key)) return QStringLiteral("观望");
  const int tier = GameData::get_tier(rec::clamp_int(rec::integer(attitudes, key)));
  const QStringList& names = GameData::instance().TIER_NAMES;
  if (tier < 0 || tier >= names.size()) return QStringLiteral("观望");
  return names.at(tier);
}

QString GameState::_format_zl_year(int y) {
  if (y <= 0) return {};
  if (y == 1) return QStringLiteral("昭澜元年");
  return QStringLiteral("昭澜") + _chinese_numeral(y) + QStringLiteral("年");
}

// Turns one running year count into era names: 47 is 万历四十七年, 48 is 泰昌元年, 49 to 55 are 天启 one to
// seven, and 56 is 昭澜元年.
QString GameState::_reign_year_text(int w) {
  const auto reign = [](const QString& era, int n) {
    return era + (n == 1 ? QStringLiteral("元") : _chinese_numeral(n)) + QStringLiteral("年");
  };
  if (w < 48) return QStringLiteral("万历") + _chinese_numeral(w) + QStringLiteral("年");
  if (w == 48) return QStringLiteral("泰昌元年");
  if (w <= 55) return reign(QStringLiteral("天启"), w - 48);
  return reign(QStringLiteral("昭澜"), w - 55);
}

// Writes a number in Chinese by groups of four digits, highest first, each followed by its big
// unit. 10005 splits into 1 and 5 and becomes 一万零五.
QString GameState::_chinese_numeral(qint64 n) {
  static const QString digits = QStringLiteral("零一二三四五六七八九");
  static const QString small_units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千")};
  static const QString big_units[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿"),
                                      QStringLiteral("亿亿")};
  if (n == 0) return digits.at(0);
  // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing. Five groups
  // hold any such magnitude, which matches the five big units.
  const quint64 magnitude = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);

  QList<int> sections;  // groups of four digits, lowest first
  for (quint64 v = magnitude; v > 0; v /= 10000) sections << static_cast<int>(v % 10000);

  QString out;
  bool zero_pending = false;
  for (qsizetype s = sections.size() - 1; s >= 0; --s) {
    const int section = sections.at(s);
    if (section == 0) {
      // An empty group writes nothing but leaves a 零 for the next group that has digits: 100005000
      // reads 一亿零五千.
      zero_pending = !out.isEmpty();
      continue;
    }
    if (!out.isEmpty() && (zero_pending || section < 1000)) out += digits.at(0);
    zero_pending = false;
    bool gap = false;
    // Digits run from thousands to ones. In 1005 the two zeros set gap once, giving 一千零五; in 50
    // the leading zeros write nothing because no higher digit precedes them.
    for (int pos = 3; pos >= 0; --pos) {
      int div = 1;
      for (int i = 0; i < pos; ++i) div *= 10;
      const int d = (section / div) % 10;
      if (d == 0) {
        gap = true;
        continue;
      }
      // A gap after the section's first digit reads as one 零.
      if (gap && (section / (div * 10)) > 0) out += digits.at(0);
      gap = false;
      out += digits.at(d) + small_units[pos];
    }
    out += big_units[s];
  }
  // 十 rather than 一十 at the head: 十, 十七, 十五万.
  if (out.startsWith(QStringLiteral("一十"))) out.remove(0, 1);
  // The sign goes on last, after the head has been shortened, so -10 reads 负十.
  return n < 0 ? QStringLiteral("负") + out : out;
}
