// Month-card records: lookups by id, the nested records' defaults, and whether
// a visitor or a chain case may be offered.

#include <QTest>

#include "card_fixture.h"
#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"
#include "test_support.h"

// Covers what the card services rely on: finding a record by id, reading its nested parts with
// defaults, and deciding whether a visitor or a chain may appear. The fixture bundle is loaded
// again before each test and data row, because first_match_wins replaces it.
class TestCardRecords : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { QVERIFY(test_support::load_bundle_json(card_fixture::kBundle)); }

  // A lookup that fails returns an empty map, or -1 where an index is asked for, so callers must
  // test for that before using the result. An empty id finds nothing.
  void lookups() {
    QCOMPARE(rec::str(EventService::_find_governance_card_by_id("g2"), "title"), QStringLiteral("筑城"));
    QVERIFY(EventService::_find_governance_card_by_id("").isEmpty());
    QVERIFY(EventService::_find_governance_card_by_id("nope").isEmpty());
    QCOMPARE(rec::str(EventService::_find_event_by_id("s2"), "id"), QStringLiteral("s2"));
    QVERIFY(EventService::_find_event_by_id("z1").isEmpty());  // main line only
    QCOMPARE(rec::str(EventService::_find_visitor_by_id("v1"), "title"), QStringLiteral("郎中"));
    QCOMPARE(rec::str(EventService::_find_court_case_by_id("c2"), "title"), QStringLiteral("当街"));
    QCOMPARE(rec::str(EventService::_find_chain_case_by_id("ch1"), "title"), QStringLiteral("沉船疑案"));
    // c1 is an ordinary court case. Chains are a separate table, and an id from one is not found
    // in the other.
    QVERIFY(EventService::_find_chain_case_by_id("c1").isEmpty());
    // This lookup gives a position instead of a record, which is the form in which a trade card
    // refers to its content.
    QCOMPARE(EventService::_find_trade_card_index("tc_buy_grain"), 0);
    QCOMPARE(EventService::_find_trade_card_index("nope"), -1);
  }

  // Content with a duplicate id resolves to the earlier row, and an entry that is not a map is
  // passed over without stopping the search.
  void first_match_wins() {
    QVERIFY(test_support::load_bundle_json(R"({"governance_cards": ["junk", {"id": "a", "title": "一"}, {"id": "a", "title": "二"}],
      "trade_cards": [{"id": "t"}, {"id": "t"}]})"));
    QCOMPARE(rec::str(EventService::_find_governance_card_by_id("a"), "title"), QStringLiteral("一"));
    QCOMPARE(EventService::_find_trade_card_index("t"), 0);
  }

  void nested_defaults() {
    // A missing cost_stat reads as lizheng and a missing cost as 20, while a missing title stays
    // empty.
    const cards::UpgradeOption bare = cards::UpgradeOption::from(card_fixture::from_json(R"({"target_id": "g1"})"));
    QCOMPARE(bare.cost_stat, QStringLiteral("lizheng"));
    QCOMPARE(bare.cost, 20);
    QCOMPARE(bare.target_title, QString());
    const cards::UpgradeOption given =
        cards::UpgradeOption::from(card_fixture::from_json(R"({"target_id": "g", "cost_stat": "wulue", "cost": 15.9})"));
    QCOMPARE(given.cost_stat, QStringLiteral("wulue"));
    // A real cost is cut, not rounded: 15.9 becomes 15.
    QCOMPARE(given.cost, 15);

    const cards::VisitorSchedule none = cards::VisitorSchedule::from(card_fixture::from_json(R"({"id": "v"})"));
    // "present" tells a visitor without a schedule from one whose schedule merely relies on the
    // defaults.
    QVERIFY(!none.present);
    const cards::VisitorSchedule s =
        cards::VisitorSchedule::from(card_fixture::from_json(R"({"schedule": {"year": 3, "month": 11.0}})"));
    QVERIFY(s.present);
    // Due times count months as year * 12 + month: 3 * 12 + 11 = 47. The month was written as
    // 11.0, so a whole real is accepted.
    QCOMPARE(s.due_time(), 47);
    QCOMPARE(s.retry_mode, false);
    QCOMPARE(s.max_appearances, 5);
    QCOMPARE(s.retry_gap_min, 2);
    QCOMPARE(s.retry_gap_max, 3);
    QCOMPARE(s.expire_after_turns, 4);

    // Step 0 uses its own title; step 1 falls back to the title of the chain.
    QCOMPARE(cards::chain_step_title(EventService::_find_chain_case_by_id("ch1"), 0), QStringLiteral("海商状"));
    QCOMPARE(cards::chain_step_title(EventService::_find_chain_case_by_id("ch1"), 1), QStringLiteral("沉船疑案"));
    QCOMPARE(cards::chain_step_title(EventService::_find_chain_case_by_id("ch2"), 5), QStringLiteral("连环案"));
  }

  void visitor_eligibility_data() {
    QTest::addColumn<QString>("visitor");
    QTest::addColumn<QString>("chain");  // the record of chain "x" as JSON; empty: none
    QTest::addColumn<int>("act");
    QTest::addColumn<bool>("eligible");
    // A chapter is offered while the recorded one is lower: 1 allows chapter 2, but 2 and 3 do
    // not. Without a record it is offered too, so chapter 1 need not have been met.
    const QString ch2 = R"({"id": "v", "chainId": "x", "chainChapter": 2})";
    // The history must match in full, with the same outcomes, order and length. A shorter or
    // longer one fails, even if it begins the same way.
    const QString eq = R"({"id": "v", "requireChain": {"id": "x", "historyEquals": ["a", "b"]}})";
    // Each entry is a whole history to exclude, so ["a"] rules out exactly that and not ["a",
    // "b"]. The bare "b" is not a list and excludes nothing.
    const QString ne = R"({"id": "v", "requireChain": {"id": "x", "historyNotEqualsAny": [["a"], "b"]}})";
    QTest::newRow("empty visitor") << "{}" << "" << 1 << false;
    QTest::newRow("plain visitor, any act") << R"({"id": "v"})" << "" << 5 << true;
    QTest::newRow("requireAct 2 in act 2") << R"({"id": "v", "requireAct": 2})" << "" << 2 << true;
    // requireAct names one exact act, not a minimum, so 2 no longer holds in act 3.
    QTest::newRow("requireAct 2 in act 3") << R"({"id": "v", "requireAct": 2})" << "" << 3 << false;
    QTest::newRow("chapter 2, no record") << ch2 << "" << 1 << true;
    QTest::newRow("chapter 2, chapter 1 met") << ch2 << R"({"chapter": 1})" << 1 << true;
    QTest::newRow("chapter 2, chapter 2 met") << ch2 << R"({"chapter": 2})" << 1 << false;
    QTest::newRow("chapter 2, chapter 3 met") << ch2 << R"({"chapter": 3})" << 1 << false;
    // Naming a chain demands that a record of it exists, whatever it holds. An empty requireChain,
    // two rows below, demands nothing.
    QTest::newRow("required chain missing") << R"({"id": "v", "requireChain": {"id": "x"}})" << "" << 1 << false;
    QTest::newRow("required chain present") << R"({"id": "v", "requireChain": {"id": "x"}})" << R"({"outcome": "a"})" << 1 << true;
    QTest::newRow("empty requirement") << R"({"id": "v", "requireChain": {}})" << "" << 1 << true;
    // One match in notOutcomes is enough to exclude the visitor, wherever it stands in the list.
    QTest::newRow("outcome excluded")
        << R"({"id": "v", "requireChain": {"id": "x", "notOutcomes": ["bad", "worse"]}})" << R"({"outcome": "worse"})" << 1 << false;
    QTest::newRow("outcome allowed")
        << R"({"id": "v", "requireChain": {"id": "x", "notOutcomes": ["bad"]}})" << R"({"outcome": "good"})" << 1 << true;
    QTest::newRow("required chapter short")
        << R"({"id": "v", "requireChain": {"id": "x", "requiredChapter": 2}})" << R"({"chapter": 1})" << 1 << false;
    QTest::newRow("required chapter reached")
        << R"({"id": "v", "requireChain": {"id": "x", "requiredChapter": 2}})" << R"({"chapter": 2})" << 1 << true;
    QTest::newRow("history equals, shorter") << eq << R"({"history": ["a"]})" << 1 << false;
    QTest::newRow("history equals, longer") << eq << R"({"history": ["a", "b", "c"]})" << 1 << false;
    QTest::newRow("history equals, different") << eq << R"({"history": ["a", "c"]})" << 1 << false;
    QTest::newRow("history equals, same") << eq << R"({"history": ["a", "b"]})" << 1 << true;
    QTest::newRow("history not equals any, excluded") << ne << R"({"history": ["a"]})" << 1 << false;
    QTest::newRow("history not equals any, a bare text is ignored") << ne << R"({"history": ["b"]})" << 1 << true;
    QTest::newRow("history not equals any, longer") << ne << R"({"history": ["a", "b"]})" << 1 << true;
  }
  void visitor_eligibility() {
    QFETCH(QString, visitor);
    QFETCH(QString, chain);
    QFETCH(int, act);
    QFETCH(bool, eligible);
    GameState s;
    // The record is stored only when the row gives one, since having no record is a case of its
    // own. The act is passed separately and not derived from the state's year.
    if (!chain.isEmpty()) s.historical_chains[QStringLiteral("x")] = card_fixture::from_json(chain);
    QCOMPARE(EventService::_is_visitor_eligible(s, card_fixture::from_json(visitor), act), eligible);
  }

  // A chain without a sceneType is a court chain and ends with act 3, while a street chain is
  // still offered in act 6. requireAct again means exactly that act.
  void chain_eligibility_data() {
    QTest::addColumn<QString>("chain");
    QTest::addColumn<int>("act");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("empty") << "{}" << 1 << false;
    QTest::newRow("court chain in act 3") << R"({"id": "c"})" << 3 << true;
    QTest::newRow("court chain in act 4") << R"({"id": "c"})" << 4 << false;
    // The two rules add up: requiring act 4 does not lift the limit on court chains, so such a
    // chain is refused even in the act it asks for.
    QTest::newRow("court chain requiring act 4") << R"({"id": "c", "requireAct": 4})" << 4 << false;
    QTest::newRow("street chain in act 6") << R"({"id": "c", "sceneType": "street"})" << 6 << true;
    QTest::newRow("street chain requiring act 4, in act 4") << R"({"id": "c", "sceneType": "street", "requireAct": 4})" << 4 << true;
    QTest::newRow("street chain requiring act 4, in act 5") << R"({"id": "c", "sceneType": "street", "requireAct": 4})" << 5 << false;
    QTest::newRow("court chain requiring act 1, in act 2") << R"({"id": "c", "requireAct": 1})" << 2 << false;
  }
  void chain_eligibility() {
    QFETCH(QString, chain);
    QFETCH(int, act);
    QFETCH(bool, eligible);
    // No GameState is involved: the record and the act alone decide, so chains already used are
    // not filtered out here.
    QCOMPARE(EventService::_is_chain_case_eligible(card_fixture::from_json(chain), act), eligible);
  }
};

QTEST_GUILESS_MAIN(TestCardRecords)
#include "test_card_records.moc"
