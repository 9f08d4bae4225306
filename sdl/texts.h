#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/log.h"
#include "platform/math.h"
#include "sdl/texture_cache.h"

namespace tidy {

struct TextKey {
  std::string text;
  bool bold;
  int pointSize;
  std::uint32_t rgb;
  int wrapWidth;  // pixels; 0 breaks lines only at newlines
  auto operator<=>(const TextKey&) const = default;
};

// A TextKey that views its text: what a frame looks labels up with.
struct TextLookup {
  std::string_view text;
  bool bold;
  int pointSize;
  std::uint32_t rgb;
  int wrapWidth;
  TextKey key() const { return {std::string(text), bold, pointSize, rgb, wrapWidth}; }
  friend auto operator<=>(const TextKey& a, const TextLookup& b) {
    return std::tuple(std::string_view(a.text), a.bold, a.pointSize, a.rgb, a.wrapWidth) <=>
           std::tuple(b.text, b.bold, b.pointSize, b.rgb, b.wrapWidth);
  }
  friend bool operator==(const TextKey& a, const TextLookup& b) { return (a <=> b) == 0; }
};

// Labels rendered with SDL2_ttf, one texture per text, size and colour.
class TextCache {
 public:
  using Entry = TextureCache<TextKey>::Entry;

  TextCache(SDL_Renderer* renderer, Diagnostics& diagnostics);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Lines centred on each other; null for an empty text or no font.
  const Entry* get(const std::string& text, bool bold, int pointSize, Color color, int wrapWidth,
                   std::uint64_t frame);
  // The text wrapped to `box` width at `pointSize`, or at the largest smaller
  // size whose lines fit the box, so a label never runs past its ribbon. A box
  // side under 1 pixel does not limit that side.
  const Entry* fitted(const std::string& text, bool bold, int pointSize, Color color, Vec2 box,
                      std::uint64_t frame);
  void dropUnusedSince(std::uint64_t frame) { cache_.dropUnusedSince(frame); }
  // Texts held as textures.
  size_t held() const { return cache_.size(); }

 private:
  // The face at that size; null when its file cannot be opened (said once).
  TTF_Font* font(bool bold, int pointSize);
  static TextLookup lookFor(const std::string& text, bool bold, int pointSize, Color color, int wrapWidth);

  SDL_Renderer* renderer_;
  Diagnostics& diagnostics_;
  bool ready_ = false;
  struct Face {
    SdlPtr<TTF_Font> font;  // null: could not be opened
    int pointSize = 0;      // set to now
    bool tried = false;
  };
  Face regular_, bold_;
  TextureCache<TextKey> cache_;
  // Size found for (text, bold, asked size, box): the search runs once per label.
  std::map<std::tuple<std::string, bool, int, int, int>, int, std::less<>> fittedSizes_;
};

}  // namespace tidy
