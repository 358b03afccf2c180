#pragma once
// The contrast ratio of text against what lies under it, as the web's
// accessibility guidelines define it: relative luminances of the two sRGB
// colours, (lighter + 0.05) / (darker + 0.05), from 1 to 21.

#include <QColor>
#include <cmath>

namespace test_support {

inline double linear_channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

inline double relative_luminance(const QColor& c) {
  return 0.2126 * linear_channel(c.redF()) + 0.7152 * linear_channel(c.greenF()) + 0.0722 * linear_channel(c.blueF());
}

// `top` with its opacity laid over an opaque `under`.
inline QColor laid_over(const QColor& top, const QColor& under) {
  const double a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                          float(top.blueF() * a + under.blueF() * (1 - a)));
}

inline double contrast_ratio(const QColor& a, const QColor& b) {
  const double la = relative_luminance(a), lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace test_support
