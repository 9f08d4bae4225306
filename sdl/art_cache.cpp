/*
 * Keeps rasterised pictures on disk so that a later launch can map them instead of drawing the SVG
 * again. An entry is named by a hash of its identity, made of the SVG's path, size and
 * modification time and the caller's key, and it holds that identity in full. Storing writes a
 * temporary file and renames it into place; loading checks header, length and identity before
 * exposing pixels, and treats every mismatch as a miss. A Picture either owns its pixels or holds
 * the mapping they lie in.
 */
#include "sdl/art_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/user_cache.h"

namespace tidy {

namespace {
// Not the first format's "TUAR": a game of that format finds these
// entries foreign (a miss), never pixels of another size.
constexpr std::uint32_t kMagic = 0x32415554;  // "TUA2"
constexpr std::uint32_t kVersion = 3;         // header with identity, coverage and one colour
constexpr int kLargest = 8192;
constexpr std::uint32_t kOpaque = 1;
constexpr std::uint32_t kOneColour = 2;
constexpr std::uint32_t kLongestIdentity = 4096;

// Written and read as raw memory, 24 bytes in all, so any change to the fields or their meaning
// needs a new kVersion.
struct Header {
  std::uint32_t magic, version;
  std::int32_t width, height;
  std::uint32_t flags;
  std::uint32_t identityBytes;  // then the identity, padded to whole pixels, then the pixels
};

// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8. Both load and store use it, so they
// agree on where the pixels begin.
size_t padded(size_t bytes) { return (bytes + 3) / 4 * 4; }
}  // namespace

Picture::Picture(Raster raster) : width_(raster.width), height_(raster.height), owned_(std::move(raster)) {
  pixels_ = owned_.pixels.data();
  // The top byte of a pixel is its alpha. An empty raster counts as opaque but not as one colour.
  opaque_ = std::all_of(owned_.pixels.begin(), owned_.pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
  oneColour_ = !owned_.pixels.empty() && std::all_of(owned_.pixels.begin(), owned_.pixels.end(),
                                                     [&](std::uint32_t p) { return p == owned_.pixels[0]; });
}

// Assignment releases the old mapping first, so mapping_ must already be null by its default here.
Picture::Picture(Picture&& other) noexcept { *this = std::move(other); }

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this == &other) return *this;
  release();
  width_ = other.width_;
  height_ = other.height_;
  opaque_ = other.opaque_;
  oneColour_ = other.oneColour_;
  owned_ = std::move(other.owned_);
  // Taking the mapping and leaving null behind ensures that only one Picture unmaps it.
  mapping_ = std::exchange(other.mapping_, nullptr);
  mappingBytes_ = std::exchange(other.mappingBytes_, 0);
  // A moved vector keeps its buffer, so owned pixels stay where they were.
  pixels_ = std::exchange(other.pixels_, nullptr);
  other.width_ = other.height_ = 0;
  return *this;
}

Picture::~Picture() { release(); }

void Picture::release() {
  if (mapping_) munmap(mapping_, mappingBytes_);
  mapping_ = nullptr;
  mappingBytes_ = 0;
  pixels_ = nullptr;
}

std::filesystem::path ArtDiskCache::defaultDir() {
  const std::filesystem::path root = userCacheDir();
  return root.empty() ? root : root / "art";
}

// Editing the SVG changes its size or time and so leads to another file name; the old entry is
// simply no longer found. An unreadable SVG or an overlong identity gives an empty Entry, which
// load and store both take as failure.
ArtDiskCache::Entry ArtDiskCache::entryFor(const std::filesystem::path& svg, const std::string& key) const {
  std::error_code ec;
  auto size = std::filesystem::file_size(svg, ec);
  if (ec) return {};
  auto time = std::filesystem::last_write_time(svg, ec).time_since_epoch().count();
  if (ec) return {};
  std::string identity = svg.string() + "|" + key + "|" + std::to_string(size) + "|" + std::to_string(time);
  if (identity.size() > kLongestIdentity) return {};
  char name[32];
  std::snprintf(name, sizeof name, "%016zx.argb", std::hash<std::string>{}(identity));
  return {dir_ / name, std::move(identity)};
}

