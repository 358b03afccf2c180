/*
 * Lists the endings of one category tab as a two-column grid of buttons and shows a reached
 * ending's full text in an overlay above the page. The constructor builds the fixed widgets;
 * refresh() then reads the content and the recorded ids, replaces the entry buttons and ends in
 * the layout pass. A resize, a theme change and the opening of a detail lead to that same pass,
 * which sets fonts and sizes for a tall or wide window, lets the phone scaler work on them and
 * measures the list last. A tab click stores the new category and refreshes, so listed_ and
 * entry_buttons_ keep matching indexes.
 */
#include "screens/dossier/dossier_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVector4D>
#include <cmath>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/platform.h"
#include "screens/game/present/placeholders.h"
#include "screens/select/cover_image.h"
#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using codex::CodexEntry;
using ui::StyleBox;
using ui::StyledButton;
using ui::rgba;
using ui::theme_color;

namespace {

// Fixed colours that do not follow the theme: the first is for the text of the back, close and
// comment heading widgets, the second for the comment body.
const QColor kAmber = rgba(0.86, 0.66, 0.36);
const QColor kAmberSoft = rgba(0.78, 0.6, 0.36, 0.85);

// Drops the alpha of a theme colour, so the veil and the list do not show through the detail
// panel.
QColor opaque(QColor c) {
  c.setAlphaF(1.0f);
  return c;
}

// Works on a copy of the label's palette and changes one role, so the other roles stay as they
// were. The ElidedLabel texts take their colour through set_color() instead.
void set_colour(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

// The frame is one unit wide in every box of this screen; content is the inner margin in the order
// left, top, right, bottom.
StyleBox box(const QColor& fill, const QColor& border, qreal radius, QMargins content = {10, 6, 10, 6}) {
  StyleBox b = StyleBox::flat(fill);
  b.with_border(1, border).with_radius(radius);
  b.content = content;
  return b;
}

// The back and close buttons: dark translucent fill, thin amber frame.
void style_nav_button(StyledButton* b) {
  b->set_box(StyledButton::State::Normal, box(rgba(0.1, 0.08, 0.06, 0.72), rgba(0.78, 0.6, 0.36, 0.55), 2));
  b->set_box(StyledButton::State::Hover, box(rgba(0.18, 0.14, 0.1, 0.85), rgba(0.86, 0.66, 0.36, 0.8), 2));
  b->set_box(StyledButton::State::Pressed, box(rgba(0.22, 0.17, 0.11, 0.9), rgba(0.9, 0.7, 0.4, 0.9), 2));
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed})
    b->set_text_color(s, kAmber);
}

// A dark veil over the whole screen that takes every press; a primary
// release outside the panel closes the detail.
class DetailVeil : public QWidget {
 public:
  // The attribute keeps mouse events from travelling on to the screen below, whatever a handler
  // does with them.
  DetailVeil(QWidget* parent, std::function<void()> close) : QWidget(parent), close_(std::move(close)) {
    setObjectName(QStringLiteral("DetailOverlay"));
    setAttribute(Qt::WA_NoMousePropagation);
  }
  // Set after construction, because the panel is created as a child of this veil. While it is null
  // a release closes nothing.
  QWidget* panel = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.74f)); }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  // Qt sends a release to the widget that took the press, so a press that starts on the panel and
  // ends outside does not arrive here, and one that starts on the veil and ends over the panel
  // fails the geometry test. The panel is a direct child, so its geometry and the event position
  // share the same coordinates.
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() == Qt::LeftButton && panel && !panel->geometry().contains(e->position().toPoint())) close_();
  }
  void wheelEvent(QWheelEvent* e) override { e->accept(); }

 private:
  std::function<void()> close_;
};

// The detail panel keeps every press, lift and turn inside it.
class DetailPanel : public ui::StyledPanel {
 public:
  using ui::StyledPanel::StyledPanel;

 protected:
  // An accepted event ends here; an ignored one would travel up to the veil, the panel's parent.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  // Takes the turns that the inner scroll area leaves over, for example at the end of its range.
  void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// A nearly opaque dark film that lies between the picture and the page and lets the mouse through.
class Wash : public QWidget {
 public:
  explicit Wash(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BackdropWash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgbF(0.02f, 0.018f, 0.016f, 0.86f)); }
};

}  // namespace

