#pragma once
// The palace examination: strategy questions or its own stat rolls, ending
// in a placing handed back through the host's _resolve_choice_internal.
// Created once by the screen with the screen as host; builds nothing until an
// examination choice starts. Until its overlays are here the screen lets the
// core play the examination.

#include <QObject>

class GameScreen;

class DianshiController : public QObject {
  Q_OBJECT
 public:
  explicit DianshiController(GameScreen* host);
  GameScreen* host() const { return host_; }

 private:
  GameScreen* host_;
};
