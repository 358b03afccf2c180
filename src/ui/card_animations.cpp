/*
 * Builds motions from short tweens on a widget's LookEffect (opacity, scale, tint) or on its
 * position, bundled into groups that delete themselves when stopped. look_tween and after are the
 * building blocks, while slots_of and card_of find the widgets to move. The deal and the chip pop
 * wait for the layout first and hold QPointers, since a widget may be freed before the callback
 * runs. What must outlast a call is kept with the widget: the press_animating flag, the effect_
 * values that the level motions read, and the base tint of a pulse.
 */
#include "ui/card_animations.h"

#include <QLabel>
#include <QLayout>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <cmath>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "ui/anim.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/meta.h"
#include "ui/node_path.h"

namespace ui {

namespace {

QVector4D color(double r, double g, double b, double a) { return QVector4D(float(r), float(g), float(b), float(a)); }

// opacity, scale and tint all live on the widget's look.
QPropertyAnimation* look_tween(QWidget* w, const char* prop, const QVariant& end, double seconds,
                               QEasingCurve::Type easing, QObject* owner = nullptr) {
  return anim::tween(LookEffect::of(w), prop, end, seconds, easing, owner ? owner : w);
}

// Without a delay the animation itself comes back, unparented if it was so before; with one, a new
// sequence owns it. Callers that pass an unparented group compare the result with it to learn
// which case they have.
QAbstractAnimation* after(double delay, QAbstractAnimation* a, QObject* owner) {
  if (delay <= 0) return a;
  auto* seq = new QSequentialAnimationGroup(owner);
  seq->addAnimation(anim::pause(delay));
  seq->addAnimation(a);
  return seq;
}

// A layout places w: the parent's own layout or one nested in it (indexOf
// looks at one level only).
bool layout_holds(const QLayout* layout, const QWidget* w) {
  if (!layout) return false;
  if (layout->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
  // Recurses into nested layouts. An item that holds a widget or a spacer has a null layout(),
  // which ends the descent at the first test.
  for (int i = 0; i < layout->count(); ++i)
    if (layout_holds(layout->itemAt(i)->layout(), w)) return true;
  return false;
}

bool inside_layout(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent && layout_holds(parent->layout(), w);
}

}  // namespace

QList<QWidget*> CardAnimations::slots_of(QWidget* container) {
  QList<QWidget*> out;
  if (!container) return out;
  if (QLayout* l = container->layout()) {
    // Spacers and nested layouts have a null widget() and are skipped, so indexes here count slots
    // and not layout items.
    for (int i = 0; i < l->count(); ++i)
      if (QWidget* w = l->itemAt(i)->widget()) out.append(w);
    return out;
  }
  // Without a layout the child order stands in for the display order; raise() and lower() on a
  // child change that order.
  for (QObject* c : container->children())
    if (auto* w = qobject_cast<QWidget*>(c)) out.append(w);
  return out;
}

QWidget* CardAnimations::card_of(QWidget* slot) {
  if (!slot) return nullptr;
  for (QObject* c : slot->children())
    if (auto* w = qobject_cast<QWidget*>(c)) return w;
  return nullptr;
}

void CardAnimations::play_shuffle_deal(QWidget* month_cards_container) {
  QPointer<QWidget> container(month_cards_container);
  if (!container) return;
  // The deal belongs to the slots the hand holds now: a hand drawn again
  // within the two frames keeps its cards in view.
  QList<QPointer<QWidget>> dealt;
  for (QWidget* s : slots_of(container)) dealt << s;
  // Two frames, so the hand has laid out its slots.
  Frames::after_frames(container, 2, [container, dealt] {
    if (!container || !is_in_tree(container)) return;
    const QList<QWidget*> slot_list = slots_of(container);
    // Nothing has been hidden yet, so returning here leaves the cards as they are. A slot freed in
    // the meantime reads as null in dealt and fails the comparison below.
    if (slot_list.isEmpty() || slot_list.size() != dealt.size()) return;
    for (int i = 0; i < slot_list.size(); ++i)
      if (slot_list[i] != dealt[i].data()) return;
    // Start and target are both in window coordinates because the ghosts are children of the
    // window, not of the hand.
    QWidget* window = container->window();
    const QPoint source = slot_list.first()->mapTo(window, QPoint(0, 0));
    auto* group = new QParallelAnimationGroup(container);
    for (int i = 0; i < slot_list.size(); ++i) {
      QWidget* card = card_of(slot_list[i]);
      if (!card) continue;  // an empty slot still takes its turn
      const QPoint target = card->mapTo(window, QPoint(0, 0));
      // The card waits unseen at its place; its ghost flies there from the first slot.
      LookEffect::of(card)->set_opacity(0.0);
      auto* ghost = new QLabel(window);
      ghost->setObjectName(QStringLiteral("DealGhost"));
      ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
      ghost->setPixmap(card->grab());
      ghost->resize(card->size());
      ghost->move(source);
      LookEffect::of(ghost)->set_opacity(0.0);
      ghost->show();
      ghost->raise();
      QPointer<QLabel> ghost_ptr(ghost);
      // The window owns the ghost, so it would outlive the hand. When the hand dies its group is
      // deleted without a finished signal, and this connection frees the ghost instead.
      QObject::connect(container, &QObject::destroyed, ghost, &QObject::deleteLater);

      auto* fade = look_tween(ghost, "opacity", 1.0, 0.2, QEasingCurve::Linear, group);
      auto* fly = anim::tween(ghost, "pos", target, 0.4, QEasingCurve::OutCubic, group);
      fly->setStartValue(source);
      auto* both = new QParallelAnimationGroup;
      // Slots start 0.1 apart: the card at index 2 begins at 0.2, is fully faded in at 0.4 and
      // lands at 0.6. The null owner is fine because addAnimation takes ownership.
      both->addAnimation(after(i * 0.1, fade, nullptr));
      both->addAnimation(after(i * 0.1, fly, nullptr));
      QPointer<QWidget> card_ptr(card);
      QObject::connect(both, &QAbstractAnimation::finished, container, [card_ptr, ghost_ptr] {
        if (card_ptr) LookEffect::of(card_ptr)->set_opacity(1.0);
        if (ghost_ptr) {
          // deleteLater frees the ghost only once control is back in the event loop, so the name
          // goes first and a lookup for DealGhost no longer finds it.
          ghost_ptr->setObjectName(QString());
          ghost_ptr->hide();
          ghost_ptr->deleteLater();
        }
      });
      group->addAnimation(both);
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

void CardAnimations::play_month_card_press(QWidget* slot, std::function<void()> on_done) {
  QWidget* card = card_of(slot);
  if (!card) {
    if (on_done) on_done();
    return;
  }
  // This method sets the flag but does not read it. Callers must check it, because a second press
  // in mid-turn would record the squeezed scale below as the resting look.
  meta::set(slot, QStringLiteral("press_animating"), true);
  LookEffect* look = LookEffect::of(card);
  look->set_pivot_to_centre();
  // The resting look is read before any tween starts, because the tweens end on a card almost
  // edge-on and finish has to put these exact values back.
  const qreal sx = look->scale_x(), sy = look->scale_y();
  const QVector4D tint = look->modulate();
  auto* group = new QParallelAnimationGroup(card);
  group->addAnimation(look_tween(card, "scale_x", 0.04, 0.18, QEasingCurve::InQuad, group));
  group->addAnimation(look_tween(card, "scale_y", sy * 1.025, 0.18, QEasingCurve::InQuad, group));
  // The alpha is relative to the card's own: a tint alpha of 0.5 fades to 0.36, not to 0.72.
  group->addAnimation(look_tween(card, "modulate", color(0.92, 0.82, 0.62, 0.72 * tint.w()), 0.18,
                                 QEasingCurve::Linear, group));
  QPointer<QWidget> card_ptr(card), slot_ptr(slot);
  // Shared by both handlers below. A normal finish is followed by the group's own deletion, so
  // destroyed fires as well, and this flag tells it that the work is done.
  auto ended = std::make_shared<bool>(false);
  auto finish = [card_ptr, slot_ptr, sx, sy, tint, on_done, ended] {
    *ended = true;
    if (card_ptr) {
      LookEffect* l = LookEffect::of(card_ptr);
      l->set_scale_x(sx);
      l->set_scale_y(sy);
      l->set_modulate(tint);
    }
    if (slot_ptr) meta::set(slot_ptr, QStringLiteral("press_animating"), false);
    // Runs last, when the look is restored and the flag cleared, so the callback may start another
    // press or free the slot; nothing here touches either afterwards.
    if (on_done) on_done();
  };
  QObject::connect(group, &QAbstractAnimation::finished, finish);
  // A card freed mid-turn takes its tween along and never comes back, so
  // there is nothing to wait for; a slot that outlives it must take presses
  // again. The slot may be dying too, so it is asked at the frame's end.
  QObject::connect(group, &QObject::destroyed, [slot_ptr, ended] {
    if (*ended) return;
    *ended = true;
    FrameScheduler::defer(nullptr, [slot_ptr] {
      if (slot_ptr) meta::set(slot_ptr, QStringLiteral("press_animating"), false);
    });
  });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CardAnimations::play_control_enter(QWidget* control, double delay, double rise) {
  if (!control) return;
  LookEffect* look = LookEffect::of(control);
  look->set_opacity(0.0);
  if (inside_layout(control)) {
    // The layout owns the position: only fade.
    auto* a = after(delay, look_tween(control, "opacity", 1.0, 0.24, QEasingCurve::OutSine), control);
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return;
  }
  // The resting place is read before the control is shifted down. With a rise of 12, a control at
  // y 100 jumps to 112 and slides back to 100.
  const QPoint rest = control->pos();
  control->move(rest + QPoint(0, qRound(rise)));
  auto* group = new QParallelAnimationGroup;
  group->addAnimation(look_tween(control, "opacity", 1.0, 0.24, QEasingCurve::OutSine, group));
  group->addAnimation(anim::tween(control, "pos", rest, 0.3, QEasingCurve::OutCubic, group));
  QAbstractAnimation* a = after(delay, group, control);
  // With a delay the sequence already owns the group. Without one the group has no parent yet, and
  // the control must own it so that both die together.
  if (a == group) group->setParent(control);
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

void CardAnimations::play_chip_pop(QWidget* chip, double delay) {
  if (!chip) return;
  LookEffect* look = LookEffect::of(chip);
  // Hidden at once, not in the callback, so the chip does not flash at full size during the frame
  // it waits for.
  look->set_opacity(0.0);
  look->set_scale(0.6);
  QPointer<QWidget> ptr(chip);
  // One frame, so the chip has its size before the pivot is placed.
  Frames::after_frames(chip, 1, [ptr, delay] {
    if (!ptr) return;
    LookEffect* l = LookEffect::of(ptr);
    l->set_pivot_to_centre();
    auto* group = new QParallelAnimationGroup;
    group->addAnimation(look_tween(ptr, "opacity", 1.0, 0.22, QEasingCurve::OutSine, group));
    // OutBack runs past its end value before settling, so the chip grows from 0.6 to slightly over
    // 1.0 and then comes back; the opacity uses a curve without overshoot.
    group->addAnimation(look_tween(ptr, "scale_x", 1.0, 0.42, QEasingCurve::OutBack, group));
    group->addAnimation(look_tween(ptr, "scale_y", 1.0, 0.42, QEasingCurve::OutBack, group));
    QAbstractAnimation* a = after(delay, group, ptr);
    if (a == group) group->setParent(ptr);
    a->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

// The sign comes from change and the digits from running, which callers pass as a magnitude:
// change -3 with running 1.6 gives "Lv. -2" after the label.
QString CardAnimations::level_change_text(const QString& key, int change, double running) {
  const QString label = GameData::instance().city_stat_label(key);
  const long n = std::lround(running);  // halves away from zero
  return QStringLiteral("%1 Lv. %2%3").arg(label, change > 0 ? QStringLiteral("+") : QStringLiteral("-")).arg(n);
}

void CardAnimations::play_result_change_number(QWidget* container) {
  if (!container) return;
  for (QObject* c : container->children()) {
    auto* label = qobject_cast<QLabel*>(c);
    if (!label || !meta::get(label, QStringLiteral("is_city_level_effect"), false).toBool()) continue;
    const QString key = meta::get(label, QStringLiteral("effect_key")).toString();
    const int value = meta::get(label, QStringLiteral("effect_value"), 0).toInt();
    // A label with no key or a zero change keeps the text it already has.
    if (key.isEmpty() || value == 0) continue;
    auto* count = anim::tween_value(0.0, double(std::abs(value)), 0.52, QEasingCurve::OutCubic, label);
    QPointer<QLabel> ptr(label);
    QObject::connect(count, &QVariantAnimation::valueChanged, label, [ptr, key, value](const QVariant& v) {
      if (ptr) ptr->setText(level_change_text(key, value, v.toDouble()));
    });
    const bool instant = anim::ms(0.52) == 0;
    // Set before start(), so that the zero text cannot overwrite a step the tween reports from
    // within start().
    label->setText(level_change_text(key, value, 0.0));
    count->start(QAbstractAnimation::DeleteWhenStopped);
    // A zero-length tween may skip its steps; its end text is certain.
    if (instant) label->setText(level_change_text(key, value, std::abs(value)));
  }
}

void CardAnimations::play_city_level_change_pulses(QWidget* container) {
  if (!container) return;
  for (QObject* c : container->children()) {
    auto* w = qobject_cast<QWidget*>(c);
    if (!w || !meta::get(w, QStringLiteral("is_city_level_effect"), false).toBool()) continue;
    if (meta::get(w, QStringLiteral("effect_value"), 0).toInt() <= 0) continue;  // falls do not glow
    LookEffect* look = LookEffect::of(w);
    look->set_pivot_to_centre();
    // Swells relative to the current look and returns to it: a scale of 1.0 goes to 1.08 in 0.16 s
    // and back in 0.24 s. The tint's alpha is kept throughout.
    const qreal sx = look->scale_x(), sy = look->scale_y();
    const QVector4D tint = look->modulate();
    auto* up = new QParallelAnimationGroup;
    up->addAnimation(look_tween(w, "scale_x", sx * 1.08, 0.16, QEasingCurve::OutSine, up));
    up->addAnimation(look_tween(w, "scale_y", sy * 1.08, 0.16, QEasingCurve::OutSine, up));
    up->addAnimation(look_tween(w, "modulate", color(1.18, 1.08, 0.82, tint.w()), 0.16, QEasingCurve::Linear, up));
    auto* down = new QParallelAnimationGroup;
    down->addAnimation(look_tween(w, "scale_x", sx, 0.24, QEasingCurve::OutBack, down));
    down->addAnimation(look_tween(w, "scale_y", sy, 0.24, QEasingCurve::OutBack, down));
    down->addAnimation(look_tween(w, "modulate", tint, 0.24, QEasingCurve::Linear, down));
    // Owned by the widget, and it takes ownership of both stages, which were created without a
    // parent.
    auto* seq = new QSequentialAnimationGroup(w);
    seq->addAnimation(up);
    seq->addAnimation(down);
    seq->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void CardAnimations::play_pulse(QWidget* node, bool is_positive, bool allow_color_flash) {
  if (!node || !is_in_tree(node)) return;
  LookEffect* look = LookEffect::of(node);
  look->set_pivot_to_centre();
  // A pulse still fading hands over its own starting tint, so the new one
  // settles on the node's base look, never on a tint caught mid-fade.
  static const QString kPulse = QStringLiteral("PulseGroup");
  static constexpr const char* kBaseTint = "_pulse_base_tint";
  QVector4D tint = look->modulate();
  auto* running = node->findChild<QParallelAnimationGroup*>(kPulse, Qt::FindDirectChildrenOnly);
  if (running && running->state() != QAbstractAnimation::Stopped) {
    tint = node->property(kBaseTint).value<QVector4D>();
    // stop() deletes the group only later, so until then it is still a child. Clearing its name
    // keeps the next findChild from returning it in place of the new group.
    running->setObjectName(QString());
    running->stop();
  }
  // Kept for a pulse that interrupts this one. If the tint was (1, 1, 1, 1), a second flash in
  // mid-fade reads that value back and also settles on it.
  node->setProperty(kBaseTint, QVariant::fromValue(tint));
  // The scale jumps to 1.25 at once and settles on 1.0, whatever it was before the call.
  // is_positive only picks the flash colour and has no effect when the flash is off.
  look->set_scale(1.25);
  if (allow_color_flash) look->set_modulate(is_positive ? color(0.95, 0.75, 0.3, 1) : color(0.78, 0.46, 0.42, 1));
  auto* group = new QParallelAnimationGroup(node);
  group->setObjectName(kPulse);
  group->addAnimation(look_tween(node, "scale_x", 1.0, 0.35, QEasingCurve::OutBack, group));
  group->addAnimation(look_tween(node, "scale_y", 1.0, 0.35, QEasingCurve::OutBack, group));
  if (allow_color_flash) group->addAnimation(look_tween(node, "modulate", tint, 0.35, QEasingCurve::Linear, group));
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace ui
