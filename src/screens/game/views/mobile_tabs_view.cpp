/*
 * Builds a row of three tab buttons that report a click as tab_pressed with the same keys the left
 * panel uses, leaving the choice of pane to the receiver.
 */
#include "screens/game/views/mobile_tabs_view.h"

MobileTabsView::MobileTabsView(QWidget* parent) : scene::HBox(parent) {
  mobile_jushi_tab = scene::button(this, "MobileJushiTab", QStringLiteral("局势"));
  mobile_dangan_tab = scene::button(this, "MobileDanganTab", QStringLiteral("档案"));
  mobile_daoju_tab = scene::button(this, "MobileDaojuTab", QStringLiteral("行囊"));
  connect(mobile_jushi_tab, &QPushButton::clicked, this, [this] { Q_EMIT tab_pressed(QStringLiteral("jushi")); });
  connect(mobile_dangan_tab, &QPushButton::clicked, this, [this] { Q_EMIT tab_pressed(QStringLiteral("dangan")); });
  connect(mobile_daoju_tab, &QPushButton::clicked, this, [this] { Q_EMIT tab_pressed(QStringLiteral("daoju")); });
}
