#pragma once
// The choice cards of the event on screen. A press on a card emits its index
// in the event's choice list.

#include <QStringList>

#include "screens/game/scene/scene_nodes.h"

class ChoiceListView : public scene::VBox {
  Q_OBJECT
 public:
  explicit ChoiceListView(QWidget* parent = nullptr);

  struct Row {
    int index = -1;  // in the event's choices
    QString text;
    bool enabled = true;
  };
  // One plain button per row, in order (the choice cards replace these).
  void set_plain(const QList<Row>& rows);
  QList<ui::StyledButton*> buttons() const { return buttons_; }

 Q_SIGNALS:
  void choice_pressed(int index);

 private:
  void clear();
  QList<ui::StyledButton*> buttons_;
};
