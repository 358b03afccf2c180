// Endings a careless run seldom finds, played to by a deliberate player through
// the shipped content: each route presses choices by their label, as the screen
// would, and must end in the named ending. A route that breaks (a choice renamed,
// locked or routed elsewhere) fails here before a player finds it closed.

#include <QStandardPaths>
#include <QTest>

#include "content_check.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/play/turn_flow.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/ending_service.h"
#include "core/services/event_service.h"

using namespace content_check;
using Kind = TurnStep::Kind;

namespace {

// Act 6 in office, the way the final year finds a governor.
void governing_act_six(GameState& s) {
  s.reset();
  s.char_id = QStringLiteral("hanmen");
  s.selected_timeline = QStringLiteral("zhaolan");
  for (const QString& k : GameData::instance().STAT_KEYS) s.stats[k] = 60;
  s.year = 16;
  s.month = 3;
  s.initialize_governance_city(6);
}

// The final year entered on a terminal road.
void on_the_road(GameState& s, const QString& branch) {
  governing_act_six(s);
  s.year = 17;
  s.month = 2;
  s.branch = branch;
  s.branch_index = 0;
}

QString ending_id(const QCborMap& ending) {
  GameState scratch;
  return SaveManager(&scratch).resolve_ending_id(ending);
}

// Presses the choices whose titles start with `labels`, one per event shown,
// and returns the ending reached ("" with a message in `why` when the route breaks).
QString play(GameState& s, const QStringList& labels, QString& why) {
  TurnFlow flow(s);
  TurnStep step = flow.start();
  for (const QString& label : labels) {
    if (step.is(Kind::Ending)) {
      why = QStringLiteral("the run ended in %1 before %2").arg(ending_id(step.ending), label);
      return {};
    }
    if (!step.is(Kind::Event)) {
      why = QStringLiteral("no event shown before %1 (step %2: %3)").arg(label).arg(int(step.kind)).arg(step.why);
      return {};
    }
    const QString event_id = rec::str(step.event, QStringLiteral("id"));
    int index = -1;
    for (const ChoiceCardState& c : step.choices)
      if (c.pressable() &&
          rec::str(rec::list(step.event, QStringLiteral("choices")).at(c.index).toMap(), QStringLiteral("title")).startsWith(label))
        index = c.index;
    if (index < 0) {
      why = QStringLiteral("%1 offers no pressable %2").arg(event_id, label);
      return {};
    }
    step = flow.press_choice(index, step.generation);
    if (step.is(Kind::Roll)) step = flow.resolve_roll(true, {});
    if (step.is(Kind::Result)) step = flow.next();
    if (step.is(Kind::Toast) || step.is(Kind::MonthClosed) || step.is(Kind::ActTransition)) step = flow.show();
  }
  if (!step.is(Kind::Ending)) {
    why = QStringLiteral("the route ends at %1 without an ending").arg(rec::str(step.event, QStringLiteral("id")));
    return {};
  }
  return ending_id(step.ending);
}

const QStringList kFourRemnants = {QStringLiteral("yuan_shadow"), QStringLiteral("tianxiong_remnant"),
                                   QStringLiteral("qin_army_remnant"), QStringLiteral("firearm_artisans")};
const QStringList kDezhengItems = {QStringLiteral("dezheng_umbrella_1"), QStringLiteral("dezheng_plaque_2"),
                                   QStringLiteral("dezheng_robe_3"), QStringLiteral("dezheng_mirror_4"),
                                   QStringLiteral("dezheng_whip_5")};

}  // namespace

