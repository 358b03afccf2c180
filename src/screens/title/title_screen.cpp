/*
 * Builds the title screen from stacked layers, a column of logo, text and buttons, and corner
 * widgets, and lays them out for landscape or portrait. The constructor creates the widgets; the
 * first show runs start_up, which connects the buttons, sets faces and colours, creates the
 * particle fields and runs the first layout. Later resizes lay out again and theme changes
 * restyle. Painting copies one cached picture of the still layers, in which a change of mist or
 * smoke mends just the tiles that differ. Popups are direct children ordered by a level and
 * measured again after the screen's fonts are scaled.
 */
#include "screens/title/title_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/platform.h"
#include "screens/title/about_popup.h"
#include "screens/title/links_config.h"
#include "screens/title/privacy_consent_popup.h"
#include "screens/title/privacy_policy_viewer.h"
#include "screens/title/title_particle_emitter.h"
#include "screens/title/title_popup.h"
#include "screens/title/title_settings_popup.h"
#include "screens/title/title_start_button.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texture_rect.h"
#include "ui/layout_mode.h"
#include "ui/responsive_window.h"
#include "ui/blocking_overlay.h"
#include "ui/cached_label.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/image_cache.h"
#include "ui/meta.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/node_path.h"
#include "ui/partial_redraw.h"
#include "ui/portrait_fit.h"
#include "ui/styled_button.h"
#include "ui/title_atmosphere_layer.h"
#include "ui/title_screen_decor.h"
#include "ui/units.h"

namespace title {

namespace {

// Key of the level that add_popup stores on a popup. open_popups recognises and sorts popups by
// it, so an overlay without the key does not count as open.
const char* kPopupLevel = "title_popup_level";

// Expects lo not to exceed hi. A NaN fails both comparisons and comes back unchanged.
double clampd(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
// Whole pixels, halves away from zero.
int round_px(double v) { return static_cast<int>(std::lround(v)); }

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
QColor with_alpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

// Seeds of the cosmetic generators: the same smoke and sparks on every start,
// and never a draw from the game's own generator.
constexpr unsigned SMOKE_SEED = 4101;
constexpr unsigned SPARKS_SEED = 4102;

// The mist and smoke picture is compared in tiles of this many small pixels
// a side: larger tiles redraw more than changed, smaller ones make more pieces.
constexpr int SOFT_TILE = 8;

}  // namespace

void TitleScreen::prefetch_images() {
  ui::ImageCache::prefetch(QString::fromLatin1(BACKDROP_PATH));
  ui::ImageCache::prefetch(QString::fromLatin1(LOGO_PATH));
}

TitleScreen::TitleScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TitleScreen"));
  // Requested before the scene is built, which gives the decoding the longest head start on the
  // first frame.
  prefetch_images();
  serif_bold_ = ui::FontLoader::serif_bold();
  body_ = ui::FontLoader::body();
  build_scene();
}

// --- the scene -----------------------------------------------------------------

void TitleScreen::build_scene() {
  // Creation order is stacking order, as later siblings lie above earlier ones: backdrop, shade,
  // mist, frame, particles, column, corner widgets.
  backdrop_ = new TitleTextureRect(this);
  backdrop_->setObjectName(QStringLiteral("Backdrop"));
  backdrop_->setAttribute(Qt::WA_TransparentForMouseEvents);
  backdrop_->set_stretch(TitleTextureRect::Stretch::Cover);
  // Only the header is read here; the pixels are decoded meanwhile on a
  // worker thread and wait for the first frame.
  if (!QImageReader(QString::fromLatin1(BACKDROP_PATH)).canRead())
    qWarning("TitleScreen: missing title backdrop at %s", BACKDROP_PATH);
  else
    backdrop_->set_image_file(QString::fromLatin1(BACKDROP_PATH));
  // Scaled anew for a new size after the first frame: the still picture follows.
  connect(backdrop_, &TitleTextureRect::picture_changed, this, [this] {
    // Both pictures contain the old backdrop. A null still_ fails the size test in
    // compose_still_picture, so the next paint builds it anew.
    still_lower_ = QImage();
    still_ = QImage();
    update();
  });

  gradient_overlay_ = new TitleTextureRect(this);
  gradient_overlay_->setObjectName(QStringLiteral("GradientOverlay"));
  gradient_overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);

  mist_ = new ui::TitleAtmosphereLayer(this);
  mist_->setObjectName(QStringLiteral("TitleAtmosphereLayer"));
  decor_ = new ui::TitleScreenDecor(this);
  decor_->setObjectName(QStringLiteral("TitleScreenDecor"));
  // The screen draws the still layers itself, as one picture (paintEvent).
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With the attribute above, Qt erases nothing before a paint, so paintEvent has to cover the
  // pixels it is asked for. The still picture does so, being opaque and as large as the screen.
  backdrop_->set_painted_by_owner(true);
  gradient_overlay_->set_painted_by_owner(true);
  mist_->set_mist_painted_by_owner(true);
  connect(mist_, &ui::TitleAtmosphereLayer::mist_changed, this, &TitleScreen::_on_soft_layers_changed);
  decor_->set_painted_by_owner(true);

  atmosphere_layer_ = new QWidget(this);
  atmosphere_layer_->setObjectName(QStringLiteral("AtmosphereLayer"));

  center_frame_ = new QWidget(this);
  center_frame_->setObjectName(QStringLiteral("CenterFrame"));
  column_ = new QVBoxLayout(center_frame_);
  column_->setContentsMargins(0, 0, 0, 0);
  // Kept as a member because each layout gives it another size policy. The column owns the item
  // once it is added.
  top_stretch_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
  column_->addItem(top_stretch_);

  logo_ = new TitleTextureRect(center_frame_);
  logo_->setObjectName(QStringLiteral("Logo"));
  logo_->set_stretch(TitleTextureRect::Stretch::KeepAspectCentered);
  logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column_->addWidget(logo_);

