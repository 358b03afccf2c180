// The title's image rectangles scale their picture on a worker while the
// window is on its way to the first frame: what they draw must be exactly
// what scaling at the first drawing gives, for every stretch and size, and a
// picture scaled ahead must never outlive the file or the size it was for.

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "screens/title/title_texture_rect.h"
#include "ui/image_cache.h"
#include "ui_events.h"

using title::TitleTextureRect;
using Stretch = TitleTextureRect::Stretch;

namespace {

// A picture with detail in both directions, so that any other scaling shows.
QImage pattern(QSize size, int seed) {
  QImage img(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      img.setPixel(x, y, qRgb((x * 7 + seed * 40) % 256, (y * 5 + x * 3) % 256, ((x ^ y) * 11 + seed) % 256));
  return img;
}

QImage drawn(TitleTextureRect& r) { return test_support::picture_of(r); }

}  // namespace

class TestTitleTextureRect : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString file_a_, file_b_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    file_a_ = dir_.filePath(QStringLiteral("a.png"));
    file_b_ = dir_.filePath(QStringLiteral("b.png"));
    QVERIFY(pattern({300, 200}, 1).save(file_a_));
    QVERIFY(pattern({300, 200}, 2).save(file_b_));
  }

  void scaled_ahead_draws_as_scaled_when_drawn_data() {
    QTest::addColumn<int>("stretch");
    QTest::addColumn<QSize>("size");
    QTest::newRow("scale, down") << int(Stretch::Scale) << QSize(170, 90);
    QTest::newRow("keep aspect, wide box") << int(Stretch::KeepAspectCentered) << QSize(400, 120);
    QTest::newRow("keep aspect, tall box") << int(Stretch::KeepAspectCentered) << QSize(90, 160);
    QTest::newRow("cover, wider than the image") << int(Stretch::Cover) << QSize(640, 200);
    QTest::newRow("cover, taller than the image") << int(Stretch::Cover) << QSize(120, 300);
  }
  void scaled_ahead_draws_as_scaled_when_drawn() {
    QFETCH(int, stretch);
    QFETCH(QSize, size);
    TitleTextureRect ahead;
    ahead.set_stretch(Stretch(stretch));
    ahead.set_image_file(file_a_);
    ahead.resize(size);
    QResizeEvent resized(size, QSize());
    QCoreApplication::sendEvent(&ahead, &resized);  // as the window's first show delivers it

    TitleTextureRect at_draw;
    at_draw.set_stretch(Stretch(stretch));
    at_draw.set_image(QImage(file_a_));
    at_draw.resize(size);
    QCOMPARE(drawn(ahead), drawn(at_draw));
  }

  void a_picture_scaled_ahead_never_outlives_its_file_or_size() {
    TitleTextureRect r;
    r.set_stretch(Stretch::Cover);
    r.set_image_file(file_a_);
    r.resize(200, 150);
    QResizeEvent first(QSize(200, 150), QSize());
    QCoreApplication::sendEvent(&r, &first);
    // Another file before the first drawing: its own pixels, never a's.
    r.set_image_file(file_b_);
    TitleTextureRect b;
    b.set_stretch(Stretch::Cover);
    b.set_image(QImage(file_b_));
    b.resize(200, 150);
    QCOMPARE(drawn(r), drawn(b));

    // Another size before the first drawing: scaled for the size it is drawn at.
    TitleTextureRect moved;
    moved.set_stretch(Stretch::Cover);
    moved.set_image_file(file_a_);
    moved.resize(200, 150);
    QCoreApplication::sendEvent(&moved, &first);
    moved.resize(260, 100);
    TitleTextureRect a;
    a.set_stretch(Stretch::Cover);
    a.set_image(QImage(file_a_));
    a.resize(260, 100);
    QCOMPARE(drawn(moved), drawn(a));

  }

  void once_drawn_only_the_drawn_size_is_kept() {
    TitleTextureRect r;
    r.set_stretch(Stretch::KeepAspectCentered);
    r.set_image_file(file_a_);
    r.resize(240, 120);
    const QImage first = drawn(r);
    QVERIFY(!ui::ImageCache::contains(file_a_));  // the whole image went with its decode

    // A new size: the old picture stretched at once, then the file scaled
    // anew on a worker, exactly as when scaled at the first drawing.
    QSignalSpy changed(&r, &TitleTextureRect::picture_changed);
    r.resize(150, 220);
    const QImage stand_in = drawn(r);
    QCOMPARE(stand_in.size(), QSize(150, 220));
    QTRY_COMPARE(changed.count(), 1);
    TitleTextureRect a;
    a.set_stretch(Stretch::KeepAspectCentered);
    a.set_image(QImage(file_a_));
    a.resize(150, 220);
    QCOMPARE(drawn(r), drawn(a));

    // The whole image is decoded again for whoever asks for it.
    QCOMPARE(r.image().size(), QSize(300, 200));
    r.resize(240, 120);
    QCOMPARE(drawn(r), first);
  }

  void a_picture_taken_before_its_worker_reports_still_tells() {
    // An owner that drew the stand-in into its own picture and draws again
    // before the worker's report takes the sharp picture itself: it must
    // still be told, or its own picture keeps the stand-in.
    TitleTextureRect r;
    r.set_image_file(file_b_);
    r.resize(240, 120);
    drawn(r);
    QSignalSpy changed(&r, &TitleTextureRect::picture_changed);
    r.resize(150, 220);
    drawn(r);  // the stand-in, the worker started
    TitleTextureRect a;
    a.set_image(QImage(file_b_));
    a.resize(150, 220);
    QCOMPARE(drawn(r), drawn(a));  // waits for the worker and takes its picture
    QTRY_COMPARE(changed.count(), 1);
    QTest::qWait(20);
    QCOMPARE(changed.count(), 1);
  }
};

QTEST_MAIN(TestTitleTextureRect)
#include "test_title_texture_rect.moc"
