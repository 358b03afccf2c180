/*
 * Builds one list row per save from save_rows and routes each press to SaveManager or to the
 * reward ad service. Opening in save or load mode sets mode, rebuilds the rows and shows the
 * modal; a save that works and news from the ad service rebuild them too. The rows are thrown away
 * and made afresh each time, so what has to outlast a rebuild lives in mode and
 * reward_status_text, which must be set before _build_slots runs. The list's size is set by hand
 * in _fit_list, which has to follow any change to the rows, the panel or the window.
 */
#include "screens/save_modal/save_modal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/save_manager.h"
#include "core/services/android_reward_ad_service.h"
#include "ui/elided_label.h"
#include "ui/dim_layer.h"
#include "ui/font_loader.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using save_rows::Kind;
using save_rows::Row;
using ui::StyleBox;
using ui::StyledButton;
using ui::rgba;
using ui::theme_color;

namespace {

// The greens mark the autosave and unlock rows; manual rows take their colours from the theme.
const QColor kGreen = rgba(0.5, 0.7, 0.45);
const QColor kPaleGreen = rgba(0.6, 0.75, 0.55);
const QColor kFilledRow = rgba(0.092, 0.071, 0.05, 0.8);
const QColor kEmptyRow = rgba(0.065, 0.057, 0.046, 0.66);

// Cut with "…": its height never depends on its width, so the list measures
// its rows plainly and scrolls.
// Over more lines it breaks after a " | " where it can, so the rank and
// "回合 7" stay whole.
class SummaryLabel : public ui::ElidedLabel {
 public:
  // full_ keeps the text without added line breaks, since refit hands the base class a broken-up
  // version and must start from the whole text at each new width.
  SummaryLabel(const QString& text, QWidget* parent) : ui::ElidedLabel(text, parent), full_(text) {}
  bool hasHeightForWidth() const override { return false; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    ui::ElidedLabel::resizeEvent(event);
    refit();
  }

 private:
  // Chooses the line breaks for the current width. If "A | B" fits but "A | B | C" does not, the
  // lines become "A | B |" and "C".
  void refit() {
    const QFontMetrics fm(font());
    // A one-line label, one not yet laid out and a text that fits all take the plain text; cutting
    // is left to the base class.
    if (max_lines() < 2 || width() <= 0 || fm.horizontalAdvance(full_) <= width()) {
      set_text(full_);
      return;
    }
    // Whole parts on a line while they fit; a part too long alone wraps.
    const QString sep = QStringLiteral(" | ");
    const QStringList parts = full_.split(sep);
    QStringList lines{parts.first()};
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const QString joined = lines.last() + sep + parts[i];
      if (fm.horizontalAdvance(joined) <= width()) {
        lines.last() = joined;
      } else {
        lines.last() += QStringLiteral(" |");
        lines << parts[i];
      }
    }
    set_text(lines.join(QLatin1Char('\n')));
    // As tall as the lines it now takes; the list is fitted to the row again.
    const int height = int(lines_for_width(width()).size()) * fm.lineSpacing();
    // The height only grows. This also ends the cycle: a taller minimum brings another resize and
    // another refit, which then stops here.
    if (height <= minimumHeight()) return;
    // The row's own minimum would hold it at its old height: it grows too.
    QWidget* row = parentWidget();
    // What the row needs besides the label, such as its margins. With a row of 50, a label of 34
    // and lines needing 60, extra is 16 and the row's minimum becomes 76.
    const int extra = row ? row->height() - this->height() : 0;
    setMinimumHeight(height);
    if (row && extra >= 0) row->setMinimumHeight(qMax(row->minimumHeight(), height + extra));
  }

  QString full_;
};

StyleBox button_box(const QColor& fill, const QColor& border) {
  StyleBox b = StyleBox::flat(fill);
  b.with_border(1, border).with_radius(4).with_content(12, 4, 12, 4);
  return b;
}

// Works on its own copy, so the caller's colour stays as it was; an alpha of 0.78 becomes 0.39.
QColor half(QColor c) {
  c.setAlphaF(c.alphaF() * 0.5f);
  return c;
}

