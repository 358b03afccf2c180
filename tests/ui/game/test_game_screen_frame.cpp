// The game screen's frame: the primary-press test every closing rule and the
// reading taps use, the fonts of the content labels, the result cards' border,
// the coalesced refresh, and a turn played through the screen's own buttons.

#include <QAbstractAnimation>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTouchEvent>
#include <QWheelEvent>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/refresh_request.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "game_screen_env.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/responsive_window.h"

namespace {

// Plays whatever dice check or examination overlay the screen opened, by
// clicks: the first answer, then each forward button, then confirm.
void play_open_overlays(GameScreen& screen) {
  // Jumps each running animation to its end so the test need not wait in real time. Finishing one
  // may start the next, so the search repeats until a round finds none, ten rounds at most.
  // Animations inside a group are skipped because their group sets their time.
  const auto finish = [&screen] {
    for (int round = 0; round < 10; ++round) {
      bool any = false;
      for (QAbstractAnimation* a : screen.findChildren<QAbstractAnimation*>())
        if (!a->group() && a->state() == QAbstractAnimation::Running) any = true, a->setCurrentTime(a->totalDuration());
      // Lets whatever the finished animations set off run before the next round looks again.
      QCoreApplication::processEvents();
      if (!any) return;
    }
  };
  // The bound keeps a stuck overlay from hanging the test. The helper reports nothing itself: with
  // no overlay open, or nothing to click, it just returns, and the caller's checks on the result
  // panel must catch an unfinished play.
  for (int step = 0; step < 12; ++step) {
    finish();
    QWidget* open = nullptr;
    for (const char* name : {"DianshiStrategyOverlay", "DianshiDiceOverlay", "DianshiYijiaOverlay", "DiceOverlay"})
      if ((open = screen.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))) break;
    if (!open) return;
    QWidget* target = nullptr;
    // Order matters: the first name that is visible and enabled gets the click. DiceConfirmButton
    // stands before DiceCard0, so the card is pressed only while confirm cannot be, and is not
    // pressed again once it can.
    for (const char* name : {"DianshiAnswerCard0", "DianshiTopThreeButton", "DianshiConfirmButton", "DianshiRollButton",
                             "DiceConfirmButton", "DiceCard0"}) {
      auto* w = open->findChild<QWidget*>(QString::fromLatin1(name));
      if (w && w->isVisibleTo(open) && w->isEnabled()) {
        target = w;
        break;
      }
    }
    if (!target) return;
    QTest::mouseClick(target, Qt::LeftButton);
  }
}


// One value for each synthetic event that make() can build; primary_press_data pairs each with the
// expected answer.
enum class Input {
  TouchPress,
  SecondFingerPress,
  TouchRelease,
  TouchDrag,
  LeftPress,
  LeftDoubleClick,
  LeftRelease,
  RightPress,
  MiddlePress,
  LeftDragMove,
  Key,
  Wheel
};

// Three different points, so that a mouse press answered with the wrong coordinate system fails:
// the rows expect the scene point (11, 22), not (1, 2) or (111, 222).
const QPointF kLocal(1, 2), kScene(11, 22), kGlobal(111, 222);

