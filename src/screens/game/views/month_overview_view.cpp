/*
 * Builds a scrolling column with the city block, a notice line, the action points pill and a
 * wrapping row of month cards, then keeps the pill level with the first card. The constructor
 * makes the fixed nodes; set_hand and set_action_points fill them and can be called again whenever
 * the data changes. An event filter on the first card slot and the points row repeats the last
 * alignment, and the same filter on the card buttons turns drags into scrolling. The stored
 * alignment arguments and the aligning_ flag link these two paths, so nothing is realigned until
 * sync_action_points_card_alignment has run once.
 */
#include "screens/game/views/month_overview_view.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/month_card.h"
#include "ui/font_loader.h"
#include "ui/grain_texture.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"

namespace {

// Changes only the WindowText role, which QLabel draws plain text with, and leaves the rest of the
// label's palette as it was.
void set_label_color(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

// Keeps a backdrop over the whole of the widget it watches.
class FollowSize : public QObject {
 public:
  // The filter is a child of the backdrop and so dies with it. The backdrop has to be a direct
  // child of the watched widget, because it is given that widget's own rect().
  FollowSize(QWidget* backdrop, QWidget* watched) : QObject(backdrop), backdrop_(backdrop) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // Reacts to later resizes only, so whoever installs it must set the first geometry.
    if (e->type() == QEvent::Resize) backdrop_->setGeometry(static_cast<QWidget*>(o)->rect());
    return false;
  }

 private:
  QWidget* backdrop_;
};

}  // namespace

MonthOverviewView::MonthOverviewView(QWidget* parent) : scene::ScrollBox(parent) {
  governance_vbox = scene::make<scene::VBox>(this, "GovernanceVBox");
  governance_vbox->box()->setSpacing(14);
  governance_stage_label = scene::label(governance_vbox, "GovernanceStage");
  governance_turn_label = scene::label(governance_vbox, "GovernanceTurn");
  // Both stay hidden: the month and the points read in the pill.
  governance_stage_label->hide();
  governance_turn_label->hide();
  city_stats_bar = scene::make<CityPanelView>(governance_vbox, "CityStatsBar");
  // Above the points row, which stays directly above the cards.
  month_notice_label = scene::label(governance_vbox, "MonthStallNotice", true);
  month_notice_label->setAlignment(Qt::AlignCenter);
  month_notice_label->hide();
  action_points_row = scene::make<scene::HBox>(governance_vbox, "ActionPointsRow");
  action_points_label = scene::label(action_points_row, "ActionPointsLabel");
  // The caption is drawn by ActionPointsText inside the pill instead.
  action_points_label->hide();
  action_points_value = scene::label(action_points_row, "ActionPointsValue");
  month_cards_container = scene::make<scene::FlowBox>(governance_vbox, "MonthCardsContainer");
  // The stretch takes up spare height, so a short column stays packed at the top instead of
  // spreading its rows.
  governance_vbox->box()->addStretch(1);
}

const QString& MonthOverviewView::DRAG_SUPPRESS_META() {
  static const QString name = QStringLiteral("governance_scroll_touch_drag_suppress_until_ms");
  return name;
}

// Serves three kinds of watched objects: the points row and the first slot for alignment, and
// every card button of the hand for drags. Alignment never consumes the event; a forwarded drag
// does.
bool MonthOverviewView::eventFilter(QObject* watched, QEvent* event) {
  // The cards settle after the overview is built (a wrap, the phone's font
  // scale): the pill follows the first card wherever it ends up.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && aligned_once_ && !aligning_ &&
      (watched == action_points_row || (!slots_.isEmpty() && watched == slots_.first())))
    sync_action_points_card_alignment(align_phone_portrait_, align_card_size_);
  if (qobject_cast<MonthCardButton*>(watched) &&
      ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, this, suppress_owner_, DRAG_SUPPRESS_META())) {
    // The button has already seen the press. Cancelling it and swallowing the event keeps the end
    // of a scroll from counting as a click on the card.
    ui::NativeMobileTouchScroll::cancel_press(watched);
    return true;
  }
  return scene::ScrollBox::eventFilter(watched, event);
}

const QImage& MonthOverviewView::grain_texture() {
  // Built once and kept in the member; the returned reference lives as long as this view.
  if (city_panel_grain_texture.isNull()) city_panel_grain_texture = ui::GrainTexture::build_city_panel_texture();
  return city_panel_grain_texture;
}

QList<MonthCardSlot*> MonthOverviewView::card_slots() const {
  QList<MonthCardSlot*> out;
  // The entries are guarded pointers, so a slot destroyed elsewhere is skipped. A position in the
  // returned list can then differ from the slot's index().
  for (const QPointer<MonthCardSlot>& s : slots_)
    if (s) out << s;
  return out;
}

QList<ui::StyledButton*> MonthOverviewView::card_buttons() const {
  QList<ui::StyledButton*> out;
  for (MonthCardSlot* s : card_slots()) out << s->button();
  return out;
}

