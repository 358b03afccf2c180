#include "screens/timeline/timeline_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "core/game_state.h"
#include "screens/select/cover_image.h"
#include "screens/select/gradient_overlay.h"
#include "screens/select/responsive_window.h"
#include "screens/timeline/mode_selector.h"
#include "screens/timeline/timeline_card.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/portrait_fit.h"
#include "ui/styled_button.h"
#include "ui/units.h"

using menu::rgba;
using ui::StyleBox;
using ui::StyledButton;

TimelineScreen::TimelineScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TimelineScreen"));
  background_ = new CoverImage(this);
  background_->setObjectName(QStringLiteral("Background"));
  overlay_ = new QWidget(this);
  overlay_->setObjectName(QStringLiteral("Overlay"));
  overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&GameState::instance(), &GameState::theme_changed, this, [this] { _rebuild(); });
  _build_ui();
}

QSize TimelineScreen::_get_responsive_window_size() const {
  return ui::LayoutMode::of(this).get_responsive_window_size().toSize();
}

bool TimelineScreen::is_compact() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }

double TimelineScreen::_portrait_fit_scale() const { return ui::LayoutMode::of(this).get_mobile_portrait_fit_scale(); }

double TimelineScreen::card_scale_for(bool compact, int window_width, int viewport_width) {
  if (compact) return 1.0;
  int width = window_width > 0 ? window_width : viewport_width;
  if (width <= 0) return 1.0;
  const double usable = width - 2 * WIDE_SIDE_MARGIN - 2 * WIDE_CARD_GAP;
  if (usable >= CARD_ROW_NEEDED) return 1.0;
  return qBound(0.55, usable / CARD_ROW_NEEDED, 1.0);
}

void TimelineScreen::_rebuild() {
  if (building_ || build_count_ == 0) return;
  // Everything built in code goes at the end of the frame; the two scene
  // layers stay. Renamed first so lookups by name see only the new build.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w == background_ || w == overlay_) continue;
    w->setObjectName(QString());
    for (QObject* child : w->findChildren<QObject*>()) child->setObjectName(QString());
    w->hide();
    w->deleteLater();
  }
  cards_.clear();
  _build_ui();
}

