#pragma once
// The menu screens read the shared palette from the kit.

#include "ui/responsive_window.h"

namespace menu {
using ui::rgba;
using ui::theme_color;
}  // namespace menu
