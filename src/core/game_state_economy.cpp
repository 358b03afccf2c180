// The governed city's month: output tables, the labelled monthly rows, the
// production step with refugees and grain shortage, and the riot and mutiny
// risks the month hand rolls.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/layout.h"
#include "core/records/rec.h"
#include "core/rng.h"

namespace {

const QString kValue = QStringLiteral("value");
const QString kNongsang = QStringLiteral("nongsang");
const QString kShangmao = QStringLiteral("shangmao");
const QString kBaigong = QStringLiteral("baigong");
const QString kWenjiao = QStringLiteral("wenjiao");
const QString kChengfang = QStringLiteral("chengfang");
const QString kYinliang = QStringLiteral("yinliang");
const QString kLiangshi = QStringLiteral("liangshi");
const QString kRenkou = QStringLiteral("renkou_val");
const QString kLiumin = QStringLiteral("liumin");
const QString kBingyong = QStringLiteral("bingyong");
const QString kMinwang = QStringLiteral("minwang");
const QString kLastMutinyTurn = QStringLiteral("last_mutiny_turn");
const QString kMutinyCount = QStringLiteral("mutiny_count");

// Grain per month by farming level, with level 1 at index 0.
constexpr std::array<int, 50> kGrainOutputs = {
    120,   160,   210,   270,   340,   420,   510,   610,   720,   850,   1000,  1170,  1360,
    1570,  1800,  2050,  2320,  2610,  2920,  3250,  3610,  3990,  4400,  4840,  5310,  5810,
    6340,  6900,  7490,  8110,  8760,  9440,  10150, 10890, 11660, 12460, 13290, 14150, 15040,
    15960, 16910, 17890, 18900, 19940, 21010, 22110, 23240, 24400, 25590, 26810};

// Every table lookup goes through this clamp. The tables end at level 50, so CITY_STAT_MAX_LEVEL
// must not be raised above that without extending them.
int clamp_level(qint64 level) { return static_cast<int>(std::clamp<qint64>(level, 1, GameState::CITY_STAT_MAX_LEVEL)); }

// Yields summed level by level, so each table is built once.
struct SilverTables {
  // Indexed by the level itself, so slot 0 stays unused, unlike in the grain table.
  std::array<int, 51> commerce{};
  std::array<int, 51> crafts{};
  std::array<int, 51> wenjiao{};
  SilverTables() {
    commerce[1] = 80;
    crafts[1] = 40;
    int wenjiao_sum = 0;
    // Each level adds its own step to the total of the level below. Commerce at level 6 is 80 + 4
    // × 40 + 60 = 300.
    for (int l = 2; l <= 50; ++l) {
      const int c = l <= 5 ? 40 : l <= 10 ? 60 : l <= 15 ? 90 : l <= 30 ? 130 : 180;
      const int k = l <= 5 ? 30 : l <= 10 ? 45 : l <= 15 ? 65 : l <= 30 ? 90 : 120;
      commerce[l] = commerce[l - 1] + c;
      crafts[l] = crafts[l - 1] + k;
      // Levels 1 and 2 yield nothing. The running sum stays unscaled: at level 6 it is 3 × 15 + 30
      // = 75, and the table holds 60.
      if (l >= 3) wenjiao_sum += l <= 5 ? 15 : l <= 8 ? 30 : l <= 12 ? 45 : l <= 16 ? 60 : l <= 30 ? 80 : 110;
      wenjiao[l] = wenjiao_sum * 4 / 5;  // × 0.8, truncated
    }
  }
};

const SilverTables& silver_tables() {
  static const SilverTables tables;
  return tables;
}

// n × rate cut toward zero, taken as the exact decimal product: every rate of
// the economy has at most four decimals, so the product is done in integers.
qint64 rate_floor(qint64 n, double rate) {
  // Rounding matters here: a rate such as 0.003 has no exact binary form, and plain truncation
  // could lose a unit. With rate 0.01, 1999 gives 1999 × 100 / 10000 = 19.
  const qint64 per_10000 = std::llround(rate * 10000.0);
  return n * per_10000 / 10000;
}

// The fixed labels of the monthly rows, made into CBOR once.
struct RowLabels {
  QCborValue farming = QStringLiteral("农桑基础产出");
  QCborValue poll_tax = QStringLiteral("人丁丁银");
  QCborValue trade = QStringLiteral("商贸与百工税赋");
  QCborValue schools = QStringLiteral("文教收入");
  QCborValue soldiers_grain = QStringLiteral("兵勇耗粮");
  QCborValue war_losses = QStringLiteral("战乱转运损耗");
  QCborValue soldiers_pay = QStringLiteral("兵勇军饷");
  QCborValue liao = QStringLiteral("辽饷");
  QCborValue jiao = QStringLiteral("剿饷");
  QCborValue lian = QStringLiteral("练饷");
};

const RowLabels& labels() {
  static const RowLabels l;
  return l;
}

QCborMap row(const QCborValue& label, qint64 value) {
  static const rec::Layout layout{"label", "value"};
  return layout.fill({label, value});
}

// Labels play no part in the total, so whatever is appended to a breakdown changes the month's net
// flow too.
qint64 sum_rows(const QCborArray& rows) {
  qint64 total = 0;
  for (const QCborValue& r : rows) total += rec::integer(r, kValue);
  return total;
}

// The statistic each origin grows in months 5 and 10.
QString speciality_of(const QString& origin) {
  // An unknown origin gives an empty key, which the monthly step takes as no growth.
  if (origin == QLatin1String("hanmen")) return kNongsang;
  if (origin == QLatin1String("jinshen")) return kShangmao;
  if (origin == QLatin1String("shijia")) return kChengfang;
  if (origin == QLatin1String("qingwang")) return kWenjiao;
  if (origin == QLatin1String("neiting")) return kBaigong;
  return {};
}

}  // namespace

