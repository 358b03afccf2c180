/*
 * Keeps display settings and privacy consent in two INI files, and holds the fixed colour palette
 * and the music switch. Loading starts from defaults and then reads the file, so a missing or
 * unreadable file still leaves usable values. The display setters change their field first and
 * then rewrite the whole settings file. Size modes pass through one normalizer on load, on set and
 * before cycling, and both files read their booleans through one strict parser.
 */
#include <QFile>
#include <QHash>
#include <QSettings>

#include "core/game_state.h"
#include "platform/platform.h"

const QStringList& GameState::LANDSCAPE_SIZE_MODES() {
  // The order matters: cycle_landscape_size_mode steps through the list as written. It is also the
  // list of accepted values, and "auto" is the fallback for anything else.
  static const QStringList modes = {QStringLiteral("auto"), QStringLiteral("desktop"), QStringLiteral("tablet"),
                                    QStringLiteral("phone")};
  return modes;
}

QString GameState::settings_path() { return Platform::instance().user_data_dir() + QStringLiteral("/settings.cfg"); }

QString GameState::privacy_consent_path() {
  return Platform::instance().user_data_dir() + QStringLiteral("/privacy_consent.cfg");
}

// A stored flag is true only when it reads "true": garbage such as "no" or
// "off" must not count as consent. A missing key takes its default.
static bool stored_flag(const QSettings& file, const QString& key, bool missing) {
  // Without this test a missing key would read as an empty string and so as false, and the
  // caller's default would be lost.
  if (!file.contains(key)) return missing;
  // Surrounding blanks are tolerated but case is not: " true " counts as true, "TRUE" does not.
  return file.value(key).toString().trimmed() == QLatin1String("true");
}

static QString normalized_size_mode(const QString& mode) {
  return GameState::LANDSCAPE_SIZE_MODES().contains(mode) ? mode : QStringLiteral("auto");
}

void GameState::load_display_settings() {
  // Both fields are reset before the file is looked at, so a failed load gives the defaults and
  // not whatever was set earlier.
  screen_landscape = true;
  landscape_size_mode = QStringLiteral("auto");
  if (QFile::exists(settings_path())) {
    QSettings file(settings_path(), QSettings::IniFormat);
    if (file.status() == QSettings::NoError) {
      screen_landscape = stored_flag(file, QStringLiteral("settings/screen_landscape"), true);
      landscape_size_mode =
          normalized_size_mode(file.value(QStringLiteral("settings/landscape_size_mode"), QStringLiteral("auto")).toString());
    }
  }
  // Runs on every path, so the platform follows the field even when there was no file to read.
  apply_screen_orientation();
}

void GameState::apply_screen_orientation() {
  Platform::instance().set_orientation(screen_landscape ? Platform::Orientation::SensorLandscape
                                                        : Platform::Orientation::SensorPortrait);
}

bool GameState::save_display_settings() {
  QSettings file(settings_path(), QSettings::IniFormat);
  // Removes keys left by earlier saves, so the file ends up with just the two written below.
  file.clear();
  file.setValue(QStringLiteral("settings/screen_landscape"), screen_landscape);
  file.setValue(QStringLiteral("settings/landscape_size_mode"), landscape_size_mode);
  // QSettings may delay its writes. sync() forces them out, so the platform flush that follows has
  // a written file to work on and the status returned reflects the write.
  file.sync();
  Platform::instance().flush_persistent_fs();
  return file.status() == QSettings::NoError;
}

void GameState::set_screen_orientation(bool landscape) {
  screen_landscape = landscape;
  apply_screen_orientation();
  save_display_settings();
}

void GameState::set_landscape_size_mode(const QString& mode) {
  landscape_size_mode = normalized_size_mode(mode);
  save_display_settings();
}

void GameState::cycle_landscape_size_mode() {
  const QStringList& modes = LANDSCAPE_SIZE_MODES();
  // Normalizing first means indexOf finds an entry even for an unknown stored mode. From "phone"
  // at index 3, (3 + 1) % 4 gives 0, which wraps round to "auto".
  const int at = static_cast<int>(modes.indexOf(normalized_size_mode(landscape_size_mode)));
  set_landscape_size_mode(modes.at((at + 1) % modes.size()));
}

