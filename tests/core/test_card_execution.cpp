// Playing a month card: execution and its refusals, the card's event, what a
// choice leaves behind, completion, and the effects of action cards.

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "card_fixture.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "test_support.h"

using card_fixture::card;
using card_fixture::diag;

namespace {

// A card that points at its content by table position. Nothing is checked here, so rows can pass
// -1 or 99 on purpose.
QCborMap indexed(const QString& type, int idx) { return card(type, QStringLiteral("idx"), idx); }

// A court_chain card names the chain and the step to play, counted from 0.
QCborMap chain_card(const QString& chain_id, int step) {
  QCborMap c = card(QStringLiteral("court_chain"), QStringLiteral("chain_id"), chain_id);
  c[QStringLiteral("event_index")] = step;
  return c;
}

// Turns an edited bundle back into the JSON bytes that load_bundle_json takes.
QByteArray to_json(const QCborMap& m) { return QJsonDocument(m.toJsonObject()).toJson(); }

// An empty key leaves a choice with a title and nothing else, which stands for a choice that says
// nothing about what follows.
QCborMap choice_with(const QString& key, const QCborValue& value) {
  QCborMap c;
  c[QStringLiteral("title")] = QStringLiteral("x");
  if (!key.isEmpty()) c[key] = value;
  return c;
}

}  // namespace

