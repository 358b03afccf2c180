// Landscape font scaling on the fake Android platform: the sizes, the phone
// and tablet tests, idempotence and undoing.

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/fake_platform.h"
#include "ui/meta.h"
#include "ui/native_mobile_font_scaler.h"

using ui::NativeMobileFontScaler;

namespace {
// Puts labels, buttons and layouts at known sizes under a root widget, runs the scaler over the
// tree and compares fonts, spacing, margins and size limits with worked numbers. The scaler reads
// window, dpi and platform kind from the registered FakePlatform, and it keeps the sizes it found
// as metadata on the widgets, which makes repeated runs and undoing possible. The root must be
// shown before apply_to(), because a tree that is not shown is left alone. The platform pointer
// and the size-mode override are global, so init() sets both before each run.
QLabel* label(QWidget* parent, const QString& name, int px) {
  auto* l = new QLabel(QStringLiteral("字"), parent);
  l->setObjectName(name);
  QFont f = l->font();
  f.setPixelSize(px);
  l->setFont(f);
  return l;
}
// Meaningful only for fonts set in pixels, as label() does; Qt returns -1 here for a font whose
// size was given in points.
int size_of(const QWidget* w) { return w->font().pixelSize(); }
}  // namespace

// The fake platform is a member, so its address stays valid across all tests while init() renews
// its contents.
class TestNativeMobileFontScaler : public QObject {
  Q_OBJECT
  FakePlatform phone_{FakePlatform::Kind::AndroidPhone, {2400, 1080}};

 private Q_SLOTS:
  void init() {
    // Assigning a new value undoes a window or dpi changed by the previous row without moving the
    // object that is registered below.
    phone_ = FakePlatform(FakePlatform::Kind::AndroidPhone, {2400, 1080});
    // The short side is then 1080 / 400 = 2.7 inches, which the automatic mode takes for a phone,
    // the one case in which fonts are scaled.
    phone_.dpi = 400;
    Platform::set_instance(&phone_);
    NativeMobileFontScaler::set_landscape_size_mode_override("auto");
  }
  // One test registers a platform that is local to it, so the pointer must not be carried on into
  // the next test.
  void cleanup() { Platform::set_instance(nullptr); }

