/*
 * Shows the rank ladder of the current run in a panel over a dimmed backdrop. The widget is built
 * once and then hidden and shown; each opening reads the run state again, chooses examination or
 * career mode, and rebuilds the tabs and rows. A tab click only restyles the tabs and rebuilds the
 * rows. Whatever changes fonts, rows or sizes must end in _apply_font_scale, which scales the text
 * and then refits the ladder to the scroll area. The scroll area does not resize its content
 * itself, so that refit is what keeps the rows the right width and height.
 */
#include "screens/rank_tree/rank_tree_modal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/game_state.h"
#include "screens/rank_tree/rank_ladders.h"
#include "ui/dim_layer.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using ui::StyleBox;
using ui::StyledButton;
using ui::rgba;
using ui::theme_color;

namespace {

QColor alpha(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

void set_colour(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

// Plain text, so that characters which look like markup are drawn as they are.
QLabel* plain_label(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// Any state other than "current" and "reached" gets the faintest look, which is how "on_path" is
// drawn.
StyleBox cell_box(const QString& state, bool keju) {
  StyleBox b;
  if (state == QLatin1String("current")) {
    b = StyleBox::flat(rgba(0.30, 0.22, 0.12, 0.96));
    // On the examination ladder the current rank differs by its fill only: it has the same thin
    // border as a reached rank and no glow.
    if (keju) {
      b.with_border(1, theme_color(QStringLiteral("border_med")));
    } else {
      b.with_border(2, theme_color(QStringLiteral("border_active")));
      b.with_shadow(rgba(0.95, 0.75, 0.35, 0.35), 10);
    }
  } else if (state == QLatin1String("reached")) {
    b = StyleBox::flat(rgba(0.17, 0.13, 0.08, 0.9));
    b.with_border(1, theme_color(QStringLiteral("border_med")));
  } else {
    b = StyleBox::flat(rgba(0.08, 0.07, 0.06, 0.9));
    b.with_border(1, theme_color(QStringLiteral("border_weak")));
  }
  // Applied after the branches, so all states share the same padding and a row's state does not
  // shift its text.
  b.with_radius(4).with_content(12, 4, 12, 4);
  return b;
}

// Goes with cell_box: both must know the same state names, and both treat an unknown one as a rank
// not yet reached.
QColor cell_title_color(const QString& state) {
  if (state == QLatin1String("current")) return rgba(0.98, 0.96, 0.92);
  if (state == QLatin1String("reached")) return theme_color(QStringLiteral("border_active"));
  return alpha(theme_color(QStringLiteral("text_desc")), 0.85);
}

}  // namespace

RankTreeModal::RankTreeModal(QWidget* parent) : ui::BlockingOverlay(parent, Qt::transparent) {
  setObjectName(QStringLiteral("RankTreeModal"));
  overlay_ = new ui::DimLayer(this);
  panel_ = new ui::StyledPanel();
  panel_->setObjectName(QStringLiteral("Panel"));
  column_ = new QVBoxLayout(panel_);
  column_->setSpacing(8);
  title_ = plain_label(QStringLiteral("Title"), panel_);
  subtitle_ = plain_label(QStringLiteral("Subtitle"), panel_);
  route_hint_ = plain_label(QStringLiteral("RouteHint"), panel_);
  route_hint_->setWordWrap(true);
  tab_bar_ = new QWidget(panel_);
  tab_bar_->setObjectName(QStringLiteral("TabBar"));
  tab_layout_ = new QHBoxLayout(tab_bar_);
  tab_layout_->setContentsMargins(0, 0, 0, 0);
  tab_layout_->setSpacing(6);
  scroll_ = new QScrollArea(panel_);
  scroll_->setObjectName(QStringLiteral("ContentScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The content's size is set by hand in _fit_content; automatic resizing would work against it.
  scroll_->setWidgetResizable(false);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  // The viewport is watched for drags and the scroll area itself for resizes; eventFilter tells
  // the two apart.
  scroll_->viewport()->installEventFilter(this);
  scroll_->installEventFilter(this);
  content_ = new QWidget();
  content_->setObjectName(QStringLiteral("ContentVBox"));
  content_layout_ = new QVBoxLayout(content_);
  content_layout_->setContentsMargins(4, 0, 16, 0);
  content_layout_->setSpacing(6);
  scroll_->setWidget(content_);
  content_->setAutoFillBackground(false);
  legend_ = new QWidget(panel_);
  legend_->setObjectName(QStringLiteral("Legend"));
  // Installed now although it holds nothing, because _build_path_content uses legend_->layout()
  // without a null check.
  new QHBoxLayout(legend_);
  close_ = new StyledButton(QStringLiteral("关闭"), panel_);
  close_->setObjectName(QStringLiteral("CloseButton"));
  column_->addWidget(title_);
  column_->addWidget(subtitle_);
  column_->addWidget(route_hint_);
  column_->addWidget(tab_bar_);
  // The only stretching item: the ladder takes the height that the texts, tabs and button leave
  // over.
  column_->addWidget(scroll_, 1);
  column_->addWidget(legend_);
  column_->addWidget(close_, 0, Qt::AlignHCenter);
  set_panel(panel_, QSize(680, 560));
  // Puts the dim layer beneath its siblings, so it darkens the page and not the panel.
  overlay_->lower();
  connect(close_, &QPushButton::clicked, this, &RankTreeModal::close_modal);
  connect(this, &ui::BlockingOverlay::backdrop_pressed, this, &RankTreeModal::close_modal);
  _apply_styles();
  hide();
}

QWidget* RankTreeModal::panel_widget() const { return panel_; }

// Mode and tab are worked out on every opening, so a tab picked last time is not remembered and a
// promotion since then shows.
void RankTreeModal::open_modal() {
  show();
  raise();
  _apply_styles();
  const GameState& state = GameState::instance();
  _current_mode = rank_ladders::mode_for(state);
  if (exam_mode()) {
    title_->setText(QStringLiteral("大 明 科 举 流 程"));
    subtitle_->setText(QStringLiteral("科举晋身之路一览"));
    // This label is not a career key. That does no harm, since the tab bar is hidden in this mode
    // and rows() ignores the tab.
    _active_tab = rank_ladders::keju_path().label;
  } else {
    title_->setText(QStringLiteral("明 末 仕 途 表"));
    subtitle_->setText(QStringLiteral("大明官制品秩一览"));
    _active_tab = rank_ladders::opening_tab(state);
  }
  _build_tabs();
  _build_path_content();
  _apply_font_scale();
}

// Only hides: tabs and rows stay as they are until the next opening replaces them.
void RankTreeModal::close_modal() { hide(); }

bool RankTreeModal::_is_mobile_portrait() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }

void RankTreeModal::_build_tabs() {
  // deleteLater leaves the old buttons alive until the event loop runs. Meanwhile they are hidden
  // and lose their names, so a lookup by name finds the new tab and not an old one.
  for (StyledButton* b : std::as_const(_tab_buttons)) {
    tab_layout_->removeWidget(b);
    b->setObjectName(QString());
    b->hide();
    b->deleteLater();
  }
  _tab_buttons.clear();
  if (exam_mode()) {
    tab_bar_->hide();
    return;
  }
  tab_bar_->show();
  const bool portrait = _is_mobile_portrait();
  for (const QString& key : rank_ladders::PATH_ORDER()) {
    auto* tab = new StyledButton(key, tab_bar_);
    tab->setObjectName(QStringLiteral("Tab_") + key);
    tab->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_RANK_FONT_SIZE : 12)));
    // The phone minimum is wider than a narrow phone's fifth: the tabs share
    // the bar instead of running over one another.
    const int count = int(rank_ladders::PATH_ORDER().size());
    // A bar 300 wide with spacing 6 and five tabs leaves (300 - 24) / 5 = 55 for each, which then
    // caps the wished minimum. A bar with no width yet gives a negative number, hence the floor of
    // 1 below.
    const int room = (tab_bar_->width() - tab_layout_->spacing() * (count - 1)) / count;
    tab->setMinimumSize(qMin(ui::px(portrait ? 160 : 90), qMax(1, room)), ui::px(portrait ? 56 : 30));
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab_layout_->addWidget(tab, 1);
    // The key is captured by value, because the loop's reference is gone by the time of a click.
    connect(tab, &QPushButton::clicked, this, [this, key] { _switch_tab(key); });
    _tab_buttons.insert(key, tab);
  }
  _update_tab_styles();
}

// Restyles the existing buttons instead of rebuilding them, so the tab whose click led here stays
// alive.
void RankTreeModal::_update_tab_styles() {
  const QString route = GameState::instance().route;
  const QColor active = theme_color(QStringLiteral("border_active"));
  const QColor hover_fill = rgba(0.2, 0.16, 0.11, 0.9);
  for (auto it = _tab_buttons.constBegin(); it != _tab_buttons.constEnd(); ++it) {
    StyledButton* tab = it.value();
    StyleBox rest;
    StyleBox hover;
    QColor text;
    // Tested before the route: when the open tab is also the run's own route, the active look
    // wins. The route's tab is tinted only while another ladder is open.
    if (it.key() == _active_tab) {
      rest = StyleBox::flat(rgba(0.24, 0.17, 0.09, 0.95));
      rest.with_border(1, active);
      // A thicker lower edge underlines the open tab. Its hover box is a copy made afterwards, so
      // pointing at it changes nothing.
      rest.border.setBottom(2);
      hover = rest;
      text = active;
    } else if (it.key() == route) {
      rest = StyleBox::flat(rgba(0.16, 0.12, 0.08, 0.85));
      rest.with_border(1, alpha(active, 0.4));
      hover = StyleBox::flat(hover_fill);
      hover.with_border(1, alpha(theme_color(QStringLiteral("border_med")), 0.7));
      text = alpha(active, 0.7);
    } else {
      rest = StyleBox::flat(rgba(0.1, 0.09, 0.08, 0.6));
      rest.with_border(1, alpha(theme_color(QStringLiteral("border_weak")), 0.4));
      hover = StyleBox::flat(hover_fill);
      hover.with_border(1, alpha(theme_color(QStringLiteral("border_med")), 0.7));
      text = theme_color(QStringLiteral("text_sub"));
    }
    for (StyleBox* b : {&rest, &hover}) b->with_radius(4).with_content(6, 2, 6, 2);
    tab->set_box(StyledButton::State::Normal, rest);
    tab->set_box(StyledButton::State::Disabled, rest);
    tab->set_box(StyledButton::State::Hover, hover);
    tab->set_box(StyledButton::State::Pressed, hover);
    for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed,
                   StyledButton::State::Disabled})
      tab->set_text_color(s, text);
  }
}