// The caller owns the event, but a touch event keeps only a pointer to `finger`, so the device
// must outlive it. Mouse, key and wheel events ignore that argument.
std::unique_ptr<QEvent> make(Input input, const QPointingDevice* finger) {
  const auto touch = [&](QEvent::Type type, QList<QEventPoint> points) {
    return std::make_unique<QTouchEvent>(type, finger, Qt::NoModifier, points);
  };
  // `button` is the one that caused the event and `held` the buttons down after it. A release
  // therefore has left and none, while a drag move has none and left.
  const auto mouse = [](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    return std::make_unique<QMouseEvent>(type, kLocal, kScene, kGlobal, button, held, Qt::NoModifier);
  };
  switch (input) {
    case Input::TouchPress:
      return touch(QEvent::TouchBegin, {QEventPoint(1, QEventPoint::Pressed, QPointF(30, 40), QPointF(330, 440))});
    case Input::SecondFingerPress:
      // A further finger arrives as an update, not a begin, and the finger already down comes
      // first in the list. The row expects (50, 60), so reading the event type alone or taking the
      // first point would fail.
      return touch(QEvent::TouchUpdate, {QEventPoint(1, QEventPoint::Stationary, QPointF(30, 40), QPointF(330, 440)),
                                         QEventPoint(2, QEventPoint::Pressed, QPointF(50, 60), QPointF(350, 460))});
    case Input::TouchRelease:
      return touch(QEvent::TouchEnd, {QEventPoint(1, QEventPoint::Released, QPointF(30, 40), QPointF(330, 440))});
    case Input::TouchDrag:
      // The point is marked as updated, not pressed, which is all that sets this apart from a
      // second finger's press in the same event type.
      return touch(QEvent::TouchUpdate, {QEventPoint(1, QEventPoint::Updated, QPointF(35, 70), QPointF(335, 470))});
    case Input::LeftPress:
      return mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    case Input::LeftDoubleClick:
      // Qt sends the second press of a double click as this type in place of a plain press, so it
      // has to count as primary or fast taps would be lost.
      return mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    case Input::LeftRelease:
      return mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    case Input::RightPress:
      return mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    case Input::MiddlePress:
      return mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton);
    case Input::LeftDragMove:
      return mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    case Input::Key:
      return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    case Input::Wheel:
      return std::make_unique<QWheelEvent>(kLocal, kGlobal, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                           Qt::NoScrollPhase, false);
  }
  return nullptr;
}

}  // namespace

// Lets the test table carry Input in its columns. The macro specialises a Qt template, so it has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Input)

