// The palace examination through its overlays on a stand-in screen, with
// scripted dice: the question drawn, safe and risky answers, the answer roll
// and its reroll, the direct and top-three stat rolls with their placings and
// texts, overlays closed mid-wait, and the same placing as the core's own
// play of the examination on the same seed.

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include "core/rng.h"
#include "overlay_test_host.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

using overlay_test::face;
using overlay_test::Harness;
using overlay_test::json_map;
using overlays::DianshiStatRollOverlay;
using overlays::ModalOverlay;

namespace {

// Clears the whole map first, so a stat outside these four is absent rather than left over from an
// earlier call.
void set_stats(GameState& s, int wentao, int wulue, int lizheng, int tizhi) {
  s.stats = {};
  s.stats[QStringLiteral("wentao")] = wentao;
  s.stats[QStringLiteral("wulue")] = wulue;
  s.stats[QStringLiteral("lizheng")] = lizheng;
  s.stats[QStringLiteral("tizhi")] = tizhi;
}

// The answers' order gives the card numbers: 0 is taken without a die, 1 is risky with both
// comments, 2 is risky with neither and so reaches the fallback texts. The outer effects and
// systemComment are decoys that must not show up in the resolved choice.
const char* kOneQuestion = R"j({"dianshiRoll": true, "effects": {"wentao": 50}, "systemComment": "不该出现",
  "dianshi_questions": [{"narrative_suffix": "殿上香烟缭绕。", "focusLine": "问：边饷何以足？", "choices": [
    {"title": "循旧章", "desc": "稳妥为上", "noDice": true, "comment": "中规中矩。"},
    {"title": "陈新法", "desc": "险中求胜", "diceWinComment": "圣心大悦。", "failComment": "读卷官摇头。"},
    {"title": "直言", "desc": "不避锋芒"}]}]})j";

// With no dianshi_questions key there is nothing to ask, so the strategy entry point goes straight
// to the stat roll.
const char* kDirect = R"j({"dianshiRoll": true})j";

// One scripted draw per die, used up in list order. For a stat roll that means four in card order
// (wentao, wulue, lizheng, tizhi), then four more for a reroll or a second step.
QList<double> faces(std::initializer_list<int> fs) {
  QList<double> out;
  for (int f : fs) out << face(f);
  return out;
}

}  // namespace

// Each case drives the controller by calling its entry points and clicking the widgets they build,
// then reads the outcome from the host's resolved list. Overlays are found by object name, and a
// closing overlay is renamed, so a name lookup sees only the open one.
class TestDianshiOverlays : public QObject {
  Q_OBJECT
  std::unique_ptr<Harness> h;
  // Tied to the host it was built on and never deleted here. A test that replaces h must also
  // build a new controller before using it.
  DianshiController* ctl = nullptr;

  // Looks a widget up through the harness. The tests also use it for the overlays themselves,
  // where null means that none is open under that name.
  template <typename T = QWidget>
  T* node(const char* name) const {
    return h->node<T>(QString::fromLatin1(name));
  }
  // A node of the open overlay called `overlay`, so closing ones are skipped.
  template <typename T = QWidget>
  T* in(const char* overlay, const char* name) const {
    // Overlays are direct children of the host, so the search stops there. A missing overlay and a
    // missing node both give null, so a negated check also passes once the overlay itself has
    // gone.
    QWidget* o = h->host->findChild<QWidget*>(QString::fromLatin1(overlay), Qt::FindDirectChildrenOnly);
    return o ? o->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }
  // Ends the waits first and drains afterwards, so whatever the finished animations set off is in
  // place before the next check.
  void settle() {
    overlay_test::finish_animations(h->host.get());
    overlay_test::drain();
  }
  // Clicks and then lets the waits run out, so the result is on screen on return. For a null
  // widget QVERIFY records the failure and leaves only this helper; the calling test carries on.
  void press(QWidget* w) {
    QVERIFY(w);
    overlay_test::click(w);
    settle();
  }
  // The marker keeps a missing label apart from one with empty text when a comparison fails.
  QString text_of(const char* overlay, const char* name) const {
    auto* l = in<QLabel>(overlay, name);
    return l ? l->text() : QStringLiteral("<none>");
  }
  // Null both when nothing is open under this name and when the overlay found is of another type.
  DianshiStatRollOverlay* stat_overlay(const char* name) const {
    return qobject_cast<DianshiStatRollOverlay*>(
        h->host->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
  }
  // The line above each card, in the order wentao, wulue, lizheng, tizhi. The overlay must be
  // open, as the pointer is used unchecked.
  QStringList statuses(const char* name) const {
    QStringList out;
    for (const auto& c : stat_overlay(name)->cells()) out << c.req->text();
    return out;
  }
  // The result sign on each card in the same order: 亨 for a pass, 否 for a miss. This too needs an
  // open overlay.
  QStringList glyphs(const char* name) const {
    QStringList out;
    for (const auto& c : stat_overlay(name)->cells()) out << c.roll->text();
    return out;
  }
  // The latest placing handed to the host, or an empty string while none has been. A test that
  // plays twice has to clear resolved in between, or it could read the earlier result.
  QString placing() const { return h->host->resolved.isEmpty() ? QString() : h->host->resolved.last().placing; }

 private Q_SLOTS:
  // Runs once before all the cases. If the bundle does not load, Qt Test runs none of the test
  // functions.
  void initTestCase() {
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_bundle_json(overlay_test::kBundle));
  }
  // Runs before every data row. The duration scale and the dice script are global and outlive the
  // harness, so both are put back here; the same-seed test, for one, leaves the scale at 0.
  void init() {
    ui::anim::set_duration_scale(1.0);
    Rng::instance().clear_script();
    h = std::make_unique<Harness>();
    // A timeline in which the placing leaves the run where it is. The test that expects the move
    // back switches to another one.
    h->host->state.selected_timeline = QStringLiteral("zhaolan");
    // 75 meets the threshold of the direct roll (60) as well as that of the top-three roll (75),
    // so a test that needs a miss must lower the stats itself.
    set_stats(h->host->state, 75, 75, 75, 75);
    ctl = new DianshiController(h->host.get());
  }
  // Runs after every row, failed ones included, so unused scripted dice cannot leak into the next.
  void cleanup() {
    h.reset();
    Rng::instance().clear_script();
  }

