// A narrow portrait window's fit: one factor on fonts, minimum sizes, gaps
// and margins; the floor of the fonts; the widgets that keep their size; and
// an undo that keeps whatever the screen set since.

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "ui/elided_label.h"
#include "ui/meta.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/portrait_fit.h"
#include "ui/spaced_label.h"

namespace fit = ui::portrait_fit;

namespace {

int font_of(const QWidget* w) { return ui::NativeMobileFontScaler::font_size_of(w); }

QLabel* label(QWidget* parent, int px, Qt::TextFormat format = Qt::PlainText) {
  auto* l = new QLabel(QStringLiteral("字"), parent);
  l->setTextFormat(format);
  QFont f = l->font();
  f.setPixelSize(px);
  l->setFont(f);
  if (parent->layout()) parent->layout()->addWidget(l);
  return l;
}

void set_font(QWidget* w, int px) {
  QFont f = w->font();
  f.setPixelSize(px);
  w->setFont(f);
}

}  // namespace

class TestPortraitFit : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void font_sizes_data() {
    QTest::addColumn<int>("base");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("fitted");
    QTest::newRow("narrative at 390") << 46 << 390.0 / 720 << 25;
    QTest::newRow("title at 414") << 67 << 414.0 / 720 << 39;
    QTest::newRow("stops at the floor") << 22 << 0.5 << 13;
    QTest::newRow("below the floor stays") << 12 << 0.5 << 12;
    QTest::newRow("wide enough: unchanged") << 46 << 1.0 << 46;
  }
  void font_sizes() {
    QFETCH(int, base);
    QFETCH(double, scale);
    QFETCH(int, fitted);
    QCOMPARE(fit::fitted_font_size(base, scale, 13), fitted);
  }

  // Twice is once; the undo gives the tree back; a value the screen set
  // since the fit is the screen's and stays, and the next fit starts from it.
  void apply_undo_and_values_set_since() {
    QWidget root;
    auto* box = new QVBoxLayout(&root);
    box->setSpacing(18);
    box->setContentsMargins(72, 0, 72, 10);
    QLabel* plain = label(&root, 46);
    QLabel* rich = label(&root, 40, Qt::RichText);
    auto* avatar = new QWidget(&root);
    avatar->setFixedSize(82, 82);
    box->addWidget(avatar);
    auto* narrative = new ui::SpacedLabel(QStringLiteral("字"), &root);
    narrative->set_line_spacing(16);
    box->addWidget(narrative);
    auto* excerpt = new ui::ElidedLabel(QStringLiteral("字"), &root);
    excerpt->set_line_spacing(16);
    box->addWidget(excerpt);
    root.show();

    for (int i = 0; i < 2; ++i) fit::apply(&root, 0.5, 13);
    QCOMPARE(font_of(plain), 23);
    QCOMPARE(font_of(rich), 20);
    QCOMPARE(avatar->minimumSize(), QSize(41, 41));
    QCOMPARE(avatar->maximumSize(), QSize(41, 41));
    QCOMPARE(box->spacing(), 9);
    QCOMPARE(box->contentsMargins(), QMargins(36, 0, 36, 5));
    // The room between a label's lines is a gap too.
    QCOMPARE(narrative->line_spacing(), 8);
    QCOMPARE(excerpt->line_spacing(), 8.0);

    excerpt->set_line_spacing(12);
    set_font(plain, 30);
    box->setContentsMargins(104, 0, 104, 5);
    fit::undo(&root);
    QCOMPARE(font_of(plain), 30);
    QCOMPARE(font_of(rich), 40);
    QCOMPARE(avatar->maximumSize(), QSize(82, 82));
    QCOMPARE(box->spacing(), 18);
    QCOMPARE(narrative->line_spacing(), 16);
    QCOMPARE(excerpt->line_spacing(), 12.0);
    // Left and right were set since; the bottom still read the fit's 5.
    QCOMPARE(box->contentsMargins(), QMargins(104, 0, 104, 10));
    fit::apply(&root, 0.5, 13);
    QCOMPARE(font_of(plain), 15);
    QCOMPARE(box->contentsMargins().left(), 52);
  }

  // A widget picked to keep its size keeps it while its texts shrink; a
  // layout keeps the values it lists; a child placed by hand shrinks too.
  void what_keeps_its_size() {
    QWidget root;
    auto* box = new QVBoxLayout(&root);
    box->setContentsMargins(24, 300, 24, 0);
    auto* measured = new QWidget(&root);
    measured->setObjectName(QStringLiteral("Measured"));
    measured->setFixedHeight(400);
    box->addWidget(measured);
    QLabel* inside = label(measured, 40);
    auto* slot = new QWidget(&root);
    slot->setMinimumSize(46, 56);
    box->addWidget(slot);
    auto* icon = new QWidget(slot);
    icon->setMinimumSize(46, 46);
    icon->resize(46, 46);
    root.show();
    // The top margin is measured elsewhere: kept.
    ui::meta::set(box, QStringLiteral("portrait_fit_keeps"), QStringList{QStringLiteral("top")});

    fit::apply(&root, 0.5, 13, [](const QWidget* w) { return w->objectName() == QLatin1String("Measured"); });
    QCOMPARE(measured->minimumHeight(), 400);
    QCOMPARE(measured->maximumHeight(), 400);
    QCOMPARE(font_of(inside), 20);
    QCOMPARE(box->contentsMargins(), QMargins(12, 300, 12, 0));
    QCOMPARE(slot->minimumSize(), QSize(23, 28));
    QCOMPARE(icon->size(), QSize(23, 23));
    fit::undo(&root);
    QCOMPARE(icon->size(), QSize(46, 46));
    QCOMPARE(font_of(inside), 40);
  }
};

QTEST_MAIN(TestPortraitFit)
#include "test_portrait_fit.moc"