// The position in the list is the shortage tier, 0 to 3, so the order must not change.
const QStringList& GameState::GRAIN_SHORTAGE_TIER_LABELS() {
  static const QStringList labels = {QStringLiteral("充足"), QStringLiteral("告急"), QStringLiteral("缺粮"),
                                     QStringLiteral("绝粮")};
  return labels;
}

// Indexed by riot level, 0 to 3; the mutiny report borrows entry 0 for the case without risk.
const QStringList& GameState::RIOT_LEVEL_LABELS() {
  static const QStringList labels = {QStringLiteral("安全"), QStringLiteral("小股闹事"), QStringLiteral("聚众哗变"),
                                     QStringLiteral("揭竿而起")};
  return labels;
}

QCborMap GameState::GrainShortageReport::to_map() const {
  static const rec::Layout layout{"tier", "label", "to_refugee", "pop_death", "ref_death", "minwang_drop"};
  return layout.fill({tier, label, to_refugee, pop_death, ref_death, minwang_drop});
}

// --- output tables and the monthly rows --------------------------------------

int GameState::get_city_stat_level(const QString& stat_key) const { return clamp_level(rec::integer(city, stat_key, 0)); }

int GameState::_city_stat_grain_output(int level) { return kGrainOutputs[clamp_level(level) - 1]; }

int GameState::_city_stat_silver_output(int level, const QString& kind) {
  const SilverTables& t = silver_tables();
  // Any kind other than commerce gets the crafts yield.
  return kind == kShangmao ? t.commerce[clamp_level(level)] : t.crafts[clamp_level(level)];
}

int GameState::_wenjiao_silver_output(int level) { return silver_tables().wenjiao[clamp_level(level)]; }

void GameState::update_monthly_breakdowns() {
  update_monthly_breakdowns(city.isEmpty() ? SpecialItemsResult() : _compute_special_items());
}

