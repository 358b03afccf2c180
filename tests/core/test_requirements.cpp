// Choice requirements: the text helpers, every form of the matcher, the dice
// analysis of a choice and the die thresholds.

#include <QTest>
#include <limits>

#include "core/requirements/requirement_rules.h"
#include "requirement_fixture.h"

using requirement_fixture::json_map;
using R = RequirementRules;

namespace {
// Marks a row whose target must be missing. Zero cannot play this part, because rows such as "no
// requirement" expect a target that is present and equal to 0.
constexpr int kAbsent = std::numeric_limits<int>::min();
}

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The expected values rest on the run that init()
// builds, so a change to the fixture's numbers shifts many rows at once.
class TestRequirements : public QObject {
  Q_OBJECT

  GameState state_;

 private Q_SLOTS:
  // Runs before each row, not just once per test, so a test may freely change state_, the loaded
  // bundle or the hooks. The bundle must be reloaded here because act_ending_reads_the_run_event
  // replaces it with its own.
  void init() {
    QVERIFY(test_support::load_bundle_json(requirement_fixture::kBundle));
    state_.reset();
    requirement_fixture::fill_run(state_);
    RequirementHooks::restore_defaults();
  }
  // Some tests install hooks that capture their local variables by reference. Those locals are
  // gone once the test returns, so the defaults must come back even when a check fails halfway.
  void cleanup() { RequirementHooks::restore_defaults(); }

  // --- text helpers ---------------------------------------------------------

