// The life chronicle and the biography written from it.

#include <QTest>

#include <limits>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/records/rec.h"
#include "core/services/biography_service.h"
#include "test_support.h"

namespace {

// Pins the exact texts and records BiographyService produces, from single numerals up to a whole
// biography. The bundle here supplies the one character and the one branch event the tests lean
// on, and init() reloads it before each of them because the service reads shared game data. The
// early tests check the formatting helpers alone, the middle ones the making and encoding of a
// single entry, and the last one feeds handwritten entries and an ending to build_biography_text()
// and compares the full text.
const QByteArray kBundle = R"({
  "characters": {"jinshen": {"id": "jinshen", "name": "缙绅", "route": "户部线", "stats": {"tizhi": 40}}},
  "branch_events": {"keju": [{"id": "k_old", "stage": "科场 · 昭澜三年秋"}]}
})";

// Lets the tests write events, choices and chronicle entries as JSON while the service receives
// the CBOR maps it works on.
QCborMap entry(const char* json) { return rec::read_json(json).value.toMap(); }

}  // namespace

// Qt Test finds the private slots through moc and runs them as tests; a slot ending in _data fills
// the table for the slot of the same name without the suffix.
class TestBiography : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test calls this before every test function and again for every data row, so each row starts
  // from a freshly loaded bundle.
  void init() { QVERIFY(test_support::load_bundle_json(kBundle)); }

  // Tens have their own shapes: 10 is 十 and not 一十, and 30 ends at 十 with no digit after it. 0 and
  // 100 fall outside the numerals and come back as digits. A year departs from an age in two
  // places: year 1 reads 元年, and year 0 gives an empty label.
  void numerals_and_years_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("year");
    QTest::newRow("1") << 1 << "一" << "昭澜元年";
    QTest::newRow("10") << 10 << "十" << "昭澜十年";
    QTest::newRow("17") << 17 << "十七" << "昭澜十七年";
    QTest::newRow("23") << 23 << "二十三" << "昭澜二十三年";
    QTest::newRow("30") << 30 << "三十" << "昭澜三十年";
    QTest::newRow("0") << 0 << "0" << "";
    QTest::newRow("100") << 100 << "100" << "昭澜100年";
  }
  void numerals_and_years() {
    QFETCH(int, n);
    QFETCH(QString, age);
    QFETCH(QString, year);
    QCOMPARE(BiographyService::chinese_age_numeral(n), age);
    QCOMPARE(BiographyService::format_zl_year(n), year);
  }

  // The reverse direction of format_zl_year(): the number is taken from between 昭澜 and 年, so the 五
  // of 第五卷 is passed over and 15 comes back. 0 stands for "no year found" and results when the
  // era, the numeral or the year sign is absent.
  void stage_era_years_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("year");
    QTest::newRow("十五年秋") << "第五卷 · 昭澜十五年秋" << 15;
    QTest::newRow("元年") << "昭澜元年" << 1;
    QTest::newRow("十年") << "昭澜十年" << 10;
    QTest::newRow("二十三") << "昭澜二十三年" << 23;
    QTest::newRow("四") << "昭澜四年冬" << 4;
    QTest::newRow("no numeral") << "昭澜年" << 0;
    QTest::newRow("no era") << "天启七年" << 0;
    QTest::newRow("no year sign") << "昭澜" << 0;
  }
  void stage_era_years() {
    QFETCH(QString, stage);
    QFETCH(int, year);
    QCOMPARE(BiographyService::zl_year_from_stage(stage), year);
  }

  void bodies_are_cut_at_a_sentence() {
    // 100 characters in all, with the only full stop at position 41, so the cut keeps those 41 and
    // needs no ellipsis.
    QString forty = QString(40, QChar(0x5B57));  // 字
    QString text = forty + QStringLiteral("。") + QString(59, QChar(0x5B57));
    QCOMPARE(BiographyService::trim_sentence(text), forty + QStringLiteral("。"));
    // Also 100 characters, but the stop is the sixth one. Ending there would leave almost nothing,
    // so the text is cut at 78 characters and marked with an ellipsis.
    QString early = QString(5, QChar(0x5B57)) + QStringLiteral("。") + QString(94, QChar(0x5B57));
    QCOMPARE(BiographyService::trim_sentence(early), early.left(78) + QStringLiteral("……"));
    // Outer blanks go, and the run of newline and spaces in the middle becomes a single space.
    QCOMPARE(BiographyService::trim_sentence(QStringLiteral("  短句\n  一行 ")), QStringLiteral("短句 一行"));
    QCOMPARE(BiographyService::compact_title(QString(20, QChar(0x5B57))),
             QString(18, QChar(0x5B57)) + QStringLiteral("……"));
  }

  void choice_entries_take_ids_kinds_and_texts() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("jinshen")));
    s.turn = 7;
    const QCborMap e = BiographyService::make_choice_entry(
        s, entry(R"({"id": "e2_1", "type": "story", "title": "黄河决口", "year": 4})"),
        entry(R"({"title": "【亲督堵口】 披星戴月", "comment": "你日夜守在堤上。", "grantItem": "x"})"), 1);
    // The id joins event id, choice index, turn and event year, here e2_1, 1, 7 and 4.
    QCOMPARE(e.value(QStringLiteral("id")).toString(), QStringLiteral("e2_1:1:7:4"));
    QCOMPARE(e.value(QStringLiteral("kind")).toString(), QStringLiteral("age_event"));
    QCOMPARE(e.value(QStringLiteral("priority")).toInteger(), 82);
    // Only the words inside the 【】 brackets become the title; the rest of the choice's title is
    // dropped.
    QCOMPARE(e.value(QStringLiteral("title")).toString(), QStringLiteral("亲督堵口"));
    QCOMPARE(e.value(QStringLiteral("body")).toString(), QStringLiteral("黄河决口。你日夜守在堤上。"));
    QCOMPARE(e.value(QStringLiteral("year_label")).toString(), QStringLiteral("昭澜四年"));

    const QCborMap k = BiographyService::make_choice_entry(
        s, entry(R"({"id": "k_3"})"), entry(R"({"branchChoice": "jr", "setKejuStatus": "juren"})"), 0);
    // branchChoice takes the place of the choice index, and an event without a year counts as 0.
    QCOMPARE(k.value(QStringLiteral("id")).toString(), QStringLiteral("k_3:jr:7:0"));
    QCOMPARE(k.value(QStringLiteral("kind")).toString(), QStringLiteral("keju"));
    QCOMPARE(k.value(QStringLiteral("priority")).toInteger(), 88);
    // The choice has no comment, so the body is worded from the new exam status.
    QCOMPARE(k.value(QStringLiteral("body")).toString(), QStringLiteral("乡试中式，成为举人。"));
  }

  // The chronicle's records are encoded by hand; a save must read them as Qt would write them.
  void chronicle_records_match_qt_encoding_data() {
    // CBOR widens an integer's header at 24, 256, 65536 and 2^32, and a string's length follows
    // the same steps, counted in UTF-8 bytes: 300 字 take 900 bytes. A negative n is stored as -1 -
    // n, so -70000 goes out as 69999.
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << qint64(0) << "";
    QTest::newRow("one byte") << qint64(24) << "ascii only";
    QTest::newRow("two bytes") << qint64(256) << "昭澜元年";
    QTest::newRow("four bytes") << qint64(65536) << QString(300, QChar(0x5B57));
    QTest::newRow("eight bytes") << qint64(1) << QString(70000, QLatin1Char('a'));
    QTest::newRow("negative") << qint64(-1) << "负";
    QTest::newRow("negative wide") << qint64(-70000) << "x";
    QTest::newRow("widest") << std::numeric_limits<qint64>::min() << "y";
    QTest::newRow("huge") << std::numeric_limits<qint64>::max() << "z";
  }
  void chronicle_records_match_qt_encoding() {
    QFETCH(qint64, n);
    QFETCH(QString, text);
    // stage is optional: when unset, its key must be missing from the record altogether.
    for (const bool with_stage : {false, true}) {
      ChronicleEntry e;
      e.id = text;
      e.turn = n;
      e.age = -n / 3;
      // 2^32 is the first value that needs an eight-byte integer, so each row covers that width.
      e.zl_year = qint64(1) << 32;
      e.year_label = text;
      e.title = text;
      if (with_stage) e.stage = text;
      QCborMap qt;
      qt[QStringLiteral("id")] = e.id;
      qt[QStringLiteral("turn")] = e.turn;
      qt[QStringLiteral("age")] = e.age;
      qt[QStringLiteral("zl_year")] = e.zl_year;
      qt[QStringLiteral("year")] = e.year;
      qt[QStringLiteral("month")] = e.month;
      qt[QStringLiteral("year_label")] = e.year_label;
      qt[QStringLiteral("kind")] = e.kind;
      qt[QStringLiteral("priority")] = e.priority;
      qt[QStringLiteral("title")] = e.title;
      qt[QStringLiteral("body")] = e.body;
      if (with_stage) qt[QStringLiteral("stage")] = *e.stage;
      const QCborMap record = e.to_record();
      // QCborMap keeps insertion order, so equal bytes also prove that the hand encoder writes its
      // keys in the order used above.
      QCOMPARE(QCborValue(record).toCbor(), QCborValue(qt).toCbor());
      QCOMPARE(record, qt);
    }
  }

  void a_small_chronicle_reads_whole() {
    GameState s;
    QVERIFY(s.init_character(QStringLiteral("jinshen")));
    s.branch.clear();
    s.life_chronicle_entries.append(entry(
        R"({"id": "o_3:0:4:0", "kind": "age_event", "priority": 30, "turn": 4, "age": 4, "zl_year": 0,
            "year_label": "万历三十四年", "title": "描红", "body": "描红习字。"})"));
    // With no label and zl_year 0, the year is found through the id: k_old leads to the bundle's
    // branch event, whose stage gives 昭澜三年.
    s.life_chronicle_entries.append(entry(
        R"({"id": "k_old:1:9:0", "kind": "keju", "priority": 88, "turn": 9, "age": 27, "zl_year": 0,
            "year_label": "", "title": "乡试", "body": "乡试中式，成为举人。"})"));
    // Shares year 5 and priority 42 with the next entry; the text keeps one line for the year, and
    // the later entry supplies it.
    s.life_chronicle_entries.append(entry(
        R"({"id": "gc2:0:20:5", "kind": "governance", "priority": 42, "turn": 20, "age": 30, "zl_year": 5,
            "year_label": "昭澜五年", "title": "劝课农桑", "body": "春耕劝农。", "stage": ""})"));
    s.life_chronicle_entries.append(entry(
        R"({"id": "gc3:0:21:5", "kind": "governance", "priority": 42, "turn": 21, "age": 30, "zl_year": 5,
            "year_label": "昭澜五年", "title": "疏浚沟渠", "body": "开渠引水。", "stage": ""})"));
    // Repeats the id of the entry before it and leaves no trace in the text, despite its priority
    // of 99.
    s.life_chronicle_entries.append(entry(
        R"({"id": "gc3:0:21:5", "kind": "governance", "priority": 99, "turn": 21, "zl_year": 5, "title": "重复"})"));
    // The ending has no text of its own, so its line closes with a stock sentence after the title.
    QCborMap ending;
    ending[QStringLiteral("id")] = QStringLiteral("dumunanzhj");
    ending[QStringLiteral("title")] = QStringLiteral("督抚南直");
    const QString text = BiographyService::build_biography_text(s, ending);
    const QString sp(QChar(0x3000));
    // The opening line at age one comes from the service, not from an entry. The 万历 line shows the
    // age in brackets; lines dated by a 昭澜 year go without it.
    const QString expected = QStringList{
        QStringLiteral("生平小传"),
        QString(),
        QStringLiteral("一岁") + sp + QStringLiteral("一岁开卷：一岁抓周，寒门生涯自此起笔。"),
        QStringLiteral("万历三十四年（四岁）") + sp + QStringLiteral("描红：描红习字。"),
        QStringLiteral("昭澜三年") + sp + QStringLiteral("乡试：乡试中式，成为举人。"),
        QStringLiteral("昭澜五年") + sp + QStringLiteral("疏浚沟渠：开渠引水。"),
        // The ending takes the run's era year (1 without an event year), so no age is added.
        s.get_current_year_str() + sp + QStringLiteral("督抚南直：一生行至此处，归入此局。"),
    }.join(QLatin1Char('\n'));
    QCOMPARE(text, expected);
    QCOMPARE(BiographyService::build_biography_text(s, ending), text);  // asking twice gives the same
  }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBiography)
#include "test_biography.moc"
