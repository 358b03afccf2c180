// The palace examination through the game screen itself: the turn hands the
// examination choice to the screen's controller, its overlays are children
// of the screen that block its input, and the placing they hand back is the
// one the play-through tester's path reaches on the same seed.

#include <QAbstractAnimation>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/rng.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/result_panel_view.h"
#include "game_screen_env.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/styled_button.h"

namespace {

void finish_animations(QObject* node) {
  for (int round = 0; round < 10; ++round) {
    bool any = false;
    for (QAbstractAnimation* a : node->findChildren<QAbstractAnimation*>())
      if (!a->group() && a->state() == QAbstractAnimation::Running) any = true, a->setCurrentTime(a->totalDuration());
    QCoreApplication::processEvents();
    if (!any) return;
  }
}

QWidget* open_overlay(GameScreen& screen) {
  for (const char* name : {DianshiController::STRATEGY_NAME, DianshiController::DICE_NAME, DianshiController::YIJIA_NAME})
    if (auto* w = screen.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) return w;
  return nullptr;
}

// Plays the open examination by clicks: answer `answer`, never a reroll.
void play_exam(GameScreen& screen, int answer) {
  for (int step = 0; step < 12; ++step) {
    finish_animations(&screen);
    QWidget* o = open_overlay(screen);
    if (!o) return;
    QWidget* target = o->findChild<QWidget*>(QStringLiteral("DianshiAnswerCard%1").arg(answer));
    if (!target || !target->isVisibleTo(o)) target = nullptr;
    for (const char* name : {"DianshiTopThreeButton", "DianshiConfirmButton", "DianshiRollButton"}) {
      if (target) break;
      auto* b = o->findChild<ui::StyledButton*>(QString::fromLatin1(name));
      if (b && b->isEnabled()) target = b;
    }
    if (!target) return;
    QTest::mouseClick(target, Qt::LeftButton);
  }
}

}  // namespace

class TestGameScreenDice : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};

  static void start_zhaolan() {
    GameState& state = GameState::instance();
    state.reset();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
  }
  void cleanup() {
    Rng::instance().clear_script();
    GameState::instance().reset();
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void the_examination_is_played_on_the_screen() {
    start_zhaolan();
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    QList<ui::StyledButton*> buttons = screen.scene().choices_container->buttons();
    QVERIFY(!buttons.isEmpty());
    Rng::instance().set_script({0.0});  // the first question
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    QWidget* strategy = open_overlay(screen);
    QVERIFY(strategy);
    QCOMPARE(strategy->objectName(), QString::fromLatin1(DianshiController::STRATEGY_NAME));
    QVERIFY(overlays::has_blocking_modal_overlay(&screen));
    QVERIFY(screen._choice_in_progress());
    // A second press of the choice while the examination is out is not taken.
    screen._on_choice_selected(0);
    QCOMPARE(screen.findChildren<overlays::ModalOverlay*>().size(), 1);

    play_exam(screen, 0);  // the first question's first answer is the safe one
    QVERIFY(!open_overlay(screen));
    QCOMPARE(GameState::instance().keju_status, QStringLiteral("erjia"));
    QVERIFY(!screen.scene().result_panel->isHidden());
    FrameScheduler::instance().flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!overlays::has_blocking_modal_overlay(&screen));
  }

  void same_seed_same_placing_as_the_tester_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("safe answer") << 0;
    QTest::newRow("second answer") << 1;
    QTest::newRow("third answer") << 2;
  }
  void same_seed_same_placing_as_the_tester() {
    QFETCH(int, answer);
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 7u}) {
      // The tester's path: the turn and the core's play of the examination.
      start_zhaolan();
      TurnFlow flow(GameState::instance());
      Rng::instance().seed(seed);
      const TurnStep shown = flow.start();
      QVERIFY(shown.is(TurnStep::Kind::Event));
      const TurnStep exam = flow.press_choice(0, shown.generation);
      QVERIFY(exam.is(TurnStep::Kind::PalaceExam));
      PalaceExam::Decisions d;
      d.pick_answer = [answer](int) { return answer; };
      d.take_reroll = [] { return false; };
      flow.play_exam(d);
      const QString tester = GameState::instance().keju_status;

      // The same through the screen's overlays.
      start_zhaolan();
      GameScreen screen;
      screen.resize(1600, 900);
      screen.show();
      Rng::instance().seed(seed);
      screen.start_game();
      QTest::mouseClick(screen.scene().choices_container->buttons().first(), Qt::LeftButton);
      play_exam(screen, answer);
      QCOMPARE(GameState::instance().keju_status, tester);
    }
  }
};

QTEST_MAIN(TestGameScreenDice)
#include "test_game_screen_dice.moc"
