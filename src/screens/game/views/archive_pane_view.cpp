#include "screens/game/views/archive_pane_view.h"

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
  dangan_vbox->box()->addStretch(1);
}
