// The choice step through the game screen's own widgets: the three choice
// cards, a press and its result with its chips in order, the next step, a
// lost roll, an ending, a month card that leads into the prison, the
// relocation between two acts, and a run played by clicks alone from the
// first event of 昭澜元年 into office.

#include <algorithm>
#include <QAbstractAnimation>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/act_transition_overlay.h"
#include "ui/elided_label.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/overlays/dice_overlay.h"
#include "screens/game/views/choice_card.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "phone_reading.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/meta.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

using Kind = present::ChoiceCardView::Kind;

namespace {

const QByteArray kBundle = R"j({
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "att_labels": {"shengjuan": "圣眷", "zhongguan": "中官", "qingyi": "清议", "shishen": "士绅", "minwang": "民望"},
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质"},
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_labels": {"nongsang": "农桑", "shangmao": "商贸", "baigong": "百工", "wenjiao": "文教", "chengfang": "城防"},
  "ranks": ["正七品·知县", "从五品·知州"],
  "events": [
    {"id": "e0", "title": "渡口夜雨", "narrative": "雨夜，渡口只剩一条船。", "choices": [
      {"title": "【读书(夜)】以灯为伴", "comment": "灯下苦读，一夜未眠。",
       "effects": {"tizhi": -2, "wentao": 3, "liumin": 4, "minwang": 2, "nongsang": 1}, "tags": ["清流", "欠账"]},
      {"title": "【夜渡】“冒雨过河”", "requireFn": "G.stats.wentao >= 40 && G.stats.wulue >= 40",
       "requireLabel": "文武俱佳", "comment": "平安过河。", "failComment": "船在河心打转。",
       "failCommentWulue": "你撑不住篙，船翻了。", "effects": {"wulue": 2}, "failEffects": {"tizhi": -4}},
      {"title": "【强渡】独力撑篙", "require": {"stat": "wulue", "value": 90}, "noDice": true},
      {"title": "【归隐】就此作罢", "endingKey": "end_a"}
    ]},
    {"id": "e1", "title": "次日", "choices": [{"title": "【行】上路"}]}
  ],
  "prison_events": [{"id": "p0", "title": "诏狱", "choices": [{"title": "【熬】忍"}]},
                    {"id": "p1", "choices": [{"title": "出", "exitPrison": true}]}],
  "endings": {"end_a": {"id": "end_a", "title": "归隐"}},
  "act_config": {"1": {"startYear": 1, "endYear": 3}, "2": {"title": "第二卷 · 风雨如晦", "sub": "局势骤变", "startYear": 4, "endYear": 6}},
  "city_by_act": {
    "1": {"name": "蓬莱县", "province": "山东", "juris": "县",
          "defaults": {"nongsang": 5, "shangmao": 3, "baigong": 2, "wenjiao": 3, "chengfang": 3,
                       "yinliang": 1200, "liangshi": 5000, "renkou_val": 30000, "liumin": 200, "bingyong": 100}},
    "2": {"name": "蒲州", "province": "山西", "juris": "州",
          "defaults": {"nongsang": 4, "shangmao": 3, "baigong": 2, "wenjiao": 3, "chengfang": 3,
                       "yinliang": 900, "liangshi": 3000, "renkou_val": 20000, "liumin": 300, "bingyong": 80}}
  },
  "act_transitions": {"2": {"rank": "从五品·知州", "title": "离任赴任", "from": "山东 · 蓬莱县", "to": "山西 · 蒲州",
    "narrative": "三年考满，吏部文书到县：擢你为蒲州知州。\n\n出登州，过济南，渡黄河。\n盐池在望。",
    "fallback_narrative": "三年期满，改你赴{current_city}任事。\n一路西行，麦地干裂。",
    "high_minwang": {"reward_item": "umbrella", "narrative": "离任那日，父老抬出一柄万民伞。\n你受了这柄伞，西渡黄河。",
                     "fallback_narrative": "父老抬出一柄万民伞，送你赴{current_city}。"}}},
  "item_defs": {"umbrella": {"name": "万民伞", "icon": "伞", "source": "蓬莱父老所赠", "desc": "伞檐垂着百家布条。"}},
  "governance_cards": [{"id": "g_free", "title": "巡街", "effects": {"minwang": 1}}],
  "court_cases": [{"id": "c1", "title": "争水", "choices": [{"title": "【断】秉公", "effects": {"wentao": 1}},
                                                          {"title": "【抗】顶撞上官", "enterPrison": true}]}]
})j";

