/*
 * Shows the outcome of a choice: the chosen title on top, then heading, effect chips, items, tags,
 * a comment and the button that moves on. The constructor builds the fixed nodes,
 * build_result_cards() regroups some of them under a second card, and set() refills the contents
 * for a new result. Refilling means freeing old children and making new ones; since deletion is
 * deferred, old widgets are also taken out of the layout, hidden and stripped of their names so
 * that lookups meet only the new ones. Card shadows are painted by the panel itself, outside the
 * cards' own rectangles.
 */
#include "screens/game/views/result_panel_view.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPainter>

#include "screens/game/views/choice_card.h"
#include "screens/game/views/outer_shadow.h"
#include "ui/font_loader.h"
#include "ui/meta.h"
#include "ui/responsive_window.h"
#include "ui/units.h"

namespace {

// Only a prefix: set() appends a number, so lookups compare with startsWith().
const QString kDynamicRow = QStringLiteral("DynamicChosenChoiceRow");

// A label drawn on a style box: the chips of the result.
class ChipLabel : public QLabel {
 public:
  ChipLabel(const QString& text, const ui::StyleBox& box, QWidget* parent) : QLabel(text, parent), box_(box) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(box.content);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      // The inner scope ends this painter before QLabel::paintEvent() opens its own; two painters
      // may not be active on one widget. The box goes first so the text lies over it.
      QPainter p(this);
      box_.paint(p, rect());
    }
    QLabel::paintEvent(event);
  }

 private:
  ui::StyleBox box_;
};

void set_color(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

QLabel* wrapped(const QString& text, int pixel, const QColor& color, QWidget* parent, bool serif = false) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setFont(serif ? ui::FontLoader::serif_bold(pixel) : ui::FontLoader::body(pixel));
  set_color(l, color);
  return l;
}

// Out of the layout and the name lookups at once; freed at the end of the frame.
void free_children(QWidget* container) {
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // The container's layout is in children() too; the cast drops it and leaves only widgets.
    if (!w) continue;
    if (container->layout()) container->layout()->removeWidget(w);
    w->setObjectName(QString());
    w->hide();
    w->deleteLater();
  }
}

// A pair such as 14, 34 is the desktop and the mobile size; the one picked still passes through
// ui::font_px().
int pick(bool mobile, int desktop_px, int mobile_px) { return ui::font_px(mobile ? mobile_px : desktop_px); }

}  // namespace

ResultPanelView::ResultPanelView(QWidget* parent) : ui::StyledPanel(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  result_vbox = scene::make<scene::VBox>(this, "ResultVBox");
  result_vbox->box()->setSpacing(12);
  // The chosen choice on top; under it the heading, the sections, the comment.
  chosen_choice_box = scene::panel(result_vbox, "ChosenChoiceBox");
  chosen_choice_vbox = scene::make<scene::VBox>(chosen_choice_box, "ChosenChoiceVBox");
  chosen_choice_title = scene::label(chosen_choice_vbox, "ChosenChoiceTitle", true);
  chosen_choice_desc = scene::label(chosen_choice_vbox, "ChosenChoiceDesc", true);
  result_title = scene::label(result_vbox, "ResultTitle");
  result_title->setAlignment(Qt::AlignCenter);
  result_changes_container = scene::make<scene::FlowBox>(result_vbox, "ResultChanges");
  result_items_container = scene::make<scene::VBox>(result_vbox, "ResultItems");
  result_tags_container = scene::make<scene::FlowBox>(result_vbox, "ResultTags");
  result_comment = scene::label(result_vbox, "ResultComment", true);
  next_button = scene::button(result_vbox, "NextButton", QStringLiteral("继续"));
  // One step per press: the button stays off until the screen draws again,
  // so a double press (or one that lands while a title card plays) is one step.
  connect(next_button, &QPushButton::clicked, this, [this] {
    if (!next_button->isEnabled()) return;
    // set() does not touch the enabled state, so whoever draws the next step has to turn the
    // button on again.
    next_button->setEnabled(false);
    Q_EMIT next_pressed();
  });
}

void ResultPanelView::build_result_cards(const ui::StyleBox& card_style) {
  // The cards are built once; a later call changes nothing, not even the style, which is
  // set_result_card_style()'s job.
  if (settlement_card) return;
  settlement_card = new ui::StyledPanel(result_vbox);
  settlement_card->setObjectName(QStringLiteral("ResultSettlementCard"));
  settlement_card->set_mouse_passthrough(true);
  auto* card_column = new QVBoxLayout(settlement_card);
  card_column->setContentsMargins(0, 0, 0, 0);
  settlement_vbox = scene::make<scene::VBox>(settlement_card, "ResultSettlementVBox");
  settlement_vbox->box()->setSpacing(16);
  result_vbox->box()->addWidget(settlement_card);
  for (QWidget* w : std::initializer_list<QWidget*>{result_title, result_changes_container, result_items_container,
                                                    result_tags_container, result_comment}) {
    // Each node leaves the outer layout before it moves into the card, and the list's order
    // becomes the order on the card.
    result_vbox->box()->removeWidget(w);
    w->setParent(settlement_vbox);
    settlement_vbox->box()->addWidget(w);
  }
  result_comment->setWordWrap(true);
  // The card was appended after the button; taking the button out and adding it again puts it back
  // at the bottom.
  result_vbox->box()->removeWidget(next_button);
  result_vbox->box()->addWidget(next_button);
  set_result_card_style(card_style);
  auto* repaint = new views::ShadowRepaint(this);
  repaint->watch(chosen_choice_box);
  repaint->watch(settlement_card);
}

