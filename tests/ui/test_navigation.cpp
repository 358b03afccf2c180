// The root screen: which screen shows after each request, what the run state
// looks like on the way, loading through the save modal, and the font set-up.

#include <QApplication>
#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QTest>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/dossier/dossier_screen.h"
#include "screens/ending/ending_screen.h"
#include "screens/game/game_screen.h"
#include "screens/game/scene/game_scene.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/main/content_root.h"
#include "screens/main/main_screen.h"
#include "screens/rank_tree/rank_tree_modal.h"
#include "screens/save_modal/save_modal.h"
#include "screens/select/select_screen.h"
#include "screens/timeline/mode_selector.h"
#include "screens/timeline/timeline_screen.h"
#include "screens/title/title_screen.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/font_registry.h"
#include "ui/frames.h"
#include "ui/node_path.h"
#include "ui/styled_button.h"

namespace {

// Everything written to standard output while alive.
class StdoutCapture {
 public:
  // Points file descriptor 1 at a temporary file, so text written through stdio and text written
  // straight to the descriptor are both caught. It works for the whole process, not just for the
  // code under test.
  StdoutCapture() {
    file_.open();
    // Text still buffered from before belongs to the old target. Unflushed, it would come out
    // after the switch and show up as captured lines.
    std::fflush(stdout);
    // Keeps a second handle on the real output, because the next call overwrites descriptor 1 and
    // nothing else would lead back to it.
    saved_ = dup(STDOUT_FILENO);
    dup2(file_.handle(), STDOUT_FILENO);
  }
  ~StdoutCapture() { restore(); }
  // Reading ends the capture: output printed after this call goes to the real target again. Empty
  // lines are dropped, so silence gives an empty list. The file is reopened by name to read from
  // its start, since file_ shares its write position with the redirected descriptor.
  QStringList lines() {
    restore();
    QFile in(file_.fileName());
    in.open(QIODevice::ReadOnly);
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  // Runs at most once with effect. After lines() has restored the output, saved_ is -1 and the
  // destructor's call returns at once instead of closing a descriptor twice.
  void restore() {
    if (saved_ < 0) return;
    // Must come before the switch back: the buffered tail still belongs in the temporary file, and
    // a later flush would print it to the real output and leave it out of lines().
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
  }
  // Members are destroyed after the destructor's body, so standard output is already back in place
  // when this file is closed and deleted.
  QTemporaryFile file_;
  int saved_ = -1;
};

// Compared as a whole line, emoji and punctuation included, so a change to the printed message
// must be made here as well.
const QString kNativeHeader = QStringLiteral("ℹ️ 正在为原生平台（Android/PC）配置高清完整字库接管机制...");
const QString kWebHeader = QStringLiteral("⏳ 正在为 Web 端配置专属轻量字体与系统字体保底 (Font Fallback) 容灾机制...");

}  // namespace

// Each test builds a root, sends it requests by emitting the screens' own signals or clicking
// their buttons, and checks the result with shown(). Game state, save manager, game data, platform
// and font registry are shared by the whole process, so what one test changes must be undone in
// cleanup() or by the test itself.
class TestNavigation : public QObject {
  Q_OBJECT

 private:
  // Data directory of the shared platform. Saves and records written by a test land here and are
  // wiped after it.
  QTemporaryDir dir_;
  // A font added from a folder stays in the font database for the process:
  // the folder outlives every test, or a later lookup finds a vanished file.
  QTemporaryDir kept_assets_;
  // Installed globally by pointer, so it is a member that lives as long as the test object. Tests
  // that need a phone or a web build install a local platform in its place.
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  // Held by pointer so that one test can drop its window and build another under changed
  // conditions, such as a granted privacy agreement or other font files.
  std::unique_ptr<Main> main_;

  // The new root is constructed before the assignment destroys the previous one. Tests that build
  // a second root therefore call main_.reset() first, so two never overlap. The returned reference
  // is good until the next reset or make_main().
  Main& make_main(QSize size = {1600, 900}) {
    main_ = std::make_unique<Main>();
    main_->resize(size);
    main_->show();
    return *main_;
  }
  // The screens that are not hidden, by id; a screen not built yet is hidden.
  static QStringList shown(const Main& m) {
    // Asks isHidden(), the widget's own flag, not isVisible(), which also depends on the parents.
    // The result follows the order of SCREEN_IDS(). The two modals are not listed, which is why
    // tests check them separately.
    QStringList out;
    for (const QString& id : Main::SCREEN_IDS()) {
      const QWidget* w = ui::node_at(&m, QStringLiteral("ContentRoot/") + screen_node(id));
      if (w && !w->isHidden()) out << id;
    }
    return out;
  }
  // Names the child widgets in child order, which Qt keeps equal to the stacking order, bottom
  // first. Children that are not widgets are skipped.
  static QStringList content_root_children(const Main& m) {
    QStringList out;
    for (const QObject* child : m.content_root()->children())
      if (child->isWidgetType()) out << child->objectName();
    return out;
  }
  // Maps a screen id to its object name under ContentRoot. An id outside the table gives an empty
  // name.
  static QString screen_node(const QString& id) {
    static const QHash<QString, QString> nodes = {
        {"title", "TitleScreen"}, {"timeline", "TimelineScreen"}, {"select", "SelectScreen"},
        {"game", "GameScreen"},   {"ending", "EndingScreen"},     {"dossier", "DossierScreen"}};
    return nodes.value(id);
  }
  // title -> select -> timeline -> game with the origin hanmen.
  void start_run(Main& m, const QString& stage = QStringLiteral("childhood")) {
    // The stage has to be set before character_selected is emitted, because that request presets
    // the timeline from it: childhood gives wanli, adulthood gives zhaolan. The last line then
    // confirms the preset. The requests are handled during the emit, so the game is showing on
    // return.
    Q_EMIT m.title_screen()->start_game();
    m.select_screen()->hanmen_selected_stage = stage;
    Q_EMIT m.select_screen()->character_selected(QStringLiteral("hanmen"), {});
    Q_EMIT m.timeline_screen()->timeline_selected(m.timeline_screen()->selected_timeline);
  }
  // Reads the title from the run state, not from the screen, so a test can hold one against the
  // other.
  static QString current_event_title() {
    return rec::str(GameState::instance().peek_current_event(), QStringLiteral("title"));
  }

