// The saved run: every key through a file and back, and each migration of old saves.

#include <QSet>
#include <QTemporaryDir>

#include <limits>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "test_support.h"

namespace {

// The numbers differ between the two cities so that a test can tell which defaults were used. The
// event dates and meritReward values feed the merit cap: 40 and 60 fall due by month 5 of year 2,
// and the 500 comes in month 8.
const QByteArray kBundle = R"({
  "ranks": ["从九品·巡检", "正七品·知县"],
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "characters": {"hanmen": {"id": "hanmen", "name": "寒门", "route": "地方线",
                            "stats": {"wentao": 10, "wulue": 6, "lizheng": 6, "tizhi": 40}}},
  "branch_events": {"origin": [{"id": "o0", "title": "抓周", "year": 1603, "choices": [{"title": "【笔】"}]}]},
  "events": [{"id": "e1_1", "title": "接印", "choices": [{"title": "a", "meritReward": 40}]},
             {"id": "e1_2", "title": "渡海", "choices": [{"title": "a", "meritReward": 60}, {"title": "b"}]},
             {"id": "e1_3", "title": "后事", "choices": [{"title": "a", "meritReward": 500}]}],
  "special_event_schedule": {"1-9": "e1_1", "2-5": "e1_2", "2-8": "e1_3"},
  "act_config": {"1": {"title": "一县泥沼", "startYear": 1, "endYear": 3},
                 "2": {"title": "河东风雨", "startYear": 4, "endYear": 6}},
  "city_by_act": {
    "1": {"name": "蓬莱县", "province": "山东", "juris": "县",
          "defaults": {"nongsang": 10, "shangmao": 6, "baigong": 4, "wenjiao": 5, "chengfang": 4,
                       "renkou_val": 42000, "liumin": 300, "bingyong": 200, "yinliang": 1500, "liangshi": 9000,
                       "zhengji": 0}},
    "2": {"name": "蒲州", "province": "山西", "juris": "州",
          "defaults": {"nongsang": 8, "shangmao": 9, "baigong": 5, "wenjiao": 6, "chengfang": 5,
                       "renkou_val": 60000, "liumin": 800, "bingyong": 400, "yinliang": 2500, "liangshi": 12000,
                       "zhengji": 0}}}
})";

// A governed first posting whose monthly rows were built, as the city set-up does.
void govern_first_posting(GameState& s) {
  // A QVERIFY that fails in a helper leaves just the helper. The calling test goes on, though it
  // is already marked as failed.
  QVERIFY(s.init_character(QStringLiteral("hanmen")));
  // The branch has to be emptied before is_governance_mode() can hold, since a run inside a story
  // branch is not governing. Year 2 lies in act 1, which matches the city set up below.
  s.branch.clear();
  s.branch_index = 0;
  s.year = 2;
  s.month = 4;
  s.jinshi_year = 1;
  s.initialize_governance_city(1);
  QVERIFY(s.is_governance_mode());
}

}  // namespace

