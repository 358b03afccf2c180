/*
 * Lays out two titled panels in a scroll box once, then refills them on demand. Stats go to one
 * radar that is kept between calls, while attitude rows are rebuilt on every call, either as a
 * list with bars or as a strip of cells. Both attitude forms clear and fill the same container, so
 * the last one called is the one shown. The widgets at the end paint the bar and the strip's
 * background from their current size.
 */
#include "screens/game/views/situation_pane_view.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "screens/game/views/pane_widgets.h"
#include "screens/game/views/radar_chart.h"
#include "ui/font_loader.h"
#include "ui/look_effect.h"
#include "ui/responsive_window.h"
#include "ui/status_icon.h"
#include "ui/status_icon_util.h"

namespace {

constexpr double kHairline = 2.0;

// Locked attitudes are drawn darkened and half see-through.
void tint_locked(QWidget* w) {
  ui::LookEffect::of(w)->set_modulate(QVector4D(0.5f, 0.5f, 0.5f, 0.6f));
  // Qt then passes mouse input by the widget and its children, so a locked row or cell takes no
  // presses.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Keeps a cell's rows inside its width: a row whose pieces side by side do
// not fit (the phone font floors raise them after the strip is built) puts
// them one above the other instead.
class CellRowsFit : public QObject {
 public:
  // The cell is this object's parent, so the filter goes when the cell does. The cell must have
  // its layout before the first event arrives, because fit() reads its margins.
  CellRowsFit(QWidget* cell, QList<QBoxLayout*> rows) : QObject(cell), cell_(cell), rows_(std::move(rows)) {
    cell->installEventFilter(this);
  }

  // Resize covers a change of column width, LayoutRequest a change in the pieces' own hints, such
  // as a larger font. Returning false lets the cell handle the event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == cell_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) fit();
    return false;
  }

 private:
  // Adds up the pieces' hints instead of asking the row for its own, because a row already stacked
  // would report its stacked width and could not be judged for side by side again. An icon of 36
  // and a label of 60 with spacing 4 give 100.
  static int side_by_side_width(const QBoxLayout* row) {
    int width = 0, shown = 0;
    for (int i = 0; i < row->count(); ++i) {
      QLayoutItem* item = row->itemAt(i);
      // Stretches and hidden widgets count as empty and take neither width nor a gap.
      if (item->isEmpty()) continue;
      width += item->sizeHint().width();
      ++shown;
    }
    return width + qMax(0, shown - 1) * qMax(0, row->spacing());
  }

  void fit() {
    const int room = cell_->contentsRect().width() - cell_->layout()->contentsMargins().left() -
                     cell_->layout()->contentsMargins().right();
    // Without a usable width the rows keep their direction until the next event.
    if (room <= 0) return;
    for (QBoxLayout* row : rows_) {
      // A cell 104 wide with margins of 4 has room for 96, so a row of 100 is stacked; at 108 the
      // room is exactly 100 and it stays side by side.
      const auto wanted = side_by_side_width(row) > room ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
      // Turning a row makes Qt post another LayoutRequest, which runs fit() again; the measured
      // width does not depend on the direction, so the second pass settles.
      if (row->direction() != wanted) row->setDirection(wanted);
    }
  }

  QWidget* cell_;
  QList<QBoxLayout*> rows_;
};

}  // namespace

SituationPaneView::SituationPaneView(QWidget* parent) : scene::VBox(parent) {
  jushi_scroll = scene::make<scene::ScrollBox>(this, "JushiScroll");
  jushi_vbox = scene::make<scene::VBox>(jushi_scroll, "JushiVBox");
  stats_section = scene::make<scene::VBox>(jushi_vbox, "StatsSection");
  stats_title = scene::label(stats_section, "StatsTitle");
  stats_title->setText(QStringLiteral("个人禀赋"));
  stats_panel = scene::panel(stats_section, "StatsPanel");
  stats_container = scene::make<scene::VBox>(stats_panel, "StatsVBox");
  // The radar's diamonds need room between the label reserves above and below.
  stats_container->setMinimumHeight(260);
  attitudes_section = scene::make<scene::VBox>(jushi_vbox, "AttitudesSection");
  attitudes_title = scene::label(attitudes_section, "AttitudesTitle");
  attitudes_title->setText(QStringLiteral("诸方态度"));
  attitudes_panel = scene::panel(attitudes_section, "AttitudesPanel");
  attitudes_container = scene::make<scene::VBox>(attitudes_panel, "AttitudesVBox");
  // Takes the spare height below both sections, so it must be added after them.
  jushi_vbox->box()->addStretch(1);
}

