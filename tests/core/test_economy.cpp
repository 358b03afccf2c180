// The monthly economy: output tables, the labelled rows, refugees, grain
// shortage and one month of production.

#include <QSignalSpy>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/rng.h"
#include "test_support.h"

namespace {

// Just enough content for these tests: rank 0 is an office that pays a salary, rank 1 has no
// grade, and the stat keys name the five city levels.
const QByteArray kBundle = R"({
  "ranks": ["正七品·知县", "布衣"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"]
})";

// Month 10 is the default and is also one of the two months in which a speciality grows. Tests of
// production that want fixed levels pass month 3.
void govern(GameState& s, int year, int month = 10) { test_support::govern(s, year, month); }

// The worked city: 蓬莱县 as the first posting leaves it.
QCborMap worked_city() {
  // Most expected numbers below come from this city. In year 1 its grain is 340 - 300 = 40 a month
  // and its silver 300 + 230 + 12 - 150 - 150 = 242.
  QCborMap c = test_support::first_posting_city();
  c[QStringLiteral("renkou_val")] = 30000;
  c[QStringLiteral("liumin")] = 500;
  c[QStringLiteral("bingyong")] = 300;
  c[QStringLiteral("yinliang")] = 2000;
  c[QStringLiteral("liangshi")] = 8000;
  return c;
}

// Flattens rows to "label=value|label=value", so one string comparison checks labels, values,
// order and the absence of extra rows.
QString rows_text(const QCborArray& rows) {
  QStringList out;
  for (const QCborValue& r : rows)
    out << r.toMap().value(QStringLiteral("label")).toString() + QLatin1Char('=') +
               QString::number(r.toMap().value(QStringLiteral("value")).toInteger());
  return out.join(QLatin1Char('|'));
}

// A hand-made list, used to fix the net grain or to show whether old rows survive a call.
QCborArray one_row(int value) {
  QCborMap r;
  r[QStringLiteral("label")] = QStringLiteral("test");
  r[QStringLiteral("value")] = value;
  return QCborArray{r};
}

// A city whose grain stock and month's net grain are set directly.
void set_grain(GameState& s, int soldiers, int stock, int net) {
  s.city[QStringLiteral("bingyong")] = soldiers;
  s.city[QStringLiteral("liangshi")] = stock;
  // Works for the forecasts because a list that is not empty is summed as it stands.
  // process_monthly_production rebuilds the rows from the city, so tests of a whole month set
  // levels and soldiers instead.
  s.monthly_grain_breakdown = one_row(net);
}

// The odd default keeps a missing key from passing as 0, and lets a test assert that a key was not
// written.
qint64 at(const QCborMap& m, const char* key) { return m.value(QLatin1String(key)).toInteger(-12345); }

}  // namespace

