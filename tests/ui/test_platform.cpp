// The platform layer: the address allow-list, the developer switch's names,
// the desktop window's fullscreen modes, the fake's manual clock and frames
// drained by hand.

#include <QTest>
#include <QTimer>

#include "platform/desktop_platform.h"
#include "platform/fake_platform.h"
#include "ui/frames.h"

// Checks the fake and desktop platforms by calling them directly and comparing what they report.
// Each slot ending in _data fills a table, and Qt Test then runs the slot of the same base name
// once per row. The slots build their own platform on the stack, so no list, clock or quit count
// passes from one to the next. The frame queue is different: ui::Frames is one shared instance,
// put into manual mode by the last slot, which then moves it on with tick().
class TestPlatform : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void url_allow_list_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("listed https") << "https://example.org/policy" << true;
    QTest::newRow("listed http") << "http://example.org/group" << true;
    QTest::newRow("not listed") << "https://example.org/other" << false;
    QTest::newRow("listed but javascript") << "javascript:alert(1)" << false;
    QTest::newRow("listed but file") << "file:///etc/passwd" << false;
    QTest::newRow("listed but ftp") << "ftp://example.org/x" << false;
    QTest::newRow("prefix of a listed one") << "https://example.org/pol" << false;
    QTest::newRow("listed one with more") << "https://example.org/policy/../x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no host") << "https:///policy" << false;
  }
  void url_allow_list() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    const QStringList list = {"https://example.org/policy", "http://example.org/group", "javascript:alert(1)",
                              "file:///etc/passwd", "ftp://example.org/x", "https:///policy", ""};
    FakePlatform fake(FakePlatform::Kind::AndroidPhone);
    fake.set_allowed_urls(list);
    QCOMPARE(fake.allows_url(url), allowed);
    QCOMPARE(fake.open_url(url), allowed);
    // A refused address must leave no trace in the record of opened ones.
    QCOMPARE(fake.opened_urls.contains(url), allowed);

    DesktopPlatform desktop;
    desktop.set_allowed_urls(list);
    QCOMPARE(desktop.allows_url(url), allowed);
    // open_url() is tried on the desktop for refused rows only, as an accepted one would start a
    // real browser. The expected warning is announced before the call, and Qt Test fails the row
    // if it does not come.
    if (!allowed) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refusing to open"));
      QVERIFY(!desktop.open_url(url));  // refused before the system browser is asked
    }
  }

  void empty_list_allows_nothing() {
    FakePlatform fake;
    // The same address passes in url_allow_list(); here no list was set, so it is refused.
    QVERIFY(!fake.open_url("https://example.org/policy"));
    QVERIFY(fake.opened_urls.isEmpty());
  }

  void developer_switch_names_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << "android-phone" << true << "Android" << QSize(2400, 1080);
    QTest::newRow("tablet") << "android-tablet" << true << "Android" << QSize(2560, 1600);
    QTest::newRow("ios") << "ios" << true << "iOS" << QSize(2532, 1170);
    QTest::newRow("web") << "web:720x1280" << true << "Web" << QSize(720, 1280);
    QTest::newRow("web zero") << "web:0x1280" << false << "" << QSize();
    QTest::newRow("web junk") << "web:axb" << false << "" << QSize();
    // A phone, tablet or ios name has a size of its own to fall back on, but web has none, so the
    // bare name is refused. A size after the colon wins over the default: "android-phone" gives
    // 2400x1080, "android-phone:1080x1920" gives 1080x1920.
    QTest::newRow("web unsized") << "web" << false << "" << QSize();
    QTest::newRow("phone upright") << "android-phone:1080x1920" << true << "Android" << QSize(1080, 1920);
    QTest::newRow("tablet sized") << "android-tablet:1600x2560" << true << "Android" << QSize(1600, 2560);
    QTest::newRow("ios sized") << "ios:1170x2532" << true << "iOS" << QSize(1170, 2532);
    QTest::newRow("phone empty size") << "android-phone:" << false << "" << QSize();
    QTest::newRow("phone bad size") << "android-phone:1080x" << false << "" << QSize();
    QTest::newRow("phone huge size") << "android-phone:99999x1920" << false << "" << QSize();
    QTest::newRow("name with size only as prefix") << "android-phonex:1080x1920" << false << "" << QSize();
    QTest::newRow("unknown") << "symbian" << false << "" << QSize();
  }
  void developer_switch_names() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, os);
    QFETCH(QSize, size);
    FakePlatform::Kind kind;
    QSize window;
    QCOMPARE(FakePlatform::parse_kind(text, &kind, &window), ok);
    // kind starts without a value, so it may be read only after parse_kind() has returned true.
    if (!ok) return;
    FakePlatform fake(kind, window);
    QCOMPARE(fake.os_name(), os);
    QCOMPARE(fake.window_size(), size);
    QCOMPARE(fake.is_web(), os == "Web");
    QCOMPARE(fake.has_feature("android"), os == "Android");
    // The inner size is an optional that holds a value for the web kind alone.
    QCOMPARE(fake.browser_inner_size().has_value(), os == "Web");
  }

  // Tests only count the call; the developer switch runs the real program,
  // so 不同意并退出 there must end it.
  void the_developer_switch_quits_for_real() {
    FakePlatform counted;
    counted.quit();
    QCOMPARE(counted.quit_count, 1);

    FakePlatform fake(FakePlatform::Kind::AndroidPhone);
    fake.quits_application = true;
    QObject context;
    // quit() has no effect on an event loop that is not running yet, so the call is queued and
    // comes once exec() has started. Both timers hang on context, so leaving the slot also cancels
    // the three-second one before it could end a later loop.
    QTimer::singleShot(0, &context, [&] { fake.quit(); });
    // A second way out with another code, so that a platform that does not
    // quit fails instead of hanging.
    QTimer::singleShot(3000, &context, [] { QCoreApplication::exit(7); });
    // 0 is the code of a real quit; the fallback would give 7.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(fake.quit_count, 1);
  }

  void manual_clock_moves_only_when_told() {
    FakePlatform fake;
    fake.set_manual_clock(true);
    const qint64 t0 = fake.ticks_msec();
    // Real time passes here, and the manual clock must not follow it.
    QTest::qWait(5);
    QCOMPARE(fake.ticks_msec(), t0);
    fake.advance_clock(249);
    QCOMPARE(fake.ticks_msec(), t0 + 249);
  }

  void desktop_window_reports_the_fullscreen_mode_it_was_given() {
    DesktopPlatform desktop;
    QWidget window;
    desktop.set_window(&window);
    window.show();
    QCOMPARE(desktop.window_mode(), Platform::WindowMode::Windowed);
    // Qt has one full-screen flag for a window, so the widget's state alone cannot tell these two
    // modes apart.
    desktop.set_window_mode(Platform::WindowMode::ExclusiveFullscreen);
    QCOMPARE(desktop.window_mode(), Platform::WindowMode::ExclusiveFullscreen);
    desktop.set_window_mode(Platform::WindowMode::Fullscreen);
    QCOMPARE(desktop.window_mode(), Platform::WindowMode::Fullscreen);
    desktop.set_window_mode(Platform::WindowMode::Windowed);
    QCOMPARE(desktop.window_mode(), Platform::WindowMode::Windowed);
    // A desktop window has no page, so no probe to read.
    QVERIFY(!desktop.browser_safe_area_inset_top());
  }

  void frames_drain_by_hand_and_drop_dead_contexts() {
    ui::Frames::set_manual(true);
    QStringList log;
    auto* alive = new QObject(this);
    auto* doomed = new QObject(this);
    // A count of 2 means the second tick from now, and 0 means the end of the coming one. So
    // tick(0.5) logs "end of frame" and tick(0.25) logs "two", while "doomed", due on the first
    // tick, is dropped with its object.
    ui::Frames::after_frames(alive, 2, [&] { log << "two"; });
    ui::Frames::after_frames(doomed, 1, [&] { log << "doomed"; });
    ui::Frames::after_frames(alive, 0, [&] { log << "end of frame"; });
    double total = 0;
    ui::Frames::each_frame(alive, [&](double dt) { total += dt; });
    delete doomed;
    ui::Frames::instance().tick(0.5);
    QCOMPARE(log, QStringList{"end of frame"});
    ui::Frames::instance().tick(0.25);
    QCOMPARE(log, (QStringList{"end of frame", "two"}));
    QCOMPARE(total, 0.75);
    // The per-frame callback holds total by reference, so its object has to go before this slot
    // returns.
    delete alive;
    ui::Frames::instance().tick(1.0);
    QCOMPARE(total, 0.75);  // the per-frame call went with its object
  }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
