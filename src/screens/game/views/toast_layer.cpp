/*
 * Shows a short message over the game screen and removes it without help from the caller. A show
 * function creates the toast at opacity 0, places it and calls start(), which runs the pop, hold
 * and fade as one animation group and then deletes the widget. The examination toast is placed and
 * started at once and follows screen resizes; the promotion toast waits a frame first. Opacity and
 * scale go through the toast's LookEffect, while paintEvent draws the panel.
 */
#include "screens/game/views/toast_layer.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

#include "ui/anim.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/responsive_window.h"
#include "ui/style_box.h"

namespace {

// Used in three places that must agree: the shadow's size, the extra layout margin and the inset
// of the painted panel.
constexpr int kShadow = 20;

ui::StyleBox toast_box(TransientToast::Kind kind, bool mobile) {
  const bool rank = kind == TransientToast::Kind::Rank;
  ui::StyleBox b = ui::StyleBox::flat(rank ? QColor::fromRgbF(0.12f, 0.06f, 0.05f, 0.98f)
                                           : QColor::fromRgbF(0.12f, 0.09f, 0.06f, 0.95f))
                       .with_border(rank ? 2 : 1, rank ? QColor::fromRgbF(0.85f, 0.65f, 0.35f, 0.9f)
                                                       : QColor::fromRgbF(0.76f, 0.63f, 0.35f, 0.4f))
                       .with_radius(2)
                       .with_shadow(QColor::fromRgbF(0, 0, 0, 0.8f), kShadow);
  const int side = mobile ? 80 : 40, top = mobile ? 40 : 20;
  b.content = QMargins(side, top, side, top);
  return b;
}

QLabel* toast_label(QWidget* parent, const char* name, const QString& text, const QFont& base, int px,
                    const QColor& color) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  // Plain text, so markup characters in a title show as typed.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(false);
  l->setAlignment(Qt::AlignCenter);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont f = base;
  f.setPixelSize(px);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

}  // namespace

TransientToast::TransientToast(Kind kind, const QString& text, bool mobile, QWidget* screen)
    : QWidget(screen), kind_(kind), mobile_(mobile) {
  const bool rank = kind == Kind::Rank;
  setObjectName(rank ? QStringLiteral("RankUpToast") : QStringLiteral("KejuToast"));
  // Presses go through to what lies under the toast.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const ui::StyleBox box = toast_box(kind, mobile);
  auto* column = new QVBoxLayout(this);
  // Room for the shadow around the panel, inside the widget that draws it.
  column->setContentsMargins(box.content + QMargins(kShadow, kShadow, kShadow, kShadow));
  column->setSpacing(mobile ? 16 : 8);
  column->setAlignment(Qt::AlignCenter);
  const QFont base = rank ? ui::FontLoader::body() : screen->font();
  column->addWidget(toast_label(this, "ToastHeading",
                                rank ? QStringLiteral("升  迁") : QStringLiteral("金 榜 题 名"), base,
                                mobile ? 58 : 16,
                                rank ? QColor::fromRgbF(0.8f, 0.6f, 0.3f) : QColor::fromRgbF(0.76f, 0.63f, 0.35f, 0.8f)),
                    0, Qt::AlignHCenter);
  column->addWidget(toast_label(this, "ToastText", text, base, mobile ? 101 : 28,
                                rank ? ui::theme_color(QStringLiteral("text_main"))
                                     : QColor::fromRgbF(0.88f, 0.84f, 0.78f, 1.0f)),
                    0, Qt::AlignHCenter);
  column->setSizeConstraint(QLayout::SetMinimumSize);
  resize(minimumSizeHint());
  ui::LookEffect* look = ui::LookEffect::of(this);
  // Invisible until start(), so a toast already shown but not yet centred is not seen.
  look->set_opacity(0.0);
  look->set_scale(0.9);
  // The promotion grows out of its centre, the examination out of its corner.
  if (rank) look->set_pivot_to_centre();
}

// A screen of 1920 x 1080 gives the centre (960, 480); a toast of 300 x 140 then has its top left
// at (810, 410).
void TransientToast::place_above_centre() {
  QWidget* screen = parentWidget();
  const QSize size = minimumSizeHint().expandedTo(sizeHint());
  const QPoint centre(screen->width() / 2, screen->height() / 2 - 60);
  setGeometry(QRect(centre - QPoint(size.width() / 2, size.height() / 2), size));
}

// Sees the screen's events only once the toast is installed as a filter there, which show_keju
// does.
bool TransientToast::eventFilter(QObject* watched, QEvent* event) {
  // Anchored to the screen's centre: it stays there while the screen is resized.
  if (kind_ == Kind::Keju && watched == parentWidget() && event->type() == QEvent::Resize) place_above_centre();
  return QWidget::eventFilter(watched, event);
}

