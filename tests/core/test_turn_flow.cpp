// The turn as the screen and the tester drive it: what is shown after the
// ending checks and the autosave, where a press goes, a press taken once,
// stale presses, a month card from press to completion, and the month with
// nothing playable.

#include <QTest>

#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "month_fixture.h"
#include "requirement_fixture.h"
#include "test_support.h"

using Kind = TurnStep::Kind;
using Refusal = TurnStep::Refusal;
using month_fixture::json;
using requirement_fixture::json_map;

namespace {

// Tests address these entries by position: choices 0 to 6 of e0 each take a different route, and a
// card's idx counts into governance_cards. Inserting or reordering an entry therefore breaks the
// indices used below.
const QByteArray kBundle = R"j({
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质"},
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "events": [
    {"id": "e0", "title": "初", "choices": [
      {"title": "平", "effects": {"wentao": 1}},
      {"title": "险", "require": {"stat": "wulue", "value": 42}, "effects": {"wulue": 5}, "failEffects": {"wulue": -1}},
      {"title": "运", "pureChance": 0.5, "effects": {"lizheng": 2}, "failEffects": {"lizheng": -2}},
      {"title": "殿试", "dianshiRoll": true},
      {"title": "锁", "requireFn": "hasItem('zz')"},
      {"title": "终", "endingKey": "end_a"},
      {"title": "藏", "showIfKeju": ["xiucai"]}
    ]},
    {"id": "e1", "choices": [{"title": "行"}]}
  ],
  "branch_events": {"keju": [{"id": "k0", "choices": [{"title": "候"}]}]},
  "prison_events": [{"id": "p0", "choices": [{"title": "熬"}]}, {"id": "p1", "choices": [{"title": "出", "exitPrison": true}]}],
  "endings": {"end_a": {"id": "end_a", "title": "甲"}, "dumunanzhj": {"id": "dumunanzhj", "title": "乙"}},
  "bad_endings": {"tizhi": {"id": "tizhi", "title": "油尽灯枯"}},
  "act_config": {"1": {"startYear": 1, "endYear": 3}, "6": {"startYear": 16, "endYear": 17}},
  "city_by_act": {
    "1": {"name": "蓬莱县", "province": "山东", "juris": "县",
          "defaults": {"nongsang": 5, "shangmao": 3, "baigong": 2, "wenjiao": 3, "chengfang": 3,
                       "yinliang": 1200, "liangshi": 5000, "renkou_val": 30000, "liumin": 200, "bingyong": 100}},
    "6": {"name": "济南府", "province": "山东", "juris": "府", "defaults": {"yinliang": 900, "liangshi": 2000}}
  },
  "governance_cards": [{"id": "g_free", "title": "巡街", "effects": {"minwang": 1}},
                       {"id": "g_dear", "title": "修城", "effects": {"yinliang": -5000}},
                       {"id": "g_cheap", "title": "劝农", "effects": {"minwang": 2}}],
  "special_event_schedule": {"2-6": "e1"},
  "court_cases": [{"id": "c1", "title": "争水", "choices": [{"title": "断", "effects": {"wentao": 1}},
                                                          {"title": "抗", "enterPrison": true}]}]
})j";

// Counts the autosaves and what the flow had shown when each was written.
struct RecordingSink final : AutosaveSink {
  // Set after the flow is built, because the flow's constructor already takes the sink. Tests that
  // only count saves leave it null, and each save is then recorded as generation 0.
  TurnFlow* flow = nullptr;
  QList<quint64> generations;  // the flow's generation at each save
  void write_autosave(GameState&) override { generations << (flow ? flow->generation() : 0); }
};

// Counts only messages that carry the flow's own prefix, so a line logged by another part of the
// core does not change the number.
int flow_warnings(const test_support::LogCapture& log) {
  int n = 0;
  for (const QString& m : log.messages())
    if (m.startsWith(QStringLiteral("TurnFlow:"))) ++n;
  return n;
}

// The second card costs 5000 yinliang while the first act's city starts with 1200, so it is locked
// from the start and the first card is the only playable one.
const QByteArray kFreeAndDear = R"([{"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"},
                                     {"type": "governance", "idx": 1, "id": "g_dear", "title": "修城", "tag": "政务"}])";
// Neither card costs anything, so after one is played the other can still be pressed.
const QByteArray kTwoFree = R"([{"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"},
                                 {"type": "governance", "idx": 2, "id": "g_cheap", "title": "劝农", "tag": "政务"}])";

}  // namespace

