// The views' refresh: however many changes one press announces, the views
// redraw once, at the end of the frame. Also the change feedback (a floating
// difference, a pulse and a count-up on a changed value), the top bar's
// height, and the screen's own look at every press before the controls.

#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWindow>
#include <cmath>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/present/resource_presenter.h"
#include "screens/game/refresh_request.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/resource_tooltip_controller.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/anim.h"
#include "ui/card_animations.h"
#include "ui/frames.h"
#include "ui/look_effect.h"

void GameScreen::_refresh_panels() { refresh_->request(); }

int GameScreen::refresh_count() const { return refresh_->runs(); }

QColor GameScreen::negative_delta_color() { return ResultPanelView::negative_delta_color(); }

double GameScreen::_mobile_top_bar_height(bool resources_visible) const {
  const double base = resources_visible ? MOBILE_TOP_BAR_HEIGHT_WITH_RESOURCES : MOBILE_TOP_BAR_HEIGHT_NO_RESOURCES;
  return base + _get_native_safe_area_insets().top();
}

bool GameScreen::_should_show_top_resources() const {
  return present::ResourcePresenter::should_show_top_resources(GameState::instance());
}

void GameScreen::_refresh_views() {
  GameState& state = GameState::instance();
  const bool portrait = _is_mobile_portrait();
  _ensure_input_handler();
  // 1. Identity.
  scene_.topbar_rank->setText(present::ResourcePresenter::identity_text(state.get_display_identity(), portrait));
  // 2-4. The turn label, flipped when its text changes.
  _set_topbar_turn_text(_get_topbar_turn_label());
  scene_.topbar_turn->setVisible(portrait || !state.is_governance_mode());
  // 5. The left panes, rebuilt before the attitude changes look for their boxes.
  _refresh_left_panes();
  _refresh_items_pane();
  _connect_item_scroll_drag_forwarders();
  _connect_jushi_scroll_drag_forwarders();
  // The radar, made by the first refresh, takes its phone sizes at the head of the archive.
  if (portrait) _apply_mobile_dangan_stats_layout();
  // 7. Attitude changes, on the pane's box of each changed attitude.
  for (const QString& key : GameData::instance().ATT_KEYS) {
    if (!state.attitudes.contains(key)) continue;
    const qint64 now = rec::integer(state.attitudes, key);
    const auto it = _prev_attitudes_cache.constFind(key);
    if (it != _prev_attitudes_cache.constEnd() && *it != now) {
      const QString name = (portrait ? QStringLiteral("AttitudeBox_") : QStringLiteral("AttitudeWrapper_")) + key;
      if (QWidget* target = scene_.attitudes_container->findChild<QWidget*>(name))
        _animate_control_value_change(target, now - *it);
    }
    _prev_attitudes_cache[key] = now;
  }
  // 6. The music button follows the setting.
  _refresh_music_button();
  // 8. The map's markers, while it is shown.
  _refresh_ming_map_overlay();
  // 9. The resource bar.
  scene_.resource_bar->setVisible(_should_show_top_resources());
  _configure_top_status_bar_content();
  // 10. The portrait bar's height, with the top inset.
  if (portrait) {
    scene_.top_bar->setMinimumHeight(int(std::round(_mobile_top_bar_height(!scene_.resource_bar->isHidden()))));
    // The sections and panes keep their floors whatever the panes rebuilt.
    _apply_mobile_panel_font_floors();
  } else {
    // The panes rebuilt at their builders' sizes; the layout pass gave them
    // one size, and a refresh must not shrink them until the next resize.
    _apply_side_pane_font_size(13);
  }
  // 11. The native font scaling once the frame's refreshes are done.
  QPointer<GameScreen> self(this);
  ui::Frames::after_frames(this, 0, [self] {
    if (self) self->_apply_native_mobile_font_scale();
  });
}

void GameScreen::_configure_top_status_bar_content() {
  ResourceBarView* bar = scene_.resource_bar;
  if (!bar || !bar->silver_label) return;
  const present::ResourceBarContent content =
      present::ResourcePresenter::build(GameState::instance(), _is_mobile_portrait());
  bar->set(content, _is_mobile_portrait());
  for (const present::ResourceCell& cell : content.cells) {
    if (!cell.visible) continue;
    const auto it = bar->_prev_resources_cache.constFind(cell.key);
    if (it != bar->_prev_resources_cache.constEnd() && *it != cell.value)
      _animate_control_value_change(bar->label_of(cell.key), cell.value - *it, cell.value);
    bar->_prev_resources_cache[cell.key] = cell.value;
  }
}

