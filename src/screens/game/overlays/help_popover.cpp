/*
 * Covers a screen with a nearly transparent widget that swallows mouse input, and explains one
 * button in a panel placed beside it. The constructor builds everything but leaves the panel
 * hidden; one frame later size_and_place() measures the texts, asks help_popover::place() for a
 * corner and shows the panel. The object name doubles as the open flag: close() clears it, and the
 * delayed call checks it before it touches a popover that is already going away.
 */
#include "screens/game/overlays/help_popover.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "screens/game/game_screen_constants.h"
#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/responsive_window.h"

namespace help_popover {

double width(bool mobile_portrait, double viewport_width) {
  using C = GameScreenConstants;
  // With the ratio 0.72 and the limits 680 and 900, a viewport of 1080 gives 777.6, which the
  // constructor rounds to 778, while 800 gives 576 and is lifted to 680.
  if (!mobile_portrait) return DESKTOP_WIDTH;
  return std::clamp(viewport_width * C::MOBILE_HELP_PANEL_WIDTH_RATIO, C::MOBILE_HELP_PANEL_MIN_WIDTH,
                    C::MOBILE_HELP_PANEL_MAX_WIDTH);
}

QPointF place(const QSizeF& panel, const QRectF& button, const QSizeF& viewport, bool mobile_portrait) {
  const double w = panel.width(), h = panel.height();
  if (mobile_portrait) {
    // Centred under the button, 16 kept from the side edges where it fits.
    double x = button.center().x() - w / 2.0;
    x = std::min(x, viewport.width() - 16.0 - w);
    // The left limit is applied last, so a panel too wide for both margins starts at 16 and runs
    // over on the right.
    x = std::max(x, 16.0);
    double y = button.bottom() + 10.0;
    const double above = button.top() - 10.0 - h;
    // Flips above only when the panel overflows below and fits above. Viewport height 1000, button
    // from 850 to 900, panel 300 high: below it would end at 1210, past 984, so it starts at 540
    // instead.
    if (y + h > viewport.height() - 16.0 && above >= 16.0) y = above;
    return {x, y};
  }
  double x = button.right() + 8.0;
  // In a viewport 1280 wide, a 360 panel beside a button ending at 900 ends at 1268 and stays;
  // with the button ending at 910 it would reach 1278, past 1270, and moves to the left side.
  if (x + w > viewport.width() - 10.0) x = button.left() - 8.0 - w;
  double y = button.top();
  if (y + h > viewport.height() - 10.0) y = viewport.height() - 10.0 - h;
  return {x, y};
}

}  // namespace help_popover

namespace {
void set_label_look(QLabel* l, const QFont& font, const QColor& color) {
  l->setFont(font);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
}
}  // namespace

HelpPopover::HelpPopover(QWidget* screen, QWidget* target_btn, const QString& title, const QString& text,
                         bool mobile_portrait)
    : scene::ColorRect(screen, QColor::fromRgbF(0, 0, 0, 0.01f)), target_(target_btn), portrait_(mobile_portrait) {
  using C = GameScreenConstants;
  setObjectName(QString::fromLatin1(NAME));
  setGeometry(screen->rect());
  width_ = int(std::round(help_popover::width(portrait_, screen->width())));
  const int pad = portrait_ ? C::MOBILE_HELP_PANEL_PADDING : help_popover::DESKTOP_PADDING;

  // Opaque, so no text of the screen shows through the explanation.
  QColor fill = ui::theme_color(QStringLiteral("bg_popup"));
  fill.setAlphaF(1.0f);
  ui::StyleBox box = ui::StyleBox::flat(fill)
                         .with_border(1, ui::LayoutMode::DIANSHI_MODAL_BORDER())
                         .with_radius(2)
                         .with_shadow(QColor::fromRgbF(0, 0, 0, 0.35f), 12, QPointF(0, 4));
  box.with_content(pad, pad, pad, pad);
  panel_ = new ui::StyledPanel(box, this);
  panel_->setObjectName(QStringLiteral("HelpPanel"));
  // A press on the panel reaches the catcher and closes the popover too.
  panel_->set_mouse_passthrough(true);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(portrait_ ? 18 : 8);

  title_ = new QLabel(title, panel_);
  title_->setObjectName(QStringLiteral("HelpTitle"));
  title_->setTextFormat(Qt::PlainText);
  set_label_look(title_, ui::FontLoader::serif_bold(portrait_ ? C::MOBILE_HELP_TITLE_FONT_SIZE : 13),
                 ui::theme_color(QStringLiteral("border_active")));
  // Wrapped over as many lines as it needs, eight units apart on phones.
  body_ = new ui::ElidedLabel(text, panel_);
  body_->setObjectName(QStringLiteral("HelpText"));
  body_->setFont(ui::FontLoader::body(portrait_ ? C::MOBILE_HELP_BODY_FONT_SIZE : 12));
  body_->set_color(ui::theme_color(QStringLiteral("text_sub")));
  body_->set_line_spacing(portrait_ ? 8 : 0);
  body_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A fixed width also sets minimumWidth(), which size_and_place() later hands to
  // heightForWidth().
  body_->setFixedWidth(std::max(1, width_ - 2 * pad));
  column->addWidget(title_);
  column->addWidget(body_);
  // Only the panel waits for its placement. The catcher is shown at once, so a press during that
  // frame is already caught.
  panel_->hide();
  show();
  raise();
  // A phone held sideways grows the popover's fonts and gaps like the screen's.
  ui::NativeMobileFontScaler::apply_to(this);

  QPointer<HelpPopover> self(this);
  // self is null if the popover was destroyed within the frame; the name is empty if close() ran
  // but the deferred deletion has not.
  ui::Frames::after_frames(this, 1, [self] {
    if (self && self->objectName() == QLatin1String(NAME)) self->size_and_place();
  });
}

void HelpPopover::size_and_place() {
  if (!target_ || !parentWidget()) {
    // Nothing left to point at.
    close();
    return;
  }
  auto* column = static_cast<QVBoxLayout*>(panel_->layout());
  // Recomputes the layout first, so the sizes, margins and spacing read below include what the
  // font scaler changed after construction.
  column->activate();
  const QMargins m = column->contentsMargins();
  const int w = std::max(width_, column->minimumSize().width());
  // A wrapped label reports its height only for a width; the body's is fixed.
  int content_h = m.top() + m.bottom() + column->spacing();
  content_h += std::max(title_->sizeHint().height(), title_->minimumSizeHint().height()) +
               body_->heightForWidth(std::max(1, body_->minimumWidth()));
  const int h = std::max(content_h, column->minimumSize().height());
  panel_->setFixedSize(w, h);
  QWidget* screen = parentWidget();
  setGeometry(screen->rect());
  // mapTo() requires screen to be an ancestor of the button. The position is read now, after the
  // frame's layout, not at construction.
  const QRectF button(target_->mapTo(screen, QPoint(0, 0)), QSizeF(target_->size()));
  const QPointF at = help_popover::place(QSizeF(w, h), button, QSizeF(screen->size()), portrait_);
  panel_->move(at.toPoint());
  panel_->show();
  raise();
}

// Deletion is deferred, so event() can call this and still finish on a live object.
void HelpPopover::close() {
  setObjectName(QString());
  hide();
  deleteLater();
}

bool HelpPopover::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Qt reports the second press of a double click as its own event type, so both types end
      // here. Other buttons are swallowed without closing.
      if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) close();
      e->accept();
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      // The catcher takes what reaches it; nothing beneath acts.
      e->accept();
      return true;
    default:
      return scene::ColorRect::event(e);
  }
}
