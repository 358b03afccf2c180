#pragma once
// The windows a menu screen is checked in (desktops, narrow browser pages,
// upright and sideways phones, a tablet), and what a player sees wrong in
// one: a text cut by its box or smaller than the least size, a text or
// button outside the window, two controls over each other.

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTest>

#include "layout_rows.h"
#include "platform/fake_platform.h"
#include "ui/elided_label.h"
#include "ui/native_mobile_font_scaler.h"

namespace test_support {

struct MenuWindow {
  const char* name;
  FakePlatform::Kind kind;
  QSize size;
  double dpi;
};

inline const QList<MenuWindow>& menu_windows() {
  using K = FakePlatform::Kind;
  static const QList<MenuWindow> list = {
      {"desktop_1600x900", K::Desktop, {1600, 900}, 0},
      {"desktop_1280x720", K::Desktop, {1280, 720}, 0},
      {"desktop_390x844", K::Desktop, {390, 844}, 0},
      {"web_414x896", K::Web, {414, 896}, 0},
      {"desktop_720x1280", K::Desktop, {720, 1280}, 0},
      {"android_phone_upright", K::AndroidPhone, {1080, 2400}, 420},
      {"android_phone", K::AndroidPhone, {2400, 1080}, 420},
      {"android_phone_1200x540", K::AndroidPhone, {1200, 540}, 420},
      {"android_tablet", K::AndroidTablet, {2560, 1600}, 240},
  };
  return list;
}

// One column, "row": the index into menu_windows().
inline void add_menu_window_rows() {
  QTest::addColumn<int>("row");
  for (int i = 0; i < menu_windows().size(); ++i) QTest::newRow(menu_windows().at(i).name) << i;
}

// The platform of a window, switched on for as long as it lives.
struct OnMenuWindow {
  DeviceScope scope;
  FakePlatform& platform;
  OnMenuWindow(const MenuWindow& w, const QString& data_dir)
      : scope(w.kind, w.size, data_dir), platform(scope.device()) {
    platform.dpi = w.dpi;
    if (w.kind == FakePlatform::Kind::Web) platform.browser_inner = w.size;
    platform.set_manual_clock(true);
  }
};

inline QRect rect_in(const QWidget* w, const QWidget* screen) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); }

inline QString text_of(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<const ui::ElidedLabel*>(w)) return e->text();
  return w->objectName();
}

// What is wrong with the shown texts and buttons below root: a label whose
// box is narrower than its one line or lower than its wrapped lines, an
// elided line, a caption wider than its button, a font under least_font, and
// anything outside the window. Inside a scroll area only the sides count
// (the list runs on below the window and is scrolled to).
inline QStringList unreadable_texts(QWidget* screen, QWidget* root, int least_font) {
  QStringList out;
  const QRect window = screen->rect();
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const bool label = qobject_cast<QLabel*>(w) || qobject_cast<ui::ElidedLabel*>(w);
    const bool button = qobject_cast<QAbstractButton*>(w);
    if ((!label && !button) || !w->isVisibleTo(screen) || !w->isVisible()) continue;
    const QString text = text_of(w);
    if (text.isEmpty()) continue;
    const QString name = QStringLiteral("%1 \"%2\"").arg(w->objectName(), text.left(12));
    const QRect r = rect_in(w, screen);
    QWidget* viewport = nullptr;
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) {
        viewport = area->viewport();
        break;
      }
    if (viewport) {
      const QRect v = rect_in(viewport, screen);
      if (r.left() < v.left() || r.right() > v.right()) out << name + QStringLiteral(": past its list's sides");
      if (r.left() < 0 || r.right() >= window.width()) out << name + QStringLiteral(": past the window's side");
    } else if (!window.contains(r)) {
      out << name + QStringLiteral(": outside the window (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    const int font = ui::NativeMobileFontScaler::font_size_of(w);
    if (font > 0 && font < least_font) out << name + QStringLiteral(": font %1").arg(font);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->wordWrap()) {
        if (l->height() < l->heightForWidth(l->width()))
          out << name + QStringLiteral(": %1 tall of %2").arg(l->height()).arg(l->heightForWidth(l->width()));
      } else if (l->width() < l->sizeHint().width() || l->height() < l->fontMetrics().height()) {
        out << name + QStringLiteral(": %1x%2 of %3").arg(l->width()).arg(l->height()).arg(l->sizeHint().width());
      }
    } else if (auto* e = qobject_cast<ui::ElidedLabel*>(w)) {
      if (e->is_elided()) out << name + QStringLiteral(": elided");
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const QFontMetrics fm(b->font());
      if (b->width() < fm.horizontalAdvance(text) || b->height() < fm.height())
        out << name + QStringLiteral(": caption %1 in %2x%3").arg(fm.horizontalAdvance(text)).arg(b->width()).arg(b->height());
    }
  }
  return out;
}

// The pairs of shown controls that lie over each other, in the screen's
// coordinates (what a scroll area hides of a control does not count; a
// one-line label counts where its text is drawn).
inline QStringList overlapping(const QList<QWidget*>& controls, QWidget* screen) {
  auto shown_rect = [screen](QWidget* w) {
    QRect r = rect_in(w, screen);
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
      r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), r.size().boundedTo(l->sizeHint()), r);
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) r &= rect_in(area->viewport(), screen);
    return r;
  };
  QStringList out;
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      if (!a->isVisible() || !b->isVisible()) continue;
      const QRect ra = shown_rect(a), rb = shown_rect(b);
      if (!ra.isEmpty() && !rb.isEmpty() && ra.intersects(rb))
        out << QStringLiteral("%1 \"%2\" over %3 \"%4\"").arg(a->objectName(), text_of(a).left(8), b->objectName(), text_of(b).left(8));
    }
  return out;
}

}  // namespace test_support
