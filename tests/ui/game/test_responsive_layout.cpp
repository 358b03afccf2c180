// The responsive pass across the windows and devices the game meets: one
// table of arrangements (which panes show, the centre column, card sizes,
// font sizes and floors, the bottom gaps), the coalescing of a burst of
// resizes, a flip between portrait and landscape over a result, an open card
// and the overview, the side tabs, and the panes' moves. Pictures of an event
// and of the month overview in every arrangement, and of the archive and
// items tabs beside it, go to responsive_shots/.

#include <QCborArray>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/choice_presenter.h"
#include "screens/game/views/top_bar_view.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/choice_card.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_card.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/radar_chart.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/result_panel_view.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"

namespace {

using Kind = ui::LayoutMode::Kind;
using Platform_ = FakePlatform::Kind;

void frame() {
  FrameScheduler::instance().flush();
  ui::Frames::instance().tick(1.0 / 60);
  QCoreApplication::processEvents();
  FrameScheduler::instance().flush();
}
void frames(int n) {
  for (int i = 0; i < n; ++i) frame();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int font_px(const QWidget* w) { return ui::NativeMobileFontScaler::font_size_of(w); }

// The smallest font of every label and button below node but the empty-tags
// note, which reads quieter on purpose.
int smallest_font(QWidget* node) {
  int smallest = 1 << 20;
  for (QWidget* w : node->findChildren<QWidget*>())
    if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && w->objectName() != QLatin1String("EmptyTagsLabel"))
      smallest = std::min(smallest, font_px(w));
  return smallest;
}

// The shown one-line labels below node that their box cuts, or that run past
// the screen's right edge.
QStringList clipped_labels(QWidget* node, QWidget* screen) {
  QStringList out;
  for (QLabel* l : node->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(screen) || l->wordWrap() || l->text().isEmpty() || l->width() <= 0) continue;
    const int right = l->mapTo(screen, QPoint(l->width(), 0)).x();
    if (l->width() < l->sizeHint().width() || right > screen->width())
      out << QStringLiteral("%1 (%2 of %3, right edge %4)").arg(l->text()).arg(l->width()).arg(l->sizeHint().width()).arg(right);
  }
  return out;
}

// The keys whose values differ between two readings, with both values.
QStringList differences(const QMap<QString, int>& got, const QMap<QString, int>& want) {
  QStringList out;
  for (auto it = want.cbegin(); it != want.cend(); ++it)
    if (got.value(it.key(), -1) != it.value())
      out << QStringLiteral("%1: %2, not %3").arg(it.key()).arg(got.value(it.key(), -1)).arg(it.value());
  return out;
}

// One arrangement: the device, and what the player sees on it. Columns other
// arrangements add go at the end of Expect.
struct Device {
  const char* name;
  Platform_ platform;
  QSize size;    // the window (and drawing area)
  double dpi;
  QRect safe;    // empty: the whole window
};
struct Expect {
  Kind mode;
  bool left_panel;     // the desktop left panel (else the phone's bottom tabs)
  int centre_width;    // the desktop centre column; 0: fills the width
  QSize card;          // a month card
  int title_px;        // the event title
  int narrative_px;    // the narrative
  int pane_title_px;   // the attitudes' title (floored on the phone)
  int bottom_gap;      // under the tab row (portrait); -1: hidden
  int top_bar_rows;    // the resources in a row of their own, or beside the buttons
  int detail_floor;    // the smallest text of the archive page (portrait); 0: not checked
  // The top bar: its least height (the top inset included upright) and the
  // identity, settings and resource fonts; upright these are the most they
  // read, fitted down to the window's width.
  int bar_min;
  int rank_px;
  int settings_px;
  int resource_px;
  int narrative_spacing;  // the room between the narrative's lines
};
struct Arrangement {
  Device device;
  Expect expect;
};

// A notched phone held upright: 96 units of notch above, 60 of gesture bar below.
constexpr QRect kNotch(0, 96, 1080, 2400 - 96 - 60);
// A phone held sideways with its notch at the left.
constexpr QRect kIosNotch(141, 0, 2532 - 141 - 141, 1170 - 63);

