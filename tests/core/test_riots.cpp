// Riots and mutinies: the risks the tooltips show and the rolls the month hand makes.

#include <QTest>
#include <cmath>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/rng.h"
#include "test_support.h"

namespace {

// Has no characters and no cities, so the tests write the city into the state by hand through
// people(), grain() and silver().
const QByteArray kBundle = R"({
  "ranks": ["正七品·知县"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"]
})";

// Builds a breakdown whose single row is the whole monthly net, so a test can dictate the net
// instead of deriving it from city figures. The rows must not be empty, because the risk query
// rebuilds empty ones.
QCborArray one_row(int value) {
  QCborMap r;
  r[QStringLiteral("label")] = QStringLiteral("test");
  r[QStringLiteral("value")] = value;
  return QCborArray{r};
}

// A city with the given people and the least mitigation (wenjiao 1, chengfang 1, minwang 0: 0.03).
void people(GameState& s, int pop, int refugees) {
  // Replaces the whole city map, so it has to run before grain() and silver(), which add keys to
  // the same map. Called after them, it would wipe the stocks and the soldiers while their
  // breakdown rows stayed.
  s.char_id = QStringLiteral("hanmen");
  s.year = 1;
  s.month = 3;
  QCborMap c;
  c[QStringLiteral("name")] = QStringLiteral("某县");
  c[QStringLiteral("renkou_val")] = pop;
  c[QStringLiteral("liumin")] = refugees;
  c[QStringLiteral("wenjiao")] = 1;
  c[QStringLiteral("chengfang")] = 1;
  s.city = c;
  // Written out as 0 because a missing minwang is read as 50, which would add to the mitigation
  // and change each expected probability.
  s.attitudes[QStringLiteral("minwang")] = 0;
}

// A shortage needs the stock and the net together: an empty store with a net of 0 is no danger,
// and a negative net does not yet starve anyone while the store lasts.
void grain(GameState& s, int soldiers, int stock, int net) {
  s.city[QStringLiteral("bingyong")] = soldiers;
  s.city[QStringLiteral("liangshi")] = stock;
  s.monthly_grain_breakdown = one_row(net);
}

void silver(GameState& s, int stock, int net) {
  s.city[QStringLiteral("yinliang")] = stock;
  s.monthly_silver_breakdown = one_row(net);
}

// Both dangers at once: a level-3 riot risk and 500 soldiers at risk of mutiny.
void unrest(GameState& s) {
  // 400 refugees among 1000 people is a ratio of 0.4, the border of level 3. The 600 soldiers are
  // more than the cap of 500 on the loss, so the cap and not the garrison sets it. Silver stays at
  // 1000 with no net, so grain is the single cause.
  people(s, 600, 400);
  grain(s, 600, 0, -1000);
  silver(s, 1000, 0);
}

}  // namespace

