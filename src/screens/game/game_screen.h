#pragma once
// The game screen: the one object other code talks to. Main listens to its
// three signals and calls its three entry points; the hosted controllers and
// overlays call the members below by name. Each member hands over to the part
// that owns the work; the screen itself holds no rule and arranges nothing.
//
// Where the work lives:
//   scene/      GameScene: every node, built once; scene_nodes: node kinds
//   views/      one widget class per region (top bar, panes, overview, event ...)
//   overlays/   settings menu, map, dice, palace examination, items
//   layout/     the responsive pass and the phone reading mode
//   present/    QtCore-only view structs and the text placeholders
// and the facade itself, split by area:
//   game_screen.cpp             construction, entry points, signals
//   game_screen_host.cpp        what the controllers call back: press tests,
//                               layout queries, fonts, colours
//   game_screen_startup.cpp     the wiring made once, the settings menu's
//                               buttons, the per-frame polling, the turn and
//                               date labels
//   game_screen_event.cpp       the story event and the steps of the turn
//   game_screen_choices.cpp     the choice cards, a choice press, the result
//                               panel, the relocation scene, the next step
//   game_screen_toasts.cpp      the title cards and the two toasts
//   game_screen_governance.cpp  the month overview
//   game_screen_panels.cpp      the coalesced refresh of the views
//   game_screen_panes.cpp       the left panes: stats, attitudes, tags, archive
//   game_screen_items.cpp       the carried items, their overlay, the realm map
//   game_screen_reading.cpp     the phone reading phases, the drag forwarding,
//                               the backdrop's masks and the help popover

#include <QCborMap>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "screens/game/game_screen_constants.h"
#include "screens/game/layout/reading_mode.h"
#include "screens/game/layout/touch_drag.h"
#include "screens/game/layout/responsive_layout.h"
#include "screens/game/overlays/dice_overlay.h"
#include "screens/game/overlays/items_overlay.h"
#include "screens/game/overlays/overlay_host.h"
#include "screens/game/scene/game_scene.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/style_box.h"

class ActTransitionOverlay;
class AutosaveSink;
class TurnFlow;
struct TurnStep;
class DianshiController;
class ResourceTooltipController;
class RefreshRequest;
struct DiceCheck;
struct DiceThreshold;
namespace present {
struct ChoiceTitle;
struct DisplayItem;
}

class GameScreen : public QWidget, public GameScreenConstants, public OverlayHost {
  Q_OBJECT
 public:
  explicit GameScreen(QWidget* parent = nullptr);
  ~GameScreen() override;

  // --- entry points (Main) ---------------------------------------------------
  void start_game();
  void resume_from_load();
  void resume_from_back_to_choices();

  // --- the scene -----------------------------------------------------------------
  GameScene& scene() { return scene_; }
  const GameScene& scene() const { return scene_; }
  // The title the centre column shows now: the event's, or the month's in the overview.
  QString shown_title() const;

  // --- hosted controllers ----------------------------------------------------
  DianshiController* _dianshi = nullptr;
  ResourceTooltipController* _tooltips = nullptr;
  using NativeMobileFontScalerRef = ui::NativeMobileFontScaler;

  // --- the turn ------------------------------------------------------------------
  // The turn itself (endings, autosave, event or hand, presses, the next step).
  TurnFlow& flow() { return *flow_; }
  // A press is being resolved: further presses are refused until the next
  // event or hand is shown.
  bool _choice_in_progress() const;
  // The month card whose event is being played; -1 while the overview, or a
  // story event outside governance, is on screen.
  int governance_active_card_index() const;

  QString mobile_event_phase = QStringLiteral("reading");  // reading, choice, result
  QString current_left_tab = QStringLiteral("jushi");      // jushi, dangan, daoju

  // --- state of the parts, by owner -------------------------------------------
  LayoutPassState layout_state;
  ReadingModeState reading;
  TouchDragState touch_drag;
  DiceOverlayState dice;
  ItemsOverlayState items_overlay;

  // Fonts set when the screen is made (named like constants, held as members).
  QFont DIANSHI_SYMBOL_FONT;
  QFont MOBILE_EVENT_TITLE_BOLD_FONT;

