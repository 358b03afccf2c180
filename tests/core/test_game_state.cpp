// The run record: reset, starting a run, and the small rules beside it.

#include <QSignalSpy>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/rng.h"
#include "test_support.h"

namespace {

// The three origins differ where the rules differ. hanmen has a second stats map and a second
// silver, jinshen a second silver without second stats, and other has a single stat and no silver.
// keju needs five events because a zhaolan run opens at index 4, and the year on k4 decides the
// age written into its first chronicle entry. t_noname has no name, so its id has to serve as the
// tag.
const QByteArray kBundle = R"({
  "characters": {
    "hanmen": {"id": "hanmen", "name": "寒门", "route": "地方线",
               "stats": {"wentao": 98, "wulue": 6, "lizheng": 6, "tizhi": 40},
               "stats_zhaolan": {"wentao": 58, "wulue": 28, "lizheng": 42.0, "tizhi": 48},
               "initial_private_silver": 5, "initial_private_silver_zhaolan": 30},
    "jinshen": {"id": "jinshen", "name": "缙绅", "route": "户部线",
                "stats": {"wentao": 98, "wulue": 10, "lizheng": 20, "tizhi": 30},
                "initial_private_silver": 200, "initial_private_silver_zhaolan": 900},
    "other": {"id": "other", "name": "别", "route": "x", "stats": {"wentao": 1}}
  },
  "traits": {
    "t_strong": {"name": "健壮", "effects": {"tizhi": 70, "minwang": 10}},
    "t_noname": {"effects": {"wulue": -50}}
  },
  "branch_events": {"origin": [{"id": "o0"}], "keju": [{"id": "k0"}, {"id": "k1"}, {"id": "k2"}, {"id": "k3"}, {"id": "k4", "year": 3}]}
})";

}  // namespace

