// Entering governance: the act's city, carried-item bonuses and merit.

#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "test_support.h"

namespace {

// Several entries here are odd on purpose. Act 1 has no zhengji, while act 2 stores it as the
// double 35.0. Act 3 has no meritTarget, and act 6 has a target but no transition to an act 7. The
// schedule keys "x-1", "1-2-3", "0-5" and "1-0" are not valid year-month pairs and must not count.
// Changing a number here shifts expected values in several tests below.
const QByteArray kBundle = R"({
  "ranks": ["正七品·知县", "从五品·知州", "正四品·知府"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_init": {"nongsang": 3, "wenjiao": 2},
  "city_by_act": {
    "1": {"name": "蓬莱县", "province": "山东", "juris": "县",
          "defaults": {"nongsang": 5, "shangmao": 3, "baigong": 2, "wenjiao": 3, "chengfang": 3,
                       "yinliang": 1200, "liangshi": 5000, "renkou_val": 30000, "liumin": 500, "bingyong": 300}},
    "2": {"name": "蒲州", "province": "山西", "juris": "州",
          "defaults": {"nongsang": 7, "shangmao": 5, "baigong": 4, "wenjiao": 4, "chengfang": 4,
                       "yinliang": 1500, "bingyong": 400, "zhengji": 35.0,
                       "liangshi_monthly_pressure": -80, "granary": 12}}
  },
  "transfer_city_by_act_and_juris": {
    "2": {"县": {"name": "临晋县", "province": "山西", "juris": "县", "defaults": {"nongsang": 9, "yinliang": 900}}}
  },
  "act_config": {
    "1": {"startYear": 1, "endYear": 3, "meritTarget": 800},
    "2": {"startYear": 4, "endYear": 6, "meritTarget": 1200},
    "3": {"startYear": 7, "endYear": 9},
    "6": {"startYear": 16, "endYear": 17, "meritTarget": 500}
  },
  "act_transitions": {"2": {"rank": "从五品·知州"}, "3": {"rank": "正四品·知府"}},
  "item_defs": {
    "hoe": {"name": "锄", "cityEffects": {"nongsang": 2}},
    "plough": {"name": "犁", "cityEffects": {"nongsang": 3, "yinliang": 500}},
    "brush": {"name": "笔", "cityEffects": {"wenjiao": 1.9}},
    "plain": {"name": "素物"}
  },
  "special_event_schedule": {"1-9": "ev_a", "2-5": "ev_b", "2-8": "ev_c", "4-2": "ev_d",
                             "x-1": "ev_a", "1-2-3": "ev_a", "0-5": "ev_a", "1-0": "ev_a"},
  "events": [
    {"id": "ev_a", "choices": [{"meritReward": 40}, {"meritReward": 10.7}, {"text": "none"}]},
    {"id": "ev_b", "choices": [{"meritReward": 60}]},
    {"id": "ev_c", "choices": [{"meritReward": 500}]},
    {"id": "ev_d", "choices": [{"meritReward": 999}]}
  ]
})";

void govern(GameState& s, int year, int month = 6) { test_support::govern(s, year, month); }

QCborMap act1_city() { return test_support::first_posting_city(); }

// The fallback of -1 tells a missing key from a stored 0, so a comparison with 0 also proves that
// the key exists. A double is converted to an integer, so this helper cannot show which number
// type is stored.
qint64 at(const QCborMap& m, const char* key) { return m.value(QLatin1String(key)).toInteger(-1); }

}  // namespace

