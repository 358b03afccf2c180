#pragma once
// The one looping music stream. The game plays it through Qt Multimedia;
// tests put a recording double in its place.

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  // Starts the stream from its beginning.
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool is_playing() const = 0;
};
