/*
 * Runs the dice check of a choice as a modal overlay in front of the game screen. The opening call
 * resets the check's flags in the host, builds one card stack per condition and shows the panel. A
 * press then takes the roll from the core rules at once, and the card animations only reveal a
 * result that is already fixed. When the last animation ends, the outcome is stored in the host's
 * state and the confirm row appears, with a reroll button where the rules offer one. The rolled,
 * resolved and committed flags must be set in that order, since each step checks them to run once.
 */
#include "screens/game/overlays/dice_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/requirements/requirement_rules.h"
#include "screens/game/game_screen_constants.h"
#include "screens/game/overlays/overlay_host.h"
#include "ui/anim.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/responsive_window.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

namespace overlays {

namespace {

using C = GameScreenConstants;

QColor green_line() { return QColor::fromRgbF(0.33f, 0.72f, 0.50f, 0.92f); }
QColor gold() { return QColor::fromRgbF(0.80f, 0.70f, 0.40f); }
QColor brown_red() { return QColor::fromRgbF(0.60f, 0.30f, 0.20f); }

// Room around the cell for the card's rise and sideways flight.
constexpr qreal DECK_SIDE_ROOM = 30.0;
// The cell adds a margin of its own: on the desktop a 100 card in a 120 cell leaves 10 on each
// side, so the lift of 50 in play() uses this room and part of that margin.
constexpr qreal DECK_TOP_ROOM = 48.0;

}  // namespace

// Levels fall into three bands: up to 1 is green, 2 and 3 are amber, 4 and above are red. There is
// no lower or upper limit on the input.
QColor dice_level_color(int level) {
  if (level <= 1) return green_line();
  if (level <= 3) return QColor::fromRgbF(0.85f, 0.65f, 0.35f, 0.90f);
  return QColor::fromRgbF(0.78f, 0.32f, 0.28f, 0.90f);
}

// The threshold is looked at before the result. Any face from 1 to 6 meets a negative minimum, so
// such a card turns up green whatever card_won says.
QColor dice_face_color(const DiceCard& card, bool card_won) {
  if (card.threshold.min < 0) return QColor::fromRgbF(0.45f, 0.75f, 0.45f);
  return card_won ? gold() : brown_red();
}

// Faces outside 1 to 6 are clamped before the lookup, so 0 reads as 一 and 9 as 六, and the index
// stays within the list.
QString dice_numeral(int face) {
  static const QStringList numerals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                       QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")};
  return numerals.value(std::clamp(face, 1, 6) - 1);
}

// --- the deck -------------------------------------------------------------------

DiceDeck::DiceDeck(bool mobile, const QFont& symbol_font, const QColor& symbol_color, int border_width,
                   qreal side_room, QWidget* parent)
    : QWidget(parent), symbol_font_(symbol_font), face_color_(symbol_color) {
  card_side_ = mobile ? C::MOBILE_DICE_CARD_SIZE : 100.0;
  cell_side_ = mobile ? C::MOBILE_DICE_DECK_CONTAINER_SIZE : 120.0;
  symbol_font_.setPixelSize(ui::font_px(mobile ? C::MOBILE_DICE_SYMBOL_FONT_SIZE : 54));
  card_box_ = ui::StyleBox::flat(QColor::fromRgbF(0.11f, 0.10f, 0.09f))
                  .with_border(border_width, QColor::fromRgbF(0.52f, 0.44f, 0.32f, 0.9f))
                  .with_radius(4)
                  .with_shadow(QColor::fromRgbF(0, 0, 0, 0.35f), 4);
  // The blank cards' tilt: a fixed fan plus a little of the cosmetic
  // generator (never the game's), so no two stacks sit alike.
  static const qreal pattern[5] = {-6.0, 4.5, -3.0, 2.0, -1.0};
  // Lower cards lie further out, on alternating sides: card 0 sits at (-4.5, 6), card 1 at (3.6,
  // 4.8), card 4 at (-0.9, 1.2). The jitter adds at most 1.5 degrees either way. Both lists are
  // filled here and not while painting, so the stack keeps its shape through every repaint of the
  // animation.
  for (int i = 0; i < 5; ++i) {
    const qreal jitter = (QRandomGenerator::global()->generateDouble() * 2.0 - 1.0) * 1.5;
    blank_angles_ << pattern[i] + jitter;
    blank_offsets_ << QPointF((i % 2 ? 1.5 : -1.5) * (5 - i) * 0.6, (5 - i) * 1.2);
  }
  // The widget is larger than its cell because painting is clipped to the widget. On the desktop
  // with a side room of 30 the size asked for is 180 by 168 around a 120 cell.
  setFixedSize(ui::px(cell_side_ + 2 * side_room), ui::px(cell_side_ + DECK_TOP_ROOM));
  setCursor(Qt::PointingHandCursor);
}

// The cell sits at the bottom centre, which leaves the spare height above it for the rise. In a
// widget of 180 by 168 a 120 cell starts at (30, 48).
QRectF DiceDeck::cell_rect() const {
  return QRectF((width() - cell_side_) / 2.0, height() - cell_side_, cell_side_, cell_side_);
}

void DiceDeck::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The shake is part of the common centre, so the whole stack trembles. Lift, angle and xscale
  // are applied further down to the front card alone, and the blanks stay put while it flies.
  const QPointF c = cell_rect().center() + QPointF(shake_, 0);
  const QRectF card(-card_side_ / 2.0, -card_side_ / 2.0, card_side_, card_side_);
  for (int i = 0; i < blank_angles_.size(); ++i) {
    p.save();
    p.translate(c + blank_offsets_[i]);
    p.rotate(blank_angles_[i]);
    card_box_.paint(p, card);
    p.restore();
  }
  // At the middle of the flip the front card is edge-on, so there is nothing to draw and a scale
  // of zero is kept out of the painter.
  if (xscale_ <= 0.001) return;
  p.save();
  // The order matters: the scale is set last and so acts first on the card's own coordinates. The
  // card narrows along its own tilted width and does not shear. angle_ is in radians, unlike
  // blank_angles_, hence the conversion.
  p.translate(c + lift_);
  p.rotate(angle_ * 180.0 / M_PI);
  p.scale(xscale_, 1.0);
  card_box_.paint(p, card);
  p.setFont(symbol_font_);
  p.setPen(face_color_);
  draw_centred_glyph(p, card, face_);
  p.restore();
}

