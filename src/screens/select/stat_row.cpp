#include "screens/select/stat_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "screens/select/responsive_window.h"
#include "ui/font_loader.h"
#include "ui/style_box.h"
#include "ui/units.h"

using menu::rgba;
using menu::theme_color;

QColor StatRow::raised_color() { return rgba(0.45, 0.82, 0.42); }
QColor StatRow::lowered_color() { return rgba(0.9, 0.38, 0.3); }

StatBar::StatBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatBar"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatBar::set_values(int shown, qint64 base, bool raised, bool lowered) {
  shown_ = shown;
  base_ = base;
  raised_ = raised;
  lowered_ = lowered;
  update();
}

QColor StatBar::fill_color() const {
  if (raised_) return StatRow::raised_color();
  if (lowered_) return StatRow::lowered_color();
  return rgba(0.72, 0.58, 0.32, 0.85);
}

int StatBar::marker_x() const {
  if (!raised_ && !lowered_) return -1;
  const double f = qBound(0.0, base_ / 100.0, 1.0);
  return qBound(0, qRound(f * width()), qMax(0, width() - 2));
}

void StatBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal r = height() / 2.0;
  ui::StyleBox::flat(rgba(0.0, 0.0, 0.0, 0.45)).with_border(1, rgba(0.6, 0.48, 0.28, 0.3)).with_radius(r).paint(p, rect());
  const int fw = qRound(width() * shown_ / 100.0);
  if (fw > 0) ui::StyleBox::flat(fill_color()).with_radius(r).paint(p, QRectF(0, 0, fw, height()));
  const int mx = marker_x();
  if (mx >= 0) p.fillRect(QRect(mx, -1, 2, height() + 2), rgba(0.98, 0.95, 0.86, 0.9));
}

StatRow::StatRow(const SelectPreview::StatRow& row, const Sizes& sizes, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatRow_") + row.key);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(ui::px(12));
  label_ = new QLabel(row.label, this);
  label_->setObjectName(QStringLiteral("StatLabel"));
  label_->setTextFormat(Qt::PlainText);
  label_->setFont(ui::FontLoader::body(ui::font_px(sizes.font_px)));
  label_->setMinimumWidth(sizes.label_width);
  QPalette lp = label_->palette();
  lp.setColor(QPalette::WindowText, theme_color(QStringLiteral("text_main")));
  label_->setPalette(lp);
  h->addWidget(label_);

  bar_ = new StatBar(this);
  bar_->setFixedSize(sizes.bar_width, sizes.bar_height);
  bar_->set_values(row.shown, row.base, row.raised, row.lowered);
  h->addWidget(bar_, 0, Qt::AlignVCenter);

  value_ = new QLabel(row.value_text, this);
  value_->setObjectName(QStringLiteral("StatValue"));
  value_->setTextFormat(Qt::PlainText);
  value_->setFont(ui::FontLoader::body(ui::font_px(sizes.font_px)));
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  value_->setMinimumWidth(sizes.value_width);
  QPalette vp = value_->palette();
  vp.setColor(QPalette::WindowText, row.raised    ? raised_color()
                                    : row.lowered ? lowered_color()
                                                  : theme_color(QStringLiteral("text_desc")));
  value_->setPalette(vp);
  h->addWidget(value_);
  h->addStretch(1);
}
