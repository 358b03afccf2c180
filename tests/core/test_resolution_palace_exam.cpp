// The palace examination: placings from passed dice, the stat thresholds, the
// whole examination played with scripted dice, and the rewrite for a placing.

#include <QTest>

#include "core/resolution/palace_exam.h"
#include "core/rng.h"
#include "requirement_fixture.h"

using requirement_fixture::json_map;
using PE = PalaceExam;

namespace {

// The position of an id in the keju list matters: placing_rewrite_on_zhaolan expects
// queueBranchIndex 2, which is where e_keju_dianshi_choice stands here. Putting another event
// before it shifts that expected number.
const QByteArray kBundle = R"j({
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质"},
  "branch_events": {"keju": [{"id": "k0"}, {"id": "k1"}, {"id": "e_keju_dianshi_choice"}]}
})j";

// Gives a scripted draw in [0, 1) that lands in the sixth belonging to face f. For f = 4 it is 3/6
// + 0.01 = 0.51, and 0.51 * 6 = 3.06 rounds down to 3, the fourth face counted from 0. The added
// 0.01 keeps the value off the border between two faces, where rounding could pick the lower one.
double face(int f) { return (f - 1) / 6.0 + 0.01; }

void set_stats(GameState& s, int wentao, int wulue, int lizheng, int tizhi) {
  // Empties the map first, because state_ is shared by the tests and a key from an earlier call
  // would otherwise stay beside the four set here.
  s.stats = {};
  s.stats[QStringLiteral("wentao")] = wentao;
  s.stats[QStringLiteral("wulue")] = wulue;
  s.stats[QStringLiteral("lizheng")] = lizheng;
  s.stats[QStringLiteral("tizhi")] = tizhi;
}

// Picks answer `answer`, presses every reroll offered and counts them.
struct Player {
  // Index into the choices of whichever question is put. With kQuestions, 0 is the answer marked
  // noDice and 1 is the one that needs a die.
  int answer = 0;
  int rerolls = 0;
  // Both callbacks capture this, so the Player must outlive the Decisions made from it. Since
  // take_reroll accepts each offer, rerolls equals the number of offers the examination made.
  PE::Decisions decisions() {
    PE::Decisions d;
    d.pick_answer = [this](int) { return answer; };
    d.take_reroll = [this] {
      ++rerolls;
      return true;
    };
    return d;
  }
};

// Holds a single question, so no draw goes into choosing one and the first scripted value in
// answers() is already the die of the risky answer.
const char* kQuestions = R"j({"dianshiRoll": true, "dianshi_questions": [{"choices": [
    {"title": "稳", "noDice": true}, {"title": "险"}]}]})j";

}  // namespace

