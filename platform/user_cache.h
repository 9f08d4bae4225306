#pragma once
#include <cstdlib>
#include <filesystem>

namespace tidy {

// The per-user cache folder: $XDG_CACHE_HOME/tidyup or ~/.cache/tidyup;
// empty with neither. What lives there can be made again from the install.
inline std::filesystem::path userCacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidyup";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "tidyup";
  return {};
}

}  // namespace tidy
