// The carried items on the screen (the pane's cards, the expand button and
// the overlay with its tabs and grid, hover and tapped cards, a long detail
// that scrolls) and the realm map the locator opens (markers, zoom, pan,
// closing); pictures of each at 1600×900 and 720×1280.

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/items_overlay.h"
#include "screens/game/overlays/map_overlay.h"
#include "screens/game/views/item_card.h"
#include "screens/game/views/items_pane_view.h"
#include "game_screen_env.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/meta.h"

namespace {

void drain() {
  for (int i = 0; i < 4; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void hover(QWidget* w) {
  QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(w, &e);
}

void wheel(QWidget* w, QPointF at, int delta) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QCoreApplication::sendEvent(w, &e);
}

QStringList tab_labels(GameScreen& screen) {
  QStringList out;
  if (scene::HBox* row = screen.items_overlay.items_overlay_tabs)
    for (auto* b : row->findChildren<ui::StyledButton*>(QStringLiteral("ItemsOverlayTab"))) out << b->text();
  return out;
}

QList<int> grid_row_sizes(GameScreen& screen) {
  QList<int> out;
  if (scene::VBox* grid = screen.items_overlay.items_overlay_grid)
    for (auto* row : grid->findChildren<scene::HBox*>(QStringLiteral("ItemsGridRow"), Qt::FindDirectChildrenOnly))
      out << int(row->findChildren<ItemCard*>().size());
  return out;
}

}  // namespace

class TestItemsAndMap : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1600, 900}};
  QStringList item_ids_;

  // Governing in act 1 with four collected items, one of them long-winded.
  GameState& governing() {
    GameState& s = GameState::instance();
    s.reset();
    s.selected_timeline = QStringLiteral("zhaolan");
    if (!s.init_character(QStringLiteral("hanmen"))) qFatal("no hanmen");
    s.keju_status = QStringLiteral("jinshi");
    test_support::govern(s, 2, 5);
    s.initialize_governance_city(1);
    s.action_points = s.monthly_action_points();
    s.private_silver = 1280;
    s.items = item_ids_;
    return s;
  }
  void show(GameScreen& screen, QSize size) {
    platform_.set_window_size(size);
    screen.resize(size);
    screen.show();
    screen.start_game();
    drain();
  }
  static void shot(QWidget& window, const QString& name) {
    drain();
    window.repaint();
    const QString path = QDir::temp().filePath(name);
    QVERIFY(window.grab().save(path));
    qInfo().noquote() << "picture:" << path;
  }
  static QList<ItemCard*> pane_cards(GameScreen& screen) {
    return screen.scene().items_info_container->findChildren<ItemCard*>();
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test_support::start_game_screen_env(platform_, dir_));
    // Four items of the bundle with a city category, so the overlay has tabs.
    const QCborMap& defs = GameData::instance().ITEM_DEFS;
    for (auto it = defs.constBegin(); it != defs.constEnd() && item_ids_.size() < 4; ++it) {
      const QString id = it.key().toString();
      if (id == u"kuixing_fu" || id == u"gaoji_banyin") continue;
      if (!it.value().toMap().value(QStringLiteral("cityEffects")).toMap().isEmpty()) item_ids_ << id;
    }
    QCOMPARE(item_ids_.size(), 4);
  }
  void cleanup() {
    item_cards::hide_item_hint_card(false);
    drain();
    platform_.set_window_size({1600, 900});
    GameState::instance().reset();
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void pane_overlay_tabs_and_grid() {
    governing();
    GameScreen screen;
    show(screen, {1600, 900});
    screen.scene().daoju_tab->click();
    drain();
    QCOMPARE(pane_cards(screen).size(), 5);
    QCOMPARE(pane_cards(screen).first()->item().name, QStringLiteral("私银 1280"));
    auto* expand = screen.findChild<ui::StyledButton*>(QStringLiteral("ItemsExpandButton"));
    QVERIFY(expand && expand->isVisible());
    QCOMPARE(expand->toolTip(), QStringLiteral("展开随身物品"));
    shot(screen, QStringLiteral("huantu_items_pane_1600x900.png"));

    expand->click();
    drain();
    ItemsOverlay* overlay = screen.items_overlay.items_overlay_layer;
    QVERIFY(overlay && overlay->isVisible());
    QCOMPARE(overlay->objectName(), QStringLiteral("ItemsExpandedOverlay"));
    const QStringList tabs = tab_labels(screen);
    QCOMPARE(tabs.first(), QStringLiteral("全部"));
    QVERIFY(tabs.size() >= 2);
    QCOMPARE(grid_row_sizes(screen), (QList<int>{3, 2}));  // five entries, the second row padded
    shot(screen, QStringLiteral("huantu_items_overlay_1600x900.png"));

    // A city tab keeps only its items, and stays chosen across a reopening.
    auto* second = screen.items_overlay.items_overlay_tabs->findChildren<ui::StyledButton*>().at(1);
    const QString key = second->property("tab_key").toString();
    second->click();
    drain();
    QCOMPARE(screen.items_overlay.items_overlay_category, key);
    int kept = 0;
    for (ItemCard* c : screen.items_overlay.items_overlay_grid->findChildren<ItemCard*>()) {
      QVERIFY(key == u"multi" ? c->item().multi : c->item().categories.contains(key));
      ++kept;
    }
    QVERIFY(kept >= 1);
    screen._close_items_overlay();
    drain();
    QVERIFY(!screen.items_overlay.items_overlay_layer);
    screen._show_items_overlay();
    QCOMPARE(screen.items_overlay.items_overlay_category, key);

    // The dim closes on a release outside the panel.
    QTest::mouseClick(screen.items_overlay.items_overlay_layer.data(), Qt::LeftButton, {}, QPoint(5, 5));
    drain();
    QVERIFY(!screen.items_overlay.items_overlay_layer);

    // Turning to phone portrait closes it, hides the button and refuses to open it.
    screen._show_items_overlay();
    QVERIFY(screen.items_overlay.items_overlay_layer);
    platform_.set_window_size({720, 1280});
    screen.resize(720, 1280);
    screen._apply_responsive_layout();
    drain();
    QVERIFY(!screen.items_overlay.items_overlay_layer);
    QVERIFY(!expand->isVisibleTo(&screen));
    screen._show_items_overlay();
    QVERIFY(!screen.items_overlay.items_overlay_layer);
  }

  // Hover opens a hint that ignores the pointer; a tap opens a card that
  // stays while another card is hovered, until a release outside it.
  void hint_and_detail_cards() {
    governing();
    GameScreen screen;
    show(screen, {1600, 900});
    screen.scene().daoju_tab->click();
    drain();
    const QList<ItemCard*> cards = pane_cards(screen);
    hover(cards.at(0));
    ItemDetailPopup* hint = item_cards::open_card();
    QVERIFY(hint && hint->opened_by_hover());
    QVERIFY(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("ItemHintDismissLayer")));
    // Beside the item, on its right.
    const QPoint card_at = cards.at(0)->mapTo(&screen, QPoint(0, 0));
    QCOMPARE(hint->mapTo(&screen, QPoint(0, 0)).x(), card_at.x() + cards.at(0)->width() + 10);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(cards.at(0), &leave);
    QVERIFY(!item_cards::open_card());

    QTest::mouseClick(cards.at(0), Qt::LeftButton);
    ItemDetailPopup* tapped = item_cards::open_card();
    QVERIFY(tapped && !tapped->opened_by_hover());
    QVERIFY(tapped->findChild<QLabel*>(QStringLiteral("ItemDetailEffect")));  // the monthly income line
    QVERIFY(tapped->findChild<QLabel*>(QStringLiteral("ItemDetailNote")));    // the salary note
    hover(cards.at(1));
    QCOMPARE(item_cards::open_card(), tapped);
    QTest::mouseClick(tapped, Qt::LeftButton);  // on the card itself: it stays
    QCOMPARE(item_cards::open_card(), tapped);
    shot(screen, QStringLiteral("huantu_item_detail_1600x900.png"));
    auto* dismiss = screen.findChild<QWidget*>(QStringLiteral("ItemHintDismissLayer"));
    QVERIFY(dismiss);
    QTest::mouseClick(dismiss, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!item_cards::open_card());
  }

  // The lift that ends a drag of the list opens nothing for 250 ms; the
  // overlay's cards have no such deadline.
  void a_drag_of_the_list_is_no_tap() {
    governing();
    GameScreen screen;
    show(screen, {1600, 900});
    screen.scene().daoju_tab->click();
    drain();
    const QString key = QString::fromLatin1(GameScreenConstants::ITEMS_SCROLL_SUPPRESS_KEY);
    ui::meta::set(&screen, key, Platform::instance().ticks_msec() + 250);
    QTest::mouseClick(pane_cards(screen).at(1), Qt::LeftButton);
    QVERIFY(!item_cards::open_card());
    screen._show_items_overlay();
    QTest::mouseClick(screen.items_overlay.items_overlay_grid->findChild<ItemCard*>(), Qt::LeftButton);
    QVERIFY(item_cards::open_card());
    item_cards::hide_item_hint_card(false);
    screen._close_items_overlay();
    platform_.advance_clock(251);
    QTest::mouseClick(pane_cards(screen).at(1), Qt::LeftButton);
    QVERIFY(item_cards::open_card());
  }

  // A description taller than the window scrolls inside a card cut to it.
  void long_details_scroll() {
    governing();
    GameScreen screen;
    show(screen, {1600, 900});
    present::DisplayItem item;
    item.name = QStringLiteral("长卷");
    item.source = QStringLiteral("旧友");
    for (int i = 0; i < 60; ++i) item.desc += QStringLiteral("一行又一行的旧事，写满了纸。\n");
    item_cards::show_item_detail_popup(screen.scene().items_title, item);
    ItemDetailPopup* card = item_cards::open_card();
    QVERIFY(card);
    drain();
    QCOMPARE(card->height(), 900 - 2 * 10);
    QVERIFY(card->scroll()->verticalScrollBar()->maximum() > 0);
    QVERIFY(card->content()->height() > card->height());
  }

  void map_from_the_locator() {
    GameState& s = governing();
    GameScreen screen;
    show(screen, {1600, 900});
    MapOverlay* map = screen.scene().ming_map_overlay;
    QVERIFY(map->isHidden());
    QTest::mouseClick(screen.scene().locate_city_button, Qt::LeftButton);
    drain();
    QVERIFY(map->isVisible());
    QVERIFY(!map->ming_map_current_marker_texture.isNull());
    QList<QWidget*> current;
    for (QWidget* marker : map->markers())
      if (marker->findChild<QWidget*>(QStringLiteral("CurrentDot"))->isVisibleTo(map)) current << marker;
    QCOMPARE(current.size(), 1);
    QCOMPARE(ui::meta::get(current.first(), QStringLiteral("map_act")).toString(), QStringLiteral("1"));
    auto* label = current.first()->findChild<QLabel*>(QStringLiteral("CityLabel"));
    QCOMPARE(label->text(), s.get_current_city_name());
    QCOMPARE(label->font().pixelSize(), 16);
    shot(screen, QStringLiteral("huantu_map_1600x900.png"));

    // A state change while it is open refreshes the markers.
    s.city[QStringLiteral("name")] = QStringLiteral("登州府");
    s.emit_state_changed();
    drain();
    QCOMPARE(label->text(), QStringLiteral("登州府"));

    // Wheel down at 1 and a drag at 1 do nothing; a notch up zooms about the pointer.
    QWidget* viewport = map->ming_map_viewport;
    wheel(viewport, QPointF(100, 100), -120);
    QCOMPARE(map->ming_map_zoom, 1.0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(viewport, QPoint(200, 160));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 160));
    QCOMPARE(map->ming_map_zoom_root->pos(), QPoint(0, 0));
    wheel(viewport, QPointF(100, 100), 120);
    QCOMPARE(map->ming_map_zoom, 1.16);
    QCOMPARE(label->font().pixelSize(), 19);  // 16 × 1.16, laid out at the on-screen size
    QCOMPARE(map->ming_map_zoom_root->size(), (QSizeF(viewport->size()) * 1.16).toSize());
    for (int i = 0; i < 12; ++i) wheel(viewport, QPointF(300, 200), 120);
    QCOMPARE(map->ming_map_zoom, 3.0);
    shot(screen, QStringLiteral("huantu_map_zoomed_1600x900.png"));
    // The map keeps covering the viewport after a drag far past its edge.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(viewport, QPoint(2900, 2900));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(2900, 2900));
    QCOMPARE(map->ming_map_zoom_root->pos(), QPoint(0, 0));
    map->_reset_ming_map_zoom();
    QCOMPARE(map->ming_map_zoom, 1.0);
    QCOMPARE(label->font().pixelSize(), 16);

    // A press on the dimmer closes it; the zoom survives closing.
    wheel(viewport, QPointF(10, 10), 120);
    QTest::mouseClick(map->ming_map_dimmer, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(map->isHidden());
    QCOMPARE(map->ming_map_zoom, 1.16);
    // A new game hides it.
    QTest::mouseClick(screen.scene().locate_city_button, Qt::LeftButton);
    QVERIFY(map->isVisible());
    screen.start_game();
    QVERIFY(map->isHidden());
  }

  // One finger pans while zoomed in; two fingers pinch about their midpoint.
  void touch_pan_and_pinch() {
    governing();
    GameScreen screen;
    show(screen, {1600, 900});
    QTest::mouseClick(screen.scene().locate_city_button, Qt::LeftButton);
    drain();
    MapOverlay* map = screen.scene().ming_map_overlay;
    QWidget* viewport = map->ming_map_viewport;
    static QPointingDevice* finger = QTest::createTouchDevice();
    QTest::touchEvent(viewport, finger).press(0, QPoint(200, 200)).press(1, QPoint(300, 200));
    QTest::touchEvent(viewport, finger).move(0, QPoint(200, 200)).move(1, QPoint(300, 200));
    QTest::touchEvent(viewport, finger).move(0, QPoint(150, 200)).move(1, QPoint(350, 200));
    QCOMPARE(map->ming_map_zoom, 2.0);  // the fingers twice as far apart
    QTest::touchEvent(viewport, finger).release(0, QPoint(150, 200)).release(1, QPoint(350, 200));
    const QPoint before = map->ming_map_zoom_root->pos();
    QTest::touchEvent(viewport, finger).press(0, QPoint(400, 300));
    QTest::touchEvent(viewport, finger).move(0, QPoint(380, 290));
    QTest::touchEvent(viewport, finger).release(0, QPoint(380, 290));
    QCOMPARE(map->ming_map_zoom_root->pos(), before + QPoint(-20, -10));
  }

  void phone_portrait_pictures() {
    governing();
    GameScreen screen;
    show(screen, {720, 1280});
    screen.scene().mobile_daoju_tab->click();
    drain();
    shot(screen, QStringLiteral("huantu_items_pane_720x1280.png"));
    const QList<ItemCard*> cards = pane_cards(screen);
    QCOMPARE(cards.size(), 5);
    // Two to a row, the odd last one as wide as those above it.
    for (ItemCard* c : cards) QCOMPARE(c->width(), cards.first()->width());
    QTest::mouseClick(cards.at(0), Qt::LeftButton);
    QVERIFY(item_cards::open_card());
    shot(screen, QStringLiteral("huantu_item_detail_720x1280.png"));
    item_cards::hide_item_hint_card(false);
    QTest::mouseClick(screen.scene().locate_city_button, Qt::LeftButton);
    QVERIFY(screen.scene().ming_map_overlay->isVisible());
    shot(screen, QStringLiteral("huantu_map_720x1280.png"));
  }
};

QTEST_MAIN(TestItemsAndMap)
#include "test_items_and_map.moc"
