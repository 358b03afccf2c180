#pragma once
// One carried item as a card (glyph badge, name, where it came from), and the
// hint and detail cards that show its description: a hint follows the mouse
// over a card, a tap or click opens the detail card, which stays until a
// release outside it. At most one of them exists; it lies over the whole
// window, above the items overlay.

#include <QPointer>

#include "screens/game/present/items_presenter.h"
#include "ui/style_box.h"
#include "ui/styled_panel.h"

class QLabel;
class QScrollArea;
class ItemDetailPopup;

namespace item_cards {

ui::StyleBox make_item_card_style(bool is_mobile = false);
ui::StyleBox make_item_icon_badge_style();
ui::StyleBox make_item_detail_popup_style();
ui::StyleBox make_item_detail_divider_style();

// The form of the hint and detail cards: phone portrait as the caller says,
// else a phone held sideways on an Android build (wider than tall), else the rest.
present::ItemCardForm card_form(const QWidget* anchor, bool is_mobile);

// Nothing for a missing anchor or a blank text; a hover request waits while a
// tapped card is open.
void show_item_hint_card(QWidget* anchor, const QString& text, bool is_mobile = false, bool opened_by_hover = false);
inline void show_item_detail_popup(QWidget* anchor, const present::DisplayItem& item, bool is_mobile = false) {
  show_item_hint_card(anchor, present::build_item_tooltip_text(item), is_mobile, false);
}
// A word-wrapped line of a card, with room between its wrapped lines.
QLabel* card_text(QWidget* parent, const QString& s, int px, const QColor& color, int width, int line_spacing);
// Every open card, or only the one opened by hover.
void hide_item_hint_card(bool hover_only = false);
// The card open now, or null.
ItemDetailPopup* open_card();

}  // namespace item_cards

// A card of the items list or the overlay's grid.
class ItemCard : public ui::StyledPanel {
  Q_OBJECT
 public:
  // suppress_owner carries the items list's drag deadline; the overlay's
  // cards have none and are never suppressed.
  ItemCard(const present::DisplayItem& item, bool is_mobile, QObject* suppress_owner, QWidget* parent = nullptr);
  ~ItemCard() override;
  const present::DisplayItem& item() const { return item_; }
  QString hint_text() const { return hint_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  present::DisplayItem item_;
  QString hint_;
  bool is_mobile_;
  bool hovered_ = false;
  QPointer<QObject> suppress_owner_;
};

// The hint or detail card: title, source, a rule and the description lines,
// scrolling when they are taller than the window allows.
class ItemDetailPopup : public ui::StyledPanel {
  Q_OBJECT
 public:
  // content_width: the form's width, narrowed to the window when need be.
  ItemDetailPopup(const QString& text, present::ItemCardForm form, int content_width, bool opened_by_hover,
                  QWidget* parent);
  bool opened_by_hover() const { return opened_by_hover_; }
  QWidget* content() const { return content_; }
  QScrollArea* scroll() const { return scroll_; }
  // Sizes the card to its content (no taller than the window allows) and
  // places it beside anchor.
  void place_beside(const QWidget* anchor);

 private:
  present::ItemCardForm form_;
  int content_width_;
  bool opened_by_hover_;
  QWidget* content_ = nullptr;  // PopupContent
  QScrollArea* scroll_ = nullptr;
};
