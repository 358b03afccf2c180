/*
 * Shows one stat as three child widgets side by side and paints the bar between label and value.
 * The row takes its texts and figures from the given preview row once, at construction. Widths are
 * worked out by hand in _place, without a layout, whenever the row is resized or a child asks for
 * a new layout. The raised and lowered flags choose the fill colour, the value's colour and
 * whether the base mark is drawn; raised wins when both are set.
 */
#include "screens/select/stat_row.h"

#include <QEvent>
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

// With neither flag set the result is -1, which paintEvent takes as no mark. Otherwise the base is
// read on a scale of 0 to 100 and clamped: in a bar 200 wide, 45 gives 90, while 100 or more gives
// 198 rather than 200, so the mark's two pixels stay inside.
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

StatRow::StatRow(const SelectPreview::StatRow& row, const Sizes& sizes, QWidget* parent)
    : QWidget(parent), sizes_(sizes), gap_(ui::px(sizes.gap)) {
  setObjectName(QStringLiteral("StatRow_") + row.key);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  label_ = new QLabel(row.label, this);
  label_->setObjectName(QStringLiteral("StatLabel"));
  label_->setTextFormat(Qt::PlainText);
  label_->setFont(ui::FontLoader::body(ui::font_px(sizes.font_px)));
  QPalette lp = label_->palette();
  lp.setColor(QPalette::WindowText, theme_color(QStringLiteral("text_main")));
  label_->setPalette(lp);

  bar_ = new StatBar(this);
  bar_->set_values(row.shown, row.base, row.raised, row.lowered);

  value_ = new QLabel(row.value_text, this);
  value_->setObjectName(QStringLiteral("StatValue"));
  value_->setTextFormat(Qt::PlainText);
  value_->setFont(ui::FontLoader::body(ui::font_px(sizes.font_px)));
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette vp = value_->palette();
  vp.setColor(QPalette::WindowText, row.raised    ? raised_color()
                                    : row.lowered ? lowered_color()
                                                  : theme_color(QStringLiteral("text_desc")));
  value_->setPalette(vp);
  _place();
}

int StatRow::_label_text_width() const { return label_->sizeHint().width(); }
int StatRow::_value_text_width() const { return value_->sizeHint().width(); }

QSize StatRow::sizeHint() const {
  const int w = qMax(sizes_.label_width, _label_text_width()) + sizes_.bar_width +
                qMax(sizes_.value_width, _value_text_width()) + 2 * gap_;
  return {w, qMax(sizes_.bar_height, qMax(label_->sizeHint().height(), value_->sizeHint().height()))};
}

QSize StatRow::minimumSizeHint() const {
  return {_label_text_width() + MIN_BAR_WIDTH + _value_text_width() + 2 * gap_, sizeHint().height()};
}

void StatRow::resizeEvent(QResizeEvent*) { _place(); }

bool StatRow::event(QEvent* event) {
  // A label's new font (the phone's scaling, a narrow window's fit) changes
  // the row's height: the layout holding it must learn of it.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    // Placed again here because a new font may leave the row's size as it was, and then no resize
    // event would follow.
    _place();
  }
  return QWidget::event(event);
}

// Short of room, the value column gives up its spare width first (to one
// that still holds any value, so rows stay aligned), then the bar down to a
// stub, then label and value down to their text, and last the stub.
void StatRow::_place() {
  const int room = width() - 2 * gap_;
  int lw = qMax(sizes_.label_width, _label_text_width());
  int vw = qMax(sizes_.value_width, _value_text_width());
  int bar = sizes_.bar_width;
  int over = lw + bar + vw - room;
  // Measured from a fixed sample, so rows in the same font stop at the same width whatever value
  // they hold; a wider text of the row's own still raises the floor.
  const int value_floor = qMax(_value_text_width(), value_->fontMetrics().horizontalAdvance(QStringLiteral("100 -00")));
  auto give = [&over](int& w, int floor) {
    const int d = qBound(0, over, qMax(0, w - floor));
    w -= d;
    over -= d;
  };
  // Say label 80 (text 50), bar 200, value 100 (floor 70) and gap 12 in a row 300 wide: room is
  // 276 and over is 104. The value gives 30, the bar gives 74 and ends at 126, and the later calls
  // find nothing left to take.
  give(vw, value_floor);
  give(bar, MIN_BAR_WIDTH);
  give(lw, _label_text_width());
  give(vw, _value_text_width());
  give(bar, 0);
  const int h = height();
  label_->setGeometry(0, 0, lw, h);
  bar_->setGeometry(lw + gap_, (h - sizes_.bar_height) / 2, bar, sizes_.bar_height);
  value_->setGeometry(lw + gap_ + bar + gap_, 0, vw, h);
}
