// The phone reading phases (the narrative alone, then the choices under an
// excerpt, then the result), the column widths, the backdrop's masks and the
// help popover of the "?" buttons; the presses and drags are in
// game_screen_reading_input.cpp.

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTouchEvent>
#include <cmath>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "platform/platform.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/background_mask.h"
#include "screens/game/overlays/help_popover.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/card_animations.h"
#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"

using ui::NativeMobileTouchScroll;

// --- sizes -----------------------------------------------------------------------

namespace reading_layout {

// A column that has not been laid out yet reports no height, so the viewport stands in for it. For
// example (0, 800) gives 800, while (640, 800) gives 640.
double available_height(double column_height, double viewport_height) {
  return column_height > 0.0 ? column_height : viewport_height;
}

// The room left for text once the title, the gap under it, the gap above the ▾ and the ▾ itself
// are taken out. It never drops below MIN_TEXT_BUDGET, so under a very tall title or in a short
// window the group can come out taller than the available height; centred_top_margin then answers
// 0.
double text_area_budget(double available, double title_height) {
  using C = GameScreenConstants;
  return std::max(MIN_TEXT_BUDGET, available - title_height - C::MOBILE_EVENT_IMMERSIVE_TITLE_BODY_GAP -
                                       C::MOBILE_EVENT_CONTINUE_GAP - C::MOBILE_EVENT_CONTINUE_BUTTON_HEIGHT);
}

// Text that exceeds the budget by no more than the tolerance keeps its full height and does not
// scroll, so a rounding difference of a pixel or so does not bring up a scroll bar. The area may
// therefore be slightly taller than the budget. Beyond the tolerance the height is cut to the
// budget and the text scrolls.
TextArea fit_text_area(double content_height, double budget) {
  if (content_height <= budget + GameScreenConstants::MOBILE_EVENT_SCROLLBAR_TOLERANCE) return {content_height, false};
  return {budget, true};
}

// Counterpart of text_area_budget: while its floor does not apply, the title, the gap under it and
// the card built on the full budget add up to exactly the available height. A row added to the
// card has to be counted in both functions.
double card_height(double text_area_height) {
  using C = GameScreenConstants;
  return text_area_height + C::MOBILE_EVENT_CONTINUE_GAP + C::MOBILE_EVENT_CONTINUE_BUTTON_HEIGHT;
}

// Half of the space left around the title, gap and card. With 600 available and a group of 400 the
// margin is 100; with only 300 available the half would be -50, and the clamp puts the group at
// the top instead.
double centred_top_margin(double available, double title_height, double card) {
  const double group = title_height + GameScreenConstants::MOBILE_EVENT_IMMERSIVE_TITLE_BODY_GAP + card;
  return std::max(0.0, (available - group) / 2.0);
}

// Two separate tests: `moved` rejects a press that wandered off and came back, and the straight
// distance rejects one released elsewhere. A press at (10, 10) released at (13, 14) has gone 5,
// which is compared with the threshold, the limit itself still counting as a tap.
bool is_tap(bool press_active, bool moved, const QPointF& press, const QPointF& release) {
  if (!press_active || moved) return false;
  const QPointF d = release - press;
  return std::hypot(d.x(), d.y()) <= GameScreenConstants::MOBILE_READING_TAP_MOVE_THRESHOLD;
}

}  // namespace reading_layout

ReadingNarrativeScroll::ReadingNarrativeScroll(QWidget* parent) : scene::ScrollBox(parent) {}

// In fit mode the area asks for the whole height of its content; otherwise it behaves as a plain
// scroll box. The layout caches size hints, so updateGeometry is needed for the switch to be
// noticed.
void ReadingNarrativeScroll::set_fit_content(bool fit) {
  if (fit_ == fit) return;
  fit_ = fit;
  updateGeometry();
}

// The content is measured inside the frame and the frame added back: at width 300 with a frame of
// 1, the content is asked for its height at 298 and 2 is added to the answer. Content without a
// height for width gives its size hint, and no content gives 0.
int ReadingNarrativeScroll::heightForWidth(int width) const {
  QWidget* content = widget();
  if (!content) return 0;
  const int inner = std::max(1, width - 2 * frameWidth());
  const int h = content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
  return h + 2 * frameWidth();
}

// Before the first layout the width is still 0, so the content's preferred width is used to
// measure the height.
QSize ReadingNarrativeScroll::sizeHint() const {
  if (!fit_) return scene::ScrollBox::sizeHint();
  const int w = width() > 0 ? width() : (widget() ? widget()->sizeHint().width() : 0);
  return {w, heightForWidth(w)};
}

