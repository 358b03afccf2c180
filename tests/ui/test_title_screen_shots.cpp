// Pictures of the title screen and its popups at the sizes players use,
// written beside the test program (title_shots/) to be looked at. Each shot
// also checks what a player would notice: the buttons and the logo inside the
// screen and clear of one another, the popup panels inside the window.

#include <QDir>
#include <QLabel>

#include "screens/title/title_screen.h"
#include "test_title_screen_fixture.h"

using title::TitleScreen;
using title_test::Harness;
using title_test::click;

namespace {

// mkpath() also succeeds when the folder is already there, so every shot can call this. Its result
// is not looked at: a folder that cannot be made shows up as a failed img.save() in save().
QString shot_dir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/title_shots");
  QDir().mkpath(dir);
  return dir;
}

// Widgets with different parents become comparable once they are all in the screen's coordinates.
// mapTo() needs `screen` to be an ancestor of `w`.
QRect in_screen(const QWidget* w, const QWidget* screen) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); }

}  // namespace

// Qt Test runs init() and cleanup() around each data row, so a row gets its own Harness and no
// popup or widget is carried into the next.
class TestTitleScreenShots : public QObject {
  Q_OBJECT
  std::unique_ptr<Harness> h;

  // Thirty ticks of a tenth of a second advance the scene by 3 seconds, however fast the test
  // runs.
  void save(const QString& name) {
    // A few seconds of mist, dust, smoke and sparks, so the picture is not the first instant.
    for (int i = 0; i < 30; ++i) ui::Frames::instance().tick(1.0 / 10.0);
    QCoreApplication::processEvents();
    // grab() gives device pixels: at a ratio of 2 a 1280x720 screen makes a 2560x1440 image, which
    // is why the size check multiplies by the ratio.
    const QImage img = h->screen->grab().toImage();
    QVERIFY(img.save(shot_dir() + QLatin1Char('/') + name));
    QCOMPARE(img.size(), h->screen->size() * img.devicePixelRatio());
  }

