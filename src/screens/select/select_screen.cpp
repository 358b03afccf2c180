#include "screens/select/select_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "screens/select/cover_image.h"
#include "screens/select/gradient_overlay.h"
#include "screens/select/origin_entry.h"
#include "screens/select/responsive_window.h"
#include "screens/select/select_preview.h"
#include "screens/select/stat_row.h"
#include "screens/select/trait_chip.h"
#include "screens/select/trait_description_card.h"
#include "ui/flow_layout.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/portrait_fit.h"
#include "ui/scrollbar_theme.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using menu::rgba;
using menu::theme_color;
using ui::StyleBox;
using ui::StyledButton;

// The sizes of the fixed elements and of the preview, per layout; portrait
// is about twice desktop throughout.
struct SelectScreen::Sizes {
  int page_h, page_v, gap, panel_pad;
  int header, header_sub;
  int entry_min_h, entry_name, entry_sub;
  int origin_name, origin_subtitle, birthplace, desc;
  int section;
  int stage_font, stage_w, stage_h;
  StatRow::Sizes stat;
  int chip_font, chip_pad_h, chip_pad_v;
  int start_w, start_h, start_font, back_w, back_h, back_font, buttons_gap;
  int popup_label_w, popup_font, popup_spacing;
  int block_gap;
};

const SelectScreen::Sizes& SelectScreen::sizes(bool portrait) {
  static const Sizes desktop{40, 32, 24, 22, 38, 16, 78, 22, 14, 36, 18, 16, 16, 20, 15, 64, 30,
                             {16, 64, 90, 260, 8}, 15, 10, 5, 236, 48, 20, 120, 48, 18, 16, 280, 14, 6, 18};
  static const Sizes phone{MOBILE_PAGE_MARGIN, MOBILE_PAGE_MARGIN, 20, 24, 60, 28, 150, 40, 26, 60, 30, 28, 30, 36,
                           28, 120, 56, {30, 120, 170, 260, 14}, 28, 18, 10, 288, 74, 34, 200, 74, 32, 24, 0,
                           MOBILE_TRAIT_POPUP_FONT_SIZE, MOBILE_TRAIT_POPUP_LINE_SPACING, 28};
  return portrait ? phone : desktop;
}

namespace {

// An action button's own minimum width while the action layer narrows it.
constexpr const char* kWantedMinWidth = "select_wanted_min_width";

void set_label_color(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

// Takes every item out of the layout at once; widgets go at the end of the
// frame, renamed so lookups no longer see them.
void clear_layout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->setObjectName(QString());
      for (QObject* child : w->findChildren<QObject*>()) child->setObjectName(QString());
      w->hide();
      w->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clear_layout(inner);
    }
    delete item;
  }
}

// fit: the narrow window's scale of the portrait sizes.
StyleBox pill(bool selected, bool portrait, double fit) {
  const QColor gold = theme_color(QStringLiteral("border_active"));
  QColor outline = gold, face = gold;
  outline.setAlphaF(selected ? 0.8f : 0.3f);
  face.setAlphaF(selected ? 0.14f : 0.0f);
  const int pad = portrait ? ui::px(18 * fit) : 10;
  return StyleBox::flat(face).with_border(1, outline).with_radius(portrait ? 28 * fit : 15).with_content(pad, 2, pad, 2);
}

}  // namespace

SelectScreen::SelectScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SelectScreen"));
  scene_.build(this);
  connect(&GameState::instance(), &GameState::theme_changed, this, &SelectScreen::_on_theme_changed);
  scene_.right_content->installEventFilter(this);

  _apply_page_style();
  _apply_tooltip_style();
  scene_.build_carried_items();
  scene_.carried_title->setText(QStringLiteral("随身物品"));
  set_label_color(scene_.carried_title, theme_color(QStringLiteral("text_main")));
  scene_.floating->installEventFilter(this);
  // The room follows the buttons' own height, grown or not.
  ui::NativeMobileFontScaler::keep_minimum_size(scene_.action_room);
  connect(scene_.back_button, &QPushButton::clicked, this, &SelectScreen::back_requested);
  connect(scene_.start_button, &QPushButton::clicked, this, &SelectScreen::_on_start_pressed);

  _build_origins();
  if (!origin_order_.isEmpty()) _select_origin(origin_order_.first());
  _build_trait_popup();
  _apply_responsive_layout();
  _apply_native_mobile_font_scale();
}

// --- layout rules ---------------------------------------------------------

QSize SelectScreen::_get_responsive_window_size() const {
  return ui::LayoutMode::of(this).get_responsive_window_size().toSize();
}

bool SelectScreen::_is_mobile_portrait() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }

double SelectScreen::_portrait_fit_scale() const { return ui::LayoutMode::of(this).get_mobile_portrait_fit_scale(); }

int SelectScreen::_mobile_font_size(int desktop, int portrait) const {
  return ui::LayoutMode::of(this).mobile_font_size(desktop, portrait);
}

