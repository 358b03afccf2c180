#pragma once
// What the dice check and the palace-examination overlays take from the
// screen that hosts them: a node to live on, the layout tests, the symbol
// font, the dice members and the hand-over of a decided choice. The game
// screen is the host in the game; tests give a small host of their own.

#include <QCborMap>
#include <QFont>
#include <QStringList>

class GameState;
class QEvent;
class QWidget;
struct DiceOverlayState;

class OverlayHost {
 public:
  virtual ~OverlayHost() = default;

  // The run the rolls read and write.
  virtual GameState& host_state() = 0;
  // The node every overlay is a child of; its size is the viewport.
  virtual QWidget* host_node() = 0;
  virtual bool host_mobile_portrait() const = 0;
  virtual bool host_native_phone_landscape() const = 0;
  virtual bool host_native_tablet_landscape() const = 0;
  // A touch going down or the left mouse button going down.
  virtual bool host_is_primary_press(const QEvent* event) const = 0;
  // The title face the dice symbols are drawn in.
  virtual QFont host_symbol_font() const = 0;
  // The five members of the one dice check in flight.
  virtual DiceOverlayState& host_dice_state() = 0;

  // A decided dice check: resolved as a risky choice, won or lost.
  virtual void host_resolve_choice(int index, const QCborMap& choice, bool is_risky, bool dice_won,
                                   const QStringList& failed_keys) = 0;
  // The examination's placing for the choice. The host rewrites the choice
  // for it with the core's rule and resolves the copy as a plain choice.
  virtual void host_resolve_dianshi_placing(int index, const QCborMap& choice, const QString& final_rank) = 0;
};

namespace overlays {

// Every blocking overlay carries this property; the screen's input routing
// stands aside while a visible one exists.
inline constexpr const char* BLOCKING_MODAL_GROUP = "blocking_modal_overlay";
// A visible overlay of the group among the host's children.
bool has_blocking_modal_overlay(const QWidget* host);

}  // namespace overlays