// The list and the count stay empty after construction until refresh() runs with a parent set.
DossierScreen::DossierScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DossierScreen"));
  _build_page();
  // Entry buttons get their colours when they are made, so recolouring the fixed widgets is not
  // enough: refresh() has to make the entries again.
  connect(&GameState::instance(), &GameState::theme_changed, this, [this] {
    _apply_theme();
    refresh();
  });
}

// Creation order is stacking order here: picture, wash, page and then the veil, each a direct
// child of the screen. A new child added after the veil would lie above an open detail until the
// veil is raised again.
void DossierScreen::_build_page() {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(8, 7, 6));
  setPalette(pal);
  backdrop_ = new CoverImage(this);
  backdrop_->setObjectName(QStringLiteral("Backdrop"));
  backdrop_->load(QString::fromLatin1(BACKDROP_PATH));
  backdrop_->set_modulate(QVector4D(1, 1, 1, 0.35f));
  wash_ = new Wash(this);

  page_ = new QWidget(this);
  page_->setObjectName(QStringLiteral("Page"));
  page_layout_ = new QVBoxLayout(page_);
  page_layout_->setSpacing(18);

  auto* header_host = new QWidget(page_);
  header_host->setObjectName(QStringLiteral("Header"));
  header_ = new QHBoxLayout(header_host);
  header_->setContentsMargins(0, 0, 0, 0);
  header_->setSpacing(18);
  heading_ = new QLabel(QStringLiteral("过往卷帙"), header_host);
  heading_->setObjectName(QStringLiteral("DossierTitle"));
  header_->addWidget(heading_, 0, Qt::AlignVCenter);
  auto* stack = new QVBoxLayout();
  stack->setSpacing(2);
  subtitle_ = new QLabel(QStringLiteral("结局图鉴"), header_host);
  subtitle_->setObjectName(QStringLiteral("DossierSubtitle"));
  count_ = new QLabel(header_host);
  count_->setObjectName(QStringLiteral("CountLabel"));
  stack->addWidget(subtitle_);
  stack->addWidget(count_);
  header_->addLayout(stack);
  // Takes the free width, so the tabs and the back button stand at the right end.
  header_->addStretch(1);
  tabs_ = new QWidget(header_host);
  tabs_->setObjectName(QStringLiteral("CategoryTabs"));
  tabs_layout_ = new QHBoxLayout(tabs_);
  tabs_layout_->setContentsMargins(0, 0, 0, 0);
  for (const QString& category : {codex::ENDING_CATEGORY_KEJU, codex::ENDING_CATEGORY_LOCAL}) {
    auto* tab = new StyledButton(category, tabs_);
    tab->setObjectName(category == codex::ENDING_CATEGORY_KEJU ? QStringLiteral("KejuTab") : QStringLiteral("LocalTab"));
    // A checkable button flips its own state before clicked is emitted. That is why the handler
    // restores the checked states even when the active tab is clicked.
    tab->setCheckable(true);
    tabs_layout_->addWidget(tab);
    category_buttons.insert(category, tab);
    // The category is captured by value, because the loop's reference points into a temporary list
    // that is gone when a click comes.
    connect(tab, &QPushButton::clicked, this, [this, category] { _set_active_ending_category(category); });
  }
  header_->addWidget(tabs_, 0, Qt::AlignVCenter);
  back_ = new StyledButton(QStringLiteral("返回标题"), header_host);
  back_->setObjectName(QStringLiteral("BackButton"));
  header_->addWidget(back_, 0, Qt::AlignVCenter);
  connect(back_, &QPushButton::clicked, this, [this] { Q_EMIT back_requested(); });
  page_layout_->addWidget(header_host);

  tabs_row_ = new QWidget(page_);
  tabs_row_->setObjectName(QStringLiteral("CategoryTabsRow"));
  auto* row_layout = new QHBoxLayout(tabs_row_);
  row_layout->setContentsMargins(0, 0, 0, 0);
  // Two stretches with nothing between them yet: the layout pass inserts the tabs at index 1,
  // which centres them in the row.
  row_layout->addStretch(1);
  row_layout->addStretch(1);
  page_layout_->addWidget(tabs_row_);
  tabs_row_->hide();

  list_ = new QScrollArea(page_);
  list_->setObjectName(QStringLiteral("EntryList"));
  list_->setFrameShape(QFrame::NoFrame);
  // _fit_list() sets the size of the grid host by hand; a resizable area would change that size on
  // its own.
  list_->setWidgetResizable(false);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setAutoFillBackground(false);
  list_->viewport()->setAutoFillBackground(false);
  // The viewport is watched for finger drags, and the list itself, below, for its resize.
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
  grid_host_ = new QWidget();
  grid_host_->setObjectName(QStringLiteral("EntryGrid"));
  grid_ = new QGridLayout(grid_host_);
  grid_->setContentsMargins(0, 0, 0, 0);
  // Equal stretch gives both columns half of the width, which _fit_entry_heights() relies on when
  // it wraps the texts.
  grid_->setColumnStretch(0, 1);
  grid_->setColumnStretch(1, 1);
  // Rows stay packed at the top of a list taller than they are.
  grid_->setAlignment(Qt::AlignTop);
  list_->setWidget(grid_host_);
  // QScrollArea::setWidget() turns the background fill on, so switching it off has to come after
  // that call.
  grid_host_->setAutoFillBackground(false);
  page_layout_->addWidget(list_, 1);

  // The detail overlay, hidden until an entry opens it.
  auto* veil = new DetailVeil(this, [this] { _hide_ending_detail(); });
  overlay_ = veil;
  detail_panel_ = new DetailPanel(overlay_);
  detail_panel_->setObjectName(QStringLiteral("DetailPanel"));
  // The veil needs the panel to tell a release outside it from one inside.
  veil->panel = detail_panel_;
  auto* column = new QVBoxLayout(detail_panel_);
  column->setSpacing(10);
  auto* head = new QHBoxLayout();
  detail_title_ = new ui::ElidedLabel(QString(), detail_panel_);
  detail_title_->setObjectName(QStringLiteral("DetailTitle"));
  head->addWidget(detail_title_, 1);
  detail_close_ = new StyledButton(QStringLiteral("合上"), detail_panel_);
  detail_close_->setObjectName(QStringLiteral("DetailCloseButton"));
  head->addWidget(detail_close_, 0, Qt::AlignTop);
  column->addLayout(head);
  detail_meta_ = new QLabel(detail_panel_);
  detail_meta_->setObjectName(QStringLiteral("DetailMeta"));
  detail_meta_->setTextFormat(Qt::PlainText);
  detail_meta_->setWordWrap(true);
  column->addWidget(detail_meta_);
  detail_scroll_ = new QScrollArea(detail_panel_);
  detail_scroll_->setObjectName(QStringLiteral("DetailScroll"));
  detail_scroll_->setFrameShape(QFrame::NoFrame);
  // The body follows the viewport's width, so the texts wrap to it and scroll vertically.
  detail_scroll_->setWidgetResizable(true);
  detail_scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  detail_scroll_->viewport()->setAutoFillBackground(false);
  detail_body_ = new QWidget();
  detail_body_->setObjectName(QStringLiteral("DetailBody"));
  auto* body = new QVBoxLayout(detail_body_);
  // The right margin leaves a gap between the text and the scroll bar.
  body->setContentsMargins(0, 0, 16, 0);
  body->setSpacing(10);
  detail_narrative_ = new ui::ElidedLabel(QString(), detail_body_);
  detail_narrative_->setObjectName(QStringLiteral("DetailNarrative"));
  body->addWidget(detail_narrative_);
  // The gap, the rule, the heading and the comment text form one block that _show_ending_detail()
  // shows or hides together.
  comment_gap_ = new QWidget(detail_body_);
  comment_gap_->setObjectName(QStringLiteral("DetailCommentGap"));
  body->addWidget(comment_gap_);
  comment_rule_ = new ui::StyledPanel(StyleBox::flat(rgba(0.86, 0.66, 0.36, 0.5)), detail_body_);
  comment_rule_->setObjectName(QStringLiteral("DetailCommentRule"));
  comment_rule_->setFixedHeight(1);
  body->addWidget(comment_rule_);
  comment_heading_ = new QLabel(QStringLiteral("卷末回声"), detail_body_);
  comment_heading_->setObjectName(QStringLiteral("DetailCommentHeading"));
  body->addWidget(comment_heading_);
  detail_comment_ = new ui::ElidedLabel(QString(), detail_body_);
  detail_comment_->setObjectName(QStringLiteral("DetailComment"));
  body->addWidget(detail_comment_);
  body->addStretch(1);
  detail_scroll_->setWidget(detail_body_);
  // Off again for the same reason as with the grid host: setWidget() has just turned it on.
  detail_body_->setAutoFillBackground(false);
  column->addWidget(detail_scroll_, 1);
  connect(detail_close_, &QPushButton::clicked, this, &DossierScreen::_hide_ending_detail);
  overlay_->hide();

  // The three fonts once; their sizes follow the layout.
  heading_->setFont(ui::FontLoader::title(46));
  subtitle_->setFont(ui::FontLoader::serif_bold(15));
  count_->setFont(ui::FontLoader::body(16));
  detail_title_->setFont(ui::FontLoader::serif_bold(25));
  comment_heading_->setFont(ui::FontLoader::serif_bold(17));
  for (QWidget* w : std::initializer_list<QWidget*>{back_, detail_close_, detail_meta_, detail_narrative_, detail_comment_})
    w->setFont(ui::FontLoader::body(16));
  // as_const keeps the loop from detaching the shared hash, which would copy it.
  for (StyledButton* tab : std::as_const(category_buttons)) tab->setFont(ui::FontLoader::body(15));
  // Plain text shows any markup characters in a label as they are.
  for (QLabel* l : {heading_, subtitle_, count_, comment_heading_}) l->setTextFormat(Qt::PlainText);
  _apply_theme();
}

