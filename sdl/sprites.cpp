#include "sdl/sprites.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "sdl/svg.h"

namespace tidy {

namespace {
constexpr int kLargestRaster = 4096;
}

int SpriteCache::rasterSize(float pixels) {
  int px = std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, kLargestRaster);
  if (px <= 64) return px;
  int step = static_cast<int>(std::bit_floor(static_cast<unsigned>(px))) / 16;
  return std::min((px + step - 1) / step * step, kLargestRaster);
}

const SpriteCache::Entry* SpriteCache::get(const std::string& path, float width, float height,
                                           std::uint64_t frame) {
  if (width < 0.5f || height < 0.5f || broken_.count(path)) return nullptr;
  SpriteKey key{path, rasterSize(width), rasterSize(height), static_cast<int>(std::lround(width / height * 256))};
  if (Entry* e = cache_.find(key, frame)) return e->texture ? e : nullptr;

  std::string error;
  const std::filesystem::path file = assetsDir_ / path;
  const std::string diskKey = std::to_string(key.width) + "x" + std::to_string(key.height) + "/" + std::to_string(key.aspect);
  auto raster = disk_.load(file, diskKey);
  if (!raster) {
    raster = rasteriseSvg(file, key.width, key.height, error, width, height);
    if (raster) disk_.store(file, diskKey, *raster);
  }
  if (!raster) {
    broken_.insert(path);
    diagnostics_.warn("picture \"" + path + "\" cannot be drawn: " + error);
    return nullptr;
  }
  Entry entry;
  entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        raster->width, raster->height));
  if (!entry.texture) {
    diagnostics_.warn("picture \"" + path + "\" has no texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(entry.texture.get(), nullptr, raster->pixels.data(), raster->width * 4);
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.width = raster->width;
  entry.height = raster->height;
  entry.opaque = std::all_of(raster->pixels.begin(), raster->pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
  return &cache_.put(key, std::move(entry), frame);
}

}  // namespace tidy
