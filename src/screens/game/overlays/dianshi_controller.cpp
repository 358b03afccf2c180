/*
 * Runs the question part of the palace examination in a modal overlay and carries its outcome to a
 * confirm step. An answer flagged noDice goes straight to the confirm row; another answer rolls
 * one die, and a win there closes this overlay and opens the top-three roll. The placing travels
 * as a rank string captured by the confirm button, which closes the overlay before the host
 * receives the rank. Delayed and button handlers hold the overlay through a QPointer and test
 * alive() before acting, because it can close while they wait. The stat roll overlays end in the
 * same confirm step.
 */
#include "screens/game/overlays/dianshi_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPauseAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/resolution/palace_exam.h"
#include "screens/game/game_screen_constants.h"
#include "screens/game/overlays/overlay_host.h"
#include "ui/anim.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using namespace overlays;
using C = GameScreenConstants;

namespace {

QColor theme(const char* key) { return ui::theme_color(QString::fromLatin1(key)); }

// An answer: a card that takes pointer input itself and hands it on.
class AnswerCard : public ui::StyledPanel {
 public:
  // The callback lives as long as the card, so whatever it captures must outlive the card or be
  // guarded. The strategy overlay captures a QPointer to itself for that reason.
  AnswerCard(const ui::StyleBox& box, std::function<void(QEvent*)> on_input)
      : ui::StyledPanel(box), on_input_(std::move(on_input)) {
    setCursor(Qt::PointingHandCursor);
    // Without this attribute Qt does not deliver TouchBegin to the widget, and a tap would reach
    // it only as synthesized mouse events.
    setAttribute(Qt::WA_AcceptTouchEvents);
  }

 protected:
  // Its wrapped lines need more height at a narrow width than the layout
  // above asks of it: claim that height as the card's minimum.
  void resizeEvent(QResizeEvent* e) override {
    ui::StyledPanel::resizeEvent(e);
    // heightForWidth returns -1 when nothing in the card depends on its width, hence the h > 0
    // test. Comparing with the current minimum keeps an unchanged height from starting another
    // layout round. The minimum can shrink again: if the text needs 120 px at width 300 and 90 px
    // at width 400, widening the card brings it down to 90.
    const int h = heightForWidth(width());
    if (h > 0 && h != minimumHeight()) setMinimumHeight(h);
  }
  // The callback answers through the event's accepted flag: an event that is still accepted
  // afterwards ends here, an ignored one goes on to the panel's normal handling. The double click
  // is listed because Qt reports the second press of a quick pair as MouseButtonDblClick and not
  // as another press.
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::TouchBegin:
        on_input_(e);
        if (e->isAccepted()) return true;
        break;
      default:
        break;
    }
    return ui::StyledPanel::event(e);
  }

 private:
  std::function<void(QEvent*)> on_input_;
};

// The line is just the widget's background, so the palette's Window colour shows only because
// autoFillBackground is on. The width scales through ui::px while the thickness stays a literal 1.
// The widget has no parent until the caller puts it in a layout.
QWidget* accent_rule() {
  auto* rule = new QWidget;
  rule->setFixedSize(ui::px(72), 1);
  rule->setAutoFillBackground(true);
  QPalette p = rule->palette();
  p.setColor(QPalette::Window, C::DIANSHI_MODAL_ACCENT);
  rule->setPalette(p);
  return rule;
}

void clear_layout(QLayout* layout) {
  // takeAt passes ownership of the layout item to the caller but leaves the widget with its
  // parent, so the item and the widget have to be disposed of separately.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater waits for the event loop, so the widget is hidden first. Otherwise the old
      // roll's text and card could still show beside the new ones that a reroll adds right away.
      w->hide();
      w->deleteLater();
    }
    if (QLayout* l = item->layout()) {
      clear_layout(l);
      l->deleteLater();
    }
    delete item;
  }
}

// A confirm button already in the body: alone or inside a row.
bool has_confirm(QVBoxLayout* vbox) {
  QWidget* owner = vbox->parentWidget();
  // A layout that is not installed on a widget has no buttons to search, which counts as having no
  // confirm row.
  if (!owner) return false;
  // The label is compared with its spaces removed, since the button is written as 叩 谢 皇 恩.
  // Changing that wording means changing it here too, or a second confirm row could be added.
  // Buttons marked closing_row belong to a row that a reroll is dismissing and do not count.
  for (auto* b : owner->findChildren<QAbstractButton*>())
    if (!b->property("closing_row").toBool() && b->text().remove(QLatin1Char(' ')).contains(QStringLiteral("叩谢皇恩")))
      return true;
  return false;
}

}  // namespace

