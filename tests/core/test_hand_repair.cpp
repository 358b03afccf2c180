// A saved hand that no card of has been played yet: kept when it still fits
// its month and its content, repaired in place when a few cards went stale,
// dealt afresh otherwise.

#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "month_fixture.h"
#include "test_support.h"

using namespace month_fixture;

namespace {

// Cards refer to these tables by position, so reordering a table breaks the idx values in the
// tests below. e_missing is scheduled but has no event. gs and fs share a cardCategory that keeps
// them out of the ordinary pool unless the soldier chance succeeds. Act 4 begins in year 10, the
// year used by the pool row that expects f1.
const QByteArray kBundle = R"({
  "ranks": ["正七品·知县"],
  "act_config": {"1": {"startYear": 1, "endYear": 3}, "2": {"startYear": 4, "endYear": 9},
                 "4": {"startYear": 10, "endYear": 12}},
  "special_event_schedule": {"1-9": "e_story", "1-10": "e_missing"},
  "events": [{"id": "e_story", "title": "县试风波", "choices": [{"text": "应对"}]}, {"id": "e_other"}],
  "governance_cards": [
    {"id": "gc1", "title": "劝农", "effects": {"yinliang": -100}},
    {"id": "gc2", "title": "修渠"},
    {"id": "gs", "title": "练兵", "cardCategory": "bingyong"}
  ],
  "trade_cards": [{"id": "t1", "title": "贩盐"}],
  "home_actions": [{"id": "h1", "title": "读书"}],
  "field_actions": [{"id": "f1", "title": "踏勘"}, {"id": "fs", "title": "巡哨", "cardCategory": "bingyong"}],
  "rumor_cards": [{"id": "r1", "title": "狐仙"}, {"id": "r_seen", "title": "旧闻"}, {"id": "r2", "title": "水怪"}],
  "visitors": [{"id": "v1", "title": "游方郎中"}],
  "court_cases": [{"id": "cc1", "title": "争田案"}],
  "chain_cases": [{"id": "ch1", "title": "连环命案", "events": [{"title": "初审"}]}]
})";

// The 100 yinliang equals what gc1 takes, and the tests expect gc1 in the pool with this stock.
// Change either number and the expected hands may change with it.
QCborMap city() {
  QCborMap c;
  c[QStringLiteral("name")] = QStringLiteral("某县");
  c[QStringLiteral("yinliang")] = 100;
  c[QStringLiteral("liangshi")] = 5000;
  return c;
}

// Every card here fits year 1, month 9: the story is the scheduled one, idx 1 and idx 2 point at
// gc2 and r2, the court case exists, and riot level 2 lies within 1 to 3. One stale entry would
// turn the untouched path into a repair.
const char* kStoryHand = R"([
  {"type": "story", "id": "e_story", "title": "县试风波", "tag": "剧情事件", "direct": false},
  {"type": "governance", "idx": 1, "id": "gc2", "title": "修渠", "tag": "政务"},
  {"type": "court", "case_id": "cc1", "title": "争田案", "tag": "衙门"},
  {"type": "rumor", "idx": 2, "id": "r2", "title": "水怪", "tag": "传闻"},
  {"type": "riot", "riot_level": 2, "title": "聚众哗变", "tag": "暴动"}
])";

}  // namespace

