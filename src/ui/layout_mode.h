#pragma once
// Which arrangement a screen takes (phone portrait, native phone landscape,
// native tablet landscape, desktop) and the small sizes every arrangement,
// overlay and style builder asks for. Every screen asks here; none works the
// mode out from sizes of its own.
//
// A LayoutMode is one reading of the platform and the screen. Take a fresh one
// for each question (LayoutMode::of(this)): nothing is cached, so a caller in
// the middle of a resize already sees the new size. LayoutMode::from takes the
// reading as plain values, so tests feed sizes and platforms without a window.

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/platform.h"

class QWidget;

namespace ui {

struct StyleBox;

// What the platform and the asking screen report, read once.
struct LayoutProbe {
  bool android = false;  // platform name "Android"
  bool ios = false;      // platform name "iOS"
  bool web = false;      // feature tag "web"
  std::optional<QSize> browser_inner;  // the page's inner size (web only)
  QSize window;          // the display server's window size
  QSize viewport;        // the screen's drawing area
  QRect safe_area;       // in window pixels
  double dpi = 0.0;      // 0 or less: not reported
  bool in_tree = false;  // the asking screen is inside the shown tree
  QString size_mode = QStringLiteral("auto");  // the landscape size-mode override
  std::optional<double> browser_safe_area_inset_top;  // env(safe-area-inset-top), web only

  // Reads the process-wide platform, the scaler's size-mode override and the
  // screen (which may be null: then there is no drawing area and no tree).
  static LayoutProbe read(const QWidget* screen);
};

class LayoutMode {
 public:
  enum class Kind { PhonePortrait, NativePhoneLandscape, NativeTabletLandscape, Desktop };

  static constexpr int MOBILE_CONTENT_SIDE_MARGIN = 24;
  static constexpr int MOBILE_BORDER_WIDTH = 2;
  static constexpr double MOBILE_MONTH_CARD_HEIGHT_RATIO = 2.3;
  static constexpr double MOBILE_MONTH_CARD_MAX_WIDTH = 236.0;
  static constexpr double MOBILE_MONTH_CARD_MIN_HEIGHT = 252.0;
  static constexpr double MOBILE_MONTH_CARD_MAX_HEIGHT = 505.0;
  static constexpr double MOBILE_MONTH_CARD_GAP = 6.0;
  static constexpr int MOBILE_MONTH_CARDS_PER_ROW = 5;
  static constexpr double NATIVE_LANDSCAPE_MONTH_CARD_WIDTH = 164.0;
  static constexpr double NATIVE_LANDSCAPE_MONTH_CARD_HEIGHT = 254.0;
  static constexpr double DESKTOP_MONTH_CARD_WIDTH = 170.0;
  static constexpr double DESKTOP_MONTH_CARD_HEIGHT = 240.0;
  static constexpr double MOBILE_GAME_MODAL_WIDTH_RATIO = 0.94;
  static constexpr double MOBILE_GAME_MODAL_MIN_WIDTH = 720.0;
  static constexpr double MOBILE_GAME_MODAL_MAX_WIDTH = 1024.0;
  static constexpr int MOBILE_GAME_MODAL_PADDING = 52;
  // The narrowest window the portrait sizes are laid out for; a narrower one
  // draws the same arrangement scaled down to its width, no text below the
  // least size.
  static constexpr double MOBILE_FIT_WIDTH = 720.0;
  static constexpr int MOBILE_FIT_MIN_FONT_SIZE = 13;
  static QColor DIANSHI_MODAL_BORDER() { return QColor::fromRgbF(0.42f, 0.43f, 0.44f, 0.72f); }

  // One reading of the platform now, for the screen asking.
  static LayoutMode of(const QWidget* screen);
  // The same from values (tests, and callers that already hold a reading).
  static LayoutMode from(const LayoutProbe& probe);

  // The first mode that holds, in the order of Kind.
  Kind kind() const;

  // The browser's inner size on the web when both sides are positive, else the
  // window when both are, else the drawing area.
  QSizeF get_responsive_window_size() const;
  // Taller than wide, strictly, on every platform; a square is not portrait.
  bool is_mobile_portrait() const;
  // Android only, wider than tall; the size mode or the short side decides.
  bool is_native_mobile_landscape() const;
  bool is_native_tablet_landscape() const;
  // Runs natively on Android or iOS (a phone's browser does not).
  bool is_native_mobile_build() const;

  // Left, top, right, bottom in drawing-area units; all 0 off Android and iOS.
  QMargins get_native_safe_area_insets() const;
  // The page's top inset in CSS pixels on the web; 0 elsewhere or when the
  // page gives no number.
  double get_web_top_safe_area_inset() const;

  int mobile_font_size(int desktop_size, int mobile_size) const;
  int responsive_border_width() const;
  static void apply_style_border_width(StyleBox& style, int width);

  // The drawing-area width less the two phone side margins, at least 1.
  double get_mobile_governance_content_width() const;
  // In portrait, the drawing-area width over MOBILE_FIT_WIDTH when it is
  // narrower; 1 otherwise.
  double get_mobile_portrait_fit_scale() const;
  QSizeF get_month_card_size() const;
  static double get_mobile_game_modal_width(double viewport_width);
  // The bordered panel of the dice and palace-examination overlays.
  static StyleBox make_dianshi_panel_style(bool mobile_portrait);

  const LayoutProbe& probe() const { return probe_; }

 private:
  explicit LayoutMode(const LayoutProbe& probe) : probe_(probe) {}
  bool is_native_landscape_base() const;
  QSize native_window() const;

  LayoutProbe probe_;
};

// Fullscreen as the in-game menu and the title's settings see it.
namespace fullscreen {
// The fullscreen button is offered in a browser and on every system but
// Android and iOS, whose apps run fullscreen already.
bool is_offered();
// The window is fullscreen or exclusive fullscreen, or on the web the page
// reports a fullscreen element.
bool is_active();
// Enters fullscreen when it is not active, else leaves it; returns the state
// asked for. The web asks the page too, and a refusal is ignored.
bool toggle();
}  // namespace fullscreen

}  // namespace ui