  void check_title_reads(QSize size) {
    TitleScreen* s = h->screen.get();
    const QRect screen(QPoint(0, 0), size);
    QList<QRect> rects;
    // The order here gives the numbers in the overlap message below: "overlap 0 2" means Logo and
    // StartButton.
    for (const char* name : {"Logo", "Tagline", "StartButton", "LoadButton", "DossierButton", "SettingsButton", "VersionLabel"}) {
      QWidget* w = s->findChild<QWidget*>(name);
      QVERIFY2(w && w->isVisible(), name);
      const QRect r = in_screen(w, s);
      if (QLatin1String(name) != QLatin1String("Logo")) QVERIFY2(screen.contains(r), name);
      rects << r;
    }
    // The logo's drawn image stays on screen even where the column is wider.
    auto* logo = s->findChild<QWidget*>("Logo");
    const QRect logo_r = in_screen(logo, s);
    // QRect::bottom() is the last row inside the rectangle, so on a 720 high screen 719 still
    // passes.
    QVERIFY(logo_r.top() >= 0 && logo_r.bottom() < size.height());
    // Starting j after i tests each pair once and never a rectangle against itself. Rectangles
    // that merely touch, one ending at row 99 and the next starting at 100, do not intersect.
    for (int i = 0; i < rects.size(); ++i)
      for (int j = i + 1; j < rects.size(); ++j)
        QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(QStringLiteral("overlap %1 %2").arg(i).arg(j)));
    // Button captions fit their buttons.
    for (const char* name : {"StartButton", "LoadButton", "DossierButton", "SettingsButton"}) {
      auto* b = h->button(name);
      // The 8 pixels keep a caption off the button's edges: on a button 200 wide the text may take
      // at most 191.
      QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width() - 8, name);
      QVERIFY2(QFontMetrics(b->font()).height() <= b->height(), name);
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    ui::Frames::set_manual(true);
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
  }
  void init() {
    // The links are set outside the Harness, so those popups() installs would otherwise still be
    // there for the next row.
    title::set_links_config({});
    h = std::make_unique<Harness>();
  }
  void cleanup() { h.reset(); }

  void title_screens_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("720x1280") << QSize(720, 1280);
    QTest::newRow("414x896") << QSize(414, 896);
    QTest::newRow("390x844") << QSize(390, 844);
  }
  void title_screens() {
    QFETCH(QSize, size);
    h->use_platform(FakePlatform::Kind::Desktop, size);
    // The slot has to exist before start(), so that the screen comes up with a save already
    // present.
    h->write_slot(0);
    h->start(size);
    check_title_reads(size);
    save(QStringLiteral("title_%1x%2.png").arg(size.width()).arg(size.height()));
  }

  void popups_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    using K = FakePlatform::Kind;
    QTest::newRow("1280x720") << int(K::Desktop) << QSize(1280, 720);
    QTest::newRow("720x1280") << int(K::Desktop) << QSize(720, 1280);
    QTest::newRow("414x896") << int(K::Desktop) << QSize(414, 896);
    // A phone held sideways: the scaler grows what the popups built.
    QTest::newRow("android 1280x720") << int(K::AndroidPhone) << QSize(1280, 720);
  }
  void popups() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    title::set_links_config(title_test::example_links());
    h->use_platform(FakePlatform::Kind(kind), size);
    // android_phone_portrait_consent() leaves this out and finds the consent popup open right
    // after start(); here the settings come first.
    GameState::instance().set_privacy_agreed();
    TitleScreen* s = h->start(size);
    // Gives "1280x720" or "android_1280x720", so the two rows of that size do not overwrite each
    // other's pictures.
    const QString tag = QStringLiteral("%1%2x%3")
                            .arg(kind == int(FakePlatform::Kind::Desktop) ? QString() : QStringLiteral("android_"))
                            .arg(size.width())
                            .arg(size.height());
    click(h->button("SettingsButton"));
    h->drain();
    QWidget* settings = s->findChild<QWidget*>("SettingsPopup");
    QVERIFY(settings);
    const QRect screen(QPoint(0, 0), size);
    QVERIFY(screen.contains(in_screen(settings->findChild<QWidget*>("Panel"), s)));
    save(QStringLiteral("settings_%1.png").arg(tag));
    click(settings->findChild<QWidget*>("AboutButton"));
    h->drain();
    QWidget* about = s->findChild<QWidget*>("AboutPopup");
    QVERIFY(about);
    QVERIFY(screen.contains(in_screen(about->findChild<QWidget*>("Panel"), s)));
    save(QStringLiteral("about_%1.png").arg(tag));
    click(about->findChild<QWidget*>("CloseButton"));
    h->drain();
    // The settings popup found earlier is used again, so it must have stayed alive while the about
    // popup was opened and closed over it.
    click(settings->findChild<QWidget*>("PrivacyButton"));
    h->drain();
    QWidget* viewer = s->findChild<QWidget*>("PrivacyPolicyViewer");
    QVERIFY(viewer);
    QVERIFY(screen.contains(in_screen(viewer->findChild<QWidget*>("Panel"), s)));
    save(QStringLiteral("policy_%1.png").arg(tag));
    click(viewer->findChild<QWidget*>("CloseButton"));
    h->drain();
    // Consent was already given above, so the popup is asked for directly.
    s->_show_privacy_consent_popup();
    h->drain();
    QWidget* consent = s->findChild<QWidget*>("PrivacyConsentPopup");
    QVERIFY(screen.contains(in_screen(consent->findChild<QWidget*>("Panel"), s)));
    save(QStringLiteral("consent_%1.png").arg(tag));
  }

  void android_phone_portrait_consent() {
    h->use_platform(FakePlatform::Kind::AndroidPhone, {1080, 2400});
    h->start({1080, 2400});
    QVERIFY(h->screen->findChild<QWidget*>("PrivacyConsentPopup"));
    save(QStringLiteral("consent_android_1080x2400.png"));
  }
};

QTEST_MAIN(TestTitleScreenShots)
#include "test_title_screen_shots.moc"
