/*
 * Shows a map picture with six city markers that can be zoomed and panned by mouse, wheel, touch
 * or native gesture. ming_map_zoom and ming_map_pan are the shared state: input changes them
 * through the map_view helpers, and layout_map() derives every position from them. Labels are
 * re-rendered at a new font size for each zoom, which has to happen before layout_map() because it
 * reads their sizes. load_pictures() should run before _refresh_ming_map_overlay(), which hands
 * the current-city picture to its marker; open() does neither.
 */
#include "screens/game/overlays/map_overlay.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTouchEvent>
#include <cmath>

#include "core/game_state.h"
#include "screens/game/game_screen_constants.h"
#include "screens/game/present/map_presenter.h"
#include "screens/game/present/map_view_geometry.h"
#include "ui/font_loader.h"
#include "ui/image_cache.h"
#include "ui/layout_mode.h"
#include "ui/meta.h"
#include "ui/responsive_window.h"

namespace mv = present::map_view;

namespace {

// Where the six act cities' marks lie on the base map, as fractions of the
// picture from its top left (the art's own record of them).
struct CityMark {
  // act is the key by which present::map_marker() is asked about a city. Since x and y are
  // fractions, a mark holds at any size: on a 1000 by 800 picture, act 2 lies at (466, 275.2).
  const char* act;
  const char* name;
  double x, y;
};
constexpr CityMark kCityMarks[] = {
    {"1", "蓬莱县", 0.780, 0.212}, {"2", "蒲州", 0.466, 0.344},   {"3", "真定府", 0.593, 0.197},
    {"4", "襄阳府", 0.519, 0.468}, {"5", "庆阳府", 0.383, 0.304}, {"6", "济南府", 0.667, 0.262},
};
// Width over height, 1.25. place_panel() shapes the panel with it and layout_map() fits the
// picture with it, so both have to use the same value.
constexpr double kPictureAspect = 2000.0 / 1600.0;
// Marker parts at zoom 1.
constexpr double kDotSize = 10.0;
constexpr double kCurrentDotSize = 30.0;

// Metadata keys for a label's font, outline and size at zoom 1, from which its metrics at other
// zooms are computed.
const QString kBaseFont = QStringLiteral("ming_map_base_font_size");
const QString kBaseOutline = QStringLiteral("ming_map_base_outline_size");
const QString kBaseSize = QStringLiteral("ming_map_base_size");

// A city name drawn over the map with a paper-coloured outline.
class MapLabel : public QLabel {
 public:
  explicit MapLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    // Kept as a dynamic property so that code holding a plain QLabel pointer can change it.
    // Setting it does not repaint, so the setter has to call update().
    setProperty("outline_size", 0);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(font());
    const QString t = text();
    // addText() takes the baseline, not the top: in a label 20 high, a font of height 16 and
    // ascent 12 has its baseline at 2 + 12 = 14.
    const QPointF at((width() - fm.horizontalAdvance(t)) / 2.0, (height() - fm.height()) / 2.0 + fm.ascent());
    QPainterPath path;
    path.addText(at, font(), t);
    const int outline = property("outline_size").toInt();
    // The stroke is centred on the glyph edge and drawn first, so the fill covers its inner half;
    // an outline of 4 shows about 2 around the letters.
    if (outline > 0) {
      p.setPen(QPen(ui::rgba(0.95, 0.9, 0.78, 0.88), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawPath(path);
  }
};

// The ordinary city dot: an ink ring over the map's own mark.
class CityDot : public QWidget {
 public:
  explicit CityDot(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The ring thickens with the dot: 1.25 at width 10, 5 at width 40, and at least 1.
    p.setPen(QPen(ui::rgba(0.16, 0.13, 0.1, 0.8), std::max(1.0, width() / 8.0)));
    p.setBrush(ui::rgba(0.55, 0.42, 0.24, 0.9));
    p.drawEllipse(r);
  }
};

QSizeF size_or_minimum(const QWidget* w) {
  // QSize::isEmpty() is true when either side is zero or less, so one missing side is enough to
  // fall back to the minimum size.
  return w->size().isEmpty() ? QSizeF(w->minimumSize()) : QSizeF(w->size());
}

ui::StyleBox flat_border(const QColor& fill, const QColor& border, int radius) {
  return ui::StyleBox::flat(fill).with_border(1, border).with_radius(radius);
}

}  // namespace

MapOverlay::MapOverlay(QWidget* parent) : QWidget(parent) {
  // Siblings stack in order of creation: the dimmer has to come before the panel, and the base map
  // before the marker layer, to lie beneath them.
  ming_map_dimmer = scene::make<scene::ColorRect>(this, "MingMapDimmer");
  ming_map_dimmer->set_color(QColor(0, 0, 0, 150));
  ming_map_dimmer->installEventFilter(this);
  ming_map_panel = scene::panel(this, "MingMapPanel");
  ming_map_margin = scene::make<scene::MarginBox>(ming_map_panel, "MingMapMargin");
  ming_map_margin->set_margins(14, 12, 14, 14);
  ming_map_vbox = scene::make<scene::VBox>(ming_map_margin, "MingMapVBox");
  ming_map_vbox->box()->setSpacing(10);
  ming_map_header = scene::make<scene::HBox>(ming_map_vbox, "MingMapHeader");
  ming_map_header->box()->setSpacing(8);
  ming_map_header->box()->addStretch(1);
  ming_map_reset_zoom_button = scene::button(ming_map_header, "MingMapResetZoomButton", QStringLiteral("复位"));
  ming_map_close_button = scene::button(ming_map_header, "MingMapCloseButton", QStringLiteral("关闭"));
  for (ui::StyledButton* b : {ming_map_reset_zoom_button, ming_map_close_button}) b->setCursor(Qt::PointingHandCursor);
  ming_map_frame = scene::panel(ming_map_vbox, "MingMapFrame");
  ming_map_vbox->box()->setStretchFactor(ming_map_frame, 1);
  ming_map_canvas = scene::make<QWidget>(ming_map_frame, "MingMapCanvas");
  auto* canvas_box = new QVBoxLayout(ming_map_canvas);
  canvas_box->setContentsMargins(0, 0, 0, 0);
  // The viewport clips the zoomed map; the zoom root inside it is placed by hand.
  ming_map_viewport = scene::make<QWidget>(ming_map_canvas, "MingMapViewport");
  canvas_box->addWidget(ming_map_viewport);
  // Without this attribute Qt delivers touches as synthesized mouse events, and the two-finger
  // branch would get no points.
  ming_map_viewport->setAttribute(Qt::WA_AcceptTouchEvents);
  ming_map_viewport->installEventFilter(this);
  ming_map_viewport->setCursor(Qt::OpenHandCursor);
  ming_map_zoom_root = new QWidget(ming_map_viewport);
  ming_map_zoom_root->setObjectName(QStringLiteral("MingMapZoomRoot"));
  ming_map_aspect_ratio = new QWidget(ming_map_zoom_root);
  ming_map_aspect_ratio->setObjectName(QStringLiteral("MingMapAspectRatio"));
  ming_map_base = new scene::TextureRect(ming_map_aspect_ratio);
  ming_map_base->setObjectName(QStringLiteral("MingMapBase"));
  ming_map_marker_layer = new QWidget(ming_map_aspect_ratio);
  ming_map_marker_layer->setObjectName(QStringLiteral("MingMapMarkerLayer"));
  // Every press lands on the viewport, which zooms and pans.
  ming_map_zoom_root->setAttribute(Qt::WA_TransparentForMouseEvents);

  // The markers differ only in their metadata. layout_map() and _refresh_ming_map_overlay() find
  // the parts again by the names Dot, CurrentDot and CityLabel among direct children, so renaming
  // or nesting one of them drops it from both.
  for (const CityMark& mark : kCityMarks) {
    auto* marker = new QWidget(ming_map_marker_layer);
    marker->setObjectName(QStringLiteral("MingMapMarker_") + QLatin1String(mark.act));
    ui::meta::set(marker, QStringLiteral("map_act"), QString::fromLatin1(mark.act));
    ui::meta::set(marker, QStringLiteral("map_label"), QString::fromUtf8(mark.name));
    ui::meta::set(marker, QStringLiteral("map_x"), mark.x);
    ui::meta::set(marker, QStringLiteral("map_y"), mark.y);
    auto* dot = new CityDot(marker);
    dot->setObjectName(QStringLiteral("Dot"));
    auto* current = new scene::TextureRect(marker);
    current->setObjectName(QStringLiteral("CurrentDot"));
    current->hide();
    auto* label = new MapLabel(marker);
    label->setObjectName(QStringLiteral("CityLabel"));
    label->setFont(ui::FontLoader::body(12));
    label->setText(QString::fromUtf8(mark.name));
  }
  hide();
}

// --- styles ------------------------------------------------------------------------------

ui::StyleBox MapOverlay::_locator_button_style(bool hovered) {
  // Hovering changes opacity only; border width and padding stay the same, so the button does not
  // shift under the pointer.
  ui::StyleBox b = flat_border(ui::rgba(0.7, 0.58, 0.34, hovered ? 0.15 : 0.06),
                               ui::rgba(0.72, 0.6, 0.36, hovered ? 0.58 : 0.32), 2);
  b.with_content(8, 2, 8, 2);
  return b;
}

void MapOverlay::_style_locator_button(ui::StyledButton* button) {
  if (!button) return;
  button->set_text_color(ui::StyledButton::State::Normal, ui::theme_color(QStringLiteral("text_sub")));
  const QColor hover = ui::rgba(0.58, 0.22, 0.14, 0.98);
  button->set_text_color(ui::StyledButton::State::Hover, hover);
  button->set_text_color(ui::StyledButton::State::Pressed, hover);
  button->set_box(ui::StyledButton::State::Normal, _locator_button_style(false));
  button->set_box(ui::StyledButton::State::Hover, _locator_button_style(true));
  button->set_box(ui::StyledButton::State::Pressed, _locator_button_style(true));
  button->setCursor(Qt::PointingHandCursor);
}

void MapOverlay::_style_ming_map_overlay(bool light_theme) {
  // The theme flag picks the fills and the shadow strength, while the borders are common to both.
  // Colours are copied into the widgets here, so a change of theme needs another call.
  ui::StyleBox panel = flat_border(light_theme ? ui::rgba(0.94, 0.9, 0.8, 0.98) : ui::rgba(0.055, 0.047, 0.038, 0.98),
                                   ui::rgba(0.72, 0.6, 0.36, 0.5), 3);
  panel.with_shadow(ui::rgba(0, 0, 0, light_theme ? 0.18 : 0.35), 18);
  ming_map_panel->set_style_box(panel);
  ui::StyleBox frame = flat_border(light_theme ? ui::rgba(0.8, 0.73, 0.58, 0.72) : ui::rgba(0.08, 0.065, 0.05, 0.72),
                                   ui::rgba(0.33, 0.27, 0.18, 0.52), 2);
  // These 8 on each side are counted in the chrome sums of place_panel(); change both together.
  frame.with_content(8, 8, 8, 8);
  ming_map_frame->set_style_box(frame);
  for (ui::StyledButton* b : {ming_map_close_button, ming_map_reset_zoom_button}) {
    b->set_box(ui::StyledButton::State::Normal, ui::StyleBox());
    b->set_box(ui::StyledButton::State::Hover, _locator_button_style(true));
    b->set_box(ui::StyledButton::State::Pressed, _locator_button_style(true));
    b->set_text_color(ui::StyledButton::State::Normal, ui::theme_color(QStringLiteral("text_sub")));
    b->set_text_color(ui::StyledButton::State::Hover, ui::theme_color(QStringLiteral("text_main")));
    b->set_text_color(ui::StyledButton::State::Pressed, ui::theme_color(QStringLiteral("text_main")));
  }
}

void MapOverlay::load_pictures() {
  const QString base = QStringLiteral(":/") + QLatin1String(GameScreenConstants::MING_MAP_BASE_PATH);
  const QImage picture = ui::ImageCache::get(base);
  // A missing base map is logged and loading goes on to the marker. A bad marker leaves its image
  // null, which _refresh_ming_map_overlay() tests before using it.
  if (picture.isNull())
    qWarning("MapOverlay: cannot load the base map %s", qPrintable(base));
  else
    ming_map_base->set_image(picture);
  const QString marker = QStringLiteral(":/") + QLatin1String(GameScreenConstants::MING_MAP_CURRENT_MARKER_PATH);
  QSvgRenderer svg(marker);
  if (!svg.isValid()) {
    qWarning("MapOverlay: cannot load the current-city marker %s", qPrintable(marker));
    return;
  }
  // Drawn large once, so it stays sharp when the map is zoomed in.
  QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before the marker is drawn over it. At
  // 128 pixels it covers the 30-unit mark up to a zoom of about 4.2 without enlargement.
  image.fill(Qt::transparent);
  QPainter p(&image);
  svg.render(&p);
  p.end();
  ming_map_current_marker_texture = image;
}

// --- showing ------------------------------------------------------------------------------

void MapOverlay::open() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
  // Called directly because setGeometry() sends no resize when the size is unchanged, while the
  // layout mode may differ. layout_map() follows for the same reason: the viewport may not report
  // a resize either.
  place_panel();
  layout_map();
}

// Only hides the overlay, so zoom and pan are still there at the next open() unless
// _reset_ming_map_zoom() is called.
void MapOverlay::_close_ming_map_overlay() { hide(); }

void MapOverlay::resizeEvent(QResizeEvent*) {
  // The dimmer is in no layout and has to be stretched by hand.
  ming_map_dimmer->setGeometry(rect());
  place_panel();
}

void MapOverlay::place_panel() {
  const bool portrait = ui::LayoutMode::of(this).is_mobile_portrait();
  const int outer = portrait ? 20 : 40;
  const QRect avail = rect().adjusted(outer, outer, -outer, -outer);
  // The buttons are sized first because the header's size hint, used for chrome_h below, depends
  // on them.
  for (ui::StyledButton* b : {ming_map_close_button, ming_map_reset_zoom_button}) {
    QFont f = b->font();
    f.setPixelSize(portrait ? 30 : 14);
    b->setFont(f);
    b->setMinimumSize(portrait ? QSize(96, 56) : QSize(52, 26));
  }
  // The frame keeps the picture's proportions, so no band shows beside the map.
  const int chrome_w = 14 + 14 + 8 + 8 + 2;
  const int chrome_h = 12 + 14 + ming_map_header->sizeHint().height() + 10 + 8 + 8 + 2;
  double map_w = std::max(1, avail.width() - chrome_w);
  double map_h = map_w / kPictureAspect;
  // Width is tried first, then height. An overlay of 1280 by 800 on desktop leaves 1200 by 720;
  // with a header 26 high the chrome is 46 by 80. A map 1154 wide would need 923 of height but has
  // 640, so it becomes 800 by 640 and the panel 846 by 720.
  if (map_h > avail.height() - chrome_h) {
    map_h = std::max(1, avail.height() - chrome_h);
    map_w = map_h * kPictureAspect;
  }
  const QSize panel(int(map_w) + chrome_w, int(map_h) + chrome_h);
  ming_map_panel->setGeometry(QRect(QPoint(rect().center().x() - panel.width() / 2, rect().center().y() - panel.height() / 2), panel));
}

// Presses and wheel turns that no child takes, such as those on the panel's edge, end here, so
// they neither close the map nor reach the screen below.
void MapOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
void MapOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }

