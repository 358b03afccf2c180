#pragma once
// What the dice check and the palace-examination overlays share: the modal
// backdrop that owns its animations and knows when it is closing, the panel
// with its painted gradient, the card and button looks, and plain labels.

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

#include "ui/blocking_overlay.h"
#include "ui/style_box.h"

class QLabel;
class OverlayHost;

namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

namespace overlays {

// A full-screen backdrop over the host, drawn above everything, taking every
// pointer event. Its timers and animations are its children, and every
// callback asks alive() first: once closing, nothing of it acts again.
class ModalOverlay : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  ModalOverlay(OverlayHost* host, const QString& name, const QColor& dim);

  OverlayHost* host() const { return host_; }
  bool alive() const { return !closing_; }
  // Renames it (so a lookup by its name no longer finds it), hides it and
  // frees it at the end of the frame. Safe to call twice.
  void close_renamed(const QString& closing_name);
  // A primary press that reached the backdrop, the panel or a plain label.
  virtual void on_primary_press(QEvent*) {}
  // The panel (kept at its size hint), or a node that fills the overlay.
  void set_modal_panel(QWidget* panel) { fill_ = false, set_panel(panel), refit(); }
  void set_filling_panel(QWidget* node) { fill_ = true, set_panel(node, size()); }
  // Places the panel again after its content grew.
  void refit();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  OverlayHost* host_;
  bool closing_ = false;
  bool fill_ = false;
  int locked_width_ = 0;  // the panel keeps the width it first took
};

// The content of a vertical scroll that holds wrapped text: it asks for
// the height its layout needs at its width, which the scroll does not.
class ScrollBody : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();
};

// The bordered modal panel with its dark gradient from top to bottom.
ui::StyledPanel* make_modal_panel(bool mobile, const QColor& top, const QColor& bottom, double alpha);

// The palace examination's dark card: the border colour carries meaning.
ui::StyleBox make_dianshi_card_style(const QColor& border, double bg_alpha = 1.0);
inline QColor card_border_neutral() { return QColor::fromRgbF(0.31f, 0.33f, 0.35f, 0.85f); }
inline QColor card_border_risky() { return QColor::fromRgbF(0.55f, 0.42f, 0.25f, 0.7f); }
QColor with_alpha(QColor c, double alpha);

// The forward action: accent fill, dark text.
void apply_dianshi_button_style(ui::StyledButton* b, const QColor& bg, const QColor& border, int border_width);
// The quiet secondary action (the reroll, the dice check's buttons).
void apply_secondary_button_style(ui::StyledButton* b, int radius, int border_width);
ui::StyledButton* make_action_button(const QString& text, bool mobile, int desktop_width = 140);

// A die glyph, centred by its drawn shape: a full-width "？" sits off
// centre in its em box.
QLabel* make_glyph_label(const QString& text, const QFont& font, const QColor& color);
// Draws text centred in rect by the shape of its glyphs.
void draw_centred_glyph(QPainter& p, const QRectF& rect, const QString& text);

QLabel* make_label(const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment align = Qt::AlignCenter, bool wrap = true);
// A one-line label held to its font's size, so a die card's name, glyph and
// status share the card without overlapping.
QLabel* tight_line(QLabel* label, int px);
void set_label_color(QLabel* label, const QColor& color);
QColor label_color(const QLabel* label);

// Scrolls the nearest scroll around w so w comes into view, two frames on,
// once the layout has settled. Nothing when w is not in a scroll.
void reveal_in_scroll(QWidget* w);

// A font of the role at a pixel size.
QFont body_font(int px);
QFont title_font(const QFont& face, int px);

}  // namespace overlays