int SelectScreen::origin_list_height(int origin_count) {
  const int rows = (qMax(1, origin_count) + MOBILE_ORIGIN_COLUMNS - 1) / MOBILE_ORIGIN_COLUMNS;
  return MOBILE_ORIGIN_ROW_HEIGHT * rows + MOBILE_ORIGIN_ROW_GAP * (rows - 1);
}

int SelectScreen::nav_min_height(int origin_count) {
  return qMax(MOBILE_NAV_MIN_HEIGHT, origin_list_height(origin_count) + MOBILE_NAV_FIXED_OVERHEAD);
}

double SelectScreen::_get_mobile_trait_popup_width(double vw) {
  const double w = qBound<double>(MOBILE_TRAIT_POPUP_MIN_WIDTH, MOBILE_TRAIT_POPUP_WIDTH_RATIO * vw,
                                  MOBILE_TRAIT_POPUP_MAX_WIDTH);
  return qMin(w, qMax(240.0, vw - 2.0 * MOBILE_TRAIT_POPUP_SCREEN_MARGIN));
}

QPointF SelectScreen::_get_trait_popup_anchor_rect(const QRectF& chip, double w, double vw, double vh) {
  const double m = MOBILE_TRAIT_POPUP_SCREEN_MARGIN;
  double x = chip.left() + (chip.width() - w) / 2.0;
  x = qMax(m, qMin(x, vw - w - m));
  const double below = chip.bottom() + 10;
  const double above = chip.top() - TRAIT_POPUP_ASSUMED_HEIGHT - 10;
  double y = below;
  if (!(below + TRAIT_POPUP_ASSUMED_HEIGHT < vh - m) && above >= m) y = above;
  return {x, y};
}

// --- page style and layout pass -------------------------------------------

void SelectScreen::_apply_page_style() {
  scene_.background->load(QStringLiteral("assets/choose-bg.webp"));
  if (!scene_.overlay->findChild<GradientOverlay*>()) new GradientOverlay(scene_.overlay);

  scene_.left_nav->set_style_box(StyleBox::flat(theme_color(QStringLiteral("bg_panel")))
                                     .with_border(1, theme_color(QStringLiteral("border")))
                                     .with_radius(8));
  scene_.right_content->set_style_box(StyleBox::flat(theme_color(QStringLiteral("bg_popup")))
                                          .with_border(1, theme_color(QStringLiteral("border")))
                                          .with_radius(8));
  set_label_color(scene_.header, theme_color(QStringLiteral("text_main")));
  set_label_color(scene_.header_sub, theme_color(QStringLiteral("text_sub")));
  set_label_color(scene_.origin_name, theme_color(QStringLiteral("text_main")));
  set_label_color(scene_.origin_subtitle, theme_color(QStringLiteral("border_active")));
  set_label_color(scene_.origin_birthplace, theme_color(QStringLiteral("text_sub")));
  set_label_color(scene_.desc, theme_color(QStringLiteral("text_desc")));
  set_label_color(scene_.traits_header, theme_color(QStringLiteral("text_main")));
  scene_.traits_header->setText(QStringLiteral("角色特质"));
  if (scene_.carried_title) {
    scene_.carried_title->setText(QStringLiteral("随身物品"));
    set_label_color(scene_.carried_title, theme_color(QStringLiteral("text_main")));
  }
  QPalette rp = scene_.vrule->palette();
  rp.setColor(QPalette::Window, theme_color(QStringLiteral("border_weak")));
  scene_.vrule->setPalette(rp);

  // Back: a dark secondary button. Start: amber, or dimmed while locked.
  const StyleBox back = StyleBox::flat(rgba(0.05, 0.04, 0.03, 0.75))
                            .with_border(1, theme_color(QStringLiteral("border_med")))
                            .with_radius(6);
  scene_.back_button->set_all_boxes(back);
  StyleBox back_hover = back;
  back_hover.fill = theme_color(QStringLiteral("choice_hover"));
  back_hover.border_color = theme_color(QStringLiteral("border_stronger"));
  scene_.back_button->set_box(StyledButton::State::Hover, back_hover);
  scene_.back_button->set_box(StyledButton::State::Pressed, back_hover);
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    scene_.back_button->set_text_color(s, theme_color(QStringLiteral("text_main")));

  StyleBox start;
  start.gradient = {{0.0, rgba(0.88, 0.65, 0.3)}, {1.0, rgba(0.72, 0.48, 0.2)}};
  start.with_border(1, rgba(0.98, 0.82, 0.5)).with_radius(6).with_shadow(rgba(0, 0, 0, 0.35), 4, {0, 2});
  scene_.start_button->set_all_boxes(start);
  StyleBox start_hover = start;
  start_hover.gradient = {{0.0, rgba(0.95, 0.73, 0.36)}, {1.0, rgba(0.8, 0.55, 0.24)}};
  scene_.start_button->set_box(StyledButton::State::Hover, start_hover);
  scene_.start_button->set_box(StyledButton::State::Disabled, StyleBox::flat(rgba(0.08, 0.07, 0.06, 0.85))
                                                                  .with_border(1, rgba(0.5, 0.42, 0.3, 0.25))
                                                                  .with_radius(6));
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    scene_.start_button->set_text_color(s, rgba(0.16, 0.09, 0.03));
  scene_.start_button->set_text_color(StyledButton::State::Disabled, rgba(0.55, 0.5, 0.42, 0.7));

  ui::ScrollbarTheme::apply_to(scene_.origin_scroll);
  ui::ScrollbarTheme::apply_to(scene_.scroll);
  scene_.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scene_.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _apply_responsive_layout();
}

