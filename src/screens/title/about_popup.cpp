/*
 * Builds the about panel to suit the title screen's size class and keeps its text scrollable by
 * touch. The constructor picks pixel sizes for the class, shrinks them by the portrait fit, stacks
 * title, rule, text and close button in one column, and hands TitlePopup a measuring function
 * instead of a finished size. The event filter offers what happens over the text to the touch
 * scrolling first and passes the rest on to TitlePopup.
 */
#include "screens/title/about_popup.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "screens/title/title_screen.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texts.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/portrait_fit.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace title {

AboutPopup::AboutPopup(TitleScreen* host)
    : TitlePopup(host, QStringLiteral("AboutPopup"), QColor::fromRgbF(0, 0, 0, 0.32f), true) {
  const TitleScreen::SizeClass size_class = host->_size_class();
  const bool landscape_mobile = size_class == TitleScreen::SizeClass::MobileLandscape;
  const bool mobile_portrait = host->_is_mobile_portrait_class();
  const QSize v = host->size();
  int pad = 24, min_width = 420, spacing = 16, title_px = 18, text_min = 240, base_px = 14;
  if (landscape_mobile) {
    pad = 24, min_width = 680, spacing = 12, title_px = 22, text_min = 360, base_px = 18;
  } else if (size_class == TitleScreen::SizeClass::Portrait) {
    pad = 44, min_width = 800, spacing = 24, title_px = 43, text_min = 600,
    base_px = TitleScreen::MOBILE_BODY_FONT_SIZE;
  }
  // In a narrow portrait window the screen shrinks the texts, buttons and
  // gaps; what is measured here shrinks with them.
  const double fit = host->_portrait_fit_scale();
  // Rounds to the nearest pixel but never below 1, so a gap or width cannot vanish: 24 at a fit of
  // 0.6 gives 14.4, hence 14.
  const auto fitted = [fit](int px) { return std::max(1, int(std::lround(px * fit))); };
  // A window narrower than the class's width still shows the whole panel.
  const int width = std::min(fitted(min_width), v.width());

  const TitledPanel made = make_titled_panel(QStringLiteral("关于游戏"), pad, spacing, title_px);
  ui::StyledPanel* panel = made.panel;
  QVBoxLayout* column = made.column;
  QLabel* title = made.title;

  auto* rule = new QFrame(panel);
  rule->setObjectName(QStringLiteral("Rule"));
  rule->setFixedHeight(1);
  rule->setAutoFillBackground(true);
  QPalette rp = rule->palette();
  QColor rule_color = TitleScreen::theme_color(QStringLiteral("border_active"));
  rule_color.setAlphaF(0.15f);
  rp.setColor(QPalette::Window, rule_color);
  rule->setPalette(rp);
  column->addWidget(rule);

  texts::AboutStyle style;
  // The HTML carries its own pixel size, so it is shrunk here; the fonts from host are requested
  // at the unshrunk size because the screen shrinks those itself.
  style.base_px = ui::portrait_fit::fitted_font_size(base_px, fit, ui::LayoutMode::MOBILE_FIT_MIN_FONT_SIZE);
  style.bold_family = host->serif_bold_font(base_px).family();
  style.desc_hex = TitleScreen::theme_hex(QStringLiteral("text_desc"));
  style.accent_hex = TitleScreen::theme_hex(QStringLiteral("border_active"));
  style.sub_hex = TitleScreen::theme_hex(QStringLiteral("text_sub"));
  text_ = new TitleTextArea(texts::about_html(style), host->body_font(base_px),
                            TitleScreen::theme_color(QStringLiteral("text_desc")), panel);
  text_->setMinimumHeight(fitted(text_min));
  // Leaves room for the padding on both sides: in mobile landscape at a fit of 1 this is 680 - 2 *
  // 24 = 632. The floor of 0 covers a window narrower than its own padding.
  text_->setMinimumWidth(std::max(0, width - 2 * fitted(pad)));
  text_->label()->setAttribute(Qt::WA_AcceptTouchEvents);
  // Every event over the text is offered to the touch-drag scrolling.
  for (QObject* o : std::initializer_list<QObject*>{text_->label(), text_->viewport(), text_}) o->installEventFilter(this);
  column->addWidget(text_, 1);

  ui::StyledButton* close = host->_make_settings_button(QStringLiteral("返回"), mobile_portrait, landscape_mobile);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setParent(panel);
  connect(close, &QPushButton::clicked, this, &AboutPopup::close_overlay);
  column->addWidget(close);

  // Measured from the widgets as they are, since a phone's font scaling grows them later.
  const int max_h = int(0.9 * v.height());
  // A local copy lets the measuring function capture the widget pointers without capturing this.
  TitleTextArea* text = text_;
  set_measured_panel(panel, [width, max_h, column, title, text, close] {
    const QMargins m = column->contentsMargins();
    // The panel widens when the column's current margins plus the text's minimum width need more
    // than the planned width.
    const int w = std::max(width, text->minimumWidth() + m.left() + m.right());
    const int inner = w - m.left() - m.right();
    // Everything but the text: margins, title, the 1 pixel rule, the button, and the three gaps
    // between the four stacked items. An item added to the column must be added here too.
    const int rest = m.top() + m.bottom() + title->sizeHint().height() + 1 +
                     std::max(close->minimumHeight(), close->sizeHint().height()) + 3 * column->spacing();
    // On a screen too low for the text's least height the text gives way
    // and scrolls, so the close button stays on the panel.
    if (rest + text->minimumHeight() > max_h) text->setMinimumHeight(std::max(0, max_h - rest));
    // With a limit of 810, a rest of 200 and text needing 700, the sum of 900 is cut to 810 and
    // the text scrolls within the remaining 610.
    const int text_h = std::max(text->minimumHeight(), text->content_height_for(inner));
    return QSize(w, std::min(rest + text_h, max_h));
  });
}

// text_ stays null until the constructor has made the text area, so it is tested before its
// viewport and label are asked for. Returning true swallows an event the scrolling has used.
bool AboutPopup::eventFilter(QObject* watched, QEvent* event) {
  const bool over_text = text_ && (watched == text_ || watched == text_->viewport() || watched == text_->label());
  if (over_text && ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, text_, host(), QString::fromLatin1(TOUCH_SUPPRESS_KEY)))
    return true;
  return TitlePopup::eventFilter(watched, event);
}

}  // namespace title
