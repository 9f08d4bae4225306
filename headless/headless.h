#pragma once
#include <string_view>
#include <vector>

#include "headless/recording_audio.h"
#include "platform/game.h"

namespace tidy {

// The headless front end: a fixed-step clock, no window, and for sound a
// recorder that keeps what played. Tests, the player bot and the
// benchmarks drive the game through it with the same input path as a finger.
class Headless {
 public:
  explicit Headless(Game& game, int fps = 60) : game_(game) {
    setFps(fps);
    game_.setAudio(&recorder_);
  }
  ~Headless() { game_.setAudio(nullptr); }
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // What the game played through this front end.
  RecordingAudio& recorder() { return recorder_; }

  void setFps(int fps) {
    fps_ = fps > 0 ? fps : 60;
    frameTicks_ = kTicksPerSecond / fps_;
  }
  int fps() const { return fps_; }

  // Runs one frame with the input queued since the last one.
  void step();
  void steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
  }
  // Runs frames until `seconds` more of real time have passed.
  void run(double seconds);

  // Input for the next frame, in canvas units.
  void press(Vec2 at) { queue_.push_back({InputEvent::Kind::PointerDown, at}); }
  void move(Vec2 to) { queue_.push_back({InputEvent::Kind::PointerMove, to}); }
  void release(Vec2 at) { queue_.push_back({InputEvent::Kind::PointerUp, at}); }
  void back() { queue_.push_back({InputEvent::Kind::Back, {}}); }
  // Press and release on an object's centre within one frame. False if there
  // is no such active object.
  bool tap(std::string_view path);
  void tapAt(Vec2 at) {
    press(at);
    release(at);
  }

 private:
  Game& game_;
  RecordingAudio recorder_;
  int fps_ = 60;
  Ticks frameTicks_ = kTicksPerSecond / 60;
  std::vector<InputEvent> queue_;
};

}  // namespace tidy
