#pragma once
// The dice check of a risky or pure-chance choice: one face-down card per
// condition, drawn together, shaken and turned over to the faces the core's
// roll decided, then handed back once. "再试一次" (simple difficulty, the first
// roll only) replaces the overlay by a fresh one.

#include <QCborMap>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "core/resolution/dice_rules.h"
#include "screens/game/overlays/modal_kit.h"

class QLabel;
class QVBoxLayout;
class QSequentialAnimationGroup;

// The dice check of a risky or pure-chance choice, between its roll and its
// commit. The overlay itself is built when a check starts.
struct DiceOverlayState {
  bool _dice_overlay_rolled = false;
  bool _dice_overlay_resolved = false;
  bool _dice_overlay_committed = false;
  bool _dice_pending_success = false;
  QStringList _dice_pending_failed_keys;
};

namespace overlays {

// One card's stack: five blank cards under the face-down card, all painted
// here so the card may rise and turn past its cell.
class DiceDeck : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qreal shake READ shake WRITE set_shake)
  Q_PROPERTY(QPointF lift READ lift WRITE set_lift)
  Q_PROPERTY(qreal angle READ angle WRITE set_angle)
  Q_PROPERTY(qreal xscale READ xscale WRITE set_xscale)
 public:
  // side_room: the room kept left and right of the cell for the card's flight.
  DiceDeck(bool mobile, const QFont& symbol_font, const QColor& symbol_color, int border_width, qreal side_room,
           QWidget* parent = nullptr);

  qreal shake() const { return shake_; }
  void set_shake(qreal v) { shake_ = v, update(); }
  QPointF lift() const { return lift_; }
  void set_lift(const QPointF& v) { lift_ = v, update(); }
  qreal angle() const { return angle_; }
  void set_angle(qreal v) { angle_ = v, update(); }
  qreal xscale() const { return xscale_; }
  void set_xscale(qreal v) { xscale_ = v, update(); }

  QString face() const { return face_; }
  QColor face_color() const { return face_color_; }
  void set_face(const QString& text, const QColor& color) { face_ = text, face_color_ = color, update(); }

  // The 1.0-s shake and flip; direction +1 goes right and clockwise. The face
  // is set halfway, with the card at zero width.
  QSequentialAnimationGroup* play(int direction, const QString& face, const QColor& color);

 Q_SIGNALS:
  void pressed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QRectF cell_rect() const;
  qreal card_side_ = 100, cell_side_ = 120;
  QFont symbol_font_;
  ui::StyleBox card_box_;
  QList<QPointF> blank_offsets_;
  QList<qreal> blank_angles_;  // degrees
  qreal shake_ = 0, angle_ = 0, xscale_ = 1;
  QPointF lift_;
  QString face_ = QStringLiteral("？");
  QColor face_color_;
};

class DiceOverlay : public ModalOverlay {
  Q_OBJECT
 public:
  static constexpr const char* NAME = "DiceOverlay";
  static constexpr const char* CLOSING_NAME = "DiceOverlayClosing";

  // Opens the check for the choice at index; nothing while one is open.
  static DiceOverlay* _show_dice_overlay(OverlayHost* host, int index, const QCborMap& ch, bool allow_reroll = true);

  // Draws every card at once; once per overlay.
  void start_roll();
  // The confirm row at the bottom of the column, once.
  void _show_dice_confirm_button(bool success, const QStringList& failed_keys, bool allow_reroll = false);
  ui::StyledButton* _make_dice_reroll_button();
  // Hands the outcome over, once.
  void _commit_dice_overlay(bool success, const QStringList& failed_keys);

  const QList<DiceCard>& cards() const { return cards_; }
  bool is_pure_chance() const { return pure_; }
  bool allows_reroll() const { return allow_reroll_; }
  const DiceRollResult& roll_result() const { return roll_; }
  QList<DiceDeck*> decks() const { return decks_; }
  QLabel* hint() const { return hint_; }
  // Both lines of every card, top to bottom (one pair for a single card).
  QList<QLabel*> text_lines() const { return lines_; }

  void on_primary_press(QEvent* event) override;

 private:
  DiceOverlay(OverlayHost* host, int index, const QCborMap& ch, bool allow_reroll);
  void build();
  void finish_roll();
  void relayout();

  int index_;
  QCborMap ch_;
  bool allow_reroll_;
  bool pure_ = false;
  double rate_ = 0.0;
  bool mobile_ = false;
  QList<DiceCard> cards_;
  DiceRollResult roll_;
  QList<DiceDeck*> decks_;
  QList<QLabel*> lines_;
  QLabel* hint_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  ui::StyledPanel* panel_ = nullptr;
};

// Colours of the difficulty levels and of the revealed faces.
QColor dice_level_color(int level);
QColor dice_face_color(const DiceCard& card, bool card_won);
// 一 to 六.
QString dice_numeral(int face);

}  // namespace overlays
