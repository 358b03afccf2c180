#pragma once
// One month card of the overview: a slot of the card's size holding exactly
// one painted card button (the card animations address the button as the
// slot's first child). The button carries the banded background, the grain
// layer and the face's column (tag pill, title, summary, note, status).
// What it says comes from the month card presenter.

#include <QImage>
#include <QWidget>

#include "screens/game/present/month_card_presenter.h"
#include "ui/styled_button.h"

class QAbstractScrollArea;
class QLabel;

namespace ui {
class ElidedLabel;
class StyledPanel;
}  // namespace ui

// The drawn background: 56 bands from the top colour to the bottom one and
// faint hairlines every 16 px, the same pattern for the same size.
class MonthCardBackground : public QWidget {
  Q_OBJECT
 public:
  MonthCardBackground(const QColor& top, const QColor& bottom, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor top_, bottom_;
};

// The shared grain tile, repeated over the whole layer at the given opacity.
class GrainLayer : public QWidget {
  Q_OBJECT
 public:
  explicit GrainLayer(QWidget* parent);
  void set_texture(const QImage& texture, double alpha);
  double alpha() const { return alpha_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage texture_;
  double alpha_ = 0.0;
};

class MonthCardButton : public ui::StyledButton {
  Q_OBJECT
 public:
  MonthCardButton(const present::MonthCardFace& face, const GameState& state, bool phone_portrait,
                  const QImage& grain, QWidget* parent);

  MonthCardBackground* background = nullptr;  // MonthCardBackground
  GrainLayer* grain_layer = nullptr;          // MonthCardGrainLayer
  QWidget* content = nullptr;                 // MonthCardContent
  ui::StyledPanel* tag_pill = nullptr;        // MonthCardTag
  QLabel* tag_label = nullptr;
  ui::ElidedLabel* title_label = nullptr;    // MonthCardTitle
  ui::ElidedLabel* summary_label = nullptr;  // MonthCardSummary
  ui::ElidedLabel* note_label = nullptr;     // MonthCardNote, only with a note
  QLabel* status_label = nullptr;            // MonthCardStatus, only with a status

  // Places the face's rows for the button's size.
  void layout_face();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString summary_text_;
  bool phone_portrait_ = false;
};

class MonthCardSlot : public QWidget {
  Q_OBJECT
 public:
  // The slot's metadata (month_card, disabled, lock_reason) is set here;
  // press_animating belongs to the press animation.
  MonthCardSlot(const present::MonthCardFace& face, const GameState& state, bool phone_portrait, const QSize& size,
                const QImage& grain, QWidget* parent = nullptr);

  MonthCardButton* button() const { return button_; }
  int index() const { return index_; }

 Q_SIGNALS:
  void pressed(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  MonthCardButton* button_ = nullptr;
  int index_ = -1;
};