// QScrollArea filters its content widget's events, which is how a change of the text arrives here.
// In fit mode such a change also changes this widget's own hints, so the parent layout is told;
// the base class still gets every event to keep its scroll range right.
bool ReadingNarrativeScroll::eventFilter(QObject* watched, QEvent* event) {
  if (fit_ && watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
    updateGeometry();
  return scene::ScrollBox::eventFilter(watched, event);
}

// In fit mode the minimum height is the full content height, so the layout cannot squeeze the text
// into an area whose scroll bar is off. The zero width leaves the column free to narrow.
QSize ReadingNarrativeScroll::minimumSizeHint() const {
  if (!fit_) return scene::ScrollBox::minimumSizeHint();
  return {0, width() > 0 ? heightForWidth(width()) : 0};
}

namespace {

using C = GameScreenConstants;

// Height the widget needs at the given width. A width of 0 or less means the widget's current
// width, and if that is 0 too the size hint decides. The result is never less than the minimum
// size hint.
int content_height_of(QWidget* w, int width) {
  if (!w) return 0;
  const int at = width > 0 ? width : w->width();
  const int h = w->hasHeightForWidth() && at > 0 ? w->heightForWidth(at) : w->sizeHint().height();
  return std::max(h, w->minimumSizeHint().height());
}

// The size policy is copied and changed so that its vertical part and height-for-width flag
// survive. A minimum width of 0 clears an explicit minimum; the layout then goes by the widget's
// own minimum size hint. Null is ignored, so callers can pass optional widgets.
void set_expand_no_min_width(QWidget* w) {
  if (!w) return;
  QSizePolicy p = w->sizePolicy();
  p.setHorizontalPolicy(QSizePolicy::Expanding);
  w->setSizePolicy(p);
  w->setMinimumWidth(0);
}

// Changes the sides only. The top margin of the centre column belongs to the vertical centring,
// and writing all four margins here would undo it.
void set_margins_lr(scene::MarginBox* box, int left, int right) {
  QMargins m = box->box()->contentsMargins();
  m.setLeft(left);
  m.setRight(right);
  box->box()->setContentsMargins(m);
}

void set_margin_top(scene::MarginBox* box, int top) {
  QMargins m = box->box()->contentsMargins();
  m.setTop(top);
  box->box()->setContentsMargins(m);
}

bool is_blank(const QString& text) { return text.trimmed().isEmpty(); }


}  // namespace

// --- start-up ---------------------------------------------------------------------

void GameScreen::_start_up_reading_and_drags() {
  // Order matters below: the forwarders have to exist before _ensure_mobile_continue_button, which
  // connects the card, its scroll area and the excerpt only to forwarders it finds set.
  GameScene& s = scene_;
  _apply_game_background_mask();

  // Wraps a member handler in a forwarder; the handler's bool is passed back as the forwarder's
  // answer for the event.
  const auto forwarder = [this](const char* name, bool (GameScreen::*handler)(QEvent*)) {
    return new TouchDragForwarder(QString::fromLatin1(name), this,
                                  [this, handler](QObject*, QEvent* event) { return (this->*handler)(event); });
  };
  TouchDragState& d = touch_drag;
  d.event = forwarder("event_scroll", &GameScreen::_on_event_scroll_touch_drag);
  d.governance = forwarder("governance_scroll", &GameScreen::_on_governance_scroll_touch_drag);
  d.items = forwarder("items_scroll", &GameScreen::_on_items_scroll_touch_drag);
  d.jushi = forwarder("jushi_scroll", &GameScreen::_on_jushi_scroll_touch_drag);
  d.mobile_info = forwarder("mobile_info_scroll", &GameScreen::_on_mobile_info_scroll_touch_drag);
  d.background = forwarder("background", &GameScreen::_on_background_touch_drag);
  reading.reading_area_input = forwarder("reading_area", &GameScreen::_on_mobile_event_reading_area_gui_input);
  reading.narrative_drag_input = forwarder("narrative_drag", &GameScreen::_on_narrative_text_touch_drag);
  reading.card_input = forwarder("reading_card", &GameScreen::_on_mobile_reading_card_gui_input);
  reading.excerpt_input = forwarder("excerpt", &GameScreen::_on_mobile_choice_narrative_gui_input);

  // A scroll area's input arrives at its visible area.
  d.items->connect_to(s.items_scroll->viewport());
  d.mobile_info->connect_to(s.mobile_info_scroll->viewport());
  // The same forwarder is later connected to the card's own narrative scroll area too, so presses
  // on the column and on the text inside the card end in one handler.
  reading.reading_area_input->connect_to(s.event_scroll->viewport());
  _connect_scroll_drag_forwarders_recursive(s.event_vbox, d.event);
  // Connected after the tree pass, so it sees the label's drags first.
  reading.narrative_drag_input->connect_to(s.narrative_label);
  _connect_scroll_drag_forwarders_recursive(s.governance_vbox, d.governance);
  d.background->connect_to(s.center_panel);
  d.background->connect_to(s.center_margin);

  _build_help_rows();
  // Built last, after the recursive pass over the event column, so the card and the excerpt are
  // not picked up by that pass and get only the forwarders connected to them explicitly.
  _ensure_mobile_continue_button();
}

// Replaces each section title by a row holding the title and a "?" button at the same place in its
// column, and connects the visitor's introduction button.
void GameScreen::_build_help_rows() {
  GameScene& s = scene_;
  const int border = _responsive_border_width();
  const auto wrap = [this, border](QLabel* title, const char* row_name, const char* button_name,
                                   const QString& help_title, const QString& help_text) {
    // The button's object name marks a title that is already wrapped, so a repeated call does not
    // nest a second row around it.
    if (!title || findChild<QWidget*>(QString::fromLatin1(button_name))) return;
    QWidget* parent = title->parentWidget();
    auto* column = qobject_cast<QBoxLayout*>(parent ? parent->layout() : nullptr);
    if (!column) return;
    // The index has to be read before the title is removed; afterwards indexOf would give -1 and
    // the row would land at the end of the column.
    const int at = column->indexOf(title);
    auto* row = new scene::HBox(parent);
    row->setObjectName(QString::fromLatin1(row_name));
    row->box()->setSpacing(6);
    row->box()->setAlignment(Qt::AlignCenter);
    column->removeWidget(title);
    title->setParent(row);
    row->box()->addWidget(title);
    ui::StyledButton* button = scene::button(row, button_name, QStringLiteral("?"));
    button->setMinimumSize(16, 16);
    EventView::style_help_button(button, border, 13);
    column->insertWidget(at, row);
    // Reparenting a QWidget hides it, so the title has to be shown again.
    title->show();
    // The texts are captured by value because the arguments of the wrapping call are gone by the
    // time the button is pressed.
    connect(button, &QPushButton::clicked, this,
            [this, button, help_title, help_text] { _show_help_overlay(button, help_title, help_text); });
  };
  wrap(s.stats_title, "StatsTitleRow", "StatsHelpButton", QStringLiteral("个 人 禀 赋"),
       QStringLiteral("四项禀赋，俱有妙用。\n\n但应额外留意体质，一旦归零，油尽灯枯，再无回天之力。"));
  wrap(s.attitudes_title, "AttitudesTitleRow", "AttitudesHelpButton", QStringLiteral("诸 方 态 度"),
       QStringLiteral("官场如棋，五方皆不可失。圣眷、中官、清议、士绅、民望——你无法让所有人满意，"
                      "但务必守住每一方的底线。任意一方态度归零，便是你在这盘棋局中出局之时。"));
  connect(s.event_scroll, &EventView::bio_pressed, this, [this] {
    // Read at the moment of the press, so the popover shows the current visitor's text and not the
    // one present at start-up. A visitor without a text opens nothing.
    const QString bio = scene_.event_scroll->current_bio_text;
    if (!bio.isEmpty()) _show_help_overlay(scene_.event_scroll->visitor_bio_btn, QStringLiteral("人 物 介 绍"), bio);
  });
}

// --- the reading widgets -------------------------------------------------------------

ui::StyleBox GameScreen::_make_mobile_continue_button_style(bool hovered) {
  (void)hovered;  // transparent in every state
  ui::StyleBox box = ui::StyleBox::flat(Qt::transparent).with_radius(2);
  box.with_content(24, 0, 24, 0);
  return box;
}

void GameScreen::_draw_mobile_reading_card_border(QPainter& painter, const QRect& rect) {
  // The card reads as open text on the veil: no frame in either phase.
  (void)painter;
  (void)rect;
}

ui::StyleBox GameScreen::_make_mobile_reading_card_style(bool mobile, bool active) {
  (void)active;  // the same in both phases
  if (!mobile) return ui::StyleBox();
  return ui::StyleBox::flat(Qt::transparent).with_radius(4);
}

// Builds the reading card, the excerpt and the ▾ once, and moves the narrative label out of the
// event column into the card. The card and the button have separate null checks, so later calls
// change nothing. From then on the label lives in the card in every layout, which is why the wide
// layout keeps the card shown.
void GameScreen::_ensure_mobile_continue_button() {
  ReadingModeState& r = reading;
  GameScene& s = scene_;
  if (!r.mobile_reading_card) {
    auto* card = new ui::StyledPanel(_make_mobile_reading_card_style(false, false));
    card->setObjectName(QStringLiteral("MobileReadingCard"));
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    card->set_draw_hook([this](QPainter& p, const QRect& rect) { _draw_mobile_reading_card_border(p, rect); });
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    auto* vbox = new scene::VBox(card);
    vbox->setObjectName(QStringLiteral("MobileReadingCardVBox"));
    vbox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    vbox->box()->setSpacing(int(C::MOBILE_EVENT_CONTINUE_GAP));
    vbox->box()->setAlignment(Qt::AlignTop);
    card_layout->addWidget(vbox);

    auto* scroll = new ReadingNarrativeScroll(vbox);
    scroll->setObjectName(QStringLiteral("MobileNarrativeScroll"));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Off until _sync_mobile_narrative_scroll_height finds text that is too long;
    // _mobile_narrative_has_scrollbar reads this policy as part of its answer.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QString());
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    ui::ScrollbarTheme::apply_to(scroll);
    vbox->box()->addWidget(scroll);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { _on_mobile_narrative_scroll_value_changed(value); });
    // The range changes when text or area is resized even though the offset stays put, and what
    // was the bottom may no longer be it, so the ▾ has to be judged again.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _update_mobile_continue_button_reveal(); });

    auto* margin = new scene::MarginBox;
    margin->setObjectName(QStringLiteral("MobileNarrativeTextMargin"));
    margin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    margin->set_margins(0, 0, 34, 0);
    scene::attach(scroll, margin);

    // The narrative leaves the event column; the card takes its place.
    QVBoxLayout* column = s.event_vbox->box();
    // The label's place is noted before it is removed, so the card takes exactly its position. If
    // the label is not directly in this column, the index is -1 and the card goes to the end.
    const int at = column->indexOf(s.narrative_label);
    column->removeWidget(s.narrative_label);
    column->insertWidget(at < 0 ? column->count() : at, card);
    s.narrative_label->setParent(margin);
    margin->box()->addWidget(s.narrative_label);
    // Hidden by the change of parent, as with the titles in the help rows.
    s.narrative_label->show();
    s.narrative_label->installEventFilter(this);

    auto* spacer = new QWidget(vbox);
    spacer->setObjectName(QStringLiteral("MobileReadingButtonSpacer"));
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    spacer->setFixedSize(0, 0);
    spacer->hide();
    vbox->box()->addWidget(spacer);

    auto* excerpt = new scene::MarginBox;
    excerpt->setObjectName(QStringLiteral("MobileChoiceNarrativeContainer"));
    excerpt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    excerpt->set_margins(0, 36, 0, 36);
    auto* label = new ui::ElidedLabel(QString(), excerpt);
    label->setObjectName(QStringLiteral("MobileChoiceNarrativeLabel"));
    // Presses fall through the label to its container, which is the widget the excerpt's forwarder
    // is connected to.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setFont(ui::FontLoader::body(C::MOBILE_EVENT_NARRATIVE_FONT_SIZE));
    label->set_max_lines(3);
    label->set_line_spacing(16);
    QColor text = ui::theme_color(QStringLiteral("text_main"));
    // Scales the theme colour's own alpha instead of replacing it: an opaque colour ends at 0.85,
    // one at 0.5 ends at 0.425.
    text.setAlphaF(text.alphaF() * 0.85f);
    label->set_color(text);
    excerpt->box()->addWidget(label);
    // Directly under the card in the column. The phase pass shows at most one of the two in
    // portrait, so the excerpt appears where the narrative was.
    column->insertWidget(column->indexOf(card) + 1, excerpt);
    excerpt->hide();

    // Set only once everything is built. Scroll signals sent earlier are harmless, since the
    // reveal update returns while the ▾ does not exist yet.
    r.mobile_reading_card = card;
    r.mobile_reading_card_vbox = vbox;
    r.mobile_narrative_scroll = scroll;
    r.mobile_narrative_text_margin = margin;
    r.mobile_reading_button_spacer = spacer;
    r.mobile_choice_narrative_container = excerpt;
    r.mobile_choice_narrative_label = label;
    if (r.card_input) r.card_input->connect_to(card);
    if (r.reading_area_input) r.reading_area_input->connect_to(scroll->viewport());
    if (r.excerpt_input) r.excerpt_input->connect_to(excerpt);
  }
  if (!r.mobile_continue_button) {
    ui::StyledButton* button = scene::button(nullptr, "MobileEventContinueButton", QStringLiteral("▾"));
    button->setToolTip(QStringLiteral("继续"));
    button->setMinimumWidth(0);
    button->setFixedHeight(int(C::MOBILE_EVENT_CONTINUE_BUTTON_HEIGHT));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = button->font();
    f.setPixelSize(38);
    button->setFont(f);
    button->set_all_boxes(_make_mobile_continue_button_style(false));
    button->set_box(ui::StyledButton::State::Hover, _make_mobile_continue_button_style(true));
    button->set_box(ui::StyledButton::State::Pressed, _make_mobile_continue_button_style(true));
    const QColor rest = ui::theme_color(QStringLiteral("text_desc"));
    const QColor hover = ui::theme_color(QStringLiteral("text_main"));
    button->set_text_color(ui::StyledButton::State::Normal, rest);
    // The ▾ is disabled while unread text remains, so the disabled colour equals the resting one
    // and only the opacity changes when it is revealed.
    button->set_text_color(ui::StyledButton::State::Disabled, rest);
    button->set_text_color(ui::StyledButton::State::Hover, hover);
    button->set_text_color(ui::StyledButton::State::Pressed, hover);
    // Needs the card's column from the block above, so the card has to be built before the button.
    button->setParent(r.mobile_reading_card_vbox);
    r.mobile_reading_card_vbox->box()->addWidget(button);
    button->hide();
    connect(button, &QPushButton::clicked, this, &GameScreen::_on_mobile_event_continue_pressed);
    r.mobile_continue_button = button;
  }
}