// Qt Test runs init() before every slot and every data row, and feeds a slot from the one with the
// same name plus _data. The GameState objects are local to their slot, while the loaded bundle,
// Rng, FrameScheduler and the talisman source are shared by the whole process, so a test has to
// set up the shared state it depends on.
class TestGameState : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    // A QVERIFY that fails in init() makes Qt Test skip the test function, so no test runs against
    // content left by an earlier load.
    QVERIFY(test_support::load_bundle_json(kBundle));
    // The source is static, so the count of 3 set by talisman_bonus_only_for_hanmen would outlive
    // that test. Zero leaves hanmen's wentao at the bundle's 98.
    GameState::kuixing_fu_count_source() = [] { return 0; };
  }

  // Failure still has an effect: the run is cleared before the call returns false, and no
  // state_changed goes out. Timeline and difficulty, set before the call, stay, so the player's
  // choice survives a bad origin id.
  void unknown_origin_leaves_a_reset_run() {
    GameState s;
    s.selected_timeline = QStringLiteral("zhaolan");
    s.difficulty = QStringLiteral("simple");
    s.tags << QStringLiteral("old");
    QSignalSpy changed(&s, &GameState::state_changed);
    // Has to exist before init_character runs, because the message naming the id is expected
    // during that call.
    test_support::LogCapture log;
    QVERIFY(!s.init_character(QStringLiteral("nobody")));
    QVERIFY(log.contains(QStringLiteral("nobody")));
    QCOMPARE(changed.count(), 0);
    QVERIFY(s.tags.isEmpty());
    QVERIFY(s.branch.isEmpty());
    QVERIFY(s.char_id.isEmpty());
    QCOMPARE(s.selected_timeline, QStringLiteral("zhaolan"));
    QCOMPARE(s.difficulty, QStringLiteral("simple"));
  }

  void timelines_pick_stats_and_silver_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("timeline");
    QTest::addColumn<int>("wentao");
    QTest::addColumn<int>("silver");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("index");
    QTest::newRow("hanmen wanli") << "hanmen" << "wanli" << 98 << 5 << "origin" << 0;
    // A zhaolan run reads stats_zhaolan (58, not 98) and the zhaolan silver (30, not 5), and opens
    // in keju at index 4 instead of origin at 0.
    QTest::newRow("hanmen zhaolan") << "hanmen" << "zhaolan" << 58 << 30 << "keju" << 4;
    // No stats_zhaolan: ordinary stats and ordinary silver, even with a zhaolan silver.
    QTest::newRow("jinshen zhaolan") << "jinshen" << "zhaolan" << 98 << 200 << "keju" << 4;
  }
  void timelines_pick_stats_and_silver() {
    QFETCH(QString, origin);
    QFETCH(QString, timeline);
    QFETCH(int, wentao);
    QFETCH(int, silver);
    QFETCH(QString, branch);
    QFETCH(int, index);
    GameState s;
    s.selected_timeline = timeline;
    QSignalSpy changed(&s, &GameState::state_changed);
    QVERIFY(s.init_character(origin));
    // A lower bound, so init_character is free to emit more than once while it fills the run.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(s.stats.value(QStringLiteral("wentao")).toInteger(), wentao);
    QCOMPARE(s.private_silver, silver);
    QCOMPARE(s.branch, branch);
    QCOMPARE(s.branch_index, index);
    QCOMPARE(s.selected_timeline, timeline);
    QCOMPARE(s._base_age, timeline == QLatin1String("zhaolan") ? 26 : 1);
    QCOMPARE(s.keju_status, QString(timeline == QLatin1String("zhaolan") ? "gongshi" : "none"));
    // lizheng stands as 42.0 in stats_zhaolan. toInteger() would also convert a stored double, so
    // the type is checked separately: isInteger() is false for a QCborValue holding a double, even
    // a whole one.
    QVERIFY(s.stats.value(QStringLiteral("lizheng")).isInteger());
  }

  // One GameState is started three times, so shishen going 30, 75, 50 also shows that no attitude
  // lingers from the origin before. The bundle holds no attitudes; these figures come from the
  // game code.
  void attitudes_start_by_origin() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    QCOMPARE(s.attitudes.value(QStringLiteral("shengjuan")).toInteger(), 50);
    QCOMPARE(s.attitudes.value(QStringLiteral("zhongguan")).toInteger(), 30);
    QCOMPARE(s.attitudes.value(QStringLiteral("qingyi")).toInteger(), 50);
    QCOMPARE(s.attitudes.value(QStringLiteral("shishen")).toInteger(), 30);
    QCOMPARE(s.attitudes.value(QStringLiteral("minwang")).toInteger(), 50);
    QVERIFY(s.init_character(QStringLiteral("jinshen")));
    QCOMPARE(s.attitudes.value(QStringLiteral("shishen")).toInteger(), 75);
    QVERIFY(s.init_character(QStringLiteral("other")));
    QCOMPARE(s.attitudes.value(QStringLiteral("shishen")).toInteger(), 50);
  }

  void talisman_bonus_only_for_hanmen() {
    GameState::kuixing_fu_count_source() = [] { return 3; };
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    // Three talismans lift 98 to 100, which is also where the trait test sees a stat stop. jinshen
    // starts from the same 98 with the same count and stays there.
    QCOMPARE(s.stats.value(QStringLiteral("wentao")).toInteger(), 100);
    QVERIFY(s.init_character(QStringLiteral("jinshen")));
    QCOMPARE(s.stats.value(QStringLiteral("wentao")).toInteger(), 98);
  }

  void traits_change_only_known_stats() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen"),
                             {QStringLiteral("t_strong"), QStringLiteral("unknown"), QStringLiteral("t_noname")}));
    // An unknown trait id leaves no tag, and a trait without a name is tagged with its id.
    QCOMPARE(s.tags, (QStringList{QStringLiteral("健壮"), QStringLiteral("t_noname")}));
    // Stats are held within 0 to 100: tizhi 40 + 70 = 110 is stored as 100, and wulue 6 - 50 = -44
    // as 0.
    QCOMPARE(s.stats.value(QStringLiteral("tizhi")).toInteger(), 100);
    QCOMPARE(s.stats.value(QStringLiteral("wulue")).toInteger(), 0);
    // minwang is an attitude, not a stat. The trait's +10 must neither create a stat of that name
    // nor move the attitude from 50.
    QVERIFY(!s.stats.contains(QStringLiteral("minwang")));
    QCOMPARE(s.attitudes.value(QStringLiteral("minwang")).toInteger(), 50);
  }

  void run_start_records_its_marker_at_the_opening_event_data() {
    QTest::addColumn<QString>("timeline");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("age");
    QTest::newRow("wanli") << "wanli" << "start_origin" << 1;
    // keju index 4 is dated year 3: age 26 + 2, seen only once the branch is entered.
    QTest::newRow("zhaolan") << "zhaolan" << "start_zhaolan" << 28;
  }
  void run_start_records_its_marker_at_the_opening_event() {
    QFETCH(QString, timeline);
    QFETCH(QString, marker);
    QFETCH(int, age);
    GameState s;
    s.selected_timeline = timeline;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    // Exactly one entry: init_character writes the start marker itself and adds nothing else to
    // the chronicle.
    QCOMPARE(s.life_chronicle_entries.size(), 1);
    const QCborMap entry = s.life_chronicle_entries.at(0).toMap();
    QCOMPARE(entry.value(QStringLiteral("id")).toString(), marker);
    QCOMPARE(entry.value(QStringLiteral("age")).toInteger(), age);
  }

  void chronicle_keeps_the_first_entry_of_an_id() {
    GameState s;
    s.life_chronicle_entries.append(QStringLiteral("seen"));  // not a map: never a match
    s.record_life_marker(QStringLiteral("seen"));
    // Moving the turn makes an overwrite visible: the entry kept for the id must still say turn 1.
    s.turn = 5;
    s.record_life_marker(QStringLiteral("seen"));
    s.record_life_marker(QString());  // empty id: dropped
    QCOMPARE(s.life_chronicle_entries.size(), 2);
    QCOMPARE(s.life_chronicle_entries.at(1).toMap().value(QStringLiteral("turn")).toInteger(), 1);

    const QCborMap event{{QStringLiteral("id"), QStringLiteral("e1")}};
    const QCborMap choice{{QStringLiteral("id"), QStringLiteral("c1")}, {QStringLiteral("title"), QStringLiteral("应")}};
    s.record_life_choice(event, choice, 0);
    s.record_life_choice(event, choice, 0);  // the same choice at the same moment
    // Two entries stood before, the bare string and the marker, so the repeated choice added just
    // one.
    QCOMPARE(s.life_chronicle_entries.size(), 3);
    s.turn = 6;
    s.record_life_choice(event, choice, 0);  // a later turn is a new entry
    QCOMPARE(s.life_chronicle_entries.size(), 4);
  }

  // Several fields do not go back to zero: turn returns to 1, last_riot_turn to -99, _base_age to
  // 20 and current_month_card_index to -1. Starting as hanmen first set _base_age to 1, so the 20
  // proves a real reset. Markers live through it.
  void reset_clears_run_fields_but_not_markers() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    s.jinshi_year = 3;
    s.last_grain_shortage_report[QStringLiteral("tier")] = 2;
    s.turn = 40;
    s.last_riot_turn = 7;
    s.set_marker(QStringLiteral("act_transition_shown_12"), true);
    s.reset();
    QCOMPARE(s.jinshi_year, 0);
    QVERIFY(s.last_grain_shortage_report.isEmpty());
    QCOMPARE(s.turn, 1);
    QCOMPARE(s.last_riot_turn, -99);
    QCOMPARE(s._base_age, 20);
    QCOMPARE(s.current_month_card_index, -1);
    QVERIFY(s.has_marker(QStringLiteral("act_transition_shown_12")));
  }

  void guozuo_entries_are_trimmed_and_distinct() {
    GameState s;
    // Blanks and tabs are stripped before the entry is compared and stored, so the plain spelling
    // below counts as a duplicate. The return value tells whether something was added.
    QVERIFY(s.add_guozuo_entry(QStringLiteral("  yuan_shadow \t")));
    QCOMPARE(s.guozuo_entries, QStringList{QStringLiteral("yuan_shadow")});
    QVERIFY(!s.add_guozuo_entry(QStringLiteral("yuan_shadow")));
    QVERIFY(!s.add_guozuo_entry(QStringLiteral("   ")));
    QCOMPARE(s.get_guozuo_count(), 1);
  }

  void dezheng_mandate_needs_all_five() {
    GameState s;
    // Four mandate items and one stray make five items in the bag but a count of four, so the
    // length of the list cannot stand in for the rule.
    s.items = GameState::DEZHENG_ITEM_IDS().mid(0, 4);
    s.items << QStringLiteral("zhao_dao");
    QCOMPARE(s.get_dezheng_item_count(), 4);
    QVERIFY(!s.has_dezheng_mandate());
    s.items << GameState::DEZHENG_ITEM_IDS().at(4);
    QVERIFY(s.has_dezheng_mandate());
  }

  void age_rule_data() {
    QTest::addColumn<int>("era_year");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("age");
    // A year such as 1610 is taken as a calendar year and outranks branch, index and base: 1610 -
    // 1602 = 8. By the same sum 1601 gives -1, which is raised to 1.
    QTest::newRow("calendar year") << 1610 << "origin" << 3 << 1 << 8;
    QTest::newRow("calendar floor") << 1601 << "" << 0 << 20 << 1;
    // A branch name starting with origin counts one year per event: index 6 gives 7, whatever the
    // base.
    QTest::newRow("origin branch") << 1 << "origin_detour" << 6 << 1 << 7;
    // Elsewhere the first era year is the base age itself, so 26 + 4 - 1 = 29 and the index plays
    // no part. Year 0 adds nothing and takes nothing off: 25 stays 25.
    QTest::newRow("base plus years") << 4 << "keju" << 2 << 26 << 29;
    QTest::newRow("before the era") << 0 << "" << 0 << 25 << 25;
  }
  void age_rule() {
    QFETCH(int, era_year);
    QFETCH(QString, branch);
    QFETCH(int, index);
    QFETCH(int, base);
    QFETCH(int, age);
    QCOMPARE(GameState::age_for(era_year, branch, index, base), age);
  }

  void rng_is_seeded_scripted_and_counted() {
    Rng& rng = Rng::instance();
    rng.seed(7);
    rng.reset_draws();
    // The order of calls matters. After the same seed the same calls must come in the same order
    // to give the same values, as both use up draws from one sequence.
    const double a = rng.randf();
    const qint64 b = rng.randi_range(1, 6);
    QCOMPARE(rng.draws(), quint64(2));
    rng.seed(7);
    QCOMPARE(rng.randf(), a);
    QCOMPARE(rng.randi_range(1, 6), b);
    // Scripted values replace random ones and are scaled to the range asked for: over the ten
    // values 0 to 9, 0.0 gives 0 and 0.999 gives 9, so both ends can be reached.
    rng.set_script({0.0, 0.999, 0.5});
    QCOMPARE(rng.randi_range(0, 9), qint64(0));
    QCOMPARE(rng.randi_range(0, 9), qint64(9));
    QCOMPARE(rng.randf(), 0.5);
    QCOMPARE(rng.script_left(), 0);
    QList<int> list{1, 2, 3, 4, 5};
    rng.seed(11);
    rng.reset_draws();
    rng.shuffle(list);
    // Shuffling five elements costs four draws, as the last one left has nowhere to go. Tests that
    // count draws or script values depend on this number.
    QCOMPARE(rng.draws(), quint64(4));
    QList<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, (QList<int>{1, 2, 3, 4, 5}));
  }

  // Calls queued during a flush run in that same flush, but behind those already waiting: a, b,
  // then c. The lambdas hold references to locals, so the flush has to happen before the slot
  // returns.
  void deferred_calls_run_at_the_end_of_the_frame() {
    QStringList order;
    // On the heap so that it can be destroyed between defer and flush; its call must then be
    // dropped. A null context ties the call to no object, so that one runs.
    auto* gone = new QObject;
    QObject keep;
    FrameScheduler::defer(&keep, [&] {
      order << "a";
      FrameScheduler::defer(&keep, [&] { order << "c"; });
    });
    FrameScheduler::defer(gone, [&] { order << "dropped"; });
    FrameScheduler::defer(nullptr, [&] { order << "b"; });
    delete gone;
    QVERIFY(order.isEmpty());
    FrameScheduler::instance().flush();
    QCOMPARE(order, (QStringList{"a", "b", "c"}));
    QCOMPARE(FrameScheduler::instance().pending(), 0);
  }
};

// Builds a main() around QCoreApplication, so no display is needed. The .moc file is included
// after the class because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestGameState)
#include "test_game_state.moc"
