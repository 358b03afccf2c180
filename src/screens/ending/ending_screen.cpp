/*
 * Shows the end of a run as one scrolled column that three views share: the ending, a won item and
 * the biography. Each view raises view_serial_, sets its flags and texts, shows or hides parts of
 * the column and leaves the scroll to the top to the next frame; a delayed step whose serial is
 * out of date does nothing. The ending view also fills its comment and chips in that delayed step.
 * The play-again button first asks the save manager for a reward and emits its signal when there
 * is none or when the reward is already on screen. Theme changes and resizes both end in
 * _apply_responsive_layout().
 */
#include "screens/ending/ending_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVector4D>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "screens/game/present/placeholders.h"
#include "screens/select/cover_image.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/scrollbar_theme.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using ui::StyleBox;
using ui::StyledButton;
using ui::rgba;
using ui::theme_color;

namespace {

// Replaces the colour's alpha instead of multiplying it.
QColor with_alpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

// These two reds are the same in every theme: one marks alert chips, the other the comment
// heading.
const QColor kAlertRed = rgba(0.92, 0.26, 0.22);
const QColor kCommentHeadingRed = rgba(0.72, 0.36, 0.32);

// A label drawn on a style box: the badge pill and the chips.
class BoxedLabel : public QLabel {
 public:
  explicit BoxedLabel(QWidget* parent = nullptr) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
  }
  void set_box(const StyleBox& box) {
    box_ = box;
    // The box's content margins become the label's own, so they count in its size hint and the
    // text keeps clear of the frame.
    setContentsMargins(box.content);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    {
      // The inner scope ends this painter before QLabel opens its own on the same widget; two
      // painters must not be active on one device.
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      box_.paint(p, QRectF(rect()));
    }
    QLabel::paintEvent(e);
  }

 private:
  StyleBox box_;
};

// The black fall from top to bottom over the picture.
class BlackGradient : public QWidget {
 public:
  explicit BlackGradient(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EndingBlackGradient"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Runs down the full height, and since every stop is black the alpha alone changes: a fifth of
    // the way down, at 0.21, it is halfway between 0.10 and 0.36, so 0.23.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor::fromRgbF(0, 0, 0, 0.10f));
    g.setColorAt(0.42, QColor::fromRgbF(0, 0, 0, 0.36f));
    g.setColorAt(0.78, QColor::fromRgbF(0, 0, 0, 0.70f));
    g.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0.88f));
    p.fillRect(rect(), g);
  }
};

// Two soft orange glows, from the lower left and the upper right, with the
// black fall above them.
class GradientLayer : public QWidget {
 public:
  explicit GradientLayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GradientContainer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child is painted after its parent, which puts the black fall over the glows.
    black_ = new BlackGradient(this);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { black_->setGeometry(rect()); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The radius follows the longer side: 880 for a window of 1600 by 900.
    const double r = std::max(width(), height()) * 0.55;
    auto glow = [&](QPointF centre, double alpha) {
      QRadialGradient g(centre, r);
      g.setColorAt(0.0, rgba(0.78, 0.42, 0.16, alpha));
      g.setColorAt(0.5, rgba(0.62, 0.30, 0.10, alpha * 0.35));
      // Beyond the radius the gradient goes on with its last colour. The fill covers the whole
      // widget, so that stop has to be fully transparent or the glow would tint everything.
      g.setColorAt(1.0, rgba(0.5, 0.25, 0.08, 0.0));
      p.fillRect(rect(), g);
    };
    // Both centres lie just outside the window: at a height of 900 they are at 918 and -36, so no
    // bright core is seen.
    glow(QPointF(width() * 0.08, height() * 1.02), 0.22);
    glow(QPointF(width() * 0.94, height() * -0.04), 0.14);
  }

 private:
  BlackGradient* black_;
};