// A click on the open tab is ignored, which saves a rebuild and keeps the scroll position. The
// mode is not touched, since tabs are shown in career mode only.
void RankTreeModal::_switch_tab(const QString& key) {
  if (key == _active_tab || !rank_ladders::career_path(key)) return;
  _active_tab = key;
  _update_tab_styles();
  _build_path_content();
  _apply_font_scale();
}

void RankTreeModal::_build_path_content() {
  // takeAt hands over the layout item, which must be deleted here; deleting it does not delete its
  // widget. Spacings and the final stretch are items without a widget, hence the check.
  while (QLayoutItem* item = content_layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // The legend stays empty.
  while (QLayoutItem* item = legend_->layout()->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  const bool portrait = _is_mobile_portrait();
  const bool keju = exam_mode();
  const rank_ladders::Ladder* ladder = keju ? &rank_ladders::keju_path() : rank_ladders::career_path(_active_tab);
  // Leaves an empty list, because the old rows are already gone at this point.
  if (!ladder) return;

  auto* desc = plain_label(QStringLiteral("PathDesc"), content_);
  desc->setWordWrap(true);
  desc->setText(ladder->desc);
  desc->setFont(ui::FontLoader::body(ui::font_px(portrait ? 26 : 11)));
  set_colour(desc, alpha(theme_color(QStringLiteral("text_sub")), 0.72));
  // Mouse events pass to what lies behind the text, so a drag that starts on it can still scroll
  // the ladder.
  desc->setAttribute(Qt::WA_TransparentForMouseEvents);
  content_layout_->addWidget(desc);
  desc->show();  // at once, so the ladder is measured with it
  content_layout_->addSpacing(ui::px(portrait ? 10 : 6));

  QList<QLabel*> grades;
  // Rows arrive highest rank first, so adding them in order puts the top office at the top.
  for (const rank_ladders::Row& row : rank_ladders::rows(GameState::instance(), _current_mode, _active_tab)) {
    auto* cell = new ui::StyledPanel(cell_box(row.state, keju), content_);
    cell->setObjectName(QStringLiteral("RankRow"));
    cell->setProperty("row_state", row.state);
    cell->setProperty("row_title", row.title);
    cell->set_mouse_passthrough(true);
    cell->setMinimumHeight(ui::px(portrait ? 72 : 42));
    auto* line = new QHBoxLayout(cell);
    line->setSpacing(ui::px(portrait ? 20 : 12));
    auto* grade = plain_label(QStringLiteral("RankGrade"), cell);
    grade->setText(row.rank);
    grade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_RANK_FONT_SIZE : 12)));
    grades << grade;
    set_colour(grade, alpha(theme_color(QStringLiteral("text_sub")), 0.72));
    auto* title = plain_label(QStringLiteral("RankTitle"), cell);
    title->setText(row.title);
    title->setFont(ui::FontLoader::serif_bold(ui::font_px(portrait ? MOBILE_CELL_FONT_SIZE : 14)));
    title->setMinimumWidth(ui::px(portrait ? 200 : 120));
    set_colour(title, cell_title_color(row.state));
    line->addWidget(grade);
    line->addWidget(title, 1);
    content_layout_->addWidget(cell);
    // A child created under a visible parent stays hidden until shown, and a layout leaves hidden
    // widgets out of its measurements.
    cell->show();
  }
  // Takes up the spare height when the ladder is shorter than the visible area; otherwise the rows
  // would be stretched apart.
  content_layout_->addStretch(1);
  // One grade column: a long stage name (县试/府试) must not push its title
  // out of line with the others.
  int grade_width = ui::px(portrait ? 110 : 60);
  // Two passes, because the width is known only after every grade has been measured. With a floor
  // of 60 and a widest text of 70 plus a margin of 4, all grades get 74; with a widest text of 40
  // they keep 60.
  for (QLabel* grade : grades)
    grade_width = qMax(grade_width, grade->fontMetrics().horizontalAdvance(grade->text()) + ui::px(4));
  for (QLabel* grade : grades) grade->setMinimumWidth(grade_width);

  // The note belongs to this one career tab. On the others the label is hidden as well as emptied,
  // so it takes no room in the column.
  const bool inner = !keju && _active_tab == QStringLiteral("内廷线");
  route_hint_->setText(inner ? QStringLiteral("注：明制宦官法定品秩止于正四品。秉笔太监、提督东厂等皆无定品，其权势源于皇帝信任而非官阶高低。")
                             : QString());
  route_hint_->setVisible(inner);
  // The new labels carry unscaled fonts, and the content still has the height of the previous
  // ladder.
  _apply_font_scale();
}

