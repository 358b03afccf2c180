// What follows the builders in each mode: the native landscape step (the
// font scaler with the phone's compaction, or the tablet's desktop widths),
// the portrait font floors and detail typography, the border widths of the
// styles that exist already, the snap of boxes to whole units, the bottom
// tabs' content and the top bar's two arrangements. The arranging itself is
// in layout/; these members hand over to it.

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/compact_layout.h"
#include "screens/game/layout/font_floors.h"
#include "screens/game/layout/top_bar_layout.h"
#include "screens/game/present/merit_presenter.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/radar_chart.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/radar_chart.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/frames.h"
#include "ui/image_cache.h"
#include "ui/layout_mode.h"
#include "ui/meta.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/portrait_fit.h"
#include "ui/responsive_window.h"
#include "ui/units.h"

namespace {

// The bottom tab's picture, drawn at its box's size with its aspect kept and
// in the tint the tab style gives it ("tint").
class MobileTabIcon : public QWidget {
 public:
  MobileTabIcon(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setObjectName(QStringLiteral("MobileTabIcon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(30, 30);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect at(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QImage tinted = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QColor tint = property("tint").value<QColor>();
    if (tint.isValid()) {
      QPainter tp(&tinted);
      tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
      tp.fillRect(tinted.rect(), tint);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(at, tinted);
  }

 private:
  QImage image_;
};

struct BottomTab {
  const char* key;
  const char16_t* text;
  const char* icon;
};
constexpr BottomTab kBottomTabs[] = {
    {"jushi", u"局势", "assets/ui/status_icons/jushi.png"},
    {"dangan", u"档案", "assets/ui/status_icons/dangan.png"},
    {"daoju", u"行囊", "assets/ui/status_icons/xingnang.png"},
};

// The radar paints its names and values itself: their floor, the room kept
// for them and their icons take the fit too, noted on the chart so the undo
// keeps what the panes set since.
struct RadarSide {
  const char* key;
  double (*get)(const RadarChart*);
  void (*set)(RadarChart*, double);
  bool font;
};
const RadarSide kRadarSides[] = {
    {"portrait_fit_radar_top", [](const RadarChart* r) { return r->chart_top_label_reserve; },
     [](RadarChart* r, double v) { r->chart_top_label_reserve = v; }, false},
    {"portrait_fit_radar_bottom", [](const RadarChart* r) { return r->chart_bottom_label_reserve; },
     [](RadarChart* r, double v) { r->chart_bottom_label_reserve = v; }, false},
    {"portrait_fit_radar_floor", [](const RadarChart* r) { return double(r->label_font_floor()); },
     [](RadarChart* r, double v) { r->set_label_font_floor(int(v)); }, true},
    // Last: setting the icons lays the chart out again with the rest.
    {"portrait_fit_radar_icon", [](const RadarChart* r) { return r->label_icon_size(); },
     [](RadarChart* r, double v) { r->set_label_icon_size(v); }, false},
};

void fit_radars(QWidget* page, double fit) {
  for (RadarChart* radar : page->findChildren<RadarChart*>())
    for (const RadarSide& side : kRadarSides) {
      const QString base_key = QString::fromLatin1(side.key) + QStringLiteral("_base");
      const QString fitted_key = QString::fromLatin1(side.key);
      const double now = side.get(radar);
      double base = now;
      if (ui::meta::has(radar, base_key) && ui::meta::get(radar, fitted_key).toDouble() == now)
        base = ui::meta::get(radar, base_key).toDouble();
      const double fitted = side.font ? ui::portrait_fit::fitted_font_size(int(base), fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE)
                                      : std::round(base * fit);
      ui::meta::set(radar, base_key, base);
      ui::meta::set(radar, fitted_key, fitted);
      if (fitted != now) side.set(radar, fitted);
    }
}

void unfit_radars(QWidget* page) {
  for (RadarChart* radar : page->findChildren<RadarChart*>())
    for (const RadarSide& side : kRadarSides) {
      const QString base_key = QString::fromLatin1(side.key) + QStringLiteral("_base");
      const QString fitted_key = QString::fromLatin1(side.key);
      if (!ui::meta::has(radar, base_key)) continue;
      if (ui::meta::get(radar, fitted_key).toDouble() == side.get(radar)) side.set(radar, ui::meta::get(radar, base_key).toDouble());
      ui::meta::remove(radar, base_key);
      ui::meta::remove(radar, fitted_key);
    }
}

}  // namespace

// --- the native landscape step ---------------------------------------------------

void GameScreen::_apply_native_mobile_font_scale() {
  _sync_native_landscape_size_override();
  // Back to the portrait sizes first: the floors and the scaler read them.
  for (QWidget* page : {static_cast<QWidget*>(scene_.main_layout), static_cast<QWidget*>(scene_.mobile_info_panel)}) {
    ui::portrait_fit::undo(page);
    unfit_radars(page);
  }
  // The city block's levels are fitted to their grid from now on.
  game_layout::keep_city_stats_grid_fitted(scene_.city_stats_grid);
  const bool phone = _is_native_mobile_landscape();
  if (!phone) ui::NativeMobileFontScaler::reset_scaled_overrides(this);
  if (_is_native_tablet_landscape()) {
    _apply_native_tablet_landscape_desktop_layout();
  } else {
    // Back to the recorded bases and grown again, the compaction over it:
    // however often this runs, the screen reads the same.
    if (phone) ui::NativeMobileFontScaler::reset_scaled_overrides(this);
    ui::NativeMobileFontScaler::apply_to(this);
    _apply_native_mobile_landscape_compact_layout();
    if (scene_.action_points_value)
      scene_.governance_scroll->set_action_points(present::build_action_points_pill(GameState::instance()),
                                                  _is_mobile_portrait(), phone);
  }
  // The radar paints its names and values, out of the scaler's reach: held
  // sideways they grow as the labels beside them do; elsewhere off portrait
  // they stand at the chart's own sizes.
  if (auto* radar = scene_.stats_container
                        ? scene_.stats_container->findChild<RadarChart*>(QString(), Qt::FindDirectChildrenOnly)
                        : nullptr) {
    if (phone)
      radar->raise_label_font_floor(ui::NativeMobileFontScaler::scaled_font_size(13));  // the chart's names
    else if (!_is_mobile_portrait())
      radar->set_label_font_floor(0);
  }
  // Whatever arranged the panes since the last refresh, they keep the
  // portrait floors: a title does not shrink between reading and result.
  _apply_mobile_panel_font_floors();
  // New texts in the portrait bar (a refresh, a render) are fitted again.
  if (_is_mobile_portrait()) game_layout::fit_top_bar_two_rows(scene_.top_bar, width());
  _apply_mobile_portrait_fit();
  // The scaler grows the menu's buttons; the menu takes the room they need.
  if (scene_.settings_popup) scene_.settings_popup->place(size());
}

void GameScreen::_apply_mobile_portrait_fit() {
  const double fit = ui::LayoutMode::of(this).get_mobile_portrait_fit_scale();
  if (fit >= 1.0) return;
  // The pages under the top bar; the bar is fitted to the width on its own
  // and the tab row fits as it is. The reading card and its text area are
  // measured from the fitted text, and the column's top margin centres the
  // reading from measured heights.
  const auto keeps_own_size = [](const QWidget* w) {
    return w->objectName() == QLatin1String("MobileReadingCard") ||
           w->objectName() == QLatin1String("MobileNarrativeScroll");
  };
  ui::meta::set(scene_.center_margin->box(), QStringLiteral("portrait_fit_keeps"),
                QStringList{QStringLiteral("top"), QStringLiteral("bottom")});
  for (QWidget* page : {static_cast<QWidget*>(scene_.main_layout), static_cast<QWidget*>(scene_.mobile_info_panel)}) {
    ui::portrait_fit::apply(page, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE, keeps_own_size);
    fit_radars(page, fit);
  }
}

void GameScreen::_apply_native_tablet_landscape_desktop_layout() {
  if (!_is_native_tablet_landscape()) return;
  game_layout::apply_tablet_landscape_desktop_layout(scene_, ui::px(_desktop_center_min_width()));
}

double GameScreen::_get_native_mobile_landscape_center_min_width() const {
  return game_layout::native_landscape_center_min_width(ui::LayoutMode::of(this).probe().viewport.width());
}

void GameScreen::_apply_native_mobile_landscape_compact_layout() {
  if (!_is_native_mobile_landscape()) return;
  game_layout::apply_phone_landscape_compact_layout(scene_, ui::LayoutMode::of(this).probe().viewport.width());
}

void GameScreen::_apply_native_mobile_landscape_compact_top_bar() {
  if (!_is_native_mobile_landscape()) return;
  game_layout::apply_phone_landscape_compact_top_bar(scene_);
}

void GameScreen::_apply_native_mobile_landscape_compact_governance_bar() {
  if (!_is_native_mobile_landscape()) return;
  game_layout::apply_phone_landscape_compact_governance_bar(scene_);
}

// --- font walkers and the portrait floors ---------------------------------------------

void GameScreen::_apply_font_floor_recursive(QWidget* node, int min_font_size) {
  game_layout::apply_font_floor_recursive(node, min_font_size);
}

void GameScreen::_apply_font_size_recursive(QWidget* node, int font_size) {
  game_layout::apply_font_size_recursive(node, font_size);
}

void GameScreen::_apply_side_pane_font_size(int font_size) {
  for (QWidget* pane : {static_cast<QWidget*>(scene_.jushi_pane), static_cast<QWidget*>(scene_.dangan_pane),
                        static_cast<QWidget*>(scene_.daoju_pane)})
    _apply_font_size_recursive(pane, font_size);
}

void GameScreen::_apply_side_pane_font_floor(int min_font_size) {
  for (QWidget* pane : {static_cast<QWidget*>(scene_.jushi_pane), static_cast<QWidget*>(scene_.dangan_pane),
                        static_cast<QWidget*>(scene_.daoju_pane)})
    _apply_font_floor_recursive(pane, min_font_size);
}

void GameScreen::_apply_mobile_panel_font_floors() {
  if (!_is_mobile_portrait()) return;
  _apply_font_floor_recursive(scene_.stats_section, MOBILE_SIDE_PANE_FONT_SIZE);
  _apply_font_floor_recursive(scene_.attitudes_section, MOBILE_SIDE_PANE_FONT_SIZE);
  _apply_side_pane_font_floor(MOBILE_SIDE_PANE_FONT_SIZE);
  _apply_mobile_detail_tab_typography();
}

void GameScreen::_apply_mobile_detail_tab_typography() {
  if (!_is_mobile_portrait()) return;
  _apply_font_floor_recursive(scene_.dangan_pane, MOBILE_DETAIL_PANE_FONT_SIZE);
  _apply_font_floor_recursive(scene_.daoju_pane, MOBILE_DETAIL_PANE_FONT_SIZE);
  _set_mobile_detail_titles_left_aligned(true);
  // The placeholder reads as a quiet note below the floor of its page.
  if (auto* empty = scene_.tags_container ? scene_.tags_container->findChild<QLabel*>(QStringLiteral("EmptyTagsLabel"))
                                          : nullptr) {
    QFont f = empty->font();
    f.setPixelSize(28);
    empty->setFont(f);
    QColor c = ui::theme_color(QStringLiteral("text_sub"));
    c.setAlphaF(0.3f);
    QPalette pal = empty->palette();
    pal.setColor(QPalette::WindowText, c);
    empty->setPalette(pal);
  }
}

void GameScreen::_set_mobile_detail_titles_left_aligned(bool is_left_aligned) {
  const Qt::Alignment horizontal = is_left_aligned ? Qt::AlignLeft : Qt::AlignHCenter;
  QList<QWidget*> titles;
  if (scene_.dangan_pane) {
    for (const char* path : {"DanganScroll/DanganVBox/TagsSection/TagsTitle", "DanganScroll/DanganVBox/ArchiveSection/ArchiveTitle"}) {
      QWidget* node = scene_.dangan_pane;
      for (const QString& part : QString::fromLatin1(path).split(QLatin1Char('/'))) {
        node = node ? node->findChild<QWidget*>(part) : nullptr;
      }
      titles << node;
    }
  }
  titles << scene_.items_title;
  for (QWidget* w : titles)
    if (auto* label = qobject_cast<QLabel*>(w))
      label->setAlignment(horizontal | (label->alignment() & Qt::AlignVertical_Mask));
}

// --- border widths of the styles that exist ------------------------------------------------

void GameScreen::_sync_stylebox_border_width(QWidget* control, const QString& style_name, int width) {
  if (!control) return;
  if (style_name == QLatin1String("panel")) {
    auto* panel = qobject_cast<ui::StyledPanel*>(control);
    // An empty style is no flat style: it stays as it is.
    if (!panel || panel->style_box() == ui::StyleBox()) return;
    ui::StyleBox box = panel->style_box();
    box.set_border_width_all(width);
    panel->set_style_box(box);
  } else if (style_name == QLatin1String("normal")) {
    auto* button = qobject_cast<ui::StyledButton*>(control);
    if (!button || button->box(ui::StyledButton::State::Normal) == ui::StyleBox()) return;
    ui::StyleBox box = button->box(ui::StyledButton::State::Normal);
    box.set_border_width_all(width);
    button->set_box(ui::StyledButton::State::Normal, box);
  }
}

void GameScreen::_sync_existing_border_widths() {
  const int width = _responsive_border_width();
  // The avatar is a label whose frame the event view draws; it takes the
  // width with the bubble's.
  if (scene_.event_scroll) scene_.event_scroll->style_speaker_header(width);
  _sync_stylebox_border_width(scene_.speaker_bubble, QStringLiteral("panel"), width);
  _sync_stylebox_border_width(scene_.chosen_choice_box, QStringLiteral("panel"), width);
  // The settlement card wears the chosen-choice card's style.
  if (scene_.result_panel)
    _sync_stylebox_border_width(scene_.result_panel->settlement_card, QStringLiteral("panel"), width);
  _sync_stylebox_border_width(scene_.city_stats_bar, QStringLiteral("panel"), width);
  for (QWidget* panel : {static_cast<QWidget*>(scene_.stats_panel), static_cast<QWidget*>(scene_.attitudes_panel),
                         static_cast<QWidget*>(scene_.archive_panel), static_cast<QWidget*>(scene_.tags_panel),
                         static_cast<QWidget*>(scene_.items_panel)})
    _sync_stylebox_border_width(panel, QStringLiteral("panel"), width);
}

// --- the pixel snap ------------------------------------------------------------------------

void GameScreen::_queue_mobile_pixel_snap() {
  if (layout_state.mobile_pixel_snap_queued || !_is_mobile_portrait()) return;
  layout_state.mobile_pixel_snap_queued = true;
  QPointer<GameScreen> self(this);
  FrameScheduler::defer(this, [self] {
    if (self) self->_apply_mobile_pixel_snap_deferred();
  });
}

void GameScreen::_apply_mobile_pixel_snap_deferred() {
  // One frame more, so the layout has settled; then the mode is asked again.
  QPointer<GameScreen> self(this);
  ui::Frames::after_frames(this, 1, [self] {
    if (!self) return;
    self->layout_state.mobile_pixel_snap_queued = false;
    if (!self->window() || !self->isVisible() || !self->_is_mobile_portrait()) return;
    _snap_control_tree_to_pixels(self);
  });
}

void GameScreen::_snap_control_tree_to_pixels(QWidget* node) { game_layout::snap_control_tree_to_pixels(node); }

void GameScreen::_snap_control_rect_to_pixels(QWidget* control) { game_layout::snap_control_rect_to_pixels(control); }

// --- the bottom tabs' content --------------------------------------------------------------

void GameScreen::_sync_mobile_tab_labels() {
  if (!scene_.mobile_bottom_tabs) return;
  const QList<ui::StyledButton*> buttons = {scene_.mobile_jushi_tab, scene_.mobile_dangan_tab, scene_.mobile_daoju_tab};
  for (int i = 0; i < buttons.size(); ++i) {
    const BottomTab& tab = kBottomTabs[i];
    _configure_mobile_bottom_tab_content(buttons[i], QString::fromUtf16(tab.text), QString::fromLatin1(tab.icon),
                                         QString::fromLatin1(tab.key));
  }
  for (int i = 0; i < buttons.size(); ++i)
    _apply_mobile_tab_style(buttons[i], current_left_tab == QLatin1String(kBottomTabs[i].key), i);
  _queue_mobile_pixel_snap();
}

void GameScreen::_configure_mobile_bottom_tab_content(ui::StyledButton* button, const QString& label_text,
                                                      const QString& icon_path, const QString& icon_key) {
  if (!button) return;
  button->setText(QString());
  button->setIcon(QIcon());
  auto* host = qobject_cast<QHBoxLayout*>(button->layout());
  if (!host) {
    host = new QHBoxLayout(button);
    host->setContentsMargins(0, 0, 0, 0);
  }
  for (QWidget* old : button->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!old->objectName().startsWith(QLatin1String("MobileTabContent"))) continue;
    host->removeWidget(old);
    old->hide();
    old->setObjectName(QString());
    old->deleteLater();
  }
  auto* row = new scene::HBox(button);
  row->setObjectName(QStringLiteral("MobileTabContent"));
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->box()->setSpacing(6);
  row->box()->setAlignment(Qt::AlignCenter);
  const QImage icon = _make_mobile_bottom_tab_texture(icon_path, icon_key);
  if (!icon.isNull()) row->box()->addWidget(new MobileTabIcon(icon, row), 0, Qt::AlignCenter);
  auto* text = new QLabel(label_text, row);
  text->setObjectName(QStringLiteral("MobileTabLabel"));
  text->setTextFormat(Qt::PlainText);
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  text->setAlignment(Qt::AlignCenter);
  QFont f = button->font();
  f.setPixelSize(MOBILE_BOTTOM_TAB_FONT_SIZE);
  text->setFont(f);
  row->box()->addWidget(text, 0, Qt::AlignCenter);
  host->addWidget(row);
  row->show();
}

QImage GameScreen::_make_mobile_bottom_tab_texture(const QString& icon_path, const QString& icon_key) {
  const QImage image = ui::ImageCache::get(QStringLiteral(":/") + icon_path);
  if (image.isNull()) return {};
  const QRect region = MOBILE_BOTTOM_TAB_ICON_REGIONS(icon_key);
  return region.isEmpty() ? image : image.copy(region);
}

// --- the top bar -----------------------------------------------------------------------------

void GameScreen::_apply_mobile_top_bar_spacing() {
  game_layout::arrange_top_bar_two_rows(scene_.top_bar, _mobile_top_bar_height(!scene_.resource_bar->isHidden()),
                                        _get_native_safe_area_insets().top());
  game_layout::fit_top_bar_two_rows(scene_.top_bar, width());
  // The grain lies over the gradient as over the flat bar.
  _apply_shell_grain_layers();
}

void GameScreen::_apply_desktop_top_bar_spacing() {
  if (game_layout::arrange_top_bar_one_row(scene_.top_bar)) _apply_dynamic_theme();
  // The arrangement hides the turn label; in one row it shows outside
  // governance, so a story year keeps its turn through a layout pass.
  scene_.topbar_turn->setVisible(!GameState::instance().is_governance_mode());
}

ui::StyleBox GameScreen::_make_mobile_top_bar_gradient() { return game_layout::make_mobile_top_bar_gradient(); }