const Arrangement kArrangements[] = {
    {{"desktop_1600x900", Platform_::Desktop, {1600, 900}, 0, {}},
     {Kind::Desktop, true, 1000, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"desktop_1280x720", Platform_::Desktop, {1280, 720}, 0, {}},
     {Kind::Desktop, true, 950, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"desktop_1024x768", Platform_::Desktop, {1024, 768}, 0, {}},
     {Kind::Desktop, true, 694, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"desktop_800x800", Platform_::Desktop, {800, 800}, 0, {}},
     {Kind::Desktop, true, 470, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"desktop_720x1280", Platform_::Desktop, {720, 1280}, 0, {}},
     {Kind::PhonePortrait, false, 0, {129, 297}, 67, 46, 34, 20, 2, 38, 142, 34, 31, 34, 16}},
    // Narrower than 720 the portrait pages are drawn scaled to the width
    // (390 / 720 here, 414 / 720 on the web below), the 129 × 297 card of a
    // 720-wide area with them; the bar and the tab row keep their own fits.
    {{"desktop_390x844", Platform_::Desktop, {390, 844}, 0, {}},
     {Kind::PhonePortrait, false, 0, {70, 161}, 36, 25, 18, 20, 2, 21, 142, 34, 31, 34, 9}},
    // The column as wide as the window less the left panel and a buffer; the
    // font scaler grows the 164 × 254 card by 1.2 and the panes' 13 to 16.
    {{"android_phone", Platform_::AndroidPhone, {2400, 1080}, 420, {}},
     {Kind::NativePhoneLandscape, true, 2072, {197, 305}, 36, 23, 16, -1, 1, 0, 48, 15, 14, 16, 0}},
    // The same phone in a low window: the column the window less 328, and
    // the hand wraps under itself rather than past the edge.
    {{"android_phone_1200x540", Platform_::AndroidPhone, {1200, 540}, 420, {}},
     {Kind::NativePhoneLandscape, true, 872, {197, 305}, 36, 23, 16, -1, 1, 0, 48, 15, 14, 16, 0}},
    {{"android_tablet", Platform_::AndroidTablet, {2560, 1600}, 240, {}},
     {Kind::NativeTabletLandscape, true, 1000, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    // A smaller tablet (5 inches on its short side at 160 dpi): the column as
    // wide as on a desktop window of its size, wholly inside the window.
    {{"android_tablet_1280x800", Platform_::AndroidTablet, {1280, 800}, 160, {}},
     {Kind::NativeTabletLandscape, true, 950, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"android_notched_portrait", Platform_::AndroidPhone, {1080, 2400}, 420, kNotch},
     {Kind::PhonePortrait, false, 0, {201, 462}, 67, 46, 34, 80, 2, 38, 142 + 96, 34, 31, 34, 16}},
    {{"ios_landscape", Platform_::IOS, {2532, 1170}, 460, kIosNotch},
     {Kind::Desktop, true, 1000, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"web_1440x900", Platform_::Web, {1440, 900}, 0, {}},
     {Kind::Desktop, true, 1000, {170, 240}, 30, 17, 13, -1, 1, 0, 0, 13, 12, 12, 0}},
    {{"web_414x896", Platform_::Web, {414, 896}, 0, {}},
     {Kind::PhonePortrait, false, 0, {74, 171}, 39, 26, 20, 20, 2, 22, 142, 34, 31, 34, 9}},
};

QCborMap governance_card(int index) {
  QCborMap card;
  card[QStringLiteral("type")] = QStringLiteral("governance");
  card[QStringLiteral("idx")] = index;
  card[QStringLiteral("id")] = QStringLiteral("gc_zhengwu_master");
  card[QStringLiteral("title")] = QStringLiteral("政务纯熟");
  card[QStringLiteral("tag")] = QStringLiteral("政务");
  return card;
}

int find_governance_card(const QString& id) {
  const QCborArray cards = GameData::instance().GOVERNANCE_CARDS;
  for (int i = 0; i < cards.size(); ++i)
    if (rec::str(cards.at(i).toMap(), QStringLiteral("id")) == id) return i;
  return -1;
}

void story_run() {
  GameState& s = GameState::instance();
  s.reset();
  s.init_character(QStringLiteral("hanmen"), {});
}

void governance_run() {
  GameState& s = GameState::instance();
  story_run();
  test_support::first_governance_month(s);
  s.stats[QStringLiteral("lizheng")] = 90;
}

// The first choice a press resolves at once (no dice).
int open_choice(GameScreen& screen) {
  const QList<ChoiceCard*> cards = screen.scene().choices_container->cards();
  for (int i = 0; i < cards.size(); ++i)
    if (cards[i]->view().kind == present::ChoiceCardView::Kind::Open) return i;
  return -1;
}

QString shot_dir(const QString& device) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/responsive_shots/") + device;
  QDir().mkpath(dir);
  return dir;
}

// The device on the fake platform, the screen sized to its window.
struct OnDevice {
  FakePlatform platform;
  OnDevice(const Device& d, const QString& data_dir) : platform(d.platform, d.size) {
    platform.dpi = d.dpi;
    platform.safe_area_override = d.safe;
    if (d.platform == Platform_::Web) platform.browser_inner = d.size;
    platform.set_data_dir(data_dir);
    Platform::set_instance(&platform);
  }
  ~OnDevice() { Platform::set_instance(nullptr); }
};

// The window and the screen in it take size (the platform reports the window).
void resize_to(GameScreen& screen, QSize size) {
  static_cast<FakePlatform&>(Platform::instance()).set_window_size(size);
  if (auto& p = static_cast<FakePlatform&>(Platform::instance()); p.kind() == Platform_::Web) p.browser_inner = size;
  screen.resize(size);
  QCoreApplication::processEvents();
}

void open_screen(GameScreen& screen, QSize size) {
  resize_to(screen, size);
  screen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&screen));
  frames(2);
  screen.start_game();
  frames(6);
}

}  // namespace