// An empty spacer with a name and no height yet; _apply_responsive_layout() gives each gap its
// size. Being a widget, it can be hidden along with the comment.
QWidget* make_gap(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFixedHeight(0);
  return w;
}

}  // namespace

// The theme pass touches every widget, so it has to come after _build(). It also does the first
// layout.
EndingScreen::EndingScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EndingScreen"));
  _build();
  _apply_theme();
  connect(&GameState::instance(), &GameState::theme_changed, this, [this] { _apply_theme(); });
}

// Makes the widgets once for all views. The column's order from top to bottom is the order of the
// addWidget() calls, and the views differ by what they hide.
void EndingScreen::_build() {
  background_ = new ui::StyledPanel(this);
  background_->setObjectName(QStringLiteral("Background"));
  background_->set_mouse_passthrough(true);
  bg_texture_ = new CoverImage(this);
  bg_texture_->setObjectName(QStringLiteral("BgTexture"));
  bg_texture_->load(QString::fromLatin1(BG_TEXTURE_PATH));

  page_ = new QScrollArea(this);
  page_->setObjectName(QStringLiteral("Page"));
  page_->setFrameShape(QFrame::NoFrame);
  page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page_->setWidgetResizable(true);
  // Centres the column when its maximum width is less than the viewport's.
  page_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  page_->setStyleSheet(QString());
  page_->viewport()->setAutoFillBackground(false);
  page_->setAutoFillBackground(false);
  // Drags over the text arrive at the viewport, which is why it is watched along with the buttons.
  page_->viewport()->installEventFilter(this);

  column_ = new QWidget();
  column_->setObjectName(QStringLiteral("Column"));
  column_->setAutoFillBackground(false);
  column_layout_ = new QVBoxLayout(column_);
  column_layout_->setContentsMargins(0, 8, 0, 24);
  column_layout_->setSpacing(10);

  // Must stay a BoxedLabel: _apply_theme() casts badge_ back to that type without a check.
  badge_ = new BoxedLabel(column_);
  badge_->setObjectName(QStringLiteral("EndingBadge"));
  column_layout_->addWidget(badge_, 0, Qt::AlignHCenter);
  title_ = new ui::ElidedLabel(QString(), column_);
  title_->setObjectName(QStringLiteral("EndingTitle"));
  title_->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
  column_layout_->addWidget(title_);
  emotion_ = new ui::ElidedLabel(QString(), column_);
  emotion_->setObjectName(QStringLiteral("EndingEmotion"));
  emotion_->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
  column_layout_->addWidget(emotion_);
  header_gap_ = make_gap(column_, "HeaderBodyGap");
  column_layout_->addWidget(header_gap_);
  narrative_ = new ui::ElidedLabel(QString(), column_);
  narrative_->setObjectName(QStringLiteral("EndingNarrative"));
  column_layout_->addWidget(narrative_);
  comment_gap_top_ = make_gap(column_, "CommentGapTop");
  column_layout_->addWidget(comment_gap_top_);
  comment_label_ = new QLabel(column_);
  comment_label_->setObjectName(QStringLiteral("EndingCommentLabel"));
  comment_label_->setTextFormat(Qt::PlainText);
  comment_label_->setAlignment(Qt::AlignCenter);
  column_layout_->addWidget(comment_label_);
  comment_ = new ui::ElidedLabel(QString(), column_);
  comment_->setObjectName(QStringLiteral("EndingComment"));
  column_layout_->addWidget(comment_);
  comment_gap_bottom_ = make_gap(column_, "CommentGapBottom");
  column_layout_->addWidget(comment_gap_bottom_);

  stats_title_ = new QLabel(QStringLiteral("— 终局禀赋 —"), column_);
  stats_title_->setObjectName(QStringLiteral("StatsTitle"));
  stats_title_->setTextFormat(Qt::PlainText);
  stats_title_->setAlignment(Qt::AlignCenter);
  column_layout_->addWidget(stats_title_);
  stats_container_ = new QWidget(column_);
  stats_container_->setObjectName(QStringLiteral("StatsContainer"));
  stats_flow_ = new ui::FlowLayout(stats_container_, 8, 8);
  stats_flow_->setContentsMargins(0, 0, 0, 0);
  stats_flow_->set_centred(true);
  column_layout_->addWidget(stats_container_);
  tags_title_ = new QLabel(QStringLiteral("— 一生印记 —"), column_);
  tags_title_->setObjectName(QStringLiteral("TagsTitle"));
  tags_title_->setTextFormat(Qt::PlainText);
  tags_title_->setAlignment(Qt::AlignCenter);
  column_layout_->addWidget(tags_title_);
  tags_container_ = new QWidget(column_);
  tags_container_->setObjectName(QStringLiteral("TagsContainer"));
  tags_flow_ = new ui::FlowLayout(tags_container_, 8, 8);
  tags_flow_->setContentsMargins(0, 0, 0, 0);
  tags_flow_->set_centred(true);
  column_layout_->addWidget(tags_container_);

  action_buttons_ = new QWidget(column_);
  action_buttons_->setObjectName(QStringLiteral("ActionButtons"));
  auto* row = new QHBoxLayout(action_buttons_);
  row->setContentsMargins(0, 16, 0, 0);
  row->addStretch(1);
  biography_button_ = new StyledButton(QStringLiteral("查看生平小传"), action_buttons_);
  biography_button_->setObjectName(QStringLiteral("BiographyButton"));
  play_again_button_ = new StyledButton(QStringLiteral("重新来过"), action_buttons_);
  play_again_button_->setObjectName(QStringLiteral("PlayAgainButton"));
  row->addWidget(biography_button_);
  row->addWidget(play_again_button_);
  // Together with the stretch before the buttons this centres them. _ensure_back_button() counts
  // on it being the last item of the row.
  row->addStretch(1);
  column_layout_->addWidget(action_buttons_);
  column_layout_->addStretch(1);
  // Of the three views, show_biography() alone shows this button again; the other two hide it.
  biography_button_->hide();
  for (StyledButton* b : {biography_button_, play_again_button_}) {
    b->setFont(ui::FontLoader::body(20));
    // With the filter a drag that begins on a button can scroll the page.
    b->installEventFilter(this);
  }
  connect(play_again_button_, &QPushButton::clicked, this, &EndingScreen::_on_play_again_pressed);
  connect(biography_button_, &QPushButton::clicked, this, &EndingScreen::_on_biography_pressed);

  page_->setWidget(column_);
  // The scroll area paints its widget by default; the picture shows through.
  column_->setAutoFillBackground(false);
  ui::ScrollbarTheme::apply_to(page_);

  // Fonts once; sizes follow the layout.
  title_->setFont(ui::FontLoader::serif_bold(36));
  comment_label_->setFont(ui::FontLoader::serif_bold(14));
  stats_title_->setFont(ui::FontLoader::serif_bold(14));
  tags_title_->setFont(ui::FontLoader::serif_bold(14));
  for (QWidget* w : std::initializer_list<QWidget*>{badge_, emotion_, narrative_, comment_})
    w->setFont(ui::FontLoader::body(14));
}

