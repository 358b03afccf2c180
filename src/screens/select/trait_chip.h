#pragma once
// A small informational chip of the select screen (a fixed trait, the
// carried silver, the talisman): a caption and a description shown through
// the screen's popup or hover card. Keeps the arrow cursor and takes no focus.

#include "ui/styled_button.h"

class TraitChip : public ui::StyledButton {
  Q_OBJECT
 public:
  enum class Look { Muted, Gold };

  TraitChip(const QString& caption, const QString& description, Look look, QWidget* parent = nullptr);

  const QString& description() const { return description_; }
  Look look() const { return look_; }
  // Text size and padding of the current layout.
  void set_sizes(int font_px, int pad_h, int pad_v);

 private:
  void restyle();
  QString description_;
  Look look_;
  int pad_h_ = 10;
  int pad_v_ = 5;
};
