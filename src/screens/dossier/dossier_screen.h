#pragma once
// The dossier of endings: how many of the game's endings this player has
// reached, read from the ending codex, and the way back to the title.

#include <QWidget>

class QLabel;

class DossierScreen : public QWidget {
  Q_OBJECT
 public:
  explicit DossierScreen(QWidget* parent = nullptr);

  // Rebuilds from the codex; does nothing while the screen is not in a window.
  void refresh();
  int refresh_count() const { return refresh_count_; }

 Q_SIGNALS:
  void back_requested();

 private:
  QLabel* count_ = nullptr;
  int refresh_count_ = 0;
};
