/*
 * Declares a column whose node tree is made in the constructor and stays, while two methods
 * replace the contents of tags_container and archive_info_container.
 */
#pragma once
// The archive pane (dangan): the tag chips and the archive cards.

#include "screens/game/present/panes_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class ArchivePaneView : public scene::VBox {
  Q_OBJECT
 public:
  explicit ArchivePaneView(QWidget* parent = nullptr);

  // Filled in by the constructor. Qt's parent-child ownership deletes these nodes with the pane,
  // so holders of copies must neither delete them nor use them after it is gone.
  scene::ScrollBox* dangan_scroll = nullptr;          // DanganScroll
  scene::VBox* dangan_vbox = nullptr;                 // DanganScroll/DanganVBox
  scene::VBox* tags_section = nullptr;                // DanganVBox/TagsSection
  QLabel* tags_title = nullptr;                       // TagsSection/TagsTitle
  ui::StyledPanel* tags_panel = nullptr;              // TagsSection/TagsPanel
  scene::MarginBox* tags_content_margin = nullptr;    // TagsPanel/TagsContentMargin
  scene::FlowBox* tags_container = nullptr;           // TagsContentMargin/TagsFlow
  scene::VBox* archive_section = nullptr;             // DanganVBox/ArchiveSection
  QLabel* archive_title = nullptr;                    // ArchiveSection/ArchiveTitle
  ui::StyledPanel* archive_panel = nullptr;           // ArchiveSection/ArchivePanel
  scene::MarginBox* archive_content_margin = nullptr; // ArchivePanel/ArchiveContentMargin
  scene::VBox* archive_info_container = nullptr;      // ArchiveContentMargin/ArchiveInfo

  // empty_text is used only when chips is empty. is_mobile is not remembered, so a layout change
  // needs both methods called again.
  void populate_tags(const QList<present::TagChip>& chips, const QString& empty_text, bool is_mobile);
  void populate_archive_info(const QList<present::ArchiveRow>& rows, bool is_mobile);
};
