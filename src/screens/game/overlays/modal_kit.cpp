/*
 * Builds and runs the modal overlays: a backdrop that sizes its panel, counts primary presses and
 * closes once, plus the styled panels, buttons and labels placed in it. A panel is measured from
 * its layout, and its width never shrinks with its content. Presses go through the host's own test
 * before the overlay's handler sees them, and closing cuts that path at once while the object
 * itself lives on until its deferred deletion. Widgets made by the helpers have no parent, so the
 * caller must place them in a layout or under a parent.
 */
#include "screens/game/overlays/modal_kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTouchEvent>

#include "screens/game/game_screen_constants.h"
#include "screens/game/overlays/overlay_host.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/responsive_window.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

namespace overlays {

// Looks at direct children only, so an overlay nested deeper is not found. It tests isHidden()
// rather than isVisible(), so an overlay that was not hidden itself still counts while the host is
// off screen. A null host gives false.
bool has_blocking_modal_overlay(const QWidget* host) {
  if (!host) return false;
  for (const QObject* o : host->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && w->property(BLOCKING_MODAL_GROUP).toBool() && !w->isHidden()) return true;
  }
  return false;
}

// The host is dereferenced for its node before the body runs, so it must not be null, and the
// plain pointer kept here must outlive the overlay.
ModalOverlay::ModalOverlay(OverlayHost* host, const QString& name, const QColor& dim)
    : ui::BlockingOverlay(host->host_node(), dim), host_(host) {
  setObjectName(name);
  setProperty(BLOCKING_MODAL_GROUP, true);
}

void ModalOverlay::close_renamed(const QString& closing_name) {
  if (closing_) return;
  // Set before anything else, so a second call, or one made from a callback during hide(), returns
  // early and the first closing name stays.
  closing_ = true;
  setObjectName(closing_name);
  setProperty(BLOCKING_MODAL_GROUP, false);
  hide();
  // Deferred because the close may come from inside this overlay's own event handler, which still
  // uses the object after the call.
  deleteLater();
}

// Measures a panel kept at its size hint and places it again; a filling panel just takes the
// overlay's whole size. Call it after content changes, since the height is worked out anew each
// time.
void ModalOverlay::refit() {
  QWidget* p = panel();
  if (!p) return;
  if (fill_) return set_panel(p, size());
  // A styled panel takes its box's margins at its first layout request;
  // ask for it now, so the sizes below already count them.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(p, &request);
  QLayout* layout = p->layout();
  if (layout) layout->activate();
  // Wrapped labels need their height for the width the panel gets.
  int w = std::max({p->sizeHint().width(), p->minimumWidth(), locked_width_});
  // Capped before the height is asked for, because wrapped text needs more lines at a narrower
  // width. Measuring at the uncapped width would cut off the last lines.
  w = std::min(w, width());
  int h = std::max(p->sizeHint().height(), p->minimumHeight());
  if (layout && layout->hasHeightForWidth()) h = std::max(h, layout->totalHeightForWidth(w));
  h = std::min(h, height());
  // With hints of 300 and then 260 the panel stays 300 wide, so changing text does not make it
  // jump. The capped value is what is kept: in an overlay 280 wide, 280 is remembered.
  locked_width_ = w;
  set_panel(p, QSize(w, h));
}

void ModalOverlay::resizeEvent(QResizeEvent* event) {
  if (fill_ && panel()) set_panel(panel(), size());
  ui::BlockingOverlay::resizeEvent(event);
}

bool ModalOverlay::event(QEvent* event) {
  if (!closing_) {
    // A touch on the panel comes back as a mouse press and is counted then;
    // a touch on the backdrop is swallowed here, so it is counted now.
    bool counts = false;
    // Qt sends the second press of a quick pair as a double click, so without that type every
    // other fast press would be lost.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      counts = host_->host_is_primary_press(event);
    } else if (event->type() == QEvent::TouchBegin) {
      const auto* te = static_cast<QTouchEvent*>(event);
      const bool on_panel = panel() && !te->points().isEmpty() &&
                            panel()->geometry().contains(te->points().first().position().toPoint());
      counts = !on_panel && host_->host_is_primary_press(event);
    }
    // The handler may close the overlay. The base call below still has a live object, as deletion
    // waits for the event loop.
    if (counts) on_primary_press(event);
  }
  return ui::BlockingOverlay::event(event);
}

