// The floors the game's window is measured against: a bare SDL window of the
// game's size with the same renderer choice, clearing and presenting.
//   tidyup_bare_sdl FRAMES [--picture]
//                            prints "first_present_ms <ms since start>" and
//                            "frame_ms <mean ms of a clear and present>";
//                            --picture also draws one picture, blended and
//                            scaled, on each frame: where the GPU is emulated
//                            that alone maps megabytes of shader compiler
// SDL_RENDER_DRIVER=software or opengl picks the renderer, as for the game.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Texture* picture = nullptr;
  if (argc > 2 && std::string(argv[2]) == "--picture") {
    constexpr int kWidth = 200, kHeight = 150;
    static Uint32 pixels[kWidth * kHeight];
    for (Uint32& p : pixels) p = 0x80FF8040;
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!picture || SDL_UpdateTexture(picture, nullptr, pixels, kWidth * 4) != 0) {
      std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
      return 2;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  }
  auto clearAndPresent = [&](int i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i), 0x80, 0xC0, 0xFF);
    SDL_RenderClear(renderer);
    if (picture) {
      const SDL_FRect at{10, 10, 300, 225};
      SDL_RenderCopyF(renderer, picture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
  };
  clearAndPresent(0);
  const auto first = std::chrono::steady_clock::now();
  std::printf("first_present_ms %.3f\n", std::chrono::duration<double, std::milli>(first - start).count());
  for (int i = 1; i < frames; ++i) clearAndPresent(i);
  const auto end = std::chrono::steady_clock::now();
  if (frames > 1)
    std::printf("frame_ms %.4f\n", std::chrono::duration<double, std::milli>(end - first).count() / (frames - 1));
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
