#include "screens/game/layout/compact_layout.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <cmath>
#include <QLabel>
#include <algorithm>

#include "screens/game/game_screen_constants.h"
#include "screens/game/scene/game_scene.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/layout_mode.h"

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
  // Filling: past its least width up to the panel's edge, whatever cap the
  // desktop's fixed column left on it.
  if (!centred) s.center_margin->setMaximumWidth(QWIDGETSIZE_MAX);
}

// Fits the grid's cells to its width whenever the grid is resized or its
// cells are rebuilt (each refill of the city block makes new ones).
class CityGridFitter : public QObject {
 public:
  explicit CityGridFitter(QWidget* grid) : QObject(grid), grid_(grid) {
    setObjectName(QStringLiteral("CityStatsGridFitter"));
    grid->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_ && !fitting_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
      fit();
    return false;
  }

 private:
  static constexpr int kMinFont = 14;
  static constexpr int kMinGap = 12;
  static constexpr int kMinIcon = 20;
  const char* kDesign = "city_fit_design_px";
  const char* kFitted = "city_fit_px";
  const char* kDesignGap = "city_fit_design_gap";

  void fit() {
    auto* grid = qobject_cast<QGridLayout*>(grid_->layout());
    if (!grid || grid_->width() <= 0 || used_columns(grid) == 0) return;
    // Held sideways the font scaler owns these sizes; on a desktop the row
    // has room unless the window leaves the column less than five cards.
    const ui::LayoutMode mode = ui::LayoutMode::of(grid_);
    if (mode.is_native_mobile_landscape()) return;
    if (!mode.is_mobile_portrait() && natural_width(grid) + 4 * used_columns(grid) <= grid_->width()) return;
    fitting_ = true;
    // The builder's sizes: what a label shows unless this fitter set it.
    const QList<QLabel*> labels = grid_->findChildren<QLabel*>();
    // New cells come in the builder's columns; a wider grid may take them again.
    const bool new_cells = std::any_of(labels.begin(), labels.end(), [this](QLabel* l) { return l->property(kDesign).toInt() <= 0; });
    if (new_cells) grid_->setProperty("city_fit_design_columns", used_columns(grid));
    const int design_columns = grid_->property("city_fit_design_columns").toInt();
    if (design_columns > 0 && used_columns(grid) != design_columns) regrid(grid, design_columns);
    for (QLabel* l : labels)
      if (l->property(kDesign).toInt() <= 0 || l->font().pixelSize() != l->property(kFitted).toInt())
        l->setProperty(kDesign, l->font().pixelSize());
    if (grid->horizontalSpacing() != grid_->property("city_fit_gap").toInt())
      grid_->setProperty(kDesignGap, grid->horizontalSpacing());
    const int design_gap = grid_->property(kDesignGap).toInt();
    // A few units spare: each cell's layout rounds its parts up.
    double s = 1.0;
    int gap = design_gap;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int columns = used_columns(grid);
      const int room = grid_->width() - 4 * columns;
      s = 1.0;
      gap = design_gap;
      apply(labels, s, gap);
      int need = natural_width(grid);
      if (need > room && gap > kMinGap && columns > 1) {
        gap = std::max(kMinGap, gap - (need - room + columns - 2) / (columns - 1));
        apply(labels, s, gap);
        need = natural_width(grid);
      }
      for (int round = 0; round < 8 && need > room; ++round) {
        const int gaps = gap * (columns - 1);
        s *= 0.97 * double(room - gaps) / std::max(1, need - gaps);
        apply(labels, s, gap);
        need = natural_width(grid);
      }
      // Still too narrow at the smallest texts: two columns instead of three.
      if (need <= room || columns <= 2 || !regrid(grid, 2)) break;
    }
    apply(labels, s, gap);
    fitting_ = false;
  }

  void apply(const QList<QLabel*>& labels, double s, int gap) {
    for (QLabel* l : labels) {
      const int design = l->property(kDesign).toInt();
      if (design <= 0) continue;
      const int px = s >= 1.0 ? design : std::max(std::min(design, kMinFont), int(std::floor(design * s)));
      l->setProperty(kFitted, px);
      if (l->font().pixelSize() != px) {
        QFont f = l->font();
        f.setPixelSize(px);
        l->setFont(f);
      }
    }
    // The icon slots, with their icons, shrink with the texts.
    for (QWidget* slot : grid_->findChildren<QWidget*>()) {
      if (!slot->objectName().endsWith(QLatin1String("_slot"))) continue;
      if (slot->property(kDesign).toInt() <= 0) slot->setProperty(kDesign, slot->minimumWidth());
      const int design = slot->property(kDesign).toInt();
      const int w = s >= 1.0 ? design : std::max(std::min(design, kMinIcon), int(std::floor(design * s)));
      if (slot->minimumWidth() != w) slot->setMinimumWidth(w);
      for (QObject* child : slot->children())
        if (auto* icon = qobject_cast<QWidget*>(child)) {
          if (icon->property(kDesign).toInt() <= 0) icon->setProperty(kDesign, icon->width());
          const int icon_design = icon->property(kDesign).toInt();
          const int side = s >= 1.0 ? icon_design : std::max(std::min(icon_design, kMinIcon), int(std::floor(icon_design * s)));
          if (icon->width() != side) {
            icon->setFixedSize(side, side);
            icon->move((w - side) / 2, (slot->minimumHeight() - side) / 2);
          }
        }
    }
    auto* grid = static_cast<QGridLayout*>(grid_->layout());
    grid_->setProperty("city_fit_gap", gap);
    // Setting a spacing asks for a new layout even when it is the same.
    if (grid->horizontalSpacing() != gap) grid->setHorizontalSpacing(gap);
  }

  // Puts the cells, in their order, into the given number of columns.
  static bool regrid(QGridLayout* grid, int columns) {
    QList<QPair<QWidget*, Qt::Alignment>> cells;
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(r, c); item && item->widget())
          cells << qMakePair(item->widget(), item->alignment());
    if (cells.isEmpty()) return false;
    for (const auto& cell : cells) grid->removeWidget(cell.first);
    for (int i = 0; i < cells.size(); ++i) grid->addWidget(cells[i].first, i / columns, i % columns, cells[i].second);
    return true;
  }

  // A cell's width at its texts' current fonts. The layouts' own hints are
  // refreshed only at the next layout pass, too late for a fit made now.
  static int fresh_width(QWidget* w) {
    auto* box = qobject_cast<QBoxLayout*>(w->layout());
    if (!box || box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)
      return std::max(w->minimumWidth(), w->sizeHint().width());
    const QMargins m = box->contentsMargins();
    int total = m.left() + m.right();
    int shown = 0;
    for (int i = 0; i < box->count(); ++i)
      if (QWidget* child = box->itemAt(i)->widget(); child && !child->isHidden()) {
        total += fresh_width(child);
        ++shown;
      }
    return std::max(w->minimumWidth(), total + box->spacing() * std::max(0, shown - 1));
  }

  // A grid keeps its column count once cells left a column: count the
  // columns that hold a cell.
  static int used_columns(QGridLayout* grid) {
    int used = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
      for (int r = 0; r < grid->rowCount(); ++r)
        if (QLayoutItem* item = grid->itemAtPosition(r, c); item && item->widget()) {
          used = c + 1;
          break;
        }
    return used;
  }

  // The widest cell of each column, and the gaps between the columns.
  static int natural_width(QGridLayout* grid) {
    int total = 0;
    const int columns = used_columns(grid);
    for (int c = 0; c < columns; ++c) {
      int widest = 0;
      for (int r = 0; r < grid->rowCount(); ++r)
        if (QLayoutItem* item = grid->itemAtPosition(r, c); item && item->widget())
          widest = std::max(widest, fresh_width(item->widget()));
      total += widest;
    }
    return total + grid->horizontalSpacing() * std::max(0, columns - 1);
  }

  QWidget* grid_;
  bool fitting_ = false;
};

}  // namespace

