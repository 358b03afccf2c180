/*
 * Builds the settings popup shown over the title screen and answers its buttons. The constructor
 * sizes a titled panel by the host's size class, fills it with buttons captioned from GameState or
 * the platform, and gives the base popup a function that measures the result. The toggle handlers
 * change the shared state first and then rewrite the caption of the button that was pressed. The
 * privacy and about buttons bypass this class and call the host directly.
 */
#include "screens/title/title_settings_popup.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/title/title_screen.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace title {

namespace {
QString music_caption(bool on) { return on ? QStringLiteral("音乐：开") : QStringLiteral("音乐：关"); }
QString screen_caption(bool landscape) { return landscape ? QStringLiteral("屏幕：横屏") : QStringLiteral("屏幕：竖屏"); }
// Unlike the two captions above, which name the current state, this one names what a press will
// do: while fullscreen is on it offers to leave it.
QString fullscreen_caption(bool on) { return on ? QStringLiteral("退出全屏") : QStringLiteral("网页全屏"); }
}  // namespace

TitleSettingsPopup::TitleSettingsPopup(TitleScreen* host)
    : TitlePopup(host, QStringLiteral("SettingsPopup"), QColor::fromRgbF(0, 0, 0, 0.56f), true) {
  const TitleScreen::SizeClass size_class = host->_size_class();
  const bool landscape_mobile = size_class == TitleScreen::SizeClass::MobileLandscape;
  const bool mobile_portrait = host->_is_mobile_portrait_class();
  // These are the desktop values, kept when neither branch below applies.
  int pad = 24, min_width = 300, spacing = 20, title_px = 16;
  if (landscape_mobile) {
    pad = 30, min_width = 490, spacing = 22, title_px = 32;
  } else if (size_class == TitleScreen::SizeClass::Portrait) {
    pad = 44, min_width = 700, spacing = 30, title_px = TitleScreen::MOBILE_MODAL_TITLE_FONT_SIZE;
  }
  // The screen shrinks the rest in a narrow portrait window.
  min_width = int(std::lround(min_width * host->_portrait_fit_scale()));

  const TitledPanel made = make_titled_panel(QStringLiteral("系统设置"), pad, spacing, title_px);
  ui::StyledPanel* panel = made.panel;
  QVBoxLayout* column = made.column;

  // Buttons stack from top to bottom in the order of the calls, and the panel owns them as their
  // parent. Capturing by reference is fine because the lambda is used only inside the constructor.
  auto add = [&](const QString& name, const QString& text) {
    ui::StyledButton* b = host->_make_settings_button(text, mobile_portrait, landscape_mobile);
    b->setObjectName(name);
    b->setParent(panel);
    column->addWidget(b);
    return b;
  };
  GameState& state = GameState::instance();
  const bool native = TitleScreen::_is_native_mobile();

  ui::StyledButton* music = add(QStringLiteral("MusicButton"), music_caption(state.sound_on));
  connect(music, &QPushButton::clicked, this, [this, music] { toggle_music(music); });
  if (native) {
    ui::StyledButton* screen = add(QStringLiteral("OrientationButton"), screen_caption(state.screen_landscape));
    connect(screen, &QPushButton::clicked, this, [this, screen] { toggle_orientation(screen); });
    ui::StyledButton* size =
        add(QStringLiteral("SizeModeButton"), TitleScreen::_landscape_size_button_text(state.landscape_size_mode));
    connect(size, &QPushButton::clicked, this, [this, size] { cycle_size_mode(size); });
  }
  if (ui::fullscreen::is_offered()) {
    ui::StyledButton* full = add(QStringLiteral("FullscreenButton"), fullscreen_caption(is_fullscreen()));
    connect(full, &QPushButton::clicked, this, [this, full] { toggle_fullscreen(full); });
  }
  ui::StyledButton* privacy = add(QStringLiteral("PrivacyButton"), QStringLiteral("隐私政策"));
  connect(privacy, &QPushButton::clicked, host, &TitleScreen::_show_privacy_policy_viewer);
  ui::StyledButton* about = add(QStringLiteral("AboutButton"), QStringLiteral("关于游戏"));
  connect(about, &QPushButton::clicked, host, &TitleScreen::_show_about_author_popup);

  // Measured from the buttons as they are, since a phone's font scaling grows them later.
  set_measured_panel(panel, [min_width, column] {
    // Drops the layout's cached sizes, so that a changed caption or font counts in this
    // measurement.
    column->invalidate();
    // The minimum is a floor, not a fixed width: with 300, a hint of 260 gives 300 and a hint of
    // 340 gives 340. The height is then taken for that final width where the layout depends on it.
    const int w = std::max(min_width, column->sizeHint().width());
    const int h = column->hasHeightForWidth() ? column->heightForWidth(w) : column->sizeHint().height();
    return QSize(w, h);
  });
}

bool TitleSettingsPopup::is_fullscreen() {
  const Platform& platform = Platform::instance();
  // A browser that gives no answer counts as not fullscreen.
  if (platform.is_web()) return platform.browser_fullscreen().value_or(false);
  return platform.window_mode() != Platform::WindowMode::Windowed;
}

void TitleSettingsPopup::toggle_music(ui::StyledButton* b) {
  GameState& state = GameState::instance();
  state.set_music(!state.sound_on);
  // Read back from the state rather than from the value requested, so the caption matches what was
  // stored.
  b->setText(music_caption(state.sound_on));
}

void TitleSettingsPopup::toggle_orientation(ui::StyledButton* b) {
  GameState& state = GameState::instance();
  state.set_screen_orientation(!state.screen_landscape);
  b->setText(screen_caption(state.screen_landscape));
}

void TitleSettingsPopup::cycle_size_mode(ui::StyledButton* b) {
  GameState& state = GameState::instance();
  state.cycle_landscape_size_mode();
  // Runs after the mode has changed and before the host is laid out again; the font scaler goes
  // over this popup last, with its new caption in place.
  host()->_sync_native_landscape_size_override();
  b->setText(TitleScreen::_landscape_size_button_text(state.landscape_size_mode));
  host()->_apply_responsive_layout();
  ui::NativeMobileFontScaler::apply_to(this);
}

void TitleSettingsPopup::toggle_fullscreen(ui::StyledButton* b) {
  Platform& platform = Platform::instance();
  // The caption follows the request; the next press asks the platform again.
  if (is_fullscreen()) {
    // On the web both the browser and the window mode are told, since is_fullscreen() reads only
    // the browser there and only the window mode elsewhere.
    if (platform.is_web()) platform.browser_request_fullscreen(false);
    platform.set_window_mode(Platform::WindowMode::Windowed);
    b->setText(fullscreen_caption(false));
  } else {
    platform.set_window_mode(Platform::WindowMode::Fullscreen);
    if (platform.is_web()) platform.browser_request_fullscreen(true);
    b->setText(fullscreen_caption(true));
  }
}

}  // namespace title
