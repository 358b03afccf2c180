#pragma once
// The base of every popup and modal: a dimmed backdrop over the whole parent
// that takes every pointer, wheel and key event, with one panel centred on it.

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace ui {

class BlockingOverlay : public QWidget {
  Q_OBJECT
 public:
  // Covers parent and follows its size.
  explicit BlockingOverlay(QWidget* parent, const QColor& dim = QColor(0, 0, 0, 150));

  // The centred panel (owned by the overlay). Its size: the fixed size given,
  // else its size hint, never larger than the overlay.
  void set_panel(QWidget* panel, QSize fixed = {});
  QWidget* panel() const { return panel_; }
  void set_dim(const QColor& c) { dim_ = c, update(); }
  // A press on the backdrop (outside the panel) closes the overlay.
  void set_close_on_backdrop(bool on) { close_on_backdrop_ = on; }

  // Hides it, renames it so findChild no longer sees it, frees it at the end
  // of the frame and emits closed.
  void close_overlay();

 Q_SIGNALS:
  void backdrop_pressed();
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void place_panel();
  QColor dim_;
  QPointer<QWidget> panel_;
  QSize fixed_;
  bool close_on_backdrop_ = false;
  bool closing_ = false;
};

}  // namespace ui
