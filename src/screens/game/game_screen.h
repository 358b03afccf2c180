#pragma once
// The game screen. For now it shows the title of the current event (or the
// month's label in governance) and keeps the contract the root relies on:
// endings are tested before anything is shown, the run is autosaved first,
// and a reached ending is announced at once.

#include <QCborMap>
#include <QWidget>

class QLabel;

class GameScreen : public QWidget {
  Q_OBJECT
 public:
  explicit GameScreen(QWidget* parent = nullptr);

  void start_game();
  void resume_from_load();
  void resume_from_back_to_choices();

  // What the screen shows now (tests read it).
  QString shown_title() const;
  bool is_resolving_choice() const { return resolving_choice_; }

 Q_SIGNALS:
  void game_ended(const QCborMap& ending);
  void show_rank_tree_requested();
  void restart_requested();

 private:
  // False when an ending was reached (and announced).
  bool _check_endings();
  void _show_current_event();
  void _show_month_overview();

  QLabel* title_ = nullptr;
  bool resolving_choice_ = false;
};