// Rebuilds both lists from the current city map and changes no stock. Taking the items' part as an
// argument lets the monthly step use one reading of it for the rows and for its own gains.
void GameState::update_monthly_breakdowns(const SpecialItemsResult& special) {
  if (city.isEmpty()) {
    // Without a city the old rows must go, or the net-change getters could find rows of a city
    // that is no longer there.
    monthly_grain_breakdown = {};
    monthly_silver_breakdown = {};
    return;
  }
  const int nongsang = get_city_stat_level(kNongsang);
  const int shangmao = get_city_stat_level(kShangmao);
  const int baigong = get_city_stat_level(kBaigong);
  const int wenjiao = get_city_stat_level(kWenjiao);
  const qint64 renkou = rec::int32(city, kRenkou);
  const qint64 bingyong = rec::int32(city, kBingyong);

  QCborArray grain;
  grain.append(row(labels().farming, _city_stat_grain_output(nongsang)));

  QCborArray silver;
  // One silver per hundred people, cut down: 250 people pay 2, and below 100 there is no row at
  // all.
  const qint64 poll_tax = rate_floor(renkou, 0.01);
  if (poll_tax > 0) silver.append(row(labels().poll_tax, poll_tax));
  silver.append(row(labels().trade,
                    _city_stat_silver_output(shangmao, kShangmao) + _city_stat_silver_output(baigong, kBaigong)));
  const int wenjiao_income = _wenjiao_silver_output(wenjiao);
  if (wenjiao_income > 0) silver.append(row(labels().schools, wenjiao_income));

  // One unit of grain per soldier and month; the row stays at 0 without soldiers.
  grain.append(row(labels().soldiers_grain, -bingyong));
  // Added with its own sign, so a negative value is a loss of grain.
  const qint64 pressure = rec::int32(city, QStringLiteral("liangshi_monthly_pressure"));
  if (pressure != 0) grain.append(row(labels().war_losses, pressure));

  for (const QCborValue& r : special.grain_breakdowns) grain.append(r);
  for (const QCborValue& r : special.silver_breakdowns) silver.append(r);

  // One silver for every two soldiers, the odd one left out: 51 soldiers cost 25.
  silver.append(row(labels().soldiers_pay, -(bingyong / 2)));
  monthly_grain_breakdown = grain;
  monthly_silver_breakdown = silver;
  // Has to follow the assignments above, because it appends to the member list, which they
  // overwrite.
  _append_sanxiang_breakdown();
}

// The three levies overlap. In year 12 all of them apply, 350 + 250 + 300 = 900 silver a month;
// from year 14 on 650 remain.
void GameState::_append_sanxiang_breakdown() {
  if (year >= 1) monthly_silver_breakdown.append(row(labels().liao, year <= 3 ? -150 : -350));
  if (year >= 10 && year <= 13) monthly_silver_breakdown.append(row(labels().jiao, -250));
  if (year >= 11) monthly_silver_breakdown.append(row(labels().lian, -300));
}

// Only reads the items. Grain and silver come back as rows, while private silver and soldiers are
// plain amounts that process_monthly_production adds once; rebuilding the rows for display
// therefore pays nothing out.
GameState::SpecialItemsResult GameState::_compute_special_items() const {
  SpecialItemsResult result;
  if (items.contains(QStringLiteral("gaoji_banyin"))) {
    const GaojiBanyinIncome income = get_gaoji_banyin_income();
    const QString label = QStringLiteral("高万利·") + income.label;
    result.grain_breakdowns.append(row(label, income.grain));
    result.silver_breakdowns.append(row(label, income.silver));
    result.private_silver += income.private_silver;
  }
  if (items.contains(QStringLiteral("zhao_dao"))) result.bingyong += 50;
  return result;
}

GameState::GaojiBanyinIncome GameState::get_gaoji_banyin_income() const {
  // A chain that has not been recorded gives an empty outcome and so ends in the last, lowest
  // share.
  const QString outcome =
      rec::str(historical_chains.value(QStringLiteral("gaowanli")), QStringLiteral("outcome"));
  static const QStringList sea = {QStringLiteral("sea_full"), QStringLiteral("sea_quiet")};
  static const QStringList fleet = {QStringLiteral("fleet_official"), QStringLiteral("fleet_shadow"),
                                    QStringLiteral("fleet_small")};
  static const QStringList merged = {QStringLiteral("fleet_merged"), QStringLiteral("fleet_partner")};
  if (sea.contains(outcome)) return {320, 300, 40, QStringLiteral("海运分成")};
  if (fleet.contains(outcome)) return {500, 500, 90, QStringLiteral("商船队分成")};
  if (merged.contains(outcome)) return {800, 850, 180, QStringLiteral("海上基业分成")};
  // partnered, canal_allied, canal_limited, and anything unknown.
  return {200, 200, 20, QStringLiteral("运河分成")};
}

