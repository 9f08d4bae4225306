#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "sdl/sdl_handles.h"

namespace tidy {

// Textures by key. Entries unused for a while are dropped, so art drawn at
// many sizes (a panel scaling in) or texts that change every second (a
// countdown) do not pile up. Lookups take any key that orders against Key
// (one that views its text rather than copying it: drawing looks every
// picture and label up every frame).
template <class Key>
class TextureCache {
 public:
  struct Entry {
    SdlPtr<SDL_Texture> texture;  // null: known to be undrawable
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully covered: drawn without blending when not faded
    bool oneColour = false;  // held as one pixel, drawn stretched
    std::uint64_t lastUsed = 0;
  };

  template <class K>
  Entry* find(const K& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second;
  }
  template <class K>
  bool has(const K& key) const {
    return entries_.find(key) != entries_.end();
  }
  Entry& put(const Key& key, Entry entry, std::uint64_t frame) {
    entry.lastUsed = frame;
    return entries_[key] = std::move(entry);
  }
  // The entry with the lowest `score` among those from `from` on, in key
  // order, while `more(key)` holds; null when there is none.
  template <class K, class More, class Score>
  Entry* best(const K& from, More more, Score score, std::uint64_t frame) {
    Entry* found = nullptr;
    double lowest = 0;
    for (auto it = entries_.lower_bound(from); it != entries_.end() && more(it->first); ++it) {
      if (!it->second.texture) continue;
      const double s = score(it->first);
      if (!found || s < lowest) found = &it->second, lowest = s;
    }
    if (found) found->lastUsed = frame;
    return found;
  }
  template <class K>
  void drop(const K& key) {
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
  }
  void dropUnusedSince(std::uint64_t frame) {
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.lastUsed < frame; });
  }
  // The same, among the entries from `from` on while `more(key)` holds.
  template <class K, class More>
  void dropUnusedSince(const K& from, More more, std::uint64_t frame) {
    for (auto it = entries_.lower_bound(from); it != entries_.end() && more(it->first);)
      it = it->second.lastUsed < frame ? entries_.erase(it) : std::next(it);
  }
  size_t size() const { return entries_.size(); }

 private:
  std::map<Key, Entry, std::less<>> entries_;
};

}  // namespace tidy
