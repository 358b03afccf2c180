// The in-game menu: its buttons and their order on each platform, the labels
// that name the current values, which presses close it, the size-mode cycle,
// the about popup, and the blocking-modal test with each overlay open.

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/about_author_popup.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/save_modal/save_modal.h"
#include "screens/title/title_text_area.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"

namespace {

// Runs three rounds, because work done in one round can queue more for the next: a flush may
// request a frame, and a tick may post events. Tests call this wherever a result may arrive later
// than the call that caused it.
void drain() {
  for (int i = 0; i < 3; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
  }
  // processEvents() leaves deleteLater() requests pending, so they are delivered by hand here.
  // about_popup_opens_and_closes depends on it: without this line a closed popup could still be
  // found as a child.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keeps the order of the list, so comparing the result checks the order of the buttons as well as
// their presence.
QStringList names(const QList<ui::StyledButton*>& buttons) {
  QStringList out;
  for (auto* b : buttons) out << b->objectName();
  return out;
}

// A window like the game's: the screen and, when asked, the save modal beside it.
struct Window {
  // The screen reads its surroundings from the installed platform, so a test that needs another
  // one calls use_platform() first. The modal is hidden before root->show(), since showing a
  // parent also shows every child that was not hidden explicitly.
  explicit Window(QSize size, bool with_save_modal) {
    root = std::make_unique<QWidget>();
    root->resize(size);
    screen = new GameScreen(root.get());
    screen->setGeometry(QRect(QPoint(0, 0), size));
    if (with_save_modal) {
      save_modal = new SaveModal(root.get());
      save_modal->hide();
    }
    root->show();
    drain();
  }
  SettingsMenu* menu() const { return screen->scene().settings_popup; }
  // Owns the whole tree: screen and save_modal are its children and are deleted with it, so the
  // raw pointers below are valid only as long as the Window.
  std::unique_ptr<QWidget> root;
  GameScreen* screen = nullptr;
  SaveModal* save_modal = nullptr;
};

// The smallest choice the overlays are given here: a text and a requirement expression.
// blocking_detection passes the same map, with index 0, to the dice check and to the three
// examination overlays.
QCborMap dice_choice() {
  QCborMap c;
  c[QStringLiteral("text")] = QStringLiteral("试一试");
  c[QStringLiteral("requireFn")] = QStringLiteral("G.stats.wentao >= 99");
  return c;
}

}  // namespace

// Lets addColumn and QFETCH carry the enum through the test table. The macro has to stand at
// global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(FakePlatform::Kind)

class TestSettingsMenu : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<FakePlatform> platform_;

