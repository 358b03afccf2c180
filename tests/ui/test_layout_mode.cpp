// The layout mode and its metrics from plain readings of the platform, the
// same read from the fake platforms through a shown screen, and fullscreen.

#include <QTest>
#include <QWidget>

#include "platform/fake_platform.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/style_box.h"

using ui::LayoutMode;
using ui::LayoutProbe;
using Kind = LayoutMode::Kind;

// Builds plain LayoutProbe values, turns each into a LayoutMode through from(), and compares the
// resulting kind, sizes, insets and styles with worked numbers. Small helpers produce a consistent
// probe per platform, and a row changes just the reading it is about. Later tests take the other
// route: they register a FakePlatform as the global instance and let LayoutMode::of() collect the
// readings through a widget. That instance and the scaler's size-mode override are shared state,
// so a platform must be registered before anything reads it, and both are put back after each run.
Q_DECLARE_METATYPE(LayoutProbe)

namespace {

// Base for the other probes: window, drawing area and safe area all agree, so the scale is 1 and
// the insets are 0 until a row changes one of them. The screen counts as being in the tree,
// because without that the native landscape kinds cannot come out.
LayoutProbe desktop(QSize window) {
  LayoutProbe p;
  p.window = window;
  p.viewport = window;
  p.safe_area = QRect(QPoint(), window);
  p.in_tree = true;
  return p;
}

// Takes the page's inner size and the window separately, so that a row can make them disagree and
// show which one wins.
LayoutProbe web(QSize inner, QSize window) {
  LayoutProbe p = desktop(window);
  p.web = true;
  p.browser_inner = inner;
  return p;
}

// A dpi of 0 or less stands for a platform that reports none; the choice between phone and tablet
// then falls back to raw pixels.
LayoutProbe android(QSize window, double dpi, const QString& mode = QStringLiteral("auto")) {
  LayoutProbe p = desktop(window);
  p.android = true;
  p.dpi = dpi;
  p.size_mode = mode;
  return p;
}

LayoutProbe ios(QSize window) {
  LayoutProbe p = desktop(window);
  p.ios = true;
  return p;
}

// Takes the probe by value, changes that copy and returns it, so a table row stays one expression
// and the probe it started from is untouched.
template <typename F>
LayoutProbe with(LayoutProbe p, F change) {
  change(p);
  return p;
}

}  // namespace