int GameState::get_monthly_grain_net_change() {
  if (city.isEmpty()) return 0;
  // The farming row is present for every city, so an empty list means the rows were not built yet.
  // Existing rows are reused as they are: after a change to stats or soldiers,
  // update_monthly_breakdowns must run before this total follows.
  if (monthly_grain_breakdown.isEmpty()) update_monthly_breakdowns();
  return rec::clamp_int(sum_rows(monthly_grain_breakdown));
}

int GameState::_monthly_silver_net_change() {
  if (city.isEmpty()) return 0;
  // Same rule as for grain; here the trade row is the one that is present for every city.
  if (monthly_silver_breakdown.isEmpty()) update_monthly_breakdowns();
  return rec::clamp_int(sum_rows(monthly_silver_breakdown));
}

// --- refugees, shortage and forecasts ------------------------------------------

int GameState::get_monthly_wenjiao_refugee_settlement(int liumin_override) const {
  // A negative override means "use the city's own count", while 0 is a real count and settles
  // nobody.
  const qint64 refugees = liumin_override >= 0 ? liumin_override : rec::int32(city, kLiumin);
  const int level = get_city_stat_level(kWenjiao);
  if (level < 3 || refugees <= 0) return 0;
  // The share settled grows with the level: 1000 refugees at level 5 give 5000 × 0.003 = 15.
  const qint64 settled = rate_floor(refugees * level, 0.003);
  // At least one refugee settles where the share truncates to 0, as with 10 refugees at level 3,
  // and never more than there are.
  return static_cast<int>(std::clamp<qint64>(settled, 1, refugees));
}

double GameState::get_liumin_yearly_pressure_multiplier() const {
  // Years outside the range are held at its ends, so the multiplier rises in a straight line
  // between the two years and stays flat before and after.
  const int y = std::clamp(get_zlYear(), LIUMIN_YEARLY_PRESSURE_START_YEAR, LIUMIN_YEARLY_PRESSURE_END_YEAR);
  const double span = LIUMIN_YEARLY_PRESSURE_END_YEAR - LIUMIN_YEARLY_PRESSURE_START_YEAR;
  return LIUMIN_YEARLY_PRESSURE_START_MULTIPLIER + (LIUMIN_YEARLY_PRESSURE_END_MULTIPLIER -
                                                    LIUMIN_YEARLY_PRESSURE_START_MULTIPLIER) *
                                                       (y - LIUMIN_YEARLY_PRESSURE_START_YEAR) / span;
}

int GameState::get_monthly_liumin_natural_inflow() const {
  if (city.isEmpty()) return 0;
  // The multiplier has at most four binary decimals, so the halves are exact
  // and std::round takes them away from zero.
  const double inflow = std::round(LIUMIN_MONTHLY_BASE_INFLOW * get_liumin_yearly_pressure_multiplier());
  return std::max(0, static_cast<int>(inflow));
}

// Sorts the city by flow first, then by stock. It is not const because asking for the net grain
// may build the monthly rows.
GameState::GrainShortageTier GameState::get_grain_shortage_tier() {
  GrainShortageTier t;
  t.label = GRAIN_SHORTAGE_TIER_LABELS().at(0);
  if (city.isEmpty()) return t;
  const qint64 stock = rec::int32(city, kLiangshi);
  const qint64 net = get_monthly_grain_net_change();
  const qint64 soldiers = rec::int32(city, kBingyong);
  const qint64 safety_line = std::llround(double(soldiers) * GRAIN_SAFETY_MONTHS);
  const qint64 deficit = std::max<qint64>(0, -net);
  int tier = 0;
  // A flow that is not negative means no shortage, even with an empty store. With a negative flow,
  // stock short of the safety line gives tier 1. Once the store is empty, the size of the deficit
  // decides: up to one unit per soldier is tier 2, more is tier 3.
  if (net >= 0 || stock >= safety_line)
    tier = 0;
  else if (stock > 0)
    tier = 1;
  else if (deficit <= soldiers)
    tier = 2;
  else
    tier = 3;
  t.tier = tier;
  t.label = GRAIN_SHORTAGE_TIER_LABELS().at(tier);
  t.deficit = rec::clamp_int(deficit);
  t.safety_line = rec::clamp_int(safety_line);
  return t;
}

