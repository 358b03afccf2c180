/*
 * Shows items as cards in a list and opens one floating detail card over the window for the item
 * that is hovered or tapped. ItemCard turns pointer events into calls to show_item_hint_card,
 * which closes the earlier card, lays a HintLayer over the window and places an ItemDetailPopup on
 * it beside the item. The layer list in group() is the shared state: showing adds to it and hiding
 * removes from it. A hover card lets the pointer through and goes when the pointer leaves, while a
 * tapped card has a DismissLayer beneath it and outlasts hover closing.
 */
#include "screens/game/views/item_card.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "screens/game/game_screen_constants.h"
#include "screens/game/scene/scene_nodes.h"
#include "screens/game/views/pane_widgets.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"

namespace item_cards {

namespace {

// The layers of the open card (at most one; a list so a stale one is found too).
QList<QPointer<QWidget>>& group() {
  // QPointer turns null when a layer is destroyed along with its window, so the list holds no
  // dangling pointers; the next hide drops such empty entries.
  static QList<QPointer<QWidget>> layers;
  return layers;
}

constexpr const char* kOpenedByHover = "opened_by_hover";

bool is_primary_release(const QMouseEvent* e) { return e->button() == Qt::LeftButton; }

// Takes every press beneath a tapped card; a release there closes it.
class DismissLayer : public QWidget {
 public:
  explicit DismissLayer(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ItemHintDismissLayer")); }

 protected:
  // Accepting the press makes this layer receive the matching release and keeps the press from
  // passing on to its parents.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (is_primary_release(e)) hide_item_hint_card(false);
  }
  // Swallowed so that the list under an open card does not scroll away from it.
  void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// The card's own layer over the whole window, following the window's size.
class HintLayer : public QWidget {
 public:
  explicit HintLayer(QWidget* root) : QWidget(root) {
    setObjectName(QStringLiteral("ItemHintCanvasLayer"));
    setGeometry(root->rect());
    // No layout holds this layer, so it learns of a new window size by watching the window.
    root->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
      setGeometry(parentWidget()->rect());
      if (auto* dismiss = findChild<DismissLayer*>(QString(), Qt::FindDirectChildrenOnly)) dismiss->setGeometry(rect());
    }
    return QWidget::eventFilter(watched, event);
  }
};

}  // namespace

QLabel* card_text(QWidget* parent, const QString& s, int px, const QColor& color, int width, int line_spacing) {
  auto* l = new QLabel(parent);
  const QFont f = ui::FontLoader::body(px);
  l->setFont(f);
  l->setWordWrap(true);
  l->setFixedWidth(width);
  if (line_spacing > 0) {
    // Rich text only for the spacing between wrapped lines; the text itself stays plain.
    const int natural = QFontMetrics(f).lineSpacing();
    // Line height is a percentage of the font's own: a natural 20 with 5 extra gives 100 * 25 / 20
    // = 125. The division rounds down, and a font that reports no height falls back to 100.
    const int percent = natural > 0 ? 100 * (natural + line_spacing) / natural : 100;
    l->setTextFormat(Qt::RichText);
    // Escaped so that "<" or "&" in an item's text shows as written. The text is also put in by
    // the last arg(), so a "%1" inside it is not taken for a placeholder.
    QString html = s.toHtmlEscaped();
    l->setText(QStringLiteral("<p style=\"line-height:%1%;margin:0\">%2</p>").arg(percent).arg(html));
  } else {
    l->setTextFormat(Qt::PlainText);
    l->setText(s);
  }
  panes::set_text_color(l, color);
  return l;
}

ui::StyleBox make_item_card_style(bool is_mobile) {
  ui::StyleBox b = ui::StyleBox::flat(ui::rgba(0.072, 0.06, 0.043, 0.72))
                       .with_border(is_mobile ? 2 : 1, ui::rgba(0.72, 0.6, 0.34, 0.3))
                       .with_radius(3);
  const int m = is_mobile ? 16 : 10;
  b.with_content(m, m, m, m);
  return b;
}

ui::StyleBox make_item_icon_badge_style() {
  return ui::StyleBox::flat(ui::rgba(0.78, 0.62, 0.34, 0.14)).with_border(1, ui::rgba(0.78, 0.62, 0.34, 0.36)).with_radius(2);
}

ui::StyleBox make_item_detail_popup_style() {
  return ui::StyleBox::flat(ui::rgba(0.035, 0.029, 0.022, 0.97))
      .with_border(1, ui::rgba(0.82, 0.68, 0.4, 0.44))
      .with_radius(5)
      .with_shadow(ui::rgba(0, 0, 0, 0.42), 10, QPointF(0, 5));
}

// The detail card takes just the fill from this box; the rule's thickness is set on the separator
// itself.
ui::StyleBox make_item_detail_divider_style() {
  ui::StyleBox b = ui::StyleBox::flat(ui::rgba(0.82, 0.68, 0.4, 0.3));
  b.with_content(0, 1, 0, 1);
  return b;
}

present::ItemCardForm card_form(const QWidget* anchor, bool is_mobile) {
  if (is_mobile) return present::ItemCardForm::PhonePortrait;
  // Only the build and the drawing area's shape count, not the screen's size.
  const ui::LayoutProbe probe = ui::LayoutProbe::read(anchor ? anchor->window() : nullptr);
  // Width must exceed height, so a square area counts as Other. An 800 by 360 area gives
  // PhoneLandscape on Android and Other elsewhere.
  if (probe.android && probe.viewport.width() > probe.viewport.height()) return present::ItemCardForm::PhoneLandscape;
  return present::ItemCardForm::Other;
}

// Null when no card is open. A layer waiting to be deleted is not found, since hiding takes it off
// the list first.
ItemDetailPopup* open_card() {
  for (const QPointer<QWidget>& layer : group())
    if (layer)
      if (auto* card = layer->findChild<ItemDetailPopup*>()) return card;
  return nullptr;
}

void hide_item_hint_card(bool hover_only) {
  QList<QPointer<QWidget>>& layers = group();
  for (auto it = layers.begin(); it != layers.end();) {
    QWidget* layer = it->data();
    // A hover close passes over tapped cards. Empty entries fail the first test and are erased
    // below in either mode.
    if (layer && hover_only && !layer->property(kOpenedByHover).toBool()) {
      ++it;
      continue;
    }
    if (layer) {
      // Deletion waits for the event loop because this can run inside the release handler of a
      // DismissLayer, a child of the very layer being removed. Until then the layer is hidden and
      // has lost its name, so a lookup by name no longer finds it.
      layer->hide();
      layer->setObjectName(QString());
      layer->deleteLater();
    }
    it = layers.erase(it);
  }
}

void show_item_hint_card(QWidget* anchor, const QString& text, bool is_mobile, bool opened_by_hover) {
  // Blank text returns before anything is closed, so a card that is already open stays.
  if (!anchor || text.trimmed().isEmpty()) return;
  if (opened_by_hover) {
    ItemDetailPopup* open = open_card();
    // Hovering never replaces a tapped card, but it does replace another hover card; a tap
    // replaces either kind.
    if (open && !open->opened_by_hover()) return;
  }
  hide_item_hint_card(false);
  QWidget* root = anchor->window();
  auto* layer = new HintLayer(root);
  layer->setProperty(kOpenedByHover, opened_by_hover);
  // A hover card never takes the pointer, so the card under it keeps it.
  if (opened_by_hover) layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Made before the card, so the card stacks above it and the presses it takes are those outside
  // the card.
  if (!opened_by_hover) (new DismissLayer(layer))->setGeometry(layer->rect());
  const present::ItemCardForm form = card_form(anchor, is_mobile);
  auto* card = new ItemDetailPopup(text, form, present::item_detail_content_width(form, root->width()),
                                   opened_by_hover, layer);
  card->place_beside(anchor);
  group() << layer;
  // The children were made while the layer was hidden, so they appear together with it, with the
  // card already in place.
  layer->show();
  layer->raise();
}

}  // namespace item_cards

