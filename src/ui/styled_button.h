#pragma once
// A button drawn from one StyleBox per state, with its own text colour per
// state. Takes no keyboard focus: a key must never press a game button.

#include <QColor>
#include <QPixmap>
#include <QPushButton>

#include "ui/style_box.h"

namespace ui {

class StyledButton : public QPushButton {
  Q_OBJECT
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  explicit StyledButton(const QString& text = {}, QWidget* parent = nullptr);

  void set_box(State state, const StyleBox& box);
  const StyleBox& box(State state) const { return boxes_[int(state)]; }
  // Sets every state's box to the same one.
  void set_all_boxes(const StyleBox& box);
  void set_text_color(State state, const QColor& color);
  QColor text_color(State state) const { return colors_[int(state)]; }
  void set_text_alignment(Qt::Alignment a) { alignment_ = a, face_key_.clear(), update(); }
  void set_word_wrap(bool on) { wrap_ = on, face_key_.clear(), updateGeometry(), update(); }

  // The state drawn now.
  State state() const;

  QSize sizeHint() const override;
  // The caption with its padding and border, whatever the minimum size.
  QSize caption_size() const;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  StyleBox boxes_[4];
  QColor colors_[4];
  Qt::Alignment alignment_ = Qt::AlignCenter;
  bool wrap_ = false;
  bool hovered_ = false;
  // The face and caption as last drawn: a button under moving things is
  // redrawn many times a second, and laying out its text is the costly part.
  QPixmap face_;
  QString face_key_;
};

}  // namespace ui