// Covers saving in two ways. The round trips write a run to slot 0 through SaveManager and load it
// into a second GameState, while the migration tests build a save map by hand and pass it to
// load_save_data(). The temporary directory and the fake platform are shared by all tests, so a
// later round trip overwrites the slot of an earlier one.
class TestSaveData : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Platform keeps a plain pointer to this member, so cleanup() clears it after each test and it
  // cannot outlast the object.
  FakePlatform platform_;

  // Compares what a loaded run would save again, so a key lost in writing or in reading shows up
  // alike. If saving or loading fails it returns an empty map, which cannot equal the caller's
  // data and so fails the comparison there.
  QCborMap through_a_file(GameState& from) {
    SaveManager saves(&from);
    saves.start_up();
    const bool written = saves.save_game(0);
    if (!written) return {};
    GameState to;
    SaveManager loader(&to);
    if (!loader.load_game(0)) return {};
    return to.to_save_data();
  }

  // A minimal old save; tests add the keys they exercise.
  static QCborMap old_save() {
    // A save with this char_id and no branch counts as governing, so loading may also check its
    // city against the act. Tests that need the city left alone omit the key or use another
    // character.
    QCborMap d;
    d[QStringLiteral("char_id")] = QStringLiteral("hanmen");
    return d;
  }

 private Q_SLOTS:
  void init() {
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    QVERIFY(test_support::load_bundle_json(kBundle));
  }
  void cleanup() { Platform::set_instance(nullptr); }

  void writes_every_key_in_order() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    const QCborMap d = s.to_save_data();
    // QCborMap keeps insertion order, so the positions below pin the order of writing as well as
    // the set of keys. Adding a key to the save means changing this count.
    QCOMPARE(d.size(), 64);
    QCOMPARE(d.keys().first().toString(), QStringLiteral("char_id"));
    QCOMPARE(d.keys().at(9).toString(), QStringLiteral("base_age"));
    QCOMPARE(d.keys().last().toString(), QStringLiteral("jinshi_year"));
    QCOMPARE(d.value(QStringLiteral("governance_merit_schema")).toInteger(), 2);
  }

  void a_story_run_survives_a_round_trip() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    // The repeated tag and the repeated rumor id must both come back twice, because these lists
    // are not reduced to distinct values on loading.
    s.tags = {QStringLiteral("苦读"), QStringLiteral("苦读")};
    s.items = {QStringLiteral("kuixing_fu_copy")};
    s.keju_fail_counts[QStringLiteral("xianshi")] = 2;
    s.recent_rumor_card_ids = {QStringLiteral("rc_1"), QStringLiteral("rc_1")};
    s.life_chronicle_entries.append(QCborMap{{QStringLiteral("id"), QStringLiteral("x")}});
    s.turn = 12;
    const QCborMap before = s.to_save_data();
    QCOMPARE(through_a_file(s), before);
  }

  void a_governance_run_survives_a_round_trip() {
    GameState s;
    govern_first_posting(s);
    s.action_points = 1;
    s.month_cards_done = {0, 2};
    s.city[QStringLiteral("zhengji")] = 70;
    const QCborMap before = s.to_save_data();
    QCOMPARE(through_a_file(s), before);
  }

  void monthly_rows_a_card_left_stale_come_back_as_saved() {
    // A card took grain and raised soldiers after the month's rows were built;
    // the riot and mutiny rules read those rows until the next production.
    GameState s;
    govern_first_posting(s);
    s.city[QStringLiteral("liangshi")] = 150;
    s.city[QStringLiteral("bingyong")] = 900;
    s.city[QStringLiteral("yinliang")] = 0;
    const QCborArray stale_silver = s.monthly_silver_breakdown;
    // This control rebuilds the rows from the same save and must differ from the stale ones.
    // Without it the test would also pass if loading recomputed the rows and happened to get the
    // same numbers.
    GameState fresh;
    fresh.load_save_data(s.to_save_data());
    fresh.update_monthly_breakdowns();
    QVERIFY(fresh.monthly_silver_breakdown != stale_silver);  // the rows are really stale

    GameState loaded;
    loaded.load_save_data(s.to_save_data());
    QCOMPARE(loaded.monthly_silver_breakdown, stale_silver);
    QCOMPARE(loaded.monthly_grain_breakdown, s.monthly_grain_breakdown);
    const GameState::MutinyInfo before = s.get_mutiny_info(), after = loaded.get_mutiny_info();
    QCOMPARE(after.deficit_loss, before.deficit_loss);
    QCOMPARE(after.probability, before.probability);
    QCOMPARE(loaded.get_grain_shortage_tier().tier, s.get_grain_shortage_tier().tier);
  }

  void monthly_rows_are_rebuilt_when_they_cannot_be_trusted_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("rows missing") << QStringLiteral("missing");
    QTest::newRow("a value that is a real") << QStringLiteral("real");
    QTest::newRow("a value past int range") << QStringLiteral("huge");
    QTest::newRow("a row that is not a map") << QStringLiteral("not a map");
    QTest::newRow("loading repairs the city") << QStringLiteral("repair");
  }
  void monthly_rows_are_rebuilt_when_they_cannot_be_trusted() {
    QFETCH(QString, change);
    GameState s;
    govern_first_posting(s);
    // Rows built for the earlier garrison no longer match 900 soldiers, so rows that were wrongly
    // kept would differ from a rebuild.
    s.city[QStringLiteral("bingyong")] = 900;  // leaves the rows stale
    QCborMap d = s.to_save_data();
    // toArray() and toMap() return copies, so the altered row goes back into the array and the
    // array back into the save. The missing case skips that last step, which would restore the
    // removed key.
    QCborArray grain = d.value(QStringLiteral("monthly_grain_breakdown")).toArray();
    QCborMap row = grain.at(0).toMap();
    if (change == QLatin1String("missing")) d.remove(QStringLiteral("monthly_grain_breakdown"));
    if (change == QLatin1String("real")) row[QStringLiteral("value")] = 1.5;
    if (change == QLatin1String("huge")) row[QStringLiteral("value")] = std::numeric_limits<qint64>::max();
    grain[0] = row;
    if (change == QLatin1String("not a map")) grain.append(7);
    if (change != QLatin1String("missing")) d[QStringLiteral("monthly_grain_breakdown")] = grain;
    // The saved rows are intact here, but they describe the act 1 city that loading replaces, so
    // they have to go with it.
    if (change == QLatin1String("repair")) d[QStringLiteral("year")] = 5;  // act 2: another city
    GameState loaded;
    loaded.load_save_data(d);
    // Copies the rows as loading left them, then rebuilds and compares: equal means loading had
    // already rebuilt them. Silver is checked as well, because a bad grain row must discard both
    // breakdowns.
    const QCborArray kept_grain = loaded.monthly_grain_breakdown, kept_silver = loaded.monthly_silver_breakdown;
    loaded.update_monthly_breakdowns();
    QCOMPARE(kept_grain, loaded.monthly_grain_breakdown);
    QCOMPARE(kept_silver, loaded.monthly_silver_breakdown);
  }

  void numbers_no_run_reaches_are_brought_into_range() {
    // The largest qint64. The smallest is written below as -kHuge - 1, since negating it directly
    // would not fit the type.
    constexpr qint64 kHuge = std::numeric_limits<qint64>::max();
    QCborMap d = old_save();
    for (const char* key : {"year", "turn", "month", "current_event", "last_riot_turn", "keju_year"})
      d[QString::fromLatin1(key)] = kHuge;
    // Stored as the largest int so that age() has to add a year count to it without wrapping below
    // zero, which the two age checks at the end look for.
    d[QStringLiteral("base_age")] = std::numeric_limits<int>::max();
    d[QStringLiteral("branch")] = QStringLiteral("origin");
    d[QStringLiteral("branch_index")] = -kHuge - 1;
    d[QStringLiteral("stats")] = QCborMap{{QStringLiteral("wentao"), kHuge}, {QStringLiteral("wulue"), -1e300}};
    d[QStringLiteral("attitudes")] = QCborMap{{QStringLiteral("qingyi"), kHuge}, {QStringLiteral("yanlu"), kHuge}};
    d[QStringLiteral("city")] = QCborMap{{QStringLiteral("name"), QStringLiteral("蓬莱县")},
                                         {QStringLiteral("renkou_val"), 5000},
                                         {QStringLiteral("zhengji"), kHuge}};
    // Marks the merit as current, so the huge zhengji is limited to the int range and not to the
    // merit cap for old saves.
    d[QStringLiteral("governance_merit_schema")] = 2;
    d[QStringLiteral("used_case_ids")] = QCborArray{1e300, -qInf(), 42.0};
    d[QStringLiteral("month_cards_done")] = QCborArray{1e300};
    GameState s;
    s.load_save_data(d);
    QCOMPARE(s.year, rec::COUNTER_LIMIT);
    QCOMPARE(s.turn, rec::COUNTER_LIMIT);
    QCOMPARE(s.branch_index, 0);  // a branch never starts below its first event
    QCOMPARE(s.month_cards_done, QList<int>{rec::COUNTER_LIMIT});
    QCOMPARE(s.stats.value(QStringLiteral("wentao")).toInteger(), std::numeric_limits<int>::max());
    QCOMPARE(s.stats.value(QStringLiteral("wulue")).toInteger(), std::numeric_limits<int>::min());
    // Each of the two attitudes is first limited to the int range and then they are added in 64
    // bits. The sum is not limited again, hence twice the largest int.
    QCOMPARE(s.attitudes.value(QStringLiteral("qingyi")).toInteger(), 2 * qint64(std::numeric_limits<int>::max()));
    QCOMPARE(s.city.value(QStringLiteral("zhengji")).toInteger(), std::numeric_limits<int>::max());
    // Ids stored as numbers become text. A whole real loses its fraction, so 42.0 gives 42, and
    // values beyond any integer keep their floating-point form.
    QCOMPARE(s.used_case_ids, (QStringList{"1e+300", "-inf", "42"}));
    QVERIFY(s.age() > 0);
    // Without a branch the age is taken for a governing run, and year 0 lies before its first
    // year.
    s.branch.clear();
    s.year = 0;
    QVERIFY(s.age() > 0);
  }

  void distinct_ids_keep_the_first_of_many_repeats() {
    QCborArray ids;
    // 7919 shares no factor with 50000, so the first 50000 ids are all different and each then
    // returns three more times. The largest product, 199999 * 7919, is about 1.58 billion and
    // still fits an int. Searching the kept list for each id would take billions of comparisons,
    // so a slow method shows up here as a very long run.
    for (int i = 0; i < 200000; ++i) ids.append(QStringLiteral("id_%1").arg((i * 7919) % 50000));
    QCborMap d = old_save();
    d[QStringLiteral("used_chain_ids")] = ids;
    GameState s;
    s.load_save_data(d);
    QCOMPARE(s.used_chain_ids.size(), 50000);
    QCOMPARE(s.used_chain_ids.at(1), QStringLiteral("id_7919"));
    QCOMPARE(QSet<QString>(s.used_chain_ids.cbegin(), s.used_chain_ids.cend()).size(), 50000);
  }

  // Only the name is stored, so the expected province and juris can come from nowhere but the
  // renaming itself.
  void legacy_names_and_retired_keys_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("juris");
    QTest::newRow("平阳府") << "平阳府" << "蒲州" << "山西" << "州";
    QTest::newRow("庆阳府") << "庆阳府" << "延庆道" << "陕西" << "府";
    QTest::newRow("鄜州") << "鄜州" << "宁州" << "陕西" << "州";
  }
  void legacy_names_and_retired_keys() {
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QString, juris);
    GameState s;
    QCborMap d;  // no char_id: not governing, so no repair replaces the city
    d[QStringLiteral("city")] = QCborMap{{QStringLiteral("name"), stored}, {QStringLiteral("renkou_val"), 5}};
    // The key marks a save that already knows carried effects, even when its map is empty. Without
    // it the migration shown in saves_before_carried_effects_are_fixed would change the city too.
    d[QStringLiteral("applied_carried_city_effects")] = QCborMap();
    s.load_save_data(d);
    QCOMPARE(s.city.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(s.city.value(QStringLiteral("province")).toString(), province);
    QCOMPARE(s.city.value(QStringLiteral("juris")).toString(), juris);
  }

  // The two values are added with no upper limit, so 70 and 60 give 130. The retired key
  // disappears, and attitudes the save lacks are filled with 50 until the five of att_keys are
  // there.
  void attitudes_fold_yanlu_into_qingyi_data() {
    QTest::addColumn<int>("yanlu");
    QTest::addColumn<int>("qingyi");
    QTest::addColumn<int>("expected");
    QTest::newRow("20+50") << 20 << 50 << 70;
    QTest::newRow("unclamped") << 70 << 60 << 130;
  }
  void attitudes_fold_yanlu_into_qingyi() {
    QFETCH(int, yanlu);
    QFETCH(int, qingyi);
    QFETCH(int, expected);
    GameState s;
    QCborMap d;
    d[QStringLiteral("attitudes")] = QCborMap{{QStringLiteral("yanlu"), yanlu}, {QStringLiteral("qingyi"), qingyi}};
    s.load_save_data(d);
    QCOMPARE(s.attitudes.value(QStringLiteral("qingyi")).toInteger(), expected);
    QVERIFY(!s.attitudes.contains(QStringLiteral("yanlu")));
    QCOMPARE(s.attitudes.value(QStringLiteral("minwang")).toInteger(), 50);
    QCOMPARE(s.attitudes.size(), 5);
  }

  void lists_are_converted_on_the_way_in() {
    GameState s;
    QCborMap d;
    d[QStringLiteral("private_caibo")] = 120;
    QCborArray rumors;
    // 35 ids, of which the newest 30 are kept with their repeats. The first five fall off the
    // front, so the list then begins with rc_5.
    for (int i = 0; i < 35; ++i) rumors.append(QStringLiteral("rc_%1").arg(i % 20));
    d[QStringLiteral("recent_rumor_card_ids")] = rumors;
    d[QStringLiteral("used_case_ids")] = QCborArray{QStringLiteral("cc_1"), QString(), QStringLiteral("cc_2"),
                                                    QStringLiteral("cc_1"), 7};
    QCborArray visitors;  // long enough to be kept distinct through a set
    for (int i = 0; i < 40; ++i) visitors.append(QStringLiteral("v_%1").arg(i % 20));
    d[QStringLiteral("used_month_visitors")] = visitors;
    // Reals are cut toward zero, so 2.7 becomes 2 and -0.5 becomes 0.
    d[QStringLiteral("month_cards_done")] = QCborArray{1.0, 2.7, -0.5};
    // This list keeps its empty string, while used_case_ids above drops empty entries and repeats.
    d[QStringLiteral("resolved_scheduled_visitors")] = QCborArray{QStringLiteral("v_a"), 3, QString()};
    // Spaces are trimmed before repeats are removed, so these two entries become one.
    d[QStringLiteral("guozuo_entries")] = QCborArray{QStringLiteral(" yuan_shadow "), QStringLiteral("yuan_shadow")};
    d[QStringLiteral("branch")] = QStringLiteral("keju");
    d[QStringLiteral("branch_index")] = -1;
    s.load_save_data(d);
    QCOMPARE(s.private_silver, 120);
    QCOMPARE(s.recent_rumor_card_ids.size(), 30);
    QCOMPARE(s.recent_rumor_card_ids.first(), QStringLiteral("rc_5"));
    QCOMPARE(s.used_case_ids, (QStringList{"cc_1", "cc_2", "7"}));
    QCOMPARE(s.used_month_visitors.size(), 20);
    QCOMPARE(s.used_month_visitors.first(), QStringLiteral("v_0"));
    QCOMPARE(s.used_month_visitors.last(), QStringLiteral("v_19"));
    QCOMPARE(s.month_cards_done, (QList<int>{1, 2, 0}));
    QCOMPARE(s.resolved_scheduled_visitors, (QStringList{"v_a", "3", ""}));
    QCOMPARE(s.guozuo_entries, QStringList{"yuan_shadow"});
    QCOMPARE(s.branch_index, 0);
  }

  // A city without renkou_val counts as legacy, and its stored grain is replaced: by the act
  // default of 12000 if the name is known, else by a general 8000. With renkou_val the stored 123
  // stays, and missing keys are filled in just for a city the acts know.
  void city_completion_data() {
    QTest::addColumn<int>("renkou");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("liangshi");  // what the stored 123 becomes
    QTest::addColumn<bool>("gains_missing");
    QTest::newRow("legacy act city") << 0 << "蒲州" << 12000 << true;
    QTest::newRow("current act city") << 777 << "蒲州" << 123 << true;
    QTest::newRow("legacy unknown") << 0 << "无名县" << 8000 << true;
    QTest::newRow("current unknown") << 777 << "无名县" << 123 << false;
  }
  void city_completion() {
    QFETCH(int, renkou);
    QFETCH(QString, name);
    QFETCH(int, liangshi);
    QFETCH(bool, gains_missing);
    GameState s;
    QCborMap d;
    QCborMap city{{QStringLiteral("name"), name}, {QStringLiteral("liangshi"), 123}};
    // A row value of 0 means that the key is left out, which is what marks the legacy form.
    if (renkou) city[QStringLiteral("renkou_val")] = renkou;
    d[QStringLiteral("city")] = city;
    d[QStringLiteral("applied_carried_city_effects")] = QCborMap();
    s.load_save_data(d);
    QCOMPARE(s.city.value(QStringLiteral("liangshi")).toInteger(), liangshi);
    QCOMPARE(s.city.contains(QStringLiteral("shangmao")), gains_missing);
    QCOMPARE(s.city.value(QStringLiteral("zhengji")).toInteger(), 0);
  }

  // By month 6 of year 2 the scheduled rewards are 40 and 60, which add up to the expected cap of
  // 100. The 500 of month 8 is still ahead and does not count. A save with schema 2 keeps 250 as
  // it is.
  void merit_of_old_saves_is_capped_data() {
    QTest::addColumn<int>("schema");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("old, above cap") << 0 << 250 << 100;
    QTest::newRow("old, below cap") << 0 << 80 << 80;
    QTest::newRow("current") << 2 << 250 << 250;
  }
  void merit_of_old_saves_is_capped() {
    QFETCH(int, schema);
    QFETCH(int, stored);
    QFETCH(int, expected);
    GameState s;
    QCborMap d = old_save();
    d[QStringLiteral("year")] = 2;
    d[QStringLiteral("month")] = 6;
    d[QStringLiteral("city")] = QCborMap{{QStringLiteral("name"), QStringLiteral("蓬莱县")},
                                         {QStringLiteral("province"), QStringLiteral("山东")},
                                         {QStringLiteral("juris"), QStringLiteral("县")},
                                         {QStringLiteral("renkou_val"), 40000},
                                         {QStringLiteral("zhengji"), stored}};
    d[QStringLiteral("applied_carried_city_effects")] = QCborMap();
    if (schema) d[QStringLiteral("governance_merit_schema")] = schema;
    s.load_save_data(d);
    QCOMPARE(s.city.value(QStringLiteral("zhengji")).toInteger(), expected);
    // The save holds no jinshi_year, so loading supplies it.
    QCOMPARE(s.jinshi_year, 1);
  }

  // A save without applied_carried_city_effects has its city value reduced and the carried part
  // noted apart: the act 1 default of 10 plus a carried 2 gives 12. The missing 30000 people and
  // 500 refugees are general values, as the bundle's own figures for this city are 42000 and 300.
  void saves_before_carried_effects_are_fixed() {
    GameState s;
    QCborMap d = old_save();
    d[QStringLiteral("char_id")] = QStringLiteral("jinshen");  // not governing: the city stays as migrated
    d[QStringLiteral("year")] = 1;
    d[QStringLiteral("city")] = QCborMap{{QStringLiteral("nongsang"), 35}};
    s.load_save_data(d);
    QCOMPARE(s.city.value(QStringLiteral("nongsang")).toInteger(), 12);
    QCOMPARE(s.applied_carried_city_effects.value(QStringLiteral("nongsang")).toInteger(), 2);
    QCOMPARE(s.city.value(QStringLiteral("name")).toString(), QStringLiteral("蓬莱县"));
    QCOMPARE(s.city.value(QStringLiteral("renkou_val")).toInteger(), 30000);
    QCOMPARE(s.city.value(QStringLiteral("liumin")).toInteger(), 500);
  }

  void a_city_of_another_act_is_replaced() {
    GameState s;
    QCborMap d = old_save();
    // Year 5 belongs to act 2, while the stored city is the one of act 1. The new city starts from
    // its own defaults, so the stored 5 grain does not carry over.
    d[QStringLiteral("year")] = 5;
    d[QStringLiteral("month")] = 3;
    d[QStringLiteral("city")] = QCborMap{{QStringLiteral("name"), QStringLiteral("蓬莱县")},
                                         {QStringLiteral("renkou_val"), 1234},
                                         {QStringLiteral("liangshi"), 5}};
    d[QStringLiteral("applied_carried_city_effects")] = QCborMap();
    d[QStringLiteral("governance_merit_schema")] = 2;
    s.load_save_data(d);
    QCOMPARE(s.city.value(QStringLiteral("name")).toString(), QStringLiteral("蒲州"));
    QCOMPARE(s.city.value(QStringLiteral("liangshi")).toInteger(), 12000);
  }
};

QTEST_GUILESS_MAIN(TestSaveData)
#include "test_save_data.moc"
