#pragma once
// The relocation scene between two acts: a dark full-screen layer with two
// ember glows, the route, the heading, the rank, the narrative, the reward of
// a high people's favour and the 赴 任 button. It takes every press made on
// it; 赴 任 hands over to the screen, which frees it.

#include <QList>
#include <QWidget>

#include "screens/game/present/act_transition_presenter.h"

class QLabel;
class QScrollArea;
namespace ui {
class ElidedLabel;
class StyledButton;
class StyledPanel;
}  // namespace ui

class ActTransitionOverlay : public QWidget {
  Q_OBJECT
 public:
  // Covers `screen` and follows its size; `window` is the size the layout is
  // measured on, `mobile` the phone portrait layout.
  ActTransitionOverlay(QWidget* screen, const present::ActTransitionView& view, bool mobile, QSizeF window);

  static constexpr int Z_INDEX = 180;

  const present::ActTransitionView& view() const { return view_; }
  QLabel* route_label = nullptr;
  QLabel* title_label = nullptr;
  QLabel* rank_label = nullptr;
  // Wrapped with a few pixels between lines, as the scene's reading pace asks.
  QList<ui::ElidedLabel*> paragraph_labels;
  ui::StyledPanel* reward_panel = nullptr;  // none without a reward
  ui::StyledButton* depart_button = nullptr;
  QScrollArea* scroll = nullptr;

  // The two background layers, each a widget filling the overlay.
  static QWidget* make_background_gradient(QWidget* parent);
  static QWidget* make_orange_glow(QWidget* parent, QPointF center, QPointF radius_to, const QColor& color);

 Q_SIGNALS:
  void depart_pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void add_reward_panel(QWidget* column_host, class QVBoxLayout* column, bool mobile);
  // The scrolled content as tall as its wrapped text at the column's width.
  void fit_content();
  QWidget* column_host_ = nullptr;

  present::ActTransitionView view_;
  QList<QWidget*> layers_;
};
