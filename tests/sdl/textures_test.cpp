// Textures whose side is a power of two are stored a texel longer, the used
// part's edge repeated there: drawn scaled up, a stored texture samples what
// a texture of just the used size would.
#include "sdl/textures.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidy {
namespace {

TEST(Textures, aSideThatIsAPowerOfTwoIsStoredLongerAndNoOtherIs) {
  const int cases[][2] = {{1, 3}, {2, 3}, {3, 3}, {4, 5}, {63, 63}, {64, 65}, {100, 100}, {256, 257}, {1280, 1280}};
  for (const auto& [side, stored] : cases) EXPECT_EQ(storedSide(side), stored) << side;
}

TEST(Textures, theTexelsBeyondTheUsedPartRepeatItsEdge) {
  SdlPtr<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)};
  SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  ASSERT_TRUE(renderer) << SDL_GetError();
  // 4 × 2 used: stored 5 × 3.
  const std::vector<std::uint32_t> pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004,
                                             0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008};
  SdlPtr<SDL_Texture> texture = makeTexture(renderer.get(), SDL_TEXTUREACCESS_STATIC, 4, 2);
  ASSERT_TRUE(texture);
  int w = 0, h = 0;
  SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
  ASSERT_EQ(w, 5);
  ASSERT_EQ(h, 3);
  upload(texture.get(), pixels.data(), 4, 2, 4 * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  const SDL_Rect whole{0, 0, 5, 3};
  SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &whole);
  auto at = [&](int x, int y) { return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; };
  const std::uint32_t expected[3][5] = {{1, 2, 3, 4, 4}, {5, 6, 7, 8, 8}, {5, 6, 7, 8, 8}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, y), 0xFF000000 | expected[y][x]) << x << "," << y;
}

}  // namespace
}  // namespace tidy
