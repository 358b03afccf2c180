#pragma once
// A music player that only records what it was asked to do.

#include <QStringList>

#include "core/music_player.h"

class RecordingMusicPlayer : public MusicPlayer {
 public:
  void play() override {
    calls << QStringLiteral("play");
    playing = true;
  }
  void stop() override {
    calls << QStringLiteral("stop");
    playing = false;
  }
  bool is_playing() const override { return playing; }

  QStringList calls;
  bool playing = false;
};
