// The phone reading phases with real touch events on a fake Android phone:
// a tap moves on to the choices, a tap on the excerpt goes back, the windows
// on the fake clock, a drag that scrolls and chooses nothing, the backdrop's
// treatment per state, and the help popover's width, placement and closing.
// Pictures of each phase, upright and sideways, with a pane's help open, go
// to reading_shots/.

#include <QAbstractAnimation>
#include <QDir>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/background_mask.h"
#include "screens/game/overlays/help_popover.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "phone_reading.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/elided_label.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui_events.h"

namespace {

using C = GameScreenConstants;

// Plays another platform for one test, the phone again when it ends.
struct PlatformFor {
  PlatformFor(Platform* other, Platform* back) : back_(back) { Platform::set_instance(other); }
  ~PlatformFor() { Platform::set_instance(back_); }
  Platform* back_;
};

QString shot_dir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/reading_shots");
  QDir().mkpath(dir);
  return dir;
}

void drain(int frames = 4) {
  for (int i = 0; i < frames; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
  }
  FrameScheduler::instance().flush();
}

// Ends every running animation (title cards, fades) and the frames after it.
void settle(QWidget& screen) {
  for (int round = 0; round < 8; ++round) {
    for (QAbstractAnimation* a : screen.findChildren<QAbstractAnimation*>())
      if (!a->group() && a->state() == QAbstractAnimation::Running) a->setCurrentTime(a->totalDuration());
    drain(3);
  }
}

QPoint centre_in(QWidget* screen, QWidget* w) { return w->mapTo(screen, w->rect().center()); }

// The middle of what shows of w inside the scroll area's visible part.
QPoint visible_centre(QWidget* screen, QAbstractScrollArea* scroll, QWidget* w) {
  const QRect shown(scroll->viewport()->mapTo(screen, QPoint(0, 0)), scroll->viewport()->size());
  const QRect rect(w->mapTo(screen, QPoint(0, 0)), w->size());
  return shown.intersected(rect).center();
}

const QString kLong = QStringLiteral(
    "县衙后院的槐树落了一地碎叶，老吏抱着一摞旧账进来，说前任留下的亏空比簿上写的还要多出三成。"
    "你翻开第一本，墨迹新旧不一，许多数目被人用朱笔改过，又用墨笔描回去，像是有人一面做账一面心虚。");

}  // namespace