  // A plain label grows by a fifth, rounded up: 16 * 1.2 = 19.2 gives 20. The smallest size is
  // lifted further, 10 to 14 instead of 12.
  void font_sizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent_name");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("scaled");
    QTest::newRow("10") << "Plain" << "Box" << 10 << 14;
    QTest::newRow("12") << "Plain" << "Box" << 12 << 15;
    QTest::newRow("15") << "Plain" << "Box" << 15 << 18;
    QTest::newRow("16") << "Plain" << "Box" << 16 << 20;
    QTest::newRow("20") << "Plain" << "Box" << 20 << 24;
    QTest::newRow("narrative 16") << "EventNarrative" << "Box" << 16 << 22;
    // The word is found anywhere in the name and in any case. Such reading text ends two pixels
    // above a plain label: 22 instead of 20 for a base of 16.
    QTest::newRow("narrative any case") << "mobileNARRATIVEText" << "Box" << 16 << 22;
    // The label's own name says nothing here; the name of the widget around it is enough to make
    // it reading text.
    QTest::newRow("inside a result panel") << "Plain" << "MyResultPanelBody" << 16 << 22;
    QTest::newRow("speaker line whole") << "SpeakerLine" << "Box" << 16 << 22;
    // This name is compared as a whole, unlike the narrative one, so the longer name gets the
    // plain 20.
    QTest::newRow("speaker line longer") << "SpeakerLineExtra" << "Box" << 16 << 20;
    QTest::newRow("ending comment") << "ending_comment" << "Box" << 12 << 17;
  }
  void font_sizes() {
    QFETCH(QString, name);
    QFETCH(QString, parent_name);
    QFETCH(int, base);
    QFETCH(int, scaled);
    QWidget root;
    root.setObjectName(parent_name);
    QLabel* l = label(&root, name, base);
    auto* button = new QPushButton("按", &root);
    QFont bf = button->font();
    bf.setPixelSize(base);
    button->setFont(bf);
    // Needed before apply_to(): without it the root is not in the tree and every size would stay
    // at its base.
    root.show();
    NativeMobileFontScaler::apply_to(&root);
    QCOMPARE(size_of(l), scaled);
    // The base is kept beside the scaled size so that a second run starts from 16 again. Scaling
    // the current size instead would turn 16 into 20 and then into 24.
    QCOMPARE(ui::meta::get(l, "native_mobile_font_base_size").toInt(), base);
    QCOMPARE(ui::meta::get(l, "native_mobile_font_scaled_size").toInt(), scaled);
    // Applying again changes nothing.
    NativeMobileFontScaler::apply_to(&root);
    NativeMobileFontScaler::apply_to(&root);
    QCOMPARE(size_of(l), scaled);
    // A button is held to a lower bound only; it may come out larger than the plain scale, but not
    // smaller.
    QVERIFY(size_of(button) >= NativeMobileFontScaler::scaled_font_size(base));
  }

  // A label in rich text format is skipped: its 16 would otherwise become 20.
  void rich_text_keeps_its_look() {
    QWidget root;
    QLabel* rich = label(&root, "Rich", 16);
    rich->setTextFormat(Qt::RichText);
    root.show();
    NativeMobileFontScaler::apply_to(&root);
    QCOMPARE(size_of(rich), 16);
  }

  // Spacing grows less than the rest: 20 * 1.15 = 23, while a minimum width of 120 becomes 144.
  // Sides that are 0 stay 0, so a margin or minimum that was switched off does not appear through
  // scaling.
  void spacing_margins_and_minimum_sizes() {
    QWidget root;
    auto* box = new QWidget(&root);
    auto* vbox = new QVBoxLayout(box);
    vbox->setSpacing(20);
    vbox->setContentsMargins(10, 10, 0, 10);
    box->setMinimumSize(120, 0);
    auto* grid_host = new QWidget(&root);
    auto* grid = new QGridLayout(grid_host);  // spacing left to the style
    // With no spacing set, the layout answers with the style's value. Comparing against it later
    // shows that the scaler did not replace it with a number of its own.
    const int style_spacing = grid->horizontalSpacing();
    auto* empty = new QWidget(&root);
    auto* card = new QWidget(&root);
    card->setFixedSize(132, 148);  // a fixed size grows as a whole
    root.show();

    NativeMobileFontScaler::apply_to(&root);
    NativeMobileFontScaler::apply_to(&root);
    QCOMPARE(card->minimumSize(), QSize(159, 178));
    // A fixed size is an equal minimum and maximum, so both must grow together; a maximum left at
    // 132 would contradict a minimum of 159. 132 * 1.2 = 158.4 is rounded up to 159, and 148 * 1.2
    // = 177.6 to 178.
    QCOMPARE(card->maximumSize(), QSize(159, 178));
    QCOMPARE(box->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(vbox->spacing(), 23);
    QCOMPARE(vbox->contentsMargins(), QMargins(12, 12, 0, 12));
    QCOMPARE(box->minimumSize(), QSize(144, 0));
    QCOMPARE(grid->horizontalSpacing(), style_spacing);
    // A widget without a minimum size gets no record, so undoing has nothing to write back to it.
    QVERIFY(!ui::meta::has(empty, "native_mobile_base_minimum_size"));

    // Undo: a separation is put back even when changed since.
    vbox->setSpacing(30);
    // Spacing returns to the recorded 20 although it was 30 by now. Fonts follow another rule: a
    // font size changed after scaling is kept.
    NativeMobileFontScaler::reset_scaled_overrides(&root);
    QCOMPARE(vbox->spacing(), 20);
    QCOMPARE(vbox->contentsMargins(), QMargins(10, 10, 0, 10));
    QCOMPARE(box->minimumSize(), QSize(120, 0));
    QCOMPARE(box->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(card->maximumSize(), QSize(132, 148));
    // The record goes away with the undo, so a later run takes the size it finds then as the new
    // base.
    QVERIFY(!ui::meta::has(box, "native_mobile_base_minimum_size"));
  }

  void a_size_set_anew_becomes_the_base() {
    QWidget root;
    QLabel* l = label(&root, "Plain", 16);
    root.show();
    NativeMobileFontScaler::apply_to(&root);
    QCOMPARE(size_of(l), 20);
    QFont f = l->font();
    f.setPixelSize(18);
    l->setFont(f);
    NativeMobileFontScaler::reset_scaled_overrides(&root);
    // The label shows 18, not the 20 recorded as scaled, so someone else has set it. Undoing must
    // keep that 18 and not bring back the old base of 16.
    QCOMPARE(size_of(l), 18);
    NativeMobileFontScaler::apply_to(&root);
    // Scaled from the new base: 18 * 1.2 = 21.6, rounded up to 22. Starting from the old base
    // would give 20 again.
    QCOMPARE(size_of(l), 22);
    NativeMobileFontScaler::reset_scaled_overrides(&root);
    QCOMPARE(size_of(l), 18);
    QVERIFY(!ui::meta::has(l, "native_mobile_font_base_size"));
  }

  void phone_or_tablet_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("2.7 in phone") << QSize(2400, 1080) << 400.0 << "auto" << true << false;
    QTest::newRow("5.0 in tablet") << QSize(2560, 1600) << 320.0 << "auto" << false << true;
    QTest::newRow("no dpi 1199") << QSize(2400, 1199) << 0.0 << "auto" << true << false;
    QTest::newRow("no dpi 1200") << QSize(2400, 1200) << 0.0 << "auto" << false << true;
    QTest::newRow("desktop mode") << QSize(2400, 1080) << 400.0 << "desktop" << false << true;
    QTest::newRow("tablet mode") << QSize(2400, 1080) << 400.0 << "tablet" << false << true;
    QTest::newRow("phone mode on tablet") << QSize(2560, 1600) << 320.0 << "phone" << true << false;
    // Falls back to the size rule, 1600 / 320 = 5.0 inches, and so gives a tablet.
    QTest::newRow("unknown mode is auto") << QSize(2560, 1600) << 320.0 << "huge" << false << true;
    // Neither test holds for an upright or square window, whatever the mode says; the modes choose
    // between the two landscape kinds only.
    QTest::newRow("portrait desktop mode") << QSize(1080, 2400) << 400.0 << "desktop" << false << false;
    QTest::newRow("portrait phone mode") << QSize(1080, 2400) << 400.0 << "phone" << false << false;
    QTest::newRow("square") << QSize(1600, 1600) << 0.0 << "phone" << false << false;
  }
  void phone_or_tablet() {
    QFETCH(QSize, window);
    QFETCH(double, dpi);
    QFETCH(QString, mode);
    QFETCH(bool, phone);
    QFETCH(bool, tablet);
    phone_.set_window_size(window);
    phone_.dpi = dpi;
    NativeMobileFontScaler::set_landscape_size_mode_override(mode);
    QWidget root;
    QLabel* l = label(&root, "Plain", 16);
    root.show();
    QCOMPARE(NativeMobileFontScaler::is_native_phone_landscape(&root), phone);
    QCOMPARE(NativeMobileFontScaler::is_native_tablet_landscape(&root), tablet);
    NativeMobileFontScaler::apply_to(&root);
    // Only the phone has its fonts enlarged. A tablet held sideways keeps 16, just like an upright
    // device.
    QCOMPARE(size_of(l), phone ? 20 : 16);
  }

  void other_platforms_and_detached_popups_are_left_alone() {
    QWidget popup;
    QLabel* l = label(&popup, "Plain", 16);
    NativeMobileFontScaler::apply_to(&popup);  // not shown yet: not in the tree
    QCOMPARE(size_of(l), 16);
    // A null widget is a valid question with the answer no, so callers need not check first.
    QVERIFY(!NativeMobileFontScaler::is_native_phone_landscape(nullptr));

    FakePlatform ios(FakePlatform::Kind::IOS, {2532, 1170});
    Platform::set_instance(&ios);
    QWidget root;
    QLabel* l2 = label(&root, "Plain", 16);
    root.show();
    // Forces the strongest request for scaling, on a window that is wide as well. The font still
    // stays at 16 because the platform is not Android.
    NativeMobileFontScaler::set_landscape_size_mode_override("phone");
    NativeMobileFontScaler::apply_to(&root);
    QCOMPARE(size_of(l2), 16);
  }

  void override_keeps_only_known_modes() {
    NativeMobileFontScaler::set_landscape_size_mode_override("tablet");
    QCOMPARE(NativeMobileFontScaler::landscape_size_mode_override(), QStringLiteral("tablet"));
    // The comparison is case-sensitive. Since "tablet" was set just before, this also shows that
    // an unknown word resets the mode to "auto" and does not leave the old one in place.
    NativeMobileFontScaler::set_landscape_size_mode_override("Phone");
    QCOMPARE(NativeMobileFontScaler::landscape_size_mode_override(), QStringLiteral("auto"));
  }
};

QTEST_MAIN(TestNativeMobileFontScaler)
#include "test_native_mobile_font_scaler.moc"
