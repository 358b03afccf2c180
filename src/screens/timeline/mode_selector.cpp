/*
 * Lays a button and its dropdown of modes over the parent's area, with a mask that catches presses
 * elsewhere while the dropdown is open. Presses on button, mask and options are only reported
 * through signals: nothing here opens, closes or changes the mode in answer, so the receiver calls
 * set_open and show_difficulty. The button sits at the top right margin until a followed header
 * has a usable position, and from then on it is aligned to that header. The window mask has to be
 * renewed whenever the button moves or the mask widget is shown or hidden.
 */
#include "screens/timeline/mode_selector.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/frame_scheduler.h"
#include "screens/select/responsive_window.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/portrait_fit.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using menu::rgba;
using ui::StyleBox;
using ui::StyledButton;

namespace {

// What counts as choosing an option or pressing the mask: a touch or the left button going down.
// Other buttons and the wheel do not.
bool is_press(const QEvent* e) {
  if (e->type() == QEvent::TouchBegin) return true;
  return e->type() == QEvent::MouseButtonPress &&
         static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton;
}

// Wider than is_press: the open mask swallows all of these, so scrolling or dragging over it does
// not act on what lies beneath.
bool is_pointer(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

void set_text_color(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

}  // namespace

// The order here is the order in the dropdown, and the first entry is also what label_for falls
// back to for an unknown id. The ids key options_ and are what option_pressed sends.
const QList<ModeSelector::Mode>& ModeSelector::MODES() {
  static const QList<Mode> list = {
      {QStringLiteral("normal"), QStringLiteral("普通模式"),
       QStringLiteral("标准难度。科举掷骰每场只有一次机会；出任地方官时，每月 2 点行动力。")},
      {QStringLiteral("simple"), QStringLiteral("简单模式"),
       QStringLiteral("更易上手。科举掷骰每场失利后可「再试一次」；出任地方官时，每月 3 点行动力。")},
  };
  return list;
}

QString ModeSelector::label_for(const QString& difficulty) {
  for (const Mode& m : MODES())
    if (m.id == difficulty) return m.label;
  return MODES().first().label;
}

// Never below 1, so a small fit cannot shrink a gap, radius or size to nothing.
int ModeSelector::len(double units) const { return qMax(1, ui::px(units * fit_)); }

int ModeSelector::font_size(int px) const {
  return ui::portrait_fit::fitted_font_size(px, fit_, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
}

ModeSelector::ModeSelector(bool compact, int side_margin, int top_margin, int window_width, QWidget* parent, double fit)
    : QWidget(parent), compact_(compact), fit_(fit), side_margin_(side_margin), top_margin_(top_margin),
      window_width_(window_width) {
  setObjectName(QStringLiteral("ModeSelector"));

  // Created before the button and the dropdown, so it lies beneath both in the stacking order:
  // while it covers the whole area, the button can still be pressed.
  mask_ = new QWidget(this);
  mask_->setObjectName(QStringLiteral("ModeMask"));
  mask_->setAttribute(Qt::WA_AcceptTouchEvents);
  mask_->installEventFilter(this);
  mask_->hide();

  button_ = new StyledButton(QString(), this);
  button_->setObjectName(QStringLiteral("ModeButton"));
  button_->setFont(ui::FontLoader::serif_bold(ui::font_px(font_size(compact ? 30 : 16))));
  button_->setFixedSize(len(compact ? 280 : 156), len(compact ? 80 : 40));
  button_->setCursor(Qt::PointingHandCursor);
  const StyleBox base = StyleBox::flat(rgba(0.06, 0.045, 0.03, 0.82))
                            .with_border(1, rgba(0.78, 0.6, 0.32, 0.7))
                            .with_radius(len(compact ? 10 : 6));
  button_->set_all_boxes(base);
  StyleBox hover = base;
  hover.fill = rgba(0.12, 0.085, 0.05, 0.9);
  hover.border_color = rgba(0.9, 0.72, 0.4, 0.9);
  button_->set_box(StyledButton::State::Hover, hover);
  button_->set_box(StyledButton::State::Pressed, hover);
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    button_->set_text_color(s, rgba(0.96, 0.84, 0.56));
  connect(button_, &QPushButton::clicked, this, &ModeSelector::button_pressed);

  dropdown_ = new ui::StyledPanel(StyleBox::flat(rgba(0.035, 0.028, 0.02, 0.97))
                                      .with_border(1, rgba(0.7, 0.54, 0.3, 0.6))
                                      .with_radius(len(compact ? 12 : 8))
                                      .with_content(len(compact ? 16 : 10), len(compact ? 16 : 10),
                                                    len(compact ? 16 : 10), len(compact ? 16 : 10)),
                                  this);
  dropdown_->setObjectName(QStringLiteral("ModeDropdown"));
  auto* col = new QVBoxLayout(dropdown_);
  col->setSpacing(len(compact ? 12 : 8));
  for (const Mode& m : MODES()) {
    auto* opt = new ui::StyledPanel(dropdown_);
    opt->setObjectName(QStringLiteral("ModeOpt_") + m.id);
    opt->setCursor(Qt::PointingHandCursor);
    opt->setAttribute(Qt::WA_Hover);
    opt->installEventFilter(this);
    auto* ol = new QVBoxLayout(opt);
    ol->setSpacing(len(compact ? 6 : 4));
    auto* label = new QLabel(m.label, opt);
    label->setObjectName(QStringLiteral("ModeOptLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::FontLoader::serif_bold(ui::font_px(font_size(compact ? 30 : 16))));
    // The labels let the pointer through so that presses land on the option panel, the object the
    // event filter is installed on.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* desc = new QLabel(m.desc, opt);
    desc->setObjectName(QStringLiteral("ModeOptDesc"));
    desc->setTextFormat(Qt::PlainText);
    desc->setWordWrap(true);
    desc->setFont(ui::FontLoader::body(ui::font_px(font_size(compact ? 24 : 13))));
    desc->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_text_color(desc, menu::theme_color(QStringLiteral("text_desc")));
    ol->addWidget(label);
    ol->addWidget(desc);
    col->addWidget(opt);
    options_.insert(m.id, opt);
  }
  dropdown_->hide();
  place_button(-1, top_margin_);
}

bool ModeSelector::is_open() const { return dropdown_->isVisible(); }

void ModeSelector::set_open(bool open) {
  // Visibility is set first because update_pass_through reads it from the mask widget.
  dropdown_->setVisible(open);
  mask_->setVisible(open);
  if (open) {
    dropdown_->raise();
    fit_dropdown();
    // Word-wrapped texts settle their height once laid out.
    FrameScheduler::defer(dropdown_, [this] { fit_dropdown(); });
  }
  update_pass_through();
}

// Also records the id that the event filter compares against on hover. An unknown id leaves every
// option plain.
void ModeSelector::show_difficulty(const QString& difficulty) {
  current_ = difficulty;
  button_->setText(button_text(difficulty));
  for (const Mode& m : MODES()) style_option(m.id, m.id == difficulty ? OptionLook::Current : OptionLook::Plain);
}

void ModeSelector::style_option(const QString& id, OptionLook look) {
  auto* opt = static_cast<ui::StyledPanel*>(options_.value(id));
  if (!opt) return;
  StyleBox b;
  b.with_radius(len(compact_ ? 8 : 5)).with_content(len(compact_ ? 18 : 10), len(compact_ ? 14 : 8),
                                                     len(compact_ ? 18 : 10), len(compact_ ? 14 : 8));
  switch (look) {
    case OptionLook::Plain:
      b.with_border(1, rgba(0.54, 0.4, 0.2, 0.3));
      break;
    case OptionLook::Hover:
      b.fill = rgba(0.12, 0.08, 0.04, 0.62);
      b.with_border(1, rgba(0.78, 0.58, 0.3, 0.42));
      break;
    case OptionLook::Current:
      b.fill = rgba(0.16, 0.1, 0.05, 0.78);
      b.with_border(2, rgba(0.86, 0.66, 0.34, 0.62));
      break;
  }
  opt->set_style_box(b);
  if (auto* label = opt->findChild<QLabel*>(QStringLiteral("ModeOptLabel")))
    set_text_color(label, look == OptionLook::Current ? rgba(0.96, 0.84, 0.56) : rgba(0.86, 0.74, 0.48, 0.94));
}

// The window less both margins, but no narrower than the button and at most the cap. Taking one
// pixel per unit, a fit of 1, the wide layout and margins of 30: a window of 1000 gives 360, one
// of 400 gives 340, and one of 200 gives 156, the button's width.
int ModeSelector::dropdown_width() const {
  const int cap = len(compact_ ? 640 : 360);
  return qMin(cap, qMax(button_->width(), window_width_ - 2 * side_margin_));
}

// A negative x stands for the right margin. QRect::right() is one less than the true edge, hence
// the + 1: a button at 500 and 156 wide ends at 656, so a dropdown 340 wide starts at 316 and
// their right edges line up.
void ModeSelector::place_button(int x, int y) {
  if (x < 0) x = width() - side_margin_ - button_->width();
  button_->move(x, y);
  dropdown_->move(button_->geometry().right() + 1 - dropdown_->width(), button_->geometry().bottom() + 1 + dropdown_gap());
  update_pass_through();
}

void ModeSelector::fit_dropdown() {
  const int w = dropdown_width();
  // The descriptions wrap, so the height depends on the width. A layout that cannot answer for a
  // width returns -1, and the minimum size hint stands in.
  int h = dropdown_->layout()->totalHeightForWidth(w);
  if (h <= 0) h = dropdown_->minimumSizeHint().height();
  const QRect b = button_->geometry();
  if (h > 0) dropdown_->setGeometry(b.right() + 1 - w, b.bottom() + 1 + dropdown_gap(), w, h);
}

void ModeSelector::follow_header(QLabel* header) {
  if (header_ == header) return;
  header_ = header;
  // Kept as a plain QObject pointer too, for comparing with the watched object in eventFilter.
  header_object_ = header;
  if (header) header->installEventFilter(this);
  align_to_header();
}

void ModeSelector::align_to_header() {
  if (!header_ || !parentWidget()) return;
  // The header is measured in the parent's coordinates while the button is placed in this widget's
  // own, so the two agree only while this widget sits at the parent's origin.
  const QRect hr(header_->mapTo(parentWidget(), QPoint(0, 0)), header_->size());
  // A header this flat or this close to the top is taken as not laid out yet. The button keeps its
  // place, and the header's next resize or move event tries again.
  if (hr.height() <= 2 || hr.top() <= 1) return;
  const int x = width() - side_margin_ - button_->width();
  int y = hr.center().y() - button_->height() / 2;
  // A narrow window can put the header's text under the button; the button
  // then sits just above the header instead of covering it.
  const int text_w = header_->fontMetrics().horizontalAdvance(header_->text());
  // Assumes centred text. Taking one pixel per unit: in a widget 400 wide with margin 20, a button
  // of 156 starts at 224. A header text 200 wide in a header of 400 ends at 300, and 224 is less
  // than 312, so the button moves up: with the header at 60 and a button 40 high, y is 60 - 12 -
  // 40 = 8.
  const int text_left = hr.left() + (hr.width() - text_w) / 2;
  if (x < text_left + text_w + len(12)) y = qMax(0, hr.top() - len(12) - button_->height());
  placed_by_header_ = true;
  place_button(x, y);
  dropdown_->resize(dropdown_->minimumSizeHint().width(), 0);
  if (is_open()) fit_dropdown();
}

void ModeSelector::resizeEvent(QResizeEvent*) {
  mask_->setGeometry(rect());
  if (placed_by_header_)
    align_to_header();
  else
    place_button(-1, top_margin_);
}

// setMask limits both painting and pointer input to the region, so with a stale one the moved
// button would be cut off and its old place would still take presses.
void ModeSelector::update_pass_through() {
  // Closed, only the button takes the pointer; open, the mask covers all.
  if (mask_->isVisible())
    clearMask();
  else
    setMask(QRegion(button_->geometry()));
}

bool ModeSelector::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_object_.data() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    align_to_header();
    // Only observed: the header still has to handle its own event.
    return false;
  }
  if (watched == mask_) {
    if (is_press(event)) Q_EMIT mask_pressed();
    return is_pointer(event);
  }
  for (auto it = options_.constBegin(); it != options_.constEnd(); ++it) {
    if (watched != it.value()) continue;
    const bool current = it.key() == current_;
    if (event->type() == QEvent::Enter && !current) style_option(it.key(), OptionLook::Hover);
    // Looks at current_ again on leaving, since the choice may have changed while the pointer was
    // over the option.
    if (event->type() == QEvent::Leave) style_option(it.key(), current ? OptionLook::Current : OptionLook::Plain);
    if (is_press(event)) {
      // Accepted as well as filtered, so the press does not travel on to the dropdown panel behind
      // the option.
      event->accept();
      Q_EMIT option_pressed(it.key());
      return true;
    }
    break;
  }
  return QWidget::eventFilter(watched, event);
}
