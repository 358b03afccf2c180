#pragma once
// The framed panel that shows a chip's description: as the description
// popup it closes on any press outside it (the press still reaches what lies
// there); as the hover card it lets the pointer pass through.

#include "ui/styled_panel.h"

class DescriptionText;

class TraitDescriptionCard : public ui::StyledPanel {
  Q_OBJECT
 public:
  enum class Kind { Popup, HoverCard };
  TraitDescriptionCard(Kind kind, QWidget* parent);

  Kind kind() const { return kind_; }
  DescriptionText* label() const { return label_; }
  // Sets the text for the current layout and sizes the card to it at the
  // given outer width.
  void set_text(const QString& text, int font_px, int line_spacing, int width);

 Q_SIGNALS:
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  Kind kind_;
  DescriptionText* label_;
};