// --- the phase pass ------------------------------------------------------------------

void GameScreen::_set_mobile_event_phase(const QString& phase) {
  // Only stores the phase and closes popovers; callers follow it with
  // _apply_mobile_event_phase_visibility to bring the widgets in line. Setting the phase already
  // in force does nothing, so a refresh within a phase leaves an open popover alone.
  if (mobile_event_phase == phase) return;
  mobile_event_phase = phase;
  // A popover opened in one phase cannot outlive it: reading takes every
  // press on the column before the popover's catcher would.
  _close_help_overlays();
}

// Shows or hides everything around the event column. The argument counts in portrait only: any
// other layout gets its bars and sections back whatever is passed, and the phone-only panel and
// tabs are hidden.
void GameScreen::_apply_mobile_immersive_event_reading(bool reading_on) {
  GameScene& s = scene_;
  const bool portrait = _is_mobile_portrait();
  QWidget* stats_section = s.stats_section;
  QWidget* attitudes_section = s.attitudes_section;
  if (!portrait) {
    s.top_bar->show();
    s.city_stats_bar->show();
    s.mobile_info_panel->hide();
    s.mobile_bottom_tabs->hide();
    if (stats_section) stats_section->show();
    if (attitudes_section) attitudes_section->show();
    s.event_date_label->hide();
    return;
  }
  s.top_bar->setVisible(!reading_on);
  s.city_stats_bar->setVisible(!reading_on);
  // The info panel also stays hidden outside reading while the "jushi" tab is current.
  s.mobile_info_panel->setVisible(!reading_on && current_left_tab != QLatin1String("jushi"));
  s.mobile_bottom_tabs->setVisible(!reading_on);
  for (const char* name : {"MobileBottomTopSpacer", "MobileBottomSpacer"})
    if (QWidget* spacer = s.main_vbox->findChild<QWidget*>(QString::fromLatin1(name))) spacer->setVisible(!reading_on);
  if (stats_section) stats_section->setVisible(!reading_on);
  if (attitudes_section) attitudes_section->setVisible(!reading_on);
  // The strip's wrapper goes with it: left standing, its margin and the
  // column's wide reading gap push the ▾ below the window.
  for (QWidget* column : {static_cast<QWidget*>(s.event_vbox), static_cast<QWidget*>(s.governance_vbox)})
    if (QWidget* margin = column->findChild<QWidget*>(QStringLiteral("MobileJushiStatsMargin"), Qt::FindDirectChildrenOnly))
      margin->setVisible(!reading_on);
  s.stage_label->hide();
  _sync_event_date_label_visibility();
  s.title_rule->setVisible(!reading_on);
  s.event_vbox->box()->setSpacing(reading_on ? C::MOBILE_EVENT_IMMERSIVE_TITLE_BODY_GAP : 14);
  s.event_title_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  set_expand_no_min_width(s.event_title_label);
  s.narrative_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Brings every widget of the event column in line with the stored phase. It takes one of three
// ways: the wide layout, which undoes all phone sizing; the governance overview, which needs only
// the surrounding bars; and the portrait event, split into reading and choice. It can be run
// repeatedly, since it derives everything from current state.
void GameScreen::_apply_mobile_event_phase_visibility() {
  GameScene& s = scene_;
  ReadingModeState& r = reading;
  const bool portrait = _is_mobile_portrait();
  // isHidden reports the panel's own flag, where isVisible would also be false when a parent is
  // hidden. The value is taken before the reading branch hides the panel further down.
  const bool result_shown = !s.result_panel->isHidden();
  ui::StyledButton* continue_btn = r.mobile_continue_button;
  QWidget* excerpt = r.mobile_choice_narrative_container;
  const bool excerpt_has_text = r.mobile_choice_narrative_label && !is_blank(r.mobile_choice_narrative_label->text());

  if (!portrait) {
    _apply_mobile_immersive_event_reading(false);
    if (continue_btn) continue_btn->hide();
    if (r.mobile_reading_card) {
      // The narrative label sits inside the card, so the card has to stay shown here or the wide
      // layout would lose its text.
      r.mobile_reading_card->show();
      r.mobile_reading_card->setMinimumSize(0, 0);
      r.mobile_reading_card->set_style_box(_make_mobile_reading_card_style(false, false));
    }
    if (r.mobile_narrative_scroll) {
      // Portrait sizing pins the area with setFixedHeight, which sets minimum and maximum
      // together. Both have to be released before fit mode can let the area grow with its text.
      r.mobile_narrative_scroll->setMinimumHeight(0);
      r.mobile_narrative_scroll->setMaximumHeight(QWIDGETSIZE_MAX);
      r.mobile_narrative_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      r.mobile_narrative_scroll->verticalScrollBar()->setValue(0);
      r.mobile_narrative_scroll->set_fit_content(true);
    }
    if (r.mobile_reading_card_vbox) r.mobile_reading_card_vbox->box()->setSpacing(0);
    if (r.mobile_narrative_text_margin) r.mobile_narrative_text_margin->set_margins(0, 0, 0, 0);
    set_margins_lr(s.center_margin, 28, 32);
    s.narrative_label->show();
    s.event_scroll->speaker_box->show();
    s.flavor_panel->setVisible(!is_blank(s.flavor_label->text()));
    s.focus_panel->hide();
    s.choices_container->setVisible(!result_shown);
    _update_choice_top_spacer();
    _update_dialogue_narrative_spacing();
    s.next_button->setVisible(result_shown);
    if (excerpt) excerpt->hide();
    _apply_game_background_mask();
    if (_is_native_mobile_landscape()) _apply_native_mobile_landscape_compact_layout();
    return;
  }

  // Governance mode with no card opened and no result showing. A negative index means no active
  // card. In this state there is no event to read, so the card, margins and choices are left as
  // they are.
  const bool overview = GameState::instance().is_governance_mode() && governance_active_card_index() < 0 && !result_shown;
  if (overview) {
    _apply_mobile_immersive_event_reading(false);
    if (continue_btn) continue_btn->hide();
    if (excerpt) excerpt->hide();
    _apply_game_background_mask();
    return;
  }

  const bool reading_on = mobile_event_phase == QLatin1String("reading");
  _apply_mobile_immersive_event_reading(reading_on);
  set_margins_lr(s.center_margin, reading_on ? C::MOBILE_EVENT_IMMERSIVE_SIDE_MARGIN : C::MOBILE_EVENT_READING_SIDE_MARGIN,
                 reading_on ? C::MOBILE_EVENT_IMMERSIVE_SIDE_MARGIN : C::MOBILE_EVENT_READING_SIDE_MARGIN);
  // A first centring from the sizes known so far. It is repeated after the text area is sized and
  // again in the delayed card sizing, when the new layout has settled.
  if (reading_on)
    _sync_mobile_immersive_reading_vertical_center();
  else
    set_margin_top(s.center_margin, 0);
  if (r.mobile_reading_card) {
    r.mobile_reading_card->set_style_box(_make_mobile_reading_card_style(true, reading_on));
    r.mobile_reading_card->setVisible(reading_on);
    if (reading_on) {
      // Drops the minimum left by an earlier, perhaps longer text, so that the card can shrink;
      // the call below sets a new one a frame later.
      r.mobile_reading_card->setMinimumSize(0, 0);
      _sync_mobile_reading_card_height();
    }
  }
  if (r.mobile_reading_card_vbox) {
    r.mobile_reading_card_vbox->box()->setAlignment(reading_on ? Qt::AlignTop : Qt::Alignment());
    r.mobile_reading_card_vbox->box()->setSpacing(reading_on ? int(C::MOBILE_EVENT_CONTINUE_GAP) : 0);
  }
  if (r.mobile_reading_button_spacer) {
    r.mobile_reading_button_spacer->hide();
    r.mobile_reading_button_spacer->setFixedSize(0, 0);
  }
  if (r.mobile_narrative_text_margin) {
    if (reading_on)
      r.mobile_narrative_text_margin->set_margins(C::MOBILE_EVENT_IMMERSIVE_TEXT_MARGIN, 0,
                                                  C::MOBILE_EVENT_IMMERSIVE_TEXT_MARGIN, 0);
    else
      r.mobile_narrative_text_margin->set_margins(0, 0, 34, 0);
  }
  if (reading_on) {
    // A provisional height for the frames before the delayed sizing arrives, so the text is not
    // drawn at the previous height.
    _sync_mobile_narrative_scroll_height();
    _sync_mobile_immersive_reading_vertical_center();
  }
  if (continue_btn) {
    continue_btn->setVisible(reading_on);
    if (reading_on) {
      continue_btn->setFixedHeight(int(C::MOBILE_EVENT_CONTINUE_BUTTON_HEIGHT));
      _update_mobile_continue_button_reveal();
    } else {
      // Undoes whatever _update_mobile_continue_button_reveal left behind: a ▾ that was faded and
      // disabled over unread text would otherwise keep that state after reading has ended.
      ui::LookEffect::of(continue_btn)->set_opacity(1.0);
      continue_btn->setAttribute(Qt::WA_TransparentForMouseEvents, false);
      continue_btn->setEnabled(true);
    }
  }
  // Hidden with the card, not on its own: an empty text area would drop the
  // offset the player had read to, and a return to reading shows it again.
  s.narrative_label->show();
  s.event_scroll->speaker_box->setVisible(!reading_on);
  s.flavor_panel->hide();
  s.focus_panel->hide();
  // Choices and result exclude each other, and reading excludes both.
  s.choices_container->setVisible(!reading_on && !result_shown);
  _update_choice_top_spacer();
  _update_dialogue_narrative_spacing();
  // The speaker's gap before the narrative follows the speaker box just set.
  _apply_mobile_dialogue_narrative_spacing(true);
  // Has to come before the next line, which reads the panel's flag again to decide about the next
  // button.
  if (reading_on) s.result_panel->hide();
  s.next_button->setVisible(!reading_on && !s.result_panel->isHidden());
  if (excerpt) excerpt->setVisible(!reading_on && excerpt_has_text);
  _apply_game_background_mask();
  // A narrow window draws the new phase's sizes at its width too.
  _apply_mobile_portrait_fit();
}

// --- sizing the card -------------------------------------------------------------------

void GameScreen::_schedule_mobile_reading_layout_sync() {
  // Two frames here and one more inside the sizing itself let the layout settle first. Phase and
  // layout are checked again on arrival, because the player may have moved on or the window turned
  // meanwhile.
  QPointer<GameScreen> self(this);
  ui::Frames::after_frames(this, 2, [self] {
    if (self && self->_is_mobile_portrait() && self->mobile_event_phase == QLatin1String("reading"))
      self->_sync_mobile_reading_card_height();
  });
}

// The sizing proper, always one frame later. Its steps feed each other: the title gives the text
// budget, the budget the text height, that the card's minimum height, and the centring reads this
// minimum. The guard repeats every condition, since anything may have changed during the wait,
// including the life of the screen.
void GameScreen::_sync_mobile_reading_card_height() {
  QPointer<GameScreen> self(this);
  ui::Frames::after_frames(this, 1, [self] {
    if (!self || !self->_is_mobile_portrait() || self->mobile_event_phase != QLatin1String("reading")) return;
    ReadingModeState& r = self->reading;
    GameScene& s = self->scene_;
    if (!r.mobile_reading_card || !s.event_scroll) return;
    const double title = content_height_of(s.event_scroll->title_group, s.event_vbox->width());
    const double budget = reading_layout::text_area_budget(self->_mobile_reading_available_height(), title);
    const double text_h = self->_sync_mobile_narrative_scroll_height(budget);
    // Rounded up, so that a fraction of a pixel is not cut from the text or the ▾. The minimum
    // height is also what the centring uses as the card's size, so it has to be set first.
    r.mobile_reading_card->setMinimumHeight(int(std::ceil(reading_layout::card_height(text_h))));
    self->_sync_mobile_immersive_reading_vertical_center();
    // Restores the place the player had read to, once per return. A scroll bar clamps values to
    // its range, so setting the offset before the text area had its height could lose part of it.
    if (r.restore_reading_scroll_offset && r.mobile_narrative_scroll) {
      r.restore_reading_scroll_offset = false;
      r.mobile_narrative_scroll->verticalScrollBar()->setValue(r.reading_scroll_offset);
    }
    self->_update_mobile_continue_button_reveal();
  });
}

// Height of the narrative at the width it really gets. With an area of 360 and side margins of 0
// and 34 the label is measured at 326; measuring at 360 would miss lines that wrap. A label
// without a height for width answers -1, and its size hint is used instead.
double GameScreen::_get_mobile_narrative_content_height() const {
  const ReadingModeState& r = reading;
  QLabel* label = scene_.narrative_label;
  if (!label || !r.mobile_narrative_text_margin) return 0.0;
  const QMargins m = r.mobile_narrative_text_margin->box()->contentsMargins();
  int area = r.mobile_narrative_scroll ? r.mobile_narrative_scroll->width() : 0;
  if (area <= 0) area = r.mobile_narrative_text_margin->width();
  const int label_width = std::max(1, area - m.left() - m.right());
  const double label_h = label->heightForWidth(label_width) > 0 ? label->heightForWidth(label_width) : label->sizeHint().height();
  const double margin_h = label_h + m.top() + m.bottom();
  return std::max(label_h, margin_h) + reading_layout::CONTENT_PAD;
}

// Gives the text area its height and scroll policy and returns the height before rounding, from
// which the caller works out the card.
double GameScreen::_sync_mobile_narrative_scroll_height(double max_scroll_height) {
  ReadingModeState& r = reading;
  ReadingNarrativeScroll* scroll = r.mobile_narrative_scroll;
  if (!scroll || !scene_.narrative_label) return 0.0;
  double budget = max_scroll_height;
  // Without a budget, the room is worked back from the card itself, by its minimum height or else
  // its current one, less the gap and the ▾. This is card_height in reverse, with the same floor
  // as text_area_budget.
  if (budget <= 0.0) {
    double card = r.mobile_reading_card ? r.mobile_reading_card->minimumHeight() : 0.0;
    if (card <= 0.0 && r.mobile_reading_card) card = r.mobile_reading_card->height();
    budget = std::max(reading_layout::MIN_TEXT_BUDGET,
                      card - C::MOBILE_EVENT_CONTINUE_GAP - C::MOBILE_EVENT_CONTINUE_BUTTON_HEIGHT);
  }
  const reading_layout::TextArea area = reading_layout::fit_text_area(_get_mobile_narrative_content_height(), budget);
  // Fit mode has to be off here, since its hints would ask for the full content height and work
  // against the height set next.
  scroll->set_fit_content(false);
  scroll->setFixedHeight(int(std::ceil(area.height)));
  scroll->setVerticalScrollBarPolicy(area.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  ui::ScrollbarTheme::apply_to(scroll);
  return area.height;
}

// Sets only the top margin of the centre column. It does nothing outside portrait reading, so a
// late call cannot push down the choice phase, whose top margin is 0.
void GameScreen::_sync_mobile_immersive_reading_vertical_center() {
  const ReadingModeState& r = reading;
  GameScene& s = scene_;
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("reading")) return;
  if (!s.event_scroll || !r.mobile_narrative_scroll || !s.event_scroll->title_group) return;
  const double title = content_height_of(s.event_scroll->title_group, s.event_vbox->width());
  // The minimum height comes first because it is already right when the actual height still
  // belongs to the last layout. The fallbacks serve the moments before the card has been sized.
  double card = r.mobile_reading_card ? r.mobile_reading_card->minimumHeight() : 0.0;
  if (card <= 0.0 && r.mobile_reading_card) card = r.mobile_reading_card->sizeHint().height();
  if (card <= 0.0) card = r.mobile_narrative_scroll->minimumHeight();
  if (card <= 0.0) card = r.mobile_narrative_scroll->sizeHint().height();
  set_margin_top(s.center_margin,
                 int(std::floor(reading_layout::centred_top_margin(_mobile_reading_available_height(), title, card))));
}

double GameScreen::_mobile_reading_available_height() const {
  // The column's room without the centring's own top margin, taken from the
  // centre column itself: the event column's height lags a frame behind a
  // new margin, and adding the new margin to the old height would move the
  // group up and down with every sizing.
  const scene::MarginBox* centre = scene_.center_margin;
  // Only the bottom margin is taken off. A centre column 700 high with 20 below gives 680,
  // whatever top margin the last centring set; a column without height falls back to the screen's
  // height.
  const int below = centre->box()->contentsMargins().bottom();
  return reading_layout::available_height(centre->height() > 0 ? double(centre->height() - below) : 0.0, height());
}

// Several resizes of the label in a row lead to a single sizing: the first sets the flag and
// queues the run, the others return until it has been carried out.
void GameScreen::_on_mobile_narrative_label_resized() {
  if (reading._mobile_reading_layout_resync_queued || !_is_mobile_event_reading_active()) return;
  reading._mobile_reading_layout_resync_queued = true;
  QPointer<GameScreen> self(this);
  FrameScheduler::defer(this, [self] {
    if (self) self->_run_mobile_reading_layout_resync();
  });
}

void GameScreen::_run_mobile_reading_layout_resync() {
  // Cleared before the phase check, so that leaving the reading phase in between cannot leave the
  // flag set and block every later run.
  reading._mobile_reading_layout_resync_queued = false;
  if (_is_mobile_event_reading_active()) _sync_mobile_reading_card_height();
}

// --- scroll state and the ▾ -------------------------------------------------------------

bool GameScreen::_mobile_narrative_has_scrollbar() const {
  const ReadingNarrativeScroll* scroll = reading.mobile_narrative_scroll;
  return scroll && scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
         scroll->verticalScrollBar()->maximum() > 0.5;
}

double GameScreen::_get_mobile_narrative_max_scroll() const {
  const ReadingNarrativeScroll* scroll = reading.mobile_narrative_scroll;
  if (!scroll) return 0.0;
  // A Qt scroll bar's maximum is already the content less the page.
  return std::max(0, scroll->verticalScrollBar()->maximum());
}

// Without a scroll area there is nothing left to read, so the answer is true. The tolerance
// accepts an offset that stops just short of the end.
bool GameScreen::_is_mobile_narrative_scrolled_to_bottom() const {
  const ReadingNarrativeScroll* scroll = reading.mobile_narrative_scroll;
  if (!scroll) return true;
  return scroll->verticalScrollBar()->value() >= _get_mobile_narrative_max_scroll() - reading_layout::BOTTOM_TOLERANCE;
}

void GameScreen::_on_mobile_narrative_scroll_value_changed(double value) {
  (void)value;
  _update_mobile_continue_button_reveal();
}

// The ▾ appears once the text fits or has been read to the end. It applies to portrait reading
// only; the choice phase resets the button itself.
void GameScreen::_update_mobile_continue_button_reveal() {
  ui::StyledButton* button = reading.mobile_continue_button;
  if (!button || !_is_mobile_event_reading_active()) return;
  const bool revealed = !_mobile_narrative_has_scrollbar() || _is_mobile_narrative_scrolled_to_bottom();
  // Hidden in place, so the card keeps its height.
  ui::LookEffect::of(button)->set_opacity(revealed ? 1.0 : 0.0);
  // Opacity alone would leave an unseen button that still takes presses. Made transparent, it lets
  // them through to the card below, and disabled it cannot be triggered by the keyboard either.
  button->setAttribute(Qt::WA_TransparentForMouseEvents, !revealed);
  button->setEnabled(revealed);
}

// --- moving between the phases -----------------------------------------------------------

void GameScreen::_suppress_mobile_event_reading_continue() {
  reading.mobile_event_reading_continue_suppress_until_ms =
      Platform::instance().ticks_msec() + C::MOBILE_EVENT_REOPEN_SUPPRESS_MS;
}

bool GameScreen::_should_suppress_mobile_event_reading_continue() const {
  return Platform::instance().ticks_msec() < reading.mobile_event_reading_continue_suppress_until_ms;
}

// Text that fits continues on a tap anywhere. Longer text ignores taps until it has been scrolled
// to the end, and even then a tap on the narrative itself does not count, so the end of a
// scrolling gesture there cannot turn the page.
void GameScreen::_try_continue_from_mobile_reading_tap(bool from_narrative_area) {
  if (_should_suppress_mobile_event_reading_continue()) return;
  if (_mobile_narrative_has_scrollbar()) {
    if (!_is_mobile_narrative_scrolled_to_bottom()) return;
    if (from_narrative_area) return;
  }
  _advance_mobile_event_to_choice();
}

void GameScreen::_on_mobile_event_continue_pressed() {
  // A press that the touch scrolling claims under the event scroll's key is dropped. The reopening
  // span is not consulted here: it holds back taps on the text, not the button.
  if (NativeMobileTouchScroll::should_suppress_press(this, QString::fromLatin1(EVENT_SCROLL_SUPPRESS_KEY))) return;
  _advance_mobile_event_to_choice();
}

void GameScreen::_advance_mobile_event_to_choice() {
  // Saved before the phase changes, while the card is still shown and its offset intact;
  // _return_to_mobile_event_reading asks for it back.
  if (reading.mobile_narrative_scroll) reading.reading_scroll_offset = reading.mobile_narrative_scroll->verticalScrollBar()->value();
  _set_mobile_event_phase(QStringLiteral("choice"));
  _apply_mobile_event_phase_visibility();
  ui::CardAnimations::play_control_enter(scene_.choices_container, 0.2, 16.0);
  QPointer<EventView> view(scene_.event_scroll);
  // Deferred so that it acts after the pending work of the phase change, which resizes the column.
  // The view is guarded because it may be gone by then.
  FrameScheduler::defer(this, [view] {
    if (view) view->verticalScrollBar()->setValue(0);
  });
  _apply_mobile_focus_outer_spacing(true);
}

// The way back from the choices. The suppress span and the restore flag are set before the phase
// pass, because that pass queues the sizing which consumes the flag.
void GameScreen::_return_to_mobile_event_reading() {
  _suppress_mobile_event_reading_continue();
  reading.restore_reading_scroll_offset = true;
  _set_mobile_event_phase(QStringLiteral("reading"));
  EventView* view = scene_.event_scroll;
  // Puts the outer column at its top now, and once more after pending work, in case the new layout
  // moves it. The narrative's own offset is separate and comes back through the sizing.
  view->verticalScrollBar()->setValue(0);
  QPointer<EventView> guarded(view);
  FrameScheduler::defer(this, [guarded] {
    if (guarded) guarded->verticalScrollBar()->setValue(0);
  });
  if (reading.mobile_choice_narrative_container) reading.mobile_choice_narrative_container->hide();
  _apply_mobile_event_phase_visibility();
  QPointer<GameScreen> self(this);
  ui::Frames::after_frames(this, 2, [self] {
    if (self) self->_finish_return_to_mobile_event_reading();
  });
}

void GameScreen::_finish_return_to_mobile_event_reading() {
  // Two frames have passed since the return, and the player may already have continued or the
  // layout changed.
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("reading")) return;
  EventView* view = scene_.event_scroll;
  view->verticalScrollBar()->setValue(0);
  QPointer<EventView> guarded(view);
  FrameScheduler::defer(this, [guarded] {
    if (guarded) guarded->verticalScrollBar()->setValue(0);
  });
  _sync_mobile_reading_card_height();
  _sync_mobile_immersive_reading_vertical_center();
}

