// Save slots, the autosave and the ending codex on disk.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/save_manager.h"
#include "core/services/android_reward_ad_service.h"
#include "platform/fake_platform.h"
#include "test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Runs `body` in a child process, so that limits it sets (a tiny largest file
// size, another user) stay there; the exit code, or -1 when it did not exit.
int in_child(const std::function<int()>& body) {
  // The child inherits a copy of any text still buffered here, and that text could be printed
  // twice if the child flushed its copy, so both streams are emptied first.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(20);  // a child that blocks is killed, and the test fails
    // Leaving with _exit keeps the child from returning into the test run and carrying on with the
    // later tests and their cleanup. An exit code holds eight bits, so `body` must return 0 to
    // 255.
    _exit(body());
  }
  int status = 0;
  // A child killed by a signal, such as the alarm above after 20 seconds, has no exit code and
  // yields -1, so a caller that compares with 0 sees a hang or a crash as a failure.
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A disk that takes no more than `bytes` in any file, as a full disk does.
void fill_the_disk_at(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
  // The soft and the hard limit are set together and last for the life of the process, which is
  // why this belongs inside in_child and not in the test process itself.
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Returns the raw bytes without decoding them. A missing file and an empty one both give an empty
// array, so a test that compares before and after must first check that there was something to
// compare.
QByteArray file_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The game data the tests rely on. Two ranks make index 1 the last valid one, two characters let a
// test tell one run from another, and the endings are spread over the ordinary and the bad list so
// that lookup has to cover both.
const QByteArray kBundle = R"({
  "ranks": ["从九品·巡检", "正七品·知县"],
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "characters": {"hanmen": {"id": "hanmen", "name": "寒门", "route": "地方线", "stats": {"wentao": 10}},
                 "jinshen": {"id": "jinshen", "name": "缙绅", "route": "户部线", "stats": {"wentao": 10}}},
  "endings": {"soldier_ending": {"title": "投笔从戎", "narrative": "边关风雪。"},
              "zhongchen_ending": {"title": "孤臣", "narrative": "城破殉国。"}},
  "bad_endings": {"tizhi": {"title": "油尽灯枯", "narrative": "积劳成疾。"}}
})";

// Puts arbitrary bytes at a path, past the record encoder, and makes the parent folders first. A
// QVERIFY that fails here leaves just this helper: the test is marked failed, but its caller still
// runs on.
void write_raw(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// An ending with no id, so that it can be identified by its texts alone.
QCborMap ending(const char* title, const char* narrative) {
  QCborMap e;
  e[QStringLiteral("title")] = QString::fromUtf8(title);
  e[QStringLiteral("narrative")] = QString::fromUtf8(narrative);
  return e;
}

// The opposite case to ending(): an id and no texts.
QCborMap ending_id(const char* id) {
  QCborMap e;
  e[QStringLiteral("id")] = QString::fromLatin1(id);
  return e;
}

// A chronicle entry and a chronicle of such entries, for records written or
// read one after another.
QCborMap chronicle_entry(int n) {
  // Both fields follow from n, so entries of different n differ in each field and entries of the
  // same n are equal in value but built separately. For n = 20 the id ends in 20 and the year is
  // 20.
  QCborMap e;
  e[QStringLiteral("id")] = QStringLiteral("事件:%1").arg(n);
  e[QStringLiteral("year")] = n;
  return e;
}

QCborArray chronicle_of(int count) {
  QCborArray chronicle;
  for (int n = 0; n < count; ++n) chronicle.append(chronicle_entry(n));
  return chronicle;
}

}  // namespace

