// Bad endings, the final ending and whether the story has run out.

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/records/rec.h"
#include "core/services/ending_service.h"
#include "core/services/event_service.h"
#include "test_support.h"

namespace {

// This bundle is small so that list lengths serve as end marks: two main events make current_event
// 2 the first index past the end, two zhongchen events do the same for branch_index 2, and the
// other branches run out at 1. The bifan and xinghuo events are both endings and differ in that
// only xinghuo's has choices. The order of att_keys matters too, because it decides which depleted
// attitude is reported first.
const char* kAll = R"({
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "endings": {"beijing_relief_beijing": {"id": "beijing_relief_beijing", "title": "勤王"},
              "beijing_relief_regency": {"id": "beijing_relief_regency", "title": "摄政"},
              "dumu_nandu": {"title": "督师南渡"}, "dongnan_tietong": {"title": "东南铁桶"},
              "bishan_jianshou": {"title": "避山坚守"}, "xinhuo_guming": {"title": "薪火孤明"},
              "bishangliangshan": {"title": "逼上梁山"}, "dongnanhubao": {"title": "东南互保"},
              "dumunanzhj": {"title": "督抚南直"}},
  "bad_endings": {"shengjuan": {"title": "天恩浩荡"}, "shengjuan_rebel": {"title": "拥兵见疑"},
                  "zhongguan": {"title": "诏狱"}, "minwang": {"title": "万家生啖"}, "qingyi": {"title": "青史"},
                  "tizhi": {"title": "油尽灯枯"}, "tizhi_prison": {"title": "狱底枯骨"},
                  "tizhi_war": {"title": "马革裹尸"}, "tizhi_rebel": {"title": "草莽残灯"},
                  "tizhi_warlord": {"title": "孤城灯灭"}},
  "events": [{"id": "e1"}, {"id": "e2"}],
  "branch_events": {"zhongchen": [{"id": "z0", "choices": [{"title": "a"}]}, {"id": "z1"}],
                    "bifan": [{"id": "b0", "isEnding": true}],
                    "xinghuo": [{"id": "x0", "isEnding": true, "choices": [{"title": "a"}]}],
                    "xiaoxiong": [{"id": "w0"}]}
})";

// An empty map gives an empty string here, so a comparison with a real title also fails when no
// ending came back at all.
QString title_of(const QCborMap& ending) { return ending.value(QStringLiteral("title")).toString(); }

}  // namespace

// The tests share s_ and the GameData singleton. Qt Test calls init() before each test function
// and again before each data row, so a test may change both freely without undoing it.
class TestEndings : public QObject {
  Q_OBJECT
  GameState s_;

  // The baseline must not trigger any bad ending by itself: the five attitudes and tizhi all start
  // above zero. Each test then lowers just the value it is about, so whatever ending appears comes
  // from that change.
  void fresh() {
    s_.reset();
    s_.attitudes = QCborMap{{QStringLiteral("shengjuan"), 45}, {QStringLiteral("zhongguan"), 30},
                            {QStringLiteral("qingyi"), 50},    {QStringLiteral("shishen"), 30},
                            {QStringLiteral("minwang"), 45}};
    s_.stats = QCborMap{{QStringLiteral("tizhi"), 40}, {QStringLiteral("lizheng"), 30}};
  }
  void set_att(const char* key, int v) { s_.attitudes[QString::fromLatin1(key)] = v; }

 private Q_SLOTS:
  // The bundle is loaded again each time because some tests replace it. If the load fails here, Qt
  // Test does not run the test function that follows.
  void init() {
    QVERIFY(test_support::load_bundle_json(kAll));
    fresh();
  }

