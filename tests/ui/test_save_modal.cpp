// The save and load modal: its rows for fixture saves (odd files list as
// empty), saving into a row, loading, presses after a drag, the backdrop, the
// status of the unlock row, the sizes of both modes, and pictures of it.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/save_modal/save_modal.h"
#include "screens/save_modal/save_rows.h"
#include "core/services/android_reward_ad_service.h"
#include "ui/node_path.h"
#include "test_support.h"
#include "ui/elided_label.h"
#include "ui/frames.h"
#include "ui/meta.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/styled_button.h"
#include "ui_events.h"

using save_rows::Row;

namespace {

// Writes past SaveManager, which is how a test gets a file that the manager itself would not
// produce. Old content is cut off first. The function has to return void because QVERIFY leaves it
// with a plain return.
void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Keeps the order of the rows, so a whole list can be checked in one comparison.
QStringList summaries(const QList<Row>& rows) {
  QStringList out;
  for (const Row& r : rows) out << r.summary;
  return out;
}

}  // namespace

// Tests the modal against real files in a temporary folder, with GameState, SaveManager and the ad
// service as shared single instances. Mind the two ways of counting: rows() and row_buttons()
// start with the autosave, so slot n is at index n + 1, and its name shows n + 1 as well. Object
// names count by slot: slot 4 is rows()[5], "存档 5" and SlotRow4.
class TestSaveModal : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  std::unique_ptr<QWidget> host_;
  // Points into host_, which deletes it; each make() replaces both.
  SaveModal* modal_ = nullptr;

  SaveModal& make(QSize size = {1600, 900}) {
    host_ = std::make_unique<QWidget>();
    modal_ = new SaveModal(host_.get());
    test_support::size_to(platform_, *host_, size.width(), size.height());
    return *modal_;
  }

  // A hanmen run saved into the slots given, then the run reset.
  static void save_runs(const QList<int>& slots, bool autosave) {
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    // Turn 7 is the mark that later checks look for, as "回合 7" in a summary or as the turn after
    // loading.
    state.turn = 7;
    for (int slot : slots) QVERIFY(SaveManager::instance().save_game(slot));
    if (autosave) QVERIFY(SaveManager::instance().save_autosave());
    // Without this reset a test could not tell a loaded run from the one that was just saved.
    state.reset();
  }
  // Mixed slots: two runs, a torn file, a foreign file and an empty map.
  static void mixed_slots() {
    save_runs({0, 4}, true);
    SaveManager& saves = SaveManager::instance();
    // Paths come from the manager, so the odd files lie exactly where it will look for them. Slots
    // 1 to 3 each get a different kind of unusable content; slots 0 and 4 and the autosave stay
    // good.
    write_bytes(saves.get_slot_path(1), QByteArray::fromHex("a26c686561646572ff00"));
    write_bytes(saves.get_slot_path(2), QByteArray("{\"char_name\": \"外人\", \"turn\": 3}"));
    // A slot holding an empty map is empty too.
    write_bytes(saves.get_slot_path(3), QByteArray());
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_real_bundle());
    // Comes last, once the platform with its temporary folder is installed and the bundle is
    // loaded.
    SaveManager::instance().start_up();
  }
  void cleanup() {
    host_.reset();
    GameState::instance().reset();
    // Saves of one test must not show up in the next, so the whole data folder goes. start_up() is
    // not called again between tests, so the saves folder is made again here.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path() + "/saves");
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void the_nodes_the_scene_names() {
    SaveModal& m = make();
    for (const char* path : {"Overlay", "Panel", "Panel/VBox", "Panel/VBox/TitleLabel", "Panel/VBox/SlotsScroll",
                             "Panel/VBox/SlotsScroll/SlotsMargin/SlotsVBox", "Panel/VBox/CloseButton"})
      QVERIFY2(ui::node_at(&m, QString::fromLatin1(path)), path);
    QVERIFY(m.isHidden());
  }

  void no_saves_in_both_modes() {
    SaveModal& m = make();
    m.open_load_mode();
    QVERIFY(m.isVisible());
    QCOMPARE(m.title_text(), QStringLiteral("读 档"));
    // One autosave row and ten manual ones.
    QCOMPARE(m.rows().size(), 11);
    QCOMPARE(m.rows()[0].name, QStringLiteral("自动存档"));
    QCOMPARE(m.rows()[10].name, QStringLiteral("存档 10"));
    for (int i = 0; i < 11; ++i) {
      QCOMPARE(m.rows()[i].summary, QStringLiteral("- 空 -"));
      QCOMPARE(m.row_buttons()[i]->text(), QStringLiteral("读取"));
      // An empty row has nothing to load, so its button is off. In save mode below, the empty
      // manual rows can be pressed, while the autosave row stays off because it is not a target
      // for saving by hand.
      QVERIFY(!m.row_buttons()[i]->isEnabled());
    }
    m.open_save_mode();
    QCOMPARE(m.title_text(), QStringLiteral("存 档"));
    QCOMPARE(m.row_buttons()[0]->text(), QStringLiteral("自动"));
    QVERIFY(!m.row_buttons()[0]->isEnabled());
    for (int i = 1; i < 11; ++i) {
      QCOMPARE(m.row_buttons()[i]->text(), QStringLiteral("保存"));
      QVERIFY(m.row_buttons()[i]->isEnabled());
    }
    // The unlock row stays out while the reward slots are off.
    QVERIFY(!m.findChild<QWidget*>(QStringLiteral("UnlockRow")));
  }

  // A torn, foreign or empty file lists as empty with 读取 off; a run lists
  // its summary, with the save time only on a wide window.
  void mixed_slots_list_their_summaries() {
    mixed_slots();
    SaveManager& saves = SaveManager::instance();
    const QCborMap info = saves.get_slot_info(0);
    // The expected text is put together from the saved record, so a change to the names in the
    // game data does not break the test. The checks that these fields are not empty keep two blank
    // texts from counting as a match.
    const QString run = rec::str(info, QStringLiteral("char_name")) + QStringLiteral(" | ") +
                        rec::str(info, QStringLiteral("rank")) + QStringLiteral(" | 回合 7");
    QVERIFY(!rec::str(info, QStringLiteral("char_name")).isEmpty() && !rec::str(info, QStringLiteral("rank")).isEmpty());
    // Each save is compared with its own time, since the three files need not have been written
    // within the same second.
    const auto with_time = [&](const QCborMap& i) { return run + QStringLiteral(" | ") + rec::str(i, QStringLiteral("save_time")); };
    QVERIFY(!rec::str(info, QStringLiteral("save_time")).isEmpty());

    const QList<Row> wide = save_rows::build(saves, AndroidRewardAdService::instance(), false, false, {});
    // The first six rows are the autosave and slots 0 to 4, with the three bad files in the
    // middle.
    QCOMPARE(summaries(wide).mid(0, 6), (QStringList{with_time(saves.get_autosave_info()), with_time(info), "- 空 -",
                                                      "- 空 -", "- 空 -", with_time(saves.get_slot_info(4))}));
    // Only the fourth argument differs from the call above; true leaves out the save time.
    const QList<Row> tall = save_rows::build(saves, AndroidRewardAdService::instance(), false, true, {});
    QCOMPARE(tall[1].summary, run);

    SaveModal& m = make();
    m.open_load_mode();
    // In row order: the autosave and slot 0 are on, the three bad files off, slot 4 on, and slot
    // 5, which was never written, off.
    const QList<bool> enabled = {true, true, false, false, false, true, false};
    for (int i = 0; i < enabled.size(); ++i) QCOMPARE(m.row_buttons()[i]->isEnabled(), enabled[i]);
    // The empty rows are drawn as empty, the filled ones as filled.
    auto* label = m.findChild<QWidget*>(QStringLiteral("SlotRow1"))->findChild<ui::ElidedLabel*>(QStringLiteral("SlotInfo"));
    QCOMPARE(label->text(), QStringLiteral("- 空 -"));
  }

  // On a narrow upright phone a filled row still shows its turn, also after
  // a long standing like 二甲进士（昭澜元年）.
  void a_narrow_phone_keeps_the_whole_summary() {
    save_runs({0}, true);
    GameState& state = GameState::instance();
    // save_runs() ended with a reset, so a new run is needed to carry the long standing into slot
    // 1.
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.turn = 7;
    state.keju_status = QStringLiteral("erjia");
    state.jinshi_year = 1;
    QVERIFY(SaveManager::instance().save_game(1));
    state.reset();
    SaveModal& m = make({720, 1280});
    m.open_save_mode();
    // The heights below are read after the layout has had a chance to settle.
    QCoreApplication::processEvents();
    for (const char* row : {"AutosaveRow", "SlotRow0", "SlotRow1"}) {
      auto* label = m.findChild<QWidget*>(row)->findChild<ui::ElidedLabel*>(QStringLiteral("SlotInfo"));
      QVERIFY2(label->text().endsWith(QStringLiteral("回合 7")), row);
      QVERIFY2(!label->is_elided(), qPrintable(label->lines_for_width(label->width()).join('|')));
      const int lines = int(label->lines_for_width(label->width()).size());
      // The label has to be tall enough for every line it wraps to: a summary broken into two
      // lines needs at least twice the line spacing.
      QVERIFY2(label->height() >= lines * QFontMetrics(label->font()).lineSpacing(), row);
      QWidget* panel = m.findChild<QWidget*>(row);
      // A taller label is not enough; its row has to grow with it, or the last line would be cut
      // off.
      QVERIFY2(panel->rect().contains(label->geometry()),
               qPrintable(QStringLiteral("%1 in %2").arg(label->geometry().bottom()).arg(panel->height())));
    }
    // The grown rows still stand one under the other.
    QWidget* first = m.findChild<QWidget*>(QStringLiteral("SlotRow1"));
    QWidget* next = m.findChild<QWidget*>(QStringLiteral("SlotRow2"));
    // bottom() is the last pixel inside the first row, so the next one must start strictly below
    // it.
    QVERIFY(next->y() > first->geometry().bottom());
  }

  void saving_fills_the_row_and_keeps_the_modal_open() {
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    state.turn = 12;
    SaveModal& m = make();
    m.open_save_mode();
    QTest::mouseClick(m.row_buttons()[3], Qt::LeftButton);  // the third manual row is slot 2
    QVERIFY(m.isVisible());
    QVERIFY(m.rows()[3].summary.contains(QStringLiteral("回合 12")));
    QCOMPARE(m.rows()[3].slot, 2);
    QVERIFY(!m.rows()[3].empty);
    // Again over the same slot: replaced without a question.
    state.turn = 13;
    // The button is fetched again and not kept from the first press, since a save may have put new
    // rows in place.
    QTest::mouseClick(m.row_buttons()[3], Qt::LeftButton);
    QVERIFY(m.rows()[3].summary.contains(QStringLiteral("回合 13")));
    // Read back through the manager, so the file itself is checked and not just the text in the
    // row.
    QCOMPARE(rec::integer(SaveManager::instance().get_slot_info(2), QStringLiteral("turn")), 13);
  }

  // A slot that cannot be written: the press leaves the modal open and its
  // rows as they were.
  void a_save_that_cannot_be_written_changes_nothing() {
    QVERIFY(GameState::instance().init_character(QStringLiteral("hanmen")));
    // A file cannot be opened for writing where a folder has its name, so the save fails without
    // any change to access rights.
    QVERIFY(QDir().mkpath(SaveManager::instance().get_slot_path(1)));  // a folder where the file would go
    SaveModal& m = make();
    m.open_save_mode();
    QCOMPARE(m.rows()[2].summary, QStringLiteral("- 空 -"));
    ui::StyledButton* button = m.row_buttons()[2];
    // Announced before the press, because the message comes during it; if it did not come, the
    // test would fail.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Cannot open save file: .*slot_1\\.save$")));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m.isVisible());
    QCOMPARE(m.row_buttons()[2], button);  // the rows were not built again
    QCOMPARE(m.rows()[2].summary, QStringLiteral("- 空 -"));
  }

  void loading_hides_the_modal_and_reports_it() {
    save_runs({5}, false);
    SaveModal& m = make();
    m.open_load_mode();
    QSignalSpy loaded(&m, &SaveModal::load_completed);
    // A file gone since the rows were built: nothing happens.
    QFile::remove(SaveManager::instance().get_slot_path(5));
    QTest::mouseClick(m.row_buttons()[6], Qt::LeftButton);
    QVERIFY(m.isVisible());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(GameState::instance().char_id, QString());
    // Puts the file back while the modal stays open, so the same row works now. It also resets the
    // run, so the character and turn checked below can only come from the load.
    save_runs({5}, false);
    QTest::mouseClick(m.row_buttons()[6], Qt::LeftButton);
    QVERIFY(!m.isVisible());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(GameState::instance().char_id, QStringLiteral("hanmen"));
    QCOMPARE(GameState::instance().turn, 7);
  }

  void a_press_after_a_drag_does_nothing() {
    GameState& state = GameState::instance();
    QVERIFY(state.init_character(QStringLiteral("hanmen")));
    SaveModal& m = make({720, 1280});  // tall rows: the list scrolls
    m.open_save_mode();
    // The meta value is a time on the platform clock until which presses are dropped. Set to now +
    // 250, it swallows the first press, so slot 0 stays empty; after a step of 251 ms the same
    // press saves.
    ui::meta::set(&m, QString::fromLatin1(SaveModal::SUPPRESS_META), platform_.ticks_msec() + 250);
    QTest::mouseClick(m.row_buttons()[1], Qt::LeftButton);
    QVERIFY(SaveManager::instance().get_slot_info(0).isEmpty());
    platform_.advance_clock(251);
    QTest::mouseClick(m.row_buttons()[1], Qt::LeftButton);
    QVERIFY(!SaveManager::instance().get_slot_info(0).isEmpty());

    // A touch drag over a row scrolls the list and opens the window again.
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    QWidget* row = m.findChild<QWidget*>(QStringLiteral("SlotRow4"));
    auto* scroll = m.findChild<QScrollArea*>(QStringLiteral("SlotsScroll"));
    // The scroll range is known only after the layout has run, and without a range the drag below
    // would have nothing to move.
    QCoreApplication::processEvents();
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    const QPointF g0 = row->mapToGlobal(QPointF(20, 10));
    // The events are made by hand so that they can carry the touch device.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), QPointF(20, 10), g0, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(row, &press);
    // The finger goes up 30 pixels, from y 10 to y -20, and the global point moves by the same
    // amount. The event names no button as changed, but the left one as still held.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, -20), QPointF(20, -20), g0 - QPointF(0, 30), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(row, &move);
    // Dragging up by 30 scrolls the list down by 30, or to its end if the range is shorter.
    QCOMPARE(scroll->verticalScrollBar()->value(), qMin(30, scroll->verticalScrollBar()->maximum()));
    // No release was sent, so the suppression has to start during the drag itself.
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(&m, QString::fromLatin1(SaveModal::SUPPRESS_META)));
  }

  void the_backdrop_takes_presses_and_stays() {
    SaveModal& m = make();
    int below = 0;
    auto* under = new QPushButton(host_.get());
    under->setGeometry(0, 0, 40, 40);
    under->lower();
    connect(under, &QPushButton::clicked, this, [&] { ++below; });
    m.open_load_mode();
    // A press beside the panel leaves this modal open, unlike the rank tree's dimmed area; the
    // close button is what hides it.
    QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(m.isVisible());
    QCOMPARE(below, 0);
    QTest::mouseClick(m.findChild<ui::StyledButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
    QVERIFY(!m.isVisible());
  }

  // The ad service's answers set the unlock status; a new opening clears it.
  void reward_status_lasts_until_the_next_opening() {
    SaveModal& m = make();
    m.open_save_mode();
    // The service's callbacks are called directly, so no video is needed. A failure shows a set
    // text, while an unavailable video shows the reason passed in.
    AndroidRewardAdService::instance().on_reward_failed();
    QCOMPARE(m.reward_status_text, QStringLiteral("激励视频未完成，请稍后再试"));
    AndroidRewardAdService::instance().on_reward_unavailable(QStringLiteral("没有视频"));
    QCOMPARE(m.reward_status_text, QStringLiteral("没有视频"));
    // Pressing unlock while no video can be shown replaces the earlier reason with a set text.
    m._on_reward_unlock_pressed();
    QCOMPARE(m.reward_status_text, QStringLiteral("激励视频暂不可用，请稍后再试"));
    AndroidRewardAdService::instance().on_reward_granted();
    QCOMPARE(m.reward_status_text, QStringLiteral("手动存档位已达上限"));
    // Opening in the other mode clears the status as well.
    m.open_load_mode();
    QCOMPARE(m.reward_status_text, QString());
  }

  void panel_sizes_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("close_height");
    QTest::newRow("desktop") << QSize(1600, 900) << QSize(720, 640) << 36;
    QTest::newRow("tall phone") << QSize(1080, 2400) << QSize(1037, 1450) << 88;
    // The phone minimum is wider than a narrow phone: the panel keeps to the window.
    QTest::newRow("narrow phone") << QSize(720, 1280) << QSize(720, 1088) << 88;
  }
  void panel_sizes() {
    QFETCH(QSize, window);
    QFETCH(QSize, panel);
    QFETCH(int, close_height);
    SaveModal& m = make(window);
    m.open_load_mode();
    QCOMPARE(m.panel_widget()->size(), panel);
    // center() rounds down, so an odd remainder still has one right answer: a panel 1037 wide in a
    // window of 1080 leaves 43 pixels, and with 21 of them on the left both centres are at x 539.
    QCOMPARE(m.panel_widget()->geometry().center(), m.rect().center());
    QCOMPARE(m.findChild<ui::StyledButton*>(QStringLiteral("CloseButton"))->height(), close_height);
  }

  void screenshots() {
    // Written once for all four pictures, which only open the modal and save nothing, so each
    // shows the same filled, odd and empty rows.
    mixed_slots();
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    for (const QSize size : {QSize(1600, 900), QSize(720, 1280)}) {
      for (const bool save : {true, false}) {
        // Each picture gets a new host and modal, so no mode or scroll position carries over from
        // the one before.
        SaveModal& m = make(size);
        save ? m.open_save_mode() : m.open_load_mode();
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("%1/save_modal_%2_%3x%4.png")
                                 .arg(out, save ? QStringLiteral("save") : QStringLiteral("load"))
                                 .arg(size.width())
                                 .arg(size.height());
        QVERIFY(host_->grab().save(name));
      }
    }
  }
};

QTEST_MAIN(TestSaveModal)
#include "test_save_modal.moc"
