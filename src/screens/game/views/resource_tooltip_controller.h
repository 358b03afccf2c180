#pragma once
// The breakdown tooltips of the five top-bar resources. Created once by the
// screen with the screen as host; the resource groups are their anchors. At
// most one is open; it sits above every screen, takes the presses made on it
// and closes on a press elsewhere.

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "screens/game/present/tooltip_presenter.h"

class GameScreen;
class QWidget;
class QLabel;
namespace ui {
class StyledPanel;
}

class ResourceTooltipController : public QObject {
  Q_OBJECT
 public:
  explicit ResourceTooltipController(GameScreen* host);
  GameScreen* host() const { return host_; }

  void _show_silver_breakdown_tooltip(QWidget* anchor = nullptr);
  void _show_grain_breakdown_tooltip(QWidget* anchor = nullptr);
  void _show_bingyong_tooltip(QWidget* anchor = nullptr);
  void _show_liumin_tooltip(QWidget* anchor = nullptr);
  void _show_renkou_tooltip(QWidget* anchor = nullptr);
  // By the resource's key.
  void show_for(const QString& key, QWidget* anchor = nullptr);

  // Frees every open tooltip and forgets the panels (game entry).
  void _clear_resource_tooltips();
  bool _has_resource_tooltip_open() const;
  bool has_open_tooltip() const { return _has_resource_tooltip_open(); }
  // Closes each open tooltip that the press (window coordinates) missed,
  // both its panel and its resource's group.
  void _handle_resource_tooltip_dismissal(QPointF press_position);

  // The open panel of a resource, or nullptr.
  ui::StyledPanel* panel(const QString& key) const;

  static QColor tone_color(present::TooltipTone tone);

 private:
  struct Sizes {
    int title, body, hint, margin_x, margin_y, border, gap;
    double min_width;
  };
  Sizes sizes() const;
  QWidget* _get_resource_tooltip_anchor(const QString& key) const;
  ui::StyledPanel* _make_resource_tooltip_panel(const present::TooltipContent& content);
  void _attach_resource_tooltip_panel(ui::StyledPanel* panel);
  void _finalize_resource_tooltip(const QString& key, QPointer<QWidget> anchor);
  void _position_resource_tooltip(ui::StyledPanel* panel, QWidget* anchor);
  double _tooltip_width(ui::StyledPanel* panel) const;
  QPointer<ui::StyledPanel>& ref(const QString& key);

  GameScreen* host_;
  QPointer<ui::StyledPanel> silver_tooltip_panel;
  QPointer<ui::StyledPanel> grain_tooltip_panel;
  QPointer<ui::StyledPanel> bingyong_tooltip_panel;
  QPointer<ui::StyledPanel> liumin_tooltip_panel;
  QPointer<ui::StyledPanel> renkou_tooltip_panel;
};