// The overrides let the monthly step pass counts it has already moved, while the tier still comes
// from the city map. Only computes: the caller applies the losses.
GameState::GrainShortageReport GameState::get_grain_shortage_report(int renkou_override, int liumin_override) {
  const qint64 pop = renkou_override >= 0 ? renkou_override : rec::int32(city, kRenkou);
  const qint64 refugees = liumin_override >= 0 ? liumin_override : rec::int32(city, kLiumin);
  const GrainShortageTier t = get_grain_shortage_tier();
  GrainShortageReport report;
  report.tier = t.tier;
  report.label = t.label;
  if (t.tier == 0 || pop <= 0) return report;

  qint64 fleeing = rate_floor(pop, GRAIN_TIER_REFUGEE_RATE[t.tier]);
  if (t.tier >= 2) {
    // With the store empty, the missing grain itself drives people out on top of the tier's rate,
    // within a fixed minimum and maximum.
    fleeing += rate_floor(t.deficit, LIUMIN_GRAIN_SHORTAGE_DEFICIT_RATE);
    fleeing = std::clamp<qint64>(fleeing, LIUMIN_GRAIN_SHORTAGE_MIN_GROWTH, LIUMIN_GRAIN_SHORTAGE_MAX_GROWTH);
  } else {
    fleeing = std::min<qint64>(fleeing, LIUMIN_GRAIN_SHORTAGE_MAX_GROWTH);
  }
  // Needed after the clamp, because the minimum can exceed the population of a small city.
  fleeing = std::min(fleeing, pop);
  report.to_refugee = static_cast<int>(fleeing);
  if (t.tier >= 2) {
    // Deaths are taken from those who stayed, so nobody is counted as both fled and dead.
    report.pop_death = static_cast<int>(rate_floor(pop - fleeing, GRAIN_TIER_POP_DEATH_RATE[t.tier]));
    // The refugees before those fleeing now join them.
    report.ref_death = static_cast<int>(rate_floor(std::max<qint64>(0, refugees), GRAIN_TIER_REF_DEATH_RATE[t.tier]));
  }
  report.minwang_drop = GRAIN_TIER_MINWANG_DROP[t.tier];
  return report;
}

// A forecast that changes no counts. It uses the plain inflow, whereas the real month varies it by
// up to a fifth either way, so the two can differ.
GameState::LiuminNetChange GameState::get_monthly_liumin_net_change(int liumin_override) {
  LiuminNetChange c;
  c.tier_label = GRAIN_SHORTAGE_TIER_LABELS().at(0);
  if (city.isEmpty()) return c;
  const int refugees = liumin_override >= 0 ? liumin_override : rec::int32(city, kLiumin);
  const GrainShortageReport report = get_grain_shortage_report(rec::int32(city, kRenkou), std::max(0, refugees));
  c.base_growth = get_monthly_liumin_natural_inflow();
  c.grain_shortage_growth = report.to_refugee;
  c.ref_death = report.ref_death;
  c.pop_death = report.pop_death;
  c.tier = report.tier;
  c.tier_label = report.label;
  c.incoming_growth = c.base_growth + c.grain_shortage_growth;
  c.settled = get_monthly_wenjiao_refugee_settlement(refugees);
  // Deaths among the settled population are reported but left out here, since those people were
  // never refugees.
  c.net_change = c.base_growth + c.grain_shortage_growth - c.settled - c.ref_death;
  return c;
}