// The info getters work out a risk without drawing, and the check methods roll against it and
// record the turn when they succeed. Most tests therefore fill a local GameState, script the draw
// and compare both the returned level and what was recorded. The Rng instance is shared, so a test
// that counts draws resets the counter itself.
class TestRiots : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    QVERIFY(test_support::load_bundle_json(kBundle));
    Rng::instance().clear_script();
  }

  // The ratio is refugees over all people, refugees included: 1000 / (9000 + 1000) = 0.1. From
  // 0.15 the ratio alone sets the level, and below that it takes 1000 refugees to reach level 1.
  // The level 1 chances fit 0.03 + 1.8 * ratio, so 0.1 gives 0.21 and 0.15 gives 0.3, before the
  // factor 0.97 for the mitigation of 0.03.
  void riot_risk_data() {
    QTest::addColumn<int>("pop");
    QTest::addColumn<int>("refugees");
    QTest::addColumn<int>("net");  // grain net with 300 soldiers and an empty store; 0: no shortage
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("probability");
    QTest::newRow("no refugees") << 1000 << 0 << 0 << 0 << "安全" << 0.0 << 0.0;
    QTest::newRow("nobody at all") << 0 << 0 << 0 << 0 << "安全" << 0.0 << 0.0;
    QTest::newRow("999 refugees at a tenth") << 8991 << 999 << 0 << 0 << "安全" << 0.1 << 0.0;
    QTest::newRow("1000 refugees at a tenth") << 9000 << 1000 << 0 << 1 << "小股闹事" << 0.1 << 0.21 * 0.97;
    QTest::newRow("1000 refugees at a hundredth") << 99000 << 1000 << 0 << 1 << "小股闹事" << 0.01 << 0.048 * 0.97;
    QTest::newRow("just below 15 percent, few refugees") << 851 << 149 << 0 << 0 << "安全" << 0.149 << 0.0;
    QTest::newRow("15 percent, few refugees") << 850 << 150 << 0 << 1 << "小股闹事" << 0.15 << 0.3 * 0.97;
    QTest::newRow("15 percent") << 8500 << 1500 << 0 << 1 << "小股闹事" << 0.15 << 0.3 * 0.97;
    QTest::newRow("30 percent") << 700 << 300 << 0 << 2 << "聚众哗变" << 0.3 << 0.5 * 0.97;
    QTest::newRow("40 percent") << 600 << 400 << 0 << 3 << "揭竿而起" << 0.4 << 0.8 * 0.97;
    QTest::newRow("only refugees") << 0 << 10 << 0 << 3 << "揭竿而起" << 1.0 << 0.8 * 0.97;
    // Starvation brings level 1 and a chance of at least 0.12 even at a tiny ratio. In the next
    // row it lifts 0.048 to 0.12, and in the one after it leaves the higher 0.8 alone.
    QTest::newRow("starving, 10 refugees") << 10000 << 10 << -250 << 1 << "小股闹事" << 10 / 10010.0 << 0.12 * 0.97;
    QTest::newRow("starving lifts a low ramp") << 99000 << 1000 << -400 << 1 << "小股闹事" << 0.01 << 0.12 * 0.97;
    QTest::newRow("starving keeps a higher level") << 600 << 400 << -400 << 3 << "揭竿而起" << 0.4 << 0.8 * 0.97;
    QTest::newRow("short but still in store: no starvation") << 9990 << 10 << 1 << 0 << "安全" << 0.001 << 0.0;
  }
  void riot_risk() {
    QFETCH(int, pop);
    QFETCH(int, refugees);
    QFETCH(int, net);
    QFETCH(int, level);
    QFETCH(QString, label);
    QFETCH(double, ratio);
    QFETCH(double, probability);
    GameState s;
    people(s, pop, refugees);
    // The sign of net selects the case. A negative value is used as the real net, a positive one
    // is just a marker for a store of 200 that loses 100, and 0 leaves the grain figures unset.
    if (net < 0)
      grain(s, 300, 0, net);
    else if (net > 0)
      grain(s, 300, 200, -100);  // tier 1
    const GameState::RiotInfo info = s.get_riot_info();
    QCOMPARE(info.level, level);
    QCOMPARE(info.label, label);
    QCOMPARE(info.ratio, ratio);
    // QCOMPARE on doubles uses a relative tolerance, which is useless against an expected 0.
    // Adding 1 to both sides makes the tolerance practically absolute.
    QCOMPARE(info.probability + 1.0, probability + 1.0);
    QVERIFY(!info.cooldown);
  }

  // The rows fit 0.02 for a point of wenjiao up to 0.4, 0.01 for a point of chengfang up to 0.25,
  // and 0.002 for a point of minwang, with the sum held at 0.8. For example 10, 5 and 50 give 0.2
  // + 0.05 + 0.1 = 0.35, which leaves a factor of 0.65.
  void riot_mitigation_data() {
    QTest::addColumn<int>("wenjiao");
    QTest::addColumn<int>("chengfang");
    QTest::addColumn<int>("minwang");  // -1: missing, read as 50
    QTest::addColumn<double>("probability");
    QTest::newRow("capped at 0.8") << 50 << 50 << 100 << 0.8 * 0.2;
    QTest::newRow("sum below the cap") << 10 << 5 << 50 << 0.8 * 0.65;
    QTest::newRow("education capped at 0.4") << 30 << 1 << 0 << 0.8 * 0.59;
    QTest::newRow("missing minwang") << 1 << 30 << -1 << 0.8 * 0.63;
  }
  void riot_mitigation() {
    QFETCH(int, wenjiao);
    QFETCH(int, chengfang);
    QFETCH(int, minwang);
    QFETCH(double, probability);
    GameState s;
    people(s, 600, 400);
    s.city[QStringLiteral("wenjiao")] = wenjiao;
    s.city[QStringLiteral("chengfang")] = chengfang;
    if (minwang < 0)
      s.attitudes.remove(QStringLiteral("minwang"));
    else
      s.attitudes[QStringLiteral("minwang")] = minwang;
    QCOMPARE(s.get_riot_info().probability, probability);
  }

  void riot_roll_succeeds_below_the_probability() {
    GameState s;
    people(s, 600, 400);
    s.turn = 20;
    const double p = s.get_riot_info().probability;
    // A draw equal to the probability fails and the next smaller double succeeds, so the
    // comparison is a strict less-than. The failed roll leaves last_riot_turn at -99, its value
    // before any riot, and so starts no cooldown.
    Rng::instance().set_script({p});
    QCOMPARE(s.check_riot(), 0);
    QCOMPARE(s.last_riot_turn, -99);
    Rng::instance().set_script({std::nextafter(p, 0.0)});
    QCOMPARE(s.check_riot(), 3);
    QCOMPARE(s.last_riot_turn, 20);
  }

  // An outbreak blocks its own kind for three turns and the other kind for two. After a riot at
  // 10, mutinies return at 12 and riots at 13, and after a mutiny at 10 it is the other way round.
  void cooldowns_data() {
    QTest::addColumn<int>("last_riot");
    QTest::addColumn<int>("last_mutiny");
    QTest::addColumn<int>("turn");
    QTest::addColumn<bool>("riot_allowed");
    QTest::addColumn<bool>("mutiny_allowed");
    QTest::newRow("riot at 10, turn 11") << 10 << -99 << 11 << false << false;
    QTest::newRow("riot at 10, turn 12") << 10 << -99 << 12 << false << true;
    QTest::newRow("riot at 10, turn 13") << 10 << -99 << 13 << true << true;
    QTest::newRow("mutiny at 10, turn 10") << -99 << 10 << 10 << false << false;
    QTest::newRow("mutiny at 10, turn 11") << -99 << 10 << 11 << false << false;
    QTest::newRow("mutiny at 10, turn 12") << -99 << 10 << 12 << true << false;
    QTest::newRow("mutiny at 10, turn 13") << -99 << 10 << 13 << true << true;
  }
  void cooldowns() {
    QFETCH(int, last_riot);
    QFETCH(int, last_mutiny);
    QFETCH(int, turn);
    QFETCH(bool, riot_allowed);
    QFETCH(bool, mutiny_allowed);
    // Each pass takes a fresh state, because a successful check records its turn and would put the
    // other kind on cooldown.
    for (int which = 0; which < 2; ++which) {
      GameState s;
      unrest(s);
      s.turn = turn;
      s.last_riot_turn = last_riot;
      // A city without a mutiny has no such key, so -99 is expressed by leaving it out.
      if (last_mutiny != -99) s.city[QStringLiteral("last_mutiny_turn")] = last_mutiny;
      QCOMPARE(s.get_riot_info().cooldown, !riot_allowed);
      Rng::instance().set_script({0.0});
      // A scripted 0.0 wins any roll that is made, so the draw counter tells a blocked check from
      // a lost one: under a cooldown no draw is spent at all.
      Rng::instance().reset_draws();
      if (which == 0) {
        QCOMPARE(s.check_riot() > 0, riot_allowed);
        QCOMPARE(Rng::instance().draws(), riot_allowed ? 1u : 0u);
      } else {
        QCOMPARE(s.check_mutiny() > 0, mutiny_allowed);
        QCOMPARE(Rng::instance().draws(), mutiny_allowed ? 1u : 0u);
      }
    }
  }

  void mutiny_first_cools_the_riot_of_the_same_hand() {
    GameState s;
    unrest(s);
    s.turn = 10;
    // The second 0.0 would let the riot succeed if it were rolled. The mutiny has just stamped
    // turn 10, so the riot check of the same turn stops before drawing.
    Rng::instance().set_script({0.0, 0.0});
    Rng::instance().reset_draws();
    QCOMPARE(s.check_mutiny(), 1);
    QCOMPARE(s.check_riot(), 0);
    QCOMPARE(Rng::instance().draws(), 1u);
    QCOMPARE(s.city.value(QStringLiteral("last_mutiny_turn")).toInteger(), 10);
  }

  // Missing grain costs as many soldiers as the deficit and missing silver twice as many, up to
  // 500 and up to the garrison: a silver net of -1000 would cost 2000, is capped at 500, and ends
  // at the 300 soldiers there are. One of minwang and wulue above 70 gives a chance of 0.5, both
  // give 0.2, and shijia multiplies by 0.45, so 0.2 becomes 0.09. With both stocks empty none of
  // the high values helps.
  void mutiny_risk_data() {
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<int>("grain_stock");
    QTest::addColumn<int>("grain_net");
    QTest::addColumn<int>("silver_stock");
    QTest::addColumn<int>("silver_net");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<int>("minwang");  // -1: missing
    QTest::addColumn<int>("wulue");    // -1: missing
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("probability");
    QTest::addColumn<int>("loss");
    QTest::newRow("grain short, silver fine") << 300 << 0 << -100 << 0 << 50 << "hanmen" << 50 << 50 << 1 << 1.0 << 100;
    QTest::newRow("silver short alone") << 300 << 1000 << 0 << 0 << -100 << "hanmen" << 50 << 50 << 1 << 1.0 << 200;
    QTest::newRow("grain loss capped at 500") << 600 << 0 << -1000 << 1000 << 0 << "hanmen" << 50 << 50 << 1 << 1.0 << 500;
    QTest::newRow("no more than the soldiers") << 300 << 1000 << 0 << 0 << -1000 << "hanmen" << 50 << 50 << 1 << 1.0 << 300;
    QTest::newRow("both stocks hold") << 300 << 0 << 0 << 0 << 0 << "hanmen" << 50 << 50 << 0 << 0.0 << 0;
    QTest::newRow("no soldiers") << 0 << 0 << -1000 << 0 << -1000 << "hanmen" << 50 << 50 << 0 << 0.0 << 0;
    QTest::newRow("both empty: no mitigation") << 300 << 0 << 0 << 0 << -10 << "hanmen" << 80 << 80 << 1 << 1.0 << 20;
    QTest::newRow("both high") << 300 << 1000 << 0 << 0 << -100 << "hanmen" << 80 << 80 << 1 << 0.2 << 200;
    QTest::newRow("both high, shijia") << 300 << 1000 << 0 << 0 << -100 << "shijia" << 80 << 80 << 1 << 0.09 << 200;
    QTest::newRow("shijia alone") << 300 << 1000 << 0 << 0 << -100 << "shijia" << 50 << 50 << 1 << 0.45 << 200;
    QTest::newRow("one high") << 300 << 1000 << 0 << 0 << -100 << "hanmen" << 80 << 50 << 1 << 0.5 << 200;
    QTest::newRow("70 is not above 70") << 300 << 1000 << 0 << 0 << -100 << "hanmen" << 70 << 71 << 1 << 0.5 << 200;
    QTest::newRow("missing read as 50") << 300 << 1000 << 0 << 0 << -100 << "hanmen" << -1 << -1 << 1 << 1.0 << 200;
  }
  void mutiny_risk() {
    QFETCH(int, soldiers);
    QFETCH(int, grain_stock);
    QFETCH(int, grain_net);
    QFETCH(int, silver_stock);
    QFETCH(int, silver_net);
    QFETCH(QString, origin);
    QFETCH(int, minwang);
    QFETCH(int, wulue);
    QFETCH(int, level);
    QFETCH(double, probability);
    QFETCH(int, loss);
    GameState s;
    people(s, 1000, 0);
    s.char_id = origin;
    grain(s, soldiers, grain_stock, grain_net);
    silver(s, silver_stock, silver_net);
    // Removes the minwang that people() wrote, so that -1 really tests a missing key.
    s.attitudes = {};
    if (minwang >= 0) s.attitudes[QStringLiteral("minwang")] = minwang;
    if (wulue >= 0) s.stats[QStringLiteral("wulue")] = wulue;
    const GameState::MutinyInfo info = s.get_mutiny_info();
    QCOMPARE(info.level, level);
    QCOMPARE(info.probability + 1.0, probability + 1.0);
    QCOMPARE(info.deficit_loss, loss);
    QCOMPARE(info.label, QString(level ? "哗变风险" : "安全"));
  }

  void mutiny_risk_rebuilds_missing_rows() {
    GameState s;
    people(s, 30000, 0);
    s.city[QStringLiteral("nongsang")] = 5;  // 340 grain
    s.city[QStringLiteral("bingyong")] = 1000;
    s.city[QStringLiteral("liangshi")] = 0;
    s.city[QStringLiteral("yinliang")] = 0;
    // The query fills the empty breakdowns in the state as a side effect, which the next two
    // checks rely on.
    const GameState::MutinyInfo info = s.get_mutiny_info();
    QVERIFY(!s.monthly_silver_breakdown.isEmpty());
    QVERIFY(!s.monthly_grain_breakdown.isEmpty());
    // Grain 340 - 1000 = -660, capped at 500; silver 300 + 120 - 500 - 150 = -230, twice that.
    QCOMPARE(info.deficit_loss, 500);
  }

  // The level is held down both by the loss and by the number of mutinies so far. A count of 5
  // takes the second limit out of play here, and mutinies_grow_with_their_count does the reverse
  // with a loss of 500.
  void mutiny_level_follows_the_loss_data() {
    QTest::addColumn<int>("deficit");
    QTest::addColumn<int>("level");
    QTest::newRow("149") << 149 << 1;
    QTest::newRow("150") << 150 << 2;
    QTest::newRow("399") << 399 << 2;
    QTest::newRow("400") << 400 << 3;
  }
  void mutiny_level_follows_the_loss() {
    QFETCH(int, deficit);
    QFETCH(int, level);
    GameState s;
    people(s, 1000, 0);
    // With 1000 soldiers and deficits below 500 neither cap applies, so the loss equals the
    // deficit.
    grain(s, 1000, 0, -deficit);
    silver(s, 1000, 0);
    s.city[QStringLiteral("mutiny_count")] = 5;
    s.turn = 50;
    Rng::instance().set_script({0.0});
    QCOMPARE(s.check_mutiny(), level);
    QCOMPARE(s.city.value(QStringLiteral("mutiny_count")).toInteger(), 6);
    QCOMPARE(s.city.value(QStringLiteral("last_mutiny_turn")).toInteger(), 50);
  }

  void mutinies_grow_with_their_count() {
    GameState s;
    unrest(s);
    // Three turns apart, the shortest gap at which a mutiny may follow a mutiny.
    const int turns[] = {10, 13, 16};
    for (int i = 0; i < 3; ++i) {
      s.turn = turns[i];
      Rng::instance().set_script({0.0});
      QCOMPARE(s.check_mutiny(), i + 1);
    }
    QCOMPARE(s.city.value(QStringLiteral("mutiny_count")).toInteger(), 3);
    QCOMPARE(s.city.value(QStringLiteral("last_mutiny_turn")).toInteger(), 16);
  }

  void failed_mutiny_roll_changes_nothing() {
    GameState s;
    unrest(s);
    s.char_id = QStringLiteral("shijia");
    s.turn = 10;
    // For shijia with neither value high the chance is 0.45, and a draw equal to it fails. Nothing
    // is recorded, so the second check on the same turn can roll again and succeeds at 0.44.
    Rng::instance().set_script({0.45});
    QCOMPARE(s.check_mutiny(), 0);
    QVERIFY(!s.city.contains(QStringLiteral("mutiny_count")));
    QVERIFY(!s.city.contains(QStringLiteral("last_mutiny_turn")));
    Rng::instance().set_script({0.44});
    QCOMPARE(s.check_mutiny(), 1);
  }

  // With no city there are no people to divide by and no soldiers to lose. Both queries answer
  // level 0, and the checks return without touching the random numbers.
  void empty_city_is_safe() {
    GameState s;
    Rng::instance().reset_draws();
    const GameState::RiotInfo riot = s.get_riot_info();
    QCOMPARE(riot.level, 0);
    QCOMPARE(riot.label, QStringLiteral("安全"));
    const GameState::MutinyInfo mutiny = s.get_mutiny_info();
    QCOMPARE(mutiny.level, 0);
    QCOMPARE(mutiny.label, QStringLiteral("安全"));
    QCOMPARE(s.check_riot(), 0);
    QCOMPARE(s.check_mutiny(), 0);
    QCOMPARE(Rng::instance().draws(), 0u);
  }
};

QTEST_GUILESS_MAIN(TestRiots)
#include "test_riots.moc"
