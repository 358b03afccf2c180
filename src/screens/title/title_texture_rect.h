#pragma once
// A texture rectangle of the title scene: an image (stretched, kept in
// aspect, or covering) or a two-way linear gradient across the whole rect.

#include <QGradientStops>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <future>

namespace title {

class TitleTextureRect : public QWidget {
  Q_OBJECT
 public:
  enum class Stretch { Scale, KeepAspectCentered, Cover };

  explicit TitleTextureRect(QWidget* parent = nullptr);

  ~TitleTextureRect() override;

  void set_image(const QImage& image);
  // The image in `file`, decoded on a worker thread from now on and taken
  // when first drawn or asked for. Until the first drawing, each resize also
  // has it scaled to the drawn size on a worker, so that the first frame only
  // copies it. Once drawn, only the picture at the drawn size is kept: a new
  // size decodes the file again on a worker, the old picture stretched
  // meanwhile, and picture_changed() tells when the new one is there.
  void set_image_file(const QString& file);
  // The whole image; one kept only at its drawn size is decoded again for it.
  const QImage& image() const;
  void set_stretch(Stretch s) { stretch_ = s, cache_ = {}, update(); }
  // Left to right (horizontal) or top to bottom; replaces any image.
  void set_gradient(const QGradientStops& stops, Qt::Orientation orientation);
  const QGradientStops& gradient() const { return stops_; }
  Qt::Orientation gradient_orientation() const { return orientation_; }

  // Drawn by its owner instead of by itself: a child is always drawn over
  // its parent, so a layer meant to lie beneath the parent's face is painted
  // by the parent first.
  void set_painted_by_owner(bool on) { by_owner_ = on, update(); }
  void paint_into(QPainter& painter, const QRectF& target);

 Q_SIGNALS:
  // A picture scaled on a worker after the first drawing is ready to be drawn.
  void picture_changed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  // Scales the image for the rectangle r once; false when nothing is to be
  // drawn. Sets target_ to where the picture goes: its own size, or another
  // while a new one is being scaled.
  bool prepare(const QRectF& r);
  void draw_cache(QPainter& painter, const QRect& piece) const;
  void on_scaled();
  // Where an image of `img` is drawn in r.
  QRectF target_rect(const QRectF& r, const QSizeF& img) const;
  // Forgets the image scaled ahead, once its worker is done.
  void drop_scaled();

  mutable QImage image_;
  mutable QString file_;  // still to be taken from the cache
  QPixmap cache_;
  Stretch stretch_ = Stretch::Scale;
  QGradientStops stops_;
  Qt::Orientation orientation_ = Qt::Vertical;
  bool by_owner_ = false;
  bool drawn_ = false;
  QString source_;      // the file the image comes from, "" for an image set directly
  mutable bool released_ = false;  // the whole image dropped, the picture kept
  QRectF target_;
  QSize file_size_;            // of the image in the file, from its header
  std::future<QImage> scaled_;  // the image at scaled_size_, scaled ahead
  QSize scaled_size_;
};

}  // namespace title
