#pragma once
// One stat of the select screen's preview: the label, a bar whose fill
// shows the starting value (green when raised, red when lowered, dim gold
// otherwise) with a light mark at the base value when they differ, and the
// value text.

#include <QWidget>

#include "screens/select/select_preview.h"

class QLabel;

class StatBar : public QWidget {
  Q_OBJECT
 public:
  explicit StatBar(QWidget* parent = nullptr);
  void set_values(int shown, qint64 base, bool raised, bool lowered);
  int shown() const { return shown_; }
  // The base mark's x in the bar, or -1 when no mark is drawn.
  int marker_x() const;
  QColor fill_color() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int shown_ = 0;
  qint64 base_ = 0;
  bool raised_ = false;
  bool lowered_ = false;
};

class StatRow : public QWidget {
  Q_OBJECT
 public:
  struct Sizes {
    int font_px, label_width, value_width, bar_width, bar_height;
    int gap = 12;  // between label, bar and value
  };
  StatRow(const SelectPreview::StatRow& row, const Sizes& sizes, QWidget* parent = nullptr);

  QLabel* label() const { return label_; }
  StatBar* bar() const { return bar_; }
  QLabel* value() const { return value_; }

  static QColor raised_color();
  static QColor lowered_color();

  // The bar's least width once the row is narrower than its sizes.
  static constexpr int MIN_BAR_WIDTH = 24;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  bool event(QEvent* event) override;

 private:
  void _place();
  int _label_text_width() const;
  int _value_text_width() const;
  Sizes sizes_;
  int gap_;
  QLabel* label_;
  StatBar* bar_;
  QLabel* value_;
};