  void strip_wrapping_parentheses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one pair") << "(G.stats.wentao >= 40)" << "G.stats.wentao >= 40";
    // Stripping repeats and trims between rounds: " ( (a) ) " becomes "(a)" and then "a".
    QTest::newRow("nested, blanks") << " ( (a) ) " << "a";
    // The first and last characters are parentheses but not partners, since the first group closes
    // before the end. Cutting them would leave "a) || (b", which changes the meaning.
    QTest::newRow("two groups stay") << "(a) || (b)" << "(a) || (b)";
    QTest::newRow("empty pair") << "()" << "";
    // The final closer really belongs to the inner opener, yet one outer pair is still removed,
    // leaving "(a". Unbalanced text is accepted rather than rejected.
    QTest::newRow("unclosed inner") << "((a)" << "(a";
    QTest::newRow("extra closer") << "(a))" << "(a))";
    QTest::newRow("quotes not considered") << "(')') || (x)" << "(')') || (x)";
  }
  void strip_wrapping_parentheses() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(R::_strip_wrapping_parentheses(text), expected);
  }

  // The separator counts only outside quotes and parentheses, and each piece comes back trimmed.
  // The evaluator's joining rows depend on both properties.
  void split_require_fn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << "a || b||c" << "||" << QStringList{"a", "b", "c"};
    QTest::newRow("single quotes") << "G.tags.includes('a||b') || c" << "||"
                                   << QStringList{"G.tags.includes('a||b')", "c"};
    // Only the quote character that opened a string can close it. If the apostrophe counted here,
    // the first "||" would be misjudged.
    QTest::newRow("other quote inside") << "\"x' || y\" || z" << "||" << QStringList{"\"x' || y\"", "z"};
    QTest::newRow("parentheses") << "(a||b)||c" << "||" << QStringList{"(a||b)", "c"};
    // A trailing separator yields an empty last piece instead of being dropped. The evaluator rows
    // "trailing || false" and "trailing &&" show the effect: an empty piece counts as false.
    QTest::newRow("trailing separator") << "a &&" << "&&" << QStringList{"a", ""};
    // A closer without an opener must not push the depth below zero, or the "||" after it would no
    // longer be seen as top level.
    QTest::newRow("stray closer") << "a)||b" << "||" << QStringList{"a)", "b"};
    // An unclosed quote runs to the end of the text, so any separator behind it is swallowed and
    // one piece remains.
    QTest::newRow("unclosed quote") << "'a || b" << "||" << QStringList{"'a || b"};
    QTest::newRow("no separator") << " a " << "&&" << QStringList{"a"};
  }
  void split_require_fn() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    QCOMPARE(R::_split_require_fn(text, separator), expected);
  }

  // The argument lies between the first opening and the last closing parenthesis. It is trimmed,
  // then loses one pair of equal quotes. Text without a usable pair of parentheses gives an empty
  // string, the same result as a call with empty quotes.
  void call_argument_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("single quoted") << "hasItem('x')" << "x";
    QTest::newRow("double quoted, blanks") << "f( \"y z\" )" << "y z";
    // Ending at the first closer would cut the argument to "'(a", so the outermost closer has to
    // be the limit.
    QTest::newRow("last closer") << "G.tags.includes('(a)')" << "(a)";
    QTest::newRow("mismatched quotes stay") << "f('z\")" << "'z\"";
    // A single quote character is both the first and the last character of the argument. It must
    // not be taken for a pair.
    QTest::newRow("one quote") << "f(')" << "'";
    QTest::newRow("empty quotes") << "f('')" << "";
    QTest::newRow("no parenthesis") << "hasItem" << "";
    QTest::newRow("closer before opener") << "f)(" << "";
  }
  void call_argument() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(R::_extract_call_string_argument(text), expected);
  }

  // The reader is lenient: it collects digits, passes over other characters and stops at the
  // decimal point. It never reports failure, so text without a digit reads as 0.
  void number_reader_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("plain") << "50" << qint64(50);
    QTest::newRow("closer") << "50)" << qint64(50);
    QTest::newRow("negative") << " -5" << qint64(-5);
    // A minus still counts after a leading zero, giving -5, but not after a nonzero digit: "5-3"
    // in the next row joins its digits to 53.
    QTest::newRow("zero then minus") << "0-5" << qint64(-5);
    QTest::newRow("minus after digit skipped") << "5-3" << qint64(53);
    QTest::newRow("two minus") << "--4" << qint64(4);
    QTest::newRow("decimals cut") << "2.9" << qint64(2);
    QTest::newRow("negative decimals cut") << "-2.9" << qint64(-2);
    // There is no exponent notation. The "e" is passed over and the digits join, so "1e3" is 13
    // and not 1000.
    QTest::newRow("letters skipped") << "1e3" << qint64(13);
    QTest::newRow("no digit") << "'abc'" << qint64(0);
    QTest::newRow("saturates") << "99999999999999999999999" << std::numeric_limits<qint64>::max();
    // The lower bound is the negated maximum, one above the smallest qint64, so the two limits are
    // symmetric.
    QTest::newRow("saturates negative") << "-99999999999999999999999" << -std::numeric_limits<qint64>::max();
  }
  void number_reader() {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(R::_read_number(text), expected);
  }

  // --- the evaluator --------------------------------------------------------

  void evaluator_data() {
    // The numbers in the comments below group the rows by the form they exercise. A text matching
    // no form, or matching one only in part, evaluates to false rather than raising an error. Many
    // rows therefore use a condition that would be true if it were read, so that false proves it
    // was not.
    QTest::addColumn<QString>("expr");
    QTest::addColumn<bool>("expected");
    // 1: the mandate (two of five pieces held); only a "!" inverts it.
    QTest::newRow("mandate") << "hasDezhengMandate()" << false;
    QTest::newRow("mandate negated") << "!hasDezhengMandate()" << true;
    // The comparison after the call is not read. The mandate is not held, so the result is false,
    // where a literal reading of "=== false" would give true.
    QTest::newRow("mandate === false is the mandate") << "hasDezhengMandate() === false" << false;
    // 2
    QTest::newRow("any chain") << "G.historicalChains" << true;
    // 3
    QTest::newRow("tag") << "G.tags.includes('t')" << true;
    QTest::newRow("tag double quotes") << "G.tags.includes(\"清流\")" << true;
    QTest::newRow("tag negated") << "!G.tags.includes('t')" << false;
    QTest::newRow("missing tag negated") << "!G.tags.includes('missing')" << true;
    // The run holds a tag named "a||b". The row passes only if the splitter leaves the quoted text
    // whole; cutting it would give two broken pieces, both false.
    QTest::newRow("separator inside quotes") << "G.tags.includes('a||b')" << true;
    // 4
    QTest::newRow("tag count") << "G.tags.filter(x=>x==='t').length>=2" << true;
    QTest::newRow("tag count too few") << "G.tags.filter(x=>x==='t').length>=3" << false;
    QTest::newRow("tag count x==") << "G.tags.filter(x=>x=='t').length===2" << true;
    // Blanks around the arrow and the comparison keep this form from matching, although the list
    // form in group 7 accepts them around its arrow. The forms do not share one tolerance for
    // spacing.
    QTest::newRow("tag count with spaces") << "G.tags.filter(x => x === 't').length>=2" << false;
    // The count is 2, so this would be true if "==" were read after the length. The list form of
    // group 7 does accept "==", so the operator sets must not be merged.
    QTest::newRow("tag count == not read") << "G.tags.filter(x=>x==='t').length==2" << false;
    // Any count satisfies ">=0", so false here means that an empty tag makes the whole form fail.
    QTest::newRow("tag count empty tag") << "G.tags.filter(x=>x==='').length>=0" << false;
    // 5
    QTest::newRow("route ===") << "G.lastBranchChoice === 'zhongchen'" << true;
    QTest::newRow("route !==") << "G.lastBranchChoice !== 'zhongchen'" << false;
    QTest::newRow("route ==") << "G.lastBranchChoice == \"zhongchen\"" << true;
    QTest::newRow("route !=") << "G.lastBranchChoice != 'bifan'" << true;
    // The leading "!" does not invert this form. The route is "zhongchen", so the comparison is
    // false, and an inversion would have returned true.
    QTest::newRow("route leading bang") << "!G.lastBranchChoice === 'bifan'" << false;
    QTest::newRow("route without operator") << "G.lastBranchChoice" << false;
    // 6 and 9
    QTest::newRow("items.includes") << "G.items.includes('a')" << true;
    QTest::newRow("items.includes negated") << "!G.items.includes('a')" << false;
    QTest::newRow("items.includes bang space") << "!  G.items.includes('zz')" << true;
    QTest::newRow("items.includes empty id") << "G.items.includes('')" << false;
    // An empty id is false with and without the "!". The failure is returned as it is and not
    // negated, so the two rows are no opposites.
    QTest::newRow("items.includes empty id negated") << "!G.items.includes('')" << false;
    QTest::newRow("hasItem") << "hasItem(\"b\")" << true;
    QTest::newRow("hasItem negated") << "!hasItem('a')" << false;
    QTest::newRow("hasItem missing negated") << "! hasItem('zz')" << true;
    // 7
    QTest::newRow("listed items") << "['a','b','zz'].filter(x=>G.items.includes(x)).length>=2" << true;
    // The count runs over the entries of the written list, not over distinct items: one held item
    // listed twice gives 2.
    QTest::newRow("listed twice counts twice") << "[\"a\", \"a\"].filter(x=>G.items.includes(x)).length==2" << true;
    QTest::newRow("listed items blanks") << "[ 'a',\t'zz' ].filter(x => G.items.includes(x)).length>=1" << true;
    QTest::newRow("listed bad separator") << "['a';'b'].filter(x=>G.items.includes(x)).length>=1" << false;
    // The ">=0" would accept any count, so false shows that a list that cannot be read rejects the
    // condition instead of counting as empty. The next row says the same of a list holding only an
    // empty id.
    QTest::newRow("listed unclosed quote") << "['a].filter(x=>G.items.includes(x)).length>=0" << false;
    QTest::newRow("listed nothing") << "[''].filter(x=>G.items.includes(x)).length>=0" << false;
    QTest::newRow("listed other test") << "['a'].filter(x=>G.items.includes( x )).length>=1" << false;
    // 8
    QTest::newRow("prefix count") << "G.items.filter(x=>x.startsWith('dezheng_')).length>=2" << true;
    QTest::newRow("prefix count too few") << "G.items.filter(x=>x.startsWith('dezheng_')).length>=3" << false;
    QTest::newRow("prefix count equal") << "G.items.filter(x=>x.startsWith(\"dezheng_\")).length===2" << true;
    // An empty prefix would match every item, so the form refuses it instead of counting the whole
    // inventory.
    QTest::newRow("prefix empty") << "G.items.filter(x=>x.startsWith('')).length>=0" << false;
    // 10
    QTest::newRow(">=") << "G.stats.wentao >= 70" << true;
    QTest::newRow("> strict") << "G.stats.wentao > 70" << false;
    QTest::newRow("<=") << "G.stats.wentao <= 69" << false;
    QTest::newRow("<") << "G.stats.wentao < 71" << true;
    QTest::newRow("===") << "G.stats.wentao === 70" << true;
    QTest::newRow("!==") << "G.stats.wentao !== 70" << false;
    // The stat is exactly 70, yet the result is false: numeric forms know "===" and "!==" but not
    // the two-character spellings. The route form in group 5 accepts both.
    QTest::newRow("== is no operator") << "G.stats.wentao == 70" << false;
    QTest::newRow("!= is no operator") << "G.stats.wentao != 5" << false;
    // A stat the run does not have reads as 0 and takes part in the comparison. Chain fields
    // behave differently: an ordering on a missing field is false.
    QTest::newRow("missing stat is 0") << "G.stats.missing >= 0" << true;
    QTest::newRow("negative number") << "G.stats.missing > -1" << true;
    // The right side is cut to a whole number before comparing. 70.9 becomes 70, and 70 >= 70
    // holds.
    QTest::newRow("decimals cut") << "G.stats.wentao >= 70.9" << true;
    QTest::newRow("huge number saturates") << "G.stats.wentao >= 99999999999999999999999" << false;
    QTest::newRow("huge negative saturates") << "G.stats.wentao > -99999999999999999999999" << true;
    QTest::newRow("attitude") << "G.attitudes.minwang < 30" << true;
    QTest::newRow("city") << "G.city.yinliang >= 500" << true;
    QTest::newRow("private silver") << "G.private_silver >= 80" << true;
    QTest::newRow("private silver strict") << "G.private_silver > 80" << false;
    QTest::newRow("stat()") << "stat('wulue') >= 30" << true;
    QTest::newRow("att()") << "att(\"shengjuan\") > 59" << true;
    QTest::newRow("merit()") << "merit() >= 150" << true;
    QTest::newRow("merit() strict") << "merit() > 150" << false;
    QTest::newRow("guozuo()") << "guozuo() >= 2" << true;
    QTest::newRow("guozuo() ===") << "guozuo() === 3" << false;
    QTest::newRow("no operator") << "G.stats.wentao" << false;
    // 11
    QTest::newRow("chain present") << "G.historicalChains.ganshu" << true;
    QTest::newRow("chain missing") << "G.historicalChains.missing" << false;
    QTest::newRow("chain outcome") << "G.historicalChains.ganshu.outcome === 'accepted'" << true;
    QTest::newRow("chain outcome !==") << "G.historicalChains.ganshu.outcome !== 'accepted'" << false;
    QTest::newRow("chain other outcome") << "G.historicalChains.ganshu.outcome === 'halted'" << false;
    QTest::newRow("chain == not read") << "G.historicalChains.ganshu.outcome == 'accepted'" << false;
    QTest::newRow("chain chapter >=") << "G.historicalChains.ganshu.chapter >= 2" << true;
    QTest::newRow("chain chapter >") << "G.historicalChains.ganshu.chapter > 2" << false;
    // Equality on a chain field compares text, so the stored chapter 2 equals "2". The next row
    // does the same with a boolean and "true".
    QTest::newRow("chain chapter text") << "G.historicalChains.ganshu.chapter === \"2\"" << true;
    QTest::newRow("chain bool text") << "G.historicalChains.ganshu.done === 'true'" << true;
    // A missing field equals nothing, not even the empty string, which is why "!==" in the next
    // row is true.
    QTest::newRow("chain missing field ===") << "G.historicalChains.ganshu.nope === ''" << false;
    QTest::newRow("chain missing field !==") << "G.historicalChains.ganshu.nope !== 'x'" << true;
    QTest::newRow("chain order on a list") << "G.historicalChains.ganshu.history >= 0" << false;
    QTest::newRow("chain order on a missing field") << "G.historicalChains.ganshu.nope < 1" << false;
    // Without the record itself the condition is false for "!==" as well. Only a missing field
    // inside an existing record satisfies "!==".
    QTest::newRow("chain of a missing record") << "G.historicalChains.missing.outcome !== 'x'" << false;
    // 12
    QTest::newRow("examination status is no form") << "G.keju_status == 'juren'" << false;
    QTest::newRow("unknown") << "Math.random() > 0" << false;
    QTest::newRow("bang before a numeric form") << "!G.stats.wentao >= 1" << false;
    QTest::newRow("empty") << "" << false;
    // Joining.
    QTest::newRow("wrapped") << "(G.stats.wentao >= 40)" << true;
    QTest::newRow("groups") << "(G.stats.wentao >= 80) || (G.stats.wulue >= 20)" << true;
    // With wentao 70 and no item "zz", this reads as true || (false && false), which is true. If
    // "||" bound tighter it would be (true || false) && false, so the text must be split at "||"
    // first and at "&&" second.
    QTest::newRow("|| looser than &&, a holds") << "G.stats.wentao >= 40 || G.stats.wulue >= 99 && hasItem('zz')" << true;
    QTest::newRow("|| looser than &&, a fails") << "G.stats.wentao >= 80 || G.stats.wulue >= 20 && hasItem('zz')" << false;
    QTest::newRow("grouped || needs c") << "(G.stats.wentao >= 40 || hasItem('a')) && hasItem('zz')" << false;
    QTest::newRow("grouped && in ||") << "hasItem('zz') || (hasItem('a') && G.stats.wulue >= 30)" << true;
    QTest::newRow("trailing || true") << "hasItem('a') ||" << true;
    QTest::newRow("trailing || false") << "hasItem('zz') ||" << false;
    QTest::newRow("trailing &&") << "hasItem('a') &&" << false;
    QTest::newRow("deep wrapping") << "((( hasItem('a') )))" << true;
    // Both conditions would hold on their own, but the unclosed parentheses hide the "&&" from the
    // splitter and the whole text matches no form.
    QTest::newRow("unbalanced") << "(hasItem('a') && (G.stats.wentao >= 1" << false;
  }
  void evaluator() {
    QFETCH(QString, expr);
    QFETCH(bool, expected);
    QCOMPARE(R::_evaluate_require_fn(state_, expr), expected);
  }

  void evaluator_reads_the_run_flags() {
    QVERIFY(!R::_evaluate_require_fn(state_, QStringLiteral("hasDezhengMandate()")));
    // The fixture holds two of the five pieces. These three complete the set, which turns the
    // mandate on and its negation off.
    state_.items << QStringLiteral("dezheng_robe_3") << QStringLiteral("dezheng_mirror_4")
                 << QStringLiteral("dezheng_whip_5");
    QVERIFY(R::_evaluate_require_fn(state_, QStringLiteral("hasDezhengMandate()")));
    QVERIFY(!R::_evaluate_require_fn(state_, QStringLiteral("!hasDezhengMandate()")));
    state_.historical_chains = {};
    QVERIFY(!R::_evaluate_require_fn(state_, QStringLiteral("G.historicalChains")));
  }

  // The merit hook counts its calls, which makes skipped operands visible. It returns 0, so
  // "merit() >= 0" is true whenever it is reached.
  void evaluator_stops_at_the_first_answer() {
    int merit_reads = 0;
    RequirementHooks::governance_merit() = [&merit_reads](const GameState&) {
      ++merit_reads;
      return qint64(0);
    };
    QVERIFY(R::_evaluate_require_fn(state_, QStringLiteral("hasItem('a') || merit() >= 0")));
    QVERIFY(!R::_evaluate_require_fn(state_, QStringLiteral("hasItem('zz') && merit() >= 0")));
    QCOMPARE(merit_reads, 0);
    // The counterpart to the checks above: the left side fails, so the right side must be read,
    // and exactly once. Without this, a hook that is never called would also pass.
    QVERIFY(R::_evaluate_require_fn(state_, QStringLiteral("hasItem('zz') || merit() >= 0")));
    QCOMPARE(merit_reads, 1);
  }

  // The only true condition sits in the innermost group, and each level around it adds a false
  // "hasItem('zz')". The text is therefore true only if evaluation reaches the bottom, so ten
  // levels must fit under the cap and 2000 must not.
  void evaluator_caps_the_nesting() {
    auto nested = [](int levels) {
      QString text = QStringLiteral("hasItem('a')");
      for (int i = 0; i < levels; ++i) text = QStringLiteral("hasItem('zz') || (%1)").arg(text);
      return text;
    };
    QVERIFY(R::_evaluate_require_fn(state_, nested(10)));
    // Far past any written requirement: false, and no deep recursion.
    QVERIFY(!R::_evaluate_require_fn(state_, nested(2000)));
    // The hint builder walks the same nested text and has to stop as well. Without a cap it could
    // collect one hint per level.
    QVERIFY(R::_build_require_fn_hints(nested(2000)).size() <= 1);
  }

  // --- dice analysis --------------------------------------------------------

  void dice_eligibility_data() {
    // A choice takes one of three routes: a requirement map, the evaluator, or a flat list of
    // pieces joined by a single kind of operator. The evaluator route leaves the target absent,
    // while the other two always set one, if only to 0.
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<bool>("eligible");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("target");  // kAbsent: not given
    QTest::addColumn<QString>("key");  // empty: not given; the label goes with it
    QTest::addColumn<QString>("label");
    // These four lists run in parallel, one entry per numeric piece, and are filled only for an
    // "&&" list with at least two such pieces. Met pieces stay in with a gap of 0.
    QTest::addColumn<QList<int>>("multi_gaps");
    QTest::addColumn<QStringList>("multi_labels");
    QTest::addColumn<QList<int>>("multi_targets");
    QTest::addColumn<QStringList>("multi_keys");
    const QList<int> none;
    const QStringList no_texts;

    QTest::newRow("no requirement") << QByteArray("{}") << true << false << 0 << 0 << "" << "" << none << no_texts
                                    << none << no_texts;
    // Empty text in a choice means no requirement and unlocks it, although the evaluator itself
    // answers false for an empty expression. The choice has to be checked for that before
    // evaluation.
    QTest::newRow("empty requireFn") << QByteArray(R"j({"requireFn": ""})j") << true << false << 0 << 0 << ""
                                     << "" << none << no_texts << none << no_texts;
    // Requirement maps.
    QTest::newRow("map met") << QByteArray(R"j({"require": {"stat": "wulue", "value": 30}})j") << true << false << 0
                             << 30 << "wulue" << "武略" << none << no_texts << none << no_texts;
    // The gap is the required value minus the held one: 42 - 30 = 12.
    QTest::newRow("map short") << QByteArray(R"j({"require": {"stat": "wulue", "value": 42}})j") << false << true
                               << 12 << 42 << "wulue" << "武略" << none << no_texts << none << no_texts;
    QTest::newRow("map min on an attitude") << QByteArray(R"j({"require": {"stat": "minwang", "min": 25}})j")
                                            << false << true << 5 << 25 << "minwang" << "民望" << none << no_texts
                                            << none << no_texts;
    QTest::newRow("map value cut") << QByteArray(R"j({"require": {"stat": "wentao", "value": 70.9}})j") << true
                                   << false << 0 << 70 << "wentao" << "文韬" << none << no_texts << none
                                   << no_texts;
    QTest::newRow("alternative key, city") << QByteArray(R"j({"requirement": {"stat": "yinliang", "value": 600}})j")
                                           << false << true << 100 << 600 << "yinliang" << "库银" << none
                                           << no_texts << none << no_texts;
    QTest::newRow("map private silver") << QByteArray(R"j({"require": {"stat": "private_silver", "value": 100}})j")
                                        << false << true << 20 << 100 << "private_silver" << "私银" << none
                                        << no_texts << none << no_texts;
    QTest::newRow("map beats expression")
        << QByteArray(R"j({"require": {"stat": "wulue", "value": 10}, "requireFn": "hasItem('zz')"})j") << true
        << false << 0 << 10 << "wulue" << "武略" << none << no_texts << none << no_texts;
    // Once "require" is present, even empty, "requirement" is not consulted; it would have given a
    // wulue gap of 69. The expression decides instead: 99 - 70 = 29.
    QTest::newRow("empty require hides requirement")
        << QByteArray(R"j({"require": {}, "requirement": {"stat": "wulue", "value": 99}, "requireFn": "G.stats.wentao >= 99"})j")
        << false << true << 29 << 99 << "" << "" << none << no_texts << none << no_texts;
    // The evaluator path: never dice.
    QTest::newRow("item word") << QByteArray(R"j({"requireFn": "hasItem('a')"})j") << true << false << 0 << kAbsent
                               << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("less-than") << QByteArray(R"j({"requireFn": "G.stats.wentao < 50"})j") << false << false << 0
                               << kAbsent << "" << "" << none << no_texts << none << no_texts;
    // wentao is 29 short here too, but the word "stat(" sends the text to the evaluator, which
    // gives only yes or no. Written as G.stats.wentao, the same condition would allow dice.
    QTest::newRow("stat() word") << QByteArray(R"j({"requireFn": "stat('wentao') >= 99"})j") << false << false << 0
                                 << kAbsent << "" << "" << none << no_texts << none << no_texts;
    // Mixed joiners cannot be treated as a flat list, so the evaluator decides: (false && true) ||
    // false is false, and no dice are offered.
    QTest::newRow("both joiners")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 99 && G.stats.wulue >= 1 || G.stats.tizhi >= 99"})j")
        << false << false << 0 << kAbsent << "" << "" << none << no_texts << none << no_texts;
    // Flat lists.
    QTest::newRow("&& shortfalls")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 60 && G.stats.wulue >= 40"})j") << false << true << 10
        << 40 << "" << "" << QList<int>{0, 10} << QStringList{"文韬", "武略"} << QList<int>{60, 40}
        << QStringList{"wentao", "wulue"};
    // In an "&&" list the piece furthest from its goal sets both gap and target. Here minwang
    // lacks 30 - 20 = 10 and liangshi 250 - 200 = 50, so the result is 50 with target 250.
    QTest::newRow("&& largest shortfall")
        << QByteArray(R"j({"requireFn": "G.attitudes.minwang >= 30 && G.city.liangshi >= 250"})j") << false << true
        << 50 << 250 << "" << "" << QList<int>{10, 50} << QStringList{"民望", "粮食"} << QList<int>{30, 250}
        << QStringList{"minwang", "liangshi"};
    QTest::newRow("merit and silver")
        << QByteArray(R"j({"requireFn": "merit() >= 200 && G.private_silver >= 100"})j") << false << true << 50
        << 200 << "" << "" << QList<int>{50, 20} << QStringList{"政绩", "私银"} << QList<int>{200, 100}
        << QStringList{"merit", "private_silver"};
    // Gap and target may come from different pieces. The shortfalls are 75 - 70 = 5 and 80 - 30 =
    // 50, so the gap is 5, yet the target is 80 and not 75.
    QTest::newRow("|| smallest shortfall, largest target")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 75 || G.stats.wulue >= 80"})j") << false << true << 5
        << 80 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("|| one met") << QByteArray(R"j({"requireFn": "G.stats.wentao >= 60 || G.stats.wulue >= 80"})j")
                                << true << false << 0 << 80 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("&& failed tag: no dice")
        << QByteArray(R"j({"requireFn": "G.tags.includes(\u0022missing\u0022) && G.stats.wentao >= 99"})j") << false << false
        << 0 << 99 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("|| held tag") << QByteArray(R"j({"requireFn": "G.tags.includes(\u0022t\u0022) || G.stats.wentao >= 99"})j")
                                 << true << false << 0 << 99 << "" << "" << none << no_texts << none << no_texts;
    // Under "||" the missing tag is no obstacle, since the numeric piece alone could satisfy the
    // choice: 78 - 70 = 8.
    QTest::newRow("|| missing tag: dice")
        << QByteArray(R"j({"requireFn": "G.tags.includes(\u0022missing\u0022) || G.stats.wentao >= 78"})j") << false << true
        << 8 << 78 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("single-quoted tag never held") << QByteArray(R"j({"requireFn": "G.tags.includes('t')"})j") << false
                                                  << false << 0 << 0 << "" << "" << none << no_texts << none
                                                  << no_texts;
    // When every numeric piece of an "&&" list is met, no shortfall sets the target, so it stays 0
    // and not 10. A met "||" list does report its largest target, as in "|| one met".
    QTest::newRow("negated tag") << QByteArray(R"j({"requireFn": "!G.tags.includes(\u0022missing\u0022) && G.stats.wentao >= 10"})j")
                                 << true << false << 0 << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("status ==") << QByteArray(R"j({"requireFn": "G.keju_status == 'juren'"})j") << true << false << 0
                               << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("status other") << QByteArray(R"j({"requireFn": "G.keju_status == 'jinshi'"})j") << false << false
                                  << 0 << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("status === never matches") << QByteArray(R"j({"requireFn": "G.keju_status === 'juren'"})j")
                                              << false << false << 0 << 0 << "" << "" << none << no_texts << none
                                              << no_texts;
    QTest::newRow("status without == fails") << QByteArray(R"j({"requireFn": "G.keju_status != 'jinshi'"})j")
                                             << false << false << 0 << 0 << "" << "" << none << no_texts << none
                                             << no_texts;
    QTest::newRow("> passes at equality") << QByteArray(R"j({"requireFn": "G.stats.wentao > 70"})j") << true << false
                                          << 0 << 0 << "" << "" << none << no_texts << none << no_texts;
    // An ignored piece neither locks the choice nor counts as numeric. wentao is 70 and not 50,
    // yet the choice is open.
    QTest::newRow("=== ignored") << QByteArray(R"j({"requireFn": "G.stats.wentao === 50"})j") << true << false << 0
                                 << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("== ignored") << QByteArray(R"j({"requireFn": "G.stats.wentao == 50"})j") << true << false << 0
                                << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("unknown ignored") << QByteArray(R"j({"requireFn": "foo && G.stats.wentao >= 10"})j") << true
                                     << false << 0 << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("short left side ignored") << QByteArray(R"j({"requireFn": "G.stats >= 5"})j") << true << false
                                             << 0 << 0 << "" << "" << none << no_texts << none << no_texts;
    QTest::newRow("parentheses do not group")
        << QByteArray(R"j({"requireFn": "(G.stats.wentao >= 99 && G.stats.wulue >= 1)"})j") << false << true << 29
        << 99 << "" << "" << QList<int>{29, 0} << QStringList{"文韬", "武略"} << QList<int>{99, 1}
        << QStringList{"wentao", "wulue"};
    // The "===" piece is ignored, which leaves one numeric piece, and the multi lists need two.
    // The single shortfall, 80 - 70 = 10, is still reported.
    QTest::newRow("one numeric piece: no multi lists")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 80 && G.stats.wulue === 5"})j") << false << true << 10
        << 80 << "" << "" << none << no_texts << none << no_texts;
    // Everything after the first ">=" goes to the number reader, which joins the digits of "7 > 5"
    // to 75. The gap is then 75 - 70 = 5.
    QTest::newRow("target read past a second separator")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 7 > 5"})j") << false << true << 5 << 75 << "" << ""
        << none << no_texts << none << no_texts;
    // Target and gap are each limited to the int range, so the gap equals the target here instead
    // of lying 70 below it.
    QTest::newRow("huge target saturates")
        << QByteArray(R"j({"requireFn": "G.stats.wentao >= 99999999999999999999"})j") << false << true
        << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << "" << "" << none << no_texts
        << none << no_texts;
  }
  void dice_eligibility() {
    QFETCH(QByteArray, choice);
    QFETCH(bool, unlocked);
    QFETCH(bool, eligible);
    QFETCH(int, gap);
    QFETCH(int, target);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QList<int>, multi_gaps);
    QFETCH(QStringList, multi_labels);
    QFETCH(QList<int>, multi_targets);
    QFETCH(QStringList, multi_keys);
    const DiceCheck check = R::_parse_dice_eligibility(state_, json_map(choice));
    QCOMPARE(check.unlocked, unlocked);
    QCOMPARE(check.dice.eligible, eligible);
    QCOMPARE(check.dice.gap, gap);
    // Presence is compared before the value is read. QCOMPARE leaves the test on a mismatch, so
    // the dereference below is reached only when the target exists.
    QCOMPARE(check.dice.target.has_value(), target != kAbsent);
    if (target != kAbsent) QCOMPARE(*check.dice.target, target);
    QCOMPARE(check.dice.key.has_value(), !key.isEmpty());
    QCOMPARE(check.dice.label.has_value(), !key.isEmpty());
    if (!key.isEmpty()) {
      QCOMPARE(*check.dice.key, key);
      QCOMPARE(*check.dice.label, label);
    }
    QCOMPARE(check.dice.multi_gaps, multi_gaps);
    QCOMPARE(check.dice.multi_labels, multi_labels);
    QCOMPARE(check.dice.multi_targets, multi_targets);
    QCOMPARE(check.dice.multi_keys, multi_keys);
  }

  // The same text, read by the flat list and by the evaluator.
  void flat_list_and_evaluator_differ_data() {
    // The two readers are meant to disagree on these texts, so neither can replace the other
    // without changing which choices are open. In five rows the flat list is the more lenient one.
    QTest::addColumn<QString>("expr");
    QTest::addColumn<bool>("flat_unlocked");
    QTest::addColumn<bool>("evaluated");
    QTest::newRow("status ==") << "G.keju_status == 'juren'" << true << false;
    QTest::newRow("> at equality") << "G.stats.wentao > 70" << true << false;
    QTest::newRow("=== ignored") << "G.stats.wentao === 50" << true << false;
    QTest::newRow("== ignored") << "G.stats.wentao == 50" << true << false;
    // The one row where the flat list is stricter: it does not recognise a tag in single quotes,
    // while the evaluator finds the held tag.
    QTest::newRow("single-quoted tag") << "G.tags.includes('t')" << false << true;
    QTest::newRow("unknown form") << "foo" << true << false;
  }
  void flat_list_and_evaluator_differ() {
    QFETCH(QString, expr);
    QFETCH(bool, flat_unlocked);
    QFETCH(bool, evaluated);
    QCborMap choice;
    choice[QStringLiteral("requireFn")] = expr;
    QCOMPARE(R::_parse_dice_eligibility(state_, choice).unlocked, flat_unlocked);
    QCOMPARE(R::_evaluate_require_fn(state_, expr), evaluated);
  }

  void boolean_state_words_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<bool>("expected");
    // Finding one of these words anywhere is enough to choose the evaluator. "G.tags.filter(x)" is
    // not a complete form and still counts.
    for (const char* word : {"hasItem('a')", "G.items.includes('a')", "G.historicalChains", "G.tags.filter(x)",
                             "G.lastBranchChoice", "stat('a')", "att('a')", "guozuo()", "hasDezhengMandate()"})
      QTest::newRow(word) << QString::fromLatin1(word) << true;
    QTest::newRow("numeric only") << "G.stats.wentao >= 1 && merit() >= 2" << false;
    // Tag membership is not among the words, so such texts stay on the flat list, where they can
    // be combined with dice.
    QTest::newRow("tags.includes") << "G.tags.includes('t')" << false;
  }
  void boolean_state_words() {
    QFETCH(QString, expr);
    QFETCH(bool, expected);
    QCOMPARE(R::_require_fn_uses_boolean_state(expr), expected);
  }

  // --- threshold table and lookups -------------------------------------------

  void dice_threshold_data() {
    // The rows sit on both sides of each band edge: up to 0, 1 to 5, 6 to 15, 16 to 25, 26 to 35,
    // and 36 upwards. From level 1 on, the required minimum is the level plus one and the number
    // of filled dots equals the level.
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("min");
    QTest::addColumn<QString>("dots");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("level");
    QTest::newRow("negative") << -7 << -99 << "" << "已达标" << 0;
    QTest::newRow("0") << 0 << -99 << "" << "已达标" << 0;
    QTest::newRow("1") << 1 << 2 << "●○○○○" << "几无悬念" << 1;
    QTest::newRow("5") << 5 << 2 << "●○○○○" << "几无悬念" << 1;
    QTest::newRow("6") << 6 << 3 << "●●○○○" << "尚有把握" << 2;
    QTest::newRow("15") << 15 << 3 << "●●○○○" << "尚有把握" << 2;
    QTest::newRow("16") << 16 << 4 << "●●●○○" << "胜负难料" << 3;
    QTest::newRow("25") << 25 << 4 << "●●●○○" << "胜负难料" << 3;
    QTest::newRow("26") << 26 << 5 << "●●●●○" << "九死一生" << 4;
    QTest::newRow("35") << 35 << 5 << "●●●●○" << "九死一生" << 4;
    QTest::newRow("36") << 36 << 6 << "●●●●●" << "天命难违" << 5;
    // A saturated gap, as in the "huge target saturates" row, must still land in the last band.
    QTest::newRow("huge") << std::numeric_limits<int>::max() << 6 << "●●●●●" << "天命难违" << 5;
  }
  void dice_threshold() {
    QFETCH(int, gap);
    QFETCH(int, min);
    QFETCH(QString, dots);
    QFETCH(QString, label);
    QFETCH(int, level);
    const DiceThreshold t = R::_calc_dice_threshold(gap);
    QCOMPARE(t.min, min);
    QCOMPARE(t.dots, dots);
    QCOMPARE(t.label, label);
    QCOMPARE(t.level, level);
  }

  // Some keys exist in several groups to fix the order of lookup: attitudes and city values come
  // before stats. An unknown key gives 0 and serves as its own label.
  void value_and_label_lookups_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("private silver") << "private_silver" << qint64(80) << "私银";
    QTest::newRow("attitude") << "minwang" << qint64(20) << "民望";
    QTest::newRow("city resource") << "yinliang" << qint64(500) << "库银";
    QTest::newRow("city statistic") << "nongsang" << qint64(3) << "农桑";
    QTest::newRow("stat") << "wentao" << qint64(70) << "文韬";
    QTest::newRow("attitude before stat") << "shared" << qint64(1) << "shared";
    QTest::newRow("city before stat") << "dup" << qint64(3) << "dup";
    // Labels use a different order from values: here the stat's name wins over the attitude's.
    QTest::newRow("stat label before attitude label") << "both" << qint64(0) << "从属性";
    QTest::newRow("missing") << "nothing" << qint64(0) << "nothing";
  }
  void value_and_label_lookups() {
    QFETCH(QString, key);
    QFETCH(qint64, value);
    QFETCH(QString, label);
    QCOMPARE(R::_get_stat_or_resource_value(state_, key), value);
    QCOMPARE(R::_get_stat_label(key), label);
  }

  // Both hooks are replaced so that the source of the answer can be told apart. story_event is
  // captured by reference, so assigning to it changes what the installed hook returns.
  void act_ending_event_turns_dice_off() {
    QList<int> asked;
    QCborMap story_event;
    RequirementHooks::current_event() = [&story_event](GameState&) { return story_event; };
    RequirementHooks::month_card_event() = [&asked](GameState&, int index) {
      asked << index;
      return json_map(R"j({"id": "card", "isActEnding": true})j");
    };
    QVERIFY(!R::_current_event_disables_choice_dice(state_, 2));
    story_event = json_map(R"j({"id": "e", "isActEnding": true})j");
    QVERIFY(R::_current_event_disables_choice_dice(state_, 2));
    // Outside governance mode the month card must not be asked at all, even though a card index is
    // passed in.
    QVERIFY(asked.isEmpty());

    // Governance: the active month card's event decides.
    state_.char_id = QStringLiteral("hanmen");
    QVERIFY(state_.is_governance_mode());
    // With the story event emptied, only the card can supply the ending flag. The check after it
    // confirms that the given index, 3, reached the hook unchanged.
    story_event = {};
    QVERIFY(R::_current_event_disables_choice_dice(state_, 3));
    QCOMPARE(asked, QList<int>{3});
  }

  // Uses the default hook that init() restored, so the event comes from the loaded bundle.
  // current_event is a position in its event list: 0 is the ending event, 1 is not.
  void act_ending_reads_the_run_event() {
    QVERIFY(test_support::load_bundle_json(R"j({"events": [{"id": "e0", "isActEnding": true}, {"id": "e1"}]})j"));
    GameState s;
    s.current_event = 0;
    QVERIFY(R::_current_event_disables_choice_dice(s, -1));
    s.current_event = 1;
    QVERIFY(!R::_current_event_disables_choice_dice(s, -1));
  }

  void merit_is_the_run_merit() {
    QCborMap choice;
    choice[QStringLiteral("requireFn")] = QStringLiteral("merit() >= 350");
    // The run's merit is 150, so 350 - 150 = 200 is missing.
    QCOMPARE(R::_parse_dice_eligibility(state_, choice).dice.gap, 200);
    // The start value is 3. Merit is worked out from the city's current values, so this change
    // lifts it from 150 to 350, which meets the requirement exactly.
    state_.city[QStringLiteral("nongsang")] = 5;  // two levels above its start: +200
    QVERIFY(R::_parse_dice_eligibility(state_, choice).unlocked);
  }
};

// Runs the tests without a GUI application, so no display is needed. The include after it brings
// in the generated meta-object code, which a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(TestRequirements)
#include "test_requirements.moc"