void DiceDeck::mousePressEvent(QMouseEvent* e) {
  // Every button is accepted, which keeps the press from going on to the parent widgets, but only
  // the left one counts as a draw.
  e->accept();
  if (e->button() == Qt::LeftButton) Q_EMIT pressed();
}

// Builds the sequence without starting it, so that the caller can connect to its end first. The
// steps last 0.2 s for the shake, 0.3 s for the rise, 0.15 s each for narrowing and widening, and
// 0.2 s for settling. The group is a child of the deck and goes with it if the deck is destroyed
// earlier.
QSequentialAnimationGroup* DiceDeck::play(int direction, const QString& face, const QColor& color) {
  using ui::anim::tween;
  const qreal d = direction >= 0 ? 1.0 : -1.0;
  auto* seq = new QSequentialAnimationGroup(this);
  for (qreal x : {-5.0, 5.0, -3.0, 0.0}) seq->addAnimation(tween(this, "shake", x, 0.05, QEasingCurve::Linear, seq));

  auto* rise = new QParallelAnimationGroup(seq);
  rise->addAnimation(tween(this, "lift", QPointF(25.0 * d, -50.0), 0.3, QEasingCurve::OutQuad, rise));
  // 0.25 radians is about 14 degrees. The sign follows the sideways flight, so a card going left
  // also tilts left.
  rise->addAnimation(tween(this, "angle", 0.25 * d, 0.3, QEasingCurve::Linear, rise));
  seq->addAnimation(rise);

  auto* narrow = tween(this, "xscale", 0.0, 0.15, QEasingCurve::InOutSine, seq);
  seq->addAnimation(narrow);
  // The swap hangs on the end of the narrowing, 0.65 s into the run, when the card has no width
  // and the change of glyph can't be seen. It has to stay between the two xscale steps.
  connect(narrow, &QAbstractAnimation::finished, this, [this, face, color] { set_face(face, color); });
  seq->addAnimation(tween(this, "xscale", 1.0, 0.15, QEasingCurve::InOutSine, seq));

  auto* settle = new QParallelAnimationGroup(seq);
  // The card does not return to the cell's centre but comes to rest slightly raised and to the
  // side it flew to, upright again.
  settle->addAnimation(tween(this, "lift", QPointF(2.5 * d, -10.0), 0.2, QEasingCurve::OutQuad, settle));
  settle->addAnimation(tween(this, "angle", 0.0, 0.2, QEasingCurve::Linear, settle));
  seq->addAnimation(settle);
  return seq;
}

