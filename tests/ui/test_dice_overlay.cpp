// The dice check overlay on a stand-in screen, with scripted dice: the cards
// and lines a requirement gives, the roll, the reroll of the simple
// difficulty, one commit per roll, and an overlay closed mid-roll.

#include <QAbstractButton>
#include <QLabel>
#include <QSequentialAnimationGroup>

#include "core/rng.h"
#include "overlay_test_host.h"
#include "ui/styled_button.h"

using overlay_test::face;
using overlay_test::Harness;
using overlay_test::json_map;
using overlays::DiceOverlay;

namespace {

QStringList texts(const QList<QLabel*>& labels) {
  QStringList out;
  for (const QLabel* l : labels) out << l->text();
  return out;
}

bool same_rgb(const QColor& a, const QColor& b) {
  return qAbs(a.redF() - b.redF()) < 0.01 && qAbs(a.greenF() - b.greenF()) < 0.01 &&
         qAbs(a.blueF() - b.blueF()) < 0.01;
}

const QColor kGreen = QColor::fromRgbF(0.33f, 0.72f, 0.50f);
const QColor kAmber = QColor::fromRgbF(0.85f, 0.65f, 0.35f);
const QColor kRed = QColor::fromRgbF(0.78f, 0.32f, 0.28f);

// wentao 70, wulue 30, lizheng 45.
void fill_stats(GameState& s) {
  s.stats = json_map(R"j({"wentao": 70, "wulue": 30, "lizheng": 45, "tizhi": 50})j");
}

const char* kMulti = R"j({"requireFn": "G.stats.wentao >= 60 && G.stats.wulue >= 40 && G.stats.lizheng >= 80"})j";

}  // namespace

class TestDiceOverlay : public QObject {
  Q_OBJECT
  std::unique_ptr<Harness> h;

  DiceOverlay* open(const QByteArray& json, int index = 2) {
    return DiceOverlay::_show_dice_overlay(h->host.get(), index, json_map(json));
  }
  DiceOverlay* shown() const { return h->node<DiceOverlay>(QStringLiteral("DiceOverlay")); }
  ui::StyledButton* button(const char* name) const {
    DiceOverlay* o = shown();
    return o ? o->findChild<ui::StyledButton*>(QString::fromLatin1(name)) : nullptr;
  }
  // Draws by a press on the first card and plays the animation out.
  void roll(DiceOverlay* o) {
    overlay_test::click(o->decks().first());
    overlay_test::finish_animations(o);
  }
  void click_confirm() {
    ui::StyledButton* c = button("DiceConfirmButton");
    QVERIFY(c);
    overlay_test::click(c);
  }

