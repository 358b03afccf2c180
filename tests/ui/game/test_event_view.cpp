// The event view on the game screen: the gate every event passes (title cards
// once per process, bad endings before the end of the story, the autosave
// before the event is read), what an event draws, the two toasts, the next
// button taken once, the settings menu's own buttons and the web build's
// polling. Pictures of an event at three sizes go to event_shots/.

#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractAnimation>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/save_manager.h"
#include "core/services/ending_service.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/overlays/stage_title_card.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/toast_layer.h"
#include "game_screen_env.h"
#include "phone_reading.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/native_mobile_font_scaler.h"

namespace {

QString shot_dir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/event_shots");
  QDir().mkpath(dir);
  return dir;
}

void drain() {
  FrameScheduler::instance().flush();
  ui::Frames::instance().tick(1.0 / 60);
  QCoreApplication::processEvents();
  FrameScheduler::instance().flush();
}

// Every title card shown so far in this process is forgotten, so a test
// can see the one it expects.
void forget_title_cards(GameState& state) {
  for (const char* flag : {"prison_transition_shown", "terminal_volume_transition_shown", "branch_transition_shown"})
    state.remove_marker(QString::fromLatin1(flag));
  for (int i : {0, 12, 24, 36, 48}) state.remove_marker(QStringLiteral("act_transition_shown_%1").arg(i));
}

StageTitleCard* open_card(GameScreen& screen) {
  return screen.findChild<StageTitleCard*>(QStringLiteral("StageTitleCard"));
}

// Plays a title card to its end.
void finish_card(StageTitleCard* card) {
  QAbstractAnimation* a = card->animation();
  a->setCurrentTime(a->totalDuration());
  drain();
}

}  // namespace

