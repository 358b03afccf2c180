// The rank tree modal: the mode and the row states for fixture runs, tabs,
// the hint line, closing, sizes, and pictures of both modes.

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "core/game_data.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/rank_tree/rank_ladders.h"
#include "screens/rank_tree/rank_tree_modal.h"
#include "ui/node_path.h"
#include "layout_rows.h"
#include "test_support.h"
#include "ui/frames.h"
#include "ui/styled_button.h"
#include "ui_events.h"

namespace {

// Title -> state of the rows shown, top to bottom.
QList<QPair<QString, QString>> shown_rows(const RankTreeModal& m) {
  // The order comes from findChildren(), so it is top to bottom only while the modal creates its
  // rows in that order. Title and state are read from properties on the row widget, not from its
  // labels.
  QList<QPair<QString, QString>> out;
  for (QWidget* row : m.findChildren<QWidget*>(QStringLiteral("RankRow")))
    out << qMakePair(row->property("row_title").toString(), row->property("row_state").toString());
  return out;
}

// Joins the titles of all current rows, so one comparison catches both errors: two current rows
// give "a,b" and none gives an empty text, neither of which equals a single title.
QString current_of(const QList<rank_ladders::Row>& rows) {
  QStringList current;
  for (const auto& r : rows)
    if (r.state == QLatin1String("current")) current << r.title;
  return current.join(QLatin1Char(','));
}

// Gives -1 for a title that the table lacks; official() checks for that after storing it.
int rank_index_of(const QString& title) { return int(GameData::instance().RANKS.indexOf(title)); }

}  // namespace

