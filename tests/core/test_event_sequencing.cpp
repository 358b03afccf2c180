// Branch routing, variant picks, the stateless current event, the act of a
// year and the governance calendar labels.

#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "test_support.h"

namespace {

// zhongchen lists its routed events after index 8 so that an indexed read and a
// routed read never give the same id by accident.
const QByteArray kBundle = R"({
  "events": [{"id": "m0", "year": 3}, {"id": "m1"}],
  "prison_events": [{"id": "p0"}, {"id": "p1"}],
  "rush_event": {"id": "rush", "narrative": "急行", "narrative_variants": ["甲", "乙"]},
  "month_names": ["正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"],
  "act_config": {"1": {"title": "第一卷", "startYear": 1, "endYear": 3},
                 "2": {"startYear": 4, "endYear": 6}},
  "branch_events": {
    "zhongchen": [
      {"id": "z0"}, {"id": "z1"}, {"id": "z2"}, {"id": "z3"}, {"id": "z4"}, {"id": "z5"}, {"id": "z6"},
      {"id": "z7"},
      {"id": "z8", "narrative": "原文", "narrative_variants": ["变一", "变二", "变三"]},
      {"id": "e5_8_guozuo_relief", "narrative": "解围", "narrative_variants": ["x", "y"]},
      {"id": "e5_9_guozuo_after_relief"},
      {"id": "e5_9_guozuo_after_relief_post"},
      {"id": "e5_10_beijing_marquis_offer"},
      {"id": "e5_10_dezheng_mandate"},
      {"id": "e5_11_dezheng_mandate_gather"},
      {"id": "e5_10_beijing_regent_offer"}
    ],
    "side": [
      {"id": "s0", "narrative": "原", "narrative_variants": [],
       "speakerLine": "说", "speakerLine_variants": ["说一", "说二"],
       "focusLine": "看", "focusLine_variants": ["看一", "看二", "看三"]},
      {"id": "s1", "title": "无变"}
    ]
  }
})";

}  // namespace

