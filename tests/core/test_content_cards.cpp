// Every card of every table builds into an event a player can answer, in
// every act, and every month-card event a player must answer before the month
// can end offers a choice that costs nothing the city may lack.

#include <QStandardPaths>
#include <QTest>

#include "content_check.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "core/services/event_service.h"

using namespace content_check;

namespace {

const QString kId = QStringLiteral("id");
const QString kChoices = QStringLiteral("choices");

// A governance run in the act's city with every stat high enough for the upgrade cards.
void set_up_run(GameState& s, int act) {
  // The callers reuse one GameState, so the reset has to come first or values from the last set-up
  // would leak into this one.
  s.reset();
  s.char_id = QStringLiteral("hanmen");
  s.selected_timeline = QStringLiteral("zhaolan");
  for (const QString& k : GameData::instance().STAT_KEYS) s.stats[k] = 90;
  // Acts are taken as three years long: act 1 starts in year 1, act 2 in year 4, act 6 in year 16.
  s.year = 3 * (act - 1) + 1;
  s.month = 6;
  s.action_points = 2;
  // Builds the city for this act anew, so callers that want special city values must set them
  // after this function.
  s.initialize_governance_city(act);
}

// A choice with a negative entry in one of the blocking resources.
QString blocking_cost(const QCborMap& ch) {
  // Resources listed in skipLimitFor do not block the choice, so a cost in them is passed over.
  const QStringList skip = rec::str_list(ch, QStringLiteral("skipLimitFor"));
  const QCborMap effects = rec::map(ch, QStringLiteral("effects"));
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const QString key = it.key().toString();
    // Returns the first such key, which is enough to rule the choice out and to name the reason.
    // Gains and costs in other keys are ignored.
    if (blocking_keys().contains(key) && !skip.contains(key) && rec::to_integer(it.value()) < 0) return key;
  }
  return {};
}

// Whether the choice is offered and can be pressed whatever the run holds:
// shown to everyone, and either without requirement or open to a roll.
bool always_pressable(const QCborMap& ch, bool act_ending) {
  // Any entry in one of these lists shows or hides the choice by the run's exam state or
  // character, so it cannot be counted on.
  for (const char* k : {"showIfKeju", "hideIfKeju", "requireChar"})
    if (!rec::list(ch, QString::fromLatin1(k)).isEmpty()) return false;
  if (!rec::str(ch, QStringLiteral("showIfLastBranchChoice")).isEmpty()) return false;
  if (!rec::map(ch, QStringLiteral("requireCity")).isEmpty()) return false;
  // A roll is the way past an unmet requirement. Act endings have none, and a choice can turn it
  // off with noDice.
  const bool dice = !act_ending && !rec::boolean(ch, QStringLiteral("noDice"));
  if (!RequirementRules::_choice_requirement_map(ch).isEmpty()) return dice;
  // Looked at only when the requirement map is empty; a choice with neither is open to everyone.
  const QString fn = rec::str(ch, QStringLiteral("requireFn")).trimmed();
  if (fn.isEmpty()) return true;
  // Only some expressions count as open to a roll. Boolean state, any "<", tests of G.tags or
  // G.keju_status, and a mix of "&&" with "||" do not. So "a && b || c" is refused here even with
  // dice, while "a && b" is not refused for its operators.
  if (!dice || RequirementRules::_require_fn_uses_boolean_state(fn) || fn.contains(u'<') ||
      (fn.contains(QLatin1String("&&")) && fn.contains(QLatin1String("||"))) || fn.contains(QLatin1String("G.tags")) ||
      fn.contains(QLatin1String("G.keju_status")))
    return false;
  return true;
}

// "" when some choice is free and always pressable, else why not.
QString month_blocker(const QCborMap& event) {
  // An event without choices could never be answered, so it gets a reason of its own.
  const QCborArray choices = rec::list(event, kChoices);
  if (choices.isEmpty()) return QStringLiteral("no choices");
  const bool act_ending = rec::boolean(event, QStringLiteral("isActEnding"));
  QStringList costs;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const QCborMap ch = choices.at(i).toMap();
    const QString cost = blocking_cost(ch);
    // Both conditions must hold for the same choice. A free but hidden choice next to an open but
    // costly one does not help the player.
    if (cost.isEmpty() && always_pressable(ch, act_ending)) return {};
    // Names the blocking resource, or "conditional" when the choice costs nothing but may be
    // closed.
    costs << QStringLiteral("%1 %2").arg(choice_label(ch, int(i)), cost.isEmpty() ? QStringLiteral("conditional") : cost);
  }
  return QStringLiteral("every choice costs or is conditional (%1)").arg(costs.join(QStringLiteral(", ")));
}

// Gives a label such as "visitors[3] some_id". The index keeps a card traceable when its id is
// empty or used twice.
QString place_of(const QString& table, qsizetype i, const QCborValue& card) {
  return QStringLiteral("%1[%2] %3").arg(table).arg(i).arg(rec::str(card, kId));
}

}  // namespace

