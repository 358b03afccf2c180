// The dossier: which endings each tab lists and in which order, the seals,
// the count line for fixture codices (a repeat counts once, a bad codex reads
// as empty and is kept aside), the entry and detail texts, the detail overlay,
// the tabs, the layouts and the safe-area inset, and pictures of it.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/dossier/codex_entries.h"
#include "screens/dossier/dossier_screen.h"
#include "layout_rows.h"
#include "test_support.h"
#include "ui/elided_label.h"
#include "ui/frames.h"
#include "ui/meta.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/styled_button.h"
#include "ui/units.h"
#include "ui_events.h"

using codex::CodexEntry;

namespace {

// Builds one ending as the content tables hold it. An empty emotion or category leaves its key out
// altogether, so the fixtures can cover absent fields: a_stray passes "" for the emotion and gets
// no emotion key. The narrative carries two placeholders, which the detail overlay test later
// expects to see filled.
QCborMap ending(const QString& title, const QString& category = {}, const QString& emotion = QStringLiteral("怅然")) {
  QCborMap e;
  e[QStringLiteral("title")] = title;
  e[QStringLiteral("narrative")] = title + QStringLiteral("于{current_city}，{city_under}。");
  if (!emotion.isEmpty()) e[QStringLiteral("emotion")] = emotion;
  if (!category.isEmpty()) e[QStringLiteral("category")] = category;
  return e;
}

// Joins id and source as "minwang/bad", because one id can sit in both tables and the id alone
// would not tell the two entries apart.
QStringList ids_of(const QList<CodexEntry>& entries) {
  QStringList out;
  for (const CodexEntry& e : entries) out << e.id + QLatin1Char('/') + e.source;
  return out;
}

// Goes through the real SaveManager with a map that holds just an id. Repeats in the list are
// passed on as they are, so the codex has to do the merging.
void record(const QStringList& ids) {
  for (const QString& id : ids) {
    QCborMap e;
    e[QStringLiteral("id")] = id;
    SaveManager::instance().record_ending(e);
  }
}

}  // namespace