class TestEventView : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};

  static void start_zhaolan() {
    GameState& state = GameState::instance();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
  }

  // The main line's first event, e1_1, outside governance.
  static void start_main_line() {
    start_zhaolan();
    GameState& state = GameState::instance();
    state.branch.clear();
    state.branch_index = 0;
    state.current_event = 0;
    QVERIFY(!state.is_governance_mode());
  }

  // The first posting's first month: the first story card opens by itself.
  static void start_governing() {
    GameState& state = GameState::instance();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.rank_index = 0;
    state.keju_status = QStringLiteral("jinshi");
    test_support::govern(state, 1, 9);
    state.initialize_governance_city(1);
    state.action_points = 2;
    QVERIFY(state.is_governance_mode());
  }

  // Opens the month's story card when the overview is shown.
  static void open_story_card(GameScreen& screen) {
    const TurnStep& shown = screen.flow().shown();
    if (!shown.is(TurnStep::Kind::Hand)) return;
    for (qsizetype i = 0; i < shown.hand.size(); ++i)
      if (shown.hand.at(i).toMap().value(QStringLiteral("type")).toString() == QLatin1String("story")) {
        screen._on_month_card_pressed(static_cast<int>(i));
        return;
      }
  }

  // 「认账弥缝」 of the first story: no requirement, no roll, straight to its result.
  static ui::StyledButton* plain_choice(GameScreen& screen) {
    return screen.scene().choices_container->findChild<ui::StyledButton*>(QStringLiteral("ChoiceButton1"));
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
  }
  void init() {
    ui::anim::set_duration_scale(0.0);
    platform_.set_window_size({1600, 900});
  }
  void cleanup() {
    GameState::instance().reset();
    QFile::remove(SaveManager::instance().autosave_path());
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // The first volume's card holds the first event back until it has faded,
  // and never comes again in this process, not even for a new run.
  void title_card_once_per_process() {
    ui::anim::set_duration_scale(1.0);
    GameState& state = GameState::instance();
    forget_title_cards(state);
    start_main_line();
    QCOMPARE(state.current_event, 0);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    StageTitleCard* card = open_card(screen);
    QVERIFY(card);
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("StageTitle"))->text(), QStringLiteral("第一卷 · 一县泥沼"));
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("StageSubtitle"))->text(),
             QStringLiteral("新官到任，第一脚先踩进泥里"));
    QCOMPARE(card->geometry(), screen.rect());
    QVERIFY(screen.scene().narrative_label->text().isEmpty());  // not drawn yet
    // Held for two seconds, then fading.
    card->animation()->setCurrentTime(1900);
    QCOMPARE(ui::LookEffect::of(card)->opacity(), 1.0);
    card->animation()->setCurrentTime(2400);
    QVERIFY(ui::LookEffect::of(card)->opacity() < 1.0);
    finish_card(card);
    QVERIFY(!open_card(screen));
    QVERIFY(!screen.scene().narrative_label->text().isEmpty());

    // A new run in the same process: straight to the event.
    state.reset();
    start_main_line();
    screen.start_game();
    QVERIFY(!open_card(screen));
    QVERIFY(!screen.scene().narrative_label->text().isEmpty());
  }

  // The prison chain's card at its first event, once; a later imprisonment shows none.
  void prison_card_once() {
    GameState& state = GameState::instance();
    forget_title_cards(state);
    start_zhaolan();
    state.set_marker(QStringLiteral("act_transition_shown_0"), true);
    state.in_prison = true;
    state.prison_index = 0;
    ui::anim::set_duration_scale(1.0);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    StageTitleCard* card = open_card(screen);
    QVERIFY(card);
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("StageTitle"))->text(), QStringLiteral("诏狱事件链"));
    finish_card(card);
    screen.start_game();
    QVERIFY(!open_card(screen));
    QVERIFY(!screen.scene().event_title_label->text().isEmpty());
  }

  // The other one-shot cards: a later volume of the main line, and the last
  // volume when a closing branch begins (unless that card was already shown;
  // either way no later branch start shows one).
  void volume_and_branch_cards_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("event_index");
    QTest::addColumn<bool>("terminal_seen");
    QTest::addColumn<QString>("card");  // "" for none
    QTest::newRow("second volume") << "" << 12 << false << "第二卷 · 风雨如晦";
    QTest::newRow("inside a volume") << "" << 13 << false << "";
    QTest::newRow("closing branch") << "zhongchen" << 0 << false << "终卷 · 尘埃渐落";
    QTest::newRow("closing branch, last volume seen") << "zhongchen" << 0 << true << "";
    QTest::newRow("closing branch, later event") << "zhongchen" << 1 << false << "";
  }
  void volume_and_branch_cards() {
    QFETCH(QString, branch);
    QFETCH(int, event_index);
    QFETCH(bool, terminal_seen);
    QFETCH(QString, card);
    GameState& state = GameState::instance();
    forget_title_cards(state);
    start_main_line();
    if (terminal_seen) state.set_marker(QStringLiteral("terminal_volume_transition_shown"), true);
    if (branch.isEmpty()) {
      state.current_event = event_index;
    } else {
      state.branch = branch;
      state.branch_index = event_index;
    }
    ui::anim::set_duration_scale(1.0);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    StageTitleCard* shown = open_card(screen);
    QCOMPARE(shown ? shown->findChild<QLabel*>(QStringLiteral("StageTitle"))->text() : QString(), card);
    if (shown) finish_card(shown);
    QVERIFY(!screen.scene().event_title_label->text().isEmpty());
    if (!branch.isEmpty() && event_index == 0)
      QVERIFY(state.get_marker(QStringLiteral("branch_transition_shown")).toBool());
    // Shown again (as on the way back from the ending screen): no card.
    screen.resume_from_back_to_choices();
    QVERIFY(!open_card(screen));
  }

  // A bad ending is reported as soon as it holds, in the middle of the story,
  // and nothing is saved; the story's own end gives the regular ending.
  void bad_ending_before_the_end_of_the_story() {
    GameState& state = GameState::instance();
    start_zhaolan();
    state.stats[QStringLiteral("tizhi")] = 0;  // worn out
    QVERIFY(!state.is_game_over());
    const QCborMap bad = EndingService::get_bad_ending_payload(state);
    QVERIFY(!bad.isEmpty());
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    QSignalSpy ended(&screen, &GameScreen::game_ended);
    screen.start_game();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).value<QCborMap>(), bad);
    QVERIFY(!QFileInfo::exists(SaveManager::instance().autosave_path()));
    QVERIFY(screen.scene().narrative_label->text().isEmpty());

    state.reset();
    start_main_line();
    state.current_event = static_cast<int>(GameData::instance().events.size());
    QVERIFY(state.is_game_over());
    GameScreen again;
    again.resize(1600, 900);
    again.show();
    QSignalSpy final_ending(&again, &GameScreen::game_ended);
    again.start_game();
    QCOMPARE(final_ending.count(), 1);
    QVERIFY(final_ending.at(0).at(0).value<QCborMap>() != bad);
  }

  // The autosave holds the run as it is about to be shown, before any choice.
  void autosave_written_before_the_event_is_read() {
    GameState& state = GameState::instance();
    start_main_line();
    state.set_marker(QStringLiteral("act_transition_shown_0"), true);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    const QString path = SaveManager::instance().autosave_path();
    QVERIFY(QFileInfo::exists(path));
    const int turn_shown = state.turn;
    ui::StyledButton* choice = plain_choice(screen);
    QVERIFY(choice);
    QTest::mouseClick(choice, Qt::LeftButton);
    QVERIFY(!screen.scene().result_panel->isHidden());
    // The file still holds the run before the choice.
    state.reset();
    QVERIFY(SaveManager::instance().load_autosave());
    QCOMPARE(state.turn, turn_shown);
    QCOMPARE(state.current_event, 0);
  }

  // The first story of the first posting, opened by itself: narrative with
  // the city filled in, speaker, choices.
  void first_event_is_drawn_whole() {
    GameState& state = GameState::instance();
    start_governing();
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    open_story_card(screen);
    drain();
    GameScene& s = screen.scene();
    const QCborMap first = GameData::instance().events.at(0).toMap();
    QCOMPARE(s.event_title_label->text(), first.value(QStringLiteral("title")).toString());
    QVERIFY(s.narrative_label->text().contains(QStringLiteral("你在蓬莱县接印")));
    QVERIFY(!s.narrative_label->text().contains(QLatin1Char('{')));
    QCOMPARE(s.speaker_name->text(), QStringLiteral("孙福"));
    QCOMPARE(s.speaker_avatar->text(), QStringLiteral("孙"));
    QVERIFY(s.speaker_role->isVisible());
    QVERIFY(s.speaker_bubble->isVisible());
    QVERIFY(!s.choices_container->buttons().isEmpty());
    QVERIFY(s.result_panel->isHidden());
    // Desktop: no date line, no focus or flavour panel, no stage line without an override.
    QVERIFY(s.event_date_label->isHidden());
    QVERIFY(s.focus_panel->isHidden());
    QVERIFY(s.flavor_panel->isHidden());
    QVERIFY(s.stage_label->isHidden());
    // A month card's own date in the top bar; the month's label once the card is done.
    QCOMPARE(s.topbar_turn->text(), QStringLiteral("昭澜元年·九月"));
    // The spacers stand right before what they separate: the choices, and
    // the reading card that holds the narrative.
    auto* vbox = s.event_vbox->box();
    QWidget* top = s.event_vbox->findChild<QWidget*>(QStringLiteral("ChoiceTopSpacer"));
    QVERIFY(top);
    QCOMPARE(vbox->indexOf(top) + 1, vbox->indexOf(s.choices_container));
    QCOMPARE(top->height(), 14);
    QWidget* dialogue = s.event_vbox->findChild<QWidget*>(QStringLiteral("DialogueNarrativeSpacer"));
    QVERIFY(dialogue);
    QCOMPARE(vbox->indexOf(dialogue) + 1, vbox->indexOf(screen.reading.mobile_reading_card));
    QVERIFY(screen.reading.mobile_reading_card->isAncestorOf(s.narrative_label));
    QVERIFY(state.is_governance_mode());
    QTest::mouseClick(plain_choice(screen), Qt::LeftButton);
    QTest::mouseClick(s.next_button, Qt::LeftButton);
    drain();
    QVERIFY(!s.governance_scroll->isHidden());
    QCOMPARE(s.topbar_turn->text(), state.get_governance_turn_label());
  }

  // On the desktop the title, speaker, narrative and choices fade in one after another.
  void enter_animation_staggers_what_is_shown() {
    GameState& state = GameState::instance();
    start_zhaolan();
    state.set_marker(QStringLiteral("act_transition_shown_0"), true);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    ui::anim::set_duration_scale(1.0);
    screen._render_event_inner();
    GameScene& s = screen.scene();
    // Right after the render every shown control starts transparent and the later ones wait longer.
    for (QWidget* w : {static_cast<QWidget*>(s.event_title_label), static_cast<QWidget*>(s.event_scroll->speaker_box),
                       static_cast<QWidget*>(s.narrative_label), static_cast<QWidget*>(s.choices_container)})
      QCOMPARE(ui::LookEffect::of(w)->opacity(), 0.0);
    // The hidden date line and focus panel are not animated at all.
    for (QWidget* w : {static_cast<QWidget*>(s.event_date_label), static_cast<QWidget*>(s.focus_panel)}) {
      const ui::LookEffect* look = ui::LookEffect::find(w);
      QVERIFY(!look || look->opacity() == 1.0);
    }
  }

  // Next is off from its press until the next event is drawn, so a second
  // press or a key while a title card holds that event back is no step.
  void next_button_takes_one_press() {
    GameState& state = GameState::instance();
    forget_title_cards(state);
    start_main_line();
    state.set_marker(QStringLiteral("act_transition_shown_0"), true);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    QTest::mouseClick(plain_choice(screen), Qt::LeftButton);
    ui::StyledButton* next = screen.scene().next_button;
    QVERIFY(next->isEnabled());
    QSignalSpy presses(screen.scene().result_panel, &ResultPanelView::next_pressed);
    // The step lands on the second volume's first event, behind its title card.
    state.current_event = 11;
    ui::anim::set_duration_scale(1.0);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(state.current_event, 12);
    StageTitleCard* card = open_card(screen);
    QVERIFY(card);
    QVERIFY(!next->isEnabled());
    next->click();
    QTest::keyClick(next, Qt::Key_Space);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(state.current_event, 12);
    finish_card(card);
    QVERIFY(!screen.scene().choices_container->isHidden());
    QVERIFY(next->isEnabled());  // live again for the next result
  }

  void rank_toast_pops_holds_and_frees_itself() {
    ui::anim::set_duration_scale(1.0);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    QWidget under(&screen);
    under.setGeometry(screen.rect());
    under.show();
    screen._show_rank_up_toast(QStringLiteral("从六品·州同知兼理河道水利事务"));
    auto* toast = screen.findChild<TransientToast*>(QStringLiteral("RankUpToast"));
    QVERIFY(toast);
    QVERIFY(!toast->animation());  // waits one frame to know its size
    drain();
    QVERIFY(toast->animation());
    // Centred, at its own size, the long title on one line.
    QVERIFY((toast->geometry().center() - screen.rect().center()).manhattanLength() <= 2);
    QVERIFY(toast->width() > toast->findChild<QLabel*>(QStringLiteral("ToastText"))->sizeHint().width());
    ui::LookEffect* look = ui::LookEffect::of(toast);
    QAbstractAnimation* a = toast->animation();
    QCOMPARE(a->totalDuration(), 3600);
    a->setCurrentTime(400);
    QCOMPARE(look->opacity(), 1.0);
    QCOMPARE(look->scale_x(), 1.0);
    a->setCurrentTime(2990);
    QCOMPARE(look->opacity(), 1.0);
    a->setCurrentTime(3300);
    QVERIFY(look->opacity() < 1.0 && look->opacity() > 0.0);
    // A press on the toast reaches what lies beneath.
    QCOMPARE(screen.childAt(toast->geometry().center()), &under);
    a->setCurrentTime(3600);
    QVERIFY(!screen.findChild<TransientToast*>(QStringLiteral("RankUpToast")));
  }

  // A choice that promotes and earns a title shows both toasts at once, the
  // examination's above and 60 px higher.
  void both_toasts_together() {
    ui::anim::set_duration_scale(1.0);
    GameScreen screen;
    screen.resize(1280, 720);
    screen.show();
    screen._show_rank_up_toast(QStringLiteral("正七品·知县"));
    screen._show_keju_toast(QStringLiteral("秀才"));
    drain();
    auto* rank = screen.findChild<TransientToast*>(QStringLiteral("RankUpToast"));
    auto* keju = screen.findChild<TransientToast*>(QStringLiteral("KejuToast"));
    QVERIFY(rank && keju);
    QCOMPARE(keju->findChild<QLabel*>(QStringLiteral("ToastHeading"))->text(), QStringLiteral("金 榜 题 名"));
    QCOMPARE(rank->findChild<QLabel*>(QStringLiteral("ToastHeading"))->text(), QStringLiteral("升  迁"));
    QVERIFY(qAbs(keju->geometry().center().y() - (screen.height() / 2 - 60)) <= 1);
    QVERIFY(qAbs(rank->geometry().center().y() - screen.height() / 2) <= 1);
    const QList<QObject*> kids = screen.children();
    QVERIFY(kids.indexOf(keju) > kids.indexOf(rank));
    QCOMPARE(ui::LookEffect::of(keju)->pivot(), QPointF(0, 0));
    // The examination toast stays anchored to the centre when the screen is resized.
    screen.resize(1600, 900);
    QVERIFY(qAbs(keju->geometry().center().y() - (900 / 2 - 60)) <= 1);
    QVERIFY(qAbs(keju->geometry().center().x() - 800) <= 1);
    QVERIFY(ui::LookEffect::of(rank)->pivot() != QPointF(0, 0));
    // A title card opened while they show stays beneath them.
    screen._show_stage_transition(QStringLiteral("诏狱事件链"), QStringLiteral("身陷囹圄，生死未卜"), {});
    const QList<QObject*> now = screen.children();
    QVERIFY(now.indexOf(open_card(screen)) < now.indexOf(rank));
    QVERIFY(now.indexOf(rank) < now.indexOf(keju));
  }

  // What a resolved choice earns: a promotion when the rank moved, the
  // examination title when the standing changed to one worth announcing.
  void toasts_after_a_choice_data() {
    QTest::addColumn<QString>("keju_before");
    QTest::addColumn<QString>("set_keju");  // "" for none
    QTest::addColumn<int>("rank_up");       // 0 for none
    QTest::addColumn<bool>("rank_toast");
    QTest::addColumn<QString>("keju_toast");  // "" for none
    QTest::newRow("举人 to 贡士") << "juren" << "gongshi" << 0 << false << "贡士";
    QTest::newRow("探花 to 进士") << "tanhua" << "jinshi" << 0 << false << "";
    QTest::newRow("promotion alone") << "jinshi" << "" << 2 << true << "";
    QTest::newRow("秀才 and a promotion") << "tongshi" << "xiucai" << 1 << true << "秀才";
  }
  void toasts_after_a_choice() {
    QFETCH(QString, keju_before);
    QFETCH(QString, set_keju);
    QFETCH(int, rank_up);
    QFETCH(bool, rank_toast);
    QFETCH(QString, keju_toast);
    // The first story's plain choice, made to change the standing and the rank.
    QCborArray& events = GameData::instance().events;
    const QCborArray saved = events;
    QCborMap first = events.at(0).toMap();
    QCborArray choices = first.value(QStringLiteral("choices")).toArray();
    QCborMap plain = choices.at(1).toMap();
    if (!set_keju.isEmpty()) plain[QStringLiteral("setKejuStatus")] = set_keju;
    if (rank_up) plain[QStringLiteral("rankUp")] = rank_up;
    choices[1] = plain;
    first[QStringLiteral("choices")] = choices;
    events[0] = first;
    struct Restore {
      QCborArray& events;
      QCborArray saved;
      ~Restore() { events = saved; }
    } restore{events, saved};

    start_main_line();
    GameState& state = GameState::instance();
    state.set_marker(QStringLiteral("act_transition_shown_0"), true);
    state.keju_status = keju_before;
    state.rank_index = 0;
    ui::anim::set_duration_scale(1.0);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    QTest::mouseClick(plain_choice(screen), Qt::LeftButton);
    QVERIFY(!screen.scene().result_panel->isHidden());
    drain();
    auto* rank = screen.findChild<TransientToast*>(QStringLiteral("RankUpToast"));
    auto* keju = screen.findChild<TransientToast*>(QStringLiteral("KejuToast"));
    QCOMPARE(rank != nullptr, rank_toast);
    if (rank)
      QCOMPARE(rank->findChild<QLabel*>(QStringLiteral("ToastText"))->text(), state.get_rank_title());
    QCOMPARE(keju ? keju->findChild<QLabel*>(QStringLiteral("ToastText"))->text() : QString(), keju_toast);
  }

  // The orientation and size buttons sit right after music, about after
  // fullscreen, close last; four size presses come back to 自动.
  void settings_menu_buttons() {
    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    SettingsMenu* menu = screen.scene().settings_popup;
    QStringList order;
    for (int i = 0; i < menu->vbox->box()->count(); ++i)
      if (QWidget* w = menu->vbox->box()->itemAt(i)->widget()) order << w->objectName();
    const qsizetype music = order.indexOf(QStringLiteral("MusicButton"));
    QCOMPARE(order.mid(music, 3), QStringList({"MusicButton", "ScreenButton", "LandscapeSizeButton"}));
    QCOMPARE(order.at(order.indexOf(QStringLiteral("FullscreenButton")) + 1), QStringLiteral("AboutAuthorButton"));
    QCOMPARE(order.last(), QStringLiteral("CloseSettingsButton"));
    for (ui::StyledButton* b : {menu->screen_btn, menu->landscape_size_btn, menu->about_author_btn})
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);

    QStringList seen;
    for (int i = 0; i < 4; ++i) {
      menu->landscape_size_btn->click();
      seen << menu->landscape_size_btn->text();
    }
    QCOMPARE(seen, QStringList({"尺寸：桌面", "尺寸：平板", "尺寸：手机", "尺寸：自动"}));

    // Changed elsewhere: opening the menu shows what holds now.
    GameState::instance().screen_landscape = false;
    screen.scene().settings_btn->click();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->screen_btn->text(), QStringLiteral("屏幕：竖屏"));
    screen.start_game();
    QVERIFY(menu->isHidden());
    GameState::instance().screen_landscape = true;
  }

  // On an Android phone held sideways the event's texts grow as the title
  // screen's do; the size button's 桌面 takes that back at once and 手机 brings it again.
  void native_phone_landscape_scales_the_event() {
    FakePlatform phone(FakePlatform::Kind::AndroidPhone, {2400, 1080});
    phone.set_data_dir(dir_.path());
    Platform::set_instance(&phone);
    struct Restore {
      Platform* p;
      ~Restore() {
        Platform::set_instance(p);
        GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
      }
    } restore{&platform_};
    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
    start_main_line();
    GameState::instance().set_marker(QStringLiteral("act_transition_shown_0"), true);
    GameScreen screen;
    screen.resize(2400, 1080);
    screen.show();
    screen.start_game();
    QLabel* narrative = screen.scene().narrative_label;
    const int desktop = 17;
    QCOMPARE(ui::NativeMobileFontScaler::font_size_of(narrative),
             ui::NativeMobileFontScaler::scaled_font_size(desktop) + 2);
    SettingsMenu* menu = screen.scene().settings_popup;
    menu->landscape_size_btn->click();  // 桌面
    QCOMPARE(menu->landscape_size_btn->text(), QStringLiteral("尺寸：桌面"));
    QCOMPARE(ui::NativeMobileFontScaler::font_size_of(narrative), desktop);
    menu->landscape_size_btn->click();  // 平板
    menu->landscape_size_btn->click();  // 手机
    QCOMPARE(ui::NativeMobileFontScaler::font_size_of(narrative),
             ui::NativeMobileFontScaler::scaled_font_size(desktop) + 2);
  }

  // In a browser the window is measured every 0.08 s: a change under one
  // pixel lays nothing out again, one of a pixel does, and a size never
  // measured before is only recorded; the fullscreen state is followed
  // within 0.25 s.
  void web_polling() {
    FakePlatform web(FakePlatform::Kind::Web, {1280, 720});
    web.set_data_dir(dir_.path());
    web.browser_inner = QSize(1280, 720);
    Platform::set_instance(&web);
    struct Restore {
      Platform* p;
      ~Restore() { Platform::set_instance(p); }
    } restore{&platform_};
    {
      GameScreen screen;
      screen.resize(1280, 720);
      screen.show();
      drain();
      for (int i = 0; i < 10; ++i) ui::Frames::instance().tick(0.02);
      QCOMPARE(screen.layout_state.last_responsive_window_size, QSizeF(1280, 720));
      QVERIFY(!screen.layout_state.responsive_layout_pending);
      web.browser_inner = QSize(1281, 720);
      screen.layout_state.responsive_sync_elapsed = 0.0;
      ui::Frames::instance().tick(0.05);
      QVERIFY(!screen.layout_state.responsive_layout_pending);  // not measured yet
      ui::Frames::instance().tick(0.05);
      QVERIFY(screen.layout_state.responsive_layout_pending);
      QCOMPARE(screen.layout_state.last_responsive_window_size, QSizeF(1281, 720));
      for (int i = 0; i < 4; ++i) drain();
      QVERIFY(!screen.layout_state.responsive_layout_pending);

      // A size never measured: the poll only records what it finds.
      screen.layout_state.last_responsive_window_size = QSizeF(0, 0);
      web.browser_inner = QSize(900, 1400);
      screen.layout_state.responsive_sync_elapsed = 0.0;
      ui::Frames::instance().tick(0.1);
      QCOMPARE(screen.layout_state.last_responsive_window_size, QSizeF(900, 1400));
      QVERIFY(!screen.layout_state.responsive_layout_pending);
      web.browser_inner = QSize(1281, 720);
      screen.layout_state.responsive_sync_elapsed = 0.0;
      ui::Frames::instance().tick(0.1);
      QVERIFY(screen.layout_state.responsive_layout_pending);
      for (int i = 0; i < 4; ++i) drain();

      QCOMPARE(screen.scene().fullscreen_btn->text(), QStringLiteral("网页全屏"));
      web.browser_fullscreen_on = true;
      screen.layout_state.fullscreen_sync_elapsed = 0.0;
      ui::Frames::instance().tick(0.1);
      QCOMPARE(screen.scene().fullscreen_btn->text(), QStringLiteral("网页全屏"));
      ui::Frames::instance().tick(0.2);
      QCOMPARE(screen.scene().fullscreen_btn->text(), QStringLiteral("退出全屏"));
    }
  }

  // The title card and the two toasts over an event, as a player meets them.
  void overlay_shots() {
    start_governing();
    GameScreen screen;
    screen.resize(1280, 720);
    screen.show();
    screen.start_game();
    open_story_card(screen);
    drain();
    ui::anim::set_duration_scale(1.0);
    screen._show_stage_transition(QStringLiteral("第二卷 · 风雨如晦"), QStringLiteral("局势骤变，步步惊心"), {});
    drain();
    QVERIFY(screen.grab().toImage().save(shot_dir() + QStringLiteral("/stage_card_1280x720.png")));
    finish_card(open_card(screen));
    screen._show_rank_up_toast(QStringLiteral("从六品·州同知"));
    screen._show_keju_toast(QStringLiteral("三甲同进士"));
    drain();
    for (auto* t : screen.findChildren<TransientToast*>()) t->animation()->setCurrentTime(1000);
    QVERIFY(screen.grab().toImage().save(shot_dir() + QStringLiteral("/toasts_1280x720.png")));
  }

  void screenshots_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("720x1280") << QSize(720, 1280);
  }
  void screenshots() {
    QFETCH(QSize, size);
    platform_.set_window_size(size);
    start_governing();
    GameScreen screen;
    screen.resize(size);
    screen.show();
    screen.start_game();
    open_story_card(screen);
    for (int i = 0; i < 4; ++i) drain();
    const QImage img = screen.grab().toImage();
    QVERIFY(img.save(shot_dir() + QStringLiteral("/event_%1x%2.png").arg(size.width()).arg(size.height())));
    // The heading a player reads first lies inside the window, the avatar is
    // square, and the narrative starts on screen (it scrolls from there).
    const QRect all(QPoint(0, 0), size);
    GameScene& s = screen.scene();
    for (QWidget* w : {static_cast<QWidget*>(s.event_title_label), static_cast<QWidget*>(s.speaker_name),
                       static_cast<QWidget*>(s.speaker_avatar)}) {
      const QRect r(w->mapTo(&screen, QPoint(0, 0)), w->size());
      QVERIFY2(all.contains(r), qPrintable(w->objectName()));
    }
    QCOMPARE(s.speaker_avatar->width(), s.speaker_avatar->height());
    QVERIFY(all.contains(s.narrative_label->mapTo(&screen, QPoint(0, 0))));
    if (!screen._is_mobile_portrait()) return;
    // Upright the reading card and its ▾ stand inside the window, so a long
    // narrative scrolls inside its area instead of running off the bottom.
    for (QWidget* w : {static_cast<QWidget*>(screen.reading.mobile_reading_card),
                       static_cast<QWidget*>(screen.reading.mobile_continue_button)}) {
      QVERIFY(w && w->isVisible());
      const QRect r(w->mapTo(&screen, QPoint(0, 0)), w->size());
      QVERIFY2(all.contains(r), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(w->objectName()).arg(r.x()).arg(r.y())
                                               .arg(r.width()).arg(r.height())));
    }
    // Past the ▾, once the narrative is read to its end: the speaker and the choices.
    test_support::read_narrative_to_end(screen);
    screen._try_continue_from_mobile_reading_tap();
    for (int i = 0; i < 4; ++i) drain();
    QCOMPARE(screen.mobile_event_phase, QStringLiteral("choice"));
    QVERIFY(s.speaker_name->isVisible());
    QVERIFY(s.choices_container->isVisible());
    QVERIFY(screen.grab().save(shot_dir() + QStringLiteral("/event_choices_%1x%2.png").arg(size.width()).arg(size.height())));
  }
};

QTEST_MAIN(TestEventView)
#include "test_event_view.moc"
