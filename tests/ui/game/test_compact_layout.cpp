// The top bar's two arrangements, the native landscape step with the phone's
// compaction and the tablet's widths, the portrait font floors, the border
// widths that follow the mode, the pixel snap and the bottom tabs' content:
// one table across the platforms and sizes the game runs at, and the
// behaviours that table cannot show.

#include <QCborArray>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/compact_layout.h"
#include "screens/game/layout/font_floors.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/top_bar_view.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/portrait_fit.h"

namespace {

void drain(int frames = 4) {
  for (int i = 0; i < frames; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int px(const QWidget* w) { return w->font().pixelSize(); }

void start_governance_run() {
  GameState& s = GameState::instance();
  s.reset();
  s.init_character(QStringLiteral("hanmen"), {});
  test_support::first_governance_month(s);
}

struct Window {
  explicit Window(QSize size) {
    root = std::make_unique<QWidget>();
    root->resize(size);
    screen = new GameScreen(root.get());
    screen->setGeometry(QRect(QPoint(0, 0), size));
    root->show();
    drain();
  }
  void resize(QSize size) {
    if (auto* fake = dynamic_cast<FakePlatform*>(&Platform::instance())) fake->set_window_size(size);
    root->resize(size);
    screen->setGeometry(QRect(QPoint(0, 0), size));
    drain(6);
  }
  GameScene& s() const { return screen->scene(); }
  std::unique_ptr<QWidget> root;
  GameScreen* screen = nullptr;
};

// What the layout code set on every widget of the screen: fonts, minimum
// sizes, gaps and margins.
QStringList snapshot(QWidget* root) {
  QStringList out;
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    QString line = w->objectName() + QLatin1Char(' ') + QString::number(w->font().pixelSize()) + QLatin1Char(' ') +
                   QString::number(w->minimumWidth()) + QLatin1Char('x') + QString::number(w->minimumHeight());
    if (QLayout* l = w->layout()) {
      const QMargins m = l->contentsMargins();
      line += QStringLiteral(" %1 %2,%3,%4,%5").arg(l->spacing()).arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    }
    out << line;
  }
  return out;
}

bool has_scaler_records(QWidget* root) {
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all)
    if (w->property("native_mobile_font_base_size").isValid() || w->property("native_mobile_base_minimum_size").isValid())
      return true;
  return false;
}

// The widget a press at the centre of target would reach.
QWidget* pressed_at_centre_of(QWidget* root, QWidget* target) {
  return root->childAt(target->mapTo(root, target->rect().center()));
}

bool reaches(QWidget* hit, QWidget* target) { return hit && (hit == target || target->isAncestorOf(hit)); }

}  // namespace

Q_DECLARE_METATYPE(FakePlatform::Kind)