void TransientToast::paintEvent(QPaintEvent*) {
  QPainter p(this);
  toast_box(kind_, mobile_).paint(p, QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow));
}

// Call once, after or together with placing the toast. The parts run in parallel, so the hold
// counts from the start and not from the end of the pop: with tweens on, the fade begins at 3.0 s
// and ends at 3.6 s.
void TransientToast::start() {
  ui::LookEffect* look = ui::LookEffect::of(this);
  auto* all = new QParallelAnimationGroup(this);
  auto* alpha_in = new QPropertyAnimation(look, "opacity", all);
  alpha_in->setStartValue(0.0);
  alpha_in->setEndValue(1.0);
  alpha_in->setDuration(ui::anim::ms(POP_SECONDS));
  alpha_in->setEasingCurve(QEasingCurve::InOutSine);
  auto* grow_x = new QPropertyAnimation(look, "scale_x", all);
  auto* grow_y = new QPropertyAnimation(look, "scale_y", all);
  for (QPropertyAnimation* g : {grow_x, grow_y}) {
    g->setStartValue(0.9);
    g->setEndValue(1.0);
    g->setDuration(ui::anim::ms(POP_SECONDS));
    // OutBack runs a little past full size and settles back.
    g->setEasingCurve(QEasingCurve::OutBack);
    all->addAnimation(g);
  }
  all->addAnimation(alpha_in);
  // The fade sits behind a pause in its own sequence, so its start value of 1.0 does not touch the
  // opacity while the pop is still raising it.
  auto* hold = new QSequentialAnimationGroup(all);
  hold->addPause(ui::anim::ms(HOLD_SECONDS));
  auto* alpha_out = new QPropertyAnimation(look, "opacity", hold);
  alpha_out->setStartValue(1.0);
  alpha_out->setEndValue(0.0);
  alpha_out->setDuration(ui::anim::ms(FADE_SECONDS));
  alpha_out->setEasingCurve(QEasingCurve::InOutSine);
  hold->addAnimation(alpha_out);
  all->addAnimation(hold);
  auto done = [this] {
    // Out of the name lookups at once; freed at the end of the frame.
    setObjectName(QString());
    hide();
    deleteLater();
  };
  animation_ = all;
  // A group of zero length is not started; the toast is hidden and queued for deletion here, so
  // show_keju then returns one that is already finished.
  if (all->totalDuration() == 0) {
    done();  // tweens switched off
    return;
  }
  connect(all, &QAbstractAnimation::finished, this, done);
  all->start();
}

namespace toasts {

void center_transient_toast(QWidget* screen, QWidget* toast) {
  QSize area = screen->size();
  if (area.width() <= 0 || area.height() <= 0) area = screen->window()->size();
  const QSize size = toast->minimumSizeHint().expandedTo(toast->sizeHint());
  toast->setMinimumSize(size);
  toast->setGeometry(QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
  // Comes after the geometry, so the toast has its final size when the pivot is set.
  ui::LookEffect::of(toast)->set_pivot_to_centre();
}

void raise_toasts(QWidget* screen) {
  // A finished toast has an empty name but stays a child until its deferred deletion runs; the
  // name test passes it over.
  for (TransientToast* toast : screen->findChildren<TransientToast*>(Qt::FindDirectChildrenOnly))
    if (!toast->objectName().isEmpty()) toast->raise();
}

TransientToast* show_rank_up(QWidget* screen, const QString& rank_name, bool mobile_portrait) {
  auto* toast = new TransientToast(TransientToast::Kind::Rank, rank_name, mobile_portrait, screen);
  toast->show();
  toast->raise();
  // Either widget may be destroyed before the frame comes, and the guarded pointers then read
  // null.
  QPointer<TransientToast> ptr(toast);
  QPointer<QWidget> host(screen);
  // One frame, so the toast knows its size before it is centred.
  ui::Frames::after_frames(toast, 1, [ptr, host] {
    if (!ptr || !host) return;
    center_transient_toast(host, ptr);
    ptr->start();
  });
  return toast;
}

TransientToast* show_keju(QWidget* screen, const QString& keju_name, bool mobile_portrait) {
  auto* toast = new TransientToast(TransientToast::Kind::Keju, keju_name, mobile_portrait, screen);
  toast->place_above_centre();
  // Qt drops the filter by itself when the toast is deleted.
  screen->installEventFilter(toast);
  toast->show();
  toast->raise();
  toast->start();
  return toast;
}

}  // namespace toasts
