/*
 * Polls the visible windows on a timer and saves a text listing of their named widgets when it
 * differs from the last one saved. Each tick builds the whole listing as one string, so an
 * unchanged screen causes no disk write. The remembered copy changes only after a successful
 * commit, so a failed write is tried again on the next tick.
 */
#include "ui/ui_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include "ui/elided_label.h"

namespace ui {

namespace {

// Tabs and line breaks would break the line format.
QString flat(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

QString text_of(const QWidget* w) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return flat(b->text());
  if (const auto* l = qobject_cast<const QLabel*>(w)) return flat(l->text()).left(40);
  if (const auto* l = qobject_cast<const ElidedLabel*>(w)) return flat(l->text()).left(40);
  return {};
}

}  // namespace

// The first listing appears one interval after construction, since nothing is written here.
UiProbe::UiProbe(const QString& path, QObject* parent) : QObject(parent), path_(path), timer_(new QTimer(this)) {
  timer_->setInterval(150);
  connect(timer_, &QTimer::timeout, this, &UiProbe::write_now);
  timer_->start();
}

QString UiProbe::snapshot() {
  QString out;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    const QList<QWidget*> all = top->findChildren<QWidget*>();
    for (QWidget* w : all) {
      if (w->objectName().isEmpty() || !w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
      const QRect rect(w->mapToGlobal(QPoint(0, 0)), w->size());
      // What the ancestors leave of it: a control scrolled out of its
      // column is listed, but nothing of it can be pressed.
      QRect shown = rect;
      // Clips against each ancestor in turn: a button 30 high that starts 10 above the bottom of
      // its column keeps a height of 10.
      for (const QWidget* p = w->parentWidget(); p && !shown.isEmpty(); p = p->parentWidget())
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
      // An empty intersection can still carry a position, so it is replaced to give four zeros.
      if (shown.isEmpty()) shown = QRect();
      // The text is filled in last, so a percent sign in a caption cannot be taken for a place
      // still to be filled.
      out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11\t%12\n")
                 .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                 .arg(rect.x())
                 .arg(rect.y())
                 .arg(rect.width())
                 .arg(rect.height())
                 .arg(w->isEnabled() ? 1 : 0)
                 .arg(shown.x())
                 .arg(shown.y())
                 .arg(shown.width())
                 .arg(shown.height())
                 .arg(text_of(w));
    }
  }
  return out;
}

void UiProbe::write_now() {
  const QString now = snapshot();
  if (now == last_) return;
  // QSaveFile replaces the target only on commit, so a reader does not meet a half-written
  // listing.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    qWarning("ui probe: cannot write %s", qPrintable(path_));
    return;
  }
  file.write(now.toUtf8());
  if (file.commit()) last_ = now;
}

}  // namespace ui