// --- views ---------------------------------------------------------------------

void EndingScreen::show_ending(const QCborMap& ending) {
  // Makes any step still waiting from an earlier view out of date.
  ++view_serial_;
  // The argument can be current_ending itself, on the way back from the biography. It is therefore
  // read once, before the assignment, and not used afterwards.
  current_ending = _apply_city_placeholders(ending).toMap();
  showing_kuixing_reward = false;
  showing_biography = false;
  // Comes before the texts, because the theme pass also writes the default comment heading.
  _apply_theme();
  play_again_button_->setText(QStringLiteral("重新来过"));
  biography_button_->setText(QStringLiteral("查看生平小传"));
  biography_button_->hide();

  const QString id = SaveManager::instance().resolve_ending_id(current_ending);
  if (ending_view::offers_back_to_choices(id)) {
    _ensure_back_button();
    back_button->setText(QStringLiteral("返回选择"));
    back_button->show();
    // The theme pass above ran while the back button was still hidden or not yet made. The buttons
    // share the column's width, so their sizes must be worked out again with it shown.
    _apply_responsive_layout();
  } else if (back_button) {
    // The button is kept for a later ending that offers the way back.
    back_button->hide();
  }

  stats_title_->show();
  stats_container_->show();
  // An ending without a badge gets the general one; the other texts have no substitute.
  _set_view_texts(rec::str(current_ending, QStringLiteral("badge"), QStringLiteral("终 局")),
                  rec::str(current_ending, QStringLiteral("title")), rec::str(current_ending, QStringLiteral("emotion")),
                  rec::str(current_ending, QStringLiteral("narrative")));
  // The comment and the chips come after the wait, once the page has its height.
  _scroll_to_top_next_frame([this] {
    // Read a frame later, yet still from the same ending: a newer view would have changed the
    // serial and this step would not run.
    const QString comment = rec::str(current_ending, QStringLiteral("comment"));
    _set_comment(QStringLiteral("— 终局批语 —"), comment);
    // Removes the chips of the view before, which would otherwise stand beside the new ones.
    _clear_chips();
    _make_chips();
    // Without tags the heading goes as well, so it does not stand over an empty row.
    const bool tags = tags_flow_->count() > 0;
    tags_title_->setVisible(tags);
    tags_container_->setVisible(tags);
    // The chips were made after the last layout pass, so the phone scaler has not seen them yet.
    _apply_font_scale();
  });
}