// --- refresh --------------------------------------------------------------------

void DossierScreen::refresh() {
  // A call without a parent also leaves refresh_count_ unchanged, so the counter tells how often
  // the page was really rebuilt.
  if (!parentWidget()) return;
  ++refresh_count_;
  const QList<CodexEntry> all = codex::collect(GameData::instance());
  const QStringList unlocked = SaveManager::instance().get_unlocked_ending_ids();
  // The filtered list is the base for both numbers of the count line, so they cover the active tab
  // and not all endings: 3 recorded of 12 listed reads "已收录 3 / 12".
  listed_ = codex::filter_by_category(all, active_ending_category);
  count_->setText(QStringLiteral("已收录 %1 / %2").arg(codex::count_unlocked(listed_, unlocked)).arg(listed_.size()));
  _refresh_category_tabs();

  // Old buttons leave the grid at once and are freed at the end of the frame.
  while (QLayoutItem* item = grid_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Without its name, a button that still waits for deletion no longer turns up in a lookup by
      // object name.
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    // takeAt() hands the layout item to the caller. Deleting the item leaves the button alone,
    // which is why that one gets its own deleteLater().
    delete item;
  }
  // Dropped before the new ones are added, since the old pointers end with the deferred deletion.
  entry_buttons_.clear();
  for (int i = 0; i < listed_.size(); ++i) {
    StyledButton* b = _make_entry_button(listed_[i], unlocked.contains(listed_[i].id));
    // Fills row by row: index 5 goes to row 2, column 1. _fit_entry_heights() pairs the buttons in
    // the same way.
    grid_->addWidget(b, i / 2, i % 2);
    // A layout gives a hidden widget no room, so the button has to be shown before the layout pass
    // below measures the grid.
    b->show();
    entry_buttons_ << b;
  }
  _apply_responsive_layout();
}

