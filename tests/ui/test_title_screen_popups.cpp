// The title popups: the settings buttons of each platform and what they do,
// closing by the backdrop, the size classes' numbers, the stacking of the
// four popups, the policy and about texts, and links opened only through
// the platform's list of allowed addresses.

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>

#include "../support/contrast.h"
#include "../support/recording_music_player.h"
#include "screens/title/about_popup.h"
#include "screens/title/privacy_consent_popup.h"
#include "screens/title/privacy_policy_viewer.h"
#include "screens/title/title_settings_popup.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texts.h"
#include "test_title_screen_fixture.h"
#include "ui/native_mobile_touch_scroll.h"

using title::TitleScreen;
using title_test::Harness;
using title_test::click;

namespace {

// A browser that refuses every fullscreen request.
class RefusingBrowser : public FakePlatform {
 public:
  // The base is told it is a web page in a 1280x720 window, which are the numbers the test resizes
  // its screen to.
  RefusingBrowser() : FakePlatform(Kind::Web, {1280, 720}) {}
  // The override does nothing but note the wish, so no fullscreen mode ever comes of a request and
  // the test can read what was asked, in order.
  void browser_request_fullscreen(bool on) override { requests << on; }
  QList<bool> requests;
};

// The texts come in the order findChildren walks the panel, so comparing the list checks the
// buttons' order as well as their number and wording. The popup must have a child named "Panel",
// as the result of that lookup is used unchecked.
QStringList captions(QWidget* popup) {
  QStringList out;
  for (auto* b : popup->findChild<QWidget*>("Panel")->findChildren<ui::StyledButton*>()) out << b->text();
  return out;
}

}  // namespace

// Qt Test runs each private slot as a test, pairing it with the slot of the same name ending in
// _data, which supplies its rows. init() and cleanup() run around every row, so each row has its
// own Harness. The members above the slots are plain helpers and are not run as tests.
class TestTitleScreenPopups : public QObject {
  Q_OBJECT
  std::unique_ptr<Harness> h;

  // The platform is put in place before the screen is built on it. Agreement to the privacy policy
  // is recorded before that too, so the tests that need the consent popup open it themselves.
  TitleScreen* start(FakePlatform::Kind kind, QSize size) {
    h->use_platform(kind, size);
    GameState::instance().set_privacy_agreed();
    return h->start(size);
  }
  // Goes the player's way, through the title's own button, and looks the popup up by name after
  // draining. The result is null if no popup appeared. The popup belongs to the screen, so callers
  // must not delete it.
  QWidget* open_settings() {
    click(h->button("SettingsButton"));
    h->drain();
    return h->screen->findChild<QWidget*>("SettingsPopup");
  }

 private Q_SLOTS:
  // Runs once, before the first Harness exists, and holds for the whole run.
  void initTestCase() { ui::Frames::set_manual(true); }
  void init() {
    // The links configuration is shared by the whole process. A test that wants addresses must set
    // them itself, before it opens the popup that shows them.
    title::set_links_config({});
    h = std::make_unique<Harness>();
  }
  // Runs even when a check has ended the test early, so the state that outlives a Harness is put
  // back here and not at the end of each test.
  void cleanup() {
    // The screen and its popups go first, while the music player they may still use is in place.
    h.reset();
    title::set_links_config({});
    GameState::instance().set_music_player(nullptr);
    // A test may end with the music on, as the tap test does. Left so, the next popup would open
    // with "音乐：开" where the tables expect "音乐：关".
    GameState::instance().sound_on = false;
  }