bool GameScreen::_is_top_resource_label(const QWidget* control) const {
  for (QLabel* l : _get_top_resource_labels())
    if (l && l == control) return true;
  return false;
}

void GameScreen::_on_resource_pressed(const QString& key) {
  if (GameState::instance().is_after_sun_chuanting_branch_split()) return;
  _tooltips->show_for(key);
}

// --- the turn label ---------------------------------------------------------------

void GameScreen::_set_topbar_turn_text(const QString& text) {
  QLabel* turn = scene_.topbar_turn;
  const QString old = turn->text();
  if (old.isEmpty() || old == text) {
    turn->setText(text);
    return;
  }
  // Folds shut in gold, takes the new text, opens again.
  ui::LookEffect* look = ui::LookEffect::of(turn);
  look->set_pivot_to_centre();
  auto* seq = new QSequentialAnimationGroup(turn);
  auto* close = new QParallelAnimationGroup(seq);
  close->addAnimation(ui::anim::tween(look, "scale_y", 0.0, 0.2, QEasingCurve::InSine, close));
  close->addAnimation(ui::anim::tween(look, "modulate", QVector4D(1.0f, 0.84f, 0.0f, 1.0f), 0.2, QEasingCurve::InSine, close));
  seq->addAnimation(close);
  auto* open = new QParallelAnimationGroup(seq);
  open->addAnimation(ui::anim::tween(look, "scale_y", 1.0, 0.3, QEasingCurve::OutBack, open));
  open->addAnimation(ui::anim::tween(look, "modulate", ui::LookEffect::white(), 0.3, QEasingCurve::OutSine, open));
  seq->addAnimation(open);
  QPointer<QLabel> label(turn);
  connect(close, &QAbstractAnimation::finished, turn, [label, text] {
    if (label) label->setText(text);
  });
  seq->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- change feedback -----------------------------------------------------------------

void GameScreen::_animate_control_value_change(QWidget* control, qint64 diff, std::optional<qint64> expected_new_value) {
  if (!control) return;
  // A count still running from an earlier change would write its stale figures over the new one.
  if (QLabel* numeric = _find_numeric_label(control))
    for (QVariantAnimation* running : numeric->findChildren<QVariantAnimation*>(QStringLiteral("CountUp"), Qt::FindDirectChildrenOnly))
      running->stop();
  if (diff == 0) return;
  _trigger_animations_after_frame(control, diff, expected_new_value);
}

void GameScreen::_trigger_animations_after_frame(QWidget* control, qint64 diff, std::optional<qint64> expected) {
  const QString name = control->objectName();
  QPointer<QWidget> parent(control->parentWidget());
  QPointer<QWidget> target(control);
  QPointer<GameScreen> self(this);
  ui::Frames::after_frames(this, 1, [self, name, parent, target, diff, expected] {
    if (!self) return;
    QWidget* live = target.data();
    // The panes are rebuilt on every refresh: a box of the same name stands in.
    if ((!live || !live->isVisibleTo(self->window())) && parent && !name.isEmpty())
      live = parent->findChild<QWidget*>(name);
    if (!live) return;
    self->_spawn_floating_change_label(live, diff);
    ui::CardAnimations::play_pulse(live, diff > 0, !self->_is_top_resource_label(live));
    QLabel* numeric = _find_numeric_label(live);
    if (!numeric) return;
    const present::ParsedNumber parsed = present::parse_numeric_text(numeric->text());
    const double now = present::parsed_count_value(parsed);
    // The label reads a rounded form: counting would end on the wrong figure.
    if (expected && qint64(std::llround(now)) != *expected) return;
    const double from = now - double(diff);
    QPointer<QLabel> label(numeric);
    numeric->setText(present::count_up_text(parsed, from));
    QVariantAnimation* count = ui::anim::tween_value(from, now, 0.45, QEasingCurve::Linear, numeric);
    count->setObjectName(QStringLiteral("CountUp"));
    numeric->setProperty("_count_up", QVariant::fromValue(static_cast<QObject*>(count)));
    QObject::connect(count, &QVariantAnimation::valueChanged, numeric, [label, parsed](const QVariant& v) {
      if (label) label->setText(present::count_up_text(parsed, v.toDouble()));
    });
    QObject::connect(count, &QAbstractAnimation::finished, numeric, [label, parsed, now] {
      if (label) label->setText(present::count_up_text(parsed, now));
    });
    count->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

QLabel* GameScreen::_find_numeric_label(QWidget* node) {
  if (!node) return nullptr;
  if (auto* l = qobject_cast<QLabel*>(node); l && present::parse_numeric_text(l->text()).success) return l;
  for (QObject* child : node->children())
    if (auto* w = qobject_cast<QWidget*>(child))
      if (QLabel* found = _find_numeric_label(w)) return found;
  return nullptr;
}

QWidget* GameScreen::_floating_change_layer() {
  // Screen-wide and above the panes, so a label may rise past its target's
  // edges (a child of the target would be clipped to it).
  auto* layer = findChild<QWidget*>(QStringLiteral("FloatingChangeLayer"), Qt::FindDirectChildrenOnly);
  if (!layer) {
    layer = new QWidget(this);
    layer->setObjectName(QStringLiteral("FloatingChangeLayer"));
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  layer->setGeometry(rect());
  layer->show();
  layer->raise();
  return layer;
}

void GameScreen::_spawn_floating_change_label(QWidget* target, qint64 diff) {
  if (!target || !isAncestorOf(target)) return;
  QWidget* layer = _floating_change_layer();
  auto* label = new QLabel(layer);
  label->setObjectName(QStringLiteral("FloatingChangeLabel"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setText(diff > 0 ? QStringLiteral("+%1").arg(diff) : QString::number(diff));
  QFont f = target->font();
  f.setPixelSize(18);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, diff > 0 ? QColor::fromRgbF(0.95f, 0.75f, 0.3f) : QColor::fromRgbF(0.78f, 0.46f, 0.42f));
  label->setPalette(pal);
  label->adjustSize();
  const QPoint at = target->mapTo(this, QPoint(int(target->width() * 0.7), -12));
  label->move(at);
  label->show();
  label->raise();
  ui::LookEffect* look = ui::LookEffect::of(label);
  auto* group = new QParallelAnimationGroup(label);
  group->addAnimation(ui::anim::tween(label, "pos", at - QPoint(0, 32), 0.65, QEasingCurve::OutQuad, group));
  auto* fade = new QSequentialAnimationGroup(group);
  fade->addAnimation(ui::anim::pause(0.15));
  fade->addAnimation(ui::anim::tween(look, "opacity", 0.0, 0.65, QEasingCurve::Linear, fade));
  group->addAnimation(fade);
  connect(group, &QAbstractAnimation::finished, label, &QObject::deleteLater);
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- the screen's look at every press -------------------------------------------------

void GameScreen::_ensure_input_handler() {
  QWindow* w = window() ? window()->windowHandle() : nullptr;
  if (!w || w == input_window_) return;
  if (input_window_) input_window_->removeEventFilter(this);
  input_window_ = w;
  w->installEventFilter(this);
}

bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
  // The window sees every press once, before any control of the screen does.
  if (watched == input_window_ && isVisible() && _is_primary_press_event(event) && _handle_screen_press(event)) {
    // Taken here: a finger's press is not handed on again as a mouse press.
    event->accept();
    return true;
  }
  if (watched == scene_.narrative_label && event->type() == QEvent::Resize) _on_mobile_narrative_label_resized();
  return QWidget::eventFilter(watched, event);
}

bool GameScreen::_handle_screen_press(QEvent* event) {
  const std::optional<QPointF> pos = _get_primary_press_position(event);
  if (!pos) return false;
  SettingsMenu* menu = scene_.settings_popup;
  if (menu && menu->isVisible()) {
    QWidget* root = window();
    const QPoint at = pos->toPoint();
    const QRect popup(menu->mapTo(root, QPoint(0, 0)), menu->size());
    const QRect button(scene_.settings_btn->mapTo(root, QPoint(0, 0)), scene_.settings_btn->size());
    if (!popup.contains(at) && !button.contains(at)) {
      _hide_settings_popup();
      return true;
    }
    // A modal is open: its own controls take the press.
    return false;
  }
  // The about popup, a roll, the examination or the save modal is open.
  if (_is_blocking_modal_open()) return false;
  if (_tooltips->_has_resource_tooltip_open()) {
    _tooltips->_handle_resource_tooltip_dismissal(*pos);
    return false;
  }
  // The phone reading phase: a press on the column moves on, one on the
  // excerpt goes back to reading.
  if (_is_fullscreen_mobile_reading_tap(event)) {
    _try_continue_from_mobile_reading_tap(false);
    return true;
  }
  if (_is_mobile_choice_narrative_tap(event)) {
    _return_to_mobile_event_reading();
    return true;
  }
  return false;
}