// Reuses the column for the won item: its description takes the comment's place, and the headings
// and rows for chips are hidden. current_ending is left as it is.
void EndingScreen::_show_kuixing_reward(const QCborMap& reward) {
  ++view_serial_;
  showing_kuixing_reward = true;
  // Has to precede _set_comment(), since the theme pass puts the ending's heading into the same
  // label.
  _apply_theme();
  _set_view_texts(QStringLiteral("获得道具"), QStringLiteral("魁星符"), QStringLiteral("道具获得"),
                  ending_view::reward_narrative());
  _set_comment(QStringLiteral("— 道具说明 —"), ending_view::reward_item_text(GameData::instance().ITEM_DEFS, reward));
  _clear_chips();
  for (QWidget* w : {static_cast<QWidget*>(stats_title_), stats_container_, static_cast<QWidget*>(tags_title_),
                     tags_container_})
    w->hide();
  biography_button_->hide();
  // The same button now accepts the item. With showing_kuixing_reward set, its next press goes
  // straight to play_again.
  play_again_button_->setText(QStringLiteral("收下符箓"));
  _apply_responsive_layout();
  _scroll_to_top_next_frame();
}

// Takes the title from current_ending and leaves that map untouched, so the way back can show the
// ending again from it.
void EndingScreen::show_biography(const QString& text) {
  ++view_serial_;
  showing_biography = true;
  showing_kuixing_reward = false;
  _apply_theme();
  _set_view_texts(QStringLiteral("生平小传"), rec::str(current_ending, QStringLiteral("title")),
                  QStringLiteral("一生行迹"), text);
  // An empty body hides the heading and both gaps with it.
  _set_comment(QString(), QString());
  _clear_chips();
  for (QWidget* w : {static_cast<QWidget*>(stats_title_), stats_container_, static_cast<QWidget*>(tags_title_),
                     tags_container_})
    w->hide();
  // show_ending() brings it back if the ending offers it.
  if (back_button) back_button->hide();
  biography_button_->setText(QStringLiteral("返回结局"));
  biography_button_->show();
  play_again_button_->setText(QStringLiteral("重新来过"));
  // Runs after the buttons have been shown or hidden, because their number decides how wide each
  // may be.
  _apply_responsive_layout();
  _scroll_to_top_next_frame();
}

