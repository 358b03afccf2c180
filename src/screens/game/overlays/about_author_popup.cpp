/*
 * Builds a modal panel in a single constructor run: the variant picks one set of sizes, the column
 * is filled from heading to button, and the panel's height is summed from those parts before the
 * panel goes to the base overlay and is shown. After that the event filter turns drags over the
 * text into scrolling, and the button closes the overlay.
 */
#include "screens/game/overlays/about_author_popup.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "screens/game/layout/theme_restyle.h"
#include "screens/game/overlays/overlay_host.h"
#include "screens/title/title_text_area.h"
#include "screens/title/title_texts.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace {

struct Sizes {
  int panel_width, text_height, title_px, body_px, button_w, button_h, button_px, pad, gap;
};

// The values follow the field order of Sizes, so a field added or moved there shifts every row
// here. Desktop breaks out to the last return, which also covers a value outside the enum.
Sizes sizes_for(AboutAuthorPopup::Variant v) {
  switch (v) {
    case AboutAuthorPopup::Variant::Portrait:
      return {800, 600, 55, 38, 300, 84, 41, 44, 24};
    case AboutAuthorPopup::Variant::NativePhoneLandscape:
      return {680, 360, 20, 15, 120, 42, 14, 24, 12};
    case AboutAuthorPopup::Variant::Desktop:
      break;
  }
  return {420, 240, 18, 14, 120, 36, 14, 24, 16};
}

// Written as #rrggbb for the HTML text, so any alpha in the theme colour is dropped.
QString hex(const char* key) { return ui::theme_color(QString::fromLatin1(key)).name(QColor::HexRgb); }

}  // namespace