// Drives the modal through the shared GameState: a test first sets up a run with official() or
// candidate(), then calls make() and open_modal(), and reads the widgets back by object name. The
// ladder functions in rank_ladders are also tested directly, without a modal. cleanup() runs after
// every data row too, so each row starts without widgets and without a run.
class TestRankTreeModal : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  std::unique_ptr<QWidget> host_;
  // Owned by host_ through the Qt parent link, so it is valid only from make() until host_ is
  // reset or replaced.
  RankTreeModal* modal_ = nullptr;

  // Replacing host_ deletes the modal of an earlier call, so a reference from a previous make()
  // must not be used afterwards.
  RankTreeModal& make(QSize size = {1600, 900}) {
    host_ = std::make_unique<QWidget>();
    modal_ = new RankTreeModal(host_.get());
    test_support::size_to(platform_, *host_, size.width(), size.height());
    return *modal_;
  }
  // A posted official on a route, at a rank of the table.
  static void official(const QString& route, const QString& rank_title) {
    GameState& s = GameState::instance();
    // init_character() comes first because it sets up the run whose fields are then overwritten.
    // The branch and the pending events are emptied so that the run is known by its rank title
    // alone, which the last line confirms before a test relies on it.
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    s.branch.clear();
    s.pending_events = {};
    s.route = route;
    s.rank_index = rank_index_of(rank_title);
    QVERIFY(s.rank_index >= 0);
    QCOMPARE(s.get_display_identity(), s.get_rank_title());
  }
  static void candidate(const QString& status) {
    GameState& s = GameState::instance();
    QVERIFY(s.init_character(QStringLiteral("hanmen")));
    // The status is stored as given, without a check, so a test can also pass one that the ladder
    // does not list.
    s.branch = QStringLiteral("keju");
    s.keju_status = status;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The temporary folder is set before the platform becomes the shared instance, so code that
    // asks the instance for its data folder gets this one.
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    // Frame callbacks now wait for a tick, and no slot here calls tick(), so what the tests check
    // must be in place without one.
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_real_bundle());
  }
  void cleanup() {
    // The widgets go before the run they were built from is reset.
    host_.reset();
    GameState::instance().reset();
  }
  // platform_ dies with this object, so the shared pointer to it is cleared first.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void keju_positions_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("current");
    QTest::newRow("none") << "none" << "平民";
    QTest::newRow("tongshi_prep") << "tongshi_prep" << "平民";
    // A status without a rung of its own counts as the bottom one, 平民.
    QTest::newRow("xianshi_prep, unlisted") << "xianshi_prep" << "平民";
    QTest::newRow("tongshi") << "tongshi" << "童生";
    QTest::newRow("xiucai") << "xiucai" << "秀才";
    QTest::newRow("juren") << "juren" << "举人";
    QTest::newRow("gongshi") << "gongshi" << "贡士";
    // All six placings stand on the same top rung, 进士.
    for (const char* placing : {"jinshi", "sanjia", "erjia", "tanhua", "bangyan", "zhuangyuan"})
      QTest::newRow(placing) << placing << "进士";
  }
  void keju_positions() {
    QFETCH(QString, status);
    QFETCH(QString, current);
    candidate(status);
    QCOMPARE(current_of(rank_ladders::rows(GameState::instance(), QStringLiteral("keju"), {})), current);
  }

  void career_positions_data() {
    QTest::addColumn<QString>("ladder");
    QTest::addColumn<QString>("rank_title");
    QTest::addColumn<QString>("current");
    // The text is split into grade and title. An exact title wins: 按察佥事 and 同知 are both 正五品, yet
    // each finds its own rung. 某太监 is no rung's title, so its grade decides and the lowest rung of
    // 正四品 is taken. Without the dot nothing matches, even though 知县 is a rung of this ladder, and
    // 正九品 has no rung on 户部线.
    QTest::newRow("title before grade") << "地方线" << "正五品·按察佥事" << "按察佥事";
    QTest::newRow("grade shared, title first") << "地方线" << "正五品·同知" << "同知";
    QTest::newRow("lowest of the grade") << "内廷线" << "正四品·某太监" << "太监";
    QTest::newRow("no dot") << "地方线" << "知县" << "";
    QTest::newRow("on no rank") << "户部线" << "正九品·驿丞" << "";
  }
  void career_positions() {
    QFETCH(QString, ladder);
    QFETCH(QString, rank_title);
    QFETCH(QString, current);
    const rank_ladders::Ladder* path = rank_ladders::career_path(ladder);
    // The ladder comes back as a pointer, so it is checked before it is used.
    QVERIFY(path);
    const int i = rank_ladders::career_position(*path, rank_title);
    // A negative position means that the rank is not on this ladder; it becomes a null string,
    // which equals the empty text in the table.
    QCOMPARE(i < 0 ? QString() : path->ranks[i].title, current);
  }

  void the_nodes_the_scene_names() {
    RankTreeModal& m = make();
    // Lookup by path pins the nesting as well as the names: moving a node under another parent
    // fails here, while findChild() in the other tests would still find it.
    for (const char* path : {"Overlay", "Panel", "Panel/Title", "Panel/Subtitle", "Panel/RouteHint", "Panel/TabBar",
                             "Panel/ContentScroll", "Panel/ContentScroll/ContentVBox", "Panel/Legend", "Panel/CloseButton"})
      QVERIFY2(ui::node_at(&m, QString::fromLatin1(path)), path);
    // isHidden() looks at the modal's own state, whereas isVisible() would also be false just
    // because a parent is not shown.
    QVERIFY(m.isHidden());
  }

  // An examination candidate: the one ladder, no tabs, rows top down.
  void keju_mode_rows() {
    candidate(QStringLiteral("juren"));
    RankTreeModal& m = make();
    m.open_modal();
    QVERIFY(m.isVisible());
    QVERIFY(m.exam_mode());
    QCOMPARE(m.findChild<QLabel*>("Title")->text(), QStringLiteral("大 明 科 举 流 程"));
    QCOMPARE(m.findChild<QLabel*>("Subtitle")->text(), QStringLiteral("科举晋身之路一览"));
    QVERIFY(m.findChild<QWidget*>("TabBar")->isHidden());
    QVERIFY(m._tab_buttons.isEmpty());
    // Rows run from the highest rung down, so all above the current one are still on the path and
    // all below it are reached.
    const QList<QPair<QString, QString>> expected = {{"进士", "on_path"}, {"贡士", "on_path"}, {"举人", "current"},
                                                     {"秀才", "reached"}, {"童生", "reached"}, {"平民", "reached"}};
    QCOMPARE(shown_rows(m), expected);
    QVERIFY(m.findChild<QLabel*>("RouteHint")->isHidden());
    // findChildren() searches at every depth, so zero means that the legend holds no widget at
    // all.
    QCOMPARE(m.findChild<QWidget*>("Legend")->findChildren<QWidget*>().size(), 0);
  }

  // An official: five tabs, opened on the route; other tabs all on the path;
  // the inner-court tab shows the hint; reopening starts on the route again.
  void career_mode_tabs() {
    official(QStringLiteral("地方线"), QStringLiteral("正五品·按察佥事"));
    RankTreeModal& m = make();
    m.open_modal();
    QVERIFY(!m.exam_mode());
    QCOMPARE(m.findChild<QLabel*>("Title")->text(), QStringLiteral("明 末 仕 途 表"));
    QCOMPARE(m._active_tab, QStringLiteral("地方线"));
    QCOMPARE(m._tab_buttons.size(), 5);
    QList<QPair<QString, QString>> rows = shown_rows(m);
    QCOMPARE(rows.size(), 11);
    QCOMPARE(rows.first(), qMakePair(QStringLiteral("总督(加太子太保)"), QStringLiteral("on_path")));
    // The run stands on row 6 of 0 to 10. Row 7 shares its grade, 正五品, but counts as reached: only
    // the row whose title matches is current.
    QCOMPARE(rows[6], qMakePair(QStringLiteral("按察佥事"), QStringLiteral("current")));
    QCOMPARE(rows[7], qMakePair(QStringLiteral("同知"), QStringLiteral("reached")));
    QCOMPARE(rows.last(), qMakePair(QStringLiteral("知县"), QStringLiteral("reached")));

    QTest::mouseClick(m._tab_buttons.value(QStringLiteral("户部线")), Qt::LeftButton);
    QCOMPARE(m._active_tab, QStringLiteral("户部线"));
    // Lets events posted by the switch be handled before the rows are counted.
    QCoreApplication::processEvents();
    // The run belongs to another route, so this ladder has neither a current row nor a reached
    // one.
    for (const auto& r : shown_rows(m)) QCOMPARE(r.second, QStringLiteral("on_path"));
    QCOMPARE(shown_rows(m).size(), 8);
    QVERIFY(m.findChild<QLabel*>("RouteHint")->isHidden());
    // The tab already shown does nothing.
    QWidget* first_row = m.findChild<QWidget*>(QStringLiteral("RankRow"));
    m._switch_tab(QStringLiteral("户部线"));
    // The same first row widget shows that the list was not built again.
    QCOMPARE(m.findChild<QWidget*>(QStringLiteral("RankRow")), first_row);

    m._switch_tab(QStringLiteral("内廷线"));
    QVERIFY(!m.findChild<QLabel*>("RouteHint")->isHidden());
    QVERIFY(m.findChild<QLabel*>("RouteHint")->text().startsWith(QStringLiteral("注：明制宦官")));

    m.close_modal();
    QVERIFY(!m.isVisible());
    m.open_modal();
    QCOMPARE(m._active_tab, QStringLiteral("地方线"));
  }

  void an_unknown_route_opens_on_the_first_ladder() {
    official(QStringLiteral("地方线"), QStringLiteral("正七品·知县"));
    // Set after official(), whose own route is a real one.
    GameState::instance().route = QStringLiteral("无此线");
    RankTreeModal& m = make();
    m.open_modal();
    QCOMPARE(m._active_tab, QStringLiteral("地方线"));
    // The run's rank, 知县, is a rung of this ladder, yet no row is marked: the position is shown
    // only on the ladder of the run's own route, and falling back to the first tab does not make
    // it that.
    for (const auto& r : shown_rows(m)) QCOMPARE(r.second, QStringLiteral("on_path"));
  }

  void the_dimmed_area_closes_it_the_panel_does_not() {
    official(QStringLiteral("地方线"), QStringLiteral("正七品·知县"));
    RankTreeModal& m = make();
    m.open_modal();
    // The click is sent to the modal itself at a point inside the panel, so the modal has to
    // compare the position with the panel's rectangle. The panel is its direct child, so both use
    // the same coordinates.
    QTest::mouseClick(&m, Qt::LeftButton, {}, m.panel_widget()->geometry().center());
    QVERIFY(m.isVisible());
    // The right button closes it as well, and so does the wheel below, which needs the modal
    // opened again first.
    QTest::mouseClick(&m, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!m.isVisible());
    m.open_modal();
    // An angle of -120 is one notch of an ordinary wheel, turned down.
    QWheelEvent wheel(QPointF(5, 5), m.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&m, &wheel);
    QVERIFY(!m.isVisible());
  }

  void panel_sizes_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("panel");
    QTest::newRow("desktop") << QSize(1600, 900) << QSize(680, 560);
    QTest::newRow("tall phone") << QSize(1080, 2400) << QSize(1037, 1260);
    QTest::newRow("narrow phone") << QSize(720, 1280) << QSize(720, 998);
  }
  void panel_sizes() {
    QFETCH(QSize, window);
    QFETCH(QSize, panel);
    official(QStringLiteral("地方线"), QStringLiteral("正七品·知县"));
    RankTreeModal& m = make(window);
    m.open_modal();
    QCOMPARE(m.panel_widget()->size(), panel);
    // The five tabs share the bar, side by side, on every window.
    QCoreApplication::processEvents();
    QWidget* bar = m.findChild<QWidget*>(QStringLiteral("TabBar"));
    // Starting at -1 lets the first tab begin at x 0. right() is the last pixel inside a tab, so
    // each next tab must start beyond it, and the last one must end before the bar's width.
    // Walking in PATH_ORDER checks the order of the tabs along with their spacing.
    int right = -1;
    for (const QString& key : rank_ladders::PATH_ORDER()) {
      QWidget* tab = m._tab_buttons.value(key);
      QVERIFY(tab->x() > right);
      right = tab->geometry().right();
    }
    QVERIFY(right < bar->width());
  }

  // Rows fit the visible list and their titles stand in one column, on a
  // desktop, upright and on a phone held sideways (whose scaler grows sizes).
  void rows_fit_and_line_up_data() {
    test_support::add_layout_rows();
  }
  void rows_fit_and_line_up() {
    QFETCH(int, kind);
    QFETCH(QSize, window);
    // The callback gives the scope a way to drop the widgets that were built for its device.
    test_support::DeviceScope scope(FakePlatform::Kind(kind), window, dir_.path(), [this] { host_.reset(); });
    FakePlatform& device = scope.device();
    candidate(QStringLiteral("xiucai"));
    // Built by hand instead of through make(), which would size the host with platform_ rather
    // than with the device of this scope.
    host_ = std::make_unique<QWidget>();
    modal_ = new RankTreeModal(host_.get());
    test_support::size_to(device, *host_, window.width(), window.height());
    modal_->open_modal();
    QCoreApplication::processEvents();
    auto* scroll = modal_->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QWidget* viewport = scroll->viewport();
    QList<int> title_x;
    for (QWidget* row : modal_->findChildren<QWidget*>(QStringLiteral("RankRow"))) {
      // Only the left and right edges are checked, because rows further down may lie outside the
      // viewport until the list is scrolled.
      const QRect on_viewport(row->mapTo(viewport, QPoint(0, 0)), row->size());
      QVERIFY2(on_viewport.left() >= 0 && on_viewport.right() < viewport->width(),
               qPrintable(row->property("row_title").toString()));
      title_x << row->findChild<QWidget*>(QStringLiteral("RankTitle"))->x();
    }
    // The examination ladder has six rungs. This count also keeps the loop below from passing on
    // an empty list.
    QCOMPARE(title_x.size(), 6);
    for (int x : title_x) QCOMPARE(x, title_x.first());
  }

  // Nothing is compared: the test fails only if a picture cannot be saved. The files go next to
  // the test program and not into the temporary folder, so they outlive the run, under names like
  // rank_tree_keju_1600x900.png.
  void screenshots() {
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    for (const QSize size : {QSize(1600, 900), QSize(720, 1280)}) {
      for (const bool keju : {true, false}) {
        if (keju)
          candidate(QStringLiteral("xiucai"));
        else
          official(QStringLiteral("地方线"), QStringLiteral("正六品·通判"));
        RankTreeModal& m = make(size);
        m.open_modal();
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("%1/rank_tree_%2_%3x%4.png")
                                 .arg(out, keju ? QStringLiteral("keju") : QStringLiteral("career"))
                                 .arg(size.width())
                                 .arg(size.height());
        // grab() paints the host with the modal in it, so the picture shows the whole window.
        QVERIFY(host_->grab().save(name));
      }
    }
  }
};

QTEST_MAIN(TestRankTreeModal)
#include "test_rank_tree_modal.moc"