  tagline_margin_ = new QWidget(center_frame_);
  tagline_margin_->setObjectName(QStringLiteral("TaglineMargin"));
  auto* tagline_box = new QVBoxLayout(tagline_margin_);
  tagline_box->setContentsMargins(0, 0, 0, 0);
  tagline_ = new ui::CachedLabel(QStringLiteral("十年寒窗，一朝金榜；宦海浮沉，国运将倾。"), tagline_margin_);
  tagline_->setObjectName(QStringLiteral("Tagline"));
  tagline_->setTextFormat(Qt::PlainText);
  tagline_->setAlignment(Qt::AlignCenter);
  tagline_->setWordWrap(true);
  tagline_box->addWidget(tagline_);
  // Shown only when the content bundle could not be read (the log names the file).
  content_notice_ = new ui::CachedLabel(QStringLiteral("游戏内容未能读取，暂时无法开始新的仕途。\n存档未受影响，请重新安装游戏后再试。"),
                               tagline_margin_);
  content_notice_->setObjectName(QStringLiteral("ContentNotice"));
  content_notice_->setTextFormat(Qt::PlainText);
  content_notice_->setAlignment(Qt::AlignCenter);
  content_notice_->setWordWrap(true);
  content_notice_->setVisible(false);
  tagline_box->addWidget(content_notice_);
  column_->addWidget(tagline_margin_);

  button_spacer_ = new QWidget(center_frame_);
  button_spacer_->setObjectName(QStringLiteral("ButtonSpacer"));
  button_spacer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column_->addWidget(button_spacer_);

  start_button_ = new TitleStartButton(QStringLiteral("踏入仕途"), center_frame_);
  start_button_->setObjectName(QStringLiteral("StartButton"));
  load_button_ = new ui::StyledButton(QStringLiteral("读取存档"), center_frame_);
  load_button_->setObjectName(QStringLiteral("LoadButton"));
  dossier_button_ = new ui::StyledButton(QStringLiteral("结局图鉴"), center_frame_);
  dossier_button_->setObjectName(QStringLiteral("DossierButton"));
  for (ui::StyledButton* b : {static_cast<ui::StyledButton*>(start_button_), load_button_, dossier_button_})
    column_->addWidget(b, 0, Qt::AlignHCenter);
  // Takes up the height left over below the buttons, so they do not drift apart in a tall column.
  column_->addStretch(1);

  top_right_menu_ = new QWidget(this);
  top_right_menu_->setObjectName(QStringLiteral("TopRightMenu"));
  auto* menu_box = new QHBoxLayout(top_right_menu_);
  menu_box->setContentsMargins(0, 0, 0, 0);
  settings_button_ = new ui::StyledButton(QStringLiteral("设置"), top_right_menu_);
  settings_button_->setObjectName(QStringLiteral("SettingsButton"));
  menu_box->addWidget(settings_button_);

  version_label_ = new ui::CachedLabel(QStringLiteral("版本预览"), this);
  version_label_->setObjectName(QStringLiteral("VersionLabel"));
  version_label_->setTextFormat(Qt::PlainText);
  version_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// --- start-up ----------------------------------------------------------------------

void TitleScreen::start_up() {
  // The connections below must be made once: after a second run one click would emit start_game
  // twice.
  if (started_) return;
  started_ = true;
  // 1. Fonts again: the root may have redirected the font paths since.
  serif_bold_ = ui::FontLoader::serif_bold();
  body_ = ui::FontLoader::body();
  // 2.
  _refresh_version_label();
  content_notice_->setVisible(!GameData::instance().is_loaded());
  // 3.
  connect(start_button_, &QPushButton::clicked, this, [this] { Q_EMIT start_game(); });
  connect(load_button_, &QPushButton::clicked, this, [this] { Q_EMIT load_game(); });
  connect(dossier_button_, &QPushButton::clicked, this, [this] { Q_EMIT dossier_requested(); });
  connect(settings_button_, &QPushButton::clicked, this, [this] { _show_settings_popup(); });
  // 4.
  if (!theme_connected_) {
    // This screen is the context object, so Qt drops the connection to the shared GameState when
    // the screen is destroyed.
    connect(&GameState::instance(), &GameState::theme_changed, this, [this](const QString&) { _on_theme_changed(); });
    theme_connected_ = true;
  }
  // 5.
  load_button_->setVisible(true);
  // Set before the privacy gate is looked at: _set_privacy_gate_active, further down, tests the
  // saves itself and has the last word.
  load_button_->setEnabled(SaveManager::instance().has_any_save());
  // 6. The layout follows every resize (resizeEvent, once started).
  // 7.
  install_allowed_urls(Platform::instance());
  // On Android the four buttons stay disabled until the player has agreed; elsewhere start_up
  // leaves the gate down.
  if (Platform::instance().has_feature(QStringLiteral("android")) && !GameState::instance().is_privacy_agreed())
    _set_privacy_gate_active(true);
  // 8.
  _apply_typography();
  _apply_button_styles();
  // 9.
  if (TITLE_PARTICLES_ENABLED) _add_particle_effects();
  // 10.
  _apply_responsive_layout();
  // Must follow the layout, which writes unscaled sizes.
  _apply_native_mobile_font_scale();
  // 11.
  if (_privacy_gate_active)
    ui::Frames::after_frames(this, 0, [this] {
      // Asked again when the callback runs, since the gate may have been lifted in the meantime.
      if (_privacy_gate_active) _show_privacy_consent_popup();
    });
}

// The first show starts the screen up. Later ones just look at the saves again, so a return to the
// title keeps its layout, styles and particles.
void TitleScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!started_)
    start_up();
  else
    refresh_load_button();
}

void TitleScreen::refresh_load_button() {
  // The load button follows the saves: a run that wrote the autosave makes it
  // pressable when the title comes back.
  load_button_->setEnabled(!_privacy_gate_active && SaveManager::instance().has_any_save());
}

void TitleScreen::_refresh_version_label() {
  const QString version = QCoreApplication::applicationVersion().trimmed();
  // Without an application version the caption from build_scene stays. With version 1.2.0 the
  // label reads "版本预览  1.2.0".
  if (version.isEmpty()) return;
  version_label_->setText(QStringLiteral("版本预览  %1").arg(version));
}

void TitleScreen::_set_privacy_gate_active(bool active) {
  _privacy_gate_active = active;
  start_button_->setEnabled(!active);
  dossier_button_->setEnabled(!active);
  settings_button_->setEnabled(!active);
  // Lifting the gate is not enough for this button, which also needs a save; the other three
  // follow the gate alone.
  load_button_->setEnabled(!active && SaveManager::instance().has_any_save());
}