void GameScreen::_prepare_act_transition_surface() {
  GameScene& s = scene_;
  // Hidden before the pass below, which takes a showing result as a reason to bring back the next
  // button in the wide layout.
  s.result_panel->hide();
  s.choices_container->hide();
  s.next_button->hide();
  _set_mobile_event_phase(QStringLiteral("reading"));
  s.event_scroll->hide();
  _apply_mobile_event_phase_visibility();
}

// Lets the event column narrow to the phone's width. With the horizontal bar off, a widget that
// insisted on a larger width could not be scrolled into view, so explicit minimum widths are
// cleared throughout.
void GameScreen::_apply_mobile_event_width_constraints() {
  GameScene& s = scene_;
  s.event_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QWidget* w : {static_cast<QWidget*>(s.event_vbox), static_cast<QWidget*>(s.choices_container),
                     static_cast<QWidget*>(s.city_stats_bar), static_cast<QWidget*>(s.city_stats_grid)})
    set_expand_no_min_width(w);
  if (QWidget* hbox = s.city_stats_grid ? s.city_stats_grid->parentWidget() : nullptr) {
    if (auto* box = qobject_cast<QBoxLayout*>(hbox->layout())) {
      // Stacks the contents of the row around the city figures instead of placing them side by
      // side, which would set a width larger than a narrow column.
      box->setDirection(QBoxLayout::TopToBottom);
      box->setAlignment(Qt::AlignHCenter);
    }
    set_expand_no_min_width(hbox);
  }
  for (QWidget* w : {static_cast<QWidget*>(s.stage_label), static_cast<QWidget*>(s.event_date_label),
                     static_cast<QWidget*>(s.event_title_label), static_cast<QWidget*>(s.title_rule),
                     static_cast<QWidget*>(s.speaker_bubble), static_cast<QWidget*>(s.speaker_name),
                     static_cast<QWidget*>(s.speaker_role), static_cast<QWidget*>(s.speaker_faction),
                     static_cast<QWidget*>(s.speaker_line), static_cast<QWidget*>(s.narrative_label),
                     static_cast<QWidget*>(s.flavor_panel), static_cast<QWidget*>(s.flavor_label),
                     static_cast<QWidget*>(s.focus_panel), static_cast<QWidget*>(s.focus_label),
                     static_cast<QWidget*>(s.result_panel)})
    set_expand_no_min_width(w);
  // children() also lists the layout and other plain objects, so the type is checked before the
  // cast.
  for (QObject* child : s.choices_container->children())
    if (child->isWidgetType()) set_expand_no_min_width(static_cast<QWidget*>(child));
}