  // The assignment destroys the previous fake, so call this before building a Window, never while
  // one is alive. Settings such as dpi belong to the new fake and must be set after this call.
  // Every fake shares dir_, so files written there outlast a change of platform within the run.
  void use_platform(FakePlatform::Kind kind, QSize size) {
    platform_ = std::make_unique<FakePlatform>(kind, size);
    platform_->set_data_dir(dir_.path());
    Platform::set_instance(platform_.get());
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    use_platform(FakePlatform::Kind::Desktop, {1600, 900});
    // Manual frames leave the ticking to drain(), and a duration scale of zero gives animations no
    // length, so a test can check the outcome right after a click.
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    QVERIFY(test_support::load_real_bundle());
  }
  // Runs before each test function and also before each data row, so no row starts from the game
  // state another one left behind.
  void init() {
    GameState::instance().reset();
    GameState::instance().init_character(QStringLiteral("hanmen"), {});
  }
  // Runs even when a check has failed and returned early. Several tests build a 1600x900 Window
  // without choosing a platform, so the desktop fake has to be back in place for them. The test's
  // local Window is already destroyed by this point.
  void cleanup() {
    GameState::instance().reset();
    use_platform(FakePlatform::Kind::Desktop, {1600, 900});
  }
  // Drops the registered pointer while the fake still exists; platform_ itself is destroyed later,
  // with the test object.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // Every button in every mode; the fullscreen one only where a window or a
  // browser page can go fullscreen.
  void buttons_per_platform_data() {
    QTest::addColumn<FakePlatform::Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fullscreen_shown");
    QTest::newRow("desktop") << FakePlatform::Kind::Desktop << QSize(1600, 900) << true;
    QTest::newRow("android phone") << FakePlatform::Kind::AndroidPhone << QSize(2400, 1080) << false;
    QTest::newRow("android phone portrait") << FakePlatform::Kind::AndroidPhone << QSize(1080, 2400) << false;
    QTest::newRow("android tablet") << FakePlatform::Kind::AndroidTablet << QSize(2560, 1600) << false;
    QTest::newRow("ios") << FakePlatform::Kind::IOS << QSize(2532, 1170) << false;
    QTest::newRow("web in a phone browser") << FakePlatform::Kind::Web << QSize(720, 1280) << true;
  }
  void buttons_per_platform() {
    QFETCH(FakePlatform::Kind, kind);
    QFETCH(QSize, size);
    QFETCH(bool, fullscreen_shown);
    use_platform(kind, size);
    Window w(size, false);
    SettingsMenu* menu = w.menu();
    // All nine names are expected on every platform. Where fullscreen is not offered its button
    // stays in the list and is merely hidden, which the loop below checks.
    QCOMPARE(names(menu->buttons()),
             QStringList({"MusicButton", "ScreenButton", "LandscapeSizeButton", "SaveButton", "LoadButton",
                          "RestartButton", "FullscreenButton", "AboutAuthorButton", "CloseSettingsButton"}));
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QVERIFY(menu->isVisible());
    for (ui::StyledButton* b : menu->buttons()) {
      // True for every button but the fullscreen one, which follows the row. On "ios"
      // fullscreen_btn gives false || false, so it must be hidden, while music_btn gives true
      // whatever the row says.
      const bool expected = b != menu->fullscreen_btn || fullscreen_shown;
      QVERIFY2(b->isVisible() == expected, qPrintable(b->objectName()));
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
      // The whole label fits its button.
      if (expected) QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(), qPrintable(b->text()));
    }
    // The menu lies inside the screen.
    QVERIFY(QRect(QPoint(0, 0), size).contains(menu->geometry()));
    // Before any press the music label is the bare word; the value is added by a press, as
    // value_buttons_relabel_and_stay_open shows. The fullscreen label is compared on rows where
    // its button is hidden too.
    QCOMPARE(menu->music_btn->text(), QStringLiteral("音乐"));
    QCOMPARE(menu->about_author_btn->text(), QStringLiteral("关于游戏"));
    QCOMPARE(menu->fullscreen_btn->text(), QStringLiteral("网页全屏"));
  }

  // The value buttons relabel at once and leave the menu open.
  void value_buttons_relabel_and_stay_open() {
    Window w({1600, 900}, false);
    SettingsMenu* menu = w.menu();
    GameState& state = GameState::instance();
    // Set before the click because the labels are brought up to date when the menu opens. The same
    // holds for the two fields changed further down while the menu is closed.
    state.screen_landscape = true;
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QCOMPARE(menu->screen_btn->text(), QStringLiteral("屏幕：横屏"));

    QTest::mouseClick(menu->music_btn, Qt::LeftButton);
    QVERIFY(state.sound_on);
    QCOMPARE(menu->music_btn->text(), QStringLiteral("音乐：开"));
    QTest::mouseClick(menu->screen_btn, Qt::LeftButton);
    QVERIFY(!state.screen_landscape);
    QCOMPARE(menu->screen_btn->text(), QStringLiteral("屏幕：竖屏"));
    // The label names what the next press will do, not the current mode: Fullscreen shows "退出全屏"
    // and Windowed shows "网页全屏". The second press below brings the mode back.
    QTest::mouseClick(menu->fullscreen_btn, Qt::LeftButton);
    QCOMPARE(platform_->window_mode(), Platform::WindowMode::Fullscreen);
    QCOMPARE(menu->fullscreen_btn->text(), QStringLiteral("退出全屏"));
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu->fullscreen_btn, Qt::LeftButton);
    QCOMPARE(platform_->window_mode(), Platform::WindowMode::Windowed);
    QCOMPARE(menu->fullscreen_btn->text(), QStringLiteral("网页全屏"));
    QVERIFY(menu->isVisible());

    // A change made elsewhere (the title's settings) shows at the next opening.
    QTest::mouseClick(menu->close_settings_btn, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    state.screen_landscape = true;
    state.landscape_size_mode = QStringLiteral("phone");
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QCOMPARE(menu->screen_btn->text(), QStringLiteral("屏幕：横屏"));
    QCOMPARE(menu->landscape_size_btn->text(), QStringLiteral("尺寸：手机"));
    // Pressing the settings button again leaves it open.
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QVERIFY(menu->isVisible());
  }

  // Four presses come back to the start; each one is stored at once.
  void size_mode_cycle() {
    // The expected steps only hold from a known start, so the mode is set explicitly rather than
    // taken from whatever is stored.
    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
    Window w({1600, 900}, false);
    SettingsMenu* menu = w.menu();
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QCOMPARE(menu->landscape_size_btn->text(), QStringLiteral("尺寸：自动"));
    // The label after each press, starting from auto: desktop, tablet, phone, then auto again. The
    // fourth row is what proves that the cycle wraps.
    const QList<QPair<QString, QString>> steps = {{"desktop", "尺寸：桌面"}, {"tablet", "尺寸：平板"},
                                                   {"phone", "尺寸：手机"}, {"auto", "尺寸：自动"}};
    for (const auto& [mode, label] : steps) {
      QTest::mouseClick(menu->landscape_size_btn, Qt::LeftButton);
      QCOMPARE(GameState::instance().landscape_size_mode, mode);
      QCOMPARE(menu->landscape_size_btn->text(), label);
      // A separate QSettings object on the same file. Within one process Qt shares pending changes
      // between such objects, so the value is visible here even before it has been written to
      // disk.
      QSettings stored(GameState::settings_path(), QSettings::IniFormat);
      QCOMPARE(stored.value(QStringLiteral("settings/landscape_size_mode")).toString(), mode);
      QVERIFY(menu->isVisible());
    }
  }

  // On a phone held sideways the size mode decides the arrangement.
  void size_mode_switches_the_phone_arrangement() {
    use_platform(FakePlatform::Kind::AndroidPhone, {2400, 1080});
    // At 420 dpi, 2400x1080 pixels is about 5.7 by 2.6 inches; only the short side is under the
    // five inches that the last step speaks of. The value must be set before the Window is built.
    platform_->dpi = 420;
    Window w({2400, 1080}, false);
    // Starting point of the cycle. The handler is called directly, so the menu need not be open,
    // and each check follows one step.
    GameState::instance().landscape_size_mode = QStringLiteral("auto");
    w.screen->_on_landscape_size_mode_pressed();  // desktop
    QVERIFY(!w.screen->_is_native_mobile_landscape());
    w.screen->_on_landscape_size_mode_pressed();  // tablet
    QVERIFY(!w.screen->_is_native_mobile_landscape());
    w.screen->_on_landscape_size_mode_pressed();  // phone
    QVERIFY(w.screen->_is_native_mobile_landscape());
    w.screen->_on_landscape_size_mode_pressed();  // auto: under five inches, a phone
    QVERIFY(w.screen->_is_native_mobile_landscape());
  }

  // A low phone window held sideways: the scaled-up menu still fits, its
  // close button on the screen.
  void the_menu_fits_a_low_phone_window() {
    use_platform(FakePlatform::Kind::AndroidPhone, {1200, 540});
    // Half the pixels at half the density of the test above: 1200 / 210 and 540 / 210 are again
    // about 5.7 by 2.6 inches, so this is the same physical phone with far fewer pixels for the
    // menu.
    platform_->dpi = 210;
    Window w({1200, 540}, false);
    w.screen->start_game();
    drain();
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    drain();
    SettingsMenu* menu = w.menu();
    QVERIFY(menu->isVisible());
    // Guards the checks below: a menu that was never scaled up would fit easily and prove nothing.
    QVERIFY(menu->close_settings_btn->font().pixelSize() > 18);  // the scaler grew it
    for (ui::StyledButton* b : menu->buttons()) {
      // The fullscreen button is hidden on this platform, so its position means nothing.
      if (b->isHidden()) continue;
      const QRect on_root(b->mapTo(w.root.get(), QPoint(0, 0)), b->size());
      QVERIFY2(w.root->rect().contains(on_root), qPrintable(b->objectName()));
      // Whole inside its column, not cut by it.
      const QRect in_column(b->mapTo(menu->vbox, QPoint(0, 0)), b->size());
      QVERIFY2(menu->vbox->rect().contains(in_column), qPrintable(b->objectName()));
    }
  }

  // Save, load, restart and about close the menu; without the save modal
  // save and load do nothing and the menu stays.
  void presses_that_close_the_menu() {
    {
      Window w({1600, 900}, false);
      SettingsMenu* menu = w.menu();
      QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
      QTest::mouseClick(menu->save_btn, Qt::LeftButton);
      QVERIFY(menu->isVisible());
      QTest::mouseClick(menu->load_btn, Qt::LeftButton);
      QVERIFY(menu->isVisible());
      // The screen only asks for a restart by signal, so the request is what gets counted; one
      // press must ask exactly once.
      QSignalSpy restart(w.screen, &GameScreen::restart_requested);
      QTest::mouseClick(menu->restart_btn, Qt::LeftButton);
      QCOMPARE(restart.count(), 1);
      QVERIFY(!menu->isVisible());
    }
    Window w({1600, 900}, true);
    SettingsMenu* menu = w.menu();
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QTest::mouseClick(menu->save_btn, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QVERIFY(w.save_modal->isVisible());
    // Hidden again so that the last visibility check can only be satisfied by the load press.
    w.save_modal->hide();
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QTest::mouseClick(menu->load_btn, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QVERIFY(w.save_modal->isVisible());
  }

  // A press beside the open menu only closes it: the choice under it is
  // not taken.
  void a_press_outside_the_menu_only_closes_it() {
    Window w({1600, 900}, false);
    GameScreen* screen = w.screen;
    screen->start_game();
    drain();
    QTest::mouseClick(screen->scene().settings_btn, Qt::LeftButton);
    QVERIFY(w.menu()->isVisible());
    // first() must not be called on an empty list, so this check has to come before it.
    QVERIFY(!screen->scene().choices_container->buttons().isEmpty());
    QWidget* choice = screen->scene().choices_container->buttons().first();
    // Eight pixels in from the choice's left edge, at half its height. The screen sits at (0, 0)
    // in the root, so root and screen coordinates agree, and the next line confirms that the menu
    // does not cover the point.
    const QPoint at = choice->mapTo(w.root.get(), QPoint(8, choice->height() / 2));
    QVERIFY(!w.menu()->geometry().contains(at));
    // Sent to the native window, not to a widget, so that Qt's own hit testing and the game's
    // input handling decide who receives it. A click aimed at the choice itself would skip the
    // very routing under test.
    QTest::mouseClick(w.root->windowHandle(), Qt::LeftButton, {}, at);
    drain();
    QVERIFY(!w.menu()->isVisible());
    QVERIFY(screen->scene().result_panel->isHidden());
    // The next press reaches the choice.
    QTest::mouseClick(w.root->windowHandle(), Qt::LeftButton, {}, at);
    drain();
    QVERIFY(!screen->scene().result_panel->isHidden());
  }

  // The about popup replaces the menu; "返回" or a press beside its panel
  // frees it and the menu stays closed. A second one cannot open.
  void about_popup_opens_and_closes() {
    Window w({1600, 900}, false);
    SettingsMenu* menu = w.menu();
    // Looks the popup up afresh on each call and gives null once it is gone. After a close and a
    // drain() the about pointer no longer refers to a living object, so only this lookup may be
    // used.
    const auto popup = [&] {
      return w.screen->findChild<AboutAuthorPopup*>(QString::fromLatin1(AboutAuthorPopup::NAME));
    };
    QTest::mouseClick(w.screen->scene().settings_btn, Qt::LeftButton);
    QTest::mouseClick(menu->about_author_btn, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    AboutAuthorPopup* about = popup();
    QVERIFY(about && about->isVisible());
    QVERIFY(about->text_area()->label()->text().contains(QStringLiteral("开发者：岚栖工作室")));
    QVERIFY(about->panel()->width() >= 420);
    w.screen->_show_about_author_popup();
    QCOMPARE(w.screen->findChildren<AboutAuthorPopup*>().size(), 1);
    QTest::mouseClick(about->back_button(), Qt::LeftButton);
    drain();
    QVERIFY(!popup());
    QVERIFY(!menu->isVisible());

    w.screen->_show_about_author_popup();
    about = popup();
    QVERIFY(about);
    // The popup widget reaches beyond its panel, so a click at its own corner lands beside the
    // panel.
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(5, 5));
    drain();
    QVERIFY(!popup());
  }

  // The about popup's three sizes.
  void about_popup_variants_data() {
    QTest::addColumn<FakePlatform::Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("min_width");
    QTest::newRow("desktop") << FakePlatform::Kind::Desktop << QSize(1600, 900) << 420;
    QTest::newRow("portrait") << FakePlatform::Kind::AndroidPhone << QSize(1080, 2400) << 800;
    QTest::newRow("phone landscape") << FakePlatform::Kind::AndroidPhone << QSize(2400, 1080) << 680;
  }
  void about_popup_variants() {
    QFETCH(FakePlatform::Kind, kind);
    QFETCH(QSize, size);
    QFETCH(int, min_width);
    use_platform(kind, size);
    platform_->dpi = 420;
    Window w(size, false);
    w.screen->_show_about_author_popup();
    auto* about = w.screen->findChild<AboutAuthorPopup*>(QString::fromLatin1(AboutAuthorPopup::NAME));
    QVERIFY(about);
    // The phone's font scaling may widen it further.
    QVERIFY2(about->panel()->width() >= min_width, qPrintable(QString::number(about->panel()->width())));
    // Together with the minimum this bounds the width from both sides: on "portrait" the panel
    // must be at least 800 and at most 1080 pixels wide.
    QVERIFY(QRect(QPoint(0, 0), size).contains(about->panel()->geometry()));
  }

  // Each modal the input routing must stand aside for, and overlays that
  // are hidden themselves or under a hidden parent, which do not count.
  void blocking_detection_data() {
    QTest::addColumn<QString>("open");
    QTest::addColumn<bool>("blocking");
    // The first column selects a branch in blocking_detection by exact string. "nothing" matches
    // none and so opens nothing; a new row needs a branch with the same spelling.
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("menu") << "menu" << true;
    QTest::newRow("about popup") << "about" << true;
    QTest::newRow("dice check") << "dice" << true;
    QTest::newRow("examination strategy") << "strategy" << true;
    QTest::newRow("examination direct roll") << "direct roll" << true;
    QTest::newRow("examination top three") << "top three" << true;
    QTest::newRow("save modal") << "save modal" << true;
    QTest::newRow("save modal hidden") << "save modal hidden" << false;
    QTest::newRow("group member hidden") << "hidden member" << false;
    QTest::newRow("group member under a hidden parent") << "member under hidden parent" << false;
  }
  void blocking_detection() {
    QFETCH(QString, open);
    QFETCH(bool, blocking);
    Window w({1600, 900}, true);
    GameScreen* screen = w.screen;
    // The baseline: with the save modal present but hidden nothing blocks, so a true at the end
    // comes from the overlay the row opened.
    QVERIFY(!screen->_is_blocking_modal_open());
    if (open == QLatin1String("menu")) {
      QTest::mouseClick(screen->scene().settings_btn, Qt::LeftButton);
    } else if (open == QLatin1String("about")) {
      screen->_show_about_author_popup();
    } else if (open == QLatin1String("dice")) {
      screen->_show_dice_overlay(0, dice_choice());
    } else if (open == QLatin1String("strategy")) {
      screen->_dianshi->_show_dianshi_strategy_overlay(0, dice_choice());
    } else if (open == QLatin1String("direct roll")) {
      screen->_dianshi->_show_dianshi_yijia_roll(0, dice_choice());
    } else if (open == QLatin1String("top three")) {
      screen->_dianshi->_show_dianshi_dice_overlay(0, dice_choice());
    } else if (open == QLatin1String("save modal")) {
      // The save modal is a sibling of the screen, not its child, so the screen has to look beyond
      // its own children to count it.
      w.save_modal->open_save_mode();
    } else if (open == QLatin1String("save modal hidden")) {
      w.save_modal->open_save_mode();
      w.save_modal->hide();
    } else if (open == QLatin1String("hidden member")) {
      screen->_show_about_author_popup();
      // Hides the popup without closing it, so it is still a child of the screen when the question
      // is asked.
      screen->findChild<AboutAuthorPopup*>()->hide();
    } else if (open == QLatin1String("member under hidden parent")) {
      auto* holder = new QWidget(screen);
      auto* member = new QWidget(holder);
      // Membership of the group is a dynamic property, so a plain QWidget can stand in for an
      // overlay. The screen owns holder and holder owns member, so both go with the Window.
      member->setProperty(overlays::BLOCKING_MODAL_GROUP, true);
      holder->hide();
    }
    drain();
    QCOMPARE(screen->_is_blocking_modal_open(), blocking);
  }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TestSettingsMenu)
#include "test_settings_menu.moc"