// The dark translucent look of the row and close buttons.
void style_button(StyledButton* b, const QColor& text) {
  // Kept in a variable because the disabled look is derived from it with half the alpha in fill
  // and border. The text colour is the same in all four states.
  const StyleBox normal = button_box(rgba(0.13, 0.11, 0.09, 0.78), rgba(0.55, 0.46, 0.32, 0.6));
  b->set_box(StyledButton::State::Normal, normal);
  b->set_box(StyledButton::State::Hover, button_box(rgba(0.2, 0.17, 0.13, 0.88), rgba(0.72, 0.6, 0.4, 0.8)));
  b->set_box(StyledButton::State::Pressed, button_box(rgba(0.24, 0.2, 0.15, 0.92), rgba(0.78, 0.64, 0.42, 0.9)));
  b->set_box(StyledButton::State::Disabled, button_box(half(normal.fill), half(normal.border_color)));
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed,
                 StyledButton::State::Disabled})
    b->set_text_color(s, text);
}

void set_label_colour(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

}  // namespace

SaveModal::SaveModal(QWidget* parent) : ui::BlockingOverlay(parent, Qt::transparent) {
  setObjectName(QStringLiteral("SaveModal"));
  overlay_ = new ui::DimLayer(this);
  overlay_->setGeometry(rect());

  panel_ = new ui::StyledPanel();
  panel_->setObjectName(QStringLiteral("Panel"));
  auto* vbox_host = new QWidget(panel_);
  vbox_host->setObjectName(QStringLiteral("VBox"));
  auto* panel_layout = new QVBoxLayout(panel_);
  panel_layout->setContentsMargins(24, 20, 24, 20);
  panel_layout->addWidget(vbox_host);
  auto* column = new QVBoxLayout(vbox_host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  title_ = new QLabel(vbox_host);
  title_->setObjectName(QStringLiteral("TitleLabel"));
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);
  scroll_ = new QScrollArea(vbox_host);
  scroll_->setObjectName(QStringLiteral("SlotsScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // _fit_list sizes the list itself; a resizable widget would be given its size by the scroll area
  // instead.
  scroll_->setWidgetResizable(false);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  // Both filters are needed: the resize that refits the list is watched on the scroll area, while
  // touches on the bare list area arrive at the viewport.
  scroll_->viewport()->installEventFilter(this);
  scroll_->installEventFilter(this);
  auto* margin = new QWidget();
  margin->setObjectName(QStringLiteral("SlotsMargin"));
  margin->setAutoFillBackground(false);
  auto* margin_layout = new QVBoxLayout(margin);
  margin_layout->setContentsMargins(0, 0, 8, 0);  // clear of the scroll bar
  slots_ = new QWidget(margin);
  slots_->setObjectName(QStringLiteral("SlotsVBox"));
  slots_layout_ = new QVBoxLayout(slots_);
  // Watches for the layout requests sent when a row changes its minimum height.
  slots_->installEventFilter(this);
  slots_layout_->setContentsMargins(0, 0, 0, 0);
  slots_layout_->setSpacing(8);
  margin_layout->addWidget(slots_);
  // Takes up the spare height when the rows are shorter than the visible area, so they stay
  // together at the top.
  margin_layout->addStretch(1);
  scroll_->setWidget(margin);
  margin->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);
  close_ = new StyledButton(QStringLiteral("关闭"), vbox_host);
  close_->setObjectName(QStringLiteral("CloseButton"));
  column->addWidget(close_, 0, Qt::AlignHCenter);
  set_panel(panel_, QSize(720, 640));
  // Puts the overlay at the bottom of the stack, beneath the panel.
  overlay_->lower();

  // Closing only hides the modal, so the same object can be opened again.
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);
  // These connections last as long as the modal, not just while it is visible: an ad result that
  // arrives after closing is still handled and rebuilds the hidden rows.
  AndroidRewardAdService& ads = AndroidRewardAdService::instance();
  connect(&ads, &AndroidRewardAdService::reward_granted, this, &SaveModal::_on_reward_granted);
  connect(&ads, &AndroidRewardAdService::reward_failed, this, &SaveModal::_on_reward_failed);
  connect(&ads, &AndroidRewardAdService::reward_unavailable, this, &SaveModal::_on_reward_unavailable);
  hide();
}

QString SaveModal::title_text() const { return title_->text(); }
QWidget* SaveModal::panel_widget() const { return panel_; }

