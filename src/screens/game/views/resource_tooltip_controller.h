#pragma once
// The breakdown tooltips of the five top-bar resources. Created once by the
// screen with the screen as host; the resource labels are its anchors.

#include <QHash>
#include <QObject>
#include <QPointer>

class GameScreen;
class QWidget;

class ResourceTooltipController : public QObject {
  Q_OBJECT
 public:
  explicit ResourceTooltipController(GameScreen* host);
  GameScreen* host() const { return host_; }

  // Frees every open tooltip and forgets the panels (game entry).
  void _clear_resource_tooltips();
  bool has_open_tooltip() const;

 private:
  GameScreen* host_;
  // Resource key -> its tooltip panel, built on first need.
  QHash<QString, QPointer<QWidget>> panels_;
};
