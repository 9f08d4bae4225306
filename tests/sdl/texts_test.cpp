#include <gtest/gtest.h>

#include <SDL.h>

#include "sdl/texts.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// Labels drawn by a software renderer, so no display is needed.
struct TextFixture : ::testing::Test {
  SdlPtr<SDL_Surface> target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
  SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(target.get())};
  test::TestGame t;
  TextCache texts{renderer.get(), t.game().diagnostics()};
};

TEST_F(TextFixture, aLabelTooBigForItsRibbonShrinksUntilItFitsAndOneThatFitsKeepsItsSize) {
  struct Case {
    const char* text;
    Vec2 box;
  };
  for (Case c : {Case{"Sparkling clean!", {300, 60}}, Case{"Let's start again!", {260, 50}},
                 Case{"Supercalifragilistic", {120, 0}} /* one word: only the width limits */}) {
    const TextCache::Entry* e = texts.fitted(c.text, true, 48, {}, c.box, 1);
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_LE(e->width, c.box.x) << c.text;
    if (c.box.y > 0) {
      EXPECT_LE(e->height, c.box.y) << c.text;
    }
  }
  const TextCache::Entry* roomy = texts.fitted("Levels", true, 48, {}, {800, 80}, 1);
  const TextCache::Entry* asked = texts.get("Levels", true, 48, {}, 800, 1);
  ASSERT_NE(roomy, nullptr);
  EXPECT_EQ(roomy->height, asked->height) << "a label that fits is drawn at the size the scene asks";
}

// The sizes tried on the way down are measured, not kept; and one font a face
// serves every size, each text drawn at its own whatever was drawn between.
TEST_F(TextFixture, aFittedLabelHoldsOnlyTheSizeItIsDrawnAtAndSizesDoNotBleedIntoEachOther) {
  const TextCache::Entry* fitted = texts.fitted("Sparkling clean!", true, 48, {}, {120, 40}, 1);
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(texts.held(), 1u);

  const TextCache::Entry* small = texts.get("Tidy", false, 12, {}, 0, 2);
  const TextCache::Entry* large = texts.get("Tidy", false, 40, {}, 0, 2);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  const int smallHeight = small->height, largeHeight = large->height;
  EXPECT_GT(largeHeight, 2 * smallHeight);
  const TextCache::Entry* smallAgain = texts.get("Tidy", false, 12, {1, 0, 0, 1}, 0, 2);  // a new texture
  ASSERT_NE(smallAgain, nullptr);
  EXPECT_EQ(smallAgain->height, smallHeight);
}

}  // namespace
}  // namespace tidy
