// The developer tools, run as the programs they are: the slot-9 repairs on a
// data folder of the test's own, and the grain checks on the real bundle.

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "test_support.h"

namespace {

#ifdef TOOL_FIX_SAVE_SLOT9
// The build supplies each program's path as a macro. TOOL_FIX_SAVE_SLOT9 decides for all four core
// tools at once, while debug_shot has its own switch.
const char* const kFix = TOOL_FIX_SAVE_SLOT9;
const char* const kFixHeadless = TOOL_FIX_SAVE_SLOT9_HEADLESS;
const char* const kBuyGrain = TOOL_TEST_BUY_GRAIN;
const char* const kBuyGrainNode = TOOL_TEST_BUY_GRAIN_NODE;
#ifdef TOOL_DEBUG_SHOT
const char* const kDebugShot = TOOL_DEBUG_SHOT;
#else
const char* const kDebugShot = nullptr;
#endif
#else
// Null paths keep the tests compiling without the tools. initTestCase skips the whole class when
// kFix is null, so run_tool is not handed a null program.
const char* const kDebugShot = nullptr;
const char* const kFix = nullptr;
const char* const kFixHeadless = nullptr;
const char* const kBuyGrain = nullptr;
const char* const kBuyGrainNode = nullptr;
#endif

struct Run {
  // Stays -1 when the program does not start, runs past the time limit or crashes, so a comparison
  // with 0 or 1 fails in those cases.
  int code = -1;
  QStringList out;
  QString err;
};

// Runs one program to its end and collects its exit code and both streams. An empty env stands for
// the system environment, so a caller who wants a changed one starts from systemEnvironment() and
// inserts into it. If the wait of 60 seconds fails, the result keeps its defaults, and QProcess
// kills a program that is still running when p goes out of scope.
Run run_tool(const char* program, const QStringList& args, const QProcessEnvironment& env = {}) {
  QProcess p;
  QProcessEnvironment e = env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env;
  // Set on the caller's environment too, so a tool that opens a window needs no display.
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(e);
  p.start(QString::fromUtf8(program), args);
  Run r;
  if (!p.waitForFinished(60000)) return r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Dropping empty parts removes the piece after the last newline, and blank lines with it.
  // Indexes into out therefore count printed, non-empty lines.
  r.out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file. The
// unreadable-slot test relies on this for its missing-file rows.
QByteArray read_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys both repairs may rewrite. transitioning_to_governance is left out because only the
// headless repair changes it; that test adds it to its own list.
const QStringList kRepairedKeys = {"year",          "month",          "branch",
                                   "branch_index",  "wartime_index",  "active_pending_event",
                                   "pending_events", "emperor_dead",  "act5_elapsed_months",
                                   "sun_chuanting_branch_lock",       "action_points",
                                   "month_cards",   "month_cards_done", "current_month_card_index",
                                   "month_visitors", "active_case_chain"};

// Works on its own copy, so the caller's map stays whole. Two results compare element by element
// in stored order, which makes a key that moved count as a difference too.
QCborMap without(QCborMap map, const QStringList& keys) {
  for (const QString& k : keys) map.remove(k);
  return map;
}

}  // namespace

// Drives the tools as child processes and checks exit code, output and files. The slot tests write
// a save in this process, let a tool change it, then read it back through record_file. Both sides
// meet in dir_: the game code reaches it through platform_, the tools through --data-dir. cleanup
// empties that folder after each test, so no save or backup carries over.
class TestDevTools : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop};

  QString slot9() const { return dir_.path() + "/saves/slot_9.save"; }
  QString backup() const { return slot9() + ".prebak6"; }
  QStringList data_args() const { return {QStringLiteral("--data-dir"), dir_.path()}; }

  // A run in the middle of things, written to slot 9 the way the game writes it.
  QCborMap write_busy_slot9() {
    // An empty map is returned when the character or the save fails, which the headless test
    // checks before it runs the tool.
    GameState state;
    state.selected_timeline = QStringLiteral("zhaolan");
    if (!state.init_character(QStringLiteral("hanmen"))) return {};
    state.keju_status = QStringLiteral("jinshi");
    state.initialize_governance_city(3);
    state.year = 9;
    state.month = 4;
    state.branch = QStringLiteral("keju");
    state.branch_index = 2;
    // The same tag twice lets the later comparison of tags catch a repair that merges duplicates.
    state.tags << QStringLiteral("军功") << QStringLiteral("军功");
    state.items << QStringLiteral("kuixing_fu");
    state.emperor_dead = true;
    state.sun_chuanting_branch_lock = true;
    // This flag tells the two repairs apart: the headless one clears it, the editor one leaves it
    // true.
    state.transitioning_to_governance = true;
    state.action_points = 1;
    QCborMap pending;
    pending[QStringLiteral("branch")] = QStringLiteral("origin");
    pending[QStringLiteral("index")] = 1;
    state.pending_events.append(pending);
    state.active_pending_event = pending;
    state.current_month_card_index = 2;
    SaveManager saves(&state);
    if (!saves.save_game(9)) return {};
    // Read back from disk instead of built from state, so the comparison starts from the stored
    // keys in their stored order.
    return record_file::read(slot9()).value.toMap();
  }

 private Q_SLOTS:
  void initTestCase() {
    // A skip here skips all the tests of the class.
    if (!kFix) QSKIP("the developer tools are not built");
    QVERIFY(dir_.isValid());
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    QVERIFY(test_support::load_real_bundle());
  }
  // Qt Test runs this after each test and each data row. Removing the folder takes saves with it,
  // so both are made again for the next test.
  void cleanup() {
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path() + "/saves");
  }
  // platform_ is a member of this object, so the global pointer is cleared before it is destroyed.
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  // Repairs the slot twice. The first run must change the listed keys and back up the old file;
  // the second must leave the slot identical byte for byte.
  void headless_repair_keeps_a_backup_and_is_a_fixed_point() {
    const QCborMap before = write_busy_slot9();
    QVERIFY(!before.isEmpty());

    const Run first = run_tool(kFixHeadless, data_args());
    QCOMPARE(first.code, 0);
    // The whole output is compared, so wording and order are fixed as well. act5_elapsed_months
    // prints as <null> because write_busy_slot9 does not set it.
    QCOMPARE(first.out, (QStringList{
                            "user dir: " + QDir(dir_.path()).absolutePath(),
                            "=== BEFORE ===",
                            "year=9 month=4 branch=keju branch_index=2 act5_elapsed_months=<null> "
                            "emperor_dead=true sun_lock=true",
                            "active_pending_event={ \"branch\": \"origin\", \"index\": 1 }",
                            "=== AFTER ===",
                            "year=16 month=8 branch=''",
                            "Done: slot 9 -> 昭澜十六年八月 governance mode.",
                        }));
    QCOMPARE(record_file::read(backup()).value.toMap(), before);

    const QByteArray repaired_bytes = read_bytes(slot9());
    const QCborMap after = record_file::read(slot9()).value.toMap();
    QCOMPARE(after.value("year").toInteger(), 16);
    QCOMPARE(after.value("month").toInteger(), 8);
    QCOMPARE(after.value("branch").toString(), QString());
    QCOMPARE(after.value("active_pending_event").toMap(), QCborMap());
    QCOMPARE(after.value("pending_events").toArray(), QCborArray());
    // The default of true makes a missing key fail here; plain toBool() would return false for it
    // and pass.
    QCOMPARE(after.value("emperor_dead").toBool(true), false);
    QCOMPARE(after.value("act5_elapsed_months").toInteger(), 36);
    QCOMPARE(after.value("action_points").toInteger(), 2);
    QCOMPARE(after.value("current_month_card_index").toInteger(), -1);
    QCOMPARE(after.value("transitioning_to_governance").toBool(true), false);
    // Every key the tool does not list is kept as stored, in its place.
    const QStringList listed = kRepairedKeys + QStringList{"transitioning_to_governance"};
    QCOMPARE(without(after, listed), without(before, listed));
    // tags and city are already covered by the comparison above; checked alone, a failure names
    // the key.
    QCOMPARE(after.value("tags"), before.value("tags"));
    QCOMPARE(after.value("city"), before.value("city"));

    const Run second = run_tool(kFixHeadless, data_args());
    QCOMPARE(second.code, 0);
    QCOMPARE(read_bytes(slot9()), repaired_bytes);
    QCOMPARE(read_bytes(backup()), repaired_bytes);  // the backup now holds the repaired state
    // Index 2 is the values line, after the user dir line and the BEFORE heading. It shows the
    // second run reading what the first one wrote.
    QCOMPARE(second.out.at(2),
             QStringLiteral("year=16 month=8 branch= branch_index=0 act5_elapsed_months=36 "
                            "emperor_dead=false sun_lock=false"));

    // The game takes the repaired slot up in governance.
    GameState state;
    SaveManager saves(&state);
    QVERIFY(saves.load_game(9));
    QCOMPARE(state.year, 16);
    QCOMPARE(state.month, 8);
    QVERIFY(state.is_governance_mode());
  }

  // This repair prints one field to a line, makes no backup and keeps the transition flag, but
  // writes the same year, month and branch as the headless one.
  void editor_repair_prints_every_field_and_leaves_the_transition_flag() {
    const QCborMap before = write_busy_slot9();
    const Run first = run_tool(kFix, data_args());
    QCOMPARE(first.code, 0);
    QCOMPARE(first.out, (QStringList{
                            "=== BEFORE ===",
                            "year: 9",
                            "month: 4",
                            "branch: keju",
                            "branch_index: 2",
                            "active_pending_event: { \"branch\": \"origin\", \"index\": 1 }",
                            "act5_elapsed_months: <null>",
                            "sun_chuanting_branch_lock: true",
                            "emperor_dead: true",
                            "=== AFTER ===",
                            "year: 16",
                            "month: 8",
                            "branch: ",
                            "Save slot 9 patched to 昭澜十六年八月 governance mode.",
                        }));
    QVERIFY(!QFile::exists(backup()));
    const QByteArray once = read_bytes(slot9());
    const QCborMap after = record_file::read(slot9()).value.toMap();
    QCOMPARE(after.value("transitioning_to_governance").toBool(), true);
    // Only kRepairedKeys are taken out, so transitioning_to_governance is part of this comparison.
    QCOMPARE(without(after, kRepairedKeys), without(before, kRepairedKeys));
    QCOMPARE(run_tool(kFix, data_args()).code, 0);
    QCOMPARE(read_bytes(slot9()), once);
  }

  // Four kinds of bad slot for each of the two tools, eight rows in all.
  void unreadable_slots_stop_before_anything_is_written_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<bool>("headless");
    const QByteArray garbage = "not a save at all";
    // Encoded correctly, but the value inside is a number and not a map, so decoding alone is not
    // enough to accept it.
    const QByteArray not_a_record = record_file::encode(QCborValue(5));
    QByteArray wrong_header = record_file::encode(QCborMap{{QStringLiteral("year"), 3}});
    // The rest is a proper record with a year, so the changed first byte is the one reason to
    // refuse it.
    wrong_header[0] = 'X';
    for (bool headless : {true, false}) {
      const char* tool = headless ? "headless" : "editor";
      QTest::addRow("%s: missing", tool) << QByteArray() << headless;
      QTest::addRow("%s: garbage", tool) << garbage << headless;
      QTest::addRow("%s: not a record", tool) << not_a_record << headless;
      QTest::addRow("%s: wrong header", tool) << wrong_header << headless;
    }
  }
  void unreadable_slots_stop_before_anything_is_written() {
    QFETCH(QByteArray, content);
    QFETCH(bool, headless);
    // f lives in this block alone: its destructor closes the file, and the bytes are on disk
    // before the tool starts.
    if (!content.isEmpty()) {
      QFile f(slot9());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    const QStringList files_before = QDir(dir_.path() + "/saves").entryList(QDir::Files);
    const Run r = run_tool(headless ? kFixHeadless : kFix, data_args());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Cannot open " + slot9()), qPrintable(r.err));
    QCOMPARE(QDir(dir_.path() + "/saves").entryList(QDir::Files), files_before);
    // For a missing slot both sides are empty. The file list above is what shows that no empty
    // file was created.
    QCOMPARE(read_bytes(slot9()), content);
    QVERIFY(!QFile::exists(backup()));
    QVERIFY(!r.out.contains("=== BEFORE ==="));
  }

  void grain_checks_buy_grain_and_run_a_month() {
    // No --data-dir: the check makes a folder of its own and never touches the player's.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables point into home, so a tool falling back to the user's default folder would
    // leave something there for the emptiness check to find.
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("HOME", home.path());
    const Run act1 = run_tool(kBuyGrain, {}, env);
    QCOMPARE(act1.code, 0);
    QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    const QStringList prefixes = {"is_governance_mode=true", "monthly_grain_breakdown=[", "monthly net grain=",
                                  "BEFORE liangshi=200 yinliang=5000", "choice effects={", "AFTER BUY liangshi=",
                                  "AFTER MONTH liangshi="};
    // Comes before the loop, since the loop indexes the output by the position of each prefix.
    QCOMPARE(act1.out.size(), prefixes.size());
    for (int i = 0; i < prefixes.size(); ++i) QVERIFY2(act1.out[i].startsWith(prefixes[i]), qPrintable(act1.out[i]));

    const Run act6 = run_tool(kBuyGrainNode, data_args());
    QCOMPARE(act6.code, 0);
    QCOMPARE(act6.out.size(), 8);
    QVERIFY(act6.out[1].startsWith("city defaults liangshi="));
    QVERIFY(act6.out[1].contains(" pressure=") && act6.out[1].contains(" bingyong="));
    QCOMPARE(act6.out[4], QStringLiteral("BEFORE liangshi=800 yinliang=50000"));

    // The purchase moves grain and silver by the card's own effects.
    const auto value = [](const QString& line, const QString& key) {
      // Takes the number between "key=" and the next space. In "BEFORE liangshi=800
      // yinliang=50000" the key liangshi is found at 7, the value starts at 7 + 8 + 1 = 16, and
      // the text up to the space is 800.
      const int at = line.indexOf(key + '=') + key.size() + 1;
      return line.mid(at).section(' ', 0, 0).toInt();
    };
    const QCborMap effects = [&] {
      const QString json = act6.out[5].mid(QStringLiteral("choice effects=").size());
      return QCborMap::fromJsonObject(QJsonDocument::fromJson(json.toUtf8()).object());
    }();
    // Text that does not parse gives an empty map, and the two checks below would then expect no
    // change at all.
    QVERIFY(!effects.isEmpty());
    QCOMPARE(value(act6.out[6], "liangshi"), 800 + effects.value("liangshi").toInteger());
    QCOMPARE(value(act6.out[6], "yinliang"), 50000 + effects.value("yinliang").toInteger());
  }

  // The harness plays its card on a folder of its own: without --data-dir
  // nothing lands in the player's folder; with it the run's autosave does.
  void screenshot_harness_keeps_to_its_own_folder() {
    if (!kDebugShot) QSKIP("debug_shot is not built");
    QTemporaryDir home, data, out;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("HOME", home.path());
    const QString png = out.filePath("shot.png");
    const Run own = run_tool(kDebugShot, {"--out", png}, env);
    QCOMPARE(own.code, 0);
    // The card's position first, the screen's own card lines, the shot last.
    const int position = [] {
      const QCborArray cards = GameData::instance().GOVERNANCE_CARDS;
      for (int i = 0; i < cards.size(); ++i)
        if (cards.at(i).toMap().value("id").toString() == "gc_zhengwu_master") return i;
      return -1;
    }();
    QVERIFY(own.out.size() >= 2);
    QCOMPARE(own.out.first(), "gc_zhengwu_master gov_idx = " + QString::number(position));
    QVERIFY(own.out.contains("[Debug] _execute_month_card index: 0"));
    QCOMPARE(own.out.last(), QStringLiteral("screenshot saved"));
    QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The PNG's header names the window's size.
    const QByteArray bytes = read_bytes(png);
    QVERIFY(bytes.startsWith("\x89PNG"));
    // PNG stores width at byte 16 and height at byte 20, high byte first. The cast to quint8
    // matters where char is signed: 1500 is 00 00 05 DC, and DC would otherwise widen to a
    // negative number and spoil the upper bits.
    const auto be32 = [&](int at) {
      return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
             (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
    };
    QCOMPARE(be32(16), 1500u);
    QCOMPARE(be32(20), 950u);

    // Same environment as before, so home must still be empty while the autosave appears under
    // data.
    const Run given = run_tool(kDebugShot, {"--data-dir", data.path(), "--out", png}, env);
    QCOMPARE(given.code, 0);
    QVERIFY(QFile::exists(data.filePath("saves/autosave.save")));
    QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }

  void a_bundle_without_the_trade_card_stops_the_check() {
    QFile real(test_support::real_bundle_path());
    QVERIFY(real.open(QIODevice::ReadOnly));
    QJsonObject bundle = QJsonDocument::fromJson(real.readAll()).object();
    QJsonArray trade;
    for (const QJsonValue& card : bundle.value("trade_cards").toArray())
      if (card.toObject().value("id").toString() != QLatin1String("tc_buy_grain")) trade.append(card);
    // Shows that the real bundle had the card; otherwise nothing was removed and the run below
    // would prove nothing.
    QVERIFY(trade.size() < bundle.value("trade_cards").toArray().size());
    bundle.insert("trade_cards", trade);
    const QString path = dir_.path() + "/no_buy_grain.json";
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(bundle).toJson());
    // Closed by hand because the tool reads the file while out is still in scope.
    out.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HUANTU_CONTENT", path);
    const Run r = run_tool(kBuyGrain, data_args(), env);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("tc_buy_grain is missing"), qPrintable(r.err));
    // The BEFORE line is the last one printed, so the check stopped ahead of the purchase.
    QVERIFY(r.out.last().startsWith("BEFORE liangshi="));
  }
};

// No GUI application is needed in this process; windows belong to the child programs.
QTEST_GUILESS_MAIN(TestDevTools)
#include "test_dev_tools.moc"