// --- the overlay ----------------------------------------------------------------

DiceOverlay::DiceOverlay(OverlayHost* host, int index, const QCborMap& ch, bool allow_reroll)
    : ModalOverlay(host, QString::fromLatin1(NAME), QColor::fromRgbF(0, 0, 0, 0.85f)),
      index_(index),
      ch_(ch),
      allow_reroll_(allow_reroll) {}

DiceOverlay* DiceOverlay::_show_dice_overlay(OverlayHost* host, int index, const QCborMap& ch, bool allow_reroll) {
  QWidget* node = host->host_node();
  // The lookup goes by exact name among the direct children. The reroll button counts on this: it
  // closes the old overlay under CLOSING_NAME before it calls here for a new one.
  if (node->findChild<QWidget*>(QString::fromLatin1(NAME), Qt::FindDirectChildrenOnly)) return nullptr;
  // The flags live in the host and outlast the overlay, so they are cleared for each check; a
  // leftover rolled flag would make start_roll return at once. This comes after the check above,
  // so a refused call leaves the running check's flags alone.
  host->host_dice_state() = DiceOverlayState{};
  auto* o = new DiceOverlay(host, index, ch, allow_reroll);
  o->build();
  o->show();
  o->raise();
  ui::NativeMobileFontScaler::apply_to(o);
  // The fit is taken again after the font scaler has run, as the size of the labels decides how
  // much room the panel needs.
  o->relayout();
  return o;
}