class TestContentRoutes : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(load_bundle(), qPrintable(QStringLiteral("cannot load ") + bundle_path()));
  }

  void the_relief_of_the_capital_ends_where_its_choices_lead_data() {
    QTest::addColumn<bool>("mandate");  // all five tokens of the people's thanks held
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("ending");
    const QStringList march = {u"【分兵北上】"_qs, u"【国祚余响】"_qs};
    QTest::newRow("marquisate accepted") << false
        << march + QStringList{u"【解围还朝】"_qs, u"【整饬京营】"_qs, u"【静候封赏】"_qs, u"【受封开府】"_qs}
        << "beijing_relief_beijing";
    QTest::newRow("regency, then the government handed back") << false
        << march + QStringList{u"【摄政监国】"_qs, u"【受命监国】"_qs, u"【整饬京营】"_qs, u"【遣散百姓】"_qs, u"【周公吐哺】"_qs}
        << "beijing_relief_regency";
    QTest::newRow("the people's mandate at the bridge") << true
        << march + QStringList{u"【解围还朝】"_qs, u"【整饬京营】"_qs, u"【广济桥夜议】"_qs, u"【广济桥起誓】"_qs, u"【神器更易】"_qs}
        << "dezheng_mandate_usurp";
    QTest::newRow("the people's mandate under the regency") << true
        << march + QStringList{u"【摄政监国】"_qs, u"【受命监国】"_qs, u"【整饬京营】"_qs, u"【广济桥夜议】"_qs, u"【摄而不居】"_qs, u"【黄袍加身】"_qs}
        << "dezheng_mandate_usurp";
  }
  void the_relief_of_the_capital_ends_where_its_choices_lead() {
    QFETCH(bool, mandate);
    QFETCH(QStringList, labels);
    QFETCH(QString, ending);
    GameState s;
    on_the_road(s, QStringLiteral("zhongchen"));
    for (const QString& g : kFourRemnants) s.add_guozuo_entry(g);
    if (mandate) s.items << kDezhengItems;
    QString why;
    const QString reached = play(s, labels, why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(reached, ending);
  }

  // The cities of the famine and of the last year, left to themselves, turn
  // their refugees into riots of the second and then the third level before
  // the act is out; a governor who settles or feeds them never sees the third.
  void refugees_left_to_pile_up_reach_the_worst_riots_data() {
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("months");
    QTest::newRow("the famine") << 5 << 13 << 36;
    QTest::newRow("the last year") << 6 << 16 << 13;
  }
  void refugees_left_to_pile_up_reach_the_worst_riots() {
    QFETCH(int, act);
    QFETCH(int, year);
    QFETCH(int, months);
    GameState s;
    governing_act_six(s);
    s.year = year;
    s.month = 1;
    s.initialize_governance_city(act);
    int first_level_two = -1, first_level_three = -1;
    for (int month = 0; month < months && first_level_three < 0; ++month) {
      const int level = s.get_riot_info().level;
      if (level >= 2 && first_level_two < 0) first_level_two = month;
      if (level >= 3) first_level_three = month;
      s.process_monthly_production();
    }
    QVERIFY2(first_level_two >= 0, "no second-level riot risk");
    QVERIFY2(first_level_three > first_level_two, "the third level comes at once or never");
  }

  // A governor who lets the refugees pile up meets the city's last riot, and
  // its two ways out end the run.
  void the_last_riot_ends_the_run_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("ending");
    QTest::newRow("flight") << u"【弃城而走】"_qs << "riot_flee";
    QTest::newRow("a stand on the wall") << u"【登城死守】"_qs << "riot_martyrdom";
  }
  void the_last_riot_ends_the_run() {
    QFETCH(QString, label);
    QFETCH(QString, ending);
    GameState s;
    governing_act_six(s);
    s.city[u"liumin"_qs] = rec::integer(s.city, u"renkou_val"_qs) * 3 / 4;
    s.city[u"bingyong"_qs] = 100;
    QCOMPARE(s.get_riot_info().level, 3);
    const QCborMap riot = EventService::_build_riot_event(s, 3);
    QString found;
    for (const QCborValue& c : rec::list(riot, QStringLiteral("choices")))
      if (rec::str(c, QStringLiteral("title")).startsWith(label)) found = rec::str(c, QStringLiteral("endingKey"));
    QCOMPARE(found, ending);
    QVERIFY(GameData::instance().endings.contains(ending));
  }

  // Every attitude and the body can end a run; the bad ending names who ended it.
  void the_bad_endings_of_office_and_of_the_roads_data() {
    QTest::addColumn<QString>("branch");  // empty: in office
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ending");
    QTest::newRow("favour lost in office") << "" << "shengjuan" << "shengjuan";
    QTest::newRow("worn out among the rebels") << "bifan" << "tizhi" << "tizhi_rebel";
    QTest::newRow("worn out in the walled city") << "xiaoxiong" << "tizhi" << "tizhi_warlord";
    QTest::newRow("worn out on the march") << "zhongchen" << "tizhi" << "tizhi_war";
  }
  void the_bad_endings_of_office_and_of_the_roads() {
    QFETCH(QString, branch);
    QFETCH(QString, key);
    QFETCH(QString, ending);
    GameState s;
    if (branch.isEmpty()) governing_act_six(s);
    else on_the_road(s, branch);
    if (key == QLatin1String("tizhi")) s.stats[key] = 0;
    else s.attitudes[key] = 0;
    QCOMPARE(ending_id(EndingService::get_bad_ending_payload(s)), ending);
  }
};

QTEST_GUILESS_MAIN(TestContentRoutes)
#include "test_content_routes.moc"
