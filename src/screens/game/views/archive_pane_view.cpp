/*
 * Builds the pane's fixed tree once and fills its two variable parts on demand: tags as wrapping
 * chips, and archive rows as keys with values. Both populate methods first discard what an earlier
 * call made and then rebuild for the desktop or phone layout, so they can be called again whenever
 * the data or the layout changes. The value builder is shared by both layouts, which differ there
 * only in alignment and text size.
 */
#include "screens/game/views/archive_pane_view.h"

#include "screens/game/views/pane_widgets.h"
#include "ui/font_loader.h"
#include "ui/responsive_window.h"

namespace {

// The chips of the result panel's tag row, and their gold twin for a tag held
// more than once.
ui::StyleBox tag_style(bool multi, bool mobile) {
  ui::StyleBox b = ui::StyleBox::flat(multi ? ui::rgba(0.09, 0.068, 0.046, 0.88) : ui::rgba(0.07, 0.055, 0.038, 0.82))
                       .with_border(mobile ? 2 : 1, multi ? ui::rgba(0.85, 0.7, 0.36, 0.88) : ui::rgba(0.78, 0.61, 0.32, 0.56))
                       .with_radius(2);
  b.with_content(mobile ? 14 : 7, mobile ? 6 : 3, mobile ? 14 : 7, mobile ? 6 : 3);
  return b;
}

// Returns a single label, or a column of two when the row has a sub text. The caller adds the
// result to its own layout; the column is therefore made with new, since scene::make would already
// have appended it to the parent's layout without the stretch.
QWidget* value_widget(const present::ArchiveRow& row, QWidget* parent, bool mobile) {
  const Qt::Alignment align = mobile ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
  const QColor desc = ui::theme_color(QStringLiteral("text_desc"));
  if (row.sub.isEmpty()) {
    QLabel* l = panes::text(parent, row.main, mobile ? 31 : 12, desc, true);
    l->setAlignment(align);
    return l;
  }
  auto* column = new scene::VBox(parent);
  column->box()->setSpacing(2);
  QLabel* main = panes::text(column, row.main, mobile ? 31 : 12, desc, true);
  QLabel* sub = panes::text(column, row.sub, mobile ? 24 : 10, ui::theme_color(QStringLiteral("text_sub")), true);
  main->setAlignment(align);
  sub->setAlignment(align);
  column->box()->addWidget(main);
  column->box()->addWidget(sub);
  return column;
}

}  // namespace

// A parent must be made before its children, and siblings appear in the order of these lines, tags
// above archive.
ArchivePaneView::ArchivePaneView(QWidget* parent) : scene::VBox(parent) {
  dangan_scroll = scene::make<scene::ScrollBox>(this, "DanganScroll");
  dangan_vbox = scene::make<scene::VBox>(dangan_scroll, "DanganVBox");
  tags_section = scene::make<scene::VBox>(dangan_vbox, "TagsSection");
  tags_title = scene::label(tags_section, "TagsTitle");
  tags_title->setText(QStringLiteral("身份标签"));
  tags_panel = scene::panel(tags_section, "TagsPanel");
  tags_content_margin = scene::make<scene::MarginBox>(tags_panel, "TagsContentMargin");
  tags_container = scene::make<scene::FlowBox>(tags_content_margin, "TagsFlow");
  archive_section = scene::make<scene::VBox>(dangan_vbox, "ArchiveSection");
  archive_title = scene::label(archive_section, "ArchiveTitle");
  archive_title->setText(QStringLiteral("宦海档案"));
  archive_panel = scene::panel(archive_section, "ArchivePanel");
  archive_content_margin = scene::make<scene::MarginBox>(archive_panel, "ArchiveContentMargin");
  archive_info_container = scene::make<scene::VBox>(archive_content_margin, "ArchiveInfo");
  // Takes up the height left over, so short sections stay at the top instead of spreading out.
  dangan_vbox->box()->addStretch(1);
}

