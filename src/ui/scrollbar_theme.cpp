/*
 * Gives scroll bars their own look through one shared proxy style. apply_to passes both bars of an
 * area to apply_to_bar, which installs the style; Qt then asks it for sizes, for the rectangles of
 * the bar's parts and for the drawing. The grabber is painted in the same subControlRect that Qt
 * uses to find what the mouse is on, so the two agree. The colours come from ScrollbarTheme::box.
 */
#include "ui/scrollbar_theme.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "ui/units.h"

namespace ui {

namespace {

// An invalid border colour, as the tracks pass, means no border. The negative left expand pulls
// the box in from the bar's left edge, where a positive one would let it grow outwards.
StyleBox make_box(const QColor& fill, const QColor& border) {
  StyleBox b = StyleBox::flat(fill).with_radius(2);
  if (border.isValid()) b.with_border(1, border);
  b.expand = QMarginsF(-ScrollbarTheme::GRABBER_INSET, 0, 0, 0);
  return b;
}

// Draws QScrollBar with the theme's boxes: no arrow buttons, the whole bar is
// the groove.
class ThemedScrollStyle : public QProxyStyle {
 public:
  // Fusion answers whatever is not overridden here; the proxy owns it and deletes it.
  ThemedScrollStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_ScrollBarExtent) return px(ScrollbarTheme::BAR_WIDTH);
    if (metric == PM_ScrollBarSliderMin) return px(24);
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                       const QWidget* widget) const override {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    if (cc != CC_ScrollBar || !sb) return QProxyStyle::subControlRect(cc, opt, sc, widget);
    const bool horizontal = sb->orientation == Qt::Horizontal;
    const QRect r = sb->rect;
    const int length = horizontal ? r.width() : r.height();
    const int range = sb->maximum - sb->minimum;
    int slider = length;
    // The slider takes the share of the bar that one page has of the whole content. With a length
    // of 200, a range of 300 and a page of 100 it is 200 * 100 / 400 = 50. Without a range it
    // fills the bar.
    if (range > 0) {
      const qint64 page = qMax(1, sb->pageStep);
      // Multiplied in 64 bits, since length times page can overflow an int.
      slider = int(qint64(length) * page / (range + page));
      // The minimum is itself capped at the length, so on a very short bar the lower bound does
      // not pass the upper one.
      slider = qBound(qMin(length, pixelMetric(PM_ScrollBarSliderMin, opt, widget)), slider, length);
    }
    // The slider travels over length - slider, so at the maximum its end meets the bar's end. In
    // the example above, position 150 starts it at 75.
    const int start = sliderPositionFromValue(sb->minimum, sb->maximum, sb->sliderPosition, length - slider,
                                              sb->upsideDown);
    auto span = [&](int from, int len) {
      return horizontal ? QRect(r.x() + from, r.y(), len, r.height()) : QRect(r.x(), r.y() + from, r.width(), len);
    };
    switch (sc) {
      case SC_ScrollBarGroove:
        return r;
      case SC_ScrollBarSlider:
        return span(start, slider);
      case SC_ScrollBarSubPage:
        return span(0, start);
      case SC_ScrollBarAddPage:
        return span(start + slider, length - start - slider);
      // The arrow buttons end up here with an empty rectangle, so they take no room and no clicks.
      default:
        return QRect();
    }
  }

  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* widget) const override {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    if (cc != CC_ScrollBar || !sb) {
      QProxyStyle::drawComplexControl(cc, opt, p, widget);
      return;
    }
    const bool focused = sb->state & State_HasFocus;
    ScrollbarTheme::box(focused ? ScrollbarTheme::Part::TrackFocus : ScrollbarTheme::Part::Track)
        .paint(*p, sb->rect);
    // With nothing to scroll, only the track is drawn.
    if (sb->maximum <= sb->minimum) return;
    const bool on_slider = sb->activeSubControls & SC_ScrollBarSlider;
    ScrollbarTheme::Part part = ScrollbarTheme::Part::Grabber;
    // Pressed is tested before hover, because both states can be set while the mouse holds the
    // slider.
    if (on_slider && (sb->state & State_Sunken))
      part = ScrollbarTheme::Part::GrabberPressed;
    else if (on_slider && (sb->state & State_MouseOver))
      part = ScrollbarTheme::Part::GrabberHover;
    ScrollbarTheme::box(part).paint(*p, subControlRect(cc, opt, SC_ScrollBarSlider, widget));
  }
};

}  // namespace

StyleBox ScrollbarTheme::box(Part part) {
  const QColor gold = QColor::fromRgbF(0.78f, 0.62f, 0.35f);
  auto gold_at = [&](double a) {
    QColor c = gold;
    c.setAlphaF(a);
    return c;
  };
  switch (part) {
    case Part::Track:
    case Part::TrackFocus:  // the focused track is the track itself
      return make_box(QColor::fromRgbF(0.10f, 0.075f, 0.05f, 0.92f), QColor());
    case Part::Grabber:
      return make_box(QColor::fromRgbF(0.36f, 0.27f, 0.17f, 0.86f), gold_at(0.30));
    case Part::GrabberHover:
      return make_box(QColor::fromRgbF(0.46f, 0.35f, 0.22f, 0.93f), gold_at(0.48));
    case Part::GrabberPressed:
      return make_box(QColor::fromRgbF(0.56f, 0.43f, 0.27f, 1.0f), gold_at(0.70));
  }
  return {};
}

QStyle* ScrollbarTheme::style() {
  // The style is a child of qApp and dies with it. The QPointer then reads null instead of
  // dangling, and setStyle on a bar does not take ownership.
  static QPointer<ThemedScrollStyle> shared;
  if (!shared) {
    shared = new ThemedScrollStyle;
    shared->setParent(qApp);
  }
  return shared;
}

void ScrollbarTheme::apply_to_bar(QScrollBar* bar) {
  if (!bar) return;
  // A minimum on both sides serves either orientation.
  bar->setMinimumSize(px(BAR_WIDTH), px(BAR_WIDTH));
  // Setting a style polishes the widget again, so a bar that already has this one is left alone.
  if (bar->style() != style()) bar->setStyle(style());
  bar->update();
}

void ScrollbarTheme::apply_to(QAbstractScrollArea* scroll) {
  if (!scroll) return;
  apply_to_bar(scroll->verticalScrollBar());
  apply_to_bar(scroll->horizontalScrollBar());
}

}  // namespace ui
