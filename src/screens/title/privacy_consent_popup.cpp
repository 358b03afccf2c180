/*
 * Builds the consent question and carries out the player's answer. The constructor chooses sizes
 * by the title screen's size class, puts a scrolling text above two stacked buttons, and gives
 * TitlePopup a function that measures the panel. Agreeing stores the consent, lifts the gate on
 * the host and closes the popup, while refusing goes straight to the platform's quit.
 */
#include "screens/title/privacy_consent_popup.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/title/title_screen.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texts.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace title {

namespace {
QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
}  // namespace

PrivacyConsentPopup::PrivacyConsentPopup(TitleScreen* host)
    : TitlePopup(host, QStringLiteral("PrivacyConsentPopup"), QColor::fromRgbF(0, 0, 0, 0.72f), false) {
  const TitleScreen::SizeClass size_class = host->_size_class();
  const QSize v = host->size();
  int pad = 32, spacing = 16, title_px = 20, text_px = 13, button_spacing = 10;
  int agree_h = 42, agree_px = 16, disagree_h = 36, disagree_px = 14;
  // The desktop panel takes half the window up to 560: a 1000 pixel window gives 500, a 1280 one
  // gives 560 rather than 640. Mobile landscape keeps that cap with a 0.75 share; portrait has no
  // cap, so 1080 gives 993 once truncated.
  double width = std::min(0.5 * v.width(), 560.0), max_h = 0.85 * v.height(), text_min = 200;
  if (size_class == TitleScreen::SizeClass::MobileLandscape) {
    pad = 20, spacing = 12, title_px = 22, text_px = 15, button_spacing = 8;
    agree_h = 44, agree_px = 16, disagree_h = 36, disagree_px = 14;
    width = std::min(0.75 * v.width(), 560.0), max_h = 0.9 * v.height(), text_min = 0.35 * v.height();
  } else if (size_class == TitleScreen::SizeClass::Portrait) {
    pad = 36, spacing = 20, title_px = TitleScreen::MOBILE_MODAL_TITLE_FONT_SIZE,
    text_px = TitleScreen::MOBILE_BODY_FONT_SIZE - 2, button_spacing = 12;
    agree_h = 76, agree_px = 36, disagree_h = 68, disagree_px = 34;
    width = 0.92 * v.width(), max_h = 0.88 * v.height(), text_min = 0.35 * v.height();
  }

  const TitledPanel made = make_titled_panel(QStringLiteral("隐私政策"), pad, spacing, title_px);
  ui::StyledPanel* panel = made.panel;
  QVBoxLayout* column = made.column;
  QLabel* title = made.title;

  // The colour goes in as a hex string because it is written into the HTML; the text area's own
  // colour is passed separately as a QColor.
  text_ = new TitleTextArea(texts::consent_html(TitleScreen::theme_hex(QStringLiteral("border_active"))),
                            host->body_font(text_px), TitleScreen::theme_color(QStringLiteral("text_desc")), panel);
  text_->setMinimumHeight(int(text_min));
  // The stretch of 1 gives the text the height left over by the title and the buttons, so it is
  // the part that grows or shrinks with the panel.
  column->addWidget(text_, 1);

  // The buttons have a layout of their own so that their gap can differ from the column's, and so
  // that their joint height can be read from one size hint below.
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(button_spacing);
  using S = ui::StyledButton::State;

  auto* agree_button = new ui::StyledButton(QStringLiteral("同意并继续"), panel);
  agree_button->setObjectName(QStringLiteral("AgreeButton"));
  agree_button->setFont(host->body_font(agree_px));
  agree_button->setMinimumHeight(agree_h);
  // The text colour is the same in all four states, so the box colours alone show hover, press and
  // disabled.
  for (S s : {S::Normal, S::Hover, S::Pressed, S::Disabled}) agree_button->set_text_color(s, rgba(1.0, 0.95, 0.85, 1.0));
  agree_button->set_box(S::Normal, TitleScreen::_make_button_box(rgba(0.5, 0.33, 0.17, 0.96)));
  agree_button->set_box(S::Hover, TitleScreen::_make_button_box(rgba(0.62, 0.42, 0.22, 0.98)));
  agree_button->set_box(S::Pressed, TitleScreen::_make_button_box(rgba(0.38, 0.24, 0.12, 0.98)));
  agree_button->set_box(S::Disabled, TitleScreen::_make_button_box(rgba(0.5, 0.33, 0.17, 0.5)));
  // Without focus the button cannot be triggered by Space or Enter, so consent takes a deliberate
  // press. The refusal button is set the same way.
  agree_button->setFocusPolicy(Qt::NoFocus);
  connect(agree_button, &QPushButton::clicked, this, &PrivacyConsentPopup::agree);
  buttons->addWidget(agree_button);

  auto* disagree_button = new ui::StyledButton(QStringLiteral("不同意并退出"), panel);
  disagree_button->setObjectName(QStringLiteral("DisagreeButton"));
  disagree_button->setFont(host->body_font(disagree_px));
  disagree_button->setMinimumHeight(disagree_h);
  const QColor sub = TitleScreen::theme_color(QStringLiteral("text_sub"));
  const QColor main = TitleScreen::theme_color(QStringLiteral("text_main"));
  disagree_button->set_text_color(S::Normal, sub);
  disagree_button->set_text_color(S::Hover, main);
  disagree_button->set_text_color(S::Pressed, main);
  disagree_button->set_text_color(S::Disabled, sub);
  // Transparent at rest, so the refusal shows as bare text until the pointer reaches it, while the
  // agree button is filled from the start.
  disagree_button->set_box(S::Normal, TitleScreen::_make_button_box(Qt::transparent));
  disagree_button->set_box(S::Hover, TitleScreen::_make_button_box(TitleScreen::theme_color(QStringLiteral("bg_panel_weak"))));
  disagree_button->set_box(S::Pressed, TitleScreen::_make_button_box(TitleScreen::theme_color(QStringLiteral("choice_press"))));
  disagree_button->set_box(S::Disabled, TitleScreen::_make_button_box(Qt::transparent));
  disagree_button->setFocusPolicy(Qt::NoFocus);
  connect(disagree_button, &QPushButton::clicked, this, &PrivacyConsentPopup::disagree);
  buttons->addWidget(disagree_button);
  column->addLayout(buttons);

  // As tall as the text needs, within the class's limit. Measured from the
  // widgets as they are, since a phone's font scaling grows them later.
  const int w = int(width);
  // A local copy, so the measuring function holds the widgets it needs and not this.
  TitleTextArea* text = text_;
  set_measured_panel(panel, [w, max_h, column, title, text, buttons] {
    buttons->invalidate();  // its hint was taken before the buttons grew
    const QMargins m = column->contentsMargins();
    // Both the title and the text may wrap, so their heights are asked for at the width left
    // between the margins.
    const int inner = w - m.left() - m.right();
    const int text_h = std::max(text->minimumHeight(), text->content_height_for(inner));
    // Two column gaps are counted, title to text and text to buttons; the gap between the two
    // buttons is already in the layout's hint. In an 800 pixel high desktop window the limit is
    // 680, so a natural height of 900 is cut to 680 and the text scrolls.
    const int natural = m.top() + m.bottom() + title->heightForWidth(inner) + column->spacing() + text_h +
                        column->spacing() + buttons->sizeHint().height();
    return QSize(w, std::min(natural, int(max_h)));
  });
}

void PrivacyConsentPopup::agree() {
  // A consent that cannot be written still lifts the gate for this run; the
  // next start asks again.
  if (!GameState::instance().set_privacy_agreed())
    qWarning("TitleScreen: could not store the privacy consent at %s", qPrintable(GameState::privacy_consent_path()));
  host()->_set_privacy_gate_active(false);
  close_overlay();
}

// Neither the gate nor the popup is touched here, so the title screen stays blocked while the quit
// is under way.
void PrivacyConsentPopup::disagree() { Platform::instance().quit(); }

}  // namespace title