void EndingScreen::_set_view_texts(const QString& badge, const QString& title, const QString& emotion,
                                   const QString& narrative) {
  badge_->setText(badge);
  badge_->show();
  title_->set_text(title);
  emotion_->set_text(emotion);
  narrative_->set_text(narrative);
}

// The body decides whether the block is seen; an empty heading falls back to the ending's own. The
// gaps go with the texts, so a view without a comment leaves no hole in the column.
void EndingScreen::_set_comment(const QString& heading, const QString& body) {
  const bool shown = !body.isEmpty();
  comment_label_->setText(heading.isEmpty() ? QStringLiteral("— 终局批语 —") : heading);
  comment_->set_text(body);
  for (QWidget* w : {comment_gap_top_, static_cast<QWidget*>(comment_label_), static_cast<QWidget*>(comment_),
                     comment_gap_bottom_})
    w->setVisible(shown);
}

void EndingScreen::_scroll_to_top_next_frame(std::function<void()> then) {
  // Keeps the number of the view that asked. If the ending asks at 4 and the biography raises the
  // count to 5 before the frame is over, the ending's step finds 4 against 5 and returns without
  // scrolling or adding chips.
  const int serial = view_serial_;
  ui::Frames::after_frames(this, 1, [this, serial, then] {
    if (serial != view_serial_) return;
    page_->verticalScrollBar()->setValue(0);
    if (then) then();
  });
}

// --- placeholders ---------------------------------------------------------------

QCborValue EndingScreen::_apply_city_placeholders(const QCborValue& value) const {
  // Every text at any depth, from the run as it stands now.
  return present::Placeholders::for_records(GameState::instance()).apply(value);
}

// --- chips ----------------------------------------------------------------------

void EndingScreen::_clear_chips() {
  // Taken out of the rows at once, freed at the end of the frame.
  for (ui::FlowLayout* flow : {stats_flow_, tags_flow_}) {
    while (QLayoutItem* item = flow->takeAt(0)) {
      if (QWidget* w = item->widget()) {
        // A chip waiting for its deletion should not be found under its old name.
        w->setObjectName(QString());
        w->hide();
        w->deleteLater();
      }
      // The layout gives up the item with takeAt(), so it is freed here; the chip itself is a
      // separate object.
      delete item;
    }
  }
}

// Returns a chip without a parent: the caller has to put it into a container, which then owns it.
QWidget* EndingScreen::_make_chip(const ending_view::Chip& chip, int min_width) {
  const ending_view::Metrics m = _metrics();
  auto* label = new BoxedLabel();
  label->setText(chip.text);
  label->setWordWrap(false);
  label->setFont(ui::FontLoader::body(ui::font_px(m.chip_font)));
  StyleBox box = StyleBox::flat(rgba(0.05, 0.04, 0.03, 0.62));
  // No vertical content margin, as the fixed height below already sets the room above and below
  // the text.
  box.with_border(1, rgba(0.78, 0.62, 0.36, 0.55)).with_radius(4).with_content(10, 0, 10, 0);
  label->set_box(box);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, chip.alert ? kAlertRed : theme_color(QStringLiteral("text_desc")));
  label->setPalette(pal);
  label->setFixedHeight(ui::px(m.chip_height));
  // A lower limit and not a fixed width, so a chip can still grow with its text.
  label->setMinimumWidth(ui::px(ending_view::chip_width(chip.text, m.chip_font, min_width)));
  return label;
}

