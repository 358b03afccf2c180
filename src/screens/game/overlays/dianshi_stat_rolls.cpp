// The two overlays of four stat dice: the direct roll of a choice without
// questions (class first, then the top three when all four pass) and the
// top-three roll after a won answer roll.

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPauseAnimation>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/resolution/palace_exam.h"
#include "screens/game/game_screen_constants.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/overlays/overlay_host.h"
#include "ui/anim.h"
#include "ui/frames.h"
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

// Paper grain for the stat cards, from the cosmetic generator: it never
// moves the game's draws.
QImage make_card_grain() {
  // The alpha channel is needed because the grain is laid over the card's own colour, which has to
  // show through.
  QImage img(64, 64, QImage::Format_ARGB32);
  QRandomGenerator* r = QRandomGenerator::global();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Each pixel takes two draws, one for black or white and one for strength. Black reaches an
      // alpha of 0.1 and white only 0.03, so a strength draw of 0.5 gives 0.05 or 0.015 and the
      // grain darkens the card slightly overall.
      const bool dark = r->generateDouble() > 0.5;
      const double a = r->generateDouble() * (dark ? 0.1 : 0.03);
      img.setPixelColor(x, y, dark ? QColor::fromRgbF(0, 0, 0, static_cast<float>(a))
                                   : QColor::fromRgbF(1, 1, 1, static_cast<float>(a)));
    }
  return img;
}

// Serves the final placings of both overlays. A rank that is not listed gets the last sentence, so
// a new rank needs its own line here. The rank yijia is not a final placing and is handled by
// direct_roll_action before it would get this far.
QString placing_hint(const QString& rank) {
  if (rank == QLatin1String("erjia")) return QStringLiteral("三项入格，赐二甲进士出身。");
  if (rank == QLatin1String("sanjia")) return QStringLiteral("一二项入格，赐三甲同进士出身。");
  if (rank == QLatin1String("zhuangyuan")) return QStringLiteral("四项俱中，钦点状元及第。");
  if (rank == QLatin1String("bangyan")) return QStringLiteral("三项入格，钦点榜眼及第。");
  return QStringLiteral("一二项入格，钦点探花及第。");
}

// Held sideways the body scrolls in a box as tall as the body needs and no
// taller than its share of the screen; set as a hint, not as a minimum, so
// the phone's font scaler cannot grow it past the screen's edge.
class CappedScroll : public QScrollArea {
 public:
  // The cap is a height in pixels, worked out once from the viewport when the panel is built.
  explicit CappedScroll(int cap) : cap_(cap) {}

  QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), content_height()}; }
  // The minimum reports the same height as the hint, so a layout short of room does not squeeze
  // the scroll below what its content needs within the cap.
  QSize minimumSizeHint() const override { return {QScrollArea::minimumSizeHint().width(), content_height()}; }

 protected:
  // Layouts remember size hints, so a body that grows, for instance by the confirm row, has to
  // trigger updateGeometry before the new height is asked for. The event still goes on to
  // QScrollArea, which needs it to keep its scroll range right.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
      updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  int content_height() const {
    const QWidget* body = widget();
    // Hints can be asked for before setWidget has run, when there is no body to measure.
    if (!body) return 0;
    // The body's own minimum is the height its text takes at its width.
    int h = std::max(body->minimumHeight(), body->sizeHint().height());
    // With a cap of 320 and no frame, a body that needs 340 px gets 320 and scrolls, while one
    // that needs 250 gets 250 and leaves no empty space.
    return std::min(cap_, h + 2 * frameWidth());
  }
  int cap_;
};

}  // namespace

// The kind picks the object name, and that name is what close_all and the duplicate check search
// for. The choice's map is kept as a member so that the confirm step and a reroll can use it after
// the opening call has returned.
DianshiStatRollOverlay::DianshiStatRollOverlay(OverlayHost* host, Kind kind, int index, const QCborMap& ch,
                                               bool allow_reroll)
    : ModalOverlay(host,
                   QString::fromLatin1(kind == Kind::Direct ? DianshiController::DICE_NAME
                                                            : DianshiController::YIJIA_NAME),
                   QColor::fromRgbF(0.015f, 0.016f, 0.018f, 0.78f)),
      kind_(kind),
      index_(index),
      ch_(ch),
      allow_reroll_(allow_reroll) {}

