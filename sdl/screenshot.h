#pragma once
#include <filesystem>
#include <string>

#include "platform/game.h"
#include "sdl/sdl_handles.h"

namespace tidy {

// Writes what the renderer has drawn so far (not yet presented) as an opaque
// PNG of `pixels`.
bool saveRendererPng(SDL_Renderer* renderer, Vec2 pixels, const std::filesystem::path& file, std::string& error);

// The scene drawn once by the window's scene renderer with SDL's software
// renderer on a surface of the game's screen size, saved as PNG: a picture
// of any screen with no window and no display.
bool saveOffscreenScreenshot(Game& game, const std::filesystem::path& file, std::string& error);

}  // namespace tidy