 private Q_SLOTS:
  // Runs once before the tests; if a check fails here, Qt Test skips them all. The platform and
  // its directory are in place before the save manager starts.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    // From here frames advance when a test calls tick(), not with the clock, and animation times
    // are scaled to zero, so results do not depend on timing.
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    // The tests look up real ids such as hanmen and xiucai_ending, so they need the actual game
    // data.
    QVERIFY(test_support::load_real_bundle());
    SaveManager::instance().start_up();
  }

  // Qt Test calls this after each test and each data row, also after a failed one. The window goes
  // first, so no screen is left alive while the state behind it is reset.
  void cleanup() {
    main_.reset();
    GameState::instance().reset();
    // A test may have installed a platform that is local to its function, so the shared one is put
    // back for the next test.
    Platform::set_instance(&platform_);
    // The asset directory and the redirects belong to the process, not to a Main, and would
    // otherwise carry over from the font tests.
    ui::FontRegistry::set_asset_dir(QString());
    ui::FontRegistry::clear_redirects();
    // Tests count unlocked endings and charms from zero, so no records may remain. The removal
    // takes the directory itself as well, and mkpath() then creates it again together with saves.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path() + "/saves");
  }

  // The platform is a member of this object; the global pointer must not outlive it.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void start_up_shows_the_title_only() {
    Main& m = make_main();
    QCOMPARE(m.objectName(), QStringLiteral("Main"));
    QCOMPARE(shown(m), QStringList{"title"});
    // At the title only the title is built, however long it shows; the rest
    // come when one is first asked for, in the order they are stacked, the
    // modals on top.
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Gives the event loop time to run anything queued, so the check below would notice if the
    // other screens were built a moment after the first frame.
    QTest::qWait(50);
    QCOMPARE(content_root_children(m), QStringList{"TitleScreen"});
    const QStringList children = {"TitleScreen", "TimelineScreen", "SelectScreen", "GameScreen",
                                  "EndingScreen", "DossierScreen", "SaveModal", "RankTreeModal"};
    // This check is also the trigger: calling the accessor of one missing screen builds all that
    // are missing.
    QVERIFY(m.select_screen());
    QCOMPARE(content_root_children(m), children);
    QCOMPARE(shown(m), QStringList{"title"});
    QVERIFY(m.save_modal()->isHidden());
    QVERIFY(m.rank_tree_modal()->isHidden());
    // ContentRoot and its eight children, each filling it.
    for (const QString& name : children) {
      // A null result would mean a child with the wrong name or parent. The size check covers
      // hidden screens too, so each has the right geometry before it is first shown.
      QWidget* w = ui::node_at(&m, "ContentRoot/" + name);
      QVERIFY2(w, qPrintable(name));
      QCOMPARE(w->geometry(), QRect(0, 0, 1600, 900));
    }
    // Starting from a screen inside the window, find() must give back the root that holds it.
    QCOMPARE(Main::find(m.game_screen()), &m);

    // The children follow within the resize call itself; no event loop turn is needed in between.
    m.resize(1000, 700);
    QCOMPARE(m.content_root()->geometry(), QRect(0, 0, 1000, 700));
    QCOMPARE(m.title_screen()->geometry(), QRect(0, 0, 1000, 700));

