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

OriginEntry::OriginEntry(const QString& id, const QString& name, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), id_(id) {
  setObjectName(QStringLiteral("Origin_") + id);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, ui::px(12), 0);
  row->setSpacing(ui::px(14));
  strip_ = new QWidget(this);
  strip_->setObjectName(QStringLiteral("Strip"));
  strip_->setFixedWidth(ui::px(4));
  strip_->setAutoFillBackground(true);
  QPalette sp = strip_->palette();
  sp.setColor(QPalette::Window, menu::rgba(0.74, 0.2, 0.13));
  strip_->setPalette(sp);
  strip_->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(w);
  }
  col->addStretch(1);
  row->addLayout(col, 1);
  set_sizes(78, 22, 14);
  set_selected(false);
}

void OriginEntry::set_sizes(int min_height, int name_px, int subtitle_px) {
  min_height_ = min_height;
  name_->setFont(ui::FontLoader::body(ui::font_px(name_px)));
  subtitle_->setFont(ui::FontLoader::body(ui::font_px(subtitle_px)));
  setMinimumHeight(min_height);
  updateGeometry();
}

QSize OriginEntry::sizeHint() const {
  const int h = layout() ? layout()->totalHeightForWidth(qMax(width(), 200)) : 0;
  return {200, qMax(min_height_, h)};
}

void OriginEntry::set_selected(bool selected) {
  selected_ = selected;
  restyle();
}

void OriginEntry::restyle() {
  strip_->setVisible(selected_);
  name_->set_color(theme_color(selected_ ? QStringLiteral("text_main") : QStringLiteral("text_sub")));
  subtitle_->set_color(theme_color(selected_ ? QStringLiteral("text_sub") : QStringLiteral("border_weak")));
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
  if (selected_) {
    ui::StyleBox::flat(menu::rgba(0.16, 0.115, 0.075, 0.9))
        .with_border(1, theme_color(QStringLiteral("border")))
        .with_radius(4)
        .paint(p, rect());
  } else if (hovered_) {
    ui::StyleBox::flat(theme_color(QStringLiteral("bg_panel_weak"))).with_radius(4).paint(p, rect());
  }
}
