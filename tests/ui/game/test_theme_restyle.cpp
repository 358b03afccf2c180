// The theme's look of the game screen: a second restyle changes nothing and
// keeps what the layout set, the top bar and info panel rules per layout, the
// active tab's image and its cache, the colour blend, both kinds of tab, and
// the hook that re-applies it all.

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/theme_restyle.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/responsive_window.h"

namespace {

using State = ui::StyledButton::State;

void drain() {
  for (int i = 0; i < 3; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
  }
}

// Everything the restyle sets, read back from the nodes.
struct Look {
  QList<ui::StyleBox> boxes;
  QList<QColor> colors;
  bool operator==(const Look& o) const { return boxes == o.boxes && colors == o.colors; }
};

Look look_of(GameScreen& screen) {
  Look l;
  for (ui::StyledPanel* p : screen.findChildren<ui::StyledPanel*>()) l.boxes << p->style_box();
  for (ui::StyledButton* b : screen.findChildren<ui::StyledButton*>())
    for (State s : {State::Normal, State::Hover, State::Pressed, State::Disabled})
      l.boxes << b->box(s), l.colors << b->text_color(s);
  for (QLabel* label : screen.findChildren<QLabel*>()) l.colors << label->palette().color(QPalette::WindowText);
  return l;
}

QColor theme(const char* key) { return ui::theme_color(QString::fromLatin1(key)); }

}  // namespace

