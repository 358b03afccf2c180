#pragma once
// The menu screens read the shared layout size and palette from the kit.

#include "ui/responsive_window.h"

namespace menu {
using ui::is_portrait;
using ui::responsive_window_size;
using ui::rgba;
using ui::theme_color;
}  // namespace menu
