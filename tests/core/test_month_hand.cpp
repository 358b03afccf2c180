// Dealing the month's hand: the story card, crises, follow-ups, the dated
// visitor, the grain purchase, the pools and their slots, the order, the locked
// hand after the split, and what a second call within the month gives back.

#include <QSignalSpy>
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

// Pools small enough to name every card: five governance-pool cards (gc_up and
// the soldier card stay out), one court case and one court chain, one street
// case and one visitor, one rumour, two soldier cards, one field action.
const QByteArray kBundle = R"({
  "ranks": ["正七品·知县"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "month_names": ["正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"],
  "act_config": {"1": {"startYear": 1, "endYear": 3}, "2": {"startYear": 4, "endYear": 6},
                 "3": {"startYear": 7, "endYear": 9}, "4": {"startYear": 10, "endYear": 12},
                 "5": {"startYear": 13, "endYear": 15}, "6": {"startYear": 16, "endYear": 17}},
  "special_event_schedule": {"1-9": "e_story", "1-10": "e_missing", "1-11": "e_direct", "17-1": "e_fork"},
  "events": [
    {"id": "e_story", "title": "县试风波", "choices": [{"text": "应对"}]},
    {"id": "e_direct", "choices": [{"enterBranch": "x"}, {"enterBranch": "y"}]},
    {"id": "e_fork", "title": "终局", "choices": [{"text": "定夺"}]}
  ],
  "branch_events": {
    "zhongchen": [
      {"id": "z0", "title": "北上", "narrative_variants": ["甲", "乙"], "choices": [{"text": "行"}]},
      {"id": "z1", "choices": [{"enterBranch": "zhongchen"}]},
      {"id": "z2", "title": "勤王", "choices": [{"text": "行"}]},
      {"id": "e5_8_guozuo_relief", "title": "解围", "choices": [{"text": "行"}]}
    ]
  },
  "governance_cards": [
    {"id": "gc1", "title": "劝农", "note": "春耕", "effects": {"yinliang": -100}},
    {"id": "gc2", "title": "修渠"},
    {"id": "gc_soldier", "title": "练兵", "cardCategory": "bingyong", "note": "兵"},
    {"id": "gc_up", "title": "革新", "specialType": "card_upgrade", "upgradeOptions": [{"target_id": "gc1"}]},
    {"id": "gc_zhengwu_master", "title": "政务老手"}
  ],
  "trade_cards": [{"id": "tc_buy_grain", "title": "购粮"}],
  "home_actions": [{"id": "ha1", "title": "读书"}],
  "field_actions": [{"id": "fa1", "title": "踏勘"}, {"id": "fa_soldier", "title": "巡哨", "cardCategory": "bingyong"}],
  "rumor_cards": [{"id": "r1", "title": "狐仙"}],
  "visitors": [{"id": "v1", "title": "游方郎中"}, {"id": "v2", "title": "说书人"}],
  "court_cases": [{"id": "cc1", "title": "争田案"}, {"id": "cs1", "title": "街头斗殴", "sceneType": "street"}],
  "chain_cases": [{"id": "ch1", "title": "连环命案", "events": [{"title": "初审"}, {"title": "复审"}]}]
})";

// Silver and grain to spare, no soldiers and no refugees: nothing to roll.
QCborMap quiet_city() {
  // The keys bingyong, liumin and renkou_val are left out on purpose: a test that wants a crisis
  // adds them to its own copy. Silver of 5000 covers gc1's cost of 100, and grain of 5000 stays
  // well above the level at which the grain purchase pushes into the hand.
  QCborMap c;
  c[QStringLiteral("name")] = QStringLiteral("某县");
  c[QStringLiteral("yinliang")] = 5000;
  c[QStringLiteral("liangshi")] = 5000;
  return c;
}

// A monthly breakdown with a single row. The crisis test passes 0 for a month that balances and a
// negative value for one that runs short.
QCborArray one_row(int value) {
  QCborMap r;
  r[QStringLiteral("label")] = QStringLiteral("test");
  r[QStringLiteral("value")] = value;
  return QCborArray{r};
}

// The id goes under visitor_id for a visitor and under chain_id for every other type. ready_after
// is a month count of year * 12 + month, so 21 means year 1, month 9, and 121 means year 10, month
// 1.
QCborMap follow_up(const QString& type, const QString& id, int ready_after, int event_index = 0) {
  QCborMap f;
  f[QStringLiteral("type")] = type;
  f[type == QLatin1String("visitor") ? QStringLiteral("visitor_id") : QStringLiteral("chain_id")] = id;
  f[QStringLiteral("event_index")] = event_index;
  f[QStringLiteral("ready_after")] = ready_after;
  return f;
}

// The rows of the whole-deal table share this: story card first, then what
// each slot gives, as the pools stand after the scripted shuffles.
const char* kStoryOddKept = R"([
  {"type": "story", "id": "e_story", "title": "县试风波", "tag": "剧情事件", "direct": false},
  {"type": "governance", "idx": 0, "id": "gc1", "title": "劝农", "tag": "政务", "note": "春耕"},
  {"type": "court", "case_id": "cc1", "title": "争田案", "tag": "衙门"},
  {"type": "court", "case_id": "cs1", "title": "街头斗殴", "tag": "街巷"},
  {"type": "governance", "idx": 2, "id": "gc_soldier", "title": "练兵", "tag": "兵勇", "note": "兵"}
])";

// Every draw 0: each shuffle moves its first entry to the back.
const char* kStoryOddRotated = R"([
  {"type": "story", "id": "e_story", "title": "县试风波", "tag": "剧情事件", "direct": false},
  {"type": "court_chain", "chain_id": "ch1", "event_index": 0, "title": "初审", "tag": "衙门"},
  {"type": "visitor", "visitor_id": "v1", "title": "游方郎中", "tag": "街巷"},
  {"type": "field", "idx": 1, "id": "fa_soldier", "title": "巡哨", "tag": "兵勇"},
  {"type": "governance", "idx": 1, "id": "gc2", "title": "修渠", "tag": "政务"}
])";

// With no story card all five places come from the pools, and the even month gives the fourth to
// the rumour. The governance pool serves twice, so gc2, second in its kept order, closes the hand.
const char* kNoStoryEven = R"([
  {"type": "governance", "idx": 0, "id": "gc1", "title": "劝农", "tag": "政务", "note": "春耕"},
  {"type": "court", "case_id": "cc1", "title": "争田案", "tag": "衙门"},
  {"type": "court", "case_id": "cs1", "title": "街头斗殴", "tag": "街巷"},
  {"type": "rumor", "idx": 0, "id": "r1", "title": "狐仙", "tag": "传闻"},
  {"type": "governance", "idx": 1, "id": "gc2", "title": "修渠", "tag": "政务"}
])";

// The idx values are positions in the bundle's own arrays, not in the filtered pools: gc_soldier
// keeps idx 2 although the governance pool leaves it out.
const char* kAct4Odd = R"([
  {"type": "governance", "idx": 0, "id": "gc1", "title": "劝农", "tag": "政务", "note": "春耕"},
  {"type": "field", "idx": 0, "id": "fa1", "title": "踏勘", "tag": "田野"},
  {"type": "court", "case_id": "cs1", "title": "街头斗殴", "tag": "街巷"},
  {"type": "governance", "idx": 2, "id": "gc_soldier", "title": "练兵", "tag": "兵勇", "note": "兵"},
  {"type": "governance", "idx": 1, "id": "gc2", "title": "修渠", "tag": "政务"}
])";

