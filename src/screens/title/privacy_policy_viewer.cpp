/*
 * Lays out the full policy in a panel whose size follows from the window alone, not from the
 * length of the text. The constructor picks sizes by the title screen's size class, builds the
 * panel and its column itself, and lets the text area take the height between title and button.
 * TitlePopup then receives the finished size through set_fixed_panel, so no measuring function is
 * needed as in the about and consent popups.
 */
#include "screens/title/privacy_policy_viewer.h"

#include <QLabel>
#include <QVBoxLayout>

#include "screens/title/title_screen.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texts.h"
#include "ui/layout_mode.h"
#include "ui/portrait_fit.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace title {

PrivacyPolicyViewer::PrivacyPolicyViewer(TitleScreen* host)
    : TitlePopup(host, QStringLiteral("PrivacyPolicyViewer"), QColor::fromRgbF(0, 0, 0, 0.6f), false) {
  const TitleScreen::SizeClass size_class = host->_size_class();
  const QSize v = host->size();
  int pad = 28, spacing = 12, title_px = 18, text_px = 14, close_h = 36, close_px = 14;
  // On the desktop both sides are a share of the window with a cap: 1280 by 720 gives 680 (0.7 *
  // 1280 is 896) by 576 (0.8 * 720, below 640). The mobile classes below use plain shares without
  // a cap.
  QSizeF min_size(std::min(0.7 * v.width(), 680.0), std::min(0.8 * v.height(), 640.0));
  if (size_class == TitleScreen::SizeClass::MobileLandscape) {
    pad = 20, spacing = 10, title_px = 20, text_px = 15, close_h = 44, close_px = 16;
    min_size = QSizeF(0.75 * v.width(), 0.85 * v.height());
  } else if (size_class == TitleScreen::SizeClass::Portrait) {
    pad = 24, spacing = 16, title_px = 26, text_px = 15, close_h = 76, close_px = 36;
    min_size = QSizeF(0.92 * v.width(), 0.82 * v.height());
  }

  auto* panel = new ui::StyledPanel(TitleScreen::_make_panel_box(pad));
  panel->setObjectName(QStringLiteral("Panel"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(spacing);

  auto* title = new QLabel(texts::policy_viewer_title(), panel);
  title->setObjectName(QStringLiteral("Title"));
  // Plain text keeps Qt from guessing that the title is rich text and reading characters in it as
  // markup.
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  // A long title breaks into further lines instead of forcing the panel's content wider than its
  // fixed size.
  title->setWordWrap(true);
  title->setFont(host->serif_bold_font(title_px));
  QPalette tp = title->palette();
  tp.setColor(QPalette::WindowText, TitleScreen::theme_color(QStringLiteral("text_main")));
  title->setPalette(tp);
  column->addWidget(title);

  // The screen shrinks the label's own font in a narrow portrait window; the
  // page's sizes are written in it and shrink here.
  const int page_px = ui::portrait_fit::fitted_font_size(text_px + 2, host->_portrait_fit_scale(),
                                                          ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
  // The page is written 2 pixels larger than the label's base font: 16 against 14 on the desktop,
  // before any portrait shrinking. The family name comes from the serif bold font because the HTML
  // names it as text.
  text_ = new TitleTextArea(texts::policy_html(host->serif_bold_font(page_px).family(), page_px),
                            host->body_font(text_px), TitleScreen::theme_color(QStringLiteral("text_desc")), panel);
  // The one stretched item: whatever the title and the button leave of the fixed height goes to
  // the text, and longer text scrolls.
  column->addWidget(text_, 1);

  ui::StyledButton* close = new ui::StyledButton(QStringLiteral("返回"), panel);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setFont(host->body_font(close_px));
  close->setMinimumHeight(close_h);
  using S = ui::StyledButton::State;
  const QColor main = TitleScreen::theme_color(QStringLiteral("text_main"));
  for (S s : {S::Normal, S::Hover, S::Pressed, S::Disabled}) close->set_text_color(s, main);
  close->set_box(S::Normal, TitleScreen::_make_button_box(TitleScreen::theme_color(QStringLiteral("bg_panel_weak"))));
  close->set_box(S::Hover, TitleScreen::_make_button_box(TitleScreen::theme_color(QStringLiteral("bg_panel"))));
  close->set_box(S::Pressed, TitleScreen::_make_button_box(TitleScreen::theme_color(QStringLiteral("choice_press"))));
  close->set_box(S::Disabled, TitleScreen::_make_button_box(TitleScreen::theme_color(QStringLiteral("bg_panel_weak"))));
  // Keeps keyboard focus off the button, so Space or Enter does not close the viewer by accident.
  close->setFocusPolicy(Qt::NoFocus);
  connect(close, &QPushButton::clicked, this, &PrivacyPolicyViewer::close_overlay);
  column->addWidget(close);

  // Fractions are cut off, so the panel never exceeds its share of the window: 0.92 * 1080 = 993.6
  // becomes 993.
  set_fixed_panel(panel, QSize(int(min_size.width()), int(min_size.height())));
}

}  // namespace title
