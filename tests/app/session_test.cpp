// The session joins the command line to the game; its limits end every run.
#include "app/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/headless.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

TEST(Session, aPausedRunEndsOnceGameTimeHasStoodStillForTheWholeLimitAndSaysSo) {
  Options o;
  o.headless = true;
  o.maxSeconds = 2;
  o.dataDir = test::freshTempDir("session-paused").string();
  o.assetsDir = test::assetsDir();
  Session session(o);
  ASSERT_TRUE(session.start());
  Headless headless(session.game(), 30);
  headless.run(0.5);
  session.game().setTimeScale(0);  // what the pause menu does
  int frames = 0;
  // The cap of 1000 frames turns a session that never ends into a failed count instead of a hang.
  while (!session.over() && frames < 1000) {
    headless.step();
    ++frames;
  }
  EXPECT_EQ(frames, 60) << "two seconds of real time at 30 fps";
  // Game time is still where the pause caught it, so the limit was met by the 60 paused frames,
  // not by play.
  EXPECT_EQ(session.game().clock().now(), secondsToTicks(0.5));
  // Captured just around finish, where the reason for the early end is expected. The exit code
  // stays 0, as a paused run is no failure.
  testing::internal::CaptureStderr();
  EXPECT_EQ(session.finish(), 0);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              ::testing::HasSubstr("game time stood still at 0.500 s (paused) for 2 s of real time"));
}

TEST(Session, aRunThatMovesEndsAtItsLimitInGameTimeWithoutAWord) {
  Options o;
  o.headless = true;
  o.maxSeconds = 1;
  o.dataDir = test::freshTempDir("session-moving").string();
  o.assetsDir = test::assetsDir();
  Session session(o);
  ASSERT_TRUE(session.start());
  Headless headless(session.game(), 60);
  headless.run(0.5);
  session.game().setTimeScale(0);
  // Shorter than the 1 s limit, so it must not end the run. Nor is it charged to it: 0.5 s of play
  // remain, 30 frames at 60 fps, where a counted pause would leave 6.
  headless.run(0.4);  // a short pause
  session.game().setTimeScale(1);
  int frames = 0;
  while (!session.over()) {
    headless.step();
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  testing::internal::CaptureStderr();
  session.finish();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace tidy