class TestThemeRestyle : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<FakePlatform> platform_;

  std::unique_ptr<GameScreen> make_screen(QSize size) {
    platform_ = std::make_unique<FakePlatform>(size.width() > size.height() ? FakePlatform::Kind::Desktop
                                                                            : FakePlatform::Kind::Web,
                                               size);
    platform_->set_data_dir(dir_.path());
    Platform::set_instance(platform_.get());
    auto screen = std::make_unique<GameScreen>();
    screen->resize(size);
    screen->show();
    screen->start_game();
    drain();
    return screen;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    platform_ = std::make_unique<FakePlatform>();
    platform_->set_data_dir(dir_.path());
    Platform::set_instance(platform_.get());
    QVERIFY(test_support::load_real_bundle());
  }
  void init() {
    GameState::instance().reset();
    GameState::instance().init_character(QStringLiteral("hanmen"), {});
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // A second restyle gives the same look as one, in both layouts, and border
  // widths the layout set on the in-place styles survive it.
  void restyle_twice_is_restyle_once_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << QSize(1600, 900);
    QTest::newRow("portrait") << QSize(720, 1280);
  }
  void restyle_twice_is_restyle_once() {
    QFETCH(QSize, size);
    auto screen = make_screen(size);
    GameScene& s = screen->scene();
    ui::StyleBox chosen = s.chosen_choice_box->style_box();
    chosen.set_border_width_all(3);
    chosen.content = QMargins(20, 18, 20, 18);
    s.chosen_choice_box->set_style_box(chosen);
    screen->_apply_dynamic_theme();
    const Look once = look_of(*screen);
    screen->_apply_dynamic_theme();
    QVERIFY(look_of(*screen) == once);
    QCOMPARE(s.chosen_choice_box->style_box().border, QMargins(3, 3, 3, 3));
    QCOMPARE(s.chosen_choice_box->style_box().content, QMargins(20, 18, 20, 18));
    QCOMPARE(s.chosen_choice_box->style_box().fill, theme("choice_normal"));
    // A few roles of the table.
    QCOMPARE(s.settings_popup->style_box().fill.rgb(), theme("bg_popup").rgb());
    QCOMPARE(s.settings_popup->style_box().fill.alpha(), 255);
    QCOMPARE(s.settings_popup->style_box().border_color, ui::LayoutMode::DIANSHI_MODAL_BORDER());
    QCOMPARE(s.music_btn->text_color(State::Normal), theme("text_sub"));
    QCOMPARE(s.music_btn->text_color(State::Hover), theme("border_active"));
    QVERIFY(s.music_btn->box(State::Normal).border.isNull());
    QCOMPARE(s.music_btn->box(State::Hover).border_color, theme("border_med"));
    QVERIFY(s.close_settings_btn->box(State::Normal) != s.music_btn->box(State::Normal));
    QCOMPARE(s.speaker_name->palette().color(QPalette::WindowText), theme("border_active"));
    QCOMPARE(s.narrative_label->palette().color(QPalette::WindowText), theme("text_main"));
    QCOMPARE(s.result_comment->palette().color(QPalette::WindowText), theme("text_desc"));
    QCOMPARE(s.silver_label->palette().color(QPalette::WindowText), theme("text_sub"));
    QCOMPARE(s.stats_title->palette().color(QPalette::WindowText), theme("text_sub"));
    QVERIFY(s.result_panel->settlement_card->style_box() == s.chosen_choice_box->style_box());
  }

  // The event's colours are the restyle's and stay so through later layout
  // passes, which size the texts but never colour them.
  void layout_passes_keep_the_event_colours_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << QSize(1600, 900);
    QTest::newRow("portrait") << QSize(720, 1280);
  }
  void layout_passes_keep_the_event_colours() {
    QFETCH(QSize, size);
    auto screen = make_screen(size);
    GameScene& s = screen->scene();
    screen->_apply_responsive_layout();
    drain();
    const auto color = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    QCOMPARE(color(s.event_title_label), theme("text_main"));
    QCOMPARE(color(s.speaker_name), theme("border_active"));
    QCOMPARE(color(s.speaker_line), theme("text_main"));
    QCOMPARE(color(s.speaker_role), theme("text_desc"));
    QCOMPARE(color(s.speaker_avatar), theme("text_main"));
    QCOMPARE(color(s.stage_label), theme("text_sub"));
    // Both result cards keep one style, the layout's border width included.
    QVERIFY(s.result_panel->settlement_card->style_box() == s.chosen_choice_box->style_box());
    QCOMPARE(s.chosen_choice_box->style_box().border.left(), screen->_responsive_border_width());
  }

  // Portrait keeps the top bar's gradient; outside it the bar is flat and
  // near-black with a bottom line. The info panel copies the left panel,
  // except on a portrait detail page that shows its gradient.
  void top_bar_and_info_panel_per_layout() {
    {
      auto screen = make_screen({720, 1280});
      GameScene& s = screen->scene();
      ui::StyleBox gradient;
      gradient.gradient = {{0.0, Qt::black}, {1.0, Qt::darkRed}};
      s.top_bar->set_style_box(gradient);
      s.mobile_info_panel->set_style_box(gradient);
      screen->current_left_tab = QStringLiteral("dangan");
      screen->_apply_dynamic_theme();
      QCOMPARE(s.top_bar->style_box().gradient, gradient.gradient);  // the grain may lie over it
      QVERIFY(s.mobile_info_panel->style_box() == gradient);
      screen->current_left_tab = QStringLiteral("jushi");
      screen->_apply_dynamic_theme();
      QVERIFY(s.mobile_info_panel->style_box() == s.left_panel->style_box());
    }
    auto screen = make_screen({1600, 900});
    GameScene& s = screen->scene();
    const ui::StyleBox bar = s.top_bar->style_box();
    QVERIFY(bar.gradient.isEmpty());
    QCOMPARE(bar.border, QMargins(0, 0, 0, 1));
    QCOMPARE(bar.border_color, theme("border"));
    QVERIFY(bar.fill.alphaF() > 0.9 && bar.fill.lightnessF() < 0.1);
    QCOMPARE(s.left_panel->style_box().fill, theme("bg_popup"));
    QCOMPARE(s.left_panel->style_box().border, QMargins(0, 0, 1, 0));
  }

  void blend_color_over_data() {
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("both clear") << QColor::fromRgbF(1, 0, 0, 0) << QColor::fromRgbF(0, 1, 0, 0)
                                << QColor::fromRgbF(0, 0, 0, 0);
    QTest::newRow("opaque top") << QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1) << QColor::fromRgbF(1, 1, 1, 0.5f)
                                << QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1);
    QTest::newRow("clear top") << QColor::fromRgbF(1, 1, 1, 0) << QColor::fromRgbF(0.5f, 0.25f, 0, 0.5f)
                               << QColor::fromRgbF(0.5f, 0.25f, 0, 0.5f);
    QTest::newRow("half over half") << QColor::fromRgbF(1, 0, 0, 0.5f) << QColor::fromRgbF(0, 0, 1, 0.5f)
                                    << QColor::fromRgbF(2.0f / 3, 0, 1.0f / 3, 0.75f);
  }
  void blend_color_over() {
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    QFETCH(QColor, expected);
    const QColor got = GameScreen::_blend_color_over(top, bottom);
    for (auto [a, b] : {std::pair{got.redF(), expected.redF()}, {got.greenF(), expected.greenF()},
                        {got.blueF(), expected.blueF()}, {got.alphaF(), expected.alphaF()}})
      QVERIFY2(std::abs(a - b) < 0.01, qPrintable(got.name(QColor::HexArgb)));
  }

  // Drawn once per theme: the second request is the very same image. Its
  // glow peaks at the centre, the bright line runs down the right edge and
  // fades out toward the ends.
  void active_tab_texture() {
    auto screen = make_screen({1600, 900});
    const QImage first = screen->_make_tab_active_texture();
    const QImage second = screen->_make_tab_active_texture();
    QCOMPARE(first.cacheKey(), second.cacheKey());
    QCOMPARE(first.size(), QSize(64, 256));
    QVERIFY(std::abs(first.pixelColor(32, 128).alphaF() - 0.2) < 0.01);
    QCOMPARE(first.pixelColor(0, 0).alpha(), 0);
    const QColor edge = first.pixelColor(63, 128);
    QVERIFY(edge.alphaF() > 0.9);
    const QColor line = theme("border_stronger");
    QVERIFY(std::abs(edge.redF() - line.redF()) < 0.05 && std::abs(edge.greenF() - line.greenF()) < 0.05);
    QVERIFY(first.pixelColor(63, 20).alphaF() < first.pixelColor(63, 100).alphaF());
    QCOMPARE(first.pixelColor(63, 5).alpha(), 0);
  }

  // An inactive tab draws nothing in any state and only lights its text when
  // hovered; the active one shows the image in every state. Switching tabs
  // moves and resizes no label.
  void desktop_tabs() {
    auto screen = make_screen({1600, 900});
    GameScene& s = screen->scene();
    QVERIFY(!s.jushi_tab->isFlat());
    QVERIFY(s.dangan_tab->isFlat());
    for (State st : {State::Normal, State::Hover, State::Pressed}) {
      QVERIFY(!s.jushi_tab->box(st).texture.isNull());
      QVERIFY(s.dangan_tab->box(st).texture.isNull());
      QCOMPARE(s.dangan_tab->box(st).fill.alpha(), 0);
    }
    QCOMPARE(s.jushi_tab->text_color(State::Normal), theme("border_active"));
    QCOMPARE(s.dangan_tab->text_color(State::Normal), theme("text_sub"));
    QCOMPARE(s.dangan_tab->text_color(State::Hover), theme("border_stronger"));
    const QList<QRect> before = {s.jushi_tab->geometry(), s.dangan_tab->geometry(), s.daoju_tab->geometry()};
    const QList<QSize> hints = {s.jushi_tab->sizeHint(), s.dangan_tab->sizeHint(), s.daoju_tab->sizeHint()};
    QTest::mouseClick(s.dangan_tab, Qt::LeftButton);
    drain();
    QVERIFY(s.dangan_tab->box(State::Normal).texture.cacheKey() == screen->_make_tab_active_texture().cacheKey());
    QVERIFY(s.jushi_tab->isFlat());
    QCOMPARE((QList<QRect>{s.jushi_tab->geometry(), s.dangan_tab->geometry(), s.daoju_tab->geometry()}), before);
    QCOMPARE((QList<QSize>{s.jushi_tab->sizeHint(), s.dangan_tab->sizeHint(), s.daoju_tab->sizeHint()}), hints);
  }

  // Three segments with rounded outer ends and dividers between them; the
  // active one framed, bright amber, the others muted gold.
  void bottom_tab_segments_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("position");
    QTest::addColumn<QMargins>("border");
    QTest::addColumn<bool>("left_round");
    QTest::addColumn<bool>("right_round");
    QTest::newRow("first idle") << false << 0 << QMargins(0, 0, 0, 0) << true << false;
    QTest::newRow("middle idle") << false << 1 << QMargins(2, 0, 0, 0) << false << false;
    QTest::newRow("last idle") << false << 2 << QMargins(2, 0, 0, 0) << false << true;
    QTest::newRow("first active") << true << 0 << QMargins(2, 2, 0, 2) << true << false;
    QTest::newRow("middle active") << true << 1 << QMargins(2, 2, 0, 2) << false << false;
    QTest::newRow("last active") << true << 2 << QMargins(2, 2, 2, 2) << false << true;
  }
  void bottom_tab_segments() {
    QFETCH(bool, active);
    QFETCH(int, position);
    QFETCH(QMargins, border);
    QFETCH(bool, left_round);
    QFETCH(bool, right_round);
    auto screen = make_screen({720, 1280});
    QCOMPARE(screen->_responsive_border_width(), 2);
    const ui::StyleBox b = screen->_make_mobile_tab_style(active, false, false, position);
    QCOMPARE(b.border, border);
    QCOMPARE(b.radius_tl > 0, left_round);
    QCOMPARE(b.radius_bl > 0, left_round);
    QCOMPARE(b.radius_tr > 0, right_round);
    QCOMPARE(b.radius_br > 0, right_round);
    QCOMPARE(b.content, QMargins(10, 14, 10, 14));
    // Hover and press frame an idle segment; the active look wins over both.
    QVERIFY(!screen->_make_mobile_tab_style(false, true, false, position).border.isNull());
    QVERIFY(screen->_make_mobile_tab_style(true, true, true, position) == screen->_make_mobile_tab_style(true, false, false, position));

    ui::StyledButton* tab = screen->scene().mobile_dangan_tab;
    screen->_apply_mobile_tab_style(tab, active, position);
    const QColor c = game_theme::mobile_tab_color(active);
    for (State st : {State::Normal, State::Hover, State::Pressed, State::Disabled}) QCOMPARE(tab->text_color(st), c);
    QCOMPARE(tab->font().pixelSize(), 29);
    QCOMPARE(tab->minimumHeight(), 88);
  }

  // The hook restyles and redraws the centre; a screen outside any tree
  // and hidden stays as it is.
  void theme_change_hook() {
    auto screen = make_screen({1600, 900});
    GameScene& s = screen->scene();
    const ui::StyleBox menu_before = s.settings_popup->style_box();
    const QString title = s.event_title_label->text();
    s.settings_popup->set_style_box(ui::StyleBox::flat(Qt::red));
    s.narrative_label->setPalette(QPalette(Qt::red));
    s.dangan_tab->set_all_boxes(ui::StyleBox::flat(Qt::red));
    Q_EMIT GameState::instance().theme_changed(QStringLiteral("dark"));
    drain();
    QVERIFY(s.settings_popup->style_box() == menu_before);
    QCOMPARE(s.narrative_label->palette().color(QPalette::WindowText), theme("text_main"));
    QVERIFY(s.dangan_tab->box(State::Normal).fill.alpha() == 0);
    // The same event, drawn again.
    QCOMPARE(s.event_title_label->text(), title);
    QVERIFY(!title.isEmpty());

    screen->hide();
    s.settings_popup->set_style_box(ui::StyleBox::flat(Qt::red));
    Q_EMIT GameState::instance().theme_changed(QStringLiteral("dark"));
    QCOMPARE(s.settings_popup->style_box().fill, QColor(Qt::red));
  }
};

QTEST_MAIN(TestThemeRestyle)
#include "test_theme_restyle.moc"
