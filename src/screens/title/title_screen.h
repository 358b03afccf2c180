#pragma once
// The first screen: logo, tagline, the three main buttons, settings and the
// version over the drawn backdrop, with smoke and sparks of its own. It never
// changes screens: the root answers start_game, load_game and
// dossier_requested. On Android it holds the privacy gate until the player
// agrees. The popups it opens (settings, consent, policy, about) size
// themselves by the size classes worked out here.

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QGradientStops>
#include <QPointer>
#include <QSpacerItem>
#include <QWidget>

#include "ui/style_box.h"

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace ui {
class StyledButton;
class BlockingOverlay;
class TitleAtmosphereLayer;
class TitleScreenDecor;
}  // namespace ui

namespace title {

class TitleParticleEmitter;
class TitleStartButton;
class TitleTextureRect;

class TitleScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MOBILE_CONTENT_STACK_HEIGHT = 590;
  static constexpr int MOBILE_PRIMARY_BUTTON_HEIGHT = 104;
  static constexpr int MOBILE_SECONDARY_BUTTON_HEIGHT = 88;
  static constexpr int MOBILE_TOP_BUTTON_HEIGHT = 82;
  static constexpr int MOBILE_PRIMARY_BUTTON_FONT_SIZE = 50;
  static constexpr int MOBILE_SECONDARY_BUTTON_FONT_SIZE = 43;
  static constexpr int MOBILE_TOP_BUTTON_FONT_SIZE = 38;
  static constexpr int MOBILE_META_FONT_SIZE = 31;
  static constexpr int MOBILE_BODY_FONT_SIZE = 37;
  static constexpr int MOBILE_MODAL_TITLE_FONT_SIZE = 43;
  static constexpr int MOBILE_MODAL_BUTTON_FONT_SIZE = 36;
  static constexpr int MOBILE_MODAL_BUTTON_HEIGHT = 76;
  static constexpr bool TITLE_PARTICLES_ENABLED = true;

  // Stacking levels of the popups, lowest first.
  static constexpr int SETTINGS_POPUP_LEVEL = 100;
  static constexpr int ABOUT_POPUP_LEVEL = 101;
  static constexpr int POLICY_VIEWER_LEVEL = 150;
  static constexpr int CONSENT_POPUP_LEVEL = 200;

  static constexpr const char* LOGO_PATH = ":/assets/ui/title-logo.webp";
  static constexpr const char* BACKDROP_PATH = ":/assets/ui/title/title_home_bg.webp";

  enum class SizeClass { MobileLandscape, Portrait, Desktop };

  explicit TitleScreen(QWidget* parent = nullptr);

  // Starts decoding the logo and the backdrop on worker threads; the root
  // calls it before its slow font set-up so that they are ready for the first
  // frame. Nothing for an image already asked for.
  static void prefetch_images();

  // Runs the start-up once; the first show runs it when nobody has.
  void start_up();
  bool is_started() const { return started_; }

  bool is_privacy_gate_active() const { return _privacy_gate_active; }

  // --- size classes and helpers the popups share -----------------------------
  QSize _get_responsive_window_size() const;
  bool _is_mobile_portrait() const;
  // Native Android or iOS, or portrait orientation.
  bool _is_mobile_portrait_class() const;
  bool _is_landscape_mobile() const;
  SizeClass _size_class() const;
  // Below 1 in a portrait window narrower than the portrait sizes assume.
  double _portrait_fit_scale() const;
  static bool _is_native_mobile();
  static bool _is_primary_press_event(const QEvent* event);
  static ui::StyleBox _make_button_box(const QColor& bg);
  // The faces of the load, dossier and settings buttons and of the popups'
  // buttons: the palette's faces with an edge, since the panels beneath are
  // of nearly the same colour, and a lit face with a bright edge under the
  // pointer, so that a hover shows.
  struct ButtonFaces {
    QColor normal, hover, pressed;
    QColor edge, hover_edge, pressed_edge;
  };
  static ButtonFaces button_faces();
  static void style_framed_button(ui::StyledButton* button, const QColor& caption, const QColor& pressed);
  static ui::StyleBox _make_panel_box(int pad);
  ui::StyledButton* _make_settings_button(const QString& text, bool mobile_portrait, bool is_landscape_mobile) const;
  static QString _landscape_size_button_text(const QString& mode);
  void _sync_native_landscape_size_override();
  void _apply_responsive_layout();
  void _apply_native_mobile_font_scale();
  void _set_privacy_gate_active(bool active);
  QFont serif_bold_font(int pixel_size) const;
  QFont body_font(int pixel_size) const;