GameState::RenkouNetChange GameState::get_monthly_renkou_net_change() {
  RenkouNetChange c;
  c.tier_label = GRAIN_SHORTAGE_TIER_LABELS().at(0);
  if (city.isEmpty()) return c;
  const int pop = rec::int32(city, kRenkou);
  const int refugees = rec::int32(city, kLiumin);
  const GrainShortageReport report = get_grain_shortage_report(std::max(0, pop), std::max(0, refugees));
  // Works from the population as it stands. The monthly step adds growth and settlers before it
  // asks for the shortage report, so its losses can come out slightly different.
  c.natural_growth = static_cast<int>(rate_floor(pop, RENKOU_MONTHLY_NATURAL_GROWTH_RATE));
  c.settled = get_monthly_wenjiao_refugee_settlement(refugees);
  c.to_refugee = report.to_refugee;
  c.pop_death = report.pop_death;
  c.tier = report.tier;
  c.tier_label = report.label;
  c.net_change = c.natural_growth + c.settled - c.to_refugee - c.pop_death;
  return c;
}

// --- monthly production ---------------------------------------------------------

void GameState::process_monthly_production() {
  // Without a city only the rows are cleared; no signal is sent and no salary is paid.
  if (city.isEmpty()) {
    update_monthly_breakdowns();
    return;
  }
  // The items' part is read once, for the rows and for the month's own gains.
  const SpecialItemsResult special = _compute_special_items();
  update_monthly_breakdowns(special);

  // The month is worked out on local copies and written back near the end. Until then the city map
  // holds the old stocks and counts, which the helpers called in between read.
  qint64 grain = rec::int32(city, kLiangshi);
  qint64 silver = rec::int32(city, kYinliang);
  qint64 soldiers = rec::int32(city, kBingyong);
  qint64 pop = rec::int32(city, kRenkou);
  qint64 refugees = rec::int32(city, kLiumin);

  const qint64 net_grain = sum_rows(monthly_grain_breakdown);
  const qint64 net_silver = sum_rows(monthly_silver_breakdown);
  grain = std::max<qint64>(0, grain + net_grain);  // the treasury alone may go into debt
  silver += net_silver;

  private_silver = rec::clamp_int(qint64(private_silver) + special.private_silver);
  // Added after the rows were built, so the new soldiers cost neither grain nor pay until next
  // month.
  soldiers += special.bingyong;

  const int salary = get_monthly_official_salary();
  if (salary > 0) private_silver = rec::clamp_int(qint64(private_silver) + salary);

  const qint64 growth = rate_floor(pop, RENKOU_MONTHLY_NATURAL_GROWTH_RATE);
  pop += growth;

  // Settling comes before the inflow, so this month's newcomers cannot settle at once.
  const qint64 settled = get_monthly_wenjiao_refugee_settlement(rec::clamp_int(std::max<qint64>(0, refugees)));
  if (settled > 0) {
    refugees -= settled;
    pop += settled;
  }

  qint64 inflow = 0;
  const int base_inflow = get_monthly_liumin_natural_inflow();
  if (base_inflow > 0) {
    // Gives a factor between -0.2 and 0.2, so a base inflow of 100 becomes 80 to 120. The roll is
    // made only when there is a base inflow, and at least one refugee then arrives.
    const double f = -0.2 + 0.4 * Rng::instance().randf();
    inflow = std::max<qint64>(1, static_cast<qint64>(std::trunc(base_inflow * (1.0 + f))));
    refugees += inflow;
  }

  // The tier reads the city map: the stock and soldiers before this month.
  const GrainShortageReport report =
      get_grain_shortage_report(rec::clamp_int(std::max<qint64>(0, pop)), rec::clamp_int(std::max<qint64>(0, refugees)));
  // Those who flee change sides: the same number leaves the population and joins the refugees, so
  // the sum of both is unchanged by this step.
  const qint64 fled = report.to_refugee;
  pop -= fled;
  refugees += fled;
  // The limits keep the count from falling below zero, whatever the report says.
  const qint64 pop_removed = std::clamp<qint64>(report.pop_death, 0, std::max<qint64>(0, pop));
  pop -= pop_removed;
  const qint64 ref_removed = std::clamp<qint64>(report.ref_death, 0, std::max<qint64>(0, refugees));
  refugees -= ref_removed;
  if (report.minwang_drop > 0) {
    // A missing value counts as 50, the same default the riot and mutiny checks use.
    const qint64 minwang = rec::integer(attitudes, kMinwang, 50);
    attitudes[kMinwang] = std::max<qint64>(0, minwang - report.minwang_drop);
  }
  last_grain_shortage_report = report.to_map();

  if (month > 0 && month % 5 == 0) {
    const QString key = speciality_of(char_id);
    if (!key.isEmpty()) {
      // The rows of this month were built earlier, so the higher level yields more only after the
      // next rebuild. A stat the city lacks counts as 1 and is stored as 2.
      const int level = get_city_stat_level(key);
      if (level < CITY_STAT_MAX_LEVEL) city[key] = level + 1;
    }
  }

  // Latin-1 keys: Qt compares them with the stored keys faster.
  city[QLatin1String("liangshi")] = grain;
  city[QLatin1String("yinliang")] = silver;
  city[QLatin1String("bingyong")] = soldiers;
  city[QLatin1String("renkou_val")] = pop;
  city[QLatin1String("liumin")] = refugees;

  static const rec::Layout delta{"yinliang", "liangshi", "renkou_val", "liumin", "bingyong"};
  // The population and refugee entries repeat the moves made above: settled and fled stand in both
  // with opposite signs, while growth, inflow and deaths stand in one only.
  last_month_resource_delta = delta.fill({net_silver,
                                          net_grain,  // the flow, also when the stock was floored at 0
                                          growth + settled - fled - pop_removed,
                                          inflow + fled - settled - ref_removed, 0});

  // Sent after every write, so listeners see the finished month.
  Q_EMIT state_changed();
}