  void the_question_drawn_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QList<double>>("script");
    // Empty in the rows where no question can be asked and the direct roll is expected instead.
    QTest::addColumn<QString>("focus");
    const QByteArray empty = R"j({"focusLine": "无答之问", "choices": []})j";
    const QByteArray a = R"j({"focusLine": "甲问", "choices": [{"title": "答", "noDice": true}]})j";
    const QByteArray b = R"j({"focusLine": "乙问", "choices": [{"title": "答", "noDice": true}]})j";
    // Joins the questions with commas inside one choice: choice({a, b}) gives a dianshi_questions
    // array of a followed by b.
    auto choice = [](std::initializer_list<QByteArray> qs) {
      QByteArray out = R"j({"dianshiRoll": true, "dianshi_questions": [)j";
      bool first = true;
      for (const QByteArray& q : qs) out += (first ? "" : ",") + q, first = false;
      return out + "]}";
    };
    QTest::newRow("one question, no draw") << choice({a}) << QList<double>{} << "甲问";
    // Between two questions a draw of 0.1 falls in the first half and 0.9 in the second, so the
    // two rows reach both ends of the list.
    QTest::newRow("two, first") << choice({a, b}) << QList<double>{0.1} << "甲问";
    QTest::newRow("two, second") << choice({a, b}) << QList<double>{0.9} << "乙问";
    // A question without answers is never drawn, and costs no draw.
    QTest::newRow("an answerless one is skipped") << choice({empty, b}) << QList<double>{} << "乙问";
    QTest::newRow("with none left the direct roll runs") << choice({empty, empty}) << QList<double>{} << "";
    QTest::newRow("no questions") << QByteArray(kDirect) << QList<double>{} << "";
  }
  void the_question_drawn() {
    QFETCH(QByteArray, choice);
    QFETCH(QList<double>, script);
    QFETCH(QString, focus);
    Rng::instance().set_script(script);
    ctl->_show_dianshi_strategy_overlay(1, json_map(choice));
    // Nothing left over means that the pick used the scripted draw where the row supplies one.
    QCOMPARE(Rng::instance().script_left(), 0);
    if (focus.isEmpty()) {
      QVERIFY(!node(DianshiController::STRATEGY_NAME));
      QVERIFY(stat_overlay(DianshiController::DICE_NAME));
      QCOMPARE(text_of(DianshiController::DICE_NAME, "DianshiDiceTitle"), QStringLiteral("殿 试 钦 点"));
      return;
    }
    QCOMPARE(text_of(DianshiController::STRATEGY_NAME, "DianshiFocusLine"), focus);
    QVERIFY(in(DianshiController::STRATEGY_NAME, "DianshiAnswerCard0"));
    // The drawn question has a single answer, so a second card would mean that answers from
    // another question had been mixed in.
    QVERIFY(!in(DianshiController::STRATEGY_NAME, "DianshiAnswerCard1"));
    // A second entry while it is open is ignored.
    ctl->_show_dianshi_strategy_overlay(1, json_map(choice));
    // Counted by type over all descendants, so a second overlay would be noticed whatever its
    // name.
    QCOMPARE(h->host->findChildren<ModalOverlay*>().size(), 1);
  }

  void safe_answer_places_erjia_without_a_die_data() {
    QTest::addColumn<QString>("difficulty");
    QTest::newRow("normal") << "normal";
    QTest::newRow("simple") << "simple";
  }
  // Run on both difficulties because simple offers rerolls: an answer that casts no die must not
  // offer one there either.
  void safe_answer_places_erjia_without_a_die() {
    QFETCH(QString, difficulty);
    h->host->state.difficulty = difficulty;
    // The counter is compared with this value after the answer. The fixture has a single question,
    // so choosing it costs no draw that would blur the check.
    const quint64 draws = Rng::instance().draws();
    ctl->_show_dianshi_strategy_overlay(4, json_map(kOneQuestion));
    QCOMPARE(text_of(DianshiController::STRATEGY_NAME, "DianshiQuestionNarrative"), QStringLiteral("殿上香烟缭绕。"));
    // Only a primary press takes the answer: a right press does nothing.
    QWidget* card = in(DianshiController::STRATEGY_NAME, "DianshiAnswerCard0");
    QTest::mouseClick(card, Qt::RightButton);
    // isVisibleTo asks whether the list would show if the host did, so the check does not depend
    // on the host window being on screen. After the answer the list is hidden, not removed, which
    // is why the same lookup still finds it.
    QVERIFY(in(DianshiController::STRATEGY_NAME, "DianshiAnswerList")->isVisibleTo(h->host.get()));
    press(card);
    QVERIFY(!in(DianshiController::STRATEGY_NAME, "DianshiAnswerList")->isVisibleTo(h->host.get()));
    QCOMPARE(text_of(DianshiController::STRATEGY_NAME, "DianshiPlacingLine"), QStringLiteral("赐二甲进士出身"));
    QVERIFY(!in(DianshiController::STRATEGY_NAME, "DianshiRerollButton"));
    QCOMPARE(Rng::instance().draws(), draws);  // no die was cast
    // Asked twice for the same body, the confirm step adds one row.
    auto* overlay = node<ModalOverlay>(DianshiController::STRATEGY_NAME);
    auto* body = in<QWidget>(DianshiController::STRATEGY_NAME, "DianshiStrategyBody");
    // The repeat call passes sanjia on purpose. The row already there must win, so the press below
    // still has to resolve as erjia.
    ctl->_show_dianshi_confirm(static_cast<QVBoxLayout*>(body->layout()), overlay, 4, {}, QStringLiteral("sanjia"), false);
    QCOMPARE(body->findChildren<ui::StyledButton*>(QStringLiteral("DianshiConfirmButton")).size(), 1);

    press(in(DianshiController::STRATEGY_NAME, "DianshiConfirmButton"));
    QVERIFY(!node(DianshiController::STRATEGY_NAME));
    QCOMPARE(h->host->resolved.size(), 1);
    const overlay_test::Resolved& r = h->host->resolved.first();
    QCOMPARE(r.placing, QStringLiteral("erjia"));
    // The index given to the entry point comes back unchanged with the result.
    QCOMPARE(r.index, 4);
    QVERIFY(!r.is_risky);
    // A safe answer reports itself as won though nothing was rolled; only is_risky tells it from a
    // won roll.
    QVERIFY(r.dice_won);
    // The choice's own effects and comment never get through.
    QCOMPARE(r.choice.value(QStringLiteral("effects")).toMap(),
             json_map(R"j({"qingyi": 5, "shishen": 5})j"));
    QCOMPARE(r.choice.value(QStringLiteral("systemComment")).toString(), QStringLiteral("二甲登科，赐二甲进士出身。"));
    // The fixture has no such key, so it must have been added to the choice on the way to the
    // host.
    QCOMPARE(r.choice.value(QStringLiteral("queueBranchIndex")).toInteger(), 1);
  }

  // 3 is the highest losing face and 4 the lowest winning one. The rows that offer a reroll carry
  // two dice, the others one, so script_left also shows whether a second roll took place.
  void answer_roll_data() {
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<QList<double>>("dice");  // the answer roll, its reroll
    QTest::addColumn<bool>("offers_reroll");
    QTest::addColumn<bool>("won");
    QTest::newRow("normal, lost: confirm only") << "normal" << faces({3}) << false << false;
    QTest::newRow("normal, won on 4") << "normal" << faces({4}) << false << true;
    QTest::newRow("simple, lost, rerolled, lost") << "simple" << faces({1, 3}) << true << false;
    QTest::newRow("simple, lost, rerolled, won") << "simple" << faces({2, 6}) << true << true;
  }
  // Plays the risky answer to its end. A loss is confirmed as sanjia on the spot, while a win
  // resolves nothing yet and leads on to the top-three overlay.
  void answer_roll() {
    QFETCH(QString, difficulty);
    QFETCH(QList<double>, dice);
    QFETCH(bool, offers_reroll);
    QFETCH(bool, won);
    const char* S = DianshiController::STRATEGY_NAME;
    h->host->state.difficulty = difficulty;
    h->host->state.force_dice_win = true;  // the examination neither reads nor spends it
    set_stats(h->host->state, 0, 0, 0, 0);  // the answer roll ignores the stats
    Rng::instance().set_script(dice);
    ctl->_show_dianshi_strategy_overlay(0, json_map(kOneQuestion));
    press(in(S, "DianshiAnswerCard1"));
    if (offers_reroll) {
      // Both reroll rows lose their first die (1 and 2), so the lost state can be checked before
      // the second one is cast.
      QCOMPARE(text_of(S, "DianshiRollGlyph"), QStringLiteral("否"));
      QCOMPARE(text_of(S, "DianshiRollStatus"), QStringLiteral("未过 · 需4+"));
      QVERIFY(in(S, "DianshiRerollButton"));
      // Confirm stands next to the reroll, as the player may accept the loss instead.
      QVERIFY(in(S, "DianshiConfirmButton"));
      press(in(S, "DianshiRerollButton"));
      // One reroll per answer: the button must stay away after the second roll, even if that is
      // lost as well.
      QVERIFY(!in(S, "DianshiRerollButton"));
    }
    QCOMPARE(Rng::instance().script_left(), 0);
    if (won) {
      QCOMPARE(text_of(S, "DianshiRollGlyph"), QStringLiteral("亨"));
      QCOMPARE(text_of(S, "DianshiRollStatus"), QStringLiteral("通过"));
      QCOMPARE(text_of(S, "DianshiRollText"), QStringLiteral("圣心大悦。"));
      QCOMPARE(text_of(S, "DianshiPlacingLine"), QStringLiteral("位列一甲！请再掷骰，钦定三鼎甲名次。"));
      // A won answer has no placing to confirm yet; the only way on is the button to the top-three
      // roll.
      QVERIFY(!in(S, "DianshiConfirmButton"));
      QVERIFY(!in(S, "DianshiRerollButton"));
      // Guarded: the press may free the overlay before the lookup below.
      const QPointer<QWidget> strategy = node(S);
      press(in(S, "DianshiTopThreeButton"));
      // The name has to be free at once. The old overlay may already be deleted or may still be
      // closing under another name, and the next line accepts both.
      QVERIFY(!node(S));
      QVERIFY(!strategy || strategy->objectName() != QLatin1String(S));
      QVERIFY(stat_overlay(DianshiController::YIJIA_NAME));
    } else {
      QCOMPARE(text_of(S, "DianshiRollGlyph"), QStringLiteral("否"));
      QCOMPARE(text_of(S, "DianshiRollText"), QStringLiteral("读卷官摇头。"));
      QCOMPARE(text_of(S, "DianshiPlacingLine"), QStringLiteral("赐三甲同进士出身"));
      QVERIFY(!in(S, "DianshiRerollButton"));
      press(in(S, "DianshiConfirmButton"));
      QCOMPARE(placing(), QStringLiteral("sanjia"));
    }
    QVERIFY(h->host->state.force_dice_win);
  }

  // The third answer has neither diceWinComment nor failComment, so a win (6) and a loss (1) must
  // each bring their own stock text.
  void missing_answer_comments_fall_back() {
    const char* S = DianshiController::STRATEGY_NAME;
    Rng::instance().set_script(faces({6}));
    ctl->_show_dianshi_strategy_overlay(0, json_map(kOneQuestion));
    press(in(S, "DianshiAnswerCard2"));
    QCOMPARE(text_of(S, "DianshiRollText"), QStringLiteral("你的策论深得圣心。"));
    overlay_test::drain();
    // The won answer leaves its overlay open, waiting for the top-three button. It has to be
    // closed first, because the strategy entry ignores a call while one is open.
    h->host->findChild<ModalOverlay*>(QString::fromLatin1(S))->close_renamed(QStringLiteral("x"));
    overlay_test::drain();
    Rng::instance().set_script(faces({1}));
    ctl->_show_dianshi_strategy_overlay(0, json_map(kOneQuestion));
    press(in(S, "DianshiAnswerCard2"));
    QCOMPARE(text_of(S, "DianshiRollText"), QStringLiteral("你的策论未能打动读卷官。"));
  }

  // A row with eight dice expects all four stats to pass and a second step to follow; four dice
  // mean that the first roll settles the placing. At a threshold of 60, a stat of 50 passes from 3
  // up, so in the row with 50 the 3 completes yijia and the later 2 leaves three passes, bangyan.
  void direct_roll_steps_data() {
    QTest::addColumn<QList<int>>("stats");
    QTest::addColumn<QList<double>>("dice");
    // Left empty where the line is not checked.
    QTest::addColumn<QStringList>("first_status");  // above the cards before the roll
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("hint");
    const QStringList met(4, QStringLiteral("≥60 已达标"));
    // All at 60: the first roll always gives yijia, the second zhuangyuan.
    QTest::newRow("all met, low faces") << QList<int>{60, 60, 60, 60} << faces({1, 1, 1, 1, 1, 1, 1, 1}) << met
                                        << "zhuangyuan" << "四项俱中，钦点状元及第。";
    // Exactly three passed on the first roll: erjia, no second roll.
    QTest::newRow("three passed") << QList<int>{60, 60, 60, 0} << faces({1, 1, 1, 5}) << QStringList()
                                  << "erjia" << "三项入格，赐二甲进士出身。";
    // A stat of 0 passes only on 6, so four fives all miss.
    QTest::newRow("none passed") << QList<int>{0, 0, 0, 0} << faces({5, 5, 5, 5}) << QStringList()
                                 << "sanjia" << "一二项入格，赐三甲同进士出身。";
    // The second roll keeps the first roll's thresholds (60), not 75.
    QTest::newRow("second roll, three passed") << QList<int>{60, 60, 60, 50} << faces({1, 1, 1, 3, 1, 1, 1, 2})
                                               << QStringList() << "bangyan" << "三项入格，钦点榜眼及第。";
    // 20 is 40 short of 60 and passes only on 6: four sixes open the second step, then four fives
    // miss everything and leave the lowest of the top three.
    QTest::newRow("second roll, none passed") << QList<int>{20, 20, 20, 20} << faces({6, 6, 6, 6, 5, 5, 5, 5})
                                              << QStringList() << "tanhua" << "一二项入格，钦点探花及第。";
  }
  // Drives both kinds of row through one overlay: the second step reuses the cards, the hint and
  // the roll button of the first.
  void direct_roll_steps() {
    QFETCH(QList<int>, stats);
    QFETCH(QList<double>, dice);
    QFETCH(QStringList, first_status);
    QFETCH(QString, rank);
    QFETCH(QString, hint);
    const char* D = DianshiController::DICE_NAME;
    set_stats(h->host->state, stats[0], stats[1], stats[2], stats[3]);
    Rng::instance().set_script(dice);
    ctl->_show_dianshi_strategy_overlay(2, json_map(kDirect));
    DianshiStatRollOverlay* o = stat_overlay(D);
    QVERIFY(o);
    if (!first_status.isEmpty()) QCOMPARE(statuses(D), first_status);
    QCOMPARE(o->roll_button()->text(), QStringLiteral("御 前 作 答"));
    press(o->roll_button());
    if (dice.size() == 8) {
      // The pause after yijia ends in the second step, ready to be pressed.
      QCOMPARE(o->step(), 2);
      // The status line is replaced for the new step, while the signs checked next still show the
      // passes of the first roll.
      QCOMPARE(statuses(D), QStringList(4, QStringLiteral("再听圣裁")));
      QCOMPARE(glyphs(D), QStringList(4, QStringLiteral("亨")));
      QCOMPARE(o->roll_button()->text(), QStringLiteral("钦 定 名 次"));
      QVERIFY(o->roll_button()->isEnabled());
      // Yijia alone is not a final placing, so it must not be possible to confirm between the two
      // steps.
      QVERIFY(!in(D, "DianshiConfirmButton"));
      press(o->roll_button());
    }
    QCOMPARE(Rng::instance().script_left(), 0);
    QCOMPARE(o->hint()->text(), hint);
    // Once the placing stands the roll button is spent, and confirm is the only way on.
    QVERIFY(!o->roll_button()->isEnabled());
    QVERIFY(!in(D, "DianshiRerollButton"));  // normal difficulty
    press(in(D, "DianshiConfirmButton"));
    QCOMPARE(placing(), rank);
    QVERIFY(!stat_overlay(D));
  }

  // No key can press an examination button, and no answer text is read as
  // markup: the strategy overlay after a lost answer with its reroll row, and
  // the direct roll with its confirm row.
  void overlay_buttons_take_no_focus_and_texts_are_plain() {
    const char* S = DianshiController::STRATEGY_NAME;
    const char* D = DianshiController::DICE_NAME;
    // Looks only at the widgets that exist when it is called, so it has to run again after each
    // step that adds a row.
    const auto check = [this](const char* name) {
      QWidget* o = node(name);
      QVERIFY(o);
      const QList<QAbstractButton*> buttons = o->findChildren<QAbstractButton*>();
      // Without this an overlay with no buttons would pass the loop below unexamined.
      QVERIFY(!buttons.isEmpty());
      for (QAbstractButton* b : buttons) QVERIFY2(b->focusPolicy() == Qt::NoFocus, qPrintable(b->text()));
      for (QLabel* l : o->findChildren<QLabel*>()) QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->text()));
    };
    h->host->state.difficulty = QStringLiteral("simple");
    // A lost roll on simple difficulty brings up reroll and confirm together, so one check covers
    // both.
    Rng::instance().set_script(faces({1}));
    ctl->_show_dianshi_strategy_overlay(0, json_map(R"j({"dianshiRoll": true, "dianshi_questions": [
      {"focusLine": "<b>问</b>", "choices": [{"title": "<i>陈新法</i>", "failComment": "<br>摇头"}]}]})j"));
    press(in(S, "DianshiAnswerCard0"));
    QVERIFY(in(S, "DianshiRerollButton"));
    check(S);
    // The tag must come back as typed; read as markup it would have vanished into a line break.
    QCOMPARE(text_of(S, "DianshiRollText"), QStringLiteral("<br>摇头"));
    press(in(S, "DianshiConfirmButton"));

    h->host->state.difficulty = QStringLiteral("normal");
    set_stats(h->host->state, 0, 0, 0, 0);  // four misses: a placing at once
    Rng::instance().set_script(faces({1, 1, 1, 1}));
    ctl->_show_dianshi_strategy_overlay(1, json_map(kDirect));
    // Checked once before the roll and once after it, because the confirm button exists only in
    // the second case.
    check(D);
    press(stat_overlay(D)->roll_button());
    QVERIFY(in(D, "DianshiConfirmButton"));
    check(D);
  }

  // At a threshold of 60 a stat of 50 needs 3 or more, 20 needs 6, 60 needs no luck and a missing
  // one needs 6. The dice 2, 5, 1, 6 therefore give miss, miss, pass, pass: two passes, which is
  // sanjia.
  void stat_cards_show_thresholds_and_misses() {
    const char* D = DianshiController::DICE_NAME;
    set_stats(h->host->state, 50, 20, 60, 0);
    h->host->state.stats.remove(QStringLiteral("tizhi"));  // a missing stat counts as 0
    Rng::instance().set_script(faces({2, 5, 1, 6}));
    ctl->_show_dianshi_dice_overlay(0, json_map(kDirect));
    // The filled dots are the losing faces: two for a stat that needs 3 or more, five for one that
    // needs a 6. A stat already at the threshold shows no dots.
    QCOMPARE(statuses(D), (QStringList{"≥60 ●●○○○", "≥60 ●●●●●", "≥60 已达标", "≥60 ●●●●●"}));
    DianshiStatRollOverlay* o = stat_overlay(D);
    QVERIFY(o->findChildren<QLabel*>().size() > 0);
    // No accessor is used for the current value, so the labels are searched for the text that the
    // removed stat should show.
    bool shows_zero = false;
    for (QLabel* l : o->findChildren<QLabel*>()) shows_zero |= l->text() == QStringLiteral("当前 0");
    QVERIFY(shows_zero);
    press(o->roll_button());
    QCOMPARE(statuses(D), (QStringList{"未过 · 需3+", "未过 · 需6+", "通过", "通过"}));
    QCOMPARE(glyphs(D), (QStringList{"否", "否", "亨", "亨"}));
    QCOMPARE(o->hint()->text(), QStringLiteral("一二项入格，赐三甲同进士出身。"));
    // A second direct roll overlay is not opened while one exists.
    ctl->_show_dianshi_dice_overlay(0, json_map(kDirect));
    QCOMPARE(h->host->findChildren<DianshiStatRollOverlay*>().size(), 1);
  }

  // Entered directly, this roll measures against 75, unlike the second step of the direct roll,
  // which stays at 60.
  void top_three_roll_data() {
    QTest::addColumn<QList<int>>("stats");
    QTest::addColumn<QList<double>>("dice");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("hint");
    QTest::newRow("all at 75") << QList<int>{75, 80, 90, 100} << faces({1, 1, 1, 1}) << "zhuangyuan"
                               << "四项俱中，钦点状元及第。";
    // The three stats at exactly 75 pass even on a 1; the fourth misses with its 5.
    QTest::newRow("three") << QList<int>{75, 75, 75, 20} << faces({1, 1, 1, 5}) << "bangyan" << "三项入格，钦点榜眼及第。";
    // 20 against 75 (gap 55) passes only on 6.
    QTest::newRow("none") << QList<int>{20, 20, 20, 20} << faces({5, 5, 5, 5}) << "tanhua" << "一二项入格，钦点探花及第。";
  }
  // Opens the top-three overlay without an answer before it, so all scripted dice belong to this
  // roll.
  void top_three_roll() {
    QFETCH(QList<int>, stats);
    QFETCH(QList<double>, dice);
    QFETCH(QString, rank);
    QFETCH(QString, hint);
    const char* Y = DianshiController::YIJIA_NAME;
    set_stats(h->host->state, stats[0], stats[1], stats[2], stats[3]);
    Rng::instance().set_script(dice);
    ctl->_show_dianshi_yijia_roll(0, json_map(kDirect));
    DianshiStatRollOverlay* o = stat_overlay(Y);
    QCOMPARE(text_of(Y, "DianshiDiceTitle"), QStringLiteral("一 甲 钦 点"));
    press(o->roll_button());
    // The button acts once per overlay.
    press(o->roll_button());
    // The script holds one roll of four dice; the hint checked next must still be the one from
    // that roll after the second press.
    QCOMPARE(Rng::instance().script_left(), 0);
    QCOMPARE(o->hint()->text(), hint);
    press(in(Y, "DianshiConfirmButton"));
    QCOMPARE(placing(), rank);
  }

  void simple_difficulty_rerolls_each_step_once() {
    const char* D = DianshiController::DICE_NAME;
    h->host->state.difficulty = QStringLiteral("simple");
    set_stats(h->host->state, 60, 60, 60, 0);  // tizhi passes only on 6
    // Step 1: erjia, rerolled into yijia; step 2: bangyan, rerolled: bangyan again, and no more.
    Rng::instance().set_script(faces({1, 1, 1, 1, 1, 1, 1, 6, 1, 1, 1, 1, 1, 1, 1, 1}));
    ctl->_show_dianshi_dice_overlay(0, json_map(kDirect));
    // The direct roll keeps this one overlay through both steps and both rerolls, so the pointer
    // stays in use throughout. The top-three roll further down replaces its overlay instead.
    DianshiStatRollOverlay* o = stat_overlay(D);
    press(o->roll_button());
    QCOMPARE(o->hint()->text(), QStringLiteral("三项入格，赐二甲进士出身。"));
    press(in(D, "DianshiRerollButton"));
    // The reroll needs no press of the roll button, and its result yijia offers none.
    QCOMPARE(o->step(), 2);
    QVERIFY(!in(D, "DianshiConfirmButton"));
    press(o->roll_button());
    QCOMPARE(o->hint()->text(), QStringLiteral("三项入格，钦点榜眼及第。"));
    // The second step has a reroll of its own, though the first step's has been used.
    press(in(D, "DianshiRerollButton"));
    QVERIFY(in(D, "DianshiConfirmButton"));
    QVERIFY(!in(D, "DianshiRerollButton"));
    QCOMPARE(Rng::instance().script_left(), 0);
    press(in(D, "DianshiConfirmButton"));
    QCOMPARE(placing(), QStringLiteral("bangyan"));

    // The top three: a reroll opens a fresh overlay without one.
    h->host->resolved.clear();
    // With all stats at 0 the four ones miss everything and would give tanhua; the four sixes of
    // the reroll pass everything and give zhuangyuan, so the final placing shows which roll
    // counted.
    Rng::instance().set_script(faces({1, 1, 1, 1, 6, 6, 6, 6}));
    set_stats(h->host->state, 0, 0, 0, 0);
    ctl->_show_dianshi_yijia_roll(0, json_map(kDirect));
    DianshiStatRollOverlay* first = stat_overlay(DianshiController::YIJIA_NAME);
    press(first->roll_button());
    // The guarded pointer turns null when the overlay is deleted, which shows that the reroll
    // freed the old one rather than clearing it for reuse.
    QPointer<DianshiStatRollOverlay> old(first);
    press(in(DianshiController::YIJIA_NAME, "DianshiRerollButton"));
    QVERIFY(!old);
    DianshiStatRollOverlay* second = stat_overlay(DianshiController::YIJIA_NAME);
    QVERIFY(second && second->roll_button()->isEnabled());
    press(second->roll_button());
    QVERIFY(!in(DianshiController::YIJIA_NAME, "DianshiRerollButton"));
    press(in(DianshiController::YIJIA_NAME, "DianshiConfirmButton"));
    QCOMPARE(placing(), QStringLiteral("zhuangyuan"));
  }

  // Each half closes an overlay during a wait, then forces that wait to its end and checks that
  // its callback changed nothing.
  void a_closed_overlay_acts_on_no_late_callback() {
    // The answer roll's wait, closed before it ends.
    Rng::instance().set_script(faces({6}));
    ctl->_show_dianshi_strategy_overlay(0, json_map(kOneQuestion));
    auto* strategy = node<ModalOverlay>(DianshiController::STRATEGY_NAME);
    // A bare click, not press(), which would finish the wait that has to be interrupted here.
    overlay_test::click(in(DianshiController::STRATEGY_NAME, "DianshiAnswerCard1"));
    ctl->close_all();
    QVERIFY(!node(DianshiController::STRATEGY_NAME));
    // Closing renames the overlay at once but deletes it later, so the raw pointer stays usable
    // until the drain below.
    QCOMPARE(strategy->objectName(), QStringLiteral("DianshiStrategyOverlayClosing"));
    overlay_test::finish_animations(strategy);
    // The scripted 6 would have won and brought this button, so its absence shows that the late
    // result was dropped.
    QVERIFY(!strategy->findChild<QWidget*>(QStringLiteral("DianshiTopThreeButton")));
    overlay_test::drain();

    // The direct roll's pause after yijia, closed before it ends.
    set_stats(h->host->state, 60, 60, 60, 60);
    Rng::instance().set_script(faces({1, 1, 1, 1}));
    ctl->_show_dianshi_dice_overlay(0, json_map(kDirect));
    DianshiStatRollOverlay* o = stat_overlay(DianshiController::DICE_NAME);
    overlay_test::click(o->roll_button());
    // Let the reveals end but not the pause.
    for (QAbstractAnimation* a : o->findChildren<QVariantAnimation*>())
      if (a->state() == QAbstractAnimation::Running) a->setCurrentTime(a->totalDuration());
    // The step number moves on before the pause ends; the roll button and the status lines change
    // only afterwards, which is what the checks below rely on.
    QCOMPARE(o->step(), 2);
    ctl->close_all();
    // Nothing has been drained since the close, so o still exists and its remaining pause can be
    // run out.
    overlay_test::finish_animations(o);
    QVERIFY(!o->roll_button()->isEnabled());
    QVERIFY(o->cells().first().req->text() != QStringLiteral("再听圣裁"));
    // Closing either overlay midway hands no placing to the host.
    QVERIFY(h->host->resolved.isEmpty());
  }

  // Held sideways, a native phone gets the phone sizes and a body that
  // scrolls; a native tablet only the scroll; the strategy overlay keeps the
  // desktop sizes on both. The scroll is as tall as the body needs, up to
  // 0.78 of the screen (never grown past it by the font scaler): the panel
  // stays on the screen with no blank band, and the confirm row is shown.
  void stat_rolls_held_sideways_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("phone_sizes");
    QTest::newRow("phone") << int(FakePlatform::Kind::AndroidPhone) << QSize(2340, 1080) << true;
    QTest::newRow("tablet") << int(FakePlatform::Kind::AndroidTablet) << QSize(2560, 1600) << false;
  }
  // Checks the layout twice, before the roll and after it, because the confirm row makes the body
  // taller.
  void stat_rolls_held_sideways() {
    QFETCH(int, kind);
    QFETCH(QSize, window);
    QFETCH(bool, phone_sizes);
    // The window and platform are fixed when the harness is built, so the one from init() is
    // dropped and made anew, and the controller with it. The stats set in init() go with the old
    // host.
    h.reset();
    h = std::make_unique<Harness>(window, static_cast<FakePlatform::Kind>(kind));
    ctl = new DianshiController(h->host.get());
    QVERIFY(h->host->host_native_phone_landscape() == phone_sizes);
    ctl->_show_dianshi_dice_overlay(0, json_map(kDirect));
    DianshiStatRollOverlay* o = stat_overlay(DianshiController::DICE_NAME);
    auto* scroll = o->findChild<QScrollArea*>(QStringLiteral("DianshiDiceBodyScroll"));
    QVERIFY(scroll);
    auto* body = scroll->widget();
    const auto fits = [&] {
      overlay_test::drain();
      // For the phone's height of 1080 the cap is 842 pixels, for the tablet's 1600 it is 1248.
      QVERIFY2(scroll->height() <= int(window.height() * 0.78), qPrintable(QString::number(scroll->height())));
      // The other bound: a scroll area more than 4 pixels taller than its body needs would show as
      // an empty band.
      QVERIFY2(scroll->height() <= body->minimumHeight() + 4, qPrintable(QString::number(scroll->height())));
      // The grown cards keep their room: the hint starts below them.
      for (const auto& c : o->cells()) QVERIFY(o->hint()->geometry().top() >= c.card->geometry().bottom());
      QVERIFY(QRect(QPoint(0, 0), window).contains(QRect(o->panel()->mapTo(h->host.get(), QPoint(0, 0)), o->panel()->size())));
    };
    fits();
    // The phone card, grown once by the landscape font scaler.
    const int w = o->cells().first().card->width();
    // The phone width is a lower bound taken from 132 before scaling, rounded down; the tablet
    // card must keep exactly 112, as the scaler has no part there.
    QVERIFY2(phone_sizes ? w >= qFloor(132 * ui::NativeMobileFontScaler::SCALE) : w == 112, qPrintable(QString::number(w)));
    auto* panel = o->findChild<ui::StyledPanel*>(QStringLiteral("Panel"));
    QCOMPARE(panel->style_box().content.left(), phone_sizes ? 52 : 34);
    // The closing 1 keeps the roll short of four passes, so a placing and its confirm row appear
    // at once instead of a second step.
    Rng::instance().set_script({face(6), face(6), face(6), face(1)});
    press(o->roll_button());
    fits();
    QWidget* confirm = in(DianshiController::DICE_NAME, "DianshiConfirmButton");
    QVERIFY(confirm);
    // Mapped to the viewport and not to the body, so the test fails if the player would have to
    // scroll to reach the button.
    const QRect shown(confirm->mapTo(scroll->viewport(), QPoint(0, 0)), confirm->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(QStringLiteral("%1,%2").arg(shown.top()).arg(shown.bottom())));
  }

  // The answer cards stand as far from the panel's left edge as from its
  // right one (less the scrollbar's own column while it shows).
  void answer_cards_centred_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("window");
    QTest::newRow("phone upright") << int(FakePlatform::Kind::AndroidPhone) << QSize(1080, 2400);
    QTest::newRow("desktop") << int(FakePlatform::Kind::Desktop) << QSize(1600, 900);
  }
  // Compares the free space on both sides of the first card, measured in the panel's own
  // coordinates.
  void answer_cards_centred() {
    QFETCH(int, kind);
    QFETCH(QSize, window);
    h.reset();
    h = std::make_unique<Harness>(window, static_cast<FakePlatform::Kind>(kind));
    ctl = new DianshiController(h->host.get());
    ctl->_show_dianshi_strategy_overlay(0, json_map(kOneQuestion));
    overlay_test::drain();
    auto* panel = in<ui::StyledPanel>(DianshiController::STRATEGY_NAME, "Panel");
    auto* card = in(DianshiController::STRATEGY_NAME, "DianshiAnswerCard0");
    auto* scroll = in<QScrollArea>(DianshiController::STRATEGY_NAME, "DianshiStrategyBodyScroll");
    QVERIFY(panel && card && scroll);
    const QRect c(card->mapTo(panel, QPoint(0, 0)), card->size());
    const int bar = scroll->verticalScrollBar()->isVisible() ? scroll->verticalScrollBar()->width() : 0;
    const int left = c.left();
    // QRect::right() is the last column inside the rectangle, hence the 1. In a panel 100 wide, a
    // card from 10 to 89 leaves 100 - 1 - 89 = 10, equal to its left gap.
    const int right = panel->width() - 1 - c.right() - bar;
    // Two pixels of slack allow for rounding when the spare width does not divide evenly.
    QVERIFY2(qAbs(left - right) <= 2, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
  }

  // Before the new era the placing sends the graduate back to wait: the run
  // moves to the origin strand at 24 before the hand-over, nothing is queued.
  void before_the_era_the_placing_moves_the_run_back() {
    GameState& s = h->host->state;
    s.selected_timeline = QStringLiteral("wanli");
    s._base_age = 20;
    // Four stats at 0 with four ones miss everything, so the direct roll ends in sanjia after one
    // press.
    set_stats(s, 0, 0, 0, 0);
    // An event already waiting, to show that the move back empties the queue as well as adding
    // nothing to it.
    s.pending_events.append(json_map(R"j({"type": "branch", "branch": "keju", "index": 1})j"));
    Rng::instance().set_script(faces({1, 1, 1, 1}));
    ctl->_show_dianshi_strategy_overlay(3, json_map(R"j({"dianshiRoll": true, "queueBranch": "x"})j"));
    press(stat_overlay(DianshiController::DICE_NAME)->roll_button());
    press(in(DianshiController::DICE_NAME, "DianshiConfirmButton"));
    QCOMPARE(placing(), QStringLiteral("sanjia"));
    QCOMPARE(s.branch, QStringLiteral("origin"));
    QCOMPARE(s.branch_index, 24);
    QCOMPARE(s.current_event, 24);
    QVERIFY(s.pending_events.isEmpty());
    const QCborMap& copy = h->host->resolved.last().choice;
    // The queueBranch given in the choice must be dropped, or the hand-over could still queue a
    // branch for a run that has just been moved.
    QVERIFY(!copy.contains(QStringLiteral("queueBranch")));
    // Paragraphs are parted by blank lines; the last of the five has to be the one that tells of
    // the return.
    const QStringList paragraphs = copy.value(QStringLiteral("systemComment")).toString().split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 5);
    QVERIFY(paragraphs.last().contains(QStringLiteral("宣武门")));
  }

  // The same seed gives the same placing through the overlays as through the
  // core's own play (the play-through tester's path), for every way a player
  // can press.
  void same_seed_same_placing_as_the_core_data() {
    // Two difficulties, three answers and two reroll habits make 12 rows, each played on five
    // seeds.
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<int>("answer");  // -1: no questions
    QTest::addColumn<bool>("reroll");
    for (const char* d : {"normal", "simple"})
      for (int answer : {-1, 0, 1})
        for (bool reroll : {false, true})
          QTest::newRow(qPrintable(QStringLiteral("%1, answer %2, reroll %3").arg(d).arg(answer).arg(reroll)))
              << QString::fromLatin1(d) << answer << reroll;
  }
  void same_seed_same_placing_as_the_core() {
    QFETCH(QString, difficulty);
    QFETCH(int, answer);
    QFETCH(bool, reroll);
    const QCborMap ch = json_map(answer < 0 ? QByteArray(kDirect) : QByteArray(kOneQuestion));
    // Waits take no time at this scale, which keeps the 60 games quick; init() sets it back for
    // the next row.
    ui::anim::set_duration_scale(0.0);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      GameState& s = h->host->state;
      s.difficulty = difficulty;
      // Spreads the stats around the thresholds: seed 1 gives wentao 50 and tizhi 50, seed 3 gives
      // 70 and 30, seed 5 gives 40 and 70. Sure passes and real rolls therefore both occur.
      set_stats(s, 40 + int(seed % 5) * 10, 55, 65, 30 + int(seed % 3) * 20);

      Rng::instance().seed(seed);
      Rng::instance().reset_draws();
      PalaceExam::Decisions d;
      // The core asks these for its choices. They give the same fixed replies that the button
      // presses below act out.
      d.pick_answer = [answer](int) { return answer; };
      d.take_reroll = [reroll] { return reroll; };
      // The core plays first on the very state the overlays use next, so the comparison holds only
      // while it leaves the stats and the difficulty as they were.
      const QString core = PalaceExam::play_palace_exam(s, ch, d);
      const quint64 core_draws = Rng::instance().draws();

      // Seed and counter go back to the same start, so both plays see the same sequence and their
      // draw counts can be compared.
      Rng::instance().seed(seed);
      Rng::instance().reset_draws();
      h->host->resolved.clear();
      ctl->_show_dianshi_strategy_overlay(0, ch);
      settle();
      if (answer >= 0)
        press(in(DianshiController::STRATEGY_NAME, qPrintable(QStringLiteral("DianshiAnswerCard%1").arg(answer))));
      // The longest way takes six presses after the answer: reroll, top three, roll, reroll, roll,
      // confirm. The cap of 12 turns a stuck overlay into a failure instead of an endless loop.
      for (int step = 0; step < 12 && h->host->resolved.isEmpty(); ++step) {
        QWidget* open = nullptr;
        for (const char* name :
             {DianshiController::STRATEGY_NAME, DianshiController::DICE_NAME, DianshiController::YIJIA_NAME})
          if ((open = node(name))) break;
        QVERIFY(open);
        auto* rr = open->findChild<ui::StyledButton*>(QStringLiteral("DianshiRerollButton"));
        auto* top = open->findChild<ui::StyledButton*>(QStringLiteral("DianshiTopThreeButton"));
        auto* roll = open->findChild<ui::StyledButton*>(QStringLiteral("DianshiRollButton"));
        auto* confirm = open->findChild<ui::StyledButton*>(QStringLiteral("DianshiConfirmButton"));
        // The order matters: reroll and confirm can stand side by side, so a row that rerolls has
        // to look for that button first. Roll buttons stay in place after use, hence the test for
        // enabled.
        if (rr && reroll) press(rr);
        else if (top && top->isEnabled()) press(top);
        else if (roll && roll->isEnabled()) press(roll);
        else if (confirm) press(confirm);
      }
      QCOMPARE(h->host->resolved.size(), 1);
      QCOMPARE(placing(), core);
      // Equal draws catch a path that casts more or fewer dice and reaches the same placing by
      // luck.
      QCOMPARE(Rng::instance().draws(), core_draws);
    }
  }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDianshiOverlays)
#include "test_dianshi_overlays.moc"
