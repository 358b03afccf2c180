#pragma once
// The game screen's small motions: the month hand dealt, a card turning when
// pressed, controls sliding in, chips popping, city-level changes counting
// and glowing, changed values pulsing. Each starts tweens owned by the node
// it moves (the deal: by the hand) and returns; nothing happens for a node
// that is gone. Card flights between slots are drawn as ghosts on the window,
// since a widget cannot paint outside its parent.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

class CardAnimations {
 public:
  static void play_shuffle_deal(QWidget* month_cards_container);
  // on_done runs when the card is back to its resting look (also when the
  // slot has no card); not when the card is freed mid-turn, though a slot
  // that outlives it is free for presses again at the frame's end.
  static void play_month_card_press(QWidget* slot, std::function<void()> on_done = {});
  static void play_control_enter(QWidget* control, double delay = 0.0, double rise = 12.0);
  static void play_chip_pop(QWidget* chip, double delay = 0.0);
  static void play_result_change_number(QWidget* container);
  static void play_city_level_change_pulses(QWidget* container);
  static void play_pulse(QWidget* node, bool is_positive, bool allow_color_flash);

  // The hand's slots in display order, and a slot's card (its first child widget).
  static QList<QWidget*> slots_of(QWidget* container);
  static QWidget* card_of(QWidget* slot);
  // "%s Lv. %s%d" with the running number rounded half away from zero.
  static QString level_change_text(const QString& key, int change, double running);
};

}  // namespace ui