// Without an explicit parent the controller belongs to the host's node and is destroyed with it.
// The host pointer is only borrowed and must stay valid for as long as the controller is used.
DianshiController::DianshiController(OverlayHost* host, QObject* parent)
    : QObject(parent ? parent : host->host_node()), host_(host) {}

bool DianshiController::_is_dianshi_before_zhaolan() const {
  return PalaceExam::_is_dianshi_before_zhaolan(host_->host_state());
}

int DianshiController::_get_dianshi_strategy_modal_height(double viewport_height, bool mobile_portrait) {
  const double ratio = mobile_portrait ? C::DIANSHI_STRATEGY_MODAL_MOBILE_HEIGHT_RATIO
                                       : C::DIANSHI_STRATEGY_MODAL_DESKTOP_HEIGHT_RATIO;
  // Rounding down keeps the height within its share of the viewport: at a ratio of 0.6, a viewport
  // of 1001 px gives 600.6 and so 600.
  return static_cast<int>(std::floor(viewport_height * ratio));
}

QString DianshiController::_resolve_dianshi_rank_from_pass_count(int passed_count, bool first_rank_roll) {
  return PalaceExam::_resolve_dianshi_rank_from_pass_count(passed_count, first_rank_roll);
}

// Looks only at direct children of the host's node, which is also where the duplicate checks look.
// Each overlay found is closed under a name ending in Closing, so that an exact search for the
// original name does not match one that is on its way out. An overlay kind with a new name has to
// be added to this list.
void DianshiController::close_all() {
  QWidget* node = host_->host_node();
  for (const char* name : {STRATEGY_NAME, DICE_NAME, YIJIA_NAME})
    for (auto* o : node->findChildren<ModalOverlay*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
      o->close_renamed(QString::fromLatin1(name) + QStringLiteral("Closing"));
}

// --- the strategy overlay ---------------------------------------------------------

void DianshiController::_show_dianshi_strategy_overlay(int index, const QCborMap& ch) {
  QWidget* node = host_->host_node();
  // A repeated call while the overlay is open does nothing. The test comes before the draw, so
  // such a call does not draw another question either.
  if (node->findChild<QWidget*>(QString::fromLatin1(STRATEGY_NAME), Qt::FindDirectChildrenOnly)) return;
  const bool mobile = host_->host_mobile_portrait();

  const QCborArray questions = PalaceExam::drawable_questions(ch);
  // This must come before the draw below, which uses the number of questions as its range and the
  // result as an index.
  if (questions.isEmpty()) return _show_dianshi_dice_overlay(index, ch);
  const QCborMap q = questions.at(PalaceExam::draw_question(static_cast<int>(questions.size()))).toMap();

  auto* overlay = new ModalOverlay(host_, QString::fromLatin1(STRATEGY_NAME),
                                      QColor::fromRgbF(0.015f, 0.016f, 0.018f, 0.78f));
  const QSize vp = node->size();
  const int body_font_px = mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 4 : 18;

  ui::StyledPanel* panel = make_modal_panel(mobile, QColor::fromRgbF(0.05f, 0.04f, 0.03f),
                                            QColor::fromRgbF(0.015f, 0.012f, 0.01f), 0.98);
  const int panel_w = ui::px(mobile ? ui::LayoutMode::get_mobile_game_modal_width(vp.width())
                                    : C::DIANSHI_STRATEGY_MODAL_DESKTOP_WIDTH);
  // The panel is never wider than the viewport, even if the scaled design width is: a design width
  // of 900 px on an 800 px viewport gives 800.
  panel->setFixedWidth(std::min(panel_w, vp.width()));
  auto* panel_box = new QVBoxLayout(panel);

  auto* body_scroll = new QScrollArea;
  body_scroll->setObjectName(QStringLiteral("DianshiStrategyBodyScroll"));
  body_scroll->setFrameShape(QFrame::NoFrame);
  body_scroll->setWidgetResizable(true);
  body_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_scroll->setStyleSheet(QString());
  body_scroll->viewport()->setAutoFillBackground(false);
  body_scroll->setAutoFillBackground(false);
  // The height is fixed on the scroll area and not on the panel, so the panel's own margins come
  // on top of it. A question longer than this scrolls inside, and the panel does not change size
  // when the answers give way to the result.
  body_scroll->setFixedHeight(_get_dianshi_strategy_modal_height(vp.height(), mobile));
  ui::ScrollbarTheme::apply_to(body_scroll);
  panel_box->addWidget(body_scroll);

  auto* body = new ScrollBody;
  body->setObjectName(QStringLiteral("DianshiStrategyBody"));
  body->setAutoFillBackground(false);
  auto* vbox = new QVBoxLayout(body);
  // The scroll keeps its bar in a column of its own beside the body, so the
  // body needs no gutter for it: the cards sit as far from either edge.
  vbox->setContentsMargins(0, 0, 0, 0);
  vbox->setSpacing(ui::px(mobile ? 22 : 12));
  body_scroll->setWidget(body);
  body->setAutoFillBackground(false);  // setWidget turns it on

  auto* title = make_label(QStringLiteral("殿 试 · 天 子 策 问"),
                           title_font(host_->host_symbol_font(), mobile ? C::MOBILE_GAME_MODAL_TITLE_FONT_SIZE : 26),
                           theme("text_main"));
  title->setObjectName(QStringLiteral("DianshiStrategyTitle"));
  vbox->addWidget(title);
  vbox->addWidget(accent_rule(), 0, Qt::AlignHCenter);
  auto* narrative = make_label(rec::str(q, QStringLiteral("narrative_suffix")), body_font(body_font_px),
                               theme("text_desc"), Qt::AlignLeft | Qt::AlignTop);
  narrative->setObjectName(QStringLiteral("DianshiQuestionNarrative"));
  vbox->addWidget(narrative);
  auto* focus = make_label(rec::str(q, QStringLiteral("focusLine")), body_font(body_font_px), theme("text_main"),
                           Qt::AlignLeft | Qt::AlignTop);
  focus->setObjectName(QStringLiteral("DianshiFocusLine"));
  vbox->addWidget(focus);

  auto* choices_box = new QWidget;
  choices_box->setObjectName(QStringLiteral("DianshiAnswerList"));
  auto* choices_layout = new QVBoxLayout(choices_box);
  choices_layout->setContentsMargins(0, 0, 0, 0);
  choices_layout->setSpacing(ui::px(mobile ? 18 : 10));
  vbox->addWidget(choices_box);

  auto* result = new QWidget;
  result->setObjectName(QStringLiteral("DianshiResultArea"));
  auto* result_layout = new QVBoxLayout(result);
  result_layout->setContentsMargins(0, 0, 0, 0);
  result_layout->setSpacing(ui::px(mobile ? 18 : 10));
  // The result area shares the body with the answers but stays hidden until one is taken;
  // _dianshi_card_click then swaps the two. Its layout has to remain a QVBoxLayout, because the
  // click and roll methods cast it to one without a check.
  result->hide();
  vbox->addWidget(result);
  // Short content keeps to the top; the confirm row goes above this.
  vbox->addStretch(1);

  const QCborArray answers = rec::list(q, QStringLiteral("choices"));
  const int border_width = ui::LayoutMode::of(node).responsive_border_width();
  QPointer<ModalOverlay> guard(overlay);
  for (qsizetype i = 0; i < answers.size(); ++i) {
    const QCborMap qc = answers.at(i).toMap();
    // This flag decides the card's whole path: with noDice the answer has a certain placing and a
    // neutral border, without it the answer goes to the die and has the risky border and an
    // accented title. A record without the flag is meant to be rolled for.
    const bool safe = rec::boolean(qc, QStringLiteral("noDice"));
    ui::StyleBox box = make_dianshi_card_style(safe ? card_border_neutral() : card_border_risky());
    box.set_border_width_all(border_width);
    box.with_content(ui::px(mobile ? 30 : 18), ui::px(mobile ? 22 : 12), ui::px(mobile ? 30 : 18),
                     ui::px(mobile ? 22 : 12));
    // The maps are captured by value because the handler runs long after this method has returned.
    // The raw widget pointers all point into the overlay, so the guard on the overlay covers them
    // as well.
    auto* card = new AnswerCard(box, [this, guard, index, ch, qc, safe, choices_box, result, vbox](QEvent* e) {
      if (guard) _dianshi_card_click(e, guard, index, ch, qc, safe, choices_box, result, vbox);
    });
    card->setObjectName(QStringLiteral("DianshiAnswerCard%1").arg(i));
    auto* card_box = new QVBoxLayout(card);
    card_box->setSpacing(ui::px(mobile ? 8 : 4));
    card_box->addWidget(make_label(rec::str(qc, QStringLiteral("title")), body_font(mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 2 : 15),
                                   safe ? theme("text_main") : C::DIANSHI_MODAL_ACCENT, Qt::AlignLeft));
    card_box->addWidget(make_label(rec::str(qc, QStringLiteral("desc")), body_font(mobile ? body_font_px : 17),
                                   theme("text_sub"), Qt::AlignLeft));
    choices_layout->addWidget(card);
  }

  // The panel centred in a scroll over the whole screen; on phones its
  // content is a little taller than the screen so the panel can move.
  auto* outer = new QScrollArea(overlay);
  outer->setObjectName(QStringLiteral("DianshiStrategyOuterScroll"));
  outer->setFrameShape(QFrame::NoFrame);
  outer->setWidgetResizable(true);
  outer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The phone panel is as wide as the screen: a bar beside it would push it off.
  outer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->setAutoFillBackground(false);
  outer->viewport()->setAutoFillBackground(false);
  ui::ScrollbarTheme::apply_to(outer);
  auto* stage = new QWidget;
  stage->setAutoFillBackground(false);
  auto* stage_box = new QVBoxLayout(stage);
  stage_box->setContentsMargins(0, 0, 0, 0);
  stage_box->addWidget(panel, 0, Qt::AlignCenter);
  // The extra height is two scroll paddings, one above and one below the centred panel: with a
  // scaled total of 160 px, a viewport of 800 px gets a stage of 960 px. The scroll bar is
  // switched off, but the range to scroll through is still there.
  if (mobile) stage->setMinimumHeight(vp.height() + ui::px(2 * C::DIANSHI_STRATEGY_MODAL_MOBILE_SCROLL_PADDING));
  outer->setWidget(stage);
  // Repeated after setWidget for the same reason as for the body; a filled stage would cover the
  // overlay's dimmed backdrop.
  stage->setAutoFillBackground(false);
  overlay->set_filling_panel(outer);

  overlay->show();
  overlay->raise();
  // Applied at the end, when the labels and cards it has to reach already exist under the overlay.
  ui::NativeMobileFontScaler::apply_to(overlay);
}

void DianshiController::_dianshi_card_click(QEvent* event, ModalOverlay* overlay, int index, const QCborMap& ch,
                                            const QCborMap& qc, bool is_safe, QWidget* choices_box,
                                            QWidget* result_container, QVBoxLayout* vbox) {
  // Other input leaves the event's accepted flag as it came, and AnswerCard::event then decides by
  // that flag whether the panel handles it.
  if (!host_->host_is_primary_press(event)) return;
  event->accept();
  // The hidden answer list doubles as the lock that lets one answer through. A tap can arrive as a
  // touch and again as a mouse press, and a second card could be hit as well; once the list is
  // hidden, both end here. isHidden is used because it reports an explicit hide and not merely
  // that a parent is invisible.
  if (!overlay->alive() || choices_box->isHidden()) return;
  const bool mobile = host_->host_mobile_portrait();
  choices_box->hide();
  result_container->show();
  auto* area = static_cast<QVBoxLayout*>(result_container->layout());
  if (is_safe) {
    area->addWidget(make_label(rec::str(qc, QStringLiteral("comment")),
                               body_font(mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 4 : 18), theme("text_desc"),
                               Qt::AlignLeft | Qt::AlignTop));
    auto* line = make_label(QStringLiteral("赐二甲进士出身"), body_font(mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 2 : 16),
                            C::DIANSHI_MODAL_ACCENT);
    line->setObjectName(QStringLiteral("DianshiPlacingLine"));
    area->addWidget(line);
    // No reroll action is passed, since nothing was rolled: this answer's placing is fixed at
    // erjia.
    _show_dianshi_confirm(vbox, overlay, index, ch, QStringLiteral("erjia"), mobile);
    return;
  }
  _dianshi_risky_roll(overlay, index, ch, qc, result_container, vbox, true);
}

// Builds the card in its waiting state and returns pointers to the parts that the roll repaints
// later. The outer row exists to centre the fixed-size panel in the body's column. The widgets
// have no parent yet, so the caller must add the row to a layout.
DianshiController::RollCard DianshiController::_make_dianshi_strategy_roll_card(bool mobile_portrait) {
  RollCard r;
  r.card = new QWidget;
  r.card->setObjectName(QStringLiteral("DianshiRollCardRow"));
  auto* row = new QHBoxLayout(r.card);
  row->setContentsMargins(0, 0, 0, 0);
  ui::StyleBox box = make_dianshi_card_style(card_border_risky());
  box.set_border_width_all(ui::LayoutMode::of(host_->host_node()).responsive_border_width());
  r.panel = new ui::StyledPanel(box);
  r.panel->setObjectName(QStringLiteral("DianshiRollCard"));
  r.panel->setFixedSize(ui::px(mobile_portrait ? 132 : 112), ui::px(mobile_portrait ? 148 : 124));
  auto* col = new QVBoxLayout(r.panel);
  col->setContentsMargins(2, ui::px(4), 2, ui::px(4));
  col->setSpacing(0);
  col->addWidget(tight_line(make_label(QStringLiteral("天意"), body_font(mobile_portrait ? 29 : 15), theme("text_main")),
                            mobile_portrait ? 29 : 15));
  r.roll = make_glyph_label(QStringLiteral("？"),
                            title_font(host_->host_symbol_font(), mobile_portrait ? C::MOBILE_DICE_SYMBOL_FONT_SIZE : 42),
                            theme("text_main"));
  r.roll->setObjectName(QStringLiteral("DianshiRollGlyph"));
  col->addWidget(r.roll, 1);
  r.status = tight_line(make_label(QStringLiteral("需 4+"), body_font(mobile_portrait ? 22 : 11), theme("text_sub")),
                        mobile_portrait ? 22 : 11);
  r.status->setObjectName(QStringLiteral("DianshiRollStatus"));
  col->addWidget(r.status);
  row->addWidget(r.panel, 0, Qt::AlignHCenter);
  return r;
}

void DianshiController::_dianshi_risky_roll(ModalOverlay* overlay, int index, const QCborMap& ch, const QCborMap& qc,
                                            QWidget* result_container, QVBoxLayout* vbox, bool allow_reroll) {
  // Also reached from a reroll, when the overlay may have started to close since the button was
  // shown.
  if (!overlay->alive()) return;
  const bool mobile = host_->host_mobile_portrait();
  auto* area = static_cast<QVBoxLayout*>(result_container->layout());
  auto* text = make_label(QStringLiteral("策卷呈上，读卷官传阅圈点……"),
                          body_font(mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 4 : 19), theme("text_desc"),
                          Qt::AlignLeft | Qt::AlignTop);
  text->setObjectName(QStringLiteral("DianshiRollText"));
  area->addWidget(text);
  const RollCard card = _make_dianshi_strategy_roll_card(mobile);
  area->addWidget(card.card);
  reveal_in_scroll(card.card);

  // Decided now; the wait only shows it.
  const bool won = PalaceExam::answer_roll_won(PalaceExam::roll_answer_die());
  // Parenting the pause to the overlay ties it to the overlay's life, so a destroyed overlay takes
  // its pending reveal with it. The overlay is also the connection's context object, which drops
  // the handler at the same moment.
  auto* wait = ui::anim::pause(0.8);
  wait->setParent(overlay);
  QPointer<ModalOverlay> guard(overlay);
  connect(wait, &QAbstractAnimation::finished, overlay, [=, this] {
    // Closing takes time, so the overlay can still exist and yet no longer be alive when the pause
    // ends. In that case neither a placing nor a button is added.
    if (!guard || !guard->alive()) return;
    const int bw = ui::LayoutMode::of(host_->host_node()).responsive_border_width();
    const QColor tone = won ? C::DIANSHI_SUCCESS : C::DIANSHI_FAIL;
    card.roll->setText(won ? C::DICE_SUCCESS_SYMBOL : C::DICE_FAIL_SYMBOL);
    set_label_color(card.roll, tone);
    card.status->setText(won ? QStringLiteral("通过") : QStringLiteral("未过 · 需4+"));
    set_label_color(card.status, tone);
    ui::StyleBox box = make_dianshi_card_style(with_alpha(tone, 0.82));
    box.set_border_width_all(bw);
    card.panel->set_style_box(box);
    // A win does not settle a placing yet. It adds a button to the top-three roll and returns
    // before the confirm step, so the host is told nothing until that second roll is confirmed.
    if (won) {
      text->setText(rec::str(qc, QStringLiteral("diceWinComment"), QStringLiteral("你的策论深得圣心。")));
      auto* line = make_label(QStringLiteral("位列一甲！请再掷骰，钦定三鼎甲名次。"),
                              body_font(mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 2 : 16), C::DIANSHI_MODAL_ACCENT);
      line->setObjectName(QStringLiteral("DianshiPlacingLine"));
      area->addWidget(line);
      auto* next = make_action_button(QStringLiteral("钦 定 三 鼎 甲"), mobile, 160);
      next->setObjectName(QStringLiteral("DianshiTopThreeButton"));
      apply_dianshi_button_style(next, C::DIANSHI_MODAL_ACCENT, QColor::fromRgbF(0.86f, 0.72f, 0.48f), bw);
      // Both pressed and clicked lead here, and one click emits both. The first run disables the
      // button, so the second stops at the isEnabled test; without that, two top-three overlays
      // would open.
      const auto go = [this, guard, next, index, ch] {
        if (!guard || !guard->alive() || !next->isEnabled()) return;
        next->setEnabled(false);
        guard->close_renamed(QString::fromLatin1(STRATEGY_NAME) + QStringLiteral("Closing"));
        _show_dianshi_yijia_roll(index, ch, true);
      };
      connect(next, &QAbstractButton::pressed, overlay, go);
      connect(next, &QAbstractButton::clicked, overlay, go);
      area->addWidget(next, 0, Qt::AlignHCenter);
      reveal_in_scroll(next);
      return;
    }
    text->setText(rec::str(qc, QStringLiteral("failComment"), QStringLiteral("你的策论未能打动读卷官。")));
    auto* line = make_label(QStringLiteral("赐三甲同进士出身"), body_font(mobile ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE + 2 : 16),
                            C::DIANSHI_FAIL);
    line->setObjectName(QStringLiteral("DianshiPlacingLine"));
    area->addWidget(line);
    // An empty function is how _show_dianshi_confirm learns that there is no second try. The
    // reroll calls this method again with allow_reroll false, so a second loss ends with the
    // confirm button alone.
    std::function<void()> reroll;
    if (allow_reroll) {
      reroll = [this, guard, index, ch, qc, result_container, vbox] {
        if (!guard || !guard->alive()) return;
        // The old text, card and placing line have to go first, because the new roll appends its
        // widgets to the same area.
        clear_layout(result_container->layout());
        _dianshi_risky_roll(guard, index, ch, qc, result_container, vbox, false);
      };
    }
    _show_dianshi_confirm(vbox, guard, index, ch, QStringLiteral("sanjia"), mobile, reroll);
  });
  // DeleteWhenStopped frees the pause once it has run; its parent covers the case where the
  // overlay is destroyed first.
  wait->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- the confirm step and the resolution ------------------------------------------

ui::StyledButton* DianshiController::_make_dianshi_reroll_button(bool is_mobile) {
  auto* b = make_action_button(QStringLiteral("再 试 一 次"), is_mobile);
  b->setObjectName(QStringLiteral("DianshiRerollButton"));
  apply_secondary_button_style(b, 2, ui::LayoutMode::of(host_->host_node()).responsive_border_width());
  return b;
}

void DianshiController::_show_dianshi_confirm(QVBoxLayout* vbox, ModalOverlay* overlay, int index, const QCborMap& ch,
                                              const QString& final_rank, bool is_mobile,
                                              std::function<void()> reroll_action) {
  // The has_confirm test keeps a body from getting a second row and with it a second way to
  // resolve the same choice. A reroll takes its row out of the body first, so the result of the
  // new roll passes this test.
  if (!overlay || !overlay->alive() || has_confirm(vbox)) return;
  const int bw = ui::LayoutMode::of(host_->host_node()).responsive_border_width();
  auto* row_widget = new QWidget;
  row_widget->setObjectName(QStringLiteral("DianshiConfirmRow"));
  auto* row = new QHBoxLayout(row_widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ui::px(is_mobile ? 16 : 12));
  row->setAlignment(Qt::AlignHCenter);

  QPointer<ModalOverlay> guard(overlay);
  QPointer<QWidget> row_guard(row_widget);
  if (host_->host_state().is_simple_mode() && reroll_action) {
    ui::StyledButton* reroll = _make_dianshi_reroll_button(is_mobile);
    const auto act = [guard, row_guard, reroll_action] {
      // Pressed and clicked both arrive here, so the closing_row mark is what makes the reroll run
      // once per row.
      if (!guard || !guard->alive() || !row_guard || row_guard->property("closing_row").toBool()) return;
      // The whole row goes, confirm included, before the roll is redone.
      row_guard->setProperty("closing_row", true);
      for (auto* b : row_guard->findChildren<QAbstractButton*>()) b->setProperty("closing_row", true);
      row_guard->hide();
      // Leaving the body at once removes the row from the layout and from the search in
      // has_confirm. The deletion itself has to wait, because this code runs inside a signal of
      // one of the row's own buttons.
      row_guard->setParent(nullptr);
      row_guard->deleteLater();
      reroll_action();
    };
    connect(reroll, &QAbstractButton::pressed, overlay, act);
    connect(reroll, &QAbstractButton::clicked, overlay, act);
    row->addWidget(reroll);
  }
  auto* confirm = make_action_button(QStringLiteral("叩 谢 皇 恩"), is_mobile);
  confirm->setObjectName(QStringLiteral("DianshiConfirmButton"));
  apply_dianshi_button_style(confirm, C::DIANSHI_MODAL_ACCENT, QColor::fromRgbF(0.86f, 0.72f, 0.48f), bw);
  // Everything the result needs is captured by value, since the overlay is closed before the host
  // is called. Disabling the button first stops the clicked signal that follows pressed from
  // resolving the placing twice. The closing name is built from the overlay's own name, so the
  // same code serves all three overlays.
  const auto act = [this, guard, confirm, index, ch, final_rank] {
    if (!guard || !guard->alive() || !confirm->isEnabled()) return;
    confirm->setEnabled(false);
    guard->close_renamed(guard->objectName() + QStringLiteral("Closing"));
    _resolve_dianshi_result(index, ch, final_rank);
  };
  connect(confirm, &QAbstractButton::pressed, overlay, act);
  connect(confirm, &QAbstractButton::clicked, overlay, act);
  row->addWidget(confirm);
  // Two phone buttons share what the body leaves them.
  const QList<ui::StyledButton*> buttons = row_widget->findChildren<ui::StyledButton*>();
  // The width counts only once the body has been laid out; at zero the buttons keep their own
  // size. With 600 px available and a spacing of 16, each button gets (600 - 16) / 2 = 292 px, or
  // the normal action width if that is smaller.
  const int avail = vbox->contentsRect().width();
  if (is_mobile && buttons.size() == 2 && avail > 0) {
    const int w = std::min(ui::px(C::MOBILE_GAME_MODAL_ACTION_WIDTH), (avail - row->spacing()) / 2);
    for (ui::StyledButton* b : buttons) b->setFixedWidth(w);
  }
  const int last = vbox->count() - 1;
  // The question body ends in a stretch and the row goes in front of it: with seven items the
  // stretch is at index 6, the row takes that index and the stretch moves to 7. A stat roll body
  // has no stretch at its end, so there the row is appended.
  if (last >= 0 && vbox->itemAt(last)->spacerItem())
    vbox->insertWidget(last, row_widget);
  else
    vbox->addWidget(row_widget);
  // Shown now, not at the next turn of the loop, so the panel grows for it.
  row_widget->show();
  // The panel has to take its new size before the scroll is moved, or the row would be revealed at
  // a position that is already out of date.
  overlay->refit();
  reveal_in_scroll(row_widget);
}

// The single way out to the host for every placing, whichever overlay produced it.
void DianshiController::_resolve_dianshi_result(int index, const QCborMap& ch, const QString& final_rank) {
  host_->host_resolve_dianshi_placing(index, ch, final_rank);
}
