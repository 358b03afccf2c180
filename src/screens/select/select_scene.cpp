/*
 * Creates the screen's widget tree from the outside in and keeps a pointer to each region in the
 * struct. The widgets belong to their Qt parents, so the pointers are valid only as long as the
 * screen's tree is. build() must run first, because build_carried_items() appends to the right
 * column it makes. Apart from the back button and the carried-items title, the texts are left
 * empty here.
 */
#include "screens/select/select_scene.h"

#include <QLabel>
#include <QScrollArea>

#include "screens/select/cover_image.h"
#include "ui/flow_layout.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"

namespace {

// Returns the widget with its own type, so it can be created, named and stored in one expression.
template <typename T>
T* named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QLabel* plain_label(QWidget* parent, const char* name, bool wrap = false) {
  auto* l = named(new QLabel(parent), name);
  // Without this QLabel guesses the format, and content that looks like markup would be rendered
  // instead of shown as written.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(wrap);
  return l;
}

QScrollArea* scroll_area(QWidget* parent, const char* name, QWidget* content) {
  auto* s = named(new QScrollArea(parent), name);
  // The content takes the viewport's width, so long texts wrap; with the horizontal bar off there
  // is no way to scroll sideways.
  s->setWidgetResizable(true);
  s->setFrameShape(QFrame::NoFrame);
  s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s->viewport()->setAutoFillBackground(false);
  s->setWidget(content);
  // Must come after setWidget(), which switches the content's background filling on; done earlier,
  // it would be undone and hide the panel behind.
  content->setAutoFillBackground(false);
  return s;
}

}  // namespace