// Each test gets a fresh temporary data folder, game state and save manager from init(), while the
// fake platform object is shared and pointed at the new folder. The save manager is given a plain
// pointer to the state, and it is declared after the state so that it is destroyed first.
class TestSaveManager : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> dir_;
  FakePlatform platform_;
  std::unique_ptr<GameState> state_;
  std::unique_ptr<SaveManager> saves_;

 private Q_SLOTS:
  // Qt Test calls this before each test function, and again for each data row. The platform must
  // know the data folder and the game data must be loaded before the save manager starts up on
  // them.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    platform_.set_data_dir(dir_->path());
    Platform::set_instance(&platform_);
    QVERIFY(test_support::load_bundle_json(kBundle));
    state_ = std::make_unique<GameState>();
    saves_ = std::make_unique<SaveManager>(state_.get());
    saves_->start_up();
  }
  void cleanup() {
    // The talisman count source is global and would outlive this test's save manager, so it is put
    // back to one that answers 0 before the next test.
    GameState::kuixing_fu_count_source() = [] { return 0; };
    Platform::set_instance(nullptr);
  }

  // The rows feed the decoder whole byte strings: five header bytes, then one CBOR value. The
  // accepted rows show what a record may hold, and the refused ones differ from them in a single
  // respect where possible.
  void record_files_accept_only_plain_maps_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QCborMap plain;
    // One list with an integer, a real, a boolean, a text and a null covers the plain value kinds
    // in a single record.
    plain[QStringLiteral("a")] = QCborArray{1, 2.5, true, QStringLiteral("x"), QCborValue(QCborValue::Null)};
    QTest::newRow("plain") << record_file::encode(plain) << true;
    QTest::newRow("no header") << plain.toCborValue().toCbor() << false;
    QTest::newRow("truncated") << record_file::encode(plain).chopped(3) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QByteArray tagged = QByteArray("HTRC\x01", 5);
    // The header is valid here, so what gets the row refused is the tagged value behind it.
    tagged.append(QCborValue(QCborKnownTags::RegularExpression, QStringLiteral("a+")).toCbor());
    QTest::newRow("tagged value") << tagged << false;
    QByteArray bytes = QByteArray("HTRC\x01", 5);
    bytes.append(QCborValue(QByteArray("raw")).toCbor());
    QTest::newRow("byte string") << bytes << false;
    QCborMap int_key;
    // Integer keys are legal CBOR and the encoder writes them without complaint; it is the decoder
    // that insists on text keys.
    int_key[7] = 1;
    QTest::newRow("integer key") << record_file::encode(int_key) << false;
    QByteArray forged = QByteArray("HTRC\x01", 5);
    forged.append(QByteArray::fromHex("9bffffffffffffff00"));  // array claiming 2^64 entries
    QTest::newRow("forged length") << forged << false;
    QByteArray deep = QByteArray("HTRC\x01", 5);
    // 0x81 opens a list of exactly one item, so 200 of them followed by the integer 1 are 200
    // lists inside one another. A decoder that recursed without a limit could be driven out of
    // stack by a small file.
    deep.append(QByteArray(200, '\x81')).append('\x01');
    QTest::newRow("too deep") << deep << false;
    // The record itself is complete and valid. One more byte after it is enough for a refusal, so
    // the decoder has to check that it used up its input.
    QTest::newRow("trailing") << record_file::encode(plain) + QByteArray("\x01", 1) << false;
    // {"a": text}: a text sent in pieces, bad UTF-8, a byte piece inside a text.
    const auto text_value = [](const char* hex) {
      return QByteArray("HTRC\x01", 5) + QByteArray::fromHex("a16161") + QByteArray::fromHex(hex);
    };
    // 7f opens a text sent in pieces, 61 78 is the piece "x", 61 79 is "y" and ff closes it, so
    // the value reads as "xy". The byte-piece row below differs in one byte: 41 in place of 61
    // makes the second piece a byte string.
    QTest::newRow("text in pieces") << text_value("7f6178" "6179" "ff") << true;
    QTest::newRow("invalid utf-8 text") << text_value("62" "78ff") << false;
    QTest::newRow("byte piece in a text") << text_value("7f6178" "4179" "ff") << false;
    // Open-ended lists and maps, reals of each width, and the values that are no plain data.
    QTest::newRow("open-ended list") << text_value("9f01f5f6ff") << true;
    QTest::newRow("open-ended map") << text_value("bf6162f4ff") << true;
    // The closing break comes right after the key "b", where a value is due.
    QTest::newRow("key without value") << text_value("bf6162ff") << false;
    // A list of three reals in two, four and eight bytes: 1.0, 1.5 and 1.5.
    QTest::newRow("reals") << text_value("83f93c00fa3fc00000fb3ff8000000000000") << true;
    QTest::newRow("undefined") << text_value("f7") << false;
    QTest::newRow("other simple value") << text_value("f820") << false;
    QTest::newRow("stray break") << text_value("ff") << false;
    // The low five bits of a CBOR head say how the length is given. 31 means open-ended, which an
    // integer cannot be, and 28, used in the next row, is reserved.
    QTest::newRow("open-ended integer") << text_value("1f") << false;
    QTest::newRow("reserved length") << text_value("1c") << false;
    // Together with the next row this pins the nesting limit: 64 lists around an integer are
    // accepted and one more is not.
    QTest::newRow("64 levels") << QByteArray("HTRC\x01", 5) + QByteArray(64, '\x81') + '\x01' << true;
    QTest::newRow("65 levels") << QByteArray("HTRC\x01", 5) + QByteArray(65, '\x81') + '\x01' << false;
  }
  void record_files_accept_only_plain_maps() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    // The decoder reports a refusal as an undefined value, which cannot be mistaken for content
    // because an undefined value inside a record is itself refused.
    QCOMPARE(!record_file::decode(bytes).isUndefined(), ok);
  }

  // Records written one after another, each a little changed from the last:
  // each is written as Qt encodes it whole, whatever was written before.
  void records_written_in_a_row_are_encoded_whole() {
    const auto entry = chronicle_entry;
    // Builds lists of a chosen length for the length encoding. CBOR keeps up to 23 in the head
    // itself, 24 to 255 in one more byte, 256 to 65535 in two and 70000 in four.
    const auto numbers = [](int count) {
      QCborArray list;
      for (int n = 0; n < count; ++n) list.append(n);
      return list;
    };
    const QCborArray chronicle = chronicle_of(6);
    QCborMap base;
    base[QStringLiteral("char_name")] = QStringLiteral("沈砚");
    base[QStringLiteral("life_chronicle_entries")] = chronicle;
    base[QStringLiteral("silver")] = 0.0;
    base[QStringLiteral("year")] = 3;

    // Copies the base record and replaces or adds one key. The copy detaches when it is written
    // to, so `base` stays as it was and can be encoded again between the variants.
    const auto with = [&base](const char* key, const QCborValue& v) {
      QCborMap m = base;
      m[QString::fromLatin1(key)] = v;
      return m;
    };
    QCborArray longer = chronicle;
    longer.append(entry(6));
    QCborArray edited = chronicle;
    // Same number of entries with one changed in the middle, and its id is one byte longer, so
    // what follows moves within the encoded bytes.
    edited[2] = entry(20);
    QCborArray nested = chronicle;
    nested[1] = QCborArray{entry(1), QCborArray{1, 2}};
    QCborArray nested_changed = nested;
    // The change sits two lists deep, 2 becoming 3, and leaves the encoded size the same.
    // Comparing lengths or just the outer entries would miss it.
    nested_changed[1] = QCborArray{entry(1), QCborArray{1, 3}};
    QCborMap renamed;  // the same values under other keys
    for (auto it = base.constBegin(); it != base.constEnd(); ++it) renamed[it.key().toString() + u'_'] = it.value();
    QCborMap int_keys;
    int_keys[7] = QCborArray{1};
    // A QCborMap keeps the order in which keys were added, so here the year has to be written
    // before the name, the reverse of the base record.
    QCborMap reordered;
    reordered[QStringLiteral("year")] = 3;
    reordered[QStringLiteral("char_name")] = QStringLiteral("沈砚");
    // An entry changed where it lies, through the map and the list holding it.
    QCborMap edited_in_place = base;
    edited_in_place[QStringLiteral("life_chronicle_entries")][3][QStringLiteral("year")] = 30;

    // The order of this list is the test. Going back to `base` after a variant shows whether
    // something kept from the variant leaks into the next encoding, and the repeated `base` covers
    // a record that did not change at all.
    const QList<QCborValue> in_order = {
        base, base, with("life_chronicle_entries", longer), with("life_chronicle_entries", edited),
        base, edited_in_place, base,
        with("life_chronicle_entries", QCborArray{entry(0), entry(1)}), base,
        // The same number as a real of the other sign, and as an integer.
        with("silver", -0.0), with("silver", 0), with("silver", 0.0),
        with("life_chronicle_entries", nested), with("life_chronicle_entries", nested_changed),
        with("life_chronicle_entries", QStringLiteral("无")), base, renamed, base, reordered, int_keys,
        QCborMap(), base, QCborArray{base}, QCborValue(5), base,
        // Lists whose length takes one, two and four bytes after the head.
        with("life_chronicle_entries", numbers(24)), with("life_chronicle_entries", numbers(256)),
        with("life_chronicle_entries", numbers(70000)), with("life_chronicle_entries", numbers(255)), base};
    // Bytes are compared, not values, because 0.0 and -0.0 are equal as numbers but encode
    // differently. The index is printed so that a failure points to its place in the sequence.
    for (qsizetype i = 0; i < in_order.size(); ++i)
      QVERIFY2(record_file::encode(in_order.at(i)) == QByteArray("HTRC\x01", 5) + in_order.at(i).toCbor(),
               qPrintable(QString::number(i)));
  }

  // A map or list copied is one container until either copy is changed.
  void shared_containers_are_told_apart_data() {
    QTest::addColumn<QCborValue>("a");
    QTest::addColumn<QCborValue>("b");
    QTest::addColumn<bool>("same");
    const QCborArray chronicle = chronicle_of(3);
    QCborArray grown = chronicle;
    grown.append(chronicle_entry(3));
    QCborArray edited = chronicle;
    // The new entry has the same contents as the one it replaces but lives in a container of its
    // own.
    edited[1] = chronicle_entry(1);
    QCborArray edited_inside = chronicle;
    // Entry 0 already has the year 0, so this write changes no value. It still separates the entry
    // from the original, and the rows below expect that entry to count as different while its
    // untouched neighbour stays shared.
    edited_inside[0][QStringLiteral("year")] = 0;
    QTest::newRow("copied list") << QCborValue(chronicle) << QCborValue(QCborArray(chronicle)) << true;
    QTest::newRow("copied map") << chronicle.at(0) << QCborValue(chronicle.at(0).toMap()) << true;
    QTest::newRow("equal, made apart") << QCborValue(chronicle) << QCborValue(chronicle_of(3)) << false;
    QTest::newRow("list grown") << QCborValue(chronicle) << QCborValue(grown) << false;
    // Growing a list copies the list but not the maps inside it, so the old entries are still the
    // same containers in both.
    QTest::newRow("entry of a grown list") << chronicle.at(2) << grown.at(2) << true;
    QTest::newRow("entry put back equal") << chronicle.at(1) << edited.at(1) << false;
    QTest::newRow("entry changed inside") << chronicle.at(0) << edited_inside.at(0) << false;
    QTest::newRow("entry left beside it") << chronicle.at(1) << edited_inside.at(1) << true;
    QTest::newRow("map and list") << QCborValue(QCborMap()) << QCborValue(QCborArray()) << false;
    // Texts are not containers, so even equal ones are answered with false.
    QTest::newRow("equal texts") << QCborValue(QStringLiteral("清名")) << QCborValue(QStringLiteral("清名")) << false;
  }
  void shared_containers_are_told_apart() {
    QFETCH(QCborValue, a);
    QFETCH(QCborValue, b);
    QFETCH(bool, same);
    QCOMPARE(record_file::same_container(a, b), same);
    // The promise runs one way: the same container implies equal contents, whereas a false answer
    // says nothing about equality, as the row made apart shows.
    if (same) QCOMPARE(a, b);
  }

  // Records read one after another, each a little changed from the last (a
  // slot written again later): each reads as Qt's own parse of its bytes,
  // whatever an earlier read of similar bytes gave.
  void records_read_in_a_row_read_as_their_own_bytes() {
    const auto entry = chronicle_entry;
    const QCborArray chronicle = chronicle_of(6);
    QCborMap base;
    base[QStringLiteral("char_name")] = QStringLiteral("沈砚");
    base[QStringLiteral("life_chronicle_entries")] = chronicle;
    base[QStringLiteral("tags")] = QCborArray{QStringLiteral("清名"), QStringLiteral("旧部")};
    base[QStringLiteral("year")] = 3;

    QCborMap grown = base;
    QCborArray longer = chronicle;
    longer.append(entry(6));
    grown[QStringLiteral("life_chronicle_entries")] = longer;
    QCborMap changed_inside = grown;
    QCborArray edited = longer;
    // `edited` is `longer` with entry 2 replaced, so this record differs from `grown`, which is
    // read just before it, in that entry alone.
    edited[2] = entry(20);
    changed_inside[QStringLiteral("life_chronicle_entries")] = edited;
    QCborMap shorter = base;
    shorter[QStringLiteral("life_chronicle_entries")] = QCborArray{entry(0), entry(1), entry(2)};
    QCborMap renamed;  // the same values under other keys
    for (auto it = base.constBegin(); it != base.constEnd(); ++it) renamed[it.key().toString() + u'_'] = it.value();
    QCborMap list_to_text = base;
    list_to_text[QStringLiteral("life_chronicle_entries")] = QStringLiteral("无");
    QCborMap emptied;
    emptied[QStringLiteral("year")] = 3;

    // The base record with its first chronicle id's last byte made invalid UTF-8.
    QByteArray broken = record_file::encode(base);
    // The two Chinese characters take three bytes each in UTF-8, so offset 6 is the byte right
    // after them. 0xff never occurs in valid UTF-8, and since the record keeps its length and
    // layout, nothing but the text check can catch the change.
    broken[broken.indexOf(QByteArray("事件:0")) + 6] = '\xff';
    // Two entries under one key: Qt's parse keeps both.
    QByteArray twice = QByteArray("HTRC\x01", 5) + QByteArray::fromHex("a2") + QCborValue(QStringLiteral("year")).toCbor() +
                       QCborValue(3).toCbor() + QCborValue(QStringLiteral("year")).toCbor() + QCborValue(4).toCbor();
    // An open-ended outer map and an open-ended list inside.
    QByteArray open_ended = QByteArray("HTRC\x01", 5) + QByteArray::fromHex("bf") + QCborValue(QStringLiteral("tags")).toCbor() +
                            QByteArray::fromHex("9f") + QCborValue(QStringLiteral("清名")).toCbor() + QByteArray::fromHex("ffff");

    // As with encoding, the order matters: valid reads of the base record surround the changed,
    // broken and overlong ones, so a refused record must neither spoil the next read nor be
    // answered from an earlier one.
    const QList<QByteArray> in_order = {
        record_file::encode(base),          record_file::encode(base),     record_file::encode(grown),
        record_file::encode(changed_inside), record_file::encode(shorter), record_file::encode(renamed),
        record_file::encode(base),          record_file::encode(list_to_text), record_file::encode(base),
        broken,                             record_file::encode(base),     twice,
        record_file::encode(base),          open_ended,                    record_file::encode(emptied),
        record_file::encode(base),          record_file::encode(base) + QByteArray("\x01", 1), record_file::encode(base)};
    for (qsizetype i = 0; i < in_order.size(); ++i) {
      const QByteArray& bytes = in_order.at(i);
      QCborParserError error;
      // The five header bytes are skipped because Qt's parser expects bare CBOR.
      const QCborValue expected = QCborValue::fromCbor(bytes.mid(5), &error);
      // Qt stops after one complete value and reports no error even if bytes remain. For the row
      // with an extra 0x01 the offset ends one short of the size, and this comparison turns it
      // into an invalid record.
      const bool valid = error.error == QCborError::NoError && error.offset == bytes.size() - 5;
      const QCborValue got = record_file::decode(bytes);
      QVERIFY2(valid ? got == expected && got.isMap() : got.isUndefined(), qPrintable(QString::number(i)));
      // Comparing the re-encoded bytes also checks order and number types, which value equality
      // could pass over. The open-ended record is left out because Qt writes it back with fixed
      // lengths, giving other bytes for the same value.
      if (valid && bytes != open_ended) QCOMPARE(got.toCbor(), bytes.mid(5));
    }
    // The repeated key has to survive as two entries; decoding into a map that merged them would
    // give 1.
    QCOMPARE(record_file::decode(twice).toMap().size(), 2);
  }

  // Ten slots means indexes 0 to 9, so 10 is the first one refused at the upper end and -1 at the
  // lower. The refused save must also leave no file behind.
  void slots_out_of_range_are_refused() {
    QCOMPARE(saves_->get_available_manual_slots(), 10);
    test_support::LogCapture log;
    QVERIFY(!saves_->save_game(10));
    QVERIFY(!saves_->save_game(-1));
    QVERIFY(!saves_->load_game(12));
    QVERIFY(!QFile::exists(saves_->get_slot_path(10)));
  }

  void the_autosave_is_marked_timed_and_loads_back() {
    QVERIFY(!saves_->has_autosave());
    QVERIFY(!saves_->has_any_save());
    QVERIFY(saves_->get_autosave_info().isEmpty());
    QVERIFY(!saves_->load_autosave());
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    state_->turn = 7;
    QVERIFY(saves_->save_autosave());
    // The same run goes to the autosave and to a slot, which lets the test show below that just
    // the autosave record carries the mark.
    QVERIFY(saves_->save_game(0));
    const QCborMap stored = record_file::read(saves_->autosave_path()).value.toMap();
    QCOMPARE(stored.value(QStringLiteral("autosave")), QCborValue(true));
    // Date and time to the second, with a T between them and no time zone.
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY(stamp.match(stored.value(QStringLiteral("save_time")).toString()).hasMatch());
    QVERIFY(!record_file::read(saves_->get_slot_path(0)).value.toMap().contains(QStringLiteral("autosave")));
    QVERIFY(saves_->has_autosave());
    // With the slot gone, has_any_save() can be true because of the autosave alone.
    QFile::remove(saves_->get_slot_path(0));
    QVERIFY(saves_->has_any_save());  // the autosave alone
    const QCborMap info = saves_->get_autosave_info();
    QCOMPARE(info.value(QStringLiteral("char_name")).toString(), QStringLiteral("寒门"));
    QCOMPARE(info.value(QStringLiteral("turn")).toInteger(), 7);
    QCOMPARE(info.value(QStringLiteral("save_time")), stored.value(QStringLiteral("save_time")));
    // Moves the run away from the stored turn, so that reading 7 after the load proves it came
    // from the file.
    state_->turn = 40;
    QVERIFY(saves_->load_autosave());
    QCOMPARE(state_->turn, 7);
  }

  // A failed load must give up before it touches the state: turn and character are still those of
  // the running game.
  void loading_a_missing_slot_leaves_the_run() {
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    state_->turn = 17;
    QVERIFY(!saves_->load_game(3));
    QCOMPARE(state_->turn, 17);
    QCOMPARE(state_->char_id, QStringLiteral("hanmen"));
  }

  // Two questions are kept apart: whether a save can be read, and whether a file is there. Broken
  // contents give an empty summary and a failed load, but the file still counts as a save.
  void corrupt_saves_read_as_empty_but_count_as_present() {
    write_raw(saves_->get_slot_path(4), "not a save at all");
    test_support::LogCapture log;
    QVERIFY(saves_->get_slot_info(4).isEmpty());
    QVERIFY(log.contains(saves_->get_slot_path(4)));
    QVERIFY(!saves_->load_game(4));
    QVERIFY(saves_->has_any_save());
    QFile::remove(saves_->get_slot_path(4));
    // The number 10 lies past the last slot, so this file is not counted although its name has the
    // right form.
    write_raw(saves_->saves_dir() + "/slot_10.save", "x");
    QVERIFY(!saves_->has_any_save());
    // An empty file in the last valid slot still counts, since presence does not depend on
    // contents.
    write_raw(saves_->get_slot_path(9), "");
    QVERIFY(saves_->has_any_save());
  }

  void slot_summary_prefers_the_stored_identity() {
    QCborMap data;
    data[QStringLiteral("char_name")] = QStringLiteral("寒门");
    data[QStringLiteral("display_identity")] = QStringLiteral("秀才");
    data[QStringLiteral("rank_index")] = 1;
    data[QStringLiteral("save_time")] = QStringLiteral("2026-12-31T09:10:11");
    QVERIFY(record_file::write(saves_->get_slot_path(2), data));
    QCborMap info = saves_->get_slot_info(2);
    QCOMPARE(info.value(QStringLiteral("rank")).toString(), QStringLiteral("秀才"));
    // The record holds no turn, and the summary falls back to 1.
    QCOMPARE(info.value(QStringLiteral("turn")).toInteger(), 1);
    data.remove(QStringLiteral("display_identity"));
    QVERIFY(record_file::write(saves_->get_slot_path(2), data));
    // Without a stored identity the rank comes from the game data by index: 1 picks the second of
    // the two ranks.
    QCOMPARE(saves_->get_slot_info(2).value(QStringLiteral("rank")).toString(), QStringLiteral("正七品·知县"));
    // Past the end of the rank list, which must give an empty text and not an access out of range.
    data[QStringLiteral("rank_index")] = 9;
    QVERIFY(record_file::write(saves_->get_slot_path(2), data));
    QCOMPARE(saves_->get_slot_info(2).value(QStringLiteral("rank")).toString(), QString());
  }

  // A record written where its folders are missing makes them; a folder
  // removed after a write is made again by the next.
  void a_write_makes_the_missing_folders() {
    const QString path = dir_->filePath(QStringLiteral("new/deeper/slot.save"));
    QCborMap data;
    data[QStringLiteral("turn")] = 5;
    QVERIFY(record_file::write(path, data));
    QCOMPARE(record_file::read(path).value.toMap(), data);
    // Takes away the folders the first write made, so the second cannot rely on having seen them
    // before.
    QVERIFY(QDir(dir_->filePath(QStringLiteral("new"))).removeRecursively());
    data[QStringLiteral("turn")] = 6;
    QVERIFY(record_file::write(path, data));
    QCOMPARE(record_file::read(path).value.toMap(), data);
  }

  void a_failed_write_keeps_the_old_file_and_reports_failure() {
    QCborMap first;
    first[QStringLiteral("turn")] = 5;
    QVERIFY(record_file::write(saves_->get_slot_path(1), first));
    const QString dir = saves_->saves_dir();
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The permission bits alone do not settle it, because root may write regardless. Creating a
    // probe file shows whether the folder really refuses, and the check inside the branch runs
    // just in that case.
    const bool writable = QFileInfo(dir).isWritable() && QFile(dir + "/probe").open(QIODevice::WriteOnly);
    QFile::remove(dir + "/probe");
    if (!writable) {
      test_support::LogCapture log;
      QVERIFY(!saves_->save_game(1));
      QVERIFY(log.contains("Cannot open save file: " + saves_->get_slot_path(1)));
    }
    // The folder must be writable again before the blocking folder below can be made in it.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Running as root ignores permissions: a folder in the file's place makes the write fail everywhere.
    const QString blocked = saves_->get_slot_path(6);
    QVERIFY(QDir().mkpath(blocked));
    test_support::LogCapture log;
    QVERIFY(!saves_->save_game(6));
    QVERIFY(log.contains("Cannot open save file: " + blocked));
    QCOMPARE(record_file::read(saves_->get_slot_path(1)).value.toMap().value(QStringLiteral("turn")).toInteger(), 5);
  }

  void a_full_disk_keeps_every_old_file_whole() {
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    state_->turn = 5;
    QVERIFY(saves_->save_game(1));
    QVERIFY(saves_->save_autosave());
    saves_->record_ending(ending_id("zhongchen_ending"));
    const QByteArray slot = file_bytes(saves_->get_slot_path(1));
    const QByteArray autosave = file_bytes(saves_->autosave_path());
    const QByteArray codex = file_bytes(saves_->codex_path());
    // file_bytes() gives an empty array for a missing file, so without this check the comparisons
    // at the end could pass with no files at all.
    QVERIFY(!slot.isEmpty() && !codex.isEmpty());

    // Every record is far below the 16 KiB a buffered write would hold back.
    const int code = in_child([&] {
      // Eight bytes leave room for the five-byte header and a little more, so a write starts
      // normally and then fails part way.
      fill_the_disk_at(8);
      // The child works on its own copy of memory, so the parent's run stays at turn 5; the files
      // are what both share.
      state_->turn = 9;
      int failures = 0;
      // Each call that wrongly succeeds adds its own power of two, so the exit code names the
      // culprits: 3 would mean that both the slot and the autosave were reported as saved.
      failures += saves_->save_game(1) ? 1 : 0;
      failures += saves_->save_autosave() ? 2 : 0;
      saves_->record_ending(ending_id("soldier_ending"));
      failures += saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty() ? 0 : 4;
      return failures;
    });
    QCOMPARE(code, 0);
    QCOMPARE(file_bytes(saves_->get_slot_path(1)), slot);
    QCOMPARE(file_bytes(saves_->autosave_path()), autosave);
    QCOMPARE(file_bytes(saves_->codex_path()), codex);
    // Just the slot and the autosave may be in the folder; a third file would be a leftover of a
    // failed write.
    QCOMPARE(QDir(saves_->saves_dir()).entryList(QDir::Files).size(), 2);

    // With room again, the next ending joins the first: nothing was moved aside.
    saves_->record_ending(ending_id("soldier_ending"));
    // The ids come back in the order in which they were unlocked.
    QCOMPARE(saves_->get_unlocked_ending_ids(), (QStringList{"zhongchen_ending", "soldier_ending"}));
    QVERIFY(!QFile::exists(saves_->codex_path() + ".bad"));
    QVERIFY(saves_->load_game(1));
    QCOMPARE(state_->turn, 5);
  }

  void special_files_in_a_record_place_are_not_read() {
    // A slot that leads to an endless device, an autosave that is a pipe
    // nobody writes to: both would hang or exhaust memory if read.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), saves_->get_slot_path(2)));
    // Opening a pipe for reading normally blocks until a writer appears, so the checks run in a
    // child, where the alarm ends a hang.
    QCOMPARE(mkfifo(QFile::encodeName(saves_->autosave_path()).constData(), 0600), 0);
    const int code = in_child([&] {
      test_support::LogCapture log;
      int wrong = 0;
      wrong += saves_->get_slot_info(2).isEmpty() ? 0 : 1;
      wrong += saves_->load_game(2) ? 2 : 0;
      wrong += saves_->has_autosave() ? 4 : 0;
      wrong += saves_->load_autosave() ? 8 : 0;
      wrong += saves_->has_any_save() ? 0 : 16;  // the slot file is there
      // The six flags add up to at most 63, which fits in an exit code.
      wrong += log.contains(QStringLiteral("not a regular file")) ? 0 : 32;
      return wrong;
    });
    QCOMPARE(code, 0);
    QFileInfo pipe(saves_->autosave_path());
    QVERIFY(!pipe.isFile() && pipe.exists());  // left as it was
  }

  void a_file_past_the_limit_is_refused_without_reading_it_all() {
    QFile big(saves_->get_slot_path(3));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // A correct header, so that the size is what gets the file refused and not its first bytes.
    QVERIFY(big.write(QByteArray("HTRC\x01", 5)));
    // Extends the file to 4096 bytes past the limit without building that content in memory.
    QVERIFY(big.resize(record_file::MAX_FILE_BYTES + 4096));
    big.close();
    test_support::LogCapture log;
    QCOMPARE(record_file::read(big.fileName()).status, record_file::ReadStatus::Invalid);
    QVERIFY(log.contains(QStringLiteral("too large")));
  }

  // Three ways a codex can exist and yet not be opened. Treating any of them as absent or damaged
  // would lead to a new codex in its place and lose the endings earned.
  void a_codex_that_cannot_be_opened_is_never_replaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("pipe") << QStringLiteral("pipe");
    QTest::newRow("no permission") << QStringLiteral("no permission");
  }
  void a_codex_that_cannot_be_opened_is_never_replaced() {
    QFETCH(QString, kind);
    const QString path = saves_->codex_path();
    QCborMap earned;
    earned[QStringLiteral("unlocked_endings")] = QCborArray{QStringLiteral("zhongchen_ending")};
    earned[QStringLiteral("kuixing_fu_count")] = 2;
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(path));
    if (kind == QLatin1String("pipe")) QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == QLatin1String("no permission")) {
      QVERIFY(record_file::write(path, earned));
      QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
      // The folder stays open to the player, as a data folder is.
      QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::Permissions(0x7777)));
    }
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    // Asked before the fork, as the child may change its user and needs to know who it was at the
    // start.
    const bool root = geteuid() == 0;
    const int code = in_child([&] {
      // Root reads any file: take the permissions of a plain user.
      if (kind == QLatin1String("no permission") && root && setuid(65534) != 0) return 100;
      test_support::LogCapture log;
      int wrong = 0;
      saves_->record_ending(ending_id("soldier_ending"));
      wrong += saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty() ? 0 : 1;
      wrong += log.contains("Cannot open ending codex file: " + path) ? 0 : 2;
      return wrong;
    });
    // The child left the file without permissions; the parent needs them back to read the record
    // below.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(code, 0);
    // One match means that neither a copy set aside nor a temporary file was left next to the
    // codex. The System filter is needed for the pipe to be listed.
    QVERIFY(QDir(dir_->path()).entryList({QStringLiteral("ending_codex.save*")}, QDir::AllEntries | QDir::System)
                .size() == 1);
    if (kind == QLatin1String("no permission")) QCOMPARE(record_file::read(path).value, QCborValue(earned));
  }

  void the_writer_refuses_what_the_reader_would_refuse() {
    QCborMap old;
    old[QStringLiteral("turn")] = 5;
    QVERIFY(record_file::write(saves_->get_slot_path(1), old));
    const QByteArray before = file_bytes(saves_->get_slot_path(1));
    // A save under the limit whose entries load as texts, five times their stored size.
    QCborArray visitors;
    // Each `true` takes one byte in the file, so the record is about a quarter of the limit.
    // Loaded, it becomes the text "true", four letters and a head byte, and saving the same run
    // needs about 5/4 of the limit.
    const int n = static_cast<int>(record_file::MAX_FILE_BYTES / 4);
    for (int i = 0; i < n; ++i) visitors.append(true);
    QCborMap run;
    run[QStringLiteral("char_id")] = QStringLiteral("hanmen");
    run[QStringLiteral("resolved_scheduled_visitors")] = visitors;
    QVERIFY(record_file::write(saves_->get_slot_path(2), run));
    QVERIFY(saves_->load_game(2));
    QCOMPARE(state_->resolved_scheduled_visitors.size(), n);
    test_support::LogCapture log;
    // The save must be refused before the old file is touched, or a good save would be replaced by
    // one that could not be loaded again.
    QVERIFY(!saves_->save_game(1));
    QVERIFY(log.contains(QStringLiteral("Refusing to write ") + saves_->get_slot_path(1)));
    QCOMPARE(file_bytes(saves_->get_slot_path(1)), before);
  }

  // A leftover is recognised by name: a slot, autosave or codex file name followed by a dot and
  // six letters or digits. A near miss must stay, since it may be a file of the player's.
  void start_up_removes_what_interrupted_writes_left() {
    const QString saves = saves_->saves_dir();
    const QStringList left = {saves + "/slot_3.save.Ab12Cd", saves + "/autosave.save.x9Y8z7",
                              saves + "/slot_29.save.QWERTY", dir_->filePath("ending_codex.save.q1w2e3")};
    // The near misses in turn: no suffix, a three-letter one, one of five characters, an unrelated
    // base name and a suffix with a dash in it.
    const QStringList kept = {saves + "/slot_3.save", saves + "/slot_3.save.bak", saves + "/slot_3.save.Ab12C",
                              saves + "/notes.txt.Ab12Cd", saves + "/slot_3.save.Ab-2Cd",
                              dir_->filePath("settings.cfg"), dir_->filePath("ending_codex.save")};
    for (const QString& f : left + kept) write_raw(f, "x");
    test_support::LogCapture log;
    // init() ran its start-up before these files existed, so a second manager is started over the
    // same folder.
    SaveManager(state_.get()).start_up();
    for (const QString& f : left) QVERIFY2(!QFile::exists(f), qPrintable(f));
    for (const QString& f : kept) QVERIFY2(QFile::exists(f), qPrintable(f));
    QVERIFY(log.contains(QStringLiteral("interrupted write")));
  }

  void endings_are_resolved_and_recorded_once() {
    QCOMPARE(saves_->resolve_ending_id(ending_id("zhongchen_ending")), QStringLiteral("zhongchen_ending"));
    // Without an id the title and narrative identify the ending, and the bad endings are searched
    // as well.
    QCOMPARE(saves_->resolve_ending_id(ending("油尽灯枯", "积劳成疾。")), QStringLiteral("tizhi"));
    QCOMPARE(saves_->resolve_ending_id(ending("无名", "无。")), QString());
    // An id missing from the game data gives an empty text and is not passed through.
    QCOMPARE(saves_->resolve_ending_id(ending_id("nope")), QString());
    saves_->record_ending(ending_id("zhongchen_ending"));
    saves_->record_ending(ending("油尽灯枯", "积劳成疾。"));
    saves_->record_ending(ending_id("zhongchen_ending"));
    saves_->record_ending(ending("无名", "无。"));
    // Four calls leave two ids: the repeated one is not added again and the unknown one is
    // dropped.
    QCOMPARE(saves_->get_unlocked_ending_ids(), (QStringList{"zhongchen_ending", "tizhi"}));
  }

  void an_unreadable_codex_is_kept_aside() {
    write_raw(saves_->codex_path(), "garbage");
    QVERIFY(saves_->get_unlocked_ending_ids().isEmpty());
    // Recording over an unreadable codex first moves the old bytes to a .bad file and then starts
    // a new codex, so the contents are kept.
    saves_->record_ending(ending_id("zhongchen_ending"));
    QCOMPARE(saves_->get_unlocked_ending_ids(), QStringList{"zhongchen_ending"});
    QFile aside(saves_->codex_path() + ".bad");
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("garbage"));
  }

  void talismans_go_to_hanmen_up_to_six() {
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    for (int i = 1; i <= 6; ++i) {
      // The same ending pays out again on each claim, and the reward carries the new total, so the
      // count equals the loop number.
      const QCborMap reward = saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending"));
      QCOMPARE(reward.value(QStringLiteral("count")).toInteger(), i);
      QCOMPARE(reward.value(QStringLiteral("max_count")).toInteger(), 6);
      QCOMPARE(reward.value(QStringLiteral("item_id")).toString(), QStringLiteral("kuixing_fu"));
    }
    // A seventh claim meets the cap of six: the reward is empty and the stored count does not
    // move.
    QVERIFY(saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty());
    QCOMPARE(saves_->get_kuixing_fu_count(), 6);
    QVERIFY(saves_->claim_kuixing_reward_for_ending(ending_id("zhongchen_ending")).isEmpty());
    QVERIFY(state_->init_character(QStringLiteral("jinshen")));
    QVERIFY(saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty());
    // The count reaches new runs through the run start.
    QCOMPARE(GameState::kuixing_fu_count_source()(), 6);
  }

  void a_codex_count_past_the_cap_reads_as_six() {
    QCborMap codex;
    // A count this high does not come from claiming, so it is written directly. It reads as 6, and
    // a claim on top of it is refused like one at the cap.
    codex[QStringLiteral("kuixing_fu_count")] = 9;
    QVERIFY(record_file::write(saves_->codex_path(), codex));
    QCOMPARE(saves_->get_kuixing_fu_count(), 6);
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    QVERIFY(saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty());
  }

  void a_talisman_not_stored_is_not_granted() {
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    // A data folder that is a plain file: nothing can be written below it, even as root.
    write_raw(dir_->filePath("not_a_folder"), "x");
    // The folder changes after start-up, and the test rests on the running save manager following
    // it to the new codex path.
    platform_.set_data_dir(dir_->filePath("not_a_folder"));
    test_support::LogCapture log;
    // The reward is reported after the codex has been stored, so a write that fails yields an
    // empty map and not a talisman that would be gone at the next start.
    QVERIFY(saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty());
    QVERIFY(log.contains("Cannot open ending codex file: " + saves_->codex_path()));
  }

  // On this service a request for an ad fails and emits the signal once, with a message for the
  // player. With no reward to be had, unlocking further slots fails too and leaves no unlock file.
  void reward_ad_service_is_unavailable() {
    AndroidRewardAdService ads;
    QSignalSpy unavailable(&ads, &AndroidRewardAdService::reward_unavailable);
    QVERIFY(!ads.is_available());
    QVERIFY(!ads.show_reward_ad());
    QCOMPARE(unavailable.count(), 1);
    QCOMPARE(unavailable.at(0).at(0).toString(), QStringLiteral("Android 版本当前不接入广告组件"));
    QVERIFY(!saves_->can_unlock_more_manual_slots());
    QVERIFY(!saves_->unlock_manual_slot_from_reward());
    QVERIFY(!QFile::exists(saves_->manual_slot_unlock_path()));
  }
};

// Generates a main() with a core application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSaveManager)
#include "test_save_manager.moc"