  // The cut-off lies between main indexes 47 and 48. It does not depend on the length of the event
  // list, since the fixture holds only two events and index 47 still kills. The origin branch
  // suppresses the check even at index 0.
  void attitudes_kill_only_outside_the_end_game_data() {
    QTest::addColumn<int>("current_event");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("expected");
    QTest::newRow("index 47") << 47 << "" << "minwang";
    QTest::newRow("index 48") << 48 << "" << "";
    QTest::newRow("childhood branch") << 0 << "origin" << "";
  }
  void attitudes_kill_only_outside_the_end_game() {
    QFETCH(int, current_event);
    QFETCH(QString, branch);
    QFETCH(QString, expected);
    set_att("minwang", 0);
    s_.current_event = current_event;
    s_.branch = branch;
    QCOMPARE(EndingService::check_bad_ending(s_), expected);
  }

  // Two attitudes are depleted at once, and a negative value counts just like zero. zhongguan
  // stands before minwang in att_keys, so it wins although minwang was set first.
  void the_first_attitude_in_order_wins() {
    set_att("minwang", 0);
    set_att("zhongguan", -3);
    QCOMPARE(EndingService::check_bad_ending(s_), QStringLiteral("zhongguan"));
    QCOMPARE(title_of(EndingService::get_bad_ending_payload(s_)), QStringLiteral("诏狱"));
    s_.current_event = 2;  // the story is over, yet the bad ending comes first
    QCOMPARE(title_of(EndingService::determine_ending(s_)), QStringLiteral("诏狱"));
  }