// Reads the values from the running GameState and not from current_ending, so the chips show the
// state at the time of the call. Both rows are expected to be empty, as _clear_chips() leaves
// them.
void EndingScreen::_make_chips() {
  const ending_view::Metrics m = _metrics();
  const GameState& state = GameState::instance();
  for (const ending_view::Chip& chip : ending_view::stat_chips(state, GameData::instance())) {
    QWidget* w = _make_chip(chip, m.stat_chip_min_width);
    w->setObjectName(QStringLiteral("StatChip"));
    w->setParent(stats_container_);
    stats_flow_->addWidget(w);
    // setParent() leaves the chip hidden, and it has to be shown to take its place in the row.
    w->show();
  }
  for (const ending_view::Chip& chip : ending_view::tag_chips(state)) {
    QWidget* w = _make_chip(chip, m.tag_chip_min_width);
    w->setObjectName(QStringLiteral("TagChip"));
    w->setParent(tags_container_);
    tags_flow_->addWidget(w);
    w->show();
  }
}

// Reads the texts back from the row in the order shown. Right after show_ending() this is still
// the old row, as the chips change a frame later.
QStringList EndingScreen::stat_chip_texts() const {
  QStringList out;
  for (int i = 0; i < stats_flow_->count(); ++i)
    if (auto* l = qobject_cast<QLabel*>(stats_flow_->itemAt(i)->widget())) out << l->text();
  return out;
}

QStringList EndingScreen::tag_chip_texts() const {
  QStringList out;
  for (int i = 0; i < tags_flow_->count(); ++i)
    if (auto* l = qobject_cast<QLabel*>(tags_flow_->itemAt(i)->widget())) out << l->text();
  return out;
}

// --- buttons --------------------------------------------------------------------

bool EndingScreen::_suppressed() const {
  // Uses the same key as the drag forwarding in eventFilter(), so the lift that ends a drag does
  // not count as a press. All three button handlers ask this first.
  return ui::NativeMobileTouchScroll::should_suppress_press(this, QString::fromLatin1(SUPPRESS_META));
}

void EndingScreen::_on_play_again_pressed() {
  if (_suppressed()) return;
  // In the reward view the claim is not made a second time, so accepting the item leaves the
  // screen.
  if (!showing_kuixing_reward) {
    // The raised count is already stored when a reward comes back.
    const QCborMap reward = SaveManager::instance().claim_kuixing_reward_for_ending(current_ending);
    // An empty map means that there is nothing to show, and the press goes on to play_again.
    if (!reward.isEmpty()) {
      _show_kuixing_reward(reward);
      return;
    }
  }
  Q_EMIT play_again();
}

void EndingScreen::_on_biography_pressed() {
  if (_suppressed()) return;
  // The button works both ways: in the biography it returns to the ending, and show_ending()
  // resets the flag and the label.
  if (showing_biography) {
    show_ending(current_ending);
    return;
  }
  if (showing_kuixing_reward) return;
  Q_EMIT biography_requested();
}

void EndingScreen::_on_back_pressed() {
  if (_suppressed()) return;
  Q_EMIT back_to_choices();
}

void EndingScreen::_ensure_back_button() {
  // Made on first need and then kept, so later calls change nothing.
  if (back_button) return;
  back_button = new StyledButton(QStringLiteral("返回选择"), action_buttons_);
  back_button->setObjectName(QStringLiteral("BackToChoicesButton"));
  auto* row = static_cast<QHBoxLayout*>(action_buttons_->layout());
  // After the other two, before the closing stretch.
  row->insertWidget(row->count() - 1, back_button);
  back_button->setFont(ui::FontLoader::body(20));
  // The last theme pass ran before this button existed, so it is styled here; later passes include
  // it.
  _style_action_button(back_button);
  back_button->installEventFilter(this);
  connect(back_button, &QPushButton::clicked, this, &EndingScreen::_on_back_pressed);
}

bool EndingScreen::eventFilter(QObject* watched, QEvent* event) {
  // A finger dragging over a button or the text scrolls the page; the lift
  // that ends the drag presses nothing.
  const bool ours = watched == page_->viewport() || watched == play_again_button_ || watched == biography_button_ ||
                    (back_button && watched == back_button);
  if (ours && ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, page_, this, QString::fromLatin1(SUPPRESS_META)))
    return true;
  return QWidget::eventFilter(watched, event);
}