// geometry() is relative to the panel's parent, so the position has to be in those same
// coordinates.
bool RankTreeModal::_outside_panel(const QPointF& pos) const {
  return !panel_->geometry().contains(pos.toPoint());
}

bool RankTreeModal::event(QEvent* event) {
  // Any press on the dimmed area closes, the wheel and a finger included.
  if (event->type() == QEvent::Wheel && _outside_panel(static_cast<QWheelEvent*>(event)->position())) {
    // Accepting the event and returning true stops it here, so the screen underneath does not
    // scroll as well.
    close_modal();
    event->accept();
    return true;
  }
  // Ordinary mouse presses arrive through backdrop_pressed instead. Only the first finger's
  // starting point counts: a touch that begins in the panel and moves out does not close it.
  if (event->type() == QEvent::TouchBegin) {
    const auto* te = static_cast<QTouchEvent*>(event);
    if (!te->points().isEmpty() && _outside_panel(te->points().first().position())) {
      close_modal();
      event->accept();
      return true;
    }
  }
  return ui::BlockingOverlay::event(event);
}

void RankTreeModal::_apply_font_scale() {
  ui::NativeMobileFontScaler::apply_to(this);
  // The scaler grows fixed sizes too; the ladder is fitted to the visible
  // area again, or its rows run under the bar and lose their right edge.
  panel_->layout()->activate();
  // The layout was activated just above so that the scroll area has its new size, which this call
  // reads.
  _fit_content();
}

