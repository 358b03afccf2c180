#pragma once
// Plain text wrapped over at most max_lines lines (0: as many as the height
// allows); the last line that fits ends in "…" when text is left over.

#include <QWidget>

namespace ui {

class ElidedLabel : public QWidget {
  Q_OBJECT
 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

  QString text() const { return text_; }
  void set_text(const QString& text);
  int max_lines() const { return max_lines_; }
  void set_max_lines(int n);
  void set_color(const QColor& c) { color_ = c, update(); }
  void set_alignment(Qt::Alignment a) { alignment_ = a, update(); }
  qreal line_spacing() const { return line_spacing_; }
  void set_line_spacing(qreal extra_px) { line_spacing_ = extra_px, updateGeometry(), update(); }

  // The lines as drawn at the given width (for tests and for sizing).
  QStringList lines_for_width(int width) const;
  bool is_elided() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  int line_height() const;
  int lines_allowed(int height) const;
  QStringList layout_lines(int width, int max_lines, bool* elided) const;
  static void avoid_lone_last_character(QStringList& lines, int first_of_paragraph);

  QString text_;
  int max_lines_ = 0;
  QColor color_ = QColor(232, 214, 178);
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
  qreal line_spacing_ = 0;
};

}  // namespace ui
