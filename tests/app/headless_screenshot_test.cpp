// A headless run draws nothing while it plays, yet its --screenshot is the
// window's picture of the last frame, made offscreen by the window module.
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "sdl/sdl_handles.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using test::Outcome;
using test::runTidyup;

TEST(HeadlessScreenshot, isAPictureOfTheHomeScreenAtTheScreenSize) {
  auto dir = test::freshTempDir("shot");
  auto png = dir / "x.png";
  Outcome r = runTidyup("--headless --data-dir " + dir.string() + " --screenshot " + png.string() + " --max-seconds 6");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  SdlPtr<SDL_Surface> picture(IMG_Load(png.c_str()));
  ASSERT_TRUE(picture) << IMG_GetError();
  EXPECT_EQ(picture->w, 1280);
  EXPECT_EQ(picture->h, 720);
  // Drawn art, not a cleared canvas: the home screen has many colours.
  SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  std::set<Uint32> colours;
  for (int y = 0; y < argb->h; y += 16)
    for (int x = 0; x < argb->w; x += 16)
      colours.insert(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x]);
  EXPECT_GT(colours.size(), 50u);
}

TEST(HeadlessScreenshot, theProgramLinksNoneOfTheWindowsLibraries) {
  const std::string libraries = test::sharedLibrariesOf(TIDYUP_BINARY);
  ASSERT_THAT(libraries, ::testing::HasSubstr("libc.so"));
  for (const char* windowLibrary : {"libSDL2", "librsvg", "libcairo", "libfreetype"})
    EXPECT_THAT(libraries, ::testing::Not(::testing::HasSubstr(windowLibrary)));
}

TEST(HeadlessScreenshot, anUnwritableFileFailsWithTheReason) {
  auto dir = test::freshTempDir("shot-bad");
  Outcome r = runTidyup("--headless --data-dir " + dir.string() + " --screenshot " + (dir / "no" / "x.png").string() +
                        " --max-seconds 1");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.output, ::testing::HasSubstr("cannot save the screenshot"));
}

}  // namespace
}  // namespace tidy
