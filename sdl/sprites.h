#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "platform/log.h"
#include "sdl/art_cache.h"
#include "sdl/texture_cache.h"

namespace tidy {

struct SpriteKey {
  std::string path;
  int width, height;
  int aspect;  // of the box it was laid out for, in 1/256ths
  auto operator<=>(const SpriteKey&) const = default;
};

// SVG art as textures, rasterised once per on-screen size. Sizes are rounded
// up a little, so art that grows smoothly reuses a few textures instead of
// rasterising on every frame.
class SpriteCache {
 public:
  using Entry = TextureCache<SpriteKey>::Entry;

  SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, Diagnostics& diagnostics,
              std::filesystem::path diskCache = ArtDiskCache::defaultDir())
      : renderer_(renderer), assetsDir_(std::move(assetsDir)), diagnostics_(diagnostics), disk_(std::move(diskCache)) {}

  // The picture for about width × height pixels; null when it cannot be
  // drawn (said once per file).
  const Entry* get(const std::string& path, float width, float height, std::uint64_t frame);
  void dropUnusedSince(std::uint64_t frame) { cache_.dropUnusedSince(frame); }

  // The raster size used for `pixels`: exact up to 64, then within ~6% above.
  static int rasterSize(float pixels);

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path assetsDir_;
  Diagnostics& diagnostics_;
  ArtDiskCache disk_;  // what earlier launches rasterised
  TextureCache<SpriteKey> cache_;
  std::set<std::string> broken_;
};

}  // namespace tidy