// --- look ----------------------------------------------------------------------

QColor TitleScreen::theme_color(const QString& key) { return ui::theme_color(key); }

QString TitleScreen::theme_hex(const QString& key) { return theme_color(key).name(QColor::HexRgb); }

// Takes the size before ui::font_px is applied and changes a copy, so the stored face can be used
// for many sizes.
QFont TitleScreen::serif_bold_font(int pixel_size) const {
  QFont f = serif_bold_;
  f.setPixelSize(ui::font_px(pixel_size));
  return f;
}

QFont TitleScreen::body_font(int pixel_size) const {
  QFont f = body_;
  f.setPixelSize(ui::font_px(pixel_size));
  return f;
}

// Changes the size and keeps the face. _apply_typography does the reverse, so a restyle and a
// layout can run in either order without undoing each other.
void TitleScreen::set_font_size(QWidget* w, int pixel_size) {
  QFont f = w->font();
  f.setPixelSize(ui::font_px(pixel_size));
  w->setFont(f);
}

// Runs at start-up and again on a theme change, so it sets everything anew that depends on the
// face or the theme's colours and has to give the same result when repeated.
void TitleScreen::_apply_typography() {
  // Only the header is read here; the pixels are decoded on a worker thread
  // since start-up and taken when the logo is first drawn.
  if (!QImageReader(QString::fromLatin1(LOGO_PATH)).canRead())
    qWarning("TitleScreen: missing logo at %s", LOGO_PATH);
  else
    logo_->set_image_file(QString::fromLatin1(LOGO_PATH));
  // The sizes belong to the layout; the typography only sets the face.
  for (QWidget* w : std::initializer_list<QWidget*>{tagline_, content_notice_, version_label_, start_button_,
                                                    load_button_, dossier_button_, settings_button_}) {
    const int size = w->font().pixelSize();
    QFont f = body_;
    // pixelSize() is -1 for a font given in points; such a widget takes the size of the loaded
    // face. A size that came from set_font_size has already been through ui::font_px and is set
    // back as it is, or it would be converted twice.
    if (size > 0) f.setPixelSize(size);
    w->setFont(f);
    w->setFocusPolicy(Qt::NoFocus);
  }
  version_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The palette is copied, changed in one role and set back, so the other roles keep their
  // colours.
  QPalette tp = tagline_->palette();
  tp.setColor(QPalette::WindowText, theme_color(QStringLiteral("text_desc")));
  tagline_->setPalette(tp);
  QPalette np = content_notice_->palette();
  np.setColor(QPalette::WindowText, rgba(0.94, 0.58, 0.46, 1.0));
  content_notice_->setPalette(np);
  QPalette vp = version_label_->palette();
  vp.setColor(QPalette::WindowText, with_alpha(theme_color(QStringLiteral("text_sub")), 0.7));
  version_label_->setPalette(vp);
  // The shade: a little more transparent at the top than at the bottom.
  gradient_overlay_->set_gradient({{0.0, rgba(0.035, 0.028, 0.02, 0.34)}, {1.0, rgba(0.035, 0.028, 0.02, 0.62)}},
                                  Qt::Vertical);
  // The shade is painted into both pictures, so they would go on showing the old gradient.
  still_lower_ = QImage();
  still_ = QImage();
  update();
}

// The shadow's alpha follows that of the face: a face at 0.42 gets 0.28 × 0.42, about 0.12, and
// the start button's transparent faces get 0.
ui::StyleBox TitleScreen::_make_button_box(const QColor& bg) {
  ui::StyleBox b = ui::StyleBox::flat(bg).with_radius(4).with_content(ui::px(16), ui::px(6), ui::px(16), ui::px(6));
  // A transparent face casts no shadow.
  b.with_shadow(rgba(0, 0, 0, 0.28 * bg.alphaF()), 2, QPointF(0, 1));
  return b;
}

// Uses pad as given, while the button box passes its paddings through ui::px.
// TitlePopup::make_titled_panel gives its column the same pad.
ui::StyleBox TitleScreen::_make_panel_box(int pad) {
  ui::StyleBox b = ui::StyleBox::flat(theme_color(QStringLiteral("bg_popup")))
                       .with_border(1, rgba(0.5, 0.5, 0.5, 0.45))
                       .with_radius(6)
                       .with_content(pad, pad, pad, pad);
  b.with_shadow(rgba(0, 0, 0, 0.55), 10, QPointF(0, 4));
  return b;
}

// The borderless style. The three live states share one caption colour; a disabled caption keeps
// 0.38 of its alpha, so one at 0.5 drops to 0.19.
void TitleScreen::_style_button(ui::StyledButton* button, const QColor& caption, const QColor& normal,
                                const QColor& hover, const QColor& pressed) {
  using S = ui::StyledButton::State;
  for (S s : {S::Normal, S::Hover, S::Pressed}) button->set_text_color(s, caption);
  button->set_text_color(S::Disabled, with_alpha(caption, caption.alphaF() * 0.38));
  button->set_box(S::Normal, _make_button_box(normal));
  button->set_box(S::Hover, _make_button_box(hover));
  button->set_box(S::Pressed, _make_button_box(pressed));
  button->set_box(S::Disabled, _make_button_box(with_alpha(theme_color(QStringLiteral("bg_panel_weak")), 0.42)));
  button->setFocusPolicy(Qt::NoFocus);
}

// Reads the theme on each call instead of storing the colours, so a restyle after a theme change
// picks up the new ones. The hover fill is the one fixed colour here.
TitleScreen::ButtonFaces TitleScreen::button_faces() {
  ButtonFaces f;
  f.normal = theme_color(QStringLiteral("bg_panel_weak"));
  f.edge = theme_color(QStringLiteral("border_strong"));
  f.hover = rgba(0.22, 0.16, 0.095, 0.94);
  f.hover_edge = theme_color(QStringLiteral("border_stronger"));
  f.pressed = theme_color(QStringLiteral("choice_press"));
  f.pressed_edge = theme_color(QStringLiteral("border_active"));
  return f;
}