// --- input ----------------------------------------------------------------------------------

bool MapOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ming_map_dimmer) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
      const bool primary = event->type() == QEvent::TouchBegin ||
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      if (primary) _close_ming_map_overlay();
      // Presses of other buttons are consumed as well, without closing.
      event->accept();
      return true;
    }
    return false;
  }
  if (watched == ming_map_viewport) {
    if (event->type() == QEvent::Resize) {
      _on_ming_map_viewport_resized();
      // Returning false lets the viewport handle its own resize too, which its layout and children
      // may need.
      return false;
    }
    return _on_ming_map_viewport_gui_input(event);
  }
  return QWidget::eventFilter(watched, event);
}

bool MapOverlay::_on_ming_map_viewport_gui_input(QEvent* event) {
  switch (event->type()) {
    case QEvent::Wheel: {
      auto* e = static_cast<QWheelEvent*>(event);
      // One step per notch; a touchpad's small deltas add up to notches.
      wheel_accumulated_ += e->angleDelta().y();
      // Deltas of 50, 50 and 50 make 150: one step, with 30 carried over. A single delta of 240
      // makes two steps.
      while (std::abs(wheel_accumulated_) >= 120.0) {
        const bool up = wheel_accumulated_ > 0;
        wheel_accumulated_ += up ? -120.0 : 120.0;
        const double step = GameScreenConstants::MING_MAP_ZOOM_STEP;
        // Zooming out divides by the same step, so a notch up and a notch down cancel unless a
        // limit intervened. The pointer's position is passed as the point to zoom about.
        _set_ming_map_zoom(up ? ming_map_zoom * step : ming_map_zoom / step, e->position());
      }
      e->accept();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) return false;
      // At zoom 1 the map is exactly as large as the viewport and has nowhere to go, so a drag
      // starts only above that. The same line ends the drag on release.
      ming_map_dragging = event->type() == QEvent::MouseButtonPress && ming_map_zoom > 1.0;
      ming_map_drag_last_pos = e->position();
      ming_map_viewport->setCursor(ming_map_dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
      e->accept();
      return true;
    }
    case QEvent::MouseMove: {
      if (!ming_map_dragging) return false;
      auto* e = static_cast<QMouseEvent*>(event);
      // drag_by() receives the movement since the previous event, so the last position has to be
      // updated each time or the offset would be counted again.
      ming_map_pan = mv::drag_by(ming_map_pan, e->position() - ming_map_drag_last_pos, QSizeF(ming_map_viewport->size()), ming_map_zoom);
      ming_map_drag_last_pos = e->position();
      layout_map();
      e->accept();
      return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* e = static_cast<QTouchEvent*>(event);
      const QList<QEventPoint>& points = e->points();
      if (points.size() >= 2 && event->type() == QEvent::TouchUpdate) {
        // Two fingers pinch about their midpoint.
        const QPointF a = points.at(0).position(), b = points.at(1).position();
        const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
        // The first update of a pinch only records the distance, as there is none to compare with.
        // After that the ratio counts: fingers moving from 100 to 110 apart multiply the zoom by
        // 1.1. The tests for zero also prevent a division by zero.
        if (pinch_last_distance_ > 0.0 && distance > 0.0)
          _set_ming_map_zoom(ming_map_zoom * distance / pinch_last_distance_, (a + b) / 2.0);
        pinch_last_distance_ = distance;
        // Ends any pan, so when one finger lifts, the other does not drag the map along until a
        // new touch begins.
        ming_map_dragging = false;
      } else if (points.size() == 1) {
        // Forgets the old distance, so a second finger put down again starts a fresh pinch instead
        // of making the zoom jump.
        pinch_last_distance_ = 0.0;
        const QPointF at = points.at(0).position();
        if (event->type() == QEvent::TouchUpdate && ming_map_dragging) {
          ming_map_pan = mv::drag_by(ming_map_pan, at - ming_map_drag_last_pos, QSizeF(ming_map_viewport->size()), ming_map_zoom);
          layout_map();
        } else if (event->type() != QEvent::TouchUpdate) {
          // Reached on begin, end or cancel with one finger; only a begin on an enlarged map
          // starts a pan.
          ming_map_dragging = event->type() == QEvent::TouchBegin && ming_map_zoom > 1.0;
        }
        ming_map_drag_last_pos = at;
      }
      // Repeated outside the branches above, since a touch may end with several points or none.
      if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        ming_map_dragging = false;
        pinch_last_distance_ = 0.0;
      }
      // Qt sends no further updates of a touch whose begin was not accepted, so this holds for all
      // four types.
      e->accept();
      return true;
    }
    case QEvent::NativeGesture: {
      auto* e = static_cast<QNativeGestureEvent*>(event);
      if (e->gestureType() != Qt::ZoomNativeGesture) return false;
      // The gesture's value is a relative change: 0.05 enlarges the map by 5 percent about the
      // pointer.
      _set_ming_map_zoom(ming_map_zoom * (1.0 + e->value()), e->position());
      e->accept();
      return true;
    }
    default:
      return false;
  }
}

