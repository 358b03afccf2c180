// The realm map's zoom and pan clamps, zooming about a point, the sharp-label
// sizes, and what each city marker shows for fixture runs.

#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "screens/game/present/map_presenter.h"
#include "screens/game/present/map_view_geometry.h"
#include "test_support.h"

namespace mv = present::map_view;

namespace {
// The map at zoom 1 is exactly this size. At zoom 2 it is 1600 by 1280, so a pan may run from -800
// to 0 across and from -640 to 0 down.
const QSizeF kViewport(800, 640);
const mv::ZoomLimits kLimits{1.0, 3.0};
}  // namespace

// Most slots call pure functions on points, sizes and zooms: a pan is the map's top-left corner in
// viewport coordinates, and each result is expected after its clamp. markers() is different, since
// it reads the loaded city table and the GameState singleton, which is reset before each row.
class TestMapViewGeometry : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  void init() { GameState::instance().reset(); }

  void pan_clamp_data() {
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("clamped");
    // The map just fills the viewport, so the allowed range on both axes is the single value 0.
    QTest::newRow("zoom 1 always sits at the origin") << QPointF(-50, 30) << 1.0 << QPointF(0, 0);
    // The given pan is ignored: (800 - 400) / 2 = 200 and (640 - 320) / 2 = 160.
    QTest::newRow("zoomed out below 1 is centred") << QPointF(-50, 30) << 0.5 << QPointF(200, 160);
    QTest::newRow("inside the range stays") << QPointF(-300, -200) << 2.0 << QPointF(-300, -200);
    // A positive pan would open a gap at the left or top edge, so 0 is the upper bound.
    QTest::newRow("past the left and top edges") << QPointF(40, 10) << 2.0 << QPointF(0, 0);
    QTest::newRow("past the right and bottom edges") << QPointF(-2000, -2000) << 2.0 << QPointF(-800, -640);
    // The axes are clamped apart: x stops at 800 - 2400 = -1600, while y is already in range and
    // keeps its -1.
    QTest::newRow("at the largest zoom") << QPointF(-5000, -1) << 3.0 << QPointF(-1600, -1);
  }
  void pan_clamp() {
    QFETCH(QPointF, pos);
    QFETCH(double, zoom);
    QFETCH(QPointF, clamped);
    QCOMPARE(mv::clamp_pan(pos, kViewport, zoom), clamped);
  }

  void zoom_about_a_point_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("target");
    QTest::addColumn<QPointF>("pivot");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("new_zoom");
    QTest::addColumn<QPointF>("new_pos");
    // The map point under the pivot stays under it: (pivot - pos) / zoom kept.
    QTest::newRow("in at the centre") << 1.0 << QPointF(0, 0) << 2.0 << QPointF(400, 320) << true << 2.0
                                      << QPointF(-400, -320);
    // The pivot coincides with the map's corner, so its offset is 0 at every zoom and the pan does
    // not move.
    QTest::newRow("in at the top-left corner keeps the corner") << 1.0 << QPointF(0, 0) << 2.0 << QPointF(0, 0)
                                                                << true << 2.0 << QPointF(0, 0);
    // The zoom is limited before the pan is worked out. The map point is (400 + 400) / 2 = 400, so
    // the pan becomes 400 - 400 * 3 = -800; using 5 would give -1600.
    QTest::newRow("clamped to 3") << 2.0 << QPointF(-400, -320) << 5.0 << QPointF(400, 320) << true << 3.0
                                  << QPointF(-800, -640);
    // 3.48 is cut back to 3, the zoom already in force, so the pan must stay exactly as it was
    // wherever the pivot is.
    QTest::newRow("wheel up at 3 changes nothing") << 3.0 << QPointF(-800, -640) << 3.0 * 1.16 << QPointF(10, 10)
                                                   << false << 3.0 << QPointF(-800, -640);
    // 1 / 1.16 is about 0.86 and is raised to 1, again the current zoom.
    QTest::newRow("wheel down at 1 changes nothing") << 1.0 << QPointF(0, 0) << 1.0 / 1.16 << QPointF(10, 10)
                                                     << false << 1.0 << QPointF(0, 0);
    // After a drag to the far corner at 2, out to 1.16 about the origin would
    // leave a gap; the clamp moves the map back over the viewport.
    QTest::newRow("out after a drag keeps the viewport covered")
        << 2.0 << QPointF(-800, -640) << 1.16 << QPointF(0, 0) << true << 1.16 << QPointF(-128, -102.4);
    // 0.4 is raised to 1. The pivot alone would give x = 100 - 200 = -100, but at zoom 1 the clamp
    // allows only 0.
    QTest::newRow("out to 1 returns to the origin") << 2.0 << QPointF(-300, -100) << 0.4 << QPointF(100, 100) << true
                                                    << 1.0 << QPointF(0, 0);
  }
  void zoom_about_a_point() {
    QFETCH(double, zoom);
    QFETCH(QPointF, pos);
    QFETCH(double, target);
    QFETCH(QPointF, pivot);
    QFETCH(bool, changed);
    QFETCH(double, new_zoom);
    QFETCH(QPointF, new_pos);
    // The result is the pivot's pan after clamping. In the drag row the pivot alone gives x = -800
    // / 2 * 1.16 = -464, and the clamp lifts it to 800 - 928 = -128.
    const mv::ZoomResult r = mv::zoom_about(zoom, pos, target, pivot, kViewport, kLimits);
    QCOMPARE(r.changed, changed);
    QCOMPARE(r.zoom, new_zoom);
    QCOMPARE(r.pos, new_pos);
  }

  void drag_is_clamped() {
    QCOMPARE(mv::drag_by(QPointF(0, 0), QPointF(120, -50), kViewport, 1.0), QPointF(0, 0));  // no drag at zoom 1
    // Both sums, -70 and -150, lie inside the range, so the drag is applied in full.
    QCOMPARE(mv::drag_by(QPointF(-100, -100), QPointF(30, -50), kViewport, 2.0), QPointF(-70, -150));
    // x would reach 400 and stops at 0; y would reach -1000 and stops at -640.
    QCOMPARE(mv::drag_by(QPointF(-100, -100), QPointF(500, -900), kViewport, 2.0), QPointF(0, -640));
  }

  void crisp_labels_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("outline");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("zoom 1") << 1.0 << 12 << 4 << QSizeF(76, 24);
    // 12 * 1.16 = 13.92 and 4 * 1.16 = 4.64 round to whole sizes, while the box keeps its
    // fractions.
    QTest::newRow("zoom 1.16 rounds") << 1.16 << 14 << 5 << QSizeF(76 * 1.16, 24 * 1.16);
    QTest::newRow("zoom 3") << 3.0 << 36 << 12 << QSizeF(228, 72);
    // The font would round to 0 and is held at 1; the outline has no such floor and may vanish.
    QTest::newRow("a tiny zoom keeps a font of 1") << 0.01 << 1 << 0 << QSizeF(0.76, 0.24);
  }
  void crisp_labels() {
    QFETCH(double, zoom);
    QFETCH(int, font);
    QFETCH(int, outline);
    QFETCH(QSizeF, size);
    // The rows count on this base: font 12, outline 4 and a box of 76 by 24 at zoom 1.
    const mv::CrispLabel c = mv::crisp_label(12, 4, QSizeF(76, 24), zoom);
    QCOMPARE(c.font_size, font);
    QCOMPARE(c.outline_size, outline);
    QCOMPARE(c.size, size);
  }

  void current_dot_and_aspect() {
    // The larger dot shares the smaller box's centre, (55, 25), so its corner is that centre less
    // 15 on each axis.
    QCOMPARE(mv::centred_on(QPointF(50, 20), QSizeF(10, 10), QSizeF(30, 30)), QPointF(40, 10));
    // Height is the tighter side: 600 * 1.25 = 750 wide, with (1000 - 750) / 2 = 125 left on
    // either side.
    const mv::FitRect wide = mv::fit_aspect(QSizeF(1000, 600), QSizeF(1.25, 1));
    QCOMPARE(wide.size, QSizeF(750, 600));
    QCOMPARE(wide.pos, QPointF(125, 0));
    // Width is the tighter side: 500 / 1.25 = 400 high, with 200 above and below.
    const mv::FitRect tall = mv::fit_aspect(QSizeF(500, 800), QSizeF(1.25, 1));
    QCOMPARE(tall.size, QSizeF(500, 400));
    QCOMPARE(tall.pos, QPointF(0, 200));
  }

  // Outside governance the first act is current; with no city its label is
  // the first act's city; an act the table lacks keeps the marker's label.
  void markers() {
    GameState& s = GameState::instance();
    const GameData& data = GameData::instance();
    // Expected names are read from the table, which is keyed by the act number as a string, so the
    // test does not depend on the wording of the content.
    const QString first = data.CITY_BY_ACT.value(QStringLiteral("1")).toMap().value(QStringLiteral("name")).toString();
    const QString second = data.CITY_BY_ACT.value(QStringLiteral("2")).toMap().value(QStringLiteral("name")).toString();
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QCOMPARE(present::current_map_act_key(s), QStringLiteral("1"));
    // After the state come the marker's own act, the label it would otherwise show, and the
    // current act.
    const present::MapMarkerView cur = present::map_marker(s, QStringLiteral("1"), QStringLiteral("旧名"), QStringLiteral("1"));
    QVERIFY(cur.visible && cur.current);
    // The current marker stacks above the others, which get 2, so a neighbour cannot cover it.
    QCOMPARE(cur.z, 4);
    QCOMPARE(cur.label, first);
    QCOMPARE(cur.font_size, 16);
    QCOMPARE(cur.size, QSizeF(116, 24));
    const present::MapMarkerView other = present::map_marker(s, QStringLiteral("2"), QStringLiteral("旧名"), QStringLiteral("1"));
    QVERIFY(other.visible && !other.current);
    QCOMPARE(other.label, second);
    QCOMPARE(other.z, 2);
    QCOMPARE(other.outline_size, 4);
    QCOMPARE(present::map_marker(s, QStringLiteral("9"), QStringLiteral("旧名"), QStringLiteral("1")).label,
             QStringLiteral("旧名"));
    // A marker with no act key is hidden, even though it has a label to show.
    QVERIFY(!present::map_marker(s, QString(), QStringLiteral("旧名"), QStringLiteral("1")).visible);

    // Governing in the second act's years: that act is current, named after the run's city.
    test_support::govern(s, 4, 3);
    s.initialize_governance_city(2);
    QCOMPARE(present::current_map_act_key(s), QStringLiteral("2"));
    // Set after the city is initialised, so the name that comes back can only be the run's own and
    // not the table's.
    s.city[QStringLiteral("name")] = QStringLiteral("某城");
    QCOMPARE(present::map_marker(s, QStringLiteral("2"), QString(), QStringLiteral("2")).label, QStringLiteral("某城"));
    QVERIFY(!present::map_marker(s, QStringLiteral("1"), QString(), QStringLiteral("2")).current);
  }
};

QTEST_GUILESS_MAIN(TestMapViewGeometry)
#include "test_map_view_geometry.moc"
