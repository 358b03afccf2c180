// Every month card of the shipped content builds a playable event: not empty,
// with at least one choice. A failure names the card so a writer can find it.
// HUANTU_CONTENT_CHECK_BUNDLE points the check at another built bundle.

#include <QTest>

#include "card_fixture.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "test_support.h"

using card_fixture::card;

namespace {

// An empty value of the variable counts as unset, so the check then falls back to the real bundle.
QString bundle_path() {
  const QString path = qEnvironmentVariable("HUANTU_CONTENT_CHECK_BUNDLE");
  return path.isEmpty() ? test_support::real_bundle_path() : path;
}

// A hand of one card per record, with a label for each.
struct Hand {
  // The two lists run in parallel: card i is described by label i. Append through add() so they
  // stay in step, because a failure looks its label up by the card's index.
  QCborArray cards;
  QStringList labels;
  void add(const QCborMap& c, const QString& label) {
    cards.append(c);
    labels << label;
  }
};

// Reads the GameData singleton, so the content must be loaded first. Five tables are addressed by
// row number; cases, visitors, chains and scheduled stories are addressed by id.
Hand every_card() {
  const GameData& d = GameData::instance();
  Hand h;
  const QList<std::pair<QString, const QCborArray*>> indexed = {{"governance", &d.GOVERNANCE_CARDS},
                                                                 {"trade", &d.TRADE_CARDS},
                                                                 {"home", &d.HOME_ACTIONS},
                                                                 {"field", &d.FIELD_ACTIONS},
                                                                 {"rumor", &d.RUMOR_CARDS}};
  for (const auto& [type, table] : indexed)
    for (qsizetype i = 0; i < table->size(); ++i) {
      QCborMap c = card(type, "idx", i);
      // These cards carry the id of their row beside its position.
      c[QStringLiteral("id")] = rec::str(table->at(i), "id");
      h.add(c, type + QLatin1Char(' ') + rec::str(table->at(i), "id"));
    }
  for (const QCborValue& c : d.COURT_CASES)
    h.add(card("court", "case_id", rec::str(c, "id")), "court " + rec::str(c, "id"));
  for (const QCborValue& v : d.VISITORS)
    h.add(card("visitor", "visitor_id", rec::str(v, "id")), "visitor " + rec::str(v, "id"));
  for (const QCborValue& chain : d.CHAIN_CASES) {
    const QString id = rec::str(chain, "id");
    // One card per step, so a chain of three events adds steps 0, 1 and 2, and a chain without
    // events adds none.
    for (qsizetype step = 0; step < rec::list(chain, "events").size(); ++step) {
      QCborMap c = card("court_chain", "chain_id", id);
      c[QStringLiteral("event_index")] = step;
      h.add(c, QStringLiteral("chain %1 step %2").arg(id).arg(step));
    }
  }
  const QCborMap& schedule = d.SPECIAL_EVENT_SCHEDULE;
  // The label holds both the schedule key and the event id, which tells apart two slots that name
  // the same event.
  for (auto it = schedule.constBegin(); it != schedule.constEnd(); ++it)
    h.add(card("story", "id", it.value().toString()), "story " + it.key().toString() + " " + it.value().toString());
  return h;
}

// The order of the checks decides the wording. A missing record still yields an event with a year
// and a month, so it is caught by its lack of an id. An "error" event has an empty choice list and
// would read as "no choice" if that check came first.
QString problem(const QCborMap& event) {
  if (event.isEmpty()) return QStringLiteral("empty");
  if (!rec::has(event, "id")) return QStringLiteral("no such record");
  if (rec::str(event, "id") == QLatin1String("error")) return QStringLiteral("invalid card");
  if (rec::list(event, "choices").isEmpty()) return QStringLiteral("no choice");
  return {};
}

}  // namespace

class TestCardContent : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The tests below only read the content, so one load serves them all. If it fails, Qt Test runs
  // none of them.
  void initTestCase() { QVERIFY2(GameData::instance().load(bundle_path()), qPrintable(bundle_path())); }

  void every_card_builds_a_playable_event_data() {
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<int>("year");
    QTest::newRow("act 1, nothing upgraded") << false << 1;
    QTest::newRow("late, every card upgraded") << true << 16;
  }
  void every_card_builds_a_playable_event() {
    QFETCH(bool, upgraded);
    QFETCH(int, year);
    GameState s;
    card_fixture::governance_month(s, year, 3);
    for (const char* stat : {"wentao", "wulue", "lizheng", "tizhi"}) s.stats[QString::fromLatin1(stat)] = 100;
    // Upgrades are recorded by card id, so listing the id of each governance card puts the whole
    // table in its upgraded form.
    if (upgraded)
      for (const QCborValue& c : GameData::instance().GOVERNANCE_CARDS) s.upgraded_governance_cards << rec::str(c, "id");
    const Hand hand = every_card();
    // Events are asked for by position in month_cards, so the whole catalogue is played as one
    // oversized hand.
    s.month_cards = hand.cards;
    // Without this floor a bundle with empty tables would pass, as the loop would find nothing to
    // complain about.
    QVERIFY(hand.cards.size() > 50);

    // Failures are gathered and reported together, so one run lists each broken card instead of
    // stopping at the first.
    QStringList failures;
    Rng::instance().reset_draws();
    for (qsizetype i = 0; i < hand.cards.size(); ++i) {
      const QString p = problem(EventService::get_month_card_event(s, int(i)));
      if (!p.isEmpty()) failures << hand.labels.at(i) + QStringLiteral(": ") + p;
    }
    // Building an event must not use up random numbers; otherwise merely looking at a card would
    // shift later draws.
    QCOMPARE(Rng::instance().draws(), quint64(0));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
  }

  void every_crisis_builds_a_playable_event_data() {
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<int>("refugees");
    QTest::addColumn<int>("wenjiao");
    QTest::addColumn<int>("grain_net");
    QTest::addColumn<int>("silver_net");
    // Each row puts the shortfall on one side, grain or silver, and leaves the other net at 0.
    QTest::newRow("strong garrison, learned town, grain short") << 5000 << 3000 << 20 << -99999 << 0;
    QTest::newRow("weak garrison, unlettered town, pay short") << 10 << 3000 << 1 << 0 << -99999;
  }
  void every_crisis_builds_a_playable_event() {
    QFETCH(int, soldiers);
    QFETCH(int, refugees);
    QFETCH(int, wenjiao);
    QFETCH(int, grain_net);
    QFETCH(int, silver_net);
    GameState s;
    card_fixture::governance_month(s);
    s.city[QStringLiteral("bingyong")] = soldiers;
    s.city[QStringLiteral("liumin")] = refugees;
    s.city[QStringLiteral("wenjiao")] = wenjiao;
    s.monthly_grain_breakdown = card_fixture::one_row(grain_net);
    s.monthly_silver_breakdown = card_fixture::one_row(silver_net);
    QStringList failures;
    for (int level = 1; level <= 3; ++level) {
      // The hand is replaced for each level, with the riot at 0 and the mutiny at 1. The label
      // below relies on that order.
      s.month_cards = QCborArray{card("riot", "riot_level", level), card("mutiny", "mutiny_level", level)};
      for (int i = 0; i < 2; ++i) {
        const QString p = problem(EventService::get_month_card_event(s, i));
        if (!p.isEmpty()) failures << QStringLiteral("%1 level %2: %3").arg(i ? "mutiny" : "riot").arg(level).arg(p);
      }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
  }
};

// The tests need no window system, so the main function creates no GUI application. The moc file
// is included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCardContent)
#include "test_card_content.moc"
