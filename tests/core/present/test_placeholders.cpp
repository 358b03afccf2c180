// The text placeholders as the event, the texts and the records fill them,
// and the numerals the soldiers placeholder is written in.

#include <QCborArray>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "screens/game/present/numerals.h"
#include "screens/game/present/placeholders.h"
#include "test_support.h"

using present::Placeholders;

// Fills placeholders in braces through the three maps, for events, texts and records, and compares
// what each map replaces and what it leaves standing. Each test prepares the shared GameState,
// mostly its city and rank, and then builds a map from it and applies that map to a string or a
// nested record. The maps differ in coverage and in their fallbacks, so the same text can have
// three different results. The numerals are tested on their own because the soldier count is
// written with them.
class TestPlaceholders : public QObject {
  Q_OBJECT

 private:
  // An empty province leaves the key out, so the record has no province instead of a blank one.
  // The soldier count is written even when it is 0.
  static QCborMap city(const QString& name, const QString& province = {}, int soldiers = 0) {
    QCborMap c;
    c[QStringLiteral("name")] = name;
    if (!province.isEmpty()) c[QStringLiteral("province")] = province;
    c[QStringLiteral("bingyong")] = soldiers;
    return c;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  void init() { GameState::instance().reset(); }

  // The small form writes 0 to 99 in characters and falls back to digits outside that range. The
  // large form continues past 99 but turns a negative number into 零. Inside a larger number ten
  // keeps its 一: 15 is 十五, but 115 is 一百一十五.
  void numerals_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("large");
    QTest::newRow("0") << qint64(0) << "零" << "零";
    QTest::newRow("negative") << qint64(-5) << "-5" << "零";
    QTest::newRow("9") << qint64(9) << "九" << "九";
    QTest::newRow("10") << qint64(10) << "十" << "十";
    QTest::newRow("15") << qint64(15) << "十五" << "十五";
    QTest::newRow("20") << qint64(20) << "二十" << "二十";
    QTest::newRow("99") << qint64(99) << "九十九" << "九十九";
    QTest::newRow("100") << qint64(100) << "100" << "一百";
    QTest::newRow("105") << qint64(105) << "105" << "一百零五";
    QTest::newRow("110") << qint64(110) << "110" << "一百一十";
    QTest::newRow("115") << qint64(115) << "115" << "一百一十五";
    QTest::newRow("1005: each empty place its own zero") << qint64(1005) << "1005" << "一千零零五";
    // The empty thousands place gives the 零 between 一万 and 一百五十. The empty units place at the end
    // gives none, just as 20000 is plain 二万.
    QTest::newRow("10150") << qint64(10150) << "10150" << "一万零一百五十";
    QTest::newRow("20000") << qint64(20000) << "20000" << "二万";
    QTest::newRow("120000: tens of ten thousands") << qint64(120000) << "120000" << "十二万";
  }
  void numerals() {
    QFETCH(qint64, value);
    QFETCH(QString, small);
    QFETCH(QString, large);
    // The small form takes an int, so new rows must stay within its range.
    QCOMPARE(present::format_chinese_number(int(value)), small);
    QCOMPARE(present::format_chinese_number_large(value), large);
  }

