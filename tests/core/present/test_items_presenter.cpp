// The carried items as rows: the order of private silver, the talisman and the
// collected items, categories and the 全能 flag, the description split into
// body, effect and notes, the overlay's tabs and the grid's rows.

#include <QCborMap>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "screens/game/present/items_presenter.h"
#include "test_support.h"

using present::DisplayItem;

// Each slot feeds hand-made items, or the GameState singleton, to one or a few presenter functions
// and compares the plain values that come back. A slot with a _data twin runs once for each of its
// rows. The real bundle is loaded once for the class, because the list order, the tab labels and
// the category checks read its tables, while the run state is reset before each row.
class TestItemsPresenter : public QObject {
  Q_OBJECT

  static QCborMap def(const char* city_key, const char* stat_key) {
    // A null key leaves its map empty but still present in the result, so a caller can give a city
    // stat, a personal stat, both or neither.
    QCborMap city, effects, d;
    if (city_key) city[QString::fromLatin1(city_key)] = 1;
    if (stat_key) effects[QString::fromLatin1(stat_key)] = 2;
    d[QStringLiteral("cityEffects")] = city;
    d[QStringLiteral("effects")] = effects;
    return d;
  }

 private Q_SLOTS:
  // A failed check here makes Qt Test skip the remaining slots, so none of them runs on empty
  // tables.
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  // The singleton outlives each slot; without the reset, silver, items and origin would leak into
  // the next one.
  void init() { GameState::instance().reset(); }

