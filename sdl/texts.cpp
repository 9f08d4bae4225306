/*
 * Renders labels through SDL2_ttf into textures and keeps them by text, face, size, colour and
 * wrap width. A request is first looked up with a key that views the text; a miss copies the text,
 * renders a surface and uploads it. The fitting search runs on top of that path, trying smaller
 * sizes until the lines fit, and remembers the size rather than the texture, which may be dropped
 * in between.
 */
#include "sdl/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sdl/textures.h"

namespace tidy {

namespace {
// Debian's fonts-dejavu-core.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kLargestPointSize = 512;

// Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut
// to 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Diagnostics& diagnostics)
    : renderer_(renderer), diagnostics_(diagnostics) {
  ready_ = TTF_Init() == 0;
  if (!ready_) diagnostics_.warn(std::string("texts cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Emptied by hand because members are destroyed only after this body, and fonts must be closed
  // before TTF_Quit.
  cache_ = {};
  regular_ = {};
  bold_ = {};
  if (ready_) TTF_Quit();
}

TTF_Font* TextCache::font(bool bold, int pointSize) {
  // One font a face, set to each size as a text is made: a font a size would
  // keep a face and a glyph cache for every size a label scaled through.
  Face& face = bold ? bold_ : regular_;
  if (!face.tried) {
    // Set before opening, so a missing file is tried and warned about once, not at every label.
    face.tried = true;
    const char* file = bold ? kBoldFont : kRegularFont;
    face.font.reset(TTF_OpenFont(file, pointSize));
    if (!face.font) diagnostics_.warn(std::string("font ") + file + " cannot be opened: " + TTF_GetError());
    else TTF_SetFontWrappedAlign(face.font.get(), TTF_WRAPPED_ALIGN_CENTER);
    face.pointSize = pointSize;
  }
  if (face.font && face.pointSize != pointSize && TTF_SetFontSize(face.font.get(), pointSize) == 0)
    face.pointSize = pointSize;
  // When the resize failed, the face still has its old size: null is returned rather than text of
  // the wrong size.
  return face.pointSize == pointSize ? face.font.get() : nullptr;
}

TextLookup TextCache::lookFor(const std::string& text, bool bold, int pointSize, Color color, int wrapWidth) {
  const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), 255};
  // Alpha is left out, so a label that fades keeps one texture. Sizes above the limit share one
  // entry: 600 and 900 both become 512.
  return {text, bold, std::min(pointSize, kLargestPointSize), (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b,
          std::max(wrapWidth, 0)};
}

const TextCache::Entry* TextCache::get(const std::string& text, bool bold, int pointSize, Color color,
                                       int wrapWidth, std::uint64_t frame) {
  if (!ready_ || text.empty() || pointSize < 1) return nullptr;
  const TextLookup look = lookFor(text, bold, pointSize, color, wrapWidth);
  // An entry without a texture records a failed render, which is not tried again while the entry
  // lives.
  if (Entry* e = cache_.find(look, frame)) return e->texture ? e : nullptr;
  const TextKey key = look.key();
  const SDL_Color c{Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255};

  TTF_Font* f = font(bold, key.pointSize);
  if (!f) return nullptr;
  SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(key.wrapWidth)));
  Entry entry;
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (surface) {
    entry.texture = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (entry.texture)
      upload(entry.texture.get(), static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
             surface->pitch);
    entry.width = surface->w;
    entry.height = surface->h;
  }
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  }
  return cache_.put(key, std::move(entry), frame).texture ? cache_.find(key, frame) : nullptr;
}

const TextCache::Entry* TextCache::fitted(const std::string& text, bool bold, int pointSize, Color color, Vec2 box,
                                          std::uint64_t frame) {
  constexpr int kSmallestPointSize = 8;
  const int wrap = box.x >= 1 ? static_cast<int>(std::ceil(box.x)) : 0;
  const int height = box.y >= 1 ? static_cast<int>(std::ceil(box.y)) : 0;
  // Colour is not part of this key, since it does not change how large the text comes out.
  const auto look = std::tuple(std::string_view(text), bold, pointSize, wrap, height);
  if (auto it = fittedSizes_.find(look); it != fittedSizes_.end()) return get(text, bold, it->second, color, wrap, frame);
  int points = pointSize;
  // A size made here only to be measured is let go again when it does not fit.
  bool trial = !cache_.has(lookFor(text, bold, points, color, wrap));
  const Entry* e = get(text, bold, points, color, wrap, frame);
  // Lines wrap at spaces, so a long word can still be wider than the box.
  auto fits = [&](const Entry& entry) { return (!wrap || entry.width <= wrap) && (!height || entry.height <= height); };
  while (e && !fits(*e) && points > kSmallestPointSize) {
    // Read before the drop below, which frees the entry that e points to.
    float shrink = std::min(wrap ? float(wrap) / e->width : 1.0f, height ? float(height) / e->height : 1.0f);
    if (trial) cache_.drop(lookFor(text, bold, points, color, wrap));
    // Wrapping changes with the size, so step down rather than jump straight to the ratio.
    points = std::max(kSmallestPointSize, std::min(points - 1, static_cast<int>(points * std::max(shrink, 0.9f))));
    trial = !cache_.has(lookFor(text, bold, points, color, wrap));
    e = get(text, bold, points, color, wrap, frame);
  }
  // The size is kept even when the text still overflows at the smallest one, so that search is not
  // repeated either.
  fittedSizes_.emplace(std::tuple(text, bold, pointSize, wrap, height), points);
  return e;
}

}  // namespace tidy
