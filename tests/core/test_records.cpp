// Reading content records: the number rule, presence, and key order.

#include <QTest>

#include "core/game_data.h"
#include "core/records/json_reader.h"
#include "core/records/rec.h"
#include "test_support.h"

// Parses small JSON texts with rec::read_json, or loads them as a bundle into
// GameData::instance(), and checks what the rec:: accessors return for them. Qt Test pairs a slot
// with the method of the same name plus _data and runs the slot once for each row, with QFETCH
// picking columns by name. GameData::instance() is shared by the whole process, so a test that
// reads it loads its own bundle first and does not depend on slot order.
class TestRecords : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void numbers_truncate_toward_zero_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.7") << QByteArray(R"({"n": 2.7})") << qint64(2);
    QTest::newRow("-2.7") << QByteArray(R"({"n": -2.7})") << qint64(-2);
    QTest::newRow("3.0") << QByteArray(R"({"n": 3.0})") << qint64(3);
    QTest::newRow("integer") << QByteArray(R"({"n": -40})") << qint64(-40);
    // 99 is the default handed to rec::integer and appears in no JSON here, so a result of 99
    // proves the value was refused. The text "5" is not converted to 5, and true does not become
    // 1.
    QTest::newRow("text") << QByteArray(R"({"n": "5"})") << qint64(99);
    QTest::newRow("null") << QByteArray(R"({"n": null})") << qint64(99);
    QTest::newRow("bool") << QByteArray(R"({"n": true})") << qint64(99);
    QTest::newRow("absent") << QByteArray(R"({})") << qint64(99);
    QTest::newRow("huge") << QByteArray(R"({"n": 1e300})") << qint64(std::numeric_limits<qint64>::max());
    // 18446744073709551615 is 2^64 - 1. Wrapped into 64 signed bits it would read as -1; the
    // expected result is the qint64 maximum instead.
    QTest::newRow("past int64") << QByteArray(R"({"n": 18446744073709551615})")
                                << qint64(std::numeric_limits<qint64>::max());
  }
  void numbers_truncate_toward_zero() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, expected);
    const auto parsed = rec::read_json(json);
    // QVERIFY leaves the slot when it fails, so the accessor below is not tried on text that did
    // not parse.
    QVERIFY(parsed.ok);
    QCOMPARE(rec::integer(parsed.value, QStringLiteral("n"), 99), expected);
  }

  void integral_reals_read_as_integers() {
    const auto parsed = rec::read_json(R"({"n": 3.0, "r": 0.25})");
    QVERIFY(parsed.ok);
    QCOMPARE(rec::int32(parsed.value, QStringLiteral("n")), 3);
    QCOMPARE(rec::real(parsed.value, QStringLiteral("r")), 0.25);
    // The same field n gives 3 through int32 and 3.0 through real, so the accessor decides the
    // type, not the way the number is written.
    QCOMPARE(rec::real(parsed.value, QStringLiteral("n")), 3.0);
  }

  void null_is_absent_for_values_but_present_for_has() {
    const auto parsed = rec::read_json(R"({"s": null, "b": null, "m": null})");
    QVERIFY(parsed.ok);
    QCOMPARE(rec::str(parsed.value, QStringLiteral("s"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // The default is true on purpose: a null turned into false would show up here, while a default
    // of false would hide it.
    QCOMPARE(rec::boolean(parsed.value, QStringLiteral("b"), true), true);
    QVERIFY(rec::map(parsed.value, QStringLiteral("m")).isEmpty());
    QVERIFY(rec::has(parsed.value, QStringLiteral("s")));
    QVERIFY(!rec::has(parsed.value, QStringLiteral("absent")));
    // A value that is not a map has no keys, so has answers false instead of failing.
    QVERIFY(!rec::has(QCborValue(3), QStringLiteral("s")));
  }

  void wrong_types_take_the_default() {
    const auto parsed = rec::read_json(R"({"s": 5, "l": {"a": 1}, "m": [1], "b": 1})");
    QVERIFY(parsed.ok);
    QCOMPARE(rec::str(parsed.value, QStringLiteral("s"), QStringLiteral("x")), QStringLiteral("x"));
    QVERIFY(rec::list(parsed.value, QStringLiteral("l")).isEmpty());
    QVERIFY(rec::map(parsed.value, QStringLiteral("m")).isEmpty());
    // The number 1 is not taken as true. With false as the default, such a conversion would fail
    // the comparison.
    QCOMPARE(rec::boolean(parsed.value, QStringLiteral("b"), false), false);
  }

  void key_order_survives_reading_and_cbor() {
    // None of these key lists is in alphabetical order. Sorting would give alpha, mid, zeta and
    // put "aa" before "zz", so the comparisons below catch it.
    const QByteArray json = R"({"stat_labels": {"zeta": "Z", "alpha": "A", "mid": "M"},
                                 "characters": {"zz": {"id": "zz", "b": 1, "a": 2}, "aa": {"id": "aa"}}})";
    QVERIFY(test_support::load_bundle_json(json));
    const GameData& data = GameData::instance();
    QStringList keys;
    for (auto it = data.STAT_LABELS.constBegin(); it != data.STAT_LABELS.constEnd(); ++it)
      keys << it.key().toString();
    QCOMPARE(keys, (QStringList{"zeta", "alpha", "mid"}));
    QCOMPARE(data.characters.keys().first().toString(), QStringLiteral("zz"));

    // Goes out to CBOR bytes and back, then checks both the outer map and the nested "zz" map,
    // since order could be lost at either level.
    const QCborMap back = QCborValue::fromCbor(QCborValue(data.characters).toCbor()).toMap();
    QStringList inner;
    const QCborMap zz = back.value(QStringLiteral("zz")).toMap();
    for (auto it = zz.constBegin(); it != zz.constEnd(); ++it) inner << it.key().toString();
    QCOMPARE(inner, (QStringList{"id", "b", "a"}));
    QCOMPARE(back.keys().first().toString(), QStringLiteral("zz"));
  }

  void a_key_finds_only_its_own_entry_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");  // empty: not found
    const QString long_key(70, QLatin1Char('k'));
    QTest::newRow("ascii") << QStringLiteral("id") << QStringLiteral("ascii");
    QTest::newRow("chinese") << QStringLiteral("标题") << QStringLiteral("cjk");
    QTest::newRow("latin-1") << QStringLiteral("café") << QStringLiteral("latin1");
    QTest::newRow("empty") << QString() << QStringLiteral("empty");
    QTest::newRow("long") << long_key << QStringLiteral("long");
    // 69 times k and then j: the same length as the stored key and equal up to the last character,
    // so comparing only the length or a leading part would wrongly match.
    QTest::newRow("long, last character differs") << long_key.left(69) + QLatin1Char('j') << QString();
    // U+0141 and U+0169 share their low bytes with 'A' and 'i'.
    QTest::newRow("wide character over an ascii key") << QStringLiteral("\u0141") << QString();
    // Cut to eight bits, U+0169 becomes 0x69, which is 'i', and the key would read "id" and find
    // "ascii".
    QTest::newRow("wide characters over an ascii key") << QStringLiteral("\u0169d") << QString();
    QTest::newRow("other case") << QStringLiteral("ID") << QString();
    QTest::newRow("prefix") << QStringLiteral("i") << QString();
  }
  void a_key_finds_only_its_own_entry() {
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Must build the same 70 characters as the _data method, because this copy becomes the stored
    // key through %1.
    const QString long_key(70, QLatin1Char('k'));
    const auto parsed = rec::read_json(QStringLiteral(R"({"A": "a", "id": "ascii", "标题": "cjk", "café": "latin1",
                                                          "": "empty", "%1": "long"})")
                                           .arg(long_key)
                                           .toUtf8());
    QVERIFY(parsed.ok);
    QCOMPARE(rec::str(parsed.value, key), expected);
    // An empty expected text can stand for "not found" because the stored values are all
    // non-empty.
    QCOMPARE(rec::has(parsed.value, key), !expected.isEmpty());
  }

  void records_are_values() {
    QVERIFY(test_support::load_bundle_json(R"({"events": [{"id": "e1", "title": "T"}]})"));
    QCborMap copy = GameData::instance().events.at(0).toMap();
    // Writing to the copy detaches it from the shared data, so the loaded event must still read
    // "T" afterwards.
    copy[QStringLiteral("title")] = QStringLiteral("changed");
    QCOMPARE(rec::str(GameData::instance().events.at(0), QStringLiteral("title")), QStringLiteral("T"));
  }

  void malformed_json_is_an_error() {
    QVERIFY(!rec::read_json("{\"a\": ").ok);
    QVERIFY(!rec::read_json("").ok);
    // A top-level array is accepted; only the broken and the empty text count as errors.
    QVERIFY(rec::read_json("[1, 2]").ok);
  }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
