#pragma once
// The game's thin scroll bars: a dark track and a light brown grabber drawn
// 8 px in from the bar's left edge, on both bars of a scroll area.

#include "ui/style_box.h"

class QAbstractScrollArea;
class QScrollBar;
class QStyle;

namespace ui {

class ScrollbarTheme {
 public:
  static constexpr double BAR_WIDTH = 14.0;
  static constexpr double GRABBER_INSET = 8.0;

  enum class Part { Track, Grabber, GrabberHover, GrabberPressed, TrackFocus };

  // Styles both bars of scroll; nothing for nullptr. Calling it again
  // gives the same look.
  static void apply_to(QAbstractScrollArea* scroll);
  static void apply_to_bar(QScrollBar* bar);

  static StyleBox box(Part part);
  // The style the themed bars draw with (shared by all of them).
  static QStyle* style();
};

}  // namespace ui
