// The title screen: both layouts with their numbers, the version label, the
// start button's gradient, the signals, the load button following the saves
// and the privacy gate on the fake Android platform.

#include <QLabel>
#include <QSignalSpy>

#include "screens/title/privacy_consent_popup.h"
#include "screens/title/title_particle_emitter.h"
#include "screens/title/title_start_button.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texture_rect.h"
#include "ui/layout_mode.h"
#include "test_title_screen_fixture.h"

using title::TitleScreen;
using title_test::Harness;
using title_test::click;

// Drives a real TitleScreen, built by a Harness on a fake platform, and checks what comes out:
// widget geometry, fonts, signals, gradient stops and drawn pixels. The usual path is to pick a
// platform and window, prepare saves, links or stored consent, call h->start, then look widgets up
// by object name and click them. Preparation comes before the start because the screen takes its
// state from there; popups and their removal arrive later, so h->drain is called before looking
// for them. The harness is rebuilt around each test, but the links config, the application version
// and GameState are global to the process. Calling h->start again leaves earlier screen and widget
// pointers stale, so they must be fetched anew.
class TestTitleScreen : public QObject {
  Q_OBJECT
  std::unique_ptr<Harness> h;

 private Q_SLOTS:
  void initTestCase() {
    ui::Frames::set_manual(true);
    // The version is process-wide and set only once for the run, so a test that changes it has to
    // put 0.1.0 back itself.
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
  }
  // Qt Test runs this before each test function and, for data-driven ones, before each row, so a
  // row never sees the saves or consent of the row before. The default is a landscape desktop;
  // tests for other platforms call use_platform again before starting the screen.
  void init() {
    title::set_links_config({});
    h = std::make_unique<Harness>();
    h->use_platform(FakePlatform::Kind::Desktop, {1280, 720});
  }
  // Runs after a failed test as well. The harness, and the screen it owns, goes before the links
  // are emptied.
  void cleanup() {
    h.reset();
    title::set_links_config({});
  }