// All tests share one GameState, and init() does not reset it. Each test therefore has to call
// story_run() or governing() before it uses the state, or it would see what the previous test or
// data row left behind.
class TestTurnFlow : public QObject {
  Q_OBJECT
  GameState state_;

  // On the main line at the first event, every stat and attitude sound.
  void story_run() {
    // Reset comes first: the assignments below replace only a few fields, and everything else must
    // not carry over from an earlier test.
    state_.reset();
    state_.char_id = QStringLiteral("hanmen");
    state_.selected_timeline = QStringLiteral("zhaolan");
    // wulue is 30 on purpose: the second choice of e0 requires 42, so pressing it leads to a roll.
    // The other stats start at 60, the base for the expected values such as 62 and 58.
    state_.stats = json_map(R"j({"wentao": 60, "wulue": 30, "lizheng": 60, "tizhi": 60})j");
    state_.attitudes = json_map(R"j({"shengjuan": 50, "zhongguan": 50, "qingyi": 50, "shishen": 50, "minwang": 50})j");
    state_.current_event = 0;
  }
  // Governing the act's city (year 2, month 5 in the first act), with the given hand.
  void governing(const QByteArray& hand, const QList<int>& done = {}, int act = 1) {
    // Starts from the story setup, so the same stats and attitudes hold while governing. A test
    // that wants another stat, month or number of points must set it after this call.
    story_run();
    // Only acts 1 and 6 have a city in the bundle. Every act other than 1 gets year 17, month 1,
    // which fits act 6 with its years 16 to 17.
    state_.year = act == 1 ? 2 : 17;
    state_.month = act == 1 ? 5 : 1;
    state_.initialize_governance_city(act);
    state_.action_points = state_.monthly_action_points();
    // The hand is put in by hand after the city is set up, so the cards in play are exactly those
    // the test names. The done list holds positions in this hand, not card ids.
    state_.month_cards = json(hand).toArray();
    state_.month_cards_done = done;
  }

 private Q_SLOTS:
  void init() {
    // Loaded again before every test and data row, since one test below swaps in an extended
    // bundle that must not reach the next one.
    QVERIFY(test_support::load_bundle_json(kBundle));
    Rng::instance().clear_script();
    // A fixed seed, together with the cleared script, makes draws that a test does not script come
    // out the same on every run.
    Rng::instance().seed(7);
  }
  // A failed check returns from the test at once and skips its own clean-up. Qt still calls this
  // afterwards, so scripted draws do not leak into the next test.
  void cleanup() { Rng::instance().clear_script(); }

  // --- what is shown ------------------------------------------------------------------------