void TimelineScreen::_build_ui() {
  building_ = true;
  ++build_count_;
  const bool compact = is_compact();
  const QSize win = _get_responsive_window_size();
  built_compact_ = compact;
  built_phone_landscape_ = ui::NativeMobileFontScaler::is_native_phone_landscape(this);
  built_fit_ = _portrait_fit_scale();

  // 1. Background.
  _apply_background();

  // 2. The column, inside the layout's margins.
  page_ = new QWidget(this);
  page_->setObjectName(QStringLiteral("TimelinePage"));
  auto* col = new QVBoxLayout(page_);
  if (compact)
    col->setContentsMargins(ui::px(22), ui::px(110), ui::px(22), ui::px(64));
  else
    col->setContentsMargins(ui::px(WIDE_SIDE_MARGIN), ui::px(42), ui::px(WIDE_SIDE_MARGIN), ui::px(34));
  col->setSpacing(ui::px(compact ? 28 : 18));

  // 3. Header.
  header_ = new QLabel(QStringLiteral("选择时间线"), page_);
  header_->setObjectName(QStringLiteral("Header"));
  header_->setTextFormat(Qt::PlainText);
  header_->setAlignment(Qt::AlignCenter);
  header_->setFont(ui::FontLoader::title(ui::font_px(compact ? 48 : 40)));
  QPalette hp = header_->palette();
  hp.setColor(QPalette::WindowText, menu::theme_color(QStringLiteral("text_main")));
  header_->setPalette(hp);
  col->addWidget(header_);
  // 4. Card scale.
  _card_scale = card_scale_for(compact, win.width(), width());

  // 5. Cards, taking the spare height and centred in it.
  cards_row_ = new QWidget(page_);
  cards_row_->setObjectName(QStringLiteral("TimelineCards"));
  QBoxLayout* row = compact ? static_cast<QBoxLayout*>(new QVBoxLayout(cards_row_))
                            : static_cast<QBoxLayout*>(new QHBoxLayout(cards_row_));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ui::px(compact ? 26 : WIDE_CARD_GAP));
  row->addStretch(1);
  for (int i = 0; i < TimelineCard::TIMELINES().size(); ++i) {
    TimelineCard* card = _build_timeline_card(i, compact);
    row->addWidget(card, 0, Qt::AlignCenter);
  }
  row->addStretch(1);
  // The last timeline is not open yet: built with the others, never shown.
  if (TimelineCard* locked = cards_.value(QString::fromLatin1(LOCKED_TIMELINE))) locked->hide();
  col->addWidget(cards_row_, 1);

  // 6. Back and confirm.
  auto* buttons = new QWidget(page_);
  buttons->setObjectName(QStringLiteral("TimelineButtons"));
  auto* bl = new QHBoxLayout(buttons);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(ui::px(compact ? 28 : 20));
  back_ = new StyledButton(QStringLiteral("返回"), buttons);
  back_->setObjectName(QStringLiteral("BackButton"));
  confirm_ = new StyledButton(QStringLiteral("确认时间线"), buttons);
  confirm_->setObjectName(QStringLiteral("ConfirmButton"));
  const QFont bf = ui::FontLoader::serif_bold(ui::font_px(compact ? 28 : 17));
  back_->setFont(bf);
  confirm_->setFont(bf);
  back_->setMinimumSize(ui::px(compact ? 260 : 132), ui::px(compact ? 68 : 46));
  confirm_->setMinimumSize(ui::px(compact ? 288 : 170), ui::px(compact ? 68 : 46));
  const qreal r = compact ? 10 : 6;
  StyleBox back_box = StyleBox::flat(rgba(0.05, 0.04, 0.03, 0.72)).with_border(1, rgba(0.66, 0.54, 0.32, 0.55)).with_radius(r);
  back_->set_all_boxes(back_box);
  back_box.fill = rgba(0.1, 0.075, 0.05, 0.82);
  back_box.border_color = rgba(0.8, 0.64, 0.36, 0.8);
  back_->set_box(StyledButton::State::Hover, back_box);
  back_->set_box(StyledButton::State::Pressed, back_box);
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    back_->set_text_color(s, menu::theme_color(QStringLiteral("text_main")));
  StyleBox primary;
  primary.gradient = {{0.0, rgba(0.88, 0.65, 0.3)}, {1.0, rgba(0.72, 0.48, 0.2)}};
  primary.with_border(1, rgba(0.98, 0.82, 0.5)).with_radius(r).with_shadow(rgba(0, 0, 0, 0.35), 4, {0, 2});
  confirm_->set_all_boxes(primary);
  StyleBox primary_hover = primary;
  primary_hover.gradient = {{0.0, rgba(0.95, 0.73, 0.36)}, {1.0, rgba(0.8, 0.55, 0.24)}};
  confirm_->set_box(StyledButton::State::Hover, primary_hover);
  StyleBox primary_down = primary;
  primary_down.gradient = {{0.0, rgba(0.74, 0.52, 0.22)}, {1.0, rgba(0.64, 0.42, 0.17)}};
  confirm_->set_box(StyledButton::State::Pressed, primary_down);
  confirm_->set_box(StyledButton::State::Disabled, StyleBox::flat(rgba(0.15, 0.12, 0.09, 0.72))
                                                       .with_border(1, rgba(0.4, 0.33, 0.24, 0.5))
                                                       .with_radius(r));
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    confirm_->set_text_color(s, rgba(0.16, 0.09, 0.03));
  confirm_->set_text_color(StyledButton::State::Disabled, rgba(0.62, 0.56, 0.46, 0.72));
  connect(back_, &QPushButton::clicked, this, &TimelineScreen::back_requested);
  connect(confirm_, &QPushButton::clicked, this, [this] { Q_EMIT timeline_selected(selected_timeline); });
  bl->addStretch(1);
  bl->addWidget(back_);
  bl->addWidget(confirm_);
  bl->addStretch(1);
  col->addWidget(buttons);

  // An upright window narrower than the compact sizes assume draws the
  // column at its share of them, so nothing runs off its sides.
  ui::portrait_fit::apply(page_, built_fit_, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
  for (TimelineCard* card : cards_) card->set_fit(built_fit_);
  column_base_margins_ = col->contentsMargins();
  col->setContentsMargins(_clear_of_mode_button(column_base_margins_));
  page_->setGeometry(rect());
  page_->show();
  _update_confirm_button_state();
  _refresh_timeline_card_styles();

  // 7. Difficulty selector.
  _build_mode_selector(compact);

  // 8. A native phone held sideways scales the whole screen.
  ui::NativeMobileFontScaler::apply_to(this);
  column_margins_ = page_->layout()->contentsMargins();
  column_spacing_ = page_->layout()->spacing();
  _fit_column_to_height();

  // 9. Line the mode button up with the header.
  selector_->follow_header(header_);
  building_ = false;
}

