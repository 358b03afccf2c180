#pragma once
// The select screen's fixed regions, built once in code and named as the
// screen's logic and the tests find them. The preview's rows and chips are
// added later by the screen.

#include <QBoxLayout>
#include <QGridLayout>

class CoverImage;
class QLabel;
class QScrollArea;
namespace ui {
class FlowLayout;
class StyledButton;
class StyledPanel;
class ElidedLabel;
}  // namespace ui

struct SelectScene {
  CoverImage* background = nullptr;  // Background
  QWidget* overlay = nullptr;        // Overlay, holds GradientOverlay
  QWidget* margin = nullptr;         // Margin: the page frame
  QWidget* hbox = nullptr;           // HBox: the two panels
  QBoxLayout* hbox_layout = nullptr;

  ui::StyledPanel* left_nav = nullptr;  // LeftNav
  QLabel* header = nullptr;             // Header
  QLabel* header_sub = nullptr;         // HeaderSub
  QScrollArea* origin_scroll = nullptr;  // OriginScroll
  QWidget* origin_list = nullptr;        // OriginList
  QGridLayout* origin_grid = nullptr;

  ui::StyledPanel* right_content = nullptr;  // RightContent
  QScrollArea* scroll = nullptr;             // Scroll
  QWidget* detail = nullptr;                 // the scrolled content
  QVBoxLayout* detail_layout = nullptr;
  QWidget* info_header = nullptr;            // InfoHeader
  QWidget* title_row = nullptr;              // TitleRow
  QLabel* origin_name = nullptr;             // OriginName
  QLabel* origin_subtitle = nullptr;         // OriginSubtitle
  QLabel* origin_birthplace = nullptr;       // OriginBirthplace
  QLabel* desc = nullptr;                    // Desc
  QWidget* bottom_split = nullptr;           // BottomSplit
  QBoxLayout* bottom_layout = nullptr;
  QWidget* left_col = nullptr;               // LeftCol
  QWidget* stats_box = nullptr;              // StatsBox
  QVBoxLayout* stats_layout = nullptr;
  QWidget* vrule = nullptr;                  // VRule
  QWidget* right_col = nullptr;              // RightCol
  QLabel* traits_header = nullptr;           // TraitsHeader
  QWidget* traits_container = nullptr;       // TraitsContainer
  QWidget* fixed_flow = nullptr;             // FixedFlow
  ui::FlowLayout* fixed_flow_layout = nullptr;
  QWidget* carried_section = nullptr;        // CarriedItemsSection (added at start-up)
  QLabel* carried_title = nullptr;           // CarriedItemsTitle
  QWidget* carried_flow = nullptr;           // CarriedItemsFlow
  ui::FlowLayout* carried_flow_layout = nullptr;
  QWidget* action_room = nullptr;            // ActionRoom: the detail's room for the buttons, below its scroll area

  QWidget* floating = nullptr;               // FloatingContainer
  QWidget* action_buttons = nullptr;         // ActionButtons
  ui::StyledButton* back_button = nullptr;   // BackButton
  ui::StyledButton* start_button = nullptr;  // StartButton

  void build(QWidget* screen);
  // The carried-items section at the end of the traits column, hidden at first.
  void build_carried_items();
};