int DossierScreen::_entry_height(const QWidget* entry, int width) const {
  // At least the layout's minimum (grown with the phone's fonts), else as
  // tall as the wrapped lines: a seal that wraps must not push the source
  // line out of the entry.
  int floor = ui::px(_is_portrait() ? 140 : 84);
  // On a phone held sideways the lower limit grows by the scaler's factor, rounded up, to keep
  // pace with the larger fonts.
  if (ui::NativeMobileFontScaler::is_native_phone_landscape(this))
    floor = int(std::ceil(floor * ui::NativeMobileFontScaler::SCALE));
  // Found by object name, so the name must match the one set in _make_entry_button(). Without the
  // label or a layout the lower limit is the answer.
  const auto* text = entry->findChild<ui::ElidedLabel*>(QStringLiteral("EntryText"));
  if (!text || !entry->layout()) return floor;
  const QMargins m = entry->layout()->contentsMargins();
  // With side margins of 14 each, a width of 400 wraps the text at 372. If it then needs 90, the
  // margins of 8 above and below make it 106, which wins over a limit of 84. The inner qMax keeps
  // the wrapping width positive in a very narrow list.
  return qMax(floor, text->heightForWidth(qMax(1, width - m.left() - m.right())) + m.top() + m.bottom());
}

void DossierScreen::_fit_entry_heights(int list_width) {
  // Both entries of a row share the taller one's height.
  const int column = qMax(1, (list_width - grid_->horizontalSpacing()) / 2);
  for (qsizetype i = 0; i < entry_buttons_.size(); i += 2) {
    // With an odd number of entries the last row holds one button, and the bound keeps the index
    // inside the list.
    const qsizetype end = qMin(i + 2, entry_buttons_.size());
    int height = 0;
    for (qsizetype j = i; j < end; ++j) height = qMax(height, _entry_height(entry_buttons_[j], column));
    for (qsizetype j = i; j < end; ++j) entry_buttons_[j]->setFixedHeight(height);
  }
}