bool GameState::is_privacy_agreed() const {
  // Every doubtful case means no consent: no file, a read error, a missing key or a value other
  // than "true".
  if (!QFile::exists(privacy_consent_path())) return false;
  QSettings file(privacy_consent_path(), QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return false;
  return stored_flag(file, QStringLiteral("privacy/agreed"), false);
}

bool GameState::set_privacy_agreed() {
  QSettings file(privacy_consent_path(), QSettings::IniFormat);
  file.clear();
  file.setValue(QStringLiteral("privacy/agreed"), true);
  file.sync();
  return file.status() == QSettings::NoError;
}

ThemeColor GameState::get_theme_color(const QString& key) const {
  // Built on the first call and shared by later ones. An unknown key gives a default ThemeColor
  // and no error.
  static const QHash<QString, ThemeColor> dark = {
      {QStringLiteral("text_main"), {0.96, 0.9, 0.76, 1.0}},
      {QStringLiteral("text_sub"), {0.63, 0.57, 0.45, 0.82}},
      {QStringLiteral("text_desc"), {0.9, 0.84, 0.7, 0.96}},
      {QStringLiteral("border_weak"), {0.64, 0.51, 0.29, 0.24}},
      {QStringLiteral("border"), {0.66, 0.54, 0.32, 0.38}},
      {QStringLiteral("border_med"), {0.7, 0.58, 0.35, 0.5}},
      {QStringLiteral("border_strong"), {0.74, 0.61, 0.36, 0.64}},
      {QStringLiteral("border_stronger"), {0.82, 0.69, 0.43, 0.86}},
      {QStringLiteral("border_active"), {0.86, 0.72, 0.43, 0.92}},
      {QStringLiteral("bg_panel"), {0.075, 0.068, 0.055, 0.92}},
      {QStringLiteral("bg_panel_weak"), {0.068, 0.061, 0.05, 0.68}},
      {QStringLiteral("bg_popup"), {0.052, 0.047, 0.039, 0.98}},
      {QStringLiteral("choice_normal"), {0.078, 0.054, 0.039, 0.92}},
      {QStringLiteral("choice_hover"), {0.115, 0.078, 0.052, 0.95}},
      {QStringLiteral("choice_press"), {0.145, 0.096, 0.061, 0.98}},
      {QStringLiteral("choice_locked"), {0.055, 0.046, 0.039, 0.82}},
      {QStringLiteral("choice_risky_hover"), {0.125, 0.072, 0.052, 0.97}},
  };
  // One palette: the theme is always dark.
  return dark.value(key, ThemeColor{});
}

void GameState::toggle_theme() {
  // The result is "dark" whatever the theme was, and the signal goes out on every call; set_theme
  // emits only when the value really changes.
  theme = QStringLiteral("dark");
  Q_EMIT theme_changed(theme);
}

// The requested name is ignored, but a theme other than "dark" is still corrected and announced.
void GameState::set_theme(const QString&) {
  const bool was_dark = theme == QLatin1String("dark");
  theme = QStringLiteral("dark");
  if (!was_dark) Q_EMIT theme_changed(theme);
}

void GameState::set_music_player(std::unique_ptr<MusicPlayer> player) {
  // Takes ownership and destroys the previous player. A null pointer is accepted and leaves the
  // game without music.
  music_player_ = std::move(player);
  if (music_player_ && sound_on && !music_player_->is_playing()) music_player_->play();
}

void GameState::set_music(bool on) {
  // The wish is stored even while there is no player, so set_music_player can act on it later. The
  // is_playing() tests below keep a repeated call from restarting or stopping the music twice.
  sound_on = on;
  if (!music_player_) return;
  if (on && !music_player_->is_playing())
    music_player_->play();
  else if (!on && music_player_->is_playing())
    music_player_->stop();
}
