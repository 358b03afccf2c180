#pragma once
// Phone portrait reads an event in two phases: the narrative alone in a
// reading card, then the choices under a three-line excerpt. The nodes are
// built once at start-up; the press state follows one tap on the card.

#include <QPointF>
#include <QPointer>

#include "screens/game/scene/scene_nodes.h"

class QWidget;
class QLabel;
class TouchDragForwarder;
namespace ui {
class ElidedLabel;
class StyledButton;
class StyledPanel;
}  // namespace ui

// The reading card's text area. Outside the reading phase it never scrolls
// and is exactly as tall as its text at its width, like the rest of the
// event column; while reading it gets a fixed height and may scroll.
class ReadingNarrativeScroll : public scene::ScrollBox {
  Q_OBJECT
 public:
  explicit ReadingNarrativeScroll(QWidget* parent = nullptr);
  void set_fit_content(bool fit);
  bool fits_content() const { return fit_; }
  bool hasHeightForWidth() const override { return fit_; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // The text's height changes inside the scroll: the column must ask again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool fit_ = true;
};

struct ReadingModeState {
  ui::StyledPanel* mobile_reading_card = nullptr;                // MobileReadingCard
  scene::VBox* mobile_reading_card_vbox = nullptr;               // MobileReadingCardVBox
  ReadingNarrativeScroll* mobile_narrative_scroll = nullptr;     // MobileNarrativeScroll
  scene::MarginBox* mobile_narrative_text_margin = nullptr;      // MobileNarrativeTextMargin
  QWidget* mobile_reading_button_spacer = nullptr;               // MobileReadingButtonSpacer
  ui::StyledButton* mobile_continue_button = nullptr;            // MobileEventContinueButton
  scene::MarginBox* mobile_choice_narrative_container = nullptr; // MobileChoiceNarrativeContainer
  ui::ElidedLabel* mobile_choice_narrative_label = nullptr;      // MobileChoiceNarrativeLabel

  // Before this tick a tap does not leave the reading phase again.
  qint64 mobile_event_reading_continue_suppress_until_ms = 0;
  bool _mobile_reading_press_active = false;
  bool _mobile_reading_press_moved = false;
  QPointF _mobile_reading_press_position;
  bool _mobile_reading_press_in_narrative_area = false;
  bool _mobile_reading_layout_resync_queued = false;
  // Where the player had read to when the choices came: the choices' narrower
  // layout changes the text area's range, so it is put back on return.
  int reading_scroll_offset = 0;
  bool restore_reading_scroll_offset = false;

  // The input handlers of the card, the reading area, the narrative label
  // and the excerpt (event filters on those widgets).
  QPointer<TouchDragForwarder> card_input;
  QPointer<TouchDragForwarder> reading_area_input;
  QPointer<TouchDragForwarder> narrative_drag_input;
  QPointer<TouchDragForwarder> excerpt_input;
};

// The sizes of the reading phase, from measured heights.
namespace reading_layout {

constexpr double MIN_TEXT_BUDGET = 120.0;
constexpr double CONTENT_PAD = 10.0;
constexpr double BOTTOM_TOLERANCE = 10.0;

// The event column's height, or the drawing area's while the column has none.
double available_height(double column_height, double viewport_height);
// The text area's height budget below the title group: A - T - 162, at least 120.
double text_area_budget(double available, double title_height);
// What the text area shows of a narrative content_height tall (its measured
// height plus the pad) under a budget: whole when at most 36 taller, else the
// budget, scrolling.
struct TextArea {
  double height = 0.0;
  bool scrolls = false;
};
TextArea fit_text_area(double content_height, double budget);
// The card around a text area: the gap and the ▾ below it.
double card_height(double text_area_height);
// The centre column's top margin that centres the title group and the card.
double centred_top_margin(double available, double title_height, double card_height);
// A release is a tap when a press was tracked, no drag came and it lies at
// most 12 units from the press.
bool is_tap(bool press_active, bool moved, const QPointF& press, const QPointF& release);

}  // namespace reading_layout
