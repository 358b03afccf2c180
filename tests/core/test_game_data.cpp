// The content catalogue: loading, its failures, the tier rule and the editor rebuild.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"
#include "test_support.h"

namespace {

// Missing parent folders are created first, so callers can pass nested paths. The file is closed
// when f goes out of scope, before the caller goes on. A failed QVERIFY returns from this helper
// only; the calling test continues but is already marked as failed.
void write_file(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// Setting a file time needs an open file. ReadWrite is used because WriteOnly on its own would
// empty the file.
void set_mtime(const QString& path, const QDateTime& when) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// This looks at ten tables of different kinds, not at the whole catalogue; VISITORS, for one, is
// not among them. Add a table here if a failed load must be shown to empty it.
bool all_tables_empty(const GameData& d) {
  return d.TIER_NAMES.isEmpty() && d.STAT_LABELS.isEmpty() && d.characters.isEmpty() && d.events.isEmpty() &&
         d.branch_events.isEmpty() && d.rush_event.isEmpty() && d.ITEM_DEFS.isEmpty() &&
         d.GOVERNANCE_CARDS.isEmpty() && d.DYNAMIC_EVENTS.isEmpty() && d.RANKS.isEmpty();
}

}  // namespace

// There is no init() here, and the GameData singleton lives through the whole run. Each test
// therefore has to load or clear what it relies on, and a test that sets the bundle path puts it
// back to empty at the end.
class TestGameData : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The missing row writes nothing at all. The directory row puts a folder at the bundle's path,
  // so the path exists but cannot be opened as a file. A top-level list is valid JSON, yet it is
  // reported with the same message as broken text because the bundle must be an object.
  void load_failures_log_and_leave_tables_empty_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << "GameData: missing content bundle at ";
    QTest::newRow("unreadable") << "directory" << "GameData: failed to open content bundle at ";
    QTest::newRow("top-level list") << "list" << "GameData: invalid JSON content in ";
    QTest::newRow("broken json") << "broken" << "GameData: invalid JSON content in ";
  }
  void load_failures_log_and_leave_tables_empty() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game_content.json"));
    if (kind == QLatin1String("directory")) QVERIFY(QDir().mkpath(path));
    if (kind == QLatin1String("list")) write_file(path, R"([{"events": []}])");
    if (kind == QLatin1String("broken")) write_file(path, R"({"events": [)");

    // Filling the tables first gives the later check its meaning: they end up empty because the
    // failed load cleared them, not because nothing had been loaded.
    QVERIFY(test_support::load_real_bundle());
    QVERIFY(!GameData::instance().characters.isEmpty());
    // The capture starts after the good load, so the messages it holds come from the failing one.
    test_support::LogCapture log;
    QVERIFY(!GameData::instance().load(path));
    QVERIFY2(log.contains(message + path), qPrintable(log.messages().join('\n')));
    QVERIFY(all_tables_empty(GameData::instance()));
    QVERIFY(!GameData::instance().is_loaded());
  }

  // The lookups kept beside the tables (acts by year, ids, card and visitor
  // records read once) follow the catalogue when it is loaded again or cleared.
  void lookups_follow_a_reloaded_catalogue() {
    GameData& d = GameData::instance();
    QVERIFY(d.load_text(R"({"act_config": {"1": {"startYear": 1, "endYear": 3}, "2": {"startYear": 4, "endYear": 9}},
      "governance_cards": [{"id": "g1", "title": "A", "effects": {"yinliang": -10}}],
      "trade_cards": [{"id": "t1"}, {"id": "t2"}],
      "visitors": [{"id": "v1", "schedule": {"year": 2, "month": 3}, "requireAct": 2}]})", QStringLiteral("a")));
    // These reads also fill whatever the lookups keep, so a lookup that held on to the first
    // catalogue would show up after the second load.
    QCOMPARE(EventService::_act_for_year(5), 2);
    QCOMPARE(rec::str(EventService::_find_governance_card_by_id(QStringLiteral("g1")), QStringLiteral("title")), QStringLiteral("A"));
    QCOMPARE(EventService::_find_trade_card_index(QStringLiteral("t2")), 1);
    QVERIFY(cards::VisitorSchedule::of(d.VISITORS, 0).present);
    QCOMPARE(cards::VisitorGate::of(d.VISITORS, 0).require_act, 2);
    QCOMPARE(cards::action_card(d.GOVERNANCE_CARDS, 0).effects.value(QStringLiteral("yinliang")).toInteger(), -10);

    QVERIFY(d.load_text(R"({"act_config": {"1": {"startYear": 1, "endYear": 9}},
      "governance_cards": [{"id": "g2"}, {"id": "g1", "title": "B"}],
      "trade_cards": [{"id": "t2"}],
      "visitors": [{"id": "v1"}]})", QStringLiteral("b")));
    // Year 5 was in act 2 (4 to 9) before and is now in act 1 (1 to 9).
    QCOMPARE(EventService::_act_for_year(5), 1);
    // g1 has moved from index 0 to index 1 and has a new title, so neither an old position nor an
    // old record would pass.
    QCOMPARE(rec::str(EventService::_find_governance_card_by_id(QStringLiteral("g1")), QStringLiteral("title")), QStringLiteral("B"));
    QCOMPARE(EventService::_find_trade_card_index(QStringLiteral("t2")), 0);
    // A removed id must be forgotten and give -1, not its former index.
    QCOMPARE(EventService::_find_trade_card_index(QStringLiteral("t1")), -1);
    QVERIFY(!cards::VisitorSchedule::of(d.VISITORS, 0).present);
    QVERIFY(!cards::VisitorGate::of(d.VISITORS, 0).has_require_act);
    QCOMPARE(cards::action_card(d.GOVERNANCE_CARDS, 0).id, QStringLiteral("g2"));

    d.clear();
    // With no acts left, this 1 is the fallback for an uncovered year and no longer a match.
    QCOMPARE(EventService::_act_for_year(5), 1);
    QVERIFY(EventService::_find_governance_card_by_id(QStringLiteral("g1")).isEmpty());
    QCOMPARE(EventService::_find_trade_card_index(QStringLiteral("t2")), -1);
    QVERIFY(!cards::action_card(d.GOVERNANCE_CARDS, 0).valid);
  }

  void missing_tables_are_empty_of_their_type() {
    QVERIFY(test_support::load_bundle_json(R"({"characters": {}})"));
    const GameData& d = GameData::instance();
    QVERIFY(d.rush_event.isEmpty());
    QVERIFY(d.events.isEmpty());
    // Loaded means that a bundle was read successfully, not that it had content: here every table
    // that was asked for is empty.
    QVERIFY(d.is_loaded());
  }

  // Both sides of each limit are listed, so moving one by a single point fails a row. The tiers
  // start at 15, 29, 43, 58, 72 and 86; they are 14 or 15 points wide, so no plain division gives
  // them. Values below 0 stay in tier 0 and values above 100 in tier 6.
  void get_tier_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("tier");
    const QList<QPair<int, int>> cases = {{-5, 0}, {0, 0}, {14, 0}, {15, 1}, {28, 1}, {29, 2}, {42, 2}, {43, 3},
                                          {57, 3}, {58, 4}, {71, 4}, {72, 5}, {85, 5}, {86, 6}, {100, 6}, {250, 6}};
    for (const auto& [v, t] : cases) QTest::newRow(qPrintable(QString::number(v))) << v << t;
  }
  void get_tier() {
    QFETCH(int, value);
    QFETCH(int, tier);
    QCOMPARE(GameData::get_tier(value), tier);
  }

  void source_walk_compares_modification_times() {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("source"));
    const QString bundle = dir.filePath(QStringLiteral("game_content.json"));
    // An hour in the past leaves a clear gap. Files written later without set_mtime() carry the
    // current time and are newer than the bundle beyond doubt, however coarse the file system's
    // clock is.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    write_file(bundle, "{}");
    set_mtime(bundle, base);
    write_file(src + "/a.json", "{}");
    set_mtime(src + "/a.json", base);
    QVERIFY2(!GameData::needs_rebuild(src, bundle), "same time is not newer");

    // All three files are newer than the bundle, so only their names can keep them from counting:
    // a dot folder, another extension and a dot file.
    write_file(src + "/.hidden/b.json", "{}");
    write_file(src + "/notes.txt", "x");
    write_file(src + "/.c.json", "{}");
    QVERIFY2(!GameData::needs_rebuild(src, bundle), "dot entries and non-json files are skipped");

    write_file(src + "/sub/deeper/d.json", "{}");
    QVERIFY2(GameData::needs_rebuild(src, bundle), "a newer json in a sub-folder counts");

    // A folder that does not exist is never newer, not even against time 0.
    QVERIFY(!GameData::source_tree_newer(dir.filePath(QStringLiteral("nowhere")), 0));
  }

  void rebuild_runs_the_converter_and_reports() {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("no_source_folder"));
    const QString bundle = dir.filePath(QStringLiteral("game_content.json"));
    const QString converter = dir.filePath(QStringLiteral("convert.sh"));
    // The script writes to both output streams and fails without making a bundle, so one run
    // covers the log, the exit code and the missing result.
    write_file(converter, "echo converting; echo broken >&2; exit 1\n");

    {
      // Bundle missing: the converter runs without looking at the (absent) source folder.
      test_support::LogCapture log;
      // The converter's own exit code is returned. Running it with sh keeps this test independent
      // of node.
      QCOMPARE(GameData::run_editor_rebuild(converter, src, bundle, QStringLiteral("sh")), 1);
      QVERIFY2(log.contains(QStringLiteral(
                   "GameData: content bundle rebuild failed (exit 1). Falling back to existing bundle.\n")),
               qPrintable(log.messages().join('\n')));
      QVERIFY(log.contains(QStringLiteral("converting")));
      QVERIFY(log.contains(QStringLiteral("broken")));
    }

    write_file(converter, QStringLiteral("echo ok > '%1'\n").arg(bundle).toUtf8());
    // The bundle is still missing after the failed run, so the converter runs again and this time
    // creates it.
    QCOMPARE(GameData::run_editor_rebuild(converter, src, bundle, QStringLiteral("sh")), 0);
    QVERIFY(QFile::exists(bundle));
    // Up to date now, and a missing converter skips silently.
    QCOMPARE(GameData::run_editor_rebuild(converter, src, bundle, QStringLiteral("sh")), -1);
    // Here x.json is missing and would need building, but without a converter there is nothing to
    // run. As above, -1 means that no process was started, which keeps it apart from an exit code.
    QCOMPARE(GameData::run_editor_rebuild(dir.filePath("none.js"), src, dir.filePath("x.json"),
                                          QStringLiteral("sh")),
             -1);
  }

  void committed_bundle_is_what_the_builder_makes() {
    const QString root = QStringLiteral(HUANTU_SOURCE_ROOT);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("bundle.json"));
    QProcess node;
    // Merging the channels puts error output into the text that readAll() gives to the failure
    // message below.
    node.setProcessChannelMode(QProcess::MergedChannels);
    node.start(QStringLiteral("node"),
               {root + QStringLiteral("/tools/importers/build_content_bundle.js"), QStringLiteral("--out"), out});
    QVERIFY2(node.waitForFinished(60000), "node did not finish");
    QVERIFY2(node.exitCode() == 0, node.readAll().constData());
    QFile built(out), committed(test_support::real_bundle_path());
    QVERIFY(built.open(QIODevice::ReadOnly));
    QVERIFY(committed.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so key order, spacing and line ends count as well as
    // content. After a change to the sources the bundle has to be built again and committed with
    // them.
    QVERIFY2(built.readAll() == committed.readAll(),
             "content/game_content.json is stale: run node tools/importers/build_content_bundle.js");
  }

  void real_bundle_loads_with_hanmen() {
    QVERIFY(test_support::load_real_bundle());
    QVERIFY(GameData::instance().characters.contains(QStringLiteral("hanmen")));
  }

  // The start-up load runs on a worker: whatever comes right after it sees
  // the start-up's tables, and a later load or clear is never overwritten.
  void start_up_load_is_finished_before_the_next_call_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("has_hanmen");
    QTest::newRow("read through instance") << "read" << true << true;
    QTest::newRow("load after it") << "load" << true << false;
    QTest::newRow("clear after it") << "clear" << false << false;
  }
  // The start-up bundle contains hanmen, and the text loaded after it contains only other. If the
  // worker finished late and stored its tables over a newer load or clear, hanmen would appear
  // where the row expects it to be absent.
  void start_up_load_is_finished_before_the_next_call() {
    QFETCH(QString, next);
    QFETCH(bool, loaded);
    QFETCH(bool, has_hanmen);
    GameData& d = GameData::instance();
    // The path has to be set before start_up(), which takes no argument of its own.
    d.set_bundle_path(test_support::real_bundle_path());
    d.start_up();
    if (next == QLatin1String("load"))
      QVERIFY(d.load_text(R"({"characters": {"other": {}}})", QStringLiteral("fixture")));
    if (next == QLatin1String("clear")) d.clear();
    // Read before is_loaded(): the table itself must already be final.
    QCOMPARE(GameData::instance().characters.contains(QStringLiteral("hanmen")), has_hanmen);
    QCOMPARE(d.is_loaded(), loaded);
    // Nothing is left running that could still change them.
    QCOMPARE(d.characters.contains(QStringLiteral("hanmen")), has_hanmen);
    QCOMPARE(d.characters.contains(QStringLiteral("other")), next == QLatin1String("load"));
    // The singleton outlives this test, so the path is emptied again for the tests that follow.
    d.set_bundle_path({});
  }

  void start_up_reports_a_missing_bundle() {
    GameData& d = GameData::instance();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.json"));
    d.set_bundle_path(path);
    // The capture has to exist before start_up(), or the message about the missing file could be
    // logged unseen.
    test_support::LogCapture log;
    d.start_up();
    QVERIFY(!d.is_loaded());
    QVERIFY2(log.contains(QStringLiteral("GameData: missing content bundle at ") + path),
             qPrintable(log.messages().join('\n')));
    QVERIFY(all_tables_empty(d));
    d.set_bundle_path({});
  }

  void resource_bundle_is_the_committed_one() {
    GameData& d = GameData::instance();
    d.set_bundle_path({});
    // An override in the environment of whoever runs the tests must not choose the bundle here.
    // With the path empty as well, start_up() has to find its content without either setting. The
    // variable stays unset for the rest of this process.
    qunsetenv("HUANTU_CONTENT");
    d.start_up();
    QVERIFY(d.is_loaded());
    QVERIFY(d.characters.contains(QStringLiteral("hanmen")));
  }
};

QTEST_GUILESS_MAIN(TestGameData)
#include "test_game_data.moc"
