/*
 * Wraps a rich-text label in a frameless scroll area and passes its links to the platform. The
 * constructor sets up the label before handing it to the area, and a clicked link ends in
 * link_opened with the platform's answer. The height query measures that same label at a given
 * area width.
 */
#include "screens/title/title_text_area.h"

#include <QLabel>
#include <QScrollBar>

#include "platform/platform.h"
#include "ui/scrollbar_theme.h"

namespace title {

TitleTextArea::TitleTextArea(const QString& html, const QFont& font, const QColor& color, QWidget* parent)
    : QScrollArea(parent) {
  setObjectName(QStringLiteral("TextArea"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);

  label_ = new QLabel;
  label_->setObjectName(QStringLiteral("Text"));
  label_->setTextFormat(Qt::RichText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Links answer the mouse; the text itself cannot be selected.
  label_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // Off so that a click arrives as linkActivated, which the connection below relies on; switched
  // on, Qt would open the address itself and bypass the platform.
  label_->setOpenExternalLinks(false);
  label_->setFocusPolicy(Qt::NoFocus);
  label_->setAutoFillBackground(false);
  label_->setFont(font);
  QPalette p = label_->palette();
  p.setColor(QPalette::WindowText, color);
  label_->setPalette(p);
  label_->setText(html);
  label_->setContentsMargins(0, 0, 6, 0);
  setWidget(label_);
  // setWidget turns the content's background on; the panel shows through.
  label_->setAutoFillBackground(false);
  ui::ScrollbarTheme::apply_to(this);

  connect(label_, &QLabel::linkActivated, this, [this](const QString& url) {
    // A refused or failing address changes nothing on screen.
    const bool opened = Platform::instance().open_url(url);
    Q_EMIT link_opened(url, opened);
  });
}

int TitleTextArea::content_height_for(int w) const {
  // The bar's width is taken off even when no bar shows: at w 300 with a bar 8 wide, the text is
  // measured at 292. The floor of 1 keeps a very small w from giving a zero or negative width.
  const int bar = verticalScrollBar()->sizeHint().width();
  return label_->heightForWidth(std::max(1, w - bar)) + 4;
}

}  // namespace title
