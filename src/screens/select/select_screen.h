#pragma once
// The origin select screen: the list of origins, the preview of the one
// selected (stats of the chosen stage with the talisman bonus, fixed traits,
// carried items) and the start button. It changes no run state: start sends
// character_selected and the root goes on to the timeline screen.

#include <QCborMap>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "screens/select/select_scene.h"

class OriginEntry;
class TraitChip;
class TraitDescriptionCard;

class SelectScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MOBILE_ORIGIN_COLUMNS = 2;
  static constexpr int MOBILE_ORIGIN_ROW_HEIGHT = 150;
  static constexpr int MOBILE_ORIGIN_ROW_GAP = 8;
  static constexpr int MOBILE_NAV_MIN_HEIGHT = 420;
  static constexpr int MOBILE_NAV_FIXED_OVERHEAD = 300;
  static constexpr int MOBILE_PAGE_MARGIN = 32;
  static constexpr int DESKTOP_LEFT_NAV_WIDTH = 292;
  static constexpr int DESKTOP_DETAIL_MIN_WIDTH = 760;
  static constexpr int DESKTOP_STATS_MIN_WIDTH = 360;
  static constexpr int DESKTOP_TRAITS_MIN_WIDTH = 330;
  static constexpr int MOBILE_DETAIL_MIN_HEIGHT = 680;
  static constexpr double MOBILE_TRAIT_POPUP_WIDTH_RATIO = 0.62;
  static constexpr int MOBILE_TRAIT_POPUP_MIN_WIDTH = 520;
  static constexpr int MOBILE_TRAIT_POPUP_MAX_WIDTH = 680;
  static constexpr int MOBILE_TRAIT_POPUP_SCREEN_MARGIN = 28;
  static constexpr int MOBILE_TRAIT_POPUP_FONT_SIZE = 38;
  static constexpr int MOBILE_TRAIT_POPUP_LINE_SPACING = 14;
  static constexpr int TRAIT_POPUP_ASSUMED_HEIGHT = 160;
  static constexpr const char* SUPPRESS_META = "scroll_touch_drag_suppress_until_ms";

  explicit SelectScreen(QWidget* parent = nullptr);

  // --- state ------------------------------------------------------------
  QString current_char_id;
  // childhood or adulthood; read by the root when character_selected arrives.
  QString hanmen_selected_stage = QStringLiteral("childhood");
  QStringList selected_trait_ids;  // no way to choose any: always empty
  QMap<QString, OriginEntry*> origin_entries;
  bool trait_popup_opened_by_hover = false;

  // --- layout rules -------------------------------------------------------
  QSize _get_responsive_window_size() const;
  bool _is_mobile_portrait() const;
  // Below 1 in an upright window narrower than the portrait sizes assume.
  double _portrait_fit_scale() const;
  int _mobile_font_size(int desktop, int portrait) const;
  // Portrait list of n origins: rows of two, 150 tall, 8 apart.
  static int origin_list_height(int origin_count);
  static int nav_min_height(int origin_count);
  static double _get_mobile_trait_popup_width(double viewport_width);
  // Where a portrait popup of width w opens for a chip, in screen coordinates.
  static QPointF _get_trait_popup_anchor_rect(const QRectF& chip, double w, double viewport_width,
                                              double viewport_height);

  // --- operations -------------------------------------------------------
  void _select_origin(const QString& id);
  void _update_header();
  void _update_preview();
  void _apply_responsive_layout();
  void _on_theme_changed();
  void _on_trait_hovered(TraitChip* chip);
  void _on_trait_unhovered(TraitChip* chip);
  void _on_trait_clicked(TraitChip* chip);
  void _on_start_pressed();
  // The talisman count the preview was last built with.
  int talisman_count() const { return talismans_; }

  const SelectScene& scene() const { return scene_; }
  TraitDescriptionCard* popup() const { return popup_; }
  TraitDescriptionCard* hover_card() const { return hover_card_; }
  QList<TraitChip*> fixed_trait_chips() const;
  QList<TraitChip*> carried_chips() const;

 Q_SIGNALS:
  void character_selected(const QString& char_id, const QStringList& selected_traits);
  void back_requested();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Sizes;
  static const Sizes& sizes(bool portrait);

  void _apply_page_style();
  void _apply_tooltip_style();
  void _build_origins();
  void _build_trait_popup();
  void _rebuild_stats(const QCborMap& base, const QCborMap& shown);
  void _rebuild_fixed_traits(const QCborMap& record);
  void _rebuild_carried_items(const QCborMap& record);
  void _refresh_points_and_button();
  void _apply_trait_popup_label_layout(TraitDescriptionCard* card, const QString& text);
  void _show_trait_popup(TraitChip* chip, bool by_hover);
  void _place_action_layer();
  void _fit_action_buttons(int room);
  void _apply_portrait_fit(QWidget* root);
  void _apply_native_mobile_font_scale();
  void _fit_detail_to_window();
  TraitChip* _add_chip(QWidget* flow, const QString& caption, const QString& desc, bool gold, const char* name);
  bool _press_suppressed() const;
  QRectF _chip_rect(const QWidget* chip) const;

  SelectScene scene_;
  QStringList origin_order_;
  TraitDescriptionCard* popup_ = nullptr;
  TraitDescriptionCard* hover_card_ = nullptr;
  QPointer<TraitChip> popup_chip_;
  int talismans_ = 0;
  QRect fade_band_;
  // What the shown preview was built for.
  bool preview_portrait_ = false;
  double preview_fit_ = 1.0;
};
