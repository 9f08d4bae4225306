// A scene's art made before its first frame, on several threads at once,
// is the art drawing then finds: each picture made once, an undrawable one
// said once.
#include <gtest/gtest.h>

#include <algorithm>

#include "sdl/sprites.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// A cache making textures for a small software-drawn surface, keeping its
// rasters in `disk` (none when empty).
struct CacheOnTarget {
  explicit CacheOnTarget(std::filesystem::path disk = {})
      : sprites(renderer.get(), test::assetsDir(), diagnostics, std::move(disk)) {}
  SdlPtr<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
  SdlPtr<SDL_Renderer> renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
  Diagnostics diagnostics;
  SpriteCache sprites;
};

size_t entriesIn(const std::filesystem::path& dir) {
  if (!std::filesystem::exists(dir)) return 0;
  auto files = std::filesystem::directory_iterator(dir);
  return static_cast<size_t>(std::distance(begin(files), end(files)));
}

TEST(SpriteCache, preparedPicturesAreMadeOnceAndDrawingFindsThem) {
  const std::filesystem::path disk = test::freshTempDir("sprites") / "art";
  CacheOnTarget target(disk);
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  target.diagnostics.setQuiet(true);
  SpriteCache& sprites = target.sprites;

  std::vector<SpriteCache::Request> wanted;
  for (int copy = 0; copy < 3; ++copy)  // many objects show the same picture
    for (const char* art : {"art/btn_play.svg", "art/btn_close.svg", "art/btn_help.svg", "art/panel.svg"})
      wanted.push_back({art, 120, 60});
  wanted.push_back({"art/btn_play.svg", 40, 40});
  wanted.push_back({"art/no_such_picture.svg", 30, 30});
  wanted.push_back({"art/no_such_picture.svg", 50, 50});
  wanted.push_back({"art/btn_help.svg", 0, 0});  // nothing to draw
  // No picture with text: fontconfig keeps caches the leak checker reports.
  sprites.prepare(wanted, 1);

  EXPECT_EQ(entriesIn(disk), 5u) << "one raster per picture and size";
  ASSERT_EQ(target.diagnostics.warnings().size(), 1u);
  EXPECT_NE(target.diagnostics.warnings()[0].find("no_such_picture"), std::string::npos);

  for (const char* art : {"art/btn_play.svg", "art/btn_close.svg", "art/btn_help.svg", "art/panel.svg"}) {
    const SpriteCache::Entry* e = sprites.get(art, 120, 60, 2);
    ASSERT_NE(e, nullptr) << art;
    EXPECT_EQ(e->width, SpriteCache::rasterSize(120)) << art;
    EXPECT_EQ(e->height, SpriteCache::rasterSize(60)) << art;
  }
  EXPECT_NE(sprites.get("art/btn_play.svg", 40, 40, 2), nullptr);
  EXPECT_EQ(sprites.get("art/no_such_picture.svg", 30, 30, 2), nullptr);
  EXPECT_EQ(entriesIn(disk), 5u) << "drawing rasterised nothing again";
  EXPECT_EQ(target.diagnostics.warnings().size(), 1u) << "the undrawable picture is said once";
}