// generate_month_cards is tested for its three outcomes, and the steps behind it (schedule match,
// card validity, repair, pool) are also called alone. Random choices are pinned with Rng scripts,
// so an expected hand holds only while the code draws in the same order and the same number of
// times.
class TestHandRepair : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    Rng::instance().clear_script();
  }
  // Runs after a failed test too. A QCOMPARE that fails leaves its slot at once, which could leave
  // script values behind for whatever draws next.
  void cleanup() { Rng::instance().clear_script(); }

  void valid_hand_returned_without_a_draw() {
    GameState s;
    govern(s, 1, 9, city());
    s.month_cards = json(kStoryHand).toArray();
    s.current_month_card_index = 2;
    // Placed right before the call so that the count covers generate_month_cards alone. Zero draws
    // means that neither a pool was built nor a card dealt.
    Rng::instance().reset_draws();
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(canon(hand), canon(json(kStoryHand)));
    QCOMPARE(Rng::instance().draws(), quint64(0));
    // A fresh deal puts this index back to -1, so keeping 2 shows that the player's place in the
    // hand was respected.
    QCOMPARE(s.current_month_card_index, 2);
    // Handed back after the check, so its rumour is remembered.
    QCOMPARE(s.recent_rumor_card_ids, QStringList{"r2"});
  }

  // The hand's story id must equal the month's scheduled id, with none on both sides also a match.
  // Month 9 schedules e_story, month 10 an id without an event, month 11 nothing.
  void schedule_match_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("story");  // the hand's story id, "" for none
    QTest::addColumn<bool>("match");
    QTest::newRow("the month's story") << 9 << "e_story" << true;
    QTest::newRow("no story in a story month") << 9 << "" << false;
    QTest::newRow("another month's story") << 9 << "e_other" << false;
    QTest::newRow("a scheduled id without an event counts as none") << 10 << "" << true;
    QTest::newRow("a story where none is scheduled") << 11 << "e_story" << false;
    QTest::newRow("no schedule, no story") << 11 << "" << true;
  }
  void schedule_match() {
    QFETCH(int, month);
    QFETCH(QString, story);
    QFETCH(bool, match);
    GameState s;
    govern(s, 1, month, city());
    // A valid card is always present, so even the rows without a story test a hand that is not
    // empty. The story goes in behind it, so a match cannot depend on the story being the first
    // card.
    s.month_cards = json(R"([{"type": "governance", "idx": 1, "id": "gc2"}])").toArray();
    if (!story.isEmpty()) {
      QCborMap card;
      card[QStringLiteral("type")] = QStringLiteral("story");
      card[QStringLiteral("id")] = story;
      s.month_cards.append(card);
    }
    QCOMPARE(EventService::_cached_month_cards_match_schedule(s), match);
  }

  void card_validity_data() {
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<bool>("valid");
    QTest::newRow("governance as dealt") << QByteArray(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "劝农"})") << true;
    QTest::newRow("index now names another id") << QByteArray(R"({"type": "governance", "idx": 1, "id": "gc1"})") << false;
    QTest::newRow("title changed") << QByteArray(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "旧名"})") << false;
    // An empty id or title is not compared, so an index in range is enough, here for the third of
    // three governance cards.
    QTest::newRow("no id, no title, index in range") << QByteArray(R"({"type": "governance", "idx": 2, "id": "", "title": ""})")
                                                     << true;
    QTest::newRow("index past the end") << QByteArray(R"({"type": "governance", "idx": 3})") << false;
    // Table cards are found by position. An id that exists, such as t1, does not make up for the
    // absent index.
    QTest::newRow("no index") << QByteArray(R"({"type": "trade", "id": "t1"})") << false;
    QTest::newRow("trade") << QByteArray(R"({"type": "trade", "idx": 0, "id": "t1"})") << true;
    QTest::newRow("home, nothing to compare") << QByteArray(R"({"type": "home", "idx": 0})") << true;
    // Position 0 of the field table is f1, so gc1 fails even though another table knows it.
    QTest::newRow("field of another table's id") << QByteArray(R"({"type": "field", "idx": 0, "id": "gc1"})") << false;
    QTest::newRow("rumour") << QByteArray(R"({"type": "rumor", "idx": 2, "id": "r2", "title": "水怪"})") << true;
    // Valid although no month schedules e_other: this check asks only whether the event exists,
    // and the schedule is compared elsewhere.
    QTest::newRow("story") << QByteArray(R"({"type": "story", "id": "e_other"})") << true;
    QTest::newRow("story gone") << QByteArray(R"({"type": "story", "id": "e_gone"})") << false;
    QTest::newRow("court") << QByteArray(R"({"type": "court", "case_id": "cc1"})") << true;
    QTest::newRow("court gone") << QByteArray(R"({"type": "court", "case_id": "cc9"})") << false;
    // ch1 has a single event, yet index 4 passes. Validity of a chain card rests on the chain id,
    // not on how far the chain has got.
    QTest::newRow("chain") << QByteArray(R"({"type": "court_chain", "chain_id": "ch1", "event_index": 4})") << true;
    QTest::newRow("chain gone") << QByteArray(R"({"type": "court_chain", "chain_id": "ch9"})") << false;
    QTest::newRow("visitor") << QByteArray(R"({"type": "visitor", "visitor_id": "v1"})") << true;
    QTest::newRow("visitor gone") << QByteArray(R"({"type": "visitor", "visitor_id": "v9"})") << false;
    QTest::newRow("riot 1") << QByteArray(R"({"type": "riot", "riot_level": 1})") << true;
    // Levels 1 to 3 are accepted, also when the number is held as a real, as 3.0 is here. A riot
    // card without a level fails just like level 0.
    QTest::newRow("riot 3 as a real") << QByteArray(R"({"type": "riot", "riot_level": 3.0})") << true;
    QTest::newRow("riot 0") << QByteArray(R"({"type": "riot", "riot_level": 0})") << false;
    QTest::newRow("riot 4") << QByteArray(R"({"type": "riot", "riot_level": 4})") << false;
    QTest::newRow("riot without level") << QByteArray(R"({"type": "riot"})") << false;
    QTest::newRow("mutiny 2") << QByteArray(R"({"type": "mutiny", "mutiny_level": 2})") << true;
    QTest::newRow("mutiny 4") << QByteArray(R"({"type": "mutiny", "mutiny_level": 4})") << false;
    QTest::newRow("no type") << QByteArray(R"({"idx": 0, "id": "gc1"})") << false;
    QTest::newRow("unknown type") << QByteArray(R"({"type": "omen", "id": "x"})") << false;
  }
  void card_validity() {
    QFETCH(QByteArray, card);
    QFETCH(bool, valid);
    QCOMPARE(EventService::_is_cached_month_card_valid(json(card)), valid);
  }

  void non_record_entry_is_invalid() {
    QVERIFY(!EventService::_is_cached_month_card_valid(QCborValue(QStringLiteral("governance"))));
    GameState s;
    // Entries that are not maps must be reported, not skipped over, and the result lists positions
    // in rising order.
    s.month_cards = QCborArray{QStringLiteral("x"), json(R"({"type": "riot", "riot_level": 1})"), 3};
    QCOMPARE(EventService::_find_cached_month_card_invalid_indices(s), (QList<int>{0, 2}));
  }

  void repaired_in_place() {
    GameState s;
    govern(s, 1, 9, city());
    // Position 1 went stale but keeps the key governance:gc2; position 3's visitor is gone.
    s.month_cards = json(R"([
      {"type": "story", "id": "e_story", "title": "县试风波", "tag": "剧情事件", "direct": false},
      {"type": "governance", "idx": 7, "id": "gc2", "title": "修渠", "tag": "政务"},
      {"type": "court", "case_id": "cc1", "title": "争田案", "tag": "衙门"},
      {"type": "visitor", "visitor_id": "v_gone", "title": "故人", "tag": "街巷"},
      {"type": "riot", "riot_level": 2, "title": "聚众哗变", "tag": "暴动"}
    ])").toArray();
    // A QCborArray shares its data until one side is written to, so this copy keeps the old hand
    // while the repair changes s.month_cards.
    const QCborArray before = s.month_cards;
    // No soldier card, no rumours, then the sort keys of gc1, gc2, t1, h1.
    Rng::instance().set_script({0.9, 0.9, 0.1, 0.2, 0.3, 0.4});
    Rng::instance().reset_draws();
    const QCborArray hand = EventService::generate_month_cards(s);
    // Two failed chances and four sort keys make six draws. A seventh would mean that the repair
    // went on to a full deal or built the pool twice.
    QCOMPARE(Rng::instance().draws(), quint64(6));
    // gc2 leads the pool after gc1 but shares a key with the stale card: t1 comes instead.
    QCOMPARE(keys_of(hand), (QStringList{"story:e_story", "governance:gc1", "court:cc1", "trade:t1", "riot:2"}));
    for (int i : {0, 2, 4}) QCOMPARE(canon(hand.at(i)), canon(before.at(i)));
    // Idx 7 lies past the three governance cards, so position 1 was stale despite its right id and
    // title. Its replacement has the full shape of a dealt card, with idx, id, title and tag.
    QCOMPARE(canon(hand.at(1)), canon(json(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "劝农", "tag": "政务"})")));
    // The repaired hand must be stored as well as returned, or the next call would find the stale
    // cards again.
    QCOMPARE(canon(s.month_cards), canon(hand));
    QVERIFY(EventService::_find_cached_month_card_invalid_indices(s).isEmpty());
  }

  void too_few_replacements_deal_afresh() {
    GameState s;
    govern(s, 2, 3, city());  // no story this month
    s.month_cards = json(R"([
      {"type": "governance", "idx": 0, "id": "gc1"}, {"type": "governance", "idx": 1, "id": "gc2"},
      {"type": "trade", "idx": 0, "id": "t1"}, {"type": "riot", "riot_level": 4}, {"type": "mutiny"}
    ])").toArray();
    // Set to something other than -1 so that the reset by the fresh deal can be seen at the end.
    s.current_month_card_index = 4;
    // Shares its data with s.month_cards until a write, so a half-done repair would show as a
    // difference below.
    const QCborArray before = s.month_cards;
    // Only h1 is left to replace two cards: the repair gives up without touching the hand.
    Rng::instance().set_script({0.9, 0.9, 0.5, 0.5, 0.5, 0.5});
    QVERIFY(!EventService::_refresh_invalid_cached_month_cards(s));
    QCOMPARE(canon(s.month_cards), canon(before));
    // The direct call above may have used up the script, so it is set again. generate_month_cards
    // first tries the same repair, then deals. The checks name no dealt card, only that the hand
    // is valid, riot:4 is gone and progress is cleared.
    Rng::instance().set_script({0.9, 0.9, 0.5, 0.5, 0.5, 0.5});
    const QCborArray hand = EventService::generate_month_cards(s);
    QVERIFY(EventService::_find_cached_month_card_invalid_indices(s).isEmpty());
    QVERIFY(!keys_of(hand).contains(QStringLiteral("riot:4")));
    QCOMPARE(s.current_month_card_index, -1);
    QVERIFY(s.month_cards_done.isEmpty());
  }

  void hand_without_story_in_a_story_month_is_dealt_afresh() {
    GameState s;
    govern(s, 1, 9, city());
    // The one card is valid, so only the lack of the scheduled story can force a new deal. No
    // script is set, hence the checks on just the leading story and the size.
    s.month_cards = json(R"([{"type": "governance", "idx": 1, "id": "gc2", "title": "修渠", "tag": "政务"}])").toArray();
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(keys_of(hand).first(), QStringLiteral("story:e_story"));
    QVERIFY(hand.size() > 1);
  }

  void regular_pool_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<double>>("script");
    QTest::addColumn<QStringList>("keys");
    // Soldier chance, the pick among gs and fs, rumour chance, r1 and r2 each
    // (r_seen is remembered, so it gets no draw), then one sort key per entry;
    // gc2's key 0.8 shrinks to 0.56.
    QTest::newRow("a soldier card and one rumour")
        << 1 << QList<double>{0.5, 0.99, 0.3, 0.1, 0.5, 0.9, 0.8, 0.5, 0.4, 0.3, 0.2}
        << QStringList{"rumor:r1", "field:fs", "home:h1", "trade:t1", "governance:gc2", "governance:gc1"};
    // 0.7 misses the soldier chance that 0.5 met, and 0.4 misses the rumour chance that 0.3 met. A
    // missed chance costs no further draw, so four sort keys are left for gc1, gc2, t1 and h1. The
    // lowest key comes first: h1 with 0.05.
    QTest::newRow("neither chance") << 1 << QList<double>{0.7, 0.4, 0.1, 0.2, 0.3, 0.05}
                                    << QStringList{"home:h1", "governance:gc1", "governance:gc2", "trade:t1"};
    // f1 joins in year 10 and takes the last key, 0.1. gc2's 0.5 shrinks to 0.35 and goes second,
    // while gc1, t1 and h1 tie at 0.5 and must stay in pool order, which takes a stable sort.
    QTest::newRow("act 4 adds the field action, ties keep their order")
        << 10 << QList<double>{0.9, 0.9, 0.5, 0.5, 0.5, 0.5, 0.1}
        << QStringList{"field:f1", "governance:gc2", "governance:gc1", "trade:t1", "home:h1"};
  }
  void regular_pool() {
    QFETCH(int, year);
    QFETCH(QList<double>, script);
    QFETCH(QStringList, keys);
    GameState s;
    govern(s, year, 3, city());
    s.recent_rumor_card_ids << QStringLiteral("r_seen");
    Rng::instance().set_script(script);
    Rng::instance().reset_draws();
    QCOMPARE(keys_of(EventService::_build_regular_month_action_pool(s)), keys);
    // An empty script proves that no value went unasked for. Without this, a skipped draw could
    // still leave the keys in the expected order.
    QCOMPARE(Rng::instance().script_left(), 0);
  }
};

// Gives this file a main() of its own, so it has to be linked as a program separate from the other
// test files.
QTEST_GUILESS_MAIN(TestHandRepair)
#include "test_hand_repair.moc"