RadarChart* SituationPaneView::populate_stats(const QCborMap& stats, bool phone_portrait) {
  RadarChart* radar = stats_container->findChild<RadarChart*>(QString(), Qt::FindDirectChildrenOnly);
  if (!radar) {
    panes::free_children(stats_container);
    radar = new RadarChart(stats_container);
    stats_container->box()->addWidget(radar, 1);
    radar->show();
  }
  radar->update_stats(stats);
  // The same radar can serve both layouts in turn, so the sizes that depend on the layout are set
  // on each call and not just at creation.
  radar->chart_top_label_reserve = phone_portrait ? 112.0 : 56.0;
  radar->chart_bottom_label_reserve = phone_portrait ? 112.0 : 56.0;
  radar->set_chart_scale(phone_portrait ? 0.78 : 1.0);
  radar->set_label_icon_size(phone_portrait ? 28.0 : 20.0);
  // The phone's floors raise it again after every refresh.
  radar->set_label_font_floor(0);
  return radar;
}

void SituationPaneView::populate_attitudes(const QList<present::AttitudeRow>& rows) {
  panes::free_children(attitudes_container);
  QVBoxLayout* column = attitudes_container->box();
  for (const present::AttitudeRow& row : rows) {
    QColor border = ui::theme_color(QStringLiteral("border_weak"));
    // Scales the theme's own alpha: a border at 0.5 is drawn at 0.15.
    border.setAlphaF(border.alphaF() * 0.3f);
    ui::StyleBox box = ui::StyleBox::flat(ui::rgba(0.78, 0.62, 0.34, 0.03)).with_border(1, border).with_radius(2);
    box.with_content(10, 8, 10, 8);
    auto* wrapper = new ui::StyledPanel(box, attitudes_container);
    wrapper->setObjectName(QStringLiteral("AttitudeWrapper_") + row.key);
    auto* inner = new QVBoxLayout(wrapper);
    inner->setSpacing(4);

    // This row joins the wrapper's layout only at addLayout, so its widgets are given the wrapper
    // as parent directly.
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    // When no icon comes back, the label simply starts the row.
    if (ui::StatusIcon* icon = ui::StatusIconUtil::make_texture(row.key, 18.0)) {
      icon->set_modulate(ui::rgba(1.0, 0.92, 0.74, 0.92));
      icon->setParent(wrapper);
      header->addWidget(icon, 0, Qt::AlignVCenter);
    }
    header->addWidget(panes::text(wrapper, row.label, 13, ui::theme_color(QStringLiteral("text_sub"))));
    header->addStretch(1);
    header->addWidget(panes::text(wrapper, QString::number(row.value), 12, ui::theme_color(QStringLiteral("text_desc"))));
    ThemeColor chip_bg = row.tier_color;
    chip_bg.a = 0.08;
    ui::StyleBox chip_box = ui::StyleBox::flat(panes::qcolor(chip_bg)).with_radius(2);
    chip_box.with_content(6, 2, 6, 2);
    auto* chip = new panes::BoxLabel(row.tier, chip_box, wrapper);
    chip->setObjectName(QStringLiteral("AttitudeTier"));
    chip->setFont(ui::FontLoader::body(10));
    chip->setAlignment(Qt::AlignCenter);
    panes::set_text_color(chip, panes::qcolor(row.tier_color));
    header->addWidget(chip);
    inner->addLayout(header);
    inner->addWidget(new panes::GradientBar(row.ratio, row.locked, wrapper));
    if (row.locked) tint_locked(wrapper);
    column->addWidget(wrapper);
    wrapper->show();
  }
}