std::optional<Picture> ArtDiskCache::load(const std::filesystem::path& svg, const std::string& key) const {
  if (dir_.empty()) return std::nullopt;
  const Entry entry = entryFor(svg, key);
  if (entry.file.empty()) return std::nullopt;
  const int fd = open(entry.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  void* map = MAP_FAILED;
  if (fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) >= sizeof(Header))
    map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  close(fd);  // the mapping keeps the file
  if (map == MAP_FAILED) return std::nullopt;

  Picture p;
  // From here the Picture owns the mapping, so each early return below unmaps it through the
  // destructor.
  p.mapping_ = map;
  p.mappingBytes_ = static_cast<size_t>(st.st_size);
  const auto* bytes = static_cast<const unsigned char*>(map);
  Header h{};
  std::memcpy(&h, bytes, sizeof h);
  // Dimensions are checked before they are multiplied, which bounds the pixel size computed below.
  if (h.magic != kMagic || h.version != kVersion || h.width <= 0 || h.height <= 0 || h.width > kLargest ||
      h.height > kLargest || h.identityBytes != entry.identity.size())
    return std::nullopt;
  const size_t pixelsAt = sizeof(Header) + padded(h.identityBytes);
  const size_t pixelBytes = static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 4;
  // The length must match exactly, so a truncated file is refused, and it is tested first to keep
  // the identity comparison inside the mapping. A 50-byte identity puts the pixels at 24 + 52 =
  // 76, so a 10 × 10 picture needs 476 bytes. Comparing the identity itself catches two identities
  // with the same hash.
  if (p.mappingBytes_ != pixelsAt + pixelBytes ||
      std::memcmp(bytes + sizeof(Header), entry.identity.data(), entry.identity.size()) != 0)
    return std::nullopt;
  p.width_ = h.width;
  p.height_ = h.height;
  p.opaque_ = h.flags & kOpaque;
  p.oneColour_ = h.flags & kOneColour;
  p.pixels_ = reinterpret_cast<const std::uint32_t*>(bytes + pixelsAt);  // page-aligned map, 4-aligned offset
  return p;
}

bool ArtDiskCache::store(const std::filesystem::path& svg, const std::string& key, const Picture& picture) const {
  if (dir_.empty()) return false;
  const Entry entry = entryFor(svg, key);
  if (entry.file.empty()) return false;
  std::error_code ec;
  // The error is not looked at here: without the folder, the stream below fails to open and store
  // returns false.
  std::filesystem::create_directories(dir_, ec);
  std::filesystem::path temp = entry.file;
  temp += ".tmp" + std::to_string(getpid());  // two games writing at once never share one
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // The order of writing is the layout load expects: header, identity, zero to three bytes of
    // padding, pixels.
    const Header h{kMagic, kVersion, picture.width(), picture.height(),
                   (picture.opaque() ? kOpaque : 0) | (picture.oneColour() ? kOneColour : 0),
                   static_cast<std::uint32_t>(entry.identity.size())};
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(entry.identity.data(), static_cast<std::streamsize>(entry.identity.size()));
    constexpr char kPad[4] = {};
    out.write(kPad, static_cast<std::streamsize>(padded(entry.identity.size()) - entry.identity.size()));
    out.write(reinterpret_cast<const char*>(picture.pixels().data()),
              static_cast<std::streamsize>(picture.pixels().size_bytes()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;  // a full disk costs only the next launch's speed
    }
  }
  // The stream's scope has ended, so the file is closed by now. Renaming within one folder
  // replaces the entry in a single step: a reader finds the old file or the new one, and pictures
  // already mapped from the old one keep their pixels.
  std::filesystem::rename(temp, entry.file, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace tidy
