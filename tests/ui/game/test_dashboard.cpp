// The top bar in a governance month: the resource bar's texts and icons,
// the feedback on a changed value (a floating difference on the screen's
// own layer, the count-up from the old value), the breakdown tooltips
// opening, closing and swapping, a press inside a tooltip kept from what is
// under it, the city block's notices, and the portrait bar's height with the
// safe-area inset. Pictures of the top bar and each tooltip go to
// dashboard_shots/.

#include <QCborArray>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/resource_presenter.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/resource_tooltip_controller.h"
#include "screens/game/views/top_bar_view.h"
#include "game_screen_env.h"
#include "test_support.h"
#include "ui_events.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/styled_panel.h"

namespace {

QString shot_dir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/dashboard_shots");
  QDir().mkpath(dir);
  return dir;
}

void frame() {
  FrameScheduler::instance().flush();
  ui::Frames::instance().tick(1.0 / 60);
  QCoreApplication::processEvents();
  FrameScheduler::instance().flush();
}
void frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void govern() {
  GameState& state = GameState::instance();
  state.selected_timeline = QStringLiteral("zhaolan");
  QVERIFY(state.init_character(QStringLiteral("hanmen")));
  state.rank_index = 0;
  state.keju_status = QStringLiteral("jinshi");
  test_support::govern(state, 1, 9);
  state.initialize_governance_city(1);
  state.action_points = 2;
  QVERIFY(state.is_governance_mode());
}

// A press of the left button through the window, as the player makes it (the
// screen's input handler sits on the window).
void press_at(QWidget& screen, QPoint window_pos) {
  QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, window_pos);
  QCoreApplication::processEvents();
}
void press_on(QWidget& screen, QWidget* target) {
  press_at(screen, target->mapTo(&screen, target->rect().center()));
}

}  // namespace

