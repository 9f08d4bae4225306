#include "sdl/art_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace tidy {

namespace {
constexpr std::uint32_t kMagic = 0x52415554;  // "TUAR"
constexpr int kLargest = 8192;

struct Header {
  std::uint32_t magic;
  std::int32_t width, height;
};
}  // namespace

std::filesystem::path ArtDiskCache::defaultDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidyup" / "art";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "tidyup" / "art";
  return {};
}

std::filesystem::path ArtDiskCache::entryFor(const std::filesystem::path& svg, const std::string& key) const {
  std::error_code ec;
  auto size = std::filesystem::file_size(svg, ec);
  if (ec) return {};
  auto time = std::filesystem::last_write_time(svg, ec).time_since_epoch().count();
  if (ec) return {};
  std::string identity = svg.string() + "|" + key + "|" + std::to_string(size) + "|" + std::to_string(time);
  char name[32];
  std::snprintf(name, sizeof name, "%016zx.argb", std::hash<std::string>{}(identity));
  return dir_ / name;
}

std::optional<Raster> ArtDiskCache::load(const std::filesystem::path& svg, const std::string& key) const {
  if (dir_.empty()) return std::nullopt;
  std::filesystem::path entry = entryFor(svg, key);
  std::ifstream in(entry, std::ios::binary);
  Header h{};
  if (entry.empty() || !in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic || h.width <= 0 ||
      h.height <= 0 || h.width > kLargest || h.height > kLargest)
    return std::nullopt;
  Raster r;
  r.width = h.width;
  r.height = h.height;
  r.pixels.resize(static_cast<size_t>(h.width) * static_cast<size_t>(h.height));
  if (!in.read(reinterpret_cast<char*>(r.pixels.data()), static_cast<std::streamsize>(r.pixels.size() * 4)))
    return std::nullopt;
  return r;
}

void ArtDiskCache::store(const std::filesystem::path& svg, const std::string& key, const Raster& raster) const {
  if (dir_.empty()) return;
  std::filesystem::path entry = entryFor(svg, key);
  if (entry.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::filesystem::path temp = entry;
  temp += ".tmp" + std::to_string(getpid());  // two games writing at once never share one
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    Header h{kMagic, raster.width, raster.height};
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(raster.pixels.data()), static_cast<std::streamsize>(raster.pixels.size() * 4));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;  // a full disk costs only the next launch's speed
    }
  }
  std::filesystem::rename(temp, entry, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace tidy
