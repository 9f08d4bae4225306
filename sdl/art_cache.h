#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "sdl/svg.h"

namespace tidy {

// Rasterised art kept on disk, keyed by picture and size, so a second launch
// draws its art without librsvg. An entry names the picture's path, the
// raster size and the box's aspect, and is tied to the SVG file's size and
// time, so an edited picture is drawn afresh. Unreadable, short or foreign
// entries are misses; writes go through a temporary file and a rename.
class ArtDiskCache {
 public:
  // Empty: no disk cache.
  explicit ArtDiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // $XDG_CACHE_HOME/tidyup/art, or ~/.cache/tidyup/art; empty with neither.
  static std::filesystem::path defaultDir();

  std::optional<Raster> load(const std::filesystem::path& svg, const std::string& key) const;
  void store(const std::filesystem::path& svg, const std::string& key, const Raster& raster) const;

 private:
  std::filesystem::path entryFor(const std::filesystem::path& svg, const std::string& key) const;
  std::filesystem::path dir_;
};

}  // namespace tidy
