#include "screens/game/layout/compact_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <algorithm>

#include "screens/game/game_screen_constants.h"
#include "screens/game/scene/game_scene.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/top_bar_view.h"

namespace game_layout {

namespace {

using C = GameScreenConstants;

constexpr int kDesktopCenterMinWidth = 1000;

void set_font_px(QWidget* w, int size) {
  if (!w) return;
  QFont f = w->font();
  if (f.pixelSize() == size) return;
  f.setPixelSize(size);
  w->setFont(f);
}

void set_min_width(QWidget* w, double width) {
  if (w) w->setMinimumWidth(qRound(width));
}

// The column's place in the centre panel: centred at its own width, or
// filling the panel.
void place_center_margin(GameScene& s, bool centred) {
  QWidget* panel = s.center_margin ? s.center_margin->parentWidget() : nullptr;
  if (!panel || !panel->layout()) return;
  panel->layout()->setAlignment(s.center_margin, centred ? Qt::AlignHCenter : Qt::Alignment());
  s.center_margin->setSizePolicy(centred ? QSizePolicy::Minimum : QSizePolicy::Expanding, QSizePolicy::Expanding);
}

}  // namespace

double native_landscape_center_min_width(double drawing_width) {
  return std::max(C::NATIVE_LANDSCAPE_CENTER_MIN_WIDTH_FLOOR,
                  drawing_width - C::NATIVE_LANDSCAPE_LEFT_PANEL_WIDTH - C::NATIVE_LANDSCAPE_CENTER_SIDE_BUFFER);
}

void apply_tablet_landscape_desktop_layout(GameScene& s) {
  if (s.center_margin) {
    set_min_width(s.center_margin, kDesktopCenterMinWidth);
    place_center_margin(s, true);
    s.center_margin->set_margins(28, 4, 32, 4);
  }
  set_min_width(s.left_panel, C::DESKTOP_LEFT_PANEL_WIDTH);
  set_min_width(s.left_tabs, C::DESKTOP_LEFT_TABS_WIDTH);
  if (s.month_cards_container) {
    s.month_cards_container->flow()->set_h_spacing(12);
    s.month_cards_container->flow()->set_v_spacing(16);
  }
}

void apply_phone_landscape_compact_layout(GameScene& s, double drawing_width) {
  // 1. The centre column fills what the left panel leaves.
  if (s.center_margin) {
    set_min_width(s.center_margin, native_landscape_center_min_width(drawing_width));
    place_center_margin(s, false);
    s.center_margin->set_margins(18, 2, 18, 2);
  }
  // 2-3. The left panel, its tabs and its pane area.
  set_min_width(s.left_panel, C::NATIVE_LANDSCAPE_LEFT_PANEL_WIDTH);
  set_min_width(s.left_tabs, C::NATIVE_LANDSCAPE_LEFT_TABS_WIDTH);
  if (s.left_content_margin) {
    QMargins m = s.left_content_margin->box()->contentsMargins();
    m.setLeft(C::NATIVE_LANDSCAPE_LEFT_CONTENT_SIDE_MARGIN);
    m.setRight(C::NATIVE_LANDSCAPE_LEFT_CONTENT_SIDE_MARGIN * 6 / 10);
    s.left_content_margin->box()->setContentsMargins(m);
  }
  // 4. The month cards closer together.
  if (s.month_cards_container) {
    s.month_cards_container->flow()->set_h_spacing(C::NATIVE_LANDSCAPE_MONTH_CARD_GAP);
    s.month_cards_container->flow()->set_v_spacing(12);
  }
  apply_phone_landscape_compact_top_bar(s);
  apply_phone_landscape_compact_governance_bar(s);
}

void apply_phone_landscape_compact_top_bar(GameScene& s) {
  TopBarView* bar = s.top_bar;
  if (!bar) return;
  bar->setMinimumHeight(qRound(C::NATIVE_LANDSCAPE_TOP_BAR_HEIGHT));
  if (s.topbar_rank) {
    s.topbar_rank->setMinimumHeight(36);
    set_font_px(s.topbar_rank, 15);
  }
  if (s.settings_btn) {
    s.settings_btn->setMinimumHeight(36);
    set_font_px(s.settings_btn, 14);
  }
  if (s.topbar_turn) {
    s.topbar_turn->setMinimumSize(0, 0);
    set_font_px(s.topbar_turn, 14);
  }
  if (s.resource_bar) {
    s.resource_bar->box()->setSpacing(16);
    for (QLabel* label : s.resource_bar->labels()) {
      if (!label) continue;
      set_font_px(label, 16);
      label->setAlignment(Qt::AlignVCenter | (label->alignment() & Qt::AlignHorizontal_Mask));
    }
  }
  // The margin box straight under the bar (the row's parent).
  scene::MarginBox* margin = bar->margin_container;
  if (margin && margin->parentWidget() == bar) margin->set_margins(56, 0, 56, 0);
  if (s.left_content_margin) {
    QMargins m = s.left_content_margin->box()->contentsMargins();
    m.setTop(C::NATIVE_LANDSCAPE_LEFT_CONTENT_TOP_MARGIN);
    s.left_content_margin->box()->setContentsMargins(m);
  }
  QWidget* row = margin ? margin->findChild<scene::HBox*>(QStringLiteral("HBox"), Qt::FindDirectChildrenOnly) : nullptr;
  if (!row && margin)
    if (auto* column = margin->findChild<QWidget*>(QStringLiteral("TopBarVBox"), Qt::FindDirectChildrenOnly))
      row = column->findChild<scene::HBox*>(QStringLiteral("HBox"), Qt::FindDirectChildrenOnly);
  if (row) row->setMinimumHeight(36);
}

void apply_phone_landscape_compact_governance_bar(GameScene& s) {
  if (!s.city_stats_grid) return;
  if (auto* row = qobject_cast<scene::HBox*>(s.city_stats_grid->parentWidget()))
    row->box()->setSpacing(C::NATIVE_LANDSCAPE_CITY_STATS_GAP);
  else if (auto* column = qobject_cast<scene::VBox*>(s.city_stats_grid->parentWidget()))
    column->box()->setSpacing(C::NATIVE_LANDSCAPE_CITY_STATS_GAP);
  s.city_stats_grid->grid()->setHorizontalSpacing(C::NATIVE_LANDSCAPE_CITY_STAT_H_GAP);
}

}  // namespace game_layout
