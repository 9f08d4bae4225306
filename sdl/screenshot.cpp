/*
 * Reads a renderer's current target back into memory, forces it opaque and writes it as a PNG. The
 * offscreen path first builds a software renderer over a surface, draws one scene frame into it,
 * then saves through the same readback. Failures return false with the reason in `error`.
 */
#include "sdl/screenshot.h"

#include <SDL_image.h>

#include "sdl/scene_renderer.h"
#include "platform/viewport.h"

namespace tidy {

bool saveRendererPng(SDL_Renderer* renderer, Vec2 pixels, const std::filesystem::path& file, std::string& error) {
  int w = static_cast<int>(pixels.x), h = static_cast<int>(pixels.y);
  SdlPtr<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The picture is opaque whatever the target kept in its alpha.
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may exceed w * 4, so the row is found in bytes before the cast to
    // pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + static_cast<size_t>(y) * shot->pitch);
    // Only the top byte, alpha, changes: 0x00336699 becomes 0xFF336699.
    for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
  }
  IMG_Init(IMG_INIT_PNG);
  if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

bool saveOffscreenScreenshot(Game& game, const std::filesystem::path& file, std::string& error) {
  Vec2 pixels = game.screenSize();
  int w = static_cast<int>(pixels.x), h = static_cast<int>(pixels.y);
  // Tested after truncation, so a width of 0.5 counts as 0 and is refused here.
  if (w <= 0 || h <= 0) {
    error = "the screen has no size";
    return false;
  }
  SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) {
    error = SDL_GetError();
    return false;
  }
  // The renderer draws into `target` without owning it; declared later, it is destroyed first.
  SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
  if (!renderer) {
    error = SDL_GetError();
    return false;
  }
  bool saved = false;
  {
    // Textures go before their renderer.
    SceneRenderer scene(renderer.get(), game);
    scene.draw(Viewport::fit(pixels), pixels);
    saved = saveRendererPng(renderer.get(), pixels, file, error);
  }
  return saved;
}

}  // namespace tidy