// Checks the economy from the inside out: output tables, the labelled rows built from them,
// refugee and shortage forecasts that read those rows, and then process_monthly_production, which
// applies everything to the city. Each test fills a GameState of its own, but bundle and Rng are
// shared by the process. A month draws one random number, so tests that check amounts script it,
// mostly with 0.5, which leaves the inflow unchanged.
class TestEconomy : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs before each test and each data row. Clearing the script keeps a draw left over from one
  // test out of the next.
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    Rng::instance().clear_script();
  }

  // Expected output by level. The rows at 0 and 51 show that the tables clamp to 1 through 50
  // themselves, whatever the caller passes.
  void output_tables_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("grain");
    QTest::addColumn<int>("commerce");
    QTest::addColumn<int>("crafts");
    QTest::addColumn<int>("wenjiao");
    QTest::newRow("0 reads as 1") << 0 << 120 << 80 << 40 << 0;
    QTest::newRow("1") << 1 << 120 << 80 << 40 << 0;
    QTest::newRow("2") << 2 << 160 << 120 << 70 << 0;
    QTest::newRow("3") << 3 << 210 << 160 << 100 << 12;
    QTest::newRow("5") << 5 << 340 << 240 << 160 << 36;
    QTest::newRow("8") << 8 << 610 << 420 << 295 << 108;
    QTest::newRow("10") << 10 << 850 << 540 << 385 << 180;
    QTest::newRow("12") << 12 << 1170 << 720 << 515 << 252;
    QTest::newRow("15") << 15 << 1800 << 990 << 710 << 396;
    QTest::newRow("16") << 16 << 2050 << 1120 << 800 << 444;
    QTest::newRow("30") << 30 << 8110 << 2940 << 2060 << 1340;
    QTest::newRow("31") << 31 << 8760 << 3120 << 2180 << 1428;
    QTest::newRow("50") << 50 << 26810 << 6540 << 4460 << 3100;
    QTest::newRow("51 reads as 50") << 51 << 26810 << 6540 << 4460 << 3100;
  }
  void output_tables() {
    QFETCH(int, level);
    QFETCH(int, grain);
    QFETCH(int, commerce);
    QFETCH(int, crafts);
    QFETCH(int, wenjiao);
    // These are static functions of the level, so no city is set up. Trade and crafts share one
    // function and differ by the key.
    QCOMPARE(GameState::_city_stat_grain_output(level), grain);
    QCOMPARE(GameState::_city_stat_silver_output(level, QStringLiteral("shangmao")), commerce);
    QCOMPARE(GameState::_city_stat_silver_output(level, QStringLiteral("baigong")), crafts);
    QCOMPARE(GameState::_wenjiao_silver_output(level), wenjiao);
  }

  void city_stat_level_is_clamped() {
    GameState s;
    s.city[QStringLiteral("nongsang")] = 0;
    s.city[QStringLiteral("shangmao")] = 77;
    // A fractional level is cut, not rounded: 7.9 reads as 7. wenjiao is not set at all and reads
    // as level 1.
    s.city[QStringLiteral("baigong")] = 7.9;
    QCOMPARE(s.get_city_stat_level(QStringLiteral("nongsang")), 1);
    QCOMPARE(s.get_city_stat_level(QStringLiteral("shangmao")), 50);
    QCOMPARE(s.get_city_stat_level(QStringLiteral("baigong")), 7);
    QCOMPARE(s.get_city_stat_level(QStringLiteral("wenjiao")), 1);
  }

  // Each row lays a few changes over the worked city and gives the full grain and silver lists
  // expected. The year rows pin the levies at their steps: one grows between years 3 and 4,
  // another is there in year 10 and gone in 14, a third appears in 11.
  void breakdown_rows_data() {
    QTest::addColumn<QCborMap>("changes");  // laid over the worked city
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("outcome");  // of the gaowanli chain; empty: no chain
    QTest::addColumn<QString>("grain");
    QTest::addColumn<QString>("silver");
    // For the worked city: 30000 people give 300, trade level 3 and crafts level 2 give 160 + 70 =
    // 230, wenjiao level 3 gives 12, and 300 soldiers cost half a silver each.
    const QString base_silver = QStringLiteral("人丁丁银=300|商贸与百工税赋=230|文教收入=12|兵勇军饷=-150");
    QTest::newRow("worked city, year 1") << QCborMap() << 1 << QStringList() << ""
                                         << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-150";
    QTest::newRow("year 0: no levy")
        << QCborMap() << 0 << QStringList() << "" << "农桑基础产出=340|兵勇耗粮=-300" << base_silver;
    QTest::newRow("year 3") << QCborMap() << 3 << QStringList() << ""
                            << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-150";
    QTest::newRow("year 4") << QCborMap() << 4 << QStringList() << ""
                            << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-350";
    QTest::newRow("year 10") << QCborMap() << 10 << QStringList() << ""
                             << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-350|剿饷=-250";
    QTest::newRow("year 11") << QCborMap() << 11 << QStringList() << ""
                             << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-350|剿饷=-250|练饷=-300";
    QTest::newRow("year 13") << QCborMap() << 13 << QStringList() << ""
                             << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-350|剿饷=-250|练饷=-300";
    QTest::newRow("year 14") << QCborMap() << 14 << QStringList() << ""
                             << "农桑基础产出=340|兵勇耗粮=-300" << base_silver + "|辽饷=-350|练饷=-300";
    // crafts is undefined here, so the test removes the key and it reads as level 1: trade clamped
    // to 50 gives 6540, plus 40 makes 6580. With 99 people and wenjiao 2 those incomes are zero
    // and have no row, while the soldiers' rows stay at 0.
    QTest::newRow("levels out of range, no people, no soldiers")
        << QCborMap{{"nongsang", 0}, {"shangmao", 99}, {"baigong", QCborValue()}, {"wenjiao", 2},
                    {"renkou_val", 99}, {"bingyong", 0}}
        << 0 << QStringList() << "" << "农桑基础产出=120|兵勇耗粮=0" << "商贸与百工税赋=6580|兵勇军饷=0";
    // Halves and remainders are cut: 301 soldiers eat 301 grain but cost 150 silver, and 30099
    // people still pay 300.
    QTest::newRow("odd soldiers, big population")
        << QCborMap{{"bingyong", 301}, {"renkou_val", 30099}} << 2 << QStringList() << ""
        << "农桑基础产出=340|兵勇耗粮=-301"
        << "人丁丁银=300|商贸与百工税赋=230|文教收入=12|兵勇军饷=-150|辽饷=-150";
    // The pressure is stored as a negative number and goes into the list with its sign.
    QTest::newRow("standing grain pressure")
        << QCborMap{{"liangshi_monthly_pressure", -80}} << 1 << QStringList() << ""
        << "农桑基础产出=340|兵勇耗粮=-300|战乱转运损耗=-80" << base_silver + "|辽饷=-150";
    // The venture's share comes last in the grain list, but in the silver list it stands with the
    // income, ahead of pay and levy.
    QTest::newRow("venture without a chain")
        << QCborMap() << 1 << QStringList{"gaoji_banyin", "zhao_dao"} << ""
        << "农桑基础产出=340|兵勇耗粮=-300|高万利·运河分成=200"
        << "人丁丁银=300|商贸与百工税赋=230|文教收入=12|高万利·运河分成=200|兵勇军饷=-150|辽饷=-150";
    QTest::newRow("venture merged at sea")
        << QCborMap{{"liangshi_monthly_pressure", -80}} << 1 << QStringList{"gaoji_banyin"} << "fleet_merged"
        << "农桑基础产出=340|兵勇耗粮=-300|战乱转运损耗=-80|高万利·海上基业分成=850"
        << "人丁丁银=300|商贸与百工税赋=230|文教收入=12|高万利·海上基业分成=800|兵勇军饷=-150|辽饷=-150";
    QTest::newRow("the saber adds no row")
        << QCborMap() << 1 << QStringList{"zhao_dao"} << "" << "农桑基础产出=340|兵勇耗粮=-300"
        << base_silver + "|辽饷=-150";
  }
  void breakdown_rows() {
    QFETCH(QCborMap, changes);
    QFETCH(int, year);
    QFETCH(QStringList, items);
    QFETCH(QString, outcome);
    QFETCH(QString, grain);
    QFETCH(QString, silver);
    GameState s;
    govern(s, year);
    s.city = worked_city();
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
      // An undefined value in changes means "take this key out", which is how a row tests a
      // missing stat.
      if (it.value().isUndefined())
        s.city.remove(it.key());
      else
        s.city[it.key()] = it.value();
    }
    s.items = items;
    // An empty outcome leaves the chain out altogether; it does not store a chain with an empty
    // outcome.
    if (!outcome.isEmpty()) {
      QCborMap chain;
      chain[QStringLiteral("outcome")] = outcome;
      s.historical_chains[QStringLiteral("gaowanli")] = chain;
    }
    s.update_monthly_breakdowns();
    QCOMPARE(rows_text(s.monthly_grain_breakdown), grain);
    QCOMPARE(rows_text(s.monthly_silver_breakdown), silver);
  }

  // Rows from an earlier city must not outlive it. The net change is 0 even though an empty list
  // makes the getter try a rebuild.
  void empty_city_empties_the_rows() {
    GameState s;
    s.monthly_grain_breakdown = one_row(5);
    s.monthly_silver_breakdown = one_row(5);
    s.update_monthly_breakdowns();
    QVERIFY(s.monthly_grain_breakdown.isEmpty());
    QVERIFY(s.monthly_silver_breakdown.isEmpty());
    QCOMPARE(s.get_monthly_grain_net_change(), 0);
  }

  // Shares by outcome of the chain. A missing chain and an unknown outcome such as "sunk" both
  // fall back to the canal share of 200, 200 and 20. The breakdown puts the name in front of these
  // labels.
  void venture_income_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("silver");
    QTest::addColumn<int>("grain");
    QTest::addColumn<int>("private_silver");
    QTest::addColumn<QString>("label");
    QTest::newRow("no chain") << "" << 200 << 200 << 20 << "运河分成";
    QTest::newRow("partnered") << "partnered" << 200 << 200 << 20 << "运河分成";
    QTest::newRow("canal_limited") << "canal_limited" << 200 << 200 << 20 << "运河分成";
    QTest::newRow("sea_quiet") << "sea_quiet" << 320 << 300 << 40 << "海运分成";
    QTest::newRow("fleet_shadow") << "fleet_shadow" << 500 << 500 << 90 << "商船队分成";
    QTest::newRow("fleet_partner") << "fleet_partner" << 800 << 850 << 180 << "海上基业分成";
    QTest::newRow("unknown") << "sunk" << 200 << 200 << 20 << "运河分成";
  }
  void venture_income() {
    QFETCH(QString, outcome);
    QFETCH(int, silver);
    QFETCH(int, grain);
    QFETCH(int, private_silver);
    QFETCH(QString, label);
    GameState s;
    if (!outcome.isEmpty()) {
      QCborMap chain;
      chain[QStringLiteral("outcome")] = outcome;
      s.historical_chains[QStringLiteral("gaowanli")] = chain;
    }
    // No item is given here: the amounts depend on the chain alone, and it is the breakdown that
    // asks whether gaoji_banyin is held.
    const GameState::GaojiBanyinIncome income = s.get_gaoji_banyin_income();
    QCOMPARE(income.silver, silver);
    QCOMPARE(income.grain, grain);
    QCOMPARE(income.private_silver, private_silver);
    QCOMPARE(income.label, label);
  }

  // The row list doubles as a cache. The first call finds it empty and builds two rows, 340 - 300
  // = 40; after that it is not refreshed by asking, so code that changes the city must call
  // update_monthly_breakdowns before it trusts the sum.
  void grain_net_change_rebuilds_only_an_empty_list() {
    GameState s;
    govern(s, 1);
    s.city = worked_city();
    QCOMPARE(s.get_monthly_grain_net_change(), 40);
    QCOMPARE(s.monthly_grain_breakdown.size(), 2);
    s.monthly_grain_breakdown = one_row(-7);  // a list already there is summed as it is
    QCOMPARE(s.get_monthly_grain_net_change(), -7);
  }

  void inflow_ramp_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<int>("inflow");
    // 50 times the multiplier, rounded to the nearest whole. Year 2: 1 + 23 / 16 = 2.4375, times
    // 50 is 121.875, so 122; year 6 gives 409.375, so 409.
    const int expected[] = {50, 122, 194, 266, 338, 409, 481, 553, 625, 697, 769, 841, 913, 984, 1056, 1128, 1200};
    for (int y = 1; y <= 17; ++y)
      QTest::newRow(qPrintable(QStringLiteral("year %1").arg(y))) << y << 1.0 + 23.0 * (y - 1) / 16.0 << expected[y - 1];
    QTest::newRow("year 0 reads as 1") << 0 << 1.0 << 50;
    QTest::newRow("year 20 reads as 17") << 20 << 24.0 << 1200;
  }
  void inflow_ramp() {
    QFETCH(int, year);
    QFETCH(double, multiplier);
    QFETCH(int, inflow);
    GameState s;
    govern(s, year);
    s.city = worked_city();
    // QCOMPARE allows doubles a tiny relative difference, so the formula in the table need not
    // match to the last bit.
    QCOMPARE(s.get_liumin_yearly_pressure_multiplier(), multiplier);
    QCOMPARE(s.get_monthly_liumin_natural_inflow(), inflow);
  }

  // Year 9 would bring 625 to a city that exists.
  void inflow_of_an_empty_city_is_zero() {
    GameState s;
    govern(s, 9);
    QCOMPARE(s.get_monthly_liumin_natural_inflow(), 0);
  }

  // Settled people are refugees × level × 0.003, cut to a whole number: 500 × 3 × 0.003 = 4.5
  // gives 4. From level 3 on, a result below one is raised to one if there are refugees. An
  // override of -1 means none, while 0 is a real count and settles nobody.
  void settlement_data() {
    QTest::addColumn<int>("refugees");
    QTest::addColumn<int>("wenjiao");
    QTest::addColumn<int>("override_count");
    QTest::addColumn<int>("settled");
    QTest::newRow("level 2 settles nobody") << 500 << 2 << -1 << 0;
    QTest::newRow("500 at level 3") << 500 << 3 << -1 << 4;
    QTest::newRow("at least one") << 1 << 3 << -1 << 1;
    QTest::newRow("10000 at level 10") << 10000 << 10 << -1 << 300;
    QTest::newRow("no refugees") << 0 << 10 << -1 << 0;
    QTest::newRow("override") << 500 << 5 << 2000 << 30;
    QTest::newRow("override 0") << 500 << 5 << 0 << 0;
    QTest::newRow("never more than there are") << 1 << 50 << 3 << 1;
  }
  void settlement() {
    QFETCH(int, refugees);
    QFETCH(int, wenjiao);
    QFETCH(int, override_count);
    QFETCH(int, settled);
    GameState s;
    s.city = worked_city();
    s.city[QStringLiteral("liumin")] = refugees;
    s.city[QStringLiteral("wenjiao")] = wenjiao;
    QCOMPARE(s.get_monthly_wenjiao_refugee_settlement(override_count), settled);
  }

  // The safety line equals the number of soldiers. No shortage exists while grain is not falling
  // or the stock reaches the line. Below it, tier 1 holds as long as the store has grain; with an
  // empty store the deficit decides, and one equal to the soldiers is still tier 2.
  void shortage_tier_data() {
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("net");
    QTest::addColumn<int>("tier");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("deficit");
    QTest::newRow("growing stock") << 300 << 0 << 0 << 0 << "充足" << 0;
    QTest::newRow("stock at the safety line") << 300 << 300 << -1000 << 0 << "充足" << 1000;
    QTest::newRow("grain still in store") << 300 << 200 << -100 << 1 << "告急" << 100;
    QTest::newRow("empty, deficit below soldiers") << 300 << 0 << -250 << 2 << "缺粮" << 250;
    QTest::newRow("empty, deficit equal to soldiers") << 300 << 0 << -300 << 2 << "缺粮" << 300;
    QTest::newRow("empty, deficit above soldiers") << 300 << 0 << -400 << 3 << "绝粮" << 400;
    // With no soldiers the line is 0, which an empty store already reaches. The deficit is
    // reported all the same.
    QTest::newRow("no soldiers never short") << 0 << 0 << -5000 << 0 << "充足" << 5000;
  }
  void shortage_tier() {
    QFETCH(int, soldiers);
    QFETCH(int, stock);
    QFETCH(int, net);
    QFETCH(int, tier);
    QFETCH(QString, label);
    QFETCH(int, deficit);
    GameState s;
    s.city = worked_city();
    set_grain(s, soldiers, stock, net);
    const GameState::GrainShortageTier t = s.get_grain_shortage_tier();
    QCOMPARE(t.tier, tier);
    QCOMPARE(t.label, label);
    QCOMPARE(t.deficit, deficit);
    QCOMPARE(t.safety_line, soldiers);
  }

  // Expected losses for a given population and refugee count. Flight has a rate for each tier, a
  // ceiling of 600 and, in tier 2, a floor of 50, but no more can flee than live there.
  void shortage_report_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("net");
    QTest::addColumn<int>("pop");
    QTest::addColumn<int>("refugees");
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("fled");
    QTest::addColumn<int>("pop_death");
    QTest::addColumn<int>("ref_death");
    QTest::addColumn<int>("drop");
    // 300 soldiers throughout.
    QTest::newRow("tier 0") << 8000 << -100 << 30000 << 500 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("tier 1: half a percent, nobody dies") << 200 << -100 << 30000 << 500 << 1 << 150 << 0 << 0 << 1;
    QTest::newRow("tier 1 capped at 600") << 200 << -100 << 200000 << 500 << 1 << 600 << 0 << 0 << 1;
    // 1000 × 0.015 = 15 plus 50 for the deficit of 250 makes 65 who flee. Deaths are taken from
    // those who stay: 935 × 0.002 = 1.87 gives 1. Of the refugees, 500 × 0.004 = 2 die.
    QTest::newRow("tier 2: rate plus deficit") << 0 << -250 << 1000 << 500 << 2 << 65 << 1 << 2 << 3;
    QTest::newRow("tier 2 raised to 50") << 0 << -100 << 100 << 0 << 2 << 50 << 0 << 0 << 3;
    QTest::newRow("tier 2 capped at the population") << 0 << -100 << 30 << 10 << 2 << 30 << 0 << 0 << 3;
    // 600 flee, then (30000 - 600) × 0.01 = 294 die, and 5000 × 0.02 = 100 refugees.
    QTest::newRow("tier 3 capped at 600") << 0 << -400 << 30000 << 5000 << 3 << 600 << 294 << 100 << 5;
    // The tier is still 3, but with no population the whole report is zero, refugee deaths and the
    // fall of minwang included.
    QTest::newRow("tier 3, nobody left") << 0 << -400 << 0 << 5000 << 3 << 0 << 0 << 0 << 0;
  }
  void shortage_report() {
    QFETCH(int, stock);
    QFETCH(int, net);
    QFETCH(int, pop);
    QFETCH(int, refugees);
    QFETCH(int, tier);
    QFETCH(int, fled);
    QFETCH(int, pop_death);
    QFETCH(int, ref_death);
    QFETCH(int, drop);
    GameState s;
    s.city = worked_city();
    set_grain(s, 300, stock, net);
    const GameState::GrainShortageReport r = s.get_grain_shortage_report(pop, refugees);
    QCOMPARE(r.tier, tier);
    QCOMPARE(r.label, GameState::GRAIN_SHORTAGE_TIER_LABELS().at(tier));
    QCOMPARE(r.to_refugee, fled);
    QCOMPARE(r.pop_death, pop_death);
    QCOMPARE(r.ref_death, ref_death);
    QCOMPARE(r.minwang_drop, drop);
    // Without overrides the city's own people count.
    s.city[QStringLiteral("renkou_val")] = pop;
    // Changing the people leaves the hand-set grain row alone, so tier and deficit are the same
    // for both calls, and comparing the maps covers the whole report.
    s.city[QStringLiteral("liumin")] = refugees;
    QCOMPARE(s.get_grain_shortage_report().to_map(), r.to_map());
  }

  // With grain to spare the forecasts hold growth and settlement only. Refugees: 50 arrive and 4
  // settle, so +46. People: 30000 × 0.0015 = 45 born and the same 4 settled, so +49.
  void forecasts_of_the_worked_city() {
    GameState s;
    govern(s, 1);
    s.city = worked_city();
    const GameState::LiuminNetChange l = s.get_monthly_liumin_net_change();
    QCOMPARE(l.base_growth, 50);
    QCOMPARE(l.grain_shortage_growth, 0);
    QCOMPARE(l.incoming_growth, 50);
    QCOMPARE(l.settled, 4);
    QCOMPARE(l.net_change, 46);
    QCOMPARE(l.tier_label, QStringLiteral("充足"));
    const GameState::RenkouNetChange r = s.get_monthly_renkou_net_change();
    QCOMPARE(r.natural_growth, 45);
    QCOMPARE(r.settled, 4);
    QCOMPARE(r.net_change, 49);
    // A refugee override changes the settlement the forecast counts.
    QCOMPARE(s.get_monthly_liumin_net_change(1000).settled, 9);
  }

  // In a shortage the two forecasts mirror each other. The 600 who flee leave the population and
  // join the refugees, and the 45 settled go the other way; each side then loses its own dead.
  // That gives +577 refugees and -804 people.
  void forecasts_in_famine() {
    GameState s;
    govern(s, 2);
    s.city = worked_city();
    s.city[QStringLiteral("liumin")] = 5000;
    // Must follow the assignment of s.city, which would overwrite the soldiers and stock set here.
    set_grain(s, 300, 0, -400);  // tier 3
    const GameState::LiuminNetChange l = s.get_monthly_liumin_net_change();
    QCOMPARE(l.tier, 3);
    QCOMPARE(l.tier_label, QStringLiteral("绝粮"));
    QCOMPARE(l.base_growth, 122);
    QCOMPARE(l.grain_shortage_growth, 600);
    QCOMPARE(l.ref_death, 100);
    QCOMPARE(l.pop_death, 294);
    QCOMPARE(l.settled, 45);  // 5000 × 3 × 0.003
    QCOMPARE(l.incoming_growth, 722);
    QCOMPARE(l.net_change, 122 + 600 - 45 - 100);
    const GameState::RenkouNetChange r = s.get_monthly_renkou_net_change();
    QCOMPARE(r.tier, 3);
    QCOMPARE(r.to_refugee, 600);
    QCOMPARE(r.pop_death, 294);
    QCOMPARE(r.net_change, 45 + 45 - 600 - 294);
  }

  // Without a city the results are zeros, yet tier_label is still filled in, so a reader of the
  // label does not meet an empty string.
  void forecasts_of_an_empty_city() {
    GameState s;
    const GameState::LiuminNetChange l = s.get_monthly_liumin_net_change();
    QCOMPARE(l.net_change, 0);
    QCOMPARE(l.base_growth, 0);
    QCOMPARE(l.tier_label, QStringLiteral("充足"));
    const GameState::RenkouNetChange r = s.get_monthly_renkou_net_change();
    QCOMPARE(r.net_change, 0);
    QCOMPARE(r.natural_growth, 0);
    QCOMPARE(r.tier_label, QStringLiteral("充足"));
    const GameState::GrainShortageTier t = s.get_grain_shortage_tier();
    QCOMPARE(t.tier, 0);
    QCOMPARE(t.label, QStringLiteral("充足"));
  }

  // One ordinary month from start to end. The amounts are those forecast above, now applied to the
  // city and also recorded in last_month_resource_delta.
  void worked_month() {
    GameState s;
    govern(s, 1, 10);
    s.city = worked_city();
    // Starting from 7 shows that the salary is added to the purse and does not replace it.
    s.private_silver = 7;
    QSignalSpy changed(&s, &GameState::state_changed);
    Rng::instance().set_script({0.5});  // no random change to the inflow
    // Counting starts here, so the check below proves that a month takes exactly one draw. A
    // second draw would shift the results of scripts elsewhere.
    Rng::instance().reset_draws();
    s.process_monthly_production();
    QCOMPARE(Rng::instance().draws(), 1u);
    // One signal for the whole month, not one for each resource.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(at(s.city, "liangshi"), 8040);
    QCOMPARE(at(s.city, "yinliang"), 2242);
    QCOMPARE(at(s.city, "renkou_val"), 30049);
    QCOMPARE(at(s.city, "liumin"), 546);
    QCOMPARE(at(s.city, "bingyong"), 300);
    // Level 5 grew to 6 because this is month 10. The month's grain was still counted at level 5:
    // 340 - 300 = 40.
    QCOMPARE(at(s.city, "nongsang"), 6);
    QCOMPARE(s.private_silver, 7 + 4);  // the 正七品 salary alone
    QCOMPARE(at(s.attitudes, "minwang"), -12345);  // untouched without a shortage
    const QCborMap d = s.last_month_resource_delta;
    QCOMPARE(at(d, "liangshi"), 40);
    QCOMPARE(at(d, "yinliang"), 242);
    QCOMPARE(at(d, "renkou_val"), 49);
    QCOMPARE(at(d, "liumin"), 50 - 4);
    QCOMPARE(at(d, "bingyong"), 0);
    QCOMPARE(at(s.last_grain_shortage_report, "tier"), 0);
    QCOMPARE(s.last_grain_shortage_report.value(QStringLiteral("label")).toString(), QStringLiteral("充足"));
    QCOMPARE(at(s.last_grain_shortage_report, "to_refugee"), 0);
    // The rows were rebuilt from the city as it stood at the start.
    QCOMPARE(rows_text(s.monthly_grain_breakdown), QStringLiteral("农桑基础产出=340|兵勇耗粮=-300"));
  }

  // The draw scales the inflow from 80 % up to just under 120 %, and the result is cut. Year 1 has
  // a base of 50: draw 0 gives 40, 0.25 gives 45, and a draw just below 1 gives 59.99, so 59.
  void random_inflow_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("inflow");
    QTest::newRow("year 1, lowest") << 1 << 0.0 << 40;
    QTest::newRow("year 1, highest") << 1 << 0.9999999999 << 59;
    QTest::newRow("year 1, a quarter") << 1 << 0.25 << 45;
    QTest::newRow("year 17, lowest") << 17 << 0.0 << 960;
    QTest::newRow("year 17, middle") << 17 << 0.5 << 1200;
    QTest::newRow("year 17, highest") << 17 << 0.9999999999 << 1439;
  }
  void random_inflow() {
    QFETCH(int, year);
    QFETCH(double, draw);
    QFETCH(int, inflow);
    GameState s;
    govern(s, year, 3);
    s.city = worked_city();
    // With no settlement, and enough grain that nobody flees or dies, the change in refugees is
    // the inflow alone.
    s.city[QStringLiteral("wenjiao")] = 1;  // nobody settled
    Rng::instance().set_script({draw});
    s.process_monthly_production();
    QCOMPARE(at(s.city, "liumin"), 500 + inflow);
    QCOMPARE(at(s.last_month_resource_delta, "liumin"), inflow);
  }

  // Net grain is 120 - 620 = -500 against a stock of 100. The stock stops at 0, but the delta
  // records the full -500, not the 100 that was there to lose. Silver has no such floor and runs
  // into debt.
  void grain_floors_at_zero_silver_does_not() {
    GameState s;
    govern(s, 1, 3);
    s.city = worked_city();
    s.city[QStringLiteral("nongsang")] = 1;  // 120 grain
    s.city[QStringLiteral("bingyong")] = 620;  // -620 grain, -310 silver
    s.city[QStringLiteral("liangshi")] = 100;
    s.city[QStringLiteral("yinliang")] = 100;
    s.city[QStringLiteral("shangmao")] = 1;
    s.city[QStringLiteral("baigong")] = 1;
    s.city[QStringLiteral("wenjiao")] = 1;
    // No people means no head tax, which keeps the silver sum short, and nobody to flee when the
    // grain runs out.
    s.city[QStringLiteral("renkou_val")] = 0;
    Rng::instance().set_script({0.5});
    s.process_monthly_production();
    QCOMPARE(at(s.city, "liangshi"), 0);
    QCOMPARE(at(s.last_month_resource_delta, "liangshi"), -500);
    // Silver: 80 + 40 trade and crafts, -310 pay, -150 levy.
    QCOMPARE(at(s.last_month_resource_delta, "yinliang"), -340);
    QCOMPARE(at(s.city, "yinliang"), -240);
    // The next month starts below zero and stays there.
    Rng::instance().set_script({0.5});
    // The same -340 again: -240 - 340 = -580.
    s.process_monthly_production();
    QCOMPARE(at(s.city, "liangshi"), 0);
    QCOMPARE(at(s.city, "yinliang"), -580);
  }

  // Shows the order inside a month: growth and inflow come first, and the shortage is then worked
  // out on the new numbers, 1001 people and 550 refugees. The forecasts use the counts as they
  // stand, so in a famine they can differ slightly from what the month does.
  void famine_month() {
    GameState s;
    govern(s, 1, 3);
    // Built from nothing, so trade and crafts are missing and read as level 1. The grain side
    // needs no more than the keys set here.
    QCborMap c;
    c[QStringLiteral("name")] = QStringLiteral("饥城");
    c[QStringLiteral("nongsang")] = 1;    // 120 grain
    c[QStringLiteral("bingyong")] = 370;  // -370: net -250
    c[QStringLiteral("liangshi")] = 0;
    c[QStringLiteral("renkou_val")] = 1000;
    c[QStringLiteral("liumin")] = 500;
    c[QStringLiteral("wenjiao")] = 1;
    s.city = c;
    s.attitudes[QStringLiteral("minwang")] = 50;
    Rng::instance().set_script({0.5});
    s.process_monthly_production();
    // Growth 1; inflow 50; tier 2 on 1001 people and 550 refugees: 15 + 50 flee,
    // 936 × 0.002 = 1 dies, 550 × 0.004 = 2 refugees die.
    QCOMPARE(at(s.city, "renkou_val"), 1001 - 65 - 1);
    QCOMPARE(at(s.city, "liumin"), 550 + 65 - 2);
    QCOMPARE(at(s.city, "liangshi"), 0);
    // 50 minus the tier 2 drop of 3.
    QCOMPARE(at(s.attitudes, "minwang"), 47);
    QCOMPARE(at(s.last_month_resource_delta, "renkou_val"), 1 - 65 - 1);
    QCOMPARE(at(s.last_month_resource_delta, "liumin"), 50 + 65 - 2);
    // The stock was 0 and stays 0, yet the delta still shows the shortfall.
    QCOMPARE(at(s.last_month_resource_delta, "liangshi"), -250);
    const QCborMap r = s.last_grain_shortage_report;
    QCOMPARE(at(r, "tier"), 2);
    QCOMPARE(r.value(QStringLiteral("label")).toString(), QStringLiteral("缺粮"));
    QCOMPARE(at(r, "to_refugee"), 65);
    QCOMPARE(at(r, "pop_death"), 1);
    QCOMPARE(at(r, "ref_death"), 2);
    QCOMPARE(at(r, "minwang_drop"), 3);
  }

  // Tier 3 takes 5 from minwang: 2 stops at 0 instead of going to -3, and a missing value starts
  // from 50 and is stored as 45.
  void minwang_falls_no_lower_than_zero_data() {
    QTest::addColumn<int>("minwang");  // -1: missing
    QTest::addColumn<int>("after");
    QTest::newRow("floored") << 2 << 0;
    QTest::newRow("missing reads as 50") << -1 << 45;
  }
  void minwang_falls_no_lower_than_zero() {
    QFETCH(int, minwang);
    QFETCH(int, after);
    GameState s;
    govern(s, 1, 3);
    s.city = worked_city();
    s.city[QStringLiteral("nongsang")] = 1;
    s.city[QStringLiteral("bingyong")] = 1000;
    // The pressure is what tips the tier: 120 - 1000 = -880 would be below the 1000 soldiers and
    // stay tier 2.
    s.city[QStringLiteral("liangshi_monthly_pressure")] = -200;  // net -1080, more than the soldiers: tier 3
    s.city[QStringLiteral("liangshi")] = 0;
    // For -1 the key is left out of attitudes, so the default is what gets tested.
    if (minwang >= 0) s.attitudes[QStringLiteral("minwang")] = minwang;
    Rng::instance().set_script({0.5});
    s.process_monthly_production();
    QCOMPARE(at(s.last_grain_shortage_report, "tier"), 3);
    QCOMPARE(at(s.attitudes, "minwang"), after);
  }

  // Each origin raises one stat of its own by 1 in months 5 and 10. Level 50 is the ceiling, and
  // an unknown origin raises nothing.
  void speciality_grows_twice_a_year_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("after");
    QTest::newRow("hanmen, month 5") << "hanmen" << 5 << "nongsang" << 5 << 6;
    QTest::newRow("hanmen, month 10") << "hanmen" << 10 << "nongsang" << 49 << 50;
    QTest::newRow("hanmen, month 12") << "hanmen" << 12 << "nongsang" << 5 << 5;
    QTest::newRow("hanmen at 50") << "hanmen" << 5 << "nongsang" << 50 << 50;
    // The stored 0 is first read as level 1 and then raised, so the city ends at 2 and not at 1.
    QTest::newRow("hanmen from 0: clamped level plus one") << "hanmen" << 10 << "nongsang" << 0 << 2;
    QTest::newRow("jinshen") << "jinshen" << 5 << "shangmao" << 3 << 4;
    QTest::newRow("shijia") << "shijia" << 5 << "chengfang" << 3 << 4;
    QTest::newRow("qingwang") << "qingwang" << 10 << "wenjiao" << 3 << 4;
    QTest::newRow("neiting") << "neiting" << 10 << "baigong" << 2 << 3;
    QTest::newRow("other origin grows nothing") << "other" << 5 << "nongsang" << 5 << 5;
  }
  void speciality_grows_twice_a_year() {
    QFETCH(QString, origin);
    QFETCH(int, month);
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(int, after);
    GameState s;
    govern(s, 1, month);
    s.char_id = origin;
    s.city = worked_city();
    s.city[key] = start;
    Rng::instance().set_script({0.5});
    s.process_monthly_production();
    QCOMPARE(at(s.city, qPrintable(key)), after);
  }

  // Two months in a row, to tell a single gain from a monthly one. The garrison ends at 400 with
  // no change reported for the second month, while the purse takes 20 from the venture and 4
  // salary each time.
  void special_items_in_production() {
    GameState s;
    govern(s, 1, 3);
    s.city = worked_city();
    s.items = {QStringLiteral("zhao_dao"), QStringLiteral("gaoji_banyin")};
    s.private_silver = 0;
    for (int m = 0; m < 2; ++m) {
      // Each month uses up its scripted draw, so the script is set again before each call.
      Rng::instance().set_script({0.5});
      s.process_monthly_production();
    }
    QCOMPARE(at(s.city, "bingyong"), 400);
    QCOMPARE(at(s.last_month_resource_delta, "bingyong"), 0);
    QCOMPARE(s.private_silver, 2 * (20 + 4));
  }

  void no_salary_outside_an_office() {
    GameState s;
    govern(s, 1, 3);
    // Set after govern, so this rank is the one in force when the month is run. It is the second
    // entry of kBundle.
    s.rank_index = 1;  // 布衣: no grade
    s.city = worked_city();
    s.private_silver = 3;
    Rng::instance().set_script({0.5});
    s.process_monthly_production();
    QCOMPARE(s.private_silver, 3);
  }

  // Month 5 would raise a speciality, but without a city production stops early: no draw, no
  // signal, no salary, and the delta and the report stay empty. The one visible effect is that the
  // stale grain row is cleared.
  void empty_city_production_changes_nothing() {
    GameState s;
    govern(s, 1, 5);
    s.monthly_grain_breakdown = one_row(9);
    s.private_silver = 11;
    QSignalSpy changed(&s, &GameState::state_changed);
    Rng::instance().reset_draws();
    s.process_monthly_production();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(Rng::instance().draws(), 0u);
    QVERIFY(s.monthly_grain_breakdown.isEmpty());
    QVERIFY(s.last_month_resource_delta.isEmpty());
    QVERIFY(s.last_grain_shortage_report.isEmpty());
    QCOMPARE(s.private_silver, 11);
  }
};

// The core needs no GUI application. The moc file is included after the class because Q_OBJECT is
// used in a .cpp file.
QTEST_GUILESS_MAIN(TestEconomy)
#include "test_economy.moc"