  void shown_after_endings_and_autosave_data() {
    // The situation is searched for the words "bad", "over" and "overview" to build the state, so
    // renaming a row's first column can change what it sets up.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("saves");
    QTest::newRow("an event") << "event" << int(Kind::Event) << "" << 1;
    QTest::newRow("the month overview") << "overview" << int(Kind::Hand) << "" << 1;
    QTest::newRow("a bad ending, not saved") << "bad" << int(Kind::Ending) << "bad" << 0;
    QTest::newRow("the end of the story") << "over" << int(Kind::Ending) << "final" << 0;
    QTest::newRow("a bad ending wins over the end of the story") << "bad and over" << int(Kind::Ending) << "bad" << 0;
    QTest::newRow("a bad ending before the overview") << "bad overview" << int(Kind::Ending) << "bad" << 0;
  }
  void shown_after_endings_and_autosave() {
    QFETCH(QString, situation);
    QFETCH(int, kind);
    QFETCH(QString, via);
    QFETCH(int, saves);
    if (situation.contains(QLatin1String("overview"))) governing(kFreeAndDear);
    else story_run();
    // Zero tizhi is what brings on the bad ending listed under that key in the bundle.
    if (situation.startsWith(QLatin1String("bad"))) state_.stats[QStringLiteral("tizhi")] = 0;
    // "overview" also contains "over", hence the second condition. The bundle has two main events,
    // at 0 and 1, so index 2 lies past the last one and the story is over.
    if (situation.contains(QLatin1String("over")) && !situation.contains(QLatin1String("overview")))
      state_.current_event = 2;

    // Declared before the flow so that it outlives it; the flow is given the sink's address.
    RecordingSink sink;
    TurnFlow flow(state_, &sink);
    sink.flow = &flow;
    const TurnStep s = flow.start();
    QCOMPARE(int(s.kind), kind);
    QCOMPARE(s.ending_via, via);
    QCOMPARE(sink.generations.size(), saves);
    if (saves > 0) {
      // Written before the step existed: the flow had not yet numbered it.
      QCOMPARE(sink.generations.first() + 1, s.generation);
      QCOMPARE(s.generation, flow.generation());
    }
    if (s.is(Kind::Event)) {
      QCOMPARE(rec::str(s.event, QStringLiteral("id")), QStringLiteral("e0"));
      QList<int> indices;
      for (const ChoiceCardState& c : s.choices) indices << c.index;
      QCOMPARE(indices, (QList<int>{0, 1, 2, 3, 4, 5}));  // the keju-only choice is not shown
      // Choice 4 depends on an item the run does not hold. It stays in the list as a card that
      // cannot be pressed, unlike choice 6, which is left out altogether.
      QVERIFY(!s.choices.at(4).pressable());
    }
    // One reason per card, in hand order, with an empty string for a playable card: the free one
    // is open and the 5000 one is short of resources.
    if (s.is(Kind::Hand)) QCOMPARE(s.lock_reasons, (QStringList{"", "资源不足"}));
    if (s.is(Kind::Ending)) {
      // Reported once: the gate and every press stay shut afterwards.
      QCOMPARE(int(flow.show().refusal), int(Refusal::Ended));
      QCOMPARE(int(flow.press_choice(0, s.generation).refusal), int(Refusal::Ended));
      QCOMPARE(int(flow.next().refusal), int(Refusal::Ended));
      // Still zero after the calls above, so the refused show() did not write an autosave of a
      // finished run either.
      QCOMPARE(sink.generations.size(), 0);
    }
  }

  void stage_cards_show_once() {
    story_run();
    TurnFlow flow(state_);
    // Without the marker the volume's card is due. The first start shows it and the second, with
    // nothing else changed, comes back with an empty card, so showing it once is enough to use it
    // up.
    state_.remove_marker(QStringLiteral("act_transition_shown_0"));
    QCOMPARE(flow.start().stage_card.title, QStringLiteral("第一卷 · 一县泥沼"));
    QVERIFY(flow.start().stage_card.is_empty());
    state_.in_prison = true;
    // The prison chain has its own index. current_event still points at e0, yet the step shows p0,
    // so being in prison takes precedence over the main line.
    state_.prison_index = 0;
    state_.remove_marker(QStringLiteral("prison_transition_shown"));
    const TurnStep prison = flow.start();
    QCOMPARE(rec::str(prison.event, QStringLiteral("id")), QStringLiteral("p0"));
    QCOMPARE(prison.stage_card.title, QStringLiteral("诏狱事件链"));
    QVERIFY(flow.start().stage_card.is_empty());
  }

  // --- where a press goes -------------------------------------------------------------------

