/*
 * Covers its parent with a dimmed layer that keeps input from what lies beneath, with an optional
 * panel centred on it. An event filter on the parent carries each resize over to the overlay,
 * whose own resize then places the panel again. A mouse press outside the panel is signalled and,
 * if so configured, closes the overlay.
 */
#include "ui/blocking_overlay.h"

#include <QTouchEvent>

#include <QMouseEvent>
#include <QPainter>

namespace ui {

BlockingOverlay::BlockingOverlay(QWidget* parent, const QColor& dim) : QWidget(parent), dim_(dim) {
  setAttribute(Qt::WA_NoMousePropagation);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setFocusPolicy(Qt::StrongFocus);
  if (parent) {
    parent->installEventFilter(this);
    setGeometry(parent->rect());
  }
  raise();
}

void BlockingOverlay::set_panel(QWidget* panel, QSize fixed) {
  // A replaced panel is deleted, so the overlay owns what it is given; passing the same panel
  // again only updates its size and place.
  if (panel_ && panel_ != panel) panel_->deleteLater();
  panel_ = panel;
  fixed_ = fixed;
  if (panel) {
    panel->setParent(this);
    // Needed because setParent hides a widget.
    panel->show();
  }
  place_panel();
}

void BlockingOverlay::place_panel() {
  if (!panel_) return;
  // A fixed size counts only when both sides are above zero; otherwise the panel's hint decides,
  // and wrapped content may raise the height below.
  QSize s = fixed_.isValid() && !fixed_.isEmpty() ? fixed_ : panel_->sizeHint();
  if (panel_->hasHeightForWidth() && !(fixed_.isValid() && !fixed_.isEmpty()))
    s.setHeight(qMax(s.height(), panel_->heightForWidth(qMin(s.width(), width()))));
  s = s.expandedTo(panel_->minimumSize()).boundedTo(size());
  panel_->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void BlockingOverlay::close_overlay() {
  // A slot connected to closed() may call this again; the flag makes that a no-op, so the signal
  // goes out once.
  if (closing_) return;
  closing_ = true;
  // Until the event loop deletes it, the object still exists; the changed name keeps a lookup by
  // the old one from finding it.
  setObjectName(objectName() + QStringLiteral("_closing"));
  hide();
  Q_EMIT closed();
  deleteLater();
}

bool BlockingOverlay::eventFilter(QObject* watched, QEvent* event) {
  // Only watches: the parent still receives its resize event.
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

bool BlockingOverlay::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (!panel_ || !panel_->geometry().contains(me->position().toPoint())) {
        Q_EMIT backdrop_pressed();
        // Closing merely schedules the deletion, so the rest of this handler still runs on a live
        // object.
        if (close_on_backdrop_) close_overlay();
      }
      event->accept();
      return true;
    }
    case QEvent::TouchBegin: {
      // A touch on the panel, left unaccepted, comes back as mouse events for
      // the panel's buttons and scroll areas; only the backdrop swallows it.
      const auto* te = static_cast<QTouchEvent*>(event);
      if (panel_ && !te->points().isEmpty() && panel_->geometry().contains(te->points().first().position().toPoint())) {
        event->ignore();
        return false;
      }
      event->accept();
      return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Nothing under the backdrop may see it.
      event->accept();
      return true;
    default:
      return QWidget::event(event);
  }
}

void BlockingOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), dim_);
}

void BlockingOverlay::resizeEvent(QResizeEvent*) { place_panel(); }

}  // namespace ui
