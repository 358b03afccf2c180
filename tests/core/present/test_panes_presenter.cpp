// The left panes as rows: the reputation title of fixture runs in and after
// the early game, the archive rows, the attitude rows and their colours, and
// the tag chips.

#include <QCborMap>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "screens/game/present/panes_presenter.h"
#include "screens/game/present/tag_filter.h"
#include "test_support.h"

namespace {

// Builds game runs in a known state and compares what the left-pane presenter makes of them with
// fixed expectations. Run puts the shared GameState singleton into an early-game or governing run;
// the test class then sets the few fields a case is about and calls the functions in the present
// namespace. Since those functions read that one singleton and the loaded game data, the bundle
// must be loaded first and the state reset between cases. Tests named with a _data suffix supply
// the rows that QTest feeds to the test of the same name.
struct Run {
  // Early-game run aged `age`: a keju branch past its last event, so the age
  // is the base age and no event moves it.
  static void early(GameState& s, int age, const QString& keju_status, int wentao) {
    s.reset();
    s.char_id = QStringLiteral("hanmen");
    s.branch = QStringLiteral("keju");
    s.branch_index = 100000;
    s._base_age = age;
    s.keju_status = keju_status;
    s.stats[QStringLiteral("wentao")] = wentao;
  }
  // Governing at year 1 month 11 unless said otherwise.
  static void governing(GameState& s, int year = 1, int month = 11) {
    s.reset();
    test_support::govern(s, year, month);
    s.initialize_governance_city(1);
    // Set after the setup calls, so a case that names no silver of its own starts from 30 whatever
    // those calls leave behind.
    s.private_silver = 30;
  }
};

// Flattens each row to key=main, or key=main|sub when there is a subtitle, so that one string
// comparison covers the whole row. An empty sub adds no bar: "品级=无" stands for a row with no
// second part.
QStringList rows_text(const QList<present::ArchiveRow>& rows) {
  QStringList out;
  for (const present::ArchiveRow& r : rows) out << r.key + QLatin1Char('=') + r.main + (r.sub.isEmpty() ? QString() : QLatin1Char('|') + r.sub);
  return out;
}

}  // namespace

