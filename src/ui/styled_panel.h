#pragma once
// A plain panel drawn with one StyleBox; its layout keeps the box's content
// margins.

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/style_box.h"

namespace ui {

class StyledPanel : public QWidget {
  Q_OBJECT
 public:
  explicit StyledPanel(QWidget* parent = nullptr);
  StyledPanel(const StyleBox& box, QWidget* parent = nullptr);

  const StyleBox& style_box() const { return box_; }
  void set_style_box(const StyleBox& box);
  // Ignore the mouse, as a decorative layer does.
  void set_mouse_passthrough(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }
  // A layout set after the box takes the box's margins now rather than at
  // its first layout request (so a later change to them is not overwritten).
  void adopt_layout();
  // Drawn over the box on every redraw, in the panel's own coordinates.
  using DrawHook = std::function<void(QPainter&, const QRect&)>;
  void set_draw_hook(DrawHook hook) {
    draw_hook_ = std::move(hook);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* event) override;

 private:
  void sync_margins();
  StyleBox box_;
  DrawHook draw_hook_;
  QPointer<QLayout> synced_;
};

}  // namespace ui
