#include "sdl/sprites.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "sdl/svg.h"
#include "sdl/textures.h"

namespace tidy {

namespace {
constexpr int kLargestRaster = 4096;
constexpr int kPixelsPerBand = 128 * 1024;
constexpr std::uint64_t kFramesToStay = 4;  // a size asked this many frames running is made
const int kMostBands = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
}

int SpriteCache::rasterSize(float pixels) {
  return std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, kLargestRaster);
}

SpriteLookup SpriteCache::keyFor(std::string_view path, float width, float height) {
  return {path, rasterSize(width), rasterSize(height), static_cast<int>(std::lround(width / height * 256))};
}

std::string SpriteCache::diskKey(const SpriteKey& key) {
  return std::to_string(key.width) + "x" + std::to_string(key.height) + "/" + std::to_string(key.aspect);
}

std::optional<Picture> SpriteCache::make(const SpriteKey& key, float width, float height, std::string& error,
                                         bool hurry, bool* onDisk) const {
  const std::filesystem::path file = assetsDir_ / key.path;
  if (auto kept = disk_.load(file, diskKey(key))) {
    if (onDisk) *onDisk = true;
    return kept;
  }
  // A room's backdrop alone takes as long as all its other pictures together.
  const int bands = hurry ? std::clamp(key.width * key.height / kPixelsPerBand, 1, kMostBands) : 1;
  auto raster = rasteriseSvg(file, key.width, key.height, error, width, height, bands);
  if (!raster) return std::nullopt;
  Picture made(std::move(*raster));
  const bool stored = disk_.store(file, diskKey(key), made);
  if (onDisk) *onDisk = stored;
  return made;
}

const SpriteCache::Entry* SpriteCache::keep(const SpriteKey& key, const std::optional<Picture>& picture,
                                            const std::string& error, std::uint64_t frame) {
  if (!picture) {
    // Said once, however many sizes of it were being made at once.
    if (!broken_.insert(key.path).second) return nullptr;
    diagnostics_.warn("picture \"" + key.path + "\" cannot be drawn: " + error);
    return nullptr;
  }
  Entry entry;
  // A full-screen overlay of one colour would hold megabytes for one pixel's worth.
  entry.oneColour = picture->oneColour();
  entry.width = entry.oneColour ? 1 : picture->width();
  entry.height = entry.oneColour ? 1 : picture->height();
  entry.texture = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
  if (!entry.texture) {
    diagnostics_.warn("picture \"" + key.path + "\" has no texture: " + SDL_GetError());
    return nullptr;
  }
  upload(entry.texture.get(), picture->pixels().data(), entry.width, entry.height, picture->width() * 4);
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.opaque = picture->opaque();
  return &cache_.put(key, std::move(entry), frame);
}

const SpriteCache::Entry* SpriteCache::get(const std::string& path, float width, float height,
                                           std::uint64_t frame) {
  if (width < 0.5f || height < 0.5f || broken_.count(path)) return nullptr;
  const SpriteLookup look = keyFor(path, width, height);
  if (Entry* e = cache_.find(look, frame)) return e->texture ? e : nullptr;
  const SpriteKey key = look.key();
  const SpriteLookup from{path, 0, 0, 0};
  auto samePicture = [&](const SpriteKey& k) { return k.path == path; };
  auto unlike = [&](const SpriteKey& k) {
    return std::abs(k.width - key.width) + std::abs(k.height - key.height) + std::abs(k.aspect - key.aspect);
  };
  if (Entry* standIn = cache_.best(from, samePicture, unlike, frame)) {
    // Art scaling in or out asks a new size on every frame or two, each
    // drawn a moment: only a size it stays at is worth making and holding.
    auto [it, added] = missed_.try_emplace(key, Missed{frame, frame});
    Missed& m = it->second;
    if (!added && m.last + 1 < frame) m.first = frame;  // asked again after a gap
    m.last = frame;
    if (m.last - m.first + 1 >= kFramesToStay) {
      missed_.erase(it);
      later(key, width, height);
    }
    return standIn;
  }
  // Being made ahead already: it is moved to the front and shows in a
  // frame or two rather than holding this frame up.
  if (asked_.count(key)) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Later& l) { return l.key == key; });
    if (it != queue_.end() && it != queue_.begin()) {
      Later job = std::move(*it);
      queue_.erase(it);
      queue_.push_front(std::move(job));
    }
    return nullptr;
  }
  std::string error;
  return keep(key, make(key, width, height, error, true), error, frame);
}

SpriteCache::~SpriteCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

void SpriteCache::ahead(const std::vector<Request>& wanted) {
  ahead_.insert(ahead_.end(), wanted.begin(), wanted.end());
}