  // --- shared helpers ------------------------------------------------------------
  // The theme's border colour at alpha 0.24: the result cards' border.
  QColor _result_card_border_color() const;
  // A touch press, or a press (or the second press of a double click) of the
  // left mouse button. Releases, other buttons, motion, drags and keys are not.
  static bool _is_primary_press_event(const QEvent* event);
  // Where a primary press happened, in the window's coordinates; nothing for
  // any other event.
  static std::optional<QPointF> _get_primary_press_position(const QEvent* event);
  // The body font on the scene's content labels and buttons, the bold serif
  // on the result heading; each keeps its own size.
  void _apply_serif_fonts_to_all_labels_and_buttons();

  // --- layout queries (asked afresh at every call, answered by ui::LayoutMode) ---
  QSizeF _get_responsive_window_size() const;
  bool _is_mobile_portrait() const;
  bool _is_native_mobile_landscape() const;
  bool _is_native_tablet_landscape() const;
  QMargins _get_native_safe_area_insets() const;
  int _mobile_font_size(int desktop_size, int mobile_size) const;
  int _responsive_border_width() const;
  static void _apply_style_border_width(ui::StyleBox& style, int width);
  double _get_mobile_governance_content_width() const;
  QSizeF _get_month_card_size() const;
  // The size a card of the hand is built at: the card of the fitted width
  // on a narrow portrait window (drawn smaller by the fit), else the above.
  QSize _hand_card_size() const;
  static double _get_mobile_game_modal_width(double viewport_width);
  static ui::StyleBox _make_dianshi_panel_style(bool mobile_portrait);
  static DiceThreshold _calc_dice_threshold(int gap);
  static void _set_autowrap_labels_width_recursive(QWidget* node, double target_width);
  // Silver, grain, soldiers, population, refugees.
  QList<QLabel*> _get_top_resource_labels() const;

  // --- the story step -----------------------------------------------------------
  // The gate through which everything is shown: the overview in governance
  // with no card open, else the current event; endings and the autosave first.
  void _show_current_event();
  // Draws the event the turn shows now again (layout and theme redraws).
  void _render_event_inner();
  // A press on a choice card (is_risky: a risky card or its dice offer).
  // Refused while a press is being resolved and just after a drag of the
  // event view; an accepted one turns every choice button off.
  void _on_choice_selected(int index, bool is_risky = false);
  // The dice overlay or the palace examination hands back a played choice:
  // a roll with whether it won and the missed keys, an examination with its
  // placing in the choice's setKejuStatus.
  void _resolve_choice_internal(int index, const QCborMap& choice, bool is_risky, bool dice_won,
                                const QStringList& failed_keys);
  void _on_next_pressed();
  // The event's stagger, the two spacers and the focus panel's look.
  void _play_event_content_enter_animation();
  void _update_choice_top_spacer();
  void _update_dialogue_narrative_spacing();
  void _apply_focus_panel_style();

  // --- labels that follow the turn ------------------------------------------------
  QString _get_topbar_turn_label();
  void _sync_topbar_turn_label();
  void _sync_event_date_label_visibility();
  // Phone portrait, the reading phase, an event on screen.
  bool _is_mobile_event_reading_active() const;

  // --- the phone reading phases (game_screen_reading.cpp) --------------------------
  // Builds the reading card around the narrative and the excerpt after it, once.
  void _ensure_mobile_continue_button();
  // Shows what the phase, the layout and the turn ask for in the centre column.
  void _apply_mobile_event_phase_visibility();
  // The top bar, tabs and side sections hidden while reading on a phone.
  void _apply_mobile_immersive_event_reading(bool reading_on);
  void _schedule_mobile_reading_layout_sync();
  // Nothing of the last event stays before a relocation; the next one opens in reading.
  void _prepare_act_transition_surface();
  // The window-level routes: a press on the reading column, a press on the excerpt.
  bool _is_fullscreen_mobile_reading_tap(const QEvent* event) const;
  void _try_continue_from_mobile_reading_tap(bool from_narrative_area = false);
  bool _is_mobile_choice_narrative_tap(const QEvent* event) const;
  void _return_to_mobile_event_reading();
  void _finish_return_to_mobile_event_reading();
  void _advance_mobile_event_to_choice();
  // The phase set by the turn: "reading" with each event, "result" with its result.
  void _set_mobile_event_phase(const QString& phase);
  bool _handle_mobile_reading_tap_event(QEvent* event);
  bool _on_mobile_reading_card_gui_input(QEvent* event);
  bool _on_mobile_event_reading_area_gui_input(QEvent* event);
  bool _on_narrative_text_touch_drag(QEvent* event);
  bool _on_mobile_choice_narrative_gui_input(QEvent* event);
  void _on_mobile_event_continue_pressed();
  void _on_mobile_narrative_scroll_value_changed(double value);
  void _update_mobile_continue_button_reveal();
  void _on_mobile_narrative_label_resized();
  void _run_mobile_reading_layout_resync();
  void _suppress_mobile_event_reading_continue();
  bool _should_suppress_mobile_event_reading_continue() const;
  // position in the window's coordinates.
  bool _is_mobile_narrative_touch_position(const QPointF& position) const;
  bool _mobile_narrative_has_scrollbar() const;
  bool _is_mobile_narrative_scrolled_to_bottom() const;
  double _get_mobile_narrative_max_scroll() const;
  void _sync_mobile_reading_card_height();
  double _sync_mobile_narrative_scroll_height(double max_scroll_height = -1.0);
  double _get_mobile_narrative_content_height() const;
  void _sync_mobile_immersive_reading_vertical_center();
  double _mobile_reading_available_height() const;
  static ui::StyleBox _make_mobile_continue_button_style(bool hovered);
  static ui::StyleBox _make_mobile_reading_card_style(bool mobile, bool active);
  void _draw_mobile_reading_card_border(QPainter& painter, const QRect& rect);

