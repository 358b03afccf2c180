#pragma once
// One origin of the select screen's list: the name over the subtitle, with a
// cinnabar strip along the left edge while selected. Open and locked origins
// look alike here.

#include <QAbstractButton>
#include <QColor>

namespace ui {
class ElidedLabel;
}

class OriginEntry : public QAbstractButton {
  Q_OBJECT
 public:
  OriginEntry(const QString& id, const QString& name, const QString& subtitle, QWidget* parent = nullptr);

  const QString& id() const { return id_; }
  bool is_selected() const { return selected_; }
  void set_selected(bool selected);
  // Minimum height and the two text sizes of the current layout.
  void set_sizes(int min_height, int name_px, int subtitle_px);

  QWidget* strip() const { return strip_; }

  // The looks of an entry: the strip, the texts selected or not, the raised
  // face of the selected one.
  static QColor strip_color();
  static QColor name_color(bool selected);
  static QColor subtitle_color(bool selected);
  static QColor selected_face();
  ui::ElidedLabel* name_label() const { return name_; }
  ui::ElidedLabel* subtitle_label() const { return subtitle_; }

  QSize sizeHint() const override;
  // As tall as its hint; narrower only as far as its texts' own least width.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  void restyle();
  QString id_;
  bool selected_ = false;
  bool hovered_ = false;
  QWidget* strip_ = nullptr;
  ui::ElidedLabel* name_ = nullptr;
  ui::ElidedLabel* subtitle_ = nullptr;
};