class TestCompactLayout : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<FakePlatform> platform_;

  FakePlatform& use_platform(FakePlatform::Kind kind, QSize size, double dpi = 0) {
    platform_ = std::make_unique<FakePlatform>(kind, size);
    platform_->set_data_dir(dir_.path());
    platform_->dpi = dpi;
    Platform::set_instance(platform_.get());
    return *platform_;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    use_platform(FakePlatform::Kind::Desktop, {1600, 900});
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    QVERIFY(test_support::load_real_bundle());
  }
  void init() {
    start_governance_run();
    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
  }
  void cleanup() {
    GameState::instance().reset();
    ui::NativeMobileFontScaler::set_landscape_size_mode_override(QStringLiteral("auto"));
    use_platform(FakePlatform::Kind::Desktop, {1600, 900});
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // Where the top bar's rows go, its height and fonts, the month cards, the
  // columns' widths and the pane floors, at every size the game runs at.
  void arrangement_data() {
    QTest::addColumn<FakePlatform::Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("notch");         // top safe-area inset, in window pixels
    QTest::addColumn<int>("rows");          // of the top bar
    QTest::addColumn<int>("bar_min");       // the bar's minimum height
    QTest::addColumn<QList<int>>("fonts");  // identity, settings, resources
    QTest::addColumn<QSizeF>("card");       // a month card
    QTest::addColumn<int>("left_min");      // the left panel's minimum width; -1 unchecked
    QTest::addColumn<int>("centre_min");    // the centre column's; -1 unchecked
    QTest::addColumn<int>("pane_floor");    // of the three panes, 0 none
    using K = FakePlatform::Kind;
    const QList<int> desk{13, 12, 12};
    const QList<int> phone_portrait{34, 31, 34};
    const QList<int> phone_landscape{15, 14, 16};
    const QSizeF desk_card(170, 240);
    QTest::newRow("desktop 1600x900") << K::Desktop << QSize(1600, 900) << 0.0 << 0 << 1 << 0 << desk << desk_card << -1 << -1 << 0;
    QTest::newRow("desktop 1280x720") << K::Desktop << QSize(1280, 720) << 0.0 << 0 << 1 << 0 << desk << desk_card << -1 << -1 << 0;
    QTest::newRow("desktop 1024x768") << K::Desktop << QSize(1024, 768) << 0.0 << 0 << 1 << 0 << desk << desk_card << -1 << -1 << 0;
    QTest::newRow("desktop 800x800") << K::Desktop << QSize(800, 800) << 0.0 << 0 << 1 << 0 << desk << desk_card << -1 << -1 << 0;
    QTest::newRow("desktop 720x1280") << K::Desktop << QSize(720, 1280) << 0.0 << 0 << 2 << 142 << phone_portrait
                                      << QSizeF(129, 129 * 2.3) << -1 << -1 << 34;
    QTest::newRow("desktop 390x844") << K::Desktop << QSize(390, 844) << 0.0 << 0 << 2 << 142 << phone_portrait
                                     << QSizeF(63, 252) << -1 << -1 << 34;
    QTest::newRow("android phone") << K::AndroidPhone << QSize(2400, 1080) << 420.0 << 0 << 1 << 48 << phone_landscape
                                   << QSizeF(164, 254) << 296 << 2400 - 328 << 0;
    QTest::newRow("android phone 1000 wide") << K::AndroidPhone << QSize(1000, 600) << 420.0 << 0 << 1 << 48
                                             << phone_landscape << QSizeF(164, 254) << 296 << 760 << 0;
    QTest::newRow("android phone upright") << K::AndroidPhone << QSize(1080, 2400) << 420.0 << 0 << 2 << 142
                                           << phone_portrait << QSizeF(201, 201 * 2.3) << -1 << -1 << 34;
    QTest::newRow("android notched phone") << K::AndroidPhone << QSize(1080, 2400) << 420.0 << 96 << 2 << 142 + 96
                                           << phone_portrait << QSizeF(201, 201 * 2.3) << -1 << -1 << 34;
    QTest::newRow("android tablet") << K::AndroidTablet << QSize(2560, 1600) << 240.0 << 0 << 1 << 0 << desk << desk_card
                                    << game_layout::DESKTOP_LEFT_PANEL_RADAR_ROOM << 1000 << 0;
    QTest::newRow("ios sideways") << K::IOS << QSize(2532, 1170) << 460.0 << 0 << 1 << 0 << desk << desk_card << -1 << -1 << 0;
    QTest::newRow("web 390x844") << K::Web << QSize(390, 844) << 0.0 << 0 << 2 << 142 << phone_portrait << QSizeF(63, 252)
                                 << -1 << -1 << 34;
    QTest::newRow("web 1280x720") << K::Web << QSize(1280, 720) << 0.0 << 0 << 1 << 0 << desk << desk_card << -1 << -1 << 0;
  }
  void arrangement() {
    QFETCH(FakePlatform::Kind, kind);
    QFETCH(QSize, size);
    QFETCH(double, dpi);
    QFETCH(int, notch);
    QFETCH(int, rows);
    QFETCH(int, bar_min);
    QFETCH(QList<int>, fonts);
    QFETCH(QSizeF, card);
    QFETCH(int, left_min);
    QFETCH(int, centre_min);
    QFETCH(int, pane_floor);
    FakePlatform& platform = use_platform(kind, size, dpi);
    if (kind == FakePlatform::Kind::Web) platform.browser_inner = size;
    if (notch > 0) platform.safe_area_override = QRect(0, notch, size.width(), size.height() - notch);
    Window w(size);
    w.screen->start_game();
    drain(6);
    GameScene& s = w.s();
    TopBarView* bar = s.top_bar;

    // The rows: two in phone portrait (the resources on their own), one elsewhere.
    auto* column = bar->margin_container->findChild<QWidget*>(QStringLiteral("TopBarVBox"), Qt::FindDirectChildrenOnly);
    QCOMPARE(column != nullptr, rows == 2);
    if (rows == 2) {
      QCOMPARE(s.resource_bar->parentWidget()->objectName(), QStringLiteral("ResourceBarMargin"));
      QCOMPARE(bar->hbox->parentWidget(), column);
      QCOMPARE(bar->margin_container->layout()->contentsMargins().top(), notch);
    } else {
      QCOMPARE(s.resource_bar->parentWidget(), bar->margin_container);
      QCOMPARE(bar->hbox->parentWidget(), bar->margin_container);
    }
    QCOMPARE(bar->minimumHeight(), bar_min);
    const QList<int> shown{px(s.topbar_rank), px(s.settings_btn), px(s.silver_label)};
    if (rows == 2) {
      // Portrait: the Part's sizes where they fit, scaled down alike where not.
      for (int i = 0; i < 3; ++i) QVERIFY2(shown[i] <= fonts[i] && shown[i] >= 14, qPrintable(QString::number(shown[i])));
      // The turn label's text clears both buttons of its row.
      const QRect bar_rect(QPoint(0, 0), bar->size());
      const int turn_w = s.topbar_turn->fontMetrics().horizontalAdvance(s.topbar_turn->text());
      const QRect turn(s.topbar_turn->mapTo(bar, QPoint((s.topbar_turn->width() - turn_w) / 2, 0)), QSize(turn_w, 10));
      for (QWidget* b : {static_cast<QWidget*>(s.settings_btn), static_cast<QWidget*>(s.topbar_rank)}) {
        const QRect r(b->mapTo(bar, QPoint(0, 0)), b->size());
        QVERIFY2(turn.right() < r.left() || turn.left() > r.right(), qPrintable(b->objectName()));
        QVERIFY(bar_rect.contains(r));
        auto* button = static_cast<QPushButton*>(b);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= b->width(), qPrintable(button->text()));
      }
    } else {
      QCOMPARE(shown, fonts);
    }
    QCOMPARE(w.screen->_get_month_card_size(), card);
    if (left_min >= 0) QCOMPARE(s.left_panel->minimumWidth(), left_min);
    if (centre_min >= 0) QCOMPARE(s.center_margin->minimumWidth(), centre_min);
    if (pane_floor > 0) {
      // A window narrower than the portrait sizes draws the floors scaled.
      const double fit = ui::LayoutMode::of(w.screen).get_mobile_portrait_fit_scale();
      const auto floor_of = [fit](int floor) {
        return ui::portrait_fit::fitted_font_size(floor, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
      };
      for (QWidget* pane : {static_cast<QWidget*>(s.jushi_pane), static_cast<QWidget*>(s.dangan_pane),
                            static_cast<QWidget*>(s.daoju_pane)})
        for (QLabel* l : pane->findChildren<QLabel*>())
          if (l->textFormat() != Qt::RichText && l->objectName() != QLatin1String("EmptyTagsLabel"))
            QVERIFY2(px(l) >= floor_of(pane == static_cast<QWidget*>(s.jushi_pane) ? pane_floor
                                                                                    : GameScreen::MOBILE_DETAIL_PANE_FONT_SIZE),
                     qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));
    }
    // In governance the one-row bar shows the resources in its middle, not the turn.
    if (rows == 1) QVERIFY(s.topbar_turn->isHidden() && s.resource_bar->isVisibleTo(bar));
    // Pictures to look at: the month overview and an event at this size.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/compact_shots/");
    QDir().mkpath(shots);
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    QVERIFY(w.root->grab().save(shots + row + QStringLiteral("_overview.png"), "PNG", 80));
    // Every city level reads whole in its cell.
    for (QLabel* l : s.city_stats_grid->findChildren<QLabel*>())
      if (l->isVisible())
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width() + 1, qPrintable(l->text() + QStringLiteral(" %1 %2 grid %3 px %4 gap %5").arg(l->fontMetrics().horizontalAdvance(l->text())).arg(l->width()).arg(s.city_stats_grid->width()).arg(l->font().pixelSize()).arg(s.city_stats_grid->grid()->horizontalSpacing())));
    // Every resource reads whole in its place.
    for (QLabel* l : s.resource_bar->labels())
      if (l->isVisible())
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
    QVERIFY(QRect(QPoint(0, 0), size).contains(QRect(s.resource_bar->mapTo(w.root.get(), QPoint(0, 0)), s.resource_bar->size())));

    // And a story event at the same size, its bar in the same arrangement.
    GameState::instance().reset();
    GameState::instance().init_character(QStringLiteral("hanmen"), {});
    w.screen->start_game();
    drain(6);
    QVERIFY(w.root->grab().save(shots + row + QStringLiteral("_event.png"), "PNG", 80));
    QCOMPARE(bar->margin_container->findChild<QWidget*>(QStringLiteral("TopBarVBox"), Qt::FindDirectChildrenOnly) != nullptr,
             rows == 2);
    // (Upright, the reading phase hides the whole bar; the label itself shows.)
    QVERIFY(s.topbar_turn->isVisibleTo(bar));
    // Before governance there are no resources: upright the bar is one row's height.
    QVERIFY(s.resource_bar->isHidden());
    if (rows == 2) QCOMPARE(bar->minimumHeight(), 72 + notch);
  }

  // Portrait, one row, portrait again: one column and one resource row,
  // settings at the left end and identity at the right; back on one row the
  // column is gone and the resources lie over the row, topmost.
  void top_bar_round_trip() {
    use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    Window w({720, 1280});
    w.screen->start_game();
    drain();
    TopBarView* bar = w.s().top_bar;
    w.resize({1280, 720});
    QVERIFY(!bar->margin_container->findChild<QWidget*>(QStringLiteral("TopBarVBox")));
    QVERIFY(!bar->findChild<QWidget*>(QStringLiteral("ResourceBarMargin")));
    QCOMPARE(bar->margin_container->layout()->itemAt(0)->widget(), bar->hbox);
    const QObjectList order = bar->margin_container->children();
    QVERIFY(order.indexOf(bar->resource_bar) > order.indexOf(bar->topbar_turn));
    QCOMPARE(bar->hbox->box()->indexOf(bar->topbar_rank), 0);
    w.resize({720, 1280});
    QCOMPARE(bar->findChildren<QWidget*>(QStringLiteral("TopBarVBox")).size(), 1);
    QCOMPARE(bar->findChildren<QWidget*>(QStringLiteral("ResourceBarMargin")).size(), 1);
    QCOMPARE(bar->hbox->box()->indexOf(bar->actions), 0);
    QCOMPARE(bar->hbox->box()->indexOf(bar->topbar_rank), bar->hbox->box()->count() - 1);
    QCOMPARE(bar->resource_bar->parentWidget()->objectName(), QStringLiteral("ResourceBarMargin"));
  }

  // Presses reach the buttons under the turn label (portrait) and under the
  // resource bar (one row), and the resources still take theirs.
  void top_bar_presses_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(720, 1280);
    QTest::newRow("one row") << QSize(1280, 720);
    QTest::newRow("one row narrow") << QSize(800, 800);
  }
  void top_bar_presses() {
    QFETCH(QSize, size);
    use_platform(FakePlatform::Kind::Desktop, size);
    Window w(size);
    w.screen->start_game();
    drain();
    GameScene& s = w.s();
    s.topbar_turn->show();
    drain();
    QWidget* root = w.root.get();
    QVERIFY(reaches(pressed_at_centre_of(root, s.settings_btn), s.settings_btn));
    QVERIFY(reaches(pressed_at_centre_of(root, s.topbar_rank), s.topbar_rank));
    QWidget* group = s.resource_bar->group_of(QStringLiteral("liangshi"));
    QVERIFY(group->isVisible());
    QVERIFY(reaches(pressed_at_centre_of(root, group), group));
  }

  // The step on a phone held sideways: twice is once; upright, or with the
  // size mode "tablet", nothing stays enlarged and no record is left.
  void native_landscape_step() {
    use_platform(FakePlatform::Kind::AndroidPhone, {2400, 1080}, 420);
    Window w({2400, 1080});
    w.screen->start_game();
    drain();
    w.screen->_apply_native_mobile_font_scale();
    const QStringList once = snapshot(w.screen);
    w.screen->_apply_native_mobile_font_scale();
    QCOMPARE(snapshot(w.screen), once);
    QCOMPARE(px(w.s().topbar_rank), 15);
    QVERIFY(has_scaler_records(w.screen));

    GameState::instance().set_landscape_size_mode(QStringLiteral("tablet"));
    w.screen->_apply_native_mobile_font_scale();
    QVERIFY(!has_scaler_records(w.screen));
    QVERIFY(w.s().left_panel->minimumWidth() >= int(GameScreen::DESKTOP_LEFT_PANEL_WIDTH));
    QCOMPARE(w.s().center_margin->minimumWidth(), 1000);

    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
    platform_->set_window_size({1080, 2400});
    w.resize({1080, 2400});
    QVERIFY(!has_scaler_records(w.screen));
    QCOMPARE(px(w.s().topbar_rank), GameScreen::MOBILE_TOP_STATUS_FONT_SIZE);
  }

  void centre_width_on_phones_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("centre");
    QTest::newRow("1280") << 1280.0 << 952.0;
    QTest::newRow("1000") << 1000.0 << 760.0;
    QTest::newRow("2400") << 2400.0 << 2072.0;
  }
  void centre_width_on_phones() {
    QFETCH(double, width);
    QFETCH(double, centre);
    QCOMPARE(game_layout::native_landscape_center_min_width(width), centre);
  }

  // A floor only raises; rich text is left alone; the exact size sets all.
  void font_walkers() {
    QWidget root;
    auto* big = new QLabel(QStringLiteral("大"), &root);
    auto* small = new QLabel(QStringLiteral("小"), &root);
    auto* rich = new QLabel(QStringLiteral("<b>富</b>"), &root);
    rich->setTextFormat(Qt::RichText);
    auto* button = new QPushButton(QStringLiteral("钮"), &root);
    for (auto [w, size] : {std::pair<QWidget*, int>{big, 40}, {small, 20}, {rich, 20}, {button, 10}}) {
      QFont f = w->font();
      f.setPixelSize(size);
      w->setFont(f);
    }
    game_layout::apply_font_floor_recursive(&root, 34);
    QCOMPARE(QList<int>({px(big), px(small), px(rich), px(button)}), QList<int>({40, 34, 20, 34}));
    game_layout::apply_font_size_recursive(&root, 13);
    QCOMPARE(QList<int>({px(big), px(small), px(rich), px(button)}), QList<int>({13, 13, 20, 13}));
    QCOMPARE(game_layout::snap_rect_to_pixels(QRectF(10.4, 10.4, 200.6, 200.6)), QRect(10, 10, 201, 201));
  }

  // The detail pages in portrait: their texts at 38 at least, the empty-tags
  // note at 28 in the faint sub colour; the titles to the left, centred again
  // in landscape.
  void portrait_detail_typography() {
    use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    GameState::instance().tags.clear();
    Window w({720, 1280});
    w.screen->start_game();
    drain();
    GameScene& s = w.s();
    auto* empty = s.tags_container->findChild<QLabel*>(QStringLiteral("EmptyTagsLabel"));
    QVERIFY(empty);
    QCOMPARE(px(empty), 28);
    QVERIFY(qAbs(empty->palette().color(QPalette::WindowText).alphaF() - 0.3) < 0.01);
    QVERIFY(px(s.items_title) >= GameScreen::MOBILE_DETAIL_PANE_FONT_SIZE);
    QVERIFY(s.items_title->alignment() & Qt::AlignLeft);
    w.screen->_set_mobile_detail_titles_left_aligned(false);
    QVERIFY(s.items_title->alignment() & Qt::AlignHCenter);
  }

  // The titles of the two stat sections read the same size while the event
  // is read and once its result shows: the phone's arrangement (which sets
  // them to 26) does not pull them under the floor between two refreshes.
  void portrait_section_titles_keep_their_floor() {
    GameState::instance().reset();
    GameState::instance().init_character(QStringLiteral("hanmen"), {});
    use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    Window w({720, 1280});
    w.screen->start_game();
    drain();
    GameScene& s = w.s();
    for (QLabel* title : {s.stats_title, s.attitudes_title}) {
      QFont f = title->font();
      f.setPixelSize(26);
      title->setFont(f);
    }
    w.screen->_render_event_inner();
    // The radar heads the archive page, whose floor is the detail pages'.
    const int reading = px(s.attitudes_title);
    QCOMPARE(reading, GameScreen::MOBILE_SIDE_PANE_FONT_SIZE);
    QCOMPARE(px(s.stats_title), GameScreen::MOBILE_DETAIL_PANE_FONT_SIZE);
    // Upright, the choices come after the narrative has been read.
    w.screen->_advance_mobile_event_to_choice();
    drain();
    ui::StyledButton* choice = nullptr;
    for (auto* b : s.choices_container->findChildren<ui::StyledButton*>())
      if (b->isVisible() && b->isEnabled()) choice = b;
    QVERIFY(choice);
    QTest::mouseClick(choice, Qt::LeftButton);
    drain(8);
    QVERIFY(s.result_panel->isVisible());
    QCOMPARE(px(s.stats_title), GameScreen::MOBILE_DETAIL_PANE_FONT_SIZE);
    QCOMPARE(px(s.attitudes_title), reading);
  }

  // The listed styles take the mode's border width: 2 upright, 1 sideways.
  void border_widths_follow_the_mode() {
    use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    Window w({720, 1280});
    w.screen->start_game();
    drain();
    GameScene& s = w.s();
    // (The city block draws its own style again with each overview; the
    // sync sets what stands at the time of the pass.)
    const QList<ui::StyledPanel*> panels = {s.speaker_bubble, s.chosen_choice_box, s.city_stats_bar};
    w.screen->_sync_existing_border_widths();
    for (ui::StyledPanel* p : panels) QVERIFY2(p->style_box().border.left() == 2, qPrintable(p->objectName()));
    QCOMPARE(s.stats_panel->style_box(), ui::StyleBox());  // empty styles stay empty
    w.resize({1280, 720});
    w.screen->_sync_existing_border_widths();
    for (ui::StyledPanel* p : panels) QCOMPARE(p->style_box().border.top(), 1);
  }

  // Many requests in a frame give one snap; a snap that comes due after the
  // screen has turned sideways stops without walking.
  void pixel_snap_requests() {
    use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    Window w({720, 1280});
    w.screen->_queue_mobile_pixel_snap();
    w.screen->_queue_mobile_pixel_snap();
    QVERIFY(w.screen->layout_state.mobile_pixel_snap_queued);
    drain();
    QVERIFY(!w.screen->layout_state.mobile_pixel_snap_queued);
    use_platform(FakePlatform::Kind::Desktop, {1280, 720});
    w.screen->_queue_mobile_pixel_snap();
    QVERIFY(!w.screen->layout_state.mobile_pixel_snap_queued);
  }

  // Two rebuilds leave one content row per tab; a missing picture leaves the
  // text alone.
  void bottom_tab_content() {
    use_platform(FakePlatform::Kind::Desktop, {720, 1280});
    Window w({720, 1280});
    w.screen->_sync_mobile_tab_labels();
    w.screen->_sync_mobile_tab_labels();
    drain();
    GameScene& s = w.s();
    for (ui::StyledButton* tab : {s.mobile_jushi_tab, s.mobile_dangan_tab, s.mobile_daoju_tab}) {
      QCOMPARE(tab->findChildren<QWidget*>(QStringLiteral("MobileTabContent")).size(), 1);
      QVERIFY(tab->findChild<QWidget*>(QStringLiteral("MobileTabIcon")));
      QVERIFY(tab->text().isEmpty());
    }
    QCOMPARE(s.mobile_dangan_tab->findChild<QLabel*>(QStringLiteral("MobileTabLabel"))->text(), QStringLiteral("档案"));
    w.screen->_configure_mobile_bottom_tab_content(s.mobile_daoju_tab, QStringLiteral("行囊"),
                                                   QStringLiteral("assets/ui/status_icons/none.png"), QStringLiteral("daoju"));
    drain();
    QVERIFY(!s.mobile_daoju_tab->findChild<QWidget*>(QStringLiteral("MobileTabIcon")));
    QCOMPARE(s.mobile_daoju_tab->findChild<QLabel*>(QStringLiteral("MobileTabLabel"))->text(), QStringLiteral("行囊"));
  }
};

QTEST_MAIN(TestCompactLayout)
#include "test_compact_layout.moc"