  // --- touch drags (game_screen_reading.cpp) -------------------------------------
  // Each scrolls its column by a finger drag and opens its press window; true
  // when the drag was used.
  bool _on_event_scroll_touch_drag(QEvent* event);
  bool _on_governance_scroll_touch_drag(QEvent* event);
  bool _on_items_scroll_touch_drag(QEvent* event);
  bool _on_jushi_scroll_touch_drag(QEvent* event);
  bool _on_mobile_info_scroll_touch_drag(QEvent* event);
  // The empty centre area: the narrative while reading, else the overview or the event.
  bool _on_background_touch_drag(QEvent* event);
  void _connect_scroll_drag_forwarders_recursive(QWidget* node, TouchDragForwarder* handler);
  void _connect_item_scroll_drag_forwarders();
  void _connect_jushi_scroll_drag_forwarders();
  // Nothing in a phone column asks for more width than the column has.
  void _apply_mobile_event_width_constraints();
  void _apply_mobile_governance_width_constraints();

  // --- the backdrop and the help popover (game_screen_reading.cpp) ---------------
  void _apply_game_background_mask();
  bool _is_mobile_governance_overview_active() const;
  void _apply_mobile_governance_background_mask();
  void _apply_mobile_event_reading_mask();
  void _apply_mobile_event_background_alpha();
  // Opens the popover beside target_btn (visible one frame later); one at a time.
  void _show_help_overlay(QWidget* target_btn, const QString& title_text, const QString& desc_text);
  void _close_help_overlays();

  // --- title cards and toasts (screen-level, above everything) -------------------
  void _show_stage_transition(const QString& title, const QString& sub, std::function<void()> callback);
  void _show_rank_up_toast(const QString& rank_name);
  void _show_keju_toast(const QString& keju_name);
  void _center_transient_toast(QWidget* toast);

  // --- the settings menu and the window ----------------------------------------------
  void _on_landscape_size_mode_pressed();
  void _sync_landscape_size_button_text();
  void _sync_native_landscape_size_override();
  void _apply_native_mobile_font_scale();
  bool _is_fullscreen_active() const;
  void _refresh_fullscreen_button();
  void _on_fullscreen_toggle();
  void _refresh_music_button();
  void _on_music_toggle();
  void _on_save_pressed();
  void _on_load_pressed();
  void _on_restart_pressed();
  void _show_about_author_popup();
  // The menu, the about popup, a dice or examination overlay, or the save
  // modal is open: the screen's input routing stands aside.
  bool _is_blocking_modal_open() const;
  // Inner margins, gap and button sizes of the menu for the layout mode.
  void _update_settings_popup_layout(bool mobile_portrait);
  // The menu's buttons every arrangement shows (fullscreen where offered).
  void _show_menu_buttons();