// Follows a card through its life: execute_month_card opens it, get_month_card_event builds its
// event, finalize_month_card_choice records the choice, and complete_month_card spends the point
// and closes it. Each test builds its own GameState, while GameData and Rng are shared singletons
// that init() puts back.
class TestCardExecution : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs before each data row too. The reload matters because building a story event can write a
  // date into the catalogue, and one test loads a changed bundle.
  void init() {
    QVERIFY(test_support::load_bundle_json(card_fixture::kBundle));
    // Drops scripted draws that an earlier test, such as finalise_chain_step, may have left.
    Rng::instance().clear_script();
  }

  void execution_refused_data() {
    QTest::addColumn<QStringList>("hand");
    QTest::addColumn<QList<int>>("done");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("refused");
    const QStringList plain{"governance", "court_chain", "visitor"};
    // The baseline: a hand of three, two points, card 1. The next five rows each break one
    // condition of it.
    QTest::newRow("playable") << plain << QList<int>{} << 2 << 1 << false;
    QTest::newRow("below the hand") << plain << QList<int>{} << 2 << -1 << true;
    // The hand has three cards, so 2 is the last valid index and 3 is the first one past it.
    QTest::newRow("past the hand") << plain << QList<int>{} << 2 << 3 << true;
    QTest::newRow("no action point") << plain << QList<int>{} << 0 << 0 << true;
    QTest::newRow("negative points") << plain << QList<int>{} << -1 << 0 << true;
    QTest::newRow("already played") << plain << QList<int>{1} << 2 << 1 << true;
    // An unplayed story card holds back the chain card next to it. Once the story is in the done
    // list, as in the next row, the chain card opens.
    QTest::newRow("open story card") << QStringList{"story", "court_chain"} << QList<int>{} << 2 << 1 << true;
    QTest::newRow("story card played") << QStringList{"story", "court_chain"} << QList<int>{0} << 2 << 1 << false;
    // An open riot or mutiny blocks a chain card in the same way, but the last row shows that a
    // riot does not block a story card.
    QTest::newRow("open riot, chain card") << QStringList{"riot", "court_chain"} << QList<int>{} << 2 << 1 << true;
    QTest::newRow("open mutiny, chain card") << QStringList{"mutiny", "court_chain"} << QList<int>{} << 2 << 1 << true;
    QTest::newRow("open riot, story card") << QStringList{"riot", "story"} << QList<int>{} << 2 << 1 << false;
  }
  void execution_refused() {
    QFETCH(QStringList, hand);
    QFETCH(QList<int>, done);
    QFETCH(int, points);
    QFETCH(int, index);
    QFETCH(bool, refused);
    GameState s;
    card_fixture::governance_month(s);
    s.action_points = points;
    // A chain card gets a real id and step, so the check below that nothing was recorded means
    // something: with a nameless chain those lists could stay empty anyway.
    for (const QString& type : hand)
      s.month_cards.append(type == QLatin1String("court_chain") ? chain_card("ch1", 0) : card(type));
    s.month_cards_done = done;
    const MonthCardExecution out = EventService::execute_month_card(s, index);
    QCOMPARE(out.is_empty(), refused);
    // -1 means that no card is open. An accepted execution stores the index, and a refused one
    // leaves the -1 in place.
    QCOMPARE(s.current_month_card_index, refused ? -1 : index);
    // A refusal must leave no trace: no chain started, no id marked as used and no point spent.
    if (refused) {
      QVERIFY(s.active_case_chain.isEmpty());
      QVERIFY(s.used_chain_ids.isEmpty());
      QCOMPARE(s.action_points, points);
    }
  }

  void execution_starts_a_chain_step() {
    GameState s;
    card_fixture::governance_month(s);
    s.month_cards = QCborArray{card("governance"), chain_card("ch1", 1)};
    // Executing does not mark the card as done, so it can be repeated. The second round also
    // proves that "ch1" enters used_chain_ids once, not twice.
    for (int round = 0; round < 2; ++round) {  // twice before completion: both work
      const MonthCardExecution out = EventService::execute_month_card(s, 1);
      QVERIFY(!out.is_empty());
      QCOMPARE(diag(out.card), diag(s.month_cards.at(1)));
      QCOMPARE(rec::str(out.event, "id"), QStringLiteral("ch1_1"));
      QCOMPARE(diag(s.active_case_chain), QStringLiteral(R"({"chain_id": "ch1", "event_index": 1})"));
      QCOMPARE(s.used_chain_ids, QStringList{"ch1"});
      QCOMPARE(s.current_month_card_index, 1);
    }
    // Completion is what closes the card: the same call that worked twice is refused from here on.
    EventService::complete_month_card(s, 1);
    QVERIFY(EventService::execute_month_card(s, 1).is_empty());
  }

  // A card whose record is gone is still executed, not refused. Its event then holds the date and
  // nothing else, so callers can't take a non-empty execution as proof of a usable event.
  void execution_with_missing_content() {
    GameState s;
    card_fixture::governance_month(s);
    s.month_cards = QCborArray{card("court", "case_id", "gone")};
    const MonthCardExecution out = EventService::execute_month_card(s, 0);
    QVERIFY(!out.is_empty());
    QCOMPARE(diag(out.event), QStringLiteral(R"({"year": 2, "month": 3})"));
  }

  void card_events_data() {
    QTest::addColumn<QCborMap>("card");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("story") << card("story", "id", "s1") << "s1" << "剧情一";
    QTest::newRow("governance") << indexed("governance", 0) << "g1" << "修渠";
    // Upgrade cards sit in the governance table as well, so this one is reached by position like
    // any other row.
    QTest::newRow("upgrade") << indexed("governance", 4) << "gc_up" << "精研政务";
    QTest::newRow("trade") << indexed("trade", 0) << "tc_buy_grain" << "采买官粮";
    QTest::newRow("home") << indexed("home", 0) << "h1" << "读书";
    QTest::newRow("field") << indexed("field", 0) << "f1" << "踏勘";
    QTest::newRow("rumor") << indexed("rumor", 0) << "r1" << "夜哭";
    QTest::newRow("court") << card("court", "case_id", "c1") << "c1" << "争水";
    // Without event_index the chain starts at step 0, hence ch1_0.
    QTest::newRow("chain, no step given") << card("court_chain", "chain_id", "ch1") << "ch1_0" << "海商状";
    QTest::newRow("visitor") << card("visitor", "visitor_id", "v1") << "v1" << "郎中";
    // A riot without a level counts as level 1. The level ends up in the event id, and rec::str
    // reads the title as empty.
    QTest::newRow("riot, no level given") << card("riot") << "riot_lv1" << "";
    QTest::newRow("mutiny level 3") << card("mutiny", "mutiny_level", 3) << "mutiny_lv3" << "";
    // A position past the table, a missing one and a negative one all give the same "error" event
    // rather than a crash or an empty map.
    QTest::newRow("governance past the table") << indexed("governance", 9) << "error" << "无效卡片";
    QTest::newRow("home without idx") << card("home") << "error" << "无效卡片";
    QTest::newRow("trade below the table") << indexed("trade", -1) << "error" << "无效卡片";
  }
  void card_events() {
    QFETCH(QCborMap, card);
    QFETCH(QString, id);
    QFETCH(QString, title);
    GameState s;
    card_fixture::governance_month(s);
    s.city[QStringLiteral("bingyong")] = 100;
    s.monthly_grain_breakdown = card_fixture::one_row(0);
    s.monthly_silver_breakdown = card_fixture::one_row(0);
    s.month_cards = QCborArray{card};
    // The count starts here, so the check at the end covers both calls below.
    Rng::instance().reset_draws();
    const QCborMap e = EventService::get_month_card_event(s, 0);
    QCOMPARE(rec::str(e, "id"), id);
    QCOMPARE(rec::str(e, "title"), title);
    // Year 2 and month 3 are what governance_month sets when called without a date.
    QCOMPARE(rec::integer(e, "year"), 2);
    QCOMPARE(rec::integer(e, "month"), 3);
    // Asking again must give the same event, as the first call may have written to the catalogue.
    QCOMPARE(diag(EventService::get_month_card_event(s, 0)), diag(e));
    QCOMPARE(Rng::instance().draws(), quint64(0));
  }

  // The wording follows the type of card: governance and field share a text, while trade and rumor
  // have their own.
  void invalid_card_wording_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("desc");
    QTest::newRow("governance") << "governance" << "数据版本变更，此行动卡已失效。";
    QTest::newRow("field") << "field" << "数据版本变更，此行动卡已失效。";
    QTest::newRow("trade") << "trade" << "数据版本变更，此交易卡已失效。";
    QTest::newRow("rumor") << "rumor" << "数据版本变更，此传闻卡已失效。";
  }
  void invalid_card_wording() {
    QFETCH(QString, type);
    QFETCH(QString, desc);
    GameState s;
    // A date other than the fixture's default shows that the error event takes its year and month
    // from the state.
    card_fixture::governance_month(s, 4, 9);
    s.month_cards = QCborArray{indexed(type, 99)};
    QCOMPARE(diag(EventService::get_month_card_event(s, 0)),
             QStringLiteral(R"({"id": "error", "title": "无效卡片", "desc": "%1", "choices": [], "year": 4, "month": 9})")
                 .arg(desc));
  }

  void card_event_outside_the_hand() {
    GameState s;
    card_fixture::governance_month(s);
    // Two kinds of bad card: a type that is not known yields an empty map, while a governance card
    // without idx yields the "error" event.
    s.month_cards = QCborArray{card("mystery"), card("governance")};
    QVERIFY(EventService::get_month_card_event(s, 0).isEmpty());  // unknown type: nothing, not even a date
    QVERIFY(EventService::get_month_card_event(s, 2).isEmpty());
    QVERIFY(EventService::get_month_card_event(s, -1).isEmpty());
    QCOMPARE(rec::str(EventService::get_month_card_event(s, 1), "id"), QStringLiteral("error"));
  }

  void story_card_dates() {
    GameState s;
    card_fixture::governance_month(s);
    // s1 has no date, s2 is dated year 5, month 7, and s0 has a 0 written for its year.
    s.month_cards = QCborArray{card("story", "id", "s1"), card("story", "id", "s2"), card("story", "id", "s0")};
    // A dated event keeps its date; an undated one takes the month's, on the catalogue too.
    QCOMPARE(rec::integer(EventService::get_month_card_event(s, 1), "year"), 5);
    QCOMPARE(rec::integer(EventService::get_month_card_event(s, 1), "month"), 7);
    QCOMPARE(rec::integer(EventService::get_month_card_event(s, 0), "year"), 2);
    // Must come after s1 was built above, since that call is what stamps year 2, month 3 on the
    // catalogue entry.
    const QCborValue catalogue = GameData::instance().events.at(0);
    QCOMPARE(rec::integer(catalogue, "year"), 2);
    QCOMPARE(rec::integer(catalogue, "month"), 3);
    // The first stamp sticks: the state is now in year 3, yet s1 still answers year 2, because its
    // catalogue entry counts as dated by now.
    s.year = 3;
    QCOMPARE(rec::integer(EventService::get_month_card_event(s, 0), "year"), 2);
    // A written 0 is no date.
    QCOMPARE(rec::integer(EventService::get_month_card_event(s, 2), "year"), 3);
    // An empty id names no event, even one without an id.
    s.month_cards = QCborArray{card("story", "id", "")};
    QCOMPARE(diag(EventService::get_month_card_event(s, 0)), QStringLiteral(R"({"year": 3, "month": 3})"));
  }

  // After the split a story id is still found in the main line, as s2 shows, besides the branch
  // and the rush event. z1 belongs to the branch: the main-line lookup does not know it.
  void story_card_after_the_split_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("an event of the branch") << "z1" << "z1";
    QTest::newRow("the rush event") << "rush" << "rush";
    QTest::newRow("a main-line event still found") << "s2" << "s2";
    QTest::newRow("nothing") << "gone" << "";
  }
  void story_card_after_the_split() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    GameState s;
    card_fixture::governance_month(s, 17, 1);
    // These three fields together put the state past the split: the lock, the name of the branch
    // and the position in it.
    s.sun_chuanting_branch_lock = true;
    s.branch = QStringLiteral("zhongchen");
    s.branch_index = 1;
    s.month_cards = QCborArray{card("story", "id", id)};
    const QCborMap e = EventService::get_month_card_event(s, 0);
    QCOMPARE(rec::str(e, "id"), expected);
    // The date is stamped even when the id names nothing, so the row "gone" yields a dated event
    // without an id.
    QVERIFY(rec::has(e, "year") && rec::has(e, "month"));
    // Branch events are copies: the catalogue's branch list keeps no date.
    QVERIFY(!rec::has(GameData::instance().branch("zhongchen").at(1), "year"));
    // The rush event is not stamped either, unlike an undated main-line event, whose catalogue
    // entry keeps the date.
    QVERIFY(!rec::has(GameData::instance().rush_event, "year"));
  }

  // Both rows leave at least one point, so the month goes on. Running out of points is tested
  // separately below.
  void completion_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("points_after");
    QTest::newRow("two points leave one") << 2 << 1;
    QTest::newRow("three points leave two") << 3 << 2;
  }
  void completion() {
    QFETCH(int, points);
    QFETCH(int, points_after);
    GameState s;
    card_fixture::governance_month(s);
    s.action_points = points;
    s.month_cards = QCborArray{card("governance"), card("home")};
    s.current_month_card_index = 1;
    s.turn = 10;
    // Attached after the setup, so the count covers the completion alone.
    QSignalSpy changed(&s, &GameState::state_changed);
    EventService::complete_month_card(s, 1);
    QCOMPARE(s.month_cards_done, QList<int>{1});
    QCOMPARE(s.current_month_card_index, -1);
    QCOMPARE(s.action_points, points_after);
    // The turn counts played cards, not months: it moves from 10 to 11 while the month stays 3.
    QCOMPARE(s.month, 3);
    QCOMPARE(s.turn, 11);
    QCOMPARE(changed.count(), 1);
  }

  // Completing the card that led to prison moves on to the first prison event at once, although
  // one of the two action points would still be left.
  void completion_steps_into_a_prison_entered_from_the_card() {
    // The test bundle is read again and given one prison event. Loading the result replaces the
    // content that init() put in place.
    QCborMap bundle = rec::read_json(card_fixture::kBundle).value.toMap();
    bundle[QStringLiteral("prison_events")] =
        QCborArray{QCborMap{{QStringLiteral("id"), QStringLiteral("p_1")}, {QStringLiteral("title"), QStringLiteral("下狱")}}};
    QVERIFY(test_support::load_bundle_json(to_json(bundle)));
    GameState s;
    card_fixture::governance_month(s);
    s.action_points = 2;
    s.month_cards = QCborArray{card("governance"), card("home")};
    s.current_month_card_index = 0;
    // Prison is entered while the card is still open, as if its choice had caused it. Completion
    // has to follow, since it takes the step to the event.
    s.enter_prison();
    EventService::complete_month_card(s, 0);
    QCOMPARE(s.month_cards_done, QList<int>{0});
    QCOMPARE(s.prison_index, 0);
    QCOMPARE(rec::str(s.get_current_event(), QStringLiteral("id")), QStringLiteral("p_1"));
  }

  // What the month advance then does is its own concern; here only that the
  // turn is counted and the change is announced after it.
  void completion_of_the_last_point_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("branch_index_after");
    QTest::newRow("the last point") << 1 << false << 0;
    // Completing a card with no point left is accepted too and still counts the turn.
    QTest::newRow("no point left") << 0 << false << 0;
    // After the split the points don't matter: with three of them, one card moves branch_index
    // from 4 to 5.
    QTest::newRow("after the split: one branch step ends the month") << 3 << true << 5;
  }
  void completion_of_the_last_point() {
    QFETCH(int, points);
    QFETCH(bool, split);
    QFETCH(int, branch_index_after);
    GameState s;
    card_fixture::governance_month(s);
    s.action_points = points;
    if (split) {
      s.sun_chuanting_branch_lock = true;
      s.branch = QStringLiteral("zhongchen");
      s.branch_index = 4;
    }
    s.month_cards = QCborArray{card("story", "id", "s1")};
    s.turn = 10;
    // QSignalSpy would count the signals but not the state behind them, so the turn is noted each
    // time one arrives.
    QList<int> turns_seen;
    connect(&s, &GameState::state_changed, this, [&] { turns_seen << s.turn; });
    EventService::complete_month_card(s, 0);
    QCOMPARE(s.turn, 11);
    QCOMPARE(s.branch_index, branch_index_after);
    QVERIFY(!turns_seen.isEmpty());
    // The month advance may announce changes of its own, so the last signal is checked instead of
    // their number. It must already show turn 11.
    QCOMPARE(turns_seen.last(), 11);
  }

  void completion_ignored_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("warns");
    // -1 is the value of current_month_card_index when no card is open, so completing it is an
    // ordinary no-op and logs nothing.
    QTest::newRow("negative: silently nothing") << -1 << false;
    // The hand has two cards, so 2 is the first index outside it.
    QTest::newRow("outside the hand") << 2 << true;
    QTest::newRow("already played") << 0 << true;
  }
  void completion_ignored() {
    QFETCH(int, index);
    QFETCH(bool, warns);
    GameState s;
    card_fixture::governance_month(s);
    s.month_cards = QCborArray{card("governance"), card("home")};
    s.month_cards_done = {0};
    s.current_month_card_index = 0;
    QSignalSpy changed(&s, &GameState::state_changed);
    // Created before the call, so that it catches the warning the call may log.
    test_support::LogCapture log;
    EventService::complete_month_card(s, index);
    QCOMPARE(s.month_cards_done, QList<int>{0});
    QCOMPARE(s.action_points, 2);
    QCOMPARE(s.turn, 1);
    // An ignored completion does not close the open card either: the index stays 0 instead of
    // falling back to -1.
    QCOMPARE(s.current_month_card_index, 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(log.contains(QStringLiteral("not completed")), warns);
  }

  // Finalising twice records the case once in both lists. An empty case_id and an index outside
  // the hand record nothing.
  void finalise_court_case() {
    GameState s;
    s.month_cards = QCborArray{card("court", "case_id", "c1"), card("court", "case_id", "")};
    EventService::finalize_month_card_choice(s, 0, {});
    EventService::finalize_month_card_choice(s, 0, {});
    EventService::finalize_month_card_choice(s, 1, {});
    EventService::finalize_month_card_choice(s, 5, {});
    QCOMPARE(s.used_case_ids, QStringList{"c1"});
    QCOMPARE(s.used_month_court, QStringList{"c1"});
  }

  // nextEvent is taken when it is a whole number that names a step. ch1 has steps 0 and 1, so 1.0
  // counts as 1, while 2, -1 and the text "1" end the chain just as a missing value does.
  void finalise_chain_step_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QCborValue>("next");
    QTest::addColumn<int>("step");  // -1: the chain ends
    QTest::newRow("next step") << "nextEvent" << QCborValue(1) << 1;
    // Step 0 is a valid target, so it must not be mistaken for "no next step".
    QTest::newRow("step 0 again") << "nextEvent" << QCborValue(0) << 0;
    QTest::newRow("an integral real") << "nextEvent" << QCborValue(1.0) << 1;
    QTest::newRow("no nextEvent") << "" << QCborValue() << -1;
    QTest::newRow("null") << "nextEvent" << QCborValue(QCborValue::Null) << -1;
    QTest::newRow("the number of steps") << "nextEvent" << QCborValue(2) << -1;
    QTest::newRow("negative") << "nextEvent" << QCborValue(-1) << -1;
    QTest::newRow("not a number") << "nextEvent" << QCborValue(QStringLiteral("1")) << -1;
  }
  void finalise_chain_step() {
    QFETCH(QString, key);
    QFETCH(QCborValue, next);
    QFETCH(int, step);
    GameState s;
    card_fixture::governance_month(s, 3, 11);
    s.month_cards = QCborArray{chain_card("ch1", 0)};
    QCborMap active;
    active[QStringLiteral("chain_id")] = QStringLiteral("ch1");
    active[QStringLiteral("event_index")] = 0;
    s.active_case_chain = active;
    // Must be set before the call, which draws the delay for the follow-up. The date gives 3 * 12
    // + 11 = 47, and 47 + 2 is the ready_after of 49 expected below.
    Rng::instance().set_script({0.5});  // a delay of 2
    Rng::instance().reset_draws();
    EventService::finalize_month_card_choice(s, 0, choice_with(key, next));
    // The chain counts as used whether it goes on or ends.
    QCOMPARE(s.used_chain_ids, QStringList{"ch1"});
    // When the chain ends, nothing is queued and no delay is drawn, so the random sequence stays
    // where it was.
    if (step < 0) {
      QVERIFY(s.active_case_chain.isEmpty());
      QVERIFY(s.pending_follow_ups.isEmpty());
      QCOMPARE(Rng::instance().draws(), quint64(0));
      return;
    }
    QCOMPARE(diag(s.active_case_chain), QStringLiteral(R"({"chain_id": "ch1", "event_index": %1})").arg(step));
    // Step 0 has a title of its own. Step 1 has none and takes the title of the chain.
    const QString title = step == 0 ? QStringLiteral("海商状") : QStringLiteral("沉船疑案");
    QCOMPARE(diag(s.pending_follow_ups),
             QStringLiteral(R"([{"type": "court_chain", "chain_id": "ch1", "event_index": %1, "title": "%2", "ready_after": 49}])")
                 .arg(step)
                 .arg(title));
  }

  // A chain that is gone from the content can't continue, even though the choice names a next
  // step: the active chain is cleared and its id is still marked as used. A card with an empty id
  // marks nothing.
  void finalise_chain_of_missing_content() {
    GameState s;
    s.month_cards = QCborArray{chain_card("gone", 0), chain_card("", 0)};
    s.active_case_chain[QStringLiteral("chain_id")] = QStringLiteral("gone");
    EventService::finalize_month_card_choice(s, 0, choice_with("nextEvent", 1));
    QVERIFY(s.active_case_chain.isEmpty());
    QCOMPARE(s.used_chain_ids, QStringList{"gone"});
    EventService::finalize_month_card_choice(s, 1, choice_with("nextEvent", 0));
    QCOMPARE(s.used_chain_ids, QStringList{"gone"});
  }

  void finalise_visitors_of_a_chain() {
    GameState s;
    card_fixture::governance_month(s, 5, 2);  // act 2
    s.month_cards = QCborArray{card("visitor", "visitor_id", "vx1"), card("visitor", "visitor_id", "vx2"),
                               card("visitor", "visitor_id", "v1")};
    QCborMap queued;
    queued[QStringLiteral("visitor_id")] = QStringLiteral("vx1");
    QCborMap other;
    other[QStringLiteral("visitor_id")] = QStringLiteral("v2");
    // vx1 is queued twice and v2 once, to show that a finished visit removes all entries of its
    // visitor and leaves the others.
    s.pending_scheduled_visitors = QCborArray{queued, other, queued};

    // vx1 and vx2 belong to the same chain x, so their outcomes go into one record in the order of
    // the visits. The order matters: "outcome" keeps the latest, b, while "history" keeps both.
    EventService::finalize_month_card_choice(s, 0, choice_with("chainOutcome", "a"));
    EventService::finalize_month_card_choice(s, 1, choice_with("chainOutcome", "b"));
    EventService::finalize_month_card_choice(s, 2, choice_with("chainOutcome", "c"));  // v1 has no chain
    QCOMPARE(diag(s.historical_chains),
             QStringLiteral(R"({"x": {"outcome": "b", "chapter": 2, "actMet": 2, "history": ["a", "b"]}})"));
    QCOMPARE(s.used_month_visitors, (QStringList{"vx1", "vx2", "v1"}));
    QCOMPARE(s.month_visitors, (QStringList{"vx1", "vx2", "v1"}));
    QCOMPARE(diag(s.pending_scheduled_visitors), QStringLiteral(R"([{"visitor_id": "v2"}])"));
    // vx2 and v1 were never queued, yet they are listed as resolved as well.
    QCOMPARE(s.resolved_scheduled_visitors, (QStringList{"vx1", "vx2", "v1"}));

    // Met again without an outcome: the record stays.
    EventService::finalize_month_card_choice(s, 0, choice_with("", {}));
    QCOMPARE(rec::str(s.historical_chains.value(QStringLiteral("x")), "outcome"), QStringLiteral("b"));
    // The second visit of vx1 adds no duplicate, so three names remain.
    QCOMPARE(s.used_month_visitors.size(), 3);
  }

  // The visit itself is still noted for the month, but without a record nothing is resolved, and
  // the outcome "a" is dropped because no chain is known for it.
  void finalise_a_visitor_gone_from_the_content() {
    GameState s;
    s.month_cards = QCborArray{card("visitor", "visitor_id", "gone")};
    EventService::finalize_month_card_choice(s, 0, choice_with("chainOutcome", "a"));
    QCOMPARE(s.used_month_visitors, QStringList{"gone"});
    QCOMPARE(s.month_visitors, QStringList{"gone"});
    QVERIFY(s.resolved_scheduled_visitors.isEmpty());
    QVERIFY(s.historical_chains.isEmpty());
  }

  // The act picks the set of effects and the upgrade then doubles it: -150 and 1 in act 2 become
  // -300 and 2. Year 2 lies in act 1 and year 5 in act 2.
  void action_effects_for_state_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<QString>("effects");
    QTest::newRow("act 1") << 2 << false << R"({"yinliang": -100})";
    QTest::newRow("act 2") << 5 << false << R"({"yinliang": -150, "chengfang": 1})";
    QTest::newRow("act 1 upgraded") << 2 << true << R"({"yinliang": -200})";
    QTest::newRow("act 2 upgraded") << 5 << true << R"({"yinliang": -300, "chengfang": 2})";
  }
  void action_effects_for_state() {
    QFETCH(int, year);
    QFETCH(bool, upgraded);
    QFETCH(QString, effects);
    GameState s;
    s.year = year;
    if (upgraded) s.upgraded_governance_cards << QStringLiteral("g2");
    // Row 1 of the table is g2, the same id that is marked as upgraded above.
    const QCborMap card = GameData::instance().GOVERNANCE_CARDS.at(1).toMap();
    QCOMPARE(diag(EventService::get_action_effects_for_state(s, card)), effects);
    QCOMPARE(EventService::_is_card_upgraded(s, card), upgraded);
  }

  void doubling() {
    const QCborMap in = card_fixture::from_json(R"({"a": 3, "b": 0.5, "c": "x", "d": -2.5, "e": [1]})");
    // Numbers keep their kind: 3 becomes the integer 6 and 0.5 the real 1.0. Text and lists pass
    // through unchanged, even a list that holds numbers.
    QCOMPARE(diag(EventService::_double_numeric_effects(in)), QStringLiteral(R"({"a": 6, "b": 1.0, "c": "x", "d": -5.0, "e": [1]})"));
    GameState s;
    // An empty id in the list would match the empty id of a card that has none, so this is the
    // case the check has to exclude.
    s.upgraded_governance_cards << QString();
    QVERIFY(!EventService::_is_card_upgraded(s, QCborMap()));  // a card without id is never upgraded
  }

  // Card 4 asks for lizheng 30 or wulue 40; reaching either is enough, and the threshold itself
  // counts. It also needs something left to upgrade: with g1 done it is still offered, with all
  // its targets done it is not.
  void upgrade_eligibility_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("lizheng");
    QTest::addColumn<int>("wulue");
    QTest::addColumn<QStringList>("upgraded");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("lizheng at its threshold") << 4 << 30 << 0 << QStringList{} << true;
    QTest::newRow("wulue alone is enough") << 4 << 0 << 40 << QStringList{} << true;
    QTest::newRow("both short") << 4 << 29 << 39 << QStringList{} << false;
    QTest::newRow("one target left") << 4 << 30 << 0 << QStringList{"g1"} << true;
    QTest::newRow("every target upgraded (missing ones count)") << 4 << 30 << 0 << QStringList{"g1", "g2", "missing"} << false;
    // A card that states no requirement is not open to everyone: it is never eligible, not even
    // with both stats at 100.
    QTest::newRow("no requireAnyStat") << 5 << 100 << 100 << QStringList{} << false;
  }
  void upgrade_eligibility() {
    QFETCH(int, card);
    QFETCH(int, lizheng);
    QFETCH(int, wulue);
    QFETCH(QStringList, upgraded);
    QFETCH(bool, eligible);
    GameState s;
    s.stats[QStringLiteral("lizheng")] = lizheng;
    s.stats[QStringLiteral("wulue")] = wulue;
    s.upgraded_governance_cards = upgraded;
    QCOMPARE(EventService::_is_card_upgrade_eligible(s, GameData::instance().GOVERNANCE_CARDS.at(card).toMap()), eligible);
  }
};

QTEST_GUILESS_MAIN(TestCardExecution)
#include "test_card_execution.moc"
