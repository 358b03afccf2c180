#pragma once
// A finger scrolls a column from anything inside it. Each column has one
// forwarder: an event filter on every element of the column that hands the
// element's input to a handler (the column's drag forwarding), and stops the
// input there when the handler used it. The tree pass connects a whole
// element tree at once; running it again reaches new elements only.

#include <QObject>
#include <functional>

class QWidget;

class TouchDragForwarder : public QObject {
  Q_OBJECT
 public:
  // The handler gets the element and the event; true when it used the event.
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  TouchDragForwarder(const QString& name, QObject* parent, Handler handler);

  // Connects node and every element below it, each once. Elements that
  // ignore pointer input receive nothing and stay out.
  void connect_tree(QWidget* node);
  // Connects one element (once).
  void connect_to(QWidget* element);
  bool is_connected(const QObject* element) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QByteArray mark_;
  Handler handler_;
};

// One forwarder per scrolling column, made at start-up.
struct TouchDragState {
  TouchDragForwarder* event = nullptr;        // the event column
  TouchDragForwarder* governance = nullptr;   // the month overview
  TouchDragForwarder* items = nullptr;        // the items list
  TouchDragForwarder* jushi = nullptr;        // the situation pane
  TouchDragForwarder* mobile_info = nullptr;  // the phone detail panel
  TouchDragForwarder* background = nullptr;   // the empty centre area
};