// --- layout and theme -----------------------------------------------------------

ending_view::Metrics EndingScreen::_metrics() const { return ending_view::metrics_for(ui::LayoutMode::of(this).is_mobile_portrait(), size()); }

void EndingScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _apply_responsive_layout();
}

// Sets every size from the metrics for the current window. It can run at any time after _build():
// the gradient and the back button are the two parts that may be absent, and both are checked.
void EndingScreen::_apply_responsive_layout() {
  const QRect full = rect();
  background_->setGeometry(full);
  bg_texture_->setGeometry(full);
  if (QWidget* g = findChild<QWidget*>(QStringLiteral("GradientContainer"), Qt::FindDirectChildrenOnly))
    g->setGeometry(full);
  const ending_view::Metrics m = _metrics();
  // The width is cut to the window while the height stays as the metrics give it: a page of 900 by
  // 800 in a window 700 wide becomes 700 by 800.
  const QSize page = m.page.boundedTo(QSize(qMax(1, width()), qMax(1, m.page.height())));
  page_->setGeometry(QRect(QPoint((width() - page.width()) / 2, (height() - page.height()) / 2), page));
  // A ceiling, not a fixed width: the phone's font scaler grows minimum sizes,
  // and a grown column would run past the page and cut the text at its edge.
  const int column_width = qMax(1, page.width() - 16);
  column_->setMinimumWidth(0);
  column_->setMaximumWidth(column_width);

  title_->setFont(ui::FontLoader::serif_bold(ui::font_px(m.title_font)));
  badge_->setFont(ui::FontLoader::body(ui::font_px(m.badge_font)));
  emotion_->setFont(ui::FontLoader::body(ui::font_px(m.emotion_font)));
  narrative_->setFont(ui::FontLoader::body(ui::font_px(m.body_font)));
  narrative_->set_line_spacing(ui::px(m.body_line_spacing));
  comment_label_->setFont(ui::FontLoader::serif_bold(ui::font_px(m.comment_font)));
  comment_->setFont(ui::FontLoader::body(ui::font_px(m.comment_font)));
  comment_->set_line_spacing(ui::px(m.body_line_spacing / 2));
  stats_title_->setFont(ui::FontLoader::serif_bold(ui::font_px(m.section_font)));
  tags_title_->setFont(ui::FontLoader::serif_bold(ui::font_px(m.section_font)));
  header_gap_->setFixedHeight(ui::px(m.header_body_gap));
  comment_gap_top_->setFixedHeight(ui::px(m.comment_gap));
  comment_gap_bottom_->setFixedHeight(ui::px(m.comment_gap));
  QList<StyledButton*> buttons = {biography_button_, play_again_button_};
  // A hidden back button is left out here; show_ending() calls for a new layout once it is shown.
  if (back_button && !back_button->isHidden()) buttons << back_button;
  // The phone's buttons are wider than a narrow phone's page: they share
  // the column rather than run past it.
  int shown_buttons = 0;
  for (StyledButton* b : buttons) shown_buttons += b->isHidden() ? 0 : 1;
  const int gap = ui::px(m.button_gap);
  // Three buttons in a column of 500 with gaps of 16 get (500 - 32) / 3 = 156 each. The qMax calls
  // cover the case of no visible button, which would mean a negative gap count and a division by
  // zero.
  const int room = (column_width - gap * qMax(0, shown_buttons - 1)) / qMax(1, shown_buttons);
  // The metric's width is the upper limit: a button meant to be 200 wide shrinks to 156 in that
  // case, while in a wide column it keeps its 200.
  const int button_width = qMax(1, qMin(ui::px(m.button.width()), room));
  for (StyledButton* b : buttons) {
    b->setFixedSize(button_width, ui::px(m.button.height()));
    b->setFont(ui::FontLoader::body(ui::font_px(m.button_font)));
  }
  action_buttons_->layout()->setSpacing(ui::px(m.button_gap));
  // Last, because the setFont() calls above would overwrite what the scaler has set.
  _apply_font_scale();
}