void SelectScreen::_apply_tooltip_style() {
  // The chips carry no tooltips; anything else here gets the dark look.
  QPalette p = palette();
  p.setColor(QPalette::ToolTipBase, theme_color(QStringLiteral("bg_popup")));
  p.setColor(QPalette::ToolTipText, theme_color(QStringLiteral("text_desc")));
  setPalette(p);
}

void SelectScreen::_apply_responsive_layout() {
  if (!scene_.margin || !scene_.start_button) return;
  // Each pass sets its sizes afresh; a narrow window's fit goes first.
  ui::portrait_fit::undo(scene_.margin);
  const bool portrait = _is_mobile_portrait();
  const Sizes& z = sizes(portrait);
  const double fit = _portrait_fit_scale();

  scene_.margin->layout()->setContentsMargins(z.page_h, z.page_v, z.page_h, z.page_v);
  scene_.hbox_layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  scene_.hbox_layout->setSpacing(z.gap);
  scene_.hbox_layout->setStretchFactor(scene_.left_nav, 0);
  scene_.hbox_layout->setStretchFactor(scene_.right_content, 1);
  for (ui::StyledPanel* panel : {scene_.left_nav, scene_.right_content}) {
    StyleBox b = panel->style_box();
    b.content = QMargins(z.panel_pad, z.panel_pad, z.panel_pad, z.panel_pad);
    panel->set_style_box(b);
  }

  // Origin list: one column on desktop, rows of two in portrait.
  const int n = static_cast<int>(origin_order_.size());
  const int columns = portrait ? MOBILE_ORIGIN_COLUMNS : 1;
  for (OriginEntry* e : origin_entries) scene_.origin_grid->removeWidget(e);
  for (int i = 0; i < n; ++i)
    if (OriginEntry* e = origin_entries.value(origin_order_.at(i))) scene_.origin_grid->addWidget(e, i / columns, i % columns);
  for (int c = 0; c < 2; ++c) scene_.origin_grid->setColumnStretch(c, c < columns ? 1 : 0);
  scene_.origin_grid->setVerticalSpacing(portrait ? MOBILE_ORIGIN_ROW_GAP : 6);
  scene_.origin_grid->setHorizontalSpacing(portrait ? 8 : 0);
  if (portrait) {
    const int h = origin_list_height(n);
    scene_.origin_scroll->setMinimumHeight(h);
    scene_.left_nav->setMinimumSize(0, nav_min_height(n));
    scene_.left_nav->setMaximumHeight(nav_min_height(n));
  } else {
    scene_.origin_scroll->setMinimumHeight(0);
    scene_.left_nav->setMinimumSize(DESKTOP_LEFT_NAV_WIDTH, 0);
    scene_.left_nav->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  scene_.left_nav->setSizePolicy(portrait ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Preferred);
  if (!portrait) scene_.left_nav->setFixedWidth(DESKTOP_LEFT_NAV_WIDTH);
  else {
    scene_.left_nav->setMinimumWidth(0);
    scene_.left_nav->setMaximumWidth(QWIDGETSIZE_MAX);
  }

  // Detail panel.
  if (portrait) {
    scene_.detail->setMinimumWidth(0);
    scene_.scroll->setMinimumWidth(0);
    // A window too short for the whole page keeps the detail on screen; it
    // scrolls anyway. Counted in the sizes before the fit, as the page is.
    const int room = qRound(height() / fit) - 2 * z.page_v - nav_min_height(n) - z.gap - 2 * z.panel_pad -
                     (z.start_h + z.panel_pad);
    scene_.scroll->setMinimumHeight(qBound(200, room, MOBILE_DETAIL_MIN_HEIGHT));
  } else {
    scene_.detail->setMinimumWidth(DESKTOP_DETAIL_MIN_WIDTH);
    scene_.scroll->setMinimumWidth(DESKTOP_DETAIL_MIN_WIDTH);
    scene_.scroll->setMinimumHeight(0);
  }
  scene_.detail_layout->setSpacing(z.block_gap);

  // Stats beside traits on desktop, stacked in portrait.
  scene_.bottom_layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  scene_.bottom_layout->setSpacing(portrait ? z.block_gap : 24);
  scene_.left_col->setMinimumWidth(portrait ? 0 : DESKTOP_STATS_MIN_WIDTH);
  scene_.right_col->setMinimumWidth(portrait ? 0 : DESKTOP_TRAITS_MIN_WIDTH);
  scene_.vrule->setVisible(!portrait);
  scene_.right_col->layout()->setSpacing(portrait ? 14 : 8);
  if (scene_.carried_section) scene_.carried_section->layout()->setSpacing(portrait ? 14 : 8);
  scene_.fixed_flow_layout->set_h_spacing(portrait ? 14 : 8);
  scene_.fixed_flow_layout->set_v_spacing(portrait ? 14 : 8);
  if (scene_.carried_flow_layout) {
    scene_.carried_flow_layout->set_h_spacing(portrait ? 14 : 8);
    scene_.carried_flow_layout->set_v_spacing(portrait ? 14 : 8);
  }

  // Fonts and sizes of the fixed elements.
  scene_.header->setFont(ui::FontLoader::title(ui::font_px(z.header)));
  scene_.header_sub->setFont(ui::FontLoader::body(ui::font_px(z.header_sub)));
  scene_.header_sub->setVisible(!scene_.header_sub->text().isEmpty());
  scene_.origin_name->setFont(ui::FontLoader::title(ui::font_px(z.origin_name)));
  scene_.origin_subtitle->setFont(ui::FontLoader::body(ui::font_px(z.origin_subtitle)));
  scene_.origin_birthplace->setFont(ui::FontLoader::body(ui::font_px(z.birthplace)));
  scene_.desc->setFont(ui::FontLoader::body(ui::font_px(z.desc)));
  scene_.traits_header->setFont(ui::FontLoader::body(ui::font_px(z.section)));
  if (scene_.carried_title) scene_.carried_title->setFont(ui::FontLoader::body(ui::font_px(z.section)));
  // The buttons' own sizes again; the action layer narrows them if need be.
  for (QWidget* b : {static_cast<QWidget*>(scene_.start_button), static_cast<QWidget*>(scene_.back_button)})
    b->setProperty(kWantedMinWidth, QVariant());
  scene_.start_button->setMinimumSize(z.start_w, z.start_h);
  scene_.start_button->setFont(ui::FontLoader::serif_bold(ui::font_px(z.start_font)));
  scene_.back_button->setMinimumSize(z.back_w, z.back_h);
  scene_.back_button->setFont(ui::FontLoader::serif_bold(ui::font_px(z.back_font)));
  scene_.action_buttons->layout()->setSpacing(z.buttons_gap);

  // Origin entries take the sizes of this layout.
  for (OriginEntry* e : origin_entries) e->set_sizes(z.entry_min_h, z.entry_name, z.entry_sub);

  // A preview built for another layout or fit is built again in this one's.
  if (!current_char_id.isEmpty() && (preview_portrait_ != portrait || preview_fit_ != fit)) _update_preview();
  // An upright window narrower than the portrait sizes assume draws the
  // same page smaller, so nothing runs off its sides.
  _apply_portrait_fit(scene_.margin);

  // Regions follow the screen.
  scene_.background->setGeometry(rect());
  scene_.overlay->setGeometry(rect());
  if (auto* g = scene_.overlay->findChild<GradientOverlay*>()) g->setGeometry(scene_.overlay->rect());
  scene_.margin->setGeometry(rect());
  scene_.margin->layout()->activate();
  _place_action_layer();

  _apply_native_mobile_font_scale();
}

void SelectScreen::_place_action_layer() {
  // The layer covers the detail panel; only the buttons in it take presses.
  if (!scene_.floating) return;
  const QRect area = scene_.right_content->rect();
  scene_.floating->setGeometry(area);
  const Sizes& z = sizes(_is_mobile_portrait());
  const int pad = ui::px(z.panel_pad * _portrait_fit_scale());
  _fit_action_buttons(area.width() - 2 * pad);
  const QSize s = scene_.action_buttons->sizeHint();
  scene_.action_buttons->setGeometry(area.width() - pad - s.width(), area.height() - pad - s.height(), s.width(),
                                     s.height());
  // The scrolled text ends a gap above the buttons, so it never runs under
  // them; a band at its foot fades the lines leaving it.
  scene_.action_room->setFixedHeight(s.height() + pad);
  scene_.right_content->layout()->activate();
  const int foot = scene_.scroll->geometry().bottom() + 1;
  fade_band_ = QRect(0, foot - pad, area.width(), pad);
  scene_.floating->setMask(QRegion(fade_band_) + QRegion(scene_.action_buttons->geometry()));
  scene_.floating->raise();
  scene_.floating->update();
}

void SelectScreen::_fit_action_buttons(int room) {
  // A panel too narrow for the buttons side by side stacks them, each no
  // wider than the panel; otherwise 返回 ran off the panel's left edge.
  auto* row = qobject_cast<QBoxLayout*>(scene_.action_buttons->layout());
  const QList<StyledButton*> buttons = {scene_.back_button, scene_.start_button};
  auto wanted = [](StyledButton* b) {
    const QVariant v = b->property(kWantedMinWidth);
    return v.isValid() ? v.toInt() : b->minimumWidth();
  };
  auto wide = [](StyledButton* b, int min_w) { return qMax(min_w, b->caption_size().width()); };
  const int side_by_side = wide(scene_.back_button, wanted(scene_.back_button)) + row->spacing() +
                           wide(scene_.start_button, wanted(scene_.start_button));
  // A little short of room: the start button narrows, to no less than its
  // caption and the back button's width.
  const int back_w = wide(scene_.back_button, wanted(scene_.back_button));
  const int start_room = room - back_w - row->spacing();
  const bool narrow = side_by_side > room && start_room >= qMax(back_w, scene_.start_button->caption_size().width());
  const bool stack = side_by_side > room && !narrow;
  for (StyledButton* b : buttons) {
    const int w = wanted(b);
    if (stack || (narrow && b == scene_.start_button)) {
      b->setProperty(kWantedMinWidth, w);
      b->setMinimumWidth(qMin(w, stack ? room : start_room));
    } else if (b->property(kWantedMinWidth).isValid()) {
      b->setMinimumWidth(w);
      b->setProperty(kWantedMinWidth, QVariant());
    }
  }
  row->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  row->activate();
}

void SelectScreen::_apply_native_mobile_font_scale() {
  ui::NativeMobileFontScaler::apply_to(this);
  _fit_detail_to_window();
  // Grown buttons need a taller room.
  _place_action_layer();
}

void SelectScreen::_apply_portrait_fit(QWidget* root) {
  ui::portrait_fit::apply(root, _portrait_fit_scale(), ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE,
                          [this](const QWidget* w) { return w == scene_.action_room; });
}

void SelectScreen::_fit_detail_to_window() {
  // The desktop minimums (grown further by a phone's scaling) can add up to
  // more than a small window, and the description then ran past the panel's
  // right edge. The detail then gives up its minimum width, and stats and
  // traits stand stacked as upright, each as wide as the panel.
  if (!isVisible() || _is_mobile_portrait() || !scene_.margin || !scene_.margin->layout()) return;
  QLayout* page = scene_.margin->layout();
  page->activate();
  const int over = page->totalMinimumSize().width() - width();
  if (over <= 0) return;
  for (QWidget* w : {static_cast<QWidget*>(scene_.detail), static_cast<QWidget*>(scene_.scroll)})
    w->setMinimumWidth(qMax(0, w->minimumWidth() - over));
  scene_.bottom_layout->setDirection(QBoxLayout::TopToBottom);
  scene_.vrule->setVisible(false);
  for (QWidget* w : {scene_.left_col, scene_.right_col}) w->setMinimumWidth(0);
  page->activate();
}

// --- origin list and selection --------------------------------------------

void SelectScreen::_build_origins() {
  for (OriginEntry* e : origin_entries) {
    scene_.origin_grid->removeWidget(e);
    e->setObjectName(QString());
    e->hide();
    e->deleteLater();
  }
  origin_entries.clear();
  const GameData& data = GameData::instance();
  origin_order_ = SelectPreview::ordered_origin_ids(data.characters);
  const Sizes& z = sizes(_is_mobile_portrait());
  for (const QString& id : origin_order_) {
    const QCborMap record = data.characters.value(id).toMap();
    auto* entry = new OriginEntry(id, rec::str(record, QStringLiteral("name")),
                                  rec::str(record, QStringLiteral("subtitle")), scene_.origin_list);
    entry->set_sizes(z.entry_min_h, z.entry_name, z.entry_sub);
    entry->installEventFilter(this);
    connect(entry, &QAbstractButton::clicked, this, [this, id] {
      if (_press_suppressed()) return;
      _select_origin(id);
    });
    origin_entries.insert(id, entry);
  }
  _apply_responsive_layout();
}

void SelectScreen::_select_origin(const QString& id) {
  current_char_id = id;
  for (auto it = origin_entries.constBegin(); it != origin_entries.constEnd(); ++it)
    it.value()->set_selected(it.key() == id);
  const QCborMap record = GameData::instance().characters.value(id).toMap();
  scene_.origin_name->setText(rec::str(record, QStringLiteral("name")));
  scene_.origin_subtitle->setText(QStringLiteral("“%1”").arg(rec::str(record, QStringLiteral("subtitle"))));
  const QString place = rec::has(record, QStringLiteral("birthplace")) ? rec::str(record, QStringLiteral("birthplace"))
                                                                        : rec::str(record, QStringLiteral("route"));
  scene_.origin_birthplace->setText(QStringLiteral("出身：%1").arg(place));
  scene_.desc->setText(rec::str(record, QStringLiteral("desc")));
  FrameScheduler::defer(scene_.scroll, [this] { scene_.scroll->verticalScrollBar()->setValue(0); });
  _update_header();
  _update_preview();
}

void SelectScreen::_update_header() {
  scene_.header->setText(QStringLiteral("选择出身"));
  scene_.header_sub->setText(QString());
  scene_.header_sub->hide();
}

// --- preview ----------------------------------------------------------------

void SelectScreen::_update_preview() {
  if (current_char_id.isEmpty()) return;
  const QCborMap record = GameData::instance().characters.value(current_char_id).toMap();
  talismans_ = SaveManager::instance().get_kuixing_fu_count();
  const QCborMap base = SelectPreview::base_stats(record, current_char_id, hanmen_selected_stage);
  const QCborMap shown = SelectPreview::shown_stats(base, current_char_id, talismans_);
  _rebuild_stats(base, shown);
  _rebuild_fixed_traits(record);
  _rebuild_carried_items(record);
  _refresh_points_and_button();
  preview_portrait_ = _is_mobile_portrait();
  preview_fit_ = _portrait_fit_scale();
  for (QWidget* part : {scene_.stats_box, scene_.fixed_flow, scene_.carried_section})
    if (part) _apply_portrait_fit(part);
}

void SelectScreen::_rebuild_stats(const QCborMap& base, const QCborMap& shown) {
  clear_layout(scene_.stats_layout);
  const bool portrait = _is_mobile_portrait();
  const Sizes& z = sizes(portrait);
  const double fit = _portrait_fit_scale();
  scene_.stats_layout->setSpacing(portrait ? 18 : 10);

  // One line while it fits; in a narrow panel the stage pills go under the
  // title instead of past the panel's edge.
  auto* title_row = new QWidget(scene_.stats_box);
  title_row->setObjectName(QStringLiteral("StatsTitleRow"));
  auto* title_flow = new ui::FlowLayout(title_row, portrait ? 24 : 14, portrait ? 10 : 6);
  title_flow->setContentsMargins(0, 0, 0, portrait ? 6 : 4);
  auto* title = new QLabel(QStringLiteral("个人禀赋"), title_row);
  title->setObjectName(QStringLiteral("StatsTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setFont(ui::FontLoader::body(ui::font_px(z.section)));
  set_label_color(title, theme_color(QStringLiteral("text_main")));
  title_flow->addWidget(title);
  auto* stage_box = new QWidget(title_row);
  auto* tr = new QHBoxLayout(stage_box);
  tr->setContentsMargins(0, 0, 0, 0);
  tr->setSpacing(portrait ? 14 : 8);
  title_flow->addWidget(stage_box);
  if (current_char_id == QLatin1String(SelectPreview::HANMEN)) {
    const QList<QPair<QString, QString>> stages = {{QStringLiteral("childhood"), QStringLiteral("幼年")},
                                                   {QStringLiteral("adulthood"), QStringLiteral("青年")}};
    for (const auto& [stage, caption] : stages) {
      auto* b = new StyledButton(caption, stage_box);
      b->setObjectName(stage == QLatin1String("childhood") ? QStringLiteral("StageChildhood")
                                                           : QStringLiteral("StageAdulthood"));
      b->setCursor(Qt::PointingHandCursor);
      b->setFont(ui::FontLoader::body(ui::font_px(z.stage_font)));
      b->setMinimumSize(z.stage_w, z.stage_h);
      const bool selected = stage == hanmen_selected_stage;
      b->set_all_boxes(pill(selected, portrait, fit));
      b->set_text_color(StyledButton::State::Normal,
                        theme_color(selected ? QStringLiteral("text_main") : QStringLiteral("text_sub")));
      // The idle pill takes the selected look under the pointer.
      b->set_box(StyledButton::State::Hover, pill(true, portrait, fit));
      b->set_box(StyledButton::State::Pressed, pill(true, portrait, fit));
      b->set_text_color(StyledButton::State::Hover, theme_color(QStringLiteral("text_main")));
      b->set_text_color(StyledButton::State::Pressed, theme_color(QStringLiteral("text_main")));
      b->setProperty("selected_stage", selected);
      connect(b, &QPushButton::clicked, this, [this, stage = stage] {
        if (hanmen_selected_stage == stage) return;
        hanmen_selected_stage = stage;
        _update_header();
        _update_preview();
      });
      tr->addWidget(b);
    }
  } else {
    auto* fixed = new QLabel(QStringLiteral("（幼年）"), stage_box);
    fixed->setObjectName(QStringLiteral("StageFixed"));
    fixed->setTextFormat(Qt::PlainText);
    fixed->setFont(ui::FontLoader::body(ui::font_px(z.stage_font)));
    set_label_color(fixed, theme_color(QStringLiteral("text_sub")));
    tr->addWidget(fixed);
  }
  scene_.stats_layout->addWidget(title_row);
  title_row->show();

  // The rows' drawn widths follow the fit; their texts are fitted with the rest.
  StatRow::Sizes stat = z.stat;
  for (int* side : {&stat.label_width, &stat.value_width, &stat.bar_width, &stat.bar_height, &stat.gap})
    *side = qMax(1, ui::px(*side * fit));
  const GameData& data = GameData::instance();
  for (const auto& row : SelectPreview::stat_rows(data.STAT_KEYS, data.STAT_LABELS, base, shown))
  {
    auto* w = new StatRow(row, stat, scene_.stats_box);
    scene_.stats_layout->addWidget(w);
    w->show();
  }
}

TraitChip* SelectScreen::_add_chip(QWidget* flow, const QString& caption, const QString& desc, bool gold,
                                   const char* name) {
  const Sizes& z = sizes(_is_mobile_portrait());
  auto* chip = new TraitChip(caption, desc, gold ? TraitChip::Look::Gold : TraitChip::Look::Muted, flow);
  chip->setObjectName(QString::fromLatin1(name));
  const double fit = _portrait_fit_scale();
  chip->set_sizes(z.chip_font, ui::px(z.chip_pad_h * fit), ui::px(z.chip_pad_v * fit));
  chip->installEventFilter(this);
  connect(chip, &QPushButton::clicked, this, [this, chip] { _on_trait_clicked(chip); });
  flow->layout()->addWidget(chip);
  chip->show();
  return chip;
}

void SelectScreen::_rebuild_fixed_traits(const QCborMap& record) {
  clear_layout(scene_.fixed_flow_layout);
  for (const QCborValue& v : rec::list(record, QStringLiteral("fixed_traits"))) {
    _add_chip(scene_.fixed_flow, rec::str(v, QStringLiteral("name")), rec::str(v, QStringLiteral("desc")), false,
              "TraitChip");
  }
}

void SelectScreen::_rebuild_carried_items(const QCborMap& record) {
  if (!scene_.carried_flow_layout) return;
  clear_layout(scene_.carried_flow_layout);
  if (!record.isEmpty()) {
    const qint64 silver = SelectPreview::private_silver(record, current_char_id, hanmen_selected_stage);
    _add_chip(scene_.carried_flow, SelectPreview::silver_chip_text(silver), SelectPreview::silver_desc(silver), false,
              "SilverChip");
  }
  const QString item_id = QString::fromLatin1(SaveManager::KUIXING_FU_ITEM_ID);
  const QCborMap& items = GameData::instance().ITEM_DEFS;
  if (current_char_id == QLatin1String(SelectPreview::HANMEN) && talismans_ > 0 && items.contains(item_id)) {
    const QCborMap item = items.value(item_id).toMap();
    _add_chip(scene_.carried_flow, SelectPreview::kuixing_chip_text(item, talismans_),
              SelectPreview::kuixing_desc(item, talismans_), true, "KuixingChip");
  }
  scene_.carried_section->setVisible(scene_.carried_flow_layout->count() > 0);
}

void SelectScreen::_refresh_points_and_button() {
  const bool open = current_char_id == QLatin1String(SelectPreview::HANMEN);
  scene_.start_button->setEnabled(open);
  scene_.start_button->setText(open ? QStringLiteral("定此出身") : QStringLiteral("此出身暂未开放"));
}

QList<TraitChip*> SelectScreen::fixed_trait_chips() const {
  QList<TraitChip*> out;
  for (int i = 0; i < scene_.fixed_flow_layout->count(); ++i)
    if (auto* c = qobject_cast<TraitChip*>(scene_.fixed_flow_layout->itemAt(i)->widget())) out << c;
  return out;
}

QList<TraitChip*> SelectScreen::carried_chips() const {
  QList<TraitChip*> out;
  if (!scene_.carried_flow_layout) return out;
  for (int i = 0; i < scene_.carried_flow_layout->count(); ++i)
    if (auto* c = qobject_cast<TraitChip*>(scene_.carried_flow_layout->itemAt(i)->widget())) out << c;
  return out;
}

// --- start and back -----------------------------------------------------------

bool SelectScreen::_press_suppressed() const {
  return ui::NativeMobileTouchScroll::should_suppress_press(this, QString::fromLatin1(SUPPRESS_META));
}

void SelectScreen::_on_start_pressed() {
  if (_press_suppressed() || current_char_id.isEmpty()) return;
  if (current_char_id != QLatin1String(SelectPreview::HANMEN)) return;
  Q_EMIT character_selected(current_char_id, selected_trait_ids);
}

// --- descriptions of chips ------------------------------------------------------

void SelectScreen::_build_trait_popup() {
  popup_ = new TraitDescriptionCard(TraitDescriptionCard::Kind::Popup, this);
  hover_card_ = new TraitDescriptionCard(TraitDescriptionCard::Kind::HoverCard, this);
  connect(popup_, &TraitDescriptionCard::dismissed, this, [this] { trait_popup_opened_by_hover = false; });
}

QRectF SelectScreen::_chip_rect(const QWidget* chip) const {
  return QRectF(chip->mapTo(this, QPoint(0, 0)), chip->size());
}

void SelectScreen::_apply_trait_popup_label_layout(TraitDescriptionCard* card, const QString& text) {
  const bool portrait = _is_mobile_portrait();
  const Sizes& z = sizes(portrait);
  const QMargins m = card->style_box().content;
  const int w = portrait ? qRound(_get_mobile_trait_popup_width(width())) : z.popup_label_w + m.left() + m.right();
  const double fit = _portrait_fit_scale();
  card->set_text(text, ui::portrait_fit::fitted_font_size(z.popup_font, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE),
                 ui::px(z.popup_spacing * fit), w);
}

void SelectScreen::_show_trait_popup(TraitChip* chip, bool by_hover) {
  if (!popup_ || !chip) return;
  trait_popup_opened_by_hover = by_hover;
  popup_chip_ = chip;
  _apply_trait_popup_label_layout(popup_, chip->description());
  const QRectF c = _chip_rect(chip);
  QPointF at;
  if (_is_mobile_portrait()) {
    at = _get_trait_popup_anchor_rect(c, popup_->width(), width(), height());
    // Opened above, it ends just over the chip whatever its real height.
    if (at.y() < c.top()) at.setY(c.top() - 10 - popup_->height());
  } else {
    at = QPointF(c.left(), c.bottom() + 8);
    if (at.y() + popup_->height() > height()) at.setY(c.top() - 8 - popup_->height());
  }
  // A description taller than the room left still stays on the screen.
  at.setX(qBound(0.0, at.x(), qMax(0.0, double(width() - popup_->width()))));
  at.setY(qBound(0.0, at.y(), qMax(0.0, double(height() - popup_->height()))));
  popup_->move(at.toPoint());
  popup_->show();
  popup_->raise();
}

void SelectScreen::_on_trait_hovered(TraitChip* chip) {
  if (_is_mobile_portrait()) {
    _show_trait_popup(chip, true);
    return;
  }
  if (popup_->isVisible()) return;
  _apply_trait_popup_label_layout(hover_card_, chip->description());
  const QRectF c = _chip_rect(chip);
  QPointF at(c.left(), c.bottom() + 8);
  if (at.y() + hover_card_->height() > height()) at.setY(c.top() - 8 - hover_card_->height());
  at.setX(qBound(0.0, at.x(), qMax(0.0, double(width() - hover_card_->width()))));
  hover_card_->move(at.toPoint());
  hover_card_->show();
  hover_card_->raise();
}

void SelectScreen::_on_trait_unhovered(TraitChip*) {
  hover_card_->hide();
  if (popup_->isVisible() && trait_popup_opened_by_hover) {
    popup_->hide();
    trait_popup_opened_by_hover = false;
  }
}

void SelectScreen::_on_trait_clicked(TraitChip* chip) {
  if (_press_suppressed()) return;
  hover_card_->hide();
  _show_trait_popup(chip, false);
}

// --- events ---------------------------------------------------------------------

void SelectScreen::_on_theme_changed() {
  _apply_page_style();
  _build_origins();
  if (!current_char_id.isEmpty() && origin_entries.contains(current_char_id)) _select_origin(current_char_id);
}

void SelectScreen::resizeEvent(QResizeEvent*) { _apply_responsive_layout(); }

void SelectScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _update_header();
  if (!current_char_id.isEmpty()) _update_preview();
  // A hidden screen is not laid out: what shows of the detail is known only now.
  ui::Frames::after_frames(this, 0, [this] { _fit_detail_to_window(); });
}

bool SelectScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scene_.right_content) {
    if (event->type() == QEvent::Resize) _place_action_layer();
    return false;
  }
  if (watched == scene_.floating) {
    if (event->type() == QEvent::Paint) {
      QPainter p(scene_.floating);
      QColor face = theme_color(QStringLiteral("bg_popup"));
      QLinearGradient g(0, fade_band_.top(), 0, fade_band_.bottom() + 1);
      QColor clear = face;
      clear.setAlphaF(0);
      g.setColorAt(0, clear);
      g.setColorAt(1, face);
      QPainterPath path;
      path.addRect(QRectF(fade_band_).adjusted(1, 0, -1, 0));
      p.setRenderHint(QPainter::Antialiasing);
      p.fillPath(path, g);
      return true;
    }
    // The band still scrolls the detail under it.
    if (event->type() == QEvent::Wheel) return QCoreApplication::sendEvent(scene_.scroll->viewport(), event);
    return ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.scroll, this,
                                                               QString::fromLatin1(SUPPRESS_META));
  }
  const QString key = QString::fromLatin1(SUPPRESS_META);
  if (qobject_cast<OriginEntry*>(watched))
    return ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.origin_scroll, this, key);
  if (auto* chip = qobject_cast<TraitChip*>(watched)) {
    if (ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.scroll, this, key)) return true;
    if (event->type() == QEvent::Enter) _on_trait_hovered(chip);
    if (event->type() == QEvent::Leave) _on_trait_unhovered(chip);
  }
  return QWidget::eventFilter(watched, event);
}
