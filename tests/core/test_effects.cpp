// Applying a chosen option: clamps, tags, items, branches and the order of the steps.

#include <QSignalSpy>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/records/rec.h"
#include "core/services/effects_service.h"
#include "test_support.h"

namespace {

// Smallest game data the cases can run on, and the source of many expected numbers below: wentao
// 10 plus 3 from yu_pei gives 13, bingyong starts at 120, zhengji at 100. Changing a value here
// means recomputing those results. The main line holds one event, e5_5, so index 0 is that event
// and a higher index lies past the end.
const QByteArray kBundle = R"({
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "characters": {"hanmen": {"id": "hanmen", "name": "寒门", "route": "地方线",
                            "stats": {"wentao": 10, "wulue": 6, "lizheng": 6, "tizhi": 40}},
                 "jinshen": {"id": "jinshen", "name": "缙绅", "route": "户部线",
                             "stats": {"wentao": 10, "wulue": 6, "lizheng": 6, "tizhi": 40}}},
  "item_defs": {"yu_pei": {"name": "玉佩", "effects": {"wentao": 3, "private_silver": 10}}},
  "events": [{"id": "e5_5", "title": "歧路", "choices": []}],
  "branch_events": {"origin": [{"id": "o0", "title": "抓周", "choices": [{"title": "【笔】"}]}],
                    "keju": [{"id": "k0"}, {"id": "k1"}, {"id": "k2"}]},
  "act_config": {"1": {"title": "一县泥沼", "startYear": 1, "endYear": 3}},
  "city_by_act": {"1": {"name": "蓬莱县", "province": "山东", "juris": "县",
                        "defaults": {"nongsang": 10, "shangmao": 6, "baigong": 4, "wenjiao": 5, "chengfang": 4,
                                     "renkou_val": 42000, "liumin": 300, "bingyong": 120, "yinliang": 100,
                                     "liangshi": 100, "zhengji": 100}}}
})";

// Turns a JSON literal into the map that the service takes. toMap() yields an empty map for a
// value that is not an object, so a malformed literal shows up as a choice without keys, not as a
// parse error.
QCborMap choice(const char* json) { return rec::read_json(json).value.toMap(); }

}  // namespace

// Qt Test runs the private slots, pairing each slot with the one of the same name plus _data,
// which supplies its rows. The cases share nothing but s_, which is rebuilt before each run.
class TestEffects : public QObject {
  Q_OBJECT
  std::unique_ptr<GameState> s_;

  // A hanmen run in its first governance month.
  void govern() {
    QVERIFY(s_->init_character(QStringLiteral("hanmen")));
    // The run starts inside the origin branch, and for hanmen leaving that branch is what opens
    // governance. Cases that need city values call this first.
    EffectsService::apply_choice(*s_, choice(R"({"exitBranch": true})"), 0);
    QVERIFY(s_->is_governance_mode());
  }