bool ScrollBody::event(QEvent* event) {
  const bool done = QWidget::event(event);
  if (event->type() == QEvent::LayoutRequest) fit();
  return done;
}

void ScrollBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit();
}

// Sets the minimum height to what the layout needs at the current width, so it can shrink as well
// as grow. Nothing is done without a layout or before the body has a width.
void ScrollBody::fit() {
  if (!layout() || width() <= 0) return;
  // A layout aligned sideways is laid out at its own width, not the body's:
  // wrapped text takes its height at that width.
  int w = width();
  // For example, in a body 600 wide with an aligned layout that hints 400, the text wraps at 400;
  // measured at 600 it would seem to need fewer lines.
  if ((layout()->alignment() & Qt::AlignHorizontal_Mask) && !(layout()->expandingDirections() & Qt::Horizontal))
    w = std::min(w, layout()->sizeHint().width());
  const int h = layout()->totalHeightForWidth(w);
  // Setting the minimum can bring another resize or layout request back here; that ends once the
  // height matches.
  if (h > 0 && h != minimumHeight()) setMinimumHeight(h);
}

// The given alpha replaces any alpha the two colours carry. Only the gradient of the layout mode's
// style is changed.
ui::StyledPanel* make_modal_panel(bool mobile, const QColor& top, const QColor& bottom, double alpha) {
  ui::StyleBox box = ui::LayoutMode::make_dianshi_panel_style(mobile);
  QColor t = top, b = bottom;
  t.setAlphaF(alpha);
  b.setAlphaF(alpha);
  box.gradient = {{0.0, t}, {1.0, b}};
  auto* panel = new ui::StyledPanel(box);
  panel->setObjectName(QStringLiteral("Panel"));
  return panel;
}

// Replaces the alpha, not multiplies it: a colour at 0.85 given 0.5 ends at 0.5.
QColor with_alpha(QColor c, double alpha) {
  c.setAlphaF(static_cast<float>(alpha));
  return c;
}

ui::StyleBox make_dianshi_card_style(const QColor& border, double bg_alpha) {
  ui::StyleBox box = ui::StyleBox::flat(QColor::fromRgbF(0.088f, 0.094f, 0.102f, static_cast<float>(bg_alpha)));
  box.with_border(1, border).with_shadow(QColor::fromRgbF(0, 0, 0, 0.22f), 4);
  return box;
}

// Hover and pressed fills are fixed and do not follow bg; only the normal and disabled ones do.
// The pressed text leaves the dark colour because that fill is the darker of the two fixed ones.
void apply_dianshi_button_style(ui::StyledButton* b, const QColor& bg, const QColor& border, int border_width) {
  auto box = [&](const QColor& fill) { return ui::StyleBox::flat(fill).with_border(border_width, border); };
  b->set_box(ui::StyledButton::State::Normal, box(bg));
  b->set_box(ui::StyledButton::State::Hover, box(QColor::fromRgbF(0.84f, 0.67f, 0.4f)));
  b->set_box(ui::StyledButton::State::Pressed, box(QColor::fromRgbF(0.56f, 0.44f, 0.26f)));
  b->set_box(ui::StyledButton::State::Disabled, box(with_alpha(bg, 0.45)));
  const QColor dark = QColor::fromRgbF(0.08f, 0.07f, 0.05f);
  b->set_text_color(ui::StyledButton::State::Normal, dark);
  b->set_text_color(ui::StyledButton::State::Hover, dark);
  b->set_text_color(ui::StyledButton::State::Pressed, ui::theme_color(QStringLiteral("text_main")));
  b->set_text_color(ui::StyledButton::State::Disabled, with_alpha(dark, 0.7));
}

