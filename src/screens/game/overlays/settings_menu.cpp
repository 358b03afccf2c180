/*
 * Builds the settings menu as a column of buttons and fits it to the screen. The sizing choice
 * sets margins, gap, button height, font and a least panel size, and the placing step then
 * measures the result, tightens the gaps if it is too tall, and centres it. The least size is
 * shared state between the two steps, so sizing has to come before placing.
 */
#include "screens/game/overlays/settings_menu.h"

#include <algorithm>

#include "ui/font_loader.h"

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

// Reads the layout on each call, in layout order. Hidden buttons are included, so callers that
// count rows must skip them; items that are not styled buttons are left out.
QList<ui::StyledButton*> SettingsMenu::buttons() const {
  QList<ui::StyledButton*> out;
  QVBoxLayout* box = vbox->box();
  for (int i = 0; i < box->count(); ++i)
    if (auto* b = qobject_cast<ui::StyledButton*>(box->itemAt(i)->widget())) out.append(b);
  return out;
}

void SettingsMenu::update_layout(Sizing sizing, const QSize& screen_size) {
  struct Row {
    QSize half;
    int margin, gap, min_height, font_px;
  };
  static constexpr Row kPortrait{{340, 400}, 44, 22, 76, 36};
  static constexpr Row kPhoneLandscape{{180, 200}, 28, 14, 42, 18};
  static constexpr Row kOther{{100, 100}, 24, 12, 0, 14};
  const Row& row = sizing == Sizing::PhonePortrait ? kPortrait
                   : sizing == Sizing::NativePhoneLandscape ? kPhoneLandscape
                                                            : kOther;
  // Half of the least size: the portrait row's 340 by 400 means a panel of at least 680 by 800,
  // screen permitting.
  half_extent_ = row.half;
  // The margins live on the panel's own style; the rest of it stays.
  ui::StyleBox box = style_box();
  box.content = QMargins(row.margin, row.margin, row.margin, row.margin);
  set_style_box(box);
  vbox->box()->setSpacing(row.gap);
  for (ui::StyledButton* b : buttons()) {
    b->setMinimumHeight(row.min_height);
    QFont f = ui::FontLoader::body();
    f.setPixelSize(row.font_px);
    b->setFont(f);
  }
  place(screen_size);
}

void SettingsMenu::place(const QSize& screen_size) {
  // Makes the layout drop its cached sizes, so the hint below counts the margins, gap and fonts
  // just set.
  if (QLayout* l = layout()) {
    l->invalidate();
    l->activate();
  }
  QSize hint = sizeHint().expandedTo(minimumSizeHint());
  // A low phone window held sideways: the grown buttons close their gaps
  // rather than push the close button off the screen.
  QVBoxLayout* box = vbox ? vbox->box() : nullptr;
  if (box && hint.height() > screen_size.height()) {
    int shown = 0;
    for (const ui::StyledButton* b : buttons()) shown += b->isHidden() ? 0 : 1;
    const int over = hint.height() - screen_size.height();
    // Shares the excess over the gaps between shown buttons, rounded up. With six buttons, 18 too
    // many and a gap of 14, each gap loses (18 + 4) / 5 = 4 and becomes 10. It stops at 2, and the
    // narrowed gap stays until update_layout sets it again.
    box->setSpacing(std::max(2, box->spacing() - (over + shown - 2) / std::max(1, shown - 1)));
    if (QLayout* l = layout()) {
      l->invalidate();
      l->activate();
    }
    hint = sizeHint().expandedTo(minimumSizeHint());
  }
  // The screen size wins over both the hint and the least size, so the panel never extends past an
  // edge.
  const int w = std::min(screen_size.width(), std::max(hint.width(), 2 * half_extent_.width()));
  const int h = std::min(screen_size.height(), std::max(hint.height(), 2 * half_extent_.height()));
  setGeometry((screen_size.width() - w) / 2, (screen_size.height() - h) / 2, w, h);
}