// The pressed fill is a parameter because the settings button has a brown of its own there; the
// edge of the pressed face still comes from the theme.
void TitleScreen::style_framed_button(ui::StyledButton* button, const QColor& caption, const QColor& pressed) {
  using S = ui::StyledButton::State;
  const ButtonFaces f = button_faces();
  auto face = [](const QColor& fill, const QColor& edge) {
    ui::StyleBox b = _make_button_box(fill);
    b.with_border(1, edge);
    return b;
  };
  for (S s : {S::Normal, S::Hover, S::Pressed}) button->set_text_color(s, caption);
  button->set_text_color(S::Disabled, with_alpha(caption, caption.alphaF() * 0.38));
  button->set_box(S::Normal, face(f.normal, f.edge));
  button->set_box(S::Hover, face(f.hover, f.hover_edge));
  button->set_box(S::Pressed, face(pressed, f.pressed_edge));
  // The fill is set to alpha 0.42 outright, while the edge keeps 0.4 of its own alpha: an edge at
  // 0.5 becomes 0.2.
  button->set_box(S::Disabled, face(with_alpha(f.normal, 0.42), with_alpha(f.edge, f.edge.alphaF() * 0.4)));
  button->setFocusPolicy(Qt::NoFocus);
}

void TitleScreen::_apply_button_styles() {
  const QColor text_main = theme_color(QStringLiteral("text_main"));
  // The live faces are transparent because the gradient set up below serves as this button's face.
  // The disabled state still gets the weak fill from _style_button.
  _style_button(start_button_, rgba(1.0, 0.95, 0.85, 1.0), Qt::transparent, Qt::transparent, Qt::transparent);
  style_framed_button(load_button_, text_main, button_faces().pressed);
  style_framed_button(dossier_button_, text_main, button_faces().pressed);
  style_framed_button(settings_button_, text_main, rgba(0.34, 0.26, 0.16, 0.9));
  // Set up first, as the update hands its colours to start_button_bg and skips that step while the
  // pointer is null.
  _setup_start_button_gradient();
  _update_start_button_gradient();
}

// Runs again with each restyle. Its two guards keep it to one gradient widget and one set of
// connections; doubled connections would recompute the gradient twice per press.
void TitleScreen::_setup_start_button_gradient() {
  if (!start_button_bg) {
    start_button_bg = new TitleTextureRect(start_button_);
    start_button_bg->setObjectName(QStringLiteral("GradientBG"));
    start_button_bg->setAttribute(Qt::WA_TransparentForMouseEvents);
    start_button_bg->set_painted_by_owner(true);
    start_button_bg->setGeometry(start_button_->rect());
    // Put beneath the button's other children, then shown explicitly, because a child added to an
    // already visible parent stays hidden until it is shown.
    start_button_bg->lower();
    start_button_bg->show();
  }
  if (!gradient_wired_) {
    gradient_wired_ = true;
    // The filter reports hover and size changes, the signals report press and release.
    start_button_->installEventFilter(this);
    connect(start_button_, &QPushButton::pressed, this, [this] { _update_start_button_gradient(); });
    connect(start_button_, &QPushButton::released, this, [this] { _update_start_button_gradient(); });
  }
}

// eventFilter writes the hover mark, and the mark can outlast the button being disabled, so the
// hover colours also require isEnabled.
void TitleScreen::_update_start_button_gradient() {
  // Pressed first, then hovered, else normal: a warm brown, lighter on the left.
  const bool hovered = ui::meta::get(start_button_, QStringLiteral("title_hovered"), false).toBool();
  if (start_button_->isDown())
    start_grad = {{0.0, rgba(0.43, 0.27, 0.13, 0.98)}, {1.0, rgba(0.21, 0.12, 0.06, 0.98)}};
  else if (hovered && start_button_->isEnabled())
    start_grad = {{0.0, rgba(0.68, 0.47, 0.25, 0.98)}, {1.0, rgba(0.4, 0.25, 0.12, 0.98)}};
  else
    start_grad = {{0.0, rgba(0.57, 0.38, 0.19, 0.96)}, {1.0, rgba(0.3, 0.18, 0.09, 0.96)}};
  if (start_button_bg) start_button_bg->set_gradient(start_grad, Qt::Horizontal);
  // The gradient widget is painted by its owner, so the button itself has to be repainted for new
  // colours to appear.
  start_button_->update();
}