void SituationPaneView::populate_attitudes_compact(const QList<present::AttitudeRow>& rows) {
  panes::free_children(attitudes_container);
  if (rows.isEmpty()) return;
  auto* card = new QWidget(attitudes_container);
  card->setObjectName(QStringLiteral("CompactAttitudesUnifiedCard"));
  card->setMinimumHeight(104);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Stays out of the strip's layout and follows the card through an event filter, so it must exist
  // before the card gets its size.
  auto* background = new panes::NotchedBackground(int(rows.size()), card);
  background->setObjectName(QStringLiteral("CompactAttitudesNotchedBackground"));
  auto* strip = new QHBoxLayout(card);
  // These side margins of 10 and the zero spacing match the separator arithmetic in
  // NotchedBackground::paintEvent; changing one alone moves the lines off the cell borders.
  strip->setContentsMargins(10, 8, 10, 8);
  strip->setSpacing(0);
  for (const present::AttitudeRow& row : rows) {
    auto* box = new QWidget(card);
    box->setObjectName(QStringLiteral("AttitudeBox_") + row.key);
    // Equal fifths of whatever the column gives: the floored fonts would
    // otherwise make the strip wider than a narrow column, which then cuts
    // the cards below it at the right.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(box);
    // A little air on either side keeps the texts off the separators.
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(2);
    column->setAlignment(Qt::AlignCenter);
    auto* title = new QHBoxLayout;
    title->setSpacing(4);
    title->setAlignment(Qt::AlignCenter);
    if (ui::StatusIcon* icon = ui::StatusIconUtil::make_texture(row.key, 36.0)) {
      icon->set_modulate(ui::rgba(1.0, 0.92, 0.74, 0.94));
      icon->setParent(box);
      title->addWidget(icon, 0, Qt::AlignCenter);
    }
    title->addWidget(panes::text(box, row.label, 20, ui::theme_color(QStringLiteral("text_sub"))), 0, Qt::AlignCenter);
    column->addLayout(title);
    auto* value_row = new QHBoxLayout;
    value_row->setSpacing(6);
    value_row->setAlignment(Qt::AlignCenter);
    // An alpha of 0 means the row brings no colour for its number, which then uses the theme's.
    const QColor value_color = row.compact_value_color.a > 0 ? panes::qcolor(row.compact_value_color)
                                                             : ui::theme_color(QStringLiteral("text_desc"));
    value_row->addWidget(panes::text(box, QString::number(row.value), 24, value_color), 0, Qt::AlignCenter);
    if (!row.tier.isEmpty())
      value_row->addWidget(panes::text(box, row.tier, 16, panes::qcolor(row.compact_tier_color)), 0, Qt::AlignCenter);
    column->addLayout(value_row);
    new CellRowsFit(box, {title, value_row});
    if (row.locked) tint_locked(box);
    strip->addWidget(box, 1);
  }
  background->lower();
  attitudes_container->box()->addWidget(card);
  card->show();
}

namespace panes {

// The ratio is clamped before it is stored, so 1.4 is drawn and reported as 1.0, and -0.2 as 0.
GradientBar::GradientBar(double ratio, bool locked, QWidget* parent)
    : QWidget(parent), ratio_(qBound(0.0, ratio, 1.0)), locked_(locked) {
  setObjectName(QStringLiteral("AttitudeBar"));
  setFixedHeight(4);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GradientBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath track;
  track.addRoundedRect(QRectF(rect()), 2, 2);
  p.fillPath(track, ui::rgba(0.22, 0.2, 0.17, 0.62));
  // The fill is a plain rectangle; the clip gives it the track's rounded ends.
  p.setClipPath(track);
  const QRectF fill(0, 0, width() * ratio_, height());
  if (fill.width() <= 0) return;
  const present::BarGradient g = present::gradient_bar_colors(ratio_, locked_);
  // The gradient spans the fill and not the track, so a ratio of 0.35 on 200 px reaches its
  // right-hand colour at 70 px.
  QLinearGradient lg(fill.topLeft(), fill.topRight());
  lg.setColorAt(0, qcolor(g.left));
  lg.setColorAt(1, qcolor(g.right));
  p.fillRect(fill, lg);
}

NotchedBackground::NotchedBackground(int visible_count, QWidget* parent) : QWidget(parent), count_(visible_count) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (parent) parent->installEventFilter(this);
}

bool NotchedBackground::eventFilter(QObject* watched, QEvent* event) {
  // Covers the card at every size.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}

void NotchedBackground::paintEvent(QPaintEvent*) {
  const double w = width(), h = height();
  if (w <= 0 || h <= 0) return;
  // Each corner is cut by a 9 px square step, which gives the outline twelve points.
  constexpr double n = 9.0;
  QPainterPath shape;
  shape.moveTo(n, 0);
  shape.lineTo(w - n, 0);
  shape.lineTo(w - n, n);
  shape.lineTo(w, n);
  shape.lineTo(w, h - n);
  shape.lineTo(w - n, h - n);
  shape.lineTo(w - n, h);
  shape.lineTo(n, h);
  shape.lineTo(n, h - n);
  shape.lineTo(0, h - n);
  shape.lineTo(0, n);
  shape.lineTo(n, n);
  shape.closeSubpath();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(shape, ui::rgba(0.03, 0.029, 0.026, 0.64));
  p.strokePath(shape, QPen(ui::rgba(0.78, 0.62, 0.35, 0.48), kHairline));
  if (count_ <= 1) return;
  p.setPen(QPen(ui::rgba(0.78, 0.62, 0.35, 0.42), kHairline));
  for (int i = 1; i < count_; ++i) {
    // Divides the width between the 10 px margins evenly: a card 520 wide with five cells gets
    // lines at 110, 210, 310 and 410.
    const double x = 10 + (w - 20) * i / count_;
    p.drawLine(QPointF(x, 0.24 * h), QPointF(x, 0.76 * h));
  }
}

}  // namespace panes