  void the_list_order() {
    GameState& s = GameState::instance();
    s.char_id = QStringLiteral("hanmen");
    // 12345 / 10000 is 1.2345, shown with one decimal as 1.2万.
    s.private_silver = 12345;
    QStringList ids;
    // Takes two ids from the bundle instead of naming them, so the test survives changes of
    // content. The size check only stops the adding; the loop still walks the whole table.
    for (auto it = GameData::instance().ITEM_DEFS.constBegin(); it != GameData::instance().ITEM_DEFS.constEnd(); ++it)
      if (it.key().toString() != u"kuixing_fu" && it.key().toString() != u"gaoji_banyin" && ids.size() < 2)
        ids << it.key().toString();
    QCOMPARE(ids.size(), 2);
    // The ids go in against table order, with an unknown one between them. Rows must follow this
    // list, and the unknown id must give none: silver, talisman and two items make 4.
    s.items = {ids.at(1), QStringLiteral("no_such_item"), ids.at(0)};
    const QList<DisplayItem> items = present::build_display_items(s, 2);
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0).name, QStringLiteral("私银 1.2万"));
    QCOMPARE(items.at(0).source, QStringLiteral("私产"));
    // The 2 passed as second argument comes back both as the count after the name and in the
    // holding line of the description.
    QVERIFY(items.at(1).name.endsWith(QStringLiteral(" ×2")));
    QVERIFY(items.at(1).desc.endsWith(QStringLiteral("当前持有：2 / 6")));
    // The line feed in front shows that the holding line joins a note already there instead of
    // replacing it.
    QVERIFY(present::split_item_description_sections(items.at(1).desc).note.endsWith(QStringLiteral("\n当前持有：2 / 6")));
    QCOMPARE(items.at(2).id, ids.at(1));
    QCOMPARE(items.at(3).id, ids.at(0));
    // Another origin, or no talisman: none listed.
    QCOMPARE(present::build_display_items(s, 0).size(), 3);
    // The count of 2 stays the same for the next call, so only the origin can remove the
    // talisman's row.
    s.char_id = QStringLiteral("shijia");
    QCOMPARE(present::build_display_items(s, 2).size(), 3);
  }

  void private_silver_card() {
    GameState& s = GameState::instance();
    const QString desc = present::build_private_silver_item_desc(s);
    const QStringList lines = desc.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    // This line opens with a bracket but not with 效果, and must still be classed as an effect
    // below.
    QVERIFY(lines.at(1).startsWith(QStringLiteral("[每月进账")));
    QCOMPARE(present::item_line_kind(lines.at(0)), present::ItemLineKind::Body);
    QCOMPARE(present::item_line_kind(lines.at(1)), present::ItemLineKind::Effect);
    QCOMPARE(present::item_line_kind(lines.at(2)), present::ItemLineKind::Note);
  }

  void categories() {
    // The city category comes before the personal one, and having two is enough to set the flag.
    const present::ItemCategories both = present::compute_item_categories(QStringLiteral("x"), def("nongsang", "wentao"));
    QCOMPARE(both.categories, (QStringList{"nongsang", "wentao"}));
    QVERIFY(both.multi);
    // This definition gives a single category, so here the flag comes from the id and not from the
    // count.
    QVERIFY(present::compute_item_categories(QStringLiteral("gaoji_banyin"), def("shangmao", nullptr)).multi);
    // Keys that match no category are dropped, and an empty list does not count as multiple.
    const present::ItemCategories odd = present::compute_item_categories(QStringLiteral("x"), def("no_city", "no_stat"));
    QVERIFY(odd.categories.isEmpty());
    QVERIFY(!odd.multi);
  }

  void sections_data() {
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("note");
    // The closing bracket ends the effect, so the sentence after it returns to the body on a line
    // of its own.
    QTest::newRow("bracketed effect between sentences") << "一句。[效果：农桑 +1]又一句。" << "一句。\n又一句。" << "农桑 +1" << "";
    // With no bracket nothing marks the end, so the trailing sentence stays in the effect.
    QTest::newRow("unbracketed: the rest is the effect") << "一句。效果：农桑 +1 又一句。" << "一句。" << "农桑 +1 又一句。" << "";
    QTest::newRow("ascii colon when no full-width") << "甲\n[效果:文韬 +2]" << "甲" << "文韬 +2" << "";
    // The prefix 备注： is cut off, while a line starting with 眼下 is kept whole; the two are joined
    // by a line feed.
    QTest::newRow("notes by prefix") << "甲\n备注：旧物\n眼下无用" << "甲" << "" << "旧物\n眼下无用";
    QTest::newRow("blank") << "  " << "" << "" << "";
  }
  void sections() {
    QFETCH(QString, desc);
    QFETCH(QString, body);
    QFETCH(QString, effect);
    QFETCH(QString, note);
    const present::ItemSections s = present::split_item_description_sections(desc);
    QCOMPARE(s.body, body);
    QCOMPARE(s.effect, effect);
    QCOMPARE(s.note, note);
  }

  void hint_text() {
    DisplayItem item;
    item.name = QStringLiteral("铜印");
    item.source = QStringLiteral("旧友");
    item.desc = QStringLiteral("一句。[效果：农桑 +1]");
    // The effect is written anew from its section: the full-width colon of the description becomes
    // an ASCII colon and a blank.
    QCOMPARE(present::build_item_tooltip_text(item), QStringLiteral("铜印\n得自 旧友\n\n一句。\n\n[效果: 农桑 +1]"));
  }

  void tabs_and_fallback() {
    // The silver item keeps an empty category list, so it appears under the first tab only and
    // adds no tab.
    DisplayItem silver, shop;
    shop.categories = {QStringLiteral("shangmao")};
    const QList<present::ItemTab> tabs = present::item_overlay_tabs({silver, shop});
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0).label, QStringLiteral("全部"));
    QCOMPARE(tabs.at(1).key, QStringLiteral("shangmao"));
    QCOMPARE(tabs.at(1).label, GameData::instance().CITY_STAT_LABELS.value(QStringLiteral("shangmao")).toString());
    QCOMPARE(present::resolve_item_category(tabs, QStringLiteral("shangmao")), QStringLiteral("shangmao"));
    QCOMPARE(present::items_in_category({silver, shop}, QStringLiteral("shangmao")).size(), 1);
    // The item gone: the tab goes and the selection falls back.
    const QList<present::ItemTab> after = present::item_overlay_tabs({silver});
    QCOMPARE(present::resolve_item_category(after, QStringLiteral("shangmao")), QStringLiteral("all"));
    // The category stays shangmao; the flag alone changes the second tab's label.
    shop.multi = true;
    QCOMPARE(present::item_overlay_tabs({shop}).at(1).label, QStringLiteral("全能"));
  }

  void badge_glyph_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("the icon") << "印" << "铜印" << "印";
    QTest::newRow("first character of the trimmed name") << "" << "  铜印" << "铜";
    // This character takes two UTF-16 units in a QString, so taking only the first QChar would
    // give half of it.
    QTest::newRow("a character outside the basic plane stays whole") << "" << "𠀋书" << "𠀋";
    // Trimming leaves nothing to take a character from, so a fixed glyph stands in.
    QTest::newRow("blank name") << "" << "   " << "物";
  }
  void badge_glyph() {
    QFETCH(QString, icon);
    QFETCH(QString, name);
    QFETCH(QString, glyph);
    DisplayItem item;
    item.icon = icon;
    item.name = name;
    QCOMPARE(present::item_badge_glyph(item), glyph);
  }

  void detail_metrics_by_form() {
    using F = present::ItemCardForm;
    const auto phone = present::item_detail_metrics(F::PhonePortrait);
    const auto side = present::item_detail_metrics(F::PhoneLandscape);
    const auto other = present::item_detail_metrics(F::Other);
    // These lists run phone portrait, phone landscape, other; the margin list below holds an x, y
    // pair for each.
    QCOMPARE((QList<int>{phone.content_width, side.content_width, other.content_width}), (QList<int>{880, 546, 420}));
    QCOMPARE((QList<int>{phone.title_font, side.title_font, other.title_font}), (QList<int>{53, 25, 19}));
    QCOMPARE((QList<int>{phone.note_font, side.note_font, other.note_font}), (QList<int>{32, 14, 11}));
    QCOMPARE((QList<int>{phone.margin_x, phone.margin_y, side.margin_x, side.margin_y, other.margin_x, other.margin_y}),
             (QList<int>{48, 40, 18, 16, 14, 12}));
    QCOMPARE((QList<int>{phone.screen_margin, side.screen_margin, other.screen_margin}), (QList<int>{16, 12, 10}));
    QCOMPARE((QList<int>{phone.gap, side.gap, other.gap}), (QList<int>{12, 12, 10}));
  }

  // A window narrower than the form's card narrows its lines instead of cutting them.
  void content_width_fits_the_window() {
    using F = present::ItemCardForm;
    // The window leaves 1080 - 2 * 16 - 2 * 48 = 952, more than the card wants, so the form's 880
    // stands.
    QCOMPARE(present::item_detail_content_width(F::PhonePortrait, 1080), 880);
    // Twice the screen margin of 16 and twice the inner margin of 48 come off, leaving 592.
    QCOMPARE(present::item_detail_content_width(F::PhonePortrait, 720), 720 - 32 - 96);
    QCOMPARE(present::item_detail_content_width(F::Other, 1600), 420);
    // 300 - 2 * 10 - 2 * 14 = 252.
    QCOMPARE(present::item_detail_content_width(F::Other, 300), 252);
    // The same sum would give 52; the width never goes below 120.
    QCOMPARE(present::item_detail_content_width(F::Other, 100), 120);
  }

  // Beside the item on the right (or its left near the edge) outside phone
  // portrait, under it (or above near the bottom) in phone portrait; never
  // past the margins, and no taller than the window less its margins.
  void card_placement_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QRectF>("item");
    QTest::addColumn<QSizeF>("card");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("height");
    const int other = int(present::ItemCardForm::Other), phone = int(present::ItemCardForm::PhonePortrait);
    // The item's right edge is 20 + 280 = 300, and a gap of 10 gives 310.
    QTest::newRow("desktop: to the right, top aligned")
        << other << QRectF(20, 100, 280, 50) << QSizeF(448, 200) << QSizeF(1600, 900) << QPointF(310, 100) << 200.0;
    // On the right the card would end at 1490 + 448 = 1938, past 1590, so it goes to 1200 - 10 -
    // 448 = 742.
    QTest::newRow("desktop near the right edge: to the left")
        << other << QRectF(1200, 100, 280, 50) << QSizeF(448, 200) << QSizeF(1600, 900) << QPointF(742, 100) << 200.0;
    // The lowest top that keeps the margin is 900 - 10 - 200 = 690.
    QTest::newRow("desktop near the bottom: pushed up to the margin")
        << other << QRectF(20, 800, 280, 50) << QSizeF(448, 200) << QSizeF(1600, 900) << QPointF(310, 690) << 200.0;
    QTest::newRow("taller than the window: cut to it less the margins")
        << other << QRectF(20, 100, 280, 50) << QSizeF(448, 2000) << QSizeF(1600, 900) << QPointF(310, 10) << 880.0;
    // 100 - 2 * 10 = 80 is raised to 120. Neither side has room for 448, and the top-left margin
    // wins over the bottom one.
    QTest::newRow("a tiny window keeps 120 and the top-left margins")
        << other << QRectF(0, 0, 50, 20) << QSizeF(448, 400) << QSizeF(300, 100) << QPointF(10, 10) << 120.0;
    // Centring gives 300 - 488 = -188, which the margin raises to 16; the top is 300 + 100 + 12 =
    // 412.
    QTest::newRow("phone: centred under the item")
        << phone << QRectF(100, 300, 400, 100) << QSizeF(976, 300) << QSizeF(1080, 2400) << QPointF(16, 412) << 300.0;
    // Below, the card would end at 2312 + 300 = 2612, past the window, so its top is 2200 - 12 -
    // 300 = 1888.
    QTest::newRow("phone near the bottom: above the item")
        << phone << QRectF(100, 2200, 400, 100) << QSizeF(976, 300) << QSizeF(1080, 2400) << QPointF(16, 1888) << 300.0;
  }
  void card_placement() {
    QFETCH(int, form);
    QFETCH(QRectF, item);
    QFETCH(QSizeF, card);
    QFETCH(QSizeF, viewport);
    QFETCH(QPointF, pos);
    QFETCH(double, height);
    const present::ItemCardPlacement at =
        present::place_item_detail_card(item, card, viewport, present::ItemCardForm(form));
    QCOMPARE(at.pos, pos);
    QCOMPARE(at.height, height);
  }

  void grid_rows() {
    // Cells hold item indexes, and -1 pads the last row to the full column count.
    QCOMPARE(present::item_grid_rows(5, 3), (QList<QList<int>>{{0, 1, 2}, {3, 4, -1}}));
    QCOMPARE(present::item_grid_rows(7, 2).size(), 4);
    QCOMPARE(present::item_grid_rows(7, 2).last(), (QList<int>{6, -1}));
    // No items means no rows at all, not one row of padding.
    QVERIFY(present::item_grid_rows(0, 3).isEmpty());
  }
};

// Runs under a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestItemsPresenter)
#include "test_items_presenter.moc"
