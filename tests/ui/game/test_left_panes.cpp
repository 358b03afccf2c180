// The situation and archive panes on the screen: the radar kept across
// refreshes and easing to new stats with its change feedback, the attitude
// blocks with locked ones dimmed, the tag chips and their empty text, the
// archive rows ending with the reputation; pictures of both panes.

#include <algorithm>

#include <QDir>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/panes_presenter.h"
#include "screens/game/present/tag_filter.h"
#include "screens/game/scene/scene_nodes.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/radar_chart.h"
#include "screens/game/views/situation_pane_view.h"
#include "game_screen_env.h"
#include "screens/game/views/items_pane_view.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/look_effect.h"

namespace {

void drain() {
  for (int i = 0; i < 4; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

QStringList label_texts(QWidget* w) {
  QStringList out;
  for (QLabel* l : w->findChildren<QLabel*>())
    if (!l->objectName().isEmpty() || l->isVisibleTo(w)) out << l->text();
  return out;
}

}  // namespace

class TestLeftPanes : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};

  static GameState& governing() {
    GameState& s = GameState::instance();
    s.reset();
    s.selected_timeline = QStringLiteral("zhaolan");
    if (!s.init_character(QStringLiteral("hanmen"))) qFatal("no hanmen");
    s.rank_index = 3;
    s.keju_status = QStringLiteral("jinshi");
    test_support::govern(s, 2, 5);
    s.initialize_governance_city(1);
    s.action_points = s.monthly_action_points();
    for (const char* k : {"wentao", "wulue", "lizheng", "tizhi"}) s.stats[QString::fromLatin1(k)] = 40;
    s.tags = {QStringLiteral("奉公"), QStringLiteral("保民"), QStringLiteral("奉公")};
    return s;
  }
  void show(GameScreen& screen, QSize size) {
    platform_.set_window_size(size);
    screen.resize(size);
    screen.show();
    screen.start_game();
    drain();
  }
  static void shot(GameScreen& screen, const QString& name) {
    drain();
    screen.repaint();
    const QString path = QDir::temp().filePath(name);
    QVERIFY(screen.grab().save(path));
    qInfo().noquote() << "picture:" << path;
  }
  static RadarChart* radar(GameScreen& screen) {
    return screen.scene().stats_container->findChild<RadarChart*>(QString(), Qt::FindDirectChildrenOnly);
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
  }
  void cleanup() {
    platform_.set_window_size({1600, 900});
    GameState::instance().reset();
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // A list that fits its content's width asks its parents for that width,
  // and for the scroll bar's beside it once the bar shows; unfitted it asks
  // for little and its content is cut at its edge.
  void a_fitted_list_asks_for_its_content_width() {
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    row->setContentsMargins(0, 0, 0, 0);
    auto* list = new scene::ScrollBox(&host);
    row->addWidget(list);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* wide = new QWidget(content);
    wide->setMinimumSize(200, 40);
    column->addWidget(wide);
    list->setWidget(content);
    host.resize(120, 300);
    host.show();
    drain();
    QVERIFY(host.minimumSizeHint().width() < 200);

    list->set_fits_content_width(true);
    drain();
    const int fitted = host.minimumSizeHint().width();
    QCOMPARE(fitted, content->minimumSizeHint().width());
    host.resize(fitted, 300);
    drain();
    QVERIFY(content->width() <= list->viewport()->width());

    // Taller than the list: the bar shows and the list grows by its width.
    wide->setMinimumSize(200, 900);
    drain();
    QVERIFY(list->verticalScrollBar()->isVisible());
    QCOMPARE(host.minimumSizeHint().width(), fitted + list->verticalScrollBar()->sizeHint().width());
  }

  // First stats draw at once; a rise eases over, the label reads the new value
  // at once, and one +10 floats; the radar is the same one after the refresh.
  void the_radar_outlives_refreshes_and_eases() {
    GameState& s = governing();
    GameScreen screen;
    show(screen, {1600, 900});
    RadarChart* r = radar(screen);
    QVERIFY(r);
    QCOMPARE(r->animated_stats(), (QList<double>{40, 40, 40, 40}));
    QVERIFY(r->feedbacks().isEmpty());
    QVERIFY(!r->easing());
    QVERIFY(r->geometry().valid);

    s.stats[QStringLiteral("wentao")] = 50;
    s.stats[QStringLiteral("tizhi")] = 37;
    s.emit_state_changed();
    drain();
    QCOMPARE(radar(screen), r);
    QCOMPARE(r->value_text(0), QStringLiteral("50"));
    QVERIFY(r->easing());
    QCOMPARE(r->feedbacks().size(), 2);
    QCOMPARE(r->feedback_text(r->feedbacks().at(0)), QStringLiteral("+10"));
    QCOMPARE(r->feedback_text(r->feedbacks().at(1)), QStringLiteral("-3"));
    QCOMPARE(r->feedback_color(r->feedbacks().at(1)), QColor::fromRgbF(0.78f, 0.46f, 0.42f));
    const double top_before = r->geometry().polygon.at(0).y();
    r->step(1.0 / 60);
    QVERIFY(r->geometry().polygon.at(0).y() < top_before);  // the top point moves out
    for (int i = 0; i < 30; ++i) r->step(1.0 / 60);
    QVERIFY(!r->easing());
    QCOMPARE(r->animated_stats(), (QList<double>{50, 40, 40, 37}));

    // The same values again start nothing.
    const int before = int(r->feedbacks().size());
    s.emit_state_changed();
    drain();
    QCOMPARE(int(r->feedbacks().size()), before);
    r->step(1.0 / 60);
    QVERIFY(!r->easing());
  }

  void attitudes_tags_and_archive() {
    GameState& s = governing();
    s.emperor_dead = true;
    GameScreen screen;
    show(screen, {1600, 900});
    GameScene& sc = screen.scene();
    for (const QString key : {"shengjuan", "zhongguan", "qingyi", "shishen", "minwang"}) {
      QWidget* block = sc.attitudes_container->findChild<QWidget*>(QStringLiteral("AttitudeWrapper_") + key);
      QVERIFY2(block, qPrintable(key));
      const bool locked = key == QLatin1String("shengjuan") || key == QLatin1String("zhongguan");
      // Locked: darkened and half see-through, as the strip's boxes are.
      const ui::LookEffect* look = ui::LookEffect::find(block);
      QCOMPARE(look ? look->modulate() : ui::LookEffect::white(),
               locked ? QVector4D(0.5f, 0.5f, 0.5f, 0.6f) : ui::LookEffect::white());
      QCOMPARE(block->testAttribute(Qt::WA_TransparentForMouseEvents), locked);
      QVERIFY(label_texts(block).contains(s.get_attitude_tier(key)));
    }
    QStringList chips;
    for (QLabel* l : sc.tags_container->findChildren<QLabel*>())
      if (!l->objectName().isEmpty()) chips << l->objectName() + QLatin1Char(':') + l->text();
    QCOMPARE(chips, (QStringList{"ArchiveTagMulti:奉公 × 2", "ArchiveTag:保民"}));

    const QList<present::ArchiveRow> rows = present::archive_rows(s, false);
    const QList<QWidget*> shown = sc.archive_info_container->findChildren<QWidget*>(QStringLiteral("ArchiveRow"));
    QCOMPARE(shown.size(), rows.size());
    QVERIFY(label_texts(shown.last()).contains(QStringLiteral("时评")));
    QVERIFY(label_texts(shown.last()).contains(present::reputation_title(s)));
    shot(screen, QStringLiteral("huantu_panes_jushi_1600x900.png"));
    sc.dangan_tab->click();
    shot(screen, QStringLiteral("huantu_panes_dangan_1600x900.png"));
    // The right-aligned values keep clear of the panel's edge.
    for (QWidget* row : sc.archive_info_container->findChildren<QWidget*>(QStringLiteral("ArchiveRow")))
      for (QLabel* l : row->findChildren<QLabel*>()) {
        const int right = l->mapTo(sc.left_panel, QPoint(l->width(), 0)).x();
        QVERIFY2(right <= sc.left_panel->width() - 8, qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(l->text()).arg(right)
                                                                      .arg(sc.left_panel->width())));
      }

    // Only hidden flags: the empty text.
    s.tags = present::HIDDEN_STATE_FLAGS();
    s.emit_state_changed();
    drain();
    QLabel* empty = sc.tags_container->findChild<QLabel*>(QStringLiteral("EmptyTagsLabel"));
    QVERIFY(empty);
    QCOMPARE(empty->text(), QStringLiteral("暂无标签"));
  }

