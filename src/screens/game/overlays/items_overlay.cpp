/*
 * Lays a dimmed layer over the root widget with a centred panel of category tabs above a scrolling
 * list of items. The constructor builds an empty frame and publishes its parts in the shared
 * ItemsOverlayState; rebuild_tabs(), populate_grid() and apply_font_scale() then fill it, in that
 * order, because the tabs settle the category the grid reads and scaling has to reach the finished
 * widgets. A tab click repeats the same three steps. The state is held by reference and must
 * outlive the overlay.
 */
#include "screens/game/overlays/items_overlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "screens/game/views/item_card.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/pane_widgets.h"
#include "ui/font_loader.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"

ItemsOverlay::ItemsOverlay(QWidget* root, ItemsOverlayState& state, ItemsSource items)
    : QWidget(root), state_(state), items_(std::move(items)) {
  setObjectName(QStringLiteral("ItemsExpandedOverlay"));
  panel_ = new ui::StyledPanel(make_panel_style(), this);
  panel_->setObjectName(QStringLiteral("ItemsOverlayPanel"));
  auto* margin_box = new scene::MarginBox(panel_);
  margin_box->setObjectName(QStringLiteral("ItemsOverlayMargin"));
  margin_box->set_margins(22, 22, 22, 22);
  auto* outer = new QVBoxLayout(panel_);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(margin_box);
  QVBoxLayout* margin = margin_box->box();
  auto* content = new scene::VBox(margin_box);
  content->setObjectName(QStringLiteral("ItemsOverlayContent"));
  content->box()->setSpacing(14);
  margin->addWidget(content);

  auto* header = new scene::HBox(content);
  header->setObjectName(QStringLiteral("ItemsOverlayHeader"));
  QLabel* title = panes::text(header, QStringLiteral("随身物品"), 22, ui::theme_color(QStringLiteral("text_main")));
  title->setObjectName(QStringLiteral("ItemsOverlayTitle"));
  title->setFont(ui::FontLoader::title(22));
  header->box()->addWidget(title, 1, Qt::AlignVCenter);
  ui::StyledButton* close_btn = scene::button(header, "ItemsOverlayCloseButton", QStringLiteral("✕"));
  close_btn->setFixedSize(32, 32);
  close_btn->setFont(ui::FontLoader::body(18));
  close_btn->setCursor(Qt::PointingHandCursor);
  close_btn->set_all_boxes(ui::StyleBox());
  close_btn->set_text_color(ui::StyledButton::State::Normal, ui::theme_color(QStringLiteral("text_sub")));
  close_btn->set_text_color(ui::StyledButton::State::Hover, ui::theme_color(QStringLiteral("border_active")));
  close_btn->set_text_color(ui::StyledButton::State::Pressed, ui::theme_color(QStringLiteral("border_active")));
  // close() is static and works through the state, so this button, the dim and outside callers
  // share one way out.
  connect(close_btn, &QPushButton::clicked, this, [this] { close(state_); });
  content->box()->addWidget(header);

  auto* tabs = new scene::HBox(content);
  tabs->setObjectName(QStringLiteral("ItemsOverlayTabs"));
  tabs->box()->setSpacing(6);
  tabs->box()->setAlignment(Qt::AlignLeft);
  content->box()->addWidget(tabs);

  auto* scroll = new scene::ScrollBox(content);
  scroll->setObjectName(QStringLiteral("ItemsOverlayScroll"));
  ui::ScrollbarTheme::apply_to(scroll);
  // The stretch gives the scroll area all the height that the header and tabs leave.
  content->box()->addWidget(scroll, 1);
  auto* grid_margin = new scene::MarginBox;
  grid_margin->setObjectName(QStringLiteral("ItemsOverlayGridMargin"));
  grid_margin->set_margins(0, 0, 18, 0);
  scene::attach(scroll, grid_margin);
  // setWidget turns the content's background on; the panel's fill shows instead.
  grid_margin->setAutoFillBackground(false);
  auto* grid = new scene::VBox(grid_margin);
  grid->setObjectName(QStringLiteral("ItemsOverlayGrid"));
  grid->box()->setSpacing(10);
  grid_margin->box()->addWidget(grid);
  // The trailing stretch holds a short list at the top instead of spreading it over the height.
  grid_margin->box()->addStretch(1);

  // These assignments replace whatever the state held, so an earlier overlay has to go through
  // close() before a new one is built.
  state_.items_overlay_layer = this;
  state_.items_overlay_content = content;
  state_.items_overlay_tabs = tabs;
  state_.items_overlay_grid = grid;

  // A child gets no event when its parent is resized, so the overlay watches root and calls
  // place() from eventFilter().
  root->installEventFilter(this);
  place();
  show();
  raise();
}

void ItemsOverlay::close(ItemsOverlayState& state) {
  if (ItemsOverlay* layer = state.items_overlay_layer) {
    // Hidden at once but deleted later, because this can run inside the overlay's own mouse
    // handler or its button's click. The references are cleared now, as a QPointer would stay set
    // until the deletion happens.
    layer->hide();
    layer->setObjectName(QString());
    layer->deleteLater();
  }
  state.items_overlay_layer = nullptr;
  state.items_overlay_content = nullptr;
  state.items_overlay_grid = nullptr;
  state.items_overlay_tabs = nullptr;
}

