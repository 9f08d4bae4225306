#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "sdl/svg.h"

namespace tidy {

// A finished picture, ready for a texture: rasterised on this launch, or an
// entry of the disk cache mapped into memory and read in place (no copy, no
// decode between the file and the texture upload).
class Picture {
 public:
  // Looks once at every pixel to know whether the picture covers its box.
  explicit Picture(Raster raster);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  int width() const { return width_; }
  int height() const { return height_; }
  // Every pixel fully covered: drawn without blending when not faded.
  bool opaque() const { return opaque_; }
  // Every pixel the same (a dimming overlay): one pixel stretched draws it.
  bool oneColour() const { return oneColour_; }
  std::span<const std::uint32_t> pixels() const {
    return {pixels_, static_cast<size_t>(width_) * static_cast<size_t>(height_)};
  }

 private:
  friend class ArtDiskCache;
  Picture() = default;
  void release();

  int width_ = 0, height_ = 0;
  bool opaque_ = false;
  bool oneColour_ = false;
  const std::uint32_t* pixels_ = nullptr;
  Raster owned_;               // rasterised here
  void* mapping_ = nullptr;    // or mapped from the disk cache
  size_t mappingBytes_ = 0;
};

// Rasterised art kept on disk, keyed by picture and size, so a second launch
// draws its art without librsvg. An entry is raw pixels behind a header that
// names the picture's path, the raster size and the box's aspect, and the
// SVG file's size and time, so an edited picture is drawn afresh and two
// identities whose file names collide never hand out each other's art.
// Unreadable, short or foreign entries are misses; writes go through a
// temporary file and a rename, so a mapped entry is never changed under it.
class ArtDiskCache {
 public:
  // Empty: no disk cache.
  explicit ArtDiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // $XDG_CACHE_HOME/tidyup/art, or ~/.cache/tidyup/art; empty with neither.
  static std::filesystem::path defaultDir();

  std::optional<Picture> load(const std::filesystem::path& svg, const std::string& key) const;
  // False when the entry could not be written (no cache, a full disk).
  bool store(const std::filesystem::path& svg, const std::string& key, const Picture& picture) const;

 private:
  // The entry's file and the identity its header must carry; empty when the
  // SVG file cannot be looked at.
  struct Entry {
    std::filesystem::path file;
    std::string identity;
  };
  Entry entryFor(const std::filesystem::path& svg, const std::string& key) const;
  std::filesystem::path dir_;
};

}  // namespace tidy