// Differs from the hand above only in the governance cards: the master card moves to the front of
// its pool, gc1 slips to second and so to the closing place, and gc2 is no longer reached.
const char* kAct4MasterFirst = R"([
  {"type": "governance", "idx": 4, "id": "gc_zhengwu_master", "title": "政务老手", "tag": "政务"},
  {"type": "field", "idx": 0, "id": "fa1", "title": "踏勘", "tag": "田野"},
  {"type": "court", "case_id": "cs1", "title": "街头斗殴", "tag": "街巷"},
  {"type": "governance", "idx": 2, "id": "gc_soldier", "title": "练兵", "tag": "兵勇", "note": "兵"},
  {"type": "governance", "idx": 0, "id": "gc1", "title": "劝农", "tag": "政务", "note": "春耕"}
])";

}  // namespace

// Tests for the monthly deal, most of them driving EventService::generate_month_cards on a fresh
// GameState, some calling its helper steps directly. Random draws are scripted where the exact
// hand matters and counted where it matters that none are made. Only private slots run as tests,
// so load() stays outside that section.
class TestMonthHand : public QObject {
  Q_OBJECT

  void load() { QVERIFY(test_support::load_bundle_json(kBundle)); }

 private Q_SLOTS:
  // Runs before each test and each data row. Several tests load another bundle into the
  // process-wide game data, so kBundle has to be put back here or later tests would deal from the
  // wrong cards.
  void init() {
    load();
    Rng::instance().clear_script();
  }
  // Many scripts are longer than the draws a deal makes, so the unused rest is dropped here, also
  // when a test has failed halfway.
  void cleanup() { Rng::instance().clear_script(); }

  // --- the deal compared whole ------------------------------------------------