class TestResponsiveLayout : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_real_bundle());
  }
  void init() {
    Rng::instance().seed(30);
    ui::anim::set_duration_scale(0.0);
    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));
  }
  void cleanup() { GameState::instance().reset(); }

  void arrangements_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kArrangements)); ++i) QTest::newRow(kArrangements[i].device.name) << i;
  }
  // What shows on each device in the month overview, and the event texts'
  // sizes the pass gives them.
  void arrangements() {
    QFETCH(int, row);
    const Arrangement& a = kArrangements[row];
    const Expect& e = a.expect;
    OnDevice device(a.device, dir_.path());
    governance_run();
    GameScreen screen;
    open_screen(screen, a.device.size);
    const GameScene& s = screen.scene();

    QCOMPARE(ui::LayoutMode::of(&screen).kind(), e.mode);
    QCOMPARE(s.left_panel->isVisible(), e.left_panel);
    QCOMPARE(s.mobile_bottom_tabs->isVisible(), !e.left_panel);
    QVERIFY(s.main_layout->isVisible());
    QVERIFY(!s.mobile_info_panel->isVisible());  // the main page
    QVERIFY(s.governance_scroll->isVisible());
    // The panes sit in the left panel's stack, or in the phone's detail host.
    QCOMPARE(s.jushi_pane->parentWidget(), e.left_panel ? s.desktop_pane_stack : s.mobile_info_host);
    QCOMPARE(s.dangan_pane->parentWidget(), s.jushi_pane->parentWidget());
    QCOMPARE(s.daoju_pane->parentWidget(), s.jushi_pane->parentWidget());

    if (e.centre_width > 0) {
      QCOMPARE(s.center_margin->minimumWidth(), e.centre_width);
      // The phone's column fills what the left panel leaves; elsewhere it
      // stands at its width, centred.
      QCOMPARE(s.center_margin->width(), e.mode == Kind::NativePhoneLandscape ? s.center_panel->width() : e.centre_width);
      // Nothing pushed out of the window.
      QVERIFY(s.left_panel->width() + s.center_margin->width() <= a.device.size.width());
    } else {
      QCOMPARE(s.center_margin->width(), s.center_panel->width());
      QCOMPARE(s.mobile_bottom_tabs->height(), 88);
      QCOMPARE(s.main_vbox->findChild<QWidget*>(QStringLiteral("MobileBottomTopSpacer"))->height(), 18);
    }
    QWidget* bottom_gap = s.main_vbox->findChild<QWidget*>(QStringLiteral("MobileBottomSpacer"));
    if (e.bottom_gap < 0) {
      QVERIFY(!bottom_gap || bottom_gap->isHidden());
    } else {
      QVERIFY(bottom_gap && bottom_gap->isVisible());
      QCOMPARE(bottom_gap->height(), e.bottom_gap);
    }

    const QList<MonthCardSlot*> cards = s.governance_scroll->card_slots();
    QVERIFY(!cards.isEmpty());
    QCOMPARE(cards.first()->size(), e.card);
    // The city block and every card lie wholly inside the window's width
    // (the overview scrolls down, never across).
    const auto inside = [&](const QWidget* w) {
      const int left = w->mapTo(&screen, QPoint(0, 0)).x();
      return left >= 0 && left + w->width() <= a.device.size.width();
    };
    QVERIFY2(inside(s.city_stats_bar), a.device.name);
    for (MonthCardSlot* card : cards) {
      QVERIFY2(inside(card), a.device.name);
      // The face fills its slot, and beside the left panel the tag's pill
      // holds its text whole, also after the phone's scaler grew both.
      QCOMPARE(card->button()->size(), card->size());
      const QLabel* tag = card->button()->tag_label;
      if (e.left_panel) QVERIFY2(tag->width() >= tag->sizeHint().width() && tag->height() >= tag->sizeHint().height(), a.device.name);
    }
    // The points pill stands over the hand with its left edge on the first
    // card's, beside the left panel and upright alike.
    QCOMPARE(s.action_points_value->mapTo(&screen, QPoint(0, 0)).x(), cards.first()->mapTo(&screen, QPoint(0, 0)).x());
    // Beside the column, the lists of the left panel are never wider than
    // what shows of them: the radar's labels and the attitudes' tiers whole.
    if (e.left_panel) QVERIFY2(s.jushi_scroll->widget()->width() <= s.jushi_scroll->viewport()->width(), a.device.name);

    // The city block and the attitudes read whole: no level cut at the edge.
    for (QWidget* part : {static_cast<QWidget*>(s.city_stats_bar), static_cast<QWidget*>(s.attitudes_section),
                          static_cast<QWidget*>(s.top_bar)})
      QCOMPARE(clipped_labels(part, &screen).join(QLatin1Char('|')), QString());
    // The levels in the body face of the names beside them.
    for (QLabel* level : s.city_stats_bar->findChildren<QLabel*>())
      if (level->objectName().startsWith(QLatin1String("LevelLabel_")))
        QCOMPARE(level->font().family(), ui::FontLoader::body().family());
    // The city block leaves room for the hand on the first screen upright.
    if (!e.left_panel)
      QVERIFY2(s.city_stats_bar->height() < a.device.size.height() / 2, a.device.name);
    QCOMPARE(font_px(s.event_title_label), e.title_px);
    QCOMPARE(font_px(s.narrative_label), e.narrative_px);
    QCOMPARE(s.narrative_label->line_spacing(), e.narrative_spacing);
    QCOMPARE(font_px(s.attitudes_title), e.pane_title_px);
    // Beside the column the radar's painted names read as the labels of its
    // pane do: the chart's own 13, grown with them on a phone held sideways.
    if (e.left_panel)
      if (auto* radar = s.stats_container->findChild<RadarChart*>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(radar->name_font_px(), e.mode == Kind::NativePhoneLandscape ? ui::NativeMobileFontScaler::scaled_font_size(13) : 13);
    if (e.detail_floor) QCOMPARE(smallest_font(s.dangan_pane), e.detail_floor);
    // The radar paints its names at the same floor.
    if (e.detail_floor)
      if (auto* radar = s.dangan_pane->findChild<RadarChart*>()) QCOMPARE(radar->name_font_px(), e.detail_floor);
    QCOMPARE(screen.findChild<QWidget*>(QStringLiteral("TopBarVBox")) ? 2 : 1, e.top_bar_rows);
    if (e.top_bar_rows == 2) QCOMPARE(s.resource_bar->parentWidget()->objectName(), QStringLiteral("ResourceBarMargin"));
    QCOMPARE(s.top_bar->minimumHeight(), e.bar_min);
    const QList<int> bar_fonts{font_px(s.topbar_rank), font_px(s.settings_btn), font_px(s.silver_label)};
    const QList<int> parts{e.rank_px, e.settings_px, e.resource_px};
    if (e.top_bar_rows == 2) {
      for (int i = 0; i < 3; ++i) QVERIFY2(bar_fonts[i] <= parts[i] && bar_fonts[i] >= 14, a.device.name);
    } else {
      QCOMPARE(bar_fonts, parts);
    }

    // Another tab beside the column: its list shows whole, the column stays
    // where it was and the tabs keep their size.
    if (e.left_panel) {
      const QRect column = s.center_margin->geometry();
      const int tab_px = font_px(s.jushi_tab);
      screen._switch_left_tab(QStringLiteral("dangan"));
      frames(2);
      QVERIFY2(s.dangan_scroll->widget()->width() <= s.dangan_scroll->viewport()->width(), a.device.name);
      QCOMPARE(s.center_margin->geometry(), column);
      QCOMPARE(font_px(s.jushi_tab), tab_px);
      QCOMPARE(font_px(s.dangan_tab), tab_px);
    }
  }

  // Event and overview on every device, for a player's eye.
  void pictures_data() { arrangements_data(); }
  void pictures() {
    QFETCH(int, row);
    const Device& d = kArrangements[row].device;
    OnDevice device(d, dir_.path());
    const QString dir = shot_dir(QString::fromLatin1(d.name));
    {
      story_run();
      GameScreen screen;
      open_screen(screen, d.size);
      QVERIFY(screen.scene().event_scroll->isVisible());
      QVERIFY(screen.grab().save(dir + QStringLiteral("/event.png")));
      // Outside the phone's reading phase the narrative shows whole.
      QLabel* narrative = screen.scene().narrative_label;
      if (auto* text = screen.findChild<QWidget*>(QStringLiteral("MobileNarrativeScroll"));
          text && !ui::LayoutMode::of(&screen).is_mobile_portrait())
        QVERIFY2(text->height() >= narrative->heightForWidth(narrative->width()), d.name);
      // Upright the choices and the result are phases of their own.
      if (ui::LayoutMode::of(&screen).is_mobile_portrait()) {
        screen._advance_mobile_event_to_choice();
        frames(4);
        QVERIFY(screen.grab().save(dir + QStringLiteral("/choices.png")));
        const int choice = open_choice(screen);
        QVERIFY(choice >= 0);
        screen._on_choice_selected(choice);
        frames(4);
        QVERIFY(screen.grab().save(dir + QStringLiteral("/result.png")));
      }
    }
    {
      governance_run();
      GameScreen screen;
      open_screen(screen, d.size);
      QVERIFY(screen.scene().governance_scroll->isVisible());
      QVERIFY(screen.grab().save(dir + QStringLiteral("/month_overview.png")));
      // Upright the hand lies under the city block: scrolled to, it reads whole.
      if (ui::LayoutMode::of(&screen).is_mobile_portrait()) {
        const QList<MonthCardSlot*> cards = screen.scene().governance_scroll->card_slots();
        QVERIFY(!cards.isEmpty());
        screen.scene().governance_scroll->ensureWidgetVisible(cards.first(), 0, 0);
        frames(2);
        QVERIFY(screen.grab().save(dir + QStringLiteral("/month_hand.png")));
        for (MonthCardSlot* card : cards) QCOMPARE(clipped_labels(card, &screen).join(QLatin1Char('|')), QString());
        screen.scene().governance_scroll->verticalScrollBar()->setValue(0);
      }
      screen._switch_left_tab(QStringLiteral("dangan"));
      frames(4);
      QVERIFY(screen.grab().save(dir + QStringLiteral("/archive_tab.png")));
      screen._switch_left_tab(QStringLiteral("daoju"));
      frames(4);
      QVERIFY(screen.grab().save(dir + QStringLiteral("/items_tab.png")));
    }
  }

  // A narrow window turned sideways keeps nothing of its fit: the overview
  // reads as on a window opened sideways, and back upright as before.
  void a_narrow_window_turned_drops_its_fit() {
    OnDevice device(kArrangements[0].device, dir_.path());
    const auto sizes = [](GameScreen& screen) {
      QMap<QString, int> out;
      for (QWidget* w : screen.scene().main_layout->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
          out[w->objectName()] = std::max(out.value(w->objectName()), font_px(w) * 10000 + w->minimumHeight());
      out[QStringLiteral("centre margin")] = screen.scene().center_margin->box()->contentsMargins().left();
      out[QStringLiteral("card")] = screen.scene().governance_scroll->card_slots().value(0)->width();
      return out;
    };
    governance_run();
    GameScreen fresh;
    open_screen(fresh, {1280, 720});
    const QMap<QString, int> sideways = sizes(fresh);
    GameScreen upright;
    open_screen(upright, {720, 1280});
    const QMap<QString, int> wide_upright = sizes(upright);

    governance_run();
    GameScreen screen;
    open_screen(screen, {390, 844});
    QCOMPARE(screen.scene().governance_scroll->card_slots().value(0)->width(), 70);
    resize_to(screen, {1280, 720});
    frames(6);
    QCOMPARE(differences(sizes(screen), sideways), QStringList());
    // Upright at 720 wide: the portrait sizes themselves.
    resize_to(screen, {720, 1280});
    frames(6);
    QCOMPARE(differences(sizes(screen), wide_upright), QStringList());
  }

  // A window resized with the hand on screen moves the cards without a new
  // hand: the points pill moves with the first card.
  void the_points_pill_follows_the_hand_through_resizes() {
    OnDevice device(kArrangements[0].device, dir_.path());
    governance_run();
    GameScreen screen;
    open_screen(screen, {1600, 900});
    const GameScene& s = screen.scene();
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1600, 900)}) {
      resize_to(screen, size);
      frames(6);
      const QList<MonthCardSlot*> cards = s.governance_scroll->card_slots();
      QVERIFY(!cards.isEmpty());
      QCOMPARE(s.action_points_value->mapTo(&screen, QPoint(0, 0)).x(), cards.first()->mapTo(&screen, QPoint(0, 0)).x());
    }
  }

  // However many resizes arrive before the pass is due, one pass runs; a
  // pass run at once meanwhile leaves the queued one waiting.
  void a_burst_of_resizes_gives_one_pass() {
    OnDevice device(kArrangements[0].device, dir_.path());
    story_run();
    GameScreen screen;
    open_screen(screen, {1600, 900});
    const int before = screen.layout_state.pass_count;
    for (int w : {1500, 1400, 1300, 1280, 1281}) {
      resize_to(screen, {w, 800});
    }
    QVERIFY(screen.layout_state.responsive_layout_pending);
    screen._apply_responsive_layout();
    QVERIFY(screen.layout_state.responsive_layout_pending);
    QCOMPARE(screen.layout_state.pass_count, before + 1);
    frames(6);
    QCOMPARE(screen.layout_state.pass_count, before + 2);
    QVERIFY(!screen.layout_state.responsive_layout_pending);
    QCOMPARE(screen.layout_state.last_responsive_window_size.width(), 1281.0);
  }

  // Turning the window over a result keeps the result and does not offer the
  // choices again; without a result the event is drawn again from its reading.
  void a_flip_keeps_a_result_and_the_active_card() {
    OnDevice device(kArrangements[0].device, dir_.path());
    governance_run();
    GameState& state = GameState::instance();
    const int index = find_governance_card(QStringLiteral("gc_zhengwu_master"));
    QVERIFY(index >= 0);
    GameScreen screen;
    open_screen(screen, {1280, 720});
    state.month_cards = QCborArray{governance_card(index)};
    state.month_cards_done.clear();
    screen._execute_month_card(0);
    frames(4);
    const GameScene& s = screen.scene();
    QCOMPARE(screen.governance_active_card_index(), 0);
    QVERIFY(s.event_scroll->isVisible());

    // Turned without a result: the event again, in its reading phase.
    const int choices = s.choices_container->cards().size();
    QVERIFY(choices > 0);
    screen.mobile_event_phase = QStringLiteral("choice");
    resize_to(screen, {720, 1280});
    frames(6);
    QCOMPARE(screen.governance_active_card_index(), 0);
    QCOMPARE(screen.mobile_event_phase, QStringLiteral("reading"));
    QCOMPARE(s.choices_container->cards().size(), choices);

    const int choice = open_choice(screen);
    QVERIFY(choice >= 0);
    screen._on_choice_selected(choice);
    frames(4);
    QVERIFY(state.showing_result);
    QVERIFY(!s.result_panel->isHidden());
    const QString comment = s.result_comment->text();
    for (QSize size : {QSize(1280, 720), QSize(720, 1280), QSize(1600, 900)}) {
      resize_to(screen, size);
      frames(6);
      QVERIFY2(!s.result_panel->isHidden(), qPrintable(QString::number(size.width())));
      QCOMPARE(s.result_comment->text(), comment);
      QCOMPARE(s.choices_container->cards().size(), 0);
      QCOMPARE(screen.governance_active_card_index(), 0);
    }
  }

  // On a phone held sideways a new size mode changes the arrangement without
  // a flip: a pass runs at once, the event on screen is not drawn again.
  void a_size_mode_change_is_no_flip() {
    const Device phone{"android_phone", Platform_::AndroidPhone, {2400, 1080}, 420, {}};
    OnDevice device(phone, dir_.path());
    story_run();
    GameScreen screen;
    open_screen(screen, phone.size);
    const GameScene& s = screen.scene();
    const QList<ChoiceCard*> shown = s.choices_container->cards();
    QVERIFY(!shown.isEmpty());
    struct Step {
      const char* mode;
      bool phone;  // grown by the font scaler; "desktop" and "tablet" are the desktop's
    };
    for (const Step& step : {Step{"desktop", false}, Step{"tablet", false}, Step{"phone", true}}) {
      const int passes = screen.layout_state.pass_count;
      screen._on_landscape_size_mode_pressed();
      QCOMPARE(GameState::instance().landscape_size_mode, QString::fromLatin1(step.mode));
      QCOMPARE(screen.layout_state.pass_count, passes + 1);
      frames(4);
      QCOMPARE(ui::LayoutMode::of(&screen).is_native_mobile_landscape(), step.phone);
      QCOMPARE(font_px(s.narrative_label), step.phone ? 23 : 17);
      QCOMPARE(s.choices_container->cards(), shown);
    }
    ui::NativeMobileFontScaler::set_landscape_size_mode_override(QStringLiteral("auto"));
  }

  // Turning over the month overview deals nothing again: the same hand stays.
  void a_flip_over_the_overview_keeps_the_hand() {
    OnDevice device(kArrangements[0].device, dir_.path());
    governance_run();
    GameScreen screen;
    open_screen(screen, {1280, 720});
    const QCborArray hand = GameState::instance().month_cards;
    const int refreshes = screen.refresh_count();
    resize_to(screen, {720, 1280});
    frames(6);
    QVERIFY(screen.scene().governance_scroll->isVisible());
    QCOMPARE(GameState::instance().month_cards, hand);
    QVERIFY(screen.refresh_count() > refreshes);
    QCOMPARE(screen.governance_active_card_index(), -1);
  }

  // The phone's tabs: 局势 is the main page; 档案 and 行囊 are full-height
  // detail pages; the tab survives a flip to landscape and back.
  void side_tabs_in_portrait_and_landscape() {
    OnDevice device(kArrangements[0].device, dir_.path());
    governance_run();
    GameScreen screen;
    open_screen(screen, {720, 1280});
    const GameScene& s = screen.scene();
    struct Case {
      const char* tab;
      bool main_page;
      QWidget* pane;
    };
    const Case cases[] = {{"dangan", false, s.dangan_pane}, {"daoju", false, s.daoju_pane}, {"jushi", true, nullptr}};
    for (const Case& c : cases) {
      screen._switch_left_tab(QLatin1String(c.tab));
      frames(2);
      QCOMPARE(s.main_layout->isVisible(), c.main_page);
      QCOMPARE(s.mobile_info_panel->isVisible(), !c.main_page);
      QCOMPARE(screen.layout_state.mobile_detail_gradient_on, !c.main_page);
      if (c.pane) {
        QVERIFY(c.pane->isVisible());
        // Between the top bar and the tab row, the full height.
        QCOMPARE(s.mobile_info_panel->geometry().bottom() + 1 + s.main_vbox->box()->spacing(),
                 s.main_vbox->findChild<QWidget*>(QStringLiteral("MobileBottomTopSpacer"))->geometry().top());
      }
    }
    // The gap above the next button stands upright only.
    const auto next_gap = [&] { return screen.findChild<QWidget*>(QStringLiteral("MobileNextButtonSpacer")); };
    QVERIFY(next_gap() && !next_gap()->isHidden());
    QCOMPARE(next_gap()->height(), 18);
    screen._switch_left_tab(QStringLiteral("dangan"));
    resize_to(screen, {1280, 720});
    frames(6);
    QCOMPARE(screen.current_left_tab, QStringLiteral("dangan"));
    QVERIFY(s.dangan_pane->isVisible());
    QVERIFY(s.main_layout->isVisible());
    QVERIFY(!s.mobile_info_panel->isVisible());
    QVERIFY(s.main_vbox->findChild<QWidget*>(QStringLiteral("MobileBottomSpacer"))->isHidden());
    QVERIFY(next_gap()->isHidden());
    resize_to(screen, {720, 1280});
    frames(6);
    QVERIFY(s.dangan_pane->isVisible());
    QVERIFY(!s.main_layout->isVisible());
    QVERIFY(!s.main_vbox->findChild<QWidget*>(QStringLiteral("MobileBottomSpacer"))->isHidden());
    QVERIFY(!next_gap()->isHidden());
    QCOMPARE(next_gap()->height(), 18);
  }

  // Phone and desktop placements of the two sections, there and back: the
  // radar heads the archive page on the phone, the attitudes follow the city
  // block in the column shown; on the desktop both are back in the situation
  // list and no phone holder is left. Passes repeated change nothing.
  void the_sections_move_and_come_back() {
    OnDevice device(kArrangements[0].device, dir_.path());
    governance_run();
    GameScreen screen;
    open_screen(screen, {720, 1280});
    const GameScene& s = screen.scene();
    QWidget* attitudes = s.attitudes_section;
    for (int pass = 0; pass < 2; ++pass) {
      screen._apply_responsive_layout();
      frames(2);
      QCOMPARE(s.dangan_vbox->box()->itemAt(0)->widget(), s.stats_section);
      QCOMPARE(s.stats_panel->minimumHeight(), 480);
      QCOMPARE(s.governance_vbox->findChildren<QWidget*>(QStringLiteral("MobileJushiStatsMargin"),
                                                        Qt::FindDirectChildrenOnly).size(), 1);
      QCOMPARE(s.event_vbox->findChildren<QWidget*>(QStringLiteral("MobileJushiStatsMargin"),
                                                   Qt::FindDirectChildrenOnly).size(), 0);
      QWidget* margin = s.governance_vbox->findChild<QWidget*>(QStringLiteral("MobileJushiStatsMargin"));
      QBoxLayout* column = s.governance_vbox->box();
      QCOMPARE(column->indexOf(margin), column->indexOf(s.city_stats_bar) + 1);
      QCOMPARE(attitudes->parentWidget(), screen.mobile_jushi_stats_row());
      QVERIFY(attitudes->isVisible());
    }
    resize_to(screen, {1280, 720});
    frames(6);
    QCOMPARE(s.jushi_vbox->box()->indexOf(s.stats_section), 0);
    QCOMPARE(attitudes->parentWidget(), s.jushi_vbox);
    QCOMPARE(s.stats_panel->minimumHeight(), 0);
    QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("MobileJushiStatsMargin")));
    QVERIFY(screen.mobile_jushi_stats_row()->isHidden());
  }
};

QTEST_MAIN(TestResponsiveLayout)
#include "test_responsive_layout.moc"