void ArchivePaneView::populate_tags(const QList<present::TagChip>& chips, const QString& empty_text, bool is_mobile) {
  panes::free_children(tags_container);
  tags_container->flow()->set_h_spacing(is_mobile ? 14 : 8);
  tags_container->flow()->set_v_spacing(is_mobile ? 16 : 6);
  // The placeholder sits in the same container as the chips, so the next call clears it like any
  // chip.
  if (chips.isEmpty()) {
    QColor c = ui::theme_color(QStringLiteral("text_sub"));
    c.setAlphaF(is_mobile ? 0.3f : 0.62f);
    QLabel* empty = panes::text(tags_container, empty_text, is_mobile ? 34 : 12, c);
    empty->setObjectName(QStringLiteral("EmptyTagsLabel"));
    tags_container->flow()->addWidget(empty);
    // A widget created under a parent that is already visible starts hidden, so it is shown
    // explicitly.
    empty->show();
    return;
  }
  for (const present::TagChip& chip : chips) {
    auto* l = new panes::BoxLabel(chip.text, tag_style(chip.multi, is_mobile), tags_container);
    l->setObjectName(chip.multi ? QStringLiteral("ArchiveTagMulti") : QStringLiteral("ArchiveTag"));
    l->setFont(ui::FontLoader::body(is_mobile ? 29 : 12));
    panes::set_text_color(l, chip.multi ? ui::rgba(0.92, 0.76, 0.36, 1.0) : ui::rgba(0.78, 0.62, 0.28, 1.0));
    tags_container->flow()->addWidget(l);
    l->show();
  }
}

// With no rows the desktop layout leaves the container empty, while the phone layout still adds
// its card.
void ArchivePaneView::populate_archive_info(const QList<present::ArchiveRow>& rows, bool is_mobile) {
  panes::free_children(archive_info_container);
  const QColor key_color = ui::theme_color(QStringLiteral("text_sub"));
  if (!is_mobile) {
    for (const present::ArchiveRow& row : rows) {
      auto* line = new scene::HBox(archive_info_container);
      line->setObjectName(QStringLiteral("ArchiveRow"));
      line->box()->setSpacing(8);
      QLabel* key = panes::text(line, row.key, 12, key_color);
      // The shared minimum width lines up the values of rows with short keys. The top alignment
      // below keeps a key level with the first line of a value that wraps.
      key->setMinimumWidth(56);
      line->box()->addWidget(key, 0, Qt::AlignTop);
      line->box()->addWidget(value_widget(row, line, false), 1);
      archive_info_container->box()->addWidget(line);
      line->show();
    }
    return;
  }
  ui::StyleBox card_box = ui::StyleBox::flat(ui::rgba(0.072, 0.06, 0.043, 0.72))
                              .with_border(2, ui::rgba(0.72, 0.6, 0.34, 0.3))
                              .with_radius(3);
  card_box.with_content(30, 24, 30, 24);
  auto* card = new ui::StyledPanel(card_box, archive_info_container);
  card->setObjectName(QStringLiteral("ArchiveInfoCard"));
  // The card is made directly rather than through scene::panel, which installs a column: a widget
  // takes only one layout.
  auto* grid = new QGridLayout(card);
  grid->setHorizontalSpacing(44);
  grid->setVerticalSpacing(20);
  for (int i = 0; i < rows.size(); ++i) {
    auto* line = new scene::HBox(card);
    line->setObjectName(QStringLiteral("ArchiveRow"));
    line->box()->setSpacing(10);
    QLabel* key = panes::text(line, rows.at(i).key, 31, key_color);
    key->setMinimumWidth(80);
    line->box()->addWidget(key, 0, Qt::AlignTop);
    line->box()->addWidget(value_widget(rows.at(i), line, true), 1);
    // Two entries per line, left to right: index 0 goes to row 0, column 0, index 1 to row 0,
    // column 1, and index 2 starts row 1. With five rows the last one stands alone at the left.
    grid->addWidget(line, i / 2, i % 2);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  archive_info_container->box()->addWidget(card);
  card->show();
}
