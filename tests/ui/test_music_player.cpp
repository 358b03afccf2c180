// The real music player on whatever audio this machine has (often none):
// switching the music must never crash, hang or claim to play when it cannot.

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>

#include "platform/qt_music_player_gui.h"

class TestMusicPlayer : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void switching_is_safe_with_or_without_sound() {
    QElapsedTimer clock;
    clock.start();
    QtMusicPlayer player;
    QVERIFY(!player.is_playing());
    player.stop();  // before any play: nothing to stop
    player.play();
    QTest::qWait(50);
    if (QMediaDevices::audioOutputs().isEmpty()) QVERIFY(!player.is_playing());
    player.play();  // again, from the start
    player.stop();
    QVERIFY(!player.is_playing());
    QVERIFY(clock.elapsed() < 5000);
  }
};

QTEST_MAIN(TestMusicPlayer)
#include "test_music_player.moc"
