#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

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

// A SpriteKey that views its path: what a frame looks pictures up with.
struct SpriteLookup {
  std::string_view path;
  int width, height, aspect;
  SpriteKey key() const { return {std::string(path), width, height, aspect}; }
  friend auto operator<=>(const SpriteKey& a, const SpriteLookup& b) {
    return std::tuple(std::string_view(a.path), a.width, a.height, a.aspect) <=>
           std::tuple(b.path, b.width, b.height, b.aspect);
  }
  friend bool operator==(const SpriteKey& a, const SpriteLookup& b) { return (a <=> b) == 0; }
};

// SVG art as textures, rasterised at the whole pixels each on-screen size
// covers, so art is drawn pixel for pixel. Art that grows or shrinks is drawn
// from a size already held until it stays at one (see get).
class SpriteCache {
 public:
  using Entry = TextureCache<SpriteKey>::Entry;

  SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, Diagnostics& diagnostics,
              std::filesystem::path diskCache = ArtDiskCache::defaultDir())
      : renderer_(renderer), assetsDir_(std::move(assetsDir)), diagnostics_(diagnostics), disk_(std::move(diskCache)) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The picture for about width × height pixels; null when it cannot be
  // drawn (said once per file). A picture already held at another size
  // (one that scales in) stands in, drawn to this size; once this size is
  // asked on a few frames running, it is made on a worker thread: a frame
  // never waits for librsvg then. A size
  // already being made ahead is not drawn until it is in (a frame or two).
  const Entry* get(const std::string& path, float width, float height, std::uint64_t frame);
  // Takes in what the workers have made since; once a frame, before drawing.
  void collect(std::uint64_t frame, bool all = false);
  // Waits for the worker's pictures and takes them in (before a screenshot).
  void finish(std::uint64_t frame);

  struct Request {
    std::string path;
    float width, height;
  };
  // Makes every requested picture not held yet, read from the disk cache or
  // rasterised across the machine's cores, so a scene's first frame does not
  // rasterise one picture after another. `waiting(done, total)` is called on
  // this thread about once a frame while the work goes on (a loading
  // picture); textures are made on this thread as pictures come in. What
  // is held and not wanted (the last scene's art) is let go first.
  void prepare(const std::vector<Request>& wanted, std::uint64_t frame,
               const std::function<void(size_t done, size_t total)>& waiting = {});
  // Has the workers make these pictures while the game goes on (the art of
  // hidden objects), so showing them later does not wait for librsvg. They
  // start with the next collect: the frame being drawn keeps the machine.
  // What reaches the disk cache waits there, not as a texture, until it is
  // drawn: a scene's hidden art would hold more memory than its shown art.
  void ahead(const std::vector<Request>& wanted);

  void dropUnusedSince(std::uint64_t frame) {
    cache_.dropUnusedSince(frame);
    std::erase_if(missed_, [&](const auto& kv) { return kv.second.last < frame; });
  }
  // Pictures held as textures.
  size_t held() const { return cache_.size(); }

  // The raster size used for `pixels`: the whole pixels they cover.
  static int rasterSize(float pixels);

 private:
  static SpriteLookup keyFor(std::string_view path, float width, float height);
  // The disk cache's entry name for a key.
  static std::string diskKey(const SpriteKey& key);
  // A picture from the disk cache, else rasterised and stored there. Safe
  // on any thread. `hurry`: a large picture is drawn in strips on threads of
  // its own, for a frame that waits for it.
  // `onDisk`: set when the picture is in the disk cache.
  std::optional<Picture> make(const SpriteKey& key, float width, float height, std::string& error,
                              bool hurry = false, bool* onDisk = nullptr) const;
  // The texture of a finished picture, kept; null when there is none.
  const Entry* keep(const SpriteKey& key, const std::optional<Picture>& picture, const std::string& error,
                    std::uint64_t frame);

  SDL_Renderer* renderer_;
  std::filesystem::path assetsDir_;
  Diagnostics& diagnostics_;
  ArtDiskCache disk_;  // what earlier launches rasterised
  TextureCache<SpriteKey> cache_;
  std::set<std::string> broken_;
  // Sizes drawn through a stand-in: the frames they were asked on, running.
  struct Missed {
    std::uint64_t first, last;
  };
  std::map<SpriteKey, Missed> missed_;

  // The workers that make pictures ahead and those a stand-in is drawn for.
  struct Later {
    SpriteKey key;
    float width, height;
    bool ahead = false;   // for a hidden object: may stay on disk
    bool onDisk = false;  // made into the disk cache (or found there)
    std::optional<Picture> picture;
    std::string error;
  };
  void later(const SpriteKey& key, float width, float height, bool ahead = false);
  void startAhead();
  void work();
  std::vector<Request> ahead_;  // not started yet
  std::set<SpriteKey> asked_;  // queued or being made (this thread's view)
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Later> queue_, made_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace tidy
