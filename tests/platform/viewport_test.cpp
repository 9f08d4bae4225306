#include <gtest/gtest.h>

#include "platform/frame_timer.h"
#include "platform/viewport.h"

namespace tidy {
namespace {

TEST(Viewport, letterboxedWindowPixelsMapToTheCanvasPointsUnderThem) {
  struct Case {
    Vec2 window;
    float scale;
    Vec2 offset;  // where the canvas's top left lands
  };
  for (Case c : {Case{{1280, 720}, 1, {0, 0}}, Case{{1920, 1080}, 1.5f, {0, 0}},
                 Case{{2560, 1080}, 1.5f, {320, 0}},        // wide: bars left and right
                 Case{{1000, 1000}, 0.78125f, {0, 218.75f}},  // square: bars above and below
                 Case{{640, 720}, 0.5f, {0, 180}}, Case{{1080, 1920}, 0.84375f, {0, 656.25f}}}) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    Viewport v = Viewport::fit(c.window);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(v.offset.y, c.offset.y);
    Vec2 centre = v.toCanvas(c.window * 0.5f);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    Vec2 corner = v.toCanvas(c.offset + Vec2{kCanvasWidth, kCanvasHeight} * c.scale);
    EXPECT_NEAR(corner.x, 1280, 1e-3);
    EXPECT_NEAR(corner.y, 720, 1e-3);
    // A pixel in a bar lies outside the canvas, where nothing can be hit.
    if (c.offset.x > 0) {
      EXPECT_LT(v.toCanvas({1, c.window.y / 2}).x, 0);
    }
    if (c.offset.y > 0) {
      EXPECT_LT(v.toCanvas({c.window.x / 2, 1}).y, 0);
    }
  }
}

TEST(FrameTimer, carriesTheRoundingSoNoRealTimeIsLostAndClampsStalls) {
  // A 1000 Hz counter cannot say 1/60 s exactly: 16 and 17 counts alternate.
  FrameTimer timer(1000);
  timer.reset(0);
  Ticks total = 0;
  std::uint64_t now = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    now = static_cast<std::uint64_t>(frame) * 1000 / 60;
    total += timer.next(now);
  }
  EXPECT_EQ(total, kTicksPerSecond);  // exactly the second that passed

  EXPECT_EQ(timer.next(now + 5000), FrameTimer::kLongestFrame);  // a 5 s stall counts as 0.1 s
  timer.reset(now + 90000);                                       // back from the background
  EXPECT_EQ(timer.next(now + 90010), kTicksPerSecond / 100);
}

}  // namespace
}  // namespace tidy
