#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace tidy {

// Real time between frames in engine ticks, from a counter of any rate. The
// rounding remainder is carried to the next frame so no time is lost, and a
// single frame never counts more than kLongestFrame (a stall, a debugger, a
// dragged window) so the game never jumps ahead.
class FrameTimer {
 public:
  static constexpr Ticks kLongestFrame = kTicksPerSecond / 10;

  explicit FrameTimer(std::uint64_t countsPerSecond) : rate_(countsPerSecond ? countsPerSecond : 1) {}

  // Starts measuring from `now`, forgetting any gap before it.
  void reset(std::uint64_t now) {
    last_ = now;
    carry_ = 0;
  }

  // The ticks since the last call (or reset).
  Ticks next(std::uint64_t now) {
    std::uint64_t counts = now > last_ ? now - last_ : 0;
    last_ = now;
    // Clamping the counts first also keeps the product below from overflowing.
    const std::uint64_t longest = rate_ / 10;
    if (counts >= longest) {
      carry_ = 0;
      return kLongestFrame;
    }
    std::uint64_t scaled = counts * static_cast<std::uint64_t>(kTicksPerSecond) + carry_;
    carry_ = scaled % rate_;
    return static_cast<Ticks>(scaled / rate_);
  }

 private:
  std::uint64_t rate_;
  std::uint64_t last_ = 0;
  std::uint64_t carry_ = 0;
};

}  // namespace tidy
