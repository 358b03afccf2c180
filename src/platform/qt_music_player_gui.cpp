/*
 * Builds the media player on the first play() and then reuses it. stop() and is_playing() only
 * look at player_, so neither loads the backend.
 */
#include "platform/qt_music_player_gui.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

QtMusicPlayer::QtMusicPlayer(QObject* parent) : QObject(parent) {}

// Defined here, where QFile is a complete type, because the header only forward-declares it and
// unique_ptr needs the full type to delete it.
QtMusicPlayer::~QtMusicPlayer() = default;

bool QtMusicPlayer::ensure_player() {
  if (player_) return true;
  if (failed_) return false;
  // Checked before the player is created; failed_ then makes later calls return early, so this
  // warning is logged once.
  if (QMediaDevices::audioOutputs().isEmpty()) {
    qWarning("Music: no audio output on this machine; the music stays off");
    failed_ = true;
    return false;
  }
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  player_->setLoops(QMediaPlayer::Infinite);
  connect(player_, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString& text) {
    qWarning("Music: %s", qPrintable(text));
  });
  // The media backend may not read resource addresses: prefer the copy beside
  // the program, else feed it the resource through a device.
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/assets/bgm.mp3");
  // The directory is joined to the name at compile time, so the macro must expand to a quoted
  // string.
  const QString built = QStringLiteral(HUANTU_ASSET_DIR "/bgm.mp3");
  if (QFile::exists(beside)) {
    player_->setSource(QUrl::fromLocalFile(beside));
  } else if (QFile::exists(built)) {
    player_->setSource(QUrl::fromLocalFile(built));
  } else {
    // The player does not own the device it reads from, so resource_ keeps the file alive beyond
    // this call.
    resource_ = std::make_unique<QFile>(QStringLiteral(":/assets/bgm.mp3"));
    if (!resource_->open(QIODevice::ReadOnly)) {
      qWarning("Music: assets/bgm.mp3 is missing; the music stays off");
      failed_ = true;
      return false;
    }
    player_->setSourceDevice(resource_.get(), QUrl(QStringLiteral("bgm.mp3")));
  }
  return true;
}

void QtMusicPlayer::play() {
  if (!ensure_player()) return;
  // Rewinds first, so a play() during playback starts the track over.
  player_->setPosition(0);
  player_->play();
}

void QtMusicPlayer::stop() {
  if (player_) player_->stop();
}

bool QtMusicPlayer::is_playing() const {
  return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}