void GameScreen::_apply_mobile_governance_width_constraints() {
  GameScene& s = scene_;
  s.governance_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QWidget* w : {static_cast<QWidget*>(s.governance_vbox), static_cast<QWidget*>(s.month_cards_container),
                     static_cast<QWidget*>(s.city_stats_bar), static_cast<QWidget*>(s.city_stats_grid),
                     static_cast<QWidget*>(s.action_points_row)})
    set_expand_no_min_width(w);
  // Each card keeps the size it was given, centred in its place.
  for (QObject* child : s.month_cards_container->children())
    if (child->isWidgetType()) static_cast<QWidget*>(child)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// --- the backdrop ---------------------------------------------------------------------------

bool GameScreen::_is_mobile_governance_overview_active() const {
  static const QStringList tabs = {QStringLiteral("jushi"), QStringLiteral("dangan"), QStringLiteral("daoju")};
  return _is_mobile_portrait() && GameState::instance().is_governance_mode() && tabs.contains(current_left_tab) &&
         governance_active_card_index() < 0;
}

// Works the whole backdrop out from the current phase, tab and layout, keeping nothing between
// calls. It therefore has to run after each change of these, which is why every way through the
// phase pass ends up calling it.
void GameScreen::_apply_game_background_mask() {
  const background_mask::Treatment treatment = background_mask::treatment_for(
      _is_mobile_event_reading_active(), _is_mobile_governance_overview_active(), _is_mobile_portrait());
  if (scene_.game_overlay) background_mask::set_gradient(scene_.game_overlay, background_mask::stops(treatment));
  _apply_mobile_governance_background_mask();
  _apply_mobile_event_reading_mask();
  _apply_mobile_event_background_alpha();
}

