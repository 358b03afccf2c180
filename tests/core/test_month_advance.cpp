// Closing a month: the calendar, the move into a new act with its city,
// reward and marker, production, the terminal fork, the dated visitors'
// queue, and the month that stalls with nothing left to play.

#include <QSignalSpy>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/resolution/choice_resolution.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "month_fixture.h"
#include "test_support.h"

using namespace month_fixture;

namespace {

// Test content that init() loads ahead of every test. Dates compare as year * 12 + month, so v_now
// falls at 2 * 12 + 3 = 27, v_future at 28 and v_late at 14. The visitors differ in one rule each:
// a future date, another act, no date, no schedule, an empty id, a retry mode or a shorter expiry.
// Changing a date, a default or the order of the entries moves expected values further down, and
// the governance cards are also addressed by their position here.
const QByteArray kBundle = R"({
  "ranks": ["正七品·知县", "从五品·知州"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "act_config": {"1": {"startYear": 1, "endYear": 3}, "2": {"startYear": 4, "endYear": 6},
                 "6": {"startYear": 16, "endYear": 17}},
  "city_by_act": {
    "1": {"name": "蓬莱县", "province": "山东", "juris": "县",
          "defaults": {"nongsang": 5, "shangmao": 3, "baigong": 2, "wenjiao": 3, "chengfang": 3,
                       "yinliang": 1200, "liangshi": 5000, "renkou_val": 30000, "liumin": 200, "bingyong": 100}},
    "2": {"name": "蒲州", "province": "山西", "juris": "州",
          "defaults": {"nongsang": 7, "shangmao": 5, "baigong": 4, "wenjiao": 4, "chengfang": 4,
                       "yinliang": 1500, "liangshi": 3000, "renkou_val": 20000, "liumin": 300, "zhengji": 35.0}},
    "6": {"name": "济南府", "province": "山东", "juris": "府",
          "defaults": {"nongsang": 6, "yinliang": 900, "liangshi": 2000, "renkou_val": 10000}}
  },
  "act_transitions": {"2": {"rank": "从五品·知州", "high_minwang": {"threshold": 80, "reward_item": "umbrella"}}},
  "item_defs": {"hoe": {"name": "锄", "cityEffects": {"nongsang": 2}}, "umbrella": {"name": "万民伞"}},
  "governance_cards": [{"id": "g_free", "title": "巡街"}, {"id": "g_dear", "title": "修城", "effects": {"yinliang": -5000}}],
  "visitors": [
    {"id": "v_now", "title": "钦差", "schedule": {"year": 2, "month": 3}},
    {"id": "v_late", "title": "故人", "schedule": {"year": 1, "month": 2}},
    {"id": "v_future", "title": "来使", "schedule": {"year": 2, "month": 4}},
    {"id": "v_act2", "title": "客商", "schedule": {"year": 4, "month": 1}},
    {"id": "v_other_act", "title": "游僧", "requireAct": 2, "schedule": {"year": 2, "month": 1}},
    {"id": "v_nodate", "title": "闲人", "schedule": {}},
    {"id": "v_street", "title": "货郎"},
    {"id": "", "title": "无名", "schedule": {"year": 1, "month": 1}},
    {"id": "v_retry", "title": "说客", "schedule": {"year": 1, "month": 1, "retryMode": true, "retryGapMin": 2, "retryGapMax": 2}},
    {"id": "v_retry3", "title": "门生", "schedule": {"year": 1, "month": 1, "retryMode": true}},
    {"id": "v_quick", "title": "信使", "schedule": {"year": 1, "month": 1, "expireAfterTurns": 1}}
  ],
  "chain_cases": [{"id": "ch1", "title": "连环命案", "events": [{"title": "初审"}, {"title": "复审"}]}],
  "dynamic_events": {"riot_lv1": {"id": "riot_lv1", "title": "小股闹事", "choices": [{"text": "开仓", "effects": {"liangshi": -99999}}]}}
})";

// Builds the queue record of a visitor that has not yet missed a month. The fields have to match
// what _queue_due_scheduled_visitors writes, because queue_due_visitors compares a freshly queued
// record with this one as a whole.
QCborMap entry(const QString& id, int act) {
  QCborMap e;
  e[QStringLiteral("visitor_id")] = id;
  e[QStringLiteral("act")] = act;
  e[QStringLiteral("missed_turns")] = 0;
  return e;
}

