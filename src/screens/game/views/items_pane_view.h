#pragma once
// The items pane (daoju): the carried items as cards, and the expand button
// beside its title that opens the items overlay (not in phone portrait).

#include "screens/game/present/items_presenter.h"
#include "screens/game/scene/scene_nodes.h"

class ItemsPaneView : public scene::VBox {
  Q_OBJECT
 public:
  explicit ItemsPaneView(QWidget* parent = nullptr);

  scene::VBox* items_section = nullptr;         // ItemsSection
  QLabel* items_title = nullptr;                // ItemsSection/ItemsTitle
  ui::StyledPanel* items_panel = nullptr;       // ItemsSection/ItemsPanel
  scene::ScrollBox* items_scroll = nullptr;     // ItemsPanel/ItemsScroll
  scene::VBox* items_info_container = nullptr;  // ItemsScroll/ItemsInfo

  // ItemsExpandButton beside the title; built on first need.
  scene::HBox* items_title_row = nullptr;       // ItemsSection/ItemsTitleRow
  ui::StyledButton* items_expand_btn = nullptr;

  // The list: one card per entry (two to a row in phone portrait); the cards
  // carry suppress_owner's drag deadline and forward touch drags to the list.
  void populate_items(const QList<present::DisplayItem>& items, const QString& empty_text, bool is_mobile,
                      QObject* suppress_owner);
  // Rows of `columns` cards, the last one completed with fillers; an empty
  // list shows "此分类暂无物件".
  static void populate_items_columns(scene::VBox* container, const QList<present::DisplayItem>& items, int columns,
                                     bool is_mobile = false);

  // Builds the button on first use, then shows it outside phone portrait only.
  void update_items_expand_button(bool phone_portrait);

 Q_SIGNALS:
  void expand_pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void create_items_expand_button();
  QObject* suppress_owner_ = nullptr;
};