QMargins TimelineScreen::_clear_of_mode_button(QMargins m) const {
  // Where the window is too narrow for the mode button beside the header's
  // text, the button goes above the header: the column starts lower, so that
  // it keeps a gap from the top edge and from the header.
  const bool compact = built_compact_;
  const double grow = built_phone_landscape_ ? ui::NativeMobileFontScaler::SCALE : 1.0;
  const int button_w = int(std::ceil(ui::px(compact ? 280 : 156) * grow * built_fit_));
  const int button_h = int(std::ceil(ui::px(compact ? 80 : 40) * grow * built_fit_));
  const int side = ui::px((compact ? 22 : WIDE_SIDE_MARGIN) * built_fit_);
  const int gap = ui::px(MODE_BUTTON_GAP * built_fit_);
  const int text_w = QFontMetrics(header_->font()).horizontalAdvance(header_->text());
  const int text_right = (width() + text_w) / 2;
  const int needed = gap + button_h + gap;
  if (width() - side - button_w < text_right + gap && m.top() < needed) m.setTop(needed);
  return m;
}

bool TimelineScreen::_rescale_cards(double scale) {
  // Only the wide cards' scale changed: the cards take it in place. The
  // phone held sideways has scaled what was built, and is built again.
  if (built_phone_landscape_) return false;
  _card_scale = scale;
  for (TimelineCard* card : cards_) card->set_scale(scale);
  // The column measures the cards' new sizes now, not at its next layout pass.
  cards_row_->updateGeometry();
  return true;
}

void TimelineScreen::_fit_column_to_height() {
  // A window too low for the column (a phone held sideways, whose scaling
  // grows the cards' texts) gives up part of the column's top and bottom
  // margins and gaps, down to a third of them, before the cards would be
  // pressed below their texts.
  QLayout* col = page_ ? page_->layout() : nullptr;
  if (!col) return;
  QMargins m = column_margins_;
  int spacing = column_spacing_;
  col->setContentsMargins(m);
  col->setSpacing(spacing);
  const int over = col->totalSizeHint().height() - height();
  const int spare = (m.top() - m.top() / 3) + (m.bottom() - m.bottom() / 3) + 2 * (spacing - spacing / 3);
  if (over <= 0 || spare <= 0) return;
  const double k = qMin(1.0, double(over) / spare);
  auto give = [k](int v) { return v - qRound(k * (v - v / 3)); };
  m.setTop(give(m.top()));
  m.setBottom(give(m.bottom()));
  col->setContentsMargins(m);
  col->setSpacing(give(spacing));
}

void TimelineScreen::_apply_background() {
  if (!background_->has_image()) background_->load(QStringLiteral("assets/choose-bg.webp"));
  background_->set_modulate({1, 1, 1, 1});
  if (!gradient_) {
    gradient_ = new GradientOverlay(overlay_);
    gradient_->show();
  }
  background_->setGeometry(rect());
  overlay_->setGeometry(rect());
  gradient_->setGeometry(overlay_->rect());
  background_->lower();
  overlay_->stackUnder(page_ ? page_.data() : nullptr);
}

