// The governance step: the month overview with its hand of cards, a card
// press and its execution, the effects toast, the merit line and the
// action-points pill. The turn decides what is shown and what a press does;
// this draws it.

#include <QCborArray>
#include <QHBoxLayout>
#include <QLabel>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <cstdio>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/merit_presenter.h"
#include "screens/game/present/month_card_presenter.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "screens/game/views/month_card.h"
#include "screens/game/views/month_overview_view.h"
#include "ui/anim.h"
#include "ui/card_animations.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/look_effect.h"
#include "ui/meta.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"

namespace {


// Converted to UTF-8 so that Chinese card titles survive the trip to stdout. The temporary byte
// array lives until the end of the statement, which is long enough for fputs to read its pointer.
// The flush puts each line out at once, so the trace is complete up to the moment of a crash.
void print_line(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

QColor qcolor(const ThemeColor& c) { return ui::rgba(c.r, c.g, c.b, c.a); }

// A slot without the mark reads as false, so cards that were never pressed count as idle, and an
// empty list gives false.
bool any_press_animating(const QList<MonthCardSlot*>& slot_list) {
  for (MonthCardSlot* s : slot_list)
    if (ui::meta::get(s, QStringLiteral("press_animating"), false).toBool()) return true;
  return false;
}

}  // namespace

// --- the overview ----------------------------------------------------------------------

void GameScreen::_show_governance_overview(bool play_deal_animation) {
  // The wish travels in a member because _show_step may pass through other steps before it reaches
  // a hand. _draw_hand uses it up; if the step leads elsewhere, it waits for the next hand drawn.
  next_hand_deal_ = play_deal_animation;
  _show_step(flow_->show());
}

// Called by _show_step just before it asks the turn for the next step. The text is kept in a
// member so that redraws of the same hand still show it, until _execute_month_card clears it after
// an accepted press. If two months close in a row, the later text replaces the earlier. The three
// strings go in through one arg call, so a percent sign in the reason is not taken for a
// placeholder.
void GameScreen::_note_month_closed(const TurnStep& step) {
  // Said on the next month's overview: which month closed, and why.
  month_stall_notice_ = QStringLiteral("%1 · %2：%3")
                            .arg(present::format_zl_year_for_ui(step.stall.year), present::month_name(step.stall.month),
                                 step.stall.reason);
}

void GameScreen::_draw_hand(const TurnStep& step) {
  GameState& state = GameState::instance();
  // The wish holds for one hand: it is read and set back to true at once, so later hands deal
  // again unless _show_governance_overview(false) asks otherwise.
  const bool deal = next_hand_deal_;
  next_hand_deal_ = true;
  const bool portrait = _is_mobile_portrait();
  const bool native_landscape = _is_native_mobile_landscape();
  const QSize card_size = _hand_card_size();
  MonthOverviewView* overview = scene_.governance_scroll;
  // The screen is named as owner because _on_month_card_pressed looks for the drag mark on the
  // screen, not on the overview.
  overview->set_drag_suppress_owner(this);

  // Comes before the overview is made visible, so the city block already stands in its column when
  // the player sees it.
  _place_city_stats_bar_for_overview();
  _show_event_view(false);
  // The backdrop's shade at full strength for the overview too.
  if (ui::LookEffect* shade = ui::LookEffect::find(scene_.game_overlay); shade && shade->opacity() < 1.0)
    ui::anim::tween(shade, "opacity", 1.0, 0.4)->start(QAbstractAnimation::DeleteWhenStopped);
  FrameScheduler::defer(overview, [overview] { overview->verticalScrollBar()->setValue(0); });
  // The overview's chrome and backdrop, whatever phase the last event left.
  _apply_mobile_immersive_event_reading(false);
  _apply_game_background_mask();
  if (portrait) {
    // Read, changed and written back, so that the bottom margin keeps the value it had.
    QMargins m = scene_.center_margin->box()->contentsMargins();
    m.setLeft(ui::LayoutMode::MOBILE_CONTENT_SIDE_MARGIN);
    m.setRight(ui::LayoutMode::MOBILE_CONTENT_SIDE_MARGIN);
    m.setTop(0);
    scene_.center_margin->box()->setContentsMargins(m);
    _apply_mobile_governance_width_constraints();
  }
  scene_.governance_stage_label->hide();
  scene_.governance_turn_label->hide();
  scene_.governance_turn_label->setText(state.get_governance_turn_label());

  // The city statistics stack in phone portrait, run along a row elsewhere.
  CityPanelView* bar = scene_.city_stats_bar;
  bar->city_stats_hbox->box()->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  bar->city_stats_hbox->box()->setAlignment(portrait ? Qt::AlignHCenter : Qt::AlignLeft);

  // The attitudes card follows the city block in the overview's column.
  if (portrait) _apply_mobile_jushi_stats_layout();
  overview->set_action_points(present::build_action_points_pill(state), portrait, native_landscape);
  _refresh_city_stats_bar();

  // A stall that could not close (the fork month) says so on its own hand.
  QString notice = month_stall_notice_;
  // The note about a closed month goes first. The stall's own text fills just the local copy, so
  // it is not carried over to later hands the way month_stall_notice_ is. With neither, an empty
  // notice is passed on.
  if (notice.isEmpty() && step.stall.found && !step.stall.closed)
    notice = QStringLiteral("%1 · %2：%3")
                 .arg(present::format_zl_year_for_ui(step.stall.year), present::month_name(step.stall.month),
                      step.stall.reason);
  overview->set_notice(notice, portrait);

  MonthOverviewView::HandLayout layout;
  layout.phone_portrait = portrait;
  layout.native_landscape = native_landscape;
  layout.card_size = card_size;
  overview->set_hand(present::build_month_hand(state, step.hand, step.lock_reasons, portrait), state, layout);

  // Three things must hold: the caller did not ask for a quiet redraw, the turn says the cards are
  // new, and there are cards to move. A redraw of the same hand therefore does not shuffle again.
  // It comes after set_hand because it plays on the cards placed there.
  if (deal && step.new_deal && !overview->card_slots().isEmpty())
    ui::CardAnimations::play_shuffle_deal(scene_.month_cards_container);
  // Aligned now and again by the overview itself whenever the cards settle.
  overview->sync_action_points_card_alignment(portrait, card_size);
  // The new faces take the native phone's font scale once they stand.
  FrameScheduler::defer(this, [this] { _apply_native_mobile_font_scale(); });
}

// --- the city block ------------------------------------------------------------------

void GameScreen::_place_city_stats_bar_for_overview() {
  CityPanelView* bar = scene_.city_stats_bar;
  QVBoxLayout* column = scene_.governance_vbox->box();
  if (bar->parentWidget() != scene_.governance_vbox) {
    // Taken out of the old column's layout before the move, so that layout no longer counts it.
    if (QWidget* old = bar->parentWidget())
      if (old->layout()) old->layout()->removeWidget(bar);
    bar->setParent(scene_.governance_vbox);
  } else {
    // Already in the right column, yet taken out first, so that index 2 below is counted without
    // the block itself and repeated calls leave it in the same place.
    column->removeWidget(bar);
  }
  column->insertWidget(2, bar);
  // Qt hides a widget when its parent changes, so it has to be shown again after the move.
  bar->show();
  _refresh_city_stats_bar();
}

void GameScreen::_place_city_stats_bar_for_event() {
  CityPanelView* bar = scene_.city_stats_bar;
  // Unlike the overview's version, this leaves the block where it is when it already stands in the
  // event column, and just refreshes it.
  if (bar->parentWidget() != scene_.event_vbox) {
    if (QWidget* old = bar->parentWidget())
      if (old->layout()) old->layout()->removeWidget(bar);
    bar->setParent(scene_.event_vbox);
    scene_.event_vbox->box()->insertWidget(1, bar);
    bar->show();
  }
  _refresh_city_stats_bar();
}

void GameScreen::_refresh_city_stats_bar() {
  CityPanelView* bar = scene_.city_stats_bar;
  // The block's parent is the sole record of which view it is in, so a refresh has to come after
  // the move, as both placing methods do it.
  const bool in_overview = bar->parentWidget() == scene_.governance_vbox;
  const bool portrait = _is_mobile_portrait();
  bar->refresh_bar_style(in_overview, portrait, _is_native_mobile_landscape(), _get_month_card_size().toSize(),
                         scene_.governance_scroll->grain_texture());
  bar->fit_overview_width(_desktop_center_content_width());
  // The cast gives null when the parent's layout is missing or of another kind, and the alignment
  // is then left alone. An empty alignment clears an earlier centring, so the block fills the
  // column's width again in portrait and in the event view.
  if (QVBoxLayout* column = qobject_cast<QVBoxLayout*>(bar->parentWidget()->layout()))
    column->setAlignment(bar, in_overview && !portrait ? Qt::AlignHCenter : Qt::Alignment());
  _populate_city_stats();
  // A refresh runs many times over the block's life. The property on the block lets the connection
  // be made once; without it, one press would open the help as many times as there had been
  // refreshes.
  if (!bar->property("merit_help_connected").toBool()) {
    bar->setProperty("merit_help_connected", true);
    connect(bar, &CityPanelView::merit_help_pressed, this, &GameScreen::_show_merit_help);
  }
}

void GameScreen::_apply_shell_grain_layers() {
  // Painted under the panels' children from the one shared tile; a second
  // call only changes the opacity.
  const QImage& grain = scene_.governance_scroll->grain_texture();
  // Works on a copy of the panel's style and sets it back whole, so border, fill and the rest stay
  // as they were. The opacity is also noted on the panel under the layer's name, for example
  // TopBarGrainLayer_alpha with 0.22.
  const auto lay = [&grain](ui::StyledPanel* panel, const char* layer, double alpha) {
    if (!panel) return;
    ui::StyleBox box = panel->style_box();
    box.texture = grain;
    box.texture_opacity = alpha;
    panel->set_style_box(box);
    ui::meta::set(panel, QString::fromLatin1(layer) + QStringLiteral("_alpha"), alpha);
  };
  lay(scene_.top_bar, "TopBarGrainLayer", 0.22);
  lay(scene_.left_panel, "LeftPanelGrainLayer", 0.3);
}

QString GameScreen::_build_governance_merit_help_text() const {
  return present::build_governance_merit_help_text(GameState::instance());
}

void GameScreen::_show_merit_help(QWidget* anchor) {
  // Built at the moment of the press: the months left change.
  _show_help_overlay(anchor, present::governance_merit_help_title(), _build_governance_merit_help_text());
}

// --- a card press ------------------------------------------------------------------------

void GameScreen::_on_month_card_pressed(int index) {
  // A finger that scrolled the hand may lift over a card; the mark left by the drag keeps that
  // from counting as a press.
  if (ui::NativeMobileTouchScroll::should_suppress_press(this, MonthOverviewView::DRAG_SUPPRESS_META())) return;
  const QList<MonthCardSlot*> slot_list = scene_.governance_scroll->card_slots();
  // The list is read afresh at the press, so an index from a longer, earlier hand ends here.
  if (index < 0 || index >= slot_list.size()) return;
  MonthCardSlot* slot = slot_list.at(index);
  if (ui::meta::get(slot, QStringLiteral("disabled"), false).toBool()) return;
  // One press at a time: while any card turns, the others wait too.
  if (any_press_animating(slot_list)) return;
  // Remembers which hand was pressed. If the hand was number 7 and a new one numbered 8 is shown
  // before the card has turned, the numbers differ and the press is dropped, so it cannot play
  // whichever card now has that index.
  const quint64 hand = flow_->shown().generation;
  QPointer<GameScreen> self(this);
  ui::CardAnimations::play_month_card_press(slot, [self, index, hand] {
    // The hand may have been redrawn or left while the card turned.
    if (!self || !self->flow_->shown().is(TurnStep::Kind::Hand) || self->flow_->shown().generation != hand) return;
    self->_execute_month_card(index);
  });
}

void GameScreen::_execute_month_card(int card_index) {
  GameState& state = GameState::instance();
  print_line(QStringLiteral("[Debug] _execute_month_card index: %1").arg(card_index));
  print_line(QStringLiteral("[Debug] current cards size: %1").arg(state.month_cards.size()));
  for (qsizetype i = 0; i < state.month_cards.size(); ++i) {
    const QCborMap c = state.month_cards.at(i).toMap();
    print_line(QStringLiteral("  - [%1] type: %2, id: %3, title: %4")
                   .arg(i)
                   .arg(rec::str(c, QStringLiteral("type")), rec::str(c, QStringLiteral("id")),
                        rec::str(c, QStringLiteral("title"))));
  }
  // Reading the generation again gives the number just compared in _on_month_card_pressed, since
  // that check and this call run without a pause between them. A refused press leaves the screen
  // and the notice untouched.
  const TurnStep step = flow_->press_card(card_index, flow_->shown().generation);
  if (step.is(TurnStep::Kind::Refused)) {
    print_line(QStringLiteral("[Debug] execute_month_card payload is empty!"));
    return;
  }
  // Cleared before the step is shown, not after: the step may itself close a month, and clearing
  // later would wipe the new notice.
  month_stall_notice_.clear();
  _show_step(step);
}

void GameScreen::_draw_toast(const TurnStep& step) {
  // The card is done: the overview again, without the deal (a new month,
  // or a relocation, deals its own later), then the toast over it.
  _show_governance_overview(false);
  // Drawing the overview asks the turn for its next step, which may be the end of the game; no
  // toast is then laid over it.
  if (flow_->ended()) return;
  GameState& state = GameState::instance();
  // The card has already taken effect in the state, so the old rank has to come with the step to
  // be compared.
  if (state.rank_index != step.rank_before) _show_rank_up_toast(state.get_rank_title());
  if (!step.toast.effects.isEmpty()) _show_effects_toast(step.toast.effects);
}

// The toast is a child of the screen outside its layouts, placed by hand, and it removes itself
// once it has faded. Effects that yield no entries show nothing.
void GameScreen::_show_effects_toast(const QCborMap& effects) {
  const GameState& state = GameState::instance();
  const QList<present::ToastEntry> entries = present::build_effects_toast(state, effects);
  if (entries.isEmpty()) return;
  const bool portrait = _is_mobile_portrait();
  ui::StyleBox box = ui::StyleBox::flat(ui::theme_color(QStringLiteral("bg_popup")));
  box.with_border(1, ui::LayoutMode::DIANSHI_MODAL_BORDER()).with_radius(portrait ? 6 : 2);
  box.with_content(portrait ? 44 : 20, portrait ? 26 : 12, portrait ? 44 : 20, portrait ? 26 : 12);
  box.with_shadow(QColor::fromRgbF(0, 0, 0, 0.5f), 10);
  auto* toast = new ui::StyledPanel(box, this);
  toast->setObjectName(QStringLiteral("EffectsToast"));
  // Lets presses through to the cards beneath while the toast is up.
  toast->set_mouse_passthrough(true);
  auto* outer = new QHBoxLayout(toast);
  auto* row = new QWidget(toast);
  row->setObjectName(QStringLiteral("EffectsToastRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(portrait ? 36 : 20);
  line->setAlignment(Qt::AlignCenter);
  outer->addWidget(row, 0, Qt::AlignCenter);
  for (const present::ToastEntry& e : entries) {
    auto* l = new QLabel(e.text, row);
    // Plain text, so characters such as < in an entry are shown and not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::FontLoader::body(portrait ? 46 : 18));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, qcolor(e.color));
    l->setPalette(p);
    ui::meta::set(l, QStringLiteral("effect_key"), e.key);
    ui::meta::set(l, QStringLiteral("effect_value"), int(e.value));
    ui::meta::set(l, QStringLiteral("is_city_level_effect"), e.is_city_level_effect);
    line->addWidget(l);
  }
  toast->adjustSize();
  toast->raise();
  // Made transparent before it is shown, so it does not flash up at full strength in its first
  // frame.
  ui::LookEffect::of(toast)->set_opacity(0.0);
  toast->show();
  ui::anim::tween(ui::LookEffect::of(toast), "opacity", 1.0, 0.2, QEasingCurve::Linear, toast)
      ->start(QAbstractAnimation::DeleteWhenStopped);
  ui::CardAnimations::play_result_change_number(row);

  QPointer<ui::StyledPanel> toast_ptr(toast);
  QPointer<QWidget> centre(scene_.center_panel);
  // The position depends on the toast's final size, so it waits a frame and measures again. Either
  // widget may be gone by then, hence the guarded pointers.
  ui::Frames::after_frames(toast, 1, [this, toast_ptr, centre] {
    if (!toast_ptr || !centre) return;
    toast_ptr->adjustSize();
    const QPoint mid = centre->mapTo(this, centre->rect().center());
    // For a toast of 300 by 80 and a middle at (800, 450), start is (650, 410). The toast sets out
    // 20 lower, at y 430, and rises to y 370.
    const QPoint start = mid - QPoint(toast_ptr->width() / 2, toast_ptr->height() / 2);
    toast_ptr->move(start + QPoint(0, 20));
    auto* rise = ui::anim::tween(toast_ptr, "pos", start - QPoint(0, 40), 1.5, QEasingCurve::OutQuad, toast_ptr);
    rise->setStartValue(start + QPoint(0, 20));
    rise->start(QAbstractAnimation::DeleteWhenStopped);
    // The pause of 1.2 and the fade of 0.4 end at 1.6, just after the rise ends at 1.5, so the
    // toast fades while still moving. The pause also keeps this fade clear of the fade-in, which
    // works on the same opacity for the first 0.2.
    auto* out = new QSequentialAnimationGroup(toast_ptr);
    out->addAnimation(ui::anim::pause(1.2));
    // Made without a parent because the group takes ownership of the animations added to it.
    out->addAnimation(ui::anim::tween(ui::LookEffect::of(toast_ptr), "opacity", 0.0, 0.4, QEasingCurve::Linear, nullptr));
    QObject::connect(out, &QAbstractAnimation::finished, toast_ptr, [toast_ptr] {
      if (!toast_ptr) return;
      // deleteLater leaves the widget alive until the event loop comes round, so the name is taken
      // away first and a search for EffectsToast no longer finds it.
      toast_ptr->setObjectName(QString());
      toast_ptr->hide();
      toast_ptr->deleteLater();
    });
    out->start(QAbstractAnimation::DeleteWhenStopped);
  });
}
