// The dice check: the cards a requirement becomes, one roll through the game's
// generator, the forced win and the one extra roll of the simple difficulty.

#include <QTest>

#include "core/resolution/dice_rules.h"
#include "core/rng.h"
#include "requirement_fixture.h"

using requirement_fixture::json_map;

namespace {
// The script value that makes randi_range(1, 6) show `face`.
double face(int f) { return (f - 1) / 6.0 + 0.01; }
}  // namespace

// The dice draw from one generator shared by the whole program. The tests replace its output with
// a script of fractions, which are used up in order, so a test has to list as many values as the
// code will draw.
class TestResolutionDice : public QObject {
  Q_OBJECT
  GameState state_;

 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(requirement_fixture::kBundle));
    state_.reset();
    requirement_fixture::fill_run(state_);
    // A leftover script would feed its values to the next test, so it is cleared both before and
    // after.
    Rng::instance().clear_script();
  }
  void cleanup() { Rng::instance().clear_script(); }

  // The lower bound of a level belongs to it: 0.75 is still level 1 and 0.7499 already level 2.
  // The steps lie at 0.75, 0.60, 0.45 and 0.30.
  void pure_chance_display_gap_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("level");
    QTest::newRow("1.0") << 1.0 << 1;
    QTest::newRow("0.75") << 0.75 << 1;
    QTest::newRow("0.7499") << 0.7499 << 2;
    QTest::newRow("0.60") << 0.60 << 2;
    QTest::newRow("0.45") << 0.45 << 3;
    QTest::newRow("0.30") << 0.30 << 4;
    QTest::newRow("0.2999") << 0.2999 << 5;
    QTest::newRow("0") << 0.0 << 5;
  }
  void pure_chance_display_gap() {
    QFETCH(double, rate);
    QFETCH(int, level);
    QCOMPARE(RequirementRules::_calc_dice_threshold(DiceRules::_pure_chance_display_gap(rate)).level, level);
  }

  void cards_from_requirements() {
    // wentao 70, wulue 30, lizheng 45: three numeric conditions, one met.
    const QCborMap multi =
        json_map(R"j({"requireFn": "G.stats.wentao >= 60 && G.stats.wulue >= 40 && G.stats.lizheng >= 80"})j");
    const QList<DiceCard> cards =
        DiceRules::build_dice_cards(multi, RequirementRules::_parse_dice_eligibility(state_, multi));
    QCOMPARE(cards.size(), 3);
    // The met condition still gets a card, but with a minimum of -99 that no face can miss.
    QCOMPARE(cards.at(0).threshold.min, -99);
    // wulue 30 against 40 leaves 10.
    QCOMPARE(cards.at(1).gap, 10);
    QCOMPARE(cards.at(1).key, QStringLiteral("wulue"));
    QCOMPARE(cards.at(1).target, 40);
    // lizheng 45 against 80 leaves 35, which needs a 5 or better.
    QCOMPARE(cards.at(2).threshold.min, 5);

    // A pure chance is one card whatever its requirement says.
    QCborMap pure = multi;
    // 0.65 lies between 0.60 and 0.75, hence level 2. The empty key means a lost pure chance has
    // no stat to blame.
    pure[QStringLiteral("pureChance")] = 0.65;
    const QList<DiceCard> one = DiceRules::build_dice_cards(pure, RequirementRules::_parse_dice_eligibility(state_, pure));
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.at(0).threshold.level, 2);
    QVERIFY(one.at(0).key.isEmpty());

    // A single map card carries the stat's label; an expression card the default.
    const QCborMap map = json_map(R"j({"require": {"stat": "wulue", "value": 40}})j");
    QCOMPARE(DiceRules::build_dice_cards(map, RequirementRules::_parse_dice_eligibility(state_, map)).at(0).label,
             QStringLiteral("武略"));
    const QCborMap expr = json_map(R"j({"requireFn": "G.stats.wulue >= 40"})j");
    const QList<DiceCard> e = DiceRules::build_dice_cards(expr, RequirementRules::_parse_dice_eligibility(state_, expr));
    QCOMPARE(e.at(0).label, QStringLiteral("属性"));
    QCOMPARE(e.at(0).threshold.min, 3);
  }

  void card_rolls_data() {
    QTest::addColumn<QList<int>>("mins");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("faces");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QList<int>>("shown");
    // Reaching the minimum wins: 3 against 3.
    QTest::newRow("single win at min") << QList<int>{3} << QStringList{""} << QList<int>{3} << false << true
                                       << QStringList{} << QList<int>{3};
    // An empty key is left out of the failed list, so a loss can come with no names.
    QTest::newRow("single loss names no key") << QList<int>{3} << QStringList{""} << QList<int>{2} << false << false
                                              << QStringList{} << QList<int>{2};
    QTest::newRow("met card always wins") << QList<int>{-99, 6} << QStringList{"wentao", "wulue"} << QList<int>{1, 6}
                                          << false << true << QStringList{} << QList<int>{1, 6};
    // 1 misses 4 and 4 misses 5, while 2 meets 2. One missed card loses the whole check, and a and
    // c are reported.
    QTest::newRow("failed keys in card order")
        << QList<int>{4, 2, 5} << QStringList{"a", "b", "c"} << QList<int>{1, 2, 4} << false << false
        << QStringList{"a", "c"} << QList<int>{1, 2, 4};
    // Three draws: the first die shows 1 and misses 5, so it is drawn again from 5 to 6, where
    // 0.01 gives 5; the second shows 6 and needs no redraw.
    QTest::newRow("forced redraws from min") << QList<int>{5, 2} << QStringList{"a", "b"} << QList<int>{1, 6}
                                             << true << true << QStringList{} << QList<int>{5, 6};
  }
  void card_rolls() {
    QFETCH(QList<int>, mins);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, faces);
    QFETCH(bool, forced);
    QFETCH(bool, success);
    QFETCH(QStringList, failed);
    QFETCH(QList<int>, shown);
    QList<DiceCard> cards;
    for (qsizetype i = 0; i < mins.size(); ++i) {
      DiceCard c;
      c.threshold.min = mins.at(i);
      c.key = keys.at(i);
      cards << c;
    }
    QList<double> script;
    // A face of 2 becomes about 0.177, and six times that is 1.06, so the second of six faces. The
    // small addition keeps the value off the edge.
    for (int f : faces) script << face(f);
    // A forced redraw spans min..6, so its script value is read against that span.
    if (forced) script = {face(1), (5 - 5) / 2.0 + 0.01, face(6)};
    Rng::instance().set_script(script);
    state_.force_dice_win = forced;
    const DiceRollResult r = DiceRules::roll_dice(state_, cards, false, 0.0);
    QCOMPARE(r.success, success);
    QCOMPARE(r.failed_keys, failed);
    QCOMPARE(r.faces, shown);
    QCOMPARE(r.forced, forced);
    // The forced win is good for one roll and is gone afterwards.
    QVERIFY(!state_.force_dice_win);
  }

  void pure_chance_rolls_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("draw");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    // The draw must be strictly below the rate: 0.64 wins at 0.65, and 0.65 itself loses in the
    // next row. The face is then chosen to suit the outcome.
    QTest::newRow("0.65 won shows 3 to 6") << 0.65 << 0.64 << false << true << 3 << 6;
    QTest::newRow("0.65 lost shows 1 or 2") << 0.65 << 0.65 << false << false << 1 << 2;
    QTest::newRow("0.8 lost shows 1") << 0.8 << 0.9 << false << false << 1 << 1;
    QTest::newRow("0.2 won shows 6") << 0.2 << 0.1 << false << true << 6 << 6;
    // Even a draw of 0.0 loses at rate 0, again because the comparison is strict.
    QTest::newRow("0 lost") << 0.0 << 0.0 << false << false << 1 << 5;
    QTest::newRow("0 forced") << 0.0 << 0.5 << true << true << 6 << 6;
    QTest::newRow("1 won") << 1.0 << 0.99 << false << true << 2 << 6;
  }
  void pure_chance_rolls() {
    QFETCH(double, rate);
    QFETCH(double, draw);
    QFETCH(bool, forced);
    QFETCH(bool, success);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QCborMap ch;
    ch[QStringLiteral("pureChance")] = rate;
    const QList<DiceCard> cards = DiceRules::build_dice_cards(ch, DiceCheck{});
    // The two values push the shown face towards the lowest and the highest end of its span.
    for (double shown_draw : {0.0, 0.999}) {
      // A forced win skips the draw against the rate, so its script holds the face alone.
      Rng::instance().set_script(forced ? QList<double>{shown_draw} : QList<double>{draw, shown_draw});
      state_.force_dice_win = forced;
      const DiceRollResult r = DiceRules::roll_dice(state_, cards, true, rate);
      QCOMPARE(r.success, success);
      QVERIFY(r.failed_keys.isEmpty());
      QCOMPARE(r.faces.size(), 1);
      QVERIFY2(r.faces.at(0) >= lowest && r.faces.at(0) <= highest, qPrintable(QString::number(r.faces.at(0))));
      // A loss that can only show 一 draws no face.
      QCOMPARE(Rng::instance().script_left(), !success && highest == 1 ? 1 : 0);
    }
  }

  void extra_roll_only_in_simple_mode() {
    const QCborMap ch = json_map(R"j({"require": {"stat": "wulue", "value": 40}})j");
    int asked = 0;
    // Accepts every offer and counts them, so asked shows how often play_dice_check came back.
    const auto reroll = [&](const DiceRollResult&) {
      ++asked;
      return true;
    };
    state_.difficulty = QStringLiteral("normal");
    // wulue 30 against 40 needs a 3, so a 1 loses. One value is enough as no second roll follows.
    Rng::instance().set_script({face(1)});
    QVERIFY(!DiceRules::play_dice_check(state_, ch, reroll).success);
    QCOMPARE(asked, 0);
    QVERIFY(!DiceRules::offers_reroll(state_, true));

    // Simple: asked once; the forced win is spent by the first roll, not the second.
    state_.difficulty = QStringLiteral("simple");
    state_.force_dice_win = true;
    // The first roll shows 1, is redrawn from 3 to 6 and wins with 3. The accepted extra roll then
    // shows a plain 1, and that later, worse result is the one returned.
    Rng::instance().set_script({face(1), 0.01, face(1)});
    const DiceRollResult r = DiceRules::play_dice_check(state_, ch, reroll);
    QCOMPARE(asked, 1);
    QVERIFY(!r.success);
    QVERIFY(!r.forced);
    QVERIFY(!state_.force_dice_win);
    QVERIFY(!DiceRules::offers_reroll(state_, false));
  }
};

QTEST_GUILESS_MAIN(TestResolutionDice)
#include "test_resolution_dice.moc"