  // --- compact layouts, font floors, the pixel snap, the top bar ---------------------
  // (game_screen_compact.cpp; the work itself in layout/compact_layout,
  // layout/font_floors and layout/top_bar_layout)
  // A portrait window narrower than the portrait sizes want: the pages drawn
  // scaled down to its width (after the floors, undone by the next step).
  void _apply_mobile_portrait_fit();
  void _apply_native_tablet_landscape_desktop_layout();
  void _apply_native_mobile_landscape_compact_layout();
  double _get_native_mobile_landscape_center_min_width() const;
  void _apply_native_mobile_landscape_compact_top_bar();
  void _apply_native_mobile_landscape_compact_governance_bar();
  static void _apply_font_floor_recursive(QWidget* node, int min_font_size);
  static void _apply_font_size_recursive(QWidget* node, int font_size);
  void _apply_side_pane_font_size(int font_size);
  void _apply_side_pane_font_floor(int min_font_size);
  void _apply_mobile_detail_tab_typography();
  void _set_mobile_detail_titles_left_aligned(bool is_left_aligned);
  // The portrait floors of every panel refresh: the two stat sections and
  // the three panes, then the detail pages.
  void _apply_mobile_panel_font_floors();
  void _sync_stylebox_border_width(QWidget* control, const QString& style_name, int width);
  void _sync_existing_border_widths();
  void _queue_mobile_pixel_snap();
  void _apply_mobile_pixel_snap_deferred();
  static void _snap_control_tree_to_pixels(QWidget* node);
  static void _snap_control_rect_to_pixels(QWidget* control);
  void _sync_mobile_tab_labels();
  void _configure_mobile_bottom_tab_content(ui::StyledButton* button, const QString& label_text,
                                            const QString& icon_path, const QString& icon_key);
  static QImage _make_mobile_bottom_tab_texture(const QString& icon_path, const QString& icon_key);
  // Two rows in phone portrait, one row elsewhere (layout/top_bar_layout.h).
  void _apply_mobile_top_bar_spacing();
  void _apply_desktop_top_bar_spacing();
  static ui::StyleBox _make_mobile_top_bar_gradient();

  // --- the responsive pass (game_screen_layout.cpp and layout/) -----------------
  // The only code that moves the screen's nodes between parents. A pass runs
  // at once; a request coalesces into one pass two frames after the frame.
  void _apply_responsive_layout();
  void _queue_responsive_layout();
  void _apply_responsive_layout_after_resize();
  // After a flip between portrait and landscape: the overview again without
  // the deal, or the event again unless a result is shown.
  void _refresh_content_for_responsive_change();
  // "jushi", "dangan" or "daoju".
  void _switch_left_tab(const QString& tab_id);
  void _apply_mobile_portrait_layout();
  void _apply_desktop_landscape_layout();
  void _move_side_panes_to(QWidget* target);
  void _apply_mobile_spacing();
  void _apply_desktop_spacing();
  // Portrait: the main page on 局势, a full-height detail page on the others.
  void _apply_mobile_tab_page_mode();
  void _apply_mobile_detail_gradient_bg(bool show);
  // The gap above the next button (portrait only).
  QWidget* _mobile_next_button_spacer(bool create);
  // The desktop centre column's width: 1000, or what the window leaves
  // beside the left panel when that is less.
  double _desktop_center_min_width() const;
  // What the centre column leaves its content inside its margins (unbounded
  // while the column has no fixed width).
  int _desktop_center_content_width() const;

  // --- side panes and the reading area (layout/side_panes.cpp) -------------------
  void _apply_mobile_jushi_stats_layout();
  void _apply_mobile_dangan_stats_layout();
  void _apply_desktop_jushi_stats_layout();
  void _apply_dangan_card_padding(bool mobile_portrait);
  QWidget* _get_mobile_jushi_stats_parent() const;
  void _remove_mobile_jushi_stats_margin_from(QWidget* parent, QWidget* keep_parent);
  void _set_side_pane_title_row_layout(bool mobile_portrait);
  void _set_jushi_separators_visible(bool is_visible);
  void _apply_mobile_reading_label_layout();
  void _apply_desktop_reading_label_layout();
  void _apply_mobile_dialogue_narrative_spacing(bool enabled);
  void _apply_mobile_focus_outer_spacing(bool enabled);
  // MobileJushiStatsRow: made by the first phone arrangement, kept for the screen's life.
  scene::HBox* mobile_jushi_stats_row() const { return layout_state.mobile_jushi_stats_row; }


