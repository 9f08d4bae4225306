#pragma once
// What the program asks of the window module: its file name and its two
// entry points, by C name so dlsym finds them.
#include <filesystem>
#include <string>

#include "app/options.h"
#include "platform/game.h"

namespace tidy {

inline constexpr const char* kWindowModuleFile = "tidyup-window.so";
inline constexpr const char* kRunWindowEntry = "tidyup_run_window";
inline constexpr const char* kScreenshotEntry = "tidyup_offscreen_screenshot";

using RunWindowFn = int(const Options& options);
using ScreenshotFn = bool(Game& game, const std::filesystem::path& file, std::string& error);

}  // namespace tidy
