// Identity, offices, jurisdiction, salary, the transfer city, year texts,
// the volume label, numerals and attitude tiers.

#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "test_support.h"

namespace {

// origin has 30 events without a year, so its age is the index + 1.
QByteArray bundle() {
  // Built in a loop because the countdown rows reach age 26, that is index 25, and each of those
  // origin events must have no year and no stage.
  QByteArray origin;
  for (int i = 0; i < 30; ++i) origin += (i ? "," : "") + QByteArray(R"({"id": "o)") + QByteArray::number(i) + "\"}";
  // The json delimiter is needed: one rank ends in a bracket followed by a quote, which would
  // close a plain raw string early. The ranks vary the separator (dot, dot with blanks, blank,
  // none), the bracketed note and the outer blanks. In k1 the yuanshi key appears with delay 0 and
  // with 3.0, and the retake test needs the second.
  return R"json({
    "ranks": ["布衣", "正七品 · 知县", "从六品·同知（署）", "正四品·知府 (代)", "从七品 县丞", "正五品·知州",
              "延庆道参议", "  翰林院修撰  "],
    "tier_names": ["唾弃", "厌恶", "冷淡", "观望", "认可", "倚重", "拥戴"],
    "act_config": {"1": {"title": "初任", "startYear": 1, "endYear": 3}},
    "city_by_act": {
      "5": {"name": "延庆道", "province": "陕西", "juris": "道",
            "defaults": {"nongsang": 5, "shangmao": 4, "yinliang": 300}},
      "6": {"name": "无默认"}
    },
    "transfer_city_by_act_and_juris": {
      "5": {"县": {"name": "安化县", "province": "陕西布政司", "defaults": {"nongsang": 9, "liumin": 40}},
            "州": {"defaults": {"shangmao": 7}}}
    },
    "events": [{"id": "m0", "year": 3, "stage": "第一卷"}, {"id": "m1"}, {"id": "m2", "stage": "终卷·风雨"}],
    "branch_events": {
      "origin": [)json" + origin + R"json(],
      "keju": [{"id": "k0"},
               {"id": "k1", "choices": [{"title": "a"},
                                         {"failCounterKey": "yuanshi", "failRetryDelayYears": 0},
                                         {"failCounterKey": "yuanshi", "failRetryDelayYears": 3.0},
                                         {"failCounterKey": "other", "failRetryDelayYears": 5}]}],
      "zhongchen": [{"id": "z0", "stage": "第五卷"}],
      "side": [{"id": "s0", "stage": "别卷"}, {"id": "s1"}]
    }
  })json";
}

// The shape of a queued branch event. Set as active_pending_event, it makes the run read its
// branch and index before s.branch and s.branch_index.
QCborMap queued(const QString& b, int index) {
  QCborMap m;
  m[QStringLiteral("type")] = QStringLiteral("branch");
  m[QStringLiteral("branch")] = b;
  m[QStringLiteral("index")] = index;
  return m;
}

// Puts the run in the keju branch (no event year) at a given age.
void at_age_in_keju(GameState& s, int age) {
  // k0 has no year, so the era year counts as 1 and the age is the base age itself. In an origin
  // branch this would not work, since the age there is the index + 1.
  s.branch = QStringLiteral("keju");
  s.branch_index = 0;
  s._base_age = age;
}

}  // namespace