void MapOverlay::_on_ming_map_viewport_resized() {
  // Clamping also lays the map out again, so listeners to viewport_resized() find the new geometry
  // in place.
  _clamp_ming_map_pan();
  Q_EMIT viewport_resized();
}

// --- zoom and pan ---------------------------------------------------------------------------

void MapOverlay::_set_ming_map_zoom(double target_zoom, QPointF pivot) {
  const mv::ZoomResult r = mv::zoom_about(ming_map_zoom, ming_map_pan, target_zoom, pivot, QSizeF(ming_map_viewport->size()),
                                          {GameScreenConstants::MING_MAP_MIN_ZOOM, GameScreenConstants::MING_MAP_MAX_ZOOM});
  // When nothing changed, the labels and layout are left alone, which spares needless work on
  // repeated input.
  if (!r.changed) return;
  ming_map_zoom = r.zoom;
  ming_map_pan = r.pos;
  // Labels take their new size before layout_map(), which builds each marker's box from it. In the
  // other order the markers would be placed by the previous zoom's label sizes.
  _apply_ming_map_crisp_text();
  layout_map();
}

void MapOverlay::_reset_ming_map_zoom() {
  ming_map_zoom = 1.0;
  // A drag under way is dropped as well, since at zoom 1 there is nothing to pan.
  ming_map_dragging = false;
  ming_map_pan = QPointF(0, 0);
  _apply_ming_map_crisp_text();
  layout_map();
}

