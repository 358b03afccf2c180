/*
 * Builds the city panel's frame once, with the name stack beside the statistics grid, and then
 * restyles and refills parts of it on request. The merit line is made anew inside the name stack
 * on each update. refresh_bar_style picks the size rules for the layout and records the overview
 * width; the shrink and fit methods work from that record and do nothing while it is 0, so the
 * style has to be refreshed before either is called. Clicks on the two buttons leave as signals.
 */
#include "screens/game/views/city_panel_view.h"

#include <algorithm>

#include "ui/font_loader.h"
#include "ui/responsive_window.h"

namespace {

QLabel* merit_label(QWidget* parent, const QString& text, int size, const QColor& color, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(ui::FontLoader::body(size));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  l->setAlignment(align);
  return l;
}

ui::StyleBox small_help_button_style(bool hovered, int border) {
  ui::StyleBox b = ui::StyleBox::flat(ui::rgba(0.72, 0.5, 0.16, hovered ? 0.07 : 0.01));
  b.with_border(border, ui::rgba(0.72, 0.6, 0.36, hovered ? 0.48 : 0.3)).with_radius(7).with_content(1, 0, 1, 0);
  return b;
}

}  // namespace

CityPanelView::CityPanelView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  city_stats_margin = scene::make<scene::MarginBox>(this, "CityStatsMargin");
  city_stats_margin->set_margins(16, 10, 16, 10);
  city_stats_hbox = scene::make<scene::HBox>(city_stats_margin, "CityStatsHBox");
  city_name_stack = scene::make<scene::VBox>(city_stats_hbox, "CityNameStack");
  city_name_title = scene::label(city_name_stack, "CityNameTitle");
  locate_city_button = scene::button(city_name_stack, "LocateCityButton", QStringLiteral("舆图"));
  city_stats_grid = scene::make<scene::GridBox>(city_stats_hbox, "CityStatsGrid");
  // The grid takes the spare width, while the name stack keeps to what its contents need.
  city_stats_hbox->box()->setStretchFactor(city_stats_grid, 1);
  connect(locate_city_button, &QPushButton::clicked, this, &CityPanelView::locate_pressed);
}