class TestGameScreenFrame : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  // Must stay alive as long as the code under test can reach it; cleanupTestCase clears the global
  // platform pointer before this member goes.
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  std::unique_ptr<QPointingDevice> finger_;

  // Stands for the end of one frame without waiting for real time: queued work runs in the flush,
  // then the frame clock advances by a sixtieth of a second.
  static void drain() {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
  }

 private Q_SLOTS:
  void initTestCase() {
    // A failure here makes QTest skip all the test functions, so none runs on a half-built
    // environment.
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
    finger_.reset(QTest::createTouchDevice());
  }
  // The game state is one shared instance, so it is reset after each test function and data row;
  // otherwise a character or turn would leak into the next.
  void cleanup() { GameState::instance().reset(); }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // The position column is read only where `primary` is true; the other rows leave it at the
  // default point.
  void primary_press_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("primary");
    QTest::addColumn<QPointF>("position");
    QTest::newRow("touch press: the touch position") << Input::TouchPress << true << QPointF(30, 40);
    QTest::newRow("a second finger pressed") << Input::SecondFingerPress << true << QPointF(50, 60);
    QTest::newRow("touch release") << Input::TouchRelease << false << QPointF();
    QTest::newRow("touch drag") << Input::TouchDrag << false << QPointF();
    QTest::newRow("left press: in the window") << Input::LeftPress << true << kScene;
    QTest::newRow("the second press of a double click") << Input::LeftDoubleClick << true << kScene;
    QTest::newRow("left release") << Input::LeftRelease << false << QPointF();
    QTest::newRow("right press") << Input::RightPress << false << QPointF();
    QTest::newRow("middle press") << Input::MiddlePress << false << QPointF();
    QTest::newRow("motion with the button held") << Input::LeftDragMove << false << QPointF();
    QTest::newRow("a key") << Input::Key << false << QPointF();
    QTest::newRow("the wheel") << Input::Wheel << false << QPointF();
  }
  void primary_press() {
    QFETCH(Input, input);
    QFETCH(bool, primary);
    QFETCH(QPointF, position);
    const std::unique_ptr<QEvent> event = make(input, finger_.get());
    QCOMPARE(GameScreen::_is_primary_press_event(event.get()), primary);
    const std::optional<QPointF> at = GameScreen::_get_primary_press_position(event.get());
    // The two functions must agree: a position is given exactly when the event counts as a primary
    // press.
    QCOMPARE(at.has_value(), primary);
    if (primary) QCOMPARE(*at, position);
    QVERIFY(!GameScreen::_is_primary_press_event(nullptr));
  }

  // The result heading is in the label list too, yet ends on the bold serif;
  // every node keeps its own size; nodes outside the lists keep their font.
  void fonts_of_the_content_labels() {
    QFont bold = ui::FontLoader::serif_bold(30);
    QFont body = ui::FontLoader::body(30);
    QVERIFY2(bold != body, "the bold serif and the body font must differ for this test to say anything");

    GameScreen screen;
    GameScene& s = screen.scene();
    // Goes on a label outside the font lists, to show that the pass leaves such a label's family
    // and size alone.
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPixelSize(17);
    s.event_title_label->setFont(other);
    // Changes only the size of the label's present font, so the later checks can tell a replaced
    // family from a kept size.
    QFont sized = s.result_title->font();
    sized.setPixelSize(30);
    s.result_title->setFont(sized);
    QFont narrative = s.narrative_label->font();
    narrative.setPixelSize(21);
    s.narrative_label->setFont(narrative);
    // Called again by hand, because the sizes above were set after the screen was built.
    screen._apply_serif_fonts_to_all_labels_and_buttons();

    QCOMPARE(s.result_title->font(), bold);
    QCOMPARE(s.result_title->font().pixelSize(), 30);
    QCOMPARE(s.narrative_label->font().families(), ui::FontLoader::body().families());
    QCOMPARE(s.narrative_label->font().pixelSize(), 21);
    QCOMPARE(s.next_button->font().families(), ui::FontLoader::body().families());
    QCOMPARE(s.event_title_label->font(), other);
    QCOMPARE(s.speaker_role->font().families(), QFont().families());
  }

  void result_card_border_is_the_theme_border_at_a_quarter() {
    GameScreen screen;
    const QColor c = screen._result_card_border_color();
    // Colour channels may be stored as integers, so they are compared within 0.01: an alpha of
    // 0.24 kept as 61 of 255 reads back as about 0.239.
    QVERIFY(qAbs(c.redF() - 0.66) < 0.01 && qAbs(c.greenF() - 0.54) < 0.01 && qAbs(c.blueF() - 0.32) < 0.01);
    QVERIFY(qAbs(c.alphaF() - 0.24) < 0.01);
  }

  // Start-up reads the result as the chosen choice over one settlement card
  // (heading, chips, items, tags, comment, in that order) with the next
  // button last, both cards in one style; a thin line parts the left tabs
  // from the pane and a thin rule the first section of two panes from the rest.
  void start_up_arranges_the_result_and_the_left_panel() {
    GameScreen screen;
    const GameScene& s = screen.scene();
    // Lists widgets in layout order, which is the order shown and may differ from the order of
    // creation. Spacers and nested layouts have no widget and are skipped; a parent without a
    // layout gives an empty list.
    const auto children = [](const QWidget* parent) {
      QList<QWidget*> out;
      const QLayout* box = parent->layout();
      for (int i = 0; box && i < box->count(); ++i)
        if (QWidget* w = box->itemAt(i)->widget()) out << w;
      return out;
    };
    const QWidget* result_vbox = s.chosen_choice_box->parentWidget();
    const ui::StyledPanel* settlement = s.result_panel->settlement_card;
    QVERIFY(settlement);
    QCOMPARE(children(result_vbox), (QList<QWidget*>{s.chosen_choice_box, s.result_panel->settlement_card, s.next_button}));
    QCOMPARE(children(s.result_panel->settlement_vbox),
             (QList<QWidget*>{s.result_title, s.result_changes_container, s.result_items_container,
                              s.result_tags_container, s.result_comment}));
    QCOMPARE(s.result_panel->settlement_vbox->box()->spacing(), 16);
    // Presses on the card pass through to what lies behind it.
    QVERIFY(settlement->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(s.result_comment->wordWrap());
    const ui::StyleBox card = s.chosen_choice_box->style_box();
    QVERIFY(settlement->style_box() == card);
    QCOMPARE(card.content, QMargins(16, 16, 16, 16));
    QCOMPARE(card.radius_tl, 2.0);
    QCOMPARE(card.border_color, screen._result_card_border_color());
    QCOMPARE(card.shadow_size, 10);
    QVERIFY(qAbs(card.shadow_color.alphaF() - 0.34) < 0.01);

    const QColor weak = ui::theme_color(QStringLiteral("border_weak"));
    const QList<QWidget*> shell = children(s.left_tabs->parentWidget());
    // Checked before the indexing below, since at(1) on a shorter list would abort the run instead
    // of failing the test.
    QCOMPARE(shell.size(), 3);
    QCOMPARE(shell.first(), static_cast<QWidget*>(s.left_tabs));
    const auto* line = qobject_cast<scene::ColorRect*>(shell.at(1));
    QVERIFY(line);
    QCOMPARE(line->width(), 1);
    QCOMPARE(line->color(), weak);
    for (const scene::VBox* column : {s.jushi_vbox, s.dangan_vbox}) {
      QCOMPARE(column->box()->spacing(), 24);
      // value(1) gives null for a column with fewer than two widgets, so the check fails with the
      // column's name instead of aborting.
      const auto* rule = qobject_cast<scene::HSeparator*>(children(column).value(1));
      QVERIFY2(rule, qPrintable(column->objectName()));
    }
    QCOMPARE(s.attitudes_container->box()->spacing(), 18);
    QVERIFY(s.game_overlay->has_gradient());
    // The overlay must let the mouse through, or it would swallow presses meant for the widgets
    // under it.
    QVERIFY(s.game_overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  // A tooltip panel sized to its content wraps its texts at the width given:
  // only wrapping labels, at any depth and the node itself, take the width.
  void autowrap_labels_take_the_target_width() {
    QWidget panel;
    auto* wrapped = new QLabel(QStringLiteral("岁入"), &panel);
    wrapped->setWordWrap(true);
    auto* line = new QLabel(QStringLiteral("库银"), &panel);
    auto* inner = new QWidget(&panel);
    auto* deep = new QLabel(QStringLiteral("俸禄"), inner);
    deep->setWordWrap(true);
    // The fractional width is rounded, not cut: 239.6 becomes 240.
    GameScreen::_set_autowrap_labels_width_recursive(&panel, 239.6);
    QCOMPARE(wrapped->minimumWidth(), 240);
    QCOMPARE(deep->minimumWidth(), 240);
    QCOMPARE(line->minimumWidth(), 0);
    GameScreen::_set_autowrap_labels_width_recursive(deep, 100);
    QCOMPARE(deep->minimumWidth(), 100);
    // Null must simply be accepted; returning without a crash is the whole check.
    GameScreen::_set_autowrap_labels_width_recursive(nullptr, 100);
  }

  // However often one press announces a change, the views refresh once, at
  // the end of the frame; the next frame's changes refresh again.
  void state_changes_refresh_the_views_once_a_frame() {
    GameScreen screen;
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    // Runs the refreshes that building the screen and the character asked for, so they are already
    // in `before` and not counted below.
    drain();
    const int before = screen.refresh_count();
    for (int i = 0; i < 40; ++i) state.emit_state_changed();
    QCOMPARE(screen.refresh_count(), before);
    drain();
    QCOMPARE(screen.refresh_count(), before + 1);
    QCOMPARE(screen.scene().topbar_rank->text(), state.get_display_identity());
    state.emit_state_changed();
    drain();
    QCOMPARE(screen.refresh_count(), before + 2);
    // A frame with no change announced must not refresh.
    drain();
    QCOMPARE(screen.refresh_count(), before + 2);
  }

  // A refresh that itself announces a change is drawn again on the next
  // frame, never in a loop that keeps the frame from ending.
  void a_refresh_that_changes_the_state_waits_for_the_next_frame() {
    int runs = 0;
    // The callback needs the request object that is built from it, so it goes through this
    // pointer, which has to be set before the first flush runs the callback.
    RefreshRequest* request = nullptr;
    RefreshRequest r([&] {
      ++runs;
      request->request();
    });
    request = &r;
    r.request();
    FrameScheduler::instance().flush();
    QCOMPARE(runs, 1);
    // The request made inside the callback is kept for later, not run in the same flush; the tick
    // below then brings the count from 1 to 2.
    QVERIFY(r.pending());
    ui::Frames::instance().tick(1.0 / 60);
    QCOMPARE(runs, 2);
  }

  // A choice press shows its result, a second press is not taken, and next
  // moves the story on; all through the screen's own buttons.
  void a_turn_through_the_screen() {
    GameState& state = GameState::instance();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    GameScene& s = screen.scene();
    QVERIFY(!s.event_scroll->isHidden());
    const QString first_title = screen.shown_title();
    QVERIFY(!first_title.isEmpty());
    QList<ui::StyledButton*> buttons = s.choices_container->buttons();
    QVERIFY(!buttons.isEmpty());
    // Takes the first choice that can be pressed, since a disabled button would ignore the click.
    ui::StyledButton* open = nullptr;
    for (ui::StyledButton* b : buttons)
      if (b->isEnabled()) {
        open = b;
        break;
      }
    QVERIFY(open);
    const int turn = state.turn;
    QTest::mouseClick(open, Qt::LeftButton);
    // The run opens at the palace examination: play its overlays through.
    play_open_overlays(screen);
    QVERIFY(!s.result_panel->isHidden());
    QVERIFY(s.choices_container->isHidden());
    // The choice stays in progress while its result is shown; only the next button, pressed below,
    // ends it.
    QVERIFY(screen._choice_in_progress());
    QCOMPARE(screen.mobile_event_phase, QStringLiteral("result"));

    // The same press again, as a stale signal would bring it: refused, nothing moves.
    const QString result_title = s.result_title->text();
    // The index comes from the button's name, so ChoiceButton2 gives 2. The slot is called
    // directly because the choices are hidden by now and cannot be clicked.
    screen._on_choice_selected(open->objectName().remove(QStringLiteral("ChoiceButton")).toInt());
    QVERIFY(!s.result_panel->isHidden());
    QCOMPARE(s.result_title->text(), result_title);

    QTest::mouseClick(s.next_button, Qt::LeftButton);
    QVERIFY(state.turn > turn);
    QVERIFY(s.result_panel->isHidden());
    QVERIFY(!screen._choice_in_progress());
  }

  // Back from the ending screen a month card that was being played is still
  // the one open.
  void back_to_choices_keeps_the_open_month_card() {
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.rank_index = 3;
    state.keju_status = QStringLiteral("jinshi");
    test_support::govern(state, 1, 9);
    state.initialize_governance_city(1);
    state.action_points = 2;
    // Confirms that the fields set above really put the game in governance mode; without it the
    // month cards would not be what is tested.
    QVERIFY(state.is_governance_mode());
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    GameScene& s = screen.scene();
    QVERIFY(s.event_scroll->isHidden());
    // -1 means that no card is open.
    QCOMPARE(screen.governance_active_card_index(), -1);
    QCoreApplication::sendPostedEvents();
    QVERIFY(screen.grab().save(QDir::temp().filePath("huantu_game_overview.png")));
    int pressed = -1;
    const QList<ui::StyledButton*> cards = s.governance_scroll->card_buttons();
    // An enabled card need not open an event, so cards are pressed in turn until the event view
    // shows; `pressed` then holds that card's index and stops the loop.
    for (int i = 0; i < cards.size() && pressed < 0; ++i) {
      if (!cards.at(i)->isEnabled()) continue;
      QTest::mouseClick(cards.at(i), Qt::LeftButton);
      if (!s.event_scroll->isHidden()) pressed = i;
    }
    QVERIFY2(pressed >= 0, "no month card opened its event");
    QCoreApplication::sendPostedEvents();  // the layouts settle before the picture
    QVERIFY(screen.grab().save(QDir::temp().filePath("huantu_game_card_event.png")));
    QCOMPARE(screen.governance_active_card_index(), pressed);
    screen.resume_from_back_to_choices();
    QCOMPARE(screen.governance_active_card_index(), pressed);
    QVERIFY(!s.event_scroll->isHidden());
    // Unlike resuming, starting the game again drops the open card and returns to the month's
    // cards.
    screen.start_game();
    QCOMPARE(screen.governance_active_card_index(), -1);
    QVERIFY(s.event_scroll->isHidden());
  }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestGameScreenFrame)
#include "test_game_screen_frame.moc"
