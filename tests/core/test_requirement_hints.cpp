// The hint line of a choice card: hidden and satisfied hints, the phrases of
// single conditions and the merging of numeric demands. Texts compared whole.

#include <QTest>

#include "core/requirements/requirement_rules.h"
#include "requirement_fixture.h"

using requirement_fixture::json_map;
using R = RequirementRules;

// Compares the finished hint texts of RequirementRules with literal strings, from whole choices
// down to the small helpers that build them. A choice is parsed from JSON, its requirement map is
// derived with _choice_requirement_map, and both go to the builder for hidden or for satisfied
// hints. The builders turn conditions, costs and origins into parts, merge numeric demands on the
// same name and join the parts with "；". Names come from the loaded bundle and from fixed tables,
// so a change of wording or spacing in either fails rows here.
class TestRequirementHints : public QObject {
  Q_OBJECT

  GameState state_;

 private Q_SLOTS:
  // Qt Test calls init before each test function and again before each data row, so no row sees
  // state left by another. The reset comes before fill_run so that the filled run is what the
  // tests read.
  void init() {
    QVERIFY(test_support::load_bundle_json(requirement_fixture::kBundle));
    state_.reset();
    requirement_fixture::fill_run(state_);
  }

  void hidden_hint_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QString>("expected");
    // Without "hidden" the result is empty, even though the requireFn here would have a phrase.
    QTest::newRow("not hidden") << QByteArray(R"j({"requireFn": "hasItem('a')"})j") << "";
    // The fallback text for a hidden choice without any part to show. "no phrase at all" below
    // reaches it too, with conditions that exist but have no wording.
    QTest::newRow("nothing to show") << QByteArray(R"j({"hidden": true})j") << "隐线已启";
    // A label of its own is trimmed and replaces the generated text: the item from requireFn is
    // not mentioned.
    QTest::newRow("own label") << QByteArray(R"j({"hidden": true, "requireLabel": " 密信已得 ", "requireFn": "hasItem('a')"})j")
                               << "密信已得";
    // This one label text counts as no label, so the hint is built from requireFn after all.
    QTest::newRow("placeholder label is no label")
        << QByteArray(R"j({"hidden": true, "requireLabel": "条件已达", "requireFn": "hasItem('a')"})j") << "需要持有「玉佩」";
    QTest::newRow("origins") << QByteArray(R"j({"hidden": true, "requireChar": ["hanmen", "neiting"]})j")
                             << "需要出身：寒门；需要出身：游民";
    // An origin id without a name is shown as it stands rather than dropped.
    QTest::newRow("unknown origin") << QByteArray(R"j({"hidden": true, "requireChar": ["nomad"]})j") << "需要出身：nomad";
    // Whoever has 50 also has 30, so the two demands collapse into the larger one.
    QTest::newRow("same stat merged") << QByteArray(R"j({"hidden": true, "requireFn": "G.stats.wentao >= 30 && G.stats.wentao >= 50"})j")
                                      << "需要 文韬 ≥ 50";
    // Conditions joined by || form one part with " 或 " inside. Splitting them at "；" would read as
    // if both were needed.
    QTest::newRow("alternatives one part") << QByteArray(R"j({"hidden": true, "requireFn": "hasItem('a') || G.stats.wentao >= 30"})j")
                                           << "需要持有「玉佩」 或 需要 文韬 ≥ 30";
    // Inside an alternative the && group is joined with "、", which keeps it apart from the "；"
    // between independent parts. Item b is shown by its id.
    QTest::newRow("group inside alternative")
        << QByteArray(R"j({"hidden": true, "requireFn": "(hasItem('a') && hasItem('b')) || merit() >= 30"})j")
        << "需要持有「玉佩」、需要持有「b」 或 需要 政绩 ≥ 30";
    // Parts come from the map, then the expression, then the origins. The 40 from the map and the
    // 60 from the expression merge, and the 60 takes the earlier place, ahead of the item.
    QTest::newRow("map, expression, origin")
        << QByteArray(R"j({"hidden": true, "require": {"stat": "wentao", "value": 40}, "requireFn": "G.stats.wentao >= 60 && hasItem('a')", "requireChar": ["hanmen"]})j")
        << "需要 文韬 ≥ 60；需要持有「玉佩」；需要出身：寒门";
    QTest::newRow("treasury map") << QByteArray(R"j({"hidden": true, "require": {"stat": "yinliang", "value": 300}})j")
                                  << "需消耗库银300";
    // A single part skips the rebuilding done by the redundancy filter, so there is no space
    // around the tag. The next row has two parts and gets the spaces.
    QTest::newRow("single part as built") << QByteArray(R"j({"hidden": true, "requireFn": "G.tags.filter(x=>x==='t').length>=2"})j")
                                          << "需要「t」≥ 2次";
    QTest::newRow("several parts respaced")
        << QByteArray(R"j({"hidden": true, "requireFn": "hasItem('a') && G.tags.filter(x=>x==='t').length>=2"})j")
        << "需要持有「玉佩」；需要 「t」 ≥ 2次";
    // Nested brackets that hold only && are flattened into three separate parts, which can then be
    // merged like others.
    QTest::newRow("nested && group") << QByteArray(R"j({"hidden": true, "requireFn": "(hasItem('a') && (G.stats.wulue >= 20 && stat('lizheng') >= 40))"})j")
                                     << "需要持有「玉佩」；需要 武略 ≥ 20；需要 理政 ≥ 40";
    QTest::newRow("no phrase at all") << QByteArray(R"j({"hidden": true, "requireFn": "guozuo() >= 2 && hasDezhengMandate()"})j")
                                      << "隐线已启";
  }
  void hidden_hint() {
    QFETCH(QByteArray, choice);
    QFETCH(QString, expected);
    const QCborMap ch = json_map(choice);
    // The requirement map is derived from the choice and passed in beside it; the builder needs
    // both, because labels, origins and requireFn are read from the choice.
    QCOMPARE(R::_build_hidden_hint(ch, R::_choice_requirement_map(ch)), expected);
  }

  // An empty expected text means that the condition has no phrase. The caller then leaves it out,
  // and only when nothing remains does the fallback of the hidden hint appear.
  void condition_hint_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("item") << "hasItem('a')" << "需要持有「玉佩」";
    QTest::newRow("item by includes") << "G.items.includes(\"a\")" << "需要持有「玉佩」";
    // The item has no display name, so its id is shown.
    QTest::newRow("item without name") << "hasItem('noname')" << "需要持有「noname」";
    QTest::newRow("item negated") << "!hasItem('a')" << "需要未持有「玉佩」";
    QTest::newRow("item empty") << "hasItem('')" << "";
    QTest::newRow("tag") << "G.tags.includes('t')" << "需要「t」";
    QTest::newRow("tag negated") << "!G.tags.includes('t')" << "需要未有「t」";
    QTest::newRow("status") << "G.keju_status == 'juren'" << "需要科举状态：juren";
    QTest::newRow("status ===") << "G.keju_status === 'juren'" << "需要科举状态：= juren";
    QTest::newRow("status without ==") << "G.keju_status != 'juren'" << "";
    QTest::newRow("route") << "G.lastBranchChoice === 'x'" << "需要路线：x";
    QTest::newRow("route !==") << "G.lastBranchChoice !== 'x'" << "需要路线：x";
    // The chain id becomes its display name. A condition on the outcome, as in the next row, adds
    // the outcome's name from a second table.
    QTest::newRow("chain done") << "G.historicalChains.ganshu" << "需要完成「甘薯试种」线索";
    QTest::newRow("chain outcome") << "G.historicalChains.ganshu.outcome === 'saved_seed'" << "需要「甘薯试种」为 保留种薯";
    // Both tables fall back to the id, so an unlisted chain and outcome still give a readable
    // hint.
    QTest::newRow("chain unlisted") << "G.historicalChains.newchain.outcome === 'odd'" << "需要「newchain」为 odd";
    QTest::newRow("chain without comparison") << "G.historicalChains.gaowanli.chapter" << "需要「高万里海防」线索";
    QTest::newRow("bare chains") << "G.historicalChains" << "";
    QTest::newRow("tag count") << "G.tags.filter(x=>x==='t').length>=2" << "需要「t」≥ 2次";
    QTest::newRow("tag count any comparison") << "G.tags.filter(x=>x=='t').length<=3" << "需要「t」≥ 3次";
    // At least 0 times holds for everyone, so no hint is given.
    QTest::newRow("tag count of 0") << "G.tags.filter(x=>x==='t').length>=0" << "";
    QTest::newRow("stat") << "G.stats.wentao >= 30" << "需要 文韬 ≥ 30";
    QTest::newRow("stat strict") << "G.stats.wentao > 30" << "需要 文韬 > 30";
    QTest::newRow("stat ===") << "G.stats.wentao === 50" << "需要 文韬 = 50";
    QTest::newRow("attitude <=") << "G.attitudes.minwang <= 10" << "需要 民望 ≤ 10";
    QTest::newRow("negated stat rendered plain") << "!G.stats.wentao >= 30" << "需要 文韬 ≥ 30";
    // A floor on the treasury is worded as silver to be spent. The ceiling in the next row keeps
    // the general wording, and private silver gets the general wording even for a floor.
    QTest::newRow("treasury") << "G.city.yinliang >= 50" << "需消耗库银50";
    QTest::newRow("treasury ceiling") << "G.city.yinliang <= 50" << "需要 库银 ≤ 50";
    QTest::newRow("private silver") << "G.private_silver >= 50" << "需要 私银 ≥ 50";
    QTest::newRow("stat()") << "stat('wulue') >= 20" << "需要 武略 ≥ 20";
    QTest::newRow("att()") << "att(\"minwang\") >= 20" << "需要 民望 ≥ 20";
    QTest::newRow("merit") << "merit() >= 300" << "需要 政绩 ≥ 300";
    QTest::newRow("negative value") << "G.stats.wentao >= -5" << "需要 文韬 ≥ -5";
    // A closing bracket left over from splitting a group is removed before the number is read, so
    // "30)" still gives 30.
    QTest::newRow("closer removed") << "G.stats.wentao >= 30)" << "需要 文韬 ≥ 30";
    // A threshold with a fraction gives no phrase. It is not cut to 5, unlike an effect cost,
    // where -20.7 is shown as 20.
    QTest::newRow("not a whole number") << "G.stats.wentao >= 5.5" << "";
    QTest::newRow("inequality has no phrase") << "G.stats.wentao !== 5" << "";
    QTest::newRow("guozuo") << "guozuo() >= 2" << "";
    QTest::newRow("item count") << "['a'].filter(x=>G.items.includes(x)).length>=1" << "";
    QTest::newRow("mandate") << "hasDezhengMandate()" << "";
  }
  void condition_hint() {
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    QCOMPARE(R::_format_require_fn_condition_hint(condition), expected);
  }

  void satisfied_hint_data() {
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QByteArray("{}") << "";
    // A negative effect is a price: losing 20 means the player must have at least 20, so the sign
    // is dropped in the hint.
    QTest::newRow("stat cost") << QByteArray(R"j({"effects": {"wentao": -20}})j") << "需要 文韬 ≥ 20";
    // The limit lies between 10 and 11: a cost of 10 stays silent, and 11 would be shown.
    QTest::newRow("cost of 10 hidden") << QByteArray(R"j({"effects": {"wentao": -10}})j") << "";
    QTest::newRow("cost cut") << QByteArray(R"j({"effects": {"wentao": -20.7}})j") << "需要 文韬 ≥ 20";
    QTest::newRow("gain") << QByteArray(R"j({"effects": {"wentao": 20}})j") << "";
    QTest::newRow("treasury cost") << QByteArray(R"j({"effects": {"yinliang": -30}})j") << "需消耗库银30";
    QTest::newRow("grain cost") << QByteArray(R"j({"effects": {"liangshi": -40}})j") << "需要 粮食 ≥ 40";
    QTest::newRow("private silver cost") << QByteArray(R"j({"effects": {"private_silver": -15}})j") << "需要 私银 ≥ 15";
    // These five stay silent although each amount is far above the limit of 10, so the key decides
    // here and not the size.
    QTest::newRow("never shown costs")
        << QByteArray(R"j({"effects": {"liumin": -50, "renkou_val": -100, "zhengji": -40, "nongsang": -20, "minwang": -30}})j") << "";
    // A stat listed in skipLimitFor may be spent without having enough of it, so no demand is
    // shown.
    QTest::newRow("exempt cost") << QByteArray(R"j({"effects": {"wentao": -20}, "skipLimitFor": ["wentao"]})j") << "";
    // Follows the order of the keys in the JSON, neither alphabetical nor by amount. This relies
    // on the parsed map keeping its key order.
    QTest::newRow("costs in order")
        << QByteArray(R"j({"effects": {"yinliang": -30, "wulue": -15, "wentao": -25}})j") << "需消耗库银30；需要 武略 ≥ 15；需要 文韬 ≥ 25";
    // With both fields present, min wins over value: 3 is shown, not 5. A demand this small
    // appears, so the limit of 10 applies to costs and not to city requirements.
    QTest::newRow("city requirement takes min")
        << QByteArray(R"j({"requireCity": {"stat": "nongsang", "min": 3, "value": 5}})j") << "需要 农桑 ≥ 3";
    // The label replaces only the name of the stat; operator and number are still generated.
    QTest::newRow("city requirement label")
        << QByteArray(R"j({"requireCity": {"stat": "wenjiao", "value": 4}, "requireCityLabel": "县学"})j") << "需要 县学 ≥ 4";
    QTest::newRow("city requirement treasury") << QByteArray(R"j({"requireCity": {"stat": "yinliang", "value": 200}})j")
                                               << "需消耗库银200";
    // The part from the require map stays out of the merging, so 20 and 40 on the same stat both
    // remain. In the next row a cost of 40 and a city demand of 60 do merge, and 60 is left.
    QTest::newRow("map exempt from merging")
        << QByteArray(R"j({"effects": {"wentao": -20}, "require": {"stat": "wentao", "value": 40}})j")
        << "需要 文韬 ≥ 20；需要 文韬 ≥ 40";
    QTest::newRow("cost merged with city requirement")
        << QByteArray(R"j({"effects": {"liangshi": -40}, "requireCity": {"stat": "liangshi", "min": 60}})j") << "需要 粮食 ≥ 60";
    QTest::newRow("label") << QByteArray(R"j({"requireLabel": "需有门路"})j") << "需有门路";
    QTest::newRow("placeholder label") << QByteArray(R"j({"requireLabel": "条件已达"})j") << "";
    // Unlike the hidden hint, this builder does not put the requireFn into words.
    QTest::newRow("expression not rendered") << QByteArray(R"j({"requireFn": "G.stats.wentao >= 60"})j") << "";
  }
  void satisfied_hint() {
    QFETCH(QByteArray, choice);
    QFETCH(QString, expected);
    const QCborMap ch = json_map(choice);
    QCOMPARE(R::_build_satisfied_hints(state_, ch, R::_choice_requirement_map(ch)), expected);
  }

  // Parts are merged only when name, operator and unit agree. The survivor stands where the first
  // of its group stood, and with two or more parts the numeric ones are rewritten with uniform
  // spacing.
  void redundancy_filter_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one part untouched") << QStringList{"需要「t」≥ 2次"} << QStringList{"需要「t」≥ 2次"};
    QTest::newRow("respaced") << QStringList{"需要「t」≥ 2次", "x"} << QStringList{"需要 「t」 ≥ 2次", "x"};
    // ">=" and "≥" count as the same operator. Of 5, 9 and 7 the strictest floor, 9, remains.
    QTest::newRow("floor keeps the largest") << QStringList{"需要 a >= 5", "需要 a ≥ 9", "需要 a ≥ 7"}
                                             << QStringList{"需要 a ≥ 9"};
    // For a ceiling the smaller number is the stricter one, so 3 replaces 5 in its place after
    // "x".
    QTest::newRow("ceiling keeps the smallest") << QStringList{"x", "需要 a ≤ 5", "需要 a <= 3"}
                                                << QStringList{"x", "需要 a ≤ 3"};
    QTest::newRow("equality keeps the first") << QStringList{"需要 b = 1", "需要 b === 2", "需要 b == 3"}
                                              << QStringList{"需要 b = 1"};
    // The two strict demands merge into 8 at the first position. The floor of 3 stays although ">
    // 8" already implies it, because the operators differ.
    QTest::newRow("strict apart from floor") << QStringList{"需要 a > 5", "需要 a ≥ 3", "需要 a > 8"}
                                             << QStringList{"需要 a > 8", "需要 a ≥ 3"};
    // The suffix "次" belongs to the key, so a count of 2 times and a plain value of 3 are not
    // compared with each other.
    QTest::newRow("unit apart") << QStringList{"需要「t」≥ 2次", "需要 「t」 ≥ 3"} << QStringList{"需要 「t」 ≥ 2次", "需要 「t」 ≥ 3"};
    // The prefixed text does not match the numeric pattern, so its 5 does not absorb the 2 that
    // follows.
    QTest::newRow("marked and others stay") << QStringList{"lock_info需要 a ≥ 5", "需要 a ≥ 2", "需消耗库银30", "需要出身：寒门"}
                                            << QStringList{"lock_info需要 a ≥ 5", "需要 a ≥ 2", "需消耗库银30", "需要出身：寒门"};
    // The number has 20 digits and does not fit into qint64, so it is held at the maximum. The
    // extra "x" is needed, as a single part would come back unchanged.
    QTest::newRow("huge value saturates") << QStringList{"需要 a ≥ 99999999999999999999", "x"}
                                          << QStringList{"需要 a ≥ 9223372036854775807", "x"};
  }
  void redundancy_filter() {
    QFETCH(QStringList, parts);
    QFETCH(QStringList, expected);
    QCOMPARE(R::_filter_redundant_hints(parts), expected);
  }

  void small_readers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("expected_text");
    QTest::newRow(">= first") << "x >= 3" << qint64(3) << "3";
    QTest::newRow("closer removed") << "f(x) === 'a')" << qint64(0) << "a";
    // The two readers stop at different operators. After === comes "'t').length>=4", which is no
    // number, so the number reader goes on to >= and finds 4. The text reader keeps that piece and
    // removes quotes and the bracket, even in the middle, giving "t.length>=4".
    QTest::newRow("tag count") << "G.tags.filter(x=>x==='t').length>=4" << qint64(4) << "t.length>=4";
    // ">=" leaves "x < 7", which is not a number, so the number reader moves on to "<" and gets 7.
    // The text reader accepts the first piece.
    QTest::newRow("falls through to a later operator") << "a >= x < 7" << qint64(7) << "x < 7";
    QTest::newRow("up to a second operator") << "a === 5 === 6" << qint64(5) << "5";
    QTest::newRow("!== before ===") << "a !== 'b'" << qint64(0) << "b";
    // Without an operator the results are 0 and an empty text. A 0 therefore does not tell a
    // missing number from a written one.
    QTest::newRow("none") << "abc" << qint64(0) << "";
  }
  void small_readers() {
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QFETCH(QString, expected_text);
    QCOMPARE(R::_extract_condition_number(text), number);
    QCOMPARE(R::_extract_comparison_expected_text(text), expected_text);
  }

  void display_operator_and_threshold_value() {
    QCOMPARE(R::_format_display_operator(QStringLiteral(">=")), QStringLiteral("≥"));
    QCOMPARE(R::_format_display_operator(QStringLiteral("<=")), QStringLiteral("≤"));
    QCOMPARE(R::_format_display_operator(QStringLiteral("===")), QStringLiteral("="));
    QCOMPARE(R::_format_display_operator(QStringLiteral("==")), QStringLiteral("="));
    QCOMPARE(R::_format_display_operator(QStringLiteral(">")), QStringLiteral(">"));
    // An operator without a display form is passed through unchanged.
    QCOMPARE(R::_format_display_operator(QStringLiteral("!==")), QStringLiteral("!=="));
    QVERIFY(!R::_should_show_choice_requirement_value(10));
    QVERIFY(R::_should_show_choice_requirement_value(11));
  }

  void name_tables() {
    QCOMPARE(R::origin_name(QStringLiteral("shijia")), QStringLiteral("没落世家"));
    QCOMPARE(R::origin_name(QStringLiteral("qingwang")), QStringLiteral("诗文清望"));
    QCOMPARE(R::chain_name(QStringLiteral("tangruowang")), QStringLiteral("汤若望铸炮"));
    QCOMPARE(R::chain_outcome_name(QStringLiteral("cast")), QStringLiteral("铸成红夷大炮"));
    QCOMPARE(R::chain_outcome_name(QStringLiteral("settled")), QStringLiteral("安置为民"));
    // An id missing from the table comes back as it is, which the phrases for unlisted outcomes
    // rely on.
    QCOMPARE(R::chain_outcome_name(QStringLiteral("unknown")), QStringLiteral("unknown"));
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestRequirementHints)
#include "test_requirement_hints.moc"
