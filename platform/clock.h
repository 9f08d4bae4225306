#pragma once
#include <cstdint>

namespace tidy {

// Game time counts in ticks of 1/705600 s: that divides evenly by every frame
// rate we run at (24, 25, 30, 50, 60, 75, 90, 120, 144, 240 ...) and by the
// physics rate, so fixed steps add up exactly and a 0.5 s wait at 60 fps
// resumes on frame 30, not 31.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 705600;

inline Ticks secondsToTicks(double seconds) {
  return static_cast<Ticks>(seconds * kTicksPerSecond + (seconds >= 0 ? 0.5 : -0.5));
}
inline double ticksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

class Clock {
 public:
  // Advances by one frame of real time; game time moves by that times the
  // time scale. Scales other than 0 and 1 keep their rounding remainder.
  void advance(Ticks realFrame) {
    realFrame_ = realFrame;
    realNow_ += realFrame;
    ++frame_;
    double scaled = static_cast<double>(realFrame) * timeScale_ + carry_;
    Ticks whole = static_cast<Ticks>(scaled);
    carry_ = scaled - static_cast<double>(whole);
    frameTicks_ = whole;
    now_ += whole;
    if (whole > 0) lastMoved_ = realNow_;
  }

  Ticks now() const { return now_; }
  // Game seconds since launch, as the game's floats see them.
  float time() const { return static_cast<float>(ticksToSeconds(now_)); }
  // Scaled length of the current frame in seconds.
  float deltaTime() const { return static_cast<float>(ticksToSeconds(frameTicks_)); }
  // Unscaled length of the current frame, for what moves while paused.
  float unscaledDeltaTime() const { return static_cast<float>(ticksToSeconds(realFrame_)); }
  std::int64_t frame() const { return frame_; }
  // Real (unscaled) time for which game time has not moved: all of a pause.
  Ticks stillFor() const { return realNow_ - lastMoved_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; if (s == 0 || s == 1) carry_ = 0; }

 private:
  Ticks now_ = 0;
  Ticks frameTicks_ = 0;
  Ticks realFrame_ = 0;
  Ticks realNow_ = 0;
  Ticks lastMoved_ = 0;
  std::int64_t frame_ = 0;
  float timeScale_ = 1;
  double carry_ = 0;
};

}  // namespace tidy