void keep_city_stats_grid_fitted(QWidget* grid) {
  if (!grid || grid->findChild<QObject*>(QStringLiteral("CityStatsGridFitter"), Qt::FindDirectChildrenOnly)) return;
  new CityGridFitter(grid);
}

double native_landscape_center_min_width(double drawing_width) {
  return std::max(C::NATIVE_LANDSCAPE_CENTER_MIN_WIDTH_FLOOR,
                  drawing_width - C::NATIVE_LANDSCAPE_LEFT_PANEL_WIDTH - C::NATIVE_LANDSCAPE_CENTER_SIDE_BUFFER);
}

void fit_pane_stack_width(GameScene& s) {
  if (!s.desktop_pane_stack) return;
  // Fonts just grown or set ask their layouts again only when the event
  // loop comes round: settle them first, so the lists are measured as drawn.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  int need = 0;
  for (QWidget* pane : {static_cast<QWidget*>(s.jushi_pane), static_cast<QWidget*>(s.dangan_pane),
                        static_cast<QWidget*>(s.daoju_pane)})
    if (pane && pane->parentWidget() == s.desktop_pane_stack) need = std::max(need, pane->minimumSizeHint().width());
  s.desktop_pane_stack->setMinimumWidth(need);
}

double left_panel_needed_width(const GameScene& s) {
  if (!s.left_panel) return 0;
  return std::max(s.left_panel->minimumWidth(), s.left_panel->minimumSizeHint().width());
}

