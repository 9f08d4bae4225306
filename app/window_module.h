#pragma once
#include <filesystem>
#include <string>

#include "platform/game.h"

namespace tidy {

// The window front end (SDL2, the mixer, SDL2_ttf, SDL2_image; librsvg and
// cairo when art is rasterised) is a module beside the program, loaded only
// when a window or a picture is wanted: a headless run maps none of those
// libraries.
//
// runWindow (session.h) loads it and runs the game in a window: 2 with the
// reason when the module or the window cannot be had.
//
// A headless run's --screenshot: the current scene drawn offscreen by the
// module and saved as PNG.
bool saveHeadlessScreenshot(Game& game, const std::filesystem::path& file, std::string& error);

}  // namespace tidy
