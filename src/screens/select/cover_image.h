#pragma once
// An image scaled to cover its area with its aspect ratio kept, centred,
// multiplied by a tint (components above 1 brighten). Ignores the mouse.

#include <QImage>
#include <QVector4D>
#include <QWidget>

class CoverImage : public QWidget {
  Q_OBJECT
 public:
  explicit CoverImage(QWidget* parent = nullptr);

  // Takes a resource (":/assets/...") or, failing that, the file at the same
  // path; false, with a warning, when neither is an image. Only the header is
  // read here: the pixels are decoded when first drawn or asked for, once per
  // file for every cover that shows it.
  bool load(const QString& path);
  void set_image(const QImage& image);
  const QImage& image() const;
  bool has_image() const { return !source_.isEmpty() || !image_.isNull(); }
  // Whether the pixels have been decoded yet.
  bool is_decoded() const { return source_.isEmpty(); }

  QVector4D modulate() const { return modulate_; }
  void set_modulate(const QVector4D& m);
  // Rounds the drawn corners (0: square).
  void set_corner_radius(qreal r) { radius_ = r, update(); }
  // The image covers only the part below this fraction of the height.
  void set_top_fraction(qreal f) { top_ = qBound(0.0, f, 1.0), cache_ = {}, update(); }
  qreal top_fraction() const { return top_; }
  QRect image_rect() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  mutable QImage image_;
  mutable QString source_;  // the file still to decode, if any
  QVector4D modulate_{1, 1, 1, 1};
  QPixmap cache_;
  qreal radius_ = 0;
  qreal top_ = 0;
};