 private Q_SLOTS:
  void initTestCase() {
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_bundle_json(overlay_test::kBundle));
  }
  void init() {
    ui::anim::set_duration_scale(1.0);
    Rng::instance().clear_script();
    h = std::make_unique<Harness>();
    fill_stats(h->host->state);
  }
  void cleanup() {
    h.reset();
    Rng::instance().clear_script();
  }

  void cards_and_lines_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("hint");
    QTest::newRow("stat map, gap 10") << QByteArray(R"j({"require": {"stat": "wulue", "value": 40}})j")
                                      << QStringList{"武略需达 40", "难度: 2级 ●●○○○"} << kAmber << "点 击 抽 取";
    QTest::newRow("expression, gap 10") << QByteArray(R"j({"requireFn": "G.stats.wulue >= 40"})j")
                                        << QStringList{"属性需达 40", "难度: 2级 ●●○○○"} << kAmber << "点 击 抽 取";
    QTest::newRow("pure 0.65") << QByteArray(R"j({"pureChance": 0.65})j")
                               << QStringList{"胜算：65%", "成则有获，败则无所得"} << kAmber << "点 击 抽 取";
    QTest::newRow("pure 0.8") << QByteArray(R"j({"pureChance": 0.8})j")
                              << QStringList{"胜算：80%", "成则有获，败则无所得"} << kGreen << "点 击 抽 取";
    QTest::newRow("pure 0.2") << QByteArray(R"j({"pureChance": 0.2})j")
                              << QStringList{"胜算：20%", "成则有获，败则无所得"} << kRed << "点 击 抽 取";
    // A pure chance keeps one card whatever its requirement says.
    QByteArray pure_multi = kMulti;
    pure_multi.replace("{", "{\"pureChance\": 0.5, ");
    QTest::newRow("pure over an all-of") << pure_multi << QStringList{"胜算：50%", "成则有获，败则无所得"} << kAmber
                                         << "点 击 抽 取";
    QTest::newRow("all-of, one met") << QByteArray(kMulti)
                                     << QStringList{"文韬需达 60", "状态: 已达标", "武略需达 40", "难度: 2级 ●●○○○",
                                                    "理政需达 80", "难度: 4级 ●●●●○"}
                                     << QColor() << "同 时 抽 取";
  }
  void cards_and_lines() {
    QFETCH(QByteArray, choice);
    QFETCH(QStringList, lines);
    QFETCH(QColor, color);
    QFETCH(QString, hint);
    DiceOverlay* o = open(choice);
    QVERIFY(o);
    QCOMPARE(texts(o->text_lines()), lines);
    QCOMPARE(o->decks().size(), lines.size() == 2 ? 1 : 3);
    QCOMPARE(o->hint()->text(), hint);
    if (color.isValid()) {
      for (QLabel* l : o->text_lines()) QVERIFY(same_rgb(overlays::label_color(l), color));
    } else {
      // Each card of an all-of wears its own colour; the met one is green,
      // and so is its "？".
      QVERIFY(same_rgb(overlays::label_color(o->text_lines().at(1)), kGreen));
      QVERIFY(same_rgb(overlays::label_color(o->text_lines().at(3)), kAmber));
      QVERIFY(same_rgb(overlays::label_color(o->text_lines().at(5)), kRed));
      QVERIFY(same_rgb(o->decks().at(0)->face_color(), QColor::fromRgbF(0.45f, 0.85f, 0.55f)));
      QVERIFY(same_rgb(o->decks().at(1)->face_color(), QColor::fromRgbF(0.90f, 0.85f, 0.75f)));
    }
    QVERIFY(overlays::has_blocking_modal_overlay(h->host.get()));
    // A second request while one is open is ignored.
    QVERIFY(!open(choice));
  }

  void pure_chance_faces_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("chance");  // the draw against the rate
    QTest::addColumn<double>("pick");    // the draw of the shown face
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("won");
    QTest::addColumn<QString>("shown");
    // 0.65: a win shows 三 to 六, a loss 一 or 二.
    QTest::newRow("0.65 won, lowest") << 0.65 << 0.64 << 0.0 << false << true << "三";
    QTest::newRow("0.65 won, highest") << 0.65 << 0.0 << 0.99 << false << true << "六";
    QTest::newRow("0.65 lost, highest") << 0.65 << 0.65 << 0.99 << false << false << "二";
    // 0.75 and more: a loss always shows 一 (no draw for the face).
    QTest::newRow("0.8 lost") << 0.8 << 0.9 << -1.0 << false << false << "一";
    // Below 0.30: a win always shows 六.
    QTest::newRow("0.2 won") << 0.2 << 0.1 << 0.0 << false << true << "六";
    QTest::newRow("0 lost, face from 1 to 5") << 0.0 << 0.0 << 0.99 << false << false << "五";
    QTest::newRow("1 won") << 1.0 << 0.99 << 0.0 << false << true << "二";
    QTest::newRow("0 forced") << 0.0 << 0.0 << 0.0 << true << true << "六";
  }
  void pure_chance_faces() {
    QFETCH(double, rate);
    QFETCH(double, chance);
    QFETCH(double, pick);
    QFETCH(bool, forced);
    QFETCH(bool, won);
    QFETCH(QString, shown);
    h->host->state.force_dice_win = forced;
    QList<double> script;
    if (!forced) script << chance;  // a forced win draws no chance
    if (pick >= 0) script << pick;
    Rng::instance().set_script(script);
    DiceOverlay* o = open(QByteArray("{\"pureChance\": ") + QByteArray::number(rate) + "}");
    roll(o);
    QCOMPARE(o->roll_result().success, won);
    QCOMPARE(o->decks().first()->face(), shown);
    QVERIFY(same_rgb(o->decks().first()->face_color(), won ? QColor::fromRgbF(0.80f, 0.70f, 0.40f)
                                                           : QColor::fromRgbF(0.60f, 0.30f, 0.20f)));
    QCOMPARE(o->hint()->text(), won ? QStringLiteral("天 命 所 归 —— 成 功") : QStringLiteral("力 有 不 逮 —— 失 败"));
    QVERIFY(o->roll_result().failed_keys.isEmpty());
    QVERIFY(!h->host->state.force_dice_win);
    QCOMPARE(Rng::instance().script_left(), 0);
  }

  void all_of_roll_names_failed_cards_in_order() {
    // wentao met (any face), wulue needs 3+, lizheng needs 5+.
    Rng::instance().set_script({face(1), face(2), face(4)});
    DiceOverlay* o = open(kMulti, 5);
    roll(o);
    QCOMPARE(o->decks().at(0)->face(), QStringLiteral("一"));
    QVERIFY(same_rgb(o->decks().at(0)->face_color(), QColor::fromRgbF(0.45f, 0.75f, 0.45f)));
    QCOMPARE(o->roll_result().failed_keys, (QStringList{"wulue", "lizheng"}));
    click_confirm();
    QCOMPARE(h->host->resolved.size(), 1);
    const overlay_test::Resolved& r = h->host->resolved.first();
    QCOMPARE(r.index, 5);
    QVERIFY(r.is_risky);
    QVERIFY(!r.dice_won);
    QCOMPARE(r.failed_keys, (QStringList{"wulue", "lizheng"}));

    // Both others winning wins the roll, with no failed keys.
    h->host->resolved.clear();
    overlay_test::drain();
    Rng::instance().set_script({face(1), face(3), face(5)});
    roll(open(kMulti));
    click_confirm();
    QVERIFY(h->host->resolved.first().dice_won);
    QVERIFY(h->host->resolved.first().failed_keys.isEmpty());
  }

  void single_card_loss_names_no_key() {
    Rng::instance().set_script({face(2)});
    DiceOverlay* o = open(R"j({"require": {"stat": "wulue", "value": 40}})j");
    roll(o);
    QVERIFY(!o->roll_result().success);
    click_confirm();
    QVERIFY(h->host->resolved.first().failed_keys.isEmpty());
  }

  void forced_win_is_spent_by_the_first_roll() {
    h->host->state.difficulty = QStringLiteral("simple");
    h->host->state.force_dice_win = true;
    DiceOverlay* o = open(kMulti);
    // wentao met; wulue 1, redrawn from 3 to 6 as 3; lizheng 6 passes as drawn.
    Rng::instance().set_script({face(1), face(1), 0.0, face(6)});
    roll(o);
    QVERIFY(o->roll_result().success);
    QVERIFY(o->roll_result().forced);
    QVERIFY(!h->host->state.force_dice_win);
    // The reroll is not forced.
    overlay_test::click(button("DiceRerollButton"));
    DiceOverlay* again = shown();
    QVERIFY(again && again != o);
    Rng::instance().set_script({face(1), face(1), face(1)});
    roll(again);
    QVERIFY(!again->roll_result().success);
    QVERIFY(!again->roll_result().forced);
  }

  void reroll_only_in_simple_mode_and_only_once_data() {
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<int>("first_face");
    QTest::newRow("normal, won") << "normal" << 6;
    QTest::newRow("normal, lost") << "normal" << 1;
    QTest::newRow("simple, won") << "simple" << 6;
    QTest::newRow("simple, lost") << "simple" << 1;
  }
  void reroll_only_in_simple_mode_and_only_once() {
    QFETCH(QString, difficulty);
    QFETCH(int, first_face);
    h->host->state.difficulty = difficulty;
    const bool simple = difficulty == QLatin1String("simple");
    Rng::instance().set_script({face(first_face), face(4)});
    DiceOverlay* first = open(R"j({"require": {"stat": "wulue", "value": 40}})j", 3);
    roll(first);
    QVERIFY(button("DiceConfirmButton"));
    QCOMPARE(button("DiceRerollButton") != nullptr, simple);
    if (!simple) return;
    QCOMPARE(button("DiceRerollButton")->text(), QStringLiteral("再试一次"));
    QCOMPARE(button("DiceConfirmButton")->text(), QStringLiteral("确  认"));

    overlay_test::click(button("DiceRerollButton"));
    // The old overlay is renamed before it is freed: a lookup finds only the new one.
    QCOMPARE(first->objectName(), QStringLiteral("DiceOverlayClosing"));
    DiceOverlay* second = shown();
    QVERIFY(second && second != first);
    QVERIFY(!h->host->dice._dice_overlay_rolled);
    overlay_test::drain();
    roll(second);
    QVERIFY(button("DiceConfirmButton"));
    QVERIFY(!button("DiceRerollButton"));
    QVERIFY(h->host->resolved.isEmpty());
    click_confirm();
    QCOMPARE(h->host->resolved.size(), 1);
    QCOMPARE(h->host->resolved.first().index, 3);
    QVERIFY(h->host->resolved.first().dice_won);  // the second roll's 4
  }

  // No key can press a dice button and no line is read as markup, before the
  // roll and with the reroll and confirm row.
  void buttons_take_no_focus_and_texts_are_plain() {
    h->host->state.difficulty = QStringLiteral("simple");
    Rng::instance().set_script({face(1)});
    DiceOverlay* o = open(R"j({"require": {"stat": "wulue", "value": 40}})j");
    const auto check = [o] {
      for (QAbstractButton* b : o->findChildren<QAbstractButton*>())
        QVERIFY2(b->focusPolicy() == Qt::NoFocus, qPrintable(b->text()));
      for (QLabel* l : o->findChildren<QLabel*>()) QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->text()));
    };
    check();
    roll(o);
    QVERIFY(button("DiceRerollButton") && button("DiceConfirmButton"));
    check();
  }

  void presses_before_during_and_after_the_roll() {
    Rng::instance().set_script({face(5)});
    DiceOverlay* o = open(R"j({"require": {"stat": "wulue", "value": 40}})j");
    QWidget* host = h->host.get();
    // A press on the backdrop starts the roll.
    overlay_test::click(o, QPoint(10, 10));
    QVERIFY(h->host->dice._dice_overlay_rolled);
    QCOMPARE(o->hint()->text(), QString());
    auto* run = o->decks().first()->findChild<QSequentialAnimationGroup*>();
    QVERIFY(run);
    run->setCurrentTime(500);
    // Presses during the animation change nothing, wherever they land.
    overlay_test::click(o, QPoint(10, 10));
    overlay_test::click(o->hint());
    overlay_test::click(o->decks().first());
    QVERIFY(!h->host->dice._dice_overlay_resolved);
    QCOMPARE(Rng::instance().script_left(), 0);  // and draw nothing more
    QVERIFY(!button("DiceConfirmButton"));
    run->setCurrentTime(1000);
    QVERIFY(h->host->dice._dice_overlay_resolved);
    QVERIFY(h->host->dice._dice_pending_success);
    QCOMPARE(o->decks().first()->face(), QStringLiteral("五"));
    // A card press after the outcome does nothing; a backdrop press commits,
    // once, however many presses and clicks follow in the same frame.
    overlay_test::click(o->decks().first());
    QVERIFY(h->host->resolved.isEmpty());
    ui::StyledButton* confirm = button("DiceConfirmButton");
    overlay_test::click(o, QPoint(10, 10));
    QCOMPARE(h->host->resolved.size(), 1);
    QVERIFY(!shown());
    QCOMPARE(o->objectName(), QStringLiteral("DiceOverlayClosing"));
    Q_EMIT confirm->pressed();
    Q_EMIT confirm->clicked();
    overlay_test::click(o, QPoint(10, 10));
    QCOMPARE(h->host->resolved.size(), 1);
    QVERIFY(h->host->dice._dice_overlay_committed);
    QPointer<DiceOverlay> gone(o);
    overlay_test::drain();
    QVERIFY(!gone);
    QVERIFY(!overlays::has_blocking_modal_overlay(host));
  }

  void confirm_press_and_click_commit_once() {
    Rng::instance().set_script({face(1)});
    DiceOverlay* o = open(R"j({"require": {"stat": "wulue", "value": 40}})j");
    roll(o);
    ui::StyledButton* confirm = button("DiceConfirmButton");
    // The press acts; the release's click and a backdrop press find the guards shut.
    overlay_test::click(confirm);
    Q_EMIT confirm->clicked();
    o->_commit_dice_overlay(true, {});
    o->_show_dice_confirm_button(true, {}, true);
    QCOMPARE(h->host->resolved.size(), 1);
    QVERIFY(!h->host->resolved.first().dice_won);
    // A second confirm row is never added, even when asked.
    QCOMPARE(o->findChildren<ui::StyledButton*>(QStringLiteral("DiceConfirmButton")).size(), 1);
  }

  void a_closed_overlay_decides_nothing_late() {
    h->host->state.difficulty = QStringLiteral("simple");
    Rng::instance().set_script({face(6)});
    DiceOverlay* o = open(R"j({"require": {"stat": "wulue", "value": 40}})j");
    overlay_test::click(o->decks().first());
    auto* run = o->decks().first()->findChild<QSequentialAnimationGroup*>();
    run->setCurrentTime(400);
    // The screen closes it mid-roll (a load, a new game): the animation that
    // is still running when it ends must not resolve or commit anything.
    o->close_renamed(QString::fromLatin1(DiceOverlay::CLOSING_NAME));
    QVERIFY(!shown());
    run->setCurrentTime(1000);
    QVERIFY(!h->host->dice._dice_overlay_resolved);
    QVERIFY(!o->findChild<ui::StyledButton*>(QStringLiteral("DiceConfirmButton")));
    o->_commit_dice_overlay(true, {});
    QVERIFY(h->host->resolved.isEmpty());
    // Its reroll button, had it one, would open nothing either; a new check can open.
    overlay_test::drain();
    QVERIFY(open(R"j({"pureChance": 0.5})j"));
  }

  // The same seed decides the same through the overlay as through the core's
  // own play of the check (the play-through tester's path).
  void same_seed_same_outcome_as_the_core() {
    ui::anim::set_duration_scale(0.0);
    const QList<QByteArray> choices = {kMulti, R"j({"require": {"stat": "wulue", "value": 40}})j",
                                       R"j({"pureChance": 0.4})j"};
    for (const QByteArray& json : choices)
      for (const char* difficulty : {"normal", "simple"})
        for (bool reroll : {false, true})
          for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            GameState& s = h->host->state;
            s.difficulty = QString::fromLatin1(difficulty);
            s.force_dice_win = seed == 3;
            Rng::instance().seed(seed);
            Rng::instance().reset_draws();
            const DiceRollResult core =
                DiceRules::play_dice_check(s, json_map(json), [reroll](const DiceRollResult&) { return reroll; });
            const quint64 core_draws = Rng::instance().draws();

            s.force_dice_win = seed == 3;
            Rng::instance().seed(seed);
            Rng::instance().reset_draws();
            h->host->resolved.clear();
            roll(open(json));
            if (reroll && button("DiceRerollButton")) {
              overlay_test::click(button("DiceRerollButton"));
              roll(shown());
            }
            click_confirm();
            overlay_test::drain();
            QCOMPARE(h->host->resolved.size(), 1);
            QCOMPARE(h->host->resolved.first().dice_won, core.success);
            QCOMPARE(h->host->resolved.first().failed_keys, core.failed_keys);
            QCOMPARE(Rng::instance().draws(), core_draws);
          }
  }
};

QTEST_MAIN(TestDiceOverlay)
#include "test_dice_overlay.moc"