void DossierScreen::_set_active_ending_category(const QString& category) {
  if (category == active_ending_category) {
    // The active tab stays pressed; nothing is read again.
    _refresh_category_tabs();
    return;
  }
  // Stored before the refresh, which filters by it.
  active_ending_category = category;
  refresh();
}

// Runs on a theme change too, as the frames and text colours come from the theme. setChecked()
// does not emit clicked, so this cannot lead back into the tab handler.
void DossierScreen::_refresh_category_tabs() {
  for (auto it = category_buttons.constBegin(); it != category_buttons.constEnd(); ++it) {
    StyledButton* tab = it.value();
    const bool active = it.key() == active_ending_category;
    tab->setChecked(active);
    const StyleBox rest = active ? box(rgba(0.24, 0.19, 0.13, 0.92), theme_color(QStringLiteral("border_active")), 10)
                                 : box(rgba(0.1, 0.09, 0.08, 0.7), theme_color(QStringLiteral("border_weak")), 10);
    // The active tab looks the same at rest, under the pointer and pressed; an inactive one
    // brightens.
    const StyleBox hover = active ? rest : box(rgba(0.16, 0.13, 0.1, 0.85), theme_color(QStringLiteral("border_med")), 10);
    tab->set_box(StyledButton::State::Normal, rest);
    tab->set_box(StyledButton::State::Hover, hover);
    tab->set_box(StyledButton::State::Pressed, active ? rest : hover);
    tab->set_text_color(StyledButton::State::Normal,
                        theme_color(active ? QStringLiteral("text_main") : QStringLiteral("text_sub")));
    tab->set_text_color(StyledButton::State::Hover, theme_color(QStringLiteral("text_main")));
    tab->set_text_color(StyledButton::State::Pressed, theme_color(QStringLiteral("text_main")));
  }
}

