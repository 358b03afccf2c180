#pragma once
// Named metadata on any object: the kit records what it changed on a widget
// there, so applying or undoing needs no list of its own. Dynamic properties
// die with the object.

#include <QObject>
#include <QString>
#include <QVariant>

namespace ui::meta {

inline bool has(const QObject* o, const QString& key) {
  return o && o->property(key.toUtf8().constData()).isValid();
}
inline QVariant get(const QObject* o, const QString& key, const QVariant& fallback = {}) {
  if (!o) return fallback;
  const QVariant v = o->property(key.toUtf8().constData());
  return v.isValid() ? v : fallback;
}
inline void set(QObject* o, const QString& key, const QVariant& value) {
  if (o) o->setProperty(key.toUtf8().constData(), value);
}
inline void remove(QObject* o, const QString& key) {
  if (o) o->setProperty(key.toUtf8().constData(), QVariant());
}

}  // namespace ui::meta
