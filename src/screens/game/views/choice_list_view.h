#pragma once
// The choice cards of the event on screen. A press on a card emits its index
// in the event's choice list.

#include <QStringList>

#include "screens/game/scene/scene_nodes.h"

class ChoiceListView : public scene::VBox {
  Q_OBJECT
 public:
  explicit ChoiceListView(QWidget* parent = nullptr);

  // One plain button per title, in order (the cards replace these).
  void set_plain(const QStringList& titles);
  QList<ui::StyledButton*> buttons() const { return buttons_; }

 Q_SIGNALS:
  void choice_pressed(int index);

 private:
  void clear();
  QList<ui::StyledButton*> buttons_;
};