// Makes one entry in the look of its state. The button's own text stays empty, and a wrapping
// label in its layout carries the lines. Colours and state are fixed at this point, so a change of
// either needs a new button.
StyledButton* DossierScreen::_make_entry_button(const CodexEntry& entry, bool unlocked) {
  const bool portrait = _is_portrait();
  auto* b = new StyledButton(QString(), grid_host_);
  b->setObjectName(QStringLiteral("EntryButton"));
  b->setProperty("ending_id", entry.id);
  b->setProperty("unlocked", unlocked);
  const QColor fill = theme_color(QStringLiteral("bg_panel_weak"));
  const QMargins inner(14, 8, 14, 8);  // the layout below keeps the same margins
  if (unlocked) {
    b->set_box(StyledButton::State::Normal, box(fill, theme_color(QStringLiteral("border_med")), 2, inner));
    const StyleBox lit = box(theme_color(QStringLiteral("bg_panel")), theme_color(QStringLiteral("border_med")), 2, inner);
    b->set_box(StyledButton::State::Hover, lit);
    b->set_box(StyledButton::State::Pressed, lit);
  } else {
    b->set_all_boxes(box(fill, theme_color(QStringLiteral("border_weak")), 2, inner));
    // A disabled button emits no clicked signal, so a locked entry cannot open its text.
    b->setEnabled(false);
  }
  // A first height, replaced by the fixed one from _fit_entry_heights().
  b->setMinimumHeight(ui::px(portrait ? 140 : 84));
  // With the horizontal hint ignored, a long text cannot widen its column and upset the equal
  // halves.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(b);
  layout->setContentsMargins(inner);
  auto* text = new ui::ElidedLabel(codex::entry_text(entry, unlocked), b);
  text->setObjectName(QStringLiteral("EntryText"));
  // Presses pass through the label to the button, which is where the event filter and the click
  // are.
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  text->setFont(ui::FontLoader::body(ui::font_px(portrait ? 34 : 16)));
  text->set_color(theme_color(unlocked ? QStringLiteral("text_main") : QStringLiteral("text_sub")));
  layout->addWidget(text);
  b->installEventFilter(this);
  // The lambda holds its own copy of the entry, since the next refresh replaces listed_.
  connect(b, &QPushButton::clicked, this, [this, entry, unlocked] {
    if (unlocked) _show_ending_detail(entry);
  });
  return b;
}

// --- detail ---------------------------------------------------------------------

bool DossierScreen::detail_shown() const { return !overlay_->isHidden(); }

QString DossierScreen::_apply_ending_placeholders(const QString& text) const {
  return present::Placeholders::for_records(GameState::instance()).apply(text);
}

void DossierScreen::_show_ending_detail(const CodexEntry& entry) {
  // A lift that ended a scrolling drag can still arrive as a click; it must not open an entry.
  if (ui::NativeMobileTouchScroll::should_suppress_press(this, QString::fromLatin1(SUPPRESS_META))) return;
  detail_title_->set_text(entry.title);
  detail_meta_->setText(codex::detail_meta_text(entry));
  detail_narrative_->set_text(_apply_ending_placeholders(entry.narrative));
  const QString comment = _apply_ending_placeholders(entry.comment);
  // Tested after the placeholders are filled in, so a comment that comes out empty or holds
  // nothing but ASCII blanks hides the whole block. A full-width space is not trimmed and counts
  // as text.
  const bool has_comment = !codex::trim_ascii(comment).isEmpty();
  detail_comment_->set_text(comment);
  for (QWidget* w : {comment_gap_, comment_rule_, static_cast<QWidget*>(comment_heading_), static_cast<QWidget*>(detail_comment_)})
    w->setVisible(has_comment);
  overlay_->setGeometry(rect());
  overlay_->show();
  // Puts the veil above any sibling that was created or raised after it.
  overlay_->raise();
  // The scroll area is shared by all entries and would otherwise keep the offset of the one read
  // before.
  detail_scroll_->verticalScrollBar()->setValue(0);
  _apply_responsive_layout();
}

void DossierScreen::_hide_ending_detail() { overlay_->hide(); }

// --- input ----------------------------------------------------------------------

bool DossierScreen::eventFilter(QObject* watched, QEvent* event) {
  // The list can get its final size after the screen's own resize, so the grid is fitted again
  // here. The event is not consumed and the scroll area still handles it.
  if (watched == list_ && event->type() == QEvent::Resize) _fit_list();
  // A finger on an entry still scrolls the list; the lift that ends the drag
  // opens nothing.
  if (watched != list_ && ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, list_, this,
                                                                              QString::fromLatin1(SUPPRESS_META)))
    return true;
  return QWidget::eventFilter(watched, event);
}

// --- layout and theme -----------------------------------------------------------

bool DossierScreen::_is_portrait() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }

// The first positive value wins: the web inset, then the native one, then on the web the constant
// 38. With both insets at zero that gives 38 in a browser and 0 elsewhere.
double DossierScreen::_get_top_safe_area_inset() const {
  const ui::LayoutMode mode = ui::LayoutMode::of(this);
  const double web = mode.get_web_top_safe_area_inset();
  if (web > 0) return web;
  const double native = mode.get_native_safe_area_insets().top();
  if (native > 0) return native;
  return Platform::instance().is_web() ? MOBILE_TOP_SAFE_AREA_FALLBACK : 0.0;
}

void DossierScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _apply_responsive_layout();
}