  void city_under_follows_the_city_name_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("under");
    QTest::newRow("府") << "真定府" << "辖下十余县";
    QTest::newRow("州") << "蒲州" << "下辖各县";
    QTest::newRow("县") << "蓬莱县" << "辖下各乡";
  }
  void city_under_follows_the_city_name() {
    QFETCH(QString, city);
    QFETCH(QString, under);
    GameState& state = GameState::instance();
    // The class name is needed because the fetched QString city hides the static function of the
    // same name.
    state.city = TestPlaceholders::city(city);
    QCOMPARE(Placeholders::for_event(state).apply(QStringLiteral("{current_city}{city_under}")), city + under);
    QCOMPARE(Placeholders::for_records(state).value(QStringLiteral("{city_under}")), under);
  }

  // Which map knows which placeholder, and what stays when the run has no value.
  void the_three_maps_data() {
    QTest::addColumn<bool>("with_city");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("records");
    const QString office = QStringLiteral("知县");
    // Without a city the event and text maps leave the braces in place, while the records map
    // falls back to 蓬莱县 and the wording that goes with a 县.
    QTest::newRow("no city: the city stays") << false << "{current_city}/{city_under}" << "{current_city}/{city_under}"
                                             << "{current_city}/{city_under}" << "蓬莱县/辖下各乡";
    // The text map knows the city's name but not {city_under}, which therefore stays as written.
    QTest::newRow("a city") << true << "{current_city}/{city_under}" << "真定府/辖下十余县"
                            << "真定府/{city_under}" << "真定府/辖下十余县";
    QTest::newRow("province only in texts") << true << "{current_province}" << "{current_province}" << "北直隶"
                                            << "{current_province}";
    QTest::newRow("office and jurisdiction") << false << "{official_title}{office_title}{office_short}{office_juris}{office_scope}"
                                             << "知县知县知县县县" << "知县知县知县县县" << "知县知县知县县县";
    // 115 comes out as 一百一十五, so this placeholder uses the large numerals; the small form would
    // give the digits.
    QTest::newRow("soldiers only in texts") << true << "{bingyong}" << "{bingyong}" << "一百一十五" << "{bingyong}";
    // A county magistrate is posted to the act's county, not its prefecture.
    QTest::newRow("act cities by office") << false << "{city_1}{city_2}" << "蓬莱县临晋县" << "蓬莱县临晋县"
                                          << "蓬莱县临晋县";
    // Covers a number beyond the six act cities, an unknown name and a brace that is never closed.
    // None of them may be swallowed or changed.
    QTest::newRow("unknown braces stay") << true << "{city_7}{foo}{current_city" << "{city_7}{foo}{current_city"
                                         << "{city_7}{foo}{current_city" << "{city_7}{foo}{current_city";
  }
  void the_three_maps() {
    QFETCH(bool, with_city);
    QFETCH(QString, text);
    QFETCH(QString, event);
    QFETCH(QString, texts);
    QFETCH(QString, records);
    GameState& state = GameState::instance();
    state.rank_index = 0;  // 正七品·知县
    if (with_city) state.city = city(QStringLiteral("真定府"), QStringLiteral("北直隶"), 115);
    QCOMPARE(Placeholders::for_event(state).apply(text), event);
    QCOMPARE(Placeholders::for_texts(state).apply(text), texts);
    // The free function must agree with the text map, so both are held to the same expected
    // string.
    QCOMPARE(present::resolve_text_placeholders(state, text), texts);
    QCOMPARE(Placeholders::for_records(state).apply(text), records);
  }

  // A count of 0 is treated as no value: the braces stay, although the numerals could write it as
  // 零.
  void soldiers_placeholder_needs_soldiers() {
    GameState& state = GameState::instance();
    state.city = city(QStringLiteral("蓬莱县"), {}, 0);
    QVERIFY(!Placeholders::for_texts(state).contains(QStringLiteral("{bingyong}")));
    QCOMPARE(present::resolve_text_placeholders(state, QStringLiteral("兵{bingyong}人")), QStringLiteral("兵{bingyong}人"));
  }

  // An ending or the dossier always reads a value, even for a rank outside
  // the table and acts the catalogue does not know.
  void records_fall_back_to_the_first_postings() {
    GameState& state = GameState::instance();
    GameData& data = GameData::instance();
    // GameData is shared by the whole run and init() resets just GameState, so the table has to be
    // put back by hand.
    const QCborMap saved = data.CITY_BY_ACT;
    data.CITY_BY_ACT = QCborMap();
    state.rank_index = 999;
    QCOMPARE(state.get_office_title(), QStringLiteral("未知"));
    // Both maps are built while the table is empty. They keep what they read then, which is why
    // the event map still has no cities after the table is restored.
    const Placeholders records = Placeholders::for_records(state);
    const Placeholders event = Placeholders::for_event(state);
    // Restored ahead of the comparisons below, because a failing QCOMPARE returns from the
    // function at once and later tests would then read an empty table.
    data.CITY_BY_ACT = saved;
    // The state itself answers 未知 for rank 999; the records map replaces that with 知县 and its 县.
    QCOMPARE(records.apply(QStringLiteral("{office_title}{office_juris}")), QStringLiteral("知县县"));
    QCOMPARE(records.apply(QStringLiteral("{city_1},{city_2},{city_3},{city_4},{city_5},{city_6}")),
             QStringLiteral("蓬莱县,蒲州,真定府,襄阳府,延庆道,济南府"));
    // The event map has no fallbacks: the title as the state gives it, no cities.
    QCOMPARE(event.apply(QStringLiteral("{office_title}{office_juris}{city_1}")), QStringLiteral("未知{office_juris}{city_1}"));
  }

  // Every text at any depth is filled; keys, order, other values and the
  // original record stay as they were.
  void nested_records_are_filled_in_place_of_a_copy() {
    GameState& state = GameState::instance();
    state.city = city(QStringLiteral("蒲州"));
    QCborMap choice;
    choice[QStringLiteral("title")] = QStringLiteral("巡视{current_city}");
    // The placeholder stands in a key here, to show that filling touches values and not keys.
    choice[QStringLiteral("effects")] = QCborMap{{QStringLiteral("{current_city}"), 3}};
    QCborMap event;
    // zeta is written before alpha so that a map sorted by key would be noticed.
    event[QStringLiteral("zeta")] = QStringLiteral("{city_under}");
    event[QStringLiteral("alpha")] = 7;
    // Mixes a map, a string and a bool, so the walk has to go into arrays and pass over values
    // that are not text.
    event[QStringLiteral("choices")] = QCborArray{choice, QStringLiteral("{current_city}"), true};
    // A separate value to compare with, so a change made to the source record while filling would
    // show.
    const QCborMap before = event;
    const QCborMap filled = Placeholders::for_event(state).apply(event);
    QCOMPARE(event, before);
    QCOMPARE(filled.keys(), event.keys());  // written order kept
    QCOMPARE(filled.value(QStringLiteral("zeta")).toString(), QStringLiteral("下辖各县"));
    QCOMPARE(filled.value(QStringLiteral("alpha")).toInteger(), 7);
    const QCborArray choices = filled.value(QStringLiteral("choices")).toArray();
    const QCborMap first = choices.at(0).toMap();
    QCOMPARE(first.value(QStringLiteral("title")).toString(), QStringLiteral("巡视蒲州"));
    QVERIFY(first.value(QStringLiteral("effects")).toMap().contains(QStringLiteral("{current_city}")));  // keys stay
    QCOMPARE(choices.at(1).toString(), QStringLiteral("蒲州"));
    QCOMPARE(choices.at(2).toBool(), true);
  }
};

QTEST_GUILESS_MAIN(TestPlaceholders)
#include "test_placeholders.moc"
