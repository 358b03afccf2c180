#pragma once
// The promotion and examination toasts: drawn over the whole game screen,
// they pop in, hold for three seconds, fade and free themselves. Nothing
// waits for them and nothing closes them; a press goes through them to what
// lies underneath.

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractAnimation;

class TransientToast : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Rank, Keju };
  TransientToast(Kind kind, const QString& text, bool mobile_portrait, QWidget* screen);

  Kind kind() const { return kind_; }
  // The pop and the hold-then-fade, run together; started by start().
  QAbstractAnimation* animation() const { return animation_; }
  void start();
  // The examination toast's place: its centre 60 px above the screen's.
  void place_above_centre();

  static constexpr double POP_SECONDS = 0.4;
  static constexpr double HOLD_SECONDS = 3.0;
  static constexpr double FADE_SECONDS = 0.6;
  static constexpr int Z_INDEX = 200;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Kind kind_;
  bool mobile_;
  QAbstractAnimation* animation_ = nullptr;
};

namespace toasts {

// "升  迁" over the rank title, centred on the screen once it knows its size.
TransientToast* show_rank_up(QWidget* screen, const QString& rank_name, bool mobile_portrait);
// "金 榜 题 名" over the examination title, its centre 60 px above the screen's.
TransientToast* show_keju(QWidget* screen, const QString& keju_name, bool mobile_portrait);
// Places a toast in the middle of the screen (or of the window while the
// screen has no size yet) at its own minimum size, pivot at its centre.
void center_transient_toast(QWidget* screen, QWidget* toast);
// Brings the toasts still showing back over a card or overlay just opened
// on the screen: they are drawn above everything else.
void raise_toasts(QWidget* screen);

}  // namespace toasts