void EndingScreen::_apply_font_scale() { ui::NativeMobileFontScaler::apply_to(this); }

void EndingScreen::_style_action_button(StyledButton* b) {
  const QColor border = theme_color(QStringLiteral("border"));
  const QColor active = theme_color(QStringLiteral("border_active"));
  auto box = [](const QColor& fill, const QColor& edge) {
    StyleBox s = StyleBox::flat(fill);
    s.with_border(1, edge).with_radius(6).with_content(12, 6, 12, 6);
    return s;
  };
  b->set_box(StyledButton::State::Normal, box(theme_color(QStringLiteral("choice_normal")), border));
  b->set_box(StyledButton::State::Hover, box(theme_color(QStringLiteral("choice_hover")), active));
  b->set_box(StyledButton::State::Pressed, box(theme_color(QStringLiteral("choice_press")), active));
  // A disabled button looks the same as one at rest.
  b->set_box(StyledButton::State::Disabled, box(theme_color(QStringLiteral("choice_normal")), border));
  for (auto s : {StyledButton::State::Normal, StyledButton::State::Hover, StyledButton::State::Pressed,
                 StyledButton::State::Disabled})
    b->set_text_color(s, theme_color(QStringLiteral("text_main")));
}

// Replaces the layer instead of changing it. The old one is freed later, so for a moment two
// exist.
void EndingScreen::_rebuild_gradient() {
  if (QWidget* old = findChild<QWidget*>(QStringLiteral("GradientContainer"), Qt::FindDirectChildrenOnly)) {
    // The name must go at once: _apply_responsive_layout() looks the layer up by it and should
    // find the new one.
    old->setObjectName(QString());
    old->hide();
    old->deleteLater();
  }
  auto* layer = new GradientLayer(this);
  layer->setGeometry(rect());
  // Above the picture, below the page.
  layer->stackUnder(page_);
  // A child added to a visible parent stays hidden until it is shown.
  layer->show();
}

// Recolours everything that lives as long as the screen and finishes with a full layout pass. Each
// view calls it before it sets its own texts. Chips are not included, as they get their colours
// when they are made.
void EndingScreen::_apply_theme() {
  background_->set_style_box(StyleBox::flat(rgba(0.035, 0.03, 0.028)));
  bg_texture_->set_modulate(QVector4D(1, 1, 1, float(ENDING_BG_TEXTURE_ALPHA_DARK)));
  _rebuild_gradient();

  const QColor active = theme_color(QStringLiteral("border_active"));
  title_->set_color(active);
  // Valid because _build() creates badge_ as a BoxedLabel.
  auto* pill = static_cast<BoxedLabel*>(badge_);
  StyleBox badge_box = StyleBox::flat(with_alpha(active, 0.10));
  badge_box.with_border(1, with_alpha(active, 0.55)).with_radius(12).with_content(14, 3, 14, 3);
  pill->set_box(badge_box);
  auto set_text_colour = [](QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
  };
  set_text_colour(badge_, active);
  emotion_->set_color(theme_color(QStringLiteral("text_sub")));
  comment_->set_color(theme_color(QStringLiteral("text_sub")));
  narrative_->set_color(theme_color(QStringLiteral("text_desc")));
  set_text_colour(comment_label_, kCommentHeadingRed);
  set_text_colour(stats_title_, theme_color(QStringLiteral("border")));
  set_text_colour(tags_title_, theme_color(QStringLiteral("border")));
  comment_label_->setText(QStringLiteral("— 终局批语 —"));
  for (StyledButton* b : {biography_button_, play_again_button_}) _style_action_button(b);
  if (back_button) _style_action_button(back_button);
  ui::ScrollbarTheme::apply_to(page_);
  _apply_responsive_layout();
}