  // A palette colour of the run state as a QColor.
  static QColor theme_color(const QString& key);
  // The same as six hex digits, without opacity, for rich text.
  static QString theme_hex(const QString& key);

  // --- popups ------------------------------------------------------------------
  void _show_settings_popup();
  void _show_privacy_consent_popup();
  void _show_privacy_policy_viewer();
  void _show_about_author_popup();
  // Adds a popup above the screen at its level and restacks the open ones.
  void add_popup(ui::BlockingOverlay* popup, int level);
  // The open popups, lowest first.
  QList<ui::BlockingOverlay*> open_popups() const;

  // The start button's gradient stops for its state now.
  QGradientStops start_gradient_stops() const { return start_grad; }

 Q_SIGNALS:
  void start_game();
  void load_game();
  void dossier_requested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_scene();
  void _refresh_version_label();
  void refresh_load_button();
  void _apply_typography();
  void _apply_button_styles();
  void _style_button(ui::StyledButton* button, const QColor& caption, const QColor& normal, const QColor& hover,
                     const QColor& pressed);
  void _setup_start_button_gradient();
  void _update_start_button_gradient();
  void _add_particle_effects();
  void _position_atmosphere_emitters();
  void _apply_desktop_landscape_layout(int w, int h);
  void _apply_mobile_portrait_layout(int w, int h);
  void _on_theme_changed();
  void set_font_size(QWidget* w, int pixel_size);
  void compose_still_picture();
  void build_still_picture();
  QImage compose_lower_picture();
  QImage compose_soft_picture();
  void _on_soft_layers_changed();

  bool _privacy_gate_active = false;
  bool started_ = false;
  bool theme_connected_ = false;
  bool gradient_wired_ = false;
  bool portrait_ = false;
  bool laid_out_ = false;
  QSize laid_out_size_;  // the screen's size at the last layout pass
  QGradientStops start_grad;
  QFont serif_bold_;
  QFont body_;

  // The layers that change a few times a second at most (backdrop, shade,
  // frame, mist, smoke), drawn as one picture; motes and sparks above it.
  // When the mist or the smoke moves, only the part of the picture where
  // their small pictures changed is drawn again.
  QImage still_;
  QImage still_lower_;  // backdrop, shade and frame; made when first needed
  QImage soft_;         // mist and smoke, at their small size
  bool soft_pending_ = false;

  // Scene nodes.
  TitleTextureRect* backdrop_ = nullptr;
  TitleTextureRect* gradient_overlay_ = nullptr;
  QWidget* atmosphere_layer_ = nullptr;
  ui::TitleAtmosphereLayer* mist_ = nullptr;
  ui::TitleScreenDecor* decor_ = nullptr;
  QWidget* center_frame_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QSpacerItem* top_stretch_ = nullptr;
  TitleTextureRect* logo_ = nullptr;
  QWidget* tagline_margin_ = nullptr;
  QLabel* tagline_ = nullptr;
  QLabel* content_notice_ = nullptr;
  QWidget* button_spacer_ = nullptr;
  TitleStartButton* start_button_ = nullptr;
  ui::StyledButton* load_button_ = nullptr;
  ui::StyledButton* dossier_button_ = nullptr;
  QWidget* top_right_menu_ = nullptr;
  ui::StyledButton* settings_button_ = nullptr;
  QLabel* version_label_ = nullptr;
  TitleTextureRect* start_button_bg = nullptr;
  QPointer<TitleParticleEmitter> smoke;
  QPointer<TitleParticleEmitter> sparks;
};

}  // namespace title