void RankTreeModal::_fit_content() {
  // As wide as the visible area (less the bar when it scrolls), as tall as
  // the ladder; a row never gets squeezed below its height.
  const QSize room = scroll_->maximumViewportSize();
  // Drops cached sizes, which may date from before the fonts or rows changed.
  content_layout_->invalidate();
  // The width comes first because the wrapped description's height depends on it.
  // maximumViewportSize is the area without scroll bars, so the result does not depend on whether
  // the bar is showing now.
  content_->setFixedWidth(qMax(1, room.width()));
  auto needed = [this] {
    // totalHeightForWidth is -1 when nothing in the layout depends on width; the plain minimum
    // height is then the larger and is used.
    return qMax(content_layout_->totalMinimumSize().height(), content_layout_->totalHeightForWidth(content_->width()));
  };
  int height = needed();
  if (height > room.height()) {
    // With a room of 600 by 400, a bar of 12 and a ladder 520 tall, the content narrows to 588. It
    // is then measured again, since the description may wrap onto one more line.
    content_->setFixedWidth(qMax(1, room.width() - scroll_->verticalScrollBar()->sizeHint().width()));
    height = needed();
  }
  // A ladder of 300 in a room of 400 still gets 400, so the stretch at its end has space to fill.
  content_->setFixedHeight(qMax(room.height(), height));
}

