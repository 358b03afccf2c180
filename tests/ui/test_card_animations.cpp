// The end states of every card and value animation (duration scale 0 ends
// them at once), and their first steps at full length.

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QScreen>
#include <QTest>

#include "ui/anim.h"
#include "ui/card_animations.h"
#include "ui/frames.h"
#include "ui/look_effect.h"
#include "ui/meta.h"

using ui::CardAnimations;
using ui::LookEffect;

namespace {
// The neutral tint as a QVector4D, the type modulate() is compared with, so a settled effect can
// be checked directly.
QVector4D white() { return LookEffect::white(); }
// Uses of(), whose result is dereferenced unchecked. Tests that assert a widget has no effect at
// all call find() instead, which can return null.
qreal opacity(QWidget* w) { return LookEffect::of(w)->opacity(); }
// Steps the shared frame clock n times by 1/60 s, for work that waits for a later frame.
// Animations already running are moved separately, with setCurrentTime() on their group.
void tick(int n) {
  for (int i = 0; i < n; ++i) ui::Frames::instance().tick(1 / 60.0);
}
}  // namespace

// Each test works in one of two modes. At duration scale 0 an animation ends at once and the end
// state is checked; at scale 1 the test finds the animation group among a widget's children and
// moves its time by hand, so no result depends on real time passing. Every test gets a new window,
// and widgets parented to it die with it in cleanup().
class TestCardAnimations : public QObject {
  Q_OBJECT
  QWidget* window_ = nullptr;

  // A hand of slots 100 px wide, 10 px apart; the slot at empty_index has no card.
  QWidget* make_hand(int slots, int empty_index = -1) {
    auto* hand = new QWidget(window_);
    hand->setObjectName("MonthCards");
    hand->setGeometry(0, 0, 600, 200);
    auto* row = new QHBoxLayout(hand);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (int i = 0; i < slots; ++i) {
      auto* slot = new QWidget;
      slot->setFixedSize(100, 150);
      // The card is placed by geometry, not by a layout, so its resting position inside the slot
      // is (0, 0) and an animation may move it freely.
      if (i != empty_index) {
        auto* card = new QLabel(QStringLiteral("卡"), slot);
        card->setObjectName(QStringLiteral("Card%1").arg(i));
        card->setGeometry(0, 0, 100, 150);
      }
      row->addWidget(slot);
    }
    // The stretch takes up the spare width of the 600 px hand, which keeps the fixed-size slots
    // packed to the left. Slot i then starts at x = 110 * i, so the third slot is 220 px from the
    // first; the deal test relies on that distance.
    row->addStretch();
    hand->show();
    return hand;
  }

