/*
 * Implements the widget kinds the game screen is assembled from and the helpers that create them.
 * A container installs its layout in its constructor, and attach later finds that layout through
 * the parent widget, so a parent has to exist before its children, and siblings appear in the
 * order they are attached. ScrollBox adds a width request that follows its content and its scroll
 * bar, while the rectangle kinds paint themselves from stored state.
 */
#include "screens/game/scene/scene_nodes.h"

#include <QEvent>
#include <QLinearGradient>
#include <QScrollBar>
#include <algorithm>
#include <QPainter>

#include "ui/responsive_window.h"

namespace scene {

namespace {
// Returning the concrete type lets a layout be created, stripped of the style's default margins
// and stored in one member initialiser.
template <typename L>
L* zero_margins(L* layout) {
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}
}  // namespace

VBox::VBox(QWidget* parent) : QWidget(parent), box_(zero_margins(new QVBoxLayout(this))) {}
HBox::HBox(QWidget* parent) : QWidget(parent), box_(zero_margins(new QHBoxLayout(this))) {}
FlowBox::FlowBox(QWidget* parent) : QWidget(parent), flow_(zero_margins(new ui::FlowLayout(this))) {}
GridBox::GridBox(QWidget* parent) : QWidget(parent), grid_(zero_margins(new QGridLayout(this))) {}
MarginBox::MarginBox(QWidget* parent) : QWidget(parent), box_(zero_margins(new QVBoxLayout(this))) {}

ScrollBox::ScrollBox(QWidget* parent) : QScrollArea(parent) {
  // The content is stretched to the viewport, so it wraps at the visible width. With the
  // horizontal bar off, content that cannot shrink that far is cut unless set_fits_content_width
  // is on.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
}

// The filter stays on the bar when the flag goes off again; eventFilter tests the flag itself, so
// the leftover filter then does nothing extra.
void ScrollBox::set_fits_content_width(bool fits) {
  if (fits_content_width_ == fits) return;
  fits_content_width_ = fits;
  // The bar's coming and going changes the width the content needs.
  if (fits) verticalScrollBar()->installEventFilter(this);
  updateGeometry();
}

// Returns 0 when the flag is off or there is no content, which leaves the base hints unchanged.
// Content needing 300 px beside a visible bar 12 px wide, with no margins, gives 312; with the bar
// hidden, 300.
int ScrollBox::content_min_width() const {
  const QWidget* content = widget();
  if (!fits_content_width_ || !content) return 0;
  int w = std::max(content->minimumWidth(), content->minimumSizeHint().width());
  const QMargins m = contentsMargins();
  w += m.left() + m.right();
  if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && verticalScrollBar()->isVisible())
    w += verticalScrollBar()->sizeHint().width();
  return w;
}

QSize ScrollBox::minimumSizeHint() const {
  QSize hint = QScrollArea::minimumSizeHint();
  hint.setWidth(std::max(hint.width(), content_min_width()));
  return hint;
}

QSize ScrollBox::sizeHint() const {
  QSize hint = QScrollArea::sizeHint();
  hint.setWidth(std::max(hint.width(), content_min_width()));
  return hint;
}

// QScrollArea already filters the events of its content widget, so only the bar needs an explicit
// filter. Events still go on to the base class, which uses them to track the content's size.
bool ScrollBox::eventFilter(QObject* watched, QEvent* event) {
  // The content's needs changed (new rows, larger fonts): ask the parents
  // to lay the box out again.
  if (fits_content_width_ && watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  if (fits_content_width_ && watched == verticalScrollBar() &&
      (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

ColorRect::ColorRect(QWidget* parent, const QColor& color) : QWidget(parent), color_(color) {}
void ColorRect::paintEvent(QPaintEvent*) {
  if (color_.alpha() == 0) return;
  QPainter(this).fillRect(rect(), color_);
}

TextureRect::TextureRect(QWidget* parent) : QWidget(parent) {}
void TextureRect::paintEvent(QPaintEvent*) {
  if (has_gradient_) {
    // Without stops QGradient falls back to black to white, so an empty list paints nothing.
    if (stops_.isEmpty()) return;
    QLinearGradient g(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
    g.setStops(stops_);
    QPainter(this).fillRect(rect(), g);
    return;
  }
  if (image_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect(), image_);
}

HSeparator::HSeparator(QWidget* parent) : QWidget(parent) { set_separation(separation_); }
void HSeparator::set_separation(int px) {
  separation_ = px;
  // A separation of 4 gives a widget 4 px high with its line at y = 2; 0 still leaves 1 px, so the
  // line does not vanish.
  setFixedHeight(qMax(1, px));
}
void HSeparator::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(QRect(0, height() / 2, width(), 1), color_);
}

void attach(QWidget* parent, QWidget* child) {
  if (!parent || !child) return;
  // Tested before the layout because a scroll area takes its content through setWidget, which also
  // deletes any earlier content.
  if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
    scroll->setWidget(child);
    // After setWidget, which turns the content's own fill on: a scroll
    // column shows what lies behind it, as every other container does.
    child->setAutoFillBackground(false);
    return;
  }
  if (QLayout* layout = parent->layout()) layout->addWidget(child);
}

QLabel* label(QWidget* parent, const char* name, bool wrap) {
  auto* l = make<QLabel>(parent, name);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(wrap);
  return l;
}

ui::StyledButton* button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new ui::StyledButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFocusPolicy(Qt::NoFocus);
  // A plain look until the theme restyles the screen.
  ui::StyleBox box = ui::StyleBox::flat(ui::theme_color(QStringLiteral("choice_normal")))
                         .with_border(1, ui::theme_color(QStringLiteral("border")))
                         .with_radius(2)
                         .with_content(12, 6, 12, 6);
  b->set_all_boxes(box);
  box.fill = ui::theme_color(QStringLiteral("choice_hover"));
  b->set_box(ui::StyledButton::State::Hover, box);
  box.fill = ui::theme_color(QStringLiteral("choice_press"));
  b->set_box(ui::StyledButton::State::Pressed, box);
  box.fill = ui::theme_color(QStringLiteral("choice_locked"));
  b->set_box(ui::StyledButton::State::Disabled, box);
  attach(parent, b);
  return b;
}

ui::StyledPanel* panel(QWidget* parent, const char* name) {
  auto* p = make<ui::StyledPanel>(parent, name);
  // The column gives attach a layout to add the panel's children to.
  zero_margins(new QVBoxLayout(p));
  return p;
}

}  // namespace scene
