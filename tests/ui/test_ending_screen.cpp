// The ending screen: the chips under an ending, the three views and their
// buttons, the charm reward, the placeholders of the ending's texts, presses
// after a touch drag, the page sizes, and pictures of it at two sizes.

#include <QCborArray>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/ending/ending_screen.h"
#include "screens/ending/ending_view.h"
#include "ui/node_path.h"
#include "layout_rows.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/elided_label.h"
#include "ui/frames.h"
#include "ui/meta.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/styled_button.h"
#include "ui_events.h"

namespace {

// Leaves the comment and badge keys out altogether when their arguments are empty, so a test can
// show a record that lacks them: with no badge the screen falls back to "终 局", and with no comment
// it hides the comment block. The narrative carries a placeholder on purpose, so these records
// also pass through the filling of texts.
QCborMap ending_record(const QString& id, const QString& title, const QString& comment = {},
                       const QString& badge = {}) {
  QCborMap e;
  e[QStringLiteral("id")] = id;
  e[QStringLiteral("title")] = title;
  e[QStringLiteral("emotion")] = QStringLiteral("一声长叹");
  e[QStringLiteral("narrative")] = QStringLiteral("你在{current_city}终老。");
  if (!comment.isEmpty()) e[QStringLiteral("comment")] = comment;
  if (!badge.isEmpty()) e[QStringLiteral("badge")] = badge;
  return e;
}

// Searches all depths below the screen, first for an elided label and then for a plain one. A name
// that is not found gives "<missing>" instead of a null pointer, so the comparison fails with a
// readable message and the test does not crash.
QString text_of(QWidget* screen, const char* name) {
  if (auto* l = screen->findChild<ui::ElidedLabel*>(name)) return l->text();
  if (auto* l = screen->findChild<QLabel*>(name)) return l->text();
  return QStringLiteral("<missing>");
}

// Asks isHidden() and not isVisible(), because isVisible() also depends on every ancestor being on
// display. The answer covers the widget's own flag only, so a hidden parent is not noticed. A name
// that does not exist counts as not shown.
bool shown(QWidget* screen, const char* name) {
  QWidget* w = screen->findChild<QWidget*>(name);
  return w && !w->isHidden();
}

}  // namespace

