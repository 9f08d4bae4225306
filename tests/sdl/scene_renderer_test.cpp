// Art is drawn pixel for pixel where it can be, and a frame drawn partly
// from the kept back looks as the frame drawn whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/viewport.h"
#include "sdl/scene_renderer.h"
#include "sdl/svg.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// Opaque art over the whole canvas, tinted and faded art at fractional
// places, a slider's partial fill, turned art, and art across the canvas edge.
constexpr const char* kScene = R"({"objects": [
  {"name": "Back", "pos": [640, 360], "size": [1280, 720], "components": [
    {"type": "Image", "sprite": "art/level/bathroom_bg.svg"}]},
  {"name": "Grime", "pos": [400.5, 300.25], "size": [240, 260], "components": [
    {"type": "Image", "sprite": "art/level/basin.svg", "color": [0.55, 0.42, 0.28, 0.3]}]},
  {"name": "Faded", "pos": [900.75, 420], "size": [361, 259], "alpha": 0.5, "components": [
    {"type": "Image", "sprite": "art/level/bathtub.svg"}]},
  {"name": "Bar", "pos": [640, 46], "size": [520, 56], "components": [
    {"type": "Slider", "value": 2, "maximum": 5, "fill": "art/level/progress_fill.svg",
     "background": "art/level/progress_bg.svg"}]},
  {"name": "Turned", "pos": [1100, 600], "size": [100, 100], "rotation": -20, "components": [
    {"type": "Image", "sprite": "art/level/brush.svg"}]},
  {"name": "Edge", "pos": [10, 700], "size": [150, 218], "components": [
    {"type": "Image", "sprite": "art/level/guide_walk1.svg"}]}
]})";

std::vector<Uint32> pixelsOf(SDL_Surface* s) {
  std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  return out;
}

// Art drawn at its own size lands on whole pixels, each the picture's own
// (where it is opaque): not filtered, not shifted by the box's fractions, on
// any screen.
TEST(SceneRenderer, artAtItsOwnSizeIsDrawnPixelForPixel) {
  struct Case {
    int width, height;
  };
  const Vec2 at{400.5f, 300.25f}, canvasSize{301.3f, 173.6f};
  // The canvas's own size, bars beside it, a larger phone screen.
  for (const Case c : {Case{1280, 720}, Case{1000, 720}, Case{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    test::TestGame t;
    t.load(R"({"objects": [{"name": "Back", "pos": [400.5, 300.25], "size": [301.3, 173.6], "components": [
      {"type": "Image", "sprite": "art/level/bathroom_bg.svg"}]}]})");
    const Vec2 pixels{static_cast<float>(c.width), static_cast<float>(c.height)};
    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    SceneRenderer scene(renderer.get(), t.game());
    const Viewport viewport = Viewport::fit(pixels);
    scene.draw(viewport, pixels);

    const Vec2 size = canvasSize * viewport.scale, centre = viewport.toPixels(at);
    const int w = SpriteCache::rasterSize(size.x), h = SpriteCache::rasterSize(size.y);
    std::string error;
    const std::filesystem::path file = std::filesystem::path(test::assetsDir()) / "art/level/bathroom_bg.svg";
    const auto raster = rasteriseSvg(file, w, h, error, size.x, size.y);
    ASSERT_TRUE(raster) << error;
    const int left = static_cast<int>(std::round(centre.x - w * 0.5f));
    const int top = static_cast<int>(std::round(centre.y - h * 0.5f));
    const std::vector<Uint32> drawn = pixelsOf(target.get());
    size_t differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint32 own = raster->pixels[static_cast<size_t>(y) * w + x];
        if (own >> 24 == 0xFF) differing += drawn[static_cast<size_t>(top + y) * c.width + left + x] != own;
      }
    EXPECT_EQ(differing, 0u) << "of the picture's opaque pixels";
    // And just outside it, the canvas.
    EXPECT_EQ(drawn[static_cast<size_t>(top - 1) * c.width + left + w / 2], 0xFFFFFFFFu);
    EXPECT_EQ(drawn[static_cast<size_t>(top + h / 2) * c.width + left + w], 0xFFFFFFFFu);
  }
}

// What stood still is drawn from the back in one copy, what moved over it
// as it is: each frame looks as the same frame drawn whole by a renderer that
// never kept a back, and a change under the back's draws is never hidden.
TEST(SceneRenderer, aFrameOverTheKeptBackLooksAsTheFrameDrawnWhole) {
  struct Case {
    const char* change;
    const char* object;
    bool backStays;
  };
  const Case cases[] = {{"the top picture moves", "/Edge", true},
                        {"a picture under the others moves", "/Grime", false}};
  const Vec2 pixels{1280, 720};
  auto target = [] { return SdlPtr<SDL_Surface>(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    test::TestGame t;
    t.load(kScene);
    SdlPtr<SDL_Surface> kept = target();
    SdlPtr<SDL_Renderer> keeping(SDL_CreateSoftwareRenderer(kept.get()));
    ASSERT_TRUE(keeping) << SDL_GetError();
    SceneRenderer scene(keeping.get(), t.game());
    for (int i = 0; i < 8; ++i) scene.draw(Viewport::fit(pixels), pixels);
    ASSERT_EQ(scene.drawsInBack(), 7u) << "every draw stood still (the slider is two)";

    SceneObject& moved = t.at(c.object);
    for (int i = 1; i <= 3; ++i) {
      moved.setPosition(moved.position() + Vec2{7.5f, -3});
      scene.draw(Viewport::fit(pixels), pixels);
      // The back held the moved picture: dropped on the frame it moved, made
      // again under it once the rest has stood two frames.
      EXPECT_EQ(scene.drawsInBack() > 0, c.backStays && i > 1) << "frame " << i;
      SdlPtr<SDL_Surface> whole = target();
      SdlPtr<SDL_Renderer> fresh(SDL_CreateSoftwareRenderer(whole.get()));
      SceneRenderer once(fresh.get(), t.game());
      once.draw(Viewport::fit(pixels), pixels);  // its first frame: every picture at its size, no back
      ASSERT_EQ(once.drawsInBack(), 0u);
      const std::vector<Uint32> a = pixelsOf(kept.get()), b = pixelsOf(whole.get());
      size_t differing = 0;
      for (size_t k = 0; k < a.size(); ++k) differing += a[k] != b[k];
      EXPECT_EQ(differing, 0u) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace tidy
