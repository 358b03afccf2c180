#pragma once
// Word-wrapped plain text with extra spacing between lines, where an empty
// line between paragraphs stays exactly one line tall.

#include <QColor>
#include <QWidget>

class DescriptionText : public QWidget {
  Q_OBJECT
 public:
  explicit DescriptionText(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void set_text(const QString& text);
  void set_color(const QColor& c) { color_ = c, update(); }
  void set_line_spacing(int px) { spacing_ = px, updateGeometry(), update(); }
  int line_spacing() const { return spacing_; }

  // The lines as drawn at a width; an empty paragraph is one empty line.
  QStringList lines_for_width(int width) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor color_;
  int spacing_ = 0;
};
