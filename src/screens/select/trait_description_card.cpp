/*
 * Builds a framed panel around one description text and sizes it by hand to that text. In its
 * popup kind it watches the whole application's events while shown, and hides itself at the first
 * press outside its frame.
 */
#include "screens/select/trait_description_card.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QVBoxLayout>

#include "screens/select/responsive_window.h"
#include "screens/select/description_text.h"
#include "ui/font_loader.h"
#include "ui/units.h"

TraitDescriptionCard::TraitDescriptionCard(Kind kind, QWidget* parent) : StyledPanel(parent), kind_(kind) {
  setObjectName(kind == Kind::Popup ? QStringLiteral("TraitPopup") : QStringLiteral("TraitHoverCard"));
  set_style_box(ui::StyleBox::flat(menu::theme_color(QStringLiteral("bg_popup")))
                    .with_border(1, menu::theme_color(QStringLiteral("border_strong")))
                    .with_radius(6)
                    .with_shadow(menu::rgba(0, 0, 0, 0.5), 6, {0, 3})
                    .with_content(ui::px(14), ui::px(12), ui::px(14), ui::px(12)));
  auto* col = new QVBoxLayout(this);
  label_ = new DescriptionText(this);
  label_->setObjectName(kind == Kind::Popup ? QStringLiteral("PopupLabel") : QStringLiteral("HoverLabel"));
  label_->set_color(menu::theme_color(QStringLiteral("text_desc")));
  col->addWidget(label_);
  if (kind == Kind::HoverCard) setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void TraitDescriptionCard::set_text(const QString& text, int font_px, int line_spacing, int width) {
  label_->setFont(ui::FontLoader::body(ui::font_px(font_px)));
  label_->set_line_spacing(line_spacing);
  label_->set_text(text);
  // The frame's margins come off the width before the text is measured and go back onto the
  // height. With margins of 14 and 12, a width of 300 leaves 272 for the text, and a text 40 high
  // makes the card 64 high.
  const QMargins m = style_box().content;
  const int inner = qMax(1, width - m.left() - m.right());
  resize(width, label_->heightForWidth(inner) + m.top() + m.bottom());
}

void TraitDescriptionCard::showEvent(QShowEvent* e) {
  StyledPanel::showEvent(e);
  // An application-wide filter sees every event of the main thread, so it stays installed only
  // between show and hide.
  if (kind_ == Kind::Popup) qApp->installEventFilter(this);
}

void TraitDescriptionCard::hideEvent(QHideEvent* e) {
  StyledPanel::hideEvent(e);
  if (kind_ == Kind::Popup) qApp->removeEventFilter(this);
}

bool TraitDescriptionCard::eventFilter(QObject* watched, QEvent* event) {
  QPointF global;
  if (event->type() == QEvent::MouseButtonPress)
    global = static_cast<QMouseEvent*>(event)->globalPosition();
  else if (event->type() == QEvent::TouchBegin && !static_cast<QTouchEvent*>(event)->points().isEmpty())
    global = static_cast<QTouchEvent*>(event)->points().first().globalPosition();
  else
    return false;
  // Every widget on the way sees the same press; only the first one counts.
  if (!watched->isWidgetType() || !isVisible()) return false;
  // Both sides are in screen coordinates, since the press may have gone to any widget. Once
  // hidden, the card ignores the same press when it comes by again, so dismissed is sent once.
  if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global.toPoint())) {
    hide();
    Q_EMIT dismissed();
  }
  return false;
}