TimelineCard* TimelineScreen::_build_timeline_card(int index, bool compact) {
  const TimelineInfo& info = TimelineCard::TIMELINES().at(index);
  auto* card = new TimelineCard(info, compact, _card_scale, page_);
  cards_.insert(info.id, card);
  connect(card, &TimelineCard::pressed, this, &TimelineScreen::_select_timeline);
  connect(card, &TimelineCard::hover_changed, this, &TimelineScreen::_on_card_hover);
  return card;
}

void TimelineScreen::_on_card_hover(const QString& id, bool inside) {
  if (inside) {
    if (is_compact()) return;
    hovered_timeline = id;
  } else if (hovered_timeline == id) {
    hovered_timeline.clear();
  } else {
    return;
  }
  _refresh_timeline_card_styles();
}

void TimelineScreen::_build_mode_selector(bool compact) {
  const int side = compact ? 22 : WIDE_SIDE_MARGIN;
  const int top = compact ? 110 : 42;
  selector_ = new ModeSelector(compact, ui::px(side * built_fit_), ui::px(top * built_fit_),
                               _get_responsive_window_size().width(), this, built_fit_);
  selector_->setGeometry(rect());
  selector_->show();
  selector_->raise();
  connect(selector_, &ModeSelector::button_pressed, this, &TimelineScreen::_toggle_mode_dropdown);
  connect(selector_, &ModeSelector::mask_pressed, this, [this] {
    if (selector_) selector_->set_open(false);
  });
  connect(selector_, &ModeSelector::option_pressed, this, &TimelineScreen::_select_difficulty);
  selector_->show_difficulty(GameState::instance().difficulty);
}

void TimelineScreen::_select_timeline(const QString& id) {
  selected_timeline = id;
  if (is_compact()) hovered_timeline.clear();
  _refresh_timeline_card_styles();
  _update_confirm_button_state();
}

void TimelineScreen::_refresh_timeline_card_styles() {
  for (auto it = cards_.constBegin(); it != cards_.constEnd(); ++it)
    it.value()->set_look(it.key() == selected_timeline, it.key() == hovered_timeline);
}

void TimelineScreen::_update_confirm_button_state() {
  if (confirm_) confirm_->setEnabled(selected_timeline != QLatin1String(LOCKED_TIMELINE));
}

void TimelineScreen::refresh_mode_selector() {
  if (!selector_) return;
  selector_->set_open(false);
  selector_->show_difficulty(GameState::instance().difficulty);
}

void TimelineScreen::_toggle_mode_dropdown() {
  if (selector_) selector_->set_open(!selector_->is_open());
}

void TimelineScreen::_select_difficulty(const QString& id) {
  if (!selector_) return;
  GameState::instance().difficulty = id;
  selector_->set_open(false);
  selector_->show_difficulty(id);
}

void TimelineScreen::resizeEvent(QResizeEvent*) {
  background_->setGeometry(rect());
  overlay_->setGeometry(rect());
  if (gradient_) gradient_->setGeometry(overlay_->rect());
  if (building_ || build_count_ == 0) return;
  // Rebuilt only when the orientation, a narrow window's fit or the phone
  // scaling changes; otherwise the built interface follows the new size, the
  // wide cards taking a new scale in place.
  const bool compact = is_compact();
  const QSize win = _get_responsive_window_size();
  if (compact != built_compact_ || _portrait_fit_scale() != built_fit_ ||
      ui::NativeMobileFontScaler::is_native_phone_landscape(this) != built_phone_landscape_ || !page_ || !selector_) {
    _rebuild();
    return;
  }
  const double scale = card_scale_for(compact, win.width(), width());
  if (scale != _card_scale && !_rescale_cards(scale)) {
    _rebuild();
    return;
  }
  // The column's top as a build at this width sets it; the phone's scaler
  // has changed the margins built, which are kept.
  if (!built_phone_landscape_) column_margins_ = _clear_of_mode_button(column_base_margins_);
  page_->setGeometry(rect());
  _fit_column_to_height();
  selector_->set_open(false);
  selector_->set_window_width(win.width());
  selector_->setGeometry(rect());
}

void TimelineScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh_mode_selector();
}