  void press_routes_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("routed");
    // The column doubles as the outcome to feed back and as the expected flags: "won" and "lost"
    // answer a roll, and any other non-empty value is passed on as the examination placing.
    QTest::addColumn<QString>("hand_back");  // "won", "lost", a placing, or "" for none
    QTest::addColumn<QString>("stat");
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("next_event");
    QTest::newRow("plain, straight to the result") << 0 << int(Kind::Result) << "" << "wentao" << 1 << "e1";
    QTest::newRow("risky, a roll won") << 1 << int(Kind::Roll) << "won" << "wulue" << 5 << "e1";
    QTest::newRow("risky, a roll lost") << 1 << int(Kind::Roll) << "lost" << "wulue" << -1 << "e1";
    QTest::newRow("pure chance, a roll won") << 2 << int(Kind::Roll) << "won" << "lizheng" << 2 << "e1";
    QTest::newRow("pure chance, a roll lost") << 2 << int(Kind::Roll) << "lost" << "lizheng" << -2 << "e1";
    // The placing queues the examination strand's next event.
    QTest::newRow("the examination") << 3 << int(Kind::PalaceExam) << "tanhua" << "" << 0 << "k0";
  }
  void press_routes() {
    QFETCH(int, choice);
    QFETCH(int, routed);
    QFETCH(QString, hand_back);
    QFETCH(QString, stat);
    QFETCH(int, change);
    QFETCH(QString, next_event);
    story_run();
    TurnFlow flow(state_);
    const TurnStep shown = flow.start();
    const int before = stat.isEmpty() ? 0 : rec::int32(state_.stats, stat);
    const TurnStep pressed = flow.press_choice(choice, shown.generation);
    QCOMPARE(int(pressed.kind), routed);
    QCOMPARE(pressed.choice_index, choice);
    // Holds for the plain choice too: its result is already up, but the flow counts as resolving
    // until next() is called.
    QVERIFY(flow.resolving());
    // Only choice 1 rolls because of a missed stat requirement. Choice 2 is pure chance, and its
    // dice are marked as not eligible.
    if (pressed.is(Kind::Roll)) QCOMPARE(pressed.dice.eligible, choice == 1);
    // Nothing is applied until the roll or the placing comes back.
    if (!pressed.is(Kind::Result) && !stat.isEmpty()) QCOMPARE(rec::int32(state_.stats, stat), before);

    // For a plain choice the press itself returned the result, so neither line below applies and
    // the checks run on that same step.
    TurnStep r = pressed;
    if (pressed.is(Kind::Roll)) r = flow.resolve_roll(hand_back == QLatin1String("won"), {});
    if (pressed.is(Kind::PalaceExam)) r = flow.resolve_exam(hand_back);
    QCOMPARE(int(r.kind), int(Kind::Result));
    // Both flags are false for the plain choice and for the examination, since neither came from a
    // won or lost roll.
    QCOMPARE(r.resolved.won_roll, hand_back == QLatin1String("won"));
    QCOMPARE(r.resolved.failed_roll, hand_back == QLatin1String("lost"));
    // For the risky choice wulue goes from 30 to 35 when won and to 29 when lost, which shows that
    // the matching set of effects was applied, and once.
    if (!stat.isEmpty()) QCOMPARE(rec::int32(state_.stats, stat), before + change);
    if (pressed.is(Kind::PalaceExam)) {
      QCOMPARE(state_.keju_status, QStringLiteral("tanhua"));
      QCOMPARE(r.exam_rank, QStringLiteral("tanhua"));
    }
    // The result's next step moves the story on by one event.
    const TurnStep after = flow.next();
    QCOMPARE(int(after.kind), int(Kind::Event));
    QCOMPARE(rec::str(after.event, QStringLiteral("id")), next_event);
  }

  void the_core_plays_what_the_overlay_would() {
    story_run();
    TurnFlow flow(state_);
    QList<bool> outcomes;
    for (double draw : {0.01, 0.99}) {
      // The flow is kept while the state under it is reset, so the second round begins at 60
      // again. The first round's result was not stepped past with next(); start() has to clear it
      // for the new press to be taken.
      story_run();
      TurnStep shown = flow.start();
      QCOMPARE(int(flow.press_choice(2, shown.generation).kind), int(Kind::Roll));
      // Scripted after the press, just before the roll that uses it. Against a chance of 0.5 the
      // draw 0.01 wins and 0.99 loses; repeating the value keeps the outcome the same if more than
      // one draw is taken.
      Rng::instance().set_script({draw, draw, draw});
      int asked = 0;
      // Stands in for the player being offered a second roll: it counts the offers and declines
      // each one.
      const TurnStep r = flow.play_roll([&](const DiceRollResult&) { return ++asked, false; });
      QVERIFY(r.rolled);
      QCOMPARE(r.resolved.won_roll, r.roll.success);
      QCOMPARE(rec::int32(state_.stats, QStringLiteral("lizheng")), r.roll.success ? 62 : 58);
      QCOMPARE(asked, 0);  // the normal difficulty offers no second roll
      outcomes << r.roll.success;
      Rng::instance().clear_script();
    }
    QCOMPARE(outcomes, (QList<bool>{true, false}));  // the generator decided, not the flow

    story_run();
    const TurnStep shown = flow.start();
    QCOMPARE(int(flow.press_choice(3, shown.generation).kind), int(Kind::PalaceExam));
    // Fixed answers replace the player, so the examination can run to its end without a screen.
    PalaceExam::Decisions d;
    d.pick_answer = [](int) { return 0; };
    d.take_reroll = [] { return false; };
    const TurnStep r = flow.play_exam(d);
    QCOMPARE(int(r.kind), int(Kind::Result));
    // The placing is left to the generator, so the test asks only that the step and the state
    // agree on it and that there is one.
    QCOMPARE(r.exam_rank, state_.keju_status);
    QVERIFY(!r.exam_rank.isEmpty());
  }

  void a_choice_that_ends_the_run() {
    story_run();
    TurnFlow flow(state_);
    const TurnStep shown = flow.start();
    const TurnStep e = flow.press_choice(5, shown.generation);
    QCOMPARE(int(e.kind), int(Kind::Ending));
    QCOMPARE(e.ending_via, QStringLiteral("choice"));
    QCOMPARE(rec::str(e.ending, QStringLiteral("id")), QStringLiteral("end_a"));
    // The same press is refused as Ended rather than as busy or stale: once an ending is reported,
    // that reason takes precedence.
    QCOMPARE(int(flow.press_choice(5, shown.generation).refusal), int(Refusal::Ended));
    // Back from the ending screen: the same event again, pressable.
    const TurnStep again = flow.back_to_choices();
    QCOMPARE(int(again.kind), int(Kind::Event));
    QCOMPARE(rec::str(again.event, QStringLiteral("id")), QStringLiteral("e0"));
  }

  // --- a press is taken once ------------------------------------------------------------------

  void second_press_refused() {
    story_run();
    TurnFlow flow(state_);
    test_support::LogCapture log;
    const TurnStep shown = flow.start();
    QCOMPARE(int(flow.press_choice(1, shown.generation).kind), int(Kind::Roll));
    // While the roll is out: other choices, cards and the next step are refused.
    for (int other : {0, 1, 2})
      QCOMPARE(int(flow.press_choice(other, shown.generation).refusal), int(Refusal::Busy));
    // Busy is reported even though no hand is on screen, so a press in progress is checked before
    // whether the card exists.
    QCOMPARE(int(flow.press_card(0, shown.generation).refusal), int(Refusal::Busy));
    QCOMPARE(int(flow.next().refusal), int(Refusal::Busy));
    // A roll is out, not an examination, so the placing has nothing to belong to. It is refused as
    // stale and leaves the roll open, which the next line then resolves.
    QCOMPARE(int(flow.resolve_exam(QStringLiteral("tanhua")).refusal), int(Refusal::Stale));
    QCOMPARE(int(flow.resolve_roll(true, {}).kind), int(Kind::Result));
    // The result is up: a second commit and any press do nothing.
    QCOMPARE(int(flow.resolve_roll(true, {}).refusal), int(Refusal::Busy));
    QCOMPARE(int(flow.press_choice(0, shown.generation).refusal), int(Refusal::Busy));
    // 30 plus the 5 of a single win. Applying the second commit as well would give 40, and wentao
    // would read 61 if the refused press of choice 0 had counted.
    QCOMPARE(rec::int32(state_.stats, QStringLiteral("wulue")), 35);
    QCOMPARE(rec::int32(state_.stats, QStringLiteral("wentao")), 60);
    const int turn = state_.turn;
    QCOMPARE(int(flow.next().kind), int(Kind::Event));
    // The second call finds a fresh event with no result to leave. Refusing it keeps a double
    // press from skipping that event, and the turn rises by just one.
    QCOMPARE(int(flow.next().refusal), int(Refusal::Busy));  // "next" pressed twice steps once
    QCOMPARE(state_.turn, turn + 1);
    QCOMPARE(flow_warnings(log), 1);  // only the placing nobody asked for
  }

  void stale_press_ignored_with_one_warning_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("choice past the list") << "choice 99";
    QTest::newRow("choice below the list") << "choice -1";
    // Index 6 does exist in e0 but is hidden by its showIfKeju condition, so checking against the
    // raw list of choices would wrongly let it through.
    QTest::newRow("choice not shown") << "choice 6";
    QTest::newRow("choice of the event before") << "old event";
    QTest::newRow("card outside the hand") << "card 5";
    QTest::newRow("card of the hand before") << "old hand";
  }
  void stale_press_ignored_with_one_warning() {
    QFETCH(QString, what);
    // "old hand" does not begin with "card", so it is named separately to get the governing setup.
    const bool cards = what.startsWith(QLatin1String("card")) || what == QLatin1String("old hand");
    if (cards) governing(kTwoFree);
    else story_run();
    TurnFlow flow(state_);
    TurnStep shown = flow.start();
    // Kept from the first step and not updated. In the two "old" rows shown moves on while this
    // value stays behind, which makes the press stale.
    quint64 generation = shown.generation;
    // Takes the number after the first space, so "choice -1" gives -1 and "card 5" gives 5. The
    // "old" rows have no number there and get their index set below.
    int index = what.section(u' ', 1).toInt();
    if (what == QLatin1String("old event")) {
      QCOMPARE(int(flow.press_choice(0, shown.generation).kind), int(Kind::Result));
      shown = flow.next();
      // Choice 0 exists in e1 as well, so the index alone looks valid and only the generation can
      // tell that the press was meant for e0.
      index = 0;
    }
    if (what == QLatin1String("old hand")) {
      // The toast route completes the card; the overview shows a new hand.
      QCOMPARE(int(flow.press_card(0, shown.generation).kind), int(Kind::Toast));
      shown = flow.show();
      QCOMPARE(int(shown.kind), int(Kind::Hand));
      // Card 1 is still playable in the new hand, so here too the old generation is the sole
      // ground for refusal.
      index = 1;
    }
    // The whole save is compared, so a change to any saved field would show. save_time is dropped
    // because it may differ between two saves of an unchanged state.
    QCborMap before = state_.to_save_data();
    before.remove(QStringLiteral("save_time"));

    // Capturing starts only now, so messages from the setup above are not counted.
    test_support::LogCapture log;
    const TurnStep r = cards ? flow.press_card(index, generation) : flow.press_choice(index, generation);
    QCOMPARE(int(r.refusal), int(Refusal::Stale));
    QCOMPARE(flow_warnings(log), 1);
    // Together with the line above this means that the flow's warning is the only message of any
    // kind.
    QCOMPARE(log.messages().size(), 1);
    QCborMap after = state_.to_save_data();
    after.remove(QStringLiteral("save_time"));
    QCOMPARE(after, before);
    // The flow still takes the press it should.
    const TurnStep ok = cards ? flow.press_card(index == 5 ? 0 : 1, shown.generation) : flow.press_choice(0, shown.generation);
    QVERIFY2(!ok.is(Kind::Refused), qPrintable(ok.why));
  }

  // --- month cards ---------------------------------------------------------------------------

  void an_action_card_is_applied_at_once() {
    governing(R"([{"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"},
                  {"type": "governance", "idx": 1, "id": "g_dear", "title": "修城", "tag": "政务"},
                  {"type": "governance", "idx": 2, "id": "g_cheap", "title": "劝农", "tag": "政务"}])");
    TurnFlow flow(state_);
    const TurnStep hand = flow.start();
    // A locked card is refused without using up the step: the same generation is accepted for card
    // 0 right after it.
    QCOMPARE(int(flow.press_card(1, hand.generation).refusal), int(Refusal::Locked));
    const int minwang = rec::int32(state_.attitudes, QStringLiteral("minwang"));
    const TurnStep t = flow.press_card(0, hand.generation);
    QCOMPARE(int(t.kind), int(Kind::Toast));
    QCOMPARE(rec::int32(t.toast.effects, QStringLiteral("minwang")), 1);
    QCOMPARE(rec::int32(state_.attitudes, QStringLiteral("minwang")), minwang + 1);
    QCOMPARE(state_.month_cards_done, QList<int>{0});
    // The month starts with two points and a completed card takes one.
    QCOMPARE(state_.action_points, 1);
    QCOMPARE(flow.active_card_index(), -1);
    // Card 2 is free and playable, but the toast is still up. Presses are refused until show()
    // brings the overview back.
    QCOMPARE(int(flow.press_card(2, hand.generation).refusal), int(Refusal::Busy));
    const TurnStep again = flow.show();
    QCOMPARE(int(again.kind), int(Kind::Hand));
    QVERIFY(!again.new_deal);
    // Each card gets its own reason: card 0 is done, card 1 is still too dear, and card 2 remains
    // open.
    QCOMPARE(again.lock_reasons, (QStringList{"已处理", "资源不足", ""}));
  }

  // The one choice of an action card goes straight through only when its
  // requirements hold; else its event opens, with the dice it offers.
  void an_action_card_checks_its_choice_first_data() {
    QTest::addColumn<int>("lizheng");
    QTest::addColumn<int>("kind");
    QTest::newRow("requirement met: applied") << 60 << int(Kind::Toast);
    QTest::newRow("requirement missed: the event opens") << 20 << int(Kind::Event);
  }
  void an_action_card_checks_its_choice_first() {
    QFETCH(int, lizheng);
    QFETCH(int, kind);
    QByteArray bundle = kBundle;
    const QByteArray last = R"j({"id": "g_cheap", "title": "劝农", "effects": {"minwang": 2}}])j";
    // replace() does nothing when the text is not found. This check makes an edit to the bundle's
    // last card fail here and not later as a missing card.
    QVERIFY(bundle.contains(last));
    bundle.replace(last, R"j({"id": "g_cheap", "title": "劝农", "effects": {"minwang": 2}},
      {"id": "g_up", "title": "精研", "specialType": "card_upgrade",
       "upgradeOptions": [{"target_id": "g_cheap", "cost_stat": "lizheng", "cost": 40}]}])j");
    QVERIFY(test_support::load_bundle_json(bundle));
    governing(R"([{"type": "governance", "idx": 3, "id": "g_up", "title": "精研", "tag": "政务"}])");
    // Has to follow governing(), which sets lizheng back to 60.
    state_.stats[QStringLiteral("lizheng")] = lizheng;
    TurnFlow flow(state_);
    const TurnStep hand = flow.start();
    // Holds in both rows: a missed requirement of the choice does not lock the card, it only
    // changes what the press leads to.
    QCOMPARE(hand.lock_reasons, QStringList{QString()});
    const TurnStep t = flow.press_card(0, hand.generation);
    QCOMPARE(int(t.kind), kind);
    if (kind == int(Kind::Toast)) {
      // The upgrade's cost is taken at once: 60 less 40 leaves 20.
      QCOMPARE(rec::int32(state_.stats, QStringLiteral("lizheng")), lizheng - 40);
      QCOMPARE(state_.month_cards_done, QList<int>{0});
      return;
    }
    // Nothing was applied; the card is open in the event view with its roll offered.
    QCOMPARE(rec::int32(state_.stats, QStringLiteral("lizheng")), lizheng);
    QVERIFY(state_.month_cards_done.isEmpty());
    QCOMPARE(flow.active_card_index(), 0);
    QCOMPARE(t.choices.size(), 1);
    // With lizheng at 20 against a cost of 40, the single choice is not an open one that would
    // apply directly.
    QVERIFY(t.choices.first().kind != ChoiceCardState::Kind::Open);
  }

  void next_completes_the_card_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    // The overview step carries no event, so the expected id is empty. The test also uses that
    // emptiness to tell that the run is still governing.
    QTest::newRow("back to the overview") << 0 << int(Kind::Hand) << "";
    // Completing the card already steps into the chain: its first event, not the second.
    QTest::newRow("into the prison chain") << 1 << int(Kind::Event) << "p0";
  }
  void next_completes_the_card() {
    QFETCH(int, choice);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    governing(R"([{"type": "court", "case_id": "c1", "title": "争水", "tag": "衙门"},
                  {"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"}])");
    TurnFlow flow(state_);
    const TurnStep hand = flow.start();
    QCOMPARE(int(hand.kind), int(Kind::Hand));
    const TurnStep ev = flow.press_card(0, hand.generation);
    QCOMPARE(int(ev.kind), int(Kind::Event));
    QCOMPARE(ev.card_index, 0);
    QCOMPARE(ev.choices.size(), 2);
    QCOMPARE(int(flow.press_choice(choice, ev.generation).kind), int(Kind::Result));
    const TurnStep after = flow.next();
    QCOMPARE(int(after.kind), kind);
    QCOMPARE(rec::str(after.event, QStringLiteral("id")), shown);
    QCOMPARE(state_.month_cards_done, QList<int>{0});
    // A card that opens an event costs one point as well, and it is charged by the time next()
    // returns.
    QCOMPARE(state_.action_points, 1);
    QCOMPARE(flow.active_card_index(), -1);
    // The case is recorded only while governing after the choice.
    QCOMPARE(state_.used_case_ids.contains(QStringLiteral("c1")), shown.isEmpty());
  }

  void a_direct_story_card_opens_at_once() {
    governing(R"([{"type": "story", "id": "e1", "title": "剧情", "tag": "剧情事件", "direct": true},
                  {"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"}])");
    // Moves year 2 on from month 5 to month 6, the month for which the bundle's schedule names e1.
    state_.month = 6;
    RecordingSink sink;
    TurnFlow flow(state_, &sink);
    const TurnStep s = flow.start();
    QCOMPARE(int(s.kind), int(Kind::Event));
    QVERIFY(s.direct_story);
    QCOMPARE(s.card_index, 0);
    QCOMPARE(flow.active_card_index(), 0);
    QCOMPARE(rec::str(s.event, QStringLiteral("id")), QStringLiteral("e1"));
    // The step is an event but still carries the full hand, including the story card itself.
    QCOMPARE(s.hand.size(), 2);
    QCOMPARE(sink.generations.size(), 2);  // the overview's autosave, then the event's
    QCOMPARE(int(flow.press_choice(0, s.generation).kind), int(Kind::Result));
    const TurnStep after = flow.next();
    QCOMPARE(int(after.kind), int(Kind::Hand));
    QCOMPARE(state_.month_cards_done, QList<int>{0});
    QCOMPARE(after.lock_reasons, (QStringList{"已处理", ""}));
  }

  void a_pending_relocation_comes_first() {
    governing(kFreeAndDear);
    // Act 2 has no entry in this bundle. That does not matter here, as the test only looks at the
    // marker's content being handed back in the step.
    state_.set_marker(QStringLiteral("pending_act_transition"), json_map(R"j({"act": "2"})j"));
    RecordingSink sink;
    TurnFlow flow(state_, &sink);
    const TurnStep t = flow.start();
    QCOMPARE(int(t.kind), int(Kind::ActTransition));
    QCOMPARE(rec::str(t.act_transition, QStringLiteral("act")), QStringLiteral("2"));
    QVERIFY(sink.generations.isEmpty());
    // The relocation is reported by start(); the following show() goes on to the overview and
    // writes the autosave that was held back until then.
    QCOMPARE(int(flow.show().kind), int(Kind::Hand));
    QCOMPARE(sink.generations.size(), 1);
  }

  // --- the month with nothing playable -------------------------------------------------------

  void month_with_nothing_playable_data() {
    QTest::addColumn<QByteArray>("hand");
    QTest::addColumn<QList<int>>("done");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("reason");
    const QByteArray dear = R"([{"type": "governance", "idx": 1, "id": "g_dear", "title": "修城", "tag": "政务"}])";
    QTest::newRow("every card unaffordable") << dear << QList<int>{} << 2 << 2 << true << "资源不足";
    // The hand still holds the free card, but as done. What is left is the card that costs 5000,
    // so the remaining point cannot be spent.
    QTest::newRow("the free card played, a point left") << kFreeAndDear << QList<int>{0} << 2 << 1 << true
                                                        << "资源不足";
    QTest::newRow("the terminal fork month is never closed") << dear << QList<int>{} << 17 << 2 << false << "资源不足";
  }
  void month_with_nothing_playable() {
    QFETCH(QByteArray, hand);
    QFETCH(QList<int>, done);
    QFETCH(int, year);
    QFETCH(int, points);
    QFETCH(bool, closed);
    QFETCH(QString, reason);
    // Year 17 selects act 6, whose city holds 900 yinliang, so the same card is out of reach there
    // too. The other rows govern act 1 in year 2, month 5.
    governing(hand, done, year == 17 ? 6 : 1);
    state_.action_points = points;
    // Read before start(), because closing the month already moves the state on within that call.
    const int month = state_.month;

    test_support::LogCapture log;
    TurnFlow flow(state_);
    const TurnStep s = flow.start();
    QVERIFY(s.stall.found);
    QCOMPARE(s.stall.closed, closed);
    QCOMPARE(s.stall.reason, reason);
    QCOMPARE(s.stall.year, year);
    // The stall names the month that had nothing to play, not the one after it: month 5 is
    // reported while the state already stands at 6.
    QCOMPARE(s.stall.month, month);
    QCOMPARE(int(s.kind), int(closed ? Kind::MonthClosed : Kind::Hand));
    QCOMPARE(state_.month, closed ? month + 1 : month);
    if (closed) {
      QCOMPARE(state_.action_points, state_.monthly_action_points());
      // The next overview is the new month's.
      const TurnStep next = flow.show();
      // The new month may or may not stall itself. If it does, it must report its own number and
      // not repeat the closed month.
      QVERIFY(!next.stall.found || next.stall.month == month + 1);
    } else {
      // Every card is locked here, yet the step is an ordinary hand and the month stays the same;
      // the log message is the other trace of the exception.
      for (const QString& r : s.lock_reasons) QVERIFY(!r.isEmpty());
      QVERIFY(log.contains(QStringLiteral("terminal fork")));
    }
  }
};

// Runs the tests with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestTurnFlow)
#include "test_turn_flow.moc"