  // Off the upright phone the layout pass sets the panes' texts to one size;
  // the refresh that rebuilds them after a choice keeps that size.
  void desktop_pane_texts_keep_their_size_through_refreshes() {
    GameState& s = governing();
    GameScreen screen;
    show(screen, {1600, 900});
    GameScene& sc = screen.scene();
    auto sizes = [&sc] {
      QList<int> out;
      for (QWidget* pane : {static_cast<QWidget*>(sc.jushi_pane), static_cast<QWidget*>(sc.dangan_pane),
                            static_cast<QWidget*>(sc.daoju_pane)})
        for (QLabel* l : pane->findChildren<QLabel*>())
          if (l->textFormat() != Qt::RichText) out << l->font().pixelSize();
      return out;
    };
    const QList<int> before = sizes();
    QVERIFY(!before.isEmpty());
    QVERIFY(std::all_of(before.begin(), before.end(), [](int px) { return px == 13; }));
    s.tags << QStringLiteral("清正");
    s.attitudes[QStringLiteral("minwang")] = 71;
    s.emit_state_changed();
    drain();
    const QList<int> after = sizes();
    QVERIFY(std::all_of(after.begin(), after.end(), [](int px) { return px == 13; }));
  }

  void phone_portrait_pictures() {
    governing();
    GameScreen screen;
    show(screen, {720, 1280});
    shot(screen, QStringLiteral("huantu_panes_720x1280.png"));
    screen.scene().mobile_dangan_tab->click();
    shot(screen, QStringLiteral("huantu_panes_dangan_720x1280.png"));
    // The phone's font floors reach the radar's painted names and values
    // (the archive pane's floor), and the desktop gives them back their own.
    RadarChart* r = radar(screen);
    QVERIFY(r);
    QCOMPARE(r->name_font_px(), 38);
    QCOMPARE(r->value_font_px(), 38);
    platform_.set_window_size({1600, 900});
    screen.resize(1600, 900);
    screen._apply_responsive_layout();
    drain();
    QVERIFY(!screen._is_mobile_portrait());
    QCOMPARE(radar(screen)->name_font_px(), 13);
    QCOMPARE(radar(screen)->value_font_px(), 12);
  }
};

QTEST_MAIN(TestLeftPanes)
#include "test_left_panes.moc"
