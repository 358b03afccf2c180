#pragma once
// A palette colour of the run state as a QColor, and the plain dark page the
// simple screens paint.

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "core/game_state.h"

namespace screens {

inline QColor theme_qcolor(const QString& key) {
  const ThemeColor c = GameState::instance().get_theme_color(key);
  return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a));
}

inline void paint_dark_page(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  QColor bg = theme_qcolor(QStringLiteral("bg_popup"));
  bg.setAlphaF(1.0f);
  pal.setColor(QPalette::Window, bg);
  pal.setColor(QPalette::WindowText, theme_qcolor(QStringLiteral("text_main")));
  pal.setColor(QPalette::ButtonText, theme_qcolor(QStringLiteral("text_main")));
  QColor button = theme_qcolor(QStringLiteral("choice_hover"));
  button.setAlphaF(1.0f);
  pal.setColor(QPalette::Button, button);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, theme_qcolor(QStringLiteral("text_sub")));
  pal.setColor(QPalette::Disabled, QPalette::Button, QColor(button).darker(160));
  w->setPalette(pal);
}

}  // namespace screens