void SaveModal::open_save_mode() { _open(QStringLiteral("save"), QStringLiteral("存 档")); }
void SaveModal::open_load_mode() { _open(QStringLiteral("load"), QStringLiteral("读 档")); }

// The mode comes first because the rows are built from it, and the status is cleared so that a
// message from an earlier ad does not show up again. Rows are rebuilt even if the modal is already
// visible, when show() has no effect.
void SaveModal::_open(const QString& new_mode, const QString& title) {
  mode = new_mode;
  reward_status_text.clear();
  title_->setText(title);
  _build_slots();
  show();
  raise();
  ui::NativeMobileFontScaler::apply_to(this);
}

bool SaveModal::_is_mobile_portrait() const { return ui::LayoutMode::of(this).is_mobile_portrait(); }

// Replaces all rows and their buttons, then fits the list. Pointers from row_buttons() taken
// before this call must not be used afterwards.
void SaveModal::_build_slots() {
  // Old rows leave the list at once and are freed at the end of the frame.
  while (QLayoutItem* item = slots_layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Without its name, a row waiting to be freed cannot be found by name in place of its
      // successor.
      w->setObjectName(QString());
      w->hide();
      // Freed later, because a rebuild can start in the clicked handler of a button inside this
      // very row; deleting it at once would destroy the sender during its own signal.
      w->deleteLater();
    }
    // takeAt gives up ownership of the layout item, and deleting the item does not delete its
    // widget.
    delete item;
  }
  buttons_.clear();
  rows_ = save_rows::build(SaveManager::instance(), AndroidRewardAdService::instance(), mode == QLatin1String("save"),
                           _is_mobile_portrait(), reward_status_text);
  for (const Row& row : rows_) _add_slot_row(row);
  ui::NativeMobileFontScaler::apply_to(this);
  _fit_list();
}

// Appends one row: name, summary and button. It also adds the button to buttons_, so it must be
// called in the order of rows_ for the two lists to match.
void SaveModal::_add_slot_row(const Row& row) {
  const bool portrait = _is_mobile_portrait();
  const bool green = row.kind != Kind::Manual;
  auto* panel = new ui::StyledPanel(slots_);
  panel->setObjectName(row.kind == Kind::Autosave ? QStringLiteral("AutosaveRow")
                       : row.kind == Kind::Unlock ? QStringLiteral("UnlockRow")
                                                  : QStringLiteral("SlotRow%1").arg(row.slot));
  // The kind is tested too, because an unlock row stands for no save and keeps the empty look
  // whatever its empty field says.
  StyleBox bg = StyleBox::flat(!row.empty && row.kind != Kind::Unlock ? kFilledRow : kEmptyRow);
  bg.with_radius(4).with_content(14, 8, 10, 8);
  panel->set_style_box(bg);
  if (portrait) panel->setMinimumHeight(ui::px(MOBILE_SLOT_ROW_HEIGHT));
  panel->installEventFilter(this);
  auto* line = new QHBoxLayout(panel);
  line->setSpacing(12);

  auto* name = new QLabel(row.name, panel);
  name->setObjectName(QStringLiteral("SlotName"));
  name->setTextFormat(Qt::PlainText);
  name->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_SLOT_LABEL_FONT_SIZE : 16)));
  // A fixed width lets the summaries start at the same place in each row.
  name->setFixedWidth(ui::px(portrait ? 180 : 86));
  set_label_colour(name, green ? kGreen : theme_color(QStringLiteral("border_active")));
  line->addWidget(name);

  auto* summary = new SummaryLabel(row.summary, panel);
  summary->setObjectName(QStringLiteral("SlotInfo"));
  summary->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
  summary->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_SLOT_INFO_FONT_SIZE : 14)));
  // Upright, a narrow phone has no room for the name, the rank and the turn
  // on one line: a filled row takes the lines it needs (up to four), so the
  // turn stays in sight.
  summary->set_max_lines(portrait && !row.empty && row.kind != Kind::Unlock ? 4 : 1);
  // Ignoring the width hint keeps a long summary from widening the row; the label gets what the
  // name and the button leave over.
  summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QColor info = green ? kPaleGreen : theme_color(QStringLiteral("text_desc"));
  // An empty autosave is greyed like an empty manual slot, though its name stays green.
  if (row.kind != Kind::Unlock && row.empty) info = theme_color(QStringLiteral("text_sub"));
  summary->set_color(info);
  line->addWidget(summary, 1);

  auto* button = new StyledButton(row.button, panel);
  button->setObjectName(QStringLiteral("SlotButton"));
  button->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_ACTION_FONT_SIZE : 14)));
  style_button(button, green ? kGreen : theme_color(QStringLiteral("text_main")));
  if (portrait) button->setMinimumSize(ui::px(124), ui::px(MOBILE_ACTION_BUTTON_HEIGHT));
  button->setEnabled(row.enabled);
  button->installEventFilter(this);
  line->addWidget(button);
  // The row is captured by value: a rebuild replaces rows_, and a reference into it would dangle.
  connect(button, &QPushButton::clicked, this, [this, row] {
    // Lifting the finger after a drag can count as a click; the mark left under SUPPRESS_META by
    // the scroll helper in eventFilter keeps it from saving or loading.
    if (ui::NativeMobileTouchScroll::should_suppress_press(this, QString::fromLatin1(SUPPRESS_META))) return;
    if (row.kind == Kind::Unlock) {
      _on_reward_unlock_pressed();
    } else if (row.kind == Kind::Autosave) {
      if (mode == QLatin1String("load")) _do_load_autosave();
    } else if (mode == QLatin1String("save")) {
      _do_save(row.slot);
    } else {
      _do_load(row.slot);
    }
  });
  slots_layout_->addWidget(panel);
  panel->show();  // at once, so the list is measured with it
  buttons_ << button;
}

