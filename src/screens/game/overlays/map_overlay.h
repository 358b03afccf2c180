#pragma once
// The map of the realm with one marker per act city, the current one
// highlighted; the wheel or a pinch zooms about the pointer and a drag pans
// while zoomed in. Built with the scene, hidden until the city block's
// locator opens it.

#include <QImage>
#include <QPointF>

#include "screens/game/scene/scene_nodes.h"

class GameState;

class MapOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit MapOverlay(QWidget* parent = nullptr);

  scene::ColorRect* ming_map_dimmer = nullptr;           // MingMapDimmer
  ui::StyledPanel* ming_map_panel = nullptr;             // MingMapPanel
  scene::MarginBox* ming_map_margin = nullptr;           // MingMapPanel/MingMapMargin
  scene::VBox* ming_map_vbox = nullptr;                  // MingMapMargin/MingMapVBox
  scene::HBox* ming_map_header = nullptr;                // MingMapVBox/MingMapHeader
  ui::StyledButton* ming_map_close_button = nullptr;     // MingMapHeader/MingMapCloseButton
  ui::StyledButton* ming_map_reset_zoom_button = nullptr;  // MingMapHeader/MingMapResetZoomButton
  ui::StyledPanel* ming_map_frame = nullptr;             // MingMapVBox/MingMapFrame
  QWidget* ming_map_canvas = nullptr;                    // MingMapFrame/MingMapCanvas
  QWidget* ming_map_viewport = nullptr;                  // MingMapCanvas/MingMapViewport
  QWidget* ming_map_zoom_root = nullptr;                 // MingMapViewport/MingMapZoomRoot
  QWidget* ming_map_aspect_ratio = nullptr;              // MingMapZoomRoot/MingMapAspectRatio
  scene::TextureRect* ming_map_base = nullptr;           // MingMapAspectRatio/MingMapBase
  QWidget* ming_map_marker_layer = nullptr;              // MingMapAspectRatio/MingMapMarkerLayer

  QImage ming_map_current_marker_texture;
  double ming_map_zoom = 1.0;
  bool ming_map_dragging = false;
  QPointF ming_map_drag_last_pos;
  // The zoom root's position in the viewport (its size is the viewport's times the zoom).
  QPointF ming_map_pan;

  // --- styles -----------------------------------------------------------------------
  static ui::StyleBox _locator_button_style(bool hovered);
  static void _style_locator_button(ui::StyledButton* button);
  void _style_ming_map_overlay(bool light_theme = false);
  // The base map and the current-city marker; a file that does not load is
  // logged and left out.
  void load_pictures();

  // --- showing ------------------------------------------------------------------------
  // Shows the overlay over the screen (the locator's press).
  void open();
  void _close_ming_map_overlay();

  // --- zoom and pan ---------------------------------------------------------------------
  void _set_ming_map_zoom(double target_zoom, QPointF pivot);
  void _reset_ming_map_zoom();
  void _clamp_ming_map_pan();

  // --- labels that stay sharp at every zoom -------------------------------------------
  void _apply_ming_map_crisp_text();
  static void _apply_ming_map_crisp_label(QLabel* label, double zoom);
  static void _set_ming_map_label_metrics(QLabel* label, int base_font_size, QSizeF base_size, double zoom);
  static void _remember_ming_map_label_metrics(QLabel* label);
  static QList<QLabel*> _collect_ming_map_labels(QWidget* node);

  // --- markers ------------------------------------------------------------------------
  void _refresh_ming_map_overlay(GameState& state);
  static void _align_current_map_dot(QWidget* current_dot, QWidget* dot);
  QList<QWidget*> markers() const;

 Q_SIGNALS:
  // The map's viewport changed size: the markers want a refresh.
  void viewport_resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool _on_ming_map_viewport_gui_input(QEvent* event);
  void _on_ming_map_viewport_resized();
  // Sizes the zoom root, the picture and the layer, and places the markers.
  void layout_map();
  void place_panel();
  double wheel_accumulated_ = 0.0;
  double pinch_last_distance_ = 0.0;
};