// Works out the cards first and then the widgets from them, top to bottom: title, rule, text
// lines, decks, hint. The order of addition to column_ is the order on screen, and the confirm row
// is later appended below the hint.
void DiceOverlay::build() {
  GameState& state = host()->host_state();
  mobile_ = host()->host_mobile_portrait();
  pure_ = DiceRules::is_pure_chance(ch_);
  // The same rate is shown as a percentage and later given to roll_dice, so the text and the draw
  // rest on one value.
  rate_ = DiceRules::pure_chance_rate(ch_);
  cards_ = DiceRules::build_dice_cards(ch_, RequirementRules::_parse_dice_eligibility(state, ch_));
  const bool single = cards_.size() == 1;
  const int border_width = ui::LayoutMode::of(host()->host_node()).responsive_border_width();

  panel_ = make_modal_panel(mobile_, QColor::fromRgbF(0.08f, 0.07f, 0.06f), QColor::fromRgbF(0.05f, 0.045f, 0.035f),
                            0.98);
  column_ = new QVBoxLayout(panel_);
  column_->setSpacing(ui::px(mobile_ ? 18 : 10));
  column_->setAlignment(Qt::AlignHCenter);

  const int body = C::MOBILE_GAME_MODAL_BODY_FONT_SIZE;
  auto* title = make_label(QStringLiteral("勉 力 一 试"),
                           title_font(host()->host_symbol_font(), mobile_ ? C::MOBILE_GAME_MODAL_TITLE_FONT_SIZE : 26),
                           ui::theme_color(QStringLiteral("text_main")));
  title->setObjectName(QStringLiteral("DiceTitle"));
  column_->addWidget(title);
  auto* rule = new QWidget;
  rule->setFixedSize(ui::px(mobile_ ? 120 : 72), 1);
  rule->setAutoFillBackground(true);
  QPalette rp = rule->palette();
  rp.setColor(QPalette::Window, with_alpha(C::DIANSHI_MODAL_ACCENT, 0.4));
  rule->setPalette(rp);
  column_->addWidget(rule, 0, Qt::AlignHCenter);

  if (single) {
    const DiceCard& c = cards_.first();
    const QColor col = dice_level_color(c.threshold.level);
    QString a, b;
    if (pure_) {
      // The rate is a fraction and is rounded to a whole percent, so 0.375 is shown as 38%.
      a = QStringLiteral("胜算：%1%").arg(qRound(rate_ * 100.0));
      b = QStringLiteral("成则有获，败则无所得");
    } else {
      a = QStringLiteral("%1需达 %2").arg(c.label).arg(c.target);
      b = QStringLiteral("难度: %1级 %2").arg(c.threshold.level).arg(c.threshold.dots);
    }
    lines_ << make_label(a, body_font(mobile_ ? body : 15), col) << make_label(b, body_font(mobile_ ? body : 14), col);
    for (QLabel* l : lines_) column_->addWidget(l);
  }

  // The two lines above each of several cards.
  const int n = static_cast<int>(cards_.size());
  // Holds two entries per card, so card i finds its lines at 2 * i and 2 * i + 1. Filled for a
  // single card too, but used only when there are several.
  QStringList card_lines;
  for (const DiceCard& c : cards_)
    card_lines << QStringLiteral("%1需达 %2").arg(c.label).arg(c.target)
               << (c.gap <= 0 ? QStringLiteral("状态: 已达标")
                              : QStringLiteral("难度: %1级 %2").arg(c.threshold.level).arg(c.threshold.dots));
  const int spacing = ui::px(mobile_ ? 8 : 6);
  int line_a_px = mobile_ ? body : 13, line_b_px = mobile_ ? body : 12;
  qreal side_room = DECK_SIDE_ROOM;
  int column_width = 0;
  if (mobile_ && !single) {
    // The phone panel has a fixed width: the cards share it, and their lines
    // come down in size until no word of them has to break.
    const double panel_w = ui::LayoutMode::get_mobile_game_modal_width(host()->host_node()->width());
    // Takes the padding on both sides and the gaps between the cards off the panel, then divides.
    // With a panel of 1000, a padding of 40, three cards and a spacing of 8 this gives (1000 - 80
    // - 16) / 3, cut down to 301.
    column_width = static_cast<int>((panel_w - 2 * C::MOBILE_GAME_MODAL_PADDING - (n - 1) * spacing) / n);
    side_room = std::clamp((column_width - C::MOBILE_DICE_DECK_CONTAINER_SIZE) / 2.0, 4.0, DECK_SIDE_ROOM);
    // A difficulty line may break before its dots, and only there.
    const auto pieces = [](const QString& line) {
      // Splits after 级 and drops the space. In "难度: 2级 X" the match is at 5, giving "难度: 2级" and
      // "X". A line without that mark stays in one piece.
      const qsizetype dots = line.indexOf(QStringLiteral("级 "));
      return dots < 0 ? QStringList{line} : QStringList{line.left(dots + 1), line.mid(dots + 2)};
    };
    // Measures with the same body_font the labels get, and over the lines of all cards, so one
    // size serves the whole row. 20 is the floor: the search stops there even if a piece is still
    // too wide.
    const auto fits = [&](int px) {
      const QFontMetrics fm(body_font(px));
      for (const QString& line : card_lines)
        for (const QString& piece : pieces(line))
          if (fm.horizontalAdvance(piece) > column_width) return false;
      return true;
    };
    int px = body;
    while (px > 20 && !fits(px)) --px;
    line_a_px = line_b_px = px;
    const QFontMetrics fm(body_font(px));
    // Only lines that are too wide at the chosen size get the break; the others stay on one line.
    for (QString& line : card_lines)
      if (fm.horizontalAdvance(line) > column_width) line = pieces(line).join(QLatin1Char('\n'));
  }

  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  row->setAlignment(Qt::AlignHCenter);
  // decks_[i] always belongs to cards_[i]. The roll and the reveal index both lists by the same
  // number, so they must be filled in the same order and to the same length.
  for (int i = 0; i < n; ++i) {
    const DiceCard& c = cards_[i];
    auto* cell = new QVBoxLayout;
    cell->setSpacing(ui::px(mobile_ ? 6 : 2));
    if (!single) {
      const QColor col = c.gap <= 0 ? green_line() : dice_level_color(c.threshold.level);
      auto* a = make_label(card_lines.at(2 * i), body_font(line_a_px), col);
      auto* b = make_label(card_lines.at(2 * i + 1), body_font(line_b_px), col);
      for (QLabel* l : {a, b}) {
        if (column_width > 0) l->setFixedWidth(column_width);
        lines_ << l;
        cell->addWidget(l);
      }
    }
    const QColor q = c.gap <= 0 ? QColor::fromRgbF(0.45f, 0.85f, 0.55f) : QColor::fromRgbF(0.90f, 0.85f, 0.75f, 0.90f);
    auto* deck = new DiceDeck(mobile_, host()->host_symbol_font(), q, border_width, side_room);
    deck->setObjectName(QStringLiteral("DiceCard%1").arg(i));
    // A press on any deck draws for all of them; presses after the first are stopped by the rolled
    // flag in start_roll.
    connect(deck, &DiceDeck::pressed, this, [this] { start_roll(); });
    decks_ << deck;
    // The stretch pushes each deck to the bottom of its cell, so the decks stay level when one
    // card's text has more lines than its neighbour's.
    cell->addStretch(1);
    cell->addWidget(deck, 0, Qt::AlignHCenter);
    row->addLayout(cell);
  }
  // The decks were created without a parent. Joining the row to the panel's column is what makes
  // them children of panel_.
  column_->addLayout(row);

  hint_ = make_label(single ? QStringLiteral("点 击 抽 取") : QStringLiteral("同 时 抽 取"),
                     body_font(mobile_ ? body : 14), ui::theme_color(QStringLiteral("text_sub")));
  hint_->setObjectName(QStringLiteral("DiceHint"));
  column_->addWidget(hint_);

  if (mobile_) {
    panel_->setMinimumWidth(ui::px(ui::LayoutMode::get_mobile_game_modal_width(host()->host_node()->width())));
  } else {
    panel_->setMinimumSize(ui::px(560), ui::px(420));
  }
  set_modal_panel(panel_);
}