  // --- the theme's look (layout/theme_restyle.h) ---------------------------------
  // Restyles the shell, top bar, menu, event and result areas and pane titles;
  // running it again changes nothing.
  void _apply_dynamic_theme();
  void _apply_tab_style(ui::StyledButton* button, bool active);
  void _apply_mobile_tab_style(ui::StyledButton* button, bool active, int position = 0);
  ui::StyleBox _make_tab_style(bool active, bool pressed = false);
  // The active tab's image for the current theme, drawn once per theme name.
  QImage _make_tab_active_texture();
  static QColor _blend_color_over(const QColor& top, const QColor& bottom);
  ui::StyleBox _make_mobile_tab_style(bool active, bool hovered = false, bool pressed = false,
                                      int position = 0) const;
  static ui::StyleBox _topbar_button_style(bool hovered);
  ui::StyleBox _settings_button_style(bool hovered) const;
  static ui::StyleBox _topbar_rank_style(bool hovered);
  // The theme hook: restyle, tabs, scroll bars, the centre content, the panels.
  void _on_theme_changed(const QString& new_theme);
  // The per-frame work: the web build's window and fullscreen polls.
  void _process_frame(double delta_seconds);

  // --- the dice check and the palace examination ------------------------------
  // Opens the dice check of the choice at index (nothing while one is open);
  // its commit comes back through _resolve_choice_internal.
  void _show_dice_overlay(int index, const QCborMap& ch, bool allow_reroll = true);
  // What the overlays take from their host (overlays/overlay_host.h).
  GameState& host_state() override;
  QWidget* host_node() override { return this; }
  bool host_mobile_portrait() const override { return _is_mobile_portrait(); }
  bool host_native_phone_landscape() const override { return _is_native_mobile_landscape(); }
  bool host_native_tablet_landscape() const override { return _is_native_tablet_landscape(); }
  bool host_is_primary_press(const QEvent* event) const override { return _is_primary_press_event(event); }
  QFont host_symbol_font() const override { return DIANSHI_SYMBOL_FONT; }
  DiceOverlayState& host_dice_state() override { return dice; }
  void host_resolve_choice(int index, const QCborMap& choice, bool is_risky, bool dice_won,
                           const QStringList& failed_keys) override {
    _resolve_choice_internal(index, choice, is_risky, dice_won, failed_keys);
  }
  void host_resolve_dianshi_placing(int index, const QCborMap& choice, const QString& final_rank) override;

  // --- choices, the result and the relocation (game_screen_choices.cpp) --------
  void _disable_all_choice_buttons();
  void _clear_dynamic_chosen_choice();
  void _apply_chosen_choice_text_layout();
  // The chosen choice and the settlement share one card style and inner margin.
  void _set_result_card_margin(int margin);
  void _play_result_enter_animation(const QCborMap& effects);
  // Brings the next button into view, a gap kept below it.
  void _scroll_event_to_result_button();
  // Never more than the gap of blank space below the next button (each frame).
  void _clamp_event_result_scroll_bottom();
  // The relocation the month advance left, once.
  QCborMap _consume_pending_act_transition();
  void _show_act_transition_narrative(const QCborMap& pending, std::function<void()> callback);
  ActTransitionOverlay* act_transition_overlay() const { return act_transition_; }
  static QStringList _split_nonempty_paragraphs(const QString& text);
  static QString _format_choice_title(const QString& raw_title);
  static present::ChoiceTitle _split_choice_title(const QString& raw_title);

  // --- the requirement rules, as the overlays reach them -------------------------
  bool _evaluate_require_fn(const QString& expr) const;
  DiceCheck _parse_dice_eligibility(const QCborMap& choice) const;
  qint64 _get_stat_or_resource_value(const QString& key) const;
  static QString _get_stat_label(const QString& key);
  bool _current_event_disables_choice_dice();
  static QString _build_hidden_hint(const QCborMap& choice, const QCborMap& req);
  QString _build_satisfied_hints(const QCborMap& choice, const QCborMap& req) const;

  // --- the governance step ------------------------------------------------------
  // The month overview: a pending relocation first, the endings and the
  // autosave (the turn's), then the city block, the points and the hand.
  void _show_governance_overview(bool play_deal_animation = true);
  // Refused right after a drag, on a locked or animating card, and while
  // another card's press animation runs; else the card turns and is played.
  void _on_month_card_pressed(int index);
  // Plays a card of the hand: a one-choice action card at once with its
  // effects toast, any other in the event view.
  void _execute_month_card(int card_index);
  void _show_effects_toast(const QCborMap& effects);
  void _place_city_stats_bar_for_event();
  void _place_city_stats_bar_for_overview();
  void _refresh_city_stats_bar();
  QString _build_governance_merit_help_text() const;
  // The paper grain over the top bar (0.22) and the left panel (0.3).
  void _apply_shell_grain_layers();

