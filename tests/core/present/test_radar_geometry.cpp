// The stat radar's geometry: chart size, radius and centre for fixture sizes
// and reserves, the axis directions, values clamped to the centre and the
// outer diamond, where the label groups stand, and the easing step.

#include <QTest>

#include "screens/game/present/radar_geometry.h"

using present::radar_geometry;
using present::RadarGeometry;

class TestRadarGeometry : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sizes_data() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("reserve");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("chart_w");
    QTest::addColumn<double>("chart_h");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QPointF>("centre");
    QTest::newRow("desktop defaults") << QSizeF(240, 260) << 56.0 << 1.0 << 144.0 << 148.0 << 72 << QPointF(120, 130);
    QTest::newRow("phone reserves and scale") << QSizeF(600, 480) << 112.0 << 0.78 << 504.0 << 256.0 << 99 << QPointF(300, 240);
    QTest::newRow("odd width rounds the centre") << QSizeF(301, 300) << 56.0 << 1.0 << 205.0 << 188.0 << 94 << QPointF(151, 150);
  }
  void sizes() {
    QFETCH(QSizeF, size);
    QFETCH(double, reserve);
    QFETCH(double, scale);
    QFETCH(double, chart_w);
    QFETCH(double, chart_h);
    QFETCH(int, radius);
    QFETCH(QPointF, centre);
    const RadarGeometry g = radar_geometry(size, reserve, reserve, scale, {50, 50, 50, 50});
    QVERIFY(g.valid);
    QCOMPARE(g.chart_width, chart_w);
    QCOMPARE(g.chart_height, chart_h);
    QCOMPARE(g.radius, radius);
    QCOMPARE(g.centre, centre);
  }

  void too_small_draws_nothing_new() {
    QVERIFY(!radar_geometry(QSizeF(400, 112), 56, 56, 1.0, {}).valid);
    QVERIFY(!radar_geometry(QSizeF(96, 400), 56, 56, 1.0, {}).valid);
  }

  void vertices_point_up_right_down_left_and_clamp() {
    // wentao, lizheng, wulue, tizhi
    const RadarGeometry g = radar_geometry(QSizeF(240, 260), 56, 56, 1.0, {50, 120, -10, 100});
    QCOMPARE(g.tips, (QList<QPointF>{{120, 58}, {192, 130}, {120, 202}, {48, 130}}));
    QCOMPARE(g.polygon.at(0), QPointF(120, 94));   // half way up
    QCOMPARE(g.polygon.at(1), g.tips.at(1));       // 120 sits on the outer diamond
    QCOMPARE(g.polygon.at(2), g.centre);           // below 0 sits on the centre
    QCOMPARE(g.polygon.at(3), g.tips.at(3));
    QCOMPARE(g.rings.size(), 4);
    QCOMPARE(g.rings.at(0).at(1), QPointF(138, 130));  // a quarter of the radius
    QCOMPARE(g.rings.at(3), g.tips);
    // A missing value counts as 0.
    QCOMPARE(radar_geometry(QSizeF(240, 260), 56, 56, 1.0, {80}).polygon.at(1), QPointF(120, 130));
  }

  void label_groups_stand_beside_their_tips() {
    const QSizeF size(240, 260);
    const RadarGeometry g = radar_geometry(size, 56, 56, 1.0, {});
    const QSizeF group(30, 40);
    // Top: centred on the tip, its bottom 10 above it.
    QCOMPARE(present::radar_label_rect(g, 0, group, size), QRectF(105, 8, 30, 40));
    // Right: 16 beside the tip, centred on it vertically.
    QCOMPARE(present::radar_label_rect(g, 1, group, size), QRectF(208, 110, 30, 40));
    // Bottom: 10 below the tip.
    QCOMPARE(present::radar_label_rect(g, 2, group, size), QRectF(105, 212, 30, 40));
    QCOMPARE(present::radar_label_rect(g, 3, group, size), QRectF(2, 110, 30, 40));
    // A bottom group that would leave the radar moves up, but not above tip + 2.
    QCOMPARE(present::radar_label_rect(g, 2, QSizeF(30, 52), size).top(), 208.0);
    QCOMPARE(present::radar_label_rect(g, 2, QSizeF(30, 80), size).top(), 180.0);  // then the clamp holds it inside
    // A wide side group is held inside the radar.
    QCOMPARE(present::radar_label_rect(g, 1, QSizeF(90, 40), size).left(), 150.0);
  }

  void easing_data() {
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("next");
    QTest::newRow("a fifteenth of a second goes all the way") << 40.0 << 50.0 << 1.0 / 15 << 50.0;
    QTest::newRow("a 60th of a second: a quarter") << 40.0 << 50.0 << 1.0 / 60 << 42.5;
    QTest::newRow("within 0.5 snaps") << 49.6 << 50.0 << 0.001 << 50.0;
    QTest::newRow("falling") << 50.0 << 47.0 << 1.0 / 60 << 49.25;
  }
  void easing() {
    QFETCH(double, current);
    QFETCH(double, target);
    QFETCH(double, dt);
    QFETCH(double, next);
    QCOMPARE(present::radar_ease(current, target, dt), next);
  }
};

QTEST_GUILESS_MAIN(TestRadarGeometry)
#include "test_radar_geometry.moc"
