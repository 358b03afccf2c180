// The story cursor: current event, story steps, queued events, branches, the
// prison chain, the examination trigger, skipped events, the emperor flag,
// governance mode and the terminal split.

#include <QSignalSpy>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "test_support.h"

namespace {

// Tests how GameState picks the current event and how advance_event() moves on. The bundle is
// loaded before each test; its ids give list and position, so k5 is keju index 5 and an expected
// id shows which cursor moved. A step takes a queued event first, then the prison chain, then the
// branch or main line, and passes over events whose skipIfKeju lists the current standing. A step
// to a higher age can also queue an examination. Reading the current event may itself change
// state, with the signal deferred to FrameScheduler.
const QByteArray kBundle = R"({
  "characters": {
    "hanmen": {"id": "hanmen", "name": "寒门", "route": "地方线",
               "stats": {"wentao": 60, "wulue": 6, "lizheng": 6, "tizhi": 40},
               "stats_zhaolan": {"wentao": 58, "wulue": 28, "lizheng": 42, "tizhi": 48}},
    "jinshen": {"id": "jinshen", "name": "缙绅", "route": "户部线", "stats": {"wentao": 70}}
  },
  "events": [
    {"id": "m0", "year": 2},
    {"id": "m1", "year": 3, "skipIfKeju": ["xiucai"]},
    {"id": "m2", "year": 4, "skipIfKeju": ["xiucai", "juren"]},
    {"id": "m3", "year": 5},
    {"id": "m4", "emperorDead": true},
    {"id": "m5_relief"},
    {"id": "m6", "skipIfKeju": ["xiucai"]}
  ],
  "prison_events": [{"id": "p0"}, {"id": "p1"}],
  "branch_events": {
    "origin": [{"id": "o0", "narrative": "幼", "narrative_variants": ["幼一", "幼二"]},
               {"id": "o1"}, {"id": "o2"}, {"id": "o3"}],
    "keju": [{"id": "k0"}, {"id": "k1"}, {"id": "k2"}, {"id": "k3"}, {"id": "k4"}, {"id": "k5"},
             {"id": "k6"}, {"id": "k7"}],
    "origin_fail": [{"id": "f0"}],
    "side": [{"id": "s0", "year": 1}, {"id": "s1", "year": 2}, {"id": "s2", "year": 4}, {"id": "s3", "year": 5}]
  }
})";

// An empty event has no id, so this returns an empty string; comparing with "" tests for no
// current event.
QString id_of(const QCborMap& ev) { return ev.value(QStringLiteral("id")).toString(); }

// Builds an entry in the same shape as those _check_keju_trigger() queues. The index is not
// checked, which lets a test point past the end of a list.
QCborMap pending(const QString& b, int index) {
  QCborMap m;
  m[QStringLiteral("type")] = QStringLiteral("branch");
  m[QStringLiteral("branch")] = b;
  m[QStringLiteral("index")] = index;
  return m;
}

// Shows the queue as text such as "keju:1", in order. The entry type is left out, so the
// examination test checks it separately.
QStringList queue_of(const GameState& s) {
  QStringList out;
  for (const QCborValue& v : s.pending_events)
    out << QStringLiteral("%1:%2").arg(rec::str(v, QStringLiteral("branch"))).arg(rec::integer(v, QStringLiteral("index")));
  return out;
}

}  // namespace