// Returning true consumes a drag that was turned into scrolling; other events go on to the base
// class, including the resize handled here.
bool RankTreeModal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::Resize) _fit_content();
  if (watched == scroll_->viewport() && ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, scroll_)) return true;
  return ui::BlockingOverlay::eventFilter(watched, event);
}

void RankTreeModal::resizeEvent(QResizeEvent* event) {
  ui::BlockingOverlay::resizeEvent(event);
  _apply_responsive_layout();
}

// Runs at construction and on every opening, so theme colours that changed in between are picked
// up.
void RankTreeModal::_apply_styles() {
  _apply_responsive_layout();
  StyleBox box = StyleBox::flat(theme_color(QStringLiteral("bg_popup")));
  box.with_border(1, rgba(0.42, 0.43, 0.44, 0.72)).with_radius(6).with_shadow(QColor(0, 0, 0, 150), 28, {0, 6});
  box.with_content(22, 18, 22, 18);
  panel_->set_style_box(box);
  title_->setFont(ui::FontLoader::title(ui::font_px(_is_mobile_portrait() ? MOBILE_TITLE_FONT_SIZE : 28)));
  set_colour(title_, theme_color(QStringLiteral("border_active")));
  set_colour(subtitle_, alpha(theme_color(QStringLiteral("text_sub")), 0.56));
  set_colour(route_hint_, rgba(0.82, 0.56, 0.32));
  auto button = [](const QColor& fill, const QColor& edge) {
    StyleBox b = StyleBox::flat(fill);
    b.with_border(1, edge).with_radius(5).with_content(12, 4, 12, 4);
    return b;
  };
  const QColor border = theme_color(QStringLiteral("border"));
  const QColor active = theme_color(QStringLiteral("border_active"));
  close_->set_box(StyledButton::State::Normal, button(theme_color(QStringLiteral("choice_normal")), border));
  close_->set_box(StyledButton::State::Hover, button(theme_color(QStringLiteral("choice_hover")), active));
  close_->set_box(StyledButton::State::Pressed, button(theme_color(QStringLiteral("choice_press")), active));
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    close_->set_text_color(s, theme_color(QStringLiteral("text_main")));
  // Called on each restyle too, so the scroll bar follows the same theme as the panel.
  ui::ScrollbarTheme::apply_to(scroll_);
}

void RankTreeModal::_apply_responsive_layout() {
  // Without a size there is nothing to fit; a later resize event runs this again.
  if (width() <= 0 || height() <= 0) return;
  overlay_->setGeometry(rect());
  const bool portrait = _is_mobile_portrait();
  // The portrait size has a lower bound of 920 by 900, which can exceed the window. In a window
  // 800 wide, boundedTo cuts the panel back to 800.
  QSize panel(680, 560);
  if (portrait)
    panel = QSize(qRound(qBound(920.0, width() * MOBILE_PANEL_WIDTH_RATIO, 1280.0)),
                  qRound(qBound(900.0, height() * MOBILE_PANEL_HEIGHT_RATIO, 1260.0)));
  // Never past the window: a narrow phone gets the whole width.
  set_panel(panel_, panel.boundedTo(size()));
  column_->setSpacing(ui::px(portrait ? 14 : 8));
  tab_layout_->setSpacing(ui::px(portrait ? 10 : 6));
  title_->setFont(ui::FontLoader::title(ui::font_px(portrait ? MOBILE_TITLE_FONT_SIZE : 28)));
  subtitle_->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_SUBTITLE_FONT_SIZE : 12)));
  route_hint_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 26 : 11)));
  close_->setMinimumSize(ui::px(portrait ? 260 : 160), ui::px(portrait ? MOBILE_CLOSE_BUTTON_HEIGHT : 40));
  close_->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_CLOSE_FONT_SIZE : 15)));
  // Must come last: the setFont and minimum-size calls above have just put back the unscaled
  // values.
  _apply_font_scale();
}
