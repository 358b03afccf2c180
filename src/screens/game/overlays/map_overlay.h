#pragma once
// The map of the realm with the current city's marker; zoom and pan. Built
// with the scene, hidden until the locator is pressed.

#include <QImage>
#include <QPointF>

#include "screens/game/scene/scene_nodes.h"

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

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