// Drives a real EndingScreen against the process-wide GameState, GameData and SaveManager, with a
// fake platform and a clock moved by hand. A typical test sets up the run, calls make(), calls
// show_ending() or show_biography(), and ticks one frame before it looks at the widgets, since
// part of the content arrives on the next frame. cleanup() puts the shared state back between
// tests, so a test may change the run and the saves freely but has to restore what it changes in
// GameData.
class TestEndingScreen : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  // Declared after platform_, so it is destroyed first and the platform is still there while the
  // screen goes down.
  std::unique_ptr<EndingScreen> screen_;

  // The reference is good until the next make() or cleanup(). A second call builds the new screen
  // before the old one is destroyed, so widget pointers taken from the earlier screen must not be
  // used afterwards.
  EndingScreen& make(QSize size = {1600, 900}) {
    screen_ = std::make_unique<EndingScreen>();
    test_support::size_to(platform_, *screen_, size.width(), size.height());
    return *screen_;
  }
  // Frames are in manual mode, so nothing that waits for a frame happens until this is called. One
  // call is one step of 1/60 second.
  static void next_frame() { ui::Frames::instance().tick(1.0 / 60.0); }
  static ui::StyledButton* button(EndingScreen& s, const char* name) { return s.findChild<ui::StyledButton*>(name); }

  // A hanmen run with every kind of chip: a stat the chips leave out, an
  // attitude at 0, repeated, aliased and hidden tags.
  static void chip_run() {
    GameState& state = GameState::instance();
    // A failing QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test runs on. The character comes first because the lines below replace the values of the
    // fresh run.
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.stats = QCborMap{{QStringLiteral("wentao"), 61}, {QStringLiteral("wulue"), 12}, {QStringLiteral("lizheng"), 40},
                           {QStringLiteral("tizhi"), 33}};
    state.attitudes = QCborMap{{QStringLiteral("shengjuan"), 50}, {QStringLiteral("zhongguan"), 0},
                               {QStringLiteral("qingyi"), 70}, {QStringLiteral("shishen"), 20},
                               {QStringLiteral("minwang"), 90}};
    state.private_silver = 320;
    state.tags = {QStringLiteral("清流"), QStringLiteral("务实"), QStringLiteral("欠账"), QStringLiteral("清流"),
                  QStringLiteral("实务"), QStringLiteral("清流"), QStringLiteral("北靖封侯待决"),
                  QStringLiteral("得罪士绅")};
  }

 private Q_SLOTS:
  // Order matters: the data folder is set before the platform is registered, and both are done
  // before the save manager starts. The bundle has to be loaded because many tests fetch endings
  // from GameData by id. Manual frames and a duration scale of 0 keep the results independent of
  // real time.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    QVERIFY(test_support::load_real_bundle());
    SaveManager::instance().start_up();
  }
  // Runs after every test and every data row. The screen goes first, so it is not alive while the
  // run under it is reset. The save folder is then emptied, made again and the manager restarted;
  // without that the six charms left by the "five held" row would still be there when the next row
  // starts counting from none.
  void cleanup() {
    screen_.reset();
    GameState::instance().reset();
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path() + "/saves");
    SaveManager::instance().start_up();
  }
  // The registered pointer refers to a member of this object, so it is cleared before the object
  // is destroyed.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void the_nodes_the_scene_names() {
    // No ending is shown here, so these nodes have to exist from construction on.
    EndingScreen& s = make();
    for (const char* path : {"Background", "BgTexture", "GradientContainer", "GradientContainer/EndingBlackGradient", "Page"})
      QVERIFY2(ui::node_at(&s, QString::fromLatin1(path)), path);
    const QStringList column = {"EndingBadge", "EndingTitle", "EndingEmotion", "HeaderBodyGap", "EndingNarrative",
                                "CommentGapTop", "EndingCommentLabel", "EndingComment", "CommentGapBottom", "StatsTitle",
                                "StatsContainer", "TagsTitle", "TagsContainer", "ActionButtons"};
    QWidget* col = ui::node_at(&s, QStringLiteral("Page/Column"));
    QVERIFY(col);
    // In this order, top to bottom.
    int last_y = -1;
    for (const QString& name : column) {
      QWidget* w = ui::child_node(col, name);
      QVERIFY2(w, qPrintable(name));
      // Equal positions are allowed, so this proves that no node lies above the one before it, not
      // that they are all apart. Starting from -1 lets the first node sit at 0.
      QVERIFY2(w->y() >= last_y, qPrintable(name));
      last_y = w->y();
    }
    for (const char* b : {"BiographyButton", "PlayAgainButton"})
      QVERIFY2(ui::node_at(&s, QStringLiteral("Page/Column/ActionButtons/") + QLatin1String(b)), b);
  }

  // Stats in order without private silver and renmai, attitudes with the one
  // at 0 in alert, silver last; tags counted by normalised name, hidden and
  // internal ones left out.
  void chips_follow_the_run() {
    chip_run();
    GameData& data = GameData::instance();
    const QStringList saved_keys = data.STAT_KEYS;
    // Adds the two keys the chips must skip, and gives both a stat value of 9 below. If the filter
    // broke, extra chips would turn up; the silver chip must read 320, from the private_silver
    // field, and not 9 from the stats map.
    data.STAT_KEYS = saved_keys + QStringList{QStringLiteral("private_silver"), QStringLiteral("renmai")};
    GameState::instance().stats[QStringLiteral("renmai")] = 9;
    GameState::instance().stats[QStringLiteral("private_silver")] = 9;
    const QList<ending_view::Chip> stats = ending_view::stat_chips(GameState::instance(), data);
    // Put back before the first check, because a failing QCOMPARE returns at once and would leave
    // the longer key list in the shared GameData for later tests.
    data.STAT_KEYS = saved_keys;
    QStringList texts;
    QList<bool> alerts;
    for (const auto& c : stats) texts << c.text, alerts << c.alert;
    QCOMPARE(texts, (QStringList{"文韬 61", "武略 12", "理政 40", "体质 33", "圣眷 50", "中官 0", "清议 70", "士绅 20",
                                 "民望 90", "私银 320"}));
    QCOMPARE(alerts.count(true), 1);
    // Four stats take indexes 0 to 3 and 圣眷 takes 4, so index 5 is "中官 0". It is the only alert: a
    // low value such as "武略 12" does not raise one.
    QVERIFY(alerts[5]);

    EndingScreen& s = make();
    s.show_ending(ending_record(QStringLiteral("t_plain"), QStringLiteral("归田")));
    QVERIFY(s.tag_chip_texts().isEmpty());  // the chips come a frame later
    next_frame();
    QCOMPARE(s.stat_chip_texts().size(), 10);
    QCOMPARE(s.stat_chip_texts().last(), QStringLiteral("私银 320"));
    // Of the eight tags, 清流 occurs three times, 实务 is counted under 务实 to make two, and 得罪士绅
    // occurs once and so gets no count. 欠账 and 北靖封侯待决 are dropped.
    QCOMPARE(s.tag_chip_texts(), (QStringList{"清流 × 3", "务实 × 2", "得罪士绅"}));
    QVERIFY(shown(&s, "TagsTitle") && shown(&s, "TagsContainer"));
    // Chips keep one line and at least their kind's width.
    for (QLabel* chip : s.findChildren<QLabel*>(QStringLiteral("TagChip"))) {
      QVERIFY(chip->minimumWidth() >= 96);
      QVERIFY(!chip->wordWrap());
    }

    // A run without shown tags hides the tag row, also after one with tags.
    GameState::instance().tags = {QStringLiteral("欠账"), QStringLiteral("入宫")};
    s.show_ending(ending_record(QStringLiteral("t_plain"), QStringLiteral("归田")));
    next_frame();
    QVERIFY(s.tag_chip_texts().isEmpty());
    QVERIFY(!shown(&s, "TagsTitle") && !shown(&s, "TagsContainer"));
  }

  void chip_widths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("width");
    // The minimum is a floor, not a fixed size. "清流" needs no more than 96 and gets exactly that,
    // while the two stat texts outgrow theirs: 117 against 64, and 232 against 132.
    QTest::newRow("short stat, desktop") << "文韬 61" << 12 << 64 << 117;
    QTest::newRow("one tag, desktop") << "清流" << 12 << 96 << 96;
    QTest::newRow("phone stat") << "圣眷 50" << 32 << 132 << 232;
  }
  void chip_widths() {
    QFETCH(QString, text);
    QFETCH(int, font);
    QFETCH(int, min);
    QFETCH(int, width);
    QCOMPARE(ending_view::chip_width(text, font, min), width);
  }

  // The ending view: badge default, the comment block only with a comment,
  // "返回选择" for the three capital endings only.
  void ending_view_parts() {
    EndingScreen& s = make();
    s.show_ending(ending_record(QStringLiteral("t_plain"), QStringLiteral("归田")));
    next_frame();
    QCOMPARE(text_of(&s, "EndingBadge"), QStringLiteral("终 局"));
    QCOMPARE(text_of(&s, "EndingTitle"), QStringLiteral("归田"));
    QCOMPARE(text_of(&s, "EndingEmotion"), QStringLiteral("一声长叹"));
    for (const char* name : {"CommentGapTop", "EndingCommentLabel", "EndingComment", "CommentGapBottom"})
      QVERIFY2(!shown(&s, name), name);
    // The back button does not exist until an ending first needs it, so the pointer is null here.
    // Once made it is kept and only hidden, which is why the check further down asks isHidden()
    // instead.
    QVERIFY(!s.back_button);
    QVERIFY(!shown(&s, "BiographyButton"));

    // An id missing from the bundle would give an empty map here, not an error. Badge and title
    // are compared with the record itself, so the wording in the bundle can change without
    // breaking the test.
    const QCborMap capital = GameData::instance().endings.value(QStringLiteral("jingguan_ending_yijia")).toMap();
    s.show_ending(capital);
    next_frame();
    QVERIFY(s.back_button && !s.back_button->isHidden());
    QCOMPARE(s.back_button->text(), QStringLiteral("返回选择"));
    QCOMPARE(s.back_button->size(), QSize(200, 50));
    QCOMPARE(text_of(&s, "EndingBadge"), rec::str(capital, QStringLiteral("badge")));
    QVERIFY(shown(&s, "EndingComment") && shown(&s, "CommentGapTop"));
    QCOMPARE(text_of(&s, "EndingCommentLabel"), QStringLiteral("— 终局批语 —"));
    QSignalSpy back(&s, &EndingScreen::back_to_choices);
    QTest::mouseClick(s.back_button, Qt::LeftButton);
    // The press only emits the signal. Leaving the ending is up to whoever listens, so the screen
    // must still show its content afterwards.
    QCOMPARE(back.count(), 1);
    QVERIFY(shown(&s, "StatsContainer"));  // the view stays

    s.show_ending(ending_record(QStringLiteral("t_plain"), QStringLiteral("归田"), QStringLiteral("批语"), QStringLiteral("开局")));
    QVERIFY(s.back_button->isHidden());
    QCOMPARE(text_of(&s, "EndingBadge"), QStringLiteral("开局"));
  }

  // Biography and back; the biography button only shows in the biography view.
  void biography_view_and_back() {
    EndingScreen& s = make();
    const QCborMap capital = GameData::instance().endings.value(QStringLiteral("jingguan_ending_erjia")).toMap();
    s.show_ending(capital);
    next_frame();
    QSignalSpy asked(&s, &EndingScreen::biography_requested);
    s.show_biography(QStringLiteral("某年，生。\n某年，卒。"));
    // The flag changes at once, but the texts are read only after the frame below.
    QVERIFY(s.showing_biography);
    next_frame();
    QCOMPARE(text_of(&s, "EndingBadge"), QStringLiteral("生平小传"));
    QCOMPARE(text_of(&s, "EndingEmotion"), QStringLiteral("一生行迹"));
    QCOMPARE(text_of(&s, "EndingTitle"), rec::str(capital, QStringLiteral("title")));
    QCOMPARE(text_of(&s, "EndingNarrative"), QStringLiteral("某年，生。\n某年，卒。"));
    for (const char* name : {"EndingComment", "StatsTitle", "StatsContainer", "TagsContainer"}) QVERIFY2(!shown(&s, name), name);
    QVERIFY(s.stat_chip_texts().isEmpty());
    QVERIFY(s.back_button->isHidden());
    auto* bio = button(s, "BiographyButton");
    QVERIFY(!bio->isHidden());
    QCOMPARE(bio->text(), QStringLiteral("返回结局"));
    QTest::mouseClick(bio, Qt::LeftButton);
    // The same button can ask for a biography, but in this view it means "back": it returns to the
    // ending by itself and must not emit the request.
    QCOMPARE(asked.count(), 0);
    QVERIFY(!s.showing_biography);
    QVERIFY(bio->isHidden());
    // The button is hidden straight after the press, while the ending's badge and chips are
    // checked only after another frame, as with a new show_ending().
    next_frame();
    QCOMPARE(text_of(&s, "EndingBadge"), rec::str(capital, QStringLiteral("badge")));
    QVERIFY(!s.back_button->isHidden());
    QVERIFY(!s.stat_chip_texts().isEmpty());
  }

  // A biography that arrives before the ending's frame has passed keeps its
  // view: the ending's late chips never land in it.
  void a_late_ending_step_does_not_spill_into_the_biography() {
    chip_run();
    EndingScreen& s = make();
    s.show_ending(ending_record(QStringLiteral("t_plain"), QStringLiteral("归田"), QStringLiteral("批语")));
    // No frame passes between the two calls, so the ending's pending step is still due when the
    // tick comes. That step must notice that the view has changed and do nothing.
    s.show_biography(QStringLiteral("生平"));
    next_frame();
    QVERIFY(s.stat_chip_texts().isEmpty());
    QVERIFY(!shown(&s, "EndingComment"));
  }

  // The charm: five held gives the sixth and the holding line, and the next
  // press plays again; six held plays again at once.
  void reward_step_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("rewarded");
    QTest::newRow("five held") << 5 << true;
    QTest::newRow("six held") << 6 << false;
  }
  void reward_step() {
    QFETCH(int, held);
    QFETCH(bool, rewarded);
    QVERIFY(GameState::instance().init_character(QStringLiteral("hanmen")));
    const QCborMap ending = GameData::instance().endings.value(QStringLiteral("soldier_ending")).toMap();
    // Claims directly through the manager to reach the wanted count. Each claim must return a
    // non-empty reward, otherwise the row would start with fewer charms than it says.
    for (int i = 0; i < held; ++i) QVERIFY(!SaveManager::instance().claim_kuixing_reward_for_ending(ending).isEmpty());
    EndingScreen& s = make();
    s.show_ending(ending);
    next_frame();
    QSignalSpy again(&s, &EndingScreen::play_again);
    auto* play = button(s, "PlayAgainButton");
    QTest::mouseClick(play, Qt::LeftButton);
    // With six held there is nothing left to give: the first press emits play_again and the count
    // stays at 6.
    if (!rewarded) {
      QCOMPARE(again.count(), 1);
      QCOMPARE(SaveManager::instance().get_kuixing_fu_count(), 6);
      return;
    }
    // With five held the first press is used up by the reward view. The charm is already saved by
    // then, so the text below reads 6 / 6, the count after the gain.
    QCOMPARE(again.count(), 0);
    QVERIFY(s.showing_kuixing_reward);
    QCOMPARE(SaveManager::instance().get_kuixing_fu_count(), 6);
    QCOMPARE(text_of(&s, "EndingBadge"), QStringLiteral("获得道具"));
    QCOMPARE(text_of(&s, "EndingTitle"), QStringLiteral("魁星符"));
    QCOMPARE(text_of(&s, "EndingEmotion"), QStringLiteral("道具获得"));
    QCOMPARE(text_of(&s, "EndingNarrative"), ending_view::reward_narrative());
    QCOMPARE(text_of(&s, "EndingCommentLabel"), QStringLiteral("— 道具说明 —"));
    const QString desc = rec::str(rec::map(GameData::instance().ITEM_DEFS, QStringLiteral("kuixing_fu")), QStringLiteral("desc"));
    QCOMPARE(text_of(&s, "EndingComment"), desc + QStringLiteral("\n\n当前持有：6 / 6"));
    QVERIFY(!shown(&s, "StatsContainer") && !shown(&s, "StatsTitle"));
    QCOMPARE(play->text(), QStringLiteral("收下符箓"));
    // The biography button does nothing here.
    QSignalSpy bio(&s, &EndingScreen::biography_requested);
    QTest::mouseClick(play, Qt::LeftButton);
    // The second press leaves the reward view and must not claim again, so the count stays at 6.
    QCOMPARE(again.count(), 1);
    QCOMPARE(SaveManager::instance().get_kuixing_fu_count(), 6);
  }

  void reward_item_text_without_a_description() {
    QCborMap reward{{QStringLiteral("item_id"), QStringLiteral("kuixing_fu")}, {QStringLiteral("count"), 2},
                    {QStringLiteral("max_count"), 6}};
    QCOMPARE(ending_view::reward_item_text(QCborMap(), reward),
             QStringLiteral("可随身携带的魁星符箓，上面写的是「魁星点斗，独占鳌头」，挂在书袋床头等处皆可。\n"
                            "[效果：文韬 +1]\n\n当前持有：2 / 6"));
    // An empty reward counts as 0 held, with 6 as the maximum. The last ten characters are exactly
    // the holding line, so the description before it is not compared.
    QCOMPARE(ending_view::reward_item_text(QCborMap(), QCborMap()).right(10), QStringLiteral("当前持有：0 / 6"));
  }

  // Every text of the ending at any depth is filled; the caller's record is not touched.
  void placeholders_fill_every_text() {
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    // With this rank the office title comes out as 知县 and the jurisdiction as 县, which the checks
    // below rely on.
    state.rank_index = 9999;  // "未知"
    QCborMap ending = ending_record(QStringLiteral("t_plain"), QStringLiteral("{office_title}之终"));
    ending[QStringLiteral("narrative")] = QStringLiteral("{current_city}，{city_under}，{office_juris}。");
    // A text inside a list inside a map tests the depth of the filling, and the number 7 beside it
    // must come through unchanged.
    ending[QStringLiteral("extra")] = QCborMap{{QStringLiteral("lines"), QCborArray{QStringLiteral("{city_3}"), 7}}};
    EndingScreen& s = make();
    s.show_ending(ending);
    // No tick is needed: current_ending holds the filled copy as soon as show_ending() returns.
    QCOMPARE(rec::str(s.current_ending, QStringLiteral("title")), QStringLiteral("知县之终"));
    QCOMPARE(rec::str(s.current_ending, QStringLiteral("narrative")), QStringLiteral("蓬莱县，辖下各乡，县。"));
    const QCborArray lines = rec::list(rec::map(s.current_ending, QStringLiteral("extra")), QStringLiteral("lines"));
    QVERIFY(!lines.at(0).toString().contains(QLatin1Char('{')));
    QCOMPARE(lines.at(1).toInteger(), 7);
    QCOMPARE(rec::str(ending, QStringLiteral("title")), QStringLiteral("{office_title}之终"));
  }

  // A press within 250 ms after a touch drag over a button does nothing.
  void presses_after_a_drag_are_ignored() {
    EndingScreen& s = make();
    s.show_ending(GameData::instance().endings.value(QStringLiteral("jingguan_ending_sanjia_datong")).toMap());
    next_frame();
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    auto* play = button(s, "PlayAgainButton");
    const QPointF g0 = play->mapToGlobal(QPointF(10, 10));
    // Built by hand because the event has to carry the touch device, which marks it as a finger.
    // The clicks from QTest::mouseClick further down are ordinary mouse presses.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), g0, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(play, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, -30), QPointF(10, -30), g0 - QPointF(0, 40), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(play, &move);
    // Makes sure the 40 pixel move upwards really counted as a drag; otherwise the ignored clicks
    // below would prove nothing.
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(&s, QString::fromLatin1(EndingScreen::SUPPRESS_META)));
    QSignalSpy again(&s, &EndingScreen::play_again);
    QSignalSpy back(&s, &EndingScreen::back_to_choices);
    QTest::mouseClick(play, Qt::LeftButton);
    QTest::mouseClick(s.back_button, Qt::LeftButton);
    QCOMPARE(again.count() + back.count(), 0);
    // One millisecond past the 250 ms limit, on the fake clock, so the test does not wait.
    platform_.advance_clock(251);
    QTest::mouseClick(s.back_button, Qt::LeftButton);
    QCOMPARE(back.count(), 1);
  }

  // A finger on the text scrolls the page as well as one on a button.
  void a_drag_on_the_text_scrolls_the_page() {
    EndingScreen& s = make({720, 1280});
    s.show_ending(GameData::instance().endings.value(QStringLiteral("beijing_relief_beijing")).toMap());
    next_frame();
    // Lets pending layout work finish, so the scroll bar has its real range.
    QCoreApplication::processEvents();
    QScrollBar* bar = s.page()->verticalScrollBar();
    // The drag below is 60 pixels, so the range must be larger or the bar would stop at its end
    // and the exact comparison would not hold.
    QVERIFY(bar->maximum() > 60);
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    auto* text = s.findChild<ui::ElidedLabel*>(QStringLiteral("EndingNarrative"));
    const QPointF g0 = text->mapToGlobal(QPointF(30, 30));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), QPointF(30, 30), g0, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(text, &press);
    // The finger goes from y 30 to y -30, and the page follows one to one: 60 pixels up moves the
    // bar from 0 to 60.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, -30), QPointF(30, -30), g0 - QPointF(0, 60), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(text, &move);
    QCOMPARE(bar->value(), 60);
  }

  void page_sizes_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("page");
    QTest::newRow("desktop") << QSize(1600, 900) << QSize(700, 810);
    // The page may be taller than its window: 530 in a window 500 high.
    QTest::newRow("low desktop") << QSize(1000, 500) << QSize(700, 530);
    QTest::newRow("phone portrait") << QSize(720, 1280) << QSize(677, 1126);
  }
  void page_sizes() {
    QFETCH(QSize, window);
    QFETCH(QSize, page);
    // The first argument is the portrait flag, true only when the window is higher than wide.
    QCOMPARE(ending_view::metrics_for(window.height() > window.width(), window).page, page);
    EndingScreen& s = make(window);
    QCOMPARE(s.page()->width(), page.width());
    // The page is centred with whole-number division: (1600 - 700) / 2 is 450 on the desktop, and
    // (720 - 677) / 2 is 21 on the phone.
    QCOMPARE(s.page()->x(), (window.width() - page.width()) / 2);
    // The phone's wide buttons share a narrow page instead of running past it.
    s.show_ending(GameData::instance().endings.value(QStringLiteral("jingguan_ending_erjia")).toMap());
    next_frame();
    QCoreApplication::processEvents();
    // The column's rectangle in its own coordinates. Each button's corner is mapped into the same
    // coordinates, so contains() tests all four edges. This ending is used because it has the back
    // button next to the play button.
    const QRect column(QPoint(0, 0), s.findChild<QWidget*>(QStringLiteral("Column"))->size());
    for (const char* name : {"PlayAgainButton", "BackToChoicesButton"}) {
      QWidget* b = s.findChild<QWidget*>(name);
      QVERIFY2(column.contains(QRect(b->mapTo(s.findChild<QWidget*>(QStringLiteral("Column")), QPoint(0, 0)), b->size())),
               name);
    }
  }

  // The phone's font scaler grows minimum sizes: the column must still fit
  // the page, or the narrative runs past its edge and is cut off.
  void on_a_phone_held_sideways_the_text_stays_on_the_page() {
    // The scope gets a callback that destroys the screen, because the screen is owned by this
    // fixture and not by the scope.
    test_support::DeviceScope scope(FakePlatform::Kind::AndroidPhone, {1200, 540}, dir_.path(), [this] { screen_.reset(); });
    FakePlatform& phone = scope.device();
    EndingScreen& s = make({1200, 540});
    // make() sizes the screen against the desktop platform_, so it is sized again here against the
    // phone.
    test_support::size_to(phone, s, 1200, 540);
    s.show_ending(GameData::instance().endings.value(QStringLiteral("jingguan_ending_erjia")).toMap());
    next_frame();
    QCoreApplication::processEvents();
    QWidget* viewport = s.page()->viewport();
    auto* narrative = s.findChild<ui::ElidedLabel*>(QStringLiteral("EndingNarrative"));
    QVERIFY(narrative->font().pixelSize() > 16);  // the scaler ran
    for (const char* name : {"EndingNarrative", "EndingComment", "EndingTitle", "PlayAgainButton", "BackToChoicesButton"}) {
      QWidget* w = s.findChild<QWidget*>(name);
      const QRect on_viewport(w->mapTo(viewport, QPoint(0, 0)), w->size());
      // QRect::right() is left + width - 1, so "less than the viewport's width" still allows a
      // widget that touches the edge. Only the sides are checked, since the page can scroll up and
      // down.
      QVERIFY2(on_viewport.left() >= 0 && on_viewport.right() < viewport->width(), name);
    }
  }

  void the_page_scrolls_back_to_the_top() {
    EndingScreen& s = make({720, 1280});
    s.show_ending(GameData::instance().endings.value(QStringLiteral("beijing_relief_beijing")).toMap());
    next_frame();
    QCoreApplication::processEvents();
    QScrollBar* bar = s.page()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    s.show_biography(QStringLiteral("生平"));
    // The jump to the top belongs to the next frame, not to the call, so the old position must
    // still be there at this point.
    QVERIFY(bar->value() > 0);
    next_frame();
    QCOMPARE(bar->value(), 0);
  }

  void screenshots() {
    // Gives the pictures a full set of stat and tag chips.
    chip_run();
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    for (const QSize size : {QSize(1600, 900), QSize(720, 1280)}) {
      EndingScreen& s = make(size);
      s.show_ending(GameData::instance().endings.value(QStringLiteral("jingguan_ending_yijia")).toMap());
      next_frame();
      QCoreApplication::processEvents();
      const QString name = QStringLiteral("%1/ending_%2x%3").arg(out).arg(size.width()).arg(size.height());
      // grab() renders the widget into a pixmap without a window on display. The pictures are not
      // compared with anything: the test fails only if a file cannot be written, and a later run
      // overwrites them.
      QVERIFY(s.grab().save(name + QStringLiteral(".png")));
      // The second picture is taken at the lower end of the page, where the chips are.
      s.page()->verticalScrollBar()->setValue(s.page()->verticalScrollBar()->maximum());
      QVERIFY(s.grab().save(name + QStringLiteral("_chips.png")));
      s.show_biography(QStringLiteral("万历十年，生于蓬莱县。\n万历二十八年，中秀才。\n\n昭澜三年，授知县。"));
      next_frame();
      QVERIFY(s.grab().save(name + QStringLiteral("_biography.png")));
    }
  }
};

// Supplies main() with the application object the widgets need, and runs the private slots. The
// generated .moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestEndingScreen)
#include "test_ending_screen.moc"
