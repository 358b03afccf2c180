#include "screens/game/layout/top_bar_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <cmath>

#include "screens/game/game_screen_constants.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/meta.h"

namespace game_layout {

namespace {

using C = GameScreenConstants;

const QString kColumn = QStringLiteral("TopBarVBox");
const QString kResourceMargin = QStringLiteral("ResourceBarMargin");
const QString kPlacer = QStringLiteral("TopBarOverlayPlacer");

template <typename T>
T* direct_child(QWidget* parent, const QString& name) {
  return parent ? parent->findChild<T*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

void set_font_px(QWidget* w, int size) {
  if (!w) return;
  QFont f = w->font();
  f.setPixelSize(size);
  w->setFont(f);
}

// Takes w out of whatever layout of its parent holds it (it stays a child).
void take_out_of_layout(QWidget* w) {
  if (!w || !w->parentWidget() || !w->parentWidget()->layout()) return;
  w->parentWidget()->layout()->removeWidget(w);
}

// Puts w at index of the row, when it is a direct child of the row.
void reorder(scene::HBox* row, QWidget* w, int index) {
  if (!w || w->parentWidget() != row) return;
  row->box()->removeWidget(w);
  row->box()->insertWidget(qMin(index, row->box()->count()), w);
}

void discard(QWidget* w) {
  if (!w) return;
  take_out_of_layout(w);
  w->hide();
  w->setObjectName(QString());
  w->deleteLater();
}

// The margin box stacks its children over one area in the engine's sense;
// a Qt box lays them one under the other. So the turn label (and, on one
// row, the resource bar) are kept out of the box's layout and laid over the
// row here whenever the margin box or what it holds changes size.
class OverlayPlacer : public QObject {
 public:
  static OverlayPlacer* on(scene::MarginBox* margin) {
    auto* placer = margin->findChild<OverlayPlacer*>(kPlacer, Qt::FindDirectChildrenOnly);
    if (!placer) placer = new OverlayPlacer(margin);
    return placer;
  }

  void set_two_rows(QLabel* turn) {
    two_rows_ = true;
    turn_ = turn;
    if (bar_) {
      bar_->removeEventFilter(this);
      bar_->clearMask();
    }
    bar_ = nullptr;
    place();
  }

  void set_one_row(QLabel* turn, ResourceBarView* bar) {
    two_rows_ = false;
    turn_ = turn;
    bar_ = bar;
    if (turn_) turn_->installEventFilter(this);
    if (bar_) {
      bar_->installEventFilter(this);
      for (QObject* child : bar_->children())
        if (child->isWidgetType()) child->installEventFilter(this);
    }
    place();
  }

  void place() {
    QRect area = margin_->contentsRect().marginsRemoved(margin_->box()->contentsMargins());
    if (turn_ && turn_->parentWidget() == margin_) {
      if (two_rows_) {
        turn_->setGeometry(area.x(), area.y(), area.width(), C::MOBILE_TOP_BAR_HEIGHT_NO_RESOURCES);
      } else {
        const int w = qMin(area.width(), turn_->sizeHint().width());
        turn_->setGeometry(area.x() + (area.width() - w) / 2, area.y(), w, area.height());
      }
      turn_->raise();
    }
    if (!two_rows_ && bar_ && bar_->parentWidget() == margin_) {
      bar_->setGeometry(area);
      bar_->raise();
      update_press_mask();
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::LayoutRequest:
      case QEvent::Show:
        if (watched == margin_ || watched == turn_) place();
        if (bar_ && watched->parent() == bar_) update_press_mask();
        break;
      case QEvent::Move:
      case QEvent::Hide:
        if (bar_ && watched->parent() == bar_) update_press_mask();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  explicit OverlayPlacer(scene::MarginBox* margin) : QObject(margin), margin_(margin) {
    setObjectName(kPlacer);
    margin->installEventFilter(this);
  }

  // On one row the bar spans the whole row, over both buttons: only its
  // items take presses, the rest of its area lets them through.
  void update_press_mask() {
    if (!bar_ || two_rows_) return;
    QRegion items;
    for (QObject* child : bar_->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && !w->isHidden()) items += w->geometry().adjusted(-4, -4, 4, 4);
    }
    // An empty mask would mean no mask at all: keep one unit, out of the way.
    if (items.isEmpty()) items = QRegion(0, 0, 1, 1);
    bar_->setMask(items);
  }

  scene::MarginBox* margin_;
  bool two_rows_ = false;
  QPointer<QLabel> turn_;
  QPointer<ResourceBarView> bar_;
};

void size_resource_labels(ResourceBarView* bar, int font_size) {
  if (!bar) return;
  for (QLabel* label : bar->labels()) {
    if (!label) continue;
    set_font_px(label, font_size);
    label->setAlignment(Qt::AlignVCenter | (label->alignment() & Qt::AlignHorizontal_Mask));
  }
}

}  // namespace

void arrange_top_bar_two_rows(TopBarView* bar, double bar_height, int top_inset) {
  if (!bar) return;
  // 1-2. Height, sizes and alignment.
  bar->setMinimumHeight(qRound(bar_height));
  ui::StyledButton* settings = bar->settings_btn;
  settings->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
  settings->setMinimumSize(TopBarTwoRows::SETTINGS_MIN_WIDTH, TopBarTwoRows::BUTTON_HEIGHT);
  set_font_px(settings, C::MOBILE_TOP_SETTINGS_FONT_SIZE);
  ui::StyledButton* rank = bar->topbar_rank;
  rank->set_text_alignment(Qt::AlignRight | Qt::AlignVCenter);
  rank->setMinimumSize(0, TopBarTwoRows::BUTTON_HEIGHT);
  set_font_px(rank, C::MOBILE_TOP_STATUS_FONT_SIZE);
  ResourceBarView* resources = bar->resource_bar;
  resources->box()->setSpacing(TopBarTwoRows::RESOURCE_GAP);
  resources->box()->setAlignment(Qt::AlignCenter);
  size_resource_labels(resources, C::MOBILE_TOP_RESOURCE_FONT_SIZE);

  // 3. The row, in the column or straight under the margin box.
  scene::MarginBox* margin = bar->margin_container;
  auto* column = direct_child<scene::VBox>(margin, kColumn);
  scene::HBox* row = column ? direct_child<scene::HBox>(column, QStringLiteral("HBox"))
                            : direct_child<scene::HBox>(margin, QStringLiteral("HBox"));
  if (!row) return;
  // 4. Settings first, identity last.
  reorder(row, bar->actions, 0);
  reorder(row, bar->spacer, 1);
  reorder(row, rank, 2);
  // 5. The turn label takes no place in the row.
  if (bar->topbar_turn->parentWidget() == row) {
    row->box()->removeWidget(bar->topbar_turn);
    bar->topbar_turn->setParent(margin);
  }
  // 6. The column, holding the row as its first row.
  if (!column) {
    column = new scene::VBox(margin);
    column->setObjectName(kColumn);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    take_out_of_layout(row);
    margin->box()->insertWidget(0, column);
    row->setParent(column);
    column->box()->addWidget(row);
    column->show();
    row->show();
  }
  column->box()->setSpacing(C::MOBILE_TOP_BAR_ROW_GAP);
  // 7. The row centres its children as a group.
  row->box()->setAlignment(Qt::AlignCenter);
  row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row->setMinimumHeight(int(C::MOBILE_TOP_BAR_HEIGHT_NO_RESOURCES));
  // 8. The resources on a row of their own, at the end of the column.
  auto* resource_row = direct_child<scene::MarginBox>(column, kResourceMargin);
  if (!resource_row) {
    resource_row = new scene::MarginBox(column);
    resource_row->setObjectName(kResourceMargin);
    resource_row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    resource_row->set_margins(0, 0, 0, TopBarTwoRows::RESOURCE_ROW_BOTTOM_MARGIN);
  }
  column->box()->removeWidget(resource_row);
  column->box()->addWidget(resource_row);
  resource_row->show();
  if (resources->parentWidget() != resource_row) {
    const bool was_hidden = resources->isHidden();
    take_out_of_layout(resources);
    resources->setParent(resource_row);
    resource_row->box()->addWidget(resources, 0, Qt::AlignHCenter);
    resources->setVisible(!was_hidden);
  }
  resources->clearMask();
  resources->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // 9. The turn label over the whole first row, letting presses through to
  // the two buttons at its ends.
  QLabel* turn = bar->topbar_turn;
  if (turn->parentWidget() != margin) {
    const bool was_hidden = turn->isHidden();
    take_out_of_layout(turn);
    turn->setParent(margin);
    turn->setVisible(!was_hidden);
  }
  take_out_of_layout(turn);
  turn->setMinimumSize(0, 0);
  turn->setAlignment(Qt::AlignCenter);
  turn->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  OverlayPlacer::on(margin)->set_two_rows(turn);
  // 10. Margins: the inset above, the bar's safe sides.
  margin->set_margins(C::MOBILE_TOP_BAR_SAFE_SIDE_MARGIN, top_inset, C::MOBILE_TOP_BAR_SAFE_SIDE_MARGIN, 0);
  bar->set_style_box(make_mobile_top_bar_gradient());
}

bool arrange_top_bar_one_row(TopBarView* bar) {
  if (!bar) return false;
  // 1. Sizes and alignment.
  bar->setMinimumHeight(0);
  ui::StyledButton* rank = bar->topbar_rank;
  rank->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
  rank->setMinimumSize(0, TopBarOneRow::RANK_HEIGHT);
  set_font_px(rank, TopBarOneRow::RANK_FONT_SIZE);
  ui::StyledButton* settings = bar->settings_btn;
  settings->set_text_alignment(Qt::AlignCenter);
  settings->setMinimumSize(0, 0);
  set_font_px(settings, TopBarOneRow::SETTINGS_FONT_SIZE);
  QLabel* turn = bar->topbar_turn;
  turn->setMinimumSize(0, 0);
  set_font_px(turn, TopBarOneRow::TURN_FONT_SIZE);
  // The turn-change flip squeezes it; a new arrangement starts it upright.
  if (ui::LookEffect* look = ui::LookEffect::find(turn)) look->set_scale_y(1.0);
  ResourceBarView* resources = bar->resource_bar;
  resources->box()->setSpacing(TopBarOneRow::RESOURCE_GAP);
  resources->box()->setAlignment(Qt::AlignCenter);
  size_resource_labels(resources, TopBarOneRow::RESOURCE_FONT_SIZE);
  // 2. Margins.
  scene::MarginBox* margin = bar->margin_container;
  margin->set_margins(TopBarOneRow::SIDE_MARGIN, 0, TopBarOneRow::SIDE_MARGIN, TopBarOneRow::BOTTOM_MARGIN);
  // 3. The row: identity first, settings last.
  auto* column = direct_child<scene::VBox>(margin, kColumn);
  scene::HBox* row = direct_child<scene::HBox>(margin, QStringLiteral("HBox"));
  if (!row && column) row = direct_child<scene::HBox>(column, QStringLiteral("HBox"));
  if (row) {
    row->setMinimumHeight(0);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->box()->setAlignment(Qt::Alignment());
    reorder(row, rank, 0);
    reorder(row, bar->spacer, 1);
    reorder(row, bar->actions, 2);
    // 4. Nothing else takes a place in the row.
    for (QWidget* w : {static_cast<QWidget*>(turn), static_cast<QWidget*>(resources)})
      if (w->parentWidget() == row) {
        const bool was_hidden = w->isHidden();
        row->box()->removeWidget(w);
        w->setParent(margin);
        w->setVisible(!was_hidden);
      }
  }
  // 5. Back from two rows: the row straight under the margin box, the
  // column and the resource row discarded once emptied.
  if (column) {
    if (row && row->parentWidget() == column) {
      column->box()->removeWidget(row);
      row->setParent(margin);
      margin->box()->insertWidget(0, row);
      row->show();
    }
    for (QWidget* w : {static_cast<QWidget*>(turn), static_cast<QWidget*>(resources)}) {
      QWidget* holder = w->parentWidget();
      if (holder == column || (holder && holder->parentWidget() == column)) {
        const bool was_hidden = w->isHidden();
        take_out_of_layout(w);
        w->setParent(margin);
        w->setVisible(!was_hidden);
      }
    }
    discard(direct_child<QWidget>(column, kResourceMargin));
    discard(column);
  }
  // 6. The turn label over the middle, as wide as its text, hidden until
  // the pass says whether it shows.
  if (turn->parentWidget() != margin) turn->setParent(margin);
  take_out_of_layout(turn);
  turn->setAlignment(Qt::AlignCenter);
  turn->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  turn->hide();
  // 7. The resources over the whole row, their items centred, topmost.
  if (resources->parentWidget() != margin) {
    const bool was_hidden = resources->isHidden();
    resources->setParent(margin);
    resources->setVisible(!was_hidden);
  }
  take_out_of_layout(resources);
  resources->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  OverlayPlacer::on(margin)->set_one_row(turn, resources);
  // 8. A style of the bar's own goes; the caller's restyle gives the flat one.
  if (bar->style_box() == ui::StyleBox()) return false;
  bar->set_style_box(ui::StyleBox());
  return true;
}

namespace {

int advance(const QWidget* w, const QString& text, int font_px) {
  QFont f = w->font();
  f.setPixelSize(font_px);
  return QFontMetrics(f).horizontalAdvance(text);
}

int scaled(int design, double s, int floor_value) { return qMax(floor_value, int(std::floor(design * s))); }

const QString kTightSignature = QStringLiteral("top_resources_tight_for");
const QString kTightSize = QStringLiteral("top_resources_tight_px");

// The labels at px and their icons as large.
void size_resource_items(ResourceBarView* resources, int px) {
  size_resource_labels(resources, px);
  for (QObject* child : resources->children()) {
    auto* group = qobject_cast<QWidget*>(child);
    if (!group || !group->objectName().endsWith(QLatin1String("_resource_group"))) continue;
    for (QObject* part : group->children())
      if (auto* w = qobject_cast<QWidget*>(part); w && w->objectName().endsWith(QLatin1String("_icon")))
        w->setFixedSize(px, px);
  }
}

QString resource_signature(ResourceBarView* resources, int screen_width) {
  QStringList texts{QString::number(screen_width)};
  for (QLabel* label : resources->labels())
    if (label && !label->isHidden()) texts << label->text();
  return texts.join(QLatin1Char('|'));
}

// The fit's estimate leaves out what the boxes add of their own: once laid
// out, a row still wider than its room loses a unit of font until it fits.
void tighten_resource_row(ResourceBarView* resources, int px, const QString& signature, int tries) {
  QPointer<ResourceBarView> bar(resources);
  ui::Frames::after_frames(resources, 1, [bar, px, signature, tries] {
    if (!bar || bar->isHidden() || !bar->parentWidget() || px <= FIT_MIN_FONT_SIZE || tries <= 0) return;
    if (bar->sizeHint().width() <= bar->parentWidget()->contentsRect().width()) return;
    size_resource_items(bar, px - 1);
    ui::meta::set(bar, kTightSignature, signature);
    ui::meta::set(bar, kTightSize, px - 1);
    tighten_resource_row(bar, px - 1, signature, tries - 1);
  });
}

}  // namespace

void fit_top_bar_two_rows(TopBarView* bar, int screen_width) {
  if (!bar || !bar->margin_container->findChild<QWidget*>(kColumn, Qt::FindDirectChildrenOnly)) return;
  // A few units spare: the layout rounds each item up.
  const int available = screen_width - 2 * C::MOBILE_TOP_BAR_SAFE_SIDE_MARGIN - 8;
  if (available <= 0) return;

  // The resources: icon, its gap and label per item, a rule and two gaps
  // between items.
  ResourceBarView* resources = bar->resource_bar;
  const int icon_gap = 4;
  int items = 0;
  int natural = 0;
  for (QLabel* label : resources->labels()) {
    if (!label || label->isHidden()) continue;
    natural += C::MOBILE_TOP_RESOURCE_FONT_SIZE + icon_gap + advance(label, label->text(), C::MOBILE_TOP_RESOURCE_FONT_SIZE);
    ++items;
  }
  natural += qMax(0, items - 1) * (2 + 2 * TopBarTwoRows::RESOURCE_GAP);
  double rs = natural > available ? double(available) / natural : 1.0;
  // Narrower still: the icons name the resources and the captions give way.
  if (C::MOBILE_TOP_RESOURCE_FONT_SIZE * rs < FIT_MIN_FONT_SIZE) {
    int bare = 0;
    for (QLabel* label : resources->labels()) {
      if (!label || label->isHidden()) continue;
      const QString text = label->text();
      const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
      if (space >= 0) label->setText(text.mid(space + 1));
      bare += C::MOBILE_TOP_RESOURCE_FONT_SIZE + icon_gap + advance(label, label->text(), C::MOBILE_TOP_RESOURCE_FONT_SIZE);
    }
    bare += qMax(0, items - 1) * (2 + 2 * TopBarTwoRows::RESOURCE_GAP);
    rs = bare > available ? double(available) / bare : 1.0;
  }
  int resource_px = scaled(C::MOBILE_TOP_RESOURCE_FONT_SIZE, rs, FIT_MIN_FONT_SIZE);
  resources->box()->setSpacing(scaled(TopBarTwoRows::RESOURCE_GAP, rs, 2));
  // A row that was tightened after its layout (below) keeps that size while
  // the window and the texts stay the same.
  const QString signature = resource_signature(resources, screen_width);
  if (ui::meta::get(resources, kTightSignature).toString() == signature)
    resource_px = std::min(resource_px, ui::meta::get(resources, kTightSize).toInt());
  size_resource_items(resources, resource_px);
  tighten_resource_row(resources, resource_px, signature, 6);

  // The first row: the turn label centred over the whole row must clear
  // the settings button on the left and the identity on the right.
  const int gap = 12;
  const int settings_w =
      qMax(TopBarTwoRows::SETTINGS_MIN_WIDTH, advance(bar->settings_btn, bar->settings_btn->text(), C::MOBILE_TOP_SETTINGS_FONT_SIZE) + 24);
  const int rank_w = advance(bar->topbar_rank, bar->topbar_rank->text(), C::MOBILE_TOP_STATUS_FONT_SIZE) + 24;
  const int turn_w = bar->topbar_turn->isHidden() ? 0 : advance(bar->topbar_turn, bar->topbar_turn->text(), C::MOBILE_TOP_STATUS_FONT_SIZE);
  const int half_needed = turn_w / 2 + qMax(settings_w, rank_w) + gap;
  const int whole_needed = settings_w + rank_w + gap;
  double s = 1.0;
  if (half_needed > available / 2) s = qMin(s, double(available / 2) / half_needed);
  if (whole_needed > available) s = qMin(s, double(available) / whole_needed);
  set_font_px(bar->settings_btn, scaled(C::MOBILE_TOP_SETTINGS_FONT_SIZE, s, FIT_MIN_FONT_SIZE));
  bar->settings_btn->setMinimumSize(scaled(TopBarTwoRows::SETTINGS_MIN_WIDTH, s, 40), TopBarTwoRows::BUTTON_HEIGHT);
  set_font_px(bar->topbar_rank, scaled(C::MOBILE_TOP_STATUS_FONT_SIZE, s, FIT_MIN_FONT_SIZE));
  set_font_px(bar->topbar_turn, scaled(C::MOBILE_TOP_STATUS_FONT_SIZE, s, FIT_MIN_FONT_SIZE));
}

ui::StyleBox make_mobile_top_bar_gradient() {
  ui::StyleBox box;
  const QColor top = QColor::fromRgbF(0.01f, 0.01f, 0.01f, 0.95f);
  QColor bottom = top;
  bottom.setAlphaF(0.0f);
  box.gradient = {{0.0, top}, {1.0, bottom}};
  return box;
}

}  // namespace game_layout