// Keeps the order of the queue, so comparisons against this list check the order of queueing as
// well as the membership.
QStringList queued_ids(const GameState& s) {
  QStringList out;
  for (const QCborValue& e : s.pending_scheduled_visitors) out << rec::str(e, QStringLiteral("visitor_id"));
  return out;
}

// A run in the act's own city, as the governance entry builds it.
void posted(GameState& s, int year, int month, int act) {
  // The city starts empty and is then filled from the act's defaults. The act is passed apart from
  // the date and nothing here checks that they agree, so callers must pair them themselves, such
  // as year 3 with act 1 or year 17 with act 6.
  govern(s, year, month, {});
  s.initialize_governance_city(act);
}

}  // namespace

// Every test works on its own GameState, but the loaded content and the Rng are shared by the
// whole process. init() therefore restores both before each test and each data row, which lets
// single tests load a smaller bundle or script the draws without affecting the next one. Slots
// ending in _data supply the rows that the slot of the same name reads with QFETCH.
class TestMonthAdvance : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    Rng::instance().clear_script();
  }
  // Qt Test runs this after a failed test too, so a script left half used does not reach later
  // draws.
  void cleanup() { Rng::instance().clear_script(); }

  // --- the calendar ----------------------------------------------------------------

  void month_step_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<int>("next_year");
    QTest::addColumn<int>("next_month");
    QTest::addColumn<int>("points");
    QTest::newRow("mid-year") << 5 << "normal" << 1 << 6 << 2;
    QTest::newRow("simple difficulty") << 5 << "simple" << 1 << 6 << 3;
    // Year 1 to year 2 stays inside act 1, which lasts through year 3, so the year turns over
    // without any of the act change's effects.
    QTest::newRow("year end within the act") << 12 << "normal" << 2 << 1 << 2;
  }
  void month_step() {
    QFETCH(int, month);
    QFETCH(QString, difficulty);
    QFETCH(int, next_year);
    QFETCH(int, next_month);
    QFETCH(int, points);
    GameState s;
    posted(s, 1, month, 1);
    s.difficulty = difficulty;
    // The state is filled with leftovers of the month being closed: no points, a hand with a
    // finished card, a visitor met and an open case chain. Each has to differ from its reset
    // value, or the checks after the advance would pass without any reset having happened.
    s.action_points = 0;
    s.month_cards = QCborArray{json(R"({"type": "riot", "riot_level": 1})")};
    s.month_cards_done = {0};
    s.current_month_card_index = 0;
    s.month_visitors << QStringLiteral("v_street");
    s.active_case_chain[QStringLiteral("chain_id")] = QStringLiteral("ch1");
    s.pending_follow_ups = QCborArray{json(R"({"type": "court_chain", "chain_id": "ch1", "ready_after": 99})")};
    const QString city_name = rec::str(s.city, QStringLiteral("name"));
    EventService::advance_month(s);
    QCOMPARE(s.year, next_year);
    QCOMPARE(s.month, next_month);
    QCOMPARE(s.action_points, points);
    QVERIFY(s.month_cards.isEmpty());
    QVERIFY(s.month_cards_done.isEmpty());
    QCOMPARE(s.current_month_card_index, -1);
    QVERIFY(s.month_visitors.isEmpty());
    QVERIFY(s.active_case_chain.isEmpty());
    // Without an act change: follow-ups stay, the city stays, no marker, and production's delta shows.
    QCOMPARE(s.pending_follow_ups.size(), 1);
    QCOMPARE(rec::str(s.city, QStringLiteral("name")), city_name);
    QVERIFY(!s.get_marker(QStringLiteral("pending_act_transition")).isMap());
    QVERIFY(!s.last_month_resource_delta.isEmpty());
  }

  // --- into a new act ---------------------------------------------------------------

  void year_end_into_new_act_data() {
    // The threshold of 80 is inclusive: 80 counts as high and 79 does not. With 95 and the
    // umbrella already held the month still counts as high, but no second umbrella may be added.
    QTest::addColumn<int>("minwang");
    QTest::addColumn<bool>("holds_umbrella");
    QTest::addColumn<bool>("high");
    QTest::newRow("at the threshold") << 80 << false << true;
    QTest::newRow("one below") << 79 << false << false;
    QTest::newRow("reward already held") << 95 << true << true;
  }
  void year_end_into_new_act() {
    QFETCH(int, minwang);
    QFETCH(bool, holds_umbrella);
    QFETCH(bool, high);
    GameState s;
    // The last month of act 1, whose endYear is 3. One step leads to year 4, month 1, which is the
    // first month of act 2.
    posted(s, 3, 12, 1);
    s.items = {QStringLiteral("hoe")};
    if (holds_umbrella) s.items << QStringLiteral("umbrella");
    // Puts the hoe's 2 on the old city before the move. The new city starts from its own defaults,
    // so the test can tell whether the effect is applied again there.
    s.apply_carried_item_city_effects();
    s.attitudes[QStringLiteral("minwang")] = minwang;
    // A stale delta from an earlier month. It has to be gone after the move, although production
    // runs in the new city.
    s.last_month_resource_delta[QStringLiteral("yinliang")] = 40;
    s.pending_scheduled_visitors = QCborArray{entry(QStringLiteral("v_late"), 1), entry(QStringLiteral("v_act2"), 2)};
    s.pending_follow_ups = QCborArray{json(R"({"type": "court_chain", "chain_id": "ch1", "ready_after": 40})"),
                                      json(R"({"type": "visitor", "visitor_id": "v_street", "ready_after": 40})")};
    s.active_case_chain[QStringLiteral("chain_id")] = QStringLiteral("ch1");

    // What the first month in 蒲州 must come to: its defaults, the hoe, one month of production.
    GameState expected;
    // GameState is a QObject and cannot be copied, so the expected state is cloned through the
    // save data. This must happen before the advance, while s still holds the old act's state.
    expected.load_save_data(s.to_save_data());
    expected.year = 4;
    expected.month = 1;
    if (!holds_umbrella && high) expected.items << QStringLiteral("umbrella");
    QCborMap fresh = rec::map(GameData::instance().CITY_BY_ACT.value(QStringLiteral("2")), QStringLiteral("defaults"));
    // The defaults give zhengji as 35.0, while the city is expected to hold the integer 35. The
    // name, juris and province stand beside the defaults in the bundle and have to be merged in as
    // well.
    fresh[QStringLiteral("zhengji")] = 35;
    fresh[QStringLiteral("name")] = QStringLiteral("蒲州");
    fresh[QStringLiteral("juris")] = QStringLiteral("州");
    fresh[QStringLiteral("province")] = QStringLiteral("山西");
    expected.city = fresh;
    // The clone brought along the record of effects applied to the old city. Emptying it lets the
    // hoe count afresh on the new one: 7 + 2 = 9 nongsang.
    expected.applied_carried_city_effects = {};
    expected.apply_carried_item_city_effects();
    // The refugee inflow is drawn: both productions draw from the same seed.
    Rng::instance().seed(77);
    expected.process_monthly_production();

    // The expected production has already moved the shared generator on, so it is seeded again
    // right before the real advance. The two cities can only agree if production meets the same
    // sequence of draws in both runs.
    Rng::instance().seed(77);
    EventService::advance_month(s);
    QCOMPARE(s.year, 4);
    QCOMPARE(s.month, 1);
    QCOMPARE(EventService::_get_current_act(s), 2);

    // The marker describes the city being left, so its name and province have to be read before
    // the new city replaces them. The act is stored as the string "2", not as a number.
    const QCborValue marker = s.get_marker(QStringLiteral("pending_act_transition"));
    QCOMPARE(canon(marker), canon(json(high ? R"({"act": "2", "high_minwang": true, "from_str": "山东 · 蓬莱县", "old_city_name": "蓬莱县"})"
                                            : R"({"act": "2", "high_minwang": false, "from_str": "山东 · 蓬莱县", "old_city_name": "蓬莱县"})")));
    QCOMPARE(s.items.count(QStringLiteral("umbrella")), high ? 1 : 0);
    QCOMPARE(rec::integer(s.city, QStringLiteral("nongsang")), 9);  // 7 and the hoe's 2
    QCOMPARE(canon(s.city), canon(expected.city));
    // Production did run, as the city comparison shows, yet no delta is left to display, unlike in
    // an ordinary month. The marker that suppresses it must not outlast the advance either, or it
    // could reach into a later month.
    QVERIFY(s.last_month_resource_delta.isEmpty());
    QVERIFY(!s.has_marker(QStringLiteral("suppress_month_resource_delta")));

    // The old act's visitor is resolved; the entry queued for act 2 went at the ageing, unresolved.
    QVERIFY(s.pending_scheduled_visitors.isEmpty());
    QCOMPARE(s.resolved_scheduled_visitors, QStringList{"v_late"});
    // The court chain's follow-up goes with the old act, together with the active chain. The
    // visitor's follow-up has the same ready_after and stays, so it is the type that decides and
    // not the date.
    QCOMPARE(s.pending_follow_ups.size(), 1);
    QCOMPARE(rec::str(s.pending_follow_ups.at(0), QStringLiteral("type")), QStringLiteral("visitor"));
    QVERIFY(s.active_case_chain.isEmpty());
  }

  // With nothing configured for act 2, crossing into it behaves like an ordinary month. The old
  // city and even the court chain's follow-up stay, no marker is set and production's delta is
  // shown.
  void act_change_without_configuration() {
    // Act 1 has its city, act 2 neither a city nor a transition.
    QVERIFY(test_support::load_bundle_json(R"({"act_config": {"1": {"startYear": 1, "endYear": 3},
                                                              "2": {"startYear": 4, "endYear": 6}},
                                               "city_by_act": {"1": {"name": "某县"}}})"));
    GameState s;
    QCborMap c;
    c[QStringLiteral("name")] = QStringLiteral("某县");
    c[QStringLiteral("liangshi")] = 100;
    govern(s, 3, 12, c);
    s.pending_follow_ups = QCborArray{json(R"({"type": "court_chain", "chain_id": "ch1", "ready_after": 40})")};
    EventService::advance_month(s);
    QCOMPARE(s.year, 4);
    QCOMPARE(rec::str(s.city, QStringLiteral("name")), QStringLiteral("某县"));
    QVERIFY(!s.get_marker(QStringLiteral("pending_act_transition")).isMap());
    QCOMPARE(s.pending_follow_ups.size(), 1);
    QVERIFY(!s.last_month_resource_delta.isEmpty());
  }

  // --- the terminal split and fork ---------------------------------------------------

  void after_split_no_production() {
    GameState s;
    posted(s, 2, 6, 1);
    // The split is set up through the branch and its lock together. The calendar still moves from
    // month 6 to 7, but the city stays as it was.
    s.branch = QStringLiteral("zhongchen");
    s.sun_chuanting_branch_lock = true;
    // A recognisable old value. It must still read 7 afterwards, which shows that the delta is
    // neither recomputed nor cleared when production is skipped.
    s.last_month_resource_delta[QStringLiteral("yinliang")] = 7;
    const QCborMap city = s.city;
    EventService::advance_month(s);
    QCOMPARE(s.month, 7);
    QCOMPARE(canon(s.city), canon(city));
    QCOMPARE(rec::integer(s.last_month_resource_delta, QStringLiteral("yinliang")), 7);
  }

  // The fork is year 17, month 1. The test starts one month past it, is sent back, then steps over
  // it again and lets the deal bring it back. The action points are lowered before each return, so
  // that the 2 found afterwards proves a refill.
  void fork_month_comes_back() {
    GameState s;
    posted(s, 17, 2, 6);
    s.action_points = 0;
    s.pending_scheduled_visitors = QCborArray{entry(QStringLiteral("v_late"), 6)};
    const QCborMap city = s.city;
    // Past the fork: only the calendar goes back, nothing ages and nothing is produced.
    EventService::advance_month(s);
    QCOMPARE(s.year, 17);
    QCOMPARE(s.month, 1);
    QCOMPARE(s.action_points, 2);
    QCOMPARE(canon(s.city), canon(city));
    QCOMPARE(rec::integer(s.pending_scheduled_visitors.at(0), QStringLiteral("missed_turns")), 0);
    // From the fork month the advance runs, production and all; the next deal undoes the step.
    EventService::advance_month(s);
    QCOMPARE(s.month, 2);
    QVERIFY(canon(s.city) != canon(city));
    s.action_points = 1;
    EventService::generate_month_cards(s);
    QCOMPARE(s.month, 1);
    QCOMPARE(s.action_points, 2);
  }

  // --- the dated visitors ----------------------------------------------------------------

  void queue_due_visitors() {
    GameState s;
    posted(s, 2, 3, 1);  // now = 27
    // Both of these visitors were due at 1 * 12 + 1 = 13 and would be queued at 27 if the first
    // were not resolved and the second not already met.
    s.resolved_scheduled_visitors << QStringLiteral("v_retry3");
    s.used_month_visitors << QStringLiteral("v_quick");
    // Queued beforehand, so v_retry must keep its single record and its place at the front. The
    // new ones follow in the order of the bundle, v_now before v_late, not in the order of their
    // dates.
    s.pending_scheduled_visitors = QCborArray{entry(QStringLiteral("v_retry"), 1)};
    EventService::_queue_due_scheduled_visitors(s, 27);
    // Due now and due long ago are queued; the future, another act's, the dateless,
    // the nameless, the resolved, the met and the queued one are not.
    QCOMPARE(queued_ids(s), (QStringList{"v_retry", "v_now", "v_late"}));
    QCOMPARE(canon(s.pending_scheduled_visitors.at(1)), canon(entry(QStringLiteral("v_now"), 1)));
    // Queueing twice in the same month must add nothing, since all three are already waiting.
    EventService::_queue_due_scheduled_visitors(s, 27);
    QCOMPARE(queued_ids(s).size(), 3);
  }

  void queue_only_in_the_schedules_act() {
    GameState s;
    posted(s, 4, 2, 2);  // act 2; v_late's date (year 1) lies in act 1
    // The month is 50 and v_act2's date is 49, so it is due. v_other_act requires act 2, but its
    // date in year 2 lies in act 1, so it is not queued here either.
    EventService::_queue_due_scheduled_visitors(s, 4 * 12 + 2);
    QCOMPARE(queued_ids(s), QStringList{"v_act2"});
  }

  // Each row is one record before and after a single month end. Without retry mode missed_turns
  // counts up and the record goes at the limit, which is four unless expireAfterTurns says
  // otherwise. With retry mode only a showing in the hand counts, and a cooldown keeps the visitor
  // away in between.
  void ageing_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<double>>("script");
    QTest::addColumn<QByteArray>("after");  // "" when dropped
    QTest::addColumn<bool>("resolved");
    QTest::newRow("no retry: a month more") << QByteArray(R"({"visitor_id": "v_late", "act": 1, "missed_turns": 0})")
                                            << QList<double>{}
                                            << QByteArray(R"({"visitor_id": "v_late", "act": 1, "missed_turns": 1})") << false;
    // 3 missed months become 4, which reaches the limit, so the record is dropped and the visitor
    // is resolved.
    QTest::newRow("no retry: the fourth month end") << QByteArray(R"({"visitor_id": "v_late", "act": 1, "missed_turns": 3})")
                                                    << QList<double>{} << QByteArray() << true;
    QTest::newRow("no retry: expires after one") << QByteArray(R"({"visitor_id": "v_quick", "act": 1, "missed_turns": 0})")
                                                 << QList<double>{} << QByteArray() << true;
    // A running cooldown comes first: it falls from 2 to 1 and shown_pending is cleared, but no
    // appearance is added although the flag was set.
    QTest::newRow("retry: cooling down") << QByteArray(R"({"visitor_id": "v_retry", "act": 1, "cooldown": 2, "shown_pending": true})")
                                         << QList<double>{}
                                         << QByteArray(R"({"visitor_id": "v_retry", "act": 1, "cooldown": 1, "shown_pending": false})")
                                         << false;
    QTest::newRow("retry: not dealt, nothing counted") << QByteArray(R"({"visitor_id": "v_retry", "act": 1, "appearances": 2})")
                                                       << QList<double>{}
                                                       << QByteArray(R"({"visitor_id": "v_retry", "act": 1, "appearances": 2, "cooldown": 0, "shown_pending": false})")
                                                       << false;
    // The gap counts the months from one showing to the next, so the cooldown is one less: a gap
    // of 2 leaves 1. With equal bounds there is nothing to draw.
    QTest::newRow("retry: gap 2 to 2 sits out one month, no draw")
        << QByteArray(R"({"visitor_id": "v_retry", "act": 1, "shown_pending": true})") << QList<double>{}
        << QByteArray(R"({"visitor_id": "v_retry", "act": 1, "appearances": 1, "cooldown": 1, "shown_pending": false})") << false;
    // A draw close to 1 takes the upper end of the gap, 3, which leaves a cooldown of 2.
    QTest::newRow("retry: gap 2 to 3 drawn long")
        << QByteArray(R"({"visitor_id": "v_retry3", "act": 1, "appearances": 1, "shown_pending": true})") << QList<double>{0.9999}
        << QByteArray(R"({"visitor_id": "v_retry3", "act": 1, "appearances": 2, "cooldown": 2, "shown_pending": false})") << false;
    // The count goes from 4 to 5 and the visitor is resolved before any gap is drawn, hence the
    // empty script.
    QTest::newRow("retry: the fifth unmet showing gives up")
        << QByteArray(R"({"visitor_id": "v_retry3", "act": 1, "appearances": 4, "shown_pending": true})") << QList<double>{}
        << QByteArray() << true;
    // An id that no longer has a visitor in the content is dropped without being marked as
    // resolved.
    QTest::newRow("visitor gone") << QByteArray(R"({"visitor_id": "v_gone", "act": 1})") << QList<double>{} << QByteArray()
                                  << false;
    QTest::newRow("queued in another act") << QByteArray(R"({"visitor_id": "v_late", "act": 2})") << QList<double>{}
                                           << QByteArray() << false;
    // A record without an act is treated as belonging to the act passed in, here 1. The act is not
    // written back into the record.
    QTest::newRow("no act: the given one") << QByteArray(R"({"visitor_id": "v_late", "missed_turns": 1})") << QList<double>{}
                                           << QByteArray(R"({"visitor_id": "v_late", "missed_turns": 2})") << false;
  }
  void ageing() {
    QFETCH(QByteArray, before);
    QFETCH(QList<double>, script);
    QFETCH(QByteArray, after);
    QFETCH(bool, resolved);
    GameState s;
    posted(s, 2, 5, 1);
    s.pending_scheduled_visitors = QCborArray{json(before)};
    Rng::instance().set_script(script);
    // Restarts the count so that it covers the ageing alone. The comparison below then also proves
    // that rows with an empty script draw nothing.
    Rng::instance().reset_draws();
    EventService::_age_pending_scheduled_visitors(s, 1);
    QCOMPARE(Rng::instance().draws(), quint64(script.size()));
    if (after.isEmpty())
      QVERIFY(s.pending_scheduled_visitors.isEmpty());
    else
      QCOMPARE(canon(s.pending_scheduled_visitors), canon(QCborArray{json(after)}));
    QCOMPARE(s.resolved_scheduled_visitors.size(), resolved ? 1 : 0);
  }

  void drop_for_finished_act() {
    GameState s;
    s.pending_scheduled_visitors = QCborArray{entry(QStringLiteral("v_late"), 1), entry(QStringLiteral("v_act2"), 2),
                                              json(R"({"visitor_id": "v_now"})"), entry(QString(), 1)};
    // The 2 is the act being entered: v_late from act 1 is dropped and resolved, while v_act2
    // stays. A record without an act stays as well, and one with an empty id is removed without
    // adding an empty entry to the resolved list.
    EventService::_drop_scheduled_visitors_for_finished_act(s, 2);
    QCOMPARE(queued_ids(s), (QStringList{"v_act2", "v_now"}));
    QCOMPARE(s.resolved_scheduled_visitors, QStringList{"v_late"});
  }

  // Dealt, not met, a month out, dealt again: the whole round through the hand.
  void retrying_visitor_round() {
    QVERIFY(test_support::load_bundle_json(R"({"act_config": {"1": {"startYear": 1, "endYear": 3}},
      "city_by_act": {"1": {"name": "某县"}},
      "visitors": [{"id": "v_retry", "title": "说客",
                    "schedule": {"year": 1, "month": 1, "retryMode": true, "retryGapMin": 2, "retryGapMax": 2}}]})"));
    GameState s;
    QCborMap c;
    c[QStringLiteral("name")] = QStringLiteral("某县");
    govern(s, 1, 3, c);
    QStringList dealt;
    // The showing in month 3 leaves a cooldown of 1, which keeps the visitor out of month 4 and
    // reaches 0 at its end. Month 5 deals it again and month 6 does not, so two appearances are
    // counted after four months.
    for (int m = 0; m < 4; ++m) {
      const QCborArray hand = EventService::generate_month_cards(s);
      dealt << (keys_of(hand).contains(QStringLiteral("visitor:v_retry")) ? QStringLiteral("dealt") : QStringLiteral("-"));
      EventService::advance_month(s);
    }
    QCOMPARE(dealt, (QStringList{"dealt", "-", "dealt", "-"}));
    QCOMPARE(rec::integer(s.pending_scheduled_visitors.at(0), QStringLiteral("appearances")), 2);
  }

  void unmet_visitor_expires() {
    QVERIFY(test_support::load_bundle_json(R"({"act_config": {"1": {"startYear": 1, "endYear": 3}},
      "city_by_act": {"1": {"name": "某县"}},
      "visitors": [{"id": "v_late", "title": "故人", "schedule": {"year": 1, "month": 2}}]})"));
    GameState s;
    QCborMap c;
    c[QStringLiteral("name")] = QStringLiteral("某县");
    govern(s, 1, 3, c);
    // The visitor is still queued at each of the four deals, with 0, 1, 2 and then 3 missed
    // months. The fourth month end drops it.
    for (int m = 0; m < 4; ++m) {
      EventService::generate_month_cards(s);
      QCOMPARE(queued_ids(s), QStringList{"v_late"});
      EventService::advance_month(s);
    }
    QVERIFY(s.pending_scheduled_visitors.isEmpty());
    QCOMPARE(s.resolved_scheduled_visitors, QStringList{"v_late"});
    // Its date is still in the past, so only the resolved list keeps this further deal from
    // queueing the visitor again.
    EventService::generate_month_cards(s);
    QVERIFY(s.pending_scheduled_visitors.isEmpty());
  }

  // --- the month that cannot be played -------------------------------------------------------

  void stalled_month_data() {
    QTest::addColumn<QByteArray>("hand");
    QTest::addColumn<QList<int>>("done");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<bool>("advances");
    // The card costs 5000 yinliang and the city of act 1 starts with 1200, so it cannot be
    // afforded.
    const QByteArray dear = R"([{"type": "governance", "idx": 1, "id": "g_dear", "title": "修城", "tag": "政务"}])";
    const QByteArray both = R"([{"type": "governance", "idx": 1, "id": "g_dear", "title": "修城", "tag": "政务"},
                                {"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"}])";
    QTest::newRow("every card unaffordable") << dear << QList<int>{} << 2 << false << true;
    QTest::newRow("one card free") << both << QList<int>{} << 2 << true << false;
    // The entries in done are positions in the hand, not the idx field, which is the card's place
    // in the bundle. The 1 here means g_free, whose idx is 0.
    QTest::newRow("the free card played, a point left") << both << QList<int>{1} << 1 << false << true;
    // The open riot locks the free card, and the riot's own choice costs more grain than there is.
    QTest::newRow("an open riot it cannot pay for locks the rest") << QByteArray(R"([{"type": "riot", "riot_level": 1, "tag": "暴动"},
                                                                 {"type": "governance", "idx": 0, "id": "g_free"}])")
                                                 << QList<int>{} << 2 << false << true;
    QTest::newRow("no points left: the completion advances, not this") << dear << QList<int>{} << 0 << false << false;
  }
  void stalled_month() {
    QFETCH(QByteArray, hand);
    QFETCH(QList<int>, done);
    QFETCH(int, points);
    QFETCH(bool, playable);
    QFETCH(bool, advances);
    GameState s;
    posted(s, 2, 5, 1);
    s.month_cards = json(hand).toArray();
    s.month_cards_done = done;
    s.action_points = points;
    // Asked before the advance, which empties the hand and would leave nothing to judge.
    QCOMPARE(EventService::month_has_playable_card(s), playable);
    QSignalSpy changed(&s, &GameState::state_changed);
    QCOMPARE(EventService::advance_month_if_stalled(s), advances);
    QCOMPARE(s.month, advances ? 6 : 5);
    if (advances) {
      QVERIFY(changed.count() >= 1);
      QCOMPARE(s.action_points, 2);
      QVERIFY(s.month_cards.isEmpty());
    }
  }

  // Content without any cards gives an empty hand. That has to count as a stalled month, or the
  // run could never get past it.
  void stalled_month_with_empty_pools() {
    QVERIFY(test_support::load_bundle_json(R"({"act_config": {"1": {"startYear": 1, "endYear": 3}},
                                               "city_by_act": {"1": {"name": "某县"}}})"));
    GameState s;
    QCborMap c;
    c[QStringLiteral("name")] = QStringLiteral("某县");
    govern(s, 1, 4, c);
    QVERIFY(EventService::generate_month_cards(s).isEmpty());
    QVERIFY(!EventService::month_has_playable_card(s));
    QVERIFY(EventService::advance_month_if_stalled(s));
    QCOMPARE(s.month, 5);
  }

  // The shipped content from the first posting to the terminal fork, playing
  // the first card the overview lets through (choices are not applied).
  void shipped_content_to_the_fork() {
    QVERIFY(test_support::load_real_bundle());
    Rng::instance().seed(2024);
    GameState s;
    const QCborMap entry = GameState::get_initial_governance_entry();
    posted(s, rec::int32(entry, QStringLiteral("start_year"), 1), 1, 1);
    QStringList acts_entered;
    // The way from year 1 to year 17 is 16 * 12 = 192 months, with possibly several cards in each.
    // The cap of 1000 steps turns a calendar that no longer reaches the fork into a failed date
    // check instead of an endless loop.
    for (int step = 0; step < 1000 && !(s.year == 17 && s.month == 1); ++step) {
      const QCborValue marker = s.get_marker(QStringLiteral("pending_act_transition"));
      // The marker is cleared below by storing an empty map, so isMap() alone could report the
      // same act a second time.
      if (marker.isMap() && !marker.toMap().isEmpty()) {
        acts_entered << rec::str(marker, QStringLiteral("act"));
        // The act's city for the office held (a county magistrate is sent to a county).
        const QCborMap post = s.resolve_transfer_city_for_act(rec::str(marker, QStringLiteral("act")), s.get_rank_title());
        QCOMPARE(rec::str(s.city, QStringLiteral("name")), rec::str(post, QStringLiteral("name")));
        s.set_marker(QStringLiteral("pending_act_transition"), QCborMap());
      }
      // Starts the loop over after a stalled month, because that advance may have crossed into a
      // new act whose marker has to be checked before any card is played.
      if (EventService::advance_month_if_stalled(s)) continue;
      const QCborArray hand = EventService::generate_month_cards(s);
      QVERIFY(hand.size() <= 5);
      int pick = -1;
      // An empty lock reason means the card can be played. If every card is locked, pick stays at
      // -1 and the check below fails with the year and month.
      for (int i = 0; i < hand.size() && pick < 0; ++i)
        if (ChoiceResolution::_month_card_lock_reason(s, hand, i).isEmpty()) pick = i;
      QVERIFY2(pick >= 0, qPrintable(QStringLiteral("%1-%2").arg(s.year).arg(s.month)));
      QVERIFY(!EventService::execute_month_card(s, pick).is_empty());
      EventService::complete_month_card(s, pick);
      QVERIFY(s.month >= 1 && s.month <= 12);
    }
    QCOMPARE(s.year, 17);
    QCOMPARE(s.month, 1);
    // Act 1 is missing because the run begins in it and no transition leads there. The list also
    // proves that no act was skipped or entered twice.
    QCOMPARE(acts_entered, (QStringList{"2", "3", "4", "5", "6"}));
  }

  // The same unaffordable hand advances an ordinary month in stalled_month. Here it must leave the
  // calendar alone, first after the split and then in the fork month, where the city's 900
  // yinliang cannot pay for the card either.
  void stall_rules_do_not_apply_after_the_split_or_at_the_fork() {
    GameState s;
    posted(s, 2, 5, 1);
    s.month_cards = json(R"([{"type": "governance", "idx": 1, "id": "g_dear"}])").toArray();
    s.branch = QStringLiteral("zhongchen");
    s.sun_chuanting_branch_lock = true;
    QVERIFY(!EventService::advance_month_if_stalled(s));
    QCOMPARE(s.month, 5);

    GameState f;
    posted(f, 17, 1, 6);
    f.month_cards = json(R"([{"type": "governance", "idx": 1, "id": "g_dear"}])").toArray();
    // The capture has to exist before the calls, so that the message about the terminal fork is
    // caught.
    test_support::LogCapture log;
    QVERIFY(!EventService::month_has_playable_card(f));
    QVERIFY(!EventService::advance_month_if_stalled(f));
    QCOMPARE(f.month, 1);
    QVERIFY(log.contains(QStringLiteral("terminal fork")));
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMonthAdvance)
#include "test_month_advance.moc"