    // An unknown id hides whatever was showing and leaves the current id empty; there is no
    // fall-back to the title. The next valid id recovers from that.
    m.show_screen(QStringLiteral("no_such_screen"));
    QVERIFY(shown(m).isEmpty());
    QCOMPARE(m.current_screen(), QString());
    m.show_screen(QStringLiteral("dossier"));
    QCOMPARE(shown(m), QStringList{"dossier"});
    QVERIFY(m.save_modal()->isHidden());
  }

  void a_screen_asked_for_before_the_first_frame_is_built_at_once() {
    // Not shown yet: asking for one screen builds them all, and they stay
    // hidden when the window appears, wired to the root.
    main_ = std::make_unique<Main>();
    Main& m = *main_;
    QVERIFY(m.dossier_screen());
    QCOMPARE(content_root_children(m).size(), 8);
    m.resize(1600, 900);
    m.show();
    QCOMPARE(shown(m), QStringList{"title"});
    QCOMPARE(m.current_screen(), QStringLiteral("title"));
    // Requests in both directions show that screens built this early are connected to the root
    // just like those built later.
    Q_EMIT m.title_screen()->start_game();
    QCOMPARE(shown(m), QStringList{"select"});
    Q_EMIT m.select_screen()->back_requested();
    QCOMPARE(shown(m), QStringList{"title"});
  }

  void menus_lead_to_the_game_with_the_chosen_timeline() {
    Main& m = make_main();
    Q_EMIT m.title_screen()->start_game();
    QCOMPARE(shown(m), QStringList{"select"});

    // The adult stage presets the later timeline; the childhood stage the early one.
    m.select_screen()->hanmen_selected_stage = QStringLiteral("adulthood");
    Q_EMIT m.select_screen()->character_selected(QStringLiteral("hanmen"), {});
    QCOMPARE(shown(m), QStringList{"timeline"});
    QCOMPARE(m.timeline_screen()->selected_timeline, QStringLiteral("zhaolan"));
    // Going back and choosing the other stage shows that the preset is worked out anew on each
    // selection: zhaolan must give way to wanli.
    Q_EMIT m.timeline_screen()->back_requested();
    QCOMPARE(shown(m), QStringList{"select"});
    m.select_screen()->hanmen_selected_stage = QStringLiteral("childhood");
    Q_EMIT m.select_screen()->character_selected(QStringLiteral("hanmen"), {});
    QCOMPARE(m.timeline_screen()->selected_timeline, QStringLiteral("wanli"));
    QCOMPARE(m.temp_selected_char_id, QStringLiteral("hanmen"));

    // The difficulty picked on the timeline screen survives the run start.
    GameState& state = GameState::instance();
    // Set after the character is chosen and before the timeline is confirmed, the moment at which
    // a player would change it. A run start that reset the difficulty would fail the check below.
    state.difficulty = QStringLiteral("simple");
    // The preset at this point is wanli, so passing zhaolan proves that the signal's argument
    // decides the run and not the preset.
    Q_EMIT m.timeline_screen()->timeline_selected(QStringLiteral("zhaolan"));
    QCOMPARE(shown(m), QStringList{"game"});
    QCOMPARE(state.char_id, QStringLiteral("hanmen"));
    QCOMPARE(state.selected_timeline, QStringLiteral("zhaolan"));
    QCOMPARE(state.difficulty, QStringLiteral("simple"));
    // An origin holds separate starting values for a timeline; a zhaolan run must begin with
    // exactly its stats_zhaolan table.
    const QCborMap origin = GameData::instance().characters.value(QStringLiteral("hanmen")).toMap();
    QCOMPARE(state.stats, rec::map(origin, QStringLiteral("stats_zhaolan")));
    QVERIFY(!current_event_title().isEmpty());
    QCOMPARE(m.game_screen()->shown_title(), current_event_title());
    QVERIFY(SaveManager::instance().has_autosave());  // written before the event shows
  }

  // A run begun from the menus opens on its first event drawn whole: title,
  // narrative, the speaker's header and line, and its choices.
  void a_new_run_shows_its_first_event_data() {
    QTest::addColumn<QString>("stage");
    QTest::newRow("childhood") << "childhood";
    QTest::newRow("adulthood") << "adulthood";
  }
  void a_new_run_shows_its_first_event() {
    QFETCH(QString, stage);
    Main& m = make_main();
    // Every title card of this process is behind us, so the event is drawn at once.
    GameState& state = GameState::instance();
    // Sets act_transition_shown_0, act_transition_shown_12 and so on up to 48 before the run
    // begins, which the start of the run must leave in place. Otherwise a title card could stand
    // in front of the event.
    for (int i : {0, 12, 24, 36, 48}) state.set_marker(QStringLiteral("act_transition_shown_%1").arg(i), true);
    start_run(m, stage);
    QCOMPARE(shown(m), QStringList{"game"});
    const QCborMap event = GameState::instance().peek_current_event();
    const GameScene& s = m.game_screen()->scene();
    QCOMPARE(s.event_title_label->text(), rec::str(event, QStringLiteral("title")));
    QVERIFY(!s.narrative_label->text().isEmpty());
    // The displayed narrative may not contain a blank line between paragraphs.
    QVERIFY(!s.narrative_label->text().contains(QStringLiteral("\n\n")));
    const QCborValue speaker = event.value(QStringLiteral("speaker"));
    // A speaker is optional in the event data; its labels are checked when the event has one. The
    // avatar is the first character of the displayed name, not of the raw data.
    if (speaker.isMap()) {
      QVERIFY(!s.speaker_name->text().isEmpty());
      QCOMPARE(s.speaker_avatar->text(), s.speaker_name->text().left(1));
      QVERIFY(s.speaker_name->text() != QStringLiteral("当朝天子"));  // the reigning emperor by name
    }
    QVERIFY(!s.choices_container->buttons().isEmpty());
    QVERIFY(s.result_panel->isHidden());
  }

  void back_paths_lead_home() {
    Main& m = make_main();
    Q_EMIT m.title_screen()->start_game();
    Q_EMIT m.select_screen()->back_requested();
    QCOMPARE(shown(m), QStringList{"title"});

    Q_EMIT m.title_screen()->dossier_requested();
    QCOMPARE(shown(m), QStringList{"dossier"});
    // Exactly one refresh for one opening: the list is read when the dossier is requested, and not
    // a second time when it shows.
    QCOMPARE(m.dossier_screen()->refresh_count(), 1);
    // A real click covers the button's own connection, which emitting the screen's signal would
    // bypass.
    QTest::mouseClick(m.dossier_screen()->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    QCOMPARE(shown(m), QStringList{"title"});

    // The timeline's own back button and the title's own start button.
    QTest::mouseClick(m.title_screen()->findChild<QWidget*>("StartButton"), Qt::LeftButton);
    QCOMPARE(shown(m), QStringList{"select"});
    Q_EMIT m.select_screen()->character_selected(QStringLiteral("hanmen"), {});
    QTest::mouseClick(m.timeline_screen()->back_button(), Qt::LeftButton);
    QCOMPARE(shown(m), QStringList{"select"});
  }

  void privacy_gate_blocks_the_title_requests() {
    // A fresh directory holds no earlier agreement, so the phone starts with the gate closed.
    // Sharing dir_ would mix its records with the desktop ones.
    QTemporaryDir phone_dir;
    FakePlatform phone(FakePlatform::Kind::AndroidPhone, {1080, 2400});
    phone.set_data_dir(phone_dir.path());
    Platform::set_instance(&phone);
    QVERIFY(!GameState::instance().is_privacy_agreed());
    Main& m = make_main({540, 1200});
    QVERIFY(m.title_screen()->is_privacy_gate_active());
    // The signals are emitted directly, past whatever the gate covers on screen, so the root
    // itself has to ignore them while the gate is active.
    Q_EMIT m.title_screen()->start_game();
    Q_EMIT m.title_screen()->load_game();
    Q_EMIT m.title_screen()->dossier_requested();
    QCOMPARE(shown(m), QStringList{"title"});
    QVERIFY(m.save_modal()->isHidden());
    // A count of zero shows the dossier request was dropped entirely, not just kept from changing
    // the screen.
    QCOMPARE(m.dossier_screen()->refresh_count(), 0);

    // Agreed before: no gate.
    main_.reset();
    QVERIFY(GameState::instance().set_privacy_agreed());
    Main& again = make_main({540, 1200});
    QVERIFY(!again.title_screen()->is_privacy_gate_active());
    Q_EMIT again.title_screen()->start_game();
    QCOMPARE(shown(again), QStringList{"select"});
  }

  void restart_and_play_again_return_to_the_title() {
    Main& m = make_main();
    GameState& state = GameState::instance();
    // Both rounds use the same window: the first leaves through restart, the second through an
    // ending. The second round also shows that a return to the title leaves the root ready for
    // another run.
    for (int round = 0; round < 2; ++round) {
      state.difficulty = QStringLiteral("simple");
      start_run(m, QStringLiteral("adulthood"));
      QCOMPARE(shown(m), QStringList{"game"});
      QCOMPARE(state.selected_timeline, QStringLiteral("zhaolan"));
      if (round == 0) {
        Q_EMIT m.game_screen()->restart_requested();
      } else {
        const QCborMap ending = GameData::instance().endings.value(QStringLiteral("beijing_relief_beijing")).toMap();
        Q_EMIT m.game_screen()->game_ended(ending);
        QCOMPARE(shown(m), QStringList{"ending"});
        QCOMPARE(m.ending_screen()->current_ending.value(QStringLiteral("title")), ending.value(QStringLiteral("title")));
        QTest::mouseClick(m.ending_screen()->findChild<QPushButton*>("PlayAgainButton"), Qt::LeftButton);
      }
      QCOMPARE(shown(m), QStringList{"title"});
      // The run used simple and zhaolan, both different from the defaults, so normal and wanli
      // here can only come from a reset.
      QCOMPARE(state.char_id, QString());
      QCOMPARE(state.difficulty, QStringLiteral("normal"));
      QCOMPARE(state.selected_timeline, QStringLiteral("wanli"));
      QCOMPARE(m.temp_selected_char_id, QStringLiteral("hanmen"));  // a reset keeps the last selection
    }
  }

  // A hanmen run that reaches a reward ending takes its charm first; the next
  // press plays again. Other runs and endings, and a full charm box, go at once.
  void play_again_passes_the_reward_step_data() {
    // The rows sit on both sides of the limit of six: with five held the press still gives a
    // charm, with six it goes straight to the title.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("ending_id");
    QTest::addColumn<int>("charms_held");
    QTest::addColumn<bool>("rewarded");
    QTest::newRow("hanmen, reward ending") << "hanmen" << "xiucai_ending" << 0 << true;
    QTest::newRow("hanmen, five held") << "hanmen" << "scholar_ending" << 5 << true;
    QTest::newRow("hanmen, six held") << "hanmen" << "xiucai_ending" << 6 << false;
    QTest::newRow("hanmen, other ending") << "hanmen" << "beijing_relief_beijing" << 0 << false;
    QTest::newRow("other origin") << "shijia" << "xiucai_ending" << 0 << false;
  }
  void play_again_passes_the_reward_step() {
    QFETCH(QString, origin);
    QFETCH(QString, ending_id);
    QFETCH(int, charms_held);
    QFETCH(bool, rewarded);
    GameState& state = GameState::instance();
    SaveManager& saves = SaveManager::instance();
    const QCborMap reward_ending = GameData::instance().endings.value(QStringLiteral("xiucai_ending")).toMap();
    // Charms are filled up as hanmen, because a run of another origin earns none. The origin under
    // test is set afterwards.
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    // The same ending may be claimed repeatedly; each claim adds one charm and returns something
    // non-empty. For the row with six held, all six claims must succeed.
    for (int i = 0; i < charms_held; ++i) QVERIFY(!saves.claim_kuixing_reward_for_ending(reward_ending).isEmpty());
    QCOMPARE(saves.get_kuixing_fu_count(), charms_held);
    QVERIFY(state.init_character(origin));

    Main& m = make_main();
    // The run is already set on the state, so the test goes straight to the game instead of
    // through the menus, which would start a new one.
    m.show_screen(QStringLiteral("game"));
    Q_EMIT m.game_screen()->game_ended(GameData::instance().endings.value(ending_id).toMap());
    auto* again = m.ending_screen()->findChild<QPushButton*>("PlayAgainButton");
    QTest::mouseClick(again, Qt::LeftButton);
    // The first press shows the charm in place on the ending screen and leaves the run alive, so
    // char_id still holds the origin. The same button, now with another caption, takes the second
    // press.
    if (rewarded) {
      QCOMPARE(shown(m), QStringList{"ending"});
      QCOMPARE(saves.get_kuixing_fu_count(), charms_held + 1);
      QCOMPARE(m.ending_screen()->findChild<QLabel*>("EndingBadge")->text(), QStringLiteral("获得道具"));
      QCOMPARE(m.ending_screen()->findChild<ui::ElidedLabel*>("EndingTitle")->text(), QStringLiteral("魁星符"));
      QCOMPARE(again->text(), QStringLiteral("收下符箓"));
      QCOMPARE(state.char_id, origin);
      QTest::mouseClick(again, Qt::LeftButton);
    }
    QCOMPARE(shown(m), QStringList{"title"});
    // With five held and a reward this expects 5 + 1 = 6; with six held and no reward it stays at
    // 6. The second press must not claim again.
    QCOMPARE(saves.get_kuixing_fu_count(), charms_held + (rewarded ? 1 : 0));
    QCOMPARE(state.char_id, QString());
    m.ending_screen()->show_ending(reward_ending);  // the next ending starts in its own view
    QCOMPARE(again->text(), QStringLiteral("重新来过"));
  }

  void endings_are_recorded_before_they_show() {
    Main& m = make_main();
    start_run(m);
    const QCborMap ending = GameData::instance().endings.value(QStringLiteral("beijing_relief_beijing")).toMap();
    QStringList seen_at_show;
    // Qt calls directly connected slots in the order of connection. This one comes after those
    // made when the screens were built, so it sees the records they have left by then.
    connect(m.game_screen(), &GameScreen::game_ended, this,
            [&] { seen_at_show = SaveManager::instance().get_unlocked_ending_ids(); });
    // Reported twice on purpose: the id must be recorded once.
    Q_EMIT m.game_screen()->game_ended(ending);
    Q_EMIT m.game_screen()->game_ended(ending);
    QCOMPARE(SaveManager::instance().get_unlocked_ending_ids(), QStringList{"beijing_relief_beijing"});
    QCOMPARE(seen_at_show, QStringList{"beijing_relief_beijing"});

    // The three ending buttons: the biography stays in the ending screen, back
    // to choices returns to the game without restarting it.
    Q_EMIT m.ending_screen()->biography_requested();
    QCOMPARE(shown(m), QStringList{"ending"});
    QCOMPARE(m.ending_screen()->findChild<QLabel*>("EndingBadge")->text(), QStringLiteral("生平小传"));
    // Kept to tell a plain return from a restart, which would not preserve the run's place.
    const int turn = GameState::instance().turn;
    Q_EMIT m.ending_screen()->back_to_choices();
    QCOMPARE(shown(m), QStringList{"game"});
    QCOMPARE(GameState::instance().turn, turn);
    QCOMPARE(GameState::instance().char_id, QStringLiteral("hanmen"));
  }

  // A capital ending reached from a month card: "返回选择" on the ending
  // screen brings the game back with that card's event still open.
  void back_to_choices_keeps_the_active_month_card() {
    GameState& state = GameState::instance();
    // The character comes first, since it sets up the run; the rank, status and city are then laid
    // over it to reach the month overview without playing that far.
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.rank_index = 3;
    state.keju_status = QStringLiteral("jinshi");
    test_support::govern(state, 1, 9);
    state.initialize_governance_city(1);
    state.action_points = 2;
    Main& m = make_main();
    m.show_screen(QStringLiteral("game"));
    m.game_screen()->start_game();
    // The test function does not return to the event loop, so posted events are delivered by hand
    // before the card buttons are read.
    QCoreApplication::sendPostedEvents();
    int pressed = -1;
    const QList<ui::StyledButton*> cards = m.game_screen()->scene().governance_scroll->card_buttons();
    // The test does not depend on which cards were dealt. It presses enabled cards in turn until
    // one opens an event, shown by an active index of 0 or more. The button's position is then
    // expected to equal that index.
    for (int i = 0; i < cards.size() && pressed < 0; ++i) {
      if (!cards.at(i)->isEnabled()) continue;
      QTest::mouseClick(cards.at(i), Qt::LeftButton);
      if (m.game_screen()->governance_active_card_index() >= 0) pressed = i;
    }
    QVERIFY2(pressed >= 0, "no month card opened its event");
    const QString title = m.game_screen()->shown_title();
    const int turn = state.turn;

    // The ending is reported by hand, so the run itself is not over and the open card can be
    // returned to.
    Q_EMIT m.game_screen()->game_ended(GameData::instance().endings.value(QStringLiteral("jingguan_ending_yijia")).toMap());
    QCOMPARE(shown(m), QStringList{"ending"});
    // Frames are manual here, so the ending screen's per-frame work happens in this one tick.
    ui::Frames::instance().tick(1.0 / 60.0);
    auto* back = m.ending_screen()->findChild<ui::StyledButton*>(QStringLiteral("BackToChoicesButton"));
    // isVisible() is stricter than isHidden(): the button's parents must be showing too, as they
    // must be for a player to press it.
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(shown(m), QStringList{"game"});
    // Index, title and turn together show that the same card is still open, and that the month was
    // neither dealt again nor moved on.
    QCOMPARE(m.game_screen()->governance_active_card_index(), pressed);
    QCOMPARE(m.game_screen()->shown_title(), title);
    QCOMPARE(state.turn, turn);
    QCOMPARE(SaveManager::instance().get_kuixing_fu_count(), 0);  // going back claims nothing
  }

  void rank_tree_opens_over_the_game() {
    Main& m = make_main();
    start_run(m);
    const QString title = m.game_screen()->shown_title();
    Q_EMIT m.game_screen()->show_rank_tree_requested();
    QVERIFY(!m.rank_tree_modal()->isHidden());
    QCOMPARE(shown(m), QStringList{"game"});
    // The point lies close to the corner and is sent to the modal itself, so it counts as a press
    // beside the panel.
    QTest::mouseClick(m.rank_tree_modal(), Qt::LeftButton, {}, QPoint(5, 5));  // the backdrop
    QVERIFY(m.rank_tree_modal()->isHidden());
    QCOMPARE(shown(m), QStringList{"game"});
    QCOMPARE(m.game_screen()->shown_title(), title);
  }

  void loading_through_the_save_modal() {
    GameState& state = GameState::instance();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    // Moves off the opening event, so a load that merely began a new run could not pass the checks
    // on title and turn.
    state.advance_event();
    const QString saved_title = current_event_title();
    const int saved_turn = state.turn;
    QVERIFY(SaveManager::instance().save_game(2));
    // Clears the live run; after the load its values can only have come from the file.
    state.reset();

    Main& m = make_main();
    Q_EMIT m.title_screen()->load_game();
    SaveModal* modal = m.save_modal();
    QVERIFY(!modal->isHidden());
    QCOMPARE(shown(m), QStringList{"title"});  // stays under the modal
    QCOMPARE(modal->title_text(), QStringLiteral("读 档"));
    const QList<ui::StyledButton*> buttons = modal->row_buttons();
    // The first row is the autosave and the manual slots follow, so slot n sits at index n + 1.
    // Slot 2 is buttons[3], and its label counts from one: 存档 3.
    QCOMPARE(buttons.size(), 1 + SaveManager::instance().get_available_manual_slots());
    QVERIFY(!buttons[0]->isEnabled());  // no autosave yet
    QVERIFY(!buttons[1]->isEnabled());
    QVERIFY(buttons[3]->isEnabled());   // slot 2 is the third manual row
    QCOMPARE(buttons[3]->parentWidget()->findChild<QLabel*>()->text(), QStringLiteral("存档 3"));

    // A load that fails leaves the modal open and the title where it was.
    QVERIFY(!modal->_do_load(4));
    QVERIFY(!modal->isHidden());
    QCOMPARE(shown(m), QStringList{"title"});

    QTest::mouseClick(buttons[3], Qt::LeftButton);
    QVERIFY(modal->isHidden());
    QCOMPARE(shown(m), QStringList{"game"});
    QCOMPARE(state.char_id, QStringLiteral("hanmen"));
    QCOMPARE(state.turn, saved_turn);
    QCOMPARE(m.game_screen()->shown_title(), saved_title);
  }

  void loading_a_finished_run_ends_on_the_ending_screen() {
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    // A tizhi of zero ends a run with the bad ending of the same id, so this file holds a run that
    // is over before it is loaded.
    state.stats[QStringLiteral("tizhi")] = 0;
    QVERIFY(SaveManager::instance().save_game(0));
    state.reset();

    Main& m = make_main();
    Q_EMIT m.title_screen()->load_game();
    // Index 1 is slot 0, after the autosave row. One click must carry through the load and the
    // game to the ending, and record that ending on the way.
    QTest::mouseClick(m.save_modal()->row_buttons()[1], Qt::LeftButton);
    QCOMPARE(shown(m), QStringList{"ending"});
    QCOMPARE(SaveManager::instance().get_unlocked_ending_ids(), QStringList{"tizhi"});
    QCOMPARE(m.ending_screen()->current_ending.value(QStringLiteral("title")),
             GameData::instance().bad_endings.value(QStringLiteral("tizhi")).toMap().value(QStringLiteral("title")));
  }

  // The dossier counts the first tab only: regular and bad entries apart, the
  // capital-official endings never, an ending without a category on the other tab.
  void dossier_counts_the_active_tab_data() {
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QString>("count");
    // The total of 3 is t_keju, t_both among the regular endings and t_both among the bad ones.
    // t_local, t_plain and t_bad_plain belong to the other tab, and jingguan_ending_yijia is left
    // out although its category fits.
    QTest::newRow("nothing yet") << QStringList{} << QStringLiteral("已收录 0 / 3");
    QTest::newRow("other tab and hidden") << QStringList{"t_local", "t_plain", "jingguan_ending_yijia", "t_bad_plain"}
                                          << QStringLiteral("已收录 0 / 3");
    QTest::newRow("one of the tab") << QStringList{"t_keju", "t_local"} << QStringLiteral("已收录 1 / 3");
    // One recorded id unlocks an entry in each table, so it counts twice.
    QTest::newRow("an id in both tables") << QStringList{"t_both"} << QStringLiteral("已收录 2 / 3");
  }
  void dossier_counts_the_active_tab() {
    QFETCH(QStringList, recorded);
    QFETCH(QString, count);
    GameData& data = GameData::instance();
    // The tables are replaced in the shared game data, so the originals are kept for the tests
    // that follow.
    const QCborMap saved_endings = data.endings;
    const QCborMap saved_bad = data.bad_endings;
    const auto ending = [](const QString& title, const QString& category) {
      QCborMap e;
      e[QStringLiteral("title")] = title;
      e[QStringLiteral("narrative")] = title;
      // An empty category leaves the key out altogether, which is the case the second tab has to
      // handle.
      if (!category.isEmpty()) e[QStringLiteral("category")] = category;
      return e;
    };
    const QString keju = QStringLiteral("科场人生");
    data.endings = QCborMap{{QStringLiteral("t_keju"), ending("甲", keju)},
                            {QStringLiteral("t_local"), ending("乙", QStringLiteral("地方路线"))},
                            {QStringLiteral("t_plain"), ending("丙", QString())},
                            {QStringLiteral("jingguan_ending_yijia"), ending("丁", keju)},
                            {QStringLiteral("t_both"), ending("戊", keju)}};
    data.bad_endings = QCborMap{{QStringLiteral("t_both"), ending("己", keju)},
                                {QStringLiteral("t_bad_plain"), ending("庚", QString())}};
    // Records are made before the dossier is opened, since the count is read when it is requested.
    for (const QString& id : recorded) {
      QCborMap e;
      e[QStringLiteral("id")] = id;
      SaveManager::instance().record_ending(e);
    }
    Main& m = make_main();
    Q_EMIT m.title_screen()->dossier_requested();
    // The text is copied out and the tables are put back before the comparison, because a failing
    // QCOMPARE returns from the function and would skip whatever came after it.
    const QString shown_count = m.dossier_screen()->findChild<QLabel*>("CountLabel")->text();
    data.endings = saved_endings;
    data.bad_endings = saved_bad;
    QCOMPARE(shown_count, count);
  }

  // A branch event that ends the story while the branch still has events: no
  // ending yet, so the screen is left as it was and nothing is saved.
  void an_ending_event_with_events_left_leaves_the_game_as_it_is() {
    GameData& data = GameData::instance();
    const QCborMap saved_branches = data.branch_events;
    QCborMap end_event;
    end_event[QStringLiteral("id")] = QStringLiteral("t_open_end");
    end_event[QStringLiteral("title")] = QStringLiteral("未竟之局");
    end_event[QStringLiteral("isEnding")] = true;
    QCborMap later;
    later[QStringLiteral("id")] = QStringLiteral("t_open_later");
    later[QStringLiteral("title")] = QStringLiteral("后事");
    // The ending event stands at index 0 with one more event behind it. That makes the run count
    // as over while no ending can be determined yet.
    data.branch_events[QStringLiteral("t_open")] = QCborArray{end_event, later};

    Main& m = make_main();
    start_run(m);
    const QString before = m.game_screen()->shown_title();
    GameState& state = GameState::instance();
    // The branch is set after the run has started, so the screen still shows the earlier event and
    // a redraw would change its title.
    state.branch = QStringLiteral("t_open");
    state.branch_index = 0;
    QVERIFY(state.is_game_over());
    QVERIFY(state.determine_ending().isEmpty());
    // Starting the run wrote an autosave. With it removed, a file found later could only come from
    // the start_game() call below.
    QFile::remove(SaveManager::instance().autosave_path());
    QSignalSpy ended(m.game_screen(), &GameScreen::game_ended);
    m.game_screen()->start_game();
    // The table is restored before the checks, as a failing one would leave the function early.
    data.branch_events = saved_branches;
    QCOMPARE(ended.count(), 0);
    QCOMPARE(shown(m), QStringList{"game"});
    QCOMPARE(m.game_screen()->shown_title(), before);
    QVERIFY(!SaveManager::instance().has_autosave());
    QVERIFY(SaveManager::instance().get_unlocked_ending_ids().isEmpty());
  }

  // The month overview tests for endings and autosaves before the hand is dealt.
  void the_month_overview_deals_after_the_ending_test_and_the_autosave_data() {
    QTest::addColumn<bool>("bad_ending");
    QTest::newRow("a bad ending") << true;
    QTest::newRow("a month to play") << false;
  }
  void the_month_overview_deals_after_the_ending_test_and_the_autosave() {
    QFETCH(bool, bad_ending);
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.rank_index = 3;
    state.branch.clear();
    state.active_pending_event = {};
    state.keju_status = QStringLiteral("jinshi");
    state.year = 1;
    state.month = 9;
    state.initialize_governance_city(1);
    state.action_points = 2;
    QVERIFY(state.is_governance_mode());
    // The hand starts empty, so any cards seen later were dealt by start_game().
    QVERIFY(state.month_cards.isEmpty());
    if (bad_ending) state.stats[QStringLiteral("tizhi")] = 0;

    Main& m = make_main();
    // Stays at -1 if the signal never comes. A value of 0 therefore proves both that the ending
    // was reported and that no card had been dealt by then.
    int cards_at_ending = -1;
    connect(m.game_screen(), &GameScreen::game_ended, this,
            [&] { cards_at_ending = static_cast<int>(GameState::instance().month_cards.size()); });
    m.show_screen(QStringLiteral("game"));
    m.game_screen()->start_game();
    if (bad_ending) {
      QCOMPARE(shown(m), QStringList{"ending"});
      QCOMPARE(cards_at_ending, 0);
      // The ending is found before the autosave step, so a finished run leaves no file behind.
      QVERIFY(!SaveManager::instance().has_autosave());
      return;
    }
    QCOMPARE(shown(m), QStringList{"game"});
    QVERIFY(!state.month_cards.isEmpty());
    // The file is read directly instead of being loaded, which would replace the live state. Cards
    // in the state but none in the file mean that the save was written before the deal.
    const QCborMap autosave = record_file::read(SaveManager::instance().autosave_path()).value.toMap();
    QVERIFY(!autosave.isEmpty());
    QCOMPARE(autosave.value(QStringLiteral("month_cards")).toArray().size(), 0);
  }

  void native_font_set_up_takes_over_the_web_paths_once() {
    using ui::FontLoader;
    using Role = ui::FontLoader::Role;
    // Has to exist before the window is built, because the font set-up prints its lines during
    // that time.
    StdoutCapture out;
    Main& m = make_main();
    QCOMPARE(out.lines(), (QStringList{kNativeHeader,
                                       "   ✅ 已成功接管 NotoSerifCJK-Regular_web.ttc -> 完整版",
                                       "   ✅ 已成功接管 NotoSerifCJK-Bold_web.ttc -> 完整版",
                                       "   ✅ 已成功接管 LXGWWenKai-Regular_web.ttf -> 完整版"}));
    // The light path must lead to the same family as the full one, so code that asks for either
    // gets the full font.
    for (Role role : {Role::Body, Role::SerifBold, Role::Title}) {
      QVERIFY(ui::FontRegistry::is_redirected(FontLoader::web_path(role)));
      QCOMPARE(ui::FontRegistry::load(FontLoader::web_path(role))->family(),
               ui::FontRegistry::load(FontLoader::full_path(role))->family());
    }
    // A second set-up on the same window must find nothing left to do and print nothing, not even
    // the header.
    StdoutCapture again;
    m._setup_web_font_fallbacks();
    QVERIFY(again.lines().isEmpty());

    // A missing full file is skipped without its line.
    main_.reset();
    ui::FontRegistry::clear_redirects();
    QTemporaryDir& assets = kept_assets_;
    QDir(assets.path()).mkpath("fonts");
    // The real file is resolved while the registry still uses its usual directory; after
    // set_asset_dir() the path would point into the new folder. The title font alone is linked, so
    // the other two count as missing.
    QVERIFY(QFile::link(ui::FontRegistry::resolve(FontLoader::full_path(Role::Title)),
                        assets.path() + "/fonts/" + FontLoader::full_file(Role::Title)));
    ui::FontRegistry::set_asset_dir(assets.path());
    StdoutCapture partial;
    make_main();
    QCOMPARE(partial.lines(), (QStringList{kNativeHeader, "   ✅ 已成功接管 LXGWWenKai-Regular_web.ttf -> 完整版"}));
    // A font without its full file must not be redirected, or its light path would lead nowhere.
    QVERIFY(!ui::FontRegistry::is_redirected(FontLoader::web_path(Role::Body)));
  }

  void web_font_set_up_backs_the_light_fonts_with_system_chains() {
    using ui::FontLoader;
    using Role = ui::FontLoader::Role;
    FakePlatform web(FakePlatform::Kind::Web, {1280, 720});
    web.set_data_dir(dir_.path());
    Platform::set_instance(&web);
    // The web set-up replaces the application's font, which is shared by all tests; the old one is
    // put back at the end.
    const QFont app_font = QApplication::font();

    // No light files: the full fonts shipped beside the program come first,
    // so every text ends on the same Simplified faces as the native build
    // (a system fallback would draw centred ；： and other glyph forms).
    {
      StdoutCapture out;
      make_main({1280, 720});
      QCOMPARE(out.lines(), QStringList{kWebHeader});
      // The body falls back on the serif chain, while bold and title use the sans chain. The
      // bundled family stands first in each, ahead of the system fonts.
      QCOMPARE(FontLoader::body().families(), QStringList{"Noto Serif CJK SC"} + Main::serif_chain_families());
      QCOMPARE(FontLoader::serif_bold().families(), QStringList{"Noto Serif CJK SC"} + Main::sans_chain_families());
      QCOMPARE(FontLoader::title().families(), QStringList{"LXGW WenKai"} + Main::sans_chain_families());
      QCOMPARE(QApplication::font().families(), FontLoader::body().families());
      const struct {
        QFont font;
        const char* face;
      } drawn[] = {{FontLoader::body(20), "Noto Serif CJK SC"},
                   {FontLoader::serif_bold(20), "Noto Serif CJK SC"},
                   {FontLoader::title(20), "LXGW WenKai"}};
      // A family list is just a request. QRawFont gives the face that Qt really picks for
      // Simplified Chinese, so this check fails if a system font steps in.
      for (const auto& d : drawn) {
        const QRawFont han = QRawFont::fromFont(d.font, QFontDatabase::SimplifiedChinese);
        QCOMPARE(han.familyName(), QString::fromLatin1(d.face));
      }
      // Body and bold share one family name, so the weight is what shows that the bold file was
      // taken.
      QVERIFY(QRawFont::fromFont(FontLoader::serif_bold(20), QFontDatabase::SimplifiedChinese).weight() >= QFont::Bold);
    }

    // Nothing shipped: the system chains alone.
    {
      main_.reset();
      ui::FontRegistry::clear_redirects();
      QTemporaryDir empty;
      // An empty folder stands for a build that ships no fonts. The full paths must still load
      // something, namely the bare system chains without a bundled family in front.
      ui::FontRegistry::set_asset_dir(empty.path());
      StdoutCapture out;
      make_main({1280, 720});
      QCOMPARE(ui::FontRegistry::load(FontLoader::full_path(Role::Body))->families(), Main::serif_chain_families());
      QCOMPARE(ui::FontRegistry::load(FontLoader::full_path(Role::Title))->families(), Main::sans_chain_families());
      // The folder is deleted at the end of this block, so the registry must let go of it before
      // the links below are resolved.
      ui::FontRegistry::set_asset_dir(QString());
    }

    // Light files present (the full ones under the light names).
    main_.reset();
    ui::FontRegistry::clear_redirects();
    QTemporaryDir assets;
    QDir(assets.path()).mkpath("fonts");
    // Links the full files under the light names, so the light files exist without separate font
    // data. The sources are resolved before the asset directory changes.
    for (Role role : {Role::Body, Role::SerifBold, Role::Title})
      QVERIFY(QFile::link(ui::FontRegistry::resolve(FontLoader::full_path(role)),
                          assets.path() + "/fonts/" + FontLoader::web_file(role)));
    ui::FontRegistry::set_asset_dir(assets.path());
    StdoutCapture out;
    Main& m = make_main({1280, 720});
    QCOMPARE(out.lines(), (QStringList{kWebHeader, "   ✅ Web Regular 字体 + 系统宋体保底已注入并接管原路径",
                                       "   ✅ Web Bold 字体 + 系统保底已注入并接管原路径",
                                       "   ✅ Web Title 字体 + 系统保底已注入并接管原路径"}));
    // The opposite of the native case: here the full path is taken over by the light font with its
    // chain, and both paths must give the same families.
    const QStringList body = ui::FontRegistry::load(FontLoader::full_path(Role::Body))->families();
    QCOMPARE(body, QStringList{"Noto Serif CJK SC"} + Main::serif_chain_families());
    QCOMPARE(FontLoader::body().families(), body);  // the light path gives the same font
    QCOMPARE(FontLoader::title().families(), QStringList{"LXGW WenKai"} + Main::sans_chain_families());
    QCOMPARE(QApplication::font().families(), body);
    StdoutCapture again;
    m._setup_web_font_fallbacks();
    QVERIFY(again.lines().isEmpty());
    QApplication::setFont(app_font);
  }

  // Nothing is compared with a stored picture. The test proves that each view can be drawn and
  // saved, and leaves the images in the temporary directory for a person to look at.
  void screenshots_of_the_title_and_the_game() {
    Main& m = make_main({1280, 720});
    // With manual frames the title does not move on by itself; three ticks bring it forward before
    // the picture is taken.
    for (int i = 0; i < 3; ++i) ui::Frames::instance().tick(1.0 / 60);
    QVERIFY(m.grab().save(QDir::temp().filePath("huantu_root_title.png")));
    start_run(m);
    QVERIFY(m.grab().save(QDir::temp().filePath("huantu_root_game.png")));
    Q_EMIT m.game_screen()->show_rank_tree_requested();
    QVERIFY(m.grab().save(QDir::temp().filePath("huantu_root_rank_tree.png")));
    // The rank tree is stacked above the save modal and would cover it in the last picture.
    m.rank_tree_modal()->hide();
    Q_EMIT m.title_screen()->load_game();
    QVERIFY(m.grab().save(QDir::temp().filePath("huantu_root_save_modal.png")));
  }
};

// Creates the application object the widgets need and runs the private slots in the order they are
// declared. The include after it is needed because a class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