  // The popup's buttons and the title's load and dossier buttons sit on
  // panels of nearly their own colour: their edge must show (3:1 against the
  // panel), and a hover must light the face visibly (1.3:1 against the plain face).
  void buttons_read_as_buttons_and_show_their_hover() {
    using test_support::contrast_ratio;
    using test_support::laid_over;
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    QVERIFY(popup);
    const QColor behind = QColor::fromRgbF(0.1f, 0.08f, 0.06f);
    // Three layers, from the bottom up: the colour behind, the popup's dimming (black at 143 of
    // 255, about 56%), then the panel's own colour. Contrast has to be measured against the
    // blended result, as a translucent colour has no contrast of its own.
    const QColor panel = laid_over(TitleScreen::theme_color(QStringLiteral("bg_popup")), laid_over(QColor(0, 0, 0, 143), behind));
    // The title's buttons have no dimming under them, only a half transparent ground over the same
    // colour behind.
    const QColor title_ground = laid_over(QColor::fromRgbF(0.035f, 0.028f, 0.02f, 0.5f), behind);
    struct Case {
      ui::StyledButton* button;
      QColor ground;
    };
    // The lookups are not checked while the list is built; a null button is caught at the top of
    // the loop.
    const QList<Case> cases = {{popup->findChild<ui::StyledButton*>(QStringLiteral("MusicButton")), panel},
                               {popup->findChild<ui::StyledButton*>(QStringLiteral("AboutButton")), panel},
                               {h->button("LoadButton"), title_ground},
                               {h->button("DossierButton"), title_ground}};
    using S = ui::StyledButton::State;
    for (const Case& c : cases) {
      QVERIFY(c.button);
      const ui::StyleBox normal = c.button->box(S::Normal), hover = c.button->box(S::Hover);
      // Both fills may be translucent, so each is laid over the ground before it is compared.
      const QColor face = laid_over(normal.fill, c.ground), lit = laid_over(hover.fill, c.ground);
      // A border of no width would pass the colour check below without being visible.
      QVERIFY2(normal.border.left() > 0, qPrintable(c.button->objectName()));
      // The border is painted over the button's face, so it is blended with the face first and
      // then compared with the ground outside.
      const double edge = contrast_ratio(laid_over(normal.border_color, face), c.ground);
      QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("%1 edge %2").arg(c.button->objectName()).arg(edge)));
      const double lift = contrast_ratio(lit, face);
      QVERIFY2(lift >= 1.3, qPrintable(QStringLiteral("%1 hover %2").arg(c.button->objectName()).arg(lift)));
      // Hovering must also strengthen the edge: with a plain edge of 3.2:1, a hovered one of 3.2:1
      // or less fails.
      QVERIFY(contrast_ratio(laid_over(hover.border_color, lit), c.ground) > edge);
    }
  }

  void settings_buttons_by_platform_data() {
    // The kind travels as an int, so the enum needs no registration as a metatype; the test casts
    // it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("expected");
    const QString music = QStringLiteral("音乐：关"), full = QStringLiteral("网页全屏");
    const QString policy = QStringLiteral("隐私政策"), about = QStringLiteral("关于游戏");
    // On native phones the fullscreen button gives way to two others, orientation and size mode,
    // so these lists have five entries and not four.
    const QStringList native = {music, QStringLiteral("屏幕：横屏"), QStringLiteral("尺寸：自动"), policy, about};
    using K = FakePlatform::Kind;
    QTest::newRow("desktop") << int(K::Desktop) << QSize(1280, 720) << QStringList{music, full, policy, about};
    // A browser window of phone shape still gets the desktop's list: here the platform decides,
    // not the size.
    QTest::newRow("web, phone browser") << int(K::Web) << QSize(720, 1280) << QStringList{music, full, policy, about};
    // The window is upright, yet the caption expected is "屏幕：横屏", because the caption tells the
    // stored setting and not the window's present shape.
    QTest::newRow("android phone") << int(K::AndroidPhone) << QSize(1080, 2400) << native;
    QTest::newRow("ios") << int(K::IOS) << QSize(2532, 1170) << native;
  }
  void settings_buttons_by_platform() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QStringList, expected);
    start(FakePlatform::Kind(kind), size);
    QWidget* popup = open_settings();
    QVERIFY(popup);
    QCOMPARE(captions(popup), expected);
    QCOMPARE(popup->findChild<QLabel*>("Title")->text(), QStringLiteral("系统设置"));
  }

  void music_starts_and_stops() {
    auto player = std::make_unique<RecordingMusicPlayer>();
    // GameState takes over ownership of the player on the next line. The bare pointer stays good
    // until cleanup() replaces the player.
    RecordingMusicPlayer* rec = player.get();
    GameState::instance().set_music_player(std::move(player));
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    auto* music = popup->findChild<ui::StyledButton*>("MusicButton");
    QCOMPARE(music->text(), QStringLiteral("音乐：关"));
    click(music);
    QCOMPARE(music->text(), QStringLiteral("音乐：开"));
    // The whole list is compared, so this also shows that opening the popup made no call to the
    // player.
    QCOMPARE(rec->calls, QStringList{"play"});
    click(music);
    QCOMPARE(music->text(), QStringLiteral("音乐：关"));
    // The extra parentheses keep the preprocessor from taking the comma inside the braces for one
    // between macro arguments.
    QCOMPARE(rec->calls, (QStringList{"play", "stop"}));
    // Pressing a button on the panel does not count as a click on the backdrop, so the popup is
    // still there.
    QVERIFY(h->screen->findChild<QWidget*>("SettingsPopup"));
  }

  void size_mode_and_orientation_on_a_phone() {
    start(FakePlatform::Kind::AndroidPhone, {2400, 1080});
    // A known starting point is needed, since each press moves on from the stored mode: auto,
    // desktop, tablet, phone and back to auto.
    GameState::instance().set_landscape_size_mode("auto");
    QWidget* popup = open_settings();
    auto* size = popup->findChild<ui::StyledButton*>("SizeModeButton");
    QStringList seen;
    // Four presses make one full round, which proves that the cycle closes.
    for (int i = 0; i < 4; ++i) {
      click(size);
      seen << size->text();
      // Checked after each press: the scaler's override must move together with the stored mode,
      // or the layout would follow an older choice than the caption shows.
      QCOMPARE(ui::NativeMobileFontScaler::landscape_size_mode_override(), GameState::instance().landscape_size_mode);
    }
    QCOMPARE(seen, (QStringList{"尺寸：桌面", "尺寸：平板", "尺寸：手机", "尺寸：自动"}));
    // Read back through a separate QSettings on the same path, so the value comes from the
    // settings and not from GameState's member.
    QSettings file(GameState::settings_path(), QSettings::IniFormat);
    QCOMPARE(file.value("settings/landscape_size_mode").toString(), QStringLiteral("auto"));

    auto* screen = popup->findChild<ui::StyledButton*>("OrientationButton");
    // The starting orientation is read and not assumed. The first press must turn it round and the
    // second must bring it back, so both directions are covered whichever comes first.
    const bool was = GameState::instance().screen_landscape;
    click(screen);
    QCOMPARE(GameState::instance().screen_landscape, !was);
    QCOMPARE(screen->text(), was ? QStringLiteral("屏幕：竖屏") : QStringLiteral("屏幕：横屏"));
    // The platform must be told as well as the setting, and gets the sensor variant, which leaves
    // the system free to turn the picture between the two ways of holding the phone in that
    // orientation.
    QCOMPARE(h->platform->orientation(),
             was ? Platform::Orientation::SensorPortrait : Platform::Orientation::SensorLandscape);
    click(screen);
    QCOMPARE(GameState::instance().screen_landscape, was);
  }

  void fullscreen_follows_the_request() {
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    auto* full = popup->findChild<ui::StyledButton*>("FullscreenButton");
    click(full);
    QCOMPARE(h->platform->window_mode(), Platform::WindowMode::Fullscreen);
    QCOMPARE(full->text(), QStringLiteral("退出全屏"));
    click(full);
    QCOMPARE(h->platform->window_mode(), Platform::WindowMode::Windowed);
    QCOMPARE(full->text(), QStringLiteral("网页全屏"));
    // A window the system put in exclusive fullscreen counts as fullscreen.
    h->platform->set_window_mode(Platform::WindowMode::ExclusiveFullscreen);
    // The mode was changed on the platform and not through the popup, so the press must go by the
    // platform's present mode: it leads to Windowed, not to Fullscreen.
    click(full);
    QCOMPARE(h->platform->window_mode(), Platform::WindowMode::Windowed);
    QCOMPARE(full->text(), QStringLiteral("网页全屏"));
  }

  void a_refusing_browser_keeps_the_caption_and_is_asked_again() {
    RefusingBrowser browser;
    browser.set_data_dir(h->dir.path());
    // The new instance is set before the harness's platform is destroyed, so the shared instance
    // is not left on a deleted object in between.
    Platform::set_instance(&browser);
    h->platform.reset();
    // Built by hand, because start() would put one of the harness's own platforms in place of this
    // browser.
    h->screen = std::make_unique<TitleScreen>();
    h->screen->resize(1280, 720);
    h->screen->show();
    h->drain();
    QWidget* popup = open_settings();
    auto* full = popup->findChild<ui::StyledButton*>("FullscreenButton");
    QCOMPARE(full->text(), QStringLiteral("网页全屏"));
    click(full);
    // The caption follows the request and not its outcome: it already offers to leave fullscreen
    // although the browser granted nothing.
    QCOMPARE(full->text(), QStringLiteral("退出全屏"));
    click(full);
    QCOMPARE(full->text(), QStringLiteral("退出全屏"));
    // The second press asks for fullscreen again instead of asking to leave it. What is asked
    // therefore depends on the real state, while the caption stays at "退出全屏".
    QCOMPARE(browser.requests, (QList<bool>{true, true}));
    // The screen has to go while the browser still lives. The browser is a local of this function,
    // and cleanup() would destroy the screen only after it was gone.
    h->screen.reset();
    h->drain();
  }

  void settings_closes_only_on_the_backdrop() {
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    QWidget* panel = popup->findChild<QWidget*>("Panel");
    click(popup->findChild<QLabel*>("Title"));
    // The desktop panel has a padding of 24, so a point 3 pixels from its left edge hits the panel
    // itself and no button.
    click(panel, QPoint(3, panel->height() / 2));  // the panel's margin beside the buttons
    h->drain();
    QVERIFY(h->screen->findChild<QWidget*>("SettingsPopup"));
    // Any mouse button or a wheel step on the dimmed area closes it.
    for (int way = 0; way < 3; ++way) {
      // The first round uses the popup left open by the checks above; each later round needs a new
      // one.
      if (way > 0) popup = open_settings();
      QVERIFY(popup);
      // In a 1280x720 window this point is near the bottom left corner, well away from the centred
      // panel.
      const QPoint dim(20, 700);
      if (way < 2) {
        click(popup, dim, way == 0 ? Qt::LeftButton : Qt::MiddleButton);
      } else {
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user. There is no
        // QTest call for it here, so the event is made by hand and sent straight to the popup.
        QWheelEvent wheel(QPointF(dim), QPointF(popup->mapToGlobal(dim)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(popup, &wheel);
      }
      // A popup that is closed but not yet deleted would still be found by name, so the lookup has
      // to wait for this.
      h->drain();
      QVERIFY2(!h->screen->findChild<QWidget*>("SettingsPopup"), qPrintable(QString::number(way)));
    }
  }

  void a_tap_on_a_panel_button_still_presses_it() {
    auto player = std::make_unique<RecordingMusicPlayer>();
    RecordingMusicPlayer* rec = player.get();
    GameState::instance().set_music_player(std::move(player));
    start(FakePlatform::Kind::AndroidPhone, {1080, 2400});
    QWidget* popup = open_settings();
    auto* music = popup->findChild<ui::StyledButton*>("MusicButton");
    QPointingDevice* touch = QTest::createTouchDevice();
    QWidget* win = h->screen.get();
    // The touches are sent to the window and not to the button, so the point must be in window
    // coordinates and the event has to find its own way down to the button.
    const QPoint at = music->mapTo(win, music->rect().center());
    // The touch sequence is a temporary that sends its event when the statement ends, so press and
    // release need a statement each to arrive as two events.
    QTest::touchEvent(win, touch).press(0, at, win);
    QTest::touchEvent(win, touch).release(0, at, win);
    // Exactly one call: if the tap were handled both as a touch and as a mouse click made from it,
    // the list would be "play", "stop".
    QCOMPARE(rec->calls, QStringList{"play"});
    // A tap on the dimmed area closes the popup.
    QTest::touchEvent(win, touch).press(0, QPoint(10, 2300), win);
    QTest::touchEvent(win, touch).release(0, QPoint(10, 2300), win);
    h->drain();
    QVERIFY(!h->screen->findChild<QWidget*>("SettingsPopup"));
  }

  void settings_sizes_by_class_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pad");
    QTest::addColumn<int>("min_width");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("title_px");
    QTest::addColumn<int>("button_h");
    QTest::addColumn<int>("button_px");
    using K = FakePlatform::Kind;
    // A button height of 0 means that no minimum is set, so the button's height is left to its
    // style and font.
    QTest::newRow("desktop") << int(K::Desktop) << QSize(1280, 720) << 24 << 300 << 20 << 16 << 0 << 16;
    // A desktop window of upright shape gets the same numbers as the upright phone below, so here
    // the shape decides and not the platform.
    QTest::newRow("portrait window") << int(K::Desktop) << QSize(720, 1280) << 44 << 700 << 30 << 43 << 76 << 36;
    QTest::newRow("android upright") << int(K::AndroidPhone) << QSize(1080, 2400) << 44 << 700 << 30 << 43 << 76 << 36;
    // A tablet in landscape is no phone, so the scaler leaves these as built.
    QTest::newRow("tablet landscape") << int(K::AndroidTablet) << QSize(2560, 1600) << 30 << 490 << 22 << 32 << 38 << 14;
  }
  void settings_sizes_by_class() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(int, pad);
    QFETCH(int, min_width);
    QFETCH(int, spacing);
    QFETCH(int, title_px);
    QFETCH(int, button_h);
    QFETCH(int, button_px);
    start(FakePlatform::Kind(kind), size);
    QWidget* popup = open_settings();
    QWidget* panel = popup->findChild<QWidget*>("Panel");
    auto* column = qobject_cast<QVBoxLayout*>(panel->layout());
    QCOMPARE(column->contentsMargins(), QMargins(pad, pad, pad, pad));
    QCOMPARE(column->spacing(), spacing);
    // The width is a lower bound, since longer captions may widen the panel; margins, spacing and
    // fonts must match exactly.
    QVERIFY(panel->width() >= min_width);
    QCOMPARE(popup->findChild<QLabel*>("Title")->font().pixelSize(), title_px);
    auto* music = popup->findChild<ui::StyledButton*>("MusicButton");
    QCOMPARE(music->minimumHeight(), button_h);
    QCOMPARE(music->font().pixelSize(), button_px);
    // The panel's geometry is given in its parent's coordinates, which are the popup's, so the two
    // centres can be compared directly.
    QCOMPARE(panel->geometry().center(), popup->rect().center());
  }

  void popups_stack_by_level() {
    title::set_links_config(title_test::example_links());
    TitleScreen* s = start(FakePlatform::Kind::Desktop, {1280, 720});
    // This pointer is used to the end of the test, which works because nothing done below closes
    // the settings.
    QWidget* settings = open_settings();
    click(settings->findChild<QWidget*>("PrivacyButton"));
    h->drain();
    QWidget* viewer = s->findChild<QWidget*>("PrivacyPolicyViewer");
    QVERIFY(viewer);
    // The viewer's backdrop does nothing; its "返回" shows the settings again.
    click(viewer, QPoint(10, 10));
    h->drain();
    QVERIFY(s->findChild<QWidget*>("PrivacyPolicyViewer"));
    // A popup made as a window of its own would be reported here instead of the title screen. The
    // popups must be children of the screen for the stacking below to mean anything.
    QCOMPARE(QApplication::widgetAt(s->mapToGlobal(QPoint(640, 360)))->window(), s);
    click(viewer->findChild<QWidget*>("CloseButton"));
    h->drain();
    QVERIFY(!s->findChild<QWidget*>("PrivacyPolicyViewer"));
    QVERIFY(s->findChild<QWidget*>("SettingsPopup"));

    // The about popup closes on its backdrop and leaves the settings open.
    click(settings->findChild<QWidget*>("AboutButton"));
    h->drain();
    QWidget* about = s->findChild<QWidget*>("AboutPopup");
    QVERIFY(about);
    click(about, QPoint(10, 10));
    h->drain();
    QVERIFY(!s->findChild<QWidget*>("AboutPopup"));
    QVERIFY(s->findChild<QWidget*>("SettingsPopup"));

    // Whatever the order of opening, the levels decide the stacking.
    click(settings->findChild<QWidget*>("AboutButton"));
    h->drain();
    // The consent is opened before the policy viewer, against the order of their levels, so
    // stacking by time of opening would put the viewer on top.
    s->_show_privacy_consent_popup();
    s->_show_privacy_policy_viewer();
    h->drain();
    QStringList order;
    // Qt keeps sibling widgets in stacking order, the lowest at the front of children(), so
    // walking the list reads the stack from the bottom up. The filter drops the screen's other
    // children.
    for (QObject* c : s->children())
      if (auto* w = qobject_cast<QWidget*>(c); w && s->open_popups().contains(qobject_cast<ui::BlockingOverlay*>(w)))
        order << w->objectName();
    QCOMPARE(order, (QStringList{"SettingsPopup", "AboutPopup", "PrivacyPolicyViewer", "PrivacyConsentPopup"}));
    // The consent lies on top of everything: the point at the centre is its panel's.
    QWidget* at = QApplication::widgetAt(s->mapToGlobal(s->rect().center()));
    QVERIFY(at);
    QVERIFY(s->findChild<QWidget*>("PrivacyConsentPopup")->isAncestorOf(at));
  }

  void consent_sizes_by_class_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("max_height");
    QTest::addColumn<int>("title_px");
    QTest::addColumn<int>("text_px");
    QTest::addColumn<int>("agree_h");
    QTest::addColumn<int>("disagree_px");
    using K = FakePlatform::Kind;
    // The heights fit a share of the window: 612 and 595 are 85% of 720 and 700. The widths fit
    // half the window with a ceiling of 560: 1000 gives 500, while 1280 would give 640 and stays
    // at 560.
    QTest::newRow("desktop") << int(K::Desktop) << QSize(1280, 720) << 560 << 612 << 20 << 13 << 42 << 14;
    QTest::newRow("small desktop") << int(K::Desktop) << QSize(1000, 700) << 500 << 595 << 20 << 13 << 42 << 14;
    // Shares are cut down to whole pixels: 92% of 720 is 662.4 and 88% of 1280 is 1126.4.
    QTest::newRow("portrait") << int(K::Desktop) << QSize(720, 1280) << 662 << 1126 << 43 << 35 << 76 << 34;
    QTest::newRow("android tablet landscape") << int(K::AndroidTablet) << QSize(2560, 1600) << 560 << 1440 << 22 << 15
                                              << 44 << 14;
  }
  void consent_sizes_by_class() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(int, width);
    QFETCH(int, max_height);
    QFETCH(int, title_px);
    QFETCH(int, text_px);
    QFETCH(int, agree_h);
    QFETCH(int, disagree_px);
    TitleScreen* s = start(FakePlatform::Kind(kind), size);
    // Opened directly, as start() has already recorded the player's agreement.
    s->_show_privacy_consent_popup();
    h->drain();
    auto* popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QWidget* panel = popup->findChild<QWidget*>("Panel");
    QCOMPARE(panel->width(), width);
    // The width is fixed for the class, while the height may be anything up to its limit.
    QVERIFY(panel->height() <= max_height);
    QCOMPARE(popup->findChild<QLabel*>("Title")->font().pixelSize(), title_px);
    QCOMPARE(popup->text_area()->label()->font().pixelSize(), text_px);
    QCOMPARE(popup->findChild<ui::StyledButton*>("AgreeButton")->minimumHeight(), agree_h);
    QCOMPARE(popup->findChild<ui::StyledButton*>("DisagreeButton")->font().pixelSize(), disagree_px);
    // The two buttons one above the other, inside the panel.
    auto* agree = popup->findChild<ui::StyledButton*>("AgreeButton");
    auto* disagree = popup->findChild<ui::StyledButton*>("DisagreeButton");
    // QRect::bottom() is the last row inside the button, so buttons that touch still pass (99 and
    // 100), while a shared row fails.
    QVERIFY(agree->geometry().bottom() < disagree->geometry().top());
    QVERIFY(panel->rect().contains(disagree->geometry()));
    QVERIFY(popup->text_area()->height() >= popup->text_area()->minimumHeight());
  }

  // On a phone held sideways the scaler grows the popups' texts, buttons and
  // spacings after they are built: every panel must still lie inside the
  // screen with its buttons whole and its text area at least as tall as asked.
  void popups_fit_a_phone_held_sideways_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1200x540") << QSize(1200, 540);
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1600x720") << QSize(1600, 720);
    QTest::newRow("2400x1080") << QSize(2400, 1080);
  }
  void popups_fit_a_phone_held_sideways() {
    QFETCH(QSize, size);
    title::set_links_config(title_test::example_links());
    TitleScreen* s = start(FakePlatform::Kind::AndroidPhone, size);
    // Guards the premise: if the scaler did not take this screen for a phone held sideways,
    // nothing would grow and the checks below would prove little.
    QVERIFY(ui::NativeMobileFontScaler::is_native_phone_landscape(s));
    open_settings();
    s->_show_about_author_popup();
    s->_show_privacy_policy_viewer();
    s->_show_privacy_consent_popup();
    h->drain();
    const QRect screen(QPoint(0, 0), size);
    const QStringList names{"SettingsPopup", "AboutPopup", "PrivacyPolicyViewer", "PrivacyConsentPopup"};
    for (const QString& name : names) {
      auto* popup = s->findChild<title::TitlePopup*>(name);
      QVERIFY2(popup, qPrintable(name));
      QWidget* panel = popup->findChild<QWidget*>("Panel");
      // The panel's position is relative to its popup, so it is mapped to the screen before being
      // compared with the screen's rectangle.
      const QRect on_screen(panel->mapTo(s, QPoint(0, 0)), panel->size());
      QVERIFY2(screen.contains(on_screen), qPrintable(name));
      const auto buttons = panel->findChildren<ui::StyledButton*>();
      QVERIFY(!buttons.isEmpty());
      for (auto* b : buttons) {
        const QString what = name + QLatin1Char(' ') + b->text();
        // Mapped to the panel because a button may sit in a nested widget, where its own geometry
        // would be relative to something else.
        QVERIFY2(panel->rect().contains(QRect(b->mapTo(panel, QPoint(0, 0)), b->size())), qPrintable(what));
        // A column with too little room can squeeze its widgets below their minimum, which
        // containment alone would not show.
        QVERIFY2(b->height() >= b->minimumHeight(), qPrintable(what));
        // One line of the button's font must fit its height, or the caption would be cut off.
        QVERIFY2(QFontMetrics(b->font()).height() <= b->height(), qPrintable(what));
      }
      // A panel without a text area passes here with its buttons alone checked.
      if (auto* text = panel->findChild<title::TitleTextArea*>()) {
        QVERIFY2(text->height() >= text->minimumHeight(), qPrintable(name));
        QVERIFY2(panel->rect().contains(QRect(text->mapTo(panel, QPoint(0, 0)), text->size())), qPrintable(name));
      }
    }
    // The texts did grow: the consent's title is the scaled size of its 22.
    QCOMPARE(s->findChild<QWidget*>("PrivacyConsentPopup")->findChild<QLabel*>("Title")->font().pixelSize(),
             ui::NativeMobileFontScaler::scaled_font_size(22));
  }

  void viewer_sizes_and_text_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("title_px");
    QTest::addColumn<int>("close_h");
    using K = FakePlatform::Kind;
    // The panel is 80% of the window's height up to a ceiling that fits 640: 720 gives 576, while
    // 1080 would give 864 and stays at 640.
    QTest::newRow("desktop") << int(K::Desktop) << QSize(1280, 720) << QSize(680, 576) << 18 << 36;
    QTest::newRow("large desktop") << int(K::Desktop) << QSize(1920, 1080) << QSize(680, 640) << 18 << 36;
    QTest::newRow("portrait") << int(K::Desktop) << QSize(720, 1280) << QSize(662, 1049) << 26 << 76;
    // The tablet's panel fits shares of the screen in both directions: 75% of 2560 is 1920 and 85%
    // of 1600 is 1360.
    QTest::newRow("tablet landscape") << int(K::AndroidTablet) << QSize(2560, 1600) << QSize(1920, 1360) << 20 << 44;
  }
  void viewer_sizes_and_text() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QSize, panel);
    QFETCH(int, title_px);
    QFETCH(int, close_h);
    TitleScreen* s = start(FakePlatform::Kind(kind), size);
    s->_show_privacy_policy_viewer();
    h->drain();
    auto* viewer = s->findChild<title::PrivacyPolicyViewer*>("PrivacyPolicyViewer");
    QCOMPARE(viewer->findChild<QWidget*>("Panel")->size(), panel);
    auto* title = viewer->findChild<QLabel*>("Title");
    QCOMPARE(title->text(), QStringLiteral("《宦途记》隐私政策"));
    QVERIFY(title->wordWrap());
    QCOMPARE(title->font().pixelSize(), title_px);
    QCOMPARE(viewer->findChild<ui::StyledButton*>("CloseButton")->minimumHeight(), close_h);
    QScrollBar* bar = viewer->text_area()->verticalScrollBar();
    // A maximum above 0 means the text is taller than its view. The tablet row, 2560 wide, is left
    // out, as its panel is large enough that this need not hold.
    if (size.width() < 2000) QVERIFY2(bar->maximum() > 0, "the whole policy is longer than its panel");
    QCOMPARE(viewer->text_area()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  }

  void policy_text_has_its_form() {
    const QString html = title::texts::policy_html(QStringLiteral("Serif"), 16);
    int at = 0;
    for (const char* heading : {"温馨提示", "一、关于本政策", "二、我们如何收集和使用信息", "三、设备权限", "四、引擎信息披露",
                                "五、信息的存储", "六、信息的共享、转让与公开披露", "七、未成年人保护", "八、联系我们"}) {
      // Each search starts at the heading found before, so a heading in the wrong place is not
      // found. The result is then -1, which the check below rejects as well.
      const int next = html.indexOf(QString::fromUtf8(heading), at);
      QVERIFY2(next > at, heading);
      at = next;
    }
    QVERIFY(html.contains(QStringLiteral("引擎名称：Qt")));
    QVERIFY(html.contains(QStringLiteral("岚栖工作室")));
    QVERIFY(html.contains(QStringLiteral("《宦途记》")));
    // With no address configured the contact stays on a reserved example domain.
    QVERIFY(html.contains(QStringLiteral("联系邮箱：privacy@example.com")));
    title::LinksConfig c;
    c.contact_email = QStringLiteral("studio@example.net");
    title::set_links_config(c);
    // The text has to be made anew: the string above was built before the address was set and
    // still holds the example one.
    QVERIFY(title::texts::policy_html(QStringLiteral("Serif"), 16).contains(QStringLiteral("联系邮箱：studio@example.net")));
    // The dates themselves are not fixed here, only that both lines are present and, by the
    // comparison below, name the same day.
    const QRegularExpression dates(QStringLiteral("更新日期：(\\S+?)<br>生效日期：(\\S+?)</p>"));
    const QRegularExpressionMatch m = dates.match(html);
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1), m.captured(2));
    const QString consent = title::texts::consent_html(QStringLiteral("#ffffff"));
    QVERIFY(consent.contains(QStringLiteral("“不同意并退出”")) && consent.contains(QStringLiteral("“同意并继续”")));
    QVERIFY(consent.indexOf(QStringLiteral("欢迎来到《宦途记》")) < consent.indexOf(QStringLiteral("Android ID")));
  }

  void about_text_leaves_out_entries_without_an_address() {
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    click(popup->findChild<QWidget*>("AboutButton"));
    h->drain();
    auto* about = h->screen->findChild<title::AboutPopup*>("AboutPopup");
    // init() has emptied the links, so the developer's line must be there without any group,
    // social entry or link.
    const QString text = about->text_area()->label()->text();
    QVERIFY(text.contains(QStringLiteral("开发者：岚栖工作室")));
    for (const char* absent : {"QQ 群", "群号", "小红书", "网页版", "<a "}) QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);

    // Only the second group and the web edition have addresses.
    title::LinksConfig c;
    // The first group has a name and a number but no address, and the social entry only a name:
    // both must be left out whole. An address is what decides, not a name.
    c.group1_name = QStringLiteral("一群");
    c.group1_number = QStringLiteral("000000001");
    c.group2_name = QStringLiteral("二群<b>");
    c.group2_number = QStringLiteral("000000002");
    c.group2_url = QStringLiteral("https://example.com/g2");
    c.social_name = QStringLiteral("岚栖");
    c.web_url = QStringLiteral("https://example.org/play?a=1&b=2");
    title::texts::AboutStyle style;
    style.base_px = 14;
    style.bold_family = QStringLiteral("Serif");
    style.desc_hex = QStringLiteral("#e6d6b3");
    style.accent_hex = QStringLiteral("#dbb86d");
    style.sub_hex = QStringLiteral("#a09173");
    title::set_links_config(c);
    // The text is made directly from the new configuration; the popup opened above plays no
    // further part.
    const QString html = title::texts::about_html(style);
    QVERIFY(html.contains(QStringLiteral("QQ 群")));
    QVERIFY(!html.contains(QStringLiteral("一群")) && !html.contains(QStringLiteral("000000001")));
    QVERIFY(html.contains(QStringLiteral("二群&lt;b&gt;")));  // names are text, never markup
    QVERIFY(html.contains(QStringLiteral("群号: 000000002")));
    // The second group keeps its number although the first is not shown. The next check looks for
    // the first group's caption, which has no number and so is not contained in this one.
    QVERIFY(html.contains(QStringLiteral("加入 QQ 群 2 →")));
    QVERIFY(!html.contains(QStringLiteral("加入 QQ 群 →")));
    // The closing tag is part of the search because the bare name is also the start of the
    // studio's name, which is shown.
    QVERIFY(!html.contains(QStringLiteral("小红书")) && !html.contains(QStringLiteral("岚栖</p>")));
    // The ampersand in the address must reach the visible text as an entity, or the rich text
    // could read it as the start of one.
    QVERIFY(html.contains(QStringLiteral(">https://example.org/play?a=1&amp;b=2</a>")));
    QVERIFY(html.contains(QStringLiteral("color:#dbb86d")));
    QVERIFY(html.contains(QStringLiteral("font-size:12px")));  // small lines are base - 2
  }

  void links_open_only_through_the_allow_list() {
    title::set_links_config(title_test::example_links());
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    click(popup->findChild<QWidget*>("AboutButton"));
    h->drain();
    auto* about = h->screen->findChild<title::AboutPopup*>("AboutPopup");
    QLabel* text = about->text_area()->label();
    // Every configured address except the policy's must appear as a link, so an entry dropped from
    // the text is noticed.
    for (const QString& url : title_test::example_links().urls())
      if (url != title_test::example_links().privacy_policy_url)
        QVERIFY2(text->text().contains(QStringLiteral("href=\"%1\"").arg(url)), qPrintable(url));
    // The spy must be listening before the signals below are sent, as it does not see earlier
    // ones.
    QSignalSpy opened(about->text_area(), &title::TitleTextArea::link_opened);
    // The label's own signal is sent by hand, which tests the handling of any address, even those
    // the text does not contain.
    for (const char* url : {"https://example.com/huantu/group-2", "https://example.net/not-ours",
                            "file:///etc/passwd", "javascript:alert(1)", "http://example.com/huantu/group-1"})
      Q_EMIT text->linkActivated(QString::fromLatin1(url));
    QCOMPARE(h->platform->opened_urls, QStringList{"https://example.com/huantu/group-2"});
    // The signal comes for refused addresses too; its second argument tells whether the link was
    // really opened.
    QCOMPARE(opened.count(), 5);
    QVERIFY(opened.at(0).at(1).toBool());
    QVERIFY(!opened.at(4).at(1).toBool());  // the same place over plain http is another address
    h->drain();
    // Neither an opened nor a refused link closes the popup.
    QVERIFY(h->screen->findChild<QWidget*>("AboutPopup"));
  }

  void about_sizes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("text_min_width");
    QTest::addColumn<int>("text_min_height");
    QTest::addColumn<int>("base_px");
    using K = FakePlatform::Kind;
    QTest::newRow("desktop") << int(K::Desktop) << QSize(1280, 720) << 372 << 240 << 14;
    QTest::newRow("android upright") << int(K::AndroidPhone) << QSize(1080, 2400) << 712 << 600 << 37;
    QTest::newRow("tablet landscape") << int(K::AndroidTablet) << QSize(2560, 1600) << 632 << 360 << 18;
  }
  void about_sizes() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(int, text_min_width);
    QFETCH(int, text_min_height);
    QFETCH(int, base_px);
    start(FakePlatform::Kind(kind), size);
    h->screen->_show_about_author_popup();
    h->drain();
    auto* about = h->screen->findChild<title::AboutPopup*>("AboutPopup");
    // The two sizes are lower bounds, while the font size below must match exactly.
    QVERIFY(about->text_area()->width() >= text_min_width);
    QVERIFY(about->text_area()->height() >= text_min_height);
    QCOMPARE(about->text_area()->label()->font().pixelSize(), base_px);
    // The HTML carries its own sizes, which win over the label's font, so both must hold the same
    // base: 37 on the upright phone means "font-size:37px" in the text.
    QVERIFY(about->text_area()->label()->text().contains(QStringLiteral("font-size:%1px").arg(base_px)));
  }

  void a_finger_dragged_over_the_about_text_scrolls_it() {
    title::set_links_config(title_test::example_links());
    // A screen this short leaves the text taller than its view, so there is something to scroll.
    start(FakePlatform::Kind::AndroidPhone, {1080, 1300});
    h->screen->_show_about_author_popup();
    h->drain();
    auto* about = h->screen->findChild<title::AboutPopup*>("AboutPopup");
    QScrollBar* bar = about->text_area()->verticalScrollBar();
    // The drag covers 60 pixels, so the bar needs more room than that; otherwise its end would
    // stop the scroll and the value below would say nothing about the drag.
    QVERIFY2(bar->maximum() > 60, qPrintable(QString::number(bar->maximum())));
    QPointingDevice* touch = QTest::createTouchDevice();
    QWidget* win = h->screen.get();
    QLabel* text = about->text_area()->label();
    // The point is chosen inside the text's viewport and then mapped to the window that receives
    // the touches.
    const QPoint start_at = about->text_area()->viewport()->mapTo(win, QPoint(100, 300));
    QTest::touchEvent(win, touch).press(0, start_at, win);
    QTest::touchEvent(win, touch).move(0, start_at - QPoint(0, 30), win);
    QTest::touchEvent(win, touch).move(0, start_at - QPoint(0, 60), win);
    QTest::touchEvent(win, touch).release(0, start_at - QPoint(0, 60), win);
    // The text follows the finger one to one: two moves of 30 upwards give 60, with nothing lost
    // to a starting threshold and nothing added on release.
    QCOMPARE(bar->value(), 60);
    // After a drag the release must not count as a tap, so a press under this popup's key is
    // reported as one to ignore, and the popup stays open.
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(h->screen.get(), title::AboutPopup::TOUCH_SUPPRESS_KEY));
    QVERIFY(h->screen->findChild<QWidget*>("AboutPopup"));
    Q_UNUSED(text);
  }

  void theme_change_leaves_an_open_popup_alone() {
    start(FakePlatform::Kind::Desktop, {1280, 720});
    QWidget* popup = open_settings();
    auto* music = popup->findChild<ui::StyledButton*>("MusicButton");
    // Green serves as a marker: a popup that restyled itself on the theme change would overwrite
    // it with a theme colour.
    music->set_text_color(ui::StyledButton::State::Normal, Qt::green);
    GameState::instance().toggle_theme();
    QCOMPARE(music->text_color(ui::StyledButton::State::Normal), QColor(Qt::green));
    QVERIFY(h->screen->findChild<QWidget*>("SettingsPopup"));
  }
};

// Makes the QApplication that widgets need and runs the class. The .moc file is included below
// because a class with Q_OBJECT is declared in a .cpp file, and it must come after the class it
// refers to.
QTEST_MAIN(TestTitleScreenPopups)
#include "test_title_screen_popups.moc"