 private Q_SLOTS:
  // Runs before each test function and again before each data row, so changes to tags, stats or
  // age do not carry over to the next row.
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    s_ = std::make_unique<GameState>();
  }

  void tags_are_normalised_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("stored");
    QTest::newRow("alias") << "内廷欠账" << "内庭牵连";
    QTest::newRow("alias 2") << "豪右结怨" << "得罪士绅";
    QTest::newRow("blanks") << "  务实 " << "务实";
    // An empty result means the tag is internal and must not be stored.
    QTest::newRow("internal") << "摄政受命待决" << "";
    QTest::newRow("plain") << "军功" << "军功";
  }
  void tags_are_normalised() {
    QFETCH(QString, tag);
    QFETCH(QString, stored);
    QCOMPARE(EffectsService::normalize_tag_name(tag), stored);
  }

  void repeated_and_aliased_tags_add_once_per_choice() {
    s_->tags = {QStringLiteral("务实")};
    // The four entries collapse to one: both 实务 and the padded 务实 normalise to 务实, and the pending
    // marker is dropped. The duplicate check covers only this choice, so the 务实 already held stays
    // and the state ends with two.
    const ChoiceResult r =
        EffectsService::apply_choice(*s_, choice(R"({"tags": ["实务", "实务", "北靖封侯待决", " 务实 "]})"), 0);
    QCOMPARE(r.tags, QStringList{"务实"});
    QCOMPARE(s_->tags, (QStringList{"务实", "务实"}));
  }

  void clamps_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("end");
    // City levels stay within 1 to 50: 50 + 3 would be 53 and is cut to 50, while 1 - 2 in the
    // next row would be -1 and is raised to 1.
    QTest::newRow("city level top") << "nongsang" << 50 << 3 << 50;
    QTest::newRow("city level bottom") << "chengfang" << 1 << -2 << 1;
    // The treasury may go into debt, so 100 - 300 is kept as -200. Grain and refugees take the
    // same delta in the next rows and stop at 0.
    QTest::newRow("treasury unbounded") << "yinliang" << 100 << -300 << -200;
    QTest::newRow("grain floor") << "liangshi" << 100 << -300 << 0;
    QTest::newRow("refugees floor") << "liumin" << 100 << -300 << 0;
    QTest::newRow("stat top") << "wentao" << 98 << 5 << 100;
    QTest::newRow("stat floor") << "tizhi" << 3 << -9 << 0;
    QTest::newRow("attitude top") << "minwang" << 99 << 5 << 100;
    QTest::newRow("private silver floor") << "private_silver" << 20 << -50 << 0;
  }
  void clamps() {
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, end);
    govern();
    // Finds the value wherever the key lives: private_silver is a plain field, the others sit in
    // one of three maps. The fallback -999 equals no expected end, so a key missing from the maps
    // fails the comparison.
    auto read = [&]() -> qint64 {
      if (key == QLatin1String("private_silver")) return s_->private_silver;
      for (const QCborMap* m : {&s_->stats, &s_->attitudes, &s_->city})
        if (m->contains(key)) return m->value(key).toInteger();
      return -999;
    };
    if (key == QLatin1String("private_silver")) s_->private_silver = start;
    // Writes the start value straight into the map, past the service, so that only the one delta
    // below is subject to clamping. The contains() check keeps a key from being created in a map
    // it does not belong to.
    for (QCborMap* m : {&s_->stats, &s_->attitudes, &s_->city})
      if (m->contains(key)) (*m)[key] = start;
    QCborMap effects;
    effects[key] = delta;
    EffectsService::apply_effects_to_state(*s_, effects);
    QCOMPARE(read(), qint64(end));
  }

  void signals_follow_the_changed_groups() {
    govern();
    // Attached after govern(), so signals sent during set-up are not counted.
    QSignalSpy spy(s_.get(), &GameState::state_changed);
    EffectsService::apply_effects_to_state(*s_, choice(R"({"private_silver": 5})"));
    QCOMPARE(spy.count(), 0);
    // The count is per changed group: one each for city (yinliang), stats (wentao) and attitudes
    // (qingyi). The unknown key adds none, and neither did private_silver above, which leaves a
    // total of 3.
    EffectsService::apply_effects_to_state(*s_, choice(R"({"yinliang": 1, "wentao": 1, "qingyi": 1, "nope": 4})"));
    QCOMPARE(spy.count(), 3);
  }

  void shengjuan_is_frozen_while_the_emperor_is_dead() {
    govern();
    s_->emperor_dead = true;
    // Only the frozen attitude is held back: shengjuan stays at 50 while qingyi goes from 50 to
    // 55. The result still reports the requested 5 for shengjuan, so reported effects can differ
    // from what reached the state.
    const ChoiceResult r = EffectsService::apply_choice(*s_, choice(R"({"effects": {"shengjuan": 5, "qingyi": 5}})"), 0);
    QCOMPARE(s_->attitudes.value(QStringLiteral("shengjuan")).toInteger(), 50);
    QCOMPARE(s_->attitudes.value(QStringLiteral("qingyi")).toInteger(), 55);
    QCOMPARE(r.effects.value(QStringLiteral("shengjuan")).toInteger(), 5);
    const qint64 zhongguan = s_->attitudes.value(QStringLiteral("zhongguan")).toInteger();
    // zhongguan is frozen as well, and the direct call shows that the freeze sits in
    // apply_effects_to_state and not just in apply_choice.
    EffectsService::apply_effects_to_state(*s_, choice(R"({"zhongguan": -7})"));
    QCOMPARE(s_->attitudes.value(QStringLiteral("zhongguan")).toInteger(), zhongguan);
  }

  void farming_lesson_applies_two_for_three_data() {
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("applied");
    // Only a delta of exactly 3 is lowered; the next row shows that 4 passes through unchanged, so
    // this is neither a cap nor a ratio.
    QTest::newRow("3 becomes 2") << 3 << 2;
    QTest::newRow("4 stays") << 4 << 4;
  }
  void farming_lesson_applies_two_for_three() {
    QFETCH(int, delta);
    QFETCH(int, applied);
    govern();
    const qint64 before = s_->city.value(QStringLiteral("nongsang")).toInteger();
    // Apart from the effect added below, the title is all this choice carries, so it is what
    // singles the choice out for the special rule.
    QCborMap c = choice(R"({"title": "【亲授农技安置】带流民垦荒"})");
    c[QStringLiteral("effects")] = QCborMap{{QStringLiteral("nongsang"), delta}};
    const ChoiceResult r = EffectsService::apply_choice(*s_, c, 0);
    QCOMPARE(s_->city.value(QStringLiteral("nongsang")).toInteger(), before + applied);
    QCOMPARE(r.effects.value(QStringLiteral("nongsang")).toInteger(), applied);
    // The lowered value appears in the state and in the result, but the caller's map must keep the
    // original delta, since choice data can be applied again.
    QCOMPARE(rec::map(c, QStringLiteral("effects")).value(QStringLiteral("nongsang")).toInteger(), delta);
  }

  void set_bingyong_adds_the_difference() {
    govern();
    QCOMPARE(s_->city.value(QStringLiteral("bingyong")).toInteger(), 120);
    // setBingyong names a target, which becomes a difference and joins the ordinary effect: 300 -
    // 120 = 180, plus 10 makes 190 reported and 310 in the city. Setting 300 after the effects
    // would lose the 10.
    const ChoiceResult r =
        EffectsService::apply_choice(*s_, choice(R"({"setBingyong": 300, "effects": {"bingyong": 10}})"), 0);
    QCOMPARE(s_->city.value(QStringLiteral("bingyong")).toInteger(), 310);
    QCOMPARE(r.effects.value(QStringLiteral("bingyong")).toInteger(), 190);
  }

  void merit_reward_data() {
    QTest::addColumn<int>("reward");
    QTest::addColumn<int>("zhengji");
    QTest::addColumn<int>("reported");
    QTest::newRow("+30") << 30 << 130 << 30;
    // Merit starts at 100, so -200 stops at 0, yet the result reports the full -200 and not the
    // 100 really lost.
    QTest::newRow("-200 floors at 0") << -200 << 0 << -200;
  }
  void merit_reward() {
    QFETCH(int, reward);
    QFETCH(int, zhengji);
    QFETCH(int, reported);
    govern();
    QCborMap c;
    c[QStringLiteral("meritReward")] = reward;
    const ChoiceResult r = EffectsService::apply_choice(*s_, c, 0);
    QCOMPARE(s_->city.value(QStringLiteral("zhengji")).toInteger(), zhengji);
    QCOMPARE(r.effects.value(QStringLiteral("zhengji")).toInteger(), reported);
  }

  void items_are_granted_once_with_their_effects() {
    QVERIFY(s_->init_character(QStringLiteral("jinshen")));
    // The single item comes before the list, and the repeated yu_pei is dropped. ghost has no
    // definition in the bundle but is still granted, just without effects.
    ChoiceResult r =
        EffectsService::apply_choice(*s_, choice(R"({"grantItem": "yu_pei", "grantItems": ["ghost", "yu_pei"]})"), 0);
    QCOMPARE(r.granted_items, (QStringList{"yu_pei", "ghost"}));
    // 10 + 3 = 13 shows that the item's effects were applied once, although the choice names it
    // twice.
    QCOMPARE(s_->stats.value(QStringLiteral("wentao")).toInteger(), 13);
    QCOMPARE(s_->private_silver, 10);
    // An item already held is neither reported nor applied again, so wentao must not reach 16.
    r = EffectsService::apply_choice(*s_, choice(R"({"grantItem": "yu_pei"})"), 0);
    QVERIFY(r.granted_items.isEmpty());
    QCOMPARE(s_->stats.value(QStringLiteral("wentao")).toInteger(), 13);
    // Ids are trimmed before they are stored, which is why the unpadded id in the next choice
    // counts as already held.
    r = EffectsService::apply_choice(*s_, choice(R"({"grantGuozuo": " yuan_shadow "})"), 0);
    QCOMPARE(r.granted_guozuo, QStringList{"yuan_shadow"});
    r = EffectsService::apply_choice(*s_, choice(R"({"grantGuozuo": "yuan_shadow", "upgradeCardId": " gc2 "})"), 0);
    QVERIFY(r.granted_guozuo.isEmpty());
    QCOMPARE(s_->upgraded_governance_cards, QStringList{"gc2"});
  }

  void rank_only_rises() {
    s_->rank_index = 4;
    // rankUp is the rank to reach, not a number of steps: 2 leaves rank 4 alone, while 6 raises it
    // to 6. The 6.0 below shows that a number written as a double is accepted.
    EffectsService::apply_choice(*s_, choice(R"({"rankUp": 2})"), 0);
    QCOMPARE(s_->rank_index, 4);
    EffectsService::apply_choice(*s_, choice(R"({"rankUp": 6.0})"), 0);
    QCOMPARE(s_->rank_index, 6);
  }

  void branch_and_prison_keys_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("prison");
    QTest::addColumn<int>("pending");
    // The stored position is one below the index in the data, so 2 becomes 1. An index that is not
    // a number falls back to 0, as the next row shows.
    QTest::newRow("enter") << QByteArray(R"({"enterBranch": "keju", "enterBranchIndex": 2})") << "keju" << 1 << false << 0;
    QTest::newRow("enter, index not a number") << QByteArray(R"({"enterBranch": "keju", "enterBranchIndex": "x"})")
                                               << "keju" << 0 << false << 0;
    // When one choice both enters and exits, the exit is what remains; the prison keys in the last
    // row behave the same way.
    QTest::newRow("enter then exit") << QByteArray(R"({"enterBranch": "keju", "exitBranch": true})") << "" << 0
                                     << false << 0;
    QTest::newRow("clear only") << QByteArray(R"({"clearBranchOnly": true})") << "" << 0 << false << 0;
    // Queueing leaves the current branch and position untouched and only adds a pending event. An
    // empty branch name queues nothing.
    QTest::newRow("queue") << QByteArray(R"({"queueBranch": "keju", "queueBranchIndex": 2})") << "origin" << 0
                           << false << 1;
    QTest::newRow("queue empty") << QByteArray(R"({"queueBranch": ""})") << "origin" << 0 << false << 0;
    QTest::newRow("prison") << QByteArray(R"({"enterPrison": true})") << "origin" << 0 << true << 0;
    QTest::newRow("prison in and out") << QByteArray(R"({"enterPrison": true, "exitPrison": true})") << "origin"
                                       << 0 << false << 0;
  }
  void branch_and_prison_keys() {
    QFETCH(QByteArray, json);
    QFETCH(QString, branch);
    QFETCH(int, index);
    QFETCH(bool, prison);
    QFETCH(int, pending);
    // Starts the run in the origin branch at index 0, which is what the rows that do not move the
    // cursor expect.
    QVERIFY(s_->init_character(QStringLiteral("jinshen")));
    EffectsService::apply_choice(*s_, rec::read_json(json).value.toMap(), 0);
    QCOMPARE(s_->branch, branch);
    QCOMPARE(s_->branch_index, index);
    QCOMPARE(s_->in_prison, prison);
    QCOMPARE(s_->pending_events.size(), pending);
    if (pending) {
      QCOMPARE(rec::str(s_->pending_events.at(0), QStringLiteral("type")), QStringLiteral("branch"));
      // The queued entry keeps the raw index 2, unlike enterBranch, which stores 1 for the same
      // number.
      QCOMPARE(rec::integer(s_->pending_events.at(0), QStringLiteral("index")), 2);
    }
  }

  void leaving_a_branch_opens_governance_for_hanmen() {
    // Set ahead of init_character so that the whole run, set-up included, sees this difficulty.
    s_->difficulty = QStringLiteral("simple");
    QVERIFY(s_->init_character(QStringLiteral("hanmen")));
    EffectsService::apply_choice(*s_, choice(R"({"exitBranch": true})"), 0);
    QVERIFY(s_->branch.isEmpty());
    // Year and city name come from act 1 of the bundle. The month is 9 on this path, whereas
    // enterGovernance starts in month 6.
    QCOMPARE(s_->year, 1);
    QCOMPARE(s_->month, 9);
    QCOMPARE(s_->action_points, 3);
    QCOMPARE(s_->_base_age, 25);
    QCOMPARE(s_->city.value(QStringLiteral("name")).toString(), QStringLiteral("蓬莱县"));
    QVERIFY(s_->is_governance_mode());
  }

  void entering_governance_stamps_the_start_year() {
    QVERIFY(s_->init_character(QStringLiteral("hanmen")));
    s_->keju_status = QStringLiteral("xiucai");
    // Without an explicit status, entering governance lifts xiucai to jinshi.
    EffectsService::apply_choice(*s_, choice(R"({"enterGovernance": true})"), 0);
    QCOMPARE(s_->keju_status, QStringLiteral("jinshi"));
    QCOMPARE(s_->month, 6);
    QVERIFY(s_->transitioning_to_governance);
    QCOMPARE(s_->year, 1);
    // A separate state keeps the jinshi status set above out of this half. Here setKejuStatus must
    // win over the default jinshi, and the exam year is stamped with the start year 1.
    GameState t;
    QVERIFY(t.init_character(QStringLiteral("hanmen")));
    EffectsService::apply_choice(t, choice(R"({"enterGovernance": true, "setKejuStatus": "erjia"})"), 0);
    QCOMPARE(t.keju_status, QStringLiteral("erjia"));
    QCOMPARE(t.keju_year, 1);
  }

  void age_keys_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("warns");
    QTest::newRow("add 3") << QByteArray(R"({"addAge": 3})") << 23 << false;
    QTest::newRow("add 0") << QByteArray(R"({"addAge": 0})") << 20 << false;
    QTest::newRow("add negative") << QByteArray(R"({"addAge": -4})") << 20 << false;
    // 20 + 1000000000 is cut to 120, and this is the only row that expects a log message. The zero
    // and negative rows are ignored silently, and jumpToAge can raise the age but not lower it.
    QTest::newRow("add capped") << QByteArray(R"({"addAge": 1000000000})") << 120 << true;
    QTest::newRow("jump up") << QByteArray(R"({"jumpToAge": 30})") << 30 << false;
    QTest::newRow("jump down") << QByteArray(R"({"jumpToAge": 12})") << 20 << false;
  }
  void age_keys() {
    QFETCH(QByteArray, json);
    QFETCH(int, age);
    QFETCH(bool, warns);
    // Sets the id directly instead of calling init_character, so the age of 20 below is the exact
    // base for the rows.
    s_->char_id = QStringLiteral("jinshen");
    s_->_base_age = 20;
    // Must exist before the choice is applied, or the warning would be missed.
    test_support::LogCapture log;
    EffectsService::apply_choice(*s_, rec::read_json(json).value.toMap(), 0);
    QCOMPARE(s_->_base_age, age);
    QCOMPARE(log.contains(QStringLiteral("addAge")), warns);
  }

  void emperor_death_and_branch_choice() {
    QVERIFY(s_->init_character(QStringLiteral("jinshen")));
    // The -20 and the death arrive in one choice, and shengjuan must still end at 50. The empty
    // endingKey counts as absent, so the ending comes from triggerEnding.
    const ChoiceResult r = EffectsService::apply_choice(
        *s_, choice(R"({"effects": {"shengjuan": -20}, "emperorDead": true, "branchChoice": "beijing_relief_regency",
                       "endingKey": "", "triggerEnding": "t_end", "comment": "c"})"), 0);
    QVERIFY(s_->emperor_dead);
    QCOMPARE(s_->attitudes.value(QStringLiteral("shengjuan")).toInteger(), 50);
    QCOMPARE(s_->attitudes.value(QStringLiteral("zhongguan")).toInteger(), 50);
    QCOMPARE(s_->last_branch_choice, QStringLiteral("beijing_relief_regency"));
    QCOMPARE(r.ending_key, QStringLiteral("t_end"));
    QCOMPARE(r.system_comment, QStringLiteral("c"));
    QVERIFY(s_->showing_result);
    QCOMPARE(s_->last_choice_index, 0);
  }

  void the_terminal_fork_marks_the_split() {
    s_->char_id = QStringLiteral("jinshen");
    // Outside governance the story cursor decides which event a choice belongs to.
    s_->current_event = 0;  // e5_5 on the main line
    QVERIFY(!s_->sun_chuanting_branch_lock);
    // zhongchen is not among the bundle's branches, yet its name is still stored. The split also
    // refills the action points to the monthly amount.
    EffectsService::apply_choice(*s_, choice(R"({"enterBranch": "zhongchen", "enterBranchIndex": 0})"), 2);
    QVERIFY(s_->sun_chuanting_branch_lock);
    QCOMPARE(s_->branch, QStringLiteral("zhongchen"));
    QCOMPARE(s_->action_points, s_->monthly_action_points());
  }

  // In governance the choice belongs to the card being played, not to the story cursor.
  void the_terminal_fork_in_governance_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("split");
    QTest::newRow("story card of e5_5") << 0 << true;
    // The card is in the month's list but not being played, so the choice must not count as the
    // fork.
    QTest::newRow("no card in play") << -1 << false;
  }
  void the_terminal_fork_in_governance() {
    QFETCH(int, card);
    QFETCH(bool, split);
    govern();
    // The bundle has one main-line event, so index 5 finds none and e5_5 can only come from the
    // card.
    s_->current_event = 5;  // the story cursor stands past the main line
    s_->month_cards = QCborArray{QCborMap{{QStringLiteral("type"), QStringLiteral("story")},
                                          {QStringLiteral("id"), QStringLiteral("e5_5")}}};
    s_->current_month_card_index = card;
    // Starting from 0 makes the refill visible: the points rise only when the split happens.
    s_->action_points = 0;
    EffectsService::apply_choice(*s_, choice(R"({"effects": {"wentao": 2}})"), 0);
    // 10 + 2 in both rows: the effects apply whether or not a card is in play.
    QCOMPARE(s_->stats.value(QStringLiteral("wentao")).toInteger(), 12);
    QCOMPARE(s_->sun_chuanting_branch_lock, split);
    QCOMPARE(s_->action_points, split ? s_->monthly_action_points() : 0);
    // The chronicle takes the event id from the card as well, so the newest entry starts with
    // e5_5: only in the first row.
    const QString last_id = rec::str(s_->life_chronicle_entries.last(), QStringLiteral("id"));
    QCOMPARE(last_id.startsWith(QStringLiteral("e5_5:")), split);
  }
};

// Supplies main() with a QCoreApplication, which is enough because nothing here needs a GUI. The
// moc include after it is required since the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestEffects)
#include "test_effects.moc"