  // Tags may repeat and the repeats count: one 军功 keeps the base ending, two switch to
  // shengjuan_rebel. A single 擅权 or 养寇自重 is enough.
  void favour_variants_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("id");
    QTest::newRow("none") << QStringList{} << "shengjuan";
    QTest::newRow("军功 once") << QStringList{"军功"} << "shengjuan";
    QTest::newRow("军功 twice") << QStringList{"军功", "军功"} << "shengjuan_rebel";
    QTest::newRow("擅权") << QStringList{"擅权"} << "shengjuan_rebel";
    QTest::newRow("地方坐大 twice") << QStringList{"地方坐大", "地方坐大"} << "shengjuan_rebel";
    QTest::newRow("养寇自重") << QStringList{"养寇自重"} << "shengjuan_rebel";
  }
  void favour_variants() {
    QFETCH(QStringList, tags);
    QFETCH(QString, id);
    set_att("shengjuan", 0);
    s_.tags = tags;
    QCOMPARE(EndingService::resolve_shengjuan_ending(s_), id);
    // The whole record is compared, not just its title, so the payload must be the catalogue entry
    // under the resolved id.
    QCOMPARE(EndingService::get_bad_ending_payload(s_),
             GameData::instance().bad_endings.value(id).toMap());
  }

  // The rows fix the precedence. Prison wins over the branch, so xiaoxiong in prison gives
  // tizhi_prison and not tizhi_warlord. With no branch, main index 50 gives tizhi_war, while keju
  // at index 3 has no variant and keeps the base id.
  void constitution_variants_data() {
    QTest::addColumn<bool>("prison");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("current_event");
    QTest::addColumn<QString>("id");
    QTest::newRow("prison beats branch") << true << "xiaoxiong" << 0 << "tizhi_prison";
    QTest::newRow("zhongchen") << false << "zhongchen" << 0 << "tizhi_war";
    QTest::newRow("xinghuo") << false << "xinghuo" << 0 << "tizhi_war";
    QTest::newRow("bifan") << false << "bifan" << 0 << "tizhi_rebel";
    QTest::newRow("xiaoxiong") << false << "xiaoxiong" << 0 << "tizhi_warlord";
    QTest::newRow("end game") << false << "" << 50 << "tizhi_war";
    QTest::newRow("plain") << false << "keju" << 3 << "tizhi";
  }
  void constitution_variants() {
    QFETCH(bool, prison);
    QFETCH(QString, branch);
    QFETCH(int, current_event);
    QFETCH(QString, id);
    s_.stats[QStringLiteral("tizhi")] = 0;
    s_.in_prison = prison;
    s_.branch = branch;
    s_.current_event = current_event;
    // The check reports the base key tizhi in every row, and the variant is chosen by a separate
    // call. The end game row also shows that the late main index which spares attitudes does not
    // spare this stat.
    QCOMPARE(EndingService::check_bad_ending(s_), QStringLiteral("tizhi"));
    QCOMPARE(EndingService::resolve_tizhi_ending(s_), id);
  }

  void a_missing_variant_falls_back_to_its_base() {
    QCborMap bundle = rec::read_json(kAll).value.toMap();
    QCborMap bad = bundle.value(QStringLiteral("bad_endings")).toMap();
    bad.remove(QStringLiteral("tizhi_war"));
    // Qt's maps are values, so bad is a copy and the removal reaches the bundle only through this
    // assignment.
    bundle[QStringLiteral("bad_endings")] = bad;
    // Going through QJsonObject sorts the object keys, which does no harm here because the order
    // that matters, att_keys, is an array.
    QVERIFY(test_support::load_bundle_json(QJsonDocument(bundle.toJsonObject()).toJson()));
    s_.stats[QStringLiteral("tizhi")] = 0;
    s_.branch = QStringLiteral("zhongchen");
    // The zhongchen branch asks for tizhi_war, which has just been removed, so the title must be
    // that of the plain tizhi entry.
    QCOMPARE(title_of(EndingService::get_bad_ending_payload(s_)), QStringLiteral("油尽灯枯"));
    s_.stats.remove(QStringLiteral("tizhi"));  // a run without the stat counts as alive
    QVERIFY(EndingService::get_bad_ending_payload(s_).isEmpty());
  }

  // The two questions differ. is_game_over() is already true on an ending event without choices,
  // but determine_ending() gives an empty map until branch_index has passed the last event; here
  // index 0 is still inside a list of one.
  void no_ending_while_a_branch_has_events_left() {
    s_.branch = QStringLiteral("bifan");
    s_.branch_index = 0;  // an ending event without options, but the list is not run out
    QVERIFY(s_.is_game_over());
    QVERIFY(EndingService::determine_ending(s_).isEmpty());
  }

  // Four entries open this route and three do not. On the route, a last choice that is itself an
  // ending id selects that ending, and any other choice gives beijing_relief_beijing.
  void dynasty_fortune_route_in_zhongchen_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("last_choice");
    QTest::addColumn<QString>("title");
    QTest::newRow("regency") << 4 << "beijing_relief_regency" << "摄政";
    QTest::newRow("no ending id") << 4 << "hold_the_gate" << "勤王";
    QTest::newRow("three entries") << 3 << "beijing_relief_regency" << "督师南渡";
  }
  void dynasty_fortune_route_in_zhongchen() {
    QFETCH(int, entries);
    QFETCH(QString, last_choice);
    QFETCH(QString, title);
    for (int i = 0; i < entries; ++i) s_.add_guozuo_entry(QStringLiteral("g%1").arg(i));
    s_.branch = QStringLiteral("zhongchen");
    // Index 2 equals the length of the zhongchen list, so the branch has run out and an ending is
    // due.
    s_.branch_index = 2;
    s_.last_branch_choice = last_choice;
    QCOMPARE(title_of(EndingService::determine_ending(s_)), title);
  }

  // Each of these branches holds one event, so index 1 is past its end. No fortune entries are
  // added, which leaves the branch name to decide the title.
  void branch_fallbacks_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("xiaoxiong") << "xiaoxiong" << 1 << "东南铁桶";
    QTest::newRow("bifan") << "bifan" << 1 << "避山坚守";
    QTest::newRow("xinghuo") << "xinghuo" << 1 << "薪火孤明";
  }
  void branch_fallbacks() {
    QFETCH(QString, branch);
    QFETCH(int, index);
    QFETCH(QString, title);
    s_.branch = branch;
    s_.branch_index = index;
    QCOMPARE(title_of(EndingService::determine_ending(s_)), title);
  }

  // The sj, mw and lz columns go to shengjuan, minwang and lizheng. A row has to keep all
  // attitudes and tizhi above zero, or a bad ending would come back in place of the one under
  // test.
  void threshold_rows_data() {
    QTest::addColumn<int>("sj");
    QTest::addColumn<int>("mw");
    QTest::addColumn<int>("lz");
    QTest::addColumn<int>("silver");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<int>("nongsang");
    QTest::addColumn<QString>("title");
    QTest::newRow("row 1") << 35 << 62 << 30 << 0 << QStringList{"擅权"} << 0 << "逼上梁山";
    QTest::newRow("row 2") << 55 << 30 << 40 << 40 << QStringList{"地方坐大", "地方坐大"} << 0 << "东南互保";
    QTest::newRow("row 3") << 55 << 50 << 35 << 0 << QStringList{"薯册救荒"} << 3 << "东南互保";
    // Only nongsang differs from the row above. At 3 the tag leads to 东南互保; at 2 that rule no
    // longer applies and the result drops to 督抚南直.
    QTest::newRow("row 3 needs grain or farms") << 55 << 50 << 35 << 0 << QStringList{"薯册救荒"} << 2 << "督抚南直";
    QTest::newRow("row 4") << 55 << 30 << 30 << 0 << QStringList{} << 0 << "督抚南直";
    QTest::newRow("row 5") << 45 << 55 << 30 << 0 << QStringList{} << 0 << "逼上梁山";
    QTest::newRow("row 6") << 30 << 30 << 45 << 0 << QStringList{} << 0 << "东南互保";
    QTest::newRow("row 7") << 30 << 30 << 30 << 0 << QStringList{} << 0 << "督抚南直";
  }
  void threshold_rows() {
    QFETCH(int, sj);
    QFETCH(int, mw);
    QFETCH(int, lz);
    QFETCH(int, silver);
    QFETCH(QStringList, tags);
    QFETCH(int, nongsang);
    QFETCH(QString, title);
    set_att("shengjuan", sj);
    set_att("minwang", mw);
    s_.stats[QStringLiteral("lizheng")] = lz;
    s_.private_silver = silver;
    s_.tags = tags;
    // Zero is not written, so those rows keep what reset() left in city and do not store an
    // explicit 0.
    if (nongsang) s_.city[QStringLiteral("nongsang")] = nongsang;
    s_.current_event = 2;
    QVERIFY(s_.is_game_over());
    QCOMPARE(title_of(EndingService::determine_ending(s_)), title);
  }

  // With nothing to look up, the service still returns a filled record. That keeps it distinct
  // from the empty map that means no ending is due yet.
  void an_empty_catalogue_gives_the_built_in_ending() {
    QVERIFY(test_support::load_bundle_json("{}"));
    const QCborMap e = EndingService::determine_ending(s_);
    QCOMPARE(title_of(e), QStringLiteral("未知结局"));
    QCOMPARE(e.value(QStringLiteral("narrative")).toString(), QStringLiteral("你的故事还没有写完。"));
    QCOMPARE(e.value(QStringLiteral("badge")).toString(), QStringLiteral("终局"));
  }

  // Branch rows leave main at 0, short of the two main events, so a true result there can come
  // only from the branch. An index equal to the length is over, while a negative index or an
  // unknown branch name is not.
  void story_exhausted_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("main");
    QTest::addColumn<bool>("over");
    QTest::newRow("main line left") << "" << 0 << 1 << false;
    QTest::newRow("main line done") << "" << 0 << 2 << true;
    QTest::newRow("index at length") << "zhongchen" << 2 << 0 << true;
    QTest::newRow("negative index") << "zhongchen" << -1 << 0 << false;
    QTest::newRow("unknown branch") << "nowhere" << 5 << 0 << false;
    QTest::newRow("ending with choices") << "xinghuo" << 0 << 0 << false;
    QTest::newRow("ending without choices") << "bifan" << 0 << 0 << true;
  }
  void story_exhausted() {
    QFETCH(QString, branch);
    QFETCH(int, index);
    QFETCH(int, main);
    QFETCH(bool, over);
    s_.branch = branch;
    s_.branch_index = index;
    s_.current_event = main;
    QCOMPARE(s_.is_game_over(), over);
  }
};

QTEST_GUILESS_MAIN(TestEndings)
#include "test_endings.moc"
