// Display settings, privacy consent, the palette and the music switch.

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "recording_music_player.h"

// Checks how GameState loads, saves and reports display settings and privacy consent, along with
// its theme signals and music switch. Before each test a FakePlatform with a temporary data
// directory becomes the Platform instance and the stored files are removed, so a GameState built
// afterwards starts from defaults. A test then writes a file or calls a setter, and reads the
// outcome from the object, the file or the fake.
class TestSettings : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_;

  QByteArray settings_bytes() {
    QFile f(GameState::settings_path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private Q_SLOTS:
  // The directory outlives a single test, so both files are removed here, after the fake is
  // installed. Portrait is neither of the sensor values the tests expect, so a matching
  // orientation later must have been set by GameState.
  void init() {
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    QFile::remove(GameState::settings_path());
    QFile::remove(GameState::privacy_consent_path());
    platform_.set_orientation(Platform::Orientation::Portrait);
  }
  void cleanup() { Platform::set_instance(nullptr); }

  void no_file_gives_landscape_auto() {
    GameState s;
    QVERIFY(s.screen_landscape);
    QCOMPARE(s.landscape_size_mode, QStringLiteral("auto"));
    QCOMPARE(platform_.orientation(), Platform::Orientation::SensorLandscape);
  }

  // The inner block matters: QSettings writes its values out when destroyed, before GameState
  // reads them. The unknown "huge" becomes auto, and the next cycle step goes from auto to
  // desktop.
  void stored_values_load_and_unknown_mode_is_auto() {
    {
      QSettings f(GameState::settings_path(), QSettings::IniFormat);
      f.setValue("settings/screen_landscape", false);
      f.setValue("settings/landscape_size_mode", "huge");
    }
    GameState s;
    QVERIFY(!s.screen_landscape);
    QCOMPARE(s.landscape_size_mode, QStringLiteral("auto"));
    QCOMPARE(platform_.orientation(), Platform::Orientation::SensorPortrait);
    s.cycle_landscape_size_mode();
    QCOMPARE(s.landscape_size_mode, QStringLiteral("desktop"));
  }

  void cycling_rewrites_both_keys() {
    GameState s;
    s.set_landscape_size_mode(QStringLiteral("desktop"));
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
      s.cycle_landscape_size_mode();
      seen << s.landscape_size_mode;
      QSettings f(GameState::settings_path(), QSettings::IniFormat);
      QCOMPARE(f.value("settings/landscape_size_mode").toString(), s.landscape_size_mode);
      QVERIFY(f.contains("settings/screen_landscape"));
    }
    QCOMPARE(seen, (QStringList{"tablet", "phone", "auto", "desktop"}));
    GameState again;
    QCOMPARE(again.landscape_size_mode, QStringLiteral("desktop"));
  }

  // Writes once first, because init() removed the file and the comparison needs a real baseline.
  // The value then goes true, false, true, and comparing raw bytes also catches a changed key
  // order or format.
  void toggling_orientation_twice_restores_the_file() {
    GameState s;
    s.set_screen_orientation(true);
    const QByteArray before = settings_bytes();
    s.set_screen_orientation(!s.screen_landscape);
    QCOMPARE(platform_.orientation(), Platform::Orientation::SensorPortrait);
    s.set_screen_orientation(!s.screen_landscape);
    QCOMPARE(settings_bytes(), before);
  }

  void web_flushes_after_writing_settings() {
    FakePlatform web(FakePlatform::Kind::Web, {1280, 720});
    web.set_data_dir(dir_.path());
    Platform::set_instance(&web);
    GameState s;
    s.set_landscape_size_mode(QStringLiteral("phone"));
    QCOMPARE(web.flush_count, 1);
    // The instance is a plain pointer to a local, so it is switched back before web goes out of
    // scope.
    Platform::set_instance(&platform_);
  }

  void consent_is_remembered() {
    GameState s;
    QVERIFY(!s.is_privacy_agreed());
    QVERIFY(s.set_privacy_agreed());
    QVERIFY(s.is_privacy_agreed());
    GameState later;
    QVERIFY(later.is_privacy_agreed());
    {
      QSettings f(GameState::privacy_consent_path(), QSettings::IniFormat);
      // Clearing and then writing another key keeps the file present but without consent. The same
      // object now answers false, so the answer follows the file and not a value held in memory.
      f.clear();
      f.setValue("privacy/other", 1);
    }
    QVERIFY(!later.is_privacy_agreed());
  }

  // QVariant::toBool() would turn "no", "off", "yes" and "1" into true, so these rows require a
  // stricter comparison. Landscape is true when no file exists, so the empty row also shows that
  // an empty value differs from a missing one.
  void only_true_reads_as_true_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("true") << QByteArray("true") << true << true;
    QTest::newRow("false") << QByteArray("false") << false << false;
    QTest::newRow("no") << QByteArray("no") << false << false;
    QTest::newRow("off") << QByteArray("off") << false << false;
    QTest::newRow("yes") << QByteArray("yes") << false << false;
    QTest::newRow("one") << QByteArray("1") << false << false;
    QTest::newRow("empty") << QByteArray("") << false << false;
  }
  void only_true_reads_as_true() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, agreed);
    QFETCH(bool, landscape);
    // Raw text is written so that the parser meets exactly these bytes.
    auto write_ini = [](const QString& path, const QByteArray& text) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(text);
    };
    write_ini(GameState::privacy_consent_path(), "[privacy]\nagreed=" + stored + "\n");
    write_ini(GameState::settings_path(), "[settings]\nscreen_landscape=" + stored + "\nlandscape_size_mode=phone\n");
    GameState s;
    QCOMPARE(s.is_privacy_agreed(), agreed);
    QCOMPARE(s.screen_landscape, landscape);
    QCOMPARE(s.landscape_size_mode, QStringLiteral("phone"));
  }

  void palette_and_theme_signals() {
    GameState s;
    QCOMPARE(s.get_theme_color("border_active"), (ThemeColor{0.86, 0.72, 0.43, 0.92}));
    QCOMPARE(s.get_theme_color("bg_top"), (ThemeColor{1, 1, 1, 1}));
    QSignalSpy spy(&s, &GameState::theme_changed);
    // Both toggles emit although the theme ends as dark; set_theme("light") then neither emits nor
    // changes it.
    s.toggle_theme();
    s.toggle_theme();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("dark"));
    s.set_theme(QStringLiteral("light"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(s.theme, QStringLiteral("dark"));
  }

  void music_plays_once_and_restarts_after_stop() {
    GameState s;
    auto player = std::make_unique<RecordingMusicPlayer>();
    // Ownership moves to s on the next line; the raw pointer is good only while s keeps the
    // player.
    RecordingMusicPlayer* rec = player.get();
    s.set_music_player(std::move(player));
    QVERIFY(rec->calls.isEmpty());  // every process starts with music off
    s.set_music(true);
    s.set_music(true);
    QCOMPARE(rec->calls, QStringList{"play"});
    s.set_music(false);
    s.set_music(true);
    QCOMPARE(rec->calls, (QStringList{"play", "stop", "play"}));
    GameState quiet;
    quiet.set_music(true);  // no player yet: nothing to do, nothing breaks
    QVERIFY(quiet.sound_on);
  }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