void SaveModal::_fit_list() {
  // The list is as wide as the visible area (less the bar when it scrolls)
  // and as tall as its rows.
  QWidget* list = scroll_->widget();
  // The viewport's size as if no scroll bar were shown, so the result does not depend on whether
  // one is visible now.
  const QSize room = scroll_->maximumViewportSize();
  // Both layouts, inner and outer, cache their sizes and would otherwise report the height of
  // earlier rows.
  slots_layout_->invalidate();
  list->layout()->invalidate();
  const int height = list->layout()->minimumSize().height();
  // Remembered so that eventFilter can pass over layout requests that leave the height unchanged.
  fitted_height_ = height;
  const int bar = height > room.height() ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
  // With room for 600 by 400 and a bar of 12, rows needing 520 give 588 by 520, and rows needing
  // 300 give 600 by 400.
  list->setFixedSize(qMax(1, room.width() - bar), qMax(room.height(), height));
}

bool SaveModal::_do_save(int slot) {
  // Replaces what the slot held, without a question; a failure is logged by
  // SaveManager and leaves the list as it was.
  if (!SaveManager::instance().save_game(slot)) return false;
  _build_slots();
  return true;
}

bool SaveModal::_do_load(int slot) {
  const bool ok = SaveManager::instance().load_game(slot);
  _after_load(ok);
  return ok;
}

bool SaveModal::_do_load_autosave() {
  const bool ok = SaveManager::instance().load_autosave();
  _after_load(ok);
  return ok;
}

// A failed load leaves the modal open and sends no signal. After a good one it hides first, so
// receivers of load_completed find it already hidden.
void SaveModal::_after_load(bool ok) {
  if (!ok) return;
  hide();
  Q_EMIT load_completed();
}

// The loading text is set before the ad is requested, so an answer that comes during the call is
// not overwritten by it. A false return ends the attempt here; otherwise the text stays until one
// of the ad signals replaces it.
void SaveModal::_on_reward_unlock_pressed() {
  reward_status_text = QStringLiteral("正在加载激励视频...");
  _build_slots();
  if (!AndroidRewardAdService::instance().show_reward_ad()) {
    reward_status_text = QStringLiteral("激励视频暂不可用，请稍后再试");
    _build_slots();
  }
}

// The rebuild lists the new slot. The status text is part of the unlock row, so it disappears with
// that row once no more slots can be unlocked.
void SaveModal::_on_reward_granted() {
  reward_status_text = SaveManager::instance().unlock_manual_slot_from_reward() ? QStringLiteral("已增加 1 个手动存档位")
                                                                                : QStringLiteral("手动存档位已达上限");
  _build_slots();
}