// Watches the start button without consuming anything: the event goes on to the base class and
// then reaches the button as usual.
bool TitleScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == start_button_) {
    switch (event->type()) {
      case QEvent::Enter:
        ui::meta::set(start_button_, QStringLiteral("title_hovered"), true);
        _update_start_button_gradient();
        break;
      case QEvent::Leave:
        ui::meta::set(start_button_, QStringLiteral("title_hovered"), false);
        _update_start_button_gradient();
        break;
      case QEvent::Resize:
        // No layout manages the gradient widget, so it takes the button's new size here.
        if (start_button_bg) start_button_bg->setGeometry(start_button_->rect());
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TitleScreen::_on_theme_changed() {
  // Nothing is restyled while the screen is outside the widget tree.
  if (!ui::is_in_tree(this)) return;
  _apply_typography();
  _apply_button_styles();
  // Comes last, so the scaler works on the fonts and boxes just set and open popups are measured
  // with them.
  _apply_native_mobile_font_scale();
}

// --- particles -------------------------------------------------------------------

void TitleScreen::_add_particle_effects() {
  if (!atmosphere_layer_) return;
  atmosphere_layer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const QObjectList held = atmosphere_layer_->children();  // a copy: deleting shrinks the list
  // Emptying the layer makes a second call replace the two fields instead of adding another pair.
  // The pointers to them are assigned anew below.
  qDeleteAll(held);
  smoke = new TitleParticleEmitter(TitleParticleEmitter::smoke_settings(), SMOKE_SEED, atmosphere_layer_);
  smoke->setObjectName(QStringLiteral("SmokeEffect"));
  // The smoke is blended into the screen's own picture, while the sparks go on painting themselves
  // above it.
  smoke->set_painted_by_owner(true);
  connect(smoke, &TitleParticleEmitter::picture_changed, this, &TitleScreen::_on_soft_layers_changed);
  sparks = new TitleParticleEmitter(TitleParticleEmitter::sparks_settings(), SPARKS_SEED, atmosphere_layer_);
  sparks->setObjectName(QStringLiteral("SparksEffect"));
  smoke->show();
  sparks->show();
  sparks->raise();
  // During start_up no layout has run yet, so this returns at once and _apply_responsive_layout
  // places the fields afterwards. It takes effect here when the screen is already laid out.
  _position_atmosphere_emitters();
}

void TitleScreen::_position_atmosphere_emitters() {
  // The fields start full when first placed: wait for a laid-out column, or
  // every particle alive at start-up is born in the column's unsized strip.
  if (!laid_out_) return;
  QSize s = size();
  // A screen without a size of its own yet borrows that of its window.
  if (s.width() <= 0 || s.height() <= 0) s = window()->size();
  if (atmosphere_layer_) atmosphere_layer_->setGeometry(QRect(QPoint(0, 0), s));
  // The column's rectangle can be used for the emitters unchanged: their layer lies at the
  // screen's origin, so both share the same coordinates.
  const QRectF col = QRectF(center_frame_->geometry());
  if (smoke) {
    // For a column at x 154, 610 wide and 1080 high, the strip runs from x 106 to 162 and from y
    // 270 to 810. It reaches 8 px into the column.
    smoke->setGeometry(QRect(QPoint(0, 0), s));
    // A tall strip just left of the column, half the column high.
    smoke->set_emission_rect(QRectF(col.left() - 48.0, col.top() + col.height() * 0.25, 56.0, col.height() * 0.5));
  }
  if (sparks) {
    sparks->setGeometry(QRect(QPoint(0, 0), s));
    // A wide, low strip near the column's foot.
    const double w = col.width() * 0.8;
    // In landscape the strip leaves a tenth of the column free on either side: a 610 px column
    // gives 488 px, starting 61 px in. In portrait it is centred on the screen.
    const double x = portrait_ ? s.width() / 2.0 - w / 2.0 : col.left() + col.width() * 0.1;
    sparks->set_emission_rect(QRectF(x, col.bottom() - col.height() * 0.08, w, 18.0));
  }
}

// --- layout ----------------------------------------------------------------------

void TitleScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layers are recognised by object name among the direct children, so a name changed in
  // build_scene must be changed here too. The particle layer is not among them;
  // _position_atmosphere_emitters sizes it.
  for (QWidget* layer : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString name = layer->objectName();
    if (name == QLatin1String("Backdrop") || name == QLatin1String("GradientOverlay") ||
        name == QLatin1String("TitleAtmosphereLayer") || name == QLatin1String("TitleScreenDecor"))
      layer->setGeometry(rect());
  }
  // Dropped ahead of the early return below, so the pictures are built anew even when the layout
  // is not repeated.
  still_lower_ = QImage();
  still_ = QImage();
  // Laid out while hidden, the screen gets its resize only when first shown:
  // a second pass for the same size would change nothing but redraw the smoke.
  if (laid_out_ && size() == laid_out_size_ && portrait_ == _is_mobile_portrait()) return;
  // A resize before start_up lays nothing out, since start_up runs the first layout itself.
  if (started_) _apply_responsive_layout();
}

// Compares sizes in device pixels: a 1280 × 720 screen at ratio 1.5 needs a 1920 × 1080 picture,
// so a changed ratio forces a rebuild just as a resize does. A null image measures 0 × 0, which is
// why assigning QImage() to still_ is enough to ask for a new picture.
void TitleScreen::compose_still_picture() {
  const QSize full = (QSizeF(size()) * devicePixelRatioF()).toSize();
  if (still_.size() != full) build_still_picture();
}

QImage TitleScreen::compose_soft_picture() {
  // Both small pictures have the same size when their scales agree; else the
  // smoke is fitted onto the mist's.
  const QImage& mist = mist_->mist_picture();
  const QImage* smoke_picture = smoke ? &smoke->picture() : nullptr;
  // The smoke is painted onto this image, so the mist is deep-copied and its layer keeps its own
  // picture untouched. A null mist could not be painted on; a new picture at the mist's scale
  // takes its place.
  QImage soft = mist.isNull() ? ui::make_scaled_down_picture(size(), devicePixelRatioF(),
                                                               ui::TitleAtmosphereLayer::MIST_DOWNSCALE)
                              : mist.copy();
  if (smoke_picture && !smoke_picture->isNull()) {
    QPainter p(&soft);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(soft.size())), *smoke_picture);
  }
  return soft;
}

// Paints from back to front: black, backdrop, shade, frame. Mist and smoke are left out, so the
// result can be used to wipe them from the still picture.
QImage TitleScreen::compose_lower_picture() {
  const qreal dpr = devicePixelRatioF();
  QImage lower((QSizeF(size()) * dpr).toSize(), QImage::Format_RGB32);
  lower.setDevicePixelRatio(dpr);
  // A new QImage starts with undefined pixels; black is what shows if the backdrop is missing.
  lower.fill(Qt::black);
  // The frame lies under the mist: the mist is too faint over its thin lines to tell.
  QPainter p(&lower);
  backdrop_->paint_into(p, QRectF(rect()));
  gradient_overlay_->paint_into(p, QRectF(rect()));
  ui::TitleScreenDecor::draw(p, size());
  return lower;
}

void TitleScreen::build_still_picture() {
  // The lower layers alone are kept only once the mist or the smoke first
  // moves: the first frame has no copy of them to make.
  still_lower_ = QImage();
  still_ = compose_lower_picture();
  // soft_ has to match what is blended into still_, because _on_soft_layers_changed compares the
  // next picture with it to find the tiles to mend.
  soft_ = compose_soft_picture();
  QPainter p(&still_);
  for (const QRect& band : ui::short_bands(rect())) ui::draw_scaled_down(p, soft_, size(), band);
}

