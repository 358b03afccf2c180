// The recogniser behind the content check: which requirement texts the game
// reads as written, on the evaluator's route and on the lock's plain list.

#include <QTest>

#include "requirement_forms.h"

#include "core/requirements/requirement_rules.h"

// Checks two functions of requirement_forms against tables of requirement texts. is_known_form
// judges one expression by the evaluator's forms, while unreadable_require_fn_pieces takes a whole
// requireFn, splits it into conditions and returns those its route cannot read. The same condition
// can pass one table and fail the other, so a row belongs to the table of the route it exercises.
// Nothing is evaluated and no game state is needed.
class TestRequirementForms : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void the_evaluator_forms_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<bool>("known");
    // Every form of the table, as content writes it.
    QTest::newRow("mandate") << "hasDezhengMandate()" << true;
    QTest::newRow("no mandate") << "!hasDezhengMandate()" << true;
    QTest::newRow("any chain") << "G.historicalChains" << true;
    QTest::newRow("tag") << "G.tags.includes('抗命')" << true;
    QTest::newRow("no tag") << "!G.tags.includes(\"摄政监国\")" << true;
    QTest::newRow("tag count") << "G.tags.filter(x=>x==='地方坐大').length>=2" << true;
    QTest::newRow("route") << "G.lastBranchChoice === 'x'" << true;
    // A route may be compared with == or ===. The stat and chain outcome rows further down are
    // refused with ==, so equality is judged per form and not by one common rule.
    QTest::newRow("route ==") << "G.lastBranchChoice == 'x'" << true;
    QTest::newRow("item") << "G.items.includes('a')" << true;
    // A space after the exclamation mark is accepted here, whereas the spaces inside the filter of
    // "spaced tag count" are not.
    QTest::newRow("no item") << "! hasItem('a')" << true;
    QTest::newRow("item list") << "['a','b'].filter(x=>G.items.includes(x)).length>=1" << true;
    QTest::newRow("item prefix") << "G.items.filter(x=>x.startsWith('dezheng_')).length>=3" << true;
    QTest::newRow("stat") << "G.stats.wentao >= 40" << true;
    QTest::newRow("attitude below") << "G.attitudes.shengjuan < 30" << true;
    QTest::newRow("stat call") << "stat('lizheng') >= 20" << true;
    QTest::newRow("merit") << "merit() >= 800" << true;
    QTest::newRow("fortune") << "guozuo() >= 4" << true;
    QTest::newRow("chain outcome") << "G.historicalChains.ganshu.outcome === 'accepted'" << true;
    QTest::newRow("chain chapter") << "G.historicalChains.guyanwu.chapter >= 2" << true;
    // Brackets, && and || may be combined, provided the single conditions inside are known forms
    // themselves.
    QTest::newRow("grouped") << "(hasItem('a') && hasItem('b')) || merit() >= 30" << true;
    // What reads as false, or ignores part of what is written.
    QTest::newRow("== on a stat") << "G.stats.wentao == 50" << false;
    QTest::newRow("!= on a stat") << "G.stats.wentao != 50" << false;
    QTest::newRow("== on a chain") << "G.historicalChains.ganshu.outcome == 'accepted'" << false;
    QTest::newRow("negated route") << "!G.lastBranchChoice === 'x'" << false;
    QTest::newRow("negated stat") << "!G.stats.wentao >= 5" << false;
    // Refused here, yet the same text is readable on the plain list, as the row "plain keju" below
    // shows.
    QTest::newRow("keju status") << "G.keju_status == 'juren'" << false;
    QTest::newRow("unknown call") << "hasTag('x')" << false;
    // The first condition is a known form by itself; the empty piece after && makes the whole text
    // unknown.
    QTest::newRow("trailing and") << "G.stats.wentao >= 5 &&" << false;
    QTest::newRow("mandate compared") << "hasDezhengMandate() === false" << false;
    // The bare includes call is a known form. Comparing its result with false is not, so the text
    // must match to its end.
    QTest::newRow("tag compared") << "G.tags.includes('a') === false" << false;
    QTest::newRow("spaced tag count") << "G.tags.filter(x => x === 't').length>=2" << false;
    QTest::newRow("no number") << "G.stats.wentao >= high" << false;
    // The call has the right shape but names no item, and an empty id is not accepted.
    QTest::newRow("empty item") << "hasItem('')" << false;
  }
  void the_evaluator_forms() {
    QFETCH(QString, expr);
    QFETCH(bool, known);
    QCOMPARE(requirement_forms::is_known_form(expr), known);
  }

  // An empty list means that the whole text can be read. Otherwise the list holds the refused
  // conditions exactly as written, without their readable neighbours.
  void each_route_names_what_it_cannot_read_data() {
    QTest::addColumn<QString>("fn");
    QTest::addColumn<QStringList>("unreadable");
    // The plain list: double-quoted tags, keju standings with ==, and >= or > on numbers.
    QTest::newRow("plain numbers") << "G.stats.wentao >= 18 && G.stats.tizhi >= 35" << QStringList{};
    QTest::newRow("plain tag") << "G.tags.includes(\"知音律\")" << QStringList{};
    QTest::newRow("plain keju") << "G.keju_status == 'juren'" << QStringList{};
    // Single quotes are refused on the plain list, which wants double quotes. In "evaluator ok"
    // below, the "<" in the second condition moves the whole text to the other route, and there a
    // single-quoted tag is fine.
    QTest::newRow("single-quoted tag on the plain list") << "G.tags.includes('x')" << QStringList{"G.tags.includes('x')"};
    QTest::newRow("keju ===") << "G.keju_status === 'juren'" << QStringList{"G.keju_status === 'juren'"};
    // Split at ||, this gives two pieces. merit() >= 10 is readable, so only the stat equality is
    // returned.
    QTest::newRow("plain ==") << "G.stats.wentao == 50 || merit() >= 10" << QStringList{"G.stats.wentao == 50"};
    QTest::newRow("plain unknown") << "G.age >= 20" << QStringList{"G.age >= 20"};
    // The evaluator route, chosen by "<", a boolean-state word or both separators.
    QTest::newRow("evaluator ok") << "G.tags.includes('抗命') || G.attitudes.shengjuan < 30" << QStringList{};
    // hasItem('a') is not reported, only the equality beside it: a stat compared with == is
    // unreadable on both routes.
    QTest::newRow("evaluator ==") << "hasItem('a') && G.stats.wentao == 3" << QStringList{"G.stats.wentao == 3"};
  }
  void each_route_names_what_it_cannot_read() {
    QFETCH(QString, fn);
    QFETCH(QStringList, unreadable);
    // Compares whole lists, so the text of a piece, its spacing and the order of several pieces
    // all count.
    QCOMPARE(requirement_forms::unreadable_require_fn_pieces(fn), unreadable);
  }
};

QTEST_GUILESS_MAIN(TestRequirementForms)
#include "test_requirement_forms.moc"
