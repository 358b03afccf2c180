// The timeline screen: the card scale and the card sizes it gives, the
// hidden third card, selection and hover, confirm and back, and the
// difficulty selector with its mask, kept across visits and init_character
// and back to normal after reset; the screen whole in every window (a narrow
// upright one drawn smaller, a low one sparing its margins); screenshots of
// both layouts.

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "menu_windows.h"
#include "platform/fake_platform.h"
#include "screens/select/cover_image.h"
#include "screens/timeline/mode_selector.h"
#include "screens/timeline/timeline_card.h"
#include "screens/timeline/timeline_screen.h"
#include "test_support.h"
#include "ui_events.h"
#include "ui/styled_panel.h"

class TestTimelineScreen : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, QSize(1280, 720)};

  void size_to(QWidget& w, int width, int height) { test_support::size_to(platform_, w, width, height); }
  static void enter(QWidget* w) { test_support::hover(w); }
  static void leave(QWidget* w) { test_support::unhover(w); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    SaveManager::instance().start_up();
    QVERIFY(test_support::load_real_bundle());
  }
  void init() {
    GameState::instance().reset();
    platform_.set_window_size({1280, 720});
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void card_scale_data() {
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("viewport");
    QTest::addColumn<double>("scale");
    QTest::newRow("wide enough") << false << 1280 << 0 << 1.0;
    QTest::newRow("exactly enough") << false << 1128 << 0 << 1.0;
    QTest::newRow("1000 wide") << false << 1000 << 0 << 832.0 / 960.0;
    QTest::newRow("clamped") << false << 600 << 0 << 0.55;
    QTest::newRow("viewport when no window") << false << 0 << 1000 << 832.0 / 960.0;
    QTest::newRow("nothing known") << false << 0 << 0 << 1.0;
    QTest::newRow("compact") << true << 720 << 720 << 1.0;
  }
  void card_scale() {
    QFETCH(bool, compact);
    QFETCH(int, window);
    QFETCH(int, viewport);
    QFETCH(double, scale);
    QCOMPARE(TimelineScreen::card_scale_for(compact, window, viewport), scale);
  }

  void card_sizes_follow_the_scale_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("era");
    QTest::addColumn<int>("year");
    QTest::newRow("1280") << QSize(1280, 720) << 320 << 34 << 13;
    QTest::newRow("1000") << QSize(1000, 700) << 277 << 29 << 11;
    QTest::newRow("600") << QSize(600, 500) << 176 << 19 << 7;
  }
  void card_sizes_follow_the_scale() {
    QFETCH(QSize, window);
    QFETCH(int, side);
    QFETCH(int, era);
    QFETCH(int, year);
    TimelineScreen s;
    size_to(s, window.width(), window.height());
    TimelineCard* card = s.card(QStringLiteral("wanli"));
    QVERIFY(card);
    QCOMPARE(card->width(), side);
    QVERIFY(card->height() >= side);
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("TimelineEra"))->font().pixelSize(), era);
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("TimelineYear"))->font().pixelSize(), year);
    QVERIFY(card->has_art());
  }

  void compact_layout_and_hidden_card() {
    TimelineScreen s;
    size_to(s, 720, 1280);
    QVERIFY(s.is_compact());
    QCOMPARE(s._card_scale, 1.0);
    TimelineCard* wanli = s.card(QStringLiteral("wanli"));
    QCOMPARE(wanli->width(), 560);
    QVERIFY(wanli->height() >= 238);
    QCOMPARE(wanli->findChild<QLabel*>(QStringLiteral("TimelineEra"))->font().pixelSize(), 38);
    QCOMPARE(s.confirm_button()->minimumSize(), QSize(288, 68));
    QCOMPARE(s.back_button()->minimumSize(), QSize(260, 68));
    // The third timeline is built and never shown.
    QVERIFY(s.card(QStringLiteral("zhaolan_17")));
    QVERIFY(!s.card(QStringLiteral("zhaolan_17"))->isVisible());
    QVERIFY(s.card(QStringLiteral("zhaolan"))->isVisible());
    // Cards stack; the mode button stays clear of the header's text.
    QVERIFY(s.card(QStringLiteral("zhaolan"))->y() > wanli->y());
    const QRect button(s.mode_selector()->button()->mapTo(&s, QPoint(0, 0)), s.mode_selector()->button()->size());
    const QRect header(s.header()->mapTo(&s, QPoint(0, 0)), s.header()->size());
    const int text_w = s.header()->fontMetrics().horizontalAdvance(s.header()->text());
    const QRect text(header.center().x() - text_w / 2, header.top(), text_w, header.height());
    QVERIFY(!button.intersects(text));
    QCOMPARE(button.right(), 720 - 22 - 1);
    QCOMPARE(s.mode_selector()->button()->size(), QSize(280, 80));
  }

  void preset_selection_and_confirm() {
    TimelineScreen s;
    size_to(s, 1280, 720);
    QSignalSpy chosen(&s, &TimelineScreen::timeline_selected);
    QSignalSpy back(&s, &TimelineScreen::back_requested);
    // The root presets the adult stage's timeline.
    s.selected_timeline = QStringLiteral("zhaolan");
    s._refresh_timeline_card_styles();
    s._update_confirm_button_state();
    QCOMPARE(s.card(QStringLiteral("zhaolan"))->look(), TimelineCard::Look::Selected);
    QCOMPARE(s.card(QStringLiteral("wanli"))->look(), TimelineCard::Look::Normal);
    QTest::mouseClick(s.confirm_button(), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("zhaolan"));
    // A card press only selects.
    QTest::mouseClick(s.card(QStringLiteral("wanli")), Qt::LeftButton);
    QCOMPARE(s.selected_timeline, QStringLiteral("wanli"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(s.card(QStringLiteral("wanli"))->look(), TimelineCard::Look::Selected);
    // The locked timeline cannot be confirmed.
    s._select_timeline(QStringLiteral("zhaolan_17"));
    QVERIFY(!s.confirm_button()->isEnabled());
    s._select_timeline(QStringLiteral("wanli"));
    QVERIFY(s.confirm_button()->isEnabled());
    QTest::mouseClick(s.back_button(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
  }

  void hover_only_in_the_wide_layout() {
    TimelineScreen s;
    size_to(s, 1280, 720);
    TimelineCard* zhaolan = s.card(QStringLiteral("zhaolan"));
    enter(zhaolan);
    QCOMPARE(s.hovered_timeline, QStringLiteral("zhaolan"));
    QCOMPARE(zhaolan->look(), TimelineCard::Look::Hover);
    enter(s.card(QStringLiteral("wanli")));  // selection wins over hover
    QCOMPARE(s.card(QStringLiteral("wanli"))->look(), TimelineCard::Look::Selected);
    leave(s.card(QStringLiteral("wanli")));
    QVERIFY(s.hovered_timeline.isEmpty());
    enter(zhaolan);
    size_to(s, 720, 1280);  // a hover left over from the wide layout
    QCOMPARE(s.hovered_timeline, QStringLiteral("zhaolan"));
    zhaolan = s.card(QStringLiteral("zhaolan"));
    enter(s.card(QStringLiteral("wanli")));
    QCOMPARE(s.hovered_timeline, QStringLiteral("zhaolan"));
    s._select_timeline(QStringLiteral("zhaolan"));
    QVERIFY(s.hovered_timeline.isEmpty());
    QCOMPARE(s.card(QStringLiteral("wanli"))->look(), TimelineCard::Look::Normal);
  }

  // A window too narrow for the mode button beside the header's text puts
  // the button above it, clear of the top edge and of the header.
  void mode_button_keeps_clear_of_the_edge_and_the_header_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("600x500") << QSize(600, 500);
    QTest::newRow("640x520") << QSize(640, 520);
    QTest::newRow("700x560") << QSize(700, 560);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void mode_button_keeps_clear_of_the_edge_and_the_header() {
    QFETCH(QSize, size);
    TimelineScreen s;
    size_to(s, size.width(), size.height());
    FrameScheduler::instance().flush();
    QCoreApplication::processEvents();
    const QRect button = s.mode_selector()->button()->geometry();
    QLabel* header = s.findChild<QLabel*>(QStringLiteral("Header"));
    QVERIFY(header);
    const QRect hr(header->mapTo(&s, QPoint(0, 0)), header->size());
    const int text_w = header->fontMetrics().horizontalAdvance(header->text());
    const QRect text(hr.center().x() - text_w / 2, hr.top(), text_w, hr.height());
    QVERIFY2(button.top() >= 8, qPrintable(QStringLiteral("button at y %1").arg(button.top())));
    QVERIFY2(!button.adjusted(-8, -8, 8, 8).intersects(text),
             qPrintable(QStringLiteral("button %1,%2 header text %3,%4")
                            .arg(button.left()).arg(button.bottom()).arg(text.right()).arg(text.top())));
    QVERIFY(button.right() < size.width());
  }

  // On a phone held sideways the cards' texts grow; the description must
  // still end above the art instead of running down into it.
  void phone_cards_keep_their_texts_above_the_art() {
    FakePlatform phone(FakePlatform::Kind::AndroidPhone, {1280, 720});
    phone.set_data_dir(dir_.path());
    Platform::set_instance(&phone);
    {
      TimelineScreen s;
      test_support::size_to(phone, s, 1280, 720);
      QCoreApplication::processEvents();
      for (const char* id : {"wanli", "zhaolan"}) {
        TimelineCard* card = s.card(QString::fromLatin1(id));
        QVERIFY(card);
        auto* desc = card->findChild<QLabel*>(QStringLiteral("TimelineDesc"));
        auto* art = card->findChild<CoverImage*>(QStringLiteral("TimelineCardArt"));
        QVERIFY(desc && art);
        QVERIFY2(desc->geometry().bottom() < art->y() + art->top_fraction() * art->height(), id);
      }
    }
    Platform::set_instance(&platform_);
  }

  void difficulty_selector() {
    TimelineScreen s;
    size_to(s, 1280, 720);
    ModeSelector* sel = s.mode_selector();
    QCOMPARE(sel->button()->text(), QStringLiteral("普通模式  ▾"));
    QCOMPARE(sel->button()->size(), QSize(156, 40));
    QVERIFY(!sel->is_open());
    QVERIFY(!sel->mask()->isVisible());
    QTest::mouseClick(sel->button(), Qt::LeftButton);
    QVERIFY(sel->is_open());
    QVERIFY(sel->mask()->isVisible());
    FrameScheduler::instance().flush();
    QCOMPARE(sel->dropdown()->width(), 360);
    QCOMPARE(sel->dropdown()->geometry().right(), sel->button()->geometry().right());
    QCOMPARE(sel->dropdown()->y(), sel->button()->geometry().bottom() + 1 + 6);
    QVERIFY(sel->dropdown()->height() > 0);
    // Pressing the mask closes without a change; so does the button.
    QTest::mouseClick(sel->mask(), Qt::LeftButton, {}, QPoint(20, 600));
    QVERIFY(!sel->is_open());
    QCOMPARE(GameState::instance().difficulty, QStringLiteral("normal"));
    QTest::mouseClick(sel->button(), Qt::LeftButton);
    QTest::mouseClick(sel->button(), Qt::LeftButton);
    QVERIFY(!sel->is_open());

    // Choosing simple writes the run state at once.
    QTest::mouseClick(sel->button(), Qt::LeftButton);
    QWidget* simple = sel->option(QStringLiteral("simple"));
    QCOMPARE(simple->objectName(), QStringLiteral("ModeOpt_simple"));
    enter(simple);
    QCOMPARE(static_cast<ui::StyledPanel*>(simple)->style_box().border.left(), 1);
    QTest::mouseClick(simple, Qt::LeftButton);
    QCOMPARE(GameState::instance().difficulty, QStringLiteral("simple"));
    QVERIFY(!sel->is_open());
    QCOMPARE(sel->button()->text(), QStringLiteral("简单模式  ▾"));
    QCOMPARE(static_cast<ui::StyledPanel*>(simple)->style_box().border.left(), 2);
    QCOMPARE(static_cast<ui::StyledPanel*>(sel->option(QStringLiteral("normal")))->style_box().border.left(), 1);

    // Kept across a visit to the select screen and across init_character.
    s.hide();
    s.show();
    QCOMPARE(s.mode_selector()->button()->text(), QStringLiteral("简单模式  ▾"));
    GameState::instance().selected_timeline = QStringLiteral("wanli");
    QVERIFY(GameState::instance().init_character(QStringLiteral("hanmen")));
    QCOMPARE(GameState::instance().difficulty, QStringLiteral("simple"));
    QVERIFY(GameState::instance().is_simple_mode());
    QCOMPARE(GameState::instance().monthly_action_points(), 3);
    // Play again or restart: reset brings normal back, and the screen shows it.
    s.hide();
    GameState::instance().reset();
    s.show();
    QCOMPARE(s.mode_selector()->button()->text(), QStringLiteral("普通模式  ▾"));
    // A value outside the table reads as normal.
    GameState::instance().difficulty = QStringLiteral("hard");
    s.refresh_mode_selector();
    QCOMPARE(s.mode_selector()->button()->text(), QStringLiteral("普通模式  ▾"));
  }

  // A resize closes the dropdown and keeps the choices; the interface is
  // rebuilt only when the orientation changes, otherwise the built one
  // follows the new size, a new card scale included.
  void resize_closes_and_rebuilds_only_for_a_new_shape() {
    struct Case {
      QSize to;
      bool rebuilds;
    };
    for (const Case& c : {Case{{1600, 900}, false}, Case{{1100, 700}, false}, Case{{720, 1280}, true}}) {
      TimelineScreen s;
      size_to(s, 1280, 720);
      s._select_timeline(QStringLiteral("zhaolan"));
      GameState::instance().difficulty = QStringLiteral("simple");
      s.refresh_mode_selector();
      s._toggle_mode_dropdown();
      QVERIFY(s.mode_selector()->is_open());
      const int builds = s.build_count();
      const ModeSelector* before = s.mode_selector();
      size_to(s, c.to.width(), c.to.height());
      QCOMPARE(s.build_count() > builds, c.rebuilds);
      QCOMPARE(s.mode_selector() != before, c.rebuilds);
      QVERIFY(!s.mode_selector()->is_open());
      QCOMPARE(s.mode_selector()->geometry(), s.rect());
      QCOMPARE(s.findChild<QWidget*>(QStringLiteral("TimelinePage"))->geometry(), s.rect());
      QCOMPARE(s.selected_timeline, QStringLiteral("zhaolan"));
      QCOMPARE(s.card(QStringLiteral("zhaolan"))->look(), TimelineCard::Look::Selected);
      QCOMPARE(s.mode_selector()->button()->text(), QStringLiteral("简单模式  ▾"));
      QCOMPARE(s.findChildren<TimelineScreen*>().size(), 0);
      QCOMPARE(s.findChildren<ModeSelector*>(QStringLiteral("ModeSelector")).size(), 1);
    }
  }

  // A wide window resized to another card scale keeps its cards and draws
  // exactly what a screen built at the new size draws, whichever way the
  // scale went and whether the mode button moves above the header or back.
  void a_new_card_scale_is_taken_in_place_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("1280 to 1000") << QSize(1280, 720) << QSize(1000, 700);
    QTest::newRow("1000 to 1100") << QSize(1000, 700) << QSize(1100, 720);
    QTest::newRow("1100 to 600") << QSize(1100, 720) << QSize(600, 500);
    QTest::newRow("600 to 1280") << QSize(600, 500) << QSize(1280, 720);
  }
  void a_new_card_scale_is_taken_in_place() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    TimelineScreen moved;
    size_to(moved, from.width(), from.height());
    moved.show();
    QCoreApplication::processEvents();
    const int builds = moved.build_count();
    TimelineCard* const card = moved.card(QStringLiteral("zhaolan"));
    size_to(moved, to.width(), to.height());
    QCOMPARE(moved.build_count(), builds);
    QCOMPARE(moved.card(QStringLiteral("zhaolan")), card);
    QCOMPARE(moved._card_scale, TimelineScreen::card_scale_for(false, to.width(), to.width()));
    // Built again at the new size, as a change of theme builds it.
    TimelineScreen built;
    size_to(built, to.width(), to.height());
    built.show();
    Q_EMIT GameState::instance().theme_changed(GameState::instance().theme);
    QCOMPARE(built.build_count(), 2);
    FrameScheduler::instance().flush();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(test_support::picture_of(moved), test_support::picture_of(built));
    using test_support::rect_in;
    for (const QString& id : {QStringLiteral("wanli"), QStringLiteral("zhaolan")})
      QCOMPARE(rect_in(moved.card(id), &moved), rect_in(built.card(id), &built));
    QCOMPARE(rect_in(moved.mode_selector()->button(), &moved), rect_in(built.mode_selector()->button(), &built));
  }

  // An upright window narrower than 720 builds the compact sizes at its
  // width's share of 720, no text under 13; a new height alone only moves
  // the built screen, another narrow width builds it at its own share, and
  // 720 wide gives the compact sizes whole.
  void a_narrow_upright_window_draws_the_compact_sizes_smaller() {
    TimelineScreen s;
    auto desc_px = [&s] {
      return s.card(QStringLiteral("wanli"))->findChild<QLabel*>(QStringLiteral("TimelineDesc"))->font().pixelSize();
    };
    size_to(s, 390, 844);
    QCOMPARE(s.card(QStringLiteral("wanli"))->width(), 303);
    QCOMPARE(s.confirm_button()->minimumSize(), QSize(156, 37));
    QCOMPARE(s.back_button()->minimumSize(), QSize(141, 37));
    QCOMPARE(s.mode_selector()->button()->size(), QSize(152, 43));
    QCOMPARE(s.header()->font().pixelSize(), 26);
    QCOMPARE(desc_px(), 13);  // 23 at this share would read 12
    const int builds = s.build_count();
    size_to(s, 390, 800);
    QCOMPARE(s.build_count(), builds);
    size_to(s, 414, 896);
    QCOMPARE(s.build_count(), builds + 1);
    QCOMPARE(s.header()->font().pixelSize(), 28);
    size_to(s, 720, 1280);
    QCOMPARE(s.card(QStringLiteral("wanli"))->width(), TimelineCard::MOBILE_CARD_WIDTH);
    QCOMPARE(s.confirm_button()->minimumSize(), QSize(288, 68));
    QCOMPARE(s.mode_selector()->button()->size(), QSize(280, 80));
    QCOMPARE(s.header()->font().pixelSize(), 48);
    QCOMPARE(desc_px(), TimelineScreen::MOBILE_TIMELINE_DESC_FONT_SIZE);
  }

  // In every window the screen reads whole: each text and button inside the
  // window and uncut, no text under 13, every card's texts inside the card,
  // the cards, the header and the three buttons clear of each other; the
  // same with the dropdown open over them. Pictures go to
  // screenshots/timeline_windows.
  void reads_whole_in_every_window_data() { test_support::add_menu_window_rows(); }
  void reads_whole_in_every_window() {
    QFETCH(int, row);
    const test_support::MenuWindow& win = test_support::menu_windows().at(row);
    test_support::OnMenuWindow on(win, dir_.path());
    // Shown first, then sized, as the root screen does.
    TimelineScreen s;
    s.resize(win.size / 2);
    s.show();
    test_support::size_to(on.platform, s, win.size.width(), win.size.height());
    QCOMPARE(s.size(), win.size);
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/timeline_windows");
    QDir().mkpath(out);
    QVERIFY(s.grab().save(QStringLiteral("%1/%2.png").arg(out, QString::fromLatin1(win.name))));
    // The wide cards' badge keeps its own 12; upright nothing reads under 13.
    const int least_font = s.is_compact() ? 13 : 12;
    QStringList problems = test_support::unreadable_texts(&s, &s, least_font);
    QList<QWidget*> controls{s.header(), s.back_button(), s.confirm_button(), s.mode_selector()->button()};
    for (const TimelineInfo& info : TimelineCard::TIMELINES()) {
      TimelineCard* card = s.card(info.id);
      if (!card->isVisible()) continue;
      controls << card;
      const QRect inside = test_support::rect_in(card, &s);
      for (QWidget* w : card->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLabel*>(w) || w->objectName() == QLatin1String("TimelineBadge")) &&
            !inside.contains(test_support::rect_in(w, &s)))
          problems << info.id + QStringLiteral(": ") + test_support::text_of(w) + QStringLiteral(" outside its card");
      // A phone held sideways grows the texts: the art then begins below them.
      auto* desc = card->findChild<QLabel*>(QStringLiteral("TimelineDesc"));
      auto* art = card->findChild<CoverImage*>(QStringLiteral("TimelineCardArt"));
      if (ui::NativeMobileFontScaler::is_native_phone_landscape(&s) &&
          desc->geometry().bottom() >= art->y() + art->top_fraction() * art->height())
        problems << info.id + QStringLiteral(": the description runs into the art");
    }
    problems << test_support::overlapping(controls, &s);
    // The open dropdown lies inside the window, its options whole.
    s._toggle_mode_dropdown();
    FrameScheduler::instance().flush();
    QCoreApplication::processEvents();
    QVERIFY(s.grab().save(QStringLiteral("%1/%2_dropdown.png").arg(out, QString::fromLatin1(win.name))));
    QWidget* dropdown = s.mode_selector()->dropdown();
    if (!s.rect().contains(test_support::rect_in(dropdown, &s))) problems << QStringLiteral("the dropdown runs off the window");
    problems << test_support::unreadable_texts(&s, dropdown, least_font);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
  }

  void screenshots() {
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    for (const QSize size : {QSize(1280, 720), QSize(720, 1280)}) {
      TimelineScreen s;
      size_to(s, size.width(), size.height());
      const QString name = QStringLiteral("%1/timeline_%2x%3").arg(out).arg(size.width()).arg(size.height());
      QVERIFY(s.grab().save(name + QStringLiteral(".png")));
      s._select_timeline(QStringLiteral("zhaolan"));
      s._toggle_mode_dropdown();
      FrameScheduler::instance().flush();
      QVERIFY(s.grab().save(name + QStringLiteral("_dropdown.png")));
    }
  }
};

QTEST_MAIN(TestTimelineScreen)
#include "test_timeline_screen.moc"
