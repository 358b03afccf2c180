#pragma once
// The single child of the root that holds every screen and both modals. Its
// size is set only by the root; every child fills it completely.

#include <QWidget>

class ContentRoot : public QWidget {
  Q_OBJECT
 public:
  explicit ContentRoot(QWidget* parent = nullptr);

  // Gives every child widget the whole area (the screens and the modals).
  void fill_children();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