// The tests share the bundle loaded once in initTestCase(). They collect their findings in a list
// and judge it at the end, so a single run names all the faulty cards and not just the first.
class TestContentCards : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    // Sends standard paths to test locations, away from the player's own files. It comes before
    // the bundle is loaded; if loading fails, QTest runs none of the tests.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(load_bundle(), qPrintable(QStringLiteral("cannot load ") + bundle_path()));
  }

  void every_card_builds_an_event_with_choices() {
    const GameData& data = GameData::instance();
    GameState s;
    QStringList problems;
    auto expect = [&](const QString& place, const QCborMap& ev) {
      const QCborArray choices = rec::list(ev, kChoices);
      // Leaves early because there are no titles to check; one line per broken card is enough.
      if (ev.isEmpty() || choices.isEmpty()) {
        problems << place + QStringLiteral(": builds no event with a choice");
        return;
      }
      for (qsizetype i = 0; i < choices.size(); ++i)
        if (rec::str(choices.at(i), QStringLiteral("title")).trimmed().isEmpty())
          problems << QStringLiteral("%1: choice %2 has no title").arg(place).arg(i);
    };
    // Action and rumor builders receive the run, so their cards are built afresh in each of the
    // six acts, and the act goes into the label.
    for (int act = 1; act <= 6; ++act) {
      set_up_run(s, act);
      const QString in_act = QStringLiteral(" (act %1)").arg(act);
      // Holds pointers to the catalogue's arrays, so nothing is copied. The first member is both
      // the label and the kind handed to the builder.
      const QList<QPair<QString, const QCborArray*>> actions = {
          {u"governance"_qs, &data.GOVERNANCE_CARDS}, {u"trade"_qs, &data.TRADE_CARDS},
          {u"home"_qs, &data.HOME_ACTIONS}, {u"field"_qs, &data.FIELD_ACTIONS}};
      for (const auto& [kind, list] : actions)
        for (qsizetype i = 0; i < list->size(); ++i)
          expect(place_of(kind, i, list->at(i)) + in_act, EventService::_build_action_card_event(s, list->at(i).toMap(), kind));
      for (qsizetype i = 0; i < data.RUMOR_CARDS.size(); ++i)
        expect(place_of(u"rumor_cards"_qs, i, data.RUMOR_CARDS.at(i)) + in_act,
               EventService::_build_rumor_card_event(s, data.RUMOR_CARDS.at(i).toMap()));
    }
    // Court cases and visitors are built from the card alone, without the run, so once is enough.
    for (qsizetype i = 0; i < data.COURT_CASES.size(); ++i)
      expect(place_of(u"court_cases"_qs, i, data.COURT_CASES.at(i)), EventService::_build_court_case_event(data.COURT_CASES.at(i).toMap()));
    for (qsizetype i = 0; i < data.VISITORS.size(); ++i)
      expect(place_of(u"visitors"_qs, i, data.VISITORS.at(i)), EventService::_build_visitor_event(data.VISITORS.at(i).toMap()));
    // The loop above left the run in act 6, and chain cases are built from act 1.
    set_up_run(s, 1);
    for (qsizetype i = 0; i < data.CHAIN_CASES.size(); ++i) {
      const QCborMap chain = data.CHAIN_CASES.at(i).toMap();
      const qsizetype steps = rec::list(chain, QStringLiteral("events")).size();
      // The step loop would not run for an empty chain, which would then pass unnoticed.
      if (steps == 0) problems << place_of(u"chain_cases"_qs, i, chain) + QStringLiteral(": no steps");
      for (qsizetype step = 0; step < steps; ++step)
        expect(QStringLiteral("%1 step %2").arg(place_of(u"chain_cases"_qs, i, chain)).arg(step),
               EventService::_build_chain_case_event(s, rec::str(chain, kId), int(step)));
    }
    // Riots with and without soldiers enough to put them down, in a city of little learning.
    for (int level = 1; level <= 3; ++level)
      for (const bool suppress : {true, false}) {
        // Set up again on each pass, so that whatever the last riot build did to the run cannot
        // affect the next one.
        set_up_run(s, 1);
        s.city[u"liumin"_qs] = 2000;
        s.city[u"bingyong"_qs] = suppress ? 1000 : 0;
        s.city[u"wenjiao"_qs] = 1;
        expect(QStringLiteral("dynamic_events.riot_lv%1 (%2)").arg(level).arg(suppress ? u"suppressed"_qs : u"unsuppressed"_qs),
               EventService::_build_riot_event(s, level));
      }
    // Mutinies are taken from the table as finished events, with no builder in between. An empty
    // map for one of these ids is reported by expect().
    for (const char* id : {"mutiny_lv1_grain", "mutiny_lv1_silver", "mutiny_lv2_grain", "mutiny_lv2_silver", "mutiny_lv3"})
      expect(QStringLiteral("dynamic_events.") + QString::fromLatin1(id), rec::map(data.DYNAMIC_EVENTS, QString::fromLatin1(id)));
    CONTENT_EXPECT_NONE("cards that build no playable event", problems);
  }

  void every_month_event_can_be_answered_without_cost() {
    const GameData& data = GameData::instance();
    GameState s;
    set_up_run(s, 1);
    QStringList problems;
    // Records the reason from month_blocker(); an empty string means that some choice is free and
    // open.
    auto check = [&](const QString& place, const QCborMap& ev) {
      const QString why = month_blocker(ev);
      if (!why.isEmpty()) problems << QStringLiteral("%1: %2").arg(place, why);
    };
    // Story cards: the scheduled main line, and after the fork every terminal branch event.
    for (const EventRef& ev : story_events()) {
      // After the fork these four branches are checked in full. Events of other branches are
      // checked only if they stand in "events" or "rush_event".
      const bool terminal = ev.branch == QLatin1String("zhongchen") || ev.branch == QLatin1String("bifan") ||
                            ev.branch == QLatin1String("xiaoxiong") || ev.branch == QLatin1String("xinghuo");
      if (ev.list == QLatin1String("events") || terminal || ev.list == QLatin1String("rush_event")) check(ev.place(), ev.event);
    }
    for (int level = 1; level <= 3; ++level)
      for (const bool suppress : {true, false}) {
        // Both outcomes are needed, since the builder sees the soldiers and may offer other
        // choices: 1000 bingyong in one pass, 0 in the other.
        set_up_run(s, 1);
        s.city[u"liumin"_qs] = 2000;
        s.city[u"bingyong"_qs] = suppress ? 1000 : 0;
        s.city[u"wenjiao"_qs] = 1;
        check(QStringLiteral("dynamic_events.riot_lv%1 (%2)").arg(level).arg(suppress ? u"suppressed"_qs : u"unsuppressed"_qs),
              EventService::_build_riot_event(s, level));
      }
    for (const char* id : {"mutiny_lv1_grain", "mutiny_lv1_silver", "mutiny_lv2_grain", "mutiny_lv2_silver", "mutiny_lv3"})
      check(QStringLiteral("dynamic_events.") + QString::fromLatin1(id), rec::map(data.DYNAMIC_EVENTS, QString::fromLatin1(id)));
    // Clears the riot values from the city before the builders below read the run.
    set_up_run(s, 1);
    for (qsizetype i = 0; i < data.COURT_CASES.size(); ++i)
      check(place_of(u"court_cases"_qs, i, data.COURT_CASES.at(i)), EventService::_build_court_case_event(data.COURT_CASES.at(i).toMap()));
    for (qsizetype i = 0; i < data.CHAIN_CASES.size(); ++i) {
      const QCborMap chain = data.CHAIN_CASES.at(i).toMap();
      // A chain without steps passes silently here; every_card_builds_an_event_with_choices()
      // reports it.
      for (qsizetype step = 0; step < rec::list(chain, QStringLiteral("events")).size(); ++step)
        check(QStringLiteral("%1 step %2").arg(place_of(u"chain_cases"_qs, i, chain)).arg(step),
              EventService::_build_chain_case_event(s, rec::str(chain, kId), int(step)));
    }
    for (qsizetype i = 0; i < data.VISITORS.size(); ++i)
      check(place_of(u"visitors"_qs, i, data.VISITORS.at(i)), EventService::_build_visitor_event(data.VISITORS.at(i).toMap()));
    // Built for act 1 only, unlike the check above that goes through all six acts.
    for (qsizetype i = 0; i < data.RUMOR_CARDS.size(); ++i)
      check(place_of(u"rumor_cards"_qs, i, data.RUMOR_CARDS.at(i)), EventService::_build_rumor_card_event(s, data.RUMOR_CARDS.at(i).toMap()));
    CONTENT_EXPECT_NONE("month events with no free choice open to everyone", problems);
  }

  // Chains come only through the court pool, which exists in acts 1 to 3: a chain
  // no act of the court pool takes is written for nothing.
  void every_chain_case_is_dealt_in_some_act() {
    const GameData& data = GameData::instance();
    QStringList problems;
    for (qsizetype i = 0; i < data.CHAIN_CASES.size(); ++i) {
      const QCborMap chain = data.CHAIN_CASES.at(i).toMap();
      bool dealt = false;
      // One act that takes the chain is enough. Eligibility is asked with the chain and the act
      // alone, so no run is set up.
      for (int act = 1; act <= 3; ++act) dealt = dealt || EventService::_is_chain_case_eligible(chain, act);
      if (!dealt) problems << place_of(u"chain_cases"_qs, i, chain);
    }
    CONTENT_EXPECT_NONE("chain cases no act's court pool deals", problems);
  }
};

// Runs without a GUI application. The moc file is included after the class because the Q_OBJECT
// type is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestContentCards)
#include "test_content_cards.moc"