void SaveModal::_on_reward_failed(const QString& message) {
  reward_status_text = message.isEmpty() ? QStringLiteral("激励视频未完成，请稍后再试") : message;
  _build_slots();
}

void SaveModal::_on_reward_unavailable(const QString& message) {
  reward_status_text = message.isEmpty() ? QStringLiteral("激励视频暂不可用，请稍后再试") : message;
  _build_slots();
}

bool SaveModal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::Resize) _fit_list();
  // A row grown by its summary's lines: the list takes its new height.
  if (event->type() == QEvent::LayoutRequest && !fit_pending_ && watched == slots_ &&
      scroll_->widget()->layout()->minimumSize().height() != fitted_height_) {
    // Several rows can grow in one pass; the flag gathers their requests into a single refit.
    fit_pending_ = true;
    // Put off until control returns to the event loop, so the list is not resized in the middle of
    // handling a layout request.
    QTimer::singleShot(0, this, [this] {
      fit_pending_ = false;
      _fit_list();
    });
  }
  // A finger on a row or its button still scrolls the list.
  if (watched != parent() &&
      ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, scroll_, this, QString::fromLatin1(SUPPRESS_META)))
    return true;
  // Events from the parent skip the drag handling above and come straight here, as does whatever
  // the list did not use for scrolling.
  return ui::BlockingOverlay::eventFilter(watched, event);
}

// Theme colours are read again at each show, so a change made while the modal was hidden is picked
// up.
void SaveModal::showEvent(QShowEvent* event) {
  ui::BlockingOverlay::showEvent(event);
  _apply_theme();
}

void SaveModal::resizeEvent(QResizeEvent* event) {
  ui::BlockingOverlay::resizeEvent(event);
  // No layout manages the overlay, so it has to follow the modal's size by hand.
  overlay_->setGeometry(rect());
  _apply_responsive_layout();
}

void SaveModal::_apply_theme() {
  _apply_responsive_layout();
  title_->setFont(ui::FontLoader::title(ui::font_px(_is_mobile_portrait() ? MOBILE_TITLE_FONT_SIZE : 24)));
  set_label_colour(title_, theme_color(QStringLiteral("border_active")));
  style_button(close_, theme_color(QStringLiteral("text_main")));
  QColor fill = theme_color(QStringLiteral("bg_popup"));
  StyleBox box = StyleBox::flat(fill);
  box.with_border(1, rgba(0.42, 0.43, 0.44, 0.72)).with_radius(6).with_shadow(QColor(0, 0, 0, 120), 18, {0, 4});
  box.with_content(24, 18, 24, 18);
  panel_->set_style_box(box);
  ui::ScrollbarTheme::apply_to(scroll_);
}

// Sizes the panel, title and close button for the current layout, then refits the list. An upright
// 1080 by 1920 window gives 1037 by 1450: the width is 96 percent, while 85 percent of the height,
// 1632, is capped.
void SaveModal::_apply_responsive_layout() {
  if (width() <= 0 || height() <= 0) return;
  const bool portrait = _is_mobile_portrait();
  QSize panel(720, 640);
  if (portrait)
    panel = QSize(qRound(qBound(860.0, width() * MOBILE_PANEL_WIDTH_RATIO, 1240.0)),
                  qRound(qBound(900.0, height() * MOBILE_PANEL_HEIGHT_RATIO, 1450.0)));
  // Never past the window: a narrow phone gets the whole width.
  set_panel(panel_, panel.boundedTo(size()));
  title_->setFont(ui::FontLoader::title(ui::font_px(portrait ? MOBILE_TITLE_FONT_SIZE : 24)));
  close_->setFixedSize(ui::px(portrait ? 220 : 100), ui::px(portrait ? MOBILE_CLOSE_BUTTON_HEIGHT : 36));
  close_->setFont(ui::FontLoader::body(ui::font_px(portrait ? MOBILE_CLOSE_FONT_SIZE : 14)));
  ui::NativeMobileFontScaler::apply_to(this);
  // Lays the panel out now, so that _fit_list measures the scroll area at its new size and not the
  // old one.
  panel_->layout()->activate();
  _fit_list();
}
