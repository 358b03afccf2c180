// What a player may press, and the working copy a press resolves: visibility,
// locks and costs, the card affordability of the overview, lost and won
// rolls, the examination failure counters and the county-post comment.

#include <QJsonObject>
#include <QTest>

#include "core/resolution/choice_resolution.h"
#include "requirement_fixture.h"

using requirement_fixture::json_map;
using CR = ChoiceResolution;
using Kind = ChoiceCardState::Kind;

namespace {

// The costs sit one above what the run holds: 81 against 80 private silver, 201 against 200 grain.
// c_mixed also offers a free choice, c_dear has none, and c_none has no choices at all. end_a is
// the one ending that can be looked up here. If the fixture's amounts change, these costs must
// follow.
const QByteArray kBundle = R"j({
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质", "private_silver": "私银"},
  "att_labels": {"shengjuan": "圣眷", "minwang": "民望"},
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_labels": {"nongsang": "农桑", "yinliang": "库银", "liangshi": "粮食"},
  "endings": {"end_a": {"id": "end_a", "title": "甲"}},
  "court_cases": [
    {"id": "c_mixed", "choices": [{"effects": {"private_silver": -81}}, {"title": "免"}]},
    {"id": "c_dear", "choices": [{"effects": {"private_silver": -81}}, {"effects": {"liangshi": -201}}]},
    {"id": "c_ap", "choices": [{"effects": {"action_points": -1}}]},
    {"id": "c_none", "choices": []}
  ]
})j";

}  // namespace

// Qt Test runs init and cleanup around each test function and, where a function has a _data
// partner, around each of its rows, so state_ starts afresh every time. Inside one function the
// changes to state_ add up, and the longer tests below rely on that.
class TestResolutionChoices : public QObject {
  Q_OBJECT
  GameState state_;

