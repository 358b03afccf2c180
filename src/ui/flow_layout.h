#pragma once
// Lays its items out left to right and wraps to a new row when the width runs
// out (chips, tags, effect rows).

#include <QLayout>
#include <QList>

namespace ui {

class FlowLayout : public QLayout {
  Q_OBJECT
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int h_spacing = 6, int v_spacing = 6);
  ~FlowLayout() override;

  void set_h_spacing(int v) { h_spacing_ = v, invalidate(); }
  void set_v_spacing(int v) { v_spacing_ = v, invalidate(); }
  int h_spacing() const { return h_spacing_; }
  int v_spacing() const { return v_spacing_; }
  // Rows are centred instead of starting at the left.
  void set_centred(bool on) { centred_ = on, invalidate(); }

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool apply) const;
  QList<QLayoutItem*> items_;
  int h_spacing_;
  int v_spacing_;
  bool centred_ = false;
};

}  // namespace ui
