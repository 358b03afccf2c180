// The title's smoke and sparks: the noise, the two sprites, a field that
// starts full, particles reborn inside their rectangle, the emitters that
// ride along with the column when the layout changes, and the cheap ways the
// moving layers are drawn looking like the plain ones.

#include <QPainter>
#include <cmath>

#include "screens/title/open_simplex_noise.h"
#include "screens/title/title_particle_emitter.h"
#include "test_title_screen_fixture.h"
#include "ui/partial_redraw.h"
#include "ui/title_atmosphere_layer.h"

namespace {

// The largest difference of any channel between two pictures, in levels of 255.
int largest_difference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  int worst = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

// A field shown in a window of its own over the title's dark brown, as drawn on screen.
QImage shown_over_ground(QWidget* layer, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  out.fill(QColor(38, 30, 22));
  QPainter p(&out);
  layer->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
  return out;
}

}  // namespace

using title::OpenSimplexNoise;
using title::TitleParticleEmitter;

class TestTitleScreenParticles : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { ui::Frames::set_manual(true); }

  void noise_is_smooth_bounded_and_seeded() {
    const OpenSimplexNoise a(1024), b(1024), c(1025);
    double lo = 1, hi = -1, largest_step = 0, differs = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const double v = a.noise2(x * 0.05, y * 0.05);
        QCOMPARE(v, b.noise2(x * 0.05, y * 0.05));
        differs = std::max(differs, std::abs(v - c.noise2(x * 0.05, y * 0.05)));
        lo = std::min(lo, v), hi = std::max(hi, v);
        if (x > 0) largest_step = std::max(largest_step, std::abs(v - a.noise2((x - 1) * 0.05, y * 0.05)));
      }
    QVERIFY(lo >= -1.0 && hi <= 1.0);
    QVERIFY2(hi - lo > 1.0, "the noise uses most of its range");
    QVERIFY2(largest_step < 0.25, "neighbouring samples 0.05 apart stay close");
    QVERIFY(differs > 0.3);
    // Lattice points of the noise are zeros: every gradient is dotted with a zero offset there.
    QVERIFY(std::abs(a.noise2(0, 0)) < 1e-12);
  }

  void cloud_and_spark_sprites() {
    const QImage cloud = TitleParticleEmitter::create_cloud_texture();
    QCOMPARE(cloud.size(), QSize(64, 64));
    int opaque_inside = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const QColor px = cloud.pixelColor(x, y);
        if (std::hypot(x - 32.0, y - 32.0) > 31.0) QCOMPARE(px.alpha(), 0);
        if (px.alpha() > 0) QCOMPARE(px.rgb() & 0xffffff, 0xffffffu);
        if (px.alpha() > 64) ++opaque_inside;
      }
    QVERIFY(opaque_inside > 20);
    QCOMPARE(cloud, TitleParticleEmitter::create_cloud_texture());  // same puff every start

    const QImage spark = TitleParticleEmitter::create_spark_texture();
    QCOMPARE(spark.size(), QSize(32, 32));
    QVERIFY(spark.pixelColor(16, 16).alpha() > 240);
    QCOMPARE(spark.pixelColor(16 + 13, 16).alpha(), 0);  // 0.4 of the width out: clear
    QVERIFY(spark.pixelColor(16 + 6, 16).alpha() > 0);
  }

  void growth_curve() {
    QCOMPARE(TitleParticleEmitter::growth(0.0), 0.4);
    QCOMPARE(TitleParticleEmitter::growth(0.5), 1.0);
    QCOMPARE(TitleParticleEmitter::growth(1.0), 1.2);
    for (double t = 0.05; t <= 1.0; t += 0.05)
      QVERIFY(TitleParticleEmitter::growth(t) >= TitleParticleEmitter::growth(t - 0.05));
  }

  void fields_start_full_and_are_reborn_in_their_rect_data() {
    QTest::addColumn<bool>("is_smoke");
    QTest::newRow("smoke") << true;
    QTest::newRow("sparks") << false;
  }
  void fields_start_full_and_are_reborn_in_their_rect() {
    QFETCH(bool, is_smoke);
    const TitleParticleEmitter::Settings s =
        is_smoke ? TitleParticleEmitter::smoke_settings() : TitleParticleEmitter::sparks_settings();
    QCOMPARE(s.amount, is_smoke ? 28 : 95);
    QCOMPARE(s.lifetime, is_smoke ? 28.0 : 10.0);
    QCOMPARE(s.additive, !is_smoke);
    TitleParticleEmitter e(s, 7);
    QVERIFY(!e.is_emitting());
    const QRectF rect(100, 200, 60, 300);
    e.set_emission_rect(rect);
    QCOMPARE(e.particles().size(), s.amount);
    QCOMPARE(e.time(), s.preprocess);
    // Full from the first frame: every particle alive, their ages spread over the lifetime.
    QList<double> lives;
    for (const auto& p : e.particles()) {
      QVERIFY(p.birth <= e.time());
      lives << e.life_of(p);
    }
    std::sort(lives.begin(), lives.end());
    QVERIFY(lives.first() < 0.15 && lives.last() > 0.85);
    // Run a couple of lifetimes: every birth comes from the rectangle.
    for (int i = 0; i < 200; ++i) {
      e.advance(s.lifetime / 100.0);
      for (const auto& p : e.particles()) {
        QVERIFY(rect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(p.origin));
        QVERIFY(e.life_of(p) >= 0.0 && e.life_of(p) < 1.0);
      }
    }
    // Moving upward or rightward as set, on average.
    double dx = 0, dy = 0;
    for (const auto& p : e.particles()) {
      dx += p.velocity.x();
      dy += p.velocity.y();
    }
    if (is_smoke)
      QVERIFY(dx > 20 * s.amount && std::abs(dy) < dx / 3);
    else
      QVERIFY(dy < -10 * s.amount);
    // Colour fades in and out.
    QCOMPARE(e.color_at(0.0).alpha(), 0);
    QCOMPARE(e.color_at(1.0).alpha(), 0);
    QVERIFY(e.color_at(0.4).alpha() > 0);
  }

  void emitters_follow_the_column() {
    title_test::Harness h;
    h.use_platform(FakePlatform::Kind::Desktop, {1280, 720});
    h.start({1280, 720});
    auto* smoke = h.node<TitleParticleEmitter>("SmokeEffect");
    auto* sparks = h.node<TitleParticleEmitter>("SparksEffect");
    QVERIFY(smoke && sparks);
    QCOMPARE(smoke->parentWidget()->objectName(), QStringLiteral("AtmosphereLayer"));
    // Sparks are drawn over the smoke.
    const QObjectList layer = smoke->parentWidget()->children();
    QVERIFY(layer.indexOf(smoke) < layer.indexOf(sparks));
    QVERIFY(smoke->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QRect column = h.node("CenterFrame")->geometry();
    QVERIFY(smoke->emission_rect().right() <= column.left() + 10);
    QVERIFY(std::abs(smoke->emission_rect().height() - column.height() / 2.0) < 1.0);
    QVERIFY(sparks->emission_rect().width() > sparks->emission_rect().height() * 5);
    QVERIFY(sparks->emission_rect().bottom() <= column.bottom() + 1);
    QVERIFY(column.contains(sparks->emission_rect().center().toPoint()));
    const QPointF before = smoke->particles().first().origin;
    h.platform->set_window_size({1920, 1080});
    h.screen->resize(1920, 1080);
    const QPointF shift = smoke->emission_rect().center() - QRectF(QRect(100, 0, 1, 1)).center();
    Q_UNUSED(shift);
    QVERIFY(smoke->particles().first().origin != before);
    QVERIFY(smoke->emission_rect().right() <= h.node("CenterFrame")->geometry().left() + 10);
    // Frames move the fields.
    const double t = sparks->time();
    ui::Frames::instance().tick(0.5);
    QCOMPARE(sparks->time(), t + 0.5);
  }

  // The smoke is drawn at a quarter of the resolution and the mist too, both
  // shown scaled up: the picture must be the full-size one to within what the
  // eye can tell on the dark ground, with no seams, shifts or missing puffs.
  void soft_layers_drawn_small_look_like_full_size() {
    const QSize size(960, 540);
    QWidget window;
    window.resize(size);
    TitleParticleEmitter::Settings sharp = TitleParticleEmitter::smoke_settings();
    sharp.downscale = 1;
    auto* cheap = new TitleParticleEmitter(TitleParticleEmitter::smoke_settings(), 11, &window);
    auto* exact = new TitleParticleEmitter(sharp, 11, &window);
    for (TitleParticleEmitter* e : {cheap, exact}) {
      e->setGeometry(QRect(QPoint(), size));
      e->set_emission_rect(QRectF(150, 130, 56, 280));
    }
    window.show();
    const QImage ground = shown_over_ground(new QWidget(&window), size);
    const QImage a = shown_over_ground(cheap, size), b = shown_over_ground(exact, size);
    QVERIFY2(largest_difference(b, ground) > 8, "the smoke shows");
    // Quarter size smooths the youngest puffs' finest grain by a level or two.
    QVERIFY2(largest_difference(a, b) <= 5, qPrintable(QString::number(largest_difference(a, b))));

    QImage mist_exact(size, QImage::Format_RGB32), mist_cheap(size, QImage::Format_RGB32);
    mist_exact.fill(QColor(38, 30, 22));
    mist_cheap.fill(QColor(38, 30, 22));
    {
      QPainter p(&mist_exact);
      ui::TitleAtmosphereLayer::draw_mist(p, size, 7.5);
      QImage small = ui::make_scaled_down_picture(size, 1.0, ui::TitleAtmosphereLayer::MIST_DOWNSCALE);
      QPainter sp;
      ui::begin_scaled_down(sp, small, size);
      ui::TitleAtmosphereLayer::draw_mist(sp, size, 7.5);
      sp.end();
      QPainter cp(&mist_cheap);
      cp.drawImage(0, 0, ui::scaled_up(small, size, 1.0));
    }
    QVERIFY2(largest_difference(mist_exact, ground) > 1, "the mist shows");
    QVERIFY2(largest_difference(mist_cheap, mist_exact) <= 5, qPrintable(QString::number(largest_difference(mist_cheap, mist_exact))));
  }

  // The sparks are copied from small sprites placed to half a pixel and the
  // motes from sprites holding disc and halo: both must look like the
  // particles drawn one by one.
  void sprites_look_like_particles_drawn_one_by_one() {
    const QSize size(640, 360);
    QWidget window;
    window.resize(size);
    TitleParticleEmitter::Settings turning = TitleParticleEmitter::sparks_settings();
    turning.spin_min = turning.spin_max = 1e-9;  // a field that turns is drawn particle by particle
    auto* sprites = new TitleParticleEmitter(TitleParticleEmitter::sparks_settings(), 7, &window);
    auto* exact = new TitleParticleEmitter(turning, 7, &window);
    for (TitleParticleEmitter* e : {sprites, exact}) {
      e->setGeometry(QRect(QPoint(), size));
      e->set_emission_rect(QRectF(120, 300, 400, 18));
    }
    window.show();
    const QImage ground = shown_over_ground(new QWidget(&window), size);
    const QImage a = shown_over_ground(sprites, size), b = shown_over_ground(exact, size);
    QVERIFY2(largest_difference(b, ground) > 60, "the sparks show");
    // Placed to half a pixel, a spark's edge pixels may differ; seen from a
    // little further away (blocks of 4 by 4 pixels) nothing may.
    auto far = [&](const QImage& i) { return i.scaled(size / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); };
    QVERIFY2(largest_difference(far(a), far(b)) <= 8, qPrintable(QString::number(largest_difference(far(a), far(b)))));
    QVERIFY2(largest_difference(far(b), far(ground)) > 20, "the sparks show from further away");

    auto* layer = new ui::TitleAtmosphereLayer(&window);
    layer->setGeometry(QRect(QPoint(), size));
    layer->set_mist_painted_by_owner(true);  // the motes alone
    layer->advance(3.0);
    QImage motes(size, QImage::Format_RGB32), drawn(size, QImage::Format_RGB32);
    motes.fill(QColor(38, 30, 22));
    drawn.fill(QColor(38, 30, 22));
    {
      QPainter p(&motes);
      layer->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
      QPainter q(&drawn);
      ui::TitleAtmosphereLayer::draw_motes(q, size, layer->shown_time(), layer->motes());
    }
    QVERIFY2(largest_difference(drawn, ground) > 20, "the motes show");
    QVERIFY2(largest_difference(far(motes), far(drawn)) <= 4,
             qPrintable(QString::number(largest_difference(far(motes), far(drawn)))));
  }

  // When the mist or the smoke moves, only the tiles where their small
  // picture changed are drawn again: every pixel that looks different once
  // the picture is shown smoothed up must lie inside them, and a change in
  // the middle of a tile must not spread past it.
  void changed_tiles_hold_every_pixel_that_looks_different_data() {
    QTest::addColumn<QSize>("small");
    QTest::addColumn<QPoint>("changed");  // (-1, -1): nothing
    QTest::addColumn<int>("tiles");       // tiles the answer covers; -1: the whole widget
    QTest::newRow("nothing") << QSize(40, 24) << QPoint(-1, -1) << 0;
    QTest::newRow("inside a tile") << QSize(40, 24) << QPoint(12, 11) << 1;
    QTest::newRow("on a tile's right edge") << QSize(40, 24) << QPoint(15, 11) << 2;
    QTest::newRow("on a tile's corner") << QSize(40, 24) << QPoint(16, 8) << 4;
    QTest::newRow("the last pixel") << QSize(40, 24) << QPoint(39, 23) << 1;
    QTest::newRow("a new size") << QSize(41, 24) << QPoint(-1, -1) << -1;
  }
  void changed_tiles_hold_every_pixel_that_looks_different() {
    QFETCH(QSize, small);
    QFETCH(QPoint, changed);
    QFETCH(int, tiles);
    const QSize widget(160, 96);
    QImage before(QSize(40, 24), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) before.setPixel(x, y, qRgba(4 * x, 3 * y, 40, 80));
    QImage after = before.copy(QRect(QPoint(), small));
    if (changed.x() >= 0) after.setPixel(changed, qRgba(200, 180, 90, 200));
    const QList<QRect> rects = ui::changed_rects(before, after, widget, 8);
    if (tiles < 0) {
      QCOMPARE(rects, QList<QRect>{QRect(QPoint(), widget)});
      return;
    }
    QRegion answer;
    for (const QRect& r : rects) answer += r;
    QCOMPARE(answer.rectCount() > 0 ? int(std::lround(double(QRegion(answer).boundingRect().width() *
                                                               QRegion(answer).boundingRect().height()) / (32 * 32)))
                                    : 0,
             tiles);
    auto shown = [&](const QImage& picture) {
      QImage out(widget, QImage::Format_RGB32);
      out.fill(QColor(38, 30, 22));
      QPainter p(&out);
      ui::draw_scaled_down(p, picture, widget, QRect(QPoint(), widget));
      return out;
    };
    const QImage a = shown(before), b = shown(after);
    int differing = 0;
    for (int y = 0; y < widget.height(); ++y)
      for (int x = 0; x < widget.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) {
          ++differing;
          QVERIFY2(answer.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    QCOMPARE(differing > 0, changed.x() >= 0);
  }

  // Only what moved is redrawn each frame: after many frames the window must
  // still show exactly what a full drawing shows, with no trail left behind
  // by a mote or a spark and no piece missing.
  void redrawing_only_what_moved_leaves_no_trails() {
    title_test::Harness h;
    h.use_platform(FakePlatform::Kind::Desktop, {1280, 720});
    h.start({1280, 720});
    h.play_frames(90);
    const QImage on_screen = h.screen->screen()->grabWindow(h.screen->winId()).toImage();
    const QImage full = h.screen->grab().toImage();
    QCOMPARE(on_screen.size(), full.size());
    QVERIFY2(largest_difference(on_screen, full) <= 2, qPrintable(QString::number(largest_difference(on_screen, full))));
  }

  // The picture kept up piece by piece, over layers underneath that are made
  // only once the mist first moves, shows what one drawn whole at the same
  // moment shows.
  void a_picture_kept_up_in_pieces_matches_one_drawn_whole() {
    title_test::Harness h;
    h.use_platform(FakePlatform::Kind::Desktop, {1280, 720});
    h.start({1280, 720});
    h.play_frames(90);
    const QImage pieces = h.screen->grab().toImage();
    // A theme change drops the kept pictures; no frame passes before the grab.
    Q_EMIT GameState::instance().theme_changed(QStringLiteral("dark"));
    const QImage whole = h.screen->grab().toImage();
    QCOMPARE(pieces.size(), whole.size());
    QVERIFY2(largest_difference(pieces, whole) <= 2, qPrintable(QString::number(largest_difference(pieces, whole))));
  }

  // The field that starts full was born over the strips of the first layout,
  // not over a column that had not been laid out yet.
  void the_field_at_start_up_fills_the_laid_out_strips_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("720x1280 portrait") << QSize(720, 1280);
  }
  void the_field_at_start_up_fills_the_laid_out_strips() {
    QFETCH(QSize, size);
    title_test::Harness h;
    h.use_platform(FakePlatform::Kind::Desktop, size);
    h.start(size);
    for (const char* name : {"SmokeEffect", "SparksEffect"}) {
      auto* e = h.node<TitleParticleEmitter>(name);
      QVERIFY(e);
      const QRectF rect = e->emission_rect();
      double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
      for (const auto& p : e->particles()) {
        QVERIFY2(rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p.origin), name);
        lo_x = std::min(lo_x, p.origin.x()), hi_x = std::max(hi_x, p.origin.x());
        lo_y = std::min(lo_y, p.origin.y()), hi_y = std::max(hi_y, p.origin.y());
      }
      // 28 or 95 uniform births cover most of the strip's long side.
      if (rect.height() > rect.width())
        QVERIFY2(hi_y - lo_y > 0.6 * rect.height(), name);
      else
        QVERIFY2(hi_x - lo_x > 0.6 * rect.width(), name);
    }
  }
};

QTEST_MAIN(TestTitleScreenParticles)
#include "test_title_screen_particles.moc"