void MapOverlay::_clamp_ming_map_pan() {
  if (!ming_map_viewport || !ming_map_zoom_root) return;
  ming_map_pan = mv::clamp_pan(ming_map_pan, QSizeF(ming_map_viewport->size()), ming_map_zoom);
  layout_map();
}

void MapOverlay::layout_map() {
  const QSizeF viewport(ming_map_viewport->size());
  // The pan is the zoom root's top-left corner in the viewport, and its size is the viewport times
  // the zoom: 800 by 640 at zoom 2 gives 1600 by 1280.
  const QSizeF zoomed = viewport * ming_map_zoom;
  ming_map_zoom_root->setGeometry(QRectF(ming_map_pan, zoomed).toRect());
  const mv::FitRect fit = mv::fit_aspect(zoomed, QSizeF(kPictureAspect, 1.0));
  ming_map_aspect_ratio->setGeometry(QRectF(fit.pos, fit.size).toRect());
  const QRect area(QPoint(0, 0), ming_map_aspect_ratio->size());
  ming_map_base->setGeometry(area);
  ming_map_marker_layer->setGeometry(area);
  const double z = ming_map_zoom;
  for (QWidget* marker : markers()) {
    auto* dot = marker->findChild<QWidget*>(QStringLiteral("Dot"), Qt::FindDirectChildrenOnly);
    auto* current = marker->findChild<QWidget*>(QStringLiteral("CurrentDot"), Qt::FindDirectChildrenOnly);
    auto* label = marker->findChild<QLabel*>(QStringLiteral("CityLabel"), Qt::FindDirectChildrenOnly);
    const QSizeF label_size = label ? size_or_minimum(label) : QSizeF();
    const double head = kCurrentDotSize * z;
    // The box is a square head for the dot with the label below. At zoom 2 the head is 60, so a
    // label of 90 by 40 makes a box of 90 by 100.
    const QSizeF box(std::max(label_size.width(), head), head + label_size.height());
    const QPointF mark(ui::meta::get(marker, QStringLiteral("map_x")).toDouble() * area.width(),
                       ui::meta::get(marker, QStringLiteral("map_y")).toDouble() * area.height());
    // The dot's centre sits on the picture's own mark.
    marker->setGeometry(QRectF(mark - QPointF(box.width() / 2, head / 2), box).toRect());
    if (dot) {
      const double d = kDotSize * z;
      dot->setGeometry(QRectF(QPointF(box.width() / 2 - d / 2, head / 2 - d / 2), QSizeF(d, d)).toRect());
    }
    if (current) {
      current->resize(QSizeF(head, head).toSize());
      // The ordinary dot is placed even while hidden, so it can serve as the anchor for the
      // current-city picture.
      if (dot) _align_current_map_dot(current, dot);
    }
    // The label overlaps the head by 2 units per zoom step to sit close under the dot.
    if (label) label->move(QPointF(box.width() / 2 - label_size.width() / 2, head - 2 * z).toPoint());
  }
}