// Rebuilds the whole hand instead of updating cards in place, so pointers from an earlier
// card_slots() or card_buttons() must not be kept across this call.
void MonthOverviewView::set_hand(const present::MonthHand& hand, const GameState& state, const HandLayout& layout) {
  ui::FlowLayout* flow = month_cards_container->flow();
  // Out of the layout and the name lookups at once; freed at the end of the frame.
  for (const QPointer<MonthCardSlot>& s : slots_) {
    if (!s) continue;
    flow->removeWidget(s);
    s->setObjectName(QString());
    s->hide();
    // Deletion waits for the event loop, so a slot whose own pressed signal led to this call is
    // still alive when that signal returns.
    s->deleteLater();
  }
  // Cleared before the new slots exist, so events from the old first card no longer match in
  // eventFilter.
  slots_.clear();
  if (layout.phone_portrait) {
    flow->set_centred(false);
    flow->set_h_spacing(6);
    flow->set_v_spacing(12);
  } else {
    flow->set_centred(true);
    // native_landscape only matters when phone_portrait is false; upright wins if both are set.
    flow->set_h_spacing(layout.native_landscape ? 9 : 12);
    flow->set_v_spacing(layout.native_landscape ? 12 : 16);
  }
  month_cards_container->setMinimumWidth(0);
  month_cards_container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const QImage& grain = grain_texture();
  for (const present::MonthCardFace& face : hand.faces) {
    auto* slot = new MonthCardSlot(face, state, layout.phone_portrait, layout.card_size, grain, month_cards_container);
    flow->addWidget(slot);
    connect(slot, &MonthCardSlot::pressed, this, &MonthOverviewView::card_pressed);
    // Routes the button's events through eventFilter, where a drag is told from a press.
    slot->button()->installEventFilter(this);
    slot->show();  // a layout shows a late child only once events run
    slots_ << slot;
  }
  // One watched slot is enough, since the pill lines up with the first card alone. An empty hand
  // installs nothing.
  if (!slots_.isEmpty()) slots_.first()->installEventFilter(this);
}

// Each node is created only if it is missing, so repeated calls are harmless. The order of the
// checks sets the order on screen: turn, separator, text, dots.
void MonthOverviewView::ensure_action_points_content_nodes() {
  if (!action_points_content_box) {
    action_points_content_box = new scene::HBox(action_points_value);
    action_points_content_box->setObjectName(QStringLiteral("ActionPointsContent"));
    action_points_content_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* host = new QVBoxLayout(action_points_value);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(action_points_content_box);
  }
  QHBoxLayout* box = action_points_content_box->box();
  box->setAlignment(Qt::AlignCenter);
  const auto make_label = [this](const char* name) {
    auto* l = new QLabel(action_points_content_box);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
  };
  if (!action_points_turn_label) box->addWidget(action_points_turn_label = make_label("ActionPointsTurn"));
  if (!action_points_separator) {
    action_points_separator = new scene::ColorRect(action_points_content_box, ui::rgba(0.72, 0.6, 0.36, 0.38));
    action_points_separator->setObjectName(QStringLiteral("ActionPointsSeparator"));
    action_points_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(action_points_separator, 0, Qt::AlignVCenter);
  }
  if (!action_points_text_label) box->addWidget(action_points_text_label = make_label("ActionPointsText"));
  if (!action_points_dots_label) box->addWidget(action_points_dots_label = make_label("ActionPointsDots"));
}

void MonthOverviewView::set_action_points(const present::ActionPointsPill& pill, bool phone_portrait,
                                          bool native_landscape) {
  if (!action_points_value) return;
  // The label serves as a frame for its child widgets; text of its own would be painted beneath
  // them.
  action_points_value->setText(QString());
  action_points_value->setAutoFillBackground(false);
  action_points_value->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  // Has to come before the styling below, which uses the content labels without checking them for
  // null.
  ensure_action_points_content_nodes();
  // The pill's dark rounded box sits on the label's own paint; a panel behind
  // the content gives it without a style sheet.
  if (!action_points_value->findChild<ui::StyledPanel*>(QStringLiteral("ActionPointsPillBox"),
                                                        Qt::FindDirectChildrenOnly)) {
    auto* bg = new ui::StyledPanel(
        ui::StyleBox::flat(ui::rgba(0.1, 0.075, 0.055, 0.92)).with_radius(18).with_content(0, 6, 0, 6),
        action_points_value);
    bg->setObjectName(QStringLiteral("ActionPointsPillBox"));
    bg->set_mouse_passthrough(true);
    // The box is created after the content, so it would cover the labels if it were not lowered.
    bg->lower();
    // The box is in no layout, so this filter is what makes it follow the pill's size. The box
    // owns it.
    new FollowSize(bg, action_points_value);
  }
  auto* bg = action_points_value->findChild<ui::StyledPanel*>(QStringLiteral("ActionPointsPillBox"),
                                                              Qt::FindDirectChildrenOnly);
  // Upright the pill is at least 520 by 72 px; in the other modes it is at least 304 px wide with
  // no minimum height.
  const int width = phone_portrait ? 520 : 304;
  action_points_value->setMinimumSize(width, phone_portrait ? 72 : 0);
  action_points_value->setContentsMargins(0, 6, 0, 6);
  const int sep = phone_portrait ? 24 : (native_landscape ? 21 : 18);
  const int text_size = phone_portrait ? 36 : (native_landscape ? 18 : 16);
  const int dots_size = phone_portrait ? 38 : (native_landscape ? 23 : 17);
  const QSize sep_size = phone_portrait ? QSize(1, 26) : (native_landscape ? QSize(1, 19) : QSize(1, 16));
  action_points_content_box->box()->setSpacing(sep);
  const QColor main = ui::theme_color(QStringLiteral("text_main"));
  for (QLabel* l : {action_points_turn_label, action_points_text_label}) {
    l->setFont(ui::FontLoader::body(text_size));
    set_label_color(l, main);
  }
  action_points_turn_label->setText(pill.turn);
  action_points_text_label->setText(pill.caption);
  action_points_dots_label->setFont(ui::FontLoader::body(dots_size));
  set_label_color(action_points_dots_label, ui::rgba(0.92, 0.76, 0.38, 1.0));
  action_points_dots_label->setText(pill.dots);
  action_points_separator->setFixedSize(sep_size);
  if (bg) {
    // Covers the size the label has now, since no resize event needs to follow this call.
    bg->setGeometry(action_points_value->rect());
    bg->lower();
  }
}