void SpriteCache::startAhead() {
  for (const Request& r : ahead_) {
    if (r.width < 0.5f || r.height < 0.5f || broken_.count(r.path)) continue;
    const SpriteLookup look = keyFor(r.path, r.width, r.height);
    if (!cache_.has(look)) later(look.key(), r.width, r.height, true);
  }
  ahead_.clear();
}

void SpriteCache::later(const SpriteKey& key, float width, float height, bool ahead) {
  if (!asked_.insert(key).second) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({key, width, height, ahead, false, std::nullopt, {}});
  }
  // Half the cores: the game's own thread and the display keep theirs.
  const size_t most = std::max(1u, std::thread::hardware_concurrency() / 2);
  if (workers_.size() < most) workers_.emplace_back([this] { work(); });
  wake_.notify_one();
}

void SpriteCache::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Later job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    job.picture = make(job.key, job.width, job.height, job.error, false, &job.onDisk);
    // Let go here, on the worker: the frame that collects it has nothing to upload.
    if (job.ahead && job.onDisk) job.picture.reset();
    lock.lock();
    --busy_;
    made_.push_back(std::move(job));
    idle_.notify_all();
  }
}

void SpriteCache::collect(std::uint64_t frame, bool all) {
  // A few milliseconds of uploads a frame: a whole scene's hidden art coming
  // in at once would hold one frame up for all of it.
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(4);
  startAhead();
  for (;;) {
    Later m;
    {
      std::lock_guard lock(mutex_);
      if (made_.empty()) return;
      m = std::move(made_.front());
      made_.pop_front();
    }
    asked_.erase(m.key);
    if (!(m.ahead && m.onDisk)) keep(m.key, m.picture, m.error, frame);
    // A size art stayed at takes the place of those it passed on its way
    // (water draining in a basin): only the sizes drawn on the frame before
    // are kept with it.
    if (!m.ahead) {
      const std::string& path = m.key.path;
      cache_.dropUnusedSince(SpriteLookup{path, 0, 0, 0}, [&](const SpriteKey& k) { return k.path == path; },
                             frame - 1);
    }
    if (!all && Clock::now() >= until) return;
  }
}

void SpriteCache::finish(std::uint64_t frame) {
  startAhead();
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
  }
  collect(frame, true);
}

void SpriteCache::prepare(const std::vector<Request>& wanted, std::uint64_t frame,
                          const std::function<void(size_t, size_t)>& waiting) {
  struct Job {
    SpriteKey key;
    float width, height;
    std::optional<Picture> picture;
    std::string error;
    std::atomic<bool> ready{false};
  };
  std::vector<std::unique_ptr<Job>> jobs;
  std::set<SpriteKey> seen;
  for (const Request& r : wanted) {
    if (r.width < 0.5f || r.height < 0.5f || broken_.count(r.path)) continue;
    SpriteKey key = keyFor(r.path, r.width, r.height).key();
    if (cache_.find(key, frame) || !seen.insert(key).second) continue;
    auto job = std::make_unique<Job>();
    job->key = std::move(key);
    job->width = r.width;
    job->height = r.height;
    jobs.push_back(std::move(job));
  }
  // The scene before's art goes first: two scenes' art is never held at once.
  cache_.dropUnusedSince(frame);
  if (jobs.empty()) return;
  // Largest first, so the longest picture is not the last one started.
  std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
    return a->key.width * a->key.height > b->key.width * b->key.height;
  });

  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      Job& j = *jobs[i];
      j.picture = make(j.key, j.width, j.height, j.error, true);
      j.ready.store(true, std::memory_order_release);
    }
  };
  const size_t workers = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (size_t k = 0; k < workers; ++k) threads.emplace_back(work);

  // Textures are made here, each as soon as its picture is in, so the
  // pictures never all sit in memory at once.
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::milliseconds(16);
  auto nextPicture = Clock::now() + kFrame;
  std::vector<Job*> pending;
  for (auto& j : jobs) pending.push_back(j.get());
  while (!pending.empty()) {
    const size_t before = pending.size();
    std::erase_if(pending, [&](Job* j) {
      if (!j->ready.load(std::memory_order_acquire)) return false;
      keep(j->key, j->picture, j->error, frame);
      j->picture.reset();
      return true;
    });
    if (pending.size() < before) continue;
    if (waiting && Clock::now() >= nextPicture) {
      waiting(jobs.size() - pending.size(), jobs.size());
      nextPicture = Clock::now() + kFrame;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  for (auto& t : threads) t.join();
}

}  // namespace tidy