// --- sharp labels -------------------------------------------------------------------------------

QList<QLabel*> MapOverlay::_collect_ming_map_labels(QWidget* node) {
  QList<QLabel*> out;
  if (!node) return out;
  for (QObject* child : node->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w) continue;
    // MapLabel has no Q_OBJECT of its own, so it is found through its base class QLabel. The
    // search goes on into each widget's children, labels included.
    if (auto* l = qobject_cast<QLabel*>(w)) out << l;
    out << _collect_ming_map_labels(w);
  }
  return out;
}

void MapOverlay::_remember_ming_map_label_metrics(QLabel* label) {
  // Only the first call records anything. Later the font already carries a zoom, and storing that
  // as the base would multiply the zoom in again.
  if (!label || ui::meta::has(label, kBaseFont)) return;
  // pixelSize() is -1 for a font set in points, hence the fallback to 12.
  ui::meta::set(label, kBaseFont, label->font().pixelSize() > 0 ? label->font().pixelSize() : 12);
  ui::meta::set(label, kBaseOutline, label->property("outline_size").toInt());
  ui::meta::set(label, kBaseSize, size_or_minimum(label));
}

void MapOverlay::_apply_ming_map_crisp_label(QLabel* label, double zoom) {
  if (!label) return;
  _remember_ming_map_label_metrics(label);
  // Computed from the stored base values, not the present font, so rounding does not build up over
  // many zoom steps.
  const mv::CrispLabel c = mv::crisp_label(ui::meta::get(label, kBaseFont).toInt(), ui::meta::get(label, kBaseOutline).toInt(),
                                           ui::meta::get(label, kBaseSize).toSizeF(), zoom);
  QFont f = label->font();
  f.setPixelSize(c.font_size);
  label->setFont(f);
  label->setProperty("outline_size", c.outline_size);
  label->setMinimumSize(c.size.toSize());
  label->resize(c.size.toSize());
  // Needed because a change of the outline property alone triggers no repaint.
  label->update();
}