// A picture that scales in is asked for at size after size: one it holds
// stands in. A size it stays at (asked on frames running) is made by the
// worker and then drawn; the sizes it passes through once are never made,
// and the sizes it has left behind are let go.
TEST(SpriteCache, aHeldSizeStandsInUntilASizeThatStaysIsMade) {
  CacheOnTarget target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  SpriteCache& sprites = target.sprites;

  const SpriteCache::Entry* first = sprites.get("art/btn_play.svg", 100, 50, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, SpriteCache::rasterSize(100)) << "nothing to stand in: made at once";
  std::uint64_t frame = 2;
  for (float w : {130.0f, 160.0f, 190.0f, 220.0f}) {  // scaling in, a size a frame
    const SpriteCache::Entry* standIn = sprites.get("art/btn_play.svg", w, w / 2, frame++);
    ASSERT_NE(standIn, nullptr) << w;
    EXPECT_EQ(standIn->width, SpriteCache::rasterSize(100)) << w;
  }
  for (int k = 0; k < 4; ++k) {  // and there it stays
    const SpriteCache::Entry* standIn = sprites.get("art/btn_play.svg", 300, 150, frame++);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->width, SpriteCache::rasterSize(100));
  }
  sprites.finish(frame);
  const SpriteCache::Entry* made = sprites.get("art/btn_play.svg", 300, 150, ++frame);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->width, SpriteCache::rasterSize(300));
  EXPECT_EQ(made->height, SpriteCache::rasterSize(150));
  EXPECT_EQ(sprites.held(), 2u) << "the sizes passed through were not made";

  // Then it settles a little smaller (water draining): the new size takes
  // the place of the first one, not drawn since; the one that stood in stays.
  for (int k = 0; k < 4; ++k) sprites.get("art/btn_play.svg", 250, 125, ++frame);
  sprites.finish(++frame);
  EXPECT_EQ(sprites.held(), 2u);
  EXPECT_EQ(sprites.get("art/btn_play.svg", 250, 125, ++frame)->width, 250);
  EXPECT_EQ(sprites.get("art/btn_play.svg", 300, 150, frame)->width, 300);
  EXPECT_EQ(sprites.held(), 2u) << "nothing made again";
  EXPECT_TRUE(target.diagnostics.warnings().empty());
}

// A dimming overlay over the whole screen is one colour: it is held as one
// pixel, which stretched over its box draws every pixel the picture has.
TEST(SpriteCache, aPictureOfOneColourIsHeldAsOnePixelOfThatColour) {
  CacheOnTarget target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  SpriteCache& sprites = target.sprites;
  const SpriteCache::Entry* overlay = sprites.get("art/pause_overlay.svg", 1280, 720, 1);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->oneColour);
  EXPECT_EQ(overlay->width, 1);
  EXPECT_EQ(overlay->height, 1);
  const SpriteCache::Entry* button = sprites.get("art/btn_play.svg", 100, 50, 1);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->oneColour);

  SDL_SetRenderDrawColor(target.renderer.get(), 255, 255, 255, 255);
  SDL_RenderClear(target.renderer.get());
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderCopy(target.renderer.get(), overlay->texture.get(), &one, nullptr);
  SDL_RenderPresent(target.renderer.get());
  // Black at 0.55 over white, at each corner and in the middle.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 32}}) {
    const Uint32 p = static_cast<const Uint32*>(target.surface->pixels)[y * target.surface->pitch / 4 + x];
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 115, 2) << x << "," << y;
  }
}

// The art of hidden objects is made while the game goes on, but not while
// the frame that asked for it is still being drawn and shown; it waits in
// the disk cache, not as textures, until it is drawn.
TEST(SpriteCache, artAskedAheadIsMadeOnlyOnceTheAskingFrameIsDone) {
  const std::filesystem::path disk = test::freshTempDir("sprites-ahead") / "art";
  CacheOnTarget target(disk);
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  SpriteCache& sprites = target.sprites;

  sprites.ahead({{"art/btn_close.svg", 80, 40}, {"art/panel.svg", 200, 100}});
  EXPECT_EQ(entriesIn(disk), 0u) << "nothing made during the frame that asked";
  sprites.finish(2);
  EXPECT_EQ(entriesIn(disk), 2u);
  EXPECT_EQ(sprites.held(), 0u) << "no texture for what is not drawn";
  const SpriteCache::Entry* e = sprites.get("art/panel.svg", 200, 100, 3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->width, SpriteCache::rasterSize(200));
  EXPECT_EQ(entriesIn(disk), 2u) << "drawing found it made";
  EXPECT_EQ(sprites.held(), 1u);
}

// With nowhere to keep it on disk, art made ahead is held as textures, or
// showing it would wait for librsvg after all.
TEST(SpriteCache, withoutADiskCacheArtMadeAheadIsHeld) {
  CacheOnTarget target;
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  SpriteCache& sprites = target.sprites;
  sprites.ahead({{"art/btn_close.svg", 80, 40}, {"art/panel.svg", 200, 100}});
  sprites.finish(2);
  EXPECT_EQ(sprites.held(), 2u);
  EXPECT_TRUE(target.diagnostics.warnings().empty());
}

}  // namespace
}  // namespace tidy