// Fits the grid in up to two rounds, because the height depends on the wrapping width and the
// width depends on whether a scroll bar is needed.
void DossierScreen::_fit_list() {
  // The viewport's size as if no scroll bar were shown, so a bar visible from the last round does
  // not distort the first measure.
  const QSize room = list_->maximumViewportSize();
  grid_host_->setFixedWidth(qMax(1, room.width()));
  _fit_entry_heights(grid_host_->width());
  // Drops the sizes the layout has cached, so the sum below uses the heights just set.
  grid_->invalidate();
  int height = grid_->totalMinimumSize().height();
  if (height > room.height()) {
    // In a room of 600 by 400, entries 520 tall need the bar: with a bar 10 wide the host becomes
    // 600 - 10 - 4 = 586. The narrower texts may take more lines, so the heights are measured
    // again.
    grid_host_->setFixedWidth(qMax(1, room.width() - list_->verticalScrollBar()->sizeHint().width() - 4));
    _fit_entry_heights(grid_host_->width());
    grid_->invalidate();
    height = grid_->totalMinimumSize().height();
  }
  // At least as tall as the viewport, so short lists fill it too.
  grid_host_->setFixedHeight(qMax(room.height(), height));
}

void DossierScreen::_apply_responsive_layout() {
  const bool portrait = _is_portrait();
  backdrop_->setGeometry(rect());
  wash_->setGeometry(rect());
  page_->setGeometry(rect());
  overlay_->setGeometry(rect());

  // The tabs stand in a row of their own on a tall window, in the header
  // before the back button otherwise.
  auto* row = static_cast<QHBoxLayout*>(tabs_row_->layout());
  // The parent check limits the move to a real change of orientation; repeated passes leave the
  // tabs where they are.
  if (portrait && tabs_->parentWidget() != tabs_row_) {
    header_->removeWidget(tabs_);
    tabs_->setParent(tabs_row_);
    row->insertWidget(1, tabs_);
    // setParent() hides the widget it moves.
    tabs_->show();
  } else if (!portrait && tabs_->parentWidget() == tabs_row_) {
    row->removeWidget(tabs_);
    tabs_->setParent(header_->parentWidget());
    header_->insertWidget(header_->indexOf(back_), tabs_, 0, Qt::AlignVCenter);
    tabs_->show();
  }
  tabs_row_->setVisible(portrait);

  // The safe area counts in portrait alone: an inset of 38 gives 36 + 38 = 74 before ui::px().
  const int top = portrait ? int(std::lround(36 + _get_top_safe_area_inset())) : 46;
  page_layout_->setContentsMargins(ui::px(portrait ? 38 : 58), ui::px(top), ui::px(portrait ? 38 : 58),
                                   ui::px(portrait ? 34 : 42));
  heading_->setFont(ui::FontLoader::title(ui::font_px(portrait ? 65 : 46)));
  subtitle_->setFont(ui::FontLoader::serif_bold(ui::font_px(portrait ? 37 : 15)));
  count_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 31 : 16)));
  back_->setMinimumSize(ui::px(portrait ? 200 : 128), ui::px(portrait ? 80 : 42));
  back_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 36 : 16)));
  tabs_layout_->setSpacing(ui::px(portrait ? 16 : 10));
  for (StyledButton* tab : std::as_const(category_buttons)) {
    tab->setMinimumSize(ui::px(portrait ? 250 : 132), ui::px(portrait ? 76 : 40));
    tab->setFont(ui::FontLoader::body(ui::font_px(portrait ? 32 : 15)));
  }
  grid_->setHorizontalSpacing(ui::px(portrait ? 16 : 14));
  grid_->setVerticalSpacing(ui::px(portrait ? 16 : 12));
  // Entries outlive a change of orientation, so their fonts are set again here and not just when
  // the buttons are made.
  for (StyledButton* b : std::as_const(entry_buttons_))
    if (auto* text = b->findChild<ui::ElidedLabel*>(QStringLiteral("EntryText")))
      text->setFont(ui::FontLoader::body(ui::font_px(portrait ? 34 : 16)));

  // The detail panel follows the drawing area, not the window.
  const double vw = width();
  const double vh = height();
  const QSize panel = portrait ? QSize(int(std::lround(std::clamp(vw * 0.94, 720.0, 1120.0))),
                                       int(std::lround(std::clamp(vh * MOBILE_DETAIL_PANEL_HEIGHT_RATIO,
                                                                  double(MOBILE_DETAIL_PANEL_MIN_HEIGHT),
                                                                  double(MOBILE_DETAIL_PANEL_MAX_HEIGHT)))))
                               : QSize(int(std::lround(std::clamp(vw * 0.64, 860.0, 1120.0))),
                                       int(std::lround(std::clamp(vh * 0.76, 560.0, 980.0))));
  // Never past the screen: a small window gets the whole of it.
  const QSize fitted = panel.boundedTo(size());
  // Centres the panel: in a window of 1600 by 900 it is 1024 by 684 (0.64 and 0.76 of the sides,
  // both within their limits) and starts at 288, 108.
  detail_panel_->setGeometry(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
  detail_title_->setFont(ui::FontLoader::serif_bold(ui::font_px(portrait ? 46 : 25)));
  detail_meta_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 34 : 15)));
  detail_narrative_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 36 : 16)));
  detail_narrative_->set_line_spacing(ui::px(portrait ? 10 : 6));
  comment_gap_->setFixedHeight(ui::px(portrait ? 36 : 28));
  comment_heading_->setFont(ui::FontLoader::serif_bold(ui::font_px(portrait ? 38 : 17)));
  detail_comment_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 34 : 15)));
  detail_close_->setMinimumSize(ui::px(portrait ? 200 : 88), ui::px(portrait ? 80 : 40));
  detail_close_->setFont(ui::FontLoader::body(ui::font_px(portrait ? 36 : 15)));
  // A phone narrower than the header's sizes: the heading gives way rather
  // than run under the subtitle.
  if (portrait) {
    header_->setSpacing(ui::px(12));
    // The subtitle's stack keeps its own measure: both are measured afresh.
    const auto header_width = [this] {
      for (int i = 0; i < header_->count(); ++i)
        if (QLayout* inner = header_->itemAt(i)->layout()) inner->invalidate();
      header_->invalidate();
      // The header's minimum width in the fonts it has at this moment.
      return header_->minimumSize().width();
    };
    const int room = width() - page_layout_->contentsMargins().left() - page_layout_->contentsMargins().right();
    // Starts from the 65 set above and tries 62, 59 and so on until the header fits. 38 is the
    // smallest size tried; if that is still too wide, it stays.
    for (int size = 62; size > 36 && header_width() > room; size -= 3)
      heading_->setFont(ui::FontLoader::title(ui::font_px(size)));
  } else {
    // Sets the wide spacing back after a portrait pass has left 12.
    header_->setSpacing(ui::px(18));
  }
  // Applies the pending geometry now instead of at the next event. The scaler follows the
  // setFont() calls above, which would otherwise overwrite its sizes.
  page_layout_->activate();
  ui::NativeMobileFontScaler::apply_to(this);
  // After the scaler: the entries are measured in the fonts they show.
  page_layout_->activate();
  _fit_list();
}

// Covers the widgets that live as long as the screen; the entry buttons are left to refresh(). It
// needs all of them built, so _build_page() calls it last.
void DossierScreen::_apply_theme() {
  set_colour(heading_, theme_color(QStringLiteral("text_main")));
  set_colour(subtitle_, theme_color(QStringLiteral("text_main")));
  set_colour(count_, theme_color(QStringLiteral("text_sub")));
  set_colour(detail_meta_, theme_color(QStringLiteral("text_sub")));
  detail_title_->set_color(theme_color(QStringLiteral("text_main")));
  detail_narrative_->set_color(theme_color(QStringLiteral("text_desc")));
  set_colour(comment_heading_, kAmber);
  detail_comment_->set_color(kAmberSoft);
  style_nav_button(back_);
  style_nav_button(detail_close_);
  detail_panel_->set_style_box(
      box(opaque(theme_color(QStringLiteral("bg_panel"))), theme_color(QStringLiteral("border_med")), 2, {26, 22, 26, 22}));
  _refresh_category_tabs();
  ui::ScrollbarTheme::apply_to(list_);
  ui::ScrollbarTheme::apply_to(detail_scroll_);
}
