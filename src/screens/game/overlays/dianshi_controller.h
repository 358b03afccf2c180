#pragma once
// The palace examination: one of the emperor's questions with a card per
// answer, the answer roll, the four stat dice of the direct and the top-three
// rolls, and the confirm step that hands the placing back to the screen.
// Created once by the screen with the screen as host; between overlays it
// holds nothing: each overlay keeps its own state and owns its timers.

#include <QCborMap>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

#include "core/requirements/requirement_rules.h"
#include "screens/game/overlays/modal_kit.h"

class DianshiController;
class OverlayHost;
class QLabel;
class QVBoxLayout;

namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

namespace overlays {

// One stat of a stat-roll overlay.
struct DianshiStatCell {
  QString key;
  QString label;
  QLabel* roll = nullptr;  // the glyph
  QLabel* req = nullptr;   // the status line above the card
  DiceThreshold threshold;
  ui::StyledPanel* card = nullptr;
};

// The direct roll (two steps) and the top-three roll share one overlay kind.
class DianshiStatRollOverlay : public ModalOverlay {
  Q_OBJECT
 public:
  enum class Kind { Direct, TopThree };
  DianshiStatRollOverlay(OverlayHost* host, Kind kind, int index, const QCborMap& ch, bool allow_reroll);

  Kind kind() const { return kind_; }
  int step() const { return step_; }
  const QList<DianshiStatCell>& cells() const { return cells_; }
  ui::StyledButton* roll_button() const { return roll_button_; }
  QLabel* hint() const { return hint_; }
  QVBoxLayout* body() const { return vbox_; }

 private:
  friend class ::DianshiController;
  Kind kind_;
  int index_;
  QCborMap ch_;
  bool allow_reroll_;
  bool mobile_ = false;
  int step_ = 1;
  bool rolled_once_ = false;  // the top-three button acts once
  QList<DianshiStatCell> cells_;
  ui::StyledButton* roll_button_ = nullptr;
  QLabel* hint_ = nullptr;
  QVBoxLayout* vbox_ = nullptr;
  ui::StyledPanel* panel_ = nullptr;
};

}  // namespace overlays

class DianshiController : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* STRATEGY_NAME = "DianshiStrategyOverlay";
  static constexpr const char* DICE_NAME = "DianshiDiceOverlay";
  static constexpr const char* YIJIA_NAME = "DianshiYijiaOverlay";

  explicit DianshiController(OverlayHost* host, QObject* parent = nullptr);
  OverlayHost* host() const { return host_; }

  // The entry: a question with its answers, or the direct roll when the
  // choice has no question that can be put.
  void _show_dianshi_strategy_overlay(int index, const QCborMap& ch);
  // One answer card's input; only a primary press takes the answer.
  void _dianshi_card_click(QEvent* event, overlays::ModalOverlay* overlay, int index, const QCborMap& ch,
                           const QCborMap& qc, bool is_safe, QWidget* choices_box, QWidget* result_container,
                           QVBoxLayout* vbox);
  struct RollCard {
    QWidget* card = nullptr;
    ui::StyledPanel* panel = nullptr;
    QLabel* roll = nullptr;
    QLabel* status = nullptr;
  };
  RollCard _make_dianshi_strategy_roll_card(bool mobile_portrait);
  // The answer roll: one die, won at 4 or more, shown after 0.8 s.
  void _dianshi_risky_roll(overlays::ModalOverlay* overlay, int index, const QCborMap& ch, const QCborMap& qc,
                           QWidget* result_container, QVBoxLayout* vbox, bool allow_reroll = true);
  // The confirm row at the end of the body, once per body. The reroll sits
  // beside it only in simple difficulty and only when an action is given.
  void _show_dianshi_confirm(QVBoxLayout* vbox, overlays::ModalOverlay* overlay, int index, const QCborMap& ch,
                             const QString& final_rank, bool is_mobile, std::function<void()> reroll_action = {});
  ui::StyledButton* _make_dianshi_reroll_button(bool is_mobile);
  void _resolve_dianshi_result(int index, const QCborMap& ch, const QString& final_rank);
  bool _is_dianshi_before_zhaolan() const;
  static int _get_dianshi_strategy_modal_height(double viewport_height, bool mobile_portrait);

  // The stat rolls.
  void _show_dianshi_dice_overlay(int index, const QCborMap& ch);
  void _show_dianshi_yijia_roll(int index, const QCborMap& ch, bool allow_reroll = true);
  static QString _resolve_dianshi_rank_from_pass_count(int passed_count, bool first_rank_roll);
  void _attach_dianshi_panel_body(ui::StyledPanel* panel, QWidget* body, QSize vp_size, bool is_landscape);

  // Closes whatever examination overlay is open (a new game, a load).
  void close_all();

 private:
  overlays::DianshiStatRollOverlay* build_stat_roll(overlays::DianshiStatRollOverlay::Kind kind, int index,
                                                    const QCborMap& ch, bool allow_reroll);
  // Rolls the four dice, reveals them one by one, then runs outcome.
  void roll_four(overlays::DianshiStatRollOverlay* o, const QString& rolling_text,
                 std::function<void(int passed)> outcome);
  void direct_roll_action(overlays::DianshiStatRollOverlay* o, bool allow_reroll);
  void top_three_roll(overlays::DianshiStatRollOverlay* o);
  bool is_stat_roll_phone() const;

  OverlayHost* host_;
};