class TestStory : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    // Rng, FrameScheduler and this count source outlast a single GameState, so each is brought to
    // a known state. flush() runs leftover deferred work here, not in the middle of the next test.
    GameState::kuixing_fu_count_source() = [] { return 0; };
    Rng::instance().clear_script();
    FrameScheduler::instance().flush();
  }

  // These opening events carry no year, so the expected ages cannot come from one: wanli goes from
  // 1 to 2, while zhaolan stays at 26 across k4 and k5.
  void runs_open_on_their_first_event_data() {
    QTest::addColumn<QString>("timeline");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("age_first");
    QTest::addColumn<int>("age_second");
    QTest::newRow("wanli") << "wanli" << "o0" << "o1" << 1 << 2;
    QTest::newRow("zhaolan") << "zhaolan" << "k4" << "k5" << 26 << 26;
  }
  void runs_open_on_their_first_event() {
    QFETCH(QString, timeline);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, age_first);
    QFETCH(int, age_second);
    GameState s;
    s.selected_timeline = timeline;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    QCOMPARE(id_of(s.get_current_event()), first);
    QCOMPARE(s.age(), age_first);
    QCOMPARE(s.turn, 1);
    s.advance_event();
    QCOMPARE(id_of(s.get_current_event()), second);
    QCOMPARE(s.age(), age_second);
    QCOMPARE(s.turn, 2);
    QVERIFY(s.pending_events.isEmpty());
  }

  // Both cursors keep their place while something else plays. The branch cursor stays on o0 during
  // k1 and k2 and moves to o1 on the third step; it waits there during the prison events and
  // resumes at o2. In the second prison stay, s3 plays before the prison cursor moves, so p0 still
  // follows.
  void a_step_walks_queue_branch_and_prison_in_order() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));  // origin 0, standing none
    QSignalSpy changed(&s, &GameState::state_changed);
    QSignalSpy advanced(&s, &GameState::event_advanced);
    QStringList seen{id_of(s.get_current_event())};

    // Two queued events come between the event just played and the next one.
    s.pending_events << pending(QStringLiteral("keju"), 1) << pending(QStringLiteral("keju"), 2);
    s.advance_event();
    seen << id_of(s.get_current_event());
    QCOMPARE(s.active_branch(), QStringLiteral("keju"));
    s.advance_event();
    seen << id_of(s.get_current_event());
    s.advance_event();  // the cursor moves now
    seen << id_of(s.get_current_event());
    QVERIFY(s.active_pending_event.isEmpty());

    // A choice enters the prison chain from the branch; leaving it resumes the branch.
    s.enter_prison();
    QCOMPARE(id_of(s.get_current_event()), QString());  // before the first prison event
    s.advance_event();
    seen << id_of(s.get_current_event());
    s.advance_event();
    seen << id_of(s.get_current_event());
    s.exit_prison();
    QCOMPARE(s.prison_index, 0);
    s.advance_event();
    seen << id_of(s.get_current_event());

    // A queued event overrides even the prison chain.
    s.enter_prison();
    s.pending_events << pending(QStringLiteral("side"), 3);
    s.advance_event();
    seen << id_of(s.get_current_event());
    s.advance_event();
    seen << id_of(s.get_current_event());

    QCOMPARE(seen, (QStringList{"o0", "k1", "k2", "o1", "p0", "p1", "o2", "s3", "p0"}));
    QCOMPARE(s.turn, 1 + 8);
    // Eight advance_event() calls give exactly eight event_advanced signals. state_changed has
    // only a lower bound, which leaves room for signals from entering and leaving prison.
    QCOMPARE(advanced.count(), 8);
    QVERIFY(changed.count() >= 8);
  }

  void entering_a_branch_waits_one_before_the_index_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("index 3") << 3 << "s2" << "s3";
    QTest::newRow("index 1") << 1 << "s0" << "s1";
    QTest::newRow("index 0") << 0 << "" << "s0";
  }
  // enter_branch() places the cursor one before the target, because the next advance_event() adds
  // one. For index 3 the cursor is 2 and shows s2, then the step lands on s3; for index 0 it is
  // -1, which shows no event.
  void entering_a_branch_waits_one_before_the_index() {
    QFETCH(int, index);
    QFETCH(QString, before);
    QFETCH(QString, after);
    GameState s;
    QSignalSpy changed(&s, &GameState::state_changed);
    s.enter_branch(QStringLiteral("side"), index);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.branch_index, index - 1);
    QCOMPARE(id_of(s.get_current_event()), before);
    s.advance_event();
    QCOMPARE(id_of(s.get_current_event()), after);
  }

  // The side cursor stays at index 1, s1, until the step at the end. keju has eight events, so
  // index 40 matches none and s1 shows; index 5 shows k5; with another type the same index is
  // ignored. The final step both drops the unusable entry and moves the cursor to s2.
  void an_active_entry_outside_its_list_shows_the_cursor() {
    GameState s;
    s.enter_branch(QStringLiteral("side"), 2);
    s.active_pending_event = pending(QStringLiteral("keju"), 40);
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("s1"));
    s.active_pending_event = pending(QStringLiteral("keju"), 5);
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("k5"));
    s.active_pending_event[QStringLiteral("type")] = QStringLiteral("other");
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("s1"));
    s.active_pending_event = pending(QStringLiteral("keju"), 40);
    s.advance_event();  // the entry counts as finished
    QVERIFY(s.active_pending_event.isEmpty());
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("s2"));
  }

  // Each row gives a standing and an age, and the entries they add after the one already queued.
  // 24 is a multiple of 3 and an examination year for tongshi, 25 is not; 26 has outcomes of its
  // own that depend on the standing.
  void examination_trigger_data() {
    QTest::addColumn<QString>("standing");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("next_exam_age");  // 0: no entry
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("entry_left");
    QTest::newRow("none") << "none" << 24 << 0 << QStringList{} << false << false;
    QTest::newRow("tongshi at 24") << "tongshi" << 24 << 0 << QStringList{"keju:1"} << false << false;
    QTest::newRow("tongshi at 25") << "tongshi" << 25 << 0 << QStringList{} << false << false;
    QTest::newRow("xiucai at 21") << "xiucai" << 21 << 0 << QStringList{"keju:2"} << false << false;
    QTest::newRow("juren at 18") << "juren" << 18 << 0 << QStringList{"keju:3"} << false << false;
    // At 26, which is no multiple of 3, a juren still gets the examination, and force_dice_win is
    // set; at 18 the same event is queued without it.
    QTest::newRow("juren at 26") << "juren" << 26 << 0 << QStringList{"keju:3"} << true << false;
    QTest::newRow("gongshi at 26") << "gongshi" << 26 << 0 << QStringList{"keju:4"} << false << false;
    QTest::newRow("gongshi at 24") << "gongshi" << 24 << 0 << QStringList{} << false << false;
    QTest::newRow("xiucai at 26") << "xiucai" << 26 << 0 << QStringList{"origin_fail:0"} << false << false;
    QTest::newRow("xianshi_prep at 26") << "xianshi_prep" << 26 << 0 << QStringList{"origin_fail:0"} << false << false;
    // The bundle's origin list ends at index 3, so the trigger queues index 9 without looking the
    // event up.
    QTest::newRow("xianshi_prep at 7") << "xianshi_prep" << 7 << 0 << QStringList{"origin:9"} << false << false;
    QTest::newRow("tongshi_prep at 11") << "tongshi_prep" << 11 << 0 << QStringList{"keju:0"} << false << false;
    QTest::newRow("jinshi at 26") << "jinshi" << 26 << 0 << QStringList{"keju:7"} << false << false;
    QTest::newRow("erjia at 26") << "erjia" << 26 << 0 << QStringList{"keju:7"} << false << false;
    QTest::newRow("zhuangyuan at 24") << "zhuangyuan" << 24 << 0 << QStringList{} << false << false;
    QTest::newRow("tongshi at 27") << "tongshi" << 27 << 0 << QStringList{} << false << false;
    // A stored next age holds the examination back while the age is below it. Reaching it removes
    // the entry, and the ordinary test runs in the same call: at 24 it queues keju 1, at 27
    // nothing, just as in the row without an entry.
    QTest::newRow("waiting: 24 below 27") << "tongshi" << 24 << 27 << QStringList{} << false << true;
    QTest::newRow("waiting: 26 below 27") << "tongshi" << 26 << 27 << QStringList{} << false << true;
    QTest::newRow("waiting over at 27") << "tongshi" << 27 << 27 << QStringList{} << false << false;
    QTest::newRow("waiting over at 24") << "tongshi" << 24 << 24 << QStringList{"keju:1"} << false << false;
  }
  void examination_trigger() {
    QFETCH(QString, standing);
    QFETCH(int, age);
    QFETCH(int, next_exam_age);
    QFETCH(QStringList, queued);
    QFETCH(bool, forced);
    QFETCH(bool, entry_left);
    GameState s;
    s.keju_status = standing;
    if (next_exam_age > 0) s.keju_next_exam_age[standing] = next_exam_age;
    s.pending_events << pending(QStringLiteral("side"), 0);  // new entries go to the end
    s._check_keju_trigger(age);
    QCOMPARE(queue_of(s), QStringList{"side:0"} + queued);
    QCOMPARE(s.force_dice_win, forced);
    QCOMPARE(s.keju_next_exam_age.contains(standing), entry_left);
    // queue_of() drops the type, and with nothing queued the last entry would be the one added
    // above.
    if (!queued.isEmpty()) QCOMPARE(rec::str(s.pending_events.last(), QStringLiteral("type")), QStringLiteral("branch"));
  }

  // tongshi is in no skip list, so m1, m2 and m3 all show. The starting age 21 is a multiple of 3
  // but was set directly, and the trigger runs as part of a step, so nothing is queued for it.
  void a_step_triggers_only_for_a_grown_age() {
    // Main line: base age 20 plus the event year minus 1 (m0 year 2, m3 year 5).
    GameState s;
    s._base_age = 20;
    s.keju_status = QStringLiteral("tongshi");
    s.current_event = 0;  // age 21
    QCOMPARE(s.age(), 21);
    s.advance_event();    // m1, year 3: age 22, not divisible by 3
    QCOMPARE(s.age(), 22);
    QVERIFY(s.pending_events.isEmpty());
    s.advance_event();    // m2, year 4: age 23
    QVERIFY(s.pending_events.isEmpty());
    s.advance_event();    // m3, year 5: age 24, the examination year
    QCOMPARE(s.age(), 24);
    QCOMPARE(queue_of(s), QStringList{"keju:1"});
    s.advance_event();    // takes the queued event; the age does not change on m4
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("k1"));
    QVERIFY(s.pending_events.isEmpty());

    // A two-year jump tests only the new age: 23 -> 25 passes 24 untested.
    GameState t;
    t._base_age = 22;
    t.keju_status = QStringLiteral("tongshi");
    t.enter_branch(QStringLiteral("side"), 2);  // s1, year 2: age 23
    QCOMPARE(t.age(), 23);
    t.advance_event();  // s2, year 4: age 25
    QCOMPARE(t.age(), 25);
    QVERIFY(t.pending_events.isEmpty());
  }

  // The ages for m0 to m3 are 21, 22, 23 and 24. The second call passes m2 and reaches m3, so the
  // cursor moves two places while the turn and both signals count one step.
  void skipped_events_are_stepped_over_at_once() {
    GameState s;
    s._base_age = 20;
    s.keju_status = QStringLiteral("juren");
    s.current_event = 0;
    QSignalSpy changed(&s, &GameState::state_changed);
    QSignalSpy advanced(&s, &GameState::event_advanced);
    s.advance_event();  // m1 (skip xiucai only) is shown
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("m1"));
    s.advance_event();  // m2 lists juren: m3 follows in the same call
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("m3"));
    // Reaching m3 (age 24) held the juren examination; it waits in the queue.
    QCOMPARE(queue_of(s), QStringList{"keju:3"});
    QCOMPARE(s.current_event, 3);
    QCOMPARE(s.turn, 3);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(advanced.count(), 2);
    // Nothing is left for the end of the frame.
    QCOMPARE(FrameScheduler::instance().pending(), 0);
  }

  void a_skip_chain_runs_the_whole_step_each_time() {
    // xiucai skips m1 and m2; each pass runs the trigger for its grown age.
    GameState s;
    s._base_age = 18;  // m0 age 19, m1 age 20, m2 age 21 (xiucai exam), m3 age 22
    s.keju_status = QStringLiteral("xiucai");
    s.current_event = 0;
    QSignalSpy changed(&s, &GameState::state_changed);
    s.advance_event();
    // m1 skipped, m2 skipped but the trigger at 21 queued keju 2, and the next
    // pass takes the queue before moving the cursor past m2.
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("k2"));
    // The cursor rests on the skipped m2 while k2 plays. The call made three passes, over m1, m2
    // and the queue, but counts as one turn and one state_changed.
    QCOMPARE(s.current_event, 2);
    QCOMPARE(s.turn, 2);
    QCOMPARE(changed.count(), 1);
    s.advance_event();  // back on the cursor: m2 is still skipped, m3 shown
    QCOMPARE(id_of(s.get_current_event()), QStringLiteral("m3"));
    QCOMPARE(s.turn, 3);
  }

  // Index 7 is one past m6, the last of the seven main events. The empty event has no skip list,
  // which ends the skipping there.
  void skipping_past_the_end_ends_on_the_empty_event() {
    GameState s;
    s.keju_status = QStringLiteral("xiucai");
    s.current_event = 5;
    s.advance_event();  // m6 is skipped: the main line is over
    QCOMPARE(s.current_event, 7);
    QVERIFY(s.get_current_event().isEmpty());
    QCOMPARE(s.turn, 2);
  }

  // The governance flag is used up by one step: it moves the month from 3 to 9 and is cleared, so
  // the next step leaves month 4 alone. A last_choice_index of -1 stands for no choice.
  void a_step_clears_the_result_and_opens_governance_month() {
    GameState s;
    s.showing_result = true;
    s.last_choice_index = 2;
    s.last_choice[QStringLiteral("title")] = QStringLiteral("x");
    s.transitioning_to_governance = true;
    s.month = 3;
    s.advance_event();
    QVERIFY(!s.showing_result);
    QCOMPARE(s.last_choice_index, -1);
    QVERIFY(s.last_choice.isEmpty());
    QVERIFY(!s.transitioning_to_governance);
    QCOMPARE(s.month, 9);
    s.month = 4;
    s.advance_event();
    QCOMPARE(s.month, 4);
  }

  // get_current_event() changes state as it reads: m4 sets the flag and moves both attitudes to
  // 50, one down from 80 and one up from 10. A test must call flush() before it counts the
  // resulting signal.
  void the_emperor_flag_follows_the_event() {
    GameState s;
    s.attitudes[QStringLiteral("shengjuan")] = 80;
    s.attitudes[QStringLiteral("zhongguan")] = 10;
    s.current_event = 4;  // emperorDead
    QSignalSpy changed(&s, &GameState::state_changed);
    s.get_current_event();
    QVERIFY(s.emperor_dead);
    QCOMPARE(s.attitudes.value(QStringLiteral("shengjuan")).toInteger(), 50);
    QCOMPARE(s.attitudes.value(QStringLiteral("zhongguan")).toInteger(), 50);
    QCOMPARE(changed.count(), 0);  // deferred to the end of the frame
    FrameScheduler::instance().flush();
    QCOMPARE(changed.count(), 1);

    // Once only: showing it again changes nothing.
    s.attitudes[QStringLiteral("shengjuan")] = 70;
    s.get_current_event();
    FrameScheduler::instance().flush();
    QCOMPARE(s.attitudes.value(QStringLiteral("shengjuan")).toInteger(), 70);
    QCOMPARE(changed.count(), 1);

    // A relief event clears it.
    s.current_event = 5;
    // m5_relief holds only an id, so the id itself marks the relief event. Clearing the flag is
    // also a deferred change, the second one counted.
    s.get_current_event();
    QVERIFY(!s.emperor_dead);
    FrameScheduler::instance().flush();
    QCOMPARE(changed.count(), 2);

    // With 北京解围 every event counts as relief.
    s.tags << QStringLiteral("北京解围");
    s.current_event = 4;
    s.get_current_event();
    QVERIFY(!s.emperor_dead);

    // Label reads never touch the flag.
    s.tags.clear();
    // With the tag gone, reading m4 through get_current_event() would raise the flag again, so a
    // flag that stays false shows the label getters avoid that side effect.
    s.current_event = 4;
    s.get_current_year_str();
    s.get_volume_label();
    (void)s.age();
    QVERIFY(!s.emperor_dead);
  }

  // Picking one of o0's two narrative variants takes one random draw in get_current_event(). Label
  // getters can be called any number of times, so they must not draw, or later random results
  // would shift.
  void label_reads_draw_nothing() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("hanmen")));  // origin 0 has narrative variants
    const quint64 before = Rng::instance().draws();
    (void)s.age();
    s.get_current_year_str();
    s.get_volume_label();
    s.get_display_identity();
    QCOMPARE(Rng::instance().draws(), before);
    s.get_current_event();
    QCOMPARE(Rng::instance().draws(), before + 1);
  }

  // Prison rules out governance in both rows that have it. Before the split it takes hanmen, a
  // city and no branch. After it, being in zhongchen is enough even without a city or hanmen; with
  // no branch the city is needed again.
  void governance_mode_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("city");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<bool>("prison");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("governs");
    QTest::newRow("hanmen with a city") << "hanmen" << true << "" << false << false << true;
    QTest::newRow("hanmen in prison") << "hanmen" << true << "" << true << false << false;
    QTest::newRow("hanmen in a branch") << "hanmen" << true << "side" << false << false << false;
    QTest::newRow("hanmen without a city") << "hanmen" << false << "" << false << false << false;
    QTest::newRow("other origin with a city") << "jinshen" << true << "" << false << false << false;
    QTest::newRow("after the split in a branch") << "jinshen" << false << "zhongchen" << false << true << true;
    QTest::newRow("after the split in prison") << "hanmen" << true << "zhongchen" << true << true << false;
    QTest::newRow("after the split, no branch") << "hanmen" << true << "" << false << true << true;
    QTest::newRow("after the split, no branch, no city") << "hanmen" << false << "" << false << true << false;
  }
  void governance_mode() {
    QFETCH(QString, origin);
    QFETCH(bool, city);
    QFETCH(QString, branch);
    QFETCH(bool, prison);
    QFETCH(bool, lock);
    QFETCH(bool, governs);
    GameState s;
    s.char_id = origin;
    if (city) s.city[QStringLiteral("name")] = QStringLiteral("安化县");
    s.branch = branch;
    s.in_prison = prison;
    s.sun_chuanting_branch_lock = lock;
    QCOMPARE(s.is_governance_mode(), governs);
  }

  // No origin or city is set, so governance here follows from the lock and the branch alone.
  // Starting from 0 action points shows that the mark itself gives the 3. The lock lasts until
  // reset().
  void the_terminal_split_locks_for_good() {
    GameState s;
    s.difficulty = QStringLiteral("simple");
    s.action_points = 0;
    QSignalSpy changed(&s, &GameState::state_changed);
    QVERIFY(!s.is_after_sun_chuanting_branch_split());
    s.mark_sun_chuanting_branch_split();
    QVERIFY(s.is_after_sun_chuanting_branch_split());
    QCOMPARE(s.action_points, 3);
    QCOMPARE(changed.count(), 1);
    s.branch = QStringLiteral("zhongchen");
    QVERIFY(s.is_governance_mode());
    s.reset();
    QVERIFY(!s.is_after_sun_chuanting_branch_split());
  }
};

// QTEST_GUILESS_MAIN defines main(), so these tests and the settings tests must be built as
// separate programs.
QTEST_GUILESS_MAIN(TestStory)
#include "test_story.moc"