void ResultPanelView::set_result_card_style(const ui::StyleBox& card_style) {
  chosen_choice_box->set_style_box(card_style);
  if (settlement_card) settlement_card->set_style_box(card_style);
  // The shadows belong to this widget's own painting, so a new card style needs a repaint here as
  // well.
  update();
}

void ResultPanelView::paintEvent(QPaintEvent* event) {
  ui::StyledPanel::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A card cannot paint outside its rectangle, so the parent draws the shadow. Children are
  // painted after their parent, which puts the cards on top.
  views::paint_outer_shadow(p, this, chosen_choice_box, chosen_choice_box->style_box());
  if (settlement_card) views::paint_outer_shadow(p, this, settlement_card, settlement_card->style_box());
}

QColor ResultPanelView::positive_delta_color() { return ui::rgba(0.82, 0.68, 0.38, 1.0); }
QColor ResultPanelView::negative_delta_color() { return ui::rgba(0.7, 0.32, 0.14, 1.0); }

ui::StyleBox ResultPanelView::make_result_chip_style(bool is_positive, bool is_mobile) {
  const QColor border = is_positive ? ui::rgba(0.78, 0.65, 0.38, 0.48) : ui::rgba(0.48, 0.2, 0.1, 0.42);
  ui::StyleBox box =
      ui::StyleBox::flat(ui::rgba(0.072, 0.056, 0.04, 0.94)).with_border(is_mobile ? 2 : 1, border).with_radius(2);
  return is_mobile ? box.with_content(18, 10, 18, 10) : box.with_content(10, 5, 10, 5);
}

ui::StyleBox ResultPanelView::make_result_item_panel_style(bool is_mobile) {
  ui::StyleBox box = ui::StyleBox::flat(ui::rgba(0.72, 0.6, 0.34, 0.14))
                         .with_border(is_mobile ? 2 : 1, ui::rgba(0.72, 0.6, 0.34, 0.38))
                         .with_radius(2);
  return is_mobile ? box.with_content(24, 18, 24, 18) : box.with_content(14, 10, 14, 10);
}

void ResultPanelView::clear_dynamic_chosen_choice() {
  for (QObject* o : chosen_choice_vbox->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->objectName().startsWith(kDynamicRow)) continue;
    chosen_choice_vbox->box()->removeWidget(w);
    // Without the name, dynamic_chosen_choice_row() cannot return this row while it waits for
    // deletion.
    w->setObjectName(QString());
    w->hide();
    w->deleteLater();
  }
  chosen_choice_title->show();
}

QWidget* ResultPanelView::dynamic_chosen_choice_row() const {
  for (QObject* o : chosen_choice_vbox->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->objectName().startsWith(kDynamicRow)) return w;
  }
  return nullptr;
}

void ResultPanelView::apply_chosen_choice_text_layout() {
  chosen_choice_desc->setVisible(!chosen_choice_desc->text().isEmpty());
  for (QLabel* l : {chosen_choice_title, chosen_choice_desc}) {
    l->setWordWrap(true);
    l->setMinimumWidth(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);  // a fresh policy would drop it and cut the wrapped lines
    l->setSizePolicy(policy);
  }
  // Not capped at its size hint: that is the height of one short line, and a
  // wrapped choice needs the height of its width.
  chosen_choice_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  chosen_choice_box->updateGeometry();
}

void ResultPanelView::set(const present::ResultView& view, bool mobile, int border_width) {
  result_title->setText(view.title);

  clear_dynamic_chosen_choice();
  // Must follow clear_dynamic_chosen_choice(), which shows the title; the row made below takes its
  // place.
  chosen_choice_title->hide();
  // One clock for the whole program, started by the first call: a row made 1520 ms later is named
  // DynamicChosenChoiceRow_1520. Two rows in the same millisecond would share a name, which
  // changes nothing because lookups go by prefix and old rows have lost theirs.
  static QElapsedTimer since_start;
  if (!since_start.isValid()) since_start.start();
  QWidget* row = ChoiceCard::make_title_row(view.chosen, false, mobile, border_width, chosen_choice_vbox);
  row->setObjectName(kDynamicRow + QStringLiteral("_%1").arg(since_start.elapsed()));
  chosen_choice_vbox->box()->insertWidget(0, row);
  row->show();
  // An empty description makes apply_chosen_choice_text_layout() hide its label, so only the row
  // remains in the card.
  chosen_choice_desc->clear();
  apply_chosen_choice_text_layout();

  result_comment->setText(view.comment);
  result_comment->setVisible(!view.comment.isEmpty());

  populate_changes(view.chips, mobile);
  populate_items(view.items, view.guozuo_lines, mobile);
  populate_tags(view.tags, mobile);
  // populate_tags() leaves its container's visibility alone, unlike the two calls before it, so it
  // is decided here.
  result_tags_container->setVisible(!view.tags.isEmpty());
  apply_chosen_choice_text_layout();
}