class TestPanesPresenter : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A failure here makes QTest skip the test functions, which would otherwise compare against
  // empty names and tables.
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  // QTest runs this before each test function and each data row, so tags, attitudes or dates set
  // by one case do not reach the next.
  void init() { GameState::instance().reset(); }

  // Several rows satisfy more than one title and so pin the order of choice. A juren with wentao
  // 80 is still 乡举老爷, although 60 is enough for 才名远播 at age 20 without a degree. At age 12 the
  // pair 30 and 29 marks the edge between 早慧神童 and 蒙童.
  void early_reputation_data() {
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("keju");
    QTest::addColumn<int>("wentao");
    QTest::addColumn<QString>("title");
    QTest::newRow("a juren beats a famous pen") << 25 << "juren" << 80 << "乡举老爷";
    QTest::newRow("a xiucai of 14") << 14 << "xiucai" << 10 << "神童秀才";
    QTest::newRow("a small child") << 6 << "none" << 90 << "黄口孺子";
    QTest::newRow("a bright boy") << 12 << "none" << 30 << "早慧神童";
    QTest::newRow("a boy") << 12 << "none" << 29 << "蒙童";
    QTest::newRow("thirty and still a tongsheng") << 30 << "tongshi" << 70 << "白首老童生";
    QTest::newRow("a xiucai of forty with a fine pen") << 40 << "xiucai" << 70 << "屡试不中";
    QTest::newRow("a famous pen") << 20 << "none" << 60 << "才名远播";
    QTest::newRow("a young xiucai") << 20 << "xiucai" << 40 << "庠序秀才";
    QTest::newRow("otherwise") << 20 << "none" << 40 << "寒窗苦读";
  }
  void early_reputation() {
    QFETCH(int, age);
    QFETCH(QString, keju);
    QFETCH(int, wentao);
    QFETCH(QString, title);
    GameState& s = GameState::instance();
    Run::early(s, age, keju, wentao);
    // Checks the fixture before the title, so that a shifted age shows up as an age and not as a
    // puzzling wrong title.
    QCOMPARE(s.age(), age);
    QCOMPARE(present::reputation_title(s), title);
  }

  void governing_reputation_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QVariantMap>("values");  // stats, attitudes and a few fields by key
    QTest::addColumn<QString>("title");
    const QStringList five{"保民", "奉公", "自辩", "团练", "抗命"};
    // Month 11 of year 1 is a tenure of 2 months and month 12 one of 3. With the same five tags,
    // that single month turns 初任视事 into 不粘锅.
    QTest::newRow("fresh in office") << five << QVariantMap{} << "初任视事";
    QTest::newRow("a month later, five tags") << five << QVariantMap{{"month", 12}} << "不粘锅";
    QTest::newRow("no date: tenure 0") << five << QVariantMap{{"month", 0}} << "初任视事";
    // With month 11 kept, year 3 is a tenure of 26 months and year 2 one of 14. Both rows have no
    // tags, so the length of service alone separates 尸位素餐 from 庸臣.
    QTest::newRow("two years and nothing of note") << QStringList{} << QVariantMap{{"year", 3}} << "尸位素餐";
    QTest::newRow("a year and nothing of note") << QStringList{} << QVariantMap{{"year", 2}} << "庸臣";
    QTest::newRow("a year with a record") << QStringList{"保民", "奉公"} << QVariantMap{{"year", 2}} << "初入宦海";
    // From here on the rows keep the default date, a tenure of 2 months, so each of these titles
    // also has to win over 初任视事.
    QTest::newRow("the realm's pillar")
        << QStringList{} << QVariantMap{{"rank_index", 8}, {"shengjuan", 72}, {"minwang", 58}, {"lizheng", 50}} << "社稷之臣";
    // The same tag is listed three times on purpose: tags are a list with repeats, and the repeats
    // count towards the title.
    QTest::newRow("loyal with three services")
        << QStringList{"奉公", "奉公", "奉公"} << QVariantMap{{"rank_index", 4}, {"shengjuan", 72}, {"qingyi", 58}} << "忠臣";
    QTest::newRow("able and greedy: integrity at most -2")
        << QStringList{"保民", "惠民", "贪墨"} << QVariantMap{{"lizheng", 55}, {"private_silver", 60}} << "能臣干吏";
    QTest::newRow("able and clean is merely able")
        << QStringList{"保民", "惠民", "自清"} << QVariantMap{{"lizheng", 60}, {"shengjuan", 50}} << "能臣";
    QTest::newRow("harsh")
        << QStringList{"伤民", "失民"} << QVariantMap{{"minwang", 39}, {"shengjuan", 60}} << "酷吏";
    QTest::newRow("treacherous")
        << QStringList{"士绅之友", "地方坐大", "贪墨"} << QVariantMap{{"minwang", 44}} << "奸臣";
    QTest::newRow("the emperor's man")
        << QStringList{"帝党", "入宫"} << QVariantMap{{"rank_index", 4}, {"shengjuan", 65}} << "帝党核心";
    QTest::newRow("the lone minister")
        << QStringList{"抗命", "冒死", "自辩"} << QVariantMap{{"shengjuan", 44}} << "孤臣";
    QTest::newRow("pure stream") << QStringList{} << QVariantMap{{"qingyi", 72}, {"wentao", 60}} << "清流";
    QTest::newRow("people's champion")
        << QStringList{"保民", "惠民", "德政", "救荒"} << QVariantMap{{"lizheng", 50}, {"minwang", 70}, {"private_silver", 10}} << "百姓青天";
    QTest::newRow("clean hands")
        << QStringList{"保民"} << QVariantMap{{"lizheng", 50}, {"minwang", 60}, {"private_silver", 10}} << "两袖清风";
    QTest::newRow("a general") << QStringList{"军功"} << QVariantMap{{"wulue", 65}} << "百战督帅";
    QTest::newRow("a scholar who knows war") << QStringList{"团练"} << QVariantMap{{"wulue", 50}} << "知兵文臣";
    QTest::newRow("the eunuchs' claw")
        << QStringList{} << QVariantMap{{"zhongguan", 80}, {"qingyi", 39}, {"shengjuan", 50}} << "阉党爪牙";
    // Differs from the row above in zhongguan alone, 70 instead of 80, so that attitude by itself
    // moves the title.
    QTest::newRow("the muddy stream")
        << QStringList{} << QVariantMap{{"zhongguan", 70}, {"qingyi", 39}, {"shengjuan", 50}} << "浊流之辈";
  }
  void governing_reputation() {
    QFETCH(QStringList, tags);
    QFETCH(QVariantMap, values);
    QFETCH(QString, title);
    GameState& s = GameState::instance();
    // The date is taken out of the map first because the run is built from it; the loop below
    // therefore skips year and month.
    Run::governing(s, values.value("year", 1).toInt(), values.value("month", 11).toInt());
    s.tags = tags;
    // Lays a neutral base of 50. The lines below then lower zhongguan to 20 and shengjuan to 30,
    // so they have to come after this loop.
    for (const char* k : {"shengjuan", "minwang", "qingyi", "zhongguan", "shishen"}) s.attitudes[QString::fromLatin1(k)] = 50;
    s.attitudes[QStringLiteral("zhongguan")] = 20;
    // These four keys must exist before the overrides are applied, because the loop below tells a
    // stat from an attitude by looking the key up in stats.
    for (const char* k : {"wentao", "wulue", "lizheng", "tizhi"}) s.stats[QString::fromLatin1(k)] = 20;
    s.attitudes[QStringLiteral("shengjuan")] = 30;
    // Applied last so that a row's values replace the base. For the row with rank_index 8 and
    // shengjuan 72, the first goes to the field and the second replaces the 30 in attitudes. A key
    // that is neither a named field nor a known stat is stored as an attitude, so a new field
    // needs its own branch here.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      const int v = it.value().toInt();
      if (it.key() == "rank_index") s.rank_index = v;
      else if (it.key() == "private_silver") s.private_silver = v;
      else if (it.key() == "year" || it.key() == "month") continue;
      else if (s.stats.contains(it.key())) s.stats[it.key()] = v;
      else s.attitudes[it.key()] = v;
    }
    QCOMPARE(present::reputation_title(s), title);
  }

  // Tenure is the distance in months from month 9 of year 1. Year 3 month 1 gives 2 * 12 + (1 - 9)
  // = 16. For year 0 the same sum would be negative, and the expected result is 0.
  void tenure_counts_from_the_ninth_month() {
    GameState& s = GameState::instance();
    Run::governing(s, 1, 9);
    QCOMPARE(present::tenure_months(s), 0);
    s.month = 12;
    QCOMPARE(present::tenure_months(s), 3);
    s.year = 3;
    s.month = 1;
    QCOMPARE(present::tenure_months(s), 16);
    s.year = 0;
    QCOMPARE(present::tenure_months(s), 0);
  }

  void archive_rows_early_game() {
    GameState& s = GameState::instance();
    Run::early(s, 16, QStringLiteral("juren"), 40);
    // An empty year string leaves the status row without a subtitle; the end of this test sets one
    // and expects the presenter to add the brackets itself.
    s.keju_year_str.clear();
    const QStringList rows = rows_text(present::archive_rows(s, false));
    // No route, no posting, no dynasty points; no rank in the early game.
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.at(0), QString("出身=" + rec_name("hanmen")));
    QCOMPARE(rows.at(1), QStringLiteral("品级=无"));
    QCOMPARE(rows.at(2), QStringLiteral("身份=举人"));
    QCOMPARE(rows.at(4), QStringLiteral("年岁=16"));
    QCOMPARE(rows.at(5), QStringLiteral("回合=第 1 回"));
    QCOMPARE(rows.at(6), QStringLiteral("时评=乡举老爷"));
    s.keju_year_str = QStringLiteral("昭澜三年");
    QCOMPARE(rows_text(present::archive_rows(s, false)).at(2), QStringLiteral("身份=举人|(昭澜三年)"));
  }

  void archive_rows_in_office() {
    GameState& s = GameState::instance();
    Run::governing(s, 2, 3);
    s.route = QStringLiteral("清流");
    s.guozuo_entries = {QStringLiteral("a"), QStringLiteral("b")};
    s.turn = 14;
    const QList<present::ArchiveRow> rows = present::archive_rows(s, false);
    QStringList keys;
    for (const auto& r : rows) keys << r.key;
    // The order is part of the expectation, since the checks below pick rows by index. Leaving out
    // 路线, 任地 and 国祚点数 gives the seven rows of the early game.
    QCOMPARE(keys, (QStringList{"出身", "路线", "任地", "品级", "身份", "年月", "年岁", "回合", "国祚点数", "时评"}));
    QCOMPARE(rows.at(1).main, QStringLiteral("清流"));
    QCOMPARE(rows.at(2).main.startsWith(s.get_current_city_name()), true);
    // Months count from 1 and the name table from 0, so month 3 reads index 2.
    QCOMPARE(rows.at(5).main, s.get_current_year_str().trimmed() + GameData::instance().MONTH_NAMES.at(2));
    QCOMPARE(rows.at(7).main, QStringLiteral("第 14 回"));
    QCOMPARE(rows.at(8).main, QStringLiteral("2 / 5"));
    // Passing true shortens this key from 国祚点数 to 国祚 and leaves its position unchanged.
    QCOMPARE(present::archive_rows(s, true).at(8).key, QStringLiteral("国祚"));
    // A month of 0 means there is no month to name, so the label is the year alone.
    s.month = 0;
    QCOMPARE(present::archive_time_label(s), s.get_current_year_str().trimmed());
  }

  void rank_titles_split_at_the_first_bracket_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::newRow("full-width") << "知县（正七品）" << "知县" << "（正七品）";
    // The space before the bracket is dropped from the main part, while the text after the closing
    // bracket stays in the sub part.
    QTest::newRow("ascii, padded") << "知府 (正四品) 署" << "知府" << "(正四品) 署";
    // The kind of bracket decides before its position: the full-width one comes earlier, yet the
    // split falls at the ASCII one.
    QTest::newRow("ascii wins over a later full-width") << "甲（乙）(丙)" << "甲（乙）" << "(丙)";
    QTest::newRow("no bracket") << "布衣" << "布衣" << "";
  }
  void rank_titles_split_at_the_first_bracket() {
    QFETCH(QString, title);
    QFETCH(QString, main);
    QFETCH(QString, sub);
    const present::ArchiveRow r = present::split_rank_title(QStringLiteral("品级"), title);
    QCOMPARE(r.main, main);
    QCOMPARE(r.sub, sub);
  }

  void status_names() {
    QCOMPARE(present::keju_status_name(QStringLiteral("sanjia")), QStringLiteral("三甲同进士"));
    QCOMPARE(present::keju_status_name(QStringLiteral("tongshi")), QStringLiteral("童生"));
    // The status key is matched whole, so tongshi_prep does not pass for tongshi.
    QCOMPARE(present::keju_status_name(QStringLiteral("tongshi_prep")), QStringLiteral("平民"));
  }

  void attitude_rows_hide_and_lock_the_court() {
    GameState& s = GameState::instance();
    Run::early(s, 12, QStringLiteral("none"), 20);
    for (const QString& k : GameData::instance().ATT_KEYS) s.attitudes[k] = 50;
    QStringList keys;
    for (const auto& r : present::attitude_rows(s)) keys << r.key;
    QCOMPARE(keys.size(), 3);
    QVERIFY(!keys.contains(QStringLiteral("shengjuan")) && !keys.contains(QStringLiteral("zhongguan")));

    Run::governing(s);
    for (const QString& k : GameData::instance().ATT_KEYS) s.attitudes[k] = 29;
    // Out of range on purpose: the ratio must stop at 1.0 so that the bar does not overrun.
    s.attitudes[QStringLiteral("minwang")] = 130;
    s.emperor_dead = true;
    const QList<present::AttitudeRow> rows = present::attitude_rows(s);
    QCOMPARE(rows.size(), 5);
    for (const auto& r : rows) {
      // With the emperor dead, the two court attitudes are still listed but locked; in the early
      // game they are absent altogether.
      QCOMPARE(r.locked, r.key == u"shengjuan" || r.key == u"zhongguan");
      QCOMPARE(r.label.isEmpty(), false);
      if (r.key == u"minwang") {
        QCOMPARE(r.ratio, 1.0);
        // Zero alpha marks "no colour of its own", which leaves the choice to the theme.
        QCOMPARE(r.compact_value_color.a, 0.0);  // the theme's text
      } else {
        QCOMPARE(r.compact_value_color, (ThemeColor{0.46, 0.18, 0.12, 1.0}));  // below 30
      }
    }
    // This tag lifts the lock even though emperor_dead is still true.
    s.tags << QStringLiteral("北京解围");
    for (const auto& r : present::attitude_rows(s)) QVERIFY(!r.locked);
  }

  // 30 already belongs to the upper colour and 29 is the last value of the dark one.
  void compact_colours_at_the_threshold() {
    GameState& s = GameState::instance();
    Run::governing(s);
    s.attitudes[QStringLiteral("minwang")] = 30;
    s.attitudes[QStringLiteral("qingyi")] = 29;
    for (const auto& r : present::attitude_rows(s)) {
      if (r.key == u"minwang") QCOMPARE(r.compact_tier_color, (ThemeColor{0.82, 0.68, 0.38, 1.0}));
      if (r.key == u"qingyi") QCOMPARE(r.compact_tier_color, (ThemeColor{0.46, 0.18, 0.12, 1.0}));
    }
  }

  void gradient_bar() {
    const present::BarGradient low = present::gradient_bar_colors(-0.5, false);
    QCOMPARE(low.right, (ThemeColor{0.7, 0.24, 0.14, 0.95}));
    // Compared by channel with a tolerance, because an exact comparison could fail on
    // floating-point rounding.
    QVERIFY(qAbs(low.left.r - 0.76) < 1e-9 && qAbs(low.left.a - 0.95) < 1e-9);
    QCOMPARE(present::gradient_bar_colors(1.0, false).right.g, 0.69);
    // With true as the second argument the bar turns grey, whatever colour the ratio would give.
    QCOMPARE(present::gradient_bar_colors(0.5, true).left, (ThemeColor{0.2, 0.2, 0.2, 0.8}));
  }

  // The tier names at both sides of every threshold (15, 29, 43, 58, 72, 86).
  void attitude_tiers_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("tier");
    // A threshold belongs to the tier it opens: 28 is still tier 1 and 29 is tier 2.
    const int table[][2] = {{0, 0},  {14, 0}, {15, 1}, {28, 1}, {29, 2}, {42, 2}, {43, 3},
                            {57, 3}, {58, 4}, {71, 4}, {72, 5}, {85, 5}, {86, 6}, {100, 6}};
    for (const auto& row : table) QTest::addRow("%d", row[0]) << row[0] << row[1];
  }
  void attitude_tiers() {
    QFETCH(int, value);
    QFETCH(int, tier);
    GameState& s = GameState::instance();
    Run::governing(s);
    s.attitudes[QStringLiteral("minwang")] = value;
    const QStringList names = GameData::instance().TIER_NAMES;
    // Guards the index below, which goes up to 6.
    QCOMPARE(names.size(), 7);
    for (const auto& r : present::attitude_rows(s))
      if (r.key == u"minwang") {
        QCOMPARE(r.tier, names.at(tier));
        // Leaves the test once the row is compared, so the QFAIL below is reached when minwang is
        // missing; without it such a run would pass unnoticed.
        return;
      }
    QFAIL("no minwang row");
  }

  // Repeats are merged into one chip with a count, and chips keep the order in which tags first
  // appear: 奉公 comes before 保民.
  void tag_chips() {
    const QList<present::TagChip> chips = present::tag_chips({"奉公", "保民", "奉公"});
    QCOMPARE(chips.size(), 2);
    QCOMPARE(chips.at(0).text, QStringLiteral("奉公 × 2"));
    QVERIFY(chips.at(0).multi);
    QCOMPARE(chips.at(1).text, QStringLiteral("保民"));
    QVERIFY(!chips.at(1).multi);
    QVERIFY(present::tag_chips(present::HIDDEN_STATE_FLAGS()).isEmpty());
  }

 private:
  // Reads the expected name from the loaded bundle, so a renamed character does not break the
  // test. An unknown id gives an empty string.
  static QString rec_name(const char* id) {
    return GameData::instance().characters.value(QString::fromLatin1(id)).toMap().value(QStringLiteral("name")).toString();
  }
};

QTEST_GUILESS_MAIN(TestPanesPresenter)
#include "test_panes_presenter.moc"
