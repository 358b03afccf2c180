/*
 * Draws one choice of an event as a card and reports a press on it. The constructor stacks a title
 * row, an optional upgrade text and a last row that depends on the kind of choice, then lays one
 * card-sized button over everything unless the choice is locked. That button draws no look of its
 * own: its signals and its enter and leave events change look_, and paintEvent derives the fill
 * and border from look_ and the kind. Text and inner widgets ignore the mouse so that the card
 * acts as a single target.
 */
#include "screens/game/views/choice_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/font_loader.h"
#include "ui/responsive_window.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

namespace {

using Kind = present::ChoiceCardView::Kind;
using Odds = present::ChoiceCardView::Odds;

// Green serves both the hint of an open card and fair odds; red serves the lock text as well as
// the worst odds.
QColor green_hint() { return ui::rgba(0.33, 0.72, 0.5, 0.92); }
QColor amber_hint() { return ui::rgba(0.85, 0.65, 0.35, 0.9); }
QColor red_hint() { return ui::rgba(0.78, 0.32, 0.28, 0.9); }

// Callers pass both sizes unscaled; the result has already been through ui::font_px and goes
// straight to the font.
int size_for(bool mobile, int desktop_px, int mobile_px) { return ui::font_px(mobile ? mobile_px : desktop_px); }

// Wraps by default and takes text literally, so markup characters in a choice are shown as they
// are.
QLabel* text_label(const QString& text, int pixel, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->setFont(ui::FontLoader::body(pixel));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

// A fresh policy drops the height-for-width a wrapped label was given, and the
// layout would then cut its lines at the one-line height.
void grow_wide(QLabel* l) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(l->wordWrap());
  l->setSizePolicy(policy);
}

}  // namespace

// A locked title keeps the border colour but fades it: an alpha of 0.8 becomes 0.44.
ui::StyleBox ChoiceCard::make_title_tag_style(bool locked, int border_width) {
  QColor border = ui::theme_color(QStringLiteral("border_med"));
  if (locked) border.setAlphaF(border.alphaF() * 0.55f);
  ui::StyleBox box = ui::StyleBox::flat(Qt::transparent).with_border(border_width, border).with_radius(14);
  box.with_content(12, 3, 12, 3);
  return box;
}

// The tag pill appears only if the tag has something besides white space; otherwise the row holds
// the title line alone. On phones the pill stands above the line, on the desktop to its left.
QWidget* ChoiceCard::make_title_row(const present::ChoiceTitle& title, bool locked, bool mobile, int border_width,
                                    QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("ChoiceTitleRow"));
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The cast gives both arms of the conditional the common type QBoxLayout*.
  QBoxLayout* box = mobile ? static_cast<QBoxLayout*>(new QVBoxLayout(row)) : new QHBoxLayout(row);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(mobile ? 14 : 9);
  const QString tag = title.tag.trimmed();
  if (!tag.isEmpty()) {
    auto* pill = new ui::StyledPanel(make_title_tag_style(locked, border_width), row);
    pill->setObjectName(QStringLiteral("ChoiceTitleTag"));
    pill->set_mouse_passthrough(true);
    auto* pill_box = new QVBoxLayout(pill);
    auto* label = text_label(tag, size_for(mobile, 13, 41),
                             ui::theme_color(locked ? QStringLiteral("text_sub") : QStringLiteral("border_active")), pill);
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("ChoiceTitleTagLabel"));
    pill_box->addWidget(label, 0, Qt::AlignVCenter);
    // Maximum in both directions keeps the pill at the size of its text, leaving the remaining
    // room to the title line.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    box->addWidget(pill, 0, mobile ? Qt::AlignLeft : Qt::AlignVCenter);
  }
  auto* line = text_label(title.line.trimmed(), size_for(mobile, locked ? 14 : 15, 41),
                          ui::theme_color(locked ? QStringLiteral("text_sub") : QStringLiteral("text_main")), row);
  line->setObjectName(QStringLiteral("ChoiceTitleLine"));
  grow_wide(line);
  // No alignment flag: an aligned item gets its size hint, not the height of its width.
  line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  box->addWidget(line, 1);
  return row;
}

