// The month overview played through the screen: the faces of a full hand at
// desktop and phone sizes, a card press that spends a point and floats its
// effects, one press at a time, a card that opens its event and comes back,
// the month that advances when its cards are done or nothing is playable,
// and a governance year played by clicks alone.

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/event_service.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/help_popover.h"
#include "screens/game/present/delta_text.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/month_card.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "game_screen_env.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/elided_label.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/meta.h"

namespace {

QCborMap card(const char* json) { return QCborValue::fromJsonValue(QJsonDocument::fromJson(json).object()).toMap(); }

// Runs every animation the screen started to its end, and the frames after.
void finish_animations(QWidget& screen) {
  for (int round = 0; round < 20; ++round) {
    bool any = false;
    for (QAbstractAnimation* a : screen.findChildren<QAbstractAnimation*>())
      if (!a->group() && a->state() == QAbstractAnimation::Running) any = true, a->setCurrentTime(a->totalDuration());
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
    if (!any) return;
  }
}

QStringList lock_reasons(MonthOverviewView* overview) {
  QStringList out;
  for (MonthCardSlot* s : overview->card_slots()) out << ui::meta::get(s, QStringLiteral("lock_reason")).toString();
  return out;
}

QStringList toast_texts(QWidget& screen) {
  QStringList out;
  auto* toast = screen.findChild<QWidget*>(QStringLiteral("EffectsToast"), Qt::FindDirectChildrenOnly);
  if (!toast) return out;
  for (QLabel* l : toast->findChildren<QLabel*>()) out << l->text();
  return out;
}

// The first card that takes a press, or -1.
int first_playable(MonthOverviewView* overview) {
  const QList<MonthCardSlot*> slot_list = overview->card_slots();
  for (int i = 0; i < slot_list.size(); ++i)
    if (!ui::meta::get(slot_list[i], QStringLiteral("disabled"), false).toBool()) return i;
  return -1;
}

// Plays whatever check or examination overlay is open, by clicks.
void play_open_overlays(GameScreen& screen) {
  for (int step = 0; step < 12; ++step) {
    finish_animations(screen);
    QWidget* open = nullptr;
    for (const char* name : {"DianshiStrategyOverlay", "DianshiDiceOverlay", "DianshiYijiaOverlay", "DiceOverlay"})
      if ((open = screen.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))) break;
    if (!open) return;
    QWidget* target = nullptr;
    for (const char* name : {"DianshiAnswerCard0", "DianshiTopThreeButton", "DianshiConfirmButton", "DianshiRollButton",
                             "DiceConfirmButton", "DiceCard0"}) {
      auto* w = open->findChild<QWidget*>(QString::fromLatin1(name));
      if (w && w->isVisibleTo(open) && w->isEnabled()) {
        target = w;
        break;
      }
    }
    if (!target) return;
    QTest::mouseClick(target, Qt::LeftButton);
  }
}

// In the event view: the first choice that takes a press, its overlays, then next.
bool play_event_by_clicks(GameScreen& screen) {
  GameScene& s = screen.scene();
  QAbstractButton* open = nullptr;
  for (QAbstractButton* b : s.choices_container->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(s.choices_container) && b->isEnabled() && !b->objectName().isEmpty()) {
      open = b;
      break;
    }
  if (!open) return false;
  QTest::mouseClick(open, Qt::LeftButton);
  play_open_overlays(screen);
  finish_animations(screen);
  if (s.result_panel->isHidden()) return false;
  QTest::mouseClick(s.next_button, Qt::LeftButton);
  finish_animations(screen);
  return true;
}

}  // namespace

