#pragma once
// The choice cards of the event on screen, one per shown choice, in order. A
// press on a card emits its index in the event's choice list and whether it
// was a risky card (a dice attempt).

#include <QList>

#include "screens/game/present/choice_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class ChoiceCard;
namespace views {
class ShadowRepaint;
}

class ChoiceListView : public scene::VBox {
  Q_OBJECT
 public:
  explicit ChoiceListView(QWidget* parent = nullptr);

  // Replaces every card; the old ones leave the layout and the name lookups
  // at once and are freed at the end of the frame.
  void set(const QList<present::ChoiceCardView>& cards, bool mobile, int border_width);
  void clear();
  // Every button under the list, the dice offers included, goes off.
  void disable_all_buttons();

  QList<ChoiceCard*> cards() const { return cards_; }
  // The card-wide buttons of the cards that can be pressed, in order.
  QList<ui::StyledButton*> buttons() const;

 Q_SIGNALS:
  void choice_pressed(int index, bool is_risky);

 protected:
  // The cards' shadows in the gaps between them.
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<ChoiceCard*> cards_;
  views::ShadowRepaint* shadow_repaint_ = nullptr;
};
