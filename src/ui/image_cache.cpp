/*
 * Keeps decoded images and decodes started ahead in two maps keyed by file. prefetch() puts a
 * future into the pending map; get() waits for it and moves its image to the decoded map. The maps
 * have no lock: the worker only builds its own QImage and never touches them, so callers must stay
 * on one thread.
 */
#include "ui/image_cache.h"

#include <QCoreApplication>
#include <QHash>
#include <future>

namespace ui {

namespace {

QHash<QString, QImage>& decoded() {
  static QHash<QString, QImage> images;
  return images;
}

QHash<QString, std::shared_future<QImage>>& pending() {
  static QHash<QString, std::shared_future<QImage>> futures;
  return futures;
}

}  // namespace

QImage ImageCache::get(const QString& file) {
  if (auto it = decoded().constFind(file); it != decoded().constEnd()) return *it;
  QImage img;
  if (auto it = pending().find(file); it != pending().end()) {
    img = it->get();
    pending().erase(it);
  } else {
    img = QImage(file);
  }
  // A failed decode is stored too, as a null image, so the next get() does not read the file
  // again.
  decoded().insert(file, img);
  return img;
}

void ImageCache::prefetch(const QString& file) {
  if (contains(file)) return;
  // A decode still running when the application goes finishes first: the
  // image readers must not be torn down under it.
  static const bool drained_at_exit = [] {
    qAddPostRoutine([] {
      for (const std::shared_future<QImage>& f : std::as_const(pending())) f.wait();
    });
    return true;
  }();
  Q_UNUSED(drained_at_exit);
  pending().insert(file, std::async(std::launch::async, [file] { return QImage(file); }).share());
}

std::shared_future<QImage> ImageCache::future(const QString& file) {
  if (auto it = decoded().constFind(file); it != decoded().constEnd()) {
    std::promise<QImage> ready;
    ready.set_value(*it);
    return ready.get_future().share();
  }
  prefetch(file);
  return pending().value(file);
}

void ImageCache::release_if_unused(const QString& file) {
  auto it = decoded().find(file);
  // isDetached() is true when no other QImage shares the pixels. A null image has no pixels, so
  // its entry stays.
  if (it != decoded().end() && it->isDetached()) decoded().erase(it);
}

bool ImageCache::contains(const QString& file) { return decoded().contains(file) || pending().contains(file); }

}  // namespace ui