// This mask is hidden in every state; the overview's look comes from the gradient chosen in
// _apply_game_background_mask.
void GameScreen::_apply_mobile_governance_background_mask() {
  scene::ColorRect* mask = scene_.mobile_governance_background_mask;
  if (!mask) return;
  mask->set_color(QColor::fromRgbF(0, 0, 0, 0.5f));
  mask->hide();
}

void GameScreen::_apply_mobile_event_reading_mask() {
  scene::ColorRect* mask = scene_.mobile_event_reading_mask;
  if (!mask) return;
  mask->set_color(MOBILE_EVENT_READING_MASK_COLOR);
  mask->setVisible(_is_mobile_event_reading_active());
}

// Only reading has an opacity of its own here; the overview and the wide layout share the other
// value.
void GameScreen::_apply_mobile_event_background_alpha() {
  if (!scene_.game_background) return;
  ui::LookEffect::of(scene_.game_background)
      ->set_opacity(background_mask::backdrop_opacity(_is_mobile_event_reading_active() ? background_mask::Treatment::Reading
                                                                                         : background_mask::Treatment::Other));
}

// --- the help popover --------------------------------------------------------------------------

void GameScreen::_show_help_overlay(QWidget* target_btn, const QString& title_text, const QString& desc_text) {
  _close_help_overlays();
  new HelpPopover(this, target_btn, title_text, desc_text, _is_mobile_portrait());
}

// Searches direct children only. findChildren returns a list of its own, so a popover leaving the
// screen on close does not disturb the loop.
void GameScreen::_close_help_overlays() {
  for (HelpPopover* popover :
       findChildren<HelpPopover*>(QString::fromLatin1(HelpPopover::NAME), Qt::FindDirectChildrenOnly))
    popover->close();
}
