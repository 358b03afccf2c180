#pragma once
// The dice check of a risky or pure-chance choice, between its roll and its
// commit. The overlay itself is built when a check starts.

#include <QStringList>

struct DiceOverlayState {
  bool _dice_overlay_rolled = false;
  bool _dice_overlay_resolved = false;
  bool _dice_overlay_committed = false;
  bool _dice_pending_success = false;
  QStringList _dice_pending_failed_keys;
};
