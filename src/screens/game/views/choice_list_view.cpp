/*
 * Turns a list of choice views into a column of cards, relays each card's press as one signal, and
 * paints the cards' shadows on the list itself. The painting, clearing and button lookup share one
 * card list, which is emptied before each refill.
 */
#include "screens/game/views/choice_list_view.h"

#include <QPainter>

#include "screens/game/views/choice_card.h"
#include "screens/game/views/outer_shadow.h"

ChoiceListView::ChoiceListView(QWidget* parent) : scene::VBox(parent), shadow_repaint_(new views::ShadowRepaint(this)) {
  box()->setSpacing(10);
}

void ChoiceListView::paintEvent(QPaintEvent* event) {
  scene::VBox::paintEvent(event);
  QPainter p(this);
  for (ChoiceCard* card : cards_) views::paint_outer_shadow(p, this, card, card->background_box());
}

void ChoiceListView::clear() {
  for (ChoiceCard* card : cards_) {
    box()->removeWidget(card);
    // deleteLater leaves the old card a child for now, so blank names keep lookups by name from
    // finding it.
    card->setObjectName(QString());
    for (QWidget* w : card->findChildren<QWidget*>()) w->setObjectName(QString());
    card->hide();
    card->deleteLater();
  }
  cards_.clear();
}

void ChoiceListView::set(const QList<present::ChoiceCardView>& cards, bool mobile, int border_width) {
  clear();
  for (const present::ChoiceCardView& view : cards) {
    auto* card = new ChoiceCard(view, mobile, border_width, this);
    connect(card, &ChoiceCard::pressed, this, &ChoiceListView::choice_pressed);
    shadow_repaint_->watch(card);
    box()->addWidget(card);
    cards_ << card;
    card->show();  // a layout shows a late child only once events run
  }
}

void ChoiceListView::disable_all_buttons() {
  // Searches the child tree rather than cards_, so it also reaches buttons nested in a card.
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setEnabled(false);
}

QList<ui::StyledButton*> ChoiceListView::buttons() const {
  QList<ui::StyledButton*> out;
  for (ChoiceCard* card : cards_)
    if (card->button()) out << card->button();
  return out;
}