class TestReadingPhases : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::AndroidPhone, {1080, 2400}};
  QPointingDevice* finger_ = nullptr;

  // The first posting's first month, its story card opened: an event with a
  // plain choice, read on the phone held upright.
  std::unique_ptr<GameScreen> open_story(QSize size = {1080, 2400}, bool open_card = true) {
    GameState& state = GameState::instance();
    state.selected_timeline = QStringLiteral("zhaolan");
    if (!state.init_character(QStringLiteral("hanmen"))) return nullptr;
    state.rank_index = 0;
    state.keju_status = QStringLiteral("jinshi");
    test_support::govern(state, 1, 9);
    state.initialize_governance_city(1);
    state.action_points = 2;
    for (int i : {0, 12, 24, 36, 48}) state.set_marker(QStringLiteral("act_transition_shown_%1").arg(i), true);
    auto screen = std::make_unique<GameScreen>();
    test_support::size_to(platform_, *screen, size.width(), size.height());
    screen->start_game();
    settle(*screen);
    if (open_card) open_story_card(*screen);
    return screen;
  }
  static void open_story_card(GameScreen& screen) {
    const TurnStep& shown = screen.flow().shown();
    for (qsizetype i = 0; i < shown.hand.size(); ++i)
      if (shown.hand.at(i).toMap().value(QStringLiteral("type")).toString() == QLatin1String("story")) {
        screen._on_month_card_pressed(int(i));
        break;
      }
    settle(screen);
  }

  void tap(QWidget* screen, QPoint at) {
    QTest::touchEvent(screen, finger_).press(0, at, screen);
    QTest::touchEvent(screen, finger_).release(0, at, screen);
    drain(1);
  }
  // Down at the first point, through the others, the finger kept down.
  void drag_down(QWidget* screen, const QList<QPoint>& path) {
    QTest::touchEvent(screen, finger_).press(0, path.first(), screen);
    for (qsizetype i = 1; i < path.size(); ++i) QTest::touchEvent(screen, finger_).move(0, path.at(i), screen);
  }
  void lift(QWidget* screen, QPoint at) {
    QTest::touchEvent(screen, finger_).release(0, at, screen);
    drain(1);
  }

  // A narrative far longer than the card has room for.
  static void make_long_narrative(GameScreen& screen) {
    QString text;
    for (int i = 0; i < 6; ++i) text += kLong + QStringLiteral("\n");
    screen.scene().narrative_label->setText(text);
    screen._sync_mobile_reading_card_height();
    settle(screen);
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    finger_ = QTest::createTouchDevice();
    platform_.set_data_dir(dir_.path());
    platform_.dpi = 420;
    platform_.set_manual_clock(true);
    Platform::set_instance(&platform_);
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    QVERIFY(test_support::load_real_bundle());
    SaveManager::instance().start_up();
  }
  void cleanup() {
    GameState::instance().reset();
    QFile::remove(SaveManager::instance().autosave_path());
    platform_.set_window_size({1080, 2400});
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // Reading shows the title and the card alone under the veil; a tap on the
  // column brings the chrome, the excerpt and the choices; a tap on the
  // excerpt goes back; a press within 320 ms of that return does nothing.
  void a_tap_continues_and_the_excerpt_goes_back() {
    auto screen = open_story();
    QVERIFY(screen);
    GameScene& s = screen->scene();
    ReadingModeState& r = screen->reading;
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QVERIFY(screen->_is_mobile_event_reading_active());
    QVERIFY(r.mobile_reading_card->isVisible());
    QVERIFY(s.narrative_label->isVisible());
    QVERIFY(!s.top_bar->isVisible());
    QVERIFY(!s.choices_container->isVisible());
    QVERIFY(s.mobile_event_reading_mask->isVisible());
    QCOMPARE(ui::LookEffect::of(s.game_background)->opacity(), 0.2);
    QVERIFY(!r.mobile_continue_button->isHidden());
    QCOMPARE(ui::LookEffect::of(r.mobile_continue_button)->opacity(), 1.0);  // the text fits
    QVERIFY(!r.mobile_choice_narrative_label->text().isEmpty());

    // The centre column's side margin lies outside the reading column.
    tap(screen.get(), s.center_margin->mapTo(screen.get(), QPoint(C::MOBILE_EVENT_IMMERSIVE_SIDE_MARGIN / 2,
                                                                  s.center_margin->height() / 2)));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
    settle(*screen);
    QVERIFY(s.top_bar->isVisible());
    QVERIFY(s.choices_container->isVisible());
    QVERIFY(!r.mobile_reading_card->isVisible());
    QVERIFY(r.mobile_choice_narrative_container->isVisible());
    QVERIFY(!s.mobile_event_reading_mask->isVisible());
    QCOMPARE(ui::LookEffect::of(s.game_background)->opacity(), 1.0);

    tap(screen.get(), centre_in(screen.get(), r.mobile_choice_narrative_container));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    settle(*screen);
    platform_.advance_clock(300);
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    platform_.advance_clock(21);
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));

    // One tap is one press: a tap that moves on where the excerpt then
    // stands does not come back as a second press that goes back again.
    settle(*screen);
    const QPoint excerpt_at = centre_in(screen.get(), r.mobile_choice_narrative_container);
    tap(screen.get(), excerpt_at);
    settle(*screen);
    platform_.advance_clock(400);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    tap(screen.get(), excerpt_at);
    settle(*screen);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
  }

  // While reading, the title and the card stand alone, one column gap apart,
  // centred on the screen; the city block and the attitudes that share the
  // column in a governance month leave no empty gaps behind; the place holds
  // after a return from the choices, and a long narrative fills the column.
  void the_reading_group_is_centred() {
    auto screen = open_story();
    QVERIFY(screen);
    GameScene& s = screen->scene();
    ReadingModeState& r = screen->reading;
    QVERIFY(s.city_stats_bar->parentWidget() == s.event_vbox);
    const auto top_of = [&](QWidget* w) { return w->mapTo(screen.get(), QPoint(0, 0)).y(); };
    const auto check = [&](const char* when) {
      const int title_top = top_of(s.event_scroll->title_group);
      const int title_bottom = title_top + s.event_scroll->title_group->height();
      const int card_top = top_of(r.mobile_reading_card);
      const int card_bottom = card_top + r.mobile_reading_card->height();
      QVERIFY2(card_top - title_bottom == C::MOBILE_EVENT_IMMERSIVE_TITLE_BODY_GAP,
               qPrintable(QStringLiteral("%1: gap %2").arg(when).arg(card_top - title_bottom)));
      QVERIFY2(qAbs(title_top - (screen->height() - card_bottom)) <= 1,
               qPrintable(QStringLiteral("%1: above %2, below %3").arg(when).arg(title_top).arg(screen->height() - card_bottom)));
    };
    check("rendered");
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    settle(*screen);
    platform_.advance_clock(400);
    tap(screen.get(), centre_in(screen.get(), r.mobile_choice_narrative_container));
    settle(*screen);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    check("back from the choices");

    make_long_narrative(*screen);
    QCOMPARE(s.center_margin->box()->contentsMargins().top(), 0);
    QCOMPARE(r.mobile_narrative_scroll->height(),
             int(std::ceil(reading_layout::text_area_budget(screen->height(), s.event_scroll->title_group->height()))));
    check("long");
  }

  // Touch releases: within 12 units of the press a tap, farther none, and any
  // drag between press and release cancels it whatever the distance.
  void tap_rule() {
    struct Case {
      bool active, moved;
      QPointF release;
      bool tap;
    } cases[] = {
        {true, false, {12, 0}, true},   {true, false, {12.5, 0}, false}, {true, false, {7.2, 9.6}, true},
        {true, true, {0, 0}, false},    {false, false, {0, 0}, false},
    };
    for (const Case& c : cases) QCOMPARE(reading_layout::is_tap(c.active, c.moved, {0, 0}, c.release), c.tap);
  }

  // The card's text area: whole up to 36 units over its budget, scrolling
  // past that; never a budget under 120.
  void text_area_sizes() {
    QCOMPARE(reading_layout::text_area_budget(1000, 200), 638.0);
    QCOMPARE(reading_layout::text_area_budget(300, 200), 120.0);
    QCOMPARE(reading_layout::available_height(0, 2400), 2400.0);
    struct Case {
      double content, budget, height;
      bool scrolls;
    } cases[] = {{500, 638, 500, false}, {674, 638, 674, false}, {675, 638, 638, true}, {3000, 120, 120, true}};
    for (const Case& c : cases) {
      const reading_layout::TextArea a = reading_layout::fit_text_area(c.content, c.budget);
      QCOMPARE(a.height, c.height);
      QCOMPARE(a.scrolls, c.scrolls);
    }
    QCOMPARE(reading_layout::card_height(500), 576.0);
    QCOMPARE(reading_layout::centred_top_margin(2000, 200, 576), 569.0);
    QCOMPARE(reading_layout::centred_top_margin(500, 200, 576), 0.0);
  }

  // A long narrative scrolls by a finger drag; the ▾ shows only at its end; a
  // tap inside it never moves on, a press beside it does once at the end.
  void a_long_narrative_scrolls_and_holds_the_continue() {
    auto screen = open_story();
    QVERIFY(screen);
    ReadingModeState& r = screen->reading;
    GameScene& s = screen->scene();
    make_long_narrative(*screen);
    QVERIFY(screen->_mobile_narrative_has_scrollbar());
    QCOMPARE(ui::LookEffect::of(r.mobile_continue_button)->opacity(), 0.0);
    QVERIFY(screen->grab().save(shot_dir() + QStringLiteral("/portrait_reading_long.png")));
    QVERIFY(!r.mobile_continue_button->isEnabled());

    QScrollBar* bar = r.mobile_narrative_scroll->verticalScrollBar();
    const QPoint mid = centre_in(screen.get(), r.mobile_narrative_scroll);
    tap(screen.get(), mid);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));  // not at the end yet
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));

    drag_down(screen.get(), {mid, mid - QPoint(0, 100), mid - QPoint(0, 300)});
    QCOMPARE(bar->value(), 300);
    lift(screen.get(), mid - QPoint(0, 300));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    // To the end and beyond: held at the bottom.
    drag_down(screen.get(), {mid, mid - QPoint(0, 900), mid - QPoint(0, 5000)});
    lift(screen.get(), mid - QPoint(0, 5000));
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(ui::LookEffect::of(r.mobile_continue_button)->opacity(), 1.0);
    platform_.advance_clock(400);
    tap(screen.get(), mid);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));

    // Back in reading, the end is still shown and the ▾ at once.
    platform_.advance_clock(400);
    tap(screen.get(), centre_in(screen.get(), r.mobile_choice_narrative_container));
    settle(*screen);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QCOMPARE(ui::LookEffect::of(r.mobile_continue_button)->opacity(), 1.0);

    // A drag on the empty side of the centre column scrolls the narrative
    // too; the ▾'s own press honours the drag's 250 ms.
    const QPoint side = s.center_margin->mapTo(screen.get(), QPoint(C::MOBILE_EVENT_IMMERSIVE_SIDE_MARGIN / 2, mid.y()));
    platform_.advance_clock(400);
    drag_down(screen.get(), {side, side + QPoint(0, 200)});
    lift(screen.get(), side + QPoint(0, 200));
    QCOMPARE(bar->value(), bar->maximum() - 200);
    drag_down(screen.get(), {side, side - QPoint(0, 400)});
    lift(screen.get(), side - QPoint(0, 400));
    QCOMPARE(bar->value(), bar->maximum());
    screen->_on_mobile_event_continue_pressed();
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    platform_.advance_clock(251);
    screen->_on_mobile_event_continue_pressed();
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));

    // A finger on the ▾ right after a drag is taken by the screen first,
    // which waits for no drag: the narrative is at its end, so it moves on.
    platform_.advance_clock(400);
    tap(screen.get(), centre_in(screen.get(), r.mobile_choice_narrative_container));
    settle(*screen);
    platform_.advance_clock(400);
    drag_down(screen.get(), {side, side - QPoint(0, 100)});
    lift(screen.get(), side - QPoint(0, 100));
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(screen.get(), QString::fromLatin1(C::EVENT_SCROLL_SUPPRESS_KEY)));
    QCOMPARE(ui::LookEffect::of(r.mobile_continue_button)->opacity(), 1.0);
    tap(screen.get(), centre_in(screen.get(), r.mobile_continue_button));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
  }

  // In a browser page taller than wide a left mouse press moves on and one on
  // the excerpt goes back, through the screen's own input handler.
  void web_mouse_presses_move_between_phases() {
    FakePlatform web(FakePlatform::Kind::Web, {900, 1600});
    web.browser_inner = QSize(900, 1600);
    web.set_data_dir(dir_.path());
    web.set_manual_clock(true);
    PlatformFor use(&web, &platform_);
    auto screen = open_story({900, 1600});
    QVERIFY(screen);
    GameScene& s = screen->scene();
    QWindow* window = screen->windowHandle();
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre_in(screen.get(), s.event_title_label));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
    settle(*screen);
    QTest::mouseClick(window, Qt::RightButton, {}, centre_in(screen.get(), screen->reading.mobile_choice_narrative_container));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre_in(screen.get(), screen->reading.mobile_choice_narrative_container));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
  }

  // Before a relocation nothing of the event stays, and the next one reads first.
  void the_centre_is_cleared_for_a_relocation() {
    auto screen = open_story();
    QVERIFY(screen);
    GameScene& s = screen->scene();
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
    screen->_prepare_act_transition_surface();
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QVERIFY(s.event_scroll->isHidden());
    QVERIFY(s.choices_container->isHidden());
    QVERIFY(s.result_panel->isHidden());
    QVERIFY(!s.next_button->isVisible());
    screen->_render_event_inner();
    QVERIFY(!s.event_scroll->isHidden());
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QVERIFY(!s.choices_container->isVisible());
  }

  // A drag that starts on a choice scrolls the event column and chooses
  // nothing, even when the finger rests longer than the window before it
  // lifts; a tap once the window has passed chooses.
  void a_drag_on_a_choice_scrolls_and_chooses_nothing() {
    auto screen = open_story({1080, 1500});
    QVERIFY(screen);
    GameScene& s = screen->scene();
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    settle(*screen);
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
    QScrollBar* bar = s.event_scroll->verticalScrollBar();
    QVERIFY2(bar->maximum() > 60, qPrintable(QString::number(bar->maximum())));
    ui::StyledButton* choice = s.choices_container->buttons().first();
    s.event_scroll->ensureWidgetVisible(choice, 0, 0);
    const int start = bar->value();
    QVERIFY(start >= 40);
    const QPoint at = visible_centre(screen.get(), s.event_scroll, choice);
    drag_down(screen.get(), {at, at + QPoint(0, 20), at + QPoint(0, 40)});
    QCOMPARE(bar->value(), start - 40);
    platform_.advance_clock(400);  // the finger rests past the window
    lift(screen.get(), at + QPoint(0, 40));
    QVERIFY(s.result_panel->isHidden());
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));

    // Within 250 ms of a drag a press chooses nothing either.
    const QPoint again = visible_centre(screen.get(), s.event_scroll, choice);
    drag_down(screen.get(), {again, again - QPoint(0, 20)});
    lift(screen.get(), again - QPoint(0, 20));
    platform_.advance_clock(100);
    tap(screen.get(), visible_centre(screen.get(), s.event_scroll, choice));
    QVERIFY(s.result_panel->isHidden());
    platform_.advance_clock(200);
    tap(screen.get(), visible_centre(screen.get(), s.event_scroll, choice));
    settle(*screen);
    QVERIFY(!s.result_panel->isHidden());
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("result"));
  }

  // On the upright month overview a drag that starts on a card, or on the
  // empty side of the centre column, scrolls the overview and plays no card;
  // a press within 250 ms of the drag plays none either, a later one does.
  void a_drag_on_a_month_card_scrolls_the_overview() {
    auto screen = open_story({1080, 1300}, false);
    QVERIFY(screen);
    GameScene& s = screen->scene();
    QScrollBar* bar = s.governance_scroll->verticalScrollBar();
    QVERIFY2(bar->maximum() > 200, qPrintable(QString::number(bar->maximum())));
    ui::StyledButton* card = s.governance_scroll->card_buttons().first();
    s.governance_scroll->ensureWidgetVisible(card, 0, 0);
    const int start = bar->value();
    QVERIFY(start >= 60);
    const QPoint at = visible_centre(screen.get(), s.governance_scroll, card);
    drag_down(screen.get(), {at, at + QPoint(0, 30), at + QPoint(0, 60)});
    QCOMPARE(bar->value(), start - 60);
    platform_.advance_clock(400);
    lift(screen.get(), at + QPoint(0, 60));
    settle(*screen);
    QCOMPARE(screen->governance_active_card_index(), -1);

    const QPoint side = s.center_margin->mapTo(screen.get(), QPoint(C::MOBILE_CONTENT_SIDE_MARGIN / 2, s.center_margin->height() / 2));
    drag_down(screen.get(), {side, side - QPoint(0, 40)});
    lift(screen.get(), side - QPoint(0, 40));
    QCOMPARE(bar->value(), start - 20);
    platform_.advance_clock(100);
    tap(screen.get(), visible_centre(screen.get(), s.governance_scroll, card));
    settle(*screen);
    QCOMPARE(screen->governance_active_card_index(), -1);
    platform_.advance_clock(200);
    tap(screen.get(), visible_centre(screen.get(), s.governance_scroll, card));
    settle(*screen);
    QVERIFY(screen->governance_active_card_index() >= 0);
  }

  // The tree pass connects an element once however often it runs: a drag
  // moves the column by its own distance, not twice.
  void the_tree_pass_connects_once() {
    auto screen = open_story({1080, 1500});
    QVERIFY(screen);
    GameScene& s = screen->scene();
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    settle(*screen);
    for (int i = 0; i < 3; ++i)
      screen->_connect_scroll_drag_forwarders_recursive(s.choices_container, screen->touch_drag.event);
    ui::StyledButton* choice = s.choices_container->buttons().first();
    s.event_scroll->ensureWidgetVisible(choice, 0, 0);
    const int start = s.event_scroll->verticalScrollBar()->value();
    const QPoint at = visible_centre(screen.get(), s.event_scroll, choice);
    drag_down(screen.get(), {at, at + QPoint(0, 30)});
    lift(screen.get(), at + QPoint(0, 30));
    QCOMPARE(s.event_scroll->verticalScrollBar()->value(), start - 30);
  }

  // The situation pane scrolls by a drag that starts on any of its rows,
  // rebuilt by each refresh; a press there waits for no window.
  void the_situation_pane_scrolls_from_its_rows() {
    FakePlatform desktop(FakePlatform::Kind::Desktop, {1280, 480});
    desktop.set_data_dir(dir_.path());
    desktop.set_manual_clock(true);
    PlatformFor use(&desktop, &platform_);
    auto screen = open_story({1280, 480});
    QVERIFY(screen);
    GameScene& s = screen->scene();
    screen->_refresh_panels();
    settle(*screen);
    QScrollBar* bar = s.jushi_scroll->verticalScrollBar();
    QVERIFY2(bar->maximum() >= 60, qPrintable(QString::number(bar->maximum())));
    QWidget* row = s.attitudes_container->findChild<QWidget*>(QStringLiteral("AttitudeWrapper_shengjuan"));
    QVERIFY(row);
    s.jushi_scroll->ensureWidgetVisible(row, 0, 0);
    const int start = bar->value();
    const QPoint at = visible_centre(screen.get(), s.jushi_scroll, row);
    drag_down(screen.get(), {at, at - QPoint(0, 30)});
    lift(screen.get(), at - QPoint(0, 30));
    QCOMPARE(bar->value(), start + 30);
    QVERIFY(!ui::NativeMobileTouchScroll::should_suppress_press(screen.get(), QString::fromLatin1(C::EVENT_SCROLL_SUPPRESS_KEY)));
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(screen.get(), QString::fromLatin1(C::JUSHI_SCROLL_SUPPRESS_KEY)));
  }

  // The backdrop per state: reading, the choices, the overview; and the
  // desktop layout always the fourth row without the veil.
  void background_treatment_follows_the_state() {
    using T = background_mask::Treatment;
    QCOMPARE(background_mask::treatment_for(true, false, true), T::Reading);
    QCOMPARE(background_mask::treatment_for(false, true, true), T::GovernanceOverview);
    QCOMPARE(background_mask::treatment_for(false, false, true), T::PhonePortrait);
    QCOMPARE(background_mask::treatment_for(false, false, false), T::Other);
    QCOMPARE(background_mask::stops(T::PhonePortrait).at(1).first, 0.3);
    QCOMPARE(background_mask::stops(T::GovernanceOverview).at(1).first, 0.44);
    QCOMPARE(background_mask::stops(T::Other).at(1).first, 0.48);

    auto screen = open_story();
    QVERIFY(screen);
    GameScene& s = screen->scene();
    const auto opacity_at = [&](int i) { return background_mask::gradient_of(s.game_overlay).at(i).second.alphaF(); };
    QCOMPARE(opacity_at(2), 0.0);
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    settle(*screen);
    QVERIFY(qAbs(opacity_at(1) - 0.96) < 0.01);
    QVERIFY(!s.mobile_governance_background_mask->isVisible());

    // Sideways on a desktop window: the fourth row, no veil, full backdrop.
    FakePlatform desktop(FakePlatform::Kind::Desktop, {1600, 900});
    desktop.set_data_dir(dir_.path());
    PlatformFor use(&desktop, &platform_);
    screen->resize(1600, 900);
    screen->_apply_responsive_layout();
    settle(*screen);
    QVERIFY(qAbs(opacity_at(1) - 0.86) < 0.01);
    QVERIFY(!s.mobile_event_reading_mask->isVisible());
    QVERIFY(s.choices_container->isVisible());
    QVERIFY(s.narrative_label->isVisible());
    QCOMPARE(ui::LookEffect::of(s.game_background)->opacity(), 1.0);
  }

  void popover_width_and_placement() {
    QCOMPARE(help_popover::width(false, 1080), 360.0);
    QCOMPARE(help_popover::width(true, 1080), 777.6);
    QCOMPARE(help_popover::width(true, 600), 680.0);
    QCOMPARE(help_popover::width(true, 2000), 900.0);
    struct Case {
      const char* what;
      bool portrait;
      QRectF button;
      QPointF at;
    } cases[] = {
        // Phone, 800 × 300 panel in 1080 × 2400.
        {"centred below", true, {500, 400, 40, 40}, {120, 450}},
        {"near the left edge", true, {0, 400, 40, 40}, {16, 450}},
        {"near the right edge", true, {1040, 400, 40, 40}, {264, 450}},
        {"near the bottom: above", true, {500, 2300, 40, 40}, {120, 1990}},
        {"no room above either: below", true, {500, 310, 40, 2080}, {120, 2400}},
        // Desktop, 360 × 300 in 1600 × 900.
        {"right of the button", false, {100, 100, 20, 20}, {128, 100}},
        {"near the right edge: left", false, {1400, 100, 20, 20}, {1032, 100}},
        {"near the bottom: pushed up", false, {100, 800, 20, 20}, {128, 590}},
    };
    for (const Case& c : cases) {
      const QSizeF panel = c.portrait ? QSizeF(800, 300) : QSizeF(360, 300);
      const QSizeF viewport = c.portrait ? QSizeF(1080, 2400) : QSizeF(1600, 900);
      QCOMPARE(help_popover::place(panel, c.button, viewport, c.portrait), c.at);
    }
  }

  // The month overview upright keeps the chrome and the overview's backdrop
  // whatever the phase, with no ▾ and no excerpt; the card it opens is read
  // first, under the veil.
  void the_month_overview_is_never_read() {
    auto screen = open_story({1080, 2400}, false);
    QVERIFY(screen);
    GameScene& s = screen->scene();
    ReadingModeState& r = screen->reading;
    const auto opacity_at = [&](int i) { return background_mask::gradient_of(s.game_overlay).at(i).second.alphaF(); };
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QVERIFY(!screen->_is_mobile_event_reading_active());
    QVERIFY(s.top_bar->isVisible());
    QVERIFY(s.mobile_bottom_tabs->isVisible());
    QVERIFY(r.mobile_continue_button->isHidden());
    QVERIFY(r.mobile_choice_narrative_container->isHidden());
    QVERIFY(!s.mobile_event_reading_mask->isVisible());
    QVERIFY(!s.mobile_governance_background_mask->isVisible());
    QVERIFY(qAbs(opacity_at(1) - 0.86) < 0.01 && background_mask::gradient_of(s.game_overlay).at(1).first == 0.44);
    QCOMPARE(ui::LookEffect::of(s.game_background)->opacity(), 1.0);

    open_story_card(*screen);
    QVERIFY(screen->_is_mobile_event_reading_active());
    QVERIFY(!s.top_bar->isVisible());
    QVERIFY(s.mobile_event_reading_mask->isVisible());
    QCOMPARE(opacity_at(1), 0.0);
    QCOMPARE(ui::LookEffect::of(s.game_background)->opacity(), 0.2);
  }

  // The popover opens a frame later beside its button, as wide as the layout
  // asks and as tall as its text; a press on its own text closes it; a
  // second one replaces the first; a change of phase closes it.
  void help_popover_on_the_screen() {
    auto screen = open_story();
    QVERIFY(screen);
    GameScene& s = screen->scene();
    tap(screen.get(), centre_in(screen.get(), s.event_title_label));
    settle(*screen);
    QWidget* anchor = s.choices_container->buttons().last();
    QString text;
    for (int i = 0; i < 4; ++i) text += kLong;
    screen->_show_help_overlay(anchor, QStringLiteral("人 物 介 绍"), text);
    auto* popover = screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME));
    QVERIFY(popover);
    QVERIFY(!popover->panel()->isVisible());
    drain(2);
    QVERIFY(popover->panel()->isVisible());
    QCOMPARE(popover->panel()->width(), 778);
    QVERIFY(popover->panel()->height() >= popover->body_label()->heightForWidth(popover->body_label()->width()));
    QVERIFY(popover->body_label()->height() > 4 * popover->body_label()->fontMetrics().height());
    QVERIFY(!popover->body_label()->is_elided());
    QVERIFY(screen->grab().save(shot_dir() + QStringLiteral("/portrait_help_long.png")));

    screen->_show_help_overlay(anchor, QStringLiteral("个 人 禀 赋"), QStringLiteral("一行"));
    drain(2);
    QCOMPARE(screen->findChildren<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME)).size(), 1);
    popover = screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME));
    tap(screen.get(), centre_in(screen.get(), popover->body_label()));
    QVERIFY(!screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME)));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));  // the press acted on nothing else

    // Open during the choices, gone with the return to reading.
    screen->_show_help_overlay(anchor, QStringLiteral("个 人 禀 赋"), QStringLiteral("一行"));
    drain(2);
    tap(screen.get(), centre_in(screen.get(), screen->reading.mobile_choice_narrative_container));
    QCOMPARE(screen->mobile_event_phase, QStringLiteral("reading"));
    QVERIFY(!screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME)));
  }

  // The stats and attitudes titles carry a "?" that opens their popover.
  void help_buttons_open_their_popover() {
    FakePlatform desktop(FakePlatform::Kind::Desktop, {1600, 900});
    desktop.set_data_dir(dir_.path());
    PlatformFor use(&desktop, &platform_);
    auto screen = open_story({1600, 900});
    QVERIFY(screen);
    for (const char* name : {"StatsHelpButton", "AttitudesHelpButton"}) {
      auto* button = screen->findChild<ui::StyledButton*>(QString::fromLatin1(name));
      QVERIFY2(button, name);
      QTest::mouseClick(button, Qt::LeftButton);
      drain(2);
      auto* popover = screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME));
      QVERIFY(popover);
      QCOMPARE(popover->panel()->width(), 360);
      QCOMPARE(popover->title_label()->text(),
               QString::fromLatin1(name) == QLatin1String("StatsHelpButton") ? QStringLiteral("个 人 禀 赋")
                                                                              : QStringLiteral("诸 方 态 度"));
      popover->close();
    }
  }

  // Upright, the result's next button stands wholly in the event column's
  // view once the result has settled: the attitude strip rebuilt with the
  // result grows its nested boxes for some frames after the scroll.
  void the_next_button_is_in_view_once_the_result_settles() {
    FakePlatform desktop(FakePlatform::Kind::Desktop, {720, 1280});
    desktop.set_data_dir(dir_.path());
    desktop.set_manual_clock(true);
    for (FakePlatform* platform : {&platform_, &desktop}) {
      PlatformFor use(platform, &platform_);
      auto screen = open_story(platform == &desktop ? QSize(720, 1280) : QSize(1080, 2400));
      QVERIFY(screen);
      QVERIFY(screen->_is_mobile_portrait());
      GameScene& s = screen->scene();
      test_support::read_narrative_to_end(*screen);
      screen->_try_continue_from_mobile_reading_tap();
      settle(*screen);
      QCOMPARE(screen->mobile_event_phase, QStringLiteral("choice"));
      platform->advance_clock(400);
      QTest::mouseClick(s.choices_container->buttons().last(), Qt::LeftButton);
      QVERIFY(!s.result_panel->isHidden());
      drain(20);
      settle(*screen);
      QWidget* view = s.event_scroll->viewport();
      QScrollBar* bar = s.event_scroll->verticalScrollBar();
      const QRect button(s.next_button->mapTo(view, QPoint(0, 0)), s.next_button->size());
      QVERIFY2(bar->maximum() > 0, "the result must reach below the view for this test to say anything");
      QVERIFY2(view->rect().contains(button),
               qPrintable(QStringLiteral("%1: button %2..%3 in a view %4 high, scrolled %5 of %6")
                              .arg(platform == &desktop ? QStringLiteral("desktop") : QStringLiteral("phone"))
                              .arg(button.top()).arg(button.bottom()).arg(view->height()).arg(bar->value())
                              .arg(bar->maximum())));
    }
  }

  // Each phase, upright and sideways, grabbed to look at.
  void shots_of_each_phase() {
    for (const QSize size : {QSize(1080, 2400), QSize(2400, 1080)}) {
      const QString layout = size.width() < size.height() ? QStringLiteral("portrait") : QStringLiteral("landscape");
      auto screen = open_story(size);
      QVERIFY(screen);
      GameScene& s = screen->scene();
      settle(*screen);
      QVERIFY(screen->grab().save(shot_dir() + QStringLiteral("/%1_reading.png").arg(layout)));
      if (layout == QLatin1String("portrait")) {
        tap(screen.get(), centre_in(screen.get(), s.event_title_label));
        settle(*screen);
        QVERIFY(screen->grab().save(shot_dir() + QStringLiteral("/%1_choice.png").arg(layout)));
      }
      // A finger on the "?" of a pane title: upright the attitudes stand in
      // the event column, sideways both titles head the left panel.
      auto* help = screen->findChild<ui::StyledButton*>(
          layout == QLatin1String("portrait") ? QStringLiteral("AttitudesHelpButton") : QStringLiteral("StatsHelpButton"));
      QVERIFY(help && help->isVisible());
      tap(screen.get(), centre_in(screen.get(), help));
      drain(2);
      auto* popover = screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME));
      QVERIFY(popover && popover->panel()->isVisible());
      QVERIFY(screen->rect().contains(popover->panel()->geometry()));
      QVERIFY(screen->grab().save(shot_dir() + QStringLiteral("/%1_help.png").arg(layout)));
      tap(screen.get(), centre_in(screen.get(), popover->panel()));
      settle(*screen);
      QVERIFY(!screen->findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME)));
      platform_.advance_clock(400);
      QTest::mouseClick(s.choices_container->buttons().last(), Qt::LeftButton);
      settle(*screen);
      QVERIFY(!s.result_panel->isHidden());
      QVERIFY(screen->grab().save(shot_dir() + QStringLiteral("/%1_result.png").arg(layout)));
      if (layout == QLatin1String("portrait")) {
        // The excerpt shows with the result, and a press on it does nothing.
        QVERIFY(screen->reading.mobile_choice_narrative_container->isVisible());
        tap(screen.get(), centre_in(screen.get(), screen->reading.mobile_choice_narrative_container));
        QCOMPARE(screen->mobile_event_phase, QStringLiteral("result"));
      }
      GameState::instance().reset();
    }
  }
};

QTEST_MAIN(TestReadingPhases)
#include "test_reading_phases.moc"
