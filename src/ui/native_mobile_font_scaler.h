#pragma once
// On an Android phone held sideways the desktop layout stays, but its text
// and touch targets grow by fixed factors; this walks a widget tree and does
// (or undoes) that. It records what it changed on each widget, so applying
// twice equals applying once. It also answers the phone / tablet questions.

#include <QString>

class QWidget;
class QObject;

namespace ui {

class NativeMobileFontScaler {
 public:
  static constexpr double SCALE = 1.2;
  static constexpr double SPACING_SCALE = 1.15;
  static constexpr int MIN_FONT_SIZE = 14;
  static constexpr double TABLET_LANDSCAPE_MIN_SHORT_SIDE_INCHES = 5.0;
  static constexpr double TABLET_LANDSCAPE_FALLBACK_MIN_SHORT_SIDE = 1200.0;

  // "auto", "desktop", "tablet" or "phone"; anything else is "auto".
  static void set_landscape_size_mode_override(const QString& mode);
  static QString landscape_size_mode_override();

  static bool is_native_phone_landscape(const QWidget* root);
  static bool is_native_tablet_landscape(const QWidget* root);

  static void apply_to(QWidget* root, double scale = SCALE);
  // A widget whose owner sizes it for the screen itself (a popup's panel
  // given as a share of the window): its minimum size is left alone.
  static void keep_minimum_size(QWidget* widget);
  static void reset_scaled_overrides(QWidget* root);

  // The scaled size of a font of base px (before the narrative bonus).
  static int scaled_font_size(int base, double scale = SCALE);
  // True for the narrative, speaker-line and settlement texts (+2).
  static bool is_settlement_or_narrative(const QWidget* widget);
  // The font size the widget shows, in pixels; 0 when it has none.
  static int font_size_of(const QWidget* widget);

 private:
  static void apply_one(QWidget* w, double scale);
  static void reset_one(QWidget* w);
};

}  // namespace ui
