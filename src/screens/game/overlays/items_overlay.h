#pragma once
// The expanded items overlay: every carried item by category, built when the
// expand button is pressed and freed when it closes. It lies over the whole
// window beneath the hint and detail cards; a release on the dim, the close
// button, a new opening or the turn to phone portrait closes it.

#include <QPointer>
#include <QString>
#include <functional>

#include "screens/game/present/items_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class ItemsOverlay;

struct ItemsOverlayState {
  QPointer<ItemsOverlay> items_overlay_layer;   // ItemsExpandedOverlay
  QPointer<scene::VBox> items_overlay_content;
  QPointer<scene::VBox> items_overlay_grid;
  QPointer<scene::HBox> items_overlay_tabs;
  QString items_overlay_category = QStringLiteral("all");
};

class ItemsOverlay : public QWidget {
  Q_OBJECT
 public:
  using ItemsSource = std::function<QList<present::DisplayItem>()>;
  // Built over root's whole area; fills state's references.
  ItemsOverlay(QWidget* root, ItemsOverlayState& state, ItemsSource items);

  // Frees the overlay and clears the references; the selected tab stays.
  static void close(ItemsOverlayState& state);

  void rebuild_tabs();
  void populate_grid();
  // The phone-sideways text scaling (it does nothing elsewhere).
  void apply_font_scale();

  static ui::StyleBox make_panel_style();
  static ui::StyleBox make_tab_style(bool active);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();
  ItemsOverlayState& state_;
  ItemsSource items_;
  ui::StyledPanel* panel_ = nullptr;
};
