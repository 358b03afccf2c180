/*
 * Builds a list button out of a strip and two labels, and paints only the face behind them. The
 * selected state lives in selected_ and reaches the child widgets through restyle(), while
 * hovering changes nothing but the painted face. Heights come from the layout and the minimum
 * height together, so they follow the fonts given to set_sizes().
 */
#include "screens/select/origin_entry.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/select/responsive_window.h"
#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/style_box.h"
#include "ui/units.h"

using menu::theme_color;

namespace {
// The cinnabar strip of the selected entry, painted by itself so that no
// palette or style of the screen can turn it another colour.
class SelectionStrip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), OriginEntry::strip_color());
  }
};
}  // namespace

QColor OriginEntry::strip_color() { return menu::rgba(0.74, 0.2, 0.13); }

QColor OriginEntry::name_color(bool selected) {
  return theme_color(selected ? QStringLiteral("text_main") : QStringLiteral("text_sub"));
}

QColor OriginEntry::subtitle_color(bool selected) {
  // Unselected, the subtitle is the muted text made fainter still: readable
  // (above 3:1 on the list's panel) and quieter than a selected one.
  QColor c = theme_color(QStringLiteral("text_sub"));
  if (!selected) c.setAlphaF(0.66f);
  return c;
}

QColor OriginEntry::selected_face() { return menu::rgba(0.16, 0.115, 0.075, 0.9); }

OriginEntry::OriginEntry(const QString& id, const QString& name, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), id_(id) {
  setObjectName(QStringLiteral("Origin_") + id);
  // Clicking an entry does not take the keyboard focus from another widget.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, ui::px(12), 0);
  row->setSpacing(ui::px(14));
  strip_ = new SelectionStrip(this);
  strip_->setObjectName(QStringLiteral("Strip"));
  strip_->setFixedWidth(ui::px(4));
  strip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Its room stays while it is hidden, so the texts do not jump on selection.
  QSizePolicy strip_policy = strip_->sizePolicy();
  strip_policy.setRetainSizeWhenHidden(true);
  strip_->setSizePolicy(strip_policy);
  row->addWidget(strip_);

  auto* col = new QVBoxLayout();
  col->setSpacing(ui::px(4));
  col->addStretch(1);
  name_ = new ui::ElidedLabel(name, this);
  name_->setObjectName(QStringLiteral("Name"));
  name_->set_max_lines(1);
  subtitle_ = new ui::ElidedLabel(subtitle, this);
  subtitle_->setObjectName(QStringLiteral("Subtitle"));
  subtitle_->set_max_lines(2);
  for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(subtitle_)}) {
    // The labels cover most of the button, so presses have to fall through them to reach it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(w);
  }
  col->addStretch(1);
  row->addLayout(col, 1);
  // Both calls use the strip or the labels, so they come after all three exist.
  set_sizes(78, 22, 14);
  set_selected(false);
}

void OriginEntry::set_sizes(int min_height, int name_px, int subtitle_px) {
  name_->setFont(ui::FontLoader::body(ui::font_px(name_px)));
  subtitle_->setFont(ui::FontLoader::body(ui::font_px(subtitle_px)));
  // The height is applied as given, whereas the two text sizes pass through ui::font_px() first.
  setMinimumHeight(min_height);
  updateGeometry();
}

QSize OriginEntry::sizeHint() const {
  // A subtitle wrapped to two lines makes the height depend on the width. A width under 200, as
  // before the first layout pass, is counted as 200.
  const int h = layout() ? layout()->totalHeightForWidth(qMax(width(), 200)) : 0;
  // The least height as set now (grown or fitted since set_sizes).
  return {200, qMax(minimumHeight(), h)};
}

QSize OriginEntry::minimumSizeHint() const {
  const int w = layout() ? layout()->totalMinimumSize().width() : 0;
  // The hint's 200 caps the least width: texts that need 120 give 120, texts that need 260 give
  // 200.
  return {qMin(w, sizeHint().width()), sizeHint().height()};
}

void OriginEntry::set_selected(bool selected) {
  selected_ = selected;
  // Runs even when the state is unchanged. The constructor relies on this: selected_ is already
  // false there, but the strip still has to be hidden and the texts coloured.
  restyle();
}

void OriginEntry::restyle() {
  strip_->setVisible(selected_);
  name_->set_color(name_color(selected_));
  subtitle_->set_color(subtitle_color(selected_));
  update();
}

void OriginEntry::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(e);
}

void OriginEntry::leaveEvent(QEvent* e) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(e);
}

void OriginEntry::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Selection wins over hovering, and an entry with neither paints nothing, so whatever lies
  // behind it shows through.
  if (selected_) {
    ui::StyleBox::flat(selected_face())
        .with_border(1, theme_color(QStringLiteral("border")))
        .with_radius(4)
        .paint(p, rect());
  } else if (hovered_) {
    ui::StyleBox::flat(theme_color(QStringLiteral("bg_panel_weak"))).with_radius(4).paint(p, rect());
  }
}
