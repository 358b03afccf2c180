/*
 * Turns one reading of platform and screen into a layout kind and the sizes that depend on it.
 * LayoutProbe::read() gathers the values, and the LayoutMode methods then compute from that copy
 * without asking the platform again. Portrait is judged on the responsive window size, while the
 * native landscape tests use the native window and card and margin sizes use the viewport. The
 * fullscreen functions stand apart and talk to the live platform on each call.
 */
#include "ui/layout_mode.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/native_mobile_font_scaler.h"
#include "ui/node_path.h"
#include "ui/style_box.h"

namespace ui {

namespace {

bool positive(QSize s) { return s.width() > 0 && s.height() > 0; }

}  // namespace

// The viewport is the size of the screen's top-level window, not of the screen widget itself. With
// a null screen it stays an invalid QSize (-1 by -1) and in_tree stays false, which rules out both
// native landscape kinds.
LayoutProbe LayoutProbe::read(const QWidget* screen) {
  const Platform& platform = Platform::instance();
  LayoutProbe p;
  p.android = platform.is_android();
  p.ios = platform.is_ios();
  p.web = platform.is_web();
  if (p.web) {
    p.browser_inner = platform.browser_inner_size();
    p.browser_safe_area_inset_top = platform.browser_safe_area_inset_top();
  }
  p.window = platform.window_size();
  p.safe_area = platform.safe_area();
  p.dpi = platform.screen_dpi();
  p.size_mode = NativeMobileFontScaler::landscape_size_mode_override();
  if (screen) {
    p.viewport = screen->window()->size();
    p.in_tree = is_in_tree(screen);
  }
  return p;
}

LayoutMode LayoutMode::of(const QWidget* screen) { return LayoutMode(LayoutProbe::read(screen)); }

LayoutMode LayoutMode::from(const LayoutProbe& probe) { return LayoutMode(probe); }

LayoutMode::Kind LayoutMode::kind() const {
  // The portrait test must come first, as it holds on every platform; the two native tests exclude
  // each other.
  if (is_mobile_portrait()) return Kind::PhonePortrait;
  if (is_native_mobile_landscape()) return Kind::NativePhoneLandscape;
  if (is_native_tablet_landscape()) return Kind::NativeTabletLandscape;
  return Kind::Desktop;
}

QSizeF LayoutMode::get_responsive_window_size() const {
  if (probe_.web && probe_.browser_inner && positive(*probe_.browser_inner)) return QSizeF(*probe_.browser_inner);
  if (positive(probe_.window)) return QSizeF(probe_.window);
  return QSizeF(probe_.viewport);
}

bool LayoutMode::is_mobile_portrait() const {
  QSizeF s = get_responsive_window_size();
  if (s.width() <= 0 || s.height() <= 0) s = QSizeF(probe_.viewport);
  // With no usable size at all, this compares -1 with -1 and gives false, so the kind falls
  // through to Desktop.
  return s.height() > s.width();
}

// The native tests measure the display server's window, not the browser's.
QSize LayoutMode::native_window() const { return positive(probe_.window) ? probe_.window : probe_.viewport; }

bool LayoutMode::is_native_landscape_base() const {
  // iOS does not pass here, so an iPad or iPhone in landscape gets the Desktop kind.
  if (!probe_.android || !probe_.in_tree) return false;
  const QSize w = native_window();
  return w.width() > w.height();
}

bool LayoutMode::is_native_tablet_landscape() const {
  if (!is_native_landscape_base()) return false;
  // An explicit size mode wins over measuring; any value other than these three leaves the choice
  // to the short side.
  if (probe_.size_mode == QLatin1String("desktop") || probe_.size_mode == QLatin1String("tablet")) return true;
  if (probe_.size_mode == QLatin1String("phone")) return false;
  const QSize w = native_window();
  const double short_side = std::min(w.width(), w.height());
  // With a reported dpi the limit is physical: a short side of 800 px at 160 dpi counts as 5
  // inches. Without one, the raw pixel count is compared with a limit of its own.
  if (probe_.dpi > 0) return short_side / probe_.dpi >= NativeMobileFontScaler::TABLET_LANDSCAPE_MIN_SHORT_SIDE_INCHES;
  return short_side >= NativeMobileFontScaler::TABLET_LANDSCAPE_FALLBACK_MIN_SHORT_SIDE;
}

bool LayoutMode::is_native_mobile_landscape() const {
  if (!is_native_landscape_base()) return false;
  if (probe_.size_mode == QLatin1String("phone")) return true;
  if (probe_.size_mode == QLatin1String("desktop") || probe_.size_mode == QLatin1String("tablet")) return false;
  return !is_native_tablet_landscape();
}

bool LayoutMode::is_native_mobile_build() const { return probe_.android || probe_.ios; }

QMargins LayoutMode::get_native_safe_area_insets() const {
  if (!is_native_mobile_build()) return {};
  const QSize v = probe_.viewport;
  const QSize w = probe_.window;
  const QRect s = probe_.safe_area;
  if (!positive(v) || !positive(w) || s.width() <= 0 || s.height() <= 0) return {};
  // The safe area is in window pixels, so it is scaled to the viewport. For a 1080 by 2400 window,
  // a 540 by 1200 viewport and a safe area at y = 100 with height 2200, sy is 0.5 and the top and
  // bottom insets are 50 each.
  const double sx = double(v.width()) / w.width();
  const double sy = double(v.height()) / w.height();
  // A safe area reaching past the window would give a negative inset; it becomes 0.
  auto inset = [](double value) { return std::max(0, int(std::lround(value))); };
  return QMargins(inset(s.x() * sx), inset(s.y() * sy), inset((w.width() - s.x() - s.width()) * sx),
                  inset((w.height() - s.y() - s.height()) * sy));
}

double LayoutMode::get_web_top_safe_area_inset() const {
  if (!probe_.web || !probe_.browser_safe_area_inset_top) return 0.0;
  const double v = *probe_.browser_safe_area_inset_top;
  return std::isfinite(v) && v > 0 ? v : 0.0;
}

int LayoutMode::mobile_font_size(int desktop_size, int mobile_size) const {
  return is_mobile_portrait() ? mobile_size : desktop_size;
}

int LayoutMode::responsive_border_width() const { return is_mobile_portrait() ? MOBILE_BORDER_WIDTH : 1; }

void LayoutMode::apply_style_border_width(StyleBox& style, int width) { style.set_border_width_all(width); }

double LayoutMode::get_mobile_governance_content_width() const {
  return std::max(1.0, double(probe_.viewport.width()) - 2.0 * MOBILE_CONTENT_SIDE_MARGIN);
}

double LayoutMode::get_mobile_portrait_fit_scale() const {
  // Portrait is decided by the responsive size but the scale by the viewport, unless that has no
  // width. A 360 wide portrait viewport gives 0.5.
  const double width = probe_.viewport.width() > 0 ? probe_.viewport.width() : get_responsive_window_size().width();
  if (!is_mobile_portrait() || width <= 0 || width >= MOBILE_FIT_WIDTH) return 1.0;
  return width / MOBILE_FIT_WIDTH;
}

QSizeF LayoutMode::get_month_card_size() const {
  if (is_mobile_portrait()) {
    const double gaps = MOBILE_MONTH_CARD_GAP * (MOBILE_MONTH_CARDS_PER_ROW - 1);
    // Rounding down keeps the row within the content width. A 720 wide viewport leaves 672, less
    // 24 of gaps is 648, and a fifth of that is 129.6, so cards are 129 wide and 296.7 high.
    const double share = std::floor((get_mobile_governance_content_width() - gaps) / MOBILE_MONTH_CARDS_PER_ROW);
    // A drawing area narrower than the gaps still gets a card one unit wide.
    const double width = std::clamp(share, 1.0, MOBILE_MONTH_CARD_MAX_WIDTH);
    // The height limits override the ratio at both ends: a 57 wide card would be 131.1 high and
    // gets 252, and a 236 wide one would be 542.8 and gets 505.
    const double height =
        std::clamp(width * MOBILE_MONTH_CARD_HEIGHT_RATIO, MOBILE_MONTH_CARD_MIN_HEIGHT, MOBILE_MONTH_CARD_MAX_HEIGHT);
    return {width, height};
  }
  // Tablet landscape is not singled out and takes the desktop card.
  if (is_native_mobile_landscape()) return {NATIVE_LANDSCAPE_MONTH_CARD_WIDTH, NATIVE_LANDSCAPE_MONTH_CARD_HEIGHT};
  return {DESKTOP_MONTH_CARD_WIDTH, DESKTOP_MONTH_CARD_HEIGHT};
}

double LayoutMode::get_mobile_game_modal_width(double viewport_width) {
  // A viewport of 1000 gives 940; one of 720 would give 676.8 and is raised to 720; from about
  // 1090 up the width stays at 1024.
  return std::clamp(viewport_width * MOBILE_GAME_MODAL_WIDTH_RATIO, MOBILE_GAME_MODAL_MIN_WIDTH,
                    MOBILE_GAME_MODAL_MAX_WIDTH);
}

StyleBox LayoutMode::make_dianshi_panel_style(bool mobile_portrait) {
  StyleBox box = StyleBox::flat(Qt::transparent);
  box.with_border(1, DIANSHI_MODAL_BORDER()).with_shadow(QColor::fromRgbF(0, 0, 0, 0.42f), 18);
  if (mobile_portrait)
    box.with_content(MOBILE_GAME_MODAL_PADDING, MOBILE_GAME_MODAL_PADDING, MOBILE_GAME_MODAL_PADDING,
                     MOBILE_GAME_MODAL_PADDING);
  else
    box.with_content(34, 28, 34, 30);
  return box;
}

namespace fullscreen {

bool is_offered() {
  const Platform& platform = Platform::instance();
  // The web test comes first, so a browser on a phone is offered the button even if the platform
  // also reports Android or iOS.
  return platform.is_web() || !(platform.is_android() || platform.is_ios());
}

bool is_active() {
  const Platform& platform = Platform::instance();
  const Platform::WindowMode mode = platform.window_mode();
  if (mode == Platform::WindowMode::Fullscreen || mode == Platform::WindowMode::ExclusiveFullscreen) return true;
  // A page that reports nothing counts as not fullscreen.
  return platform.is_web() && platform.browser_fullscreen().value_or(false);
}

bool toggle() {
  Platform& platform = Platform::instance();
  const bool target = !is_active();
  // Entering takes plain fullscreen, never exclusive.
  if (platform.is_web()) {
    if (target) {
      platform.set_window_mode(Platform::WindowMode::Fullscreen);
      platform.browser_request_fullscreen(true);
    } else {
      platform.browser_request_fullscreen(false);
      platform.set_window_mode(Platform::WindowMode::Windowed);
    }
  } else {
    platform.set_window_mode(target ? Platform::WindowMode::Fullscreen : Platform::WindowMode::Windowed);
  }
  // This is the state requested, not a confirmed one; is_active() tells what the platform reports.
  return target;
}

}  // namespace fullscreen

}  // namespace ui
