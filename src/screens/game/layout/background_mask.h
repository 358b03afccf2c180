#pragma once
// How dark the backdrop is: a vertical gradient over the picture whose stops
// follow the layout and what the screen shows, and during the phone reading
// phase a black veil over a faded picture instead.

#include <QGradientStops>

class QWidget;

namespace background_mask {

enum class Treatment {
  Reading,             // phone portrait, reading an event: no gradient
  GovernanceOverview,  // phone portrait month overview: pure black
  PhonePortrait,       // phone portrait choices and results: closes early
  Other,               // every other layout
};

Treatment treatment_for(bool reading_active, bool governance_overview, bool mobile_portrait);
QGradientStops stops(Treatment treatment);
// The backdrop picture's opacity.
double backdrop_opacity(Treatment treatment);

// New stops for the layer's top-to-bottom gradient; a layer that holds no
// gradient is left as it is.
void set_gradient(QWidget* layer, const QGradientStops& stops);
// The layer's stops; empty when it holds no gradient.
QGradientStops gradient_of(const QWidget* layer);

}  // namespace background_mask