  // --- carried items and the map (game_screen_items.cpp) ----------------------------
  // Private silver, the talisman, then what the run collected.
  QList<present::DisplayItem> _build_display_items() const;
  // The expand button beside the items title: hidden in phone portrait.
  void _update_items_expand_button();
  // Not in phone portrait; an open one is closed first.
  void _show_items_overlay();
  void _close_items_overlay();
  // The locator opens the map over the screen with its markers refreshed.
  void _on_locate_city_pressed();
  void _close_ming_map_overlay();
  // The markers, while the map is shown.
  void _refresh_ming_map_overlay();

  // --- panels -------------------------------------------------------------------
  // Asks for one refresh at the end of the frame (state_changed lands here).
  void _refresh_panels();
  // Refreshes run so far (one per frame at most).
  int refresh_count() const;

  // --- the top bar and the change feedback ----------------------------------------
  // The colour of a change that is bad for the player.
  static QColor negative_delta_color();
  // The phone portrait bar's height: with or without the resource row, plus
  // the top safe-area inset. The refresh and the layout pass both ask here.
  double _mobile_top_bar_height(bool resources_visible) const;
  bool _should_show_top_resources() const;
  void _configure_top_status_bar_content();
  bool _is_top_resource_label(const QWidget* control) const;
  // A floating difference, a pulse and a count-up from the old value, one
  // frame from now; expected_new_value guards the count-up of a rounded figure.
  void _animate_control_value_change(QWidget* control, qint64 diff, std::optional<qint64> expected_new_value = {});
  void _spawn_floating_change_label(QWidget* target, qint64 diff);
  static QLabel* _find_numeric_label(QWidget* node);
  // The values last shown, so a refresh can animate the difference.
  QHash<QString, qint64> _prev_attitudes_cache;
  // The city block's title, levels and last month's notices.
  void _populate_city_stats();
  void _refresh_month_warning();

 Q_SIGNALS:
  void game_ended(const QCborMap& ending);
  void show_rank_tree_requested();
  void restart_requested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _wire();
  void _start_up();
  void _build_left_panel_separators();
  // The toasts a resolved choice earns: a promotion, a new examination title.
  void _show_result_toasts(int rank_before, const QString& keju_before);
  void _reset_transient_overlays_for_game_entry();
  void _hide_settings_popup();
  void _show_settings_popup();
  void _refresh_views();
  void _set_topbar_turn_text(const QString& text);
  void _on_resource_pressed(const QString& key);
  void _trigger_animations_after_frame(QWidget* control, qint64 diff, std::optional<qint64> expected);
  QWidget* _floating_change_layer();
  // The screen's input handler: on the window, ahead of every control.
  void _ensure_input_handler();
  bool _handle_screen_press(QEvent* event);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The situation and archive panes from the run state.
  void _refresh_left_panes();
  void _refresh_items_pane();
  void _wire_map_and_items();
  // The items overlay and any hint or detail card (a run leaving, the screen going).
  void _close_item_layers();
  void _show_event_view(bool event_view);
  // Shows what the turn asks for next, following steps that need no player.
  void _show_step(TurnStep step);
  void _show_event_step(const TurnStep& step);
  void _draw_event(const TurnStep& step);
  void _build_choices(const TurnStep& step);
  void _draw_hand(const TurnStep& step);
  void _draw_result(const TurnStep& step);
  void _draw_toast(const TurnStep& step);
  void _note_month_closed(const TurnStep& step);
  void _show_merit_help(QWidget* anchor);
  // The start-up steps of the reading phases, the forwarders, the masks and the help rows.
  void _start_up_reading_and_drags();
  // What the layout pass asks of the reading phases: after a flip between
  // portrait and the other layouts the event is drawn again (it reads from
  // the start) or, with a result on screen, the phases are shown again;
  // within portrait the reading chrome is applied again while reading.
  void _build_help_rows();

  GameScene scene_;
  RefreshRequest* refresh_ = nullptr;
  QPointer<QWindow> input_window_;
  std::unique_ptr<AutosaveSink> autosave_;
  std::unique_ptr<TurnFlow> flow_;
  // The next hand drawn is dealt with its animation (when it is new).
  bool next_hand_deal_ = true;
  // Why the month before closed with points left; shown above the next hand.
  QString month_stall_notice_;
  ActTransitionOverlay* act_transition_ = nullptr;
};