QCborMap json_map(const QByteArray& text) { return QCborValue::fromJsonValue(QJsonDocument::fromJson(text).object()).toMap(); }

QStringList chip_texts(QWidget* container) {
  QStringList out;
  for (QObject* o : container->children())
    if (auto* l = qobject_cast<QLabel*>(o); l && !l->isHidden()) out << l->text();
  return out;
}

void finish_animations(QObject* node) {
  for (int round = 0; round < 20; ++round) {
    bool any = false;
    for (QAbstractAnimation* a : node->findChildren<QAbstractAnimation*>())
      if (!a->group() && a->state() == QAbstractAnimation::Running) any = true, a->setCurrentTime(a->totalDuration());
    QCoreApplication::processEvents();
    if (!any) return;
  }
}

// Plays whatever dice check or examination overlay is open by clicks: the
// first card, then 确认; the examination's first answer and its buttons.
void play_open_overlays(GameScreen& screen) {
  for (int step = 0; step < 40; ++step) {
    finish_animations(&screen);
    if (auto* dice = screen.findChild<overlays::DiceOverlay*>(QString::fromLatin1(overlays::DiceOverlay::NAME),
                                                             Qt::FindDirectChildrenOnly)) {
      auto* confirm = dice->findChild<ui::StyledButton*>(QStringLiteral("DiceConfirmButton"));
      if (confirm && confirm->isEnabled())
        QTest::mouseClick(confirm, Qt::LeftButton);
      else if (!dice->decks().isEmpty())
        QTest::mouseClick(dice->decks().first(), Qt::LeftButton);
      continue;
    }
    QWidget* exam = nullptr;
    for (const char* name : {DianshiController::STRATEGY_NAME, DianshiController::DICE_NAME, DianshiController::YIJIA_NAME})
      if (auto* w = screen.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) exam = w;
    if (!exam) return;
    QWidget* target = exam->findChild<QWidget*>(QStringLiteral("DianshiAnswerCard0"));
    if (target && !target->isVisibleTo(exam)) target = nullptr;
    for (const char* name : {"DianshiTopThreeButton", "DianshiConfirmButton", "DianshiRollButton"}) {
      if (target) break;
      auto* b = exam->findChild<ui::StyledButton*>(QString::fromLatin1(name));
      if (b && b->isEnabled()) target = b;
    }
    if (!target) return;
    QTest::mouseClick(target, Qt::LeftButton);
  }
}

}  // namespace