  void fixed_deal_data() {
    // The length of each script is part of the expectation: fixed_deal compares it with the number
    // of draws made, so a row must supply exactly as many values as its deal uses.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<double>>("script");
    QTest::addColumn<QByteArray>("expected");
    // Draws: governance shuffle 4, court 1, street 2, soldiers 1, the four after the story 3.
    QTest::newRow("story month, odd, shuffles kept") << 1 << 9 << keep_order(11) << QByteArray(kStoryOddKept);
    // Worked through: the governance pool then starts with gc2, the court pool with ch1, the
    // street pool with v1 and the soldiers with fa_soldier. The last shuffle turns gc2, ch1, v1,
    // fa_soldier into ch1, v1, fa_soldier, gc2, while the story card stays in front.
    QTest::newRow("story month, odd, shuffles rotated") << 1 << 9 << QList<double>(11, 0.0) << QByteArray(kStoryOddRotated);
    // No valid story (the scheduled id names no event): five preferences, the
    // rumour slot (pool of one, no draw), and the whole hand shuffled (4).
    QTest::newRow("no story, even month") << 1 << 10 << keep_order(11) << QByteArray(kNoStoryEven);
    // Act 4: the field pool takes the court's place; the governance pool makes
    // its extra draw against 0.3 after its shuffle.
    QTest::newRow("act 4, odd month") << 10 << 1 << keep_order(12) << QByteArray(kAct4Odd);
    // The fifth draw is the extra one, and 0.29 falls just below 0.3, so the master card jumps to
    // the front. The seven draws after it are street 2, soldiers 1 and the whole hand 4; the field
    // pool holds one card and needs none.
    QTest::newRow("act 4, the master card jumps") << 10 << 1
                                                  << (keep_order(4) << 0.29 << keep_order(7))
                                                  << QByteArray(kAct4MasterFirst);
  }
  // Compares the hand card by card, key by key, and checks that the state ends up holding the same
  // hand with no card marked as played.
  void fixed_deal() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QList<double>, script);
    QFETCH(QByteArray, expected);
    GameState s;
    govern(s, year, month, quiet_city());
    Rng::instance().set_script(script);
    // The counter is set to zero after the script is in place, so the count checked at the end
    // covers this deal alone.
    Rng::instance().reset_draws();
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(canon(hand), canon(json(expected)));
    QCOMPARE(canon(s.month_cards), canon(hand));
    // Equality catches both a shuffle that was skipped and one that was added, even where the
    // resulting hand happens to look the same.
    QCOMPARE(Rng::instance().draws(), quint64(script.size()));
    QVERIFY(s.month_cards_done.isEmpty());
  }

  // Month 11 schedules e_direct, which has no title, so the card falls back on the words that also
  // serve as the story tag. Both of its choices enter a branch, which makes the card direct.
  void direct_story_card() {
    GameState s;
    govern(s, 1, 11, quiet_city());
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(rec::str(hand.at(0), QStringLiteral("id")), QStringLiteral("e_direct"));
    QCOMPARE(rec::str(hand.at(0), QStringLiteral("title")), QStringLiteral("剧情事件"));
    QVERIFY(rec::boolean(hand.at(0), QStringLiteral("direct")));
  }

  // Guards against a schedule remembered from an earlier bundle: the same process deals from
  // kBundle first, then from an altered copy, and must follow the copy.
  void a_bundle_loaded_again_deals_from_its_own_schedule() {
    GameState s;
    govern(s, 1, 9, quiet_city());
    QCOMPARE(rec::str(EventService::generate_month_cards(s).at(0), QStringLiteral("id")), QStringLiteral("e_story"));
    QByteArray moved = kBundle;
    // Month 9 now points at another event, and month 11 holds a number instead of an id, which
    // must count as no story at all.
    moved.replace(R"("1-9": "e_story", "1-10": "e_missing", "1-11": "e_direct")",
                  R"("1-9": "e_direct", "1-10": "e_missing", "1-11": 7)");
    // replace() leaves the text alone when the pattern isn't found, so an edit to the schedule
    // line in kBundle has to be repeated in the pattern above. This check shows when it wasn't.
    QVERIFY(moved != kBundle);
    QVERIFY(test_support::load_bundle_json(moved));
    for (const auto& [month, story] : {std::pair{9, "e_direct"}, std::pair{11, ""}}) {
      govern(s, 1, month, quiet_city());
      const QCborArray hand = EventService::generate_month_cards(s);
      QStringList stories;
      // Story cards are gathered from the whole hand rather than read from the first place, so a
      // second one would show up as a joined list and a missing one as an empty string.
      for (const QCborValue& c : hand)
        if (rec::str(c, QStringLiteral("type")) == QLatin1String("story")) stories << rec::str(c, QStringLiteral("id"));
      QCOMPARE(stories.join(QLatin1Char(',')), QString::fromUtf8(story));
      // A hand that was just dealt has to count as matching the schedule, also for the month whose
      // entry is not an id; otherwise it would look stale at once.
      QVERIFY(EventService::_cached_month_cards_match_schedule(s));
    }
  }

  // The rule behind the rows: an event is direct when it has at least one choice and every choice
  // that is a record carries the enterBranch key.
  void direct_story_test_data() {
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<bool>("direct");
    QTest::newRow("no choices") << QByteArray(R"({"id": "a"})") << false;
    QTest::newRow("empty choices") << QByteArray(R"({"choices": []})") << false;
    // The second choice has a null enterBranch and still counts: the presence of the key decides,
    // not its value.
    QTest::newRow("all enter a branch") << QByteArray(R"({"choices": [{"enterBranch": "a"}, {"enterBranch": null}]})") << true;
    QTest::newRow("one does not") << QByteArray(R"({"choices": [{"enterBranch": "a"}, {"text": "b"}]})") << false;
    // The plain string among the choices is passed over, so the one real record settles the
    // answer.
    QTest::newRow("non-records are not asked") << QByteArray(R"({"choices": [{"enterBranch": "a"}, "odd"]})") << true;
  }
  void direct_story_test() {
    QFETCH(QByteArray, event);
    QFETCH(bool, direct);
    QCOMPARE(EventService::_is_direct_story_event(json(event).toMap()), direct);
  }

  // The date has a scheduled story, so it is the branch alone that stops the deal. The state keeps
  // no hand, and the random sequence is not moved on.
  void outside_governance_nothing() {
    GameState s;
    govern(s, 1, 9, quiet_city());
    s.branch = QStringLiteral("keju");
    Rng::instance().reset_draws();
    QVERIFY(EventService::generate_month_cards(s).isEmpty());
    QVERIFY(s.month_cards.isEmpty());
    QCOMPARE(Rng::instance().draws(), quint64(0));
  }

  // --- crises -------------------------------------------------------------------

  void crises_data() {
    // With soldiers_short set, pay picks the silver shortage and its absence the grain shortage.
    // Without soldiers_short the pay column has no effect.
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("soldiers_short");  // grain or pay shortage below
    QTest::addColumn<bool>("pay");
    QTest::addColumn<int>("mutiny_count");
    QTest::addColumn<bool>("refugees");
    QTest::addColumn<QStringList>("head");  // the first cards' type:title
    // A value of -1 means the count is not compared for that row.
    QTest::addColumn<int>("draws");
    // Month 9 has the story card, so with a mutiny the riot is never rolled:
    // mutiny 1 + governance 4 + court 1 + street 2 + soldiers 1 + after the story 3.
    QTest::newRow("story and mutiny: no riot roll")
        << 9 << true << false << 0 << true << QStringList{"story:县试风波", "mutiny:克扣口粮", "governance:劝农"} << 12;
    // Without a story the riot check runs, but the mutiny just recorded puts it
    // in cooldown: no draw either. Month 10: rumour pool of one, all five shuffled.
    QTest::newRow("mutiny puts the riot in cooldown")
        << 10 << true << false << 0 << true << QStringList{"mutiny:克扣口粮", "governance:劝农"} << 12;
    // The sum is riot roll 1, governance 4, court 1, street 2 and the whole hand 4. The rumour
    // pool has a single card and takes no draw.
    QTest::newRow("riot alone") << 10 << false << false << 0 << true << QStringList{"riot:揭竿而起", "governance:劝农"}
                                << 12;
    // The riot roll takes the place of the mutiny roll in the sum for the first row, so the total
    // is 12 again.
    QTest::newRow("story and riot") << 9 << false << false << 0 << true
                                    << QStringList{"story:县试风波", "riot:揭竿而起", "governance:劝农"} << 12;
    // The empty treasury takes gc1, which costs 100, out of the governance pool, so gc2 leads it.
    // The title also differs from a first mutiny's, since one mutiny is already on record.
    QTest::newRow("pay mutiny, second time") << 10 << true << true << 1 << false
                                             << QStringList{"mutiny:聚众讨饷", "governance:修渠"} << -1;
    // Two earlier mutinies lead to yet another title. Silver is untouched in a grain shortage, so
    // gc1 is dealt as usual.
    QTest::newRow("grain mutiny, third time") << 10 << true << false << 2 << false
                                              << QStringList{"mutiny:军营哗变", "governance:劝农"} << -1;
  }
  // Builds a city with just the trouble the row asks for, then checks the front of the hand, its
  // size, the cause noted on a mutiny card and, where given, the number of draws.
  void crises() {
    QFETCH(int, month);
    QFETCH(bool, soldiers_short);
    QFETCH(bool, pay);
    QFETCH(int, mutiny_count);
    QFETCH(bool, refugees);
    QFETCH(QStringList, head);
    QFETCH(int, draws);
    GameState s;
    QCborMap c = quiet_city();
    // Silver is lowered from 5000 because the grain rows empty the granary: with at least 2400,
    // twice the default price of 1200, the grain purchase would be dealt as well and change the
    // hand. At 1000 it is held back, while gc1 can still be paid for.
    c[QStringLiteral("yinliang")] = 1000;
    // Both breakdowns start balanced and a shortage below overwrites only one of them, so each
    // mutiny has a single possible cause.
    s.monthly_grain_breakdown = one_row(0);
    s.monthly_silver_breakdown = one_row(0);
    if (soldiers_short) {
      // Soldiers are added only here, so the rows without a shortage have nobody who could mutiny.
      c[QStringLiteral("bingyong")] = 600;
      c[QStringLiteral("mutiny_count")] = mutiny_count;
      if (pay) {
        c[QStringLiteral("yinliang")] = 0;  // gc1 is unaffordable then
        s.monthly_silver_breakdown = one_row(-100);
      } else {
        c[QStringLiteral("liangshi")] = 0;
        s.monthly_grain_breakdown = one_row(-1000);
      }
    }
    // Refugees are what quiet_city lacks for a riot to be rolled; the low city stats and the
    // attitude of 0 are set along with them.
    if (refugees) {
      c[QStringLiteral("renkou_val")] = 600;
      c[QStringLiteral("liumin")] = 400;
      c[QStringLiteral("wenjiao")] = 1;
      c[QStringLiteral("chengfang")] = 1;
      s.attitudes[QStringLiteral("minwang")] = 0;
    }
    govern(s, 1, month, c);
    s.turn = 10;
    // The first draw is the crisis roll, the rest keep every shuffle.
    Rng::instance().set_script(QList<double>{0.5} << keep_order(20));
    Rng::instance().reset_draws();
    const QCborArray hand = EventService::generate_month_cards(s);
    QStringList got;
    // The loop also stops at the end of the hand, so a hand that is too short fails in the
    // comparison below as a shorter list instead of being read past its end.
    for (qsizetype i = 0; i < head.size() && i < hand.size(); ++i)
      got << rec::str(hand.at(i), QStringLiteral("type")) + QLatin1Char(':') + rec::str(hand.at(i), QStringLiteral("title"));
    QCOMPARE(got, head);
    // Crisis cards take places within the five; they do not make the hand longer.
    QCOMPARE(hand.size(), 5);
    bool has_riot = false, has_mutiny = false;
    for (const QCborValue& card : hand) {
      has_riot |= rec::str(card, QStringLiteral("type")) == QLatin1String("riot");
      has_mutiny |= rec::str(card, QStringLiteral("type")) == QLatin1String("mutiny");
      // The flag tells the two kinds of mutiny apart: true when grain ran out, false when pay did.
      if (rec::str(card, QStringLiteral("type")) == QLatin1String("mutiny"))
        QCOMPARE(rec::boolean(card, QStringLiteral("cause_grain"), true), !pay);
    }
    // Holds in every row, including those where soldiers and refugees are both in trouble: the
    // mutiny goes first and shuts the riot out.
    QVERIFY(!(has_riot && has_mutiny));
    if (draws >= 0) QCOMPARE(Rng::instance().draws(), quint64(draws));
  }

  // --- follow-ups and the dated visitor ----------------------------------------------

  void follow_ups_fill_three_places() {
    // Covers the limit on what comes before the pools: story, riot and one follow-up fill three
    // places, and whatever is still waiting has to stay queued.
    GameState s;
    QCborMap c = quiet_city();
    c[QStringLiteral("renkou_val")] = 600;
    c[QStringLiteral("liumin")] = 400;
    govern(s, 1, 9, c);  // now = 21, story month
    // Now is 1 * 12 + 9 = 21. The first entry falls due exactly now, the second is long overdue,
    // the third names a chain the bundle doesn't have, and the fourth is due one month later.
    s.pending_follow_ups = QCborArray{follow_up(QStringLiteral("court_chain"), QStringLiteral("ch1"), 21, 1),
                                      follow_up(QStringLiteral("visitor"), QStringLiteral("v2"), 0),
                                      follow_up(QStringLiteral("court_chain"), QStringLiteral("gone"), 3),
                                      follow_up(QStringLiteral("court_chain"), QStringLiteral("ch1"), 22)};
    QCborMap queued;
    queued[QStringLiteral("visitor_id")] = QStringLiteral("v1");
    queued[QStringLiteral("act")] = 1;
    s.pending_scheduled_visitors = QCborArray{queued};
    // riot roll, the visitor follow-up's delay (0 -> one month on), then the pools.
    Rng::instance().set_script(QList<double>{0.5, 0.0} << keep_order(20));
    const QCborArray hand = EventService::generate_month_cards(s);
    // The riot card is keyed by its level, hence the 3.
    QCOMPARE(keys_of(hand).mid(0, 3), (QStringList{"story:e_story", "riot:3", "court_chain:ch1"}));
    QCOMPARE(rec::integer(hand.at(2), QStringLiteral("event_index")), 1);
    // A follow-up without a title of its own shows the title of the chain, not that of the step it
    // has reached. A chain dealt from the pool at step 0 shows the step's title instead, as in the
    // rotated hand above.
    QCOMPARE(rec::str(hand.at(2), QStringLiteral("title")), QStringLiteral("连环命案"));
    // The court slot is taken, so the court preference falls back on the governance pool.
    QCOMPARE(keys_of(hand).mid(3), (QStringList{"governance:gc1", "governance:gc2"}));
    // Not yet due stays in front; the visitor goes back one month on; the gone chain is dropped.
    QCOMPARE(s.pending_follow_ups.size(), 2);
    QCOMPARE(rec::integer(s.pending_follow_ups.at(0), QStringLiteral("ready_after")), 22);
    QCOMPARE(rec::str(s.pending_follow_ups.at(1), QStringLiteral("visitor_id")), QStringLiteral("v2"));
    QCOMPARE(rec::integer(s.pending_follow_ups.at(1), QStringLiteral("ready_after")), 22);
    // No scheduled visitor with three cards in hand.
    QVERIFY(!rec::has(s.pending_scheduled_visitors.at(0), QStringLiteral("shown_pending")));
  }

  // Here the first follow-up is overdue but not allowed in this act, and the one behind it must
  // still get its turn in the same deal.
  void follow_up_visitor_and_act4_chain() {
    GameState s;
    govern(s, 10, 1, quiet_city());  // act 4, now = 121
    s.pending_follow_ups = QCborArray{follow_up(QStringLiteral("court_chain"), QStringLiteral("ch1"), 120, 1),
                                      follow_up(QStringLiteral("visitor"), QStringLiteral("v2"), 121)};
    // The entry is replaced by one with its own title, to show that this title wins over the one
    // in the visitor's record.
    s.pending_follow_ups[1] = [] {
      QCborMap f = follow_up(QStringLiteral("visitor"), QStringLiteral("v2"), 121);
      f[QStringLiteral("title")] = QStringLiteral("说书人又来");
      return f;
    }();
    // The court chain is not eligible after act 3: back in the queue 2 months on.
    Rng::instance().set_script(QList<double>{0.9999} << keep_order(20));
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(keys_of(hand).at(0), QStringLiteral("visitor:v2"));
    QCOMPARE(rec::str(hand.at(0), QStringLiteral("title")), QStringLiteral("说书人又来"));
    QCOMPARE(s.pending_follow_ups.size(), 1);
    QCOMPARE(rec::str(s.pending_follow_ups.at(0), QStringLiteral("chain_id")), QStringLiteral("ch1"));
    QCOMPARE(rec::integer(s.pending_follow_ups.at(0), QStringLiteral("ready_after")), 123);
    // The street slot is taken by the follow-up.
    QCOMPARE(tags_of(hand).count(QStringLiteral("街巷")), 1);
  }

  // Two visitors of the same act are waiting; the rows differ only in the cooldown of the first.
  void scheduled_visitor_data() {
    QTest::addColumn<int>("first_cooldown");
    QTest::addColumn<QString>("dealt");
    QTest::newRow("the first due one, and only one") << 0 << "v1";
    QTest::newRow("cooldown 1 sits this month out") << 1 << "v2";
  }
  void scheduled_visitor() {
    QFETCH(int, first_cooldown);
    QFETCH(QString, dealt);
    GameState s;
    govern(s, 1, 10, quiet_city());
    for (const char* id : {"v1", "v2"}) {
      QCborMap e;
      e[QStringLiteral("visitor_id")] = QString::fromLatin1(id);
      e[QStringLiteral("act")] = 1;
      e[QStringLiteral("missed_turns")] = 0;
      s.pending_scheduled_visitors.append(e);
    }
    // QCborArray::at gives back a value, not a reference, so the changed record has to be written
    // into its place again.
    QCborMap first = s.pending_scheduled_visitors.at(0).toMap();
    first[QStringLiteral("cooldown")] = first_cooldown;
    s.pending_scheduled_visitors[0] = first;
    Rng::instance().set_script(keep_order(20));
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(keys_of(hand).at(0), QStringLiteral("visitor:") + dealt);
    QVERIFY(rec::boolean(hand.at(0), QStringLiteral("scheduled")));
    // The scheduled visitor takes the street place, so the pool adds no second street card.
    QCOMPARE(tags_of(hand).count(QStringLiteral("街巷")), 1);
    // Only the visitor that was dealt is marked as shown; the other stays in the queue unmarked
    // and can still come later.
    for (const QCborValue& e : s.pending_scheduled_visitors)
      QCOMPARE(rec::boolean(e, QStringLiteral("shown_pending")), rec::str(e, QStringLiteral("visitor_id")) == dealt);
  }

  // --- grain purchase and costs ---------------------------------------------------

  void grain_priority_data() {
    // The rows outline one rule: the purchase has priority when the stock is no higher than a
    // line, the silver is at least twice the price, and both the grain gained and the price are
    // above zero.
    QTest::addColumn<QByteArray>("trade");  // the tc_buy_grain record
    QTest::addColumn<int>("grain");
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<int>("silver");
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<bool>("priority");
    const QByteArray plain = R"({"id": "tc_buy_grain", "title": "购粮"})";
    // Both limits are met exactly: a stock of 1000 still counts as low, and 2400 is 2 * 1200.
    QTest::newRow("defaults: 1000 for 1200, at the line") << plain << 1000 << 0 << 2400 << false << true;
    QTest::newRow("a grain above the line") << plain << 1001 << 0 << 2400 << false << false;
    // A stock of 1400 would be too high by the default line of 1000, but 1500 soldiers lift the
    // line above it.
    QTest::newRow("soldiers raise the line") << plain << 1400 << 1500 << 2400 << false << true;
    QTest::newRow("a tael short of twice the cost") << plain << 0 << 0 << 2399 << false << false;
    // The card's own numbers replace the defaults: the price of 300 asks for 2 * 300 = 600 silver,
    // which is just there.
    QTest::newRow("own effects") << QByteArray(R"({"id": "tc_buy_grain", "effects": {"liangshi": 500, "yinliang": -300}})")
                                 << 500 << 0 << 600 << false << true;
    // The upgrade doubles the price to 600, so 1200 silver is needed and 1199 falls one short.
    QTest::newRow("upgraded: twice the grain, twice the cost")
        << QByteArray(R"({"id": "tc_buy_grain", "effects": {"liangshi": 500, "yinliang": -300}})") << 1000 << 0 << 1199
        << true << false;
    // In this row and the two after it the granary is empty and silver is plentiful, so the
    // refusal can only come from the card record itself.
    QTest::newRow("no grain bought") << QByteArray(R"({"id": "tc_buy_grain", "effects": {"liangshi": 0}})") << 0 << 0
                                     << 9999 << false << false;
    QTest::newRow("costs nothing") << QByteArray(R"({"id": "tc_buy_grain", "effects": {"yinliang": 0}})") << 0 << 0
                                   << 9999 << false << false;
    QTest::newRow("no such card") << QByteArray(R"({"id": "tc_other"})") << 0 << 0 << 9999 << false << false;
  }
  // Calls the check directly, without dealing a hand, against a bundle that holds nothing but the
  // one trade card.
  void grain_priority() {
    QFETCH(QByteArray, trade);
    QFETCH(int, grain);
    QFETCH(int, soldiers);
    QFETCH(int, silver);
    QFETCH(bool, upgraded);
    QFETCH(bool, priority);
    QVERIFY(test_support::load_bundle_json("{\"trade_cards\": [" + trade + "]}"));
    GameState s;
    QCborMap c;
    c[QStringLiteral("liangshi")] = grain;
    c[QStringLiteral("bingyong")] = soldiers;
    c[QStringLiteral("yinliang")] = silver;
    govern(s, 1, 3, c);
    if (upgraded) s.upgraded_governance_cards << QStringLiteral("tc_buy_grain");
    QCOMPARE(EventService::_should_prioritize_buy_grain(s), priority);
    // An empty city has no grain at all, yet must not ask for the purchase. This is checked after
    // every row, also those that had priority a moment before.
    s.city = {};
    QVERIFY(!EventService::_should_prioritize_buy_grain(s));
  }

  // A stock of 100 lies under the line of 1000, and 5000 silver is more than the 2400 required, so
  // the purchase comes ahead of the pools. It would be in the governance pool too, which is why a
  // second copy has to be kept out.
  void grain_purchase_dealt_once() {
    GameState s;
    QCborMap c = quiet_city();
    c[QStringLiteral("liangshi")] = 100;
    govern(s, 1, 10, c);
    Rng::instance().set_script(keep_order(20));
    const QCborArray hand = EventService::generate_month_cards(s);
    // Dealt before the pools, and the governance pool's copy is not dealt again.
    QCOMPARE(keys_of(hand), (QStringList{"trade:tc_buy_grain", "governance:gc1", "court:cc1", "court:cs1", "rumor:r1"}));
    // The trade card has no note in the bundle, so the key is absent from the dealt card rather
    // than present and empty.
    QVERIFY(!rec::has(hand.at(0), QStringLiteral("note")));
    QCOMPARE(rec::str(hand.at(0), QStringLiteral("tag")), QStringLiteral("交易"));
  }

  void resource_requirements_data() {
    // A card passes when each silver, grain or soldier cost, after act and upgrade are applied, is
    // no greater than the city's stock.
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<bool>("meets");
    // The city holds 100 silver, 50 grain, 10 soldiers and no population key.
    QTest::newRow("cost equal to the stock") << QByteArray(R"({"effects": {"yinliang": -100}})") << 1 << false << true;
    QTest::newRow("a tael more") << QByteArray(R"({"effects": {"yinliang": -101}})") << 1 << false << false;
    QTest::newRow("grain") << QByteArray(R"({"effects": {"liangshi": -51}})") << 1 << false << false;
    QTest::newRow("soldiers") << QByteArray(R"({"effects": {"bingyong": -11}})") << 1 << false << false;
    // The cost of 10.9 loses its fraction and becomes 10, exactly the number of soldiers held.
    // Rounding to 11 would make the row fail.
    QTest::newRow("a real cost is cut") << QByteArray(R"({"effects": {"bingyong": -10.9}})") << 1 << false << true;
    QTest::newRow("gains never fail") << QByteArray(R"({"effects": {"yinliang": 900}})") << 1 << false << true;
    // Neither key is weighed against anything: the city has no renkou_val at all, and the card
    // still passes.
    QTest::newRow("other keys are no cost") << QByteArray(R"({"effects": {"renkou_val": -999999, "private_silver": -5}})")
                                            << 1 << false << true;
    QTest::newRow("attitude effects are not tested") << QByteArray(R"({"attEffects": {"yinliang": -999}})") << 1 << false
                                                     << true;
    // Year 4 lies in act 2, where the override replaces 80 by 150, more than the 100 in stock. The
    // next row takes the same card to act 1, which has no override, so 80 applies.
    QTest::newRow("act override, act 2") << QByteArray(R"({"effects": {"yinliang": -80}, "effectsByAct": {"2": {"yinliang": -150}}})")
                                         << 4 << false << false;
    QTest::newRow("act override, act 1") << QByteArray(R"({"effects": {"yinliang": -80}, "effectsByAct": {"2": {"yinliang": -150}}})")
                                         << 1 << false << true;
    // 60 alone would pass; doubled to 120 it exceeds the 100 held.
    QTest::newRow("upgraded doubles") << QByteArray(R"({"id": "gx", "effects": {"yinliang": -60}})") << 1 << true << false;
  }
  // The three stocks differ, so a cost compared with the wrong one would show. Only the upgraded
  // row carries an id, since an upgrade is looked up by card id.
  void resource_requirements() {
    QFETCH(QByteArray, card);
    QFETCH(int, year);
    QFETCH(bool, upgraded);
    QFETCH(bool, meets);
    GameState s;
    QCborMap c;
    c[QStringLiteral("yinliang")] = 100;
    c[QStringLiteral("liangshi")] = 50;
    c[QStringLiteral("bingyong")] = 10;
    govern(s, year, 3, c);
    if (upgraded) s.upgraded_governance_cards << QStringLiteral("gx");
    QCOMPARE(EventService::_card_meets_resource_requirements(s, json(card).toMap()), meets);
  }

  // Asks each pool builder directly, without shuffles or slots, so the contents and order below
  // come straight from the bundle.
  void pools_leave_out_what_cannot_be_dealt() {
    GameState s;
    QCborMap c = quiet_city();
    c[QStringLiteral("yinliang")] = 99;  // gc1 costs 100
    govern(s, 1, 3, c);
    // Three separate memories act here: cc1 leaves the court pool as a used case, cs1 leaves the
    // street pool as dealt this month, and v1 leaves it as a visitor of this month.
    s.used_case_ids << QStringLiteral("cc1");
    s.used_month_court << QStringLiteral("cs1");
    s.used_month_visitors << QStringLiteral("v1");
    const QStringList governance = keys_of(EventService::_build_governance_class_pool(s));
    QVERIFY(!governance.contains(QStringLiteral("governance:gc1")));
    QVERIFY(!governance.contains(QStringLiteral("governance:gc_soldier")));
    QVERIFY(!governance.contains(QStringLiteral("governance:gc_up")));  // no requireAnyStat
    // The four that remain are gc2, gc_zhengwu_master, the trade card and the home action; the
    // pool spans three of the bundle's lists.
    QCOMPARE(governance.size(), 4);
    QCOMPARE(keys_of(EventService::_build_court_slot_pool(s)), QStringList{"court_chain:ch1"});
    QCOMPARE(keys_of(EventService::_build_street_slot_pool(s)), QStringList{"visitor:v2"});
    // A chain that is already being played must not be offered again, and with cc1 used up as well
    // the court pool is empty.
    s.active_case_chain[QStringLiteral("chain_id")] = QStringLiteral("ch1");
    QVERIFY(EventService::_build_court_slot_pool(s).isEmpty());
    // Soldier cards are kept out of the governance pool and gathered here from both the governance
    // and the field list.
    QCOMPARE(keys_of(EventService::_collect_bingyong_member_cards(s)),
             (QStringList{"governance:gc_soldier", "field:fa_soldier"}));
  }

  // The pools' costs follow the act and the upgrades of the run in hand, and
  // another bundle's cards, within one process.
  void pool_costs_follow_the_act_upgrades_and_bundle() {
    // Builds a bundle of two acts, with governance and field cards as the only content, so each
    // expected list below is complete.
    const auto bundle = [](const char* governance, const char* field) {
      return QByteArray(R"({"act_config": {"1": {"startYear": 1, "endYear": 3}, "2": {"startYear": 4, "endYear": 6}},
                            "governance_cards": [)") + governance + R"(], "field_actions": [)" + field + "]}";
    };
    QVERIFY(test_support::load_bundle_json(bundle(
        R"({"id": "g", "effects": {"yinliang": -80}, "effectsByAct": {"2": {"yinliang": -150}}},
           {"id": "gs", "cardCategory": "bingyong", "effects": {"bingyong": -6}})",
        R"({"id": "f", "effects": {"liangshi": -40}, "effectsByAct": {"2": {"liangshi": -10}}})")));
    GameState s;
    QCborMap c;
    c[QStringLiteral("yinliang")] = 100;
    c[QStringLiteral("liangshi")] = 20;
    c[QStringLiteral("bingyong")] = 10;
    // Sets the year, and with it the act, then joins the three pools in a fixed order, so one
    // comparison covers them all.
    const auto dealt = [&s](int year) {
      s.year = year;
      return keys_of(EventService::_build_governance_class_pool(s)) + keys_of(EventService::_build_field_slot_pool(s)) +
             keys_of(EventService::_collect_bingyong_member_cards(s));
    };
    govern(s, 1, 3, c);
    // In act 1 g costs 80 of 100 silver and gs 6 of 10 soldiers, but f asks 40 grain and only 20
    // is there.
    QCOMPARE(dealt(1), (QStringList{"governance:g", "governance:gs"}));
    // Act 2 turns it round: g now costs 150 and drops out, while f falls to 10 and comes in. The
    // next line goes back to act 1, so costs worked out for one act must not linger in the other.
    QCOMPARE(dealt(4), (QStringList{"field:f", "governance:gs"}));
    QCOMPARE(dealt(1), (QStringList{"governance:g", "governance:gs"}));
    s.upgraded_governance_cards << QStringLiteral("gs");
    // The upgrade doubles the cost of gs to 12, more than the 10 soldiers held.
    QCOMPARE(dealt(1), QStringList{"governance:g"});
    s.upgraded_governance_cards.clear();
    // The same shapes with other costs: nothing read for the last bundle stays.
    QVERIFY(test_support::load_bundle_json(bundle(R"({"id": "g", "effects": {"yinliang": -10}},
           {"id": "gs", "cardCategory": "bingyong", "effects": {"bingyong": -60}})",
                                                  R"({"id": "f", "effects": {"liangshi": -1}})")));
    // g at 10 and f at 1 can now be paid for, while gs at 60 cannot. Costs kept from the earlier
    // bundle would still leave f out and gs in.
    QCOMPARE(dealt(1), (QStringList{"governance:g", "field:f"}));
  }

  // --- the alternating slot -----------------------------------------------------------

  void alternating_slot_data() {
    // One place is shared by rumours and soldiers. The month's parity picks which is asked first,
    // and the other steps in when the first has nothing to offer.
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("rumour_seen");
    QTest::addColumn<bool>("soldiers_unaffordable");
    QTest::addColumn<QString>("tag");
    QTest::newRow("even: rumour") << 10 << false << false << "传闻";
    QTest::newRow("even, rumour seen: soldiers") << 10 << true << false << "兵勇";
    QTest::newRow("odd: soldiers") << 9 << false << false << "兵勇";
    QTest::newRow("odd, no soldier affordable: rumour") << 9 << false << true << "传闻";
  }
  void alternating_slot() {
    QFETCH(int, month);
    QFETCH(bool, rumour_seen);
    QFETCH(bool, soldiers_unaffordable);
    QFETCH(QString, tag);
    if (soldiers_unaffordable) {
      // quiet_city has no soldiers, so a cost of 5 rules out both soldier cards. The patterns must
      // match the text of kBundle letter for letter; if one stopped matching, its card would stay
      // free of cost, be dealt, and fail the row.
      QByteArray b = kBundle;
      b.replace(R"("cardCategory": "bingyong", "note")", R"("cardCategory": "bingyong", "effects": {"bingyong": -5}, "note")");
      b.replace(R"("title": "巡哨", "cardCategory": "bingyong")", R"("title": "巡哨", "cardCategory": "bingyong", "effects": {"bingyong": -5})");
      QVERIFY(test_support::load_bundle_json(b));
    }
    GameState s;
    govern(s, 2, month, quiet_city());  // year 2: no story months
    if (rumour_seen) s.recent_rumor_card_ids << QStringLiteral("r1");
    // No script is set, so the order of the hand is open. The checks therefore count tags and
    // never look at positions.
    const QCborArray hand = EventService::generate_month_cards(s);
    const QStringList tags = tags_of(hand);
    QCOMPARE(tags.count(tag), 1);
    // Rules out a hand that shows both a rumour and a soldier card, or neither.
    QCOMPARE(tags.count(QStringLiteral("传闻")) + tags.count(QStringLiteral("兵勇")), 1);
  }

  // --- identity keys ---------------------------------------------------------------------

  void identity_key_data() {
    // A key is the card's type, a colon and the first identifying value found. No two cards in a
    // hand may share one, so a card must get the same key whichever route it came by.
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<QString>("key");
    QTest::newRow("no type") << QByteArray(R"({"id": "gc2"})") << "";
    QTest::newRow("empty type") << QByteArray(R"({"type": "", "id": "gc2"})") << "";
    QTest::newRow("id") << QByteArray(R"({"type": "governance", "id": "gc2", "idx": 1})") << "governance:gc2";
    QTest::newRow("empty id: index") << QByteArray(R"({"type": "governance", "id": "", "idx": 3})") << "governance:3";
    // A whole number stored as a real must not become "3.0", or the same card would get two
    // different keys.
    QTest::newRow("index as a real") << QByteArray(R"({"type": "home", "idx": 3.0})") << "home:3";
    QTest::newRow("court case") << QByteArray(R"({"type": "court", "case_id": "cc1"})") << "court:cc1";
    // The step is left out of the key, so two steps of one chain count as the same card and cannot
    // meet in one hand.
    QTest::newRow("chain, whatever its step") << QByteArray(R"({"type": "court_chain", "chain_id": "ch1", "event_index": 2})")
                                              << "court_chain:ch1";
    QTest::newRow("visitor") << QByteArray(R"({"type": "visitor", "visitor_id": "v1", "scheduled": true})") << "visitor:v1";
    QTest::newRow("riot") << QByteArray(R"({"type": "riot", "riot_level": 2})") << "riot:2";
    QTest::newRow("mutiny") << QByteArray(R"({"type": "mutiny", "mutiny_level": 3, "cause_grain": true})") << "mutiny:3";
    QTest::newRow("case id before the level") << QByteArray(R"({"type": "x", "riot_level": 1, "case_id": "c"})") << "x:c";
    // A title does not identify a card, and with no other value the key is empty.
    QTest::newRow("nothing to tell it by") << QByteArray(R"({"type": "story", "title": "无名"})") << "";
  }
  void identity_key() {
    QFETCH(QByteArray, card);
    QFETCH(QString, key);
    QCOMPARE(EventService::_month_card_identity_key(json(card).toMap()), key);
  }

  // The pick goes through the pool in order. The entry with an empty type has no key, the string
  // is no record, and gc1 is already used, so gc2 is the first that fits.
  void take_distinct() {
    const QCborArray pool = json(R"([{"type": ""}, "odd", {"type": "governance", "id": "gc1"},
                                      {"type": "governance", "id": "gc2"}])").toArray();
    QSet<QString> used{QStringLiteral("governance:gc1")};
    QCOMPARE(EventService::_month_card_identity_key(EventService::_take_distinct(pool, used)),
             QStringLiteral("governance:gc2"));
    used.insert(QStringLiteral("governance:gc2"));
    // With every usable card taken the result is an empty record, which a caller has to check for.
    QVERIFY(EventService::_take_distinct(pool, used).isEmpty());
    QCOMPARE(pool.size(), 4);
  }

  // --- a second call ------------------------------------------------------------------------

  void second_call_same_hand_no_draws() {
    // A repeat within the month must neither change the hand nor move the random sequence. The
    // refugees matter: a second pass through the crisis check would show up as a draw.
    GameState s;
    QCborMap c = quiet_city();
    c[QStringLiteral("renkou_val")] = 600;
    c[QStringLiteral("liumin")] = 400;  // a riot could be rolled
    govern(s, 1, 10, c);
    const QCborArray first = EventService::generate_month_cards(s);
    QVERIFY(!first.isEmpty());
    Rng::instance().reset_draws();
    const QCborArray second = EventService::generate_month_cards(s);
    QCOMPARE(canon(second), canon(first));
    QCOMPARE(Rng::instance().draws(), quint64(0));
    // With a card played it is handed back as it is, even when its content is gone.
    s.month_cards_done << 0;
    // The new bundle has no cards at all, so any attempt to check or rebuild the hand from content
    // would lose it.
    QVERIFY(test_support::load_bundle_json(R"({"act_config": {"1": {"startYear": 1, "endYear": 3}}})"));
    QCOMPARE(canon(EventService::generate_month_cards(s)), canon(first));
    QCOMPARE(canon(EventService::_materialized_month_cards(s)), canon(first));
    QCOMPARE(Rng::instance().draws(), quint64(0));
  }

  // On an empty state this call deals just as the monthly deal does; after that it hands back what
  // is stored.
  void materialized_deals_only_when_empty() {
    GameState s;
    govern(s, 1, 9, quiet_city());
    const QCborArray dealt = EventService::_materialized_month_cards(s);
    QCOMPARE(rec::str(dealt.at(0), QStringLiteral("id")), QStringLiteral("e_story"));
    Rng::instance().reset_draws();
    QCOMPARE(canon(EventService::_materialized_month_cards(s)), canon(dealt));
    QCOMPARE(Rng::instance().draws(), quint64(0));
  }

  // --- after the split ---------------------------------------------------------------------

  void locked_hand_data() {
    // After the split the hand is a single card, or none, taken from the branch's event list at
    // branch_index, without any pool.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("last_choice");
    QTest::addColumn<QByteArray>("expected");
    // z0 offers two narrative variants, yet the card carries no sign of one, and the test below
    // confirms that no draw is spent on choosing.
    QTest::newRow("plain step, variants not picked") << 0 << ""
        << QByteArray(R"([{"type": "story", "id": "z0", "title": "北上", "tag": "终卷·抉择", "direct": false}])");
    QTest::newRow("untitled, direct") << 1 << ""
        << QByteArray(R"([{"type": "story", "id": "z1", "title": "剧情事件", "tag": "终卷·抉择", "direct": true}])");
    // Index 2 alone would give z2. The last choice sends the deal to the relief event instead.
    QTest::newRow("the last choice routes") << 2 << "guozuo_echo_relief"
        << QByteArray(R"([{"type": "story", "id": "e5_8_guozuo_relief", "title": "解围", "tag": "终卷·抉择", "direct": false}])");
    // The branch has four events, indexes 0 to 3, so 9 finds none and the hand is empty, not an
    // error.
    QTest::newRow("past the end: empty") << 9 << "" << QByteArray("[]");
  }
  // Year 17, month 5 lies past the fork at 17-1, where a run that has not split would be set back.
  // The lock must prevent that.
  void locked_hand() {
    QFETCH(int, index);
    QFETCH(QString, last_choice);
    QFETCH(QByteArray, expected);
    GameState s;
    govern(s, 17, 5, quiet_city());
    s.branch = QStringLiteral("zhongchen");
    s.branch_index = index;
    s.last_branch_choice = last_choice;
    s.sun_chuanting_branch_lock = true;
    s.recent_rumor_card_ids << QStringLiteral("r1");
    // A played mark left from an earlier hand has to go, or the new card at index 0 would count as
    // played already.
    s.month_cards_done << 0;
    Rng::instance().reset_draws();
    const QCborArray hand = EventService::generate_month_cards(s);
    QCOMPARE(canon(hand), canon(json(expected)));
    QVERIFY(s.month_cards_done.isEmpty());
    QCOMPARE(canon(EventService::generate_month_cards(s)), canon(hand));
    QCOMPARE(Rng::instance().draws(), quint64(0));
    // No fork recovery after the split, and the rumour memory stays.
    QCOMPARE(s.month, 5);
    QCOMPARE(s.recent_rumor_card_ids, QStringList{"r1"});
  }

  // --- the terminal fork ------------------------------------------------------------------

  void fork_recovery_data() {
    // Only dates after 17-1 recover: the fork month itself and anything earlier are left alone.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("recovers");
    QTest::newRow("17-1 stays") << 17 << 1 << false;
    QTest::newRow("17-3") << 17 << 3 << true;
    QTest::newRow("18-1") << 18 << 1 << true;
    QTest::newRow("16-12 stays") << 16 << 12 << false;
  }
  // The state is filled with leftovers of a month in progress, so that a recovery has something to
  // clear and the other rows something to keep.
  void fork_recovery() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, recovers);
    GameState s;
    govern(s, year, month, quiet_city());
    s.difficulty = QStringLiteral("simple");
    s.action_points = 0;
    s.month_visitors << QStringLiteral("v1");
    s.active_case_chain[QStringLiteral("chain_id")] = QStringLiteral("ch1");
    s.month_cards = json(R"([{"type": "riot", "riot_level": 1}])").toArray();
    s.month_cards_done << 0;
    QCOMPARE(EventService::_needs_terminal_fork_recovery(s), recovers);
    const QCborArray hand = EventService::generate_month_cards(s);
    if (!recovers) {
      // Without recovery the hand with its played card comes back untouched, even in the fork
      // month, whose story card is not dealt over it.
      QCOMPARE(keys_of(hand), QStringList{"riot:1"});
      return;
    }
    // The run returns to the fork month with its action points refilled from 0 to 3 and the
    // leftovers gone, and the fork's story card then leads a newly dealt hand.
    QCOMPARE(s.year, 17);
    QCOMPARE(s.month, 1);
    QCOMPARE(s.action_points, 3);
    QVERIFY(s.month_visitors.isEmpty());
    QVERIFY(s.active_case_chain.isEmpty());
    QCOMPARE(keys_of(hand).at(0), QStringLiteral("story:e_fork"));
  }

  // --- the rumour memory ------------------------------------------------------------------

  void rumour_memory() {
    // The memory runs from oldest to newest. Reading it skips empty ids, such as the one placed in
    // the middle here.
    GameState s;
    s.recent_rumor_card_ids = {QStringLiteral("a"), QString(), QStringLiteral("b")};
    QCOMPARE(EventService::_get_recent_rumor_card_ids(s), (QStringList{"a", "b"}));
    // Remembering an id again moves it to the newest end instead of storing it twice.
    EventService::_remember_rumor_card_id(s, QStringLiteral("a"));
    QCOMPARE(s.recent_rumor_card_ids, (QStringList{"b", "a"}));
    EventService::_remember_rumor_card_id(s, QString());
    QCOMPARE(s.recent_rumor_card_ids, (QStringList{"b", "a"}));
    // Adding 40 ids to the two already there overfills the window, and the oldest go first: r10 to
    // r39 remain, which is 30 entries.
    for (int i = 0; i < 40; ++i) EventService::_remember_rumor_card_id(s, QStringLiteral("r%1").arg(i));
    QCOMPARE(s.recent_rumor_card_ids.size(), EventService::RUMOR_CARD_RECENT_WINDOW);
    QCOMPARE(s.recent_rumor_card_ids.first(), QStringLiteral("r10"));
    QCOMPARE(s.recent_rumor_card_ids.last(), QStringLiteral("r39"));
  }

  // The memory is written by the deal itself, with no separate call, as soon as a hand holds a
  // rumour card.
  void rumour_remembered_when_shown() {
    GameState s;
    govern(s, 1, 10, quiet_city());  // even month: the rumour slot
    EventService::generate_month_cards(s);
    QCOMPARE(s.recent_rumor_card_ids, QStringList{"r1"});
    // Kept out of the next deal while remembered.
    s.month_cards = {};
    // Clearing the stored hand forces a new deal. The bundle's only rumour is now remembered, so
    // the shared place cannot offer one even in an even month.
    const QStringList tags = tags_of(EventService::generate_month_cards(s));
    QVERIFY(!tags.contains(QStringLiteral("传闻")));
    // A hand with a played card comes back without touching the memory.
    s.month_cards = json(R"([{"type": "rumor", "idx": 0, "id": "r1", "title": "狐仙", "tag": "传闻"}])").toArray();
    // The played mark is what makes the deal return this hand unchanged; the memory is emptied
    // first, so that any write to it would show.
    s.month_cards_done = {0};
    s.recent_rumor_card_ids.clear();
    EventService::generate_month_cards(s);
    QVERIFY(s.recent_rumor_card_ids.isEmpty());
  }

  // --- the shipped content, over many months and seeds ---------------------------------------

  void shipped_content_hands() {
    QVERIFY(test_support::load_real_bundle());
    const GameData& data = GameData::instance();
    for (int seed = 1; seed <= 300; ++seed) {
      // Seeding inside the loop ties each hand to its own number, so a failure can be repeated
      // from the seed in the message alone.
      Rng::instance().seed(std::uint64_t(seed));
      GameState s;
      // The year runs through 1 to 17 and the month through all twelve, since 7 and 12 share no
      // factor. The cycles of 17 and 12 share none either, so every pair of year and month occurs
      // within 204 seeds. Seed 1, for example, gives year 2, month 8.
      const int year = 1 + seed % 17;
      govern(s, year, 1 + (seed * 7) % 12, {});
      s.initialize_governance_city(EventService::_act_for_year(year));
      s.turn = seed;
      const QCborArray hand = EventService::generate_month_cards(s);
      // Read from the state after the deal, because a late date in year 17 may have been set back
      // to the fork month.
      const QString where = QStringLiteral("seed %1, %2-%3").arg(seed).arg(s.year).arg(s.month);
      QVERIFY2(hand.size() <= 5, qPrintable(where));
      const QStringList keys = keys_of(hand);
      // A set drops repeats, so equal sizes mean that no card was dealt twice.
      QVERIFY2(QSet<QString>(keys.cbegin(), keys.cend()).size() == keys.size(), qPrintable(where));
      QVERIFY2(!keys.contains(QString()), qPrintable(where));
      const QStringList tags = tags_of(hand);
      for (const char* tag : {"衙门", "街巷", "田野"}) QVERIFY2(tags.count(QString::fromUtf8(tag)) <= 1, qPrintable(where));
      QVERIFY2(tags.count(QStringLiteral("传闻")) + tags.count(QStringLiteral("兵勇")) <= 1, qPrintable(where));
      const QString scheduled = rec::str(data.SPECIAL_EVENT_SCHEDULE, QStringLiteral("%1-%2").arg(s.year).arg(s.month));
      // An id in the schedule is not enough: if it names no event, as e_missing does in the small
      // bundle, the month counts as having no story.
      if (!EventService::_find_event_by_id(scheduled).isEmpty()) {
        QCOMPARE(keys.first(), QStringLiteral("story:") + scheduled);
        QCOMPARE(tags.count(QStringLiteral("剧情事件")), 1);
      } else {
        QVERIFY2(!tags.contains(QStringLiteral("剧情事件")), qPrintable(where));
      }
      // Starts at 1 because the first place is the only one where a story card may stand.
      for (int i = 1; i < hand.size(); ++i)
        QVERIFY2(rec::str(hand.at(i), QStringLiteral("type")) != QLatin1String("story"), qPrintable(where));
      // The untouched hand, with no card played, must survive a second call under real content
      // too.
      Rng::instance().reset_draws();
      QCOMPARE(canon(EventService::generate_month_cards(s)), canon(hand));
      QCOMPARE(Rng::instance().draws(), quint64(0));
    }
  }
};

// Makes a main() with a QCoreApplication, so no display is needed. The class is declared in a
// source file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(TestMonthHand)
#include "test_month_hand.moc"