ChoiceCard::ChoiceCard(const present::ChoiceCardView& view, bool mobile, int border_width, QWidget* parent)
    : QWidget(parent), view_(view), mobile_(mobile), border_width_(border_width) {
  setObjectName(QStringLiteral("ChoiceCard%1").arg(view.index));
  setMinimumHeight(mobile ? 124 : 0);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  const bool locked = view.kind == Kind::Locked;
  const bool risky = view.kind == Kind::Risky;

  auto* pad = new QVBoxLayout(this);
  pad->setContentsMargins(mobile ? 30 : 14, mobile ? 16 : 12, mobile ? 30 : 14, mobile ? 16 : 12);
  // The content lives in a host widget of its own, so that the button made later as another child
  // of the card can lie above all of it.
  auto* column_host = new QWidget(this);
  column_host->setObjectName(QStringLiteral("ChoiceCardContent"));
  column_host->setAttribute(Qt::WA_TransparentForMouseEvents);
  pad->addWidget(column_host);
  auto* column = new QVBoxLayout(column_host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(view.kind == Kind::Open ? (mobile ? 9 : 4) : (mobile ? 10 : 6));
  if (locked) column->setAlignment(Qt::AlignVCenter);

  column->addWidget(make_title_row(view.title, locked, mobile, border_width, column_host));
  if (!view.upgrade_desc.isEmpty())
    add_text_row(column, view.upgrade_desc, 12, 36, ui::theme_color(QStringLiteral("text_desc")))
        ->setObjectName(QStringLiteral("ChoiceUpgradeDesc"));

  switch (view.kind) {
    case Kind::Open:
      // With an empty hint last_row_ stays null, which is why the code below and eventFilter test
      // it first.
      if (!view.hint.isEmpty()) last_row_ = add_text_row(column, view.hint, 11, 36, green_hint());
      break;
    case Kind::Locked: last_row_ = add_text_row(column, view.lock_text, 12, 36, red_hint()); break;
    case Kind::Risky: {
      auto* risk = new QWidget(column_host);
      risk->setObjectName(QStringLiteral("ChoiceRiskRow"));
      auto* row = new QHBoxLayout(risk);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      // Fair odds are green, hard ones amber, and anything else red.
      const QColor tone = view.odds == Odds::Fair ? green_hint() : (view.odds == Odds::Hard ? amber_hint() : red_hint());
      last_row_ = text_label(view.risk_text, size_for(mobile, 12, 36), tone, risk);
      grow_wide(last_row_);
      last_row_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      // Only the risky card filters its last row, because only there does the text share its width
      // with another widget; the resize branch of eventFilter sets the row's height.
      last_row_->installEventFilter(this);
      row->addWidget(last_row_, 1);
      dice_button_ = new ui::StyledButton(QStringLiteral("勉力一试"), risk);
      dice_button_->setObjectName(QStringLiteral("ChoiceDiceButton"));
      dice_button_->setFont(ui::FontLoader::body(size_for(mobile, 12, 36)));
      dice_button_->setMinimumHeight(mobile ? 56 : 0);
      ui::StyleBox offer = ui::StyleBox::flat(ui::theme_color(QStringLiteral("choice_normal")))
                               .with_border(border_width, ui::theme_color(QStringLiteral("border_med")))
                               .with_radius(2);
      offer.with_content(12, 4, 12, 4);
      dice_button_->set_all_boxes(offer);
      ui::StyleBox hover = offer;
      hover.fill = ui::theme_color(QStringLiteral("choice_risky_hover"));
      dice_button_->set_box(ui::StyledButton::State::Hover, hover);
      for (auto s : {ui::StyledButton::State::Normal, ui::StyledButton::State::Hover, ui::StyledButton::State::Pressed,
                     ui::StyledButton::State::Disabled})
        dice_button_->set_text_color(s, ui::theme_color(QStringLiteral("text_main")));
      // The card-wide button lies over it: the whole card, the offer included, is one press.
      dice_button_->setAttribute(Qt::WA_TransparentForMouseEvents);
      row->addWidget(dice_button_, 0, Qt::AlignVCenter);
      column->addWidget(risk);
      break;
    }
  }
  if (last_row_ && !last_row_->objectName().size()) last_row_->setObjectName(QStringLiteral("ChoiceCardNote"));

  // A locked card gets no button, so it never emits pressed and its look stays at rest. The button
  // is in no layout; resizeEvent gives it its geometry.
  if (!locked) {
    button_ = new ui::StyledButton(QString(), this);
    button_->setObjectName(QStringLiteral("ChoiceButton%1").arg(view.index));
    button_->set_all_boxes(ui::StyleBox());
    button_->installEventFilter(this);
    connect(button_, &QPushButton::pressed, this, [this] { set_look(Look::Pressed); });
    // The pointer's place at release decides the look: still over the card means hover, dragged
    // off means rest.
    connect(button_, &QPushButton::released, this, [this] {
      set_look(button_->rect().contains(button_->mapFromGlobal(QCursor::pos())) ? Look::Hover : Look::Rest);
    });
    // This emits the card's own signal, not the button's of the same name, and tells the receiver
    // whether the choice is a risky one.
    connect(button_, &QPushButton::clicked, this, [this, risky] { Q_EMIT pressed(view_.index, risky); });
    button_->raise();
  }
}

// The label's parent is the widget the column is installed on, so the column must already belong
// to a widget. Rows appear in the order of the calls.
QLabel* ChoiceCard::add_text_row(QVBoxLayout* column, const QString& text, int desktop_px, int mobile_px,
                                 const QColor& color) {
  QLabel* l = text_label(text, size_for(mobile_, desktop_px, mobile_px), color, column->parentWidget());
  column->addWidget(l);
  return l;
}

// A locked card has one fixed border whatever the look. A hidden choice stands out at rest and
// when pressed, but shares the hover colour with the others.
QColor ChoiceCard::border_color() const {
  if (view_.kind == Kind::Locked) return ui::rgba(0.35, 0.3, 0.25, 0.4);
  switch (look_) {
    case Look::Rest: return ui::theme_color(view_.is_hidden ? QStringLiteral("border_strong") : QStringLiteral("border"));
    case Look::Hover: return ui::theme_color(QStringLiteral("border_stronger"));
    case Look::Pressed:
      return view_.is_hidden ? ui::rgba(1.0, 0.75, 0.35, 0.95) : ui::theme_color(QStringLiteral("border_active"));
  }
  return {};
}

QColor ChoiceCard::fill_color() const {
  if (view_.kind == Kind::Locked) return ui::theme_color(QStringLiteral("choice_locked"));
  switch (look_) {
    case Look::Rest: return ui::theme_color(QStringLiteral("choice_normal"));
    case Look::Hover: return ui::theme_color(QStringLiteral("choice_hover"));
    case Look::Pressed: return ui::theme_color(QStringLiteral("choice_press"));
  }
  return {};
}

// Carries fill and shadow only; paintEvent draws the border separately at the end. A locked card
// casts no shadow, so it looks flat beside those that can be pressed.
ui::StyleBox ChoiceCard::background_box() const {
  ui::StyleBox box = ui::StyleBox::flat(fill_color()).with_radius(2);
  if (view_.kind != Kind::Locked) box.with_shadow(ui::rgba(0, 0, 0, 0.24), 8);
  return box;
}

// Repaints only on a real change, as several events can ask for the same look in a row.
void ChoiceCard::set_look(Look look) {
  if (look_ == look) return;
  look_ = look;
  update();
}

bool ChoiceCard::eventFilter(QObject* watched, QEvent* event) {
  // A row shares its width by the size hints, so a wrapped line beside the
  // dice offer is measured wider than it is drawn: the row keeps the height
  // its line needs at the width it actually got.
  if (last_row_ && watched == last_row_ && event->type() == QEvent::Resize && last_row_->width() > 0) {
    QWidget* row = last_row_->parentWidget();
    const int offer = dice_button_ ? dice_button_->sizeHint().height() : 0;
    // The taller of text and offer wins: text needing 60 px at its actual width beside an offer of
    // 40 gives 60.
    const int needed = qMax(last_row_->heightForWidth(last_row_->width()), offer);
    // Setting the height starts a new layout pass, which may resize the label again; skipping
    // equal values lets this settle.
    if (row->minimumHeight() != needed) row->setMinimumHeight(needed);
  }
  // The button covers the whole card, so entering or leaving it is entering or leaving the card.
  // Without a button, on a locked card, nothing matches.
  if (watched == button_) {
    if (event->type() == QEvent::Enter) set_look(Look::Hover);
    if (event->type() == QEvent::Leave) set_look(Look::Rest);
  }
  return QWidget::eventFilter(watched, event);
}

void ChoiceCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (button_) button_->setGeometry(rect());
}

void ChoiceCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF r = rect();
  // Background: the fill, an ink wash darkening downwards, the red stripe
  // of a hidden or risky card, a faint gilt line and a fine grid.
  background_box().paint(p, r);
  p.save();
  // The clip keeps the wash, stripe and grid inside the rounded corners. It is undone by restore
  // before the border is drawn.
  p.setClipPath(ui::StyleBox::rounded(r, 2, 2, 2, 2));
  QLinearGradient wash(r.topLeft(), r.bottomLeft());
  wash.setColorAt(0, ui::rgba(0.22, 0.16, 0.1, 0.18));
  wash.setColorAt(1, ui::rgba(0.05, 0.04, 0.035, 0.42));
  p.fillRect(r, wash);
  // Other cards have the stripe too, at half the strength: 0.11 against 0.22.
  const bool marked = view_.is_hidden || view_.kind == Kind::Risky;
  p.fillRect(QRectF(0, 0, 3, r.height()), ui::rgba(0.58, 0.15, 0.1, marked ? 0.22 : 0.11));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ui::rgba(0.9, 0.75, 0.46, 0.08), 1));
  p.drawLine(QPointF(10, 1), QPointF(r.width() - 10, 1));
  p.setPen(QPen(ui::rgba(0.72, 0.6, 0.34, 0.025), 1));
  // Lines stand 7 px apart from the left edge: a card 300 px wide gets 43 of them, at 0, 7 and so
  // on up to 294.
  for (qreal x = 0; x <= r.width(); x += 7) p.drawLine(QPointF(x, 0), QPointF(x, r.height()));
  for (qreal y = 0; y <= r.height(); y += 7) p.drawLine(QPointF(0, y), QPointF(r.width(), y));
  p.restore();
  // Drawn last so that the wash and grid do not tint the border, the part that shows the look most
  // clearly.
  ui::StyleBox::flat(Qt::transparent).with_border(1, border_color()).with_radius(2).paint(p, r);
}