 private Q_SLOTS:
  // Order matters: the run is reset before the fixture fills it, and char_id is set afterwards so
  // that it holds whatever the fixture put there. The requireChar rows need hanmen to match and
  // jinshen not to.
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    state_.reset();
    requirement_fixture::fill_run(state_);
    state_.char_id = QStringLiteral("hanmen");
    RequirementHooks::restore_defaults();
    // The stubs go in after the defaults are back. Their empty maps carry no isActEnding, so a
    // call that passes -1 for the card finds no act ending until a test installs another hook.
    RequirementHooks::current_event() = [](GameState&) { return QCborMap(); };
    RequirementHooks::month_card_event() = [](GameState&, int) { return QCborMap(); };
  }
  // The hooks are reached without an object and outlive a test. Qt Test also runs cleanup after a
  // failed check, so a hook swapped in halfway through a test cannot leak into the next one.
  void cleanup() { RequirementHooks::restore_defaults(); }

  // The rows are written against the fixture's run: examination status juren, last branch choice
  // zhongchen, character hanmen.
  void visibility_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("visible");
    QTest::newRow("plain") << QByteArray(R"j({})j") << true;
    QTest::newRow("hideIfKeju holds status") << QByteArray(R"j({"hideIfKeju": ["juren"]})j") << false;
    QTest::newRow("hideIfKeju other") << QByteArray(R"j({"hideIfKeju": ["xiucai"]})j") << true;
    // One match in the list is enough: juren is the second entry and the choice still shows.
    QTest::newRow("showIfKeju holds") << QByteArray(R"j({"showIfKeju": ["xiucai", "juren"]})j") << true;
    QTest::newRow("showIfKeju lacks") << QByteArray(R"j({"showIfKeju": ["xiucai"]})j") << false;
    // An empty list counts as no condition, not as a condition that nobody can meet.
    QTest::newRow("showIfKeju empty") << QByteArray(R"j({"showIfKeju": []})j") << true;
    QTest::newRow("requireChar other") << QByteArray(R"j({"requireChar": ["jinshen"]})j") << false;
    QTest::newRow("requireChar ours") << QByteArray(R"j({"requireChar": ["hanmen"]})j") << true;
    // The blanks around the name are ignored in the comparison, so this matches zhongchen.
    QTest::newRow("last branch same, blanks") << QByteArray(R"j({"showIfLastBranchChoice": " zhongchen "})j") << true;
    QTest::newRow("last branch other") << QByteArray(R"j({"showIfLastBranchChoice": "bifan"})j") << false;
  }
  void visibility() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, visible);
    QCOMPARE(CR::_is_choice_visible(state_, json_map(choice)), visible);
  }

  // wentao 70, wulue 30, tizhi 50; private silver 80; treasury 500, grain 200.
  void card_state_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("dice_disabled");
    // The enum travels through the table as int. Read kind before lock_text: the text is filled in
    // for a met requirement too, as the "map met" row shows, so a non-empty text does not mean the
    // choice is locked.
    QTest::addColumn<int>("kind");
    // The gap is the shortfall the dice would have to bridge. It is still reported when the choice
    // is locked and no dice can be thrown.
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("lock_text");
    QTest::newRow("no requirement") << QByteArray(R"j({})j") << false << int(Kind::Open) << 0 << "";
    // The bound is inclusive: 30 against 30 is met and leaves a gap of 0.
    QTest::newRow("map met") << QByteArray(R"j({"require": {"stat": "wulue", "value": 30}})j") << false
                             << int(Kind::Open) << 0 << "需要 武略 ≥ 30";
    // The key "min" is read like "value". The gap is 42 - 30 = 12, and a missed stat becomes a
    // dice check instead of a lock.
    QTest::newRow("map missed is risky") << QByteArray(R"j({"require": {"stat": "wulue", "min": 42}})j") << false
                                         << int(Kind::Risky) << 12 << "需要 武略 ≥ 42";
    QTest::newRow("noDice locks") << QByteArray(R"j({"require": {"stat": "wulue", "value": 42}, "noDice": true})j")
                                  << false << int(Kind::Locked) << 12 << "需要 武略 ≥ 42";
    // Same requirement as the risky row, but the dice_disabled argument is true: the missed stat
    // can no longer be rolled for, so it locks while the gap stays 12.
    QTest::newRow("act ending locks") << QByteArray(R"j({"require": {"stat": "wulue", "value": 42}})j") << true
                                      << int(Kind::Locked) << 12 << "需要 武略 ≥ 42";
    // The number is taken out of the expression: 80 - 70 = 10. Without a requireLabel the text
    // falls back to a fixed phrase.
    QTest::newRow("expression missed") << QByteArray(R"j({"requireFn": "G.stats.wentao >= 80"})j") << false
                                       << int(Kind::Risky) << 10 << "条件未完成";
    // The expression is met (70 >= 10), so the gap of 5 can only come from the map: 35 - 30. The
    // text is nevertheless requireLabel and not the one built from the map.
    QTest::newRow("map beats expression, label from expression side")
        << QByteArray(R"j({"require": {"stat": "wulue", "value": 35}, "requireFn": "G.stats.wentao >= 10",
                          "requireLabel": "须习武"})j")
        << false << int(Kind::Risky) << 5 << "须习武";
    // hasItem gives yes or no, so there is no shortfall to roll against: gap 0 and locked. The
    // JSON here contains a bracket followed by a quote, which would end a raw string without the j
    // delimiter.
    QTest::newRow("boolean expression never dice") << QByteArray(R"j({"requireFn": "hasItem('zz')"})j") << false
                                                   << int(Kind::Locked) << 0 << "条件未完成";
    // The missed wentao alone would be risky with gap 10. The city requirement cannot be rolled
    // for, so it decides both the kind and the text, while the dice gap is still filled in.
    QTest::newRow("city requirement beats dice")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 80", "requireCity": {"stat": "nongsang", "value": 5}})j")
        << false << int(Kind::Locked) << 10 << "需要 农桑 ≥ 5";
    // The label replaces just the stat's name; the wording and the number around it stay the same.
    QTest::newRow("city requirement own label")
        << QByteArray(R"j({"requireCity": {"stat": "nongsang", "value": 5}, "requireCityLabel": "田亩"})j") << false
        << int(Kind::Locked) << 0 << "需要 田亩 ≥ 5";
    QTest::newRow("stat cost of 10 never locks") << QByteArray(R"j({"effects": {"tizhi": -10}})j") << false
                                                 << int(Kind::Open) << 0 << "";
    // The run has 50, so a cost of 51 is one too many. The text shows the cost as a positive
    // amount to hold.
    QTest::newRow("stat cost of 11 locks when unpaid")
        << QByteArray(R"j({"effects": {"tizhi": -51}})j") << false << int(Kind::Locked) << 0 << "需要 体质 ≥ 51";
    // Paying the stat down to exactly 0 is allowed: 50 against 50.
    QTest::newRow("affordable stat cost") << QByteArray(R"j({"effects": {"tizhi": -50}})j") << false
                                          << int(Kind::Open) << 0 << "";
    // The treasury holds 500, so a cost of 9000 is far out of reach, and the choice is still open.
    // Grain is treated differently, as the next row shows.
    QTest::newRow("treasury, refugees, merit never lock")
        << QByteArray(R"j({"effects": {"yinliang": -9000, "liumin": -9000, "zhengji": -9000, "minwang": -90,
                          "nongsang": -90}})j")
        << false << int(Kind::Open) << 0 << "";
    // Both costs are one short, 81 against 80 and 201 against 200, but the text has room for one
    // and names the grain. The missed wentao would have made it risky; an unpayable cost locks it,
    // and the gap of 10 is kept.
    QTest::newRow("cost beats dice; the later cost is named")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 80",
                          "effects": {"private_silver": -81, "liangshi": -201}})j")
        << false << int(Kind::Locked) << 10 << "需要 粮食 ≥ 201";
    // The same 81 against 80 silver that locks elsewhere is let through because its key is listed.
    QTest::newRow("skipLimitFor exempts") << QByteArray(R"j({"effects": {"private_silver": -81},
                                                           "skipLimitFor": ["private_silver"]})j")
                                          << false << int(Kind::Open) << 0 << "";
  }
  void card_state() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, dice_disabled);
    QFETCH(int, kind);
    QFETCH(int, gap);
    QFETCH(QString, lock_text);
    // Index 3 is an arbitrary non-zero value: it shows that the caller's position is carried into
    // the card and not left at a default.
    const ChoiceCardState c = CR::_evaluate_choice_card(state_, json_map(choice), 3, dice_disabled);
    QCOMPARE(c.index, 3);
    QCOMPARE(int(c.kind), kind);
    QCOMPARE(c.dice.gap, gap);
    QCOMPARE(c.lock_text, lock_text);
  }

  // Follows six choices through the list. An index is the position in the full array, not in the
  // shortened list, so the three cards that remain carry 3, 4 and 5. Anyone pressing a card must
  // use that index.
  void list_drops_hidden_and_counts_every_choice() {
    QCborArray choices;
    choices.append(json_map(R"j({"showIfKeju": ["xiucai"]})j"));                                   // not shown
    choices.append(json_map(R"j({"hidden": true, "requireFn": "hasItem('zz')"})j"));               // dropped
    choices.append(json_map(R"j({"hideWhenLocked": true, "requireFn": "hasItem('zz')"})j"));       // dropped
    // hideWhenLocked acts on a locked choice alone. With wulue 30 against 40 this one is risky, so
    // it stays.
    choices.append(json_map(R"j({"hideWhenLocked": true, "require": {"stat": "wulue", "value": 40}})j"));  // risky
    choices.append(json_map(R"j({"requireFn": "hasItem('zz')"})j"));                                // locked
    // A hidden choice survives when it can be rolled for, and is_hidden tells the caller about it.
    // The other hidden choice above is locked and is dropped.
    choices.append(json_map(R"j({"hidden": true, "require": {"stat": "wulue", "value": 40}})j"));   // risky, hidden
    const QList<ChoiceCardState> cards = CR::_build_choice_states(state_, choices, -1);
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards.at(0).index, 3);
    QCOMPARE(int(cards.at(0).kind), int(Kind::Risky));
    QCOMPARE(cards.at(1).index, 4);
    QCOMPARE(int(cards.at(1).kind), int(Kind::Locked));
    QCOMPARE(cards.at(2).index, 5);
    QVERIFY(cards.at(2).is_hidden && cards.at(2).risky());

    QCborMap event;
    event[QStringLiteral("choices")] = choices;
    // Shown is not the same as pressable: the locked card at index 4 stays in the list of three
    // but is left out here, which leaves the two risky ones.
    QCOMPARE(CR::pressable_choices(state_, event, -1).size(), 2);

    // At the end of an act nothing is risky: the risky ones lock, the hidden one goes.
    // The run holds a city, so the open month card's event is the one asked.
    RequirementHooks::month_card_event() = [](GameState&, int) { return json_map(R"j({"isActEnding": true})j"); };
    // Same array as before. Index 3 now locks and hideWhenLocked removes it, index 5 locks while
    // hidden and goes too, so index 4 alone is left. It is locked, hence nothing can be pressed.
    const QList<ChoiceCardState> ending = CR::_build_choice_states(state_, choices, -1);
    QCOMPARE(ending.size(), 1);
    QCOMPARE(ending.at(0).index, 4);
    QVERIFY(CR::pressable_choices(state_, event, -1).isEmpty());
    // A month card's event the caller holds carries the switch itself.
    QCOMPARE(CR::_build_month_card_choice_states(state_, event).size(), 3);
    // The hook still reports an act ending, yet the line above counted three cards, so this
    // builder asks the event it is given and not the hook. Setting the flag on that event gives
    // the same single card as before.
    event[QStringLiteral("isActEnding")] = true;
    const QList<ChoiceCardState> held = CR::_build_month_card_choice_states(state_, event);
    QCOMPARE(held.size(), 1);
    QCOMPARE(held.at(0).index, 4);
  }

  // The ten-point allowance holds even when the run cannot pay it.
  void small_stat_cost_the_run_cannot_pay() {
    // 5 is below both costs tried here. The table rows cannot show this, since their run has 50
    // and could pay 10 anyway.
    state_.stats[QStringLiteral("tizhi")] = 5;
    const ChoiceCardState ten = CR::_evaluate_choice_card(state_, json_map(R"j({"effects": {"tizhi": -10}})j"), 0, false);
    QCOMPARE(int(ten.kind), int(Kind::Open));
    // One point past the allowance the normal test applies again, 5 against 11. The text asks for
    // the full 11, not for the missing 6.
    const ChoiceCardState eleven =
        CR::_evaluate_choice_card(state_, json_map(R"j({"effects": {"tizhi": -11}})j"), 0, false);
    QCOMPARE(int(eleven.kind), int(Kind::Locked));
    QCOMPARE(eleven.lock_text, QStringLiteral("需要 体质 ≥ 11"));
  }

  // A card is affordable when any of its choices is; no choices, a stub or a
  // position outside the hand never lock it.
  void whole_card_affordability() {
    // json_map yields a map, so the array is wrapped under "h" and taken out again. The positions
    // below, 0 to 4, follow this order.
    state_.month_cards = json_map(R"j({"h": [{"type": "court", "case_id": "c_mixed"}, {"type": "court", "case_id": "c_dear"},
                                             {"type": "court", "case_id": "c_ap"}, {"type": "court", "case_id": "c_none"},
                                             {"type": "governance", "idx": 7}]})j")
                             .value(QStringLiteral("h"))
                             .toArray();
    state_.action_points = 3;
    // The first choice is one silver short, but the second is free, and one payable choice is
    // enough.
    QVERIFY(CR::_can_afford_card(state_, 0));
    // Here both choices fail, 81 against 80 and 201 against 200, so the whole card locks.
    QVERIFY(!CR::_can_afford_card(state_, 1));
    QVERIFY(CR::_can_afford_card(state_, 2));  // a point of the three left
    QVERIFY(CR::_can_afford_card(state_, 3));
    QVERIFY(CR::_can_afford_card(state_, 4));  // stub event
    QVERIFY(CR::_can_afford_card(state_, 9));  // outside the hand
    // The lock reason goes through the same affordability test: card 1 names the lack of
    // resources, while cards 2 and 0 give an empty string, which means not locked.
    QCOMPARE(CR::_month_card_lock_reason(state_, state_.month_cards, 1), QStringLiteral("资源不足"));
    QCOMPARE(CR::_month_card_lock_reason(state_, state_.month_cards, 2), QString());
    QCOMPARE(CR::_month_card_lock_reason(state_, state_.month_cards, 0), QString());
  }

  // These rows cover a separate test from the choice card's: it serves the overview of the hand
  // and takes other costs into account, such as action points.
  void card_affordability_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("affordable");
    // Spending the last of the silver is allowed; the next row goes one past it and fails.
    QTest::newRow("own silver exactly") << QByteArray(R"j({"effects": {"private_silver": -80}})j") << true;
    QTest::newRow("own silver short by 1") << QByteArray(R"j({"effects": {"private_silver": -81}})j") << false;
    QTest::newRow("small grain cost still blocks") << QByteArray(R"j({"effects": {"liangshi": -201}})j") << false;
    QTest::newRow("treasury exempted") << QByteArray(R"j({"effects": {"yinliang": -501}, "skipLimitFor": ["yinliang"]})j")
                                       << true;
    // One point is left (set below): it pays a cost of one, not of two.
    QTest::newRow("action points: the one left") << QByteArray(R"j({"effects": {"action_points": -1}})j") << true;
    QTest::newRow("action points: one short") << QByteArray(R"j({"effects": {"action_points": -2}})j") << false;
    // A key the city does not have counts as nothing in store, so even a cost of 1 cannot be paid.
    QTest::newRow("soldiers absent from the city") << QByteArray(R"j({"effects": {"bingyong": -1}})j") << false;
    // 90 against 50 passes here, although a stat cost that large locks the choice card itself. The
    // two tests must not be merged.
    QTest::newRow("stat cost never blocks here") << QByteArray(R"j({"effects": {"tizhi": -90}})j") << true;
    // Amounts are cut towards zero: 0.5 silver costs nothing and 500.9 costs 500, exactly what the
    // treasury holds. Rounding up would ask for 501.
    QTest::newRow("fraction cut to zero") << QByteArray(R"j({"effects": {"private_silver": -0.5, "yinliang": -500.9}})j")
                                          << true;
  }
  void card_affordability() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, affordable);
    // Set for every row, so the action point rows do not depend on the fixture's own amount.
    state_.action_points = 1;
    QCOMPARE(CR::_is_choice_affordable_for_card(state_, json_map(choice)), affordable);
  }

  // Walks a hand of four through the month. The order of the reasons is what counts: handled card,
  // action points, pending story, then riot, then mutiny. Each step settles one obstacle and shows
  // the next reason coming to the front.
  void month_card_lock_reasons() {
    const QCborArray hand = json_map(R"j({"h": [{"type": "story"}, {"type": "riot", "riot_level": 1},
                                             {"type": "mutiny", "mutiny_level": 1}, {"type": "governance", "idx": 0}]})j")
                                .value(QStringLiteral("h"))
                                .toArray();
    state_.month_cards = hand;  // the affordability test reads the cards' events from the run
    state_.action_points = 2;
    // The story card is not blocked by itself; every card asked behind it is.
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 0), QString());
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 1), QStringLiteral("需先处置本月大事"));
    // With the story handled the riot becomes playable, and both the mutiny and the governance
    // card now wait for it.
    state_.month_cards_done = {0};
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 0), QStringLiteral("已处理"));
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 1), QString());
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 2), QStringLiteral("需先处置流民暴动"));
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 3), QStringLiteral("需先处置流民暴动"));
    // With the riot handled too, the mutiny opens and the governance card waits for the mutiny
    // instead.
    state_.month_cards_done = {0, 1};
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 2), QString());
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 3), QStringLiteral("需先处置兵勇哗变"));
    // The mutiny is still pending, yet the governance card now names the missing action points, so
    // that test comes earlier. The handled story card keeps its own reason even with no points.
    state_.action_points = 0;
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 3), QStringLiteral("行动力不足"));
    QCOMPARE(CR::_month_card_lock_reason(state_, hand, 0), QStringLiteral("已处理"));
  }

  void routing_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("risky");
    QTest::addColumn<int>("route");
    QTest::newRow("plain") << QByteArray(R"j({})j") << false << int(ChoiceRoute::Direct);
    // The choice is as empty as in the row above; the risky flag passed by the caller is what
    // sends it to the dice.
    QTest::newRow("risky") << QByteArray(R"j({})j") << true << int(ChoiceRoute::Dice);
    // A pure chance goes to the dice even when nothing was missed.
    QTest::newRow("pure chance, met") << QByteArray(R"j({"pureChance": 0.5})j") << false << int(ChoiceRoute::Dice);
    QTest::newRow("exam beats dice") << QByteArray(R"j({"dianshiRoll": true, "pureChance": 0.5})j") << true
                                     << int(ChoiceRoute::PalaceExam);
    // The flag's value is read, not just its presence: false leaves the choice on the direct
    // route.
    QTest::newRow("exam flag off") << QByteArray(R"j({"dianshiRoll": false})j") << false << int(ChoiceRoute::Direct);
  }
  void routing() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, risky);
    QFETCH(int, route);
    QCOMPARE(int(CR::route_choice(json_map(choice), risky)), route);
  }

  void lost_roll_rewrite_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QStringList>("failed_keys");
    QTest::addColumn<QByteArray>("expected");
    // The closing brace is left off on purpose: a row adds either "}" or further keys and then the
    // brace.
    const QByteArray base = R"j({"title": "t", "effects": {"wentao": 2}, "endingKey": "end_a", "triggerEnding": "x",
                                "startKeju": true, "setKejuStatus": "juren", "queueBranch": "keju",
                                "queueBranchIndex": 3, "comment": "c", "grantItem": "a")j";
    // Removed are the ending, the examination start, the status change and the queued branch with
    // its index. Title, effects, comment and granted item stay, so a loss without failure keys
    // still applies the ordinary effects.
    QTest::newRow("no failure keys: own effects, nothing ends, nothing queued")
        << base + "}" << QStringList{}
        << QByteArray(R"j({"title": "t", "effects": {"wentao": 2}, "comment": "c", "grantItem": "a"})j");
    // Failure values are copied onto the working keys and the fail keys themselves stay in the
    // copy. failComment lands in systemComment, so the choice's own comment is untouched;
    // failBranch becomes enterBranch.
    QTest::newRow("failure keys replace")
        << base + R"j(, "failEffects": {"tizhi": -5}, "failComment": "f", "failTags": ["败"], "failBranch": "b",
                     "failGovernance": true, "failKejuStatus": "xiucai", "failQueueBranch": "origin_fail",
                     "failQueueBranchIndex": 2})j"
        << QStringList{}
        << QByteArray(R"j({"title": "t", "effects": {"tizhi": -5}, "setKejuStatus": "xiucai", "queueBranch": "origin_fail",
                          "queueBranchIndex": 2, "comment": "c", "grantItem": "a", "failEffects": {"tizhi": -5},
                          "failComment": "f", "failTags": ["败"], "failBranch": "b", "failGovernance": true,
                          "failKejuStatus": "xiucai", "failQueueBranch": "origin_fail", "failQueueBranchIndex": 2,
                          "systemComment": "f", "tags": ["败"], "enterBranch": "b", "enterGovernance": true})j");
    // Index 3 belonged to the keju queue, so it goes with it and is not applied to origin_fail.
    QTest::newRow("fail queue without index drops the index")
        << QByteArray(R"j({"queueBranch": "keju", "queueBranchIndex": 3, "failQueueBranch": "origin_fail"})j")
        << QStringList{} << QByteArray(R"j({"queueBranch": "origin_fail", "failQueueBranch": "origin_fail"})j");
    QTest::newRow("empty fail queue queues nothing")
        << QByteArray(R"j({"queueBranch": "keju", "failQueueBranch": ""})j") << QStringList{}
        << QByteArray(R"j({"failQueueBranch": ""})j");
    // The key is made from the missed stat with a capital first letter, wulue giving
    // failCommentWulue, and it beats the general failComment.
    QTest::newRow("one missed stat picks its comment")
        << QByteArray(R"j({"failComment": "f", "failCommentWulue": "w", "failCommentBoth": "b"})j")
        << QStringList{QStringLiteral("wulue")}
        << QByteArray(R"j({"failComment": "f", "failCommentWulue": "w", "failCommentBoth": "b", "systemComment": "w"})j");
    // failCommentBoth is passed over when a single stat is missed; the general comment is used.
    QTest::newRow("one missed stat without its comment")
        << QByteArray(R"j({"failComment": "f", "failCommentBoth": "b"})j") << QStringList{QStringLiteral("wentao")}
        << QByteArray(R"j({"failComment": "f", "failCommentBoth": "b", "systemComment": "f"})j");
    // Two missed stats choose the shared comment over the general one.
    QTest::newRow("two missed stats")
        << QByteArray(R"j({"failComment": "f", "failCommentBoth": "b"})j")
        << QStringList{QStringLiteral("wentao"), QStringLiteral("wulue")}
        << QByteArray(R"j({"failComment": "f", "failCommentBoth": "b", "systemComment": "b"})j");
    QTest::newRow("no failure text keeps the comment")
        << QByteArray(R"j({"comment": "c", "systemComment": "s"})j") << QStringList{QStringLiteral("wulue")}
        << QByteArray(R"j({"comment": "c", "systemComment": "s"})j");
  }
  void lost_roll_rewrite() {
    QFETCH(QByteArray, choice);
    QFETCH(QStringList, failed_keys);
    QFETCH(QByteArray, expected);
    // The two flags say that dice were thrown and that they were lost. The last argument holds the
    // missed stats that pick the comment.
    const QCborMap copy = CR::rewrite_choice(state_, json_map(choice), true, false, failed_keys);
    // Compared as JSON objects because QCborMap equality depends on key order. Comparing whole
    // objects also catches a key that should have been removed.
    QCOMPARE(copy.toJsonObject(), json_map(expected).toJsonObject());
  }

  void won_and_plain_rewrites() {
    const QCborMap ch = json_map(R"j({"effects": {"wentao": 1}, "diceWinEffects": {"wentao": 5}, "diceWinComment": "w",
                                     "diceWinTags": ["胜"], "diceWinBranch": "b", "diceWinQueueBranch": "q",
                                     "diceWinQueueBranchIndex": 4, "diceWinGovernance": true,
                                     "diceWinKejuStatus": "juren", "endingKey": "end_a"})j");
    const QCborMap won = CR::rewrite_choice(state_, ch, true, true, {});
    // The win effects replace the ordinary ones instead of adding to them: wentao is 5, not 6.
    QCOMPARE(won.value(QStringLiteral("effects")).toMap(), json_map(R"j({"wentao": 5})j"));
    QCOMPARE(won.value(QStringLiteral("systemComment")).toString(), QStringLiteral("w"));
    QCOMPARE(won.value(QStringLiteral("enterBranch")).toString(), QStringLiteral("b"));
    QCOMPARE(won.value(QStringLiteral("queueBranch")).toString(), QStringLiteral("q"));
    QCOMPARE(won.value(QStringLiteral("queueBranchIndex")).toInteger(), 4);
    QVERIFY(won.value(QStringLiteral("enterGovernance")).toBool());
    QCOMPARE(won.value(QStringLiteral("setKejuStatus")).toString(), QStringLiteral("juren"));
    // A win keeps the ending that a lost roll strips.
    QCOMPARE(won.value(QStringLiteral("endingKey")).toString(), QStringLiteral("end_a"));
    // A plain resolution rewrites nothing, whatever the dice flag says.
    QCOMPARE(CR::rewrite_choice(state_, ch, false, true, {}), ch);
    QCOMPARE(CR::rewrite_choice(state_, ch, false, false, {}), ch);
  }

  // rewrite_choice returns a copy of the choice but also writes to the run: it raises the failure
  // counter and sets the next examination age. The steps below share state_, so the count climbs
  // from 1 to 6.
  void failure_counter_and_repeats() {
    const QCborMap ch = json_map(R"j({"failCounterKey": "xiangshi", "failCounterLimit": 3, "failComment": "f",
                                     "failComment1": "f1", "failComment2": "f2", "failQueueBranch": "origin_fail",
                                     "failRetryDelayYears": 3, "repeatFailEffects": {"tizhi": -1},
                                     "repeatFailComment": "r", "repeatFailBranch": "origin_detour",
                                     "repeatFailBranchIndex": 2, "repeatFailQueueBranch": "keju_continue",
                                     "repeatFailKejuStatus": "none"})j");
    // The retry age of 23 checked below is this age of 20 plus the delay of 3; the age() check
    // makes sure that starting point holds.
    state_._base_age = 20;
    state_.keju_status = QStringLiteral("xiucai");
    QCOMPARE(state_.age(), 20);
    // Failures 1 and 2 use their numbered comments. At the limit of 3 the repeat comment takes
    // over, and it stays for failure 4.
    const QStringList comments = {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("r"), QStringLiteral("r")};
    for (int n = 1; n <= 4; ++n) {
      // Cleared each round, so a retry age found afterwards was set by this failure and not left
      // from the one before.
      state_.keju_next_exam_age = {};
      const QCborMap copy = CR::rewrite_choice(state_, ch, true, false, {});
      QCOMPARE(state_.keju_fail_counts.value(QStringLiteral("xiangshi")).toInteger(), n);
      QCOMPARE(copy.value(QStringLiteral("systemComment")).toString(), comments.at(n - 1));
      if (n < 3) {
        QCOMPARE(copy.value(QStringLiteral("queueBranch")).toString(), QStringLiteral("origin_fail"));
        // The age is stored under the run's current status, xiucai, because the choice sets no
        // failKejuStatus.
        QCOMPARE(state_.keju_next_exam_age.value(QStringLiteral("xiucai")).toInteger(), 23);
        QVERIFY(!copy.contains(QStringLiteral("enterBranch")));
      } else {
        // Repeated: its own keys win over the failure keys, and no retry age.
        QCOMPARE(copy.value(QStringLiteral("queueBranch")).toString(), QStringLiteral("keju_continue"));
        QCOMPARE(copy.value(QStringLiteral("enterBranch")).toString(), QStringLiteral("origin_detour"));
        QCOMPARE(copy.value(QStringLiteral("enterBranchIndex")).toInteger(), 2);
        QCOMPARE(copy.value(QStringLiteral("effects")).toMap(), json_map(R"j({"tizhi": -1})j"));
        QCOMPARE(copy.value(QStringLiteral("setKejuStatus")).toString(), QStringLiteral("none"));
        QVERIFY(state_.keju_next_exam_age.isEmpty());
      }
    }

    // No limit: never repeated; the retry waits for the status the failure sets.
    QCborMap open = ch;
    // This is failure 5. A limit of 0 means none, so it is not treated as a repeat, and with no
    // failComment5 the general comment is used.
    open[QStringLiteral("failCounterLimit")] = 0;
    open[QStringLiteral("failKejuStatus")] = QStringLiteral("tongshi");
    const QCborMap copy = CR::rewrite_choice(state_, open, true, false, {});
    QCOMPARE(state_.keju_fail_counts.value(QStringLiteral("xiangshi")).toInteger(), 5);
    QCOMPARE(copy.value(QStringLiteral("systemComment")).toString(), QStringLiteral("f"));
    QCOMPARE(state_.keju_next_exam_age.value(QStringLiteral("tongshi")).toInteger(), 23);

    // An empty repeat queue removes the queue altogether.
    QCborMap quiet = ch;
    // Failure 6 is past the limit of 3 again. The empty value is taken as an instruction, so the
    // queue does not fall back to origin_fail.
    quiet[QStringLiteral("repeatFailQueueBranch")] = QString();
    const QCborMap q = CR::rewrite_choice(state_, quiet, true, false, {});
    QVERIFY(!q.contains(QStringLiteral("queueBranch")));
  }

  // Two of the statuses share one comment, a third has its own, and sanjia leaves the choice's
  // text as it was.
  void county_post_comment_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("comment");
    QTest::newRow("tanhua") << "tanhua" << CR::YIJIA_OUTPOST_COMMENT();
    QTest::newRow("zhuangyuan") << "zhuangyuan" << CR::YIJIA_OUTPOST_COMMENT();
    QTest::newRow("erjia") << "erjia" << CR::ERJIA_OUTPOST_COMMENT();
    QTest::newRow("sanjia keeps") << "sanjia" << "原话";
  }
  void county_post_comment() {
    QFETCH(QString, status);
    QFETCH(QString, comment);
    state_.keju_status = status;
    const QCborMap ch = json_map(R"j({"queueBranch": "keju", "comment": "原话"})j");
    // Both dice flags are false, so this replacement applies even to a plain resolution, which
    // otherwise leaves the choice alone.
    QCOMPARE(CR::rewrite_choice(state_, ch, false, false, {}).value(QStringLiteral("comment")).toString(), comment);
    // Only a queued keju event with a comment is rewritten.
    const QCborMap other = json_map(R"j({"queueBranch": "origin", "comment": "原话"})j");
    QCOMPARE(CR::rewrite_choice(state_, other, false, false, {}).value(QStringLiteral("comment")).toString(),
             QStringLiteral("原话"));
  }

  void resolving_applies_and_hands_over_endings() {
    // Set here so that 50 - 5 = 45 below does not hang on the fixture.
    state_.stats[QStringLiteral("tizhi")] = 50;
    // A lost roll keeps the ending from happening and applies the failure.
    ResolvedChoice lost = CR::_resolve_choice_internal(
        state_, 0, json_map(R"j({"endingKey": "end_a", "failEffects": {"tizhi": -5}})j"), true, false, {}, -1);
    QVERIFY(lost.ending.isEmpty());
    QCOMPARE(lost.result_title(), QStringLiteral("铩 羽 而 归"));
    QCOMPARE(state_.stats.value(QStringLiteral("tizhi")).toInteger(), 45);
    // The -1 given as the last argument comes back unchanged: no month card is to be completed.
    QCOMPARE(lost.completion_card_index, -1);

    ResolvedChoice won = CR::_resolve_choice_internal(state_, 0, json_map(R"j({"endingKey": "end_a"})j"), true, true,
                                                      {}, -1);
    // The ending handed back is the bundle's entry for the key, found by its title.
    QCOMPARE(won.ending.value(QStringLiteral("title")).toString(), QStringLiteral("甲"));
    QCOMPARE(won.result_title(), QStringLiteral("险 中 求 胜"));

    ResolvedChoice unknown =
        CR::_resolve_choice_internal(state_, 0, json_map(R"j({"endingKey": "nope"})j"), false, false, {}, -1);
    // A key the bundle lacks gives an empty ending while result.ending_key still holds the name.
    // Callers must test the ending map, not the key, before showing anything.
    QVERIFY(unknown.ending.isEmpty());
    QCOMPARE(unknown.result.ending_key, QStringLiteral("nope"));
    QCOMPARE(unknown.result_title(), QStringLiteral("结 算"));
  }
};

// No GUI is needed, so this main creates just a core application. The .moc include that follows is
// required because a Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestResolutionChoices)
#include "test_resolution_choices.moc"