void place_desktop_center_column(GameScene& s, int width) {
  QWidget* panel = s.center_margin ? s.center_margin->parentWidget() : nullptr;
  if (!panel || !panel->layout()) return;
  panel->layout()->setAlignment(s.center_margin, Qt::AlignHCenter);
  s.center_margin->setMinimumWidth(width);
  s.center_margin->setMaximumWidth(width);
  const int shortfall = (kDesktopCenterMinWidth - width) / 2;
  s.center_margin->set_margins(std::max(12, 28 - shortfall), 4, std::max(12, 32 - shortfall), 4);
}

void apply_tablet_landscape_desktop_layout(GameScene& s, int centre_width) {
  fit_pane_stack_width(s);
  place_desktop_center_column(s, centre_width);
  set_min_width(s.left_panel, std::max(C::DESKTOP_LEFT_PANEL_WIDTH, double(DESKTOP_LEFT_PANEL_RADAR_ROOM)));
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
  // 2-3. The left panel, its tabs and its pane area; the buffer beside the
  // column is the room its lists may need beyond its least width.
  set_min_width(s.left_panel, C::NATIVE_LANDSCAPE_LEFT_PANEL_WIDTH);
  set_min_width(s.left_tabs, C::NATIVE_LANDSCAPE_LEFT_TABS_WIDTH);
  if (s.left_content_margin) {
    QMargins m = s.left_content_margin->box()->contentsMargins();
    m.setLeft(C::NATIVE_LANDSCAPE_LEFT_CONTENT_SIDE_MARGIN);
    m.setRight(C::NATIVE_LANDSCAPE_LEFT_CONTENT_SIDE_MARGIN * 6 / 10);
    s.left_content_margin->box()->setContentsMargins(m);
  }
  fit_pane_stack_width(s);
  // 4. The month cards closer together.
  if (s.month_cards_container) {
    s.month_cards_container->flow()->set_h_spacing(C::NATIVE_LANDSCAPE_MONTH_CARD_GAP);
    s.month_cards_container->flow()->set_v_spacing(12);
  }
  apply_phone_landscape_compact_top_bar(s);
  apply_phone_landscape_compact_governance_bar(s);
  // The scaler grew the city block's five-card width with the cards; in a
  // low window that is wider than the column, which then wraps the cards.
  if (s.city_stats_bar && s.center_margin) {
    const QMargins m = s.center_margin->box()->contentsMargins();
    s.city_stats_bar->shrink_overview_width(s.center_margin->minimumWidth() - m.left() - m.right());
  }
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