void ItemsOverlay::place() {
  QWidget* root = parentWidget();
  if (!root) return;
  setGeometry(root->rect());
  const QSize v = root->size();
  // A root of 1280 by 800 gives a panel of 947 by 624 at (166, 88). At 1920 by 1080 both upper
  // limits apply: 1080 by 820 at (420, 130).
  const int w = std::clamp(int(v.width() * 0.74), 560, 1080);
  const int h = std::clamp(int(v.height() * 0.78), 360, 820);
  const int x = int(std::floor((v.width() - w) / 2.0));
  const int y = int(std::floor((v.height() - h) / 2.0));
  panel_->setGeometry(x, y, w, h);
}

void ItemsOverlay::rebuild_tabs() {
  scene::HBox* row = state_.items_overlay_tabs;
  if (!row) return;
  panes::free_children(row);
  const QList<present::ItemTab> tabs = present::item_overlay_tabs(items_());
  // The stored key is resolved against the tabs that exist now, before any button is made: the
  // highlight below compares with it and populate_grid() filters by it.
  state_.items_overlay_category = present::resolve_item_category(tabs, state_.items_overlay_category);
  for (const present::ItemTab& tab : tabs) {
    const bool active = tab.key == state_.items_overlay_category;
    ui::StyledButton* b = scene::button(row, "ItemsOverlayTab", tab.label);
    b->setProperty("tab_key", tab.key);
    b->setFont(ui::FontLoader::body(13));
    b->setCursor(Qt::PointingHandCursor);
    b->set_box(ui::StyledButton::State::Normal, make_tab_style(active));
    b->set_box(ui::StyledButton::State::Hover, make_tab_style(true));
    b->set_box(ui::StyledButton::State::Pressed, make_tab_style(true));
    const QColor text = ui::theme_color(active ? QStringLiteral("border_active") : QStringLiteral("text_sub"));
    b->set_text_color(ui::StyledButton::State::Normal, text);
    b->set_text_color(ui::StyledButton::State::Hover, ui::theme_color(QStringLiteral("border_stronger")));
    b->set_text_color(ui::StyledButton::State::Pressed, ui::theme_color(QStringLiteral("border_stronger")));
    // Copied for the lambda, since tab refers to an element of a list that is gone once this
    // method returns.
    const QString key = tab.key;
    connect(b, &QPushButton::clicked, this, [this, key] {
      // Set before the rebuild, which reads it to mark the active tab. Scaling comes last because
      // the new buttons and cards start with unscaled fonts.
      state_.items_overlay_category = key;
      rebuild_tabs();
      populate_grid();
      apply_font_scale();
    });
    // The row may already be on screen, and a child created under a visible parent stays hidden
    // until it is shown.
    b->show();
  }
}

void ItemsOverlay::populate_grid() {
  // items_() is called afresh here and in rebuild_tabs(), so each rebuild works from the source's
  // current list rather than one kept since opening.
  const QList<present::DisplayItem> shown = present::items_in_category(items_(), state_.items_overlay_category);
  ItemsPaneView::populate_items_columns(state_.items_overlay_grid, shown, 3, false);
}

void ItemsOverlay::apply_font_scale() {
  if (state_.items_overlay_content && ui::NativeMobileFontScaler::is_native_phone_landscape(window()))
    ui::NativeMobileFontScaler::apply_to(state_.items_overlay_content);
}

ui::StyleBox ItemsOverlay::make_panel_style() {
  return ui::StyleBox::flat(ui::rgba(0.035, 0.029, 0.022, 0.985))
      .with_border(1, ui::rgba(0.82, 0.68, 0.4, 0.46))
      .with_radius(6)
      .with_shadow(ui::rgba(0, 0, 0, 0.5), 16, QPointF(0, 6));
}

ui::StyleBox ItemsOverlay::make_tab_style(bool active) {
  ui::StyleBox b = active ? ui::StyleBox::flat(ui::rgba(0.78, 0.62, 0.34, 0.18)).with_border(1, ui::rgba(0.82, 0.68, 0.4, 0.5))
                          : ui::StyleBox::flat(ui::rgba(0.02, 0.018, 0.014, 0.3)).with_border(1, ui::rgba(0.72, 0.6, 0.34, 0.22));
  // Both looks share border width, radius and padding, so a tab keeps its size when it is hovered
  // or selected.
  b.with_radius(3).with_content(14, 6, 14, 7);
  return b;
}

bool ItemsOverlay::eventFilter(QObject* watched, QEvent* event) {
  // The resize is only observed, and the event still goes on to root.
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

// The dim: everything outside the panel.
void ItemsOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ItemsOverlay::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Closing waits for the release, so the click is spent here and nothing beneath sees half of it.
  // The position and the panel's geometry are both in overlay coordinates; a press on the dim
  // released over the panel leaves it open.
  if (event->button() == Qt::LeftButton && !panel_->geometry().contains(event->position().toPoint())) close(state_);
}
void ItemsOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }

// Painted by the overlay itself, so the panel, being a child, is drawn above the dim at full
// strength.
void ItemsOverlay::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), ui::rgba(0, 0, 0, 0.55)); }