void MapOverlay::_set_ming_map_label_metrics(QLabel* label, int base_font_size, QSizeF base_size, double zoom) {
  if (!label) return;
  // Gives a label without a record its outline entry first; the font and size are then overwritten
  // with the new base values.
  _remember_ming_map_label_metrics(label);
  ui::meta::set(label, kBaseFont, base_font_size);
  ui::meta::set(label, kBaseSize, base_size);
  _apply_ming_map_crisp_label(label, zoom);
}

void MapOverlay::_apply_ming_map_crisp_text() {
  for (QLabel* label : _collect_ming_map_labels(ming_map_marker_layer)) _apply_ming_map_crisp_label(label, ming_map_zoom);
}

// --- markers ------------------------------------------------------------------------------------

QList<QWidget*> MapOverlay::markers() const {
  QList<QWidget*> out;
  if (!ming_map_marker_layer) return out;
  // Child order is not stable: raise() in _refresh_ming_map_overlay() moves a marker to the end.
  // Identify markers by their map_act metadata, not by index.
  for (QObject* child : ming_map_marker_layer->children())
    if (auto* w = qobject_cast<QWidget*>(child)) out << w;
  return out;
}

void MapOverlay::_align_current_map_dot(QWidget* current_dot, QWidget* dot) {
  if (!current_dot || !dot) return;
  // Both positions are relative to the same marker, so no mapping between widgets is needed.
  current_dot->move(mv::centred_on(QPointF(dot->pos()), size_or_minimum(dot), size_or_minimum(current_dot)).toPoint());
}