// Wider than the test in the question overlay, which looks at portrait alone: a native phone held
// sideways gets the large fonts and cards here too.
bool DianshiController::is_stat_roll_phone() const {
  return host_->host_mobile_portrait() || host_->host_native_phone_landscape();
}

// Upright, the body sits directly in the panel and the panel grows with it. In landscape the body
// goes into a capped scroll, since four cards with their texts and buttons may need more height
// than the screen has.
void DianshiController::_attach_dianshi_panel_body(ui::StyledPanel* panel, QWidget* body, QSize vp_size,
                                                   bool is_landscape) {
  auto* box = new QVBoxLayout(panel);
  if (!is_landscape) {
    box->addWidget(body);
    return;
  }
  auto* scroll = new CappedScroll(static_cast<int>(std::floor(vp_size.height() * C::DIANSHI_DICE_MODAL_LANDSCAPE_HEIGHT_RATIO)));
  scroll->setObjectName(QStringLiteral("DianshiDiceBodyScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  ui::ScrollbarTheme::apply_to(scroll);
  scroll->setWidget(body);
  body->installEventFilter(scroll);
  body->setAutoFillBackground(false);  // setWidget turns it on
  // The vertical alignment keeps the scroll at its hinted height; without it the layout would
  // stretch it to fill the panel.
  box->addWidget(scroll, 0, Qt::AlignVCenter);
}

// Builds and shows the overlay for both kinds but leaves the roll button unconnected, because the
// two callers differ in when a press may act. They have to connect it to the overlay that is
// returned.
DianshiStatRollOverlay* DianshiController::build_stat_roll(DianshiStatRollOverlay::Kind kind, int index,
                                                          const QCborMap& ch, bool allow_reroll) {
  using Kind = DianshiStatRollOverlay::Kind;
  QWidget* node = host_->host_node();
  const bool phone = is_stat_roll_phone();
  const bool direct = kind == Kind::Direct;
  auto* o = new DianshiStatRollOverlay(host_, kind, index, ch, allow_reroll);
  o->mobile_ = phone;
  const int body_px = phone ? C::MOBILE_GAME_MODAL_BODY_FONT_SIZE : 14;
  const int bw = ui::LayoutMode::of(node).responsive_border_width();

  o->panel_ = make_modal_panel(phone, QColor::fromRgbF(0.05f, 0.04f, 0.03f), QColor::fromRgbF(0.015f, 0.012f, 0.01f),
                               0.98);
  auto* body = new ScrollBody;
  body->setObjectName(QStringLiteral("DianshiDiceBody"));
  o->vbox_ = new QVBoxLayout(body);
  o->vbox_->setContentsMargins(0, 0, 0, 0);
  o->vbox_->setSpacing(ui::px(phone ? 20 : 12));
  o->vbox_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  const int title_px = phone ? C::MOBILE_GAME_MODAL_TITLE_FONT_SIZE : 26;
  auto* title = make_label(direct ? QStringLiteral("殿 试 钦 点") : QStringLiteral("一 甲 钦 点"),
                           direct ? body_font(title_px) : title_font(host_->host_symbol_font(), title_px),
                           theme("text_main"));
  title->setObjectName(QStringLiteral("DianshiDiceTitle"));
  o->vbox_->addWidget(title);
  o->vbox_->addWidget(make_label(direct ? QStringLiteral("御前策问，四项同掷") : QStringLiteral("一甲已定，御前复核四项"),
                                 body_font(body_px), theme("text_desc")));
  auto* rule = new QWidget;
  rule->setFixedSize(ui::px(72), 1);
  rule->setAutoFillBackground(true);
  QPalette rp = rule->palette();
  rp.setColor(QPalette::Window, C::DIANSHI_MODAL_ACCENT);
  rule->setPalette(rp);
  o->vbox_->addWidget(rule, 0, Qt::AlignHCenter);

  // Thresholds are taken once, now: later stat changes do not move them.
  const int target = direct ? C::DIANSHI_ROLL_TARGET : C::DIANSHI_YIJIA_ROLL_TARGET;
  // The list is read by column below, so it has to follow the order of DIANSHI_ROLL_STATS.
  const QList<DiceThreshold> thresholds = PalaceExam::stat_thresholds(host_->host_state(), target);
  // One image serves all four cards, so they share the same grain and it is generated once per
  // overlay.
  const QImage grain = make_card_grain();
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(ui::px(phone ? 18 : 12));
  grid->setVerticalSpacing(ui::px(phone ? 8 : 4));
  int column = 0;
  for (const auto& stat : C::DIANSHI_ROLL_STATS) {
    DianshiStatCell cell;
    cell.key = QString::fromLatin1(stat.key);
    cell.label = QString::fromUtf16(stat.label);
    cell.threshold = thresholds.value(column);
    // Level 0 means the stat already reaches the target, so the line says so in the success
    // colour. Otherwise it shows the target with the threshold's dots.
    const bool met = cell.threshold.level == 0;
    cell.req = make_label(met ? QStringLiteral("≥%1 已达标").arg(target)
                              : QStringLiteral("≥%1 %2").arg(target).arg(cell.threshold.dots),
                          body_font(phone ? 24 : 12), met ? C::DIANSHI_SUCCESS : C::DIANSHI_MODAL_ACCENT);
    cell.req->setObjectName(QStringLiteral("DianshiStatStatus_") + cell.key);
    ui::StyleBox box = make_dianshi_card_style(card_border_neutral());
    box.set_border_width_all(bw);
    box.texture = grain;
    cell.card = new ui::StyledPanel(box);
    cell.card->setObjectName(QStringLiteral("DianshiStatCard_") + cell.key);
    cell.card->setFixedSize(ui::px(phone ? 132 : 112), ui::px(phone ? 148 : 124));
    auto* col = new QVBoxLayout(cell.card);
    col->setContentsMargins(2, ui::px(4), 2, ui::px(4));
    col->setSpacing(0);
    col->addWidget(tight_line(make_label(cell.label, body_font(phone ? 29 : 15), theme("text_main")), phone ? 29 : 15));
    cell.roll = make_glyph_label(QStringLiteral("？"), title_font(host_->host_symbol_font(), phone ? C::MOBILE_DICE_SYMBOL_FONT_SIZE : 42),
                           theme("text_main"));
    cell.roll->setObjectName(QStringLiteral("DianshiStatGlyph_") + cell.key);
    col->addWidget(cell.roll, 1);
    // A stat missing from the record shows as 0. This number is for display; the roll uses the
    // threshold stored in the cell.
    const qint64 value = rec::integer(host_->host_state().stats, cell.key, 0);
    col->addWidget(tight_line(make_label(QStringLiteral("当前 %1").arg(value), body_font(phone ? 22 : 11), theme("text_sub")),
                              phone ? 22 : 11));
    grid->addWidget(cell.req, 0, column, Qt::AlignHCenter);
    grid->addWidget(cell.card, 1, column, Qt::AlignHCenter);
    // The copy in the list holds the same widget pointers, so later changes through cells_ reach
    // the visible labels and cards. The list order is the column order, which roll_four relies on
    // to match results with cards.
    o->cells_ << cell;
    ++column;
  }
  o->vbox_->addLayout(grid);

  o->hint_ = make_label(direct ? QStringLiteral("四项全过为一甲，三项过为二甲，一二项过为三甲")
                               : QStringLiteral("四项全过为状元，三项过为榜眼，一二项过为探花"),
                        body_font(body_px), theme("text_sub"));
  o->hint_->setObjectName(QStringLiteral("DianshiHint"));
  o->vbox_->addWidget(o->hint_);

  o->roll_button_ = make_action_button(direct ? QStringLiteral("御 前 作 答") : QStringLiteral("钦 定 名 次"), phone, 150);
  o->roll_button_->setObjectName(QStringLiteral("DianshiRollButton"));
  apply_dianshi_button_style(o->roll_button_, C::DIANSHI_MODAL_ACCENT, QColor::fromRgbF(0.86f, 0.72f, 0.48f), bw);
  o->vbox_->addWidget(o->roll_button_, 0, Qt::AlignHCenter);

  // Not the same question as phone: a tablet held sideways gets the scrolling body while keeping
  // the desktop font and card sizes.
  const bool landscape = host_->host_native_phone_landscape() || host_->host_native_tablet_landscape();
  _attach_dianshi_panel_body(o->panel_, body, node->size(), landscape);
  if (phone) {
    o->panel_->setFixedWidth(ui::px(ui::LayoutMode::get_mobile_game_modal_width(node->width())));
  } else {
    o->panel_->setMinimumSize(ui::px(560), ui::px(420));
  }
  o->set_modal_panel(o->panel_);
  o->show();
  o->raise();
  ui::NativeMobileFontScaler::apply_to(o);
  // The scaler grew the body's height with its other minimum sizes; the body
  // measures itself again at its new fonts.
  QEvent measure(QEvent::LayoutRequest);
  // sendEvent runs the handler at once, so the body has its new measure before the refit on the
  // next line. A posted event would arrive too late for it.
  QCoreApplication::sendEvent(body, &measure);
  o->refit();
  // The grown fonts and cards reach the nested layouts' hints only at the
  // next layout pass: the panel takes its size again once they have.
  QPointer<DianshiStatRollOverlay> settled(o);
  // The overlay can be closed within that one frame, hence the QPointer and the alive() test.
  ui::Frames::after_frames(o, 1, [settled] {
    if (settled && settled->alive()) settled->refit();
  });
  return o;
}

// One roll for both overlays: it locks the button, resets the cards, decides all four dice and
// then plays the reveal. The outcome callback receives the number of passes and runs only if the
// overlay is still alive at the end. The button stays disabled afterwards; a caller that wants
// another press has to enable it.
void DianshiController::roll_four(DianshiStatRollOverlay* o, const QString& rolling_text,
                                  std::function<void(int passed)> outcome) {
  o->roll_button_->setEnabled(false);
  o->hint_->setText(rolling_text);
  set_label_color(o->hint_, theme("text_sub"));
  const int bw = ui::LayoutMode::of(host_->host_node()).responsive_border_width();
  // On a second roll the cards still carry the previous symbols and coloured borders, so they
  // return to the waiting look first. The box is read, changed and set back in order to keep its
  // grain and its other settings.
  for (DianshiStatCell& c : o->cells_) {
    c.roll->setText(QStringLiteral("？"));
    set_label_color(c.roll, theme("text_main"));
    ui::StyleBox box = c.card->style_box();
    box.border_color = card_border_neutral();
    c.card->set_style_box(box);
  }
  QList<DiceThreshold> thresholds;
  for (const DianshiStatCell& c : o->cells_) thresholds << c.threshold;
  // All results are fixed before the animation starts, so a slow or dropped frame can change when
  // a card turns but not what it shows.
  const DianshiStatRoll roll = PalaceExam::roll_stats(thresholds);

  // One reveal every 0.08 s; the outcome right after the fourth.
  auto revealed = std::make_shared<int>(0);
  QPointer<DianshiStatRollOverlay> guard(o);
  const auto reveal_up_to = [guard, roll, revealed, bw](int count) {
    // The counter is shared between the two handlers below, so no card is revealed twice. The loop
    // catches up after a skipped frame: if the count jumps from 1 to 3, the second and third cards
    // turn together. The guard is not tested here because both handlers test it first.
    while (*revealed < count && *revealed < guard->cells_.size()) {
      DianshiStatCell& c = guard->cells_[*revealed];
      const bool pass = roll.passed.value(*revealed);
      const QColor tone = pass ? C::DIANSHI_SUCCESS : C::DIANSHI_FAIL;
      c.roll->setText(pass ? C::DICE_SUCCESS_SYMBOL : C::DICE_FAIL_SYMBOL);
      set_label_color(c.roll, tone);
      c.req->setText(pass ? QStringLiteral("通过") : QStringLiteral("未过 · 需%1+").arg(c.threshold.min));
      set_label_color(c.req, tone);
      ui::StyleBox box = c.card->style_box();
      box.border_color = with_alpha(tone, 0.82);
      box.set_border_width_all(bw);
      c.card->set_style_box(box);
      ++*revealed;
    }
  };
  // A linear run from 0 to 0.32 in 0.32 s makes the value equal to the elapsed seconds. More cards
  // or a slower pace would need the end value and the duration changed together.
  auto* reveal = ui::anim::tween_value(0.0, 0.32, 0.32, QEasingCurve::Linear, o);
  connect(reveal, &QVariantAnimation::valueChanged, o, [guard, reveal_up_to](const QVariant& v) {
    if (!guard || !guard->alive()) return;
    // At 0.20 s, 0.20 / 0.08 is 2.5, so two cards are open. The small addition keeps a quotient
    // that rounding has left a hair below a whole number from delaying its card by a frame.
    reveal_up_to(static_cast<int>(std::floor(v.toDouble() / 0.08 + 1e-6)));
  });
  connect(reveal, &QAbstractAnimation::finished, o, [guard, reveal_up_to, outcome, roll] {
    if (!guard || !guard->alive()) return;
    // Opens whatever the last value change left closed, so the outcome text does not appear beside
    // an unrevealed card.
    reveal_up_to(4);
    outcome(roll.passed_count);
  });
  reveal->start(QAbstractAnimation::DeleteWhenStopped);
}

void DianshiController::_show_dianshi_dice_overlay(int index, const QCborMap& ch) {
  if (host_->host_node()->findChild<QWidget*>(QString::fromLatin1(DICE_NAME), Qt::FindDirectChildrenOnly)) return;
  DianshiStatRollOverlay* o = build_stat_roll(DianshiStatRollOverlay::Kind::Direct, index, ch, true);
  QPointer<DianshiStatRollOverlay> guard(o);
  // This button is used for two rolls, so its enabled state is the lock and not a one-time flag.
  // roll_four disables it during pressed, which makes the clicked signal of the same click stop
  // here.
  const auto press = [this, guard] {
    if (!guard || !guard->alive() || !guard->roll_button_->isEnabled()) return;
    direct_roll_action(guard, true);
  };
  connect(o->roll_button_, &QAbstractButton::pressed, o, press);
  connect(o->roll_button_, &QAbstractButton::clicked, o, press);
}

// Both steps run through here and step_ decides how the passes are read. In step 1 four passes
// give yijia and lead to step 2; in step 2 the same count names a top-three place. Both steps roll
// against the thresholds taken when the overlay was built.
void DianshiController::direct_roll_action(DianshiStatRollOverlay* o, bool allow_reroll) {
  const bool first = o->step_ == 1;
  QPointer<DianshiStatRollOverlay> guard(o);
  roll_four(o, QStringLiteral("策卷呈上，内帘诸臣逐项圈点..."), [this, guard, first, allow_reroll](int passed) {
    // The guard needs no test at this point, because roll_four has just checked it before calling
    // the outcome.
    DianshiStatRollOverlay* o = guard;
    const QString rank = PalaceExam::_resolve_dianshi_rank_from_pass_count(passed, first);
    set_label_color(o->hint_, C::DIANSHI_MODAL_ACCENT);
    if (rank == QLatin1String("yijia")) {
      o->hint_->setText(QStringLiteral("四项俱中，位列一甲！请再掷一次，钦定三鼎甲名次。"));
      // Set before the pause, while the button is still disabled, so the next press that gets
      // through is read as the top-three roll.
      o->step_ = 2;
      // Leaves the four results and the message on screen for 1.2 s before the cards are reset and
      // the button is enabled for the second roll.
      auto* wait = ui::anim::pause(1.2);
      wait->setParent(o);
      connect(wait, &QAbstractAnimation::finished, o, [guard] {
        if (!guard || !guard->alive()) return;
        for (DianshiStatCell& c : guard->cells_) {
          c.req->setText(QStringLiteral("再听圣裁"));
          set_label_color(c.req, theme("text_sub"));
          ui::StyleBox box = c.card->style_box();
          box.border_color = card_border_neutral();
          c.card->set_style_box(box);
        }
        guard->hint_->setText(QStringLiteral("一甲已定，再作御前复核：四项全过为状元，三项为榜眼，一二项为探花。"));
        set_label_color(guard->hint_, theme("text_sub"));
        guard->roll_button_->setText(QStringLiteral("钦 定 名 次"));
        guard->roll_button_->setEnabled(true);
      });
      wait->start(QAbstractAnimation::DeleteWhenStopped);
      return;
    }
    o->hint_->setText(placing_hint(rank));
    std::function<void()> reroll;
    // The reroll stays in this overlay and repeats the current step, since step_ does not change.
    // Passing false means its result offers no further try, while a press of the roll button
    // passes true again.
    if (allow_reroll) reroll = [this, guard] {
      if (guard && guard->alive()) direct_roll_action(guard, false);
    };
    _show_dianshi_confirm(o->vbox_, o, o->index_, o->ch_, rank, o->mobile_, reroll);
  });
}

// Unlike the direct roll, this has no check for an open overlay of the same name; the callers
// close the old overlay first and run once per button.
void DianshiController::_show_dianshi_yijia_roll(int index, const QCborMap& ch, bool allow_reroll) {
  DianshiStatRollOverlay* o = build_stat_roll(DianshiStatRollOverlay::Kind::TopThree, index, ch, allow_reroll);
  QPointer<DianshiStatRollOverlay> guard(o);
  const auto press = [this, guard] {
    // The button acts once in this overlay, so a flag is enough. A reroll gets a new overlay with
    // a fresh flag.
    if (!guard || !guard->alive() || guard->rolled_once_) return;
    guard->rolled_once_ = true;
    top_three_roll(guard);
  };
  connect(o->roll_button_, &QAbstractButton::pressed, o, press);
  connect(o->roll_button_, &QAbstractButton::clicked, o, press);
}

void DianshiController::top_three_roll(DianshiStatRollOverlay* o) {
  QPointer<DianshiStatRollOverlay> guard(o);
  roll_four(o, QStringLiteral("御前复核，内帘诸臣逐项圈点..."), [this, guard](int passed) {
    DianshiStatRollOverlay* o = guard;
    // False marks this as the second ranking, so four passes give a top-three place and not yijia
    // again.
    const QString rank = PalaceExam::_resolve_dianshi_rank_from_pass_count(passed, false);
    o->hint_->setText(placing_hint(rank));
    set_label_color(o->hint_, C::DIANSHI_MODAL_ACCENT);
    std::function<void()> reroll;
    if (o->allow_reroll_) reroll = [this, guard] {
      if (!guard || !guard->alive()) return;
      // The index and the map are copied out before the overlay is closed, because its members
      // must not be relied on afterwards.
      const int index = guard->index_;
      const QCborMap ch = guard->ch_;
      guard->close_renamed(QString::fromLatin1(YIJIA_NAME) + QStringLiteral("Closing"));
      // The new overlay takes its thresholds afresh and waits for its own button press. With false
      // it offers no further reroll, so the chain ends there.
      _show_dianshi_yijia_roll(index, ch, false);
    };
    _show_dianshi_confirm(o->vbox_, o, o->index_, o->ch_, rank, o->mobile_, reroll);
  });
}