// Each test sets up its own GameState, while the catalogue behind it is shared and loaded from
// kBundle. The tests go from building a city, through item bonuses that raise its levels, to the
// merit those levels earn, the promotion target, and the cap applied to zhengji in older runs.
class TestCityMerit : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // QTest runs this before each test function and again before each data row. The reload matters
  // because set_up_without_any_city_in_the_catalogue() replaces the shared bundle.
  void init() { QVERIFY(test_support::load_bundle_json(kBundle)); }

  void entry_is_fixed() {
    const QCborMap e = GameState::get_initial_governance_entry();
    QCOMPARE(at(e, "city_act"), 1);
    QCOMPARE(at(e, "start_year"), 1);
    QCOMPARE(e.value(QStringLiteral("city_name")).toString(), QStringLiteral("蓬莱县"));
    QCOMPARE(e.value(QStringLiteral("city_juris")).toString(), QStringLiteral("县"));
  }

  // The rank column is an index into "ranks": 0 is a 知县 and goes with 县, 1 is a 知州 and goes with
  // 州. start_act is the act held in keju_start_act before the call, used_act the one expected
  // there afterwards.
  void set_up_builds_the_act_city_data() {
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("start_act");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("juris");
    QTest::addColumn<int>("nongsang");
    QTest::addColumn<int>("yinliang");
    QTest::addColumn<int>("zhengji");
    QTest::addColumn<int>("used_act");
    QTest::newRow("no act: act 1") << -1 << 0 << 3 << "蓬莱县" << "山东" << "县" << 5 << 1200 << 0 << 1;
    // Name, nongsang 9 and yinliang 900 come from the transfer city. It has no zhengji of its own,
    // so the 35 shows that the act city's defaults still fill what the transfer leaves out.
    QTest::newRow("act 2, county office: transfer wins") << 2 << 0 << 1 << "临晋县" << "山西" << "县" << 9 << 900 << 35 << 2;
    QTest::newRow("act 2, no transfer for the office") << 2 << 1 << 1 << "蒲州" << "山西" << "州" << 7 << 1500 << 35 << 2;
    // Act 4 has no city, so the stored act 2 is used, and rank 1 has no transfer there, which
    // gives 蒲州. In the next row neither 5 nor 9 has a city, so act 1 is the last resort.
    QTest::newRow("unknown act falls back to the last one") << 4 << 1 << 2 << "蒲州" << "山西" << "州" << 7 << 1500 << 35 << 2;
    QTest::newRow("unknown act and last act: act 1") << 5 << 0 << 9 << "蓬莱县" << "山东" << "县" << 5 << 1200 << 0 << 1;
  }
  void set_up_builds_the_act_city() {
    QFETCH(int, act);
    QFETCH(int, rank);
    QFETCH(int, start_act);
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QString, juris);
    QFETCH(int, nongsang);
    QFETCH(int, yinliang);
    QFETCH(int, zhengji);
    QFETCH(int, used_act);
    GameState s;
    s.rank_index = rank;
    s.keju_start_act = start_act;
    // A key no catalogue city has: it survives only if the old city is merged into the new one
    // instead of being replaced.
    s.city[QStringLiteral("stale")] = 1;
    s.applied_carried_city_effects[QStringLiteral("nongsang")] = 4;  // belongs to the old city
    s.initialize_governance_city(act);
    QCOMPARE(s.city.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(s.city.value(QStringLiteral("province")).toString(), province);
    QCOMPARE(s.city.value(QStringLiteral("juris")).toString(), juris);
    QCOMPARE(at(s.city, "nongsang"), nongsang);
    QCOMPARE(at(s.city, "yinliang"), yinliang);
    // Checked apart from the value, because at() would turn the catalogue's 35.0 into 35 and hide
    // a double left in the city.
    QVERIFY(s.city.value(QStringLiteral("zhengji")).isInteger());
    QCOMPARE(at(s.city, "zhengji"), zhengji);
    // The act really used is written back, so after a fallback the field no longer holds the act
    // asked for.
    QCOMPARE(s.keju_start_act, used_act);
    QVERIFY(!s.city.contains(QStringLiteral("stale")));
    QVERIFY(s.applied_carried_city_effects.isEmpty());
    // The monthly rows follow the new city at once.
    QVERIFY(!s.monthly_grain_breakdown.isEmpty());
    // The first row is the grain output of the nongsang level, so it must match the new city's
    // level and not the one before.
    QCOMPARE(s.monthly_grain_breakdown.at(0).toMap().value(QStringLiteral("value")).toInteger(),
             GameState::_city_stat_grain_output(nongsang));
  }

  // Rank 1 keeps the act 2 city itself, with no transfer. Default keys that are not city
  // statistics must be copied too, including a negative one.
  void set_up_keeps_extra_default_keys() {
    GameState s;
    s.rank_index = 1;
    s.initialize_governance_city(2);
    QCOMPARE(at(s.city, "granary"), 12);
    QCOMPARE(at(s.city, "liangshi_monthly_pressure"), -80);
  }

  // With no city table at all, name, juris and act still get fixed values, while the province
  // reads as empty and zhengji is a stored 0.
  void set_up_without_any_city_in_the_catalogue() {
    QVERIFY(test_support::load_bundle_json(R"({"ranks": ["正七品·知县"]})"));
    GameState s;
    s.initialize_governance_city();
    QCOMPARE(s.city.value(QStringLiteral("name")).toString(), QStringLiteral("蓬莱县"));
    QCOMPARE(s.city.value(QStringLiteral("juris")).toString(), QStringLiteral("县"));
    QCOMPARE(s.city.value(QStringLiteral("province")).toString(), QString());
    QCOMPARE(at(s.city, "zhengji"), 0);
    QCOMPARE(s.keju_start_act, 1);
  }

  void set_up_applies_carried_items() {
    GameState s;
    s.items = {QStringLiteral("hoe"), QStringLiteral("brush")};
    s.initialize_governance_city(1);
    // Hoe: 5 + 2 = 7. Brush: 1.9 is cut to 1, so wenjiao is 3 + 1 = 4. The record holds the cut
    // amount, which is what must be taken back later.
    QCOMPARE(at(s.city, "nongsang"), 7);
    QCOMPARE(at(s.city, "wenjiao"), 4);
    QCOMPARE(at(s.applied_carried_city_effects, "nongsang"), 2);
    QCOMPARE(at(s.applied_carried_city_effects, "wenjiao"), 1);
    // The grain row must be worked out after the bonuses, from level 7 and not from the default 5.
    QCOMPARE(s.monthly_grain_breakdown.at(0).toMap().value(QStringLiteral("value")).toInteger(), 510);
  }

  void carried_items_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");  // -1: the key is missing
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("recorded");  // -1: no record
    QTest::newRow("two items add up") << "nongsang" << 5 << QStringList{"hoe", "plough"} << 10 << 5;
    // 48 + 2 + 3 = 53 is cut to 50, yet the record says 5 and not the 2 levels that were gained.
    QTest::newRow("clamped at 50, record keeps the sum") << "nongsang" << 48 << QStringList{"hoe", "plough"} << 50 << 5;
    QTest::newRow("amount truncated, missing key counts as 1") << "wenjiao" << -1 << QStringList{"brush"} << 2 << 1;
    // "ghost" has no item definition and "plain" has one without cityEffects. Neither may leave a
    // record, not even one of 0.
    QTest::newRow("unknown and plain items add nothing") << "nongsang" << 5 << QStringList{"ghost", "plain"} << 5 << -1;
  }
  void carried_items() {
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(QStringList, items);
    QFETCH(int, level);
    QFETCH(int, recorded);
    GameState s;
    s.city = act1_city();
    // The key is removed first so that a start of -1 really leaves it missing.
    s.city.remove(key);
    if (start >= 0) s.city[key] = start;
    // The plough also names yinliang with 500. The balance must stay at 100, since carried items
    // change only the city statistics.
    s.city[QStringLiteral("yinliang")] = 100;
    s.items = items;
    // The second round starts with a record in place. If the sum were simply added again, the
    // first row would go from 10 to 15.
    for (int round = 0; round < 2; ++round) {  // applying again changes nothing
      QCOMPARE(s.apply_carried_item_city_effects(), 0);
      QCOMPARE(s.city.value(key).toInteger(), level);
      QCOMPARE(s.applied_carried_city_effects.value(key).toInteger(-1), recorded);
      QCOMPARE(at(s.city, "yinliang"), 100);  // not a city statistic
      QVERIFY(!s.applied_carried_city_effects.contains(QStringLiteral("yinliang")));
      // Through at(), 0 means that zhengji is present in the city after the call, as a missing key
      // would read as -1.
      QCOMPARE(at(s.city, "zhengji"), 0);
    }
  }

  // The levels follow the current item list: 5 + 2 + 3 = 10 with both tools, then 7 once the
  // plough is gone. The record shrinks to 2 along with them.
  void dropping_an_item_takes_its_bonus_back() {
    GameState s;
    s.city = act1_city();
    s.items = {QStringLiteral("hoe"), QStringLiteral("plough")};
    s.apply_carried_item_city_effects();
    QCOMPARE(at(s.city, "nongsang"), 10);
    s.items = {QStringLiteral("hoe")};
    s.apply_carried_item_city_effects();
    QCOMPARE(at(s.city, "nongsang"), 7);
    QCOMPARE(at(s.applied_carried_city_effects, "nongsang"), 2);
    // A level lowered since then is taken back only down to 1.
    s.city[QStringLiteral("nongsang")] = 1;
    // The record still says 2, so a plain subtraction would give 1 - 2 = -1. The level stops at 1
    // and the record is emptied.
    s.items.clear();
    s.apply_carried_item_city_effects();
    QCOMPARE(at(s.city, "nongsang"), 1);
    QVERIFY(s.applied_carried_city_effects.isEmpty());
  }

  // An empty city means there is nothing to raise: no statistic is created, and no bonus is
  // recorded that a later call would take back.
  void carried_items_without_city_do_nothing() {
    GameState s;
    s.items = {QStringLiteral("hoe")};
    QCOMPARE(s.apply_carried_item_city_effects(), 0);
    QVERIFY(s.city.isEmpty());
    QVERIFY(s.applied_carried_city_effects.isEmpty());
  }

  // Each level above the base earns 100. In year 2 the base is act 1's default: wenjiao 5 against
  // 3 gives 200, while 2 against 3 gives 0 and not a loss.
  void city_stat_merit_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");  // -1: removed from the city
    QTest::addColumn<int>("merit");
    QTest::newRow("two levels above the act default") << 2 << "" << "wenjiao" << 5 << 200;
    QTest::newRow("below the default earns nothing") << 2 << "" << "wenjiao" << 2 << 0;
    QTest::newRow("missing statistic counts as its base") << 2 << "" << "wenjiao" << -1 << 0;
    // Act 2 bases: nongsang 7; the other statistics of this city sit at or below them.
    QTest::newRow("base is the act city, not the transfer") << 5 << "" << "nongsang" << 9 << 200;
    // Outside governance: CITY_STAT_INIT (nongsang 3, wenjiao 2), else 1.
    QTest::newRow("outside governance") << 2 << "keju" << "nongsang" << 5 << 200 + 200 + 100 + 100 + 200;
  }
  void city_stat_merit() {
    QFETCH(int, year);
    QFETCH(QString, branch);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(int, merit);
    GameState s;
    govern(s, year);
    // Set after govern() so that the row's own branch is the one in force; "keju" takes the run
    // out of governance.
    s.branch = branch;
    s.city = act1_city();
    if (value < 0)
      s.city.remove(key);
    else
      s.city[key] = value;
    // Recorded merit is added to the total but must not enter the part earned by statistics.
    s.city[QStringLiteral("zhengji")] = 30;
    QCOMPARE(s.get_governance_city_stat_merit(), merit);
    QCOMPARE(s.get_governance_merit(), merit + 30);
  }

  // The hoe lifts nongsang from 5 to 7 and the base stays at the catalogue's 5, so the bonus earns
  // 200. Zhengji starts at 0 in act 1, so the total is the same.
  void carried_bonus_counts_as_merit() {
    GameState s;
    govern(s, 1);
    s.items = {QStringLiteral("hoe")};
    s.initialize_governance_city(1);
    QCOMPARE(s.get_governance_city_stat_merit(), 200);
    QCOMPARE(s.get_governance_merit(), 200);
  }

  void no_city_no_merit() {
    GameState s;
    govern(s, 2);
    QCOMPARE(s.get_governance_merit(), 0);
    QCOMPARE(s.get_governance_city_stat_merit(), 0);
  }

  // Reaching the target exactly is enough. A target of 0 means there is none, so even 99999 is not
  // ready. Act 6 meets its 500 but is refused because no transition to act 7 exists.
  void target_text_and_promotion_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("zhengji");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("ready");
    QTest::newRow("act 1 at the target") << 2 << 800 << 800 << true;
    QTest::newRow("act 1 one short") << 2 << 799 << 800 << false;
    QTest::newRow("act 2 with an act 3 transition") << 5 << 1200 << 1200 << true;
    QTest::newRow("act 3 has no target") << 8 << 99999 << 0 << false;
    QTest::newRow("act 6 without an act 7 transition") << 16 << 500 << 500 << false;
  }
  void target_text_and_promotion() {
    QFETCH(int, year);
    QFETCH(int, zhengji);
    QFETCH(int, target);
    QFETCH(bool, ready);
    GameState s;
    govern(s, year);
    QCborMap c;  // no statistics: only zhengji counts
    c[QStringLiteral("name")] = QStringLiteral("某城");
    c[QStringLiteral("zhengji")] = zhengji;
    s.city = c;
    QCOMPARE(s.get_governance_merit_target(), target);
    QCOMPARE(s.can_request_merit_promotion(), ready);
    // A missing target has its own sentence; otherwise the number is put into the long text.
    if (target == 0)
      QCOMPARE(s.get_governance_merit_desc(), QStringLiteral("本任尚无三年考成政绩线。"));
    else
      QCOMPARE(s.get_governance_merit_desc(),
               QStringLiteral("本任城池属性按考成时的净提升计政绩：当前等级高于初任等级，每高一级加 "
                              "100；中途涨后又跌，只按最后结果算。响应朝廷征调、输送钱粮所得政绩另行记账，"
                              "不受城池属性涨跌影响。三年考成需 %1。")
                   .arg(target));
  }

  // Year 2 would give a target of 800 in governance, so the 0 comes from the branch alone.
  void target_is_zero_outside_governance() {
    GameState s;
    govern(s, 2);
    s.city = act1_city();
    s.branch = QStringLiteral("keju");
    QCOMPARE(s.get_governance_merit_target(), 0);
    QVERIFY(!s.can_request_merit_promotion());
  }

  // The cap sums the best choice of each scheduled event in the current act up to the current
  // month. By year 2 month 6 these are ev_a at 1-9, with 40 as its best, and ev_b at 2-5 with 60;
  // ev_c at 2-8 is still to come.
  void scripted_cap_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("cap");
    QTest::newRow("act 1, year 2 month 6") << 2 << 6 << 40 + 60;
    QTest::newRow("the scheduled month itself counts") << 2 << 8 << 40 + 60 + 500;
    QTest::newRow("before any schedule") << 1 << 8 << 0;
    // Act 2 covers years 4 to 6, so only ev_d at 4-2 counts and nothing is carried over from act
    // 1.
    QTest::newRow("act 2 counts only its own years") << 5 << 1 << 999;
    // Month 0 gives a cap of 0 even though the event at 1-9 lies in an earlier year.
    QTest::newRow("month 0") << 2 << 0 << 0;
  }
  void scripted_cap() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, cap);
    GameState s;
    govern(s, year, month);
    s.city = act1_city();
    QCOMPARE(s.get_scripted_governance_merit_cap(), cap);
  }

  // The cap at year 2 month 6 is 40 + 60 = 100. It is an upper limit only: 250 is cut to 100, and
  // 80 is not raised.
  void migration_cuts_to_the_cap_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("after");
    QTest::newRow("above the cap") << 250 << 100;
    QTest::newRow("below the cap") << 80 << 80;
  }
  void migration_cuts_to_the_cap() {
    QFETCH(int, stored);
    QFETCH(int, after);
    GameState s;
    govern(s, 2, 6);
    s.city = act1_city();
    s.city[QStringLiteral("zhengji")] = stored;
    s._migrate_legacy_governance_merit();
    QCOMPARE(at(s.city, "zhengji"), after);
  }

  void migration_leaves_a_city_without_zhengji_alone() {
    GameState s;
    govern(s, 2, 6);
    s.city = act1_city();
    s._migrate_legacy_governance_merit();
    // The migration must not create the key, so its absence is tested instead of a value of 0.
    QVERIFY(!s.city.contains(QStringLiteral("zhengji")));
    // Outside governance the cap is 0, so recorded merit is cut away.
    s.branch = QStringLiteral("keju");
    s.city[QStringLiteral("zhengji")] = 70;
    s._migrate_legacy_governance_merit();
    QCOMPARE(at(s.city, "zhengji"), 0);
  }
};

QTEST_GUILESS_MAIN(TestCityMerit)
#include "test_city_merit.moc"
