#pragma once
// The city block: province and city name with the map locator and merit, the
// five city statistics and last month's notices. Moved between the month
// overview and the event column by the month overview.

#include <QAbstractAnimation>
#include <QHash>
#include <QPointer>

#include "screens/game/present/merit_presenter.h"
#include "screens/game/present/city_stats_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class CityPanelView : public ui::StyledPanel {
  Q_OBJECT
 public:
  explicit CityPanelView(QWidget* parent = nullptr);

  scene::MarginBox* city_stats_margin = nullptr;  // CityStatsMargin
  scene::HBox* city_stats_hbox = nullptr;         // CityStatsMargin/CityStatsHBox
  scene::VBox* city_name_stack = nullptr;         // CityStatsHBox/CityNameStack
  QLabel* city_name_title = nullptr;              // CityNameStack/CityNameTitle
  ui::StyledButton* locate_city_button = nullptr; // CityNameStack/LocateCityButton
  scene::GridBox* city_stats_grid = nullptr;      // CityStatsHBox/CityStatsGrid

  QWidget* city_icon = nullptr;  // CityNameStack/CityIcon, made on first fill
  // Last month's notices, built on first need.
  scene::FlowBox* month_warning_box = nullptr;
  scene::HBox* month_warning_container = nullptr;
  ui::StyledButton* month_warning_toggle_btn = nullptr;
  scene::MarginBox* month_warning_wrapper = nullptr;
  QLabel* month_warning_badge = nullptr;
  bool month_warning_collapsed = false;
  // The running collapse or expand, stopped when another one starts.
  QPointer<QAbstractAnimation> month_warning_tween;
  // "year-month" of the notices last animated, so one month pops in once.
  QString _month_warning_anim_key;
  // The toggle icon's turn in degrees (-90 while collapsed).
  qreal month_warning_icon_rotation() const;

  // The statistics last shown, so a refresh can animate the difference.
  QHash<QString, qint64> _prev_city_stats_cache;

  // The merit line in the name stack, rebuilt on every fill.
  scene::VBox* governance_merit_box = nullptr;            // GovernanceMeritBox
  ui::StyledButton* governance_merit_help_button = nullptr;  // GovernanceMeritHelpButton
  void update_governance_merit_display(const present::MeritLine& line, bool phone_portrait);
  void hide_governance_merit_display();

  // The bar's panel with the grain over it, sized for the column it is in:
  // the overview (as wide as five cards on desktop) or the event column.
  void refresh_bar_style(bool in_overview, bool phone_portrait, bool native_landscape, const QSize& card_size,
                         const QImage& grain);
  // In the desktop overview: five cards wide, or room when the column is narrower.
  void fit_overview_width(int room);
  // Held sideways on a phone: the grown width, and the notices row under it,
  // no wider than room.
  void shrink_overview_width(int room);

  // The five statistics as levels (the grid is rebuilt; changed levels are
  // returned as level label and raw difference for the change feedback).
  QList<QPair<QLabel*, qint64>> set_city_stats(const present::CityStatsContent& content, bool phone_portrait,
                                               bool native_landscape);
  // Last month's notices under the block (governance_vbox holds the row);
  // hidden when the block is not in the overview.
  void set_month_notices(const QList<present::MonthNotice>& notices, const QString& month_key, bool in_overview,
                         bool phone_portrait, QWidget* governance_vbox, int viewport_width);
  void _toggle_month_warning_collapsed();
  void _animate_month_warning_transition();
  // The toggle icon's resting turn and alpha for the collapsed state.
  void _settle_month_warning_icon();
  // A fresh rule between the name and the levels (under the name in portrait).
  void _update_city_stats_divider(bool phone_portrait);

 Q_SIGNALS:
  void locate_pressed();
  void merit_help_pressed(QWidget* anchor);

 private:
  // The layout the notices were last laid out for, which the toggle's widths follow.
  bool notices_portrait_ = false;
  int notices_viewport_width_ = 0;
  int overview_width_ = 0;  // five cards wide; 0 outside the desktop overview
};