// --- the card of a list ----------------------------------------------------------

ItemCard::ItemCard(const present::DisplayItem& item, bool is_mobile, QObject* suppress_owner, QWidget* parent)
    : ui::StyledPanel(item_cards::make_item_card_style(is_mobile), parent),
      item_(item),
      hint_(present::build_item_tooltip_text(item)),
      is_mobile_(is_mobile),
      suppress_owner_(suppress_owner) {
  setObjectName(QStringLiteral("ItemCard"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* header = new QHBoxLayout(this);
  header->setSpacing(is_mobile ? 16 : 8);
  auto* badge = new panes::BoxLabel(present::item_badge_glyph(item), item_cards::make_item_icon_badge_style(), this);
  badge->setObjectName(QStringLiteral("ItemBadge"));
  badge->setAlignment(Qt::AlignCenter);
  badge->setMinimumSize(is_mobile ? QSize(72, 72) : QSize(28, 28));
  badge->setFont(ui::FontLoader::body(is_mobile ? 38 : 13));
  panes::set_text_color(badge, ui::rgba(0.82, 0.68, 0.38, 1.0));
  // The badge keeps its own width, and the text column, with stretch 1, takes the rest.
  header->addWidget(badge, 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout;
  column->setSpacing(is_mobile ? 4 : 2);
  QLabel* name = panes::text(this, item.name, is_mobile ? 34 : 13, ui::theme_color(QStringLiteral("text_desc")), true);
  name->setObjectName(QStringLiteral("ItemName"));
  QLabel* source = panes::text(this, QStringLiteral("得自 ") + item.source, is_mobile ? 24 : 10,
                               ui::theme_color(QStringLiteral("text_sub")), true);
  source->setObjectName(QStringLiteral("ItemSource"));
  column->addWidget(name);
  column->addWidget(source);
  header->addLayout(column, 1);
  setCursor(Qt::PointingHandCursor);
}

ItemCard::~ItemCard() {
  // The list is rebuilt on every refresh: a hint this card opened goes with it.
  if (hovered_) item_cards::hide_item_hint_card(true);
}

void ItemCard::enterEvent(QEnterEvent* event) {
  ui::StyledPanel::enterEvent(event);
  hovered_ = true;
  item_cards::show_item_hint_card(this, hint_, is_mobile_, true);
}

void ItemCard::leaveEvent(QEvent* event) {
  ui::StyledPanel::leaveEvent(event);
  hovered_ = false;
  item_cards::hide_item_hint_card(true);
}

void ItemCard::mousePressEvent(QMouseEvent* event) {
  // Taken so the release comes here; a drag of the list is forwarded apart.
  event->accept();
}

void ItemCard::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Having accepted the press, this card gets the release even when the pointer has slid off it,
  // and that is no tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // The lift that ends a drag of the items list is no tap.
  if (suppress_owner_ &&
      ui::NativeMobileTouchScroll::should_suppress_press(
          suppress_owner_, QString::fromLatin1(GameScreenConstants::ITEMS_SCROLL_SUPPRESS_KEY)))
    return;
  // Tapping turns the hint into a lasting card: entering opened it as a hover card, this call
  // replaces it with a tapped one, and the leave event that may follow closes hover cards only.
  item_cards::show_item_hint_card(this, hint_, is_mobile_, false);
}

// --- the hint and detail card ------------------------------------------------------

using item_cards::card_text;
using item_cards::make_item_detail_divider_style;

ItemDetailPopup::ItemDetailPopup(const QString& text, present::ItemCardForm form, int content_width,
                                 bool opened_by_hover, QWidget* parent)
    : ui::StyledPanel(parent), form_(form), content_width_(content_width), opened_by_hover_(opened_by_hover) {
  setObjectName(QStringLiteral("ItemDetailPopup"));
  setProperty("opened_by_hover", opened_by_hover);
  if (opened_by_hover) setAttribute(Qt::WA_TransparentForMouseEvents);
  const present::ItemDetailMetrics m = present::item_detail_metrics(form);
  auto* outer = new QVBoxLayout(this);
  // The form's margins around the lines (the panel keeps its layout's margins from its box).
  ui::StyleBox look = item_cards::make_item_detail_popup_style();
  look.with_content(m.margin_x, m.margin_y, m.margin_x, m.margin_y);
  set_style_box(look);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PopupScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setFocusPolicy(Qt::NoFocus);
  // place_beside sets the content's size itself, so the scroll area must not stretch it.
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setAutoFillBackground(false);
  ui::ScrollbarTheme::apply_to(scroll_);
  outer->addWidget(scroll_);

  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("PopupContent"));
  content_->setAutoFillBackground(false);
  auto* box = new QVBoxLayout(content_);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(m.separation);
  const int w = content_width_;
  const QStringList lines = text.split(QLatin1Char('\n'));
  QLabel* title = card_text(content_, lines.value(0), m.title_font, ui::rgba(0.95, 0.78, 0.42, 1.0), w, 0);
  title->setObjectName(QStringLiteral("ItemDetailTitle"));
  box->addWidget(title);
  if (const QString source = lines.value(1); !source.isEmpty()) {
    QLabel* l = card_text(content_, source, m.source_font, ui::theme_color(QStringLiteral("text_sub")), w, 0);
    l->setObjectName(QStringLiteral("ItemDetailSource"));
    box->addWidget(l);
  }
  auto* divider = new scene::HSeparator(content_);
  divider->setObjectName(QStringLiteral("ItemDetailDivider"));
  divider->set_color(make_item_detail_divider_style().fill);
  divider->set_separation(3);
  divider->setFixedWidth(w);
  box->addWidget(divider);
  for (int i = 2; i < lines.size(); ++i) {
    const QString line = lines.at(i).trimmed();
    if (line.isEmpty()) continue;
    // Set in each case of the switch and used right after it, so a new line kind needs its own
    // case here.
    QLabel* l = nullptr;
    switch (present::item_line_kind(line)) {
      case present::ItemLineKind::Note: {
        QColor c = ui::theme_color(QStringLiteral("text_sub"));
        // The source line's colour made fainter, which sets notes below the other lines.
        c.setAlphaF(0.66f);
        l = card_text(content_, line, m.note_font, c, w, m.line_spacing);
        l->setObjectName(QStringLiteral("ItemDetailNote"));
        break;
      }
      case present::ItemLineKind::Effect:
        l = card_text(content_, line, m.effect_font, ui::rgba(0.86, 0.72, 0.43, 1.0), w, m.line_spacing);
        l->setObjectName(QStringLiteral("ItemDetailEffect"));
        break;
      case present::ItemLineKind::Body:
        l = card_text(content_, line, m.body_font, ui::theme_color(QStringLiteral("text_desc")), w, m.line_spacing);
        l->setObjectName(QStringLiteral("ItemDetailBody"));
        break;
    }
    box->addWidget(l);
  }
  // The scroll area becomes the owner of the content, which was made without a parent.
  scroll_->setWidget(content_);
  // setWidget turns the content's background on; the card's own fill shows instead.
  content_->setAutoFillBackground(false);
}

// Measures the content, lets the presenter choose a spot in window coordinates and then sets the
// geometry in the parent's. The layer must already have its size, and a null anchor leaves the
// card where it was.
void ItemDetailPopup::place_beside(const QWidget* anchor) {
  QWidget* root = parentWidget() ? parentWidget()->window() : window();
  if (!anchor || !root) return;
  const present::ItemDetailMetrics m = present::item_detail_metrics(form_);
  content_->setFixedWidth(content_width_);
  content_->layout()->activate();
  // The labels wrap, so the height follows from the width: the width is fixed first and the layout
  // is then asked how tall it gets.
  const int content_h = content_->layout()->totalHeightForWidth(content_width_);
  content_->setFixedHeight(content_h);
  const QRectF item(QPointF(anchor->mapTo(root, QPoint(0, 0))), QSizeF(anchor->size()));
  const QSizeF viewport(root->size());
  // The outer size adds the margins on both sides: a content width of 300 with a margin of 14
  // gives 300 + 28 = 328.
  QSizeF natural(content_width_ + 2 * m.margin_x, content_h + 2 * m.margin_y);
  present::ItemCardPlacement at = present::place_item_detail_card(item, natural, viewport, form_);
  if (at.height < natural.height()) {
    // Too tall for the window: the lines scroll, with room for the bar.
    natural.rwidth() += ui::ScrollbarTheme::BAR_WIDTH;
    // Placed a second time because the wider card may need another spot. The extra width keeps the
    // bar off the text, which could not be scrolled sideways to uncover it.
    at = present::place_item_detail_card(item, natural, viewport, form_);
  }
  const QPoint pos = parentWidget() ? parentWidget()->mapFrom(root, at.pos.toPoint()) : at.pos.toPoint();
  setGeometry(QRect(pos, QSize(int(natural.width()), int(at.height))));
}
