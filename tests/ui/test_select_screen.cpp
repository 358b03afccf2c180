// The origin select screen: list order and selection, the preview rows of
// both stages with and without talismans, the carried items, the start
// button, the portrait list heights, the description popup's width and
// place, touch-drag suppression, the page whole in every window (a narrow
// upright one drawn smaller), and screenshots of both layouts.

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "contrast.h"
#include "menu_windows.h"
#include "ui/responsive_window.h"

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/select/cover_image.h"
#include "screens/select/description_text.h"
#include "screens/select/origin_entry.h"
#include "screens/select/select_preview.h"
#include "screens/select/select_screen.h"
#include "screens/select/stat_row.h"
#include "screens/select/trait_chip.h"
#include "screens/select/trait_description_card.h"
#include "screens/title/title_texture_rect.h"
#include "test_support.h"
#include "ui_events.h"
#include "ui/elided_label.h"
#include "ui/frames.h"
#include "ui/image_cache.h"
#include "ui/meta.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/styled_button.h"

namespace {

// Values are qint64 so that they are stored as CBOR integers, as the records under test expect.
QCborMap stats_of(std::initializer_list<std::pair<const char*, qint64>> kv) {
  QCborMap m;
  for (const auto& [k, v] : kv) m[QString::fromLatin1(k)] = v;
  return m;
}

// A bundle whose characters are the given ids, in that order.
QByteArray bundle_with(const QStringList& ids, bool with_talisman_item = true) {
  // The JSON is put together as text because the order of the characters matters: a QJsonObject
  // would sort its keys, and the list order test could not tell bundle order from alphabetical
  // order.
  QString chars;
  for (const QString& id : ids) {
    if (!chars.isEmpty()) chars += QLatin1Char(',');
    // The id is placed three times, so zeta is named 名zeta with the subtitle 副zeta, and tests can
    // tell from a text which origin is shown. Every origin has wentao 20 and no wulue.
    chars += QStringLiteral("\"%1\":{\"name\":\"名%1\",\"subtitle\":\"副%1\",\"stats\":{\"wentao\":20}}").arg(id);
  }
  QString items = with_talisman_item ? QStringLiteral("\"kuixing_fu\":{\"name\":\"魁星符\",\"desc\":\"符\"}") : QString();
  // The two texts go in through a single arg call, which replaces both markers in one pass and
  // does not search the inserted text again.
  return QStringLiteral("{\"stat_keys\":[\"wentao\",\"wulue\"],\"stat_labels\":{\"wentao\":\"文韬\"},"
                        "\"characters\":{%1},\"item_defs\":{%2}}")
      .arg(chars, items)
      .toUtf8();
}

// A missing row gives a marker text instead of a null pointer, so the comparison fails with
// something readable.
QString row_text(const SelectScreen& s, const QString& key) {
  auto* row = s.findChild<StatRow*>(QStringLiteral("StatRow_") + key);
  return row ? row->value()->text() : QStringLiteral("<none>");
}

QStringList chip_texts(const QList<TraitChip*>& chips) {
  QStringList out;
  for (TraitChip* c : chips) out << c->text();
  return out;
}

}  // namespace