void DiceOverlay::relayout() { refit(); }

// The primary press does whatever comes next: it draws if nothing is rolled yet and commits once
// the result is resolved. In between, while the cards are turning, it does nothing. It commits
// from the pending values that finish_roll stored.
void DiceOverlay::on_primary_press(QEvent* event) {
  DiceOverlayState& s = host()->host_dice_state();
  if (!s._dice_overlay_rolled) {
    start_roll();
  } else if (s._dice_overlay_resolved) {
    event->accept();
    _commit_dice_overlay(s._dice_pending_success, s._dice_pending_failed_keys);
  }
}

void DiceOverlay::start_roll() {
  DiceOverlayState& s = host()->host_dice_state();
  if (!alive() || s._dice_overlay_rolled) return;
  // Set before the roll is made, so a second press can't draw again while the cards are moving.
  s._dice_overlay_rolled = true;
  hint_->clear();

  roll_ = DiceRules::roll_dice(host()->host_state(), cards_, pure_, rate_);
  const int n = static_cast<int>(decks_.size());
  QList<QSequentialAnimationGroup*> runs;
  for (int i = 0; i < n; ++i) {
    const DiceCard& c = cards_[i];
    // A missing face counts as 1. In a pure-chance check the face doesn't decide the colour, the
    // overall success does; otherwise a minimum of 4 is met by 4 and missed by 3.
    const int face = roll_.faces.value(i, 1);
    const bool won = pure_ ? roll_.success : face >= c.threshold.min;
    // A single card flies right. Of two, the first goes left and the second right, so they part; a
    // third goes left like the first.
    const int direction = (n == 1 || i == 1) ? 1 : -1;
    runs << decks_[i]->play(direction, dice_numeral(face), dice_face_color(c, won));
  }
  // Without a card no finished signal would ever come, so the roll is ended directly.
  if (runs.isEmpty()) return finish_roll();
  // Every card takes the same time: the last one ends the roll.
  connect(runs.last(), &QAbstractAnimation::finished, this, [this] { finish_roll(); });
  // Started only after the connection to the end is made. Each group deletes itself when it stops,
  // so no pointer to it is kept.
  for (QSequentialAnimationGroup* run : runs) run->start(QAbstractAnimation::DeleteWhenStopped);
}

