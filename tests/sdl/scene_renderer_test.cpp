// Art that keeps its size is drawn from a copy scaled once; the picture is
// the one that scaling the art on every frame gives, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/viewport.h"
#include "sdl/scene_renderer.h"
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

TEST(SceneRenderer, artKeptAtItsDrawnSizeLooksAsArtScaledOnEveryFrame) {
  struct Case {
    int width, height;
  };
  // The canvas's own size, bars above and below, a larger phone screen.
  for (const Case c : {Case{1280, 720}, Case{1000, 720}, Case{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    test::TestGame t;
    t.game().diagnostics().setQuiet(true);
    t.load(kScene);
    const Vec2 pixels{static_cast<float>(c.width), static_cast<float>(c.height)};
    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target) << SDL_GetError();
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    SceneRenderer scene(renderer.get(), t.game());

    scene.draw(Viewport::fit(pixels), pixels);
    EXPECT_EQ(scene.drawnSizesHeld(), 0u) << "a size seen once is drawn scaled";
    const std::vector<Uint32> scaled = pixelsOf(target.get());
    scene.draw(Viewport::fit(pixels), pixels);
    scene.draw(Viewport::fit(pixels), pixels);
    EXPECT_GE(scene.drawnSizesHeld(), 5u) << "every unturned picture but the one at its raster size";
    const std::vector<Uint32> copied = pixelsOf(target.get());
    size_t differing = 0;
    for (size_t i = 0; i < scaled.size(); ++i) differing += scaled[i] != copied[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_TRUE(t.game().diagnostics().warnings().empty());
  }
}

// A picture that grows on every frame (a panel scaling in) is drawn scaled
// rather than copied at each size it passes, and what was copied is let go
// once it is no longer drawn.
TEST(SceneRenderer, artThatChangesSizeIsNotCopiedAndUnusedCopiesAreLetGo) {
  test::TestGame t;
  t.load(R"({"objects": [{"name": "Panel", "pos": [640, 360], "size": [301, 201], "components": [
    {"type": "Image", "sprite": "art/panel.svg"}]}]})");
  const Vec2 pixels{1280, 720};
  SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
  SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer) << SDL_GetError();
  SceneRenderer scene(renderer.get(), t.game());
  SceneObject& panel = t.at("/Panel");
  for (int i = 0; i < 20; ++i) {
    panel.setScale(0.5f + 0.025f * static_cast<float>(i));
    scene.draw(Viewport::fit(pixels), pixels);
  }
  EXPECT_EQ(scene.drawnSizesHeld(), 0u);
  scene.finishArt();  // sizes it passed drew a held size while theirs was made
  scene.draw(Viewport::fit(pixels), pixels);
  scene.draw(Viewport::fit(pixels), pixels);
  EXPECT_EQ(scene.drawnSizesHeld(), 1u) << "steady again: copied";
  panel.setActive(false);
  for (int i = 0; i < 200; ++i) scene.draw(Viewport::fit(pixels), pixels);
  EXPECT_EQ(scene.drawnSizesHeld(), 0u);
}

// A row of tiles is one picture drawn many times in a frame: that alone does
// not make its size steady. A scene of many steady pictures gets its copies
// a few a frame, each one a switch of the render target.
TEST(SceneRenderer, copiesComeFromFramesRunningAndAFewAFrame) {
  std::string objects;
  for (int i = 0; i < 20; ++i) {
    if (!objects.empty()) objects += ",";
    // Two tiles of each size, each size its own and off its raster size.
    for (int k = 0; k < 2; ++k)
      objects += (k ? "," : "") + std::string(R"({"name": "Tile", "pos": [)") + std::to_string(60 + 60 * i) + ", " +
                 std::to_string(200 + 200 * k) + R"(], "size": [)" + std::to_string(101 + 4 * i) +
                 R"(, 41], "components": [{"type": "Image", "sprite": "art/panel.svg"}]})";
  }
  test::TestGame t;
  t.load(R"({"objects": [)" + objects + "]}");
  const Vec2 pixels{1280, 720};
  SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
  SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer) << SDL_GetError();
  SceneRenderer scene(renderer.get(), t.game());
  scene.draw(Viewport::fit(pixels), pixels);
  EXPECT_EQ(scene.drawnSizesHeld(), 0u) << "drawn twice in the first frame is not steady";
  scene.draw(Viewport::fit(pixels), pixels);
  const size_t second = scene.drawnSizesHeld();
  EXPECT_GT(second, 0u);
  EXPECT_LT(second, 20u) << "not every copy on one frame";
  for (int i = 0; i < 10; ++i) scene.draw(Viewport::fit(pixels), pixels);
  EXPECT_EQ(scene.drawnSizesHeld(), 20u) << "every steady size copied in the end";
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
      for (int k = 0; k < 3; ++k) once.draw(Viewport::fit(pixels), pixels);  // its own copies made, no back yet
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