class TestDashboard : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};

  static ui::StyledPanel* tooltip(GameScreen& s, const char* key) { return s._tooltips->panel(QString::fromLatin1(key)); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
  }
  void init() {
    ui::anim::set_duration_scale(0.0);
    platform_.set_window_size({1600, 900});
    govern();
  }
  void cleanup() {
    GameState::instance().reset();
    QFile::remove(SaveManager::instance().autosave_path());
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void resource_bar_in_a_month() {
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(2);
    const GameState& state = GameState::instance();
    ResourceBarView* bar = screen.scene().resource_bar;
    QVERIFY(bar->isVisible());
    for (const QString& key : present::ResourcePresenter::KEYS()) {
      QWidget* group = bar->group_of(key);
      QCOMPARE(group->objectName(), key + QStringLiteral("_resource_group"));
      QVERIFY(group->isVisible());
      QVERIFY(group->findChild<QWidget*>(key + QStringLiteral("_icon")));
    }
    QCOMPARE(screen.scene().silver_label->text(),
             QStringLiteral("库银 ") + present::format_large_number(rec::integer(state.city, QStringLiteral("yinliang"))));
    QCOMPARE(screen.scene().topbar_rank->text(), state.get_display_identity());
    // The month's pill carries the turn on the desktop.
    QVERIFY(screen.scene().topbar_turn->isHidden());
  }

  // A card's effects change silver: "+200" rises on the screen's layer (not
  // clipped inside the label), the label counts from the old value, and the
  // top bar's label pulses without a colour flash.
  void change_floats_and_counts_from_the_old_value() {
    GameState& state = GameState::instance();
    state.city[QStringLiteral("yinliang")] = 300;
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(2);
    QLabel* silver = screen.scene().silver_label;
    QCOMPARE(silver->text(), QStringLiteral("库银 300"));
    QVERIFY(!screen.findChild<QLabel*>(QStringLiteral("FloatingChangeLabel")));  // the first refresh animates nothing

    ui::anim::set_duration_scale(1.0);
    state.city[QStringLiteral("yinliang")] = 500;
    state.city[QStringLiteral("liangshi")] = rec::integer(state.city, QStringLiteral("liangshi")) - 40;
    state.emit_state_changed();
    FrameScheduler::instance().flush();  // the refresh
    QCOMPARE(silver->text(), QStringLiteral("库银 500"));
    frame();  // the feedback's one-frame wait
    QStringList floats;
    for (QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("FloatingChangeLabel"))) {
      floats << l->text();
      QCOMPARE(l->parentWidget()->objectName(), QStringLiteral("FloatingChangeLayer"));
    }
    floats.sort();
    QCOMPARE(floats, (QStringList{"+200", "-40"}));
    QCOMPARE(silver->text(), QStringLiteral("库银 300"));  // counting from the old value
    auto* count = qobject_cast<QVariantAnimation*>(silver->property("_count_up").value<QObject*>());
    QVERIFY(count);
    count->setCurrentTime(count->duration() / 2);
    QCOMPARE(silver->text(), QStringLiteral("库银 400"));
    count->setCurrentTime(count->duration());
    QCOMPARE(silver->text(), QStringLiteral("库银 500"));
    QCOMPARE(ui::LookEffect::of(silver)->modulate(), ui::LookEffect::white());  // no flash on the bar

    // A rounded figure floats but does not count: 1万 is not 10200.
    state.city[QStringLiteral("yinliang")] = 9800;
    state.emit_state_changed();
    frames(2);
    ui::anim::set_duration_scale(1.0);
    state.city[QStringLiteral("yinliang")] = 10200;
    state.emit_state_changed();
    FrameScheduler::instance().flush();
    frame();
    QCOMPARE(silver->text(), QStringLiteral("库银 1万"));
  }

  // A governance card played from the overview: each resource it moves
  // floats its signed change over the bar.
  void a_played_card_floats_its_changes() {
    GameState& state = GameState::instance();
    state.reset();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.rank_index = 3;
    state.keju_status = QStringLiteral("jinshi");
    test_support::govern(state, 2, 4);
    state.initialize_governance_city(1);
    state.action_points = state.monthly_action_points();
    QCborArray hand;
    hand << QCborValue::fromJsonValue(QJsonDocument::fromJson(
                R"({"type": "governance", "idx": 0, "id": "gc1", "title": "疏浚沟渠", "tag": "政务"})").object());
    state.month_cards = hand;
    state.month_cards_done.clear();
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(3);
    QMap<QString, qint64> before;
    for (const QString& key : present::ResourcePresenter::KEYS()) before[key] = rec::integer(state.city, key);
    screen._execute_month_card(0);
    FrameScheduler::instance().flush();
    frame();
    QStringList floats;
    for (QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("FloatingChangeLabel"))) floats << l->text();
    QStringList expected;
    for (const QString& key : present::ResourcePresenter::KEYS()) {
      const qint64 d = rec::integer(state.city, key) - before[key];
      if (d != 0) expected << (d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d));
    }
    QVERIFY2(!expected.isEmpty(), "the card moves no resource");
    for (const QString& text : expected) QVERIFY2(floats.contains(text), qPrintable(text + " in " + floats.join(',')));
  }

  void tooltips_open_close_and_swap() {
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(2);
    ResourceBarView* bar = screen.scene().resource_bar;
    press_on(screen, bar->group_of(QStringLiteral("yinliang")));
    frames(2);
    ui::StyledPanel* silver = tooltip(screen, "yinliang");
    QVERIFY(silver && silver->isVisible());
    QCOMPARE(silver->findChild<QLabel*>(QStringLiteral("TooltipTitle"))->text(), QStringLiteral("本月库银收支预计"));
    QVERIFY(silver->width() >= 240);
    const QRect anchor(bar->group_of(QStringLiteral("yinliang"))->mapTo(&screen, QPoint(0, 0)),
                       bar->group_of(QStringLiteral("yinliang"))->size());
    QCOMPARE(silver->y(), anchor.bottom() + 1 + 4);
    QCOMPARE(silver->x(), anchor.left());

    // The same resource again: rebuilt with fresh figures, still open.
    press_on(screen, bar->group_of(QStringLiteral("yinliang")));
    frames(2);
    QVERIFY(tooltip(screen, "yinliang"));
    QVERIFY(tooltip(screen, "yinliang") != silver);

    // Another resource: one press closes the first and opens the second.
    press_on(screen, bar->group_of(QStringLiteral("liangshi")));
    frames(2);
    QVERIFY(!tooltip(screen, "yinliang"));
    QVERIFY(tooltip(screen, "liangshi"));
    press_on(screen, bar->group_of(QStringLiteral("liumin")));
    frames(2);
    QVERIFY(!tooltip(screen, "liangshi"));
    QCOMPARE(tooltip(screen, "liumin")->findChild<QLabel*>(QStringLiteral("TooltipTitle"))->text(),
             QStringLiteral("流民暴动风险"));

    // A press elsewhere closes it, and still reaches what it pressed.
    QSignalSpy rank(&screen, &GameScreen::show_rank_tree_requested);
    press_on(screen, screen.scene().topbar_rank);
    frame();
    QVERIFY(!screen._tooltips->_has_resource_tooltip_open());
    QCOMPARE(rank.count(), 1);

    // Past the branch split no tooltip opens.
    GameState::instance().mark_sun_chuanting_branch_split();
    frames(2);
    press_on(screen, bar->group_of(QStringLiteral("yinliang")));
    frames(2);
    QVERIFY(!screen._tooltips->_has_resource_tooltip_open());
  }

  // A press on the open panel stays on it: the button under it is not
  // pressed and the tooltip stays open.
  void press_inside_tooltip_reaches_nothing_under_it() {
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(2);
    press_on(screen, screen.scene().resource_bar->group_of(QStringLiteral("bingyong")));
    frames(2);
    ui::StyledPanel* panel = tooltip(screen, "bingyong");
    QVERIFY(panel);
    auto* card = new QPushButton(QStringLiteral("card"), &screen);
    card->setGeometry(panel->geometry());
    card->show();
    panel->raise();
    QSignalSpy pressed(card, &QPushButton::clicked);
    press_at(screen, panel->geometry().center());
    frame();
    QCOMPARE(pressed.count(), 0);
    QVERIFY(tooltip(screen, "bingyong"));
    // Outside the panel the same button takes the press and the tooltip closes.
    card->setGeometry(panel->geometry().translated(0, panel->height() + 20));
    press_on(screen, card);
    frame();
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!screen._tooltips->_has_resource_tooltip_open());
  }

  // A tooltip under a low anchor moves up to stay inside the window.
  void tooltip_kept_inside_the_window() {
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(2);
    auto* low = new QWidget(&screen);
    low->setGeometry(1560, 880, 30, 16);
    low->show();
    screen._tooltips->show_for(QStringLiteral("bingyong"), low);
    frames(2);
    ui::StyledPanel* panel = tooltip(screen, "bingyong");
    QVERIFY(panel);
    QVERIFY2(screen.rect().contains(panel->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(panel->x()).arg(panel->y()).arg(panel->width()).arg(panel->height())));
  }

  // The refresh and the layout both take the bar's height from one place,
  // the top inset included.
  void portrait_top_bar_height_includes_the_inset() {
    FakePlatform phone(FakePlatform::Kind::AndroidPhone, {720, 1280});
    phone.set_data_dir(dir_.path());
    phone.safe_area_override = QRect(0, 40, 720, 1240);
    Platform::set_instance(&phone);
    {
      GameScreen screen;
      test_support::size_to(phone, screen, 720, 1280);
      screen.start_game();
      frames(2);
      QVERIFY(screen._is_mobile_portrait());
      QCOMPARE(screen._mobile_top_bar_height(true), 142.0 + 40.0);
      QCOMPARE(screen.scene().top_bar->minimumHeight(), 182);
      GameState::instance().transitioning_to_governance = true;
      GameState::instance().emit_state_changed();
      frames(2);
      QCOMPARE(screen.scene().top_bar->minimumHeight(), 72 + 40);
      GameState::instance().transitioning_to_governance = false;
    }
    Platform::set_instance(&platform_);
  }

  void month_notices_and_badge() {
    GameState& state = GameState::instance();
    QCborMap delta;
    delta[QStringLiteral("liumin")] = 120;
    delta[QStringLiteral("yinliang")] = 300;
    delta[QStringLiteral("liangshi")] = -50;
    state.last_month_resource_delta = delta;
    GameScreen screen;
    test_support::size_to(platform_, screen, 1600, 900);
    screen.start_game();
    frames(2);
    screen._populate_city_stats();
    frames(2);
    CityPanelView* bar = screen.scene().city_stats_bar;
    QVERIFY(bar->findChild<QLabel*>(QStringLiteral("LevelLabel_nongsang")));
    QVERIFY(bar->month_warning_container);
    QCOMPARE(bar->month_warning_box->findChildren<ui::StyledPanel*>(QStringLiteral("MonthWarningChip")).size(), 3);
    QVERIFY(bar->month_warning_container->isVisible());
    const auto block_area = [&] {
      return QRect(bar->mapTo(&screen, QPoint(0, 0)), bar->size())
          .united(QRect(bar->month_warning_container->mapTo(&screen, QPoint(0, 0)), bar->month_warning_container->size()))
          .adjusted(-8, -8, 8, 8);
    };
    QVERIFY(screen.grab(block_area()).save(shot_dir() + QStringLiteral("/city_block_notices_1600x900.png")));
    bar->_toggle_month_warning_collapsed();
    frames(2);
    QVERIFY(screen.grab(block_area()).save(shot_dir() + QStringLiteral("/city_block_collapsed_1600x900.png")));
    QVERIFY(bar->month_warning_collapsed);
    QCOMPARE(bar->month_warning_badge->text(), QStringLiteral("3"));
    QVERIFY(bar->month_warning_badge->isVisible());
    QVERIFY(!bar->month_warning_wrapper->isVisible());
    QCOMPARE(bar->month_warning_icon_rotation(), -90.0);
    // The same month again keeps it collapsed; a level change floats on its label.
    state.city[QStringLiteral("nongsang")] = rec::integer(state.city, QStringLiteral("nongsang")) + 1;
    screen._populate_city_stats();
    QVERIFY(bar->month_warning_collapsed);
    frame();
    bool plus_one = false;
    for (QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("FloatingChangeLabel"))) plus_one |= l->text() == "+1";
    QVERIFY(plus_one);
    // A new month opens it again: the chips show, not the faded-out wrapper
    // the collapse left behind.
    state.month += 1;
    screen._populate_city_stats();
    QVERIFY(!bar->month_warning_collapsed);
    QVERIFY(bar->month_warning_wrapper->isVisible());
    QVERIFY(!bar->month_warning_badge->isVisible());
    QCOMPARE(ui::LookEffect::of(bar->month_warning_wrapper)->opacity(), 1.0);
    QCOMPARE(bar->month_warning_icon_rotation(), 0.0);
    // Collapsed and opened again by the toggle within the month.
    bar->_toggle_month_warning_collapsed();
    bar->_toggle_month_warning_collapsed();
    frames(2);
    QVERIFY(bar->month_warning_wrapper->isVisible());
    QCOMPARE(ui::LookEffect::of(bar->month_warning_wrapper)->opacity(), 1.0);
  }

  void pictures_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("720x1280") << QSize(720, 1280);
  }
  void pictures() {
    QFETCH(QSize, size);
    GameState& state = GameState::instance();
    state.city[QStringLiteral("liumin")] = 2600;
    state.city[QStringLiteral("liangshi")] = 120;
    FakePlatform::Kind kind = size.height() > size.width() ? FakePlatform::Kind::AndroidPhone : FakePlatform::Kind::Desktop;
    FakePlatform p(kind, size);
    p.set_data_dir(dir_.path());
    Platform::set_instance(&p);
    {
      GameScreen screen;
      test_support::size_to(p, screen, size.width(), size.height());
      screen.start_game();
      frames(3);
      const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
      const QRect top = screen.scene().top_bar->geometry();
      QVERIFY(screen.grab(top.adjusted(0, 0, 0, 0)).save(shot_dir() + QStringLiteral("/top_bar_%1.png").arg(tag)));
      for (const QString& key : present::ResourcePresenter::KEYS()) {
        screen._tooltips->show_for(key);
        frames(3);
        ui::StyledPanel* panel = screen._tooltips->panel(key);
        QVERIFY2(panel, qPrintable(key));
        QVERIFY(screen.rect().contains(panel->geometry()));
        // In portrait the panel is 0.88 of the width, never under 640; on the desktop at least 240.
        if (size.height() > size.width()) QCOMPARE(panel->width(), 640);
        else QVERIFY(panel->width() >= 240);
        const QRect area = panel->geometry().united(top).adjusted(0, 0, 0, 20) & screen.rect();
        QVERIFY(screen.grab(area).save(shot_dir() + QStringLiteral("/tooltip_%1_%2.png").arg(key, tag)));
      }
    }
    Platform::set_instance(&platform_);
  }
};

QTEST_MAIN(TestDashboard)
#include "test_dashboard.moc"
