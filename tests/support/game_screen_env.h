#pragma once
// The start the game-screen tests share: the fake platform over a temporary
// data folder, frames stepped by hand, animations instant, the real bundle
// read and the saves started. Header-only: the support library links the core
// alone, and these pieces belong to the screens.

#include <QTemporaryDir>

#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"

namespace test_support {

inline bool start_game_screen_env(FakePlatform& platform, const QTemporaryDir& dir) {
  if (!dir.isValid()) return false;
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  ui::Frames::set_manual(true);
  ui::anim::set_duration_scale(0.0);
  if (!load_real_bundle()) return false;
  SaveManager::instance().start_up();
  return true;
}

}  // namespace test_support
