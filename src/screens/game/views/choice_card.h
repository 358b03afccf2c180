#pragma once
// One choice card: the shell shared by the open, risky and locked states
// (background, border, padding and a card-wide button over everything), and
// its rows. The title row is also what the result panel repeats for the
// chosen choice.

#include <QWidget>

#include "screens/game/present/choice_presenter.h"
#include "ui/style_box.h"

class QBoxLayout;
class QLabel;
class QVBoxLayout;
namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

class ChoiceCard : public QWidget {
  Q_OBJECT
 public:
  // `mobile` is the phone portrait layout; `border_width` the responsive one.
  ChoiceCard(const present::ChoiceCardView& view, bool mobile, int border_width, QWidget* parent = nullptr);

  const present::ChoiceCardView& view() const { return view_; }
  // The card-wide button; none on a locked card.
  ui::StyledButton* button() const { return button_; }
  // The 勉力一试 offer of a risky card; none otherwise.
  ui::StyledButton* dice_button() const { return dice_button_; }
  // The one text line under the title: hint, lock text or the risk info.
  QLabel* last_row_label() const { return last_row_; }

  enum class Look { Rest, Hover, Pressed };
  Look look() const { return look_; }
  QColor border_color() const;
  QColor fill_color() const;
  // The background's style: the fill and, on an open or risky card, its shadow.
  ui::StyleBox background_box() const;

  // The tag pill and the title line (a column on phones, a row otherwise).
  static QWidget* make_title_row(const present::ChoiceTitle& title, bool locked, bool mobile, int border_width,
                                 QWidget* parent = nullptr);
  static ui::StyleBox make_title_tag_style(bool locked, int border_width);

 Q_SIGNALS:
  void pressed(int index, bool is_risky);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void set_look(Look look);
  QLabel* add_text_row(QVBoxLayout* column, const QString& text, int desktop_px, int mobile_px, const QColor& color);

  present::ChoiceCardView view_;
  bool mobile_ = false;
  int border_width_ = 1;
  Look look_ = Look::Rest;
  ui::StyledButton* button_ = nullptr;
  ui::StyledButton* dice_button_ = nullptr;
  QLabel* last_row_ = nullptr;
};