void TitleScreen::_on_soft_layers_changed() {
  // The mist and the smoke move on the same frames: one redraw for both, at
  // the end of the frame.
  if (soft_pending_) return;
  // Set until the callback runs, so the signals of mist and smoke within one frame lead to a
  // single pass.
  soft_pending_ = true;
  ui::Frames::after_frames(this, 0, [this] {
    // Cleared before the work starts, so the early returns below cannot leave it set and block
    // later redraws.
    soft_pending_ = false;
    const QSize full = (QSizeF(size()) * devicePixelRatioF()).toSize();
    // A picture that is missing or of another size cannot be mended. The next paint builds it
    // whole, with the mist and smoke of that moment.
    if (still_.size() != full) {
      update();
      return;
    }
    // Composed on the first move after a rebuild and then reused, until a resize, a theme change
    // or a new backdrop clears it.
    if (still_lower_.isNull()) still_lower_ = compose_lower_picture();
    QImage next = compose_soft_picture();
    // Compared before soft_ is replaced, since the old picture is the one still_ shows.
    const QList<QRect> changed = ui::changed_rects(soft_, next, size(), SOFT_TILE);
    soft_ = std::move(next);
    // Identical pictures need neither mending nor a repaint.
    if (changed.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    QPainter p(&still_);
    for (const QRect& r : changed) {
      // The lower layers are copied over the old pixels first, which removes the old mist.
      // Blending the new mist without this step would add it to the old one on each pass.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      // The target is in widget coordinates, the source in device pixels: at ratio 2 the rectangle
      // at (32, 16), 32 × 32 in size, is read from (64, 32) at 64 × 64.
      p.drawImage(QRectF(r), still_lower_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      ui::draw_scaled_down(p, soft_, size(), r);
    }
    p.end();
    // Just the mended rectangles are repainted; paintEvent copies no more than the region it is
    // given.
    QRegion region;
    for (const QRect& r : changed) region += r;
    update(region);
  });
}

void TitleScreen::paintEvent(QPaintEvent* event) {
  // A side of zero would give a null image, on which no QPainter can work.
  if (width() <= 0 || height() <= 0) return;
  // Builds a picture when none of the right size exists; otherwise the paint is a plain copy.
  compose_still_picture();
  QPainter p(this);
  ui::blit_pieces(p, still_, event->region());
}

// Chooses one of the two arrangements and applies it from a clean state: an earlier fit is undone,
// the sizes are written, the column is activated, and the particle fields are placed by the
// result. It does nothing while neither the screen nor its window has a size.
void TitleScreen::_apply_responsive_layout() {
  int w = width(), h = height();
  if (w <= 0 || h <= 0) {
    w = window()->width();
    h = window()->height();
  }
  if (w <= 0 || h <= 0) return;
  // Each layout sets its sizes afresh; a narrow window's fit goes first.
  for (QWidget* root : {center_frame_, top_right_menu_, static_cast<QWidget*>(version_label_)}) ui::portrait_fit::undo(root);
  // Stored because resizeEvent compares it to detect a turned screen and the sparks' strip depends
  // on it.
  portrait_ = _is_mobile_portrait();
  if (portrait_)
    _apply_mobile_portrait_layout(w, h);
  else
    _apply_desktop_landscape_layout(w, h);
  // Places the column's widgets now instead of waiting for the posted layout request, so the steps
  // below start from settled positions.
  column_->activate();
  // Has to be set before the emitters are positioned, as _position_atmosphere_emitters returns
  // early without it.
  laid_out_ = true;
  laid_out_size_ = size();
  _position_atmosphere_emitters();
  // Both arrangements write unscaled sizes, so a layout has to be followed by the font scaling,
  // here in a later frame.
  ui::Frames::after_frames(this, 1, [this] {
    _apply_native_mobile_font_scale();
    update();
  });
}

void TitleScreen::_apply_desktop_landscape_layout(int w, int h) {
  // Scales heights and fonts with the window's width: 2048 px and more give 1, 1920 px give
  // 0.9375, and below about 1475 px the factor stays at 0.72.
  const double k = clampd(w / 2048.0, 0.72, 1.0);
  // About a third of the width, within limits: 1600 px give 512, while 1920 px would give 614 and
  // are held at 610.
  const int column_w = round_px(clampd(0.32 * w, 430, 610));
  const ui::TitleScreenDecor::Geometry frame = ui::TitleScreenDecor::geometry(QSizeF(w, h));
  // Keeps the menu and the version label 16 px inside the inner line of the drawn frame.
  const int inset = round_px(frame.inner_margin) + 16;
  const int left = round_px(clampd(0.075 * w, 64, 160));
  center_frame_->setGeometry(left, 0, column_w, h);
  // At a height of 1080 px the margins are 76 px above and 108 px below.
  column_->setContentsMargins(0, round_px(0.07 * h), 0, round_px(0.1 * h));
  column_->setSpacing(round_px(14 * k));
  top_stretch_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
  // changeSize does not tell the layout about the new size; without this call the column could go
  // on using its cached measurements.
  column_->invalidate();

  // The logo keeps its aspect inside the column: on a phone held sideways the
  // scaling makes it taller, never wider than the column, so no side is cut.
  logo_->setMinimumSize(0, round_px(260 * k));
  // Minimum and maximum are both written because the portrait arrangement pins the logo to a fixed
  // size, which would otherwise survive a turn to landscape.
  logo_->setMaximumSize(column_w, round_px(260 * k));
  set_font_size(tagline_, round_px(20 * k));
  set_font_size(content_notice_, round_px(19 * k));
  tagline_margin_->layout()->setContentsMargins(0, round_px(4 * k), 0, round_px(4 * k));
  button_spacer_->setFixedHeight(round_px(22 * k));

  // A 610 px column gives buttons 500 px wide. With k at 0.9375 the start button is 68 px high and
  // the other two 56 px.
  const int button_w = round_px(0.82 * column_w);
  start_button_->setFixedSize(button_w, round_px(72 * k));
  set_font_size(start_button_, round_px(32 * k));
  for (ui::StyledButton* b : {load_button_, dossier_button_}) {
    b->setFixedSize(button_w, round_px(60 * k));
    set_font_size(b, round_px(26 * k));
  }

  set_font_size(settings_button_, 18);
  // Lifts the height limits of the portrait arrangement, or the button would keep its portrait
  // height in landscape.
  settings_button_->setMinimumSize(0, 0);
  settings_button_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Read after the font and the limits are set, because the menu's size follows from them.
  const QSize menu = top_right_menu_->sizeHint();
  top_right_menu_->setGeometry(w - inset - menu.width(), inset, menu.width(), menu.height());

  set_font_size(version_label_, 12);
  version_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const int vh = version_label_->sizeHint().height();
  // The box is 400 px wide and ends at the inset; with right alignment a longer version text grows
  // to the left.
  version_label_->setGeometry(w - inset - 400, h - inset - vh, 400, vh);
}

void TitleScreen::_apply_mobile_portrait_layout(int w, int h) {
  // A window narrower than the portrait sizes assume shows the arrangement of
  // the fitted width drawn smaller, so nothing runs off its sides.
  const double fit = _portrait_fit_scale();
  // The window's size in the units of the unshrunk arrangement. At a fit of 0.5 a 400 px window
  // counts as 800 units; its column takes the minimum of 720 units and is placed 360 px wide, 20
  // px from the left.
  const double vw = w / fit, vh = h / fit;
  const double column_w = clampd(0.76 * vw, 720, 920);
  // With vh at 1200 the stack keeps 144 units free above and 132 below.
  const double safe_top = clampd(0.12 * vh, 108, 158);
  const double bottom = clampd(0.11 * vh, 92, 132);
  // The stack sits 20 units below the exact middle and is then held between the two margins. The
  // upper one is tested first, so on a screen too short for both it is the one that is kept.
  const double centred = (vh - MOBILE_CONTENT_STACK_HEIGHT) / 2.0 + 20.0;
  double top = centred;
  if (centred < safe_top)
    top = safe_top;
  else if (centred > vh - bottom - MOBILE_CONTENT_STACK_HEIGHT)
    top = vh - bottom - MOBILE_CONTENT_STACK_HEIGHT;
  // Multiplying by fit turns units back into window pixels. The sizes inside the frame are written
  // in units below and shrunk by portrait_fit::apply.
  center_frame_->setGeometry(round_px((vw - column_w) / 2.0 * fit), round_px(top * fit), round_px(column_w * fit),
                             round_px((vh - bottom - top) * fit));
  column_->setContentsMargins(0, 0, 0, 0);
  // Logo, tagline and buttons come to about the assumed stack height.
  column_->setSpacing(16);
  // The frame is already placed at the wanted height, so the spacer takes no room here.
  top_stretch_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column_->invalidate();

  logo_->setFixedSize(round_px(column_w), 170);
  set_font_size(tagline_, MOBILE_BODY_FONT_SIZE - 6);
  set_font_size(content_notice_, MOBILE_BODY_FONT_SIZE - 8);
  tagline_margin_->layout()->setContentsMargins(0, 4, 0, 4);
  button_spacer_->setFixedHeight(8);

  // A column of 720 units gives buttons of 648; at 920 units they would be 828 and are held at
  // 820.
  const int button_w = round_px(clampd(0.9 * column_w, 620, 820));
  start_button_->setFixedSize(button_w, MOBILE_PRIMARY_BUTTON_HEIGHT);
  set_font_size(start_button_, MOBILE_PRIMARY_BUTTON_FONT_SIZE);
  for (ui::StyledButton* b : {load_button_, dossier_button_}) {
    b->setFixedSize(button_w, MOBILE_SECONDARY_BUTTON_HEIGHT);
    set_font_size(b, MOBILE_SECONDARY_BUTTON_FONT_SIZE);
  }
  // Has to come after the sizes above, which are written for the unshrunk arrangement.
  ui::portrait_fit::apply(center_frame_, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);

  // The frame is drawn at the window's own size; the corners follow it.
  const ui::TitleScreenDecor::Geometry frame = ui::TitleScreenDecor::geometry(QSizeF(w, h));
  const int inset = round_px(frame.inner_margin) + 16;
  set_font_size(settings_button_, MOBILE_TOP_BUTTON_FONT_SIZE);
  settings_button_->setMinimumSize(0, MOBILE_TOP_BUTTON_HEIGHT);
  settings_button_->setMaximumSize(QWIDGETSIZE_MAX, MOBILE_TOP_BUTTON_HEIGHT);
  // Fitted before it is measured, so sizeHint and the button's minimum height below are the ones
  // in force after the fit.
  ui::portrait_fit::apply(top_right_menu_, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
  const QSize menu = top_right_menu_->sizeHint();
  top_right_menu_->setGeometry(inset, inset, menu.width(), settings_button_->minimumHeight());

  set_font_size(version_label_, MOBILE_META_FONT_SIZE);
  ui::portrait_fit::apply(version_label_, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
  // Each arrangement sets the alignment itself, since the other leaves its own behind. The label
  // spans the whole width here, which centres the text on the screen.
  version_label_->setAlignment(Qt::AlignCenter);
  const int vh_label = version_label_->sizeHint().height();
  version_label_->setGeometry(0, h - inset - vh_label, w, vh_label);
}

// The scaler keeps this setting outside the screen. Copying it before a scaling of the whole
// screen lets a changed mode take effect there.
void TitleScreen::_sync_native_landscape_size_override() {
  ui::NativeMobileFontScaler::set_landscape_size_mode_override(GameState::instance().landscape_size_mode);
}

// Scales the whole screen first and measures the open popups afterwards, since scaled texts need a
// panel of another size.
void TitleScreen::_apply_native_mobile_font_scale() {
  _sync_native_landscape_size_override();
  ui::NativeMobileFontScaler::apply_to(this);
  // The cast passes over overlays that are not a TitlePopup and so have no measure to apply.
  for (ui::BlockingOverlay* p : open_popups())
    if (auto* titled = qobject_cast<TitlePopup*>(p)) titled->fit_panel_to_screen();
}

// --- size classes and helpers ------------------------------------------------------

QSize TitleScreen::_get_responsive_window_size() const {
  return ui::LayoutMode::of(this).get_responsive_window_size().toSize();
}

bool TitleScreen::_is_mobile_portrait() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }

bool TitleScreen::_is_native_mobile() { return ui::LayoutMode::of(nullptr).is_native_mobile_build(); }

bool TitleScreen::_is_landscape_mobile() const { return _is_native_mobile() && !_is_mobile_portrait(); }

// Wider than _is_mobile_portrait: a native mobile build counts here even when it is held sideways.
bool TitleScreen::_is_mobile_portrait_class() const { return _is_native_mobile() || _is_mobile_portrait(); }

double TitleScreen::_portrait_fit_scale() const { return ui::LayoutMode::of(this).get_mobile_portrait_fit_scale(); }

// Landscape has to be tested first, because _is_mobile_portrait_class is also true for a native
// mobile build in landscape. A desktop build that LayoutMode calls portrait comes out as Portrait.
TitleScreen::SizeClass TitleScreen::_size_class() const {
  if (_is_landscape_mobile()) return SizeClass::MobileLandscape;
  if (_is_mobile_portrait_class()) return SizeClass::Portrait;
  return SizeClass::Desktop;
}

// Counts a press of any mouse button, and the second press of a double click, which Qt delivers as
// a type of its own. A wheel event without an angle delta is no press, so TitlePopup::event leaves
// it to the base overlay. A null event gives false.
bool TitleScreen::_is_primary_press_event(const QEvent* event) {
  if (!event) return false;
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::Wheel:
      return !static_cast<const QWheelEvent*>(event)->angleDelta().isNull();
    default:
      return false;
  }
}

// The button is returned without a parent, so the caller must add it to a widget or layout that
// takes ownership. When both flags are true, the landscape sizes win.
ui::StyledButton* TitleScreen::_make_settings_button(const QString& text, bool mobile_portrait,
                                                     bool is_landscape_mobile) const {
  auto* b = new ui::StyledButton(text);
  int font_size = 16;
  if (is_landscape_mobile) {
    b->setMinimumHeight(38);
    font_size = 14;
  } else if (mobile_portrait) {
    b->setMinimumHeight(MOBILE_MODAL_BUTTON_HEIGHT);
    font_size = MOBILE_MODAL_BUTTON_FONT_SIZE;
  }
  b->setFont(body_font(font_size));
  style_framed_button(b, theme_color(QStringLiteral("text_main")), button_faces().pressed);
  return b;
}

QString TitleScreen::_landscape_size_button_text(const QString& mode) {
  if (mode == QLatin1String("desktop")) return QStringLiteral("尺寸：桌面");
  if (mode == QLatin1String("tablet")) return QStringLiteral("尺寸：平板");
  if (mode == QLatin1String("phone")) return QStringLiteral("尺寸：手机");
  // An unknown or empty mode also gets the caption for automatic.
  return QStringLiteral("尺寸：自动");
}

// --- popups ------------------------------------------------------------------------

void TitleScreen::add_popup(ui::BlockingOverlay* popup, int level) {
  // Stored before open_popups is called, or the new popup would be left out of the raising below.
  ui::meta::set(popup, QString::fromLatin1(kPopupLevel), level);
  popup->setGeometry(rect());
  popup->show();
  // Raise the open popups lowest first, so the highest level ends on top.
  for (ui::BlockingOverlay* p : open_popups()) p->raise();
  ui::NativeMobileFontScaler::apply_to(popup);
  // In a narrow portrait window the panel's texts, buttons and gaps shrink
  // with the screen; the panel and its text area are measured afterwards.
  ui::portrait_fit::apply(popup, _portrait_fit_scale(), ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE, [](const QWidget* w) {
    return w->objectName() == QLatin1String("Panel") || qobject_cast<const TitleTextArea*>(w);
  });
  if (auto* titled = qobject_cast<TitlePopup*>(popup)) titled->fit_panel_to_screen();
}

QList<ui::BlockingOverlay*> TitleScreen::open_popups() const {
  // A popup counts as open while it is a direct child, carries a level and has no "_closing"
  // ending in its name. One on its way out is therefore neither raised nor measured again.
  QList<ui::BlockingOverlay*> out;
  for (ui::BlockingOverlay* p : findChildren<ui::BlockingOverlay*>(QString(), Qt::FindDirectChildrenOnly))
    if (ui::meta::has(p, QString::fromLatin1(kPopupLevel)) && !p->objectName().endsWith(QLatin1String("_closing")))
      out << p;
  // Being stable, the sort keeps popups of equal level in child order: levels 10, 20, 10 become
  // 10, 10, 20, with the earlier 10 still first.
  std::stable_sort(out.begin(), out.end(), [](const ui::BlockingOverlay* a, const ui::BlockingOverlay* b) {
    return ui::meta::get(a, QString::fromLatin1(kPopupLevel)).toInt() <
           ui::meta::get(b, QString::fromLatin1(kPopupLevel)).toInt();
  });
  return out;
}

void TitleScreen::_show_settings_popup() {
  // Keeps the settings shut while consent is pending, whichever way the call came, in addition to
  // the disabled button.
  if (_privacy_gate_active) return;
  // Allows one settings popup at a time. The search is by exact name, so a popup renamed with the
  // "_closing" ending does not stop a new one from opening.
  if (findChild<TitleSettingsPopup*>(QStringLiteral("SettingsPopup"), Qt::FindDirectChildrenOnly)) return;
  add_popup(new TitleSettingsPopup(this), SETTINGS_POPUP_LEVEL);
}

// Does not test the gate, because start_up calls it precisely while the gate is active.
void TitleScreen::_show_privacy_consent_popup() {
  if (findChild<PrivacyConsentPopup*>(QStringLiteral("PrivacyConsentPopup"), Qt::FindDirectChildrenOnly)) return;
  add_popup(new PrivacyConsentPopup(this), CONSENT_POPUP_LEVEL);
}

// Does not depend on the gate either, so the policy can be read before consent is given.
void TitleScreen::_show_privacy_policy_viewer() {
  if (findChild<PrivacyPolicyViewer*>(QStringLiteral("PrivacyPolicyViewer"), Qt::FindDirectChildrenOnly)) return;
  add_popup(new PrivacyPolicyViewer(this), POLICY_VIEWER_LEVEL);
}

void TitleScreen::_show_about_author_popup() {
  // A repeated request leaves the open popup as it is instead of stacking a second one over it.
  if (findChild<AboutPopup*>(QStringLiteral("AboutPopup"), Qt::FindDirectChildrenOnly)) return;
  add_popup(new AboutPopup(this), ABOUT_POPUP_LEVEL);
}

}  // namespace title
