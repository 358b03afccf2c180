// The top bar's texts and number form, the city block and last month's
// notices, and what each resource tooltip lists for a fixture city.

#include <QCborArray>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "screens/game/present/city_stats_presenter.h"
#include "screens/game/present/resource_presenter.h"
#include "screens/game/present/tooltip_presenter.h"
#include "test_support.h"

using namespace present;
using Tone = TooltipTone;
using Kind = TooltipItem::Kind;

// The refugee_tiers table carries TooltipTone in its columns, and QTest passes column values
// through Qt's meta-type system. The macro specialises a Qt template, so it stands at global scope
// with the qualified name, outside the anonymous namespace below.
Q_DECLARE_METATYPE(present::TooltipTone)

namespace {

// Builds a breakdown array in the shape TooltipPresenter::breakdown reads: one map per pair with
// "label" and "value", in the order given. Labels are null-terminated UTF-16 literals, because
// fromUtf16 without a length reads up to the terminator.
QCborArray rows(std::initializer_list<std::pair<const char16_t*, int>> list) {
  QCborArray out;
  for (const auto& [label, value] : list) {
    QCborMap r;
    r[QStringLiteral("label")] = QString::fromUtf16(label);
    r[QStringLiteral("value")] = value;
    out << r;
  }
  return out;
}

// Keeps only the Row items, in display order, and skips dividers, notes and hints. Comparing the
// result with a full list therefore fails on a wrong order, a missing row and an unexpected extra
// row alike.
QStringList row_names(const TooltipContent& c) {
  QStringList out;
  for (const TooltipItem& i : c.items)
    if (i.kind == Kind::Row) out << i.name;
  return out;
}

// The governed fixture city of the first act, hanmen in office.
void govern(GameState& state) {
  // The reset comes first so that the character and city are set up on an empty run, whatever a
  // test did to the state before calling this.
  state.reset();
  QVERIFY(state.init_character(QStringLiteral("hanmen")));
  state.initialize_governance_city(1);
  state.branch.clear();
  // city_block relies on these two values: its expected month key "3-6" is this year and month.
  state.year = 3;
  state.month = 6;
}

}  // namespace

