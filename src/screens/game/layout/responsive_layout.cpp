#include "screens/game/layout/responsive_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRect>

#include "ui/units.h"

#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/scene/game_scene.h"

namespace game_layout {

void fill_screen(GameScene& scene, const QSize& size) {
  const QRect all(QPoint(0, 0), size);
  const QList<QWidget*> layers = {scene.game_background,           scene.game_overlay,
                                  scene.mobile_governance_background_mask, scene.mobile_event_reading_mask,
                                  scene.main_vbox,                 scene.ming_map_overlay};
  for (QWidget* w : layers)
    if (w) w->setGeometry(all);
  // The menu keeps its extent and stays centred on the screen.
  if (scene.settings_popup) scene.settings_popup->place(size);
}

void set_autowrap_labels_width_recursive(QWidget* node, double target_width) {
  if (!node) return;
  QList<QLabel*> labels = node->findChildren<QLabel*>();
  if (auto* self = qobject_cast<QLabel*>(node)) labels.prepend(self);
  for (QLabel* label : labels) {
    if (!label->wordWrap()) continue;
    label->setMinimumWidth(qRound(target_width));
    label->updateGeometry();
  }
}

void set_font_px(QWidget* w, int px) {
  if (!w) return;
  QFont f = w->font();
  f.setPixelSize(ui::font_px(px));
  w->setFont(f);
}

QWidget* find_or_make_spacer(QWidget* parent, const QString& name, bool* made) {
  if (made) *made = false;
  if (!parent) return nullptr;
  if (auto* found = parent->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) return found;
  auto* spacer = new QWidget(parent);
  spacer->setObjectName(name);
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  spacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (made) *made = true;
  return spacer;
}

int index_in(QBoxLayout* box, const QWidget* w) {
  if (!box || !w) return -1;
  for (int i = 0; i < box->count(); ++i)
    if (box->itemAt(i)->widget() == w) return i;
  return -1;
}

void place_at(QBoxLayout* box, QWidget* w, int index) {
  if (!box || !w) return;
  const int at = index_in(box, w);
  if (at >= 0) {
    if (at == index || (index < 0 && at == box->count() - 1)) return;
    box->removeWidget(w);
    if (index > at) --index;
  }
  if (index < 0 || index > box->count()) index = box->count();
  box->insertWidget(index, w);
}

void reparent_into(QWidget* w, QWidget* target, int index) {
  if (!w || !target) return;
  auto* box = qobject_cast<QBoxLayout*>(target->layout());
  if (w->parentWidget() != target) {
    const bool hidden = w->isHidden();
    if (QWidget* old = w->parentWidget())
      if (old->layout()) old->layout()->removeWidget(w);
    w->setParent(target);
    w->setVisible(!hidden);
  }
  if (box) place_at(box, w, index);
}

void set_spacer_height(QWidget* spacer, bool shown, int h) {
  if (!spacer) return;
  spacer->setFixedHeight(shown ? ui::px(h) : 0);
  spacer->setVisible(shown);
}

}  // namespace game_layout