// --- riots and mutinies -----------------------------------------------------------

GameState::RiotInfo GameState::get_riot_info() {
  RiotInfo info;
  info.label = RIOT_LEVEL_LABELS().at(0);
  if (city.isEmpty()) return info;
  const qint64 pop = rec::int32(city, kRenkou);
  const qint64 refugees = rec::int32(city, kLiumin);
  // No refugees means no riot, and the test also keeps the division below from dividing by zero.
  if (pop + refugees <= 0 || refugees <= 0) return info;

  const double ratio = double(refugees) / double(pop + refugees);
  int level = 0;
  double base = 0.0;
  // The share of refugees among all people picks the band: 300 refugees beside 700 people make
  // 0.3, which is level 2 with a base of 0.5.
  if (ratio >= 0.4) {
    level = 3;
    base = 0.8;
  } else if (ratio >= 0.3) {
    level = 2;
    base = 0.5;
  } else if (ratio >= RIOT_LOW_RATIO_MAX) {
    level = 1;
    base = RIOT_LOW_RATIO_PROBABILITY_END;
  } else if (refugees >= RIOT_MIN_REFUGEE_COUNT) {
    // Below the lowest band a large enough crowd still counts, and its chance rises evenly with
    // the share, meeting the next band's chance at RIOT_LOW_RATIO_MAX.
    level = 1;
    const double f = std::clamp(ratio / RIOT_LOW_RATIO_MAX, 0.0, 1.0);
    base = RIOT_LOW_RATIO_PROBABILITY_START + (RIOT_LOW_RATIO_PROBABILITY_END - RIOT_LOW_RATIO_PROBABILITY_START) * f;
  }

  // Starving refugees riot whatever their share.
  if (get_grain_shortage_tier().tier >= 2) {
    level = std::max(level, 1);
    base = std::max(base, RIOT_GRAIN_EMPTY_MIN_PROBABILITY);
  }

  info.ratio = ratio;
  // Too few refugees and no hunger: the share is still reported, but the level stays 0.
  if (level == 0) return info;

  const double minwang = double(rec::integer(attitudes, kMinwang, 50));
  // Each of the three helps has its own cap, and together they stop at 0.8, so a fifth of the base
  // chance stays. Levels of 10 and 10 with a minwang of 50 give 0.2 + 0.1 + 0.1 = 0.4, which turns
  // a base of 0.5 into 0.3.
  const double mitigation =
      std::min(0.8, std::min(get_city_stat_level(kWenjiao) * 0.02, 0.4) + std::min(minwang * 0.002, 0.2) +
                        std::min(get_city_stat_level(kChengfang) * 0.01, 0.25));
  info.level = level;
  info.label = RIOT_LEVEL_LABELS().at(level);
  info.probability = base * (1.0 - mitigation);
  // The default lies far in the past, so a city without a mutiny has no waiting time in the first
  // turns.
  const qint64 last_mutiny = rec::integer(city, kLastMutinyTurn, -99);
  // After a riot in turn 10 the next can come in turn 13; after a mutiny in turn 10, in turn 12.
  info.cooldown = qint64(turn) < qint64(last_riot_turn) + 3 || qint64(turn) < last_mutiny + 2;
  return info;
}

