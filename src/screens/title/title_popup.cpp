/*
 * Sizes the panel of a title popup and decides what becomes of presses on the backdrop. A panel
 * comes with a function that measures it; the function is kept, so the panel can be sized again,
 * bounded by the host's size, after its texts have been scaled. Pointer events arrive in event(),
 * which compares their position with the panel's rectangle: a press outside emits backdrop_pressed
 * and may close the popup, while a touch on the panel goes to the base overlay.
 */
#include "screens/title/title_popup.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "screens/title/title_screen.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/styled_panel.h"

namespace title {

TitlePopup::TitlePopup(TitleScreen* host, const QString& name, const QColor& dim, bool close_on_backdrop_press)
    : ui::BlockingOverlay(host, dim), host_(host), close_on_press_(close_on_backdrop_press) {
  setObjectName(name);
}

void TitlePopup::set_fixed_panel(QWidget* panel, QSize size) {
  // A constant measure lets both kinds of panel share one path; fitting again gives the same size
  // unless the screen is smaller.
  set_measured_panel(panel, [size] { return size; });
}

void TitlePopup::set_measured_panel(QWidget* panel, std::function<QSize()> measure) {
  // The scaler would grow the panel's fixed size by its factor and push it
  // off a short screen: the measure decides it instead.
  ui::NativeMobileFontScaler::keep_minimum_size(panel);
  measure_ = std::move(measure);
  const QSize s = measure_().boundedTo(host_->size());
  panel->setFixedSize(s);
  set_panel(panel, s);
}

void TitlePopup::fit_panel_to_screen() {
  QWidget* p = panel();
  // Without a stored measure there is nothing to fit, and calling an empty std::function would
  // throw.
  if (!p || !measure_) return;
  const QSize s = measure_().boundedTo(host_->size());
  p->setFixedSize(s);
  set_panel(p, s);
}

TitlePopup::TitledPanel TitlePopup::make_titled_panel(const QString& heading, int pad, int spacing, int title_px) {
  auto* panel = new ui::StyledPanel(TitleScreen::_make_panel_box(pad));
  panel->setObjectName(QStringLiteral("Panel"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(spacing);

  auto* title = new QLabel(heading, panel);
  title->setObjectName(QStringLiteral("Title"));
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  title->setFont(host_->serif_bold_font(title_px));
  QPalette tp = title->palette();
  tp.setColor(QPalette::WindowText, TitleScreen::theme_color(QStringLiteral("text_main")));
  title->setPalette(tp);
  column->addWidget(title);
  return {panel, column, title};
}

bool TitlePopup::lands_on_panel(const QEvent* event) const {
  QWidget* p = panel();
  if (!p) return false;
  QPointF at;
  switch (event->type()) {
    case QEvent::TouchBegin: {
      const auto* te = static_cast<const QTouchEvent*>(event);
      if (te->points().isEmpty()) return false;
      // The first finger decides for the whole touch.
      at = te->points().first().position();
      break;
    }
    case QEvent::Wheel:
      at = static_cast<const QWheelEvent*>(event)->position();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      at = static_cast<const QMouseEvent*>(event)->position();
      break;
    default:
      return false;
  }
  return p->geometry().contains(at.toPoint());
}

bool TitlePopup::event(QEvent* event) {
  // Touches on the panel go back to the panel's controls (the kit's overlay does that).
  if (event->type() == QEvent::TouchBegin && lands_on_panel(event)) return ui::BlockingOverlay::event(event);
  if (TitleScreen::_is_primary_press_event(event)) {
    if (!lands_on_panel(event)) {
      // Emitted before the close, so a directly connected slot runs while the popup is still open.
      Q_EMIT backdrop_pressed();
      if (close_on_press_) close_overlay();
    }
    // Accepted even on the panel, or Qt would pass the press on to the title screen behind.
    event->accept();
    return true;
  }
  return ui::BlockingOverlay::event(event);
}

}  // namespace title