class TestChoicesAndResults : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};

  static void drain() {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::sendPostedEvents();
  }
  static GameState& story() {
    GameState& s = GameState::instance();
    s.reset();
    s.char_id = QStringLiteral("hanmen");
    s.selected_timeline = QStringLiteral("zhaolan");
    s.keju_status = QStringLiteral("jinshi");
    s.stats = json_map(R"j({"wentao": 60, "wulue": 30, "lizheng": 60, "tizhi": 60})j");
    s.attitudes = json_map(R"j({"shengjuan": 50, "zhongguan": 50, "qingyi": 50, "shishen": 50, "minwang": 50})j");
    s.current_event = 0;
    return s;
  }
  static GameState& governing(const QByteArray& hand) {
    GameState& s = story();
    s.year = 2;
    s.month = 5;
    s.initialize_governance_city(1);
    s.action_points = s.monthly_action_points();
    s.month_cards = QCborValue::fromJsonValue(QJsonDocument::fromJson(hand).array()).toArray();
    return s;
  }
  static ChoiceCard* card(GameScreen& screen, int index) {
    for (ChoiceCard* c : screen.scene().choices_container->cards())
      if (c->view().index == index) return c;
    return nullptr;
  }
  static void shot(GameScreen& screen, const QString& name) {
    for (int i = 0; i < 4; ++i) drain();  // layouts that grow settle over a few rounds
    screen.repaint();
    const QString path = QDir::temp().filePath(name);
    QVERIFY(screen.grab().save(path));
    qInfo().noquote() << "picture:" << path;
  }
  // Each label of the upright attitude strip that is cut, or that reaches
  // the separator drawn between its cell and the next (or the card's edge).
  static QStringList crowded_attitude_labels(QWidget* card) {
    QStringList out;
    const QList<QWidget*> boxes = card->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^AttitudeBox_")));
    const int n = int(boxes.size());
    const double inner = card->width() - 20.0;
    constexpr double gap = 4.0;  // the hairline's half width and a little air
    for (QWidget* box : boxes) {
      const int i = int(std::count_if(boxes.cbegin(), boxes.cend(), [&](QWidget* b) { return b->x() < box->x(); }));
      const double left = 10.0 + inner * i / n + (i > 0 ? gap : 0.0);
      const double right = 10.0 + inner * (i + 1) / n - (i + 1 < n ? gap : 0.0);
      for (QLabel* l : box->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(card) || l->text().isEmpty()) continue;
        const QRect r(l->mapTo(card, QPoint(0, 0)), l->size());
        const QFontMetrics fm(l->font());
        const bool cut = l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                                       : l->width() < fm.horizontalAdvance(l->text()) || l->height() < fm.height();
        if (cut || r.left() < left || r.right() + 1 > right)
          out << QStringLiteral("%1 %2 at %3..%4 in %5..%6%7")
                     .arg(box->objectName(), l->text()).arg(r.left()).arg(r.right() + 1)
                     .arg(left).arg(right).arg(cut ? QStringLiteral(" cut") : QString());
      }
    }
    return out;
  }
  void size_to(GameScreen& screen, QSize size) {
    platform_.set_window_size(size);
    screen.resize(size);
    screen.show();
    drain();
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    SaveManager::instance().start_up();
  }
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    Rng::instance().clear_script();
    platform_.set_window_size({1600, 900});
  }
  void cleanup() {
    Rng::instance().clear_script();
    GameState::instance().reset();
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // The event's four choices as an open, a risky and a locked card (and one
  // more open); a press gives the result with its chips good first, each group
  // in the order the effects are written; next moves the story on.
  void a_choice_from_press_to_next() {
    story();
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    GameScene& s = screen.scene();
    QCOMPARE(s.choices_container->cards().size(), 4);
    QCOMPARE(card(screen, 0)->view().kind, Kind::Open);
    QCOMPARE(card(screen, 1)->view().kind, Kind::Risky);
    QCOMPARE(card(screen, 2)->view().kind, Kind::Locked);
    QVERIFY(!card(screen, 2)->button());
    QVERIFY(card(screen, 1)->dice_button());
    QCOMPARE(card(screen, 1)->dice_button()->text(), QStringLiteral("勉力一试"));
    QCOMPARE(card(screen, 2)->last_row_label()->text(), QStringLiteral("需要 武略 ≥ 90"));
    // Open and risky cards cast a soft shadow; a locked one lies flat.
    for (int i : {0, 1, 2}) {
      const ui::StyleBox back = card(screen, i)->background_box();
      QCOMPARE(back.shadow_size, i == 2 ? 0 : 8);
      if (i != 2) QVERIFY(qAbs(back.shadow_color.alphaF() - 0.24) < 0.01 && back.shadow_color.rgb() == qRgb(0, 0, 0));
    }
    const QLabel* tag = card(screen, 0)->findChild<QLabel*>(QStringLiteral("ChoiceTitleTagLabel"));
    QVERIFY(tag);
    QCOMPARE(tag->text(), QStringLiteral("读书·夜"));
    shot(screen, QStringLiteral("huantu_choices_1600x900.png"));
    // Outside governance the bar shows the turn, also after a layout pass.
    screen._apply_responsive_layout();
    QVERIFY(s.topbar_turn->isVisible());
    QCOMPARE(s.topbar_turn->text(), QStringLiteral("昭澜元年"));

    const int turn = GameState::instance().turn;
    QTest::mouseClick(card(screen, 0)->button(), Qt::LeftButton);
    QVERIFY(!s.result_panel->isHidden());
    QCOMPARE(s.result_title->text(), QStringLiteral("结 算"));
    QCOMPARE(chip_texts(s.result_changes_container),
             (QStringList{QStringLiteral("文韬 +3"), QStringLiteral("民望 +2"), QStringLiteral("农桑 Lv. +1"),
                          QStringLiteral("体质 -2"), QStringLiteral("流民 +4")}));
    QCOMPARE(s.result_comment->text(), QStringLiteral("灯下苦读，一夜未眠。"));
    QCOMPARE(chip_texts(s.result_tags_container), QStringList{QStringLiteral("清流")});
    QWidget* row = s.result_panel->dynamic_chosen_choice_row();
    QVERIFY(row);
    QVERIFY(row->objectName().startsWith(QStringLiteral("DynamicChosenChoiceRow_")));
    QVERIFY(s.chosen_choice_title->isHidden());
    QCOMPARE(s.choices_container->cards().size(), 0);
    shot(screen, QStringLiteral("huantu_result_1600x900.png"));
    // The chips and the tags stand centred in the settlement card.
    for (QWidget* row : {static_cast<QWidget*>(s.result_changes_container), static_cast<QWidget*>(s.result_tags_container)}) {
      int left = row->width(), right = 0;
      for (QLabel* chip : row->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!chip->isHidden()) left = qMin(left, chip->x()), right = qMax(right, chip->geometry().right() + 1);
      QVERIFY2(right > 0 && qAbs(left - (row->width() - right)) <= 1, qPrintable(row->objectName()));
    }

    // While the result is shown no press is taken.
    screen._on_choice_selected(3);
    QCOMPARE(s.result_title->text(), QStringLiteral("结 算"));

    QTest::mouseClick(s.next_button, Qt::LeftButton);
    QVERIFY(GameState::instance().turn > turn);
    QCOMPARE(rec::str(screen.flow().shown().event, QStringLiteral("id")), QStringLiteral("e1"));
    QVERIFY(s.result_panel->isHidden());
    QVERIFY(!s.result_panel->dynamic_chosen_choice_row() || s.chosen_choice_title->isVisibleTo(s.result_panel));
  }

  // A change of layout mode (a phone turned upright) while the result is on
  // screen keeps the result: the choices are not offered a second time, and
  // next still steps on.
  void a_result_stays_through_a_layout_change() {
    story();
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    GameScene& s = screen.scene();
    QTest::mouseClick(card(screen, 0)->button(), Qt::LeftButton);
    QVERIFY(!s.result_panel->isHidden());
    size_to(screen, {720, 1280});
    screen._apply_responsive_layout();
    drain();
    QVERIFY(screen._is_mobile_portrait());
    QVERIFY(!s.result_panel->isHidden());
    QCOMPARE(s.choices_container->cards().size(), 0);
    QVERIFY(s.next_button->isEnabled());
    QTest::mouseClick(s.next_button, Qt::LeftButton);
    QCOMPARE(rec::str(screen.flow().shown().event, QStringLiteral("id")), QStringLiteral("e1"));
  }

  // Two frames after the result is built the next button is scrolled into
  // view with the gap below it; the view never shows more blank below it.
  // The shadow shows in the gap between two cards even on the event
  // column's near-black, where a faint soft edge would round away.
  void card_shadows_show_in_the_gap_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shadowed");
    QTest::newRow("open cards") << int(Kind::Open) << true;
    QTest::newRow("risky cards") << int(Kind::Risky) << true;
    QTest::newRow("locked cards lie flat") << int(Kind::Locked) << false;
  }
  void card_shadows_show_in_the_gap() {
    QFETCH(int, kind);
    QFETCH(bool, shadowed);
    const QColor column(13, 12, 10);
    QWidget backdrop;
    QPalette pal = backdrop.palette();
    pal.setColor(QPalette::Window, column);
    backdrop.setPalette(pal);
    backdrop.setAutoFillBackground(true);
    auto* list = new ChoiceListView(&backdrop);
    present::ChoiceCardView view;
    view.kind = Kind(kind);
    view.title = {QStringLiteral("读书"), QStringLiteral("以灯为伴")};
    view.lock_text = QStringLiteral("需要 武略 ≥ 90");
    view.risk_text = QStringLiteral("文武俱佳   ●●○○○");
    QList<present::ChoiceCardView> views{view, view};
    views[1].index = 1;
    list->set(views, false, 1);
    list->setGeometry(0, 0, 600, list->sizeHint().height());
    backdrop.resize(600, list->height());
    const QImage img = backdrop.grab().toImage();
    const int gap_top = list->cards().at(0)->geometry().bottom() + 1;
    const QColor below = img.pixelColor(300, gap_top);
    QCOMPARE(below.red() < column.red(), shadowed);
    QCOMPARE(img.pixelColor(300, list->cards().at(1)->y() - 1).red() < column.red(), shadowed);
  }

  // In a narrow column every wrapped line of a card's text and of the chosen
  // choice repeated over the result shows: each label is as tall as its text.
  void wrapped_choice_text_shows_every_line_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("result");
    QTest::newRow("open card title") << int(Kind::Open) << "ChoiceTitleLine" << false;
    QTest::newRow("open card upgrade") << int(Kind::Open) << "ChoiceUpgradeDesc" << false;
    QTest::newRow("risky card title") << int(Kind::Risky) << "ChoiceTitleLine" << false;
    QTest::newRow("risky card odds") << int(Kind::Risky) << "ChoiceCardNote" << false;
    QTest::newRow("locked card title") << int(Kind::Locked) << "ChoiceTitleLine" << false;
    QTest::newRow("chosen choice over the result") << int(Kind::Open) << "ChoiceTitleLine" << true;
  }
  void wrapped_choice_text_shows_every_line() {
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(bool, result);
    const QString long_text = QStringLiteral("夜雨不止，渡口的船家收了缆绳，你只得沿河岸寻一处能避雨的草棚，再作打算");
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    if (result) {
      auto* panel = new ResultPanelView(&host);
      present::ResultView view;
      view.title = QStringLiteral("结 算");
      view.chosen = {QStringLiteral("读书"), long_text};
      panel->set(view, true, 2);
      column->addWidget(panel);
    } else {
      auto* list = new ChoiceListView(&host);
      present::ChoiceCardView view;
      view.kind = Kind(kind);
      view.title = {QStringLiteral("读书"), long_text};
      view.upgrade_desc = long_text;
      view.lock_text = QStringLiteral("需要 武略 ≥ 90");
      view.risk_text = long_text;
      list->set({view}, true, 2);
      column->addWidget(list);
    }
    column->addStretch(1);
    const int width = 320;
    host.resize(width, qMax(host.heightForWidth(width), host.minimumSizeHint().height()) + 200);
    host.show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const auto* l = host.findChild<QLabel*>(label);
    QVERIFY(l);
    QVERIFY(l->width() > 0 && l->width() <= width);
    const int lines = QFontMetrics(l->font()).horizontalAdvance(l->text()) / l->width();
    QVERIFY2(lines >= 2, "the text must wrap at this width");
    const QString picture =
        QDir::temp().filePath(QStringLiteral("huantu_wrapped_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    QVERIFY(host.grab().save(picture));
    QVERIFY2(l->height() >= l->heightForWidth(l->width()),
             qPrintable(QStringLiteral("%1 high for %2").arg(l->height()).arg(l->heightForWidth(l->width()))));
  }

  void the_next_button_is_brought_into_view() {
    story();
    GameScreen screen;
    size_to(screen, {1600, 420});
    screen.start_game();
    GameScene& s = screen.scene();
    QTest::mouseClick(card(screen, 0)->button(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    QScrollBar* bar = s.event_scroll->verticalScrollBar();
    const auto bottom = [&] { return s.next_button->mapTo(s.event_scroll->viewport(), QPoint(0, s.next_button->height())).y(); };
    const int view_h = s.event_scroll->viewport()->height();
    QVERIFY2(bottom() > view_h, "the fixture's result must reach below the view for this test to say anything");
    ui::Frames::instance().tick(1.0 / 60);
    QCOMPARE(bar->value(), 0);  // one frame: not yet
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
    QVERIFY(bar->value() > 0);
    QVERIFY2(qAbs(bottom() - (view_h - int(GameScreen::EVENT_RESULT_BUTTON_BOTTOM_GAP))) <= 1 || bar->value() == bar->maximum(),
             qPrintable(QStringLiteral("bottom %1 of %2").arg(bottom()).arg(view_h)));
    // At the end of the column the per-frame clamp keeps the button in view.
    bar->setValue(bar->maximum());
    screen._clamp_event_result_scroll_bottom();
    QVERIFY(bottom() <= view_h);
  }

  // A risky card hands over to the roll; one die of two misses, so the
  // heading reads the failure and the comment the missed stat's own text.
  void a_lost_roll_reads_the_missed_stat() {
    story().stats[QStringLiteral("wulue")] = 39;
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    QCOMPARE(card(screen, 1)->view().kind, Kind::Risky);
    // The first die meets 文韬, the second misses 武略.
    Rng::instance().set_script({0.99, 0.0});
    QTest::mouseClick(card(screen, 1)->button(), Qt::LeftButton);
    GameScene& s = screen.scene();
    // The press hands the choice to the dice check; nothing is resolved yet.
    QVERIFY(s.result_panel->isHidden());
    QVERIFY(screen._choice_in_progress());
    QVERIFY(!card(screen, 0)->button()->isEnabled());
    play_open_overlays(screen);
    QVERIFY(!s.result_panel->isHidden());
    QCOMPARE(s.result_title->text(), QStringLiteral("铩 羽 而 归"));
    QCOMPARE(s.result_comment->text(), QStringLiteral("你撑不住篙，船翻了。"));
    QCOMPARE(chip_texts(s.result_changes_container), QStringList{QStringLiteral("体质 -4")});
  }

  // A press within the suppress window after a drag of the event view is
  // dropped; the same press later is taken.
  void a_press_just_after_a_drag_is_dropped() {
    story();
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    platform_.set_manual_clock(true);
    ui::meta::set(&screen, QString::fromLatin1(GameScreen::EVENT_SCROLL_SUPPRESS_KEY),
                  Platform::instance().ticks_msec() + 250);
    screen._on_choice_selected(0);
    QVERIFY(screen.scene().result_panel->isHidden());
    QVERIFY(card(screen, 0)->button()->isEnabled());
    platform_.advance_clock(251);
    screen._on_choice_selected(0);
    platform_.set_manual_clock(false);
    QVERIFY(!screen.scene().result_panel->isHidden());
  }

  // An ending key hands the run over once, however often it is pressed again.
  void an_ending_is_handed_over_once() {
    story();
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    QSignalSpy ended(&screen, &GameScreen::game_ended);
    ui::StyledButton* end = card(screen, 3)->button();
    QTest::mouseClick(end, Qt::LeftButton);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(rec::str(ended.first().first().value<QCborMap>(), QStringLiteral("id")), QStringLiteral("end_a"));
    QVERIFY(screen._choice_in_progress());
    screen._on_choice_selected(3);
    screen._on_choice_selected(0);
    screen._on_next_pressed();
    QCOMPARE(ended.size(), 1);
    QVERIFY(screen.scene().result_panel->isHidden());
  }

  // A court case whose choice imprisons: one press of next shows the prison's
  // first event, and the card is done.
  void a_month_card_into_the_prison() {
    GameState& state = governing(R"([{"type": "court", "case_id": "c1", "title": "争水", "tag": "衙门"},
                                      {"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"}])");
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    GameScene& s = screen.scene();
    QVERIFY(s.event_scroll->isHidden());
    QTest::mouseClick(s.governance_scroll->card_buttons().at(0), Qt::LeftButton);
    QCOMPARE(screen.governance_active_card_index(), 0);
    QTest::mouseClick(card(screen, 1)->button(), Qt::LeftButton);
    QVERIFY(!s.result_panel->isHidden());
    QTest::mouseClick(s.next_button, Qt::LeftButton);
    QCOMPARE(rec::str(screen.flow().shown().event, QStringLiteral("id")), QStringLiteral("p0"));
    QVERIFY(state.in_prison);
    QCOMPARE(state.prison_index, 0);
    QCOMPARE(state.month_cards_done, QList<int>{0});
    QVERIFY(!s.event_scroll->isHidden());
  }

  void the_relocation_data() {
    QTest::addColumn<bool>("high");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("the rank it was written for")
        << false << 1 << QStringList{"三年考满，吏部文书到县：擢你为蒲州知州。", "出登州，过济南，渡黄河。", "盐池在望。"};
    QTest::newRow("high favour: the reward")
        << true << 1 << QStringList{"离任那日，父老抬出一柄万民伞。", "你受了这柄伞，西渡黄河。"};
    QTest::newRow("another rank, high favour") << true << 0 << QStringList{"父老抬出一柄万民伞，送你赴蒲州。"};
  }
  // The overview plays a pending relocation first: its route, paragraphs and
  // the reward only with high favour; 赴 任 leads to the month's overview.
  void the_relocation() {
    QFETCH(bool, high);
    QFETCH(int, rank);
    QFETCH(QStringList, paragraphs);
    GameState& state = governing(R"([{"type": "governance", "idx": 0, "id": "g_free", "title": "巡街", "tag": "政务"}])");
    state.initialize_governance_city(2);
    state.rank_index = rank;
    QCborMap pending;
    pending[QStringLiteral("act")] = QStringLiteral("2");
    pending[QStringLiteral("high_minwang")] = high;
    pending[QStringLiteral("from_str")] = QStringLiteral("山东 · 蓬莱县");
    pending[QStringLiteral("old_city_name")] = QStringLiteral("蓬莱县");
    state.set_marker(QStringLiteral("pending_act_transition"), pending);

    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    ActTransitionOverlay* overlay = screen.act_transition_overlay();
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->route_label->text(), QStringLiteral("山东 · 蓬莱县  ->  山西 · 蒲州"));
    QStringList shown;
    for (ui::ElidedLabel* l : overlay->paragraph_labels) shown << l->text();
    QCOMPARE(shown, paragraphs);
    // Set narrow enough to wrap, a paragraph keeps 3 px between its lines (10 on phones, below).
    const auto line_gap = [](const ui::ElidedLabel* l) {
      const int lines = int(l->lines_for_width(60).size());
      return lines < 2 ? -1 : (l->heightForWidth(60) - lines * QFontMetrics(l->font()).lineSpacing()) / (lines - 1);
    };
    QCOMPARE(line_gap(overlay->paragraph_labels.first()), 3);
    QCOMPARE(overlay->reward_panel != nullptr, high);
    if (high) {
      const QLabel* name = overlay->reward_panel->findChild<QLabel*>(QStringLiteral("ActTransitionRewardName"));
      QCOMPARE(name->text(), QStringLiteral("伞 万民伞"));
      if (rank == 1) {
        shot(screen, QStringLiteral("huantu_relocation_1600x900.png"));
        size_to(screen, {720, 1280});
        // The phone lays the scene out afresh.
        state.set_marker(QStringLiteral("pending_act_transition"), pending);
        QVERIFY(screen._consume_pending_act_transition() == pending);
        QVERIFY(screen._consume_pending_act_transition().isEmpty());
        screen._show_act_transition_narrative(pending, [&screen] { screen._show_governance_overview(); });
        shot(screen, QStringLiteral("huantu_relocation_720x1280.png"));
        QCOMPARE(line_gap(screen.act_transition_overlay()->paragraph_labels.first()), 10);
        size_to(screen, {1600, 900});
        overlay = screen.act_transition_overlay();
      }
    }
    // The pending entry was taken once.
    QVERIFY(state.get_marker(QStringLiteral("pending_act_transition")).toMap().isEmpty());
    QTest::mouseClick(overlay->depart_button, Qt::LeftButton);
    drain();
    QVERIFY(!screen.act_transition_overlay());
    QVERIFY(screen.scene().event_scroll->isHidden());
    QCOMPARE(screen.governance_active_card_index(), -1);
    QVERIFY(screen.flow().shown().is(TurnStep::Kind::Hand));
  }

  // The choice list and the result in the phone's portrait.
  void portrait_pictures() {
    story().stats[QStringLiteral("wulue")] = 39;
    GameScreen screen;
    size_to(screen, {720, 1280});
    screen.start_game();
    QVERIFY(screen._is_mobile_portrait());
    QCOMPARE(card(screen, 1)->view().kind, Kind::Risky);
    QVERIFY(card(screen, 0)->minimumHeight() >= 124);
    // The cards are read past the ▾, under the attitude strip; the strip's
    // nested boxes take a few rounds of layout requests to settle.
    test_support::read_narrative_to_end(screen);
    screen._try_continue_from_mobile_reading_tap();
    for (int i = 0; i < 8; ++i) drain();
    shot(screen, QStringLiteral("huantu_choices_720x1280.png"));
    QCOMPARE(screen.mobile_event_phase, QStringLiteral("choice"));
    GameScene& s = screen.scene();
    QVERIFY(s.attitudes_section->isVisible());
    // The strip is given its whole height, so the title below it overlaps nothing.
    QWidget* strip = s.event_vbox->findChild<QWidget*>(QStringLiteral("MobileJushiStatsMargin"));
    QVERIFY(strip && strip->isVisible());
    QVERIFY2(strip->height() >= strip->minimumSizeHint().height(),
             qPrintable(QStringLiteral("%1 high for %2").arg(strip->height()).arg(strip->minimumSizeHint().height())));
    QVERIFY(strip->geometry().bottom() < s.event_scroll->title_group->geometry().top());
    // The floored fonts still leave every cell's texts whole and apart from
    // the separators on either side.
    QWidget* attitudes = strip->findChild<QWidget*>(QStringLiteral("CompactAttitudesUnifiedCard"));
    QVERIFY(attitudes);
    QCOMPARE(attitudes->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^AttitudeBox_"))).size(), 5);
    QCOMPARE(crowded_attitude_labels(attitudes).join(QLatin1Char('|')), QString());
    // Nothing makes the column wider than the view: the cards keep their right edge.
    QVERIFY2(s.event_vbox->width() <= s.event_scroll->viewport()->width(),
             qPrintable(QStringLiteral("%1 in %2").arg(s.event_vbox->width()).arg(s.event_scroll->viewport()->width())));
    for (int i : {0, 1, 2}) QVERIFY2(card(screen, i)->isVisible(), qPrintable(QString::number(i)));
    // The locked card lies further down the column.
    s.event_scroll->ensureWidgetVisible(card(screen, 2), 0, 0);
    shot(screen, QStringLiteral("huantu_choices_locked_720x1280.png"));
    QVERIFY(s.event_scroll->viewport()->rect().contains(
        QRect(card(screen, 2)->mapTo(s.event_scroll->viewport(), QPoint(0, 0)), card(screen, 2)->size())));
    QTest::mouseClick(card(screen, 0)->button(), Qt::LeftButton);
    shot(screen, QStringLiteral("huantu_result_720x1280.png"));
  }

  // From the first event of 昭澜元年, pressing the first card that can be
  // pressed and next, until the first governance month is on screen.
  // Only the screen's own buttons move the run.
  void clicks_alone_from_the_first_event_into_office() {
    QVERIFY(test_support::load_real_bundle());
    Rng::instance().seed(20261231);
    GameState& state = GameState::instance();
    state.reset();
    state.selected_timeline = QStringLiteral("zhaolan");
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    GameScreen screen;
    size_to(screen, {1600, 900});
    screen.start_game();
    GameScene& s = screen.scene();
    QSignalSpy ended(&screen, &GameScreen::game_ended);
    int presses = 0;
    const auto in_office = [&] { return state.is_governance_mode() && !screen._choice_in_progress(); };
    for (; presses < 400 && !in_office() && ended.isEmpty(); ++presses) {
      if (!s.result_panel->isHidden()) {
        QTest::mouseClick(s.next_button, Qt::LeftButton);
        continue;
      }
      // The first card that can be pressed and does not end the run there
      // (the capital's posts are endings of their own).
      const QCborArray choices = rec::list(screen.flow().shown().event, QStringLiteral("choices"));
      ui::StyledButton* pick = nullptr;
      for (ChoiceCard* c : s.choices_container->cards()) {
        const QCborMap ch = choices.at(c->view().index).toMap();
        if (!c->button() || ch.contains(QStringLiteral("endingKey")) || ch.contains(QStringLiteral("triggerEnding")))
          continue;
        pick = c->button();
        break;
      }
      QVERIFY2(pick, qPrintable(rec::str(screen.flow().shown().event, QStringLiteral("id"))));
      QTest::mouseClick(pick, Qt::LeftButton);
      play_open_overlays(screen);
    }
    if (!ended.isEmpty())
      QFAIL(qPrintable(QStringLiteral("the run ended before office: %1 after %2 presses at %3")
                           .arg(rec::str(ended.first().first().value<QCborMap>(), QStringLiteral("id")))
                           .arg(presses)
                           .arg(rec::str(screen.flow().shown().event, QStringLiteral("id")))));
    QVERIFY2(in_office(), qPrintable(QStringLiteral("not in office after %1 presses").arg(presses)));
    drain();
    QVERIFY(s.event_scroll->isHidden() || screen.governance_active_card_index() >= 0);
    QVERIFY(screen.flow().shown().is(TurnStep::Kind::Hand) || screen.flow().shown().is(TurnStep::Kind::Event));
    QVERIFY(!state.get_current_city_name().isEmpty());
  }
};

QTEST_MAIN(TestChoicesAndResults)
#include "test_choices_and_results.moc"
