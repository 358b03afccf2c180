#pragma once
// The ending screen: badge, title, narrative and the buttons that leave it.
// Requests only; the root decides where they lead.

#include <QCborMap>
#include <QWidget>

class QLabel;
class QPushButton;

class EndingScreen : public QWidget {
  Q_OBJECT
 public:
  explicit EndingScreen(QWidget* parent = nullptr);

  // Endings that let the player go back and choose again.
  static bool offers_back_to_choices(const QString& ending_id);

  void show_ending(const QCborMap& ending);
  void show_biography(const QString& text);

  // The ending last shown, placeholders filled; empty before the first.
  QCborMap current_ending;

 Q_SIGNALS:
  void play_again();
  void back_to_choices();
  void biography_requested();

 private:
  void _show_current();
  void _on_play_again_pressed();
  void _show_reward();
  static QCborValue _fill_city_placeholders(const QCborValue& value);

  QLabel* badge_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* narrative_ = nullptr;
  QPushButton* again_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* biography_ = nullptr;
  QString current_id_;
  bool showing_biography_ = false;
  bool showing_reward_ = false;
};
