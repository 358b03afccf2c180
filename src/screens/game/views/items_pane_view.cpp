/*
 * Fills the items pane with one card per carried item and sets up the button beside its title. The
 * constructor builds a fixed frame, and each fill then empties the list container and rebuilds it,
 * either as one column or as rows of two. Cards in that list pass their events through this pane's
 * filter, which can turn a touch drag into scrolling. The static column fill serves any container
 * handed to it and leaves the pane's own state alone. The title row and its button do not exist
 * until the first call to update_items_expand_button.
 */
#include "screens/game/views/items_pane_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "screens/game/game_screen_constants.h"
#include "screens/game/views/item_card.h"
#include "screens/game/views/pane_widgets.h"
#include "ui/font_loader.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"

namespace {

// The expand button's "⧉": drawn as two joined squares when no font has it.
class ExpandGlyphButton : public ui::StyledButton {
 public:
  explicit ExpandGlyphButton(QWidget* parent) : ui::StyledButton(QStringLiteral("⧉"), parent) {}

 protected:
  // Chooses at each paint, so a font set later is tested too. The test asks for code point 0x29C9,
  // the same glyph the constructor passes as text.
  void paintEvent(QPaintEvent* event) override {
    if (QFontMetrics(font()).inFontUcs4(0x29C9)) {
      ui::StyledButton::paintEvent(event);
      return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing keeps to the content area of the current state's box, so the squares shift down with
    // the box's top margin just as text would.
    const QRectF area = QRectF(contentsRect()).marginsRemoved(box(state()).content);
    // For a 26 by 26 button with 4 pixels of top margin the area is 26 by 22, so a side is 22 *
    // 0.42 = 9.24 and the centre is (13, 15).
    const double side = std::min(area.width(), area.height()) * 0.42;
    const QPointF c = area.center();
    p.setPen(QPen(text_color(state()), 1.6));
    p.setBrush(Qt::NoBrush);
    // The offsets of 0.85 and 0.15 sides make the squares overlap by 0.3 of a side, and the pair
    // stays centred: it reaches 0.85 of a side from the centre each way.
    p.drawRect(QRectF(c.x() - side * 0.85, c.y() - side * 0.85, side, side));
    p.drawRect(QRectF(c.x() - side * 0.15, c.y() - side * 0.15, side, side));
  }
};

// The spacer a previous fill left at the end of the column.
void drop_spacers(QBoxLayout* box) {
  // Runs from the end because takeAt shifts the later items down; going forward would skip the
  // item after each removed one. takeAt also hands the item to the caller, hence the delete.
  for (int i = box->count() - 1; i >= 0; --i)
    if (box->itemAt(i)->spacerItem()) delete box->takeAt(i);
}

}  // namespace

ItemsPaneView::ItemsPaneView(QWidget* parent) : scene::VBox(parent) {
  items_section = scene::make<scene::VBox>(this, "ItemsSection");
  items_title = scene::label(items_section, "ItemsTitle");
  items_title->setText(QStringLiteral("随身行囊"));
  items_panel = scene::panel(items_section, "ItemsPanel");
  // The panel takes the height the title leaves over.
  items_section->box()->setStretchFactor(items_panel, 1);
  items_scroll = scene::make<scene::ScrollBox>(items_panel, "ItemsScroll");
  items_info_container = scene::make<scene::VBox>(items_scroll, "ItemsInfo");
}

// Replaces the whole list, so pointers to earlier cards must not be kept across a call. Each
// branch ends with one stretch that keeps the content at the top.
void ItemsPaneView::populate_items(const QList<present::DisplayItem>& items, const QString& empty_text, bool is_mobile,
                                   QObject* suppress_owner) {
  // Kept for eventFilter, which must use the same owner as the cards. The pane does not own it.
  suppress_owner_ = suppress_owner;
  scene::VBox* box = items_info_container;
  panes::free_children(box);
  // A stretch is a layout item and not a child widget, so it is removed separately; otherwise each
  // refill could leave one more behind.
  drop_spacers(box->box());
  box->box()->setSpacing(is_mobile ? 24 : 8);
  if (items.isEmpty()) {
    QColor c = ui::theme_color(QStringLiteral("text_sub"));
    c.setAlphaF(0.62f);
    QLabel* empty = panes::text(box, empty_text, is_mobile ? 34 : 12, c);
    empty->setObjectName(QStringLiteral("EmptyItemsLabel"));
    box->box()->addWidget(empty);
    box->box()->addStretch(1);
    // A widget added to a layout that is already on screen is otherwise shown only by a later
    // queued call.
    empty->show();
    return;
  }
  const auto make_card = [&](const present::DisplayItem& item, QWidget* parent) {
    auto* card = new ItemCard(item, is_mobile, suppress_owner, parent);
    // Without this filter a drag that begins on a card would not reach the list's scroll area.
    card->installEventFilter(this);
    return card;
  };
  if (!is_mobile) {
    for (const present::DisplayItem& item : items) {
      ItemCard* card = make_card(item, box);
      box->box()->addWidget(card);
      card->show();
    }
    box->box()->addStretch(1);
    return;
  }
  // Each row is a list of indexes into items, with a negative one for an empty place: three items
  // give a row of two cards, then a row of one card and a filler.
  for (const QList<int>& row_items : present::item_grid_rows(int(items.size()), 2)) {
    auto* row = new scene::HBox(box);
    row->setObjectName(QStringLiteral("ItemsRow"));
    row->box()->setSpacing(24);
    for (int i : row_items) {
      if (i < 0) {
        // A widget, not a stretch: the row's spacing stands beside it too.
        auto* filler = new QWidget(row);
        filler->setObjectName(QStringLiteral("ItemsRowFiller"));
        // Ignored width and the same stretch as a card give the filler exactly a card's share of
        // the row.
        filler->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        row->box()->addWidget(filler, 1);
        continue;
      }
      ItemCard* card = make_card(items.at(i), row);
      // Halves by stretch alone: a lone last card is as wide as the others,
      // whatever its words ask for.
      card->setSizePolicy(QSizePolicy::Ignored, card->sizePolicy().verticalPolicy());
      row->box()->addWidget(card, 1);
    }
    box->box()->addWidget(row);
    // Showing the row shows its cards and filler too, as none of them was hidden explicitly.
    row->show();
  }
  box->box()->addStretch(1);
}

// Works like the phone branch of populate_items but for any number of columns. It adds no stretch
// at the end, so it has no spacer to drop on a refill, and it leaves the container's own spacing
// as the caller set it.
void ItemsPaneView::populate_items_columns(scene::VBox* container, const QList<present::DisplayItem>& items, int columns,
                                           bool is_mobile) {
  // A missing container is accepted and nothing happens.
  if (!container) return;
  panes::free_children(container);
  if (items.isEmpty()) {
    QColor c = ui::theme_color(QStringLiteral("text_sub"));
    c.setAlphaF(0.62f);
    QLabel* empty = panes::text(container, QStringLiteral("此分类暂无物件"), is_mobile ? 34 : 13, c);
    empty->setObjectName(QStringLiteral("EmptyItemsLabel"));
    container->box()->addWidget(empty);
    empty->show();
    return;
  }
  for (const QList<int>& row_items : present::item_grid_rows(int(items.size()), columns)) {
    auto* row = new scene::HBox(container);
    row->setObjectName(QStringLiteral("ItemsGridRow"));
    row->box()->setSpacing(10);
    for (int i : row_items) {
      if (i < 0) {
        auto* filler = new QWidget(row);
        filler->setObjectName(QStringLiteral("ItemsGridFiller"));
        filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        row->box()->addWidget(filler, 1);
        continue;
      }
      // The overlay's cards have no drag deadline to honour.
      auto* card = new ItemCard(items.at(i), is_mobile, nullptr, row);
      // The width hint is ignored so that equal stretch decides the columns; a long name cannot
      // widen its own column.
      card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      row->box()->addWidget(card, 1);
    }
    container->box()->addWidget(row);
    row->show();
  }
}

// Returning true ends the event here and the card never sees it, so a drag taken over for
// scrolling does not also act as a tap. Events that are not taken over go on to the card as usual.
bool ItemsPaneView::eventFilter(QObject* watched, QEvent* event) {
  if (qobject_cast<ItemCard*>(watched) &&
      ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, items_scroll, suppress_owner_,
                                                          QString::fromLatin1(GameScreenConstants::ITEMS_SCROLL_SUPPRESS_KEY)))
    return true;
  return scene::VBox::eventFilter(watched, event);
}