class TestDossierScreen : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Shared by all tests of the class and installed by pointer as the global platform. A test that
  // swaps in another one must put this one back before it returns.
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  std::unique_ptr<QWidget> host_;
  // Owned by host_ as its child widget. It dangles as soon as host_ is reset or replaced, so use
  // it only while that host lives.
  DossierScreen* screen_ = nullptr;
  // The tables of the real bundle, kept so that cleanup() can undo what fixture_content()
  // overwrites in the GameData singleton.
  QCborMap saved_endings_;
  QCborMap saved_bad_;

  // Replaces host_, which frees the screen of an earlier call: references and widget pointers
  // taken from that one are dead afterwards. Content and recorded endings must be in place before
  // the call, since refresh() runs here. The events are processed last so that pending layout work
  // is done before a test reads geometry or clicks.
  DossierScreen& make(QSize size = {1600, 900}) {
    host_ = std::make_unique<QWidget>();
    screen_ = new DossierScreen(host_.get());
    test_support::size_to(platform_, *host_, size.width(), size.height());
    screen_->setGeometry(host_->rect());
    screen_->refresh();
    QCoreApplication::processEvents();
    return *screen_;
  }
  // A small content: both tabs, an unlisted id, one without a category, one
  // of another category, an id in both tables, a hidden capital ending.
  void fixture_content() {
    GameData& data = GameData::instance();
    const QString keju = codex::ENDING_CATEGORY_KEJU;
    const QString local = codex::ENDING_CATEGORY_LOCAL;
    // With these tables the first tab has 2 entries, xiucai_ending and scholar_ending. The second
    // has 6: bishan_jiangqing, minwang, dezheng_mandate_usurp and a_stray from this table, plus
    // the two bad endings below. The counts expected in other tests rest on these totals, so a new
    // ending here changes them too.
    data.endings = QCborMap{{QStringLiteral("scholar_ending"), ending("皓首", keju)},
                            {QStringLiteral("xiucai_ending"), ending("村塾", keju)},
                            {QStringLiteral("jingguan_ending_yijia"), ending("翰林", keju)},
                            {QStringLiteral("bishan_jiangqing"), ending("降清", local)},
                            {QStringLiteral("minwang"), ending("民变", local)},
                            {QStringLiteral("dezheng_mandate_usurp"), ending("更易")},
                            {QStringLiteral("a_stray"), ending("", local, "")},
                            {QStringLiteral("odd_one"), ending("别类", QStringLiteral("别的"))}};
    data.bad_endings = QCborMap{{QStringLiteral("shengjuan_rebel"), ending("天怒", local)},
                                {QStringLiteral("minwang"), ending("民怨", local)}};
  }

 private Q_SLOTS:
  // The fake platform and its temporary data directory must be installed before SaveManager starts
  // up, so that saves land there. The tables are copied after the bundle has loaded and before any
  // test replaces them.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_real_bundle());
    saved_endings_ = GameData::instance().endings;
    saved_bad_ = GameData::instance().bad_endings;
    SaveManager::instance().start_up();
  }
  // Runs after every test and every data row. The widgets go first, while the content they were
  // built from is still in place. Emptying the data directory drops the recorded endings, so each
  // row counts from 0; the saves folder is made again because a test may write its file there
  // directly.
  void cleanup() {
    host_.reset();
    GameData::instance().endings = saved_endings_;
    GameData::instance().bad_endings = saved_bad_;
    GameState::instance().reset();
    platform_.set_window_size({1600, 900});
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path() + "/saves");
  }
  // The global pointer must not outlive platform_, which is destroyed with this object.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void tabs_list_and_order_their_endings() {
    fixture_content();
    const QList<CodexEntry> all = codex::collect(GameData::instance());
    // xiucai_ending comes before scholar_ending although it sorts after it by name, which shows
    // that the tab's own order wins.
    QCOMPARE(ids_of(codex::filter_by_category(all, codex::ENDING_CATEGORY_KEJU)),
             (QStringList{"xiucai_ending/regular", "scholar_ending/regular"}));
    // Listed ids first in the tab's order, the rest by code point ("_" before letters).
    QCOMPARE(ids_of(codex::filter_by_category(all, codex::ENDING_CATEGORY_LOCAL)),
             (QStringList{"dezheng_mandate_usurp/regular", "shengjuan_rebel/bad", "minwang/regular", "minwang/bad",
                          "a_stray/regular", "bishan_jiangqing/regular"}));
    // Checks the unfiltered list: the hidden ending is dropped by collect() itself, not by the
    // category filter, so it cannot reach a tab or a total.
    for (const CodexEntry& e : all) QVERIFY(e.id != QLatin1String("jingguan_ending_yijia"));
  }

  void seals_and_entry_texts() {
    fixture_content();
    // Keyed by id and source run together, as in "minwangbad". QHash::value() gives a default
    // entry for an unknown key, so a mistyped key shows up as a wrong text, not as a missing
    // entry.
    QHash<QString, CodexEntry> by_id;
    for (const CodexEntry& e : codex::collect(GameData::instance())) by_id.insert(e.id + e.source, e);
    // The seal is not simply the title: this ending is titled 村塾 but seals with a longer text.
    QCOMPARE(codex::seal(by_id.value("xiucai_endingregular")), QStringLiteral("科举仕途 · 秀才村塾"));
    QCOMPARE(codex::seal(by_id.value("bishan_jiangqingregular")), QStringLiteral("逼上梁山 · 降清"));
    QCOMPARE(codex::seal(by_id.value("shengjuan_rebelbad")), QStringLiteral("天怒"));
    // This ending has an empty title, and the seal falls back to its id.
    QCOMPARE(codex::seal(by_id.value("a_strayregular")), QStringLiteral("a_stray"));
    // The flag says whether the entry is unlocked and changes the first line alone. The source
    // table decides between 终局 and 败局 in the last line.
    QCOMPARE(codex::entry_text(by_id.value("minwangbad"), false), QStringLiteral("未解锁\n卷标：败局 · 万家生啖\n败局 · 怅然"));
    // Without an emotion the entry text still ends in its separator. The meta line of the detail
    // overlay differs: there an empty part takes its separator with it.
    QCOMPARE(codex::entry_text(by_id.value("a_strayregular"), true), QStringLiteral("已收录\n卷标：a_stray\n终局 · "));
  }

  void meta_lines_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("emotion");
    QTest::addColumn<QString>("meta");
    // The meta line joins source, badge and emotion. A badge that reads 开局 once its spaces are
    // removed is left out, while 终 局 stays and keeps its inner space.
    QTest::newRow("default badge") << "regular" << "终 局" << "怅然" << "终局 · 终 局 · 怅然";
    QTest::newRow("opening badge") << "bad" << "开局" << "怅然" << "败局 · 怅然";
    QTest::newRow("spaced opening badge") << "regular" << " 开 局 " << "怅然" << "终局 · 怅然";
    QTest::newRow("no emotion") << "regular" << "京官" << "" << "终局 · 京官";
    // ASCII spaces and the line break are trimmed from the ends, but U+3000 must survive.
    // QString::trimmed() counts U+3000 as a space and would fail this row.
    QTest::newRow("ideographic space stays") << "regular" << "\u3000京官 " << " 怅然\n" << "终局 · \u3000京官 · 怅然";
  }
  void meta_lines() {
    QFETCH(QString, source);
    QFETCH(QString, badge);
    QFETCH(QString, emotion);
    QFETCH(QString, meta);
    CodexEntry e;
    e.source = source;
    e.badge = badge;
    e.emotion = emotion;
    QCOMPARE(codex::detail_meta_text(e), meta);
  }

  // Each tab counts its own entries; a repeat, an unknown id and a hidden
  // capital ending change nothing.
  void counts_per_tab_data() {
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QString>("keju");
    QTest::addColumn<QString>("local");
    QTest::newRow("nothing yet") << QStringList{} << "已收录 0 / 2" << "已收录 0 / 6";
    QTest::newRow("twice counts once") << QStringList{"xiucai_ending", "xiucai_ending"} << "已收录 1 / 2" << "已收录 0 / 6";
    QTest::newRow("hidden and unknown") << QStringList{"jingguan_ending_yijia", "no_such_ending"} << "已收录 0 / 2"
                                        << "已收录 0 / 6";
    // One recorded id unlocks the entries of both tables, so minwang alone gives 2 of 6 in the
    // local tab, while scholar_ending gives 1 of 2 in the other.
    QTest::newRow("an id in both tables") << QStringList{"minwang", "scholar_ending"} << "已收录 1 / 2" << "已收录 2 / 6";
  }
  void counts_per_tab() {
    QFETCH(QStringList, recorded);
    QFETCH(QString, keju);
    QFETCH(QString, local);
    fixture_content();
    // Recorded before the screen is built, so the refresh inside make() already sees the endings.
    record(recorded);
    DossierScreen& s = make();
    // The same label is read before and after the tab change, so a refresh has to update it in
    // place.
    QLabel* count = s.findChild<QLabel*>(QStringLiteral("CountLabel"));
    QCOMPARE(count->text(), keju);
    QTest::mouseClick(s.category_buttons.value(codex::ENDING_CATEGORY_LOCAL), Qt::LeftButton);
    QCOMPARE(count->text(), local);
    // The buttons are those of the active tab, locked entries included, whatever was recorded.
    QCOMPARE(s.entry_buttons().size(), 6);
  }

  // A codex that cannot be read lists everything locked; the next recorded
  // ending keeps the old file aside and counts.
  void a_bad_codex_reads_empty_and_is_kept_aside() {
    fixture_content();
    const QString path = SaveManager::instance().codex_path();
    {
      // Written straight to the codex path, past SaveManager. The block closes the file, and so
      // flushes it, before the screen reads it.
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("not a codex at all");
    }
    DossierScreen& s = make();
    QCOMPARE(s.findChild<QLabel*>(QStringLiteral("CountLabel"))->text(), QStringLiteral("已收录 0 / 2"));
    for (ui::StyledButton* b : s.entry_buttons()) QVERIFY(!b->isEnabled());
    record({QStringLiteral("scholar_ending")});
    QVERIFY(QFile::exists(path + QStringLiteral(".bad")));
    // The count is taken during a refresh, so the new ending is looked for only after another one.
    // The result is 1 because nothing from the unreadable file is carried over.
    s.refresh();
    QCOMPARE(s.findChild<QLabel*>(QStringLiteral("CountLabel"))->text(), QStringLiteral("已收录 1 / 2"));
  }

  // An unlocked entry opens its text with the placeholders filled; a locked
  // one opens nothing; the overlay closes on a release outside its panel only.
  void the_detail_overlay() {
    fixture_content();
    // A comment of nothing but white space has to count as no comment, which the hidden widgets
    // below confirm.
    GameData::instance().endings[QStringLiteral("scholar_ending")] = [] {
      QCborMap e = ending("皓首", codex::ENDING_CATEGORY_KEJU);
      e[QStringLiteral("comment")] = QStringLiteral("  \n ");
      e[QStringLiteral("badge")] = QStringLiteral("布衣");
      return e;
    }();
    // This comment has a placeholder of its own, so filling is checked for the comment as well as
    // for the narrative.
    GameData::instance().endings[QStringLiteral("xiucai_ending")] = [] {
      QCborMap e = ending("村塾", codex::ENDING_CATEGORY_KEJU);
      e[QStringLiteral("comment")] = QStringLiteral("{office_title}亦是官。");
      return e;
    }();
    record({QStringLiteral("scholar_ending"), QStringLiteral("xiucai_ending")});
    DossierScreen& s = make();
    QList<ui::StyledButton*> buttons = s.entry_buttons();
    QCOMPARE(buttons.size(), 2);
    // Clicked by position, so this relies on the tab order: xiucai_ending is 0 and scholar_ending
    // is 1.
    QTest::mouseClick(buttons[1], Qt::LeftButton);  // scholar_ending, second in the order
    QVERIFY(s.detail_shown());
    QCOMPARE(s.findChild<ui::ElidedLabel*>("DetailTitle")->text(), QStringLiteral("皓首"));
    QCOMPARE(s.findChild<QLabel*>("DetailMeta")->text(), QStringLiteral("终局 · 布衣 · 怅然"));
    // No test value is set in GameState, so the city and its surroundings are the names a reset
    // state gives. A change to those defaults changes this text.
    QCOMPARE(s.findChild<ui::ElidedLabel*>("DetailNarrative")->text(), QStringLiteral("皓首于蓬莱县，辖下各乡。"));
    // All four parts of the comment block must go together, or a gap or a lone rule would remain.
    // isHidden() asks about the widget's own state; isVisible() would also depend on its ancestors
    // being shown.
    for (const char* name : {"DetailCommentGap", "DetailCommentRule", "DetailCommentHeading", "DetailComment"})
      QVERIFY2(s.findChild<QWidget*>(name)->isHidden(), name);

    // Presses and lifts inside the panel keep it open; a lift on the veil closes it.
    QWidget* veil = s.findChild<QWidget*>("DetailOverlay");
    QWidget* panel = s.findChild<QWidget*>("DetailPanel");
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, panel->height() - 30));
    QVERIFY(s.detail_shown());
    // A wheel turn, inside the panel or on the veil, is no release: it stays open.
    for (QWidget* target : {panel, veil}) {
      // Sent by hand straight to each target; -120 is one notch of a usual wheel, turned down.
      QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(target, &wheel);
      QVERIFY(s.detail_shown());
    }
    // Only the left button closes the overlay, so a right click on the same spot of the veil
    // leaves it open.
    QTest::mouseClick(veil, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(s.detail_shown());
    QTest::mouseClick(veil, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!s.detail_shown());

    // Opens the other entry in the same overlay: the comment parts hidden for the previous entry
    // must come back.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QCOMPARE(s.findChild<ui::ElidedLabel*>("DetailComment")->text(), QStringLiteral("知县亦是官。"));
    QVERIFY(!s.findChild<QWidget*>("DetailCommentHeading")->isHidden());
    QCOMPARE(s.findChild<QLabel*>("DetailCommentHeading")->text(), QStringLiteral("卷末回声"));
    QTest::mouseClick(s.findChild<ui::StyledButton*>("DetailCloseButton"), Qt::LeftButton);
    QVERIFY(!s.detail_shown());

    // A locked entry, and an unlocked one right after a drag, open nothing.
    QTest::mouseClick(s.category_buttons.value(codex::ENDING_CATEGORY_LOCAL), Qt::LeftButton);
    // Nothing of this tab was recorded, so its first entry is locked. The buttons are fetched
    // again after each tab click, since the list belongs to the active tab.
    QTest::mouseClick(s.entry_buttons()[0], Qt::LeftButton);
    QVERIFY(!s.detail_shown());
    QTest::mouseClick(s.category_buttons.value(codex::ENDING_CATEGORY_KEJU), Qt::LeftButton);
    // Imitates the end of a drag by storing a deadline on the screen, in the platform's
    // milliseconds. A click before it is swallowed. Moving the fake clock on by 251 passes the 250
    // set here, and the same click then opens the entry, with no real waiting.
    ui::meta::set(&s, QString::fromLatin1(DossierScreen::SUPPRESS_META), platform_.ticks_msec() + 250);
    QTest::mouseClick(s.entry_buttons()[0], Qt::LeftButton);
    QVERIFY(!s.detail_shown());
    platform_.advance_clock(251);
    QTest::mouseClick(s.entry_buttons()[0], Qt::LeftButton);
    QVERIFY(s.detail_shown());
  }

  void a_drag_over_an_entry_scrolls_the_list() {
    // Uses the real bundle, not the small fixture, and a tall window: the list must be longer than
    // its view or there would be nothing to scroll.
    DossierScreen& s = make({720, 1280});
    QTest::mouseClick(s.category_buttons.value(codex::ENDING_CATEGORY_LOCAL), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* list = s.findChild<QScrollArea*>(QStringLiteral("EntryList"));
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    // The mouse events below name this device as their source, which is how they pass for a
    // finger. It must live until the last of them has been sent.
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    ui::StyledButton* entry = s.entry_buttons()[2];  // locked: it still hands the drag on
    QVERIFY(!entry->isEnabled());
    const QPointF g0 = entry->mapToGlobal(QPointF(20, 20));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), g0, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(entry, &press);
    // The finger moves from y 20 to y -30, and the global point moves up by the same 50. The list
    // must follow one to one, to exactly 50, with no starting distance taken off.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, -30), QPointF(20, -30), g0 - QPointF(0, 50), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(entry, &move);
    QCOMPARE(list->verticalScrollBar()->value(), 50);
    // The drag must also leave the mark that makes the following release count as no click, or
    // lifting the finger could open an entry.
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(&s, QString::fromLatin1(DossierScreen::SUPPRESS_META)));
  }

  // The active tab refreshes nothing; the other refreshes and keeps the tab
  // for the next visit.
  void tabs_refresh_only_on_a_change() {
    DossierScreen& s = make();
    // make() has refreshed already, so the test compares against this number and not against zero.
    const int before = s.refresh_count();
    ui::StyledButton* keju = s.category_buttons.value(codex::ENDING_CATEGORY_KEJU);
    QTest::mouseClick(keju, Qt::LeftButton);
    QCOMPARE(s.refresh_count(), before);
    // A click on a checkable button would normally toggle it, so the active tab must be kept from
    // unchecking itself.
    QVERIFY(keju->isChecked());
    QTest::mouseClick(s.category_buttons.value(codex::ENDING_CATEGORY_LOCAL), Qt::LeftButton);
    QCOMPARE(s.refresh_count(), before + 1);
    QVERIFY(!keju->isChecked());
    // Stands for the next visit: a refresh must not fall back to the first tab.
    s.refresh();
    QCOMPARE(s.active_ending_category, codex::ENDING_CATEGORY_LOCAL);
  }

  // A tall window puts the tabs under the header; a wide one puts them back
  // before the back button.
  void tabs_move_with_the_window() {
    DossierScreen& s = make();
    // Found once and kept through both switches, so the tabs have to be moved between parents, not
    // built anew.
    QWidget* tabs = s.findChild<QWidget*>(QStringLiteral("CategoryTabs"));
    QCOMPARE(tabs->parentWidget()->objectName(), QStringLiteral("Header"));
    // The platform's size changes first, so it is already the new one when the resize events run.
    // The host is a plain widget without a layout and does not resize its child, so the screen
    // gets its size explicitly.
    platform_.set_window_size({720, 1280});
    host_->resize(720, 1280);
    s.resize(720, 1280);
    QCOMPARE(tabs->parentWidget()->objectName(), QStringLiteral("CategoryTabsRow"));
    QVERIFY(!s.findChild<QWidget*>(QStringLiteral("CategoryTabsRow"))->isHidden());
    // The header still fits a narrow phone: the heading gives way.
    QCoreApplication::processEvents();
    QWidget* heading = s.findChild<QWidget*>(QStringLiteral("DossierTitle"));
    // The heading keeps at least its preferred width and, as the next line checks, ends before the
    // subtitle begins, so nothing is cut or overlaps.
    QVERIFY(heading->width() >= heading->sizeHint().width());
    QVERIFY(heading->geometry().right() < s.findChild<QWidget*>(QStringLiteral("DossierSubtitle"))->geometry().left());
    platform_.set_window_size({1600, 900});
    host_->resize(1600, 900);
    s.resize(1600, 900);
    QCOMPARE(tabs->parentWidget()->objectName(), QStringLiteral("Header"));
    QCoreApplication::processEvents();
    QVERIFY(tabs->geometry().right() < s.findChild<QWidget*>(QStringLiteral("BackButton"))->geometry().left());
  }

  void top_safe_area_inset_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("probe");
    QTest::addColumn<QRect>("safe_area");
    QTest::addColumn<int>("top_margin");
    // The page's own margin is 36, as the desktop row shows, and the inset is added to it. A
    // browser reporting 20 gives 56, and a notch of 96 gives 132. A browser reporting 0 still gets
    // 38 extra, which makes 74.
    QTest::newRow("web, probe 0") << int(FakePlatform::Kind::Web) << 0.0 << QRect() << 74;
    QTest::newRow("web, probe 20") << int(FakePlatform::Kind::Web) << 20.0 << QRect() << 56;
    QTest::newRow("phone, notch") << int(FakePlatform::Kind::AndroidPhone) << 0.0 << QRect(0, 96, 720, 1184) << 132;
    QTest::newRow("desktop") << int(FakePlatform::Kind::Desktop) << 0.0 << QRect() << 36;
  }
  void top_safe_area_inset() {
    QFETCH(int, kind);
    QFETCH(double, probe);
    QFETCH(QRect, safe_area);
    QFETCH(int, top_margin);
    // This platform lives on the stack while the global pointer refers to it, so the screen must
    // be gone and platform_ restored before the function ends.
    FakePlatform other(FakePlatform::Kind(kind), {720, 1280});
    other.set_data_dir(dir_.path());
    other.browser_safe_top = probe;
    other.safe_area_override = safe_area;
    Platform::set_instance(&other);
    host_ = std::make_unique<QWidget>();
    screen_ = new DossierScreen(host_.get());
    test_support::size_to(other, *host_, 720, 1280);
    screen_->setGeometry(host_->rect());
    screen_->refresh();
    // Read into a local first and compared last. QCOMPARE returns on failure, and an earlier
    // return would leave the global pointer on a destroyed platform and skip the reset of host_.
    const int top = screen_->findChild<QWidget*>(QStringLiteral("Page"))->layout()->contentsMargins().top();
    host_.reset();
    Platform::set_instance(&platform_);
    QCOMPARE(top, top_margin);
  }

  // A seal that wraps must not push the source line out of its entry, in
  // any layout, the phone's scaled fonts included; rows stay packed at the top.
  void entries_show_all_their_lines_data() {
    test_support::add_layout_rows();
  }
  void entries_show_all_their_lines() {
    QFETCH(int, kind);
    QFETCH(QSize, window);
    // The scope gets a way to free host_, so that the widgets need not outlive its device even
    // when a check returns early.
    test_support::DeviceScope scope(FakePlatform::Kind(kind), window, dir_.path(), [this] { host_.reset(); });
    FakePlatform& device = scope.device();
    host_ = std::make_unique<QWidget>();
    screen_ = new DossierScreen(host_.get());
    test_support::size_to(device, *host_, window.width(), window.height());
    screen_->setGeometry(host_->rect());
    screen_->refresh();
    QCoreApplication::processEvents();
    const QList<ui::StyledButton*> entries = screen_->entry_buttons();
    // The gap check below indexes entry 2, so the list must be long enough for it.
    QVERIFY(entries.size() >= 4);
    for (ui::StyledButton* b : entries) {
      auto* text = b->findChild<ui::ElidedLabel*>(QStringLiteral("EntryText"));
      QVERIFY(text);
      const QString id = b->property("ending_id").toString();
      // The id goes into each message, so a failure names the entry and not just the layout.
      QVERIFY2(!text->is_elided(), qPrintable(id));
      // QRect::bottom() is the last row inside the rectangle, so it must stay strictly below the
      // button's height.
      QVERIFY2(text->geometry().bottom() < b->height(), qPrintable(id));
      const QStringList lines = text->lines_for_width(text->width());
      // Looks for the source line among the lines as wrapped at the real width. That an entry is
      // not elided would not by itself show that this line is there.
      const bool source_line = std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("终局 · ")) || l.startsWith(QStringLiteral("败局 · "));
      });
      QVERIFY2(source_line, qPrintable(id + QLatin1Char(' ') + lines.join('|')));
    }
    // In a grid of two columns entry 2 starts the second row, right under entry 0. The result is
    // the number of empty pixels between them: a bottom of 99 and a y of 116 give 16. Rows
    // stretched over the free height would exceed the limit, which scales with the layout's units.
    const int gap = entries[2]->y() - entries[0]->geometry().bottom() - 1;
    QVERIFY2(gap <= ui::px(16) * 2, qPrintable(QString::number(gap)));
    if (kind == int(FakePlatform::Kind::AndroidPhone)) {
      const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
      QDir().mkpath(out);
      QVERIFY(host_->grab().save(
          QStringLiteral("%1/dossier_phone_%2x%3.png").arg(out).arg(window.width()).arg(window.height())));
    }
  }

  void screenshots() {
    // The real content is used here. The list has to include the third entry of the local tab,
    // because the loop opens that one and a locked entry opens no detail.
    record({QStringLiteral("xiucai_ending"), QStringLiteral("scholar_ending"), QStringLiteral("doctor_ending"),
            QStringLiteral("beijing_relief_beijing"), QStringLiteral("tizhi"), QStringLiteral("minwang")});
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    for (const QSize size : {QSize(1600, 900), QSize(720, 1280)}) {
      // Each pass builds a new screen, which is why the local tab is clicked again for the second
      // size. The recorded endings last through both passes, since cleanup() runs after the whole
      // function.
      DossierScreen& s = make(size);
      QCoreApplication::processEvents();
      const QString name = QStringLiteral("%1/dossier_%2x%3").arg(out).arg(size.width()).arg(size.height());
      QVERIFY(host_->grab().save(name + QStringLiteral(".png")));
      QTest::mouseClick(s.category_buttons.value(codex::ENDING_CATEGORY_LOCAL), Qt::LeftButton);
      QCoreApplication::processEvents();
      QVERIFY(host_->grab().save(name + QStringLiteral("_local.png")));
      QTest::mouseClick(s.entry_buttons()[2], Qt::LeftButton);  // 北靖开府
      QVERIFY(s.detail_shown());
      QCoreApplication::processEvents();
      QVERIFY(host_->grab().save(name + QStringLiteral("_detail.png")));
    }
  }
};

QTEST_MAIN(TestDossierScreen)
#include "test_dossier_screen.moc"
