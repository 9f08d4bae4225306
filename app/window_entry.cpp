// The window module's entry points (see window_entry.h). The module holds
// the SDL front end and the window run loop; the engine, the game and the
// session are the program's, which exports them.
#include "app/window_entry.h"

#include "app/session.h"
#include "sdl/screenshot.h"

extern "C" int tidyup_run_window(const tidy::Options& options) { return tidy::runInWindow(options); }

extern "C" bool tidyup_offscreen_screenshot(tidy::Game& game, const std::filesystem::path& file, std::string& error) {
  return tidy::saveOffscreenScreenshot(game, file, error);
}

// The entry points match what the program calls through.
static_assert(std::is_same_v<decltype(tidyup_run_window), tidy::RunWindowFn>);
static_assert(std::is_same_v<decltype(tidyup_offscreen_screenshot), tidy::ScreenshotFn>);