void ResultPanelView::populate_changes(const QList<present::ResultChip>& chips, bool mobile) {
  free_children(result_changes_container);
  // Hidden first and shown once a chip is added, so an empty list leaves no blank row or extra
  // spacing.
  result_changes_container->hide();
  for (const present::ResultChip& chip : chips) {
    auto* label = new ChipLabel(chip.text, make_result_chip_style(chip.positive, mobile), result_changes_container);
    label->setObjectName(QStringLiteral("ResultChip_%1").arg(chip.key));
    label->setFont(ui::FontLoader::body(pick(mobile, 14, 34)));
    set_color(label, chip.positive ? positive_delta_color() : negative_delta_color());
    // The key, value and city-level flag travel with the label, so they can be read back without
    // parsing its text.
    ui::meta::set(label, QStringLiteral("effect_key"), chip.key);
    ui::meta::set(label, QStringLiteral("effect_value"), int(chip.value));
    ui::meta::set(label, QStringLiteral("is_city_level_effect"), chip.is_city_level_effect);
    result_changes_container->flow()->addWidget(label);
    label->show();
    result_changes_container->show();
  }
}

void ResultPanelView::populate_items(const QList<present::ResultItem>& items, const QStringList& guozuo, bool mobile) {
  free_children(result_items_container);
  result_items_container->hide();
  const QColor desc = ui::theme_color(QStringLiteral("text_desc"));
  const QColor sub = ui::theme_color(QStringLiteral("text_sub"));
  // Items and guozuo lines get separate panels, and either one is enough to show the container: no
  // items and two lines give just ResultGuozuoPanel, and with neither the container stays hidden.
  if (!items.isEmpty()) {
    auto* panel = new ui::StyledPanel(make_result_item_panel_style(mobile), result_items_container);
    panel->setObjectName(QStringLiteral("ResultItemsPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(mobile ? 14 : 8);
    column->addWidget(wrapped(QStringLiteral("收 获 物 品"), pick(mobile, 12, 35), positive_delta_color(), panel));
    for (const present::ResultItem& item : items) {
      // The three lines of an item share a widget so they sit closer, 3 or 8 on mobile, than the
      // items themselves, 8 or 14 on mobile.
      auto* entry = new QWidget(panel);
      entry->setObjectName(QStringLiteral("ResultItem_%1").arg(item.id));
      auto* lines = new QVBoxLayout(entry);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->setSpacing(mobile ? 8 : 3);
      // The space belongs to the icon, so an item without one starts directly with its name.
      const QString name = item.icon.isEmpty() ? item.name : item.icon + QLatin1Char(' ') + item.name;
      lines->addWidget(wrapped(name, pick(mobile, 15, 44), desc, entry));
      lines->addWidget(wrapped(QStringLiteral("得自 ") + item.source, pick(mobile, 11, 34), sub, entry));
      lines->addWidget(wrapped(item.desc, pick(mobile, 12, 37), sub, entry));
      column->addWidget(entry);
    }
    result_items_container->box()->addWidget(panel);
    panel->show();
    result_items_container->show();
  }
  if (!guozuo.isEmpty()) {
    auto* panel = new ui::StyledPanel(make_result_item_panel_style(mobile), result_items_container);
    panel->setObjectName(QStringLiteral("ResultGuozuoPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(mobile ? 10 : 5);
    column->addWidget(wrapped(QStringLiteral("国 祚 入 档"), pick(mobile, 12, 29), positive_delta_color(), panel));
    for (const QString& line : guozuo) column->addWidget(wrapped(line, pick(mobile, 15, 36), desc, panel));
    result_items_container->box()->addWidget(panel);
    panel->show();
    result_items_container->show();
  }
}

void ResultPanelView::populate_tags(const QStringList& tags, bool mobile) {
  free_children(result_tags_container);
  ui::StyleBox style = ui::StyleBox::flat(ui::rgba(0.07, 0.055, 0.038, 0.82))
                           .with_border(1, ui::rgba(0.78, 0.61, 0.32, 0.56))
                           .with_radius(2);
  style.with_content(7, 3, 7, 3);
  for (const QString& tag : tags) {
    // ChipLabel keeps its own copy of the style, so the local one may end with this call.
    auto* chip = new ChipLabel(tag, style, result_tags_container);
    // The tags share one name; a lookup by name gives a single chip, findChildren() gives them
    // all.
    chip->setObjectName(QStringLiteral("ResultTag"));
    chip->setFont(ui::FontLoader::body(pick(mobile, 11, 34)));
    set_color(chip, ui::rgba(0.78, 0.62, 0.28, 1.0));
    result_tags_container->flow()->addWidget(chip);
    chip->show();
  }
}