// The tests share one fake platform and the global state, content and save managers. init puts the
// talismans, the content and the window back before every test and every data row. It does not put
// the platform instance back: a test that installs another one has to do that itself.
class TestSelectScreen : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, QSize(1280, 720)};

  // Brings the save to exactly k talismans: the codex file is deleted, then the reward is claimed
  // k times as hanmen, and the count is checked at the end. It also loads the real bundle and
  // resets the state, so a test with a bundle of its own must load that afterwards.
  void set_talismans(int k) {
    QFile::remove(SaveManager::instance().codex_path());
    QVERIFY(test_support::load_real_bundle());
    GameState::instance().char_id = QStringLiteral("hanmen");
    QCborMap ending;
    ending[QStringLiteral("id")] = QStringLiteral("xiucai_ending");
    for (int i = 0; i < k; ++i) SaveManager::instance().claim_kuixing_reward_for_ending(ending);
    GameState::instance().reset();
    QCOMPARE(SaveManager::instance().get_kuixing_fu_count(), k);
  }

  // Takes the shared platform along, so that the widget and the window size the platform reports
  // change together.
  void size_to(QWidget& w, int width, int height) { test_support::size_to(platform_, w, width, height); }

  static void hover(QWidget* w) { test_support::hover(w); }
  static void unhover(QWidget* w) { test_support::unhover(w); }

 private Q_SLOTS:
  // The data directory is set before the platform is installed and the save manager started, which
  // keeps the player's own files out of the test. The clock is manual so that the press
  // suppression can be tested to the millisecond.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    platform_.set_manual_clock(true);
    Platform::set_instance(&platform_);
    SaveManager::instance().start_up();
  }
  // Since this loads the real bundle by way of set_talismans, a test that names no bundle runs on
  // the real content.
  void init() {
    set_talismans(0);
    platform_.set_window_size({1280, 720});
  }
  // The platform is a member of the test object, so the global pointer is cleared before that
  // object goes.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // --- rules without widgets -------------------------------------------------
  // A backdrop is decoded when first asked for, once for every widget that
  // shows it; what is no image is refused at load and reads as null.
  void backdrops_decode_late_and_once() {
    // The two covers name the same picture in two ways, with and without the resource prefix, and
    // must still share one decoded copy.
    CoverImage a, b;
    QVERIFY(a.load(QStringLiteral("assets/choose-bg.webp")));
    QVERIFY(b.load(QStringLiteral(":/assets/choose-bg.webp")));
    QVERIFY(a.has_image());
    // load has accepted the file by now but must not have decoded it. The first call of image()
    // does that, so this check has to stay before it.
    QVERIFY(!a.is_decoded());
    QVERIFY(!a.image().isNull());
    QVERIFY(a.is_decoded());
    // Equal cache keys mean that both images share the same pixels. Comparing the pictures
    // themselves would also pass for two separate decodes.
    QCOMPARE(b.image().cacheKey(), a.image().cacheKey());
    QCOMPARE(a.image().size(), QImage(QStringLiteral(":/assets/choose-bg.webp")).size());

    // Decoded ahead on a worker: the title's texture and a cover share it.
    const QString logo = QStringLiteral(":/assets/ui/title-logo.webp");
    // contains is asked right after the request, without any wait, so a prefetch must be known to
    // the cache as soon as it returns.
    ui::ImageCache::prefetch(logo);
    QVERIFY(ui::ImageCache::contains(logo));
    title::TitleTextureRect rect;
    rect.set_image_file(logo);
    CoverImage c;
    QVERIFY(c.load(logo));
    QVERIFY(!rect.image().isNull());
    QCOMPARE(c.image().cacheKey(), rect.image().cacheKey());

    // The expected warning has to be announced before the load that prints it. Should the load
    // stay silent, QTest fails the test for that as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot load image")));
    CoverImage missing;
    QVERIFY(!missing.load(QStringLiteral("assets/no-such-image.webp")));
    QVERIFY(!missing.has_image());
    QVERIFY(ui::ImageCache::get(QStringLiteral("/no/such/file.webp")).isNull());
  }


  // Numbers below ten thousand in size, of either sign, stay as they are. From there on they are
  // divided by 10000, rounded to one decimal, and a closing .0 is dropped: 123456 is 12.3456 and
  // shows 12.3, while 19999 is 1.9999, rounds to 2.0 and shows 2. Dropping the .0 before rounding
  // would go wrong on that one.
  void large_numbers_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("negative small") << qint64(-120) << "-120";
    QTest::newRow("just below") << qint64(9999) << "9999";
    QTest::newRow("ten thousand") << qint64(10000) << "1万";
    QTest::newRow("one and a half") << qint64(15000) << "1.5万";
    QTest::newRow("negative") << qint64(-15000) << "-1.5万";
    QTest::newRow("rounds up before .0 goes") << qint64(19999) << "2万";
    QTest::newRow("one decimal") << qint64(123456) << "12.3万";
    QTest::newRow("hundred thousand") << qint64(100000) << "10万";
    QTest::newRow("negative limit") << qint64(-10000) << "-1万";
  }
  void large_numbers() {
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QCOMPARE(SelectPreview::format_large_number(amount), text);
  }

  // The text is the shown value, followed by its difference from the base when there is one.
  // Talismans add one point of wentao each and leave wulue alone.
  void stat_rows_data() {
    QTest::addColumn<QCborMap>("record");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("wentao");
    QTest::addColumn<QString>("wulue");
    QCborMap two;
    two[QStringLiteral("stats")] = stats_of({{"wentao", 44}, {"wulue", 8}});
    two[QStringLiteral("stats_zhaolan")] = stats_of({{"wentao", 97}, {"wulue", 30}});
    QTest::newRow("childhood, none") << two << "hanmen" << "childhood" << 0 << "44" << "8";
    QTest::newRow("childhood, three") << two << "hanmen" << "childhood" << 3 << "47 +3" << "8";
    QTest::newRow("adulthood, none") << two << "hanmen" << "adulthood" << 0 << "97" << "30";
    // The sum 97 + 6 is 103, is cut to 100, and the suffix tells what was really gained, 3, not
    // the 6 held.
    QTest::newRow("adulthood, six clamps") << two << "hanmen" << "adulthood" << 6 << "100 +3" << "30";
    // Both the adult stats and the talismans belong to hanmen alone, so another origin shows its
    // childhood 44 even when asked for adulthood with six talismans.
    QTest::newRow("other origin keeps base") << two << "shijia" << "adulthood" << 6 << "44" << "8";
    QCborMap odd;
    odd[QStringLiteral("stats")] = stats_of({{"wentao", 120}, {"wulue", -5}});
    // The range 0 to 100 holds for the base as well: 120 is shown as 100 with -20, and -5 as 0
    // with +5, although no talisman is involved.
    QTest::newRow("above 100") << odd << "shijia" << "childhood" << 0 << "100 -20" << "0 +5";
    QCborMap child_only;
    child_only[QStringLiteral("stats")] = stats_of({{"wentao", 10}});
    QTest::newRow("adult falls back to childhood") << child_only << "hanmen" << "adulthood" << 2 << "12 +2" << "0";
    QTest::newRow("no stats at all") << QCborMap() << "hanmen" << "childhood" << 4 << "4 +4" << "0";
  }
  void stat_rows() {
    QFETCH(QCborMap, record);
    QFETCH(QString, id);
    QFETCH(QString, stage);
    QFETCH(int, k);
    QFETCH(QString, wentao);
    QFETCH(QString, wulue);
    // The three steps the screen takes, without its widgets: base_stats picks the record for
    // origin and stage, shown_stats adds the talismans and keeps the range, and stat_rows compares
    // the two and writes the text.
    const QCborMap base = SelectPreview::base_stats(record, id, stage);
    const auto rows = SelectPreview::stat_rows({QStringLiteral("wentao"), QStringLiteral("wulue")}, {}, base,
                                               SelectPreview::shown_stats(base, id, k));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value_text, wentao);
    QCOMPARE(rows[1].value_text, wulue);
    QCOMPARE(rows[0].label, QStringLiteral("wentao"));  // no label: the key itself
  }

  // The list has two columns, so n entries need n/2 rows, rounded up, of 150 with 8 between them.
  // Five entries make three rows, 3 x 150 + 2 x 8 = 466. The panel around the list is 300 higher
  // in each case.
  void portrait_sizes_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("nav");
    QTest::newRow("one") << 1 << 150 << 450;
    QTest::newRow("two") << 2 << 150 << 450;
    QTest::newRow("four") << 4 << 308 << 608;
    QTest::newRow("five") << 5 << 466 << 766;
  }
  void portrait_sizes() {
    QFETCH(int, n);
    QFETCH(int, list);
    QFETCH(int, nav);
    QCOMPARE(SelectScreen::origin_list_height(n), list);
    QCOMPARE(SelectScreen::nav_min_height(n), nav);
    QStringList ids = {QStringLiteral("hanmen"), QStringLiteral("shijia"), QStringLiteral("jinshen"),
                       QStringLiteral("neiting"), QStringLiteral("extra")};
    QVERIFY(test_support::load_bundle_json(bundle_with(ids.mid(0, n))));
    SelectScreen s;
    // At a width of 720 the portrait page is drawn at full size, so the heights can be compared
    // without scaling.
    size_to(s, 720, 1280);
    QCOMPARE(s.scene().origin_scroll->minimumHeight(), list);
    QCOMPARE(s.scene().left_nav->minimumHeight(), nav);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // The whole list shows without scrolling.
    QVERIFY(s.scene().origin_scroll->height() >= list);
    // A scroll bar with nothing to scroll shows that the entries fit, whatever height the layout
    // gave the area.
    QCOMPARE(s.scene().origin_scroll->verticalScrollBar()->maximum(), 0);
    QVERIFY(s.scene().left_nav->height() >= nav);
    // Two columns: the second entry sits beside the first.
    if (n >= 2) {
      OriginEntry* a = s.origin_entries.value(ids[0]);
      OriginEntry* b = s.origin_entries.value(ids[1]);
      QCOMPARE(a->y(), b->y());
      QVERIFY(b->x() > a->x());
      QCOMPARE(a->height(), 150);
    }
    // After a theme change the rebuilt entries keep the portrait height.
    GameState::instance().toggle_theme();
    // The theme change has built new entries, so they are looked up again by id; a and b from
    // above must not be used past that point. The selection has to survive the rebuild.
    QCOMPARE(s.origin_entries.value(ids[0])->minimumHeight(), 150);
    QCOMPARE(s.current_char_id, ids[0]);
  }

  // The width is 0.62 of the window, at least 520, and at most the window less 28 on each side.
  // 1080 gives 669.6, 720 would give 446.4 and is raised to 520, and 500 has room for only 500 -
  // 56 = 444.
  void popup_width_and_place() {
    QCOMPARE(SelectScreen::_get_mobile_trait_popup_width(1080), 669.6);
    QCOMPARE(SelectScreen::_get_mobile_trait_popup_width(720), 520.0);
    QCOMPARE(SelectScreen::_get_mobile_trait_popup_width(500), 444.0);
    // Centred on the chip, clamped to the margins.
    QCOMPARE(SelectScreen::_get_trait_popup_anchor_rect(QRectF(300, 200, 120, 40), 520, 720, 1280),
             QPointF(100, 250));
    // A chip from 300 to 420 has its middle at 360, and half of 520 to the left of that is 100.
    // Here the middle is 30, which would put the popup at -230, so it stops at 28. In the next
    // case it stops at 720 - 520 - 28 = 172.
    QCOMPARE(SelectScreen::_get_trait_popup_anchor_rect(QRectF(0, 200, 60, 40), 520, 720, 1280).x(), 28.0);
    QCOMPARE(SelectScreen::_get_trait_popup_anchor_rect(QRectF(650, 200, 60, 40), 520, 720, 1280).x(), 172.0);
    // Near the bottom it opens above; with room for neither, below anyway.
    QCOMPARE(SelectScreen::_get_trait_popup_anchor_rect(QRectF(300, 1150, 120, 40), 520, 720, 1280).y(), 980.0);
    // Below means 10 under the chip: 100 + 40 + 10 = 150. In a window 300 high the place above
    // would begin over the top edge, so the popup stays below even though it does not fit there
    // either.
    QCOMPARE(SelectScreen::_get_trait_popup_anchor_rect(QRectF(300, 100, 120, 40), 520, 720, 300).y(), 150.0);
  }

  // --- the screen ------------------------------------------------------------

  void list_order_and_selection() {
    // The ids are shuffled on purpose. The known origins come first in their own fixed order, the
    // unknown ones follow as the bundle has them, zeta before alpha, and qingwang is left out
    // altogether.
    QVERIFY(test_support::load_bundle_json(bundle_with({QStringLiteral("zeta"), QStringLiteral("neiting"),
                                                         QStringLiteral("qingwang"), QStringLiteral("hanmen"),
                                                         QStringLiteral("alpha"), QStringLiteral("jinshen")})));
    SelectScreen s;
    size_to(s, 1280, 720);
    const QStringList expected = {QStringLiteral("hanmen"), QStringLiteral("jinshen"), QStringLiteral("neiting"),
                                  QStringLiteral("zeta"), QStringLiteral("alpha")};
    QCOMPARE(SelectPreview::ordered_origin_ids(GameData::instance().characters), expected);
    QCOMPARE(s.origin_entries.size(), 5);
    QVERIFY(!s.origin_entries.contains(QStringLiteral("qingwang")));
    // Desktop: one column, in that order from the top.
    s.show();
    // Positions are only meaningful once the window is up and its layout has run.
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    int last_y = -1;
    for (const QString& id : expected) {
      QVERIFY(s.origin_entries.value(id)->y() > last_y);
      last_y = s.origin_entries.value(id)->y();
    }
    QCOMPARE(s.current_char_id, QStringLiteral("hanmen"));
    QVERIFY(s.origin_entries.value(QStringLiteral("hanmen"))->is_selected());
    QCOMPARE(s.scene().header->text(), QStringLiteral("选择出身"));

    // zeta is an origin the screen has no rules for: it gets the fixed stage label instead of
    // stage buttons, an empty birthplace, and a start button that is locked.
    QTest::mouseClick(s.origin_entries.value(QStringLiteral("zeta")), Qt::LeftButton);
    QCOMPARE(s.current_char_id, QStringLiteral("zeta"));
    QVERIFY(!s.origin_entries.value(QStringLiteral("hanmen"))->is_selected());
    QVERIFY(s.origin_entries.value(QStringLiteral("zeta"))->strip()->isVisible());
    QVERIFY(!s.origin_entries.value(QStringLiteral("hanmen"))->strip()->isVisible());
    QCOMPARE(s.scene().origin_name->text(), QStringLiteral("名zeta"));
    QCOMPARE(s.scene().origin_subtitle->text(), QStringLiteral("“副zeta”"));
    QCOMPARE(s.scene().origin_birthplace->text(), QStringLiteral("出身："));
    QVERIFY(s.findChild<QLabel*>(QStringLiteral("StageFixed")));
    QVERIFY(!s.findChild<ui::StyledButton*>(QStringLiteral("StageAdulthood")));
    QVERIFY(!s.scene().start_button->isEnabled());
    QCOMPARE(s.scene().start_button->text(), QStringLiteral("此出身暂未开放"));
    QSignalSpy started(&s, &SelectScreen::character_selected);
    // Called directly, because a disabled button swallows a click and would hide whether the
    // handler itself refuses a locked origin.
    s._on_start_pressed();
    QCOMPARE(started.count(), 0);
  }

  // The numbers and texts are those of the real content, so a change to these origins or to the
  // silver's description has to be followed here.
  void hanmen_preview_both_stages() {
    QVERIFY(test_support::load_real_bundle());
    SelectScreen s;
    size_to(s, 1280, 720);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // No talisman: nothing raised, only the silver chip.
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("10"));
    QCOMPARE(row_text(s, QStringLiteral("tizhi")), QStringLiteral("40"));
    QCOMPARE(chip_texts(s.carried_chips()), QStringList{QStringLiteral("私银：0")});
    QVERIFY(s.scene().carried_section->isVisible());
    QCOMPARE(chip_texts(s.fixed_trait_chips()),
             (QStringList{QStringLiteral("寒门苦读"), QStringLiteral("熟知农桑"), QStringLiteral("乡绅轻视")}));
    QVERIFY(s.scene().start_button->isEnabled());
    QCOMPARE(s.scene().start_button->text(), QStringLiteral("定此出身"));
    QCOMPARE(s.carried_chips().first()->description(),
             QStringLiteral("私银\n\n得自 私产\n\n天下熙熙，皆为利来。银子不会说话，但它能替你说很多话。\n\n开局携带：0"));

    // Adulthood: the adult stats and silver; kept across another origin.
    auto* adult = s.findChild<ui::StyledButton*>(QStringLiteral("StageAdulthood"));
    QVERIFY(adult);
    QTest::mouseClick(adult, Qt::LeftButton);
    // The stage is remembered for hanmen, not for the screen: jinshen is looked at in between with
    // its own numbers, and on the way back adulthood is still chosen.
    QCOMPARE(s.hanmen_selected_stage, QStringLiteral("adulthood"));
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("58"));
    QCOMPARE(chip_texts(s.carried_chips()), QStringList{QStringLiteral("私银：30")});
    QTest::mouseClick(s.origin_entries.value(QStringLiteral("jinshen")), Qt::LeftButton);
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("30"));
    QCOMPARE(chip_texts(s.carried_chips()), QStringList{QStringLiteral("私银：300")});
    QTest::mouseClick(s.origin_entries.value(QStringLiteral("hanmen")), Qt::LeftButton);
    QCOMPARE(s.hanmen_selected_stage, QStringLiteral("adulthood"));
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("58"));

    QSignalSpy started(&s, &SelectScreen::character_selected);
    QTest::mouseClick(s.scene().start_button, Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("hanmen"));
    // The second argument is a list of strings, empty for a plain start. Listeners get it in any
    // case.
    QCOMPARE(started.at(0).at(1).toStringList(), QStringList());

    // A talisman earned meanwhile shows on the next visit, same selection.
    s.hide();
    // Done while the screen is hidden, so the new count can only come in through the next show.
    // The stage must not fall back to childhood on that occasion.
    set_talismans(3);
    s.show();
    QCOMPARE(s.hanmen_selected_stage, QStringLiteral("adulthood"));
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("61 +3"));
    QCOMPARE(chip_texts(s.carried_chips()), (QStringList{QStringLiteral("私银：30"), QStringLiteral("魁星符 ×3")}));
    TraitChip* kuixing = s.carried_chips().last();
    QCOMPARE(kuixing->look(), TraitChip::Look::Gold);
    QVERIFY(kuixing->description().startsWith(QStringLiteral("魁星符\n\n一道朱砂")));
    QVERIFY(kuixing->description().endsWith(QStringLiteral("\n\n当前持有：3 / 6\n寒门开局加成：文韬 +3")));
    auto* bar = s.findChild<StatRow*>(QStringLiteral("StatRow_wentao"))->bar();
    QCOMPARE(bar->fill_color(), StatRow::raised_color());
    // On a raised row the marker stands at the value before the talismans, 58 of 100, while the
    // bar is filled beyond it. A row that was not raised has no marker, which reads as -1.
    QCOMPARE(bar->marker_x(), qRound(0.58 * bar->width()));
    QCOMPARE(s.findChild<StatRow*>(QStringLiteral("StatRow_wulue"))->bar()->marker_x(), -1);

    auto* child = s.findChild<ui::StyledButton*>(QStringLiteral("StageChildhood"));
    QTest::mouseClick(child, Qt::LeftButton);
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("13 +3"));

    // Other origins get no bonus and no talisman chip.
    QTest::mouseClick(s.origin_entries.value(QStringLiteral("shijia")), Qt::LeftButton);
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("24"));
    QCOMPARE(chip_texts(s.carried_chips()), QStringList{QStringLiteral("私银：20")});
  }

  void talisman_item_missing_still_raises() {
    // The order matters: set_talismans loads the real bundle, which does define the item, and the
    // small bundle without it has to replace that one afterwards.
    set_talismans(2);
    QVERIFY(test_support::load_bundle_json(bundle_with({QStringLiteral("hanmen")}, false)));
    SelectScreen s;
    size_to(s, 1280, 720);
    // The bonus depends on the count in the save and not on the item's definition: 20 + 2 is shown
    // although there is no chip to explain it.
    QCOMPARE(row_text(s, QStringLiteral("wentao")), QStringLiteral("22 +2"));
    QCOMPARE(chip_texts(s.carried_chips()), QStringList{QStringLiteral("私银：0")});
  }

  // The list's looks as a player reads them: the selected strip is cinnabar,
  // selecting moves no text, and every subtitle is readable on the list's
  // panel (3:1 at least) while an unselected one stays quieter.
  void origin_list_reads_and_holds_still() {
    using test_support::contrast_ratio;
    using test_support::laid_over;
    // The list's panel over a light spot of the backdrop, the worst case for light text.
    const QColor ground = laid_over(ui::theme_color(QStringLiteral("bg_panel")), QColor::fromRgbF(0.25f, 0.21f, 0.16f));
    // Colours are laid over what is behind them before they are compared, since contrast has to be
    // measured on what reaches the eye. A selected entry has its own face, so its texts are
    // measured on that and not on the bare panel.
    const QColor raised = laid_over(OriginEntry::selected_face(), ground);
    const double plain_sub = contrast_ratio(laid_over(OriginEntry::subtitle_color(false), ground), ground);
    const double plain_name = contrast_ratio(laid_over(OriginEntry::name_color(false), ground), ground);
    const double chosen_sub = contrast_ratio(laid_over(OriginEntry::subtitle_color(true), raised), raised);
    QVERIFY2(plain_sub >= 3.0, qPrintable(QString::number(plain_sub)));
    QVERIFY(plain_sub < chosen_sub);
    QVERIFY(plain_sub < plain_name);
    const QColor strip = OriginEntry::strip_color();
    QVERIFY2(strip.red() > 2 * strip.green() && strip.red() > 2 * strip.blue() && strip.red() > 150, "cinnabar");

    QVERIFY(test_support::load_real_bundle());
    SelectScreen s;
    size_to(s, 1280, 720);
    OriginEntry* first = s.origin_entries.value(QStringLiteral("hanmen"));
    OriginEntry* other = s.origin_entries.value(QStringLiteral("shijia"));
    QVERIFY(first && other && first->is_selected());
    const QImage drawn = first->strip()->grab().toImage();
    // A pixel from the middle, so that smoothed edges do not count. This ties the colour tested
    // above to what the strip really paints.
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).rgb(), strip.rgb());
    // Compared between two entries and then again after the selection has moved: a strip that took
    // up room only while visible would shift the name on one of these occasions.
    const int chosen_x = first->name_label()->x(), plain_x = other->name_label()->x();
    QCOMPARE(chosen_x, plain_x);
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(other->name_label()->x(), plain_x);
    QCOMPARE(first->name_label()->x(), chosen_x);
  }

  // Content without characters leaves the screen with no selection at all. It must still be
  // possible to build it, lay it out and press start, with nothing sent.
  void empty_catalogue() {
    QVERIFY(test_support::load_bundle_json("{}"));
    SelectScreen s;
    size_to(s, 1280, 720);
    QVERIFY(s.origin_entries.isEmpty());
    QVERIFY(s.current_char_id.isEmpty());
    QSignalSpy started(&s, &SelectScreen::character_selected);
    s._on_start_pressed();
    QCOMPARE(started.count(), 0);
  }

  // Portrait means strictly higher than wide: 900x900 is still the desktop layout, and a single
  // pixel more of height switches it. The last resize checks that going back undoes all of the
  // portrait sizes.
  void layouts_switch_at_the_square() {
    QVERIFY(test_support::load_real_bundle());
    SelectScreen s;
    size_to(s, 900, 900);
    QVERIFY(!s._is_mobile_portrait());
    QCOMPARE(s.scene().left_nav->minimumWidth(), SelectScreen::DESKTOP_LEFT_NAV_WIDTH);
    QCOMPARE(s.scene().hbox_layout->direction(), QBoxLayout::LeftToRight);
    QCOMPARE(s.scene().header->font().pixelSize(), 38);
    size_to(s, 900, 901);
    QVERIFY(s._is_mobile_portrait());
    QCOMPARE(s.scene().hbox_layout->direction(), QBoxLayout::TopToBottom);
    QCOMPARE(s.scene().bottom_layout->direction(), QBoxLayout::TopToBottom);
    // 60 is the full portrait size. A window wider than 720 does not enlarge the page beyond it.
    QCOMPARE(s.scene().header->font().pixelSize(), 60);
    QCOMPARE(s.scene().start_button->minimumSize(), QSize(288, 74));
    size_to(s, 1280, 720);
    QCOMPARE(s.scene().hbox_layout->direction(), QBoxLayout::LeftToRight);
    QCOMPARE(s.scene().left_col->minimumWidth(), SelectScreen::DESKTOP_STATS_MIN_WIDTH);
    QCOMPARE(s.scene().start_button->minimumSize(), QSize(236, 48));
    QCOMPARE(s.origin_entries.value(QStringLiteral("hanmen"))->minimumHeight(), 78);
    // The web build lays out for the browser's inner window.
    FakePlatform web(FakePlatform::Kind::Web, QSize(1280, 720));
    web.set_features({QStringLiteral("web")});
    web.browser_inner = QSize(600, 1000);
    // The screen itself keeps its 1280x720, so the portrait answer below can only come from the
    // browser's size.
    Platform::set_instance(&web);
    QVERIFY(s._is_mobile_portrait());
    web.browser_inner = QSize(0, 1000);  // no usable answer: the window decides
    QVERIFY(!s._is_mobile_portrait());
    // The web platform is a local of this test, so the shared one is installed again before it
    // goes.
    Platform::set_instance(&platform_);
  }

  // A window narrower than the desktop minimums (the list, 760 of detail and
  // the margins) keeps the detail inside its panel: the description wraps at
  // the panel's width and stats and traits stack. A wide window keeps them
  // side by side at their minimums.
  void the_detail_fits_its_panel_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("side_by_side");
    using K = FakePlatform::Kind;
    QTest::newRow("desktop 1600x900") << int(K::Desktop) << QSize(1600, 900) << true;
    QTest::newRow("desktop 1024x768") << int(K::Desktop) << QSize(1024, 768) << false;
    QTest::newRow("phone sideways 1280x720") << int(K::AndroidPhone) << QSize(1280, 720) << false;
    // A desktop window has no minimum size: the player can make it this small.
    QTest::newRow("desktop 800x800") << int(K::Desktop) << QSize(800, 800) << false;
    QTest::newRow("desktop 640x520") << int(K::Desktop) << QSize(640, 520) << false;
    QTest::newRow("desktop 600x500") << int(K::Desktop) << QSize(600, 500) << false;
  }
  void the_detail_fits_its_panel() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(bool, side_by_side);
    QVERIFY(test_support::load_real_bundle());
    FakePlatform here(FakePlatform::Kind(kind), size);
    here.set_data_dir(dir_.path());
    here.set_manual_clock(true);
    Platform::set_instance(&here);
    // Puts the shared platform back on every way out, a failed check included, which returns
    // early. It is declared after the local platform and so is destroyed before it, while the
    // screen, in the inner scope, is gone by then.
    struct Restore {
      FakePlatform* back;
      ~Restore() { Platform::set_instance(back); }
    } restore{&platform_};
    {
      // Shown first, then sized, as the root screen does: a phone's scaling
      // applies only to a screen on show.
      SelectScreen s;
      // Half the size, so that the sizing after the show is a real change and runs the layout
      // again.
      s.resize(size / 2);
      s.show();
      test_support::size_to(here, s, size.width(), size.height());
      QVERIFY(!s._is_mobile_portrait());
      QWidget* room = s.scene().scroll->viewport();
      // Gives the first x to the right of the widget, in the viewport's coordinates. That is why
      // an edge equal to the viewport's width still counts as inside.
      auto right_edge = [room](QWidget* w) { return w->mapTo(room, QPoint(w->width(), 0)).x(); };
      QVERIFY2(right_edge(s.scene().desc) <= room->width(),
               qPrintable(QStringLiteral("%1 > %2").arg(right_edge(s.scene().desc)).arg(room->width())));
      for (TraitChip* chip : s.fixed_trait_chips() + s.carried_chips())
        QVERIFY2(right_edge(chip) <= room->width(), qPrintable(chip->text()));
      QVERIFY(QRect(QPoint(0, 0), size).contains(s.scene().right_content->geometry()));
      // The scrolled area itself ends inside the detail panel.
      QWidget* panel = s.scene().right_content;
      QVERIFY(room->mapTo(panel, QPoint(room->width(), 0)).x() <= panel->width());
      QWidget* buttons = s.scene().action_buttons;
      QVERIFY(panel->rect().contains(QRect(buttons->mapTo(panel, QPoint(0, 0)), buttons->size())));
      // Both buttons whole in the window, their captions uncut.
      for (QPushButton* b : {static_cast<QPushButton*>(s.scene().back_button),
                             static_cast<QPushButton*>(s.scene().start_button)}) {
        const QRect r(b->mapTo(&s, QPoint(0, 0)), b->size());
        QVERIFY2(s.rect().contains(r), qPrintable(b->text()));
        QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
      }
      // Every stat value whole and inside the panel; the stage pills too.
      QList<StatRow*> rows = s.scene().stats_box->findChildren<StatRow*>();
      // Hidden rows have no meaningful place or width. The check that some are left keeps the loop
      // below from passing on an empty list.
      rows.removeIf([](StatRow* r) { return !r->isVisible(); });
      QVERIFY(!rows.isEmpty());
      for (StatRow* row : rows) {
        QLabel* v = row->value();
        QVERIFY2(v->width() >= v->fontMetrics().horizontalAdvance(v->text()), qPrintable(v->text()));
        QVERIFY2(right_edge(v) <= room->width(), qPrintable(v->text()));
        // The bar takes what the label and the value leave over. In a narrow panel it may get
        // short but must not vanish.
        QVERIFY(row->bar()->width() > 0);
      }
      for (QWidget* pill : s.scene().stats_box->findChildren<ui::StyledButton*>())
        if (pill->isVisible()) QVERIFY2(right_edge(pill) <= room->width(), qPrintable(pill->objectName()));
      QCOMPARE(s.scene().bottom_layout->direction() == QBoxLayout::LeftToRight, side_by_side);
      QCOMPARE(s.scene().vrule->isVisible(), side_by_side);
      const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
      QDir().mkpath(out);
      const QString shot = QStringLiteral("%1/select_fit_%2x%3").arg(out).arg(size.width()).arg(size.height());
      QVERIFY(s.grab().save(shot + QStringLiteral(".png")));
      // Moves the stats to the top of the view for the second picture. The scroll bar limits the
      // value by itself when the page is too short for that.
      s.scene().scroll->verticalScrollBar()->setValue(s.scene().stats_box->mapTo(s.scene().detail, QPoint()).y());
      QVERIFY(s.grab().save(shot + QStringLiteral("_stats.png")));
    }
  }

  // An upright window narrower than 720 draws the portrait sizes at its
  // width's share of 720, no text under 13; widened to 720 it has them
  // whole again, the preview's rows too, and narrowed again no less.
  void a_narrow_upright_window_draws_the_portrait_page_smaller() {
    // The detail worth watching is the way back: sizes must be taken from the full portrait values
    // each time, not from those last set, or they would shrink further in the second round.
    QVERIFY(test_support::load_real_bundle());
    SelectScreen s;
    // Looks the row up at every call and keeps no pointer, as the preview may have been built
    // again after a resize.
    auto bar_width = [&s] { return s.findChild<StatRow*>(QStringLiteral("StatRow_wentao"))->bar()->width(); };
    for (int round = 0; round < 2; ++round) {
      size_to(s, 390, 844);
      QCOMPARE(s._portrait_fit_scale(), 390.0 / 720.0);
      // The scale is 390 / 720, about 0.542. The header's 60 becomes 32.5 and rounds to 33, the
      // button's 288x74 becomes 156x40, an entry's 150 becomes 81 and the bar's 260 becomes 141.
      QCOMPARE(s.scene().header->font().pixelSize(), 33);
      QCOMPARE(s.scene().start_button->minimumSize(), QSize(156, 40));
      QCOMPARE(s.origin_entries.value(QStringLiteral("hanmen"))->minimumHeight(), 81);
      QCOMPARE(bar_width(), 141);
      QCOMPARE(s.fixed_trait_chips().first()->font().pixelSize(), 15);
      QCOMPARE(s.origin_entries.value(QStringLiteral("hanmen"))->findChild<ui::ElidedLabel*>(QStringLiteral("Subtitle"))->font().pixelSize(), 14);
      size_to(s, 720, 1280);
      QCOMPARE(s._portrait_fit_scale(), 1.0);
      QCOMPARE(s.scene().header->font().pixelSize(), 60);
      QCOMPARE(s.scene().start_button->minimumSize(), QSize(288, 74));
      QCOMPARE(s.origin_entries.value(QStringLiteral("hanmen"))->minimumHeight(), 150);
      QCOMPARE(bar_width(), 260);
      QCOMPARE(s.fixed_trait_chips().first()->font().pixelSize(), 28);
    }
  }

  // In every window the page reads whole: each text and button inside the
  // window and uncut, no text under 13, entries, pills, stat rows and chips
  // clear of each other and of the two buttons, at the top of the detail
  // and scrolled to its end. Pictures of both go to screenshots/select_windows.
  void reads_whole_in_every_window_data() { test_support::add_menu_window_rows(); }
  void reads_whole_in_every_window() {
    QFETCH(int, row);
    const test_support::MenuWindow& win = test_support::menu_windows().at(row);
    // Claimed while the shared platform is still installed. Two talismans give the preview its
    // fullest form, with raised values and a second carried chip.
    set_talismans(2);
    test_support::OnMenuWindow on(win, dir_.path());
    // Shown first, then sized, as the root screen does: a phone's scaling
    // applies only to a screen on show.
    SelectScreen s;
    s.resize(win.size / 2);
    s.show();
    test_support::size_to(on.platform, s, win.size.width(), win.size.height());
    for (int i = 0; i < 3; ++i) {
      ui::Frames::instance().tick(1.0 / 60);
      QCoreApplication::processEvents();
    }
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/select_windows");
    QDir().mkpath(out);
    // A widget's minimum size can keep it larger than asked. That would make every check against
    // its own edges pass, so the size is compared first.
    QCOMPARE(s.size(), win.size);
    QScrollBar* detail = s.scene().scroll->verticalScrollBar();
    // Collected over both scroll positions and reported together, so that one run shows all there
    // is to mend in a window.
    QStringList problems;
    // Parts of the detail are out of view at either end of a long page, so texts and overlaps are
    // judged at both.
    for (const bool at_end : {false, true}) {
      detail->setValue(at_end ? detail->maximum() : 0);
      QCoreApplication::processEvents();
      const QString where = at_end ? QStringLiteral("at the end: ") : QStringLiteral("at the top: ");
      QVERIFY(s.grab().save(QStringLiteral("%1/%2%3.png").arg(out, QString::fromLatin1(win.name),
                                                               at_end ? QStringLiteral("_end") : QString())));
      for (const QString& p : test_support::unreadable_texts(&s, &s, 13)) problems << where + p;
      QList<QWidget*> controls{s.scene().header, s.scene().back_button, s.scene().start_button};
      for (OriginEntry* e : s.origin_entries) controls << e;
      // Takes only the title, the stage buttons and the rows. Their containers would overlap with
      // what they hold and be reported for nothing.
      for (QWidget* w : s.scene().stats_box->findChildren<QWidget*>())
        if (qobject_cast<StatRow*>(w) || qobject_cast<ui::StyledButton*>(w) || w->objectName() == QLatin1String("StatsTitle"))
          controls << w;
      for (TraitChip* c : s.fixed_trait_chips() + s.carried_chips()) controls << c;
      controls << s.scene().origin_name << s.scene().desc << s.scene().traits_header << s.scene().carried_title;
      for (const QString& p : test_support::overlapping(controls, &s)) problems << where + p;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
  }

  void descriptions_on_desktop() {
    QVERIFY(test_support::load_real_bundle());
    SelectScreen s;
    size_to(s, 1280, 720);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    TraitChip* chip = s.fixed_trait_chips().first();
    hover(chip);
    QVERIFY(s.hover_card()->isVisible());
    QVERIFY(!s.popup()->isVisible());
    const QRect chip_rect(chip->mapTo(&s, QPoint(0, 0)), chip->size());
    // QRect's bottom is the last row inside the rectangle, so 1 is added to reach the edge and 8
    // more for the gap.
    QCOMPARE(s.hover_card()->pos(), QPoint(chip_rect.left(), chip_rect.bottom() + 1 + 8));
    QCOMPARE(s.hover_card()->label()->text(), chip->description());
    // The card must let the mouse through. Otherwise it could take the pointer from the chip as it
    // appears, and the chip would close it again.
    QVERIFY(s.hover_card()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(s.hover_card()->label()->font().pixelSize(), 14);
    QCOMPARE(s.hover_card()->label()->line_spacing(), 6);
    // The text is 280 wide, with 28 for the card's sides together.
    QCOMPARE(s.hover_card()->width() - 28, 280);
    // The silver's four paragraphs: one empty line between each.
    DescriptionText probe;
    probe.set_text(s.carried_chips().first()->description());
    // Four paragraphs and the three empty lines between them make seven. The width of 2000 keeps
    // any paragraph from wrapping, which would add lines.
    QCOMPARE(probe.lines_for_width(2000).size(), 7);
    QCOMPARE(probe.lines_for_width(2000).at(1), QString());
    unhover(chip);
    QVERIFY(!s.hover_card()->isVisible());

    // A press opens the popup, which stays until a press outside it.
    hover(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    QVERIFY(!s.hover_card()->isVisible());
    QVERIFY(s.popup()->isVisible());
    // Tells the two ways of opening apart: a popup opened by a press ignores the pointer leaving
    // the chip, as the next lines check.
    QVERIFY(!s.trait_popup_opened_by_hover);
    QCOMPARE(s.popup()->findChild<DescriptionText*>(QStringLiteral("PopupLabel"))->text(), chip->description());
    unhover(chip);
    QVERIFY(s.popup()->isVisible());
    hover(s.fixed_trait_chips().last());
    QVERIFY(!s.hover_card()->isVisible());  // nothing while the popup is open
    QTest::mouseClick(s.scene().origin_name, Qt::LeftButton);
    QVERIFY(!s.popup()->isVisible());
  }

  void descriptions_in_portrait() {
    set_talismans(4);
    SelectScreen s;
    size_to(s, 720, 1280);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    TraitChip* chip = s.carried_chips().last();
    QCOMPARE(chip->text(), QStringLiteral("魁星符 ×4"));
    // In portrait the large popup itself answers the hover, and the small card is not used.
    hover(chip);
    QVERIFY(s.popup()->isVisible());
    QVERIFY(!s.hover_card()->isVisible());
    QVERIFY(s.trait_popup_opened_by_hover);
    // 520 is the lower limit of the width, since 0.62 of 720 would be only 446.
    QCOMPARE(s.popup()->width(), 520);
    QCOMPARE(s.popup()->label()->font().pixelSize(), 38);
    QVERIFY(s.popup()->x() >= 28 && s.popup()->geometry().right() < 720 - 28 + 1);
    QVERIFY(s.popup()->geometry().bottom() < 1280);
    unhover(chip);
    QVERIFY(!s.popup()->isVisible());
    // A tap (enter, then press) leaves it open as a pressed popup.
    hover(chip);
    // A touch brings an enter before its press. The press has to take the open popup over instead
    // of closing it, or a tap would show the text for only a moment.
    QTest::mouseClick(chip, Qt::LeftButton);
    unhover(chip);
    QVERIFY(s.popup()->isVisible());
    QVERIFY(!s.trait_popup_opened_by_hover);
  }

  void touch_drags_suppress_presses() {
    QVERIFY(test_support::load_real_bundle());
    SelectScreen s;
    size_to(s, 1280, 720);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const QString key = QString::fromLatin1(SelectScreen::SUPPRESS_META);
    // Stands in for a finished drag: the value is the time until which presses are ignored, 250 ms
    // from now on the manual clock.
    ui::meta::set(&s, key, platform_.ticks_msec() + 250);
    QSignalSpy started(&s, &SelectScreen::character_selected);
    QSignalSpy back(&s, &SelectScreen::back_requested);
    QTest::mouseClick(s.origin_entries.value(QStringLiteral("shijia")), Qt::LeftButton);
    QCOMPARE(s.current_char_id, QStringLiteral("hanmen"));
    QTest::mouseClick(s.fixed_trait_chips().first(), Qt::LeftButton);
    QVERIFY(!s.popup()->isVisible());
    QTest::mouseClick(s.scene().start_button, Qt::LeftButton);
    QCOMPARE(started.count(), 0);
    QTest::mouseClick(s.scene().back_button, Qt::LeftButton);
    // Going back is not held up by the suppression, unlike choosing an origin, opening a
    // description or starting.
    QCOMPARE(back.count(), 1);
    // Once the window has passed, presses count again.
    platform_.advance_clock(251);
    // The clock was moved by 251, one past the limit. As it is manual, the time the clicks above
    // took does not count.
    QTest::mouseClick(s.scene().start_button, Qt::LeftButton);
    QCOMPARE(started.count(), 1);
  }

  void touch_drag_on_an_entry_scrolls_the_list() {
    QStringList ids;
    for (int i = 0; i < 12; ++i) ids << QStringLiteral("o%1").arg(i);
    // Twelve entries in one column are higher than the window, so there is something to scroll.
    // The check on the maximum below makes sure of it.
    QVERIFY(test_support::load_bundle_json(bundle_with(ids)));
    SelectScreen s;
    size_to(s, 1280, 720);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QScrollBar* bar = s.scene().origin_scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    OriginEntry* entry = s.origin_entries.value(ids[3]);
    const QPointF g0 = entry->mapToGlobal(QPointF(20, 20));
    // Built by hand to carry the touch device; the QTest mouse helpers would send an ordinary
    // mouse event, and this test is about a finger.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), g0, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(entry, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, -40), QPointF(20, -40), g0 - QPointF(0, 60), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier, touch.get());
    QCoreApplication::sendEvent(entry, &move);
    // The finger went up by 60, so the list moves on by 60, or to its end if that comes sooner.
    // The detail's own scroll area must stay where it is.
    QCOMPARE(bar->value(), qMin(60, bar->maximum()));
    QCOMPARE(s.scene().scroll->verticalScrollBar()->value(), 0);
    // The drag has also set the time limit for presses, so that lifting the finger does not choose
    // the entry it started on.
    QVERIFY(ui::NativeMobileTouchScroll::should_suppress_press(&s, QString::fromLatin1(SelectScreen::SUPPRESS_META)));
  }

  void screenshots() {
    set_talismans(2);
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    for (const QSize size : {QSize(1280, 720), QSize(720, 1280), QSize(390, 844)}) {
      SelectScreen s;
      size_to(s, size.width(), size.height());
      s.show();
      QVERIFY(QTest::qWaitForWindowExposed(&s));
      FrameScheduler::instance().flush();
      const QString name = QStringLiteral("%1/select_%2x%3").arg(out).arg(size.width()).arg(size.height());
      QVERIFY(s.grab().save(name + QStringLiteral(".png")));
      // With a description open over the traits.
      TraitChip* chip = s.carried_chips().last();
      // The margin of 200 above and below the chip leaves room in the picture for the description
      // opened next to it.
      s.scene().scroll->ensureWidgetVisible(chip, 0, 200);
      hover(chip);
      QTest::mouseClick(chip, Qt::LeftButton);
      QVERIFY(s.grab().save(name + QStringLiteral("_popup.png")));
      // A press outside closes the popup. This has to come first, or the click on the next origin
      // would meet an open popup.
      QTest::mouseClick(s.scene().header, Qt::LeftButton);
      QVERIFY(!s.popup()->isVisible());
      QTest::mouseClick(s.origin_entries.value(QStringLiteral("neiting")), Qt::LeftButton);
      QCoreApplication::processEvents();
      // Selecting an origin may leave work with the scheduler, which is run before the grab so
      // that the picture shows the new preview.
      FrameScheduler::instance().flush();
      QVERIFY(s.grab().save(name + QStringLiteral("_locked.png")));
    }
  }
};

QTEST_MAIN(TestSelectScreen)
#include "test_select_screen.moc"