void MonthOverviewView::ensure_desktop_action_points_left_spacer() {
  if (desktop_action_points_left_spacer) return;
  desktop_action_points_left_spacer = new QWidget(action_points_row);
  desktop_action_points_left_spacer->setObjectName(QStringLiteral("DesktopActionPointsLeftSpacer"));
  desktop_action_points_left_spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  QHBoxLayout* row = action_points_row->box();
  // Inserted at the pill's own index, which puts the spacer directly before it; its width is what
  // pushes the pill to the right.
  row->insertWidget(row->indexOf(action_points_value), desktop_action_points_left_spacer);
}

// Remembers its arguments, then sets the spacer either from the measured place of the first card
// or, before the cards are laid out, from an estimate.
void MonthOverviewView::sync_action_points_card_alignment(bool phone_portrait, const QSize& card_size) {
  if (!action_points_row || !month_cards_container) return;
  if (!aligned_once_) action_points_row->installEventFilter(this);
  aligned_once_ = true;
  align_phone_portrait_ = phone_portrait;
  align_card_size_ = card_size;
  // Stays set until the function returns by any path, so a Move or Resize delivered during the
  // work does not start another alignment from eventFilter.
  const QScopedValueRollback<bool> busy(aligning_, true);
  ensure_desktop_action_points_left_spacer();
  QHBoxLayout* row = action_points_row->box();
  row->setAlignment(Qt::AlignLeft);
  if (phone_portrait) {
    desktop_action_points_left_spacer->hide();
    desktop_action_points_left_spacer->setFixedWidth(0);
    return;
  }
  int width = 0;
  const QList<MonthCardSlot*> slot_list = card_slots();
  if (!slot_list.isEmpty() && slot_list.first()->width() > 0 && slot_list.first()->isVisible() &&
      month_cards_container->width() > 1) {
    const int first_x = slot_list.first()->mapTo(this, QPoint(0, 0)).x();
    const int row_x = action_points_row->mapTo(this, QPoint(0, 0)).x();
    // Both positions are taken relative to this view, so the scroll offset cancels out. The row
    // adds its spacing after the spacer, hence the subtraction: a card at 60, a row at 20 and a
    // spacing of 10 give 30.
    width = std::max(0, first_x - row_x - row->spacing());
  } else {
    // Estimates the left edge of one centred line of cards, assuming five when the hand is empty.
    // Five cards of 180 with gaps of 12 take 948; in 1200 px that leaves (1200 - 948) / 2 = 126.
    // Cards wider than the space give 0.
    const int count = slot_list.isEmpty() ? 5 : int(slot_list.size());
    int gap = month_cards_container->flow()->h_spacing();
    if (gap <= 0) gap = 12;
    const int total = card_size.width() * count + gap * (count - 1);
    int available = month_cards_container->width();
    // A width of 1 or less means the container has not been laid out yet, so the column's width
    // stands in.
    if (available <= 1) available = governance_vbox->width();
    width = std::max(0, (available - total) / 2);
  }
  desktop_action_points_left_spacer->setFixedWidth(width);
  desktop_action_points_left_spacer->show();
}

void MonthOverviewView::set_notice(const QString& text, bool phone_portrait) {
  month_notice_label->setText(text);
  month_notice_label->setFont(ui::FontLoader::body(phone_portrait ? 30 : 13));
  set_label_color(month_notice_label, ui::theme_color(QStringLiteral("text_sub")));
  // A hidden label takes no room in the column, so an empty notice leaves no gap above the points
  // row.
  month_notice_label->setVisible(!text.isEmpty());
}