void SelectScene::build(QWidget* screen) {
  // Siblings stack in the order of creation, so the picture lies lowest, then the overlay, then
  // the page. No layout joins the three, and their geometry is not set here.
  background = named(new CoverImage(screen), "Background");
  overlay = named(new QWidget(screen), "Overlay");
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);

  margin = named(new QWidget(screen), "Margin");
  auto* margin_layout = new QVBoxLayout(margin);
  hbox = named(new QWidget(margin), "HBox");
  margin_layout->addWidget(hbox);
  // The direction of a QBoxLayout can be changed in place, so the panels can go from side by side
  // to stacked without being rebuilt. The same holds for bottom_layout.
  hbox_layout = new QBoxLayout(QBoxLayout::LeftToRight, hbox);
  hbox_layout->setContentsMargins(0, 0, 0, 0);

  // Navigation: header and the origin list.
  left_nav = named(new ui::StyledPanel(hbox), "LeftNav");
  auto* nav = new QVBoxLayout(left_nav);
  header = plain_label(left_nav, "Header");
  header_sub = plain_label(left_nav, "HeaderSub");
  // Created without a parent because setWidget(), inside scroll_area(), makes the scroll area its
  // owner. The same goes for detail.
  origin_list = named(new QWidget(), "OriginList");
  auto* list_col = new QVBoxLayout(origin_list);
  list_col->setContentsMargins(0, 0, 0, 0);
  origin_grid = new QGridLayout();
  origin_grid->setContentsMargins(0, 0, 0, 0);
  list_col->addLayout(origin_grid);
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  list_col->addStretch(1);
  origin_scroll = scroll_area(left_nav, "OriginScroll", origin_list);
  nav->addWidget(header);
  nav->addWidget(header_sub);
  nav->addWidget(origin_scroll, 1);
  // With no stretch here and 1 for right_content, the extra width goes to the detail panel.
  hbox_layout->addWidget(left_nav);

  // Detail: the scrolled preview, with the action layer floating above it.
  right_content = named(new ui::StyledPanel(hbox), "RightContent");
  auto* right = new QVBoxLayout(right_content);
  detail = named(new QWidget(), "Detail");
  // QScrollArea needs the content's layout in place before setWidget(). Widgets added to it
  // afterwards, as below, still resize the content.
  detail_layout = new QVBoxLayout(detail);
  detail_layout->setContentsMargins(0, 0, 0, 0);
  scroll = scroll_area(right_content, "Scroll", detail);
  right->setSpacing(0);
  right->addWidget(scroll, 1);
  // The buttons stand in this room under the scrolled text, never over it.
  action_room = named(new QWidget(right_content), "ActionRoom");
  right->addWidget(action_room);
  hbox_layout->addWidget(right_content, 1);

  info_header = named(new QWidget(detail), "InfoHeader");
  auto* info = new QVBoxLayout(info_header);
  info->setContentsMargins(0, 0, 0, 0);
  title_row = named(new QWidget(info_header), "TitleRow");
  auto* title = new QHBoxLayout(title_row);
  title->setContentsMargins(0, 0, 0, 0);
  origin_name = plain_label(title_row, "OriginName");
  origin_subtitle = plain_label(title_row, "OriginSubtitle", true);
  // Aligned at the bottom, so a large name and a smaller subtitle end on the same edge; the
  // subtitle gets the remaining width to wrap in.
  title->addWidget(origin_name, 0, Qt::AlignBottom);
  title->addWidget(origin_subtitle, 1, Qt::AlignBottom);
  origin_birthplace = plain_label(info_header, "OriginBirthplace", true);
  info->addWidget(title_row);
  info->addWidget(origin_birthplace);
  detail_layout->addWidget(info_header);

  desc = plain_label(detail, "Desc", true);
  detail_layout->addWidget(desc);

  bottom_split = named(new QWidget(detail), "BottomSplit");
  bottom_layout = new QBoxLayout(QBoxLayout::LeftToRight, bottom_split);
  bottom_layout->setContentsMargins(0, 0, 0, 0);
  left_col = named(new QWidget(bottom_split), "LeftCol");
  auto* lc = new QVBoxLayout(left_col);
  lc->setContentsMargins(0, 0, 0, 0);
  stats_box = named(new QWidget(left_col), "StatsBox");
  stats_layout = new QVBoxLayout(stats_box);
  stats_layout->setContentsMargins(0, 0, 0, 0);
  lc->addWidget(stats_box);
  lc->addStretch(1);
  vrule = named(new QWidget(bottom_split), "VRule");
  vrule->setFixedWidth(1);
  // A plain QWidget paints no background of its own, so without this the rule would be invisible.
  vrule->setAutoFillBackground(true);
  right_col = named(new QWidget(bottom_split), "RightCol");
  auto* rc = new QVBoxLayout(right_col);
  rc->setContentsMargins(0, 0, 0, 0);
  traits_header = plain_label(right_col, "TraitsHeader");
  traits_container = named(new QWidget(right_col), "TraitsContainer");
  auto* tc = new QVBoxLayout(traits_container);
  tc->setContentsMargins(0, 0, 0, 0);
  fixed_flow = named(new QWidget(traits_container), "FixedFlow");
  fixed_flow_layout = new ui::FlowLayout(fixed_flow, 8, 8);
  fixed_flow_layout->setContentsMargins(0, 0, 0, 0);
  tc->addWidget(fixed_flow);
  rc->addWidget(traits_header);
  // No stretch closes this column yet: build_carried_items() first adds its section below the
  // traits and then the stretch.
  rc->addWidget(traits_container);
  bottom_layout->addWidget(left_col, 1);
  bottom_layout->addWidget(vrule);
  bottom_layout->addWidget(right_col, 1);
  detail_layout->addWidget(bottom_split);
  detail_layout->addStretch(1);

  // Created after the scroll area and the action room, so it stacks above both. It is in no
  // layout, nor is action_buttons inside it, so both need their geometry set explicitly.
  floating = named(new QWidget(right_content), "FloatingContainer");
  action_buttons = named(new QWidget(floating), "ActionButtons");
  auto* ab = new QHBoxLayout(action_buttons);
  ab->setContentsMargins(0, 0, 0, 0);
  back_button = named(new ui::StyledButton(QStringLiteral("返回"), action_buttons), "BackButton");
  start_button = named(new ui::StyledButton(QString(), action_buttons), "StartButton");
  ab->addWidget(back_button);
  ab->addWidget(start_button);
}

// Meant to be called once, after build(): it uses right_col at once, and a second call would add
// another section and overwrite the pointers to the first.
void SelectScene::build_carried_items() {
  carried_section = named(new QWidget(right_col), "CarriedItemsSection");
  auto* col = new QVBoxLayout(carried_section);
  col->setContentsMargins(0, 0, 0, 0);
  carried_title = plain_label(carried_section, "CarriedItemsTitle");
  carried_title->setText(QStringLiteral("随身物品"));
  carried_flow = named(new QWidget(carried_section), "CarriedItemsFlow");
  carried_flow_layout = new ui::FlowLayout(carried_flow, 8, 8);
  carried_flow_layout->setContentsMargins(0, 0, 0, 0);
  col->addWidget(carried_title);
  col->addWidget(carried_flow);
  // The cast is unchecked and holds because build() gave right_col a QVBoxLayout; QLayout itself
  // has no addStretch().
  static_cast<QVBoxLayout*>(right_col->layout())->addWidget(carried_section);
  static_cast<QVBoxLayout*>(right_col->layout())->addStretch(1);
  // Hidden explicitly, so showing the screen does not reveal the section; it needs its own show().
  carried_section->hide();
}