class TestMonthOverview : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_;

  // The first posting at the given month, with the given hand (none: dealt).
  static GameState& governing(int year, int month, const QCborArray& hand = {}, const QList<int>& done = {}) {
    GameState& state = GameState::instance();
    state.reset();
    state.selected_timeline = QStringLiteral("zhaolan");
    if (!state.init_character(QStringLiteral("hanmen"))) qFatal("no hanmen");
    state.rank_index = 3;
    state.keju_status = QStringLiteral("jinshi");
    test_support::govern(state, year, month);
    state.initialize_governance_city(1);
    state.action_points = state.monthly_action_points();
    state.month_cards = hand;
    state.month_cards_done = done;
    return state;
  }

  // A story card, four locked behind it and one already played.
  static QCborArray full_hand() {
    QCborArray hand;
    hand << card(R"({"type": "story", "id": "e1_1", "title": "初到蓬莱", "tag": "剧情事件"})")
         << card(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "疏浚沟渠", "tag": "政务"})")
         << card(R"({"type": "trade", "idx": 0, "id": "tc_buy_grain", "title": "采买官粮", "tag": "交易"})")
         << card(R"({"type": "visitor", "visitor_id": "v_langzhong", "title": "游方郎中", "tag": "街巷"})")
         << card(R"({"type": "court", "case_id": "cc_zhengshui", "title": "争水械斗", "tag": "衙门"})");
    return hand;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
  }
  void cleanup() {
    ui::anim::set_duration_scale(0.0);
    platform_.set_window_size({1600, 900});
    GameState::instance().reset();
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void a_full_hand_at_each_size_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop 1600x900") << QSize(1600, 900);
    QTest::newRow("desktop 1280x720") << QSize(1280, 720);
    QTest::newRow("phone portrait 720x1280") << QSize(720, 1280);
  }
  void a_full_hand_at_each_size() {
    QFETCH(QSize, size);
    platform_.set_window_size(size);
    governing(1, 10, full_hand(), {4});
    GameScreen screen;
    screen.resize(size);
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    QVERIFY(screen.scene().event_scroll->isHidden());
    QCOMPARE(overview->card_slots().size(), 5);
    QCOMPARE(lock_reasons(overview),
             (QStringList{"", "需先处置本月大事", "需先处置本月大事", "需先处置本月大事", "已处理"}));
    const bool portrait = size.height() > size.width();
    // A locked card is disabled on desktop; in phone portrait it stays pressable and looks locked.
    QCOMPARE(overview->card_slots().at(1)->button()->isEnabled(), portrait);
    QVERIFY(overview->card_slots().at(0)->button()->isEnabled());
    // Story first: its status is not shown in phone portrait, dimmed elsewhere.
    QCOMPARE(overview->card_slots().at(1)->button()->status_label != nullptr, !portrait);
    QCOMPARE(overview->card_slots().at(4)->button()->status_label->text(), QStringLiteral("已处理"));
    QCOMPARE(overview->card_slots().at(0)->button()->tag_label->text(), QStringLiteral("重要"));
    QCOMPARE(overview->card_slots().at(1)->size(), screen._get_month_card_size().toSize());
    QCOMPARE(overview->action_points_dots_label->text(), QStringLiteral("● ●"));
    // The city block second after the two hidden labels, the points row right above the cards.
    QVBoxLayout* column = screen.scene().governance_vbox->box();
    QCOMPARE(column->indexOf(screen.scene().city_stats_bar), 2);
    QCOMPARE(column->indexOf(screen.scene().action_points_row) + 1, column->indexOf(screen.scene().month_cards_container));
    QVERIFY(screen.scene().city_stats_bar->governance_merit_help_button);
    // The grain under the city block, the top bar and the left panel, from one tile.
    const QImage& tile = overview->grain_texture();
    QCOMPARE(screen.scene().city_stats_bar->style_box().texture_opacity, 0.72);
    QCOMPARE(screen.scene().top_bar->style_box().texture_opacity, 0.22);
    QCOMPARE(screen.scene().left_panel->style_box().texture_opacity, 0.3);
    QCOMPARE(screen.scene().top_bar->style_box().texture.cacheKey(), tile.cacheKey());
    QCOMPARE(overview->card_slots().at(0)->button()->grain_layer->alpha(), 0.42);
    QCOMPARE(overview->card_slots().at(1)->button()->grain_layer->alpha(), 0.28);
    // The "?" opens the assessment help, built at the press; a press on it closes it.
    QTest::mouseClick(screen.scene().city_stats_bar->governance_merit_help_button, Qt::LeftButton);
    auto* help = screen.findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME), Qt::FindDirectChildrenOnly);
    QVERIFY(help);
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QVERIFY(help->panel()->isVisible());
    QCOMPARE(help->title_label()->text(), QStringLiteral("政 绩 考 成"));
    QCOMPARE(help->body_label()->text(), screen._build_governance_merit_help_text());
    QVERIFY(help->body_label()->text().startsWith(QStringLiteral("本任终考定在昭澜三年腊月，距今尚有26个月。")));
    QVERIFY(screen.grab().save(
        QDir::temp().filePath(QStringLiteral("huantu_month_merit_help_%1x%2.png").arg(size.width()).arg(size.height()))));
    QTest::mouseClick(help->body_label(), Qt::LeftButton);
    QVERIFY(!screen.findChild<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME), Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents();
    QVERIFY(screen.grab().save(
        QDir::temp().filePath(QStringLiteral("huantu_month_overview_%1x%2.png").arg(size.width()).arg(size.height()))));
  }

  // A governance card: one point spent, the overview redrawn without a deal,
  // the toast listing the effects in the order the card writes them.
  void a_governance_card_spends_a_point_and_toasts() {
    QCborArray hand;
    hand << card(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "疏浚沟渠", "tag": "政务"})")
         << card(R"({"type": "court", "case_id": "cc_zhengshui", "title": "争水械斗", "tag": "衙门"})");
    GameState& state = governing(2, 4, hand);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    QCOMPARE(lock_reasons(overview), (QStringList{"", ""}));
    const QCborMap effects = state.get_month_card_event(0)[QStringLiteral("choices")][0][QStringLiteral("effects")].toMap();
    QStringList expected;
    for (auto it = effects.constBegin(); it != effects.constEnd(); ++it)
      if (rec::to_integer(it.value()) != 0)
        expected << present::format_effect_delta_text(it.key().toString(), rec::to_integer(it.value()));
    QVERIFY(expected.size() >= 2);
    QTest::mouseClick(overview->card_buttons().at(0), Qt::LeftButton);
    QCOMPARE(state.action_points, 1);
    QCOMPARE(state.month_cards_done, QList<int>{0});
    QVERIFY(screen.scene().event_scroll->isHidden());
    QCOMPARE(lock_reasons(overview), (QStringList{"已处理", ""}));
    QCOMPARE(toast_texts(screen), expected);
    QCOMPARE(overview->action_points_dots_label->text(), QStringLiteral("● ○"));
    // Placed over the centre panel one frame later; it rises and fades from there.
    ui::anim::set_duration_scale(1.0);
    ui::Frames::instance().tick(1.0 / 60);
    auto* toast = screen.findChild<QWidget*>(QStringLiteral("EffectsToast"), Qt::FindDirectChildrenOnly);
    QVERIFY(toast);
    const QPoint centre = screen.scene().center_panel->mapTo(&screen, screen.scene().center_panel->rect().center());
    QVERIFY(qAbs(toast->geometry().center().x() - centre.x()) <= 2);
    QCoreApplication::sendPostedEvents();
    for (MonthCardSlot* slot : overview->card_slots())
      QCOMPARE(ui::LookEffect::find(slot->button()) ? ui::LookEffect::find(slot->button())->opacity() : 1.0, 1.0);
    QVERIFY(screen.grab().save(QDir::temp().filePath(QStringLiteral("huantu_month_overview_toast.png"))));
    finish_animations(screen);
    QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("EffectsToast"), Qt::FindDirectChildrenOnly));
  }

  // While one card turns, presses on it and on the others are dropped; a
  // turn that ends after its hand was redrawn plays nothing.
  void one_press_at_a_time() {
    QCborArray hand;
    hand << card(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "疏浚沟渠", "tag": "政务"})")
         << card(R"({"type": "court", "case_id": "cc_zhengshui", "title": "争水械斗", "tag": "衙门"})");
    GameState& state = governing(2, 4, hand);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    ui::anim::set_duration_scale(1.0);
    QTest::mouseClick(overview->card_buttons().at(0), Qt::LeftButton);
    QVERIFY(ui::meta::get(overview->card_slots().at(0), QStringLiteral("press_animating")).toBool());
    QTest::mouseClick(overview->card_buttons().at(1), Qt::LeftButton);
    QTest::mouseClick(overview->card_buttons().at(0), Qt::LeftButton);
    QCOMPARE(state.action_points, 2);
    finish_animations(screen);
    QCOMPARE(state.month_cards_done, QList<int>{0});
    QCOMPARE(state.action_points, 1);
    QVERIFY(screen.scene().event_scroll->isHidden());

    // The court card turns; the overview is drawn again meanwhile: nothing opens.
    QTest::mouseClick(overview->card_buttons().at(1), Qt::LeftButton);
    screen._show_governance_overview(false);
    finish_animations(screen);
    QVERIFY(screen.scene().event_scroll->isHidden());
    QCOMPARE(state.month_cards_done, QList<int>{0});
    QCOMPARE(screen.governance_active_card_index(), -1);
  }

  // Presses dropped without a trace: right after a drag of the column, and
  // on a locked card that a phone leaves pressable.
  void presses_that_are_dropped_data() {
    QTest::addColumn<QString>("case_");
    QTest::newRow("within 250 ms of a drag") << "drag";
    QTest::newRow("a locked card in phone portrait") << "locked";
  }
  void presses_that_are_dropped() {
    QFETCH(QString, case_);
    const bool phone = case_ == QLatin1String("locked");
    if (phone) platform_.set_window_size({720, 1280});
    GameState& state = governing(1, 10, full_hand(), {4});
    state.action_points = 1;
    GameScreen screen;
    screen.resize(phone ? QSize(720, 1280) : QSize(1600, 900));
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    if (!phone)
      ui::meta::set(&screen, MonthOverviewView::DRAG_SUPPRESS_META(), Platform::instance().ticks_msec() + 250);
    const int index = phone ? 1 : 0;
    QVERIFY(overview->card_buttons().at(index)->isEnabled());
    QTest::mouseClick(overview->card_buttons().at(index), Qt::LeftButton);
    finish_animations(screen);
    QVERIFY(screen.scene().event_scroll->isHidden());
    QCOMPARE(screen.governance_active_card_index(), -1);
    QCOMPARE(state.action_points, 1);
    if (phone) return;
    // Once the deadline has passed the same press opens the story card.
    ui::meta::set(&screen, MonthOverviewView::DRAG_SUPPRESS_META(), Platform::instance().ticks_msec() - 1);
    QTest::mouseClick(overview->card_buttons().at(0), Qt::LeftButton);
    finish_animations(screen);
    QVERIFY(!screen.scene().event_scroll->isHidden());
    // The event carries the city block at the head of its column.
    QCOMPARE(screen.scene().city_stats_bar->parentWidget(), static_cast<QWidget*>(screen.scene().event_vbox));
  }

  // A card with choices opens its event; next completes it and the overview
  // comes back, the card played.
  void a_card_with_choices_opens_its_event() {
    QCborArray hand;
    hand << card(R"({"type": "court", "case_id": "cc_zhengshui", "title": "争水械斗", "tag": "衙门"})")
         << card(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "疏浚沟渠", "tag": "政务"})");
    GameState& state = governing(2, 4, hand);
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    QTest::mouseClick(overview->card_buttons().at(0), Qt::LeftButton);
    QVERIFY(!screen.scene().event_scroll->isHidden());
    QCOMPARE(screen.governance_active_card_index(), 0);
    QVERIFY(play_event_by_clicks(screen));
    QVERIFY(screen.scene().event_scroll->isHidden());
    QCOMPARE(screen.governance_active_card_index(), -1);
    QCOMPARE(state.month_cards_done, QList<int>{0});
    QCOMPARE(lock_reasons(overview).value(0), QStringLiteral("已处理"));
  }

  // The month moves on when its points are spent, or when nothing in its hand
  // can be played; then the next overview says why the month closed.
  void the_month_advances_data() {
    QTest::addColumn<bool>("stalled");
    QTest::newRow("the last point spent") << false;
    QTest::newRow("nothing playable") << true;
  }
  void the_month_advances() {
    QFETCH(bool, stalled);
    QCborArray hand;
    hand << card(R"({"type": "governance", "idx": 0, "id": "gc1", "title": "疏浚沟渠", "tag": "政务"})");
    GameState& state = governing(2, 4, hand);
    state.action_points = 1;
    if (stalled) state.city[QStringLiteral("yinliang")] = 0;  // the card costs silver
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    if (!stalled) {
      QCOMPARE(state.month, 4);
      QVERIFY(overview->month_notice_label->isHidden());
      QTest::mouseClick(overview->card_buttons().at(0), Qt::LeftButton);
      finish_animations(screen);
    }
    QCOMPARE(state.month, 5);
    QCOMPARE(state.action_points, state.monthly_action_points());
    QVERIFY(state.month_cards_done.isEmpty());
    QVERIFY(!overview->card_slots().isEmpty());
    QCOMPARE(overview->month_notice_label->isHidden(), !stalled);
    if (!stalled) return;
    QCOMPARE(overview->month_notice_label->text(), QStringLiteral("昭澜二年 · 四月：资源不足"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(screen.grab().save(QDir::temp().filePath(QStringLiteral("huantu_month_overview_stalled.png"))));
    // The first card played, the notice has said its piece.
    const int pick = first_playable(overview);
    QVERIFY(pick >= 0);
    QTest::mouseClick(overview->card_buttons().at(pick), Qt::LeftButton);
    finish_animations(screen);
    if (screen.scene().event_scroll->isHidden()) QVERIFY(overview->month_notice_label->isHidden());
  }

  // Twelve months of the first posting, played only by pressing the first
  // playable card (and, for a card with choices, its first open choice and next).
  void a_governance_year_by_clicks() {
    GameState& state = governing(1, 9);
    GameScreen screen;
    QSignalSpy endings(&screen, &GameScreen::game_ended);
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    finish_animations(screen);
    MonthOverviewView* overview = screen.scene().governance_scroll;
    int months = 0, presses = 0;
    int month = state.month;
    while (months < 12 && presses < 200) {
      QVERIFY2(endings.isEmpty(), "the run ended inside the year");
      ++presses;
      if (!screen.scene().event_scroll->isHidden()) {
        QVERIFY2(play_event_by_clicks(screen), qPrintable(QStringLiteral("stuck in %1").arg(screen.shown_title())));
      } else {
        const int pick = first_playable(overview);
        QVERIFY2(pick >= 0, qPrintable(QStringLiteral("no playable card in %1-%2").arg(state.year).arg(state.month)));
        QTest::mouseClick(overview->card_buttons().at(pick), Qt::LeftButton);
        finish_animations(screen);
      }
      if (state.month != month) {
        ++months;
        month = state.month;
      }
    }
    QCOMPARE(months, 12);
    QCOMPARE(state.year * 12 + state.month, 2 * 12 + 9);
  }
};

QTEST_MAIN(TestMonthOverview)
#include "test_month_overview.moc"