AboutAuthorPopup::AboutAuthorPopup(QWidget* screen, Variant variant)
    : ui::BlockingOverlay(screen, QColor::fromRgbF(0, 0, 0, 0.5f)) {
  setObjectName(QString::fromLatin1(NAME));
  setProperty(overlays::BLOCKING_MODAL_GROUP, true);
  set_close_on_backdrop(true);
  const Sizes sz = sizes_for(variant);

  // Opaque: the palette's slight translucency lets bright text show through.
  QColor fill = ui::theme_color(QStringLiteral("bg_popup"));
  fill.setAlphaF(1.0f);
  auto* panel = new ui::StyledPanel(ui::StyleBox::flat(fill)
                                        .with_border(1, ui::LayoutMode::DIANSHI_MODAL_BORDER())
                                        .with_radius(4)
                                        .with_shadow(QColor::fromRgbF(0, 0, 0, 0.4f), 14)
                                        .with_content(sz.pad, sz.pad, sz.pad, sz.pad));
  panel->setObjectName(QStringLiteral("AboutAuthorPanel"));
  auto* column = new QVBoxLayout(panel);
  column->setSpacing(sz.gap);

  auto* heading = new QLabel(QStringLiteral("关于游戏"), panel);
  heading->setObjectName(QStringLiteral("Title"));
  heading->setTextFormat(Qt::PlainText);
  heading->setAlignment(Qt::AlignCenter);
  QFont tf = ui::FontLoader::serif_bold();
  tf.setPixelSize(sz.title_px);
  heading->setFont(tf);
  QPalette tp = heading->palette();
  tp.setColor(QPalette::WindowText, ui::theme_color(QStringLiteral("text_main")));
  heading->setPalette(tp);
  column->addWidget(heading);

  auto* rule = new QFrame(panel);
  rule->setObjectName(QStringLiteral("Rule"));
  rule->setFixedHeight(1);
  // A plain QFrame has no frame shape and draws nothing itself; the line is its filled background,
  // one pixel high.
  rule->setAutoFillBackground(true);
  QColor rule_color = ui::theme_color(QStringLiteral("border_active"));
  rule_color.setAlphaF(0.15f);
  QPalette rp = rule->palette();
  rp.setColor(QPalette::Window, rule_color);
  rule->setPalette(rp);
  column->addWidget(rule);

  title::texts::AboutStyle style;
  style.base_px = sz.body_px;
  style.bold_family = ui::FontLoader::serif_bold().family();
  style.desc_hex = hex("text_desc");
  style.accent_hex = hex("border_active");
  style.sub_hex = hex("text_sub");
  QFont body = ui::FontLoader::body();
  body.setPixelSize(sz.body_px);
  text_ = new title::TitleTextArea(title::texts::about_html(style), body, ui::theme_color(QStringLiteral("text_desc")),
                                   panel);
  // The panel never gets wider than the screen. Portrait on a 720 wide screen gives min(800, 720)
  // = 720, and inner is 720 - 2 * 44 = 632. The lower bounds of 1 keep both widths positive on a
  // screen not yet laid out.
  const int width = std::min(sz.panel_width, std::max(1, screen->width()));
  const int inner = std::max(1, width - 2 * sz.pad);
  text_->label()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text_->label()->setAttribute(Qt::WA_AcceptTouchEvents);
  text_->setMinimumWidth(inner);
  // The text asks for its table height or its full content height, whichever is larger, but at
  // most 60% of the screen; the rest is scrolled. On Desktop with content 700 high and a screen of
  // 800, max(240, 700) = 700 is cut to 480.
  const int text_h = std::max(sz.text_height, text_->content_height_for(inner));
  text_->setMinimumHeight(std::min(text_h, int(screen->height() * 0.6)));
  // Input can arrive at the label, the viewport or the area itself, so all three are filtered;
  // eventFilter tests for the same three.
  for (QObject* o : std::initializer_list<QObject*>{text_->label(), text_->viewport(), text_}) o->installEventFilter(this);
  column->addWidget(text_, 1);

  back_ = new ui::StyledButton(QStringLiteral("返回"), panel);
  back_->setObjectName(QStringLiteral("BackButton"));
  game_theme::dress_topbar_button(back_);
  const QColor tan = QColor::fromRgbF(0.90f, 0.82f, 0.68f, 1.0f);
  for (auto s : {ui::StyledButton::State::Normal, ui::StyledButton::State::Hover, ui::StyledButton::State::Pressed})
    back_->set_text_color(s, tan);
  QFont bf = ui::FontLoader::serif_bold();
  bf.setPixelSize(sz.button_px);
  back_->setFont(bf);
  back_->setMinimumSize(sz.button_w, sz.button_h);
  // The button takes no focus from a click or the Tab key.
  back_->setFocusPolicy(Qt::NoFocus);
  connect(back_, &QPushButton::clicked, this, &AboutAuthorPopup::close_overlay);
  column->addWidget(back_, 0, Qt::AlignHCenter);

  column->activate();
  // Adds up the column by hand, so a row added above needs its height and gap here too. On Desktop
  // with a heading 24 high, text 240 and button 36: 48 + 24 + 16 + 1 + 16 + 240 + 16 + 36 = 397.
  // The panel is then held to 92% of the screen's height.
  const int natural = 2 * sz.pad + heading->sizeHint().height() + sz.gap + 1 + sz.gap + text_->minimumHeight() + sz.gap +
                      std::max(sz.button_h, back_->sizeHint().height());
  set_panel(panel, QSize(width, std::min(natural, int(0.92 * screen->height()))));
  if (variant == Variant::NativePhoneLandscape) ui::NativeMobileFontScaler::apply_to(this);
  // Above the dice and examination overlays.
  show();
  raise();
}

bool AboutAuthorPopup::eventFilter(QObject* watched, QEvent* event) {
  // The test of text_ comes first because the field is null until the constructor has made the
  // text area. A drag that scrolled stops here; everything else goes on to the base overlay's own
  // filter.
  const bool over_text = text_ && (watched == text_ || watched == text_->viewport() || watched == text_->label());
  if (over_text && ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, text_, parent(),
                                                                      QString::fromLatin1(TOUCH_SUPPRESS_KEY)))
    return true;
  return ui::BlockingOverlay::eventFilter(watched, event);
}
