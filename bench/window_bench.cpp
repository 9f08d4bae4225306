// The game drawn in an SDL window, timed the way bench/bare_sdl.cpp times a
// bare window: same size, same renderer choice (SDL_RENDER_DRIVER), no vsync,
// no pacing. scripts/bench runs both and puts them side by side.
//   tidyup_window_bench ROOM DATA_DIR [REDRAWS] [--no-play]
// prints
//   launch_check_ms   the launch's check of every scene
//   level_load_ms     the level scene built and its first frame drawn (art included),
//                     after the splash has been drawn for a second, as a level
//                     always comes after it
//   frame_ms          mean draw and present of the level's first screen, REDRAWS times
//   slowest_frame_ms  slowest frame (bot, logic, draw, present) of the room's
//                     whole bot run, frames that load a scene aside
//   autoplay          the bot's report
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/session.h"
#include "autoplay/player_bot.h"
#include "sdl/scene_renderer.h"
#include "platform/viewport.h"

namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

const tidy::Vec2 kPixels{1280, 720};

// A session drawn into the bench's window.
struct DrawnSession {
  DrawnSession(const tidy::Options& options, SDL_Renderer* renderer)
      : session(options), renderer(renderer), scene(renderer, session.game()) {
    session.game().setScreenSize(kPixels);
  }
  void present() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    scene.draw(tidy::Viewport::fit(kPixels), kPixels);
    SDL_RenderPresent(renderer);
  }
  tidy::Session session;
  SDL_Renderer* renderer;
  tidy::SceneRenderer scene;
};
}  // namespace

int main(int argc, char** argv) {
  tidy::fewerAllocatorArenas();  // as the game does
  if (argc < 3) {
    std::fprintf(stderr, "usage: tidyup_window_bench ROOM DATA_DIR [REDRAWS] [--no-play]\n");
    return 2;
  }
  tidy::Options options;
  options.autoplay = argv[1];
  options.dataDir = argv[2];
  const int redraws = argc > 3 ? std::atoi(argv[3]) : 200;
  const bool play = !(argc > 4 && std::string(argv[4]) == "--no-play");

  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "window_bench: %s\n", SDL_GetError());
    return 2;
  }
  const tidy::Ticks dt = tidy::kTicksPerSecond / 60;
  {
    // The launch: the install checked, the splash shown. What it readies for
    // drawing (the renderer's shaders, the fonts) any later level finds ready.
    tidy::Options launch = options;
    launch.autoplay.clear();
    launch.checkInstall = false;  // timed apart
    DrawnSession splash(launch, renderer);
    const auto checkStart = Clock::now();
    if (!splash.session.checkInstall()) return 2;
    std::printf("launch_check_ms %.2f\n", msSince(checkStart));
    if (!splash.session.start()) return 2;
    for (int i = 0; i < 60; ++i) {
      splash.session.game().frame(dt);
      splash.present();
    }
  }
  options.checkInstall = false;  // done at the launch
  int status = 0;
  {
    DrawnSession level(options, renderer);
    tidy::Session& session = level.session;
    tidy::Game& game = session.game();

    // A room's bot run enters its level at start.
    const auto loadStart = Clock::now();
    if (!session.start()) return 2;
    level.present();
    std::printf("level_load_ms %.2f\n", msSince(loadStart));

    const auto drawStart = Clock::now();
    for (int i = 0; i < redraws; ++i) level.present();
    std::printf("frame_ms %.4f\n", msSince(drawStart) / redraws);

    if (play) {
      double slowest = 0;
      while (!session.over()) {
        const auto frameStart = Clock::now();
        const auto loads = game.sceneLoads();
        session.playerTurn();
        game.frame(dt);
        level.present();
        if (game.sceneLoads() == loads) slowest = std::max(slowest, msSince(frameStart));
      }
      std::printf("slowest_frame_ms %.2f\n", slowest);
      status = session.finish();
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
