#pragma once
// The situation pane (jushi): the personal stats with their radar and the
// five attitudes.

#include <QCborMap>
#include <QHash>

#include "screens/game/present/panes_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class RadarChart;

class SituationPaneView : public scene::VBox {
  Q_OBJECT
 public:
  explicit SituationPaneView(QWidget* parent = nullptr);

  scene::ScrollBox* jushi_scroll = nullptr;        // JushiScroll
  scene::VBox* jushi_vbox = nullptr;               // JushiScroll/JushiVBox
  scene::VBox* stats_section = nullptr;            // JushiVBox/StatsSection
  QLabel* stats_title = nullptr;                   // StatsSection/StatsTitle
  ui::StyledPanel* stats_panel = nullptr;          // StatsSection/StatsPanel
  scene::VBox* stats_container = nullptr;          // StatsPanel/StatsVBox
  scene::VBox* attitudes_section = nullptr;        // JushiVBox/AttitudesSection
  QLabel* attitudes_title = nullptr;               // AttitudesSection/AttitudesTitle
  ui::StyledPanel* attitudes_panel = nullptr;      // AttitudesSection/AttitudesPanel
  scene::VBox* attitudes_container = nullptr;      // AttitudesPanel/AttitudesVBox

  // The attitudes last shown, so a refresh can animate the difference.
  QHash<QString, qint64> _prev_attitudes_cache;

  // The radar, made on first need and kept, so later stats ease over.
  RadarChart* populate_stats(const QCborMap& stats, bool phone_portrait);
  // The list with bars (every layout but phone portrait).
  void populate_attitudes(const QList<present::AttitudeRow>& rows);
  // The one-line strip of phone portrait.
  void populate_attitudes_compact(const QList<present::AttitudeRow>& rows);
};

namespace panes {

// The attitude bar: a 4 px track with a two-colour fill up to the ratio.
class GradientBar : public QWidget {
  Q_OBJECT
 public:
  GradientBar(double ratio, bool locked, QWidget* parent = nullptr);
  double ratio() const { return ratio_; }
  bool locked() const { return locked_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double ratio_;
  bool locked_;
};

// The phone strip's background: a rectangle with notched corners and a
// separator between every two boxes, drawn from its size at each redraw.
class NotchedBackground : public QWidget {
  Q_OBJECT
 public:
  NotchedBackground(int visible_count, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;

 private:
  int count_;
};

}  // namespace panes
