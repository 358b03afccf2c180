#pragma once
// The kinds of node the game screen's scene is made of, and one way to make
// each: named after its node, appended to its parent's layout (or set as a
// scroll container's content). Node kinds are classes so the scene can be
// checked node by node.

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QGradient>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/flow_layout.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace scene {

// A column: children top to bottom.
class VBox : public QWidget {
  Q_OBJECT
 public:
  explicit VBox(QWidget* parent = nullptr);
  QVBoxLayout* box() const { return box_; }

 private:
  QVBoxLayout* box_;
};

// A row: children left to right.
class HBox : public QWidget {
  Q_OBJECT
 public:
  explicit HBox(QWidget* parent = nullptr);
  QHBoxLayout* box() const { return box_; }

 private:
  QHBoxLayout* box_;
};

// A row that wraps onto further lines (the kit's flow layout).
class FlowBox : public QWidget {
  Q_OBJECT
 public:
  explicit FlowBox(QWidget* parent = nullptr);
  ui::FlowLayout* flow() const { return flow_; }

 private:
  ui::FlowLayout* flow_;
};

class GridBox : public QWidget {
  Q_OBJECT
 public:
  explicit GridBox(QWidget* parent = nullptr);
  QGridLayout* grid() const { return grid_; }

 private:
  QGridLayout* grid_;
};

// Margins around its children, stacked top to bottom.
class MarginBox : public QWidget {
  Q_OBJECT
 public:
  explicit MarginBox(QWidget* parent = nullptr);
  QVBoxLayout* box() const { return box_; }
  void set_margins(int left, int top, int right, int bottom) { box_->setContentsMargins(left, top, right, bottom); }

 private:
  QVBoxLayout* box_;
};

// A scroll container; its content is one node, reached by name through it.
class ScrollBox : public QScrollArea {
  Q_OBJECT
 public:
  explicit ScrollBox(QWidget* parent = nullptr);
  // Scrolling only up and down, the box may be asked to be at least as wide
  // as its content needs, so that nothing is cut at its right edge; its
  // parents then make room for it.
  void set_fits_content_width(bool fits);
  bool fits_content_width() const { return fits_content_width_; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int content_min_width() const;
  bool fits_content_width_ = false;
};

// A solid colour over the whole rectangle.
class ColorRect : public QWidget {
  Q_OBJECT
 public:
  explicit ColorRect(QWidget* parent = nullptr, const QColor& color = Qt::transparent);
  QColor color() const { return color_; }
  void set_color(const QColor& c) { color_ = c, update(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor color_;
};

// A picture stretched over the whole rectangle: an image, or a gradient
// running from the top edge to the bottom edge.
class TextureRect : public QWidget {
  Q_OBJECT
 public:
  explicit TextureRect(QWidget* parent = nullptr);
  const QImage& image() const { return image_; }
  void set_image(const QImage& image) { image_ = image, has_gradient_ = false, update(); }
  // Drawn instead of the image once set; the stops can be set again at any time.
  void set_vertical_gradient(const QGradientStops& stops) { stops_ = stops, has_gradient_ = true, update(); }
  bool has_gradient() const { return has_gradient_; }
  const QGradientStops& gradient_stops() const { return stops_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
  QGradientStops stops_;
  bool has_gradient_ = false;
};

// A thin horizontal rule.
class HSeparator : public QWidget {
  Q_OBJECT
 public:
  explicit HSeparator(QWidget* parent = nullptr);
  void set_color(const QColor& c) { color_ = c, update(); }
  // Room kept above and below the line.
  void set_separation(int px);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor color_ = QColor(168, 130, 74, 61);
  int separation_ = 4;
};

// Appends child to parent: a scroll container takes it as its content, any
// other parent adds it to its layout (a parent without one leaves it free).
void attach(QWidget* parent, QWidget* child);

template <typename T>
T* make(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  attach(parent, w);
  return w;
}
// A content label: plain text unless its owner says otherwise.
QLabel* label(QWidget* parent, const char* name, bool wrap = false);
// A game-screen button: no keyboard focus.
ui::StyledButton* button(QWidget* parent, const char* name, const QString& text = {});
// A panel container with a column inside.
ui::StyledPanel* panel(QWidget* parent, const char* name);

}  // namespace scene