void CityPanelView::update_governance_merit_display(const present::MeritLine& line, bool phone_portrait) {
  if (!city_name_stack) return;
  if (!governance_merit_box) {
    governance_merit_box = scene::make<scene::VBox>(city_name_stack, "GovernanceMeritBox");
    governance_merit_box->box()->setSpacing(2);
    governance_merit_box->box()->setAlignment(Qt::AlignVCenter);
  }
  governance_merit_box->show();
  // The old line out of the layout and the lookups at once, freed at the frame's end.
  QVBoxLayout* box = governance_merit_box->box();
  while (QLayoutItem* item = box->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // The old button has just been queued for deletion, so the pointer is dropped here and set again
  // once the new one is ready.
  governance_merit_help_button = nullptr;
  auto* row = new scene::HBox(governance_merit_box);
  row->box()->setSpacing(1);
  box->addWidget(row);
  const QColor caption_color = ui::theme_color(line.promotable ? QStringLiteral("border_active") : QStringLiteral("text_desc"));
  QColor target_color = ui::theme_color(QStringLiteral("text_sub"));
  // Scales the theme colour's own alpha instead of replacing it: 1.0 becomes 0.55, and 0.8 becomes
  // 0.44.
  target_color.setAlphaF(target_color.alphaF() * 0.55f);
  row->box()->addWidget(merit_label(row, line.caption, phone_portrait ? 38 : 11, caption_color, Qt::AlignVCenter));
  row->box()->addWidget(merit_label(row, line.value, phone_portrait ? 48 : 16, ui::theme_color(QStringLiteral("border_active")),
                                    Qt::AlignVCenter));
  row->box()->addWidget(merit_label(row, line.target, phone_portrait ? 38 : 10, target_color, Qt::AlignBottom), 0,
                        Qt::AlignBottom);
  row->box()->addSpacing(phone_portrait ? 10 : 8);
  auto* help = scene::button(row, "GovernanceMeritHelpButton", QStringLiteral("?"));
  const int border = phone_portrait ? 2 : 1;
  help->set_box(ui::StyledButton::State::Normal, small_help_button_style(false, border));
  help->set_box(ui::StyledButton::State::Hover, small_help_button_style(true, border));
  help->set_box(ui::StyledButton::State::Pressed, small_help_button_style(true, border));
  help->set_text_color(ui::StyledButton::State::Normal, ui::rgba(0.72, 0.6, 0.36, 0.46));
  help->set_text_color(ui::StyledButton::State::Hover, ui::rgba(0.82, 0.7, 0.46, 0.66));
  help->set_text_color(ui::StyledButton::State::Pressed, ui::rgba(0.82, 0.7, 0.46, 0.66));
  help->setFont(ui::FontLoader::body(phone_portrait ? 38 : 11));
  help->setFixedSize(phone_portrait ? QSize(34, 34) : QSize(18, 18));
  row->box()->addStretch(1);
  // The button goes along with the signal, so the receiver knows which widget was pressed. Each
  // update makes a new button, so connecting here does not pile up connections on one.
  connect(help, &QPushButton::clicked, this, [this, help] { Q_EMIT merit_help_pressed(help); });
  governance_merit_help_button = help;
}

// The line's contents stay in place; the next update shows the box again and replaces them.
void CityPanelView::hide_governance_merit_display() {
  if (governance_merit_box) governance_merit_box->hide();
}

void CityPanelView::refresh_bar_style(bool in_overview, bool phone_portrait, bool native_landscape,
                                      const QSize& card_size, const QImage& grain) {
  ui::StyleBox b = ui::StyleBox::flat(ui::rgba(0.12, 0.085, 0.055, 0.08));
  b.with_border(1, ui::rgba(0.72, 0.6, 0.34, 0.15)).with_radius(2);
  // The grain is painted under the bar's children, tiled over its rectangle.
  b.texture = grain;
  b.texture_opacity = 0.72;
  set_style_box(b);
  setProperty("CityStatsTextureLayer_alpha", 0.72);
  if (phone_portrait) {
    setMinimumSize(0, 264);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else if (!in_overview) {
    setMinimumSize(0, 86);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  } else {
    const int gap = native_landscape ? 9 : 12;
    // Room for five cards and the four gaps between them: cards of 200 give 1048 with gaps of 12,
    // or 1036 with gaps of 9. Setting both minimum and maximum to this pins the panel's width.
    overview_width_ = 5 * card_size.width() + 4 * gap;
    setMinimumSize(overview_width_, 86);
    setMaximumWidth(overview_width_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return;
  }
  // The overview branch has returned by now. Zero marks that no overview width applies, which
  // turns off the two methods below.
  overview_width_ = 0;
}

// Narrows the panel and the notice row, each on its own, and does not widen them: at 1048, a room
// of 900 brings both down to 900, and a later room of 1000 changes nothing. The notice row may not
// exist yet, hence the null check.
void CityPanelView::shrink_overview_width(int room) {
  if (overview_width_ <= 0 || room <= 0) return;
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(month_warning_container)})
    if (w && w->minimumWidth() > room) {
      w->setMinimumWidth(room);
      w->setMaximumWidth(room);
    }
}

// Unlike the shrink above, this can also widen the panel again, up to the recorded width: with
// 1048 on record, a room of 900 gives 900 and a room of 1200 gives 1048. A room of zero or less
// gives 1. The notice row is not touched and picks up the new width when its notices are next set.
void CityPanelView::fit_overview_width(int room) {
  if (overview_width_ <= 0) return;
  const int width = std::max(1, std::min(overview_width_, room));
  setMinimumWidth(width);
  setMaximumWidth(width);
}