void MapOverlay::_refresh_ming_map_overlay(GameState& state) {
  if (!ming_map_marker_layer || !window()) return;
  // This changes the caller's state, and it comes first because the act key and the markers below
  // are read from it.
  state._normalize_legacy_city_identity();
  const QString current_act = present::current_map_act_key(state);
  QWidget* current_marker = nullptr;
  for (QWidget* marker : markers()) {
    const present::MapMarkerView v =
        present::map_marker(state, ui::meta::get(marker, QStringLiteral("map_act")).toString(),
                            ui::meta::get(marker, QStringLiteral("map_label")).toString(), current_act);
    marker->setVisible(v.visible);
    // A hidden marker keeps its old text and colours; they are renewed when it becomes visible in
    // a later refresh.
    if (!v.visible) continue;
    if (v.current) current_marker = marker;
    if (auto* dot = marker->findChild<QWidget*>(QStringLiteral("Dot"), Qt::FindDirectChildrenOnly)) dot->setVisible(!v.current);
    if (auto* cur = marker->findChild<scene::TextureRect*>(QStringLiteral("CurrentDot"), Qt::FindDirectChildrenOnly)) {
      if (v.current && !ming_map_current_marker_texture.isNull()) cur->set_image(ming_map_current_marker_texture);
      if (auto* dot = marker->findChild<QWidget*>(QStringLiteral("Dot"), Qt::FindDirectChildrenOnly)) _align_current_map_dot(cur, dot);
      cur->setVisible(v.current);
    }
    if (auto* label = marker->findChild<QLabel*>(QStringLiteral("CityLabel"), Qt::FindDirectChildrenOnly)) {
      label->setText(v.label);
      // Must come before the outline is stored. On a label without a record,
      // _set_ming_map_label_metrics() would otherwise do the remembering and overwrite
      // v.outline_size with the label's initial 0.
      _remember_ming_map_label_metrics(label);
      ui::meta::set(label, kBaseOutline, v.outline_size);
      _set_ming_map_label_metrics(label, v.font_size, v.size, ming_map_zoom);
      QPalette p = label->palette();
      p.setColor(QPalette::WindowText, ui::rgba(v.color.r, v.color.g, v.color.b, v.color.a));
      label->setPalette(p);
    }
  }
  // The current city's marker lies above the others.
  if (current_marker) current_marker->raise();
  // Sizes first, then positions, as after a zoom; the new texts may have changed the label boxes
  // that layout_map() measures.
  _apply_ming_map_crisp_text();
  layout_map();
}