// Fields are written directly instead of going through init_character, so a test states exactly
// the inputs its rule reads. Setting char_id and a city name is what turns governance on. Several
// tests do this last, because calendar, label and salary then follow other rules.
class TestIdentity : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Loaded anew each time, since attitude_tier_with_a_short_list replaces the whole bundle with
  // one that has two tier names.
  void init() { QVERIFY(test_support::load_bundle_json(bundle())); }

  // A rank text is read three ways: the office is what follows the separator, without note or
  // outer blanks; the jurisdiction comes from the office (知县 and 县丞 give 县, 同知 and 知府 give 府); the
  // salary comes from the grade in front, 正五品 giving 8. A text without a grade pays 0.
  void offices_jurisdiction_and_salary_data() {
    QTest::addColumn<int>("rank_index");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("juris");
    QTest::addColumn<int>("salary");  // in governance
    QTest::newRow("commoner") << 0 << "布衣" << "布衣" << "" << 0;
    QTest::newRow("dot with blanks") << 1 << "正七品 · 知县" << "知县" << "县" << 4;
    QTest::newRow("full-width note") << 2 << "从六品·同知（署）" << "同知" << "府" << 4;
    QTest::newRow("ascii note") << 3 << "正四品·知府 (代)" << "知府" << "府" << 12;
    QTest::newRow("blank separator") << 4 << "从七品 县丞" << "县丞" << "县" << 4;
    QTest::newRow("zhizhou") << 5 << "正五品·知州" << "知州" << "州" << 8;
    QTest::newRow("no separator, no grade") << 6 << "延庆道参议" << "延庆道参议" << "" << 0;
    // The rank title keeps its blanks while the office is trimmed, so the two getters cannot be
    // swapped.
    QTest::newRow("trimmed and kept whole") << 7 << "  翰林院修撰  " << "翰林院修撰" << "" << 0;
    // There are eight ranks, so index 8 is the first one outside. Both ends fall back to 未知 and
    // must not read past the list.
    QTest::newRow("past the end") << 8 << "未知" << "未知" << "" << 0;
    QTest::newRow("negative") << -1 << "未知" << "未知" << "" << 0;
  }
  void offices_jurisdiction_and_salary() {
    QFETCH(int, rank_index);
    QFETCH(QString, rank);
    QFETCH(QString, office);
    QFETCH(QString, juris);
    QFETCH(int, salary);
    GameState s;
    s.rank_index = rank_index;
    QCOMPARE(s.get_rank_title(), rank);
    QCOMPARE(s.get_office_title(), office);
    QCOMPARE(s.get_office_juris_from_rank_title(), juris);
    // A title passed in takes the place of the run's own rank, so the answer is 州 in every row.
    QCOMPARE(s.get_office_juris_from_rank_title(QStringLiteral("知州")), QStringLiteral("州"));
    // Outside governance there is no salary, whatever the grade.
    QCOMPARE(s.get_monthly_official_salary(), 0);
    s.char_id = QStringLiteral("hanmen");
    s.city[QStringLiteral("name")] = QStringLiteral("安化县");
    // Confirms that the two fields above were enough. Otherwise a salary of 0 could pass in the
    // rows that expect 0 for the wrong reason.
    QVERIFY(s.is_governance_mode());
    QCOMPARE(s.get_monthly_official_salary(), salary);
    // The text quotes the rank as stored, with its blanks and notes, followed by the amount. With
    // no salary it is a fixed sentence that names no rank.
    const QString desc = s.get_monthly_official_salary_desc();
    if (salary == 0)
      QCOMPARE(desc, QStringLiteral("眼下尚未入官场月俸册，私银只靠旧日积蓄与临事进退。"));
    else
      QVERIFY(desc.startsWith(QStringLiteral("你现任") + rank + QStringLiteral("，照大明俸例")) &&
              desc.contains(QStringLiteral("每月可得俸禄 %1 私银。").arg(salary)));
  }

  void salary_table_in_order() {
    const auto& t = GameState::OFFICIAL_MONTHLY_SALARY_BY_GRADE();
    // Nine ranks with an upper and a lower grade each make 18 rows, running from the highest
    // salary, 44, to the lowest, 3.
    QCOMPARE(t.size(), 18);
    QCOMPARE(QString::fromUtf16(t.first().grade), QStringLiteral("正一品"));
    QCOMPARE(t.first().salary, 44);
    QCOMPARE(QString::fromUtf16(t.last().grade), QStringLiteral("从九品"));
    QCOMPARE(t.last().salary, 3);
  }

  // Examination standing is shown while the run is in an origin or keju branch; elsewhere the rank
  // title is shown. A jinshi_year above 0 is added in brackets for zhuangyuan, erjia and sanjia,
  // with year 1 written 元年. gongshi leaves it out even when it is set.
  void identity_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("pending_branch");
    QTest::addColumn<QString>("standing");
    QTest::addColumn<int>("jinshi_year");
    QTest::addColumn<QString>("identity");
    QTest::newRow("erjia with year") << "keju" << "" << "erjia" << 1 << "二甲进士（昭澜元年）";
    QTest::newRow("zhuangyuan year 3") << "keju" << "" << "zhuangyuan" << 3 << "状元（昭澜三年）";
    QTest::newRow("erjia without year") << "keju" << "" << "erjia" << 0 << "二甲进士";
    QTest::newRow("gongshi ignores year") << "keju" << "" << "gongshi" << 2 << "贡士";
    QTest::newRow("sanjia") << "origin_detour" << "" << "sanjia" << 2 << "三甲同进士（昭澜二年）";
    QTest::newRow("tongshi") << "origin" << "" << "tongshi" << 0 << "童生";
    QTest::newRow("prep is a commoner") << "origin" << "" << "tongshi_prep" << 0 << "平民";
    // The branch only has to begin with keju, so variants of that branch show the standing too.
    QTest::newRow("any keju name") << "keju_extra" << "" << "juren" << 0 << "举人";
    QTest::newRow("terminal branch: rank") << "zhongchen" << "" << "jinshi" << 1 << "正七品 · 知县";
    QTest::newRow("main line: rank") << "" << "" << "xiucai" << 0 << "正七品 · 知县";
    // The queued event decides, not the branch underneath: zhongchen alone would show the rank, as
    // the row with jinshi above expects.
    QTest::newRow("queued keju event over zhongchen") << "zhongchen" << "keju" << "jinshi" << 0 << "进士";
  }
  void identity() {
    QFETCH(QString, branch);
    QFETCH(QString, pending_branch);
    QFETCH(QString, standing);
    QFETCH(int, jinshi_year);
    QFETCH(QString, identity);
    GameState s;
    // A real rank in every row, so that falling back to the rank gives a text no standing could
    // produce.
    s.rank_index = 1;
    s.branch = branch;
    s.keju_status = standing;
    s.jinshi_year = jinshi_year;
    if (!pending_branch.isEmpty()) s.active_pending_event = queued(pending_branch, 0);
    QCOMPARE(s.get_display_identity(), identity);
  }

  void city_name_and_the_merged_circuit_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("rank_index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain city") << "安化县" << 5 << "安化县";
    // 延庆道 covers several places, and the office picks the one shown: 县 gives 安化县, 州 gives 宁州, 府
    // gives 庆阳府. An office without a jurisdiction leaves the circuit's own name. Other cities are
    // not translated, so 安化县 stays even under a 州 office.
    QTest::newRow("circuit, county office") << "延庆道" << 1 << "安化县";
    QTest::newRow("circuit, department office") << "延庆道" << 5 << "宁州";
    QTest::newRow("circuit, prefecture office") << "延庆道" << 3 << "庆阳府";
    QTest::newRow("circuit, no jurisdiction") << "延庆道" << 0 << "延庆道";
    QTest::newRow("before governance") << "" << 1 << "";
  }
  void city_name_and_the_merged_circuit() {
    QFETCH(QString, city);
    QFETCH(int, rank_index);
    QFETCH(QString, shown);
    GameState s;
    // An empty row value leaves the name key out altogether, which is how a run looks before
    // governance.
    if (!city.isEmpty()) s.city[QStringLiteral("name")] = city;
    s.rank_index = rank_index;
    QCOMPARE(s.get_current_city_name(), shown);
  }

  void transfer_city_data() {
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("rank_index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("juris");
    QTest::addColumn<QString>("defaults");  // key=value, in order
    // The entry is laid over the act's city: nongsang 5 becomes 9 in its old place, shangmao and
    // yinliang carry over, and liumin is added at the end.
    QTest::newRow("county entry") << "5" << 0 << "正七品 · 知县" << "安化县" << "陕西布政司" << "县"
                                  << "nongsang=9 shangmao=4 yinliang=300 liumin=40";
    // With an empty title the run's own rank decides; index 1 is a 知县, so the county entry is
    // used.
    QTest::newRow("current rank used") << "5" << 1 << "" << "安化县" << "陕西布政司" << "县"
                                       << "nongsang=9 shangmao=4 yinliang=300 liumin=40";
    // The 州 entry has no name or province, so both come from the act's city, but the jurisdiction
    // is the one looked up, not 道.
    QTest::newRow("entry with defaults only") << "5" << 0 << "正五品·知州" << "延庆道" << "陕西" << "州"
                                              << "nongsang=5 shangmao=7 yinliang=300";
    // Act 5 has no entry for 府, so the act's city comes back unchanged, jurisdiction 道 included.
    QTest::newRow("no prefecture entry") << "5" << 0 << "正四品·知府" << "延庆道" << "陕西" << "道"
                                         << "nongsang=5 shangmao=4 yinliang=300";
    QTest::newRow("empty title, empty rank") << "5" << 0 << "" << "延庆道" << "陕西" << "道"
                                             << "nongsang=5 shangmao=4 yinliang=300";
    // Act 6 has no transfer entries and its city only a name. What it lacks reads as empty text.
    QTest::newRow("act city with missing keys") << "6" << 1 << "" << "无默认" << "" << "" << "";
  }
  void transfer_city() {
    QFETCH(QString, act);
    QFETCH(int, rank_index);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QString, juris);
    QFETCH(QString, defaults);
    GameState s;
    s.rank_index = rank_index;
    const QCborMap c = s.resolve_transfer_city_for_act(act, title);
    QCOMPARE(rec::str(c, QStringLiteral("name")), name);
    QCOMPARE(rec::str(c, QStringLiteral("province")), province);
    QCOMPARE(rec::str(c, QStringLiteral("juris")), juris);
    QStringList pairs;
    const QCborMap d = rec::map(c, QStringLiteral("defaults"));
    // QCborMap keeps keys in the order they were inserted, so the joined text checks order as well
    // as values.
    for (auto it = d.constBegin(); it != d.constEnd(); ++it)
      pairs << QStringLiteral("%1=%2").arg(it.key().toString()).arg(rec::to_integer(it.value()));
    QCOMPARE(pairs.join(u' '), defaults);
  }

  void transfer_city_leaves_the_catalogue_alone() {
    GameState s;
    // Act 1 has no city, and the result is an empty map rather than one with empty fields.
    QVERIFY(s.resolve_transfer_city_for_act(QStringLiteral("1"), QStringLiteral("知县")).isEmpty());
    QCborMap c = s.resolve_transfer_city_for_act(QStringLiteral("5"), QStringLiteral("知县"));
    QCborMap d = c.value(QStringLiteral("defaults")).toMap();
    d[QStringLiteral("nongsang")] = 1;
    const QCborMap cat = GameData::instance().CITY_BY_ACT.value(QStringLiteral("5")).toMap();
    // A 9 here would mean that the overlay wrote into the shared catalogue, a 1 that the caller's
    // edit reached it. Either would spoil later lookups for the rest of the process.
    QCOMPARE(rec::integer(rec::map(cat, QStringLiteral("defaults")), QStringLiteral("nongsang")), 5);
    QVERIFY(!rec::map(cat, QStringLiteral("defaults")).contains(QStringLiteral("liumin")));
  }

  void era_year_follows_the_event_or_the_calendar() {
    GameState s;
    s.current_event = 0;
    // Outside governance the year comes from the event on screen: m0 has year 3. An event without
    // a year and an index past the list both give 1. In governance s.year wins although
    // current_event is still 9.
    QCOMPARE(s.get_zlYear(), 3);
    s.current_event = 1;  // no year
    QCOMPARE(s.get_zlYear(), 1);
    s.current_event = 9;  // no event
    QCOMPARE(s.get_zlYear(), 1);
    s.char_id = QStringLiteral("hanmen");
    s.city[QStringLiteral("name")] = QStringLiteral("安化县");
    s.year = 7;
    QCOMPARE(s.get_zlYear(), 7);
  }

  // Up to 17 the 万历 year is the age + 30. 泰昌 is a single year at 18, 天启 runs from 19 to 25, and
  // from 26 on the 昭澜 year is the age - 25, so 80 gives 55. The rows sit on both sides of each
  // change of era, where an error of one would show.
  void year_text_by_age_data() {
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "万历三十一年";
    QTest::newRow("9") << 9 << "万历三十九年";
    QTest::newRow("10") << 10 << "万历四十年";
    QTest::newRow("17") << 17 << "万历四十七年";
    QTest::newRow("18") << 18 << "泰昌元年";
    QTest::newRow("19") << 19 << "天启元年";
    QTest::newRow("20") << 20 << "天启二年";
    QTest::newRow("25") << 25 << "天启七年";
    QTest::newRow("26") << 26 << "昭澜元年";
    QTest::newRow("27") << 27 << "昭澜二年";
    QTest::newRow("40") << 40 << "昭澜十五年";
    QTest::newRow("80") << 80 << "昭澜五十五年";
  }
  void year_text_by_age() {
    QFETCH(int, age);
    QFETCH(QString, text);
    GameState s;
    at_age_in_keju(s, age);
    QCOMPARE(s.age(), age);
    QCOMPARE(s.get_current_year_str(), text);
    // In the keju branch the label is the year text with 大明 in front, and k0 has no stage to put
    // in its place.
    QCOMPARE(s.get_volume_label(), QStringLiteral("大明") + text);
  }

  void year_text_special_cases() {
    GameState s;
    // A retaken examination on screen: counter 2 times delay 3 at age 20 gives W 56.
    at_age_in_keju(s, 20);
    // Index 1 is k1, the event whose choices name the yuanshi counter. Two failures at three years
    // each move age 20 to 26, hence 昭澜元年.
    s.active_pending_event = queued(QStringLiteral("keju"), 1);
    s.keju_fail_counts[QStringLiteral("yuanshi")] = 2;
    QCOMPARE(s.get_current_year_str(), QStringLiteral("昭澜元年"));
    QCOMPARE(s.get_volume_label(), QStringLiteral("大明昭澜元年"));
    // With the counters gone the same event reads age 20 again, so the shift came from the
    // failures and not from the queued event.
    s.keju_fail_counts = {};
    QCOMPARE(s.get_current_year_str(), QStringLiteral("天启二年"));
    s.active_pending_event = {};

    // A terminal branch or a final-volume stage reads the seventeenth year.
    s.branch = QStringLiteral("zhongchen");
    // The seventeenth year follows from the branch name alone, as zhongchen has one event and
    // index 5 finds none.
    s.branch_index = 5;  // no event there
    QCOMPARE(s.get_current_year_str(), QStringLiteral("昭澜十七年"));
    s.branch.clear();
    // m2's stage begins with 终卷, which gives the same year on the main line.
    s.current_event = 2;
    QCOMPARE(s.get_current_year_str(), QStringLiteral("昭澜十七年"));

    // Governance: the calendar year.
    s.char_id = QStringLiteral("hanmen");
    s.city[QStringLiteral("name")] = QStringLiteral("安化县");
    // current_event still points at m2, so an empty text shows that governance ignores the
    // final-volume rule. Year 0 has no name, and year 10 reads 昭澜十年.
    s.year = 0;
    QCOMPARE(s.get_current_year_str(), QString());
    s.year = 10;
    QCOMPARE(s.get_current_year_str(), QStringLiteral("昭澜十年"));
  }

  // Before 26 an origin run adds the wait for the next examination, and the standing picks which:
  // tongshi 院试, xiucai 乡试, juren 会试. For tongshi it runs out at 24, so 22 says two years, 23 one
  // and 24 今年.
  void volume_label_countdown_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("standing");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("label");
    QTest::newRow("tongshi 22") << "origin" << "tongshi" << 22 << "大明天启四年·两年后院试";
    QTest::newRow("tongshi 23") << "origin" << "tongshi" << 23 << "大明天启五年·一年后院试";
    QTest::newRow("tongshi 24") << "origin" << "tongshi" << 24 << "大明天启六年·今年院试";
    QTest::newRow("xiucai 12") << "origin" << "xiucai" << 12 << "大明万历四十二年·今年乡试";
    QTest::newRow("juren 25") << "origin_detour" << "juren" << 25 << "大明天启七年·两年后会试";
    // The last countdown row is at 25. At 26 the label is just the year, though standing and
    // branch are those that counted down before.
    QTest::newRow("no countdown at 26") << "origin" << "tongshi" << 26 << "大明昭澜元年";
    QTest::newRow("no countdown for gongshi") << "origin" << "gongshi" << 24 << "大明天启六年";
    QTest::newRow("no countdown in keju") << "keju" << "tongshi" << 24 << "大明天启六年";
    // origin_fail still takes its age from the index but gets no countdown, so a test for the
    // origin prefix alone would be too wide here.
    QTest::newRow("no countdown in origin_fail") << "origin_fail" << "xiucai" << 24 << "大明天启六年";
  }
  void volume_label_countdown() {
    QFETCH(QString, branch);
    QFETCH(QString, standing);
    QFETCH(int, age);
    QFETCH(QString, label);
    GameState s;
    s.keju_status = standing;
    if (branch.startsWith(QLatin1String("origin"))) {
      s.branch = branch;
      // The bundle has no origin_detour or origin_fail events, yet the age is still the index + 1.
      s.branch_index = age - 1;  // a childhood year per origin event
    } else {
      at_age_in_keju(s, age);
      // The helper writes keju into s.branch itself, so the row's own branch has to be set after
      // it.
      s.branch = branch;
    }
    // Checks the setup first, so a wrong age is not mistaken for a wrong label.
    QCOMPARE(s.age(), age);
    QCOMPARE(s.get_volume_label(), label);
  }

  void volume_label_elsewhere() {
    GameState s;
    s.branch = QStringLiteral("side");
    // A stage is used as it stands. Without one the label falls back to the era year, here 昭澜元年
    // without the 大明 that keju puts in front.
    QCOMPARE(s.get_volume_label(), QStringLiteral("别卷"));
    s.branch_index = 1;  // no stage
    QCOMPARE(s.get_volume_label(), QStringLiteral("昭澜元年"));
    s.branch.clear();
    s.current_event = 0;
    QCOMPARE(s.get_volume_label(), QStringLiteral("第一卷"));
    s.current_event = 9;  // past the main line
    QCOMPARE(s.get_volume_label(), QStringLiteral("昭澜元年"));
    s.char_id = QStringLiteral("hanmen");
    s.city[QStringLiteral("name")] = QStringLiteral("安化县");
    s.year = 2;
    // Year 2 lies within act 1, years 1 to 3, so the act's title is the label and the event index
    // past the main line no longer matters.
    QCOMPARE(s.get_volume_label(), QStringLiteral("初任"));
  }

  // Tens from 10 to 19 drop the leading 一, but 110 keeps it: 一百一十. A gap of any length takes one 零
  // (1005 is 一千零五), while zeros at the end take none (1050). Digits are grouped by ten thousand,
  // so 120300 is 十二万零三百. As an era year 1 becomes 元, and values below 1 give an empty text.
  void numerals_data() {
    QTest::addColumn<qlonglong>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("era");
    QTest::newRow("0") << 0LL << "零" << "";
    QTest::newRow("1") << 1LL << "一" << "昭澜元年";
    QTest::newRow("10") << 10LL << "十" << "昭澜十年";
    QTest::newRow("11") << 11LL << "十一" << "昭澜十一年";
    QTest::newRow("17") << 17LL << "十七" << "昭澜十七年";
    QTest::newRow("20") << 20LL << "二十" << "昭澜二十年";
    QTest::newRow("47") << 47LL << "四十七" << "昭澜四十七年";
    QTest::newRow("69") << 69LL << "六十九" << "昭澜六十九年";
    QTest::newRow("70") << 70LL << "七十" << "昭澜七十年";
    QTest::newRow("99") << 99LL << "九十九" << "昭澜九十九年";
    QTest::newRow("100") << 100LL << "一百" << "昭澜一百年";
    QTest::newRow("105") << 105LL << "一百零五" << "昭澜一百零五年";
    QTest::newRow("110") << 110LL << "一百一十" << "昭澜一百一十年";
    QTest::newRow("1005") << 1005LL << "一千零五" << "昭澜一千零五年";
    QTest::newRow("1050") << 1050LL << "一千零五十" << "昭澜一千零五十年";
    QTest::newRow("10000") << 10000LL << "一万" << "昭澜一万年";
    QTest::newRow("100005") << 100005LL << "十万零五" << "昭澜十万零五年";
    QTest::newRow("120300") << 120300LL << "十二万零三百" << "昭澜十二万零三百年";
    QTest::newRow("100010000") << 100010000LL << "一亿零一万" << "昭澜一亿零一万年";
    QTest::newRow("-3") << -3LL << "负三" << "";
  }
  void numerals() {
    QFETCH(qlonglong, n);
    QFETCH(QString, text);
    QFETCH(QString, era);
    QCOMPARE(GameState::_chinese_numeral(n), text);
    // _format_zl_year is called with an int, so the cast is made only for values that fit. Every
    // row here does, the largest being 100010000.
    if (n >= INT_MIN && n <= INT_MAX) QCOMPARE(GameState::_format_zl_year(static_cast<int>(n)), era);
  }

  void attitude_tiers_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("tier");
    // The samples fit value * 7 / 100 rounded down as the index among seven names: 86 gives 6, 60
    // gives 4, 50 gives 3 and 0 gives 0.
    QTest::newRow("86 is the seventh") << "minwang" << 86 << "拥戴";
    QTest::newRow("0") << "minwang" << 0 << "唾弃";
    QTest::newRow("60") << "qingyi" << 60 << "认可";
    // An attitude that does not exist gives 观望, the middle name, and not the lowest tier.
    QTest::newRow("unknown key") << "nobody" << 50 << "观望";
  }
  void attitude_tiers() {
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, tier);
    GameState s;
    // Whichever attitude is not under test holds 50, so reading the wrong key would give 观望
    // instead of the tier expected.
    s.attitudes[QStringLiteral("minwang")] = key == QLatin1String("minwang") ? value : 50;
    s.attitudes[QStringLiteral("qingyi")] = key == QLatin1String("qingyi") ? value : 50;
    QCOMPARE(s.get_attitude_tier(key), tier);
  }

  void attitude_tier_with_a_short_list() {
    // The tier is still worked out for seven names, not scaled to the two present. 90 points past
    // the list and gets 观望, a word this bundle does not contain, so it comes from the code. 20
    // gives the second name; scaled to two tiers it would be the first.
    QVERIFY(test_support::load_bundle_json(R"({"tier_names": ["唾弃", "厌恶"]})"));
    GameState s;
    s.attitudes[QStringLiteral("minwang")] = 90;
    QCOMPARE(s.get_attitude_tier(QStringLiteral("minwang")), QStringLiteral("观望"));
    s.attitudes[QStringLiteral("minwang")] = 20;
    QCOMPARE(s.get_attitude_tier(QStringLiteral("minwang")), QStringLiteral("厌恶"));
  }
};

// A QCoreApplication is enough, as the getters return plain texts and maps and nothing is drawn.
QTEST_GUILESS_MAIN(TestIdentity)
#include "test_identity.moc"