class TestLayoutMode : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs after every test function and every data row. The fakes are locals of the tests and are
  // registered by address, so the pointer must be dropped before the next run. The size mode is
  // static in the scaler and would otherwise carry a row's "phone" or "tablet" into the next one.
  void cleanup() {
    Platform::set_instance(nullptr);
    ui::NativeMobileFontScaler::set_landscape_size_mode_override(QStringLiteral("auto"));
  }

  // The kind travels as an int because the enum is not declared as a metatype here; modes() casts
  // the result the same way before comparing.
  void modes_data() {
    QTest::addColumn<LayoutProbe>("probe");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSizeF>("responsive");
    const QSize phone(2400, 1080);
    QTest::newRow("desktop wide") << desktop({1280, 800}) << int(Kind::Desktop) << QSizeF(1280, 800);
    QTest::newRow("desktop turned upright") << desktop({800, 1280}) << int(Kind::PhonePortrait) << QSizeF(800, 1280);
    // Portrait needs a height strictly greater than the width, so 900x900 stays Desktop and
    // 900x901 is the first upright size.
    QTest::newRow("square is not portrait") << desktop({900, 900}) << int(Kind::Desktop) << QSizeF(900, 900);
    QTest::newRow("one pixel taller") << desktop({900, 901}) << int(Kind::PhonePortrait) << QSizeF(900, 901);
    // The web: the page's inner size first, then the window, then the drawing area.
    QTest::newRow("web page upright") << web({390, 844}, {1280, 720}) << int(Kind::PhonePortrait) << QSizeF(390, 844);
    // The window here is upright and the page wide. Desktop comes out, so the orientation follows
    // the page and not the window around it.
    QTest::newRow("web page wide") << web({844, 390}, {720, 1280}) << int(Kind::Desktop) << QSizeF(844, 390);
    // One zero side discards the whole inner size. The result is 720x1280 from the window, not a
    // mixture such as 720x844.
    QTest::newRow("web inner width 0 -> window")
        << web({0, 844}, {720, 1280}) << int(Kind::PhonePortrait) << QSizeF(720, 1280);
    // An absent answer is a different state from an empty size: web() stores a QSize in the
    // optional, and reset() takes it out again. Both states must fall through to the window.
    QTest::newRow("web no answer -> window") << with(web({}, {1280, 720}), [](LayoutProbe& p) { p.browser_inner.reset(); })
                                             << int(Kind::Desktop) << QSizeF(1280, 720);
    // The helper copies the window into the viewport, which would be 0x0 here, so the row sets the
    // drawing area afterwards to leave exactly one usable size.
    QTest::newRow("web inner and window 0 -> drawing area")
        << with(web({0, 0}, {0, 0}), [](LayoutProbe& p) { p.viewport = {600, 900}; }) << int(Kind::PhonePortrait)
        << QSizeF(600, 900);
    QTest::newRow("inner size ignored off the web")
        << with(desktop({1280, 720}), [](LayoutProbe& p) { p.browser_inner = QSize(390, 844); }) << int(Kind::Desktop)
        << QSizeF(1280, 720);
    // Same size and mode as a native phone held sideways, but the web flag keeps the kind at
    // Desktop. The size mode has no say in a browser.
    QTest::newRow("web never native") << with(web({2400, 1080}, phone), [](LayoutProbe& p) { p.size_mode = "phone"; })
                                      << int(Kind::Desktop) << QSizeF(2400, 1080);
    // Android held sideways: the size mode decides, else the short side.
    QTest::newRow("android auto 1080 at 420 dpi") << android(phone, 420) << int(Kind::NativePhoneLandscape) << QSizeF(phone);
    // The short side in inches decides: 1600 / 300 is about 5.3 and gives a tablet, while the row
    // above has 1080 / 420, about 2.6, and gives a phone.
    QTest::newRow("android auto 1600 at 300 dpi")
        << android({2560, 1600}, 300) << int(Kind::NativeTabletLandscape) << QSizeF(2560, 1600);
    // Without a dpi the short side is compared in pixels, and 1200 is the first tablet value; the
    // next row's 1199 is still a phone.
    QTest::newRow("android no dpi 1200") << android({2400, 1200}, 0) << int(Kind::NativeTabletLandscape)
                                         << QSizeF(2400, 1200);
    QTest::newRow("android no dpi 1199") << android({2400, 1199}, 0) << int(Kind::NativePhoneLandscape)
                                         << QSizeF(2400, 1199);
    // A negative dpi must not be used as a divisor: 1199 / -1 would be a negative length. It takes
    // the same pixel rule as 0.
    QTest::newRow("android negative dpi counts as none")
        << android({2400, 1199}, -1) << int(Kind::NativePhoneLandscape) << QSizeF(2400, 1199);
    // The "desktop" mode gives the tablet kind, not Kind::Desktop, even though 1080 at 420 dpi
    // would be a phone by size.
    QTest::newRow("android desktop mode") << android(phone, 420, "desktop") << int(Kind::NativeTabletLandscape)
                                          << QSizeF(phone);
    QTest::newRow("android tablet mode") << android(phone, 420, "tablet") << int(Kind::NativeTabletLandscape)
                                         << QSizeF(phone);
    QTest::newRow("android phone mode on a tablet")
        << android({2560, 1600}, 300, "phone") << int(Kind::NativePhoneLandscape) << QSizeF(2560, 1600);
    // Orientation is tested before the size mode, so a mode chosen for landscape cannot pull an
    // upright device out of PhonePortrait.
    QTest::newRow("android upright phone mode") << android({1080, 2400}, 420, "phone") << int(Kind::PhonePortrait)
                                                << QSizeF(1080, 2400);
    QTest::newRow("android upright desktop mode")
        << android({1600, 2560}, 300, "desktop") << int(Kind::PhonePortrait) << QSizeF(1600, 2560);
    // A square is neither upright nor sideways, so both the portrait and the native landscape
    // tests fail and Desktop is what remains, even with a mode that asks for a phone.
    QTest::newRow("android square phone mode") << android({1600, 1600}, 0, "phone") << int(Kind::Desktop)
                                               << QSizeF(1600, 1600);
    // Every other reading says native phone. The missing place in the tree alone turns it into
    // Desktop.
    QTest::newRow("android screen not in the tree")
        << with(android(phone, 420), [](LayoutProbe& p) { p.in_tree = false; }) << int(Kind::Desktop) << QSizeF(phone);
    // The size from the drawing area also feeds the native test: 2400x1080 at 420 dpi gives a
    // phone although the window reported nothing.
    QTest::newRow("android window 0 -> drawing area")
        << with(android({0, 0}, 420), [](LayoutProbe& p) { p.viewport = {2400, 1080}; })
        << int(Kind::NativePhoneLandscape) << QSizeF(2400, 1080);
    // iOS held sideways keeps the desktop arrangement.
    QTest::newRow("ios sideways") << ios({2532, 1170}) << int(Kind::Desktop) << QSizeF(2532, 1170);
    QTest::newRow("ios upright") << ios({1170, 2532}) << int(Kind::PhonePortrait) << QSizeF(1170, 2532);
  }
  // Checks that the predicates and the metrics follow from the kind alone. A new kind or a changed
  // predicate has to keep these relations for every row of the table.
  void modes() {
    QFETCH(LayoutProbe, probe);
    QFETCH(int, kind);
    QFETCH(QSizeF, responsive);
    const LayoutMode m = LayoutMode::from(probe);
    QCOMPARE(int(m.kind()), kind);
    QCOMPARE(m.get_responsive_window_size(), responsive);
    QCOMPARE(m.is_mobile_portrait(), kind == int(Kind::PhonePortrait));
    // The two native tests never hold together, and portrait rules both out.
    QVERIFY(!(m.is_native_mobile_landscape() && m.is_native_tablet_landscape()));
    if (m.is_mobile_portrait()) QVERIFY(!m.is_native_mobile_landscape() && !m.is_native_tablet_landscape());
    // The portrait phone gets the thicker border and the second font size argument; all other
    // kinds, native landscape included, get a width of 1 and the first argument.
    QCOMPARE(m.responsive_border_width(), kind == int(Kind::PhonePortrait) ? 2 : 1);
    QCOMPARE(m.mobile_font_size(13, 38), kind == int(Kind::PhonePortrait) ? 38 : 13);
  }

  void safe_area_insets_data() {
    QTest::addColumn<LayoutProbe>("probe");
    QTest::addColumn<QMargins>("insets");
    const QSize phone(1080, 2400);
    // Leaves 96 pixels free at the top and 48 at the bottom of a 1080x2400 window. The rectangle
    // holds a position and a height, so the bottom inset has to be derived: 2400 - 96 - 2256 = 48.
    auto notched = [](LayoutProbe p) {
      p.safe_area = QRect(0, 96, 1080, 2400 - 96 - 48);
      return p;
    };
    QTest::newRow("android notch") << notched(android(phone, 420)) << QMargins(0, 96, 0, 48);
    // The width is cut by both side insets, 2 * 141 = 282, so the right one comes out as 2532 -
    // 141 - 2250 = 141. The bottom is 1170 - 1107 = 63.
    QTest::newRow("ios notch sideways")
        << with(ios({2532, 1170}), [](LayoutProbe& p) { p.safe_area = QRect(141, 0, 2532 - 282, 1170 - 63); })
        << QMargins(141, 0, 141, 63);
    // A drawing area of half the window's pixels halves the insets, rounded.
    QTest::newRow("drawing area scaled")
        << with(notched(android(phone, 420)), [](LayoutProbe& p) { p.viewport = {540, 1200}; }) << QMargins(0, 48, 0, 24);
    // The scale is 360 / 1080, a third. The top inset of 100 gives 33.3 and becomes 33; the bottom
    // one is 2400 - 100 - 2250 = 50, which gives 16.7 and becomes 17. Cutting off the fraction
    // would give 16.
    QTest::newRow("rounded to the nearest unit") << with(android(phone, 420), [](LayoutProbe& p) {
      p.safe_area = QRect(0, 100, 1080, 2400 - 150);
      p.viewport = {360, 800};
    }) << QMargins(0, 33, 0, 17);
    // Each raw inset is negative here, for example 1080 - (-10 + 1100) = -10 on the right. They
    // are held at 0, because a negative margin would push content outside the window.
    QTest::newRow("safe area past the window is 0")
        << with(android(phone, 420), [](LayoutProbe& p) { p.safe_area = QRect(-10, -20, 1100, 2440); })
        << QMargins(0, 0, 0, 0);
    QTest::newRow("empty safe area") << with(android(phone, 420), [](LayoutProbe& p) { p.safe_area = QRect(); })
                                     << QMargins();
    // Window and drawing area together form the scale. If either is empty there is no usable
    // ratio, so the insets are zero instead of the result of a division by 0.
    QTest::newRow("no drawing area") << with(notched(android(phone, 420)), [](LayoutProbe& p) { p.viewport = {}; })
                                     << QMargins();
    QTest::newRow("no window") << with(notched(android(phone, 420)), [](LayoutProbe& p) { p.window = {}; })
                               << QMargins();
    // The safe area leaves 40 units at the top and 60 at the bottom, yet desktop and web ignore
    // it; only the native mobile platforms turn it into margins.
    QTest::newRow("desktop") << with(desktop({1280, 800}), [](LayoutProbe& p) { p.safe_area = QRect(0, 40, 1280, 700); })
                             << QMargins();
    QTest::newRow("web") << with(web({390, 844}, {390, 844}), [](LayoutProbe& p) { p.safe_area = QRect(0, 40, 390, 760); })
                         << QMargins();
  }
  void safe_area_insets() {
    QFETCH(LayoutProbe, probe);
    QFETCH(QMargins, insets);
    QCOMPARE(LayoutMode::from(probe).get_native_safe_area_insets(), insets);
  }

  void web_top_inset_is_a_positive_number_or_0() {
    // Off the web the lambda uses an iOS probe carrying the same value, which shows that the
    // platform flag, and not a missing number, makes the result 0.
    auto top = [](std::optional<double> v, bool is_web = true) {
      LayoutProbe p = is_web ? web({390, 844}, {390, 844}) : ios({1170, 2532});
      p.browser_safe_area_inset_top = v;
      return LayoutMode::from(p).get_web_top_safe_area_inset();
    };
    QCOMPARE(top(47.0), 47.0);
    QCOMPARE(top(std::nullopt), 0.0);
    QCOMPARE(top(-3.0), 0.0);
    // NaN fails every ordered comparison, so a test written as "v <= 0 gives 0" would let it
    // through into the layout. The value has to prove that it is greater than 0.
    QCOMPARE(top(std::numeric_limits<double>::quiet_NaN()), 0.0);
    QCOMPARE(top(47.0, false), 0.0);
  }

  void month_cards_data() {
    QTest::addColumn<LayoutProbe>("probe");
    QTest::addColumn<QSizeF>("card");
    auto portrait = [](int width) { return desktop({width, 2400}); };
    // The width loses 48 at the sides and 24 in gaps, and the rest is split in five and cut to a
    // whole unit: (1080 - 72) / 5 = 201.6 gives 201. The height is 2.3 times that cut width.
    QTest::newRow("1080 wide") << portrait(1080) << QSizeF(201, 201 * 2.3);
    QTest::newRow("720 wide") << portrait(720) << QSizeF(129, 129 * 2.3);
    // (600 - 72) / 5 gives 105, and 105 * 2.3 = 241.5 lies below the least height of 252, so the
    // card becomes taller than its ratio.
    QTest::newRow("600 wide: height at its floor") << portrait(600) << QSizeF(105, 252);
    // (2000 - 72) / 5 gives 385, capped at 236. The height follows from the capped width, 236 *
    // 2.3 = 542.8, and is then capped at 505 itself.
    QTest::newRow("2000 wide: both capped") << portrait(2000) << QSizeF(236, 505);
    QTest::newRow("narrower than the gaps: one unit wide") << portrait(60) << QSizeF(1, 252);
    QTest::newRow("one unit wide window") << portrait(1) << QSizeF(1, 252);
    // Here the space left is exactly 0, and in the two rows above it is negative. The width stops
    // at 1, so a card is never given an empty or negative size.
    QTest::newRow("exactly the gaps wide") << portrait(48 + 24) << QSizeF(1, 252);
    // Outside portrait the card size is fixed per kind and does not depend on the window; desktop
    // and native tablet share 170x240.
    QTest::newRow("native phone landscape") << android({2400, 1080}, 420) << QSizeF(164, 254);
    QTest::newRow("native tablet landscape") << android({2560, 1600}, 300) << QSizeF(170, 240);
    QTest::newRow("desktop") << desktop({1600, 900}) << QSizeF(170, 240);
  }
  void month_cards() {
    QFETCH(LayoutProbe, probe);
    QFETCH(QSizeF, card);
    const QSizeF got = LayoutMode::from(probe).get_month_card_size();
    QCOMPARE(got.width(), card.width());
    // Heights such as 201 * 2.3 have no exact binary form, so a small tolerance is used; the
    // widths are whole numbers and are compared directly.
    QVERIFY2(qAbs(got.height() - card.height()) < 1e-9, qPrintable(QString::number(got.height())));
  }

  void content_and_modal_widths() {
    QCOMPARE(LayoutMode::from(desktop({1080, 2400})).get_mobile_governance_content_width(), 1032.0);
    // 30 - 48 would be -18; the width is held at 1 so that the layout still gets a positive
    // number.
    QCOMPARE(LayoutMode::from(desktop({30, 60})).get_mobile_governance_content_width(), 1.0);
    // The result stays between 720 and 1024. The lower bound wins even over the given width: 600
    // still yields 720.
    QCOMPARE(LayoutMode::get_mobile_game_modal_width(600), 720.0);
    QCOMPARE(LayoutMode::get_mobile_game_modal_width(1000), 940.0);
    QCOMPARE(LayoutMode::get_mobile_game_modal_width(2000), 1024.0);
  }

  void dianshi_panel_style() {
    const ui::StyleBox phone = LayoutMode::make_dianshi_panel_style(true);
    const ui::StyleBox wide = LayoutMode::make_dianshi_panel_style(false);
    QCOMPARE(phone.content, QMargins(52, 52, 52, 52));
    QCOMPARE(wide.content, QMargins(34, 28, 34, 30));
    // The two variants may differ in their padding; frame, corners, fill and shadow checked here
    // have to stay the same for both.
    for (const ui::StyleBox& b : {phone, wide}) {
      QCOMPARE(b.fill.alpha(), 0);
      QCOMPARE(b.border, QMargins(1, 1, 1, 1));
      QCOMPARE(b.border_color, LayoutMode::DIANSHI_MODAL_BORDER());
      QCOMPARE(b.radius_tl + b.radius_tr + b.radius_br + b.radius_bl, 0.0);
      QCOMPARE(b.shadow_size, 18);
      // QColor stores its channels as integers, so 0.42 is rounded on the way in. Building the
      // expected colour with the same call rounds it alike.
      QCOMPARE(b.shadow_color, QColor::fromRgbF(0, 0, 0, 0.42f));
    }
    ui::StyleBox b = phone;
    // Changes the given box in place and sets all four sides, so this works on a copy and leaves
    // the original style as it was.
    LayoutMode::apply_style_border_width(b, 2);
    QCOMPARE(b.border, QMargins(2, 2, 2, 2));
  }

  // The fake platforms as the developer switch names them, read through a shown
  // screen; the size-mode override is the scaler's.
  void fake_platforms_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("kind");
    QTest::newRow("android phone") << "android-phone" << "auto" << int(Kind::NativePhoneLandscape);
    QTest::newRow("android phone as tablet") << "android-phone" << "tablet" << int(Kind::NativeTabletLandscape);
    QTest::newRow("android tablet") << "android-tablet" << "auto" << int(Kind::NativeTabletLandscape);
    QTest::newRow("android tablet as phone") << "android-tablet" << "phone" << int(Kind::NativePhoneLandscape);
    QTest::newRow("ios") << "ios" << "phone" << int(Kind::Desktop);
    QTest::newRow("web wide") << "web:1280x720" << "auto" << int(Kind::Desktop);
    QTest::newRow("web upright") << "web:390x844" << "auto" << int(Kind::PhonePortrait);
  }
  void fake_platforms() {
    QFETCH(QString, name);
    QFETCH(QString, mode);
    QFETCH(int, kind);
    FakePlatform::Kind k{};
    QSize window;
    // Fills both the kind and the window from the name. A failed QVERIFY leaves the test function,
    // so no platform is built from a name that was not understood.
    QVERIFY(FakePlatform::parse_kind(name, &k, &window));
    FakePlatform platform(k, window);
    Platform::set_instance(&platform);
    ui::NativeMobileFontScaler::set_landscape_size_mode_override(mode);
    QWidget screen;
    // The widget is wide in every row, yet "web:390x844" must come out upright: the responsive
    // size comes from the platform, not from the widget.
    screen.resize(800, 600);
    const LayoutMode hidden = LayoutMode::of(&screen);  // not shown yet: not in the tree
    QVERIFY(!hidden.is_native_mobile_landscape() && !hidden.is_native_tablet_landscape());
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(int(LayoutMode::of(&screen).kind()), kind);
    // The scaler has its own phone and tablet tests. They must agree with LayoutMode, or the fonts
    // would be scaled for one arrangement and the screen laid out for another.
    QCOMPARE(ui::NativeMobileFontScaler::is_native_phone_landscape(&screen), kind == int(Kind::NativePhoneLandscape));
    QCOMPARE(ui::NativeMobileFontScaler::is_native_tablet_landscape(&screen), kind == int(Kind::NativeTabletLandscape));
  }

  void notched_phone_reads_its_insets_from_the_platform() {
    FakePlatform phone(FakePlatform::Kind::AndroidPhone, {1080, 2400});
    phone.safe_area_override = QRect(0, 110, 1080, 2400 - 110 - 60);
    Platform::set_instance(&phone);
    QWidget screen;
    screen.resize(540, 1200);  // a drawing area of half the device pixels
    // The widget has not been shown, and the insets are still there: they need its size for the
    // scale, 540 / 1080 = 0.5, but no place in the tree. 110 becomes 55 and 60 becomes 30.
    QCOMPARE(LayoutMode::of(&screen).get_native_safe_area_insets(), QMargins(0, 55, 0, 30));
    phone.safe_area_override = QRect();  // no notch: the whole window
    QCOMPARE(LayoutMode::of(&screen).get_native_safe_area_insets(), QMargins());

    FakePlatform page(FakePlatform::Kind::Web, {390, 844});
    page.browser_safe_top = 47.0;
    Platform::set_instance(&page);
    QCOMPARE(LayoutMode::of(&screen).get_web_top_safe_area_inset(), 47.0);
    FakePlatform tablet(FakePlatform::Kind::AndroidTablet, {2560, 1600});
    tablet.browser_safe_top = 47.0;  // only a page has a probe
    Platform::set_instance(&tablet);
    QCOMPARE(LayoutMode::of(&screen).get_web_top_safe_area_inset(), 0.0);
  }

  // The steps build on each other: each toggle starts from the state the previous one left. The
  // return value of toggle() is the new state, true for fullscreen.
  void fullscreen_counts_exclusive_and_the_page() {
    FakePlatform desk;
    Platform::set_instance(&desk);
    QVERIFY(!ui::fullscreen::is_active());
    desk.set_window_mode(Platform::WindowMode::ExclusiveFullscreen);
    QVERIFY(ui::fullscreen::is_active());
    // Leaving exclusive fullscreen goes to a window; entering asks plain fullscreen.
    QCOMPARE(ui::fullscreen::toggle(), false);
    QCOMPARE(desk.window_mode(), Platform::WindowMode::Windowed);
    QCOMPARE(ui::fullscreen::toggle(), true);
    QCOMPARE(desk.window_mode(), Platform::WindowMode::Fullscreen);
    desk.browser_fullscreen_on = true;  // no page off the web
    // The browser flag is still set while the window is plain. Inactive is expected, so that flag
    // counts on the web platform only.
    desk.set_window_mode(Platform::WindowMode::Windowed);
    QVERIFY(!ui::fullscreen::is_active());

    FakePlatform page(FakePlatform::Kind::Web, {1280, 720});
    Platform::set_instance(&page);
    page.browser_fullscreen_on = true;  // the page went fullscreen by itself
    QVERIFY(ui::fullscreen::is_active());
    // The window mode was never changed here; the page flag alone made it active. Leaving
    // therefore has to clear the page's state as well as the window's, and entering below sets
    // both.
    QCOMPARE(ui::fullscreen::toggle(), false);
    QVERIFY(!page.browser_fullscreen_on);
    QCOMPARE(page.window_mode(), Platform::WindowMode::Windowed);
    QCOMPARE(ui::fullscreen::toggle(), true);
    QVERIFY(page.browser_fullscreen_on);
    QCOMPARE(page.window_mode(), Platform::WindowMode::Fullscreen);

    // Phones and tablets run fullscreen already; a browser on one still offers it.
    using K = FakePlatform::Kind;
    for (K k : {K::Desktop, K::Web, K::AndroidPhone, K::AndroidTablet, K::IOS}) {
      FakePlatform p(k);
      Platform::set_instance(&p);
      QCOMPARE(ui::fullscreen::is_offered(), k == K::Desktop || k == K::Web);
    }
  }
};

QTEST_MAIN(TestLayoutMode)
#include "test_layout_mode.moc"
