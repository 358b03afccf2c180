/*
 * Picks one treatment from the screen's state, then turns it into gradient stops and a picture
 * opacity. The last two functions write and read those stops on a layer, and both pass over a
 * widget that is not a TextureRect holding a gradient.
 */
#include "screens/game/layout/background_mask.h"

#include "screens/game/game_screen_constants.h"
#include "screens/game/scene/scene_nodes.h"

namespace background_mask {

// The order decides when several flags are set: reading on an upright phone gives Reading, not
// PhonePortrait.
Treatment treatment_for(bool reading_active, bool governance_overview, bool mobile_portrait) {
  if (reading_active) return Treatment::Reading;
  if (governance_overview) return Treatment::GovernanceOverview;
  if (mobile_portrait) return Treatment::PhonePortrait;
  return Treatment::Other;
}

QGradientStops stops(Treatment treatment) {
  using C = GameScreenConstants;
  switch (treatment) {
    case Treatment::Reading: {
      const QColor clear = QColor::fromRgbF(0, 0, 0, 0);
      return {{0.0, clear}, {0.5, clear}, {1.0, clear}};
    }
    case Treatment::GovernanceOverview:
      return {{0.0, C::MOBILE_GOVERNANCE_MASK_TOP}, {0.44, C::MOBILE_GOVERNANCE_MASK_MID},
              {1.0, C::MOBILE_GOVERNANCE_MASK_BOTTOM}};
    case Treatment::PhonePortrait:
      return {{0.0, C::GAME_BACKGROUND_MASK_TOP}, {0.3, QColor::fromRgbF(0.012f, 0.011f, 0.009f, 0.96f)},
              {1.0, C::GAME_BACKGROUND_MASK_BOTTOM}};
    case Treatment::Other:
      // Leaves the switch for the return below, so every path yields stops.
      break;
  }
  return {{0.0, C::GAME_BACKGROUND_MASK_TOP}, {0.48, C::GAME_BACKGROUND_MASK_MID},
          {1.0, C::GAME_BACKGROUND_MASK_BOTTOM}};
}

double backdrop_opacity(Treatment treatment) { return treatment == Treatment::Reading ? 0.2 : 1.0; }

void set_gradient(QWidget* layer, const QGradientStops& gradient_stops) {
  // Only a layer that holds a gradient takes new stops.
  auto* rect = qobject_cast<scene::TextureRect*>(layer);
  // The cast gives null for a null layer too, so that case also ends here.
  if (!rect || !rect->has_gradient()) return;
  rect->set_vertical_gradient(gradient_stops);
}

QGradientStops gradient_of(const QWidget* layer) {
  const auto* rect = qobject_cast<const scene::TextureRect*>(layer);
  return rect && rect->has_gradient() ? rect->gradient_stops() : QGradientStops();
}

}  // namespace background_mask