int GameState::check_riot() {
  const RiotInfo info = get_riot_info();
  // Tested before the roll, so a turn without risk or within the waiting time uses up no random
  // number.
  if (info.level == 0 || info.cooldown) return 0;
  if (!(Rng::instance().randf() < info.probability)) return 0;
  // Recorded only when a riot breaks out; both waiting times, for riots and for mutinies, count
  // from it.
  last_riot_turn = turn;
  return info.level;
}

GameState::MutinyInfo GameState::get_mutiny_info() {
  MutinyInfo info;
  info.label = RIOT_LEVEL_LABELS().at(0);
  if (city.isEmpty()) return info;
  const qint64 soldiers = rec::int32(city, kBingyong);
  if (soldiers <= 0) return info;

  // Looks one month ahead, stock plus flow, so the risk shows before the stores are really short.
  const qint64 next_grain = qint64(rec::int32(city, kLiangshi)) + get_monthly_grain_net_change();
  const qint64 next_silver = qint64(rec::int32(city, kYinliang)) + _monthly_silver_net_change();
  const qint64 grain_deficit = std::max<qint64>(0, -next_grain);
  const qint64 silver_deficit = std::max<qint64>(0, -next_silver);
  if (grain_deficit == 0 && silver_deficit == 0) return info;

  // Each missing tael leaves two soldiers unpaid; missing grain one per unit, capped.
  const qint64 at_risk = std::min(
      std::max(2 * silver_deficit, std::min<qint64>(grain_deficit, GRAIN_DEFICIT_SOLDIER_LOSS_CAP)), soldiers);
  const double base = char_id == QLatin1String("shijia") ? JIANGMEN_YULIE_MUTINY_TRIGGER_CHANCE : 1.0;
  double factor = 1.0;
  // Standing with the people and wulue help only while at least one of the two stores stays above
  // 0. One value over 70 halves the chance, both cut it to a fifth; exactly 70 is not enough.
  if (next_grain > 0 || next_silver > 0) {
    const bool minwang_high = rec::integer(attitudes, kMinwang, 50) > 70;
    const bool wulue_high = rec::integer(stats, QStringLiteral("wulue"), 50) > 70;
    factor = (minwang_high && wulue_high) ? 0.2 : (minwang_high || wulue_high) ? 0.5 : 1.0;
  }
  info.level = at_risk > 0 ? 1 : 0;
  info.probability = base * factor;
  info.deficit_loss = rec::clamp_int(at_risk);
  info.label = QStringLiteral("哗变风险");
  return info;
}

int GameState::check_mutiny() {
  if (city.isEmpty()) return 0;
  const MutinyInfo info = get_mutiny_info();
  if (info.level == 0) return 0;
  const qint64 last_mutiny = rec::integer(city, kLastMutinyTurn, -99);
  // Waits three turns after a mutiny and two after a riot: with either in turn 10, the earliest
  // turns are 13 and 12.
  if (qint64(turn) < last_mutiny + 3 || qint64(turn) < qint64(last_riot_turn) + 2) return 0;
  if (!(Rng::instance().randf() < info.probability)) return 0;

  // Turn and count live in the city map, so they belong to this posting and do not follow the
  // player to a fresh city.
  city[kLastMutinyTurn] = turn;
  const qint64 count = rec::integer(city, kMutinyCount, 0) + 1;
  city[kMutinyCount] = count;
  const int raw = info.deficit_loss >= 400 ? 3 : info.deficit_loss >= 150 ? 2 : 1;
  // The count limits the severity, so mutinies build up. With a loss of 450 each time, the first
  // returns 1, the second 2 and the third 3.
  return static_cast<int>(std::min<qint64>(raw, count));
}