void ItemsPaneView::create_items_expand_button() {
  // The title moves into a row of its own, the button after it.
  QVBoxLayout* section = items_section->box();
  // The index is read before the title is removed, because afterwards the layout could no longer
  // tell where it stood. If the title is not found, the row goes to the top.
  const int at = section->indexOf(items_title);
  items_title_row = new scene::HBox(items_section);
  items_title_row->setObjectName(QStringLiteral("ItemsTitleRow"));
  items_title_row->box()->setSpacing(6);
  section->removeWidget(items_title);
  section->insertWidget(at < 0 ? 0 : at, items_title_row);
  items_title->setParent(items_title_row);
  items_title_row->box()->addWidget(items_title, 0, Qt::AlignVCenter);
  // setParent hides a widget, so the title has to be shown again after the move.
  items_title->show();

  items_expand_btn = new ExpandGlyphButton(items_title_row);
  items_expand_btn->setObjectName(QStringLiteral("ItemsExpandButton"));
  items_expand_btn->setFocusPolicy(Qt::NoFocus);
  items_title_row->box()->addWidget(items_expand_btn, 0, Qt::AlignVCenter);
  items_expand_btn->setToolTip(QStringLiteral("展开随身物品"));
  items_expand_btn->setMinimumSize(26, 26);
  items_expand_btn->setCursor(Qt::PointingHandCursor);
  QFont f = ui::FontLoader::body(18);
  items_expand_btn->setFont(f);
  ui::StyleBox plain;
  // One box serves all four states, so the glyph does not shift on hover or press; the states set
  // below differ in text colour alone.
  plain.with_content(0, 4, 0, 0);
  items_expand_btn->set_box(ui::StyledButton::State::Normal, plain);
  items_expand_btn->set_box(ui::StyledButton::State::Hover, plain);
  items_expand_btn->set_box(ui::StyledButton::State::Pressed, plain);
  items_expand_btn->set_box(ui::StyledButton::State::Disabled, plain);
  items_expand_btn->set_text_color(ui::StyledButton::State::Normal, ui::rgba(0.92, 0.76, 0.2));
  items_expand_btn->set_text_color(ui::StyledButton::State::Hover, ui::rgba(1.0, 0.85, 0.3));
  items_expand_btn->set_text_color(ui::StyledButton::State::Pressed, ui::rgba(1.0, 0.9, 0.4));
  connect(items_expand_btn, &QPushButton::clicked, this, &ItemsPaneView::expand_pressed);
  items_title_row->show();
}

// Meant to be called again whenever the layout form changes. The row is built even in phone
// portrait, where the button is then hidden, because the title's alignment is set on that row.
void ItemsPaneView::update_items_expand_button(bool phone_portrait) {
  if (!items_title) return;
  if (!items_expand_btn) create_items_expand_button();
  items_expand_btn->setVisible(!phone_portrait);
  // The title stands at the left in phone portrait and is centred together with the button
  // elsewhere.
  items_title_row->box()->setAlignment(phone_portrait ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
}