// QTest runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot it is named after. Two kinds of test sit side by side: some set up the shared GameState
// and go through build(), others hand plain figures straight to functions such as soldiers() or
// refugees(), which lets them reach values the fixture city need not have.
class TestDashboardPresenters : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Loads the game data once for the whole run. If this check fails, QTest runs none of the test
  // functions, so a missing bundle shows up as one failure here and not as many confusing ones
  // later.
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  // Runs before each test function and before each row of a table. GameState is a singleton, so
  // without this a branch split or an emptied city left by one test would leak into the next.
  void init() { GameState::instance().reset(); }

  // The rows sit on both sides of the switch at 10000. Below it in magnitude the number is printed
  // as it is, for either sign; from there on it is divided by 10000 and shown with at most one
  // decimal and 万.
  void large_number_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("420") << qint64(420) << "420";
    QTest::newRow("-420") << qint64(-420) << "-420";
    QTest::newRow("9999") << qint64(9999) << "9999";
    QTest::newRow("-9999") << qint64(-9999) << "-9999";
    QTest::newRow("10000") << qint64(10000) << "1万";
    QTest::newRow("12345") << qint64(12345) << "1.2万";
    // 99999 / 10000 = 9.9999, which rounds to 10.0; the zero decimal is then dropped, giving "10万"
    // and not "10.0万" or "9.9万".
    QTest::newRow("99999 rounds up") << qint64(99999) << "10万";
    QTest::newRow("-25000") << qint64(-25000) << "-2.5万";
    QTest::newRow("1234567") << qint64(1234567) << "123.5万";
  }
  void large_number() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(format_large_number(value), text);
  }

  // With the flag set, the bracketed tail is cut off, whether the brackets are full-width or
  // ASCII, and the blank before an ASCII bracket goes with it. Without the flag the text comes
  // back unchanged.
  void identity_text() {
    QCOMPARE(ResourcePresenter::identity_text(QStringLiteral("状元（昭澜元年）"), true), QStringLiteral("状元"));
    QCOMPARE(ResourcePresenter::identity_text(QStringLiteral("状元（昭澜元年）"), false), QStringLiteral("状元（昭澜元年）"));
    QCOMPARE(ResourcePresenter::identity_text(QStringLiteral("知县 (蓬莱)"), true), QStringLiteral("知县"));
  }

  // The bar's texts by layout, the raised floor of every key but silver, and
  // the key set past the branch split.
  void resource_bar() {
    GameState& state = GameState::instance();
    govern(state);
    // Grain and silver get the same negative stock so that the difference in their texts can only
    // come from the key: silver may show a debt, while grain is shown as 0.
    state.city[QStringLiteral("liangshi")] = -50;
    state.city[QStringLiteral("yinliang")] = -50;
    state.city[QStringLiteral("renkou_val")] = 12345;
    ResourceBarContent desk = ResourcePresenter::build(state, false);
    QVERIFY(desk.bar_visible);
    QVERIFY(desk.tooltips_enabled);
    QCOMPARE(desk.shown_keys, ResourcePresenter::KEYS());
    QCOMPARE(desk.cells.at(0).text, QStringLiteral("库银 -50"));
    QCOMPARE(desk.cells.at(1).text, QStringLiteral("官粮 0"));
    // The floor applies to the text alone. The cell's value keeps the real -50, so code that reads
    // the number still sees the deficit.
    QCOMPARE(desk.cells.at(1).value, qint64(-50));
    QCOMPARE(desk.cells.at(3).text, QStringLiteral("人口 1.2万"));
    // The layout flag changes the spacing too: here the label and the number are separated by two
    // spaces, in the other layout by one.
    QCOMPARE(ResourcePresenter::build(state, true).cells.at(3).text, QStringLiteral("人口  1.2万"));

    // The city is still in place here, so this shows that the transition flag by itself hides the
    // bar. It is cleared again before the branch check below, which needs the ordinary state.
    state.transitioning_to_governance = true;
    QVERIFY(!ResourcePresenter::build(state, false).bar_visible);
    state.transitioning_to_governance = false;

    state.mark_sun_chuanting_branch_split();
    const ResourceBarContent split = ResourcePresenter::build(state, false);
    QCOMPARE(split.shown_keys, (QStringList{"yinliang", "liangshi", "bingyong"}));
    QVERIFY(!split.tooltips_enabled);
    // Cells keep their positions after the split and are switched off through visible, so an index
    // such as 3 for the population stays valid even though shown_keys has shrunk to three entries.
    QVERIFY(!split.cells.at(3).visible);
    QVERIFY(!split.cells.at(4).visible);

    state.reset();
    QVERIFY(!ResourcePresenter::should_show_top_resources(state));
  }

  // "value" is the number as written and "counted" is the same number with its unit applied:
  // "1.2万" parses to 1.2 with the suffix 万 and counts as 1.2 × 10000 = 12000.
  void numeric_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("is_int");
    QTest::addColumn<double>("counted");
    QTest::newRow("level") << "Lv.12" << true << "Lv." << 12.0 << "" << true << 12.0;
    QTest::newRow("silver") << "库银 300" << true << "库银 " << 300.0 << "" << true << 300.0;
    QTest::newRow("wan") << "官粮 1.2万" << true << "官粮 " << 1.2 << "万" << false << 12000.0;
    // The minus is treated as part of the prefix, so the parsed value is the magnitude 50. Code
    // that joins prefix and number again gets the sign back from the prefix and must not add
    // another.
    QTest::newRow("sign stays in the prefix") << "库银 -50" << true << "库银 -" << 50.0 << "" << true << 50.0;
    // Only the success flag matters in this row; the remaining columns are fillers, since the test
    // returns before fetching them.
    QTest::newRow("no digit") << "暂无" << false << "" << 0.0 << "" << true << 0.0;
  }
  void numeric_text() {
    QFETCH(QString, text);
    QFETCH(bool, success);
    const ParsedNumber p = parse_numeric_text(text);
    QCOMPARE(p.success, success);
    if (!success) return;
    QFETCH(QString, prefix);
    QFETCH(double, value);
    QFETCH(QString, suffix);
    QFETCH(bool, is_int);
    QFETCH(double, counted);
    QCOMPARE(p.prefix, prefix);
    QCOMPARE(p.value, value);
    QCOMPARE(p.suffix, suffix);
    QCOMPARE(p.is_int, is_int);
    // QCOMPARE compares doubles with a small relative tolerance, so 1.2 × 10000 does not have to
    // hit 12000 bit for bit.
    QCOMPARE(parsed_count_value(p), counted);
  }

  // The second argument is the running count in plain units, as parsed_count_value gives it, while
  // the parsed target decides the form. An integer target cuts the fraction instead of rounding
  // it: 399.7 shows as 399 and 1.5 as 1, so a step does not show a number the count has yet to
  // reach.
  void count_up_steps() {
    QCOMPARE(count_up_text(parse_numeric_text(QStringLiteral("库银 500")), 399.7), QStringLiteral("库银 399"));
    QCOMPARE(count_up_text(parse_numeric_text(QStringLiteral("Lv.2")), 1.5), QStringLiteral("Lv.1"));
    // The target has the suffix 万, so the count of 11500 is divided back: 11500 / 10000 = 1.15,
    // shown with one decimal as 1.1万.
    QCOMPARE(count_up_text(parse_numeric_text(QStringLiteral("官粮 1.2万")), 11500), QStringLiteral("官粮 1.1万"));
    // Below 10000 the unit is left out even though the target has it, which matches the switch in
    // format_large_number: 9000 reads "9000" and not "0.9万".
    QCOMPARE(count_up_text(parse_numeric_text(QStringLiteral("官粮 1.2万")), 9000), QStringLiteral("官粮 9000"));
    QCOMPARE(count_up_text(parse_numeric_text(QStringLiteral("占比 2.5")), 1.24), QStringLiteral("占比 1.2"));
  }

  void city_block() {
    GameState& state = GameState::instance();
    govern(state);
    const QStringList keys = GameData::instance().CITY_STAT_KEYS;
    QCOMPARE(keys.size(), 5);
    // The three values probe both ends and the middle of the level range. 0 is lifted to level 1,
    // 70 is capped at 50 and 12 passes unchanged.
    state.city[keys.at(0)] = 0;
    state.city[keys.at(1)] = 70;
    state.city[keys.at(2)] = 12;
    const CityStatsContent c = CityStatsPresenter::build(state);
    QVERIFY(c.title.contains(QStringLiteral(" · ")));
    QVERIFY(c.title.endsWith(state.get_current_city_name()));
    QCOMPARE(c.rows.size(), 5);
    QCOMPARE(c.rows.at(0).level_text, QStringLiteral("Lv.1"));
    // raw holds the stored figure and not the displayed level, so 0 stays 0 here although the text
    // beside it says Lv.1.
    QCOMPARE(c.rows.at(0).raw, qint64(0));
    QCOMPARE(c.rows.at(1).level_text, QStringLiteral("Lv.50"));
    QCOMPARE(c.rows.at(2).level_text, QStringLiteral("Lv.12"));
    QCOMPARE(c.rows.at(2).max_text, QStringLiteral("/50"));
    QVERIFY(c.rows.at(2).name != keys.at(2));  // the bundle's label
    QCOMPARE(CityStatsPresenter::month_key(state), QStringLiteral("3-6"));

    // The split removes the stat rows but leaves the title alone, which is why the earlier content
    // c is kept for the last comparison.
    state.mark_sun_chuanting_branch_split();
    const CityStatsContent split = CityStatsPresenter::build(state);
    QVERIFY(!split.stats_shown);
    QVERIFY(split.rows.isEmpty());
    QCOMPARE(split.title, c.title);
  }

  void notices_data() {
    QTest::addColumn<QCborMap>("delta");
    QTest::addColumn<qint64>("grain_now");
    QTest::addColumn<QStringList>("texts");  // prefix + num, "+" marks good news
    // Builds last month's changes by key. The order of the parameters for refugees, grain, silver
    // and population is also the order in which the notices are expected; soldiers come last and
    // default to 0 because they bring no notice.
    auto d = [](int liumin, int grain, int silver, int pop, int soldiers = 0) {
      QCborMap m;
      m[QStringLiteral("liumin")] = liumin;
      m[QStringLiteral("liangshi")] = grain;
      m[QStringLiteral("yinliang")] = silver;
      m[QStringLiteral("renkou_val")] = pop;
      m[QStringLiteral("bingyong")] = soldiers;
      return m;
    };
    QTest::newRow("empty delta") << QCborMap() << qint64(100) << QStringList{};
    // A change of zero is silent, and so is a change in soldiers of whatever is given here (40),
    // so the list stays empty.
    QTest::newRow("all zero, soldiers never") << d(0, 0, 0, 0, 40) << qint64(100) << QStringList{};
    // For falling grain the stock left over picks the wording: with the same loss of 300, a stock
    // of 0 reads as exhausted and a stock of 20 as running low.
    QTest::newRow("grain gone") << d(0, -300, 0, 0) << qint64(0) << QStringList{"官粮见底，上月净减 300"};
    QTest::newRow("grain short") << d(0, -300, 0, 0) << qint64(20) << QStringList{"官粮告急，上月净减 300"};
    // Rising refugees are bad news, so their notice has no "+" while grain and population gains
    // have one. Numbers are shown as magnitudes because the wording tells the direction: -40
    // becomes 40. Large ones use the 万 form, so 15000 becomes 1.5万.
    QTest::newRow("order and tones") << d(120, 15000, -40, 8) << qint64(100)
                                     << QStringList{"流民涌入，上月增加 120", "+官粮增加，上月净增 1.5万",
                                                    "库银亏空，上月净减 40", "+人口增加，上月净增 8"};
    QTest::newRow("refugees falling is good") << d(-60, 0, 5, -3) << qint64(100)
                                              << QStringList{"+流民减少，上月减少 60", "+库银增加，上月净增 5",
                                                             "人口减少，上月净减 3"};
  }
  void notices() {
    QFETCH(QCborMap, delta);
    QFETCH(qint64, grain_now);
    QFETCH(QStringList, texts);
    // Tone, prefix and number are folded into one string per notice, so a single list comparison
    // checks the wording, the tone, the order and the number of notices.
    QStringList got;
    for (const MonthNotice& n : CityStatsPresenter::notices(delta, grain_now))
      got << (n.positive ? QStringLiteral("+") : QString()) + n.prefix + n.num;
    QCOMPARE(got, texts);
  }

  // Breakdown rows as the run state writes them for the fixture city, and
  // the net below them.
  void silver_and_grain_for_fixture_city() {
    GameState& state = GameState::instance();
    govern(state);
    const TooltipContent silver = TooltipPresenter::build(state, QStringLiteral("yinliang"));
    QCOMPARE(silver.title, QStringLiteral("本月库银收支预计"));
    QVERIFY(!silver.empty);
    qint64 net = 0;
    int shown = 0;
    // The expected net is summed from the run state's own rows and not from the tooltip, which
    // keeps the comparison below independent of the presenter's sum. as_const makes the loop use
    // const iteration over the state's array.
    for (const QCborValue& r : std::as_const(state.monthly_silver_breakdown)) {
      net += rec::integer(r, QStringLiteral("value"));
      QVERIFY(silver.row(rec::str(r, QStringLiteral("label"))));
      ++shown;
    }
    // Guards against an empty breakdown, with which the loop above would check nothing and still
    // pass.
    QVERIFY(shown > 0);
    const TooltipItem* net_row = silver.row(QStringLiteral("净增减"));
    QVERIFY(net_row);
    QCOMPARE(net_row->name_tone, Tone::TextMain);
    QVERIFY(!net_row->spacer_min);
    // Only a gain gets a plus sign; zero prints as "0" and a loss brings its own minus. The
    // population and refugee rows differ here, since they write "+0/月" for zero.
    QCOMPARE(net_row->value, net > 0 ? QStringLiteral("+%1").arg(net) : QString::number(net));
    QCOMPARE(silver.items.first().kind, Kind::Divider);

    const TooltipContent grain = TooltipPresenter::build(state, QStringLiteral("liangshi"));
    QCOMPARE(grain.title, QStringLiteral("本月官粮收支预计"));
    // The expected count is one row per breakdown entry, one for the net, and one more when the
    // city is in a shortage tier of 1 or above.
    QCOMPARE(row_names(grain).size(), state.monthly_grain_breakdown.size() + 1 +
                                          (state.get_grain_shortage_tier().tier >= 1 ? 1 : 0));

    // No city: the two show nothing.
    state.city = QCborMap();
    QVERIFY(TooltipPresenter::build(state, QStringLiteral("yinliang")).empty);
    QVERIFY(TooltipPresenter::build(state, QStringLiteral("liangshi")).empty);
  }

  void breakdown_values_and_shortage() {
    // One income, one cost and one zero cover the three signs: "+" with green, "-" with the
    // negative tone, and a bare 0 in the muted tone. The net is 300 - 150 + 0 = +150.
    const TooltipContent c = TooltipPresenter::breakdown(QStringLiteral("liangshi"),
                                                         rows({{u"田赋", 300}, {u"兵粮", -150}, {u"杂项", 0}}));
    QCOMPARE(c.row(QStringLiteral("田赋"))->value, QStringLiteral("+300"));
    QCOMPARE(c.row(QStringLiteral("田赋"))->value_tone, Tone::Green);
    QCOMPARE(c.row(QStringLiteral("兵粮"))->value, QStringLiteral("-150"));
    QCOMPARE(c.row(QStringLiteral("兵粮"))->value_tone, Tone::Negative);
    QCOMPARE(c.row(QStringLiteral("杂项"))->value, QStringLiteral("0"));
    QCOMPARE(c.row(QStringLiteral("杂项"))->value_tone, Tone::TextSub);
    QCOMPARE(c.row(QStringLiteral("净增减"))->value, QStringLiteral("+150"));
    // row() gives null for a name that is not listed. No tier was passed above, so the shortage
    // row must be absent.
    QVERIFY(!c.row(QStringLiteral("缺粮告急")));

    // The tier is handed over as a pointer. Each tier from 1 to 3 must add the shortage row with
    // its own label and tone, and close the tooltip with the explaining note for that same tier.
    for (int tier : {1, 2, 3}) {
      GameState::GrainShortageTier t;
      t.tier = tier;
      t.label = GameState::GRAIN_SHORTAGE_TIER_LABELS().at(tier);
      const TooltipContent s = TooltipPresenter::breakdown(QStringLiteral("liangshi"), rows({{u"田赋", -10}}), &t);
      const TooltipItem* r = s.row(QStringLiteral("缺粮告急"));
      QVERIFY(r);
      QCOMPARE(r->value, t.label);
      QCOMPARE(r->value_tone, tier == 1 ? Tone::Tier1 : (tier == 2 ? Tone::Tier2 : Tone::Tier3));
      QCOMPARE(s.items.last().kind, Kind::Note);
      QCOMPARE(s.items.last().name, TooltipPresenter::grain_tier_text(tier));
    }
  }

  void soldier_advice_data() {
    QTest::addColumn<int>("grain");
    QTest::addColumn<int>("silver");
    QTest::addColumn<int>("loss");
    QTest::addColumn<int>("minwang");
    QTest::addColumn<int>("wulue");
    QTest::addColumn<QString>("starts");
    // Loss is looked at before anything else: with no loss the plain upkeep text appears, although
    // both 10s would count as low in the rows below.
    QTest::newRow("no loss") << 100 << 100 << 0 << 10 << 10 << "兵勇每月消耗官粮与库银";
    // Grain and silver both below zero outrank the two virtues, so even 90 and 90 do not bring the
    // milder advice.
    QTest::newRow("both dry") << -5 << -5 << 30 << 90 << 90 << "官粮与库银双重枯竭";
    QTest::newRow("both high") << -5 << 100 << 30 << 71 << 71 << "官粮或库银不足，但民望与武略皆高";
    // The bound is strict: 71 counts as high and 70 does not. With 71 and 70 only one is high, and
    // the next row's 70 and 70 count as none.
    QTest::newRow("one high") << -5 << 100 << 30 << 71 << 70 << "官粮或库银不足，但民望或武略高于70";
    QTest::newRow("none high") << -5 << 100 << 30 << 70 << 70 << "官粮或库银不足，且民望和武略偏低";
  }
  void soldier_advice() {
    QFETCH(int, grain);
    QFETCH(int, silver);
    QFETCH(int, loss);
    QFETCH(int, minwang);
    QFETCH(int, wulue);
    QFETCH(QString, starts);
    SoldierFigures f;
    f.bingyong = 200;
    f.grain = grain;
    f.silver = silver;
    f.deficit_loss = loss;
    f.mutiny_probability = 0.45;
    f.minwang = minwang;
    f.wulue = wulue;
    const TooltipContent c = TooltipPresenter::soldiers(f);
    QVERIFY2(c.items.last().name.startsWith(starts), qPrintable(c.items.last().name));
    QVERIFY(c.items.last().name.contains(QStringLiteral("\n【暴动防御】")));
    QCOMPARE(c.items.last().kind, Kind::Hint);
    // The probability is set to 0.45 in every row, yet the risk is shown only when there is a
    // loss; without one the row reads 0%.
    QCOMPARE(c.row(QStringLiteral("哗变风险"))->value, loss > 0 ? QStringLiteral("45%") : QStringLiteral("0%"));
  }

  void soldier_rows() {
    SoldierFigures f;
    // An odd number shows the rounding: grain costs one per soldier, 301, while silver costs half,
    // 301 / 2 = 150.5, cut to 150.
    f.bingyong = 301;
    f.has_zhao_dao = true;
    f.deficit_loss = 12;
    f.mutiny_probability = 0.125;
    const TooltipContent c = TooltipPresenter::soldiers(f);
    QCOMPARE(row_names(c), (QStringList{"粮草消耗", "军饷消耗", "赵刀操练", "哗变风险", "哗变减员"}));
    QCOMPARE(c.row(QStringLiteral("粮草消耗"))->value, QStringLiteral("301/月"));
    QCOMPARE(c.row(QStringLiteral("粮草消耗"))->value_tone, Tone::Amber);
    QCOMPARE(c.row(QStringLiteral("军饷消耗"))->value, QStringLiteral("150/月"));
    QCOMPARE(c.row(QStringLiteral("赵刀操练"))->value, QStringLiteral("+50/月"));
    // 0.125 is 12.5 percent, and the half is rounded up to 13%. Formatting with printf's "%.0f"
    // would typically give 12, since it rounds an exact half to even.
    QCOMPARE(c.row(QStringLiteral("哗变风险"))->value, QStringLiteral("13%"));
    QCOMPARE(c.row(QStringLiteral("哗变减员"))->value, QStringLiteral("-12/月"));
    QCOMPARE(c.row(QStringLiteral("哗变减员"))->value_tone, Tone::Negative);

    // No city: quiet upkeep, no risk.
    const TooltipContent none = TooltipPresenter::soldiers(SoldierFigures{});
    QCOMPARE(none.row(QStringLiteral("粮草消耗"))->value, QStringLiteral("0/月"));
    QCOMPARE(none.row(QStringLiteral("军饷消耗"))->value_tone, Tone::TextSub);
    QCOMPARE(none.row(QStringLiteral("哗变减员"))->value, QStringLiteral("0/月"));
    QCOMPARE(none.row(QStringLiteral("哗变减员"))->value_tone, Tone::Green);
    QVERIFY(!none.row(QStringLiteral("赵刀操练")));
  }

  // Each value goes through both scales, which differ at the low end: 0.1 is green as a share but
  // amber as a probability, and 0.2 is amber as a share but orange as a probability. They agree
  // again at 0.3 and 0.5.
  void refugee_tiers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<Tone>("share");
    QTest::addColumn<Tone>("probability");
    QTest::newRow("0") << 0.0 << Tone::Green << Tone::Green;
    QTest::newRow("0.1") << 0.1 << Tone::Green << Tone::Amber;
    QTest::newRow("0.15") << 0.15 << Tone::Amber << Tone::Amber;
    QTest::newRow("0.2") << 0.2 << Tone::Amber << Tone::Orange;
    QTest::newRow("0.3") << 0.3 << Tone::Orange << Tone::Orange;
    QTest::newRow("0.5") << 0.5 << Tone::Negative << Tone::Negative;
  }
  void refugee_tiers() {
    QFETCH(double, value);
    QFETCH(Tone, share);
    QFETCH(Tone, probability);
    QCOMPARE(TooltipPresenter::share_tone(value), share);
    QCOMPARE(TooltipPresenter::probability_tone(value), probability);
  }

  void refugee_rows() {
    GameState::RiotInfo riot;
    riot.ratio = 0.125;
    riot.level = 2;
    riot.label = GameState::RIOT_LEVEL_LABELS().at(2);
    riot.probability = 0.2;
    GameState::LiuminNetChange flow;
    // The figures add up: 30 settled against 20 driven in by the shortage leaves -10. A falling
    // number of refugees is good, so the negative net is expected in green.
    flow.settled = 30;
    flow.grain_shortage_growth = 20;
    flow.net_change = -10;
    TooltipContent c = TooltipPresenter::refugees(riot, flow);
    QCOMPARE(row_names(c), (QStringList{"流民占比", "每月涌入", "断粮流散", "文教安民", "净增减", "当前等级", "月触发概率"}));
    QCOMPARE(c.row(QStringLiteral("流民占比"))->value, QStringLiteral("12.5%"));
    // The ordinary inflow was left at 0 and is still listed, as "+0/月" in green, because other
    // movements are present.
    QCOMPARE(c.row(QStringLiteral("每月涌入"))->value, QStringLiteral("+0/月"));
    QCOMPARE(c.row(QStringLiteral("每月涌入"))->value_tone, Tone::Green);
    QCOMPARE(c.row(QStringLiteral("净增减"))->value, QStringLiteral("-10/月"));
    QCOMPARE(c.row(QStringLiteral("净增减"))->value_tone, Tone::Green);
    QCOMPARE(c.row(QStringLiteral("当前等级"))->value_tone, Tone::Orange);
    QCOMPARE(c.row(QStringLiteral("月触发概率"))->value, QStringLiteral("20%"));
    QCOMPARE(c.row(QStringLiteral("月触发概率"))->value_tone, Tone::Orange);
    QCOMPARE(c.items.last().kind, Kind::Hint);

    // A shortage inflow alone brings no net row; cooling shows no figure.
    GameState::LiuminNetChange alone;
    alone.grain_shortage_growth = 20;
    riot = GameState::RiotInfo{};
    riot.cooldown = true;
    c = TooltipPresenter::refugees(riot, alone);
    QCOMPARE(row_names(c), (QStringList{"流民占比", "断粮流散", "当前等级", "月触发概率"}));
    QCOMPARE(c.row(QStringLiteral("当前等级"))->value, QStringLiteral("安全"));
    QCOMPARE(c.row(QStringLiteral("月触发概率"))->value, QStringLiteral("冷却中"));
    QCOMPARE(c.items.last().kind, Kind::Row);  // no hint at level 0
  }

  void population_rows() {
    // The figures are consistent: 15 born, 40 turned refugee and 5 dead give 15 - 40 - 5 = -30.
    // Losses are entered as positive counts and get their minus only in the tooltip.
    GameState::RenkouNetChange flow;
    flow.natural_growth = 15;
    flow.to_refugee = 40;
    flow.pop_death = 5;
    flow.net_change = -30;
    flow.tier = 2;
    flow.tier_label = QStringLiteral("缺粮");
    const TooltipContent c = TooltipPresenter::population(flow);
    QCOMPARE(row_names(c), (QStringList{"休养生息", "断粮流散", "人口饿殍", "净增减"}));
    QCOMPARE(c.row(QStringLiteral("断粮流散"))->value, QStringLiteral("-40/月"));
    QCOMPARE(c.row(QStringLiteral("净增减"))->value_tone, Tone::Negative);
    QCOMPARE(c.items.last().name, QStringLiteral("缺粮缺粮导致百姓流散、饿殍；及时补粮可止损。"));

    const TooltipContent none = TooltipPresenter::population(GameState::RenkouNetChange{});
    // With nothing lost, the two loss rows drop out, while growth and net stay even at zero.
    QCOMPARE(row_names(none), (QStringList{"休养生息", "净增减"}));
    QCOMPARE(none.row(QStringLiteral("休养生息"))->value, QStringLiteral("+0/月"));
    QCOMPARE(none.row(QStringLiteral("休养生息"))->value_tone, Tone::Green);
    QCOMPARE(none.row(QStringLiteral("净增减"))->value_tone, Tone::TextSub);
  }

  // Each tooltip for the fixture city reads the run state's own figures.
  void fixture_city_refugees_and_population() {
    GameState& state = GameState::instance();
    govern(state);
    const GameState::RiotInfo riot = state.get_riot_info();
    const TooltipContent r = TooltipPresenter::build(state, QStringLiteral("liumin"));
    QCOMPARE(r.row(QStringLiteral("流民占比"))->value, QString::asprintf("%.1f%%", riot.ratio * 100.0));
    QCOMPARE(r.row(QStringLiteral("当前等级"))->value, riot.label);
    // The refresh runs before both the expected flow and the tooltip are read, so the two work
    // from the same state.
    state.update_monthly_breakdowns();
    const GameState::RenkouNetChange flow = state.get_monthly_renkou_net_change();
    const TooltipContent p = TooltipPresenter::build(state, QStringLiteral("renkou_val"));
    QCOMPARE(p.row(QStringLiteral("净增减"))->value,
             QStringLiteral("%1%2/月").arg(flow.net_change >= 0 ? "+" : "").arg(flow.net_change));
    const TooltipContent s = TooltipPresenter::build(state, QStringLiteral("bingyong"));
    QCOMPARE(s.row(QStringLiteral("粮草消耗"))->value,
             QStringLiteral("%1/月").arg(rec::integer(state.city, QStringLiteral("bingyong"))));
  }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDashboardPresenters)
#include "test_dashboard_presenters.moc"