// Disabled shares the normal fill, so the half-transparent text is the one thing that marks it.
void apply_secondary_button_style(ui::StyledButton* b, int radius, int border_width) {
  const QColor border = ui::theme_color(QStringLiteral("border_stronger"));
  auto box = [&](const QString& key) {
    return ui::StyleBox::flat(ui::theme_color(key)).with_border(border_width, border).with_radius(radius);
  };
  b->set_box(ui::StyledButton::State::Normal, box(QStringLiteral("bg_panel_weak")));
  b->set_box(ui::StyledButton::State::Hover, box(QStringLiteral("choice_hover")));
  b->set_box(ui::StyledButton::State::Pressed, box(QStringLiteral("choice_press")));
  b->set_box(ui::StyledButton::State::Disabled, box(QStringLiteral("bg_panel_weak")));
  const QColor text = ui::theme_color(QStringLiteral("text_main"));
  for (auto s : {ui::StyledButton::State::Normal, ui::StyledButton::State::Hover, ui::StyledButton::State::Pressed})
    b->set_text_color(s, text);
  b->set_text_color(ui::StyledButton::State::Disabled, with_alpha(text, 0.5));
}

// Fixes size and font only; the look comes from a style helper. desktop_width is ignored on
// mobile. Without a focus policy, neither a click nor Tab moves keyboard focus here.
ui::StyledButton* make_action_button(const QString& text, bool mobile, int desktop_width) {
  auto* b = new ui::StyledButton(text);
  b->setFocusPolicy(Qt::NoFocus);
  if (mobile) {
    b->setFixedSize(ui::px(GameScreenConstants::MOBILE_GAME_MODAL_ACTION_WIDTH),
                    ui::px(GameScreenConstants::MOBILE_GAME_MODAL_ACTION_HEIGHT));
    b->setFont(body_font(GameScreenConstants::MOBILE_GAME_MODAL_ACTION_FONT_SIZE));
  } else {
    b->setFixedSize(ui::px(desktop_width), ui::px(40));
    b->setFont(body_font(14));
  }
  return b;
}

namespace {
// Replaces QLabel's painting, so the label's alignment does not affect where the glyph lands; its
// size hint still comes from QLabel.
class GlyphLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    draw_centred_glyph(p, contentsRect(), text());
  }
};
}  // namespace

void draw_centred_glyph(QPainter& p, const QRectF& rect, const QString& text) {
  const QRectF shape = QFontMetricsF(p.font()).tightBoundingRect(text);
  if (shape.isEmpty()) return;
  // The tight rectangle is relative to the baseline origin. In a 40 by 40 rect, ink from (2, -18)
  // to (22, 2) has its centre at (12, -8), so the origin is (8, 28) and the ink fills 10 to 30
  // both ways.
  const QPointF origin = rect.center() - shape.center();
  p.drawText(origin, text);
}

QLabel* make_glyph_label(const QString& text, const QFont& font, const QColor& color) {
  auto* l = new GlyphLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->setFont(font);
  l->setAlignment(Qt::AlignCenter);
  set_label_color(l, color);
  return l;
}

QLabel* make_label(const QString& text, const QFont& font, const QColor& color, Qt::Alignment align, bool wrap) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setAlignment(align);
  l->setWordWrap(wrap);
  set_label_color(l, color);
  return l;
}

QLabel* tight_line(QLabel* label, int px) {
  label->setWordWrap(false);
  label->setFixedHeight(ui::px(px + 8));
  return label;
}

// Changes the one palette role that label_color and the glyph painting read back.
void set_label_color(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

QColor label_color(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// The search starts at the parent, so a w that is itself a scroll area looks for the one around
// it.
void reveal_in_scroll(QWidget* w) {
  if (!w) return;
  QScrollArea* scroll = nullptr;
  for (QWidget* a = w->parentWidget(); a && !scroll; a = a->parentWidget()) scroll = qobject_cast<QScrollArea*>(a);
  if (!scroll) return;
  // Either widget may be destroyed during the two frames; the guarded pointers then read null and
  // the callback does nothing.
  QPointer<QWidget> target(w);
  QPointer<QScrollArea> area(scroll);
  ui::Frames::after_frames(w, 2, [target, area] {
    if (!target || !area || !target->isVisibleTo(area)) return;
    area->ensureWidgetVisible(target, 0, ui::px(24));
    area->horizontalScrollBar()->setValue(0);  // these scrolls only go up and down
  });
}

QFont body_font(int px) { return ui::FontLoader::body(ui::font_px(px)); }

QFont title_font(const QFont& face, int px) {
  QFont f = face;
  f.setPixelSize(ui::font_px(px));
  return f;
}

}  // namespace overlays
