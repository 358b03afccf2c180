#include "screens/game/overlays/settings_menu.h"

SettingsMenu::SettingsMenu(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  vbox = scene::make<scene::VBox>(this, "VBox");
  vbox->box()->setSpacing(8);
  music_btn = scene::button(vbox, "MusicButton", QStringLiteral("音乐"));
  save_btn = scene::button(vbox, "SaveButton", QStringLiteral("存档"));
  load_btn = scene::button(vbox, "LoadButton", QStringLiteral("读档"));
  restart_btn = scene::button(vbox, "RestartButton", QStringLiteral("重新开始"));
  fullscreen_btn = scene::button(vbox, "FullscreenButton", QStringLiteral("网页全屏"));
  close_settings_btn = scene::button(vbox, "CloseSettingsButton", QStringLiteral("关闭"));
  hide();
}
