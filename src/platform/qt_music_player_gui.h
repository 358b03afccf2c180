#pragma once
// Plays assets/bgm.mp3 in a loop through Qt Multimedia. The media backend is
// only touched on the first play, so a process with the music off never
// loads it and a machine without sound stays quiet instead of failing.

#include <QObject>
#include <memory>

#include "core/music_player.h"

class QAudioOutput;
class QFile;
class QMediaPlayer;

class QtMusicPlayer : public QObject, public MusicPlayer {
  Q_OBJECT
 public:
  explicit QtMusicPlayer(QObject* parent = nullptr);
  ~QtMusicPlayer() override;

  void play() override;
  void stop() override;
  bool is_playing() const override;

 private:
  bool ensure_player();
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* output_ = nullptr;
  std::unique_ptr<QFile> resource_;
  bool failed_ = false;
};
