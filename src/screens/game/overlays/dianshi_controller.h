#pragma once
// The palace examination: strategy questions or its own stat rolls, ending
// in a placing handed back to the screen's choice resolution. Created once by
// the screen with the screen as host; builds nothing until an examination
// choice starts.

#include <QCborMap>
#include <QObject>

class GameScreen;

class DianshiController : public QObject {
  Q_OBJECT
 public:
  explicit DianshiController(GameScreen* host);
  GameScreen* host() const { return host_; }

  // Runs the examination for the choice at index; the rewritten choice goes
  // back through the host's _resolve_choice_internal.
  void _show_dianshi_strategy_overlay(int index, const QCborMap& choice);

 private:
  GameScreen* host_;
};