// There is no state member here; each test builds its own GameState. What the tests do share are
// the GameData and Rng singletons, which init() puts back before every test function and data row.
class TestEventSequencing : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    // Scripted values left over from an earlier test would otherwise decide the picks in the next
    // one. Tests that count draws compare the counter with an earlier reading, so its absolute
    // value does not matter.
    Rng::instance().clear_script();
  }

  // Each row gives a position in the zhongchen list, the tags held and the last branch choice.
  // Some positions are routed by tags or by that choice to an event found by id; otherwise the
  // event at the index is returned. The last choice lives in GameState, so rows without state show
  // what happens when the router cannot see it.
  void zhongchen_routing_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("last_choice");
    QTest::addColumn<bool>("with_state");
    QTest::addColumn<QString>("expected");  // empty: the empty record
    const QStringList rush = {"倾巢北上", "轻装急进"};
    // Both rush tags are present as well, so this row also shows that the relief choice is looked
    // at before the rush rule.
    QTest::newRow("2 relief with state") << 2 << rush << "guozuo_echo_relief" << true << "e5_8_guozuo_relief";
    QTest::newRow("2 relief without state is rush") << 2 << rush << "guozuo_echo_relief" << false << "rush";
    // The rush event needs both tags. With one of them the routing does not apply and the plain
    // event at index 2 is returned.
    QTest::newRow("2 one rush tag") << 2 << QStringList{"倾巢北上"} << "" << true << "z2";
    // The event this route asks for is not in the fixture's list. The result is the empty record:
    // the router neither goes back to z3 nor tries the 北京解围 route, although that tag is held too.
    QTest::newRow("3 regency missing from list") << 3 << QStringList{"摄政监国", "北京解围"} << "" << true << "";
    QTest::newRow("3 relieved") << 3 << QStringList{"北京解围"} << "" << true << "e5_9_guozuo_after_relief";
    // With 摄政监国 the events come one position later than with 北京解围. What the relieved run sees at 3
    // and 4, the regency run sees at 4 and 5.
    QTest::newRow("4 regency") << 4 << QStringList{"摄政监国"} << "" << true << "e5_9_guozuo_after_relief";
    QTest::newRow("4 relieved") << 4 << QStringList{"北京解围"} << "" << true << "e5_9_guozuo_after_relief_post";
    QTest::newRow("5 regency first") << 5 << QStringList{"摄政监国", "广济桥夜议"} << "beijing_marquis_pending"
                                     << true << "e5_9_guozuo_after_relief_post";
    QTest::newRow("5 marquis with state") << 5 << QStringList{"广济桥夜议"} << "beijing_marquis_pending" << true
                                          << "e5_10_beijing_marquis_offer";
    // The pending marquis choice cannot be seen without the state, so the 广济桥夜议 tag alone leads to
    // the mandate event.
    QTest::newRow("5 marquis without state") << 5 << QStringList{"广济桥夜议"} << "beijing_marquis_pending" << false
                                             << "e5_10_dezheng_mandate";
    // The precedence at index 6 is the reverse of that at index 5: here 摄政监国 is held too, but the
    // oath tag is tested first.
    QTest::newRow("6 oath before regency") << 6 << QStringList{"摄政监国", "广济桥德政起誓"} << "" << true
                                           << "e5_11_dezheng_mandate_gather";
    QTest::newRow("6 regency") << 6 << QStringList{"摄政监国"} << "" << true << "e5_10_beijing_regent_offer";
    QTest::newRow("7 night council") << 7 << QStringList{"广济桥夜议"} << "" << true << "e5_10_dezheng_mandate";
    QTest::newRow("7 no tag") << 7 << QStringList{} << "" << true << "z7";
    // Both tags would route at earlier positions. From index 8 the list is read directly, which is
    // why the fixture can keep its routed events behind that point.
    QTest::newRow("8 not routed") << 8 << QStringList{"摄政监国", "广济桥夜议"} << "" << true << "z8";
    // The fixture list has nine z events and seven routed ones, so 16 is the first index past its
    // end.
    QTest::newRow("past the end") << 16 << QStringList{} << "" << true << "";
    QTest::newRow("negative") << -1 << QStringList{} << "" << true << "";
  }
  void zhongchen_routing() {
    QFETCH(int, index);
    QFETCH(QStringList, tags);
    QFETCH(QString, last_choice);
    QFETCH(bool, with_state);
    QFETCH(QString, expected);
    GameState s;
    s.last_branch_choice = last_choice;
    const QString z = QStringLiteral("zhongchen");
    // The two overloads differ in whether the state is passed. Only the first can route on
    // last_branch_choice.
    const QCborMap ev = with_state ? EventService::get_branch_event(z, index, tags, s)
                                   : EventService::get_branch_event(z, index, tags);
    // An empty record has no id and reads as an empty string, so an empty expected value matches
    // it. Variant picks change texts and not ids, so the unscripted draw at z8 cannot disturb this
    // check.
    QCOMPARE(ev.value(QStringLiteral("id")).toString(), expected);
    // The draw-free form routes the same way (it always has the state).
    if (with_state)
      QCOMPARE(EventService::get_branch_event_no_variants(z, index, tags, s).value(QStringLiteral("id")).toString(),
               expected);
  }

  // The tag 摄政监国 would matter on zhongchen, but on side the index alone decides. An unknown branch
  // name gives an empty record.
  void routing_is_only_for_zhongchen() {
    GameState s;
    const QCborMap ev = EventService::get_branch_event(QStringLiteral("side"), 1, {"摄政监国"}, s);
    QCOMPARE(ev.value(QStringLiteral("id")).toString(), QStringLiteral("s1"));
    QVERIFY(EventService::get_branch_event(QStringLiteral("nobranch"), 0, {}).isEmpty());
  }

  void variants_are_picked_per_key_and_per_call() {
    // side 0: narrative variants empty (kept), speakerLine two, focusLine three.
    Rng::instance().set_script({0.9, 0.0});
    // The counter is read after the script is set, so the difference covers exactly the one call
    // below.
    const quint64 before = Rng::instance().draws();
    QCborMap ev = EventService::get_branch_event(QStringLiteral("side"), 0, {});
    // Two draws for three variant lists: the empty narrative list takes none and keeps its base
    // text. If it did take one, the scripted values would shift to the wrong keys.
    QCOMPARE(Rng::instance().draws() - before, 2u);
    QCOMPARE(ev.value(QStringLiteral("narrative")).toString(), QStringLiteral("原"));
    // The picks fit the whole part of value times count, taken for speakerLine first and focusLine
    // second. 0.9 × 2 = 1.8 gives index 1, and 0.0 × 3 = 0 gives index 0.
    QCOMPARE(ev.value(QStringLiteral("speakerLine")).toString(), QStringLiteral("说二"));
    QCOMPARE(ev.value(QStringLiteral("focusLine")).toString(), QStringLiteral("看一"));
    // The second call must pick afresh and not reuse the first result. Now 0.0 × 2 gives index 0
    // and 0.7 × 3 = 2.1 gives index 2.
    Rng::instance().set_script({0.0, 0.7});
    ev = EventService::get_branch_event(QStringLiteral("side"), 0, {});
    QCOMPARE(ev.value(QStringLiteral("speakerLine")).toString(), QStringLiteral("说一"));
    QCOMPARE(ev.value(QStringLiteral("focusLine")).toString(), QStringLiteral("看三"));
    // The catalogue keeps its own text.
    QCOMPARE(GameData::instance().branch(QStringLiteral("side")).at(0).toMap().value(QStringLiteral("speakerLine")),
             QCborValue(QStringLiteral("说")));
  }

  // The relief, rush and z8 records all carry variant lists, yet none of these three reads may use
  // them. A routed event keeps its base narrative even through the call that normally picks, which
  // matters because an extra draw would shift every later random result.
  void routed_and_draw_free_events_draw_nothing() {
    GameState s;
    s.last_branch_choice = QStringLiteral("guozuo_echo_relief");
    const quint64 before = Rng::instance().draws();
    const QCborMap relief = EventService::get_branch_event(QStringLiteral("zhongchen"), 2, {}, s);
    QCOMPARE(relief.value(QStringLiteral("narrative")).toString(), QStringLiteral("解围"));
    // This overload does not receive s, so the relief choice set above cannot take over and the
    // two tags lead to the rush event.
    const QCborMap rush = EventService::get_branch_event(QStringLiteral("zhongchen"), 2, {"倾巢北上", "轻装急进"});
    QCOMPARE(rush.value(QStringLiteral("narrative")).toString(), QStringLiteral("急行"));
    const QCborMap plain = EventService::get_branch_event_no_variants(QStringLiteral("zhongchen"), 8, {}, s);
    QCOMPARE(plain.value(QStringLiteral("narrative")).toString(), QStringLiteral("原文"));
    QCOMPARE(Rng::instance().draws(), before);
    // The plain read of the same place draws once.
    EventService::get_branch_event(QStringLiteral("zhongchen"), 8, {}, s);
    // z8 has a single variant list, hence exactly one draw.
    QCOMPARE(Rng::instance().draws(), before + 1);
  }

  void find_by_id() {
    QCOMPARE(EventService::_find_branch_event_by_id(QStringLiteral("zhongchen"), QStringLiteral("z3"))
                 .value(QStringLiteral("id"))
                 .toString(),
             QStringLiteral("z3"));
    QVERIFY(EventService::_find_branch_event_by_id(QStringLiteral("zhongchen"), QStringLiteral("nope")).isEmpty());
    QVERIFY(EventService::_find_branch_event_by_id(QStringLiteral("nobranch"), QStringLiteral("z3")).isEmpty());
  }

  // The order is prison, then branch, then main line, and the first that applies is final. A
  // prison index past the end gives the empty record even though side 1 would have offered s1, and
  // a branch past its end does not fall through to m0.
  void stateless_current_event_data() {
    QTest::addColumn<bool>("in_prison");
    QTest::addColumn<int>("prison_index");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("branch_index");
    QTest::addColumn<int>("main_index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("prison") << true << 1 << "side" << 1 << 0 << "p1";
    QTest::newRow("prison past end, nothing else consulted") << true << 2 << "side" << 1 << 0 << "";
    QTest::newRow("prison before start") << true << -1 << "" << 0 << 0 << "";
    QTest::newRow("branch") << false << 0 << "side" << 1 << 0 << "s1";
    QTest::newRow("branch past end") << false << 0 << "side" << 5 << 0 << "";
    QTest::newRow("main line") << false << 0 << "" << 0 << 1 << "m1";
    QTest::newRow("main line over") << false << 0 << "" << 0 << 2 << "";
  }
  void stateless_current_event() {
    QFETCH(bool, in_prison);
    QFETCH(int, prison_index);
    QFETCH(QString, branch);
    QFETCH(int, branch_index);
    QFETCH(int, main_index);
    QFETCH(QString, expected);
    const QCborMap ev =
        EventService::get_current_event(in_prison, prison_index, branch, branch_index, main_index, {});
    QCOMPARE(ev.value(QStringLiteral("id")).toString(), expected);
  }

  // Defaults apply only when the key is absent. A year of 0 and an empty stage are real values and
  // come back unchanged; testing for zero or emptiness would wrongly turn them into 1 and 昭澜元年.
  void event_year_and_stage_go_by_presence() {
    QCOMPARE(EventService::get_zl_year(QCborMap{}), 1);
    QCOMPARE(EventService::get_zl_year(QCborMap{{QStringLiteral("year"), 0}}), 0);
    // The value is stored as a double, and a whole number in that form must still be read as an
    // integer.
    QCOMPARE(EventService::get_zl_year(QCborMap{{QStringLiteral("year"), 5.0}}), 5);
    QCOMPARE(EventService::get_zl_year(QCborMap{{QStringLiteral("year"), 1620}}), 1620);
    QCOMPARE(EventService::get_volume_label(QCborMap{}), QStringLiteral("昭澜元年"));
    QCOMPARE(EventService::get_volume_label(QCborMap{{QStringLiteral("stage"), QString()}}), QString());
    QCOMPARE(EventService::get_volume_label(QCborMap{{QStringLiteral("stage"), QStringLiteral("第二卷")}}),
             QStringLiteral("第二卷"));
  }

  void act_of_a_year_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("act");
    // Listed out of order: the bundle's order decides, and "3" has no endYear.
    const QByteArray cfg = R"({"act_config": {"2": {"startYear": 4, "endYear": 6},
                                              "1": {"startYear": 1, "endYear": 3},
                                              "3": {"startYear": 7},
                                              "5": {"startYear": 10, "endYear": 12},
                                              "4": {"startYear": 9, "endYear": 11}}})";
    QTest::newRow("first act") << cfg << 1 << 1;
    QTest::newRow("end inclusive") << cfg << 3 << 1;
    QTest::newRow("second act") << cfg << 5 << 2;
    // An entry without endYear covers its start year alone, so act 3 holds 7 but not 8.
    QTest::newRow("no endYear: only its start") << cfg << 7 << 3;
    QTest::newRow("no endYear: next year uncovered") << cfg << 8 << 1;
    // Acts 5 (10 to 12) and 4 (9 to 11) both cover year 10, and 5 is listed first. This holds only
    // while the loader keeps the order of the text; a QJsonObject on the way would sort the keys
    // and give 4.
    QTest::newRow("overlap: first listed wins") << cfg << 10 << 5;
    QTest::newRow("overlap end") << cfg << 11 << 5;
    QTest::newRow("only the later entry") << cfg << 9 << 4;
    QTest::newRow("year 0") << cfg << 0 << 1;
    QTest::newRow("17 uncovered") << cfg << 17 << 1;
    // Uncovered years split here: up to 17 they fall back to act 1, and from 18 on they take the
    // largest key. That is 5, not the last listed entry, which is 4.
    QTest::newRow("18 uncovered: largest key") << cfg << 18 << 5;
    const QByteArray empty = R"({"act_config": {}})";
    QTest::newRow("empty config, year 1") << empty << 1 << 1;
    QTest::newRow("empty config, year 30") << empty << 30 << 1;
    const QByteArray no_start = R"({"act_config": {"6": {"endYear": 2}}})";
    // The missing startYear has to count as 1 for year 2 to lie inside act 6. The fallback for an
    // uncovered year would have given 1 instead.
    QTest::newRow("start defaults to 1") << no_start << 2 << 6;
  }
  void act_of_a_year() {
    QFETCH(QByteArray, config);
    QFETCH(int, year);
    QFETCH(int, act);
    // This replaces the bundle that init() loaded, so the acts come from the row alone.
    QVERIFY(test_support::load_bundle_json(config));
    QCOMPARE(EventService::_act_for_year(year), act);
    GameState s;
    s.year = year;
    QCOMPARE(EventService::_get_current_act(s), act);
  }

  // Years 0 and 1 both read 元. Ten has no leading 一, round tens have no trailing digit, and 105
  // needs 零 for its empty tens place.
  void year_numerals_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "元";
    QTest::newRow("1") << 1 << "元";
    QTest::newRow("2") << 2 << "二";
    QTest::newRow("10") << 10 << "十";
    QTest::newRow("11") << 11 << "十一";
    QTest::newRow("17") << 17 << "十七";
    QTest::newRow("20") << 20 << "二十";
    QTest::newRow("35") << 35 << "三十五";
    QTest::newRow("99") << 99 << "九十九";
    QTest::newRow("105") << 105 << "一百零五";
  }
  void year_numerals() {
    QFETCH(int, year);
    QFETCH(QString, text);
    QCOMPARE(EventService::_year_to_chinese(year), text);
  }

  // A month outside 1 to 12 is shown as 正月. The fixture's acts cover years 1 to 6, so year 11
  // falls back to act 1 and its title, while 18 takes act 2, which has no title and therefore
  // shows 地方治理 just as year 5 does.
  void governance_labels_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("stage");
    QTest::newRow("first month") << 1 << 1 << "昭澜元年 · 正月" << "第一卷";
    QTest::newRow("month 12") << 3 << 12 << "昭澜三年 · 腊月" << "第一卷";
    QTest::newRow("month 0") << 5 << 0 << "昭澜五年 · 正月" << "地方治理";
    QTest::newRow("month 13, uncovered year") << 11 << 13 << "昭澜十一年 · 正月" << "第一卷";
    QTest::newRow("past the acts: largest act") << 18 << 2 << "昭澜十八年 · 二月" << "地方治理";
  }
  void governance_labels() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, turn);
    QFETCH(QString, stage);
    GameState s;
    s.year = year;
    s.month = month;
    QCOMPARE(EventService::get_governance_turn_label(s), turn);
    // The label is available from the state as well as from the service, and the two must agree.
    QCOMPARE(s.get_governance_turn_label(), turn);
    // Act 2 has no title; an uncovered year up to 17 is act 1, past 17 the largest act.
    QCOMPARE(EventService::get_governance_stage_label(s), stage);
  }

  void speaker_table() {
    const QCborMap& t = EventService::GOVERNANCE_SPEAKERS();
    QCOMPARE(t.size(), 7);
    QCOMPARE(t.value(QStringLiteral("visitor")).toMap().value(QStringLiteral("role")).toString(),
             QStringLiteral("街谈奇遇"));
    // Together with the size check above, finding these seven keys proves that the table holds no
    // others. The loop variable is a plain C string, so it can also be the failure message that
    // names the bad row.
    for (const auto& kind : {"governance", "trade", "home", "field", "court", "visitor", "rumor"}) {
      const QCborMap row = t.value(QString::fromLatin1(kind)).toMap();
      QVERIFY2(row.value(QStringLiteral("name")).isString() && row.value(QStringLiteral("role")).isString() &&
                   row.value(QStringLiteral("faction")).isString(),
               kind);
    }
  }
};

QTEST_GUILESS_MAIN(TestEventSequencing)
#include "test_event_sequencing.moc"
