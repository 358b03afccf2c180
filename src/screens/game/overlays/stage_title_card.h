#pragma once
// The one-shot title card before a new volume, the prison chain or the last
// volume: black over the whole screen, a title and a subtitle; it holds, fades
// and frees itself, and only then hands over to what it was shown before.

#include <QString>
#include <functional>

#include "screens/game/scene/scene_nodes.h"

class QAbstractAnimation;

class StageTitleCard : public scene::ColorRect {
  Q_OBJECT
 public:
  StageTitleCard(QWidget* screen, const QString& title, const QString& sub, bool mobile_portrait);

  // Starts the hold and the fade; `then` runs once the card is gone.
  void start(std::function<void()> then);
  QAbstractAnimation* animation() const { return animation_; }

  static constexpr double HOLD_SECONDS = 2.0;
  static constexpr double FADE_SECONDS = 0.8;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractAnimation* animation_ = nullptr;
};
