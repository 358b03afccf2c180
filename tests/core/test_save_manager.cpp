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

namespace {

const QByteArray kBundle = R"({
  "ranks": ["从九品·巡检", "正七品·知县"],
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "characters": {"hanmen": {"id": "hanmen", "name": "寒门", "route": "地方线", "stats": {"wentao": 10}},
                 "jinshen": {"id": "jinshen", "name": "缙绅", "route": "户部线", "stats": {"wentao": 10}}},
  "endings": {"soldier_ending": {"title": "投笔从戎", "narrative": "边关风雪。"},
              "zhongchen_ending": {"title": "孤臣", "narrative": "城破殉国。"}},
  "bad_endings": {"tizhi": {"title": "油尽灯枯", "narrative": "积劳成疾。"}}
})";

void write_raw(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QCborMap ending(const char* title, const char* narrative) {
  QCborMap e;
  e[QStringLiteral("title")] = QString::fromUtf8(title);
  e[QStringLiteral("narrative")] = QString::fromUtf8(narrative);
  return e;
}

QCborMap ending_id(const char* id) {
  QCborMap e;
  e[QStringLiteral("id")] = QString::fromLatin1(id);
  return e;
}

}  // namespace

class TestSaveManager : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> dir_;
  FakePlatform platform_;
  std::unique_ptr<GameState> state_;
  std::unique_ptr<SaveManager> saves_;

 private Q_SLOTS:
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
    GameState::kuixing_fu_count_source() = [] { return 0; };
    Platform::set_instance(nullptr);
  }

  void record_files_accept_only_plain_maps_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QCborMap plain;
    plain[QStringLiteral("a")] = QCborArray{1, 2.5, true, QStringLiteral("x"), QCborValue(QCborValue::Null)};
    QTest::newRow("plain") << record_file::encode(plain) << true;
    QTest::newRow("no header") << plain.toCborValue().toCbor() << false;
    QTest::newRow("truncated") << record_file::encode(plain).chopped(3) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QByteArray tagged = QByteArray("HTRC\x01", 5);
    tagged.append(QCborValue(QCborKnownTags::RegularExpression, QStringLiteral("a+")).toCbor());
    QTest::newRow("tagged value") << tagged << false;
    QByteArray bytes = QByteArray("HTRC\x01", 5);
    bytes.append(QCborValue(QByteArray("raw")).toCbor());
    QTest::newRow("byte string") << bytes << false;
    QCborMap int_key;
    int_key[7] = 1;
    QTest::newRow("integer key") << record_file::encode(int_key) << false;
    QByteArray forged = QByteArray("HTRC\x01", 5);
    forged.append(QByteArray::fromHex("9bffffffffffffff00"));  // array claiming 2^64 entries
    QTest::newRow("forged length") << forged << false;
    QByteArray deep = QByteArray("HTRC\x01", 5);
    deep.append(QByteArray(200, '\x81')).append('\x01');
    QTest::newRow("too deep") << deep << false;
    QTest::newRow("trailing") << record_file::encode(plain) + QByteArray("\x01", 1) << false;
  }
  void record_files_accept_only_plain_maps() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QCOMPARE(!record_file::decode(bytes).isUndefined(), ok);
  }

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
    QVERIFY(saves_->save_game(0));
    const QCborMap stored = record_file::read(saves_->autosave_path()).value.toMap();
    QCOMPARE(stored.value(QStringLiteral("autosave")), QCborValue(true));
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY(stamp.match(stored.value(QStringLiteral("save_time")).toString()).hasMatch());
    QVERIFY(!record_file::read(saves_->get_slot_path(0)).value.toMap().contains(QStringLiteral("autosave")));
    QVERIFY(saves_->has_autosave());
    QFile::remove(saves_->get_slot_path(0));
    QVERIFY(saves_->has_any_save());  // the autosave alone
    const QCborMap info = saves_->get_autosave_info();
    QCOMPARE(info.value(QStringLiteral("char_name")).toString(), QStringLiteral("寒门"));
    QCOMPARE(info.value(QStringLiteral("turn")).toInteger(), 7);
    QCOMPARE(info.value(QStringLiteral("save_time")), stored.value(QStringLiteral("save_time")));
    state_->turn = 40;
    QVERIFY(saves_->load_autosave());
    QCOMPARE(state_->turn, 7);
  }

  void loading_a_missing_slot_leaves_the_run() {
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    state_->turn = 17;
    QVERIFY(!saves_->load_game(3));
    QCOMPARE(state_->turn, 17);
    QCOMPARE(state_->char_id, QStringLiteral("hanmen"));
  }

  void corrupt_saves_read_as_empty_but_count_as_present() {
    write_raw(saves_->get_slot_path(4), "not a save at all");
    test_support::LogCapture log;
    QVERIFY(saves_->get_slot_info(4).isEmpty());
    QVERIFY(log.contains(saves_->get_slot_path(4)));
    QVERIFY(!saves_->load_game(4));
    QVERIFY(saves_->has_any_save());
    QFile::remove(saves_->get_slot_path(4));
    write_raw(saves_->saves_dir() + "/slot_10.save", "x");
    QVERIFY(!saves_->has_any_save());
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
    QCOMPARE(info.value(QStringLiteral("turn")).toInteger(), 1);
    data.remove(QStringLiteral("display_identity"));
    QVERIFY(record_file::write(saves_->get_slot_path(2), data));
    QCOMPARE(saves_->get_slot_info(2).value(QStringLiteral("rank")).toString(), QStringLiteral("正七品·知县"));
    data[QStringLiteral("rank_index")] = 9;
    QVERIFY(record_file::write(saves_->get_slot_path(2), data));
    QCOMPARE(saves_->get_slot_info(2).value(QStringLiteral("rank")).toString(), QString());
  }

  void a_failed_write_keeps_the_old_file_and_reports_failure() {
    QCborMap first;
    first[QStringLiteral("turn")] = 5;
    QVERIFY(record_file::write(saves_->get_slot_path(1), first));
    const QString dir = saves_->saves_dir();
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(dir).isWritable() && QFile(dir + "/probe").open(QIODevice::WriteOnly);
    QFile::remove(dir + "/probe");
    if (!writable) {
      test_support::LogCapture log;
      QVERIFY(!saves_->save_game(1));
      QVERIFY(log.contains("Cannot open save file: " + saves_->get_slot_path(1)));
    }
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Running as root ignores permissions: a folder in the file's place makes the write fail everywhere.
    const QString blocked = saves_->get_slot_path(6);
    QVERIFY(QDir().mkpath(blocked));
    test_support::LogCapture log;
    QVERIFY(!saves_->save_game(6));
    QVERIFY(log.contains("Cannot open save file: " + blocked));
    QCOMPARE(record_file::read(saves_->get_slot_path(1)).value.toMap().value(QStringLiteral("turn")).toInteger(), 5);
  }

  void endings_are_resolved_and_recorded_once() {
    QCOMPARE(saves_->resolve_ending_id(ending_id("zhongchen_ending")), QStringLiteral("zhongchen_ending"));
    QCOMPARE(saves_->resolve_ending_id(ending("油尽灯枯", "积劳成疾。")), QStringLiteral("tizhi"));
    QCOMPARE(saves_->resolve_ending_id(ending("无名", "无。")), QString());
    QCOMPARE(saves_->resolve_ending_id(ending_id("nope")), QString());
    saves_->record_ending(ending_id("zhongchen_ending"));
    saves_->record_ending(ending("油尽灯枯", "积劳成疾。"));
    saves_->record_ending(ending_id("zhongchen_ending"));
    saves_->record_ending(ending("无名", "无。"));
    QCOMPARE(saves_->get_unlocked_ending_ids(), (QStringList{"zhongchen_ending", "tizhi"}));
  }

  void an_unreadable_codex_is_kept_aside() {
    write_raw(saves_->codex_path(), "garbage");
    QVERIFY(saves_->get_unlocked_ending_ids().isEmpty());
    saves_->record_ending(ending_id("zhongchen_ending"));
    QCOMPARE(saves_->get_unlocked_ending_ids(), QStringList{"zhongchen_ending"});
    QFile aside(saves_->codex_path() + ".bad");
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("garbage"));
  }

  void talismans_go_to_hanmen_up_to_six() {
    QVERIFY(state_->init_character(QStringLiteral("hanmen")));
    for (int i = 1; i <= 6; ++i) {
      const QCborMap reward = saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending"));
      QCOMPARE(reward.value(QStringLiteral("count")).toInteger(), i);
      QCOMPARE(reward.value(QStringLiteral("max_count")).toInteger(), 6);
      QCOMPARE(reward.value(QStringLiteral("item_id")).toString(), QStringLiteral("kuixing_fu"));
    }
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
    platform_.set_data_dir(dir_->filePath("not_a_folder"));
    test_support::LogCapture log;
    QVERIFY(saves_->claim_kuixing_reward_for_ending(ending_id("soldier_ending")).isEmpty());
    QVERIFY(log.contains("Cannot open ending codex file: " + saves_->codex_path()));
  }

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

QTEST_GUILESS_MAIN(TestSaveManager)
#include "test_save_manager.moc"