// All tests work on the one state_ and on the shared Rng instance, so init() and cleanup() have to
// bring both back to a known start around each test and each data row. The tests then set stats
// and difficulty, script the dice, play, and compare the placing, the rerolls and the dice left
// over.
class TestResolutionPalaceExam : public QObject {
  Q_OBJECT
  GameState state_;

 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    state_.reset();
    // Set after the reset so that this timeline stands whatever the reset leaves there. The tests
    // about the time before zhaolan override it themselves.
    state_.selected_timeline = QStringLiteral("zhaolan");
    Rng::instance().clear_script();
  }
  void cleanup() { Rng::instance().clear_script(); }

  // The bool column picks the ladder: the first roll sorts into yijia, erjia or sanjia, the later
  // one into the top three places. Both have a floor, so 0 passed dice still gives sanjia or
  // tanhua and not a failure.
  void rank_from_pass_count_data() {
    QTest::addColumn<int>("passed");
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("rank");
    QTest::newRow("first 4") << 4 << true << "yijia";
    QTest::newRow("first 3") << 3 << true << "erjia";
    QTest::newRow("first 2") << 2 << true << "sanjia";
    QTest::newRow("first 0") << 0 << true << "sanjia";
    QTest::newRow("later 4") << 4 << false << "zhuangyuan";
    QTest::newRow("later 3") << 3 << false << "bangyan";
    QTest::newRow("later 1") << 1 << false << "tanhua";
    QTest::newRow("later 0") << 0 << false << "tanhua";
  }
  void rank_from_pass_count() {
    QFETCH(int, passed);
    QFETCH(bool, first);
    QFETCH(QString, rank);
    QCOMPARE(PE::_resolve_dianshi_rank_from_pass_count(passed, first), rank);
  }

  void stat_thresholds_and_rolls() {
    set_stats(state_, 60, 50, 20, 99);
    state_.stats.remove(QStringLiteral("tizhi"));  // a missing stat counts as 0
    const QList<DiceThreshold> t60 = PE::stat_thresholds(state_, PE::DIANSHI_ROLL_TARGET);
    // Level 0 is a stat that passes on any face, as the die of 1 below shows. The list runs
    // wentao, wulue, lizheng, tizhi, so index 1 is the 50 and index 3 the removed stat.
    QCOMPARE(t60.at(0).level, 0);
    QCOMPARE(t60.at(1).min, 3);
    QCOMPARE(t60.at(1).dots, QStringLiteral("●●○○○"));
    QCOMPARE(t60.at(2).min, 6);
    QCOMPARE(t60.at(3).min, 6);
    // The minimum stays at 6 against this target too, so a weak stat can still pass with the best
    // face.
    QCOMPARE(PE::stat_thresholds(state_, PE::DIANSHI_YIJIA_ROLL_TARGET).at(2).min, 6);

    // A die passes when it reaches the minimum: 1 passes at level 0, 3 meets 3, 5 misses 6, and 6
    // meets 6. That makes three of four.
    Rng::instance().set_script({face(1), face(3), face(5), face(6)});
    const DianshiStatRoll r = PE::roll_stats(t60);
    QCOMPARE(r.passed, (QList<bool>{true, true, false, true}));
    QCOMPARE(r.passed_count, 3);
  }

  void direct_roll_with_strong_stats_always_tops() {
    set_stats(state_, 60, 60, 60, 60);
    // The value 0.0 is the hard case, a 1 on every die. Eight values cover two steps of four dice:
    // the first gives yijia, the second picks the place in the top three.
    for (double v : {0.0, 0.5, 0.99}) {
      Rng::instance().set_script(QList<double>(8, v));
      Player p;
      QCOMPARE(PE::play_palace_exam(state_, json_map(R"j({"dianshiRoll": true})j"), p.decisions()),
               QStringLiteral("zhuangyuan"));
      QCOMPARE(p.rerolls, 0);  // normal difficulty offers none
    }
  }

  void direct_roll_rerolls_once_per_step_in_simple_mode() {
    state_.difficulty = QStringLiteral("simple");
    set_stats(state_, 60, 60, 60, 0);  // tizhi passes only on 6
    Player p;
    // Step 1: erjia, reroll -> yijia; step 2: bangyan, reroll -> bangyan (no more).
    Rng::instance().set_script({face(1), face(1), face(1), face(1), face(1), face(1), face(1), face(6),
                                face(1), face(1), face(1), face(1), face(1), face(1), face(1), face(1)});
    QCOMPARE(PE::play_palace_exam(state_, json_map(R"j({"dianshiRoll": true})j"), p.decisions()),
             QStringLiteral("bangyan"));
    QCOMPARE(p.rerolls, 2);
    // All sixteen values are gone, so each step rolled its four dice exactly twice. The second
    // miss in step 2 brought no further offer, as the player would have taken it.
    QCOMPARE(Rng::instance().script_left(), 0);
  }

  void answers_data() {
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<double>>("dice");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<int>("rerolls");
    // Stats at 75: the top-three roll always gives zhuangyuan.
    QTest::newRow("safe answer") << "simple" << 0 << QList<double>{} << "erjia" << 0;
    // One die decides the risky answer and four more the top three, hence five values. Face 4 wins
    // here and face 3 loses in the next row, which fixes the border.
    QTest::newRow("risky won") << "normal" << 1 << QList<double>{face(4), 0, 0, 0, 0} << "zhuangyuan" << 0;
    QTest::newRow("risky lost") << "normal" << 1 << QList<double>{face(3)} << "sanjia" << 0;
    QTest::newRow("lost, rerolled, lost") << "simple" << 1 << QList<double>{face(3), face(1)} << "sanjia" << 1;
    // Two values go to the answer and eight to the top three, rolled twice. The second reroll is
    // offered although the first top-three roll had already given zhuangyuan.
    QTest::newRow("lost, rerolled, won; top three rerolled")
        << "simple" << 1 << QList<double>{face(1), face(6), 0, 0, 0, 0, 0, 0, 0, 0} << "zhuangyuan" << 2;
  }
  void answers() {
    QFETCH(QString, difficulty);
    QFETCH(int, answer);
    QFETCH(QList<double>, dice);
    QFETCH(QString, rank);
    QFETCH(int, rerolls);
    state_.difficulty = difficulty;
    set_stats(state_, 75, 75, 75, 75);
    // With the flag set, the rows that expect a lost die would fail if the examination started to
    // honour it.
    state_.force_dice_win = true;
    Rng::instance().set_script(dice);
    Player p;
    p.answer = answer;
    QCOMPARE(PE::play_palace_exam(state_, json_map(kQuestions), p.decisions()), rank);
    QCOMPARE(p.rerolls, rerolls);
    QCOMPARE(Rng::instance().script_left(), 0);
    QVERIFY(state_.force_dice_win);  // the examination neither reads nor spends it
  }

  void a_question_without_answers_is_never_put() {
    set_stats(state_, 75, 75, 75, 75);
    Player p;
    // Of an empty question and a safe one, only the safe one can be drawn:
    // no draw is spent on the choice between them.
    const QCborMap one_left = json_map(R"j({"dianshiRoll": true, "dianshi_questions": [{"choices": []},
        {"choices": [{"title": "稳", "noDice": true}]}, {"focusLine": "无答"}]})j");
    QCOMPARE(PE::drawable_questions(one_left).size(), 1);
    // An unchanged draw counter covers two things at once: nothing was drawn to select the
    // question, and the noDice answer rolled no die.
    const quint64 before = Rng::instance().draws();
    QCOMPARE(PE::play_palace_exam(state_, one_left, p.decisions()), QStringLiteral("erjia"));
    QCOMPARE(Rng::instance().draws(), before);
    // With none left the direct roll runs: four stat dice at 75 make it zhuangyuan.
    Rng::instance().set_script(QList<double>(8, 0.0));
    const QCborMap none_left =
        json_map(R"j({"dianshiRoll": true, "dianshi_questions": [{"choices": []}, {"focusLine": "无答"}]})j");
    QCOMPARE(PE::play_palace_exam(state_, none_left, p.decisions()), QStringLiteral("zhuangyuan"));
    QCOMPARE(Rng::instance().script_left(), 0);
  }

  void before_zhaolan_test() {
    QVERIFY(!PE::_is_dianshi_before_zhaolan(state_));  // zhaolan timeline
    state_.selected_timeline = QStringLiteral("wanli");
    // The expected value comes from the year text for each age, so the test holds the function to
    // that text and to no fixed border age.
    for (int age : {20, 26, 40}) {
      state_._base_age = age;
      const QString year = state_.get_current_year_str();
      QCOMPARE(PE::_is_dianshi_before_zhaolan(state_), !year.startsWith(QStringLiteral("昭澜")));
    }
  }

  void placing_rewrite_on_zhaolan() {
    const QCborMap ch = json_map(R"j({"dianshiRoll": true, "effects": {"wentao": 9}, "systemComment": "own",
                                      "title": "t"})j");
    const QCborMap copy = PE::_resolve_dianshi_result(state_, ch, QStringLiteral("zhuangyuan"));
    QCOMPARE(copy.value(QStringLiteral("setKejuStatus")).toString(), QStringLiteral("zhuangyuan"));
    // The choice's own effects are replaced and not merged, since wentao 9 is absent from the
    // result. Its systemComment is replaced too, while title, which the placing does not concern,
    // is kept.
    QCOMPARE(copy.value(QStringLiteral("effects")).toMap(),
             json_map(R"j({"shengjuan": 10, "zhongguan": 10, "qingyi": 10, "shishen": 10, "minwang": 10})j"));
    QCOMPARE(copy.value(QStringLiteral("systemComment")).toString(), QStringLiteral("状元及第，大明科举的巅峰。"));
    QCOMPARE(copy.value(QStringLiteral("queueBranch")).toString(), QStringLiteral("keju"));
    QCOMPARE(copy.value(QStringLiteral("queueBranchIndex")).toInteger(), 2);
    QCOMPARE(state_.jinshi_year, state_.get_zlYear());
    QCOMPARE(state_.jinshi_year, 1);  // no current event, so no era year of its own
    QCOMPARE(copy.value(QStringLiteral("title")).toString(), QStringLiteral("t"));

    const QString sanjia =
        PE::_resolve_dianshi_result(state_, ch, QStringLiteral("sanjia")).value(QStringLiteral("systemComment")).toString();
    QCOMPARE(sanjia.split(QStringLiteral("\n\n")).size(), 5);
    QVERIFY(sanjia.startsWith(QStringLiteral("三甲同进士出身。")));
    QCOMPARE(PE::_resolve_dianshi_result(state_, ch, QStringLiteral("tanhua")).value(QStringLiteral("effects")).toMap(),
             json_map(R"j({"shengjuan": 8, "qingyi": 8, "shishen": 8})j"));
  }

  void placing_rewrite_before_zhaolan_moves_the_run_back() {
    state_.selected_timeline = QStringLiteral("wanli");
    state_._base_age = 20;
    // Read before the call, because the rewrite raises _base_age from 20 to 25 and the comment
    // text has to name the year the run stood in before the move.
    const QString year = state_.get_current_year_str();
    QVERIFY(!year.startsWith(QStringLiteral("昭澜")));
    state_.pending_events.append(json_map(R"j({"type": "branch", "branch": "keju", "index": 1})j"));
    state_.active_pending_event = json_map(R"j({"type": "branch", "branch": "keju", "index": 0})j");
    const QCborMap ch = json_map(R"j({"queueBranch": "x", "queueBranchIndex": 3})j");
    const QCborMap copy = PE::_resolve_dianshi_result(state_, ch, QStringLiteral("sanjia"));
    QCOMPARE(state_.branch, QStringLiteral("origin"));
    QCOMPARE(state_.branch_index, 24);
    QCOMPARE(state_._base_age, 25);
    QCOMPARE(state_.current_event, 24);
    QVERIFY(state_.pending_events.isEmpty());
    QVERIFY(state_.active_pending_event.isEmpty());
    // The choice came in with a queue target of its own, so these two checks show that the keys
    // were taken out and not merely left unset.
    QVERIFY(!copy.contains(QStringLiteral("queueBranch")));
    QVERIFY(!copy.contains(QStringLiteral("queueBranchIndex")));
    const QStringList paragraphs = copy.value(QStringLiteral("systemComment")).toString().split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 5);
    QVERIFY(paragraphs.at(2).startsWith(year));
    QVERIFY(paragraphs.at(4).contains(QStringLiteral("宣武门")));
  }
};

QTEST_GUILESS_MAIN(TestResolutionPalaceExam)
#include "test_resolution_palace_exam.moc"
