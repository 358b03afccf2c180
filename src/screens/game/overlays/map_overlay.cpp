#include "screens/game/overlays/map_overlay.h"

namespace {
QWidget* stacked(QWidget* parent, const char* name) {
  QWidget* w = scene::make<QWidget>(parent, name);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  return w;
}
}  // namespace

MapOverlay::MapOverlay(QWidget* parent) : QWidget(parent) {
  ming_map_dimmer = scene::make<scene::ColorRect>(this, "MingMapDimmer");
  ming_map_dimmer->set_color(QColor(0, 0, 0, 150));
  ming_map_panel = scene::panel(this, "MingMapPanel");
  ming_map_margin = scene::make<scene::MarginBox>(ming_map_panel, "MingMapMargin");
  ming_map_vbox = scene::make<scene::VBox>(ming_map_margin, "MingMapVBox");
  ming_map_header = scene::make<scene::HBox>(ming_map_vbox, "MingMapHeader");
  ming_map_header->box()->addStretch(1);
  ming_map_close_button = scene::button(ming_map_header, "MingMapCloseButton", QStringLiteral("关闭"));
  ming_map_reset_zoom_button = scene::button(ming_map_header, "MingMapResetZoomButton", QStringLiteral("复位"));
  ming_map_frame = scene::panel(ming_map_vbox, "MingMapFrame");
  ming_map_vbox->box()->setStretchFactor(ming_map_frame, 1);
  ming_map_canvas = stacked(ming_map_frame, "MingMapCanvas");
  ming_map_viewport = stacked(ming_map_canvas, "MingMapViewport");
  ming_map_zoom_root = stacked(ming_map_viewport, "MingMapZoomRoot");
  ming_map_aspect_ratio = stacked(ming_map_zoom_root, "MingMapAspectRatio");
  ming_map_base = scene::make<scene::TextureRect>(ming_map_aspect_ratio, "MingMapBase");
  // The markers lie over the picture, not beside it.
  ming_map_marker_layer = new QWidget(ming_map_aspect_ratio);
  ming_map_marker_layer->setObjectName(QStringLiteral("MingMapMarkerLayer"));
  hide();
}

void MapOverlay::resizeEvent(QResizeEvent*) {
  ming_map_dimmer->setGeometry(rect());
  ming_map_panel->setGeometry(rect().adjusted(40, 40, -40, -40));
  ming_map_marker_layer->setGeometry(ming_map_base->geometry());
}
