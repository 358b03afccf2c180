// The grain texture's determinism and seams, the title frame's geometry and
// the atmosphere layer's bands, motes and empty sizes.

#include <QPainter>
#include <QTest>
#include <cmath>

#include "ui/frames.h"
#include "ui/grain_texture.h"
#include "ui/title_atmosphere_layer.h"
#include "ui/title_screen_decor.h"

using ui::GrainTexture;
using ui::TitleAtmosphereLayer;
using ui::TitleScreenDecor;

// Checks painted UI art by calling the static functions behind it and by reading single pixels
// back from off-screen images. The noise and geometry tests compare against values worked out in
// the test itself, so they pin the formulas and not a stored picture. The atmosphere layer is
// tried in two ways: its static functions take the time as an argument, while the live widget
// gathers its time from Frames ticks that the test sends by hand.
class TestGrainAndTitle : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void hash_noise_is_pure_and_in_range() {
    const double first = GrainTexture::hash_noise(17, 42, 91);
    for (int i = 0; i < 3; ++i) QCOMPARE(GrainTexture::hash_noise(17, 42, 91), first);
    QVERIFY(GrainTexture::hash_noise(17, 42, 92) != first);
    // The walk starts below zero because the range has to hold for negative coordinates too.
    // Subtracting the floor, not truncating, keeps a negative product at 0 or above: -2.3 becomes
    // 0.7.
    for (int x = -50; x < 200; x += 7)
      for (int y = -50; y < 200; y += 11) {
        const double v = GrainTexture::hash_noise(x, y, 131);
        QVERIFY(v >= 0.0 && v < 1.0);
      }
    // The formula's own value, worked by hand for (1, 2, 3).
    const double raw = std::sin(12.9898 + 2 * 78.233 + 3 * 37.719) * 43758.5453;
    QCOMPARE(GrainTexture::hash_noise(1, 2, 3), raw - std::floor(raw));
    QCOMPARE(GrainTexture::smooth_noise(0.5), 0.5);
    // Both values fit t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625.
    QCOMPARE(GrainTexture::smooth_noise(0.25), 0.15625);
  }

  void tile_noise_wraps_into_the_first_column() {
    // At x = 127 with 8 cells the blend runs from cell 7 toward cell 0.
    const double gx = 127.0 / 128.0 * 8.0;
    // gx is 7.9375, so the eased fraction of 0.9375 is about 0.989 and the last column is already
    // almost cell 0. That is what hides the seam when tiles sit side by side.
    const double tx = GrainTexture::smooth_noise(gx - std::floor(gx));
    const double c7 = GrainTexture::hash_noise(7, 0, 7), c0 = GrainTexture::hash_noise(0, 0, 7);
    // Row 0 lies exactly on a cell edge, so the vertical blend adds nothing and the expected value
    // needs only two hashes.
    QCOMPARE(GrainTexture::tile_noise(127, 0, 8, 7), c7 + (c0 - c7) * tx);
    // Corners land exactly on their hash, and x = 128 is x = 0 again.
    QCOMPARE(GrainTexture::tile_noise(0, 0, 8, 7), c0);
    QCOMPARE(GrainTexture::tile_noise(128, 64, 8, 7), GrainTexture::tile_noise(0, 64, 8, 7));
  }

  void texture_is_deterministic_and_dust_wins() {
    const QImage a = GrainTexture::build_city_panel_texture();
    const QImage b = GrainTexture::build_city_panel_texture();
    QCOMPARE(a.size(), QSize(128, 128));
    QVERIFY(a.hasAlphaChannel());
    QCOMPARE(a, b);
    // Find a pixel that is dust and whose grain would also make it a speck.
    bool found = false;
    // The pixel is searched for because its place depends on the hash. Dust is hashed on halved
    // coordinates, so a 2 x 2 block shares one dust value while the grain differs from pixel to
    // pixel.
    for (int y = 0; y < 128 && !found; ++y)
      for (int x = 0; x < 128 && !found; ++x) {
        const double grain = GrainTexture::hash_noise(x, y, 91);
        const double dust = GrainTexture::hash_noise(x / 2, y / 2, 131);
        if (dust > 0.987 && (grain < 0.035 || grain > 0.965)) {
          double rgba[4];
          GrainTexture::pixel(x, y, rgba);
          QCOMPARE(rgba[0], 0.23);
          // The hash stays below 1, so dust alpha stays below 0.16. Times 255 that is 40.8, which
          // rounds to the 41 used as the limit in the last loop.
          QCOMPARE(rgba[3], 0.09 + 0.07 * GrainTexture::hash_noise(x, y, 197));
          QCOMPARE(qRed(a.pixel(x, y)), int(std::lround(0.23 * 255)));
          found = true;
        }
      }
    QVERIFY2(found, "no dust pixel over a speck in the tile");
    // Every pixel is a faint wash: nothing near opaque.
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) QVERIFY(qAlpha(a.pixel(x, y)) <= 41);
  }

  void decor_geometry_data() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<qreal>("inner");
    QTest::addColumn<qreal>("ornament");
    QTest::addColumn<qreal>("step");
    QTest::newRow("lower clamps") << QSizeF(600, 400) << 16.0 << 24.0 << 48.0 << 8.0;
    QTest::newRow("upper clamps") << QSizeF(2000, 1600) << 28.0 << 42.0 << 78.0 << 12.0;
    // Here the values follow the size: 20, 31, 64 and 10 are 2, 3.1, 6.4 and 1 percent of the
    // height of 1000.
    QTest::newRow("between") << QSizeF(1920, 1000) << 20.0 << 31.0 << 64.0 << 10.0;
  }
  void decor_geometry() {
    QFETCH(QSizeF, size);
    QFETCH(qreal, margin);
    QFETCH(qreal, inner);
    QFETCH(qreal, ornament);
    QFETCH(qreal, step);
    const auto g = TitleScreenDecor::geometry(size);
    QCOMPARE(g.margin, margin);
    QCOMPARE(g.inner_margin, inner);
    QCOMPARE(g.ornament, ornament);
    QCOMPARE(g.step, step);
    // Each margin is taken off both sides: 600 x 400 with margin 16 leaves 568 x 368 starting at
    // (16, 16).
    QCOMPARE(g.outer, QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin));
    QCOMPARE(g.inner, QRectF(inner, inner, size.width() - 2 * inner, size.height() - 2 * inner));
    QCOMPARE(g.arcs.size(), 4);
    QCOMPARE(g.arcs[3].centre, QPointF(size.width() * 0.73, size.height() * 0.57));
    QCOMPARE(g.arcs[3].radius, size.width() * 0.3);
    QVERIFY(qFuzzyCompare(g.arcs[3].alpha, 0.032));
  }

  void decor_draws_the_frame_where_the_geometry_says() {
    QImage img(600, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    TitleScreenDecor::draw(p, img.size());
    p.end();
    // At 600 x 400 the lower clamps apply, so the frames run at 16 and 24. Column 300 is the
    // middle of the picture, well away from the ornament sampled near the left end.
    QVERIFY(qAlpha(img.pixel(300, 16)) > 0);   // outer frame, top edge
    QVERIFY(qAlpha(img.pixel(300, 24)) > 0);   // inner frame
    QCOMPARE(qAlpha(img.pixel(300, 20)), 0);   // between them
    QVERIFY(qAlpha(img.pixel(16 + 40, 16)) > 0);  // an ornament arm
    QCOMPARE(qAlpha(img.pixel(5, 5)), 0);      // outside the frame
  }

  void atmosphere_bands_and_motes() {
    const double w = 1000, h = 600;
    QCOMPARE(TitleAtmosphereLayer::band_start_x(0, w, 0), -0.28 * w);
    QVERIFY(qFuzzyCompare(TitleAtmosphereLayer::band_start_x(6, w, 0), 0.05 * w));
    QCOMPARE(TitleAtmosphereLayer::band_baseline(6, h), h * 0.82);
    // The drift wraps after w x 1.25.
    const double period = w * 1.25 / 18.0;
    // The period is 1250 / 18, about 69.4 seconds at 18 px a second. A floating-point remainder
    // may miss the start by a hair, hence the tolerance.
    QVERIFY(std::abs(TitleAtmosphereLayer::band_start_x(0, w, period) - (-0.28 * w)) < 1e-6);

    const auto motes = TitleAtmosphereLayer::make_motes();
    QCOMPARE(motes.size(), TitleAtmosphereLayer::DUST_COUNT);
    const auto again = TitleAtmosphereLayer::make_motes();
    for (int i = 0; i < motes.size(); ++i) {
      QCOMPARE(motes[i].x, again[i].x);  // the same sky every start
      QVERIFY(motes[i].x >= 0.1 && motes[i].x < 0.98);
      QVERIFY(motes[i].y >= 0.1 && motes[i].y < 0.92);
      QVERIFY(motes[i].r >= 0.55 && motes[i].r <= 2.35);
      QVERIFY(motes[i].speed >= 0.012 && motes[i].speed <= 0.046);
      QVERIFY(motes[i].alpha >= 0.055 && motes[i].alpha <= 0.18);
    }
    // A mote leaving 40 px past the right edge comes back 40 px left of the layer.
    TitleAtmosphereLayer::Mote m{0.5, 0.5, 1, 0.1, 0, 0.1};
    QCOMPARE(TitleAtmosphereLayer::mote_position(m, w, h, 0).x(), 460.0);
    // Travel is 0.1 of the width a second, so 5.79 s gives 460 + 579 = 1039, still short of the
    // edge at 1040. At 5.81 s the sum is 1041, and taking off the span of 1000 + 80 leaves -39.
    QVERIFY(std::abs(TitleAtmosphereLayer::mote_position(m, w, h, 5.79).x() - 1039) < 1e-6);
    QVERIFY(std::abs(TitleAtmosphereLayer::mote_position(m, w, h, 5.81).x() - (-39)) < 1e-6);
  }

  void atmosphere_advances_with_frames_and_skips_empty_sizes() {
    // Manual mode has to come first, so that the time holds only the ticks sent below. 0.5 and
    // 0.25 are exact in binary, which lets the sum be compared exactly.
    ui::Frames::set_manual(true);
    QWidget window;
    window.resize(400, 300);
    auto* layer = new TitleAtmosphereLayer(&window);
    layer->resize(400, 300);
    window.show();
    ui::Frames::instance().tick(0.5);
    ui::Frames::instance().tick(0.25);
    QCOMPARE(layer->time(), 0.75);
    window.hide();
    ui::Frames::instance().tick(1.0);
    QCOMPARE(layer->time(), 0.75);  // hidden: the sky stands still

    // The picture starts clear and has real pixels, so anything drawn for a layer of zero width
    // would show as alpha.
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    TitleAtmosphereLayer::draw(p, QSizeF(0, 300), 1.0, layer->motes());
    TitleScreenDecor::draw(p, QSizeF(0, 300));
    p.end();
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) QCOMPARE(qAlpha(img.pixel(x, y)), 0);
    QVERIFY(TitleScreenDecor::geometry(QSizeF(300, 0)).arcs.isEmpty());
    QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
};

QTEST_MAIN(TestGrainAndTitle)
#include "test_grain_and_title.moc"