  // The rows follow k = clamp(W / 2048, 0.72, 1) and a column of clamp(0.32 W, 430, 610). The k =
  // 1 row shows the base sizes: logo 260, start 72 with font 32, the other buttons 60 with font
  // 26, tagline 20. At k = 0.72 they become 187.2, 51.84, 23.04, 43.2, 18.72 and 14.4, rounded to
  // the nearest pixel.
  void desktop_layout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("column_w");
    QTest::addColumn<int>("logo_h");
    QTest::addColumn<int>("start_h");
    QTest::addColumn<int>("start_font");
    QTest::addColumn<int>("load_h");
    QTest::addColumn<int>("load_font");
    QTest::addColumn<int>("tagline_font");
    // k = 0.72 at the lower bound; 0.32 W = 409.6 gives the 430 floor.
    QTest::newRow("1280x720") << QSize(1280, 720) << 430 << 187 << 52 << 23 << 43 << 19 << 14;
    // k = 1920 / 2048 = 0.9375: 67.5 and 24.375 round away from zero.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 610 << 244 << 68 << 30 << 56 << 24 << 19;
    // 0.32 * 2048 = 655.36 is over the cap, so the column is 610 here, as it already is at 1920
    // (614.4).
    QTest::newRow("2048 wide: k = 1") << QSize(2048, 1152) << 610 << 260 << 72 << 32 << 60 << 26 << 20;
    // W / 2048 is about 1.46 and gets cut to 1, so the numbers equal those of the row above.
    QTest::newRow("3000 wide: k stays 1") << QSize(3000, 1600) << 610 << 260 << 72 << 32 << 60 << 26 << 20;
    // Portrait needs height strictly greater than width. 900 / 2048 is about 0.44, so k rises to
    // its floor 0.72, and 0.32 * 900 = 288 rises to 430: the same numbers as 1280x720.
    QTest::newRow("square is desktop") << QSize(900, 900) << 430 << 187 << 52 << 23 << 43 << 19 << 14;
  }
  void desktop_layout() {
    QFETCH(QSize, size);
    QFETCH(int, column_w);
    QFETCH(int, logo_h);
    QFETCH(int, start_h);
    QFETCH(int, start_font);
    QFETCH(int, load_h);
    QFETCH(int, load_font);
    QFETCH(int, tagline_font);
    TitleScreen* s = h->start(size);
    QVERIFY(!s->_is_mobile_portrait());
    const QRect column = h->node("CenterFrame")->geometry();
    QCOMPARE(column.width(), column_w);
    QVERIFY2(column.left() > 0 && column.center().x() < size.width() / 2, "the column stands at the left");
    QCOMPARE(h->node("Logo")->height(), logo_h);
    auto* start = h->button("StartButton");
    auto* load = h->button("LoadButton");
    auto* dossier = h->button("DossierButton");
    QCOMPARE(start->height(), start_h);
    QCOMPARE(start->font().pixelSize(), start_font);
    // Load and dossier share one secondary size; only the start button is larger.
    for (auto* b : {load, dossier}) {
      QCOMPARE(b->height(), load_h);
      QCOMPARE(b->font().pixelSize(), load_font);
    }
    QCOMPARE(h->node<QLabel>("Tagline")->font().pixelSize(), tagline_font);
    QVERIFY(h->node("ContentNotice")->isHidden());  // the content was read
    // Buttons take 82 % of the column: 352.6 gives 353 in a column of 430, and 500.2 gives 500 in
    // one of 610.
    const int button_w = int(std::lround(0.82 * column_w));
    for (auto* b : {static_cast<ui::StyledButton*>(start), load, dossier}) {
      QCOMPARE(b->width(), button_w);
      // Centred in the column, stacked top to bottom.
      QVERIFY(qAbs(b->x() + b->width() / 2.0 - column.width() / 2.0) <= 1.0);
    }
    // Button geometry is relative to the column. Comparing two buttons needs no mapping, but the
    // check against the screen height has to add column.top().
    QVERIFY(start->geometry().bottom() < load->geometry().top());
    QVERIFY(load->geometry().bottom() < dossier->geometry().top());
    // Everything fits on the screen.
    QVERIFY(column.top() + dossier->geometry().bottom() < size.height());
    QVERIFY(h->node("Logo")->geometry().bottom() < h->node("TaglineMargin")->geometry().top());

    auto* settings = h->button("SettingsButton");
    QCOMPARE(settings->font().pixelSize(), 18);
    const QRect menu = h->node("TopRightMenu")->geometry();
    // The corner is tested by fractions, not exact pixels: at 1280x720 the menu must start right
    // of x = 960 and above y = 90.
    QVERIFY2(menu.left() > size.width() * 3 / 4 && menu.top() < size.height() / 8, "settings at the top right");
    QVERIFY(menu.right() < size.width());
    auto* version = h->node<QLabel>("VersionLabel");
    QCOMPARE(version->font().pixelSize(), 12);
    QVERIFY(version->alignment() & Qt::AlignRight);
    QVERIFY(version->geometry().right() < size.width() && version->geometry().bottom() < size.height());
    // The label must start in the lowest eighth of the screen, below y = 630 at a height of 720.
    QVERIFY(version->geometry().top() > size.height() * 7 / 8);
  }

  // On an Android phone held sideways the desktop layout grows by the phone
  // scaling; the logo's image must still lie whole inside the column.
  void phone_landscape_logo_stays_whole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1920x864") << QSize(1920, 864);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void phone_landscape_logo_stays_whole() {
    QFETCH(QSize, size);
    // The platform has to be switched before the start, so that the first layout already sees a
    // native phone.
    h->use_platform(FakePlatform::Kind::AndroidPhone, size);
    h->start(size);
    h->drain(3);
    // Guards the test itself: if the phone scaling were not active, the checks below would only
    // look at the plain desktop layout and prove nothing.
    QVERIFY(ui::NativeMobileFontScaler::is_native_phone_landscape(h->screen.get()));
    auto* logo = h->node<title::TitleTextureRect>("Logo");
    // rect() rather than geometry(), because the logo's position is relative to the column and has
    // to be compared with bounds that start at 0.
    const QRect column = h->node("CenterFrame")->rect();
    // The right side is the unscaled desktop height: 203 at 1600 wide (k = 0.78125), 244 at 1920
    // and 187 at 1280. The logo must be strictly taller.
    QVERIFY(logo->height() > int(std::lround(260 * std::clamp(size.width() / 2048.0, 0.72, 1.0))));  // scaled up
    QVERIFY2(QRect(logo->pos(), logo->size()).left() >= 0 && logo->geometry().right() <= column.right(),
             qPrintable(QStringLiteral("logo %1 wide in a column of %2").arg(logo->width()).arg(column.width())));
    // The drawn image, aspect kept, fits the logo's rectangle.
    const QSizeF image = QSizeF(logo->image().size()).scaled(QSizeF(logo->size()), Qt::KeepAspectRatio);
    QVERIFY(image.width() <= logo->width() + 0.5);
  }

  // All three centred tops equal (H - 590) / 2 + 20, where 590 is the assumed height of the
  // content stack: 365, 125 and 425. The rows differ in whether that value fits between the bounds
  // A and H - B - 590. The buttons take 0.9 of the column, so 720 gives 648.
  void portrait_layout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("column_x");
    QTest::addColumn<int>("column_top");
    QTest::addColumn<int>("column_w");
    QTest::addColumn<int>("button_w");
    // A = 153.6, B = 132, centred top 365 lies between A and 1280 - 132 - 590.
    QTest::newRow("720x1280") << QSize(720, 1280) << 0 << 365 << 720 << 648;
    // Centred 125 is not below A = 108, so the upper bound 800 - 92 - 590 = 118 wins.
    QTest::newRow("720x800") << QSize(720, 800) << 0 << 118 << 720 << 648;
    // 0.76 W = 820.8 and 0.9 C = 738.7 inside their bounds; A = 158 at its cap.
    QTest::newRow("1080x1400") << QSize(1080, 1400) << 130 << 425 << 821 << 739;
  }
  void portrait_layout() {
    QFETCH(QSize, size);
    QFETCH(int, column_x);
    QFETCH(int, column_top);
    QFETCH(int, column_w);
    QFETCH(int, button_w);
    // No use_platform call is needed here: start(size) also gives the fake platform that window
    // size, and a desktop window that is taller than wide counts as portrait.
    TitleScreen* s = h->start(size);
    QVERIFY(s->_is_mobile_portrait());
    const QRect column = h->node("CenterFrame")->geometry();
    QCOMPARE(column.x(), column_x);
    QCOMPARE(column.y(), column_top);
    QCOMPARE(column.width(), column_w);
    // The same bottom margin B as in the rows, worked out again: 0.11 * 1280 = 140.8 is cut to
    // 132, so the column ends at 1148; 0.11 * 800 = 88 is raised to 92, so it ends at 708.
    const int bottom = size.height() - int(std::clamp(0.11 * size.height(), 92.0, 132.0) + 0.5);
    // QRect::bottom() is top + height - 1, one pixel short of the real edge, hence the + 1.
    QCOMPARE(column.bottom() + 1, bottom);
    auto* start = h->button("StartButton");
    QCOMPARE(start->size(), QSize(button_w, TitleScreen::MOBILE_PRIMARY_BUTTON_HEIGHT));
    QCOMPARE(start->font().pixelSize(), TitleScreen::MOBILE_PRIMARY_BUTTON_FONT_SIZE);
    for (const char* name : {"LoadButton", "DossierButton"}) {
      QCOMPARE(h->button(name)->size(), QSize(button_w, TitleScreen::MOBILE_SECONDARY_BUTTON_HEIGHT));
      QCOMPARE(h->button(name)->font().pixelSize(), TitleScreen::MOBILE_SECONDARY_BUTTON_FONT_SIZE);
    }
    QCOMPARE(h->node<QLabel>("Tagline")->font().pixelSize(), TitleScreen::MOBILE_BODY_FONT_SIZE - 6);
    // Centred horizontally on the screen.
    QVERIFY(qAbs(column.center().x() - size.width() / 2) <= 1);
    auto* settings = h->button("SettingsButton");
    QCOMPARE(settings->height(), TitleScreen::MOBILE_TOP_BUTTON_HEIGHT);
    QCOMPARE(settings->font().pixelSize(), TitleScreen::MOBILE_TOP_BUTTON_FONT_SIZE);
    const QRect menu = h->node("TopRightMenu")->geometry();
    // The settings button changes sides between the layouts: top left here, top right on the
    // desktop.
    QVERIFY2(menu.left() < size.width() / 4 && menu.top() < size.height() / 8, "settings at the top left");
    auto* version = h->node<QLabel>("VersionLabel");
    // The label spans the full width, so its centred alignment puts the text in the middle of the
    // screen.
    QCOMPARE(version->geometry().width(), size.width());
    QCOMPARE(version->font().pixelSize(), TitleScreen::MOBILE_META_FONT_SIZE);
    QVERIFY(version->alignment() & Qt::AlignHCenter);
    QVERIFY(version->geometry().bottom() < size.height());
  }

  // Ties the constant used for centring to the stack as really laid out. If a button height, a
  // font or a gap changes, the constant must follow, or the column drifts from its intended place.
  void portrait_stack_fits_and_smoke_runs_off_the_left_edge() {
    h->use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    h->start({720, 1280});
    const QRect column = h->node("CenterFrame")->geometry();
    auto* dossier = h->button("DossierButton");
    // The stack as laid out is about the height the centring assumes.
    const int stack = dossier->geometry().bottom() - h->node("Logo")->geometry().top();
    // The tolerance of 20 pixels leaves room for font metrics, which differ between machines; the
    // actual height is printed on failure.
    QVERIFY2(qAbs(stack - TitleScreen::MOBILE_CONTENT_STACK_HEIGHT) <= 20, qPrintable(QString::number(stack)));
    QVERIFY(column.top() + dossier->geometry().bottom() < 1280 - 92);
    auto* smoke = h->node<title::TitleParticleEmitter>("SmokeEffect");
    QVERIFY(smoke);
    // The smoke's rectangle must straddle x = 0, so part of it lies outside the screen on purpose.
    QVERIFY(smoke->emission_rect().left() < 0 && smoke->emission_rect().right() > 0);
    auto* sparks = h->node<title::TitleParticleEmitter>("SparksEffect");
    // 360 is the middle of the 720-wide screen; the sparks are centred, unlike the smoke.
    QVERIFY(qAbs(sparks->emission_rect().center().x() - 360) < 1.0);
  }

  // An upright window narrower than 720 shows the 720-wide arrangement drawn
  // smaller: the tagline, the buttons and the consent popup read whole.
  void narrow_portrait_fits_the_window_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    using K = FakePlatform::Kind;
    QTest::newRow("phone browser 414x896") << int(K::Web) << QSize(414, 896);
    QTest::newRow("desktop 390x844") << int(K::Desktop) << QSize(390, 844);
    QTest::newRow("phone window 432x960") << int(K::Desktop) << QSize(432, 960);
  }
  // Checks the reduced arrangement in two stages, first the screen itself, then the consent popup
  // on top of it. Both must use the same factor, or the popup would outgrow a window that the
  // screen fits.
  void narrow_portrait_fits_the_window() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    h->use_platform(FakePlatform::Kind(kind), size);
    TitleScreen* s = h->start(size);
    QVERIFY(s->_is_mobile_portrait());
    // 414 / 720 = 0.575, 390 / 720 is about 0.542 and 432 / 720 = 0.6.
    const double fit = size.width() / 720.0;
    QCOMPARE(s->_portrait_fit_scale(), fit);
    const QRect screen(QPoint(0, 0), size);
    // Maps a widget's rectangle into the screen's coordinates, however deep it is nested. Plain
    // geometry() is relative to the direct parent and would not compare with the window.
    const auto on_screen = [s](const QWidget* w) { return QRect(w->mapTo(s, QPoint(0, 0)), w->size()); };
    auto* tagline = h->node<QLabel>("Tagline");
    QVERIFY2(screen.contains(on_screen(tagline)), qPrintable(QStringLiteral("tagline at %1 wide %2")
                                                                 .arg(on_screen(tagline).x())
                                                                 .arg(tagline->width())));
    // One line, as at 720: the font shrank with the width.
    QVERIFY(QFontMetrics(tagline->font()).horizontalAdvance(tagline->text()) <= tagline->width());
    QCOMPARE(tagline->font().pixelSize(), qRound((TitleScreen::MOBILE_BODY_FONT_SIZE - 6) * fit));
    for (const char* name : {"StartButton", "LoadButton", "DossierButton", "SettingsButton"}) {
      auto* b = h->button(name);
      QVERIFY2(screen.contains(on_screen(b)), name);
      // The caption must leave at least 8 pixels spare, so it neither clips nor touches the
      // button's edges.
      QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width() - 8, name);
      QVERIFY2(b->font().pixelSize() >= ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE, name);
    }
    // Rounded twice, in this order: the 720 arrangement's button is 648 wide, and 648 * 0.575 =
    // 372.6 gives 373 at a width of 414.
    QCOMPARE(h->button("StartButton")->width(), qRound(qRound(0.9 * 720) * fit));
    QVERIFY(screen.contains(on_screen(h->node("VersionLabel"))));

    // Opened directly, because these rows run on the web and the desktop, where the gate does not
    // bring the popup up by itself.
    s->_show_privacy_consent_popup();
    h->drain();
    auto* popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QVERIFY(popup);
    QWidget* panel = popup->findChild<QWidget*>("Panel");
    QVERIFY(screen.contains(on_screen(panel)));
    for (const char* name : {"AgreeButton", "DisagreeButton"}) {
      auto* b = popup->findChild<ui::StyledButton*>(name);
      QVERIFY2(panel->rect().contains(b->geometry()), name);
      QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width(), name);
    }
    // The consent text keeps the 720 arrangement's line of about sixteen
    // characters, not nine.
    QLabel* text = popup->text_area()->label();
    QCOMPARE(text->font().pixelSize(), qRound((TitleScreen::MOBILE_BODY_FONT_SIZE - 2) * fit));
    // U+4E00 is a full-width Chinese character, so dividing the label's width by its advance gives
    // the characters per line. The integer division rounds down, and 15 leaves one character of
    // slack.
    QVERIFY(text->width() / QFontMetrics(text->font()).horizontalAdvance(QChar(0x4E00)) >= 15);
    QVERIFY(popup->text_area()->height() >= popup->text_area()->minimumHeight());
  }

  void layout_follows_resizes_and_the_window_decides_the_orientation() {
    TitleScreen* s = h->start({1280, 720});
    QCOMPARE(h->node("CenterFrame")->width(), 430);
    // The platform's window comes first: the resize triggers the new layout, which asks the
    // platform for the orientation. In the other order the layout would still see a landscape
    // window.
    h->platform->set_window_size({720, 1280});
    s->resize(720, 1280);
    QCOMPARE(h->node("CenterFrame")->width(), 720);
    QCOMPARE(h->button("StartButton")->height(), TitleScreen::MOBILE_PRIMARY_BUTTON_HEIGHT);
    // On the web the browser's inner size decides; an answer of zero falls back.
    h->use_platform(FakePlatform::Kind::Web, {1280, 720});
    h->platform->browser_inner = QSize(600, 900);
    QVERIFY(s->_is_mobile_portrait());
    QCOMPARE(s->_get_responsive_window_size(), QSize(600, 900));
    // One zero side is enough to reject the browser's answer. Taken literally, 0x900 would be
    // upright, so the landscape result below shows that the window size was used instead.
    h->platform->browser_inner = QSize(0, 900);
    QCOMPARE(s->_get_responsive_window_size(), QSize(1280, 720));
    QVERIFY(!s->_is_mobile_portrait());
  }

  // Turning sideways gives MobileLandscape only on the native phone platforms; a phone browser
  // turned sideways stays Desktop. Upright is Portrait on all the platforms listed, and a square
  // window is not upright.
  void size_classes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("expected");
    using K = FakePlatform::Kind;
    using C = TitleScreen::SizeClass;
    QTest::newRow("desktop landscape") << int(K::Desktop) << QSize(1280, 720) << int(C::Desktop);
    QTest::newRow("desktop upright") << int(K::Desktop) << QSize(720, 1280) << int(C::Portrait);
    QTest::newRow("desktop square") << int(K::Desktop) << QSize(800, 800) << int(C::Desktop);
    QTest::newRow("android landscape") << int(K::AndroidPhone) << QSize(2400, 1080) << int(C::MobileLandscape);
    QTest::newRow("android upright") << int(K::AndroidPhone) << QSize(1080, 2400) << int(C::Portrait);
    QTest::newRow("ios landscape") << int(K::IOS) << QSize(2532, 1170) << int(C::MobileLandscape);
    QTest::newRow("phone browser upright") << int(K::Web) << QSize(390, 844) << int(C::Portrait);
    QTest::newRow("phone browser turned") << int(K::Web) << QSize(844, 390) << int(C::Desktop);
  }
  void size_classes() {
    QFETCH(int, kind);
    QFETCH(QSize, window);
    QFETCH(int, expected);
    h->use_platform(FakePlatform::Kind(kind), window);
    // Consent stored so the Android gate stays out of the way.
    GameState::instance().set_privacy_agreed();
    // The screen always starts at 1280x720, and only the platform's window changes afterwards,
    // without a resize. The class is therefore worked out from the platform when asked, not kept
    // from the last layout.
    TitleScreen* s = h->start({1280, 720});
    h->platform->set_window_size(window);
    QCOMPARE(int(s->_size_class()), expected);
  }

  void version_label() {
    h->start({1280, 720});
    QCOMPARE(h->node<QLabel>("VersionLabel")->text(), QStringLiteral("版本预览  0.1.0"));
    // A version of nothing but white space counts as empty: the label shows the bare caption,
    // without the two separating spaces. The next case checks that outer blanks are trimmed while
    // the suffix stays.
    QCoreApplication::setApplicationVersion(QStringLiteral("  \t"));
    h->start({1280, 720});
    QCOMPARE(h->node<QLabel>("VersionLabel")->text(), QStringLiteral("版本预览"));
    QCoreApplication::setApplicationVersion(QStringLiteral(" 0.2.0-rc1 "));
    h->start({1280, 720});
    QCOMPARE(h->node<QLabel>("VersionLabel")->text(), QStringLiteral("版本预览  0.2.0-rc1"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
  }

  void buttons_emit_and_never_take_focus() {
    // Load is enabled only when a save exists, so the slot is written before the start; otherwise
    // the click on load would emit nothing.
    h->write_slot(0);
    TitleScreen* s = h->start({1280, 720});
    QSignalSpy start(s, &TitleScreen::start_game);
    QSignalSpy load(s, &TitleScreen::load_game);
    QSignalSpy dossier(s, &TitleScreen::dossier_requested);
    click(h->button("StartButton"));
    click(h->button("LoadButton"));
    click(h->button("DossierButton"));
    // A second click must emit again: the request is not a one-time signal.
    click(h->button("DossierButton"));
    QCOMPARE(start.count(), 1);
    QCOMPARE(load.count(), 1);
    QCOMPARE(dossier.count(), 2);
    for (const char* name : {"StartButton", "LoadButton", "DossierButton", "SettingsButton"})
      QCOMPARE(h->button(name)->focusPolicy(), Qt::NoFocus);
    QVERIFY(!s->is_privacy_gate_active());
  }

  void load_button_follows_the_saves() {
    TitleScreen* s = h->start({1280, 720});
    auto* load = h->button("LoadButton");
    QVERIFY(load->isVisible());
    QVERIFY(!load->isEnabled());
    QSignalSpy spy(s, &TitleScreen::load_game);
    click(load);
    QCOMPARE(spy.count(), 0);
    // A run wrote a save while another screen was up; coming back enables load.
    s->hide();
    // Slot 9 is the last of the ten, counted from 0. Writing it while the screen is hidden shows
    // that the next show looks at the disk again, not at a remembered answer.
    h->write_slot(9);
    s->show();
    QVERIFY(load->isEnabled());
    click(load);
    QCOMPARE(spy.count(), 1);
    // A slot beyond the ten offered does not count.
    QFile::remove(h->dir.path() + QStringLiteral("/saves/slot_9.save"));
    // Slot 9 has just been removed, so the slot beyond the range is the only save left. Load going
    // back to disabled also shows that the check works in both directions.
    h->write_slot(10);
    s->hide();
    s->show();
    QVERIFY(!load->isEnabled());
  }

  void start_gradient_lies_under_the_caption() {
    TitleScreen* s = h->start({1280, 720});
    auto* start = h->node<title::TitleStartButton>("StartButton");
    auto* bg = start->findChild<title::TitleTextureRect*>("GradientBG");
    QVERIFY(bg);
    QCOMPARE(bg->geometry(), start->rect());
    // The gradient layer covers the whole button, so without this attribute it would take the
    // mouse events and the button would never see a hover or a press.
    QVERIFY(bg->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(bg->gradient_orientation(), Qt::Horizontal);
    auto lightness = [](const QGradientStops& g, int i) { return g.at(i).second.lightnessF(); };
    // Kept as the reference for the order checked below: pressed is darker than normal, and normal
    // is darker than hover.
    const QGradientStops normal = s->start_gradient_stops();
    QVERIFY(lightness(normal, 0) > lightness(normal, 1));  // lighter on the left
    QCOMPARE(bg->gradient(), normal);
    // Sent to the window, not to the widget, so that Qt itself works out which widget the pointer
    // entered, as it does with a real mouse.
    QTest::mouseMove(start->window()->windowHandle(), start->mapTo(start->window(), start->rect().center()));
    QCoreApplication::processEvents();
    const QGradientStops hover = s->start_gradient_stops();
    QVERIFY(lightness(hover, 0) > lightness(normal, 0));
    QTest::mousePress(start->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      start->mapTo(start->window(), start->rect().center()));
    const QGradientStops pressed = s->start_gradient_stops();
    QVERIFY(lightness(pressed, 0) < lightness(normal, 0));
    QTest::mouseRelease(start->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        start->mapTo(start->window(), start->rect().center()));
    // After the release the pointer is still over the button, so the stops return to hover, not to
    // normal.
    QCOMPARE(s->start_gradient_stops(), hover);
    // Styles applied again do not wire the events twice or add a second layer.
    GameState::instance().toggle_theme();
    QCOMPARE(start->findChildren<title::TitleTextureRect*>("GradientBG").size(), 1);
    // Drawn: warm brown at the left edge, the caption still on top in the middle.
    const QImage img = start->grab().toImage();
    // Three pixels in from the left and at half height, clear of the rounded corners and the
    // outermost edge.
    const QColor edge = img.pixelColor(3, img.height() / 2);
    QVERIFY2(edge.red() > edge.blue() + 40, qPrintable(edge.name()));
    bool caption = false;
    // Searches the middle third in both directions and stops at the first light pixel. One is
    // enough, as the brown gradient is expected to stay darker than 200, and exact glyph positions
    // depend on the font.
    for (int x = img.width() / 3; x < img.width() * 2 / 3 && !caption; ++x)
      for (int y = img.height() / 3; y < img.height() * 2 / 3 && !caption; ++y)
        caption = img.pixelColor(x, y).lightness() > 200;
    QVERIFY2(caption, "the caption is drawn over the gradient");
  }

  void theme_change_restyles_but_keeps_layout() {
    TitleScreen* s = h->start({1280, 720});
    auto* load = h->button("LoadButton");
    const QRect before = load->geometry();
    // Red serves as a marker: only a real restyle on the theme change can replace it with the
    // theme's colour. The expected colour is read after the toggle, so it belongs to the new
    // theme.
    load->set_box(ui::StyledButton::State::Normal, ui::StyleBox::flat(Qt::red));
    GameState::instance().toggle_theme();
    QCOMPARE(load->box(ui::StyledButton::State::Normal).fill, TitleScreen::theme_color("bg_panel_weak"));
    QCOMPARE(load->geometry(), before);
    // 32 * 0.72 = 23.04: the restyle must keep the font size that the layout chose, not reset it
    // to a base size.
    QCOMPARE(h->button("StartButton")->font().pixelSize(), 23);
    Q_UNUSED(s);
  }

  // --- the privacy gate -----------------------------------------------------------

  void android_first_start_holds_the_gate() {
    h->use_platform(FakePlatform::Kind::AndroidPhone, {1280, 720});
    // With a save present, load would normally be enabled, so finding it disabled below is the
    // gate's doing.
    h->write_slot(0);
    h->screen.reset();
    h->platform->set_window_size({1280, 720});
    // Built by hand, because after h->start the popup is already there, and this test has to see
    // the moment before it: the gate is active and the buttons are off although no popup exists
    // yet.
    h->screen = std::make_unique<TitleScreen>();
    h->screen->resize(1280, 720);
    h->screen->show();
    TitleScreen* s = h->screen.get();
    QVERIFY(s->is_privacy_gate_active());
    for (const char* name : {"StartButton", "LoadButton", "DossierButton", "SettingsButton"})
      QVERIFY2(!h->button(name)->isEnabled(), name);
    // The popup waits for the end of the first frame.
    QVERIFY(!s->findChild<title::PrivacyConsentPopup*>());
    h->drain();
    auto* popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QVERIFY(popup);
    // Presses on the backdrop do nothing; the buttons beneath stay disabled.
    QSignalSpy start(s, &TitleScreen::start_game);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) click(popup, QPoint(5, 5), b);
    click(h->button("StartButton"));
    // A popup that had closed on one of the presses might be deleted only later; draining first
    // makes sure that finding it still means it stayed open.
    h->drain();
    QVERIFY(s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup"));
    QCOMPARE(start.count(), 0);
    // Neither the settings button nor the popup's own entry opens anything.
    s->_show_settings_popup();
    QVERIFY(!s->findChild<QWidget*>("SettingsPopup"));
    // The one open popup is the consent popup itself.
    QCOMPARE(s->open_popups().size(), 1);
  }

  void agreeing_stores_consent_and_the_next_start_skips_the_popup() {
    h->use_platform(FakePlatform::Kind::AndroidPhone, {1280, 720});
    TitleScreen* s = h->start({1280, 720});
    auto* popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QVERIFY(popup);
    click(popup->findChild<ui::StyledButton*>("AgreeButton"));
    // The popup is removed with a delay, so the events must run before its absence can be checked.
    h->drain();
    QVERIFY(h->consent_stored());
    QVERIFY(!s->is_privacy_gate_active());
    QVERIFY(!s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup"));
    for (const char* name : {"StartButton", "DossierButton", "SettingsButton"}) QVERIFY2(h->button(name)->isEnabled(), name);
    // Lifting the gate does not simply enable everything: load goes back to following the saves.
    QVERIFY2(!h->button("LoadButton")->isEnabled(), "no save, so load stays off");
    QCOMPARE(h->platform->quit_count, 0);

    h->write_slot(3);
    // The new screen reads the consent stored by the click above, in the same harness directory.
    s = h->start({1280, 720});
    QVERIFY(!s->is_privacy_gate_active());
    QVERIFY(s->open_popups().isEmpty());
    QVERIFY(h->button("LoadButton")->isEnabled());
  }

  void disagreeing_quits_without_storing() {
    h->use_platform(FakePlatform::Kind::AndroidTablet, {1280, 800});
    TitleScreen* s = h->start({1280, 800});
    auto* popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QVERIFY(popup);
    click(popup->findChild<ui::StyledButton*>("DisagreeButton"));
    // The fake platform only counts the request, so the test lives on and can check that refusing
    // leaves no file behind and does not open the gate.
    QCOMPARE(h->platform->quit_count, 1);
    QVERIFY(!QFile::exists(h->consent_path()));
    QVERIFY(s->is_privacy_gate_active());
    // The next start asks again.
    s = h->start({1280, 800});
    QVERIFY(s->is_privacy_gate_active());
    QVERIFY(s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup"));
  }

  void consent_link_opens_the_policy_and_keeps_the_gate() {
    title::set_links_config(title_test::example_links());
    h->use_platform(FakePlatform::Kind::AndroidPhone, {1280, 720});
    TitleScreen* s = h->start({1280, 720});
    auto* popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QVERIFY(popup);
    QLabel* text = popup->text_area()->label();
    QVERIFY(text->text().contains(QStringLiteral("<a href=\"https://example.com/huantu/privacy\"")));
    // Emits the label's own signal instead of clicking, since the link's pixel position depends on
    // the font and the line breaks.
    Q_EMIT text->linkActivated(QStringLiteral("https://example.com/huantu/privacy"));
    QCOMPARE(h->platform->opened_urls, QStringList{QStringLiteral("https://example.com/huantu/privacy")});
    h->drain();
    QVERIFY(s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup"));
    QVERIFY(s->is_privacy_gate_active());
    // Without a configured page the title is plain text: nothing to press.
    title::set_links_config({});
    s = h->start({1280, 720});
    popup = s->findChild<title::PrivacyConsentPopup*>("PrivacyConsentPopup");
    QVERIFY(!popup->text_area()->label()->text().contains(QStringLiteral("<a ")));
    QVERIFY(popup->text_area()->label()->text().contains(QStringLiteral("《宦途记隐私政策》")));
  }

  // Covers both a missing consent file (ios) and an explicit refusal on disk (web, desktop):
  // neither may hold the gate outside Android.
  void only_android_holds_the_gate_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("consent_false_on_disk");
    QTest::newRow("ios") << int(FakePlatform::Kind::IOS) << false;
    QTest::newRow("web") << int(FakePlatform::Kind::Web) << true;
    QTest::newRow("desktop") << int(FakePlatform::Kind::Desktop) << true;
  }
  void only_android_holds_the_gate() {
    QFETCH(int, kind);
    QFETCH(bool, consent_false_on_disk);
    h->use_platform(FakePlatform::Kind(kind), {1280, 720});
    if (consent_false_on_disk) {
      // The inner scope matters: QSettings writes its changes out when destroyed, so the file is
      // on disk before the screen starts.
      QSettings f(h->consent_path(), QSettings::IniFormat);
      f.setValue(QStringLiteral("privacy/agreed"), false);
    }
    TitleScreen* s = h->start({1280, 720});
    QVERIFY(!s->is_privacy_gate_active());
    QVERIFY(s->open_popups().isEmpty());
    QVERIFY(h->button("StartButton")->isEnabled());
  }

  void unreadable_consent_counts_as_none() {
    h->use_platform(FakePlatform::Kind::AndroidPhone, {1280, 720});
    QFile f(h->consent_path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\x00\xff garbage [privacy\nagreed=");
    f.close();
    TitleScreen* s = h->start({1280, 720});
    QVERIFY(s->is_privacy_gate_active());
  }
};

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestTitleScreen)
#include "test_title_screen.moc"