 private Q_SLOTS:
  // With manual frames the clock moves only through tick(), so a test can tell the state after one
  // frame from the state after two.
  void initTestCase() { ui::Frames::set_manual(true); }
  void init() {
    // Scale 0 is the starting mode for each test; a test that looks at first steps or midpoints
    // raises it to 1 itself.
    ui::anim::set_duration_scale(0.0);
    window_ = new QWidget;
    window_->resize(800, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  // Deleting the window also frees the hands, labels and animation groups below it, so nothing
  // still running reaches the next test. The scale is global state and is put back for the same
  // reason.
  void cleanup() {
    delete window_;
    ui::anim::set_duration_scale(1.0);
  }

  void deal_ends_with_every_card_in_place() {
    QWidget* hand = make_hand(3);
    // Delivers pending layout events, so the slots have their final geometry before the deal is
    // asked for.
    QCoreApplication::processEvents();
    const QList<QWidget*> slots = CardAnimations::slots_of(hand);
    CardAnimations::play_shuffle_deal(hand);
    tick(1);
    QVERIFY(!LookEffect::find(CardAnimations::card_of(slots[1])));  // still waiting for layout
    tick(1);
    // Objects released with deleteLater() stay findable until their DeferredDelete event is
    // delivered. Without this line, a ghost waiting for deletion would fail the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* slot : slots) {
      QWidget* card = CardAnimations::card_of(slot);
      QCOMPARE(card->pos(), QPoint(0, 0));
      QCOMPARE(opacity(card), 1.0);
    }
    QVERIFY(!window_->findChild<QLabel*>("DealGhost"));
  }

  void deal_flies_each_card_from_the_first_slot_in_turn() {
    ui::anim::set_duration_scale(1.0);
    QWidget* hand = make_hand(3, 1);
    QCoreApplication::processEvents();
    CardAnimations::play_shuffle_deal(hand);
    tick(2);
    // Only direct children are searched, so a group belonging to a card further down cannot be
    // taken for the deal's own group on the hand.
    auto* group = hand->findChild<QParallelAnimationGroup*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(group);
    // The delay follows the slot index, not the number of cards dealt: slot 1 is empty, yet slot 2
    // still starts at 200 ms. Its 400 ms flight then ends the group at 600 ms; counting cards
    // would give 500.
    QCOMPARE(group->duration(), 200 + 400);  // the third slot starts at 2 x 0.1 s
    // Paused so that real time cannot move the group between the setCurrentTime() calls and the
    // checks.
    group->pause();
    QList<QLabel*> ghosts = window_->findChildren<QLabel*>("DealGhost");
    QCOMPARE(ghosts.size(), 2);  // the empty slot has none
    QWidget* third = CardAnimations::card_of(CardAnimations::slots_of(hand)[2]);
    // The real card stays unseen while its ghost flies, otherwise it would show twice.
    QCOMPARE(opacity(third), 0.0);
    // Ghost positions are in window coordinates, so the first slot's corner is mapped to the
    // window before comparing.
    const QPoint source = CardAnimations::slots_of(hand)[0]->mapTo(window_, QPoint());
    group->setCurrentTime(150);
    QCOMPARE(ghosts[1]->pos(), source);   // not started: still on the first slot
    QCOMPARE(opacity(ghosts[0]), 0.75);   // the first card fades where it stands
    QCOMPARE(ghosts[0]->pos(), source);
    // At 400 ms the third slot is 200 ms into its flight, so its ghost must be strictly between
    // the first slot and its target 220 px to the right.
    group->setCurrentTime(400);
    QVERIFY(ghosts[1]->x() > source.x() && ghosts[1]->x() < source.x() + 220);
    group->setCurrentTime(600);
    QCOMPARE(opacity(third), 1.0);
  }

  // A deal waits some frames before it starts, so the hand can be gone by then. The second half
  // covers a hand with no layout and no slots.
  void deal_on_a_freed_hand_does_nothing() {
    QWidget* hand = make_hand(2);
    CardAnimations::play_shuffle_deal(hand);
    delete hand;
    tick(3);
    // A stack widget with a parent is fine here: it is destroyed at the end of the test, which
    // removes it from the window before cleanup() deletes the window.
    QWidget empty(window_);
    CardAnimations::play_shuffle_deal(&empty);
    tick(3);
    QVERIFY(!window_->findChild<QLabel*>("DealGhost"));
  }

  // A hand drawn again before the deal starts is not dealt: its cards stay in view.
  void deal_of_a_replaced_hand_does_nothing() {
    ui::anim::set_duration_scale(1.0);  // a deal that started would leave the card unseen
    QWidget* hand = make_hand(2);
    QCoreApplication::processEvents();
    CardAnimations::play_shuffle_deal(hand);
    // The hand itself stays alive and only its slots are replaced, so a check that the hand still
    // exists would not be enough to stop this deal.
    const QList<QWidget*> old_slots = CardAnimations::slots_of(hand);
    for (QWidget* slot : old_slots) {
      hand->layout()->removeWidget(slot);
      delete slot;
    }
    auto* fresh = new QWidget;
    fresh->setFixedSize(100, 150);
    auto* card = new QLabel(QStringLiteral("新"), fresh);
    card->setGeometry(0, 0, 100, 150);
    // QLayout has no insertWidget(), hence the cast. Index 0 puts the new slot ahead of the
    // trailing stretch.
    static_cast<QHBoxLayout*>(hand->layout())->insertWidget(0, fresh);
    tick(3);
    QCOMPARE(opacity(card), 1.0);
    QVERIFY(!window_->findChild<QLabel*>("DealGhost"));
  }

  void press_turns_and_comes_back() {
    QWidget* hand = make_hand(1);
    QWidget* slot = CardAnimations::slots_of(hand).first();
    QWidget* card = CardAnimations::card_of(slot);
    int done = 0;
    CardAnimations::play_month_card_press(slot, [&] { ++done; });
    // At scale 0 the callback has already run when the call returns, with no frame or event
    // needed.
    QCOMPARE(done, 1);
    QCOMPARE(ui::meta::get(slot, "press_animating").toBool(), false);
    QCOMPARE(LookEffect::of(card)->scale_x(), 1.0);
    QCOMPARE(LookEffect::of(card)->scale_y(), 1.0);
    QCOMPARE(LookEffect::of(card)->modulate(), white());

    // Clears out a first group that is only waiting for deletion, so that findChild() below
    // returns the group of the second press.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::anim::set_duration_scale(1.0);
    CardAnimations::play_month_card_press(slot, [&] { ++done; });
    QCOMPARE(ui::meta::get(slot, "press_animating").toBool(), true);
    auto* group = card->findChild<QParallelAnimationGroup*>();
    QVERIFY(group);
    // 180 ms is the end of the turn: the callback runs, the slot's flag clears and the scale is
    // back at 1. One millisecond earlier the card is still almost edge-on, as
    // press_midway_narrows_and_dims() checks.
    group->setCurrentTime(180);
    QCOMPARE(done, 2);
    QCOMPARE(ui::meta::get(slot, "press_animating").toBool(), false);
    QCOMPARE(LookEffect::of(card)->scale_x(), 1.0);
    // The pivot is the middle of the 100 x 150 card, so it narrows towards its own centre line.
    QCOMPARE(LookEffect::of(card)->pivot(), QPointF(50, 75));

    // A slot without a card has nothing to turn, but the callback must still run, even at full
    // duration. The flag is never set, so there is nothing to release.
    QWidget bare(window_);
    CardAnimations::play_month_card_press(&bare, [&] { ++done; });
    QCOMPARE(done, 3);
    QVERIFY(!ui::meta::has(&bare, "press_animating"));
  }

  // A card freed mid-turn never comes back: the slot that outlives it takes
  // presses again; a freed hand leaves nothing behind.
  void press_on_a_freed_card_releases_its_slot() {
    ui::anim::set_duration_scale(1.0);
    QWidget* slot = CardAnimations::slots_of(make_hand(1)).first();
    int done = 0;
    CardAnimations::play_month_card_press(slot, [&] { ++done; });
    QCOMPARE(ui::meta::get(slot, "press_animating").toBool(), true);
    delete CardAnimations::card_of(slot);
    // The slot is given one frame to notice the loss. The callback must not run, because the turn
    // never finished.
    tick(1);
    QCOMPARE(ui::meta::get(slot, "press_animating").toBool(), false);
    QCOMPARE(done, 0);

    QWidget* doomed = CardAnimations::slots_of(make_hand(1)).first();
    CardAnimations::play_month_card_press(doomed, [&] { ++done; });
    // Deleting the hand takes the slot and card with it, so doomed dangles from here on and only
    // the counter may be checked.
    delete doomed->parentWidget();
    tick(1);
    QCOMPARE(done, 0);
  }

  void press_midway_narrows_and_dims() {
    ui::anim::set_duration_scale(1.0);
    QWidget* slot = CardAnimations::slots_of(make_hand(1)).first();
    QWidget* card = CardAnimations::card_of(slot);
    CardAnimations::play_month_card_press(slot);
    auto* group = card->findChild<QParallelAnimationGroup*>();
    group->pause();
    // One millisecond before the end: the width is nearly zero, the height slightly stretched, and
    // the fourth component of the tint lowered.
    group->setCurrentTime(179);
    QVERIFY(LookEffect::of(card)->scale_x() < 0.1);
    QVERIFY(LookEffect::of(card)->scale_y() > 1.02);
    QVERIFY(LookEffect::of(card)->modulate().w() < 0.75);
  }

  void enter_inside_a_layout_only_fades() {
    ui::anim::set_duration_scale(1.0);
    QWidget* hand = make_hand(2);
    QCoreApplication::processEvents();
    QWidget* slot = CardAnimations::slots_of(hand)[1];
    const QPoint rest = slot->pos();
    CardAnimations::play_control_enter(slot, 0.1, 14);
    // The layout owns the slot's position, so the 14 px offset is ignored. The fade still applies,
    // and the slot is unseen from the start, even during its 0.1 s delay.
    QCOMPARE(slot->pos(), rest);
    QCOMPARE(opacity(slot), 0.0);
    ui::anim::set_duration_scale(0.0);
    CardAnimations::play_control_enter(slot, 0.1, 14);
    QCOMPARE(slot->pos(), rest);
    QCOMPARE(opacity(slot), 1.0);

    // A row nested in the panel's column is a layout container too.
    ui::anim::set_duration_scale(1.0);
    auto* panel = new QWidget(window_);
    auto* column = new QVBoxLayout(panel);
    auto* row = new QHBoxLayout;
    // The panel's own layout is the column, and the label sits in the row inside it. Asking only
    // the column for the label's index would not find it, and the label would be moved against its
    // layout.
    column->addLayout(row);
    auto* choice = new QLabel(QStringLiteral("选"), panel);
    row->addWidget(choice);
    panel->show();
    QCoreApplication::processEvents();
    const QPoint choice_rest = choice->pos();
    CardAnimations::play_control_enter(choice, 0.0, 14);
    QCOMPARE(choice->pos(), choice_rest);
    QCOMPARE(opacity(choice), 0.0);
  }

  void enter_outside_a_layout_rises_into_place() {
    auto* free_label = new QLabel("题", window_);
    free_label->move(30, 40);
    free_label->show();
    CardAnimations::play_control_enter(free_label, 0.2, 16);
    QCOMPARE(free_label->pos(), QPoint(30, 40));
    QCOMPARE(opacity(free_label), 1.0);
    ui::anim::set_duration_scale(1.0);
    CardAnimations::play_control_enter(free_label, 0.0, 14);
    // The start is 14 px below the resting place, 40 + 14 = 54. The earlier finished run left the
    // label at exactly 40, so repeated entries do not drift.
    QCOMPARE(free_label->pos(), QPoint(30, 54));
    QCOMPARE(opacity(free_label), 0.0);
  }

  void chip_pops_after_one_frame() {
    auto* chip = new QLabel("荒", window_);
    chip->resize(40, 20);
    chip->show();
    CardAnimations::play_chip_pop(chip, 0.14);
    // The chip is hidden and shrunk at once, even at scale 0; only the pop itself waits for the
    // next frame. The pivot checked below is half of 40 x 20.
    QCOMPARE(opacity(chip), 0.0);
    QCOMPARE(LookEffect::of(chip)->scale_x(), 0.6);
    tick(1);
    QCOMPARE(opacity(chip), 1.0);
    QCOMPARE(LookEffect::of(chip)->scale_x(), 1.0);
    QCOMPARE(LookEffect::of(chip)->scale_y(), 1.0);
    QCOMPARE(LookEffect::of(chip)->pivot(), QPointF(20, 10));

    auto* doomed = new QLabel("疫", window_);
    CardAnimations::play_chip_pop(doomed);
    delete doomed;
    tick(1);  // nothing left to pop, nothing fails
  }

  void level_changes_count_up_and_rises_glow() {
    QWidget row(window_);
    // Builds a label carrying the metadata that the number and glow animations read. The text
    // "built" shows afterwards whether a label was rewritten.
    auto add = [&](const QString& key, int value, bool city) {
      auto* l = new QLabel(QStringLiteral("built"), &row);
      ui::meta::set(l, "is_city_level_effect", city);
      ui::meta::set(l, "effect_key", key);
      ui::meta::set(l, "effect_value", value);
      return l;
    };
    QLabel* rise = add("nongsang", 2, true);
    QLabel* fall = add("shangmao", -3, true);
    QLabel* zero = add("wenjiao", 0, true);
    QLabel* other = add("yinliang", 50, false);
    row.show();

    ui::anim::set_duration_scale(1.0);
    CardAnimations::play_result_change_number(&row);
    // Counting starts at zero but already carries the sign of the final value, so a fall begins as
    // -0 and not +0.
    QCOMPARE(fall->text(), QStringLiteral("shangmao Lv. -0"));
    QCOMPARE(rise->text(), QStringLiteral("nongsang Lv. +0"));
    ui::anim::set_duration_scale(0.0);
    CardAnimations::play_result_change_number(&row);
    QCOMPARE(rise->text(), QStringLiteral("nongsang Lv. +2"));
    QCOMPARE(fall->text(), QStringLiteral("shangmao Lv. -3"));
    // A zero change and an effect that is not a city level keep their text.
    QCOMPARE(zero->text(), QStringLiteral("built"));
    QCOMPARE(other->text(), QStringLiteral("built"));
    // Progress beyond 1 is held at the final value: -2 at 1.5 stays -2, where plain multiplication
    // would give -3.
    QCOMPARE(CardAnimations::level_change_text("x", -2, 1.5), QStringLiteral("x Lv. -2"));

    ui::anim::set_duration_scale(1.0);
    CardAnimations::play_city_level_change_pulses(&row);
    // find() is used because a label that does not glow should have no effect at all, not merely a
    // neutral one.
    QVERIFY(LookEffect::find(rise));
    QVERIFY(!LookEffect::find(fall));  // falls do not glow
    QVERIFY(!LookEffect::find(other));
    ui::anim::set_duration_scale(0.0);
    CardAnimations::play_city_level_change_pulses(&row);
    QCOMPARE(LookEffect::of(rise)->scale_x(), 1.0);
    QCOMPARE(LookEffect::of(rise)->modulate(), white());
  }

  void pulse_grows_flashes_and_settles_at_one() {
    auto* value = new QLabel("120", window_);
    value->show();
    ui::anim::set_duration_scale(1.0);
    CardAnimations::play_pulse(value, false, true);
    // A pulse starts at its largest size and shrinks back, so 1.25 is already set when the call
    // returns.
    QCOMPARE(LookEffect::of(value)->scale_x(), 1.25);
    QCOMPARE(LookEffect::of(value)->modulate(), QVector4D(0.78f, 0.46f, 0.42f, 1.0f));
    ui::anim::set_duration_scale(0.0);
    LookEffect::of(value)->set_scale(0.5);
    CardAnimations::play_pulse(value, true, true);
    QCOMPARE(LookEffect::of(value)->scale_x(), 1.0);  // ends at 1 whatever it was
    QCOMPARE(LookEffect::of(value)->scale_y(), 1.0);

    ui::anim::set_duration_scale(1.0);
    auto* plain = new QLabel("5", window_);
    plain->show();
    CardAnimations::play_pulse(plain, true, false);
    QCOMPARE(LookEffect::of(plain)->modulate(), white());  // no flash: only the scale

    // This label has no parent and is never shown; the pulse leaves it without an effect.
    QLabel detached("9");
    CardAnimations::play_pulse(&detached, true, true);
    QVERIFY(!LookEffect::find(&detached));
  }

  // A second pulse started while the first one's flash is fading settles on
  // the label's own tint, not on the half-faded one.
  void second_pulse_mid_fade_returns_to_the_base_tint() {
    auto* value = new QLabel("300", window_);
    value->show();
    ui::anim::set_duration_scale(1.0);
    CardAnimations::play_pulse(value, true, true);
    auto* first = value->findChild<QParallelAnimationGroup*>();
    QVERIFY(first);
    // Half of the total time leaves the tint between the flash colour and white, the value a
    // second pulse must not take as its base.
    first->setCurrentTime(first->totalDuration() / 2);
    QVERIFY(LookEffect::of(value)->modulate() != white());  // caught mid-fade
    CardAnimations::play_pulse(value, false, true);
    // The stopped first group may still be a child of the label, so the second is chosen by its
    // running state. Two groups running together would both write the same tint and scale.
    auto groups = value->findChildren<QParallelAnimationGroup*>();
    QParallelAnimationGroup* second = nullptr;
    for (auto* g : groups)
      if (g->state() == QAbstractAnimation::Running) second = g;
    QVERIFY(second);
    QCOMPARE(first->state(), QAbstractAnimation::Stopped);
    second->setCurrentTime(second->totalDuration());
    QCOMPARE(LookEffect::of(value)->modulate(), white());
    QCOMPARE(LookEffect::of(value)->scale_x(), 1.0);
  }

  // A panel and a card inside it both faded in, both settled: the window
  // draws the card again, where two live effects would have drawn nothing
  // (and warned of a second painter on the window).
  void settled_fades_leave_nested_content_drawn() {
    auto* panel = new QWidget(window_);
    panel->setGeometry(0, 0, 300, 200);
    auto* card = new QLabel(QStringLiteral("卡"), panel);
    card->setAutoFillBackground(true);
    QPalette red = card->palette();
    red.setColor(QPalette::Window, Qt::red);
    card->setPalette(red);
    card->setGeometry(20, 20, 100, 100);
    panel->show();
    CardAnimations::play_control_enter(panel, 0.0, 0.0);
    CardAnimations::play_control_enter(card, 0.0, 0.0);
    QCOMPARE(opacity(panel), 1.0);
    QCOMPARE(opacity(card), 1.0);

    // A Qt message handler is a plain function pointer, so the lambda cannot capture; a static
    // list is reachable without capture. It outlives the test, hence the clear().
    static QStringList painter_warnings;
    painter_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      if (m.contains(QLatin1String("QPainter"))) painter_warnings << m;
    });
    // repaint() draws before it returns, so its warnings arrive while the handler is installed.
    // The old handler goes back before any check, since a failed check leaves the function early.
    window_->repaint();
    qInstallMessageHandler(previous);
    QVERIFY2(painter_warnings.isEmpty(), qPrintable(painter_warnings.join(QLatin1Char('\n'))));
    // Reads what the window really shows, not a fresh rendering of the widgets. Pixel (60, 60)
    // lies inside the card, which covers 20 to 119 on both axes, and to the right of its
    // left-aligned glyph.
    const QImage drawn = window_->screen()->grabWindow(window_->winId()).toImage();
    QCOMPARE(QColor(drawn.pixel(60, 60)), QColor(Qt::red));

    // Faded halfway again, the card still shows through the panel's fade.
    LookEffect::of(panel)->set_opacity(0.5);
    // An effect is live only while it changes something: opacity 0.5 switches the panel's on
    // again, while the settled card's stays off, so the two are never nested live.
    QVERIFY(LookEffect::of(panel)->isEnabled());
    QVERIFY(!LookEffect::of(card)->isEnabled());
  }
};

QTEST_MAIN(TestCardAnimations)
#include "test_card_animations.moc"