void DiceOverlay::finish_roll() {
  DiceOverlayState& s = host()->host_dice_state();
  // A roll whose overlay was closed meanwhile decides nothing any more.
  if (!alive() || s._dice_overlay_resolved) return;
  for (int i = 0; i < decks_.size(); ++i) {
    const int face = roll_.faces.value(i, 1);
    const bool won = pure_ ? roll_.success : face >= cards_[i].threshold.min;
    // Sets the same face and colour the flip was given, so repeating it is harmless and every card
    // shows its result before the verdict appears.
    decks_[i]->set_face(dice_numeral(face), dice_face_color(cards_[i], won));
  }
  hint_->setText(roll_.success ? QStringLiteral("天 命 所 归 —— 成 功") : QStringLiteral("力 有 不 逮 —— 失 败"));
  set_label_color(hint_, roll_.success ? gold() : brown_red());
  s._dice_pending_success = roll_.success;
  s._dice_pending_failed_keys = roll_.failed_keys;
  // Raised only after the pending values are in place, because on_primary_press takes it as leave
  // to commit them.
  s._dice_overlay_resolved = true;
  _show_dice_confirm_button(roll_.success, roll_.failed_keys, allow_reroll_);
}

void DiceOverlay::_show_dice_confirm_button(bool success, const QStringList& failed_keys, bool allow_reroll) {
  if (!alive()) return;
  // Looks for an existing confirm button by its text with the spaces removed, so "确  认" is found
  // as "确认". text() returns a copy, so the caption itself stays as it is.
  for (auto* b : panel_->findChildren<QAbstractButton*>())
    if (b->text().remove(QLatin1Char(' ')).contains(QStringLiteral("确认"))) return;

  auto* row = new QHBoxLayout;
  row->setSpacing(ui::px(mobile_ ? 16 : 12));
  row->setAlignment(Qt::AlignHCenter);
  if (DiceRules::offers_reroll(host()->host_state(), allow_reroll)) {
    ui::StyledButton* reroll = _make_dice_reroll_button();
    row->addWidget(reroll);
  }
  auto* confirm = make_action_button(QStringLiteral("确  认"), mobile_);
  confirm->setObjectName(QStringLiteral("DiceConfirmButton"));
  apply_secondary_button_style(confirm, 0, 1);
  // The press itself acts; the click that follows finds the guards shut.
  const auto act = [this, confirm, success, failed_keys] {
    confirm->setEnabled(false);
    _commit_dice_overlay(success, failed_keys);
  };
  connect(confirm, &QAbstractButton::pressed, this, act);
  connect(confirm, &QAbstractButton::clicked, this, act);
  row->addWidget(confirm);
  column_->addLayout(row);
  // Shown now, not at the next turn of the loop, so the panel grows for them.
  for (auto* b : panel_->findChildren<ui::StyledButton*>()) b->show();
  relayout();
}

// The handler hangs on both pressed and clicked. The first to arrive closes the overlay, and the
// other then fails the alive() test or finds the QPointer empty.
ui::StyledButton* DiceOverlay::_make_dice_reroll_button() {
  auto* b = make_action_button(QStringLiteral("再试一次"), mobile_);
  b->setObjectName(QStringLiteral("DiceRerollButton"));
  apply_secondary_button_style(b, 0, 1);
  QPointer<DiceOverlay> self(this);
  const auto act = [self] {
    if (!self || !self->alive() || self->host()->host_dice_state()._dice_overlay_committed) return;
    // Host, index and choice are copied out first, so nothing is read from the old overlay once it
    // is closed.
    OverlayHost* host = self->host();
    const int index = self->index_;
    const QCborMap ch = self->ch_;
    self->close_renamed(QString::fromLatin1(CLOSING_NAME));
    // The new overlay is opened with allow_reroll false, so the second roll carries no permission
    // for a third.
    _show_dice_overlay(host, index, ch, false);
  };
  connect(b, &QAbstractButton::pressed, this, act);
  connect(b, &QAbstractButton::clicked, this, act);
  return b;
}

void DiceOverlay::_commit_dice_overlay(bool success, const QStringList& failed_keys) {
  DiceOverlayState& s = host()->host_dice_state();
  if (!alive() || s._dice_overlay_committed) return;
  // Set before closing and resolving, so a click that follows the press, or a primary press on top
  // of it, can't hand the outcome over twice.
  s._dice_overlay_committed = true;
  OverlayHost* host = this->host();
  // The overlay is closed before the host resolves the choice, so whatever the host does next no
  // longer meets an open check.
  close_renamed(QString::fromLatin1(CLOSING_NAME));
  host->host_resolve_choice(index_, ch_, true, success, failed_keys);
}

}  // namespace overlays
