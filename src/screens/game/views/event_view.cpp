/*
 * Builds the column for an event once, then refills it by changing texts and visibility instead of
 * widgets. The constructor makes the tree from top to bottom, and build_speaker_header adds the
 * "?" button, the avatar's frame and the bubble's notch to it. After that set() writes an event's
 * texts, the two spacer updates read the visibility it leaves behind, and play_enter_animation
 * brings in what is shown. The border width reaches the notch through a file-level int that it
 * reads whenever it paints.
 */
#include "screens/game/views/event_view.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "screens/game/game_screen_constants.h"
#include "screens/game/present/event_presenter.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/result_panel_view.h"
#include "ui/card_animations.h"
#include "ui/font_loader.h"
#include "ui/responsive_window.h"

namespace {

// Shared by the bubble and its notch, so the point shows no seam where they overlap.
const QColor kBubbleFill = QColor::fromRgbF(0.06f, 0.052f, 0.043f, 0.98f);

// The small point over the bubble's top edge, towards the avatar. A sibling
// drawn above the bubble, so it may reach over the bubble's top border.
class BubbleNotch : public QWidget {
 public:
  // The bubble must already have a parent, as the notch becomes its sibling there. border_width is
  // kept as a pointer and read at paint time, so the int has to outlive the notch.
  BubbleNotch(QWidget* bubble, int* border_width) : QWidget(bubble->parentWidget()), bubble_(bubble), width_(border_width) {
    setObjectName(QStringLiteral("SpeakerBubbleNotch"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    bubble->installEventFilter(this);
    follow();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        follow();
        break;
      case QEvent::Show:
      case QEvent::Hide:
        // Asks about the bubble within its parent. When the whole column hides, the bubble gets a
        // Hide event too, yet this stays true, so the notch comes back with the column.
        setVisible(bubble_->isVisibleTo(parentWidget()));
        follow();
        break;
      default:
        break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In the bubble's coordinates the point starts at (12, -8); here at (0, 0).
    QPolygonF body({{0, 8}, {8, 0}, {16, 8}, {16, 12}, {0, 12}});
    // The fill has no outline and just the two slanted sides are stroked, so no line crosses the
    // base. Local y 8 is the bubble's top edge; the body runs on to 12 to cover the bubble's top
    // border there.
    p.setPen(Qt::NoPen);
    p.setBrush(kBubbleFill);
    p.drawPolygon(body);
    p.setPen(QPen(ui::theme_color(QStringLiteral("border_med")), std::max(1, *width_)));
    p.drawLine(QPointF(0, 8), QPointF(8, 0));
    p.drawLine(QPointF(8, 0), QPointF(16, 8));
  }

 private:
  void follow() {
    // A bubble at (0, 60) puts the notch at (12, 52), 16 by 12, with its last 4 rows over the
    // bubble; raise() keeps those rows on top.
    setGeometry(bubble_->x() + 12, bubble_->y() - 8, 16, 12);
    raise();
  }
  QWidget* bubble_;
  int* width_;
};

// One value for all event views. style_speaker_header writes it and then asks the notch to
// repaint, since a changed int alone repaints nothing.
int g_border_width = 1;

void set_px(QWidget* w, int px) {
  if (!w) return;
  QFont f = w->font();
  f.setPixelSize(px);
  w->setFont(f);
}

void set_color(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

// The spacer found by name in the column, made on first need, put right before target.
QWidget* spacer_before(scene::VBox* column, const char* name, QWidget* target) {
  auto* spacer = column->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  if (!spacer) {
    spacer = new QWidget(column);
    spacer->setObjectName(QString::fromLatin1(name));
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QVBoxLayout* box = column->box();
  box->removeWidget(spacer);
  // Looked up after the removal, which shifts what follows. With the spacer at 4 and the target at
  // 5, the target drops to 4 and the spacer goes back in at 4; the old index 5 would put it behind
  // the target. A target outside this layout gives -1, and the spacer goes to the end.
  const int at = box->indexOf(target);
  box->insertWidget(at < 0 ? box->count() : at, spacer);
  return spacer;
}

// A hidden widget drops out of a box layout along with its spacing. At the constructor's spacing
// of 12, a shown spacer of 14 makes a gap of 12 + 14 + 12 = 38, while a hidden one leaves 12.
void set_spacer(QWidget* spacer, bool shown, int height) {
  spacer->setVisible(shown);
  spacer->setFixedHeight(shown ? height : 0);
}

}  // namespace

EventView::EventView(QWidget* parent) : scene::ScrollBox(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  event_vbox = scene::make<scene::VBox>(this, "EventVBox");
  event_vbox->box()->setSpacing(12);
  title_group = scene::make<scene::VBox>(event_vbox, "TitleGroup");
  stage_label = scene::label(title_group, "StageLabel");
  event_date_label = scene::label(title_group, "EventDateLabel");
  event_title_label = scene::label(title_group, "EventTitle", true);
  title_rule = scene::make<scene::HSeparator>(event_vbox, "TitleRule");
  speaker_box = scene::make<scene::VBox>(event_vbox, "SpeakerBox");
  speaker_header = scene::make<scene::HBox>(speaker_box, "SpeakerHeader");
  speaker_avatar = scene::label(speaker_header, "SpeakerAvatar");
  speaker_meta = scene::make<scene::VBox>(speaker_header, "SpeakerMeta");
  speaker_header->box()->addStretch(1);
  speaker_name = scene::label(speaker_meta, "SpeakerName");
  speaker_tags = scene::make<scene::HBox>(speaker_meta, "SpeakerTags");
  speaker_role = scene::label(speaker_tags, "SpeakerRole");
  speaker_faction = scene::label(speaker_tags, "SpeakerFaction");
  speaker_tags->box()->addStretch(1);
  speaker_bubble = scene::panel(speaker_box, "SpeakerBubble");
  speaker_line = scene::label(speaker_bubble, "SpeakerLine", true);
  // Upright on a phone the narrative's lines stand apart.
  narrative_label = scene::make<ui::SpacedLabel>(event_vbox, "NarrativeLabel");
  narrative_label->setTextFormat(Qt::PlainText);
  narrative_label->setWordWrap(true);
  flavor_panel = scene::panel(event_vbox, "FlavorPanel");
  flavor_label = scene::label(flavor_panel, "FlavorLabel", true);
  flavor_panel->hide();
  focus_panel = scene::panel(event_vbox, "FocusPanel");
  focus_label = scene::label(focus_panel, "FocusLabel", true);
  choices_container = scene::make<ChoiceListView>(event_vbox, "ChoicesVBox");
  result_panel = scene::make<ResultPanelView>(event_vbox, "ResultPanel");
  result_panel->hide();
  // Takes the spare height, so a short event stays at the top.
  event_vbox->box()->addStretch(1);
}

void EventView::style_speaker_header(int border_width) {
  g_border_width = border_width;
  ui::StyleBox avatar = ui::StyleBox::flat(QColor::fromRgbF(0.055f, 0.047f, 0.038f, 1.0f))
                            .with_border(border_width, ui::theme_color(QStringLiteral("border_strong")))
                            .with_radius(2)
                            .with_shadow(QColor::fromRgbF(0, 0, 0, 0.28f), 8);
  // The avatar is a label: its frame is drawn under its text (eventFilter).
  avatar_box_ = avatar;
  speaker_avatar->setAlignment(Qt::AlignCenter);
  if (!avatar_filtered_) {
    speaker_avatar->installEventFilter(this);
    avatar_filtered_ = true;
  }
  speaker_avatar->update();

  speaker_bubble->set_style_box(ui::StyleBox::flat(kBubbleFill)
                                    .with_border(border_width, ui::theme_color(QStringLiteral("border_med")))
                                    .with_radius(2)
                                    .with_content(16, 16, 16, 16)
                                    .with_shadow(QColor::fromRgbF(0, 0, 0, 0.3f), 10));
  if (!bubble_notch_) bubble_notch_ = new BubbleNotch(speaker_bubble, &g_border_width);
  bubble_notch_->update();
}

void EventView::build_speaker_header(int border_width) {
  if (!visitor_bio_btn) {
    // The name and the "?" share a row where the name stood.
    auto* row = new scene::HBox(speaker_meta);
    row->box()->setSpacing(8);
    row->box()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QVBoxLayout* meta = speaker_meta->box();
    // Read before the name is taken out, so the new row lands in the slot the name had.
    const int at = meta->indexOf(speaker_name);
    meta->removeWidget(speaker_name);
    speaker_name->setParent(row);
    row->box()->addWidget(speaker_name);
    visitor_bio_btn = scene::button(row, "VisitorBioButton", QStringLiteral("?"));
    row->box()->addStretch(1);
    meta->insertWidget(at, row);
    visitor_bio_btn->hide();
    connect(visitor_bio_btn, &QPushButton::clicked, this, &EventView::bio_pressed);
  }
  speaker_tags->box()->setSpacing(8);
  speaker_header->box()->setSpacing(12);
  speaker_header->box()->setAlignment(speaker_avatar, Qt::AlignTop);
  style_help_button(visitor_bio_btn, border_width, 14);
  style_speaker_header(border_width);
  // The spoken line's first colour; the theme restyle that follows gives it its own.
  set_color(speaker_line, ui::theme_color(QStringLiteral("text_desc")));
}

// Pressed looks like Hover, and Disabled like Normal. The button must not be null here, although
// set_px would accept that.
void EventView::style_help_button(ui::StyledButton* b, int border_width, int font_px) {
  const QColor gold = QColor::fromRgbF(0.72f, 0.6f, 0.36f, 0.6f);
  ui::StyleBox normal = ui::StyleBox::flat(Qt::transparent).with_border(border_width, gold).with_radius(7).with_content(1, 0, 1, 0);
  ui::StyleBox hover = normal;
  hover.border_color = QColor::fromRgbF(0.9f, 0.8f, 0.6f, 1.0f);
  hover.fill = QColor::fromRgbF(0.72f, 0.6f, 0.36f, 0.2f);
  b->set_all_boxes(normal);
  b->set_box(ui::StyledButton::State::Hover, hover);
  b->set_box(ui::StyledButton::State::Pressed, hover);
  b->set_box(ui::StyledButton::State::Disabled, normal);
  b->set_text_color(ui::StyledButton::State::Normal, QColor::fromRgbF(0.72f, 0.6f, 0.36f, 0.8f));
  b->set_text_color(ui::StyledButton::State::Hover, QColor::fromRgbF(0.9f, 0.8f, 0.6f, 1.0f));
  b->set_text_color(ui::StyledButton::State::Pressed, QColor::fromRgbF(0.9f, 0.8f, 0.6f, 1.0f));
  b->set_text_color(ui::StyledButton::State::Disabled, QColor::fromRgbF(0.72f, 0.6f, 0.36f, 0.8f));
  set_px(b, font_px);
}

bool EventView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == speaker_avatar && e->type() == QEvent::Paint) {
    // The filter runs before the label's own paint, so the frame lies under the text. This painter
    // has to end with the block, because the label then opens its own on the same widget.
    QPainter p(speaker_avatar);
    avatar_box_.paint(p, QRectF(speaker_avatar->rect()));
  }
  return scene::ScrollBox::eventFilter(watched, e);
}

// Leaves the choices, the result and the spacers alone. The spacer updates belong after this call,
// as they depend on whether the bubble is shown. The focus text is written while its panel is
// hidden, so it appears once a caller shows the panel.
void EventView::set(const present::EventTextsView& v) {
  stage_label->setText(v.stage);
  stage_label->setVisible(v.stage_visible);
  event_date_label->setText(v.date);
  event_date_label->setVisible(!v.date.trimmed().isEmpty());
  event_title_label->setText(v.title);
  speaker_avatar->setText(v.speaker_avatar);
  speaker_name->setText(v.speaker_name);
  speaker_role->setText(v.speaker_role);
  speaker_role->setVisible(v.speaker_role_visible);
  speaker_faction->setText(v.speaker_faction);
  speaker_faction->setVisible(v.speaker_faction_visible);
  speaker_line->setText(v.speaker_line);
  speaker_bubble->setVisible(v.speaker_bubble_visible);
  narrative_label->setText(v.narrative);
  flavor_label->clear();
  flavor_panel->hide();
  focus_label->setText(v.focus);
  focus_panel->hide();
  current_bio_text = v.bio;
  // Null until build_speaker_header has run.
  if (visitor_bio_btn) visitor_bio_btn->setVisible(v.bio_button_visible);
}

QList<QWidget*> EventView::enter_controls() const {
  return {event_date_label, event_title_label, speaker_box, narrative_label, focus_panel, choices_container};
}

void EventView::play_enter_animation() {
  const QList<QWidget*> controls = enter_controls();
  QList<bool> shown;
  // Visibility is asked relative to this view, so the answer holds even before the view itself is
  // on screen. Delays pair with controls by position, and an empty delay means no animation for
  // that control.
  for (QWidget* c : controls) shown << (c && c->isVisibleTo(this));
  const auto delays = present::EventPresenter::enter_delays(shown);
  for (qsizetype i = 0; i < controls.size(); ++i)
    if (delays.at(i)) ui::CardAnimations::play_control_enter(controls.at(i), *delays.at(i), 14.0);
}

void EventView::update_choice_top_spacer(bool mobile_portrait) {
  QWidget* spacer = spacer_before(event_vbox, "ChoiceTopSpacer", choices_container);
  set_spacer(spacer, !mobile_portrait && choices_container->isVisibleTo(event_vbox), 14);
}

void EventView::update_dialogue_narrative_spacing(bool mobile_portrait, QWidget* reading_card) {
  // The reading card counts as the target just while it sits directly in the column; otherwise the
  // spacer goes before the narrative label. The visibility test below still works for a label
  // inside the card, since isVisibleTo checks the parents up to the column.
  QWidget* target =
      reading_card && reading_card->parentWidget() == event_vbox ? reading_card : static_cast<QWidget*>(narrative_label);
  QWidget* spacer = spacer_before(event_vbox, "DialogueNarrativeSpacer", target);
  set_spacer(spacer,
             !mobile_portrait && speaker_bubble->isVisibleTo(event_vbox) && narrative_label->isVisibleTo(event_vbox),
             20);
}
