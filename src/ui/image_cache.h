#pragma once
// Decoded images by file, shared by every widget that shows one: a backdrop
// used by several screens is decoded once. A file can be asked for ahead of
// its first use; it is then decoded on a worker thread meanwhile.

#include <QImage>
#include <QString>
#include <future>

namespace ui {

class ImageCache {
 public:
  // The decoded image (null when the file is no image); decoded here unless it
  // already is, or is being decoded ahead, in which case that is waited for.
  static QImage get(const QString& file);
  // Starts decoding on a worker thread; nothing when it is known already.
  static void prefetch(const QString& file);
  static bool contains(const QString& file);
  // The image as a future a worker thread may wait on: the decode ahead when
  // one runs (started here when none does), else the decoded image at once.
  // Asked for on the interface thread only.
  static std::shared_future<QImage> future(const QString& file);
  // Drops the decoded image when nothing but the cache holds it any more; a
  // later get() decodes it again.
  static void release_if_unused(const QString& file);
};

}  // namespace ui
