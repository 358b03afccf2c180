#pragma once
// The left column on desktops: the tab column and the stack of the three
// panes (situation, archive, items), one shown at a time.

#include "screens/game/scene/scene_nodes.h"

class SituationPaneView;
class ArchivePaneView;
class ItemsPaneView;

class LeftPanelView : public ui::StyledPanel {
  Q_OBJECT
 public:
  explicit LeftPanelView(QWidget* parent = nullptr);

  scene::HBox* left_shell = nullptr;               // LeftShell
  scene::VBox* left_tabs = nullptr;                // LeftShell/LeftTabs
  ui::StyledButton* jushi_tab = nullptr;           // LeftTabs/JushiTab
  ui::StyledButton* dangan_tab = nullptr;          // LeftTabs/DanganTab
  ui::StyledButton* daoju_tab = nullptr;           // LeftTabs/DaojuTab
  scene::MarginBox* left_content_margin = nullptr; // LeftShell/LeftContent
  QWidget* desktop_pane_stack = nullptr;           // LeftContent/PaneStack
  SituationPaneView* jushi_pane = nullptr;         // PaneStack/JushiPane
  ArchivePaneView* dangan_pane = nullptr;          // PaneStack/DanganPane
  ItemsPaneView* daoju_pane = nullptr;             // PaneStack/DaojuPane

 Q_SIGNALS:
  // "jushi", "dangan" or "daoju".
  void tab_pressed(const QString& tab);
};
