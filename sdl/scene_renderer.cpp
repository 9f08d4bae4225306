#include "sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "sdl/textures.h"

namespace tidy {

namespace {
constexpr SDL_Color kBars{0xDC, 0xE6, 0xEE, 0xFF};  // soft blue-grey around the canvas
constexpr SDL_Color kCanvasBase{0xFF, 0xFF, 0xFF, 0xFF};
constexpr Color kLoadingBar{0.36f, 0.68f, 0.93f, 1};  // the loading picture's bar
constexpr float kPressedScale = 0.92f;
constexpr float kGreyed = 0.55f;  // a button that cannot be pressed
constexpr int kCornerSegments = 6;
// Textures unused this long are let go: a panel that has closed, a scene's
// art after the next scene has come. Showing one again reads it back from
// the disk cache, a millisecond or two.
constexpr std::uint64_t kKeepUnusedFrames = 120;
constexpr std::uint64_t kLetGoEveryFrames = 60;
constexpr Vec2 kCanvasCentre{kCanvasWidth / 2, kCanvasHeight / 2};

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// Turns an offset by degrees, clockwise on a y-down target (as SDL_RenderCopyEx does).
Vec2 turn(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool drawsThroughOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && SDL_strncmp(info.name, "opengl", 6) == 0;
}

// SDL's GL renderers draw into a texture through one framebuffer per size,
// and a framebuffer keeps the texture last drawn into alive after it is
// destroyed: copies at ever new sizes would pile up for the whole run. So
// once a copy is drawn, its framebuffer lets it go.
void releaseFromFramebuffer(SDL_Renderer* renderer) {
  if (!drawsThroughOpenGl(renderer)) return;
  using FramebufferTexture = void (*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                      int level);
  static const auto attach = [] {
    void* f = SDL_GL_GetProcAddress("glFramebufferTexture2D");
    if (!f) f = SDL_GL_GetProcAddress("glFramebufferTexture2DEXT");
    return reinterpret_cast<FramebufferTexture>(f);
  }();
  if (!attach) return;
  constexpr unsigned kFramebuffer = 0x8D40, kColourAttachment = 0x8CE0, kTexture2D = 0x0DE1;
  SDL_RenderFlush(renderer);  // the copy drawn before its texture is let go
  attach(kFramebuffer, kColourAttachment, kTexture2D, 0, 0);
}

// Art comes and goes in blocks of megabytes, which the allocator keeps once
// freed: the pages of the last scene's art and of dropped sizes go back to
// the system instead.
void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

template <class T>
const T* as(const Behaviour& b) {
  return behaviourAs<T>(b);
}

// Where the GPU is emulated (Mesa's llvmpipe), each kind of draw runs a
// shader compiled on its first use, 40 to 140 ms: a stall wherever in the
// game that kind first shows. A kind is its blend and its filter, whether it
// draws into the window or into a texture, and whether it fits within one
// of the rasteriser's 64-pixel tiles. Each is drawn once, one a frame from
// the launch on, before the clear that starts the frame; a later launch
// finds them in Mesa's shader cache, about 1 ms each.
struct DrawKind {
  bool blended;
  bool filtered;     // linear, else nearest
  bool intoTexture;  // the back being made
  bool filled;       // a solid shape, no texture
  int side;          // in pixels: within a tile, or larger
};
constexpr DrawKind kDrawKinds[] = {
    // blended, filtered, into a texture, filled, side
    {false, true, false, false, 100},  {true, true, false, false, 100},   // art
    {false, false, false, false, 100}, {true, false, false, false, 100},  // art at its own size
    {false, true, false, false, 8},    {true, true, false, false, 8},     // small art
    {false, false, false, false, 8},   {true, false, false, false, 8},    // small art at its size
    {false, true, true, false, 100},   {false, true, true, false, 8},     // the back being made
    {false, false, false, true, 100},  {true, false, false, true, 100},   // panels, bars
    {false, false, false, true, 8},    {true, false, false, true, 8},     // small shapes
};
constexpr int kWarmUpSide = 100;
// Fewer draws than this are drawn as they are: a back costs a copy of the
// whole target.
constexpr size_t kLeastBackDraws = 4;

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Game& game)
    : renderer_(renderer),
      game_(game),
      sprites_(renderer, game.assetsDir(), game.diagnostics()),
      texts_(renderer, game.diagnostics()) {
  if (!drawsThroughOpenGl(renderer)) warmedUp_ = std::size(kDrawKinds);
}

void SceneRenderer::warmUpOneKind() {
  if (warmedUp_ == std::size(kDrawKinds)) return;
  const DrawKind& kind = kDrawKinds[warmedUp_++];
  if (!warmUpArt_) warmUpArt_ = makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, kWarmUpSide, kWarmUpSide);
  if (!warmUpArt_) return;
  const SDL_Rect part{0, 0, kind.side, kind.side};
  const SDL_FRect at{0, 0, static_cast<float>(kind.side), static_cast<float>(kind.side)};
  const SDL_BlendMode blend = kind.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (kind.filled) {
    const SDL_Color c{0, 0, 0, 0x80};
    const SDL_Vertex v[4] = {{{0, 0}, c, {0, 0}}, {{at.w, 0}, c, {0, 0}}, {{at.w, at.h}, c, {0, 0}}, {{0, at.h}, c, {0, 0}}};
    const int corners[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, corners, 6);
    return;
  }
  if (kind.intoTexture) {
    // A copy's source is art: static, like the art.
    SdlPtr<SDL_Texture> source = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, kWarmUpSide, kWarmUpSide);
    if (!source) return;
    SDL_SetRenderTarget(renderer_, warmUpArt_.get());
    SDL_SetTextureBlendMode(source.get(), blend);
    SDL_SetTextureScaleMode(source.get(), kind.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopyF(renderer_, source.get(), &part, &at);
    releaseFromFramebuffer(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    return;
  }
  SDL_SetTextureBlendMode(warmUpArt_.get(), blend);
  SDL_SetTextureScaleMode(warmUpArt_.get(), kind.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopyF(renderer_, warmUpArt_.get(), &part, &at);
}

void SceneRenderer::draw(const Viewport& viewport, Vec2 pixels) {
  ++frame_;
  viewport_ = viewport;
  worldZoom_ = 1;
  if (const Camera* camera = game_.instance<Camera>(); camera && camera->orthographicSize > 0 && camera->referenceSize > 0)
    worldZoom_ = camera->referenceSize / camera->orthographicSize;
  buttons_.clear();
  game_.forEachObject([&](SceneObject& o) {
    for (auto& b : o.behaviours())
      if (const Button* button = as<Button>(*b); button && button->image) buttons_.emplace_back(button->image, button);
    return true;
  });
  std::stable_sort(buttons_.begin(), buttons_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  sprites_.collect(frame_);
  if (game_.sceneLoads() != preparedScene_) prepareScene();

  // The whole target: SDL keeps the viewport it had when the renderer was
  // made, which a window going full screen before its first event outgrows.
  SDL_RenderSetViewport(renderer_, nullptr);
  warmUpOneKind();
  Vec2 end = viewport.offset + viewport.canvasSize();
  Frame& f = drawing_;
  f.draws.clear();
  f.vertices.clear();
  f.width = static_cast<int>(pixels.x);
  f.height = static_cast<int>(pixels.y);
  f.canvas = {static_cast<int>(std::floor(viewport.offset.x)), static_cast<int>(std::floor(viewport.offset.y)), 0, 0};
  f.canvas.w = std::min(static_cast<int>(std::ceil(end.x)), f.width) - f.canvas.x;
  f.canvas.h = std::min(static_cast<int>(std::ceil(end.y)), f.height) - f.canvas.y;
  f.bars = f.canvas.x > 0 || f.canvas.y > 0 || f.canvas.w < f.width || f.canvas.h < f.height;
  for (const auto& root : game_.roots()) drawObject(*root, 1, false);

  // The back is made once the same draws have stood two frames, so art
  // that changes every other frame does not remake it every other frame.
  const size_t steady = unchangedDraws();
  if (backDraws_ > steady) backDraws_ = 0;
  if (steady >= kLeastBackDraws && steady > backDraws_ && steady == steadyBefore_ && !backFailed_) makeBack(steady);
  if (backDraws_ > 0) {
    const SDL_Rect whole{0, 0, f.width, f.height};
    SDL_RenderCopy(renderer_, back_.get(), &whole, &whole);
  } else {
    fillBase(f);
  }
  play(f, backDraws_, f.draws.size());
  steadyBefore_ = steady;
  std::swap(drawing_, drawnBefore_);

  if (frame_ % kLetGoEveryFrames == 0 && frame_ > kKeepUnusedFrames) {
    sprites_.dropUnusedSince(frame_ - kKeepUnusedFrames);
    texts_.dropUnusedSince(frame_ - kKeepUnusedFrames);
    giveBackFreedMemory();
  }
}

void SceneRenderer::prepareScene() {
  preparedScene_ = game_.sceneLoads();
  std::vector<SpriteCache::Request> shown, hidden;
  for (const auto& root : game_.roots()) wanted(*root, false, shown, hidden);
  texts_.dropUnusedSince(frame_);  // the last scene's labels (its art goes in prepare)
  sprites_.prepare(shown, frame_, [&](size_t done, size_t total) {
    drawLoading(total ? static_cast<float>(done) / static_cast<float>(total) : 1);
    SDL_RenderPresent(renderer_);
  });
  sprites_.ahead(hidden);
  giveBackFreedMemory();
}

// The pictures an object and its children ask for at their present sizes,
// as drawObject will ask for them: the shown ones for the first frame, the
// hidden ones for when they are shown.
void SceneRenderer::wanted(const SceneObject& o, bool world, std::vector<SpriteCache::Request>& shown,
                           std::vector<SpriteCache::Request>& hidden) const {
  if (!o.alive()) return;
  std::vector<SpriteCache::Request>& out = o.activeInHierarchy() ? shown : hidden;
  world = world || o.layer() == Layer::World;
  const float scale = o.worldScale() * viewport_.scale * (world ? worldZoom_ : 1);
  const Vec2 size = o.size() * scale;
  auto want = [&](const Sprite& sprite, Vec2 at) {
    if (!sprite.empty()) out.push_back({sprite.path, at.x, at.y});
  };
  for (const auto& b : o.behaviours()) {
    if (const Image* image = as<Image>(*b)) {
      want(image->sprite, size);
    } else if (const Slider* slider = as<Slider>(*b)) {
      want(slider->background, size);
      want(slider->fill, size);
    } else if (const ParticleEffect* effect = as<ParticleEffect>(*b)) {
      const float largest = std::max(effect->startSize, effect->endSize);
      if (largest > 0) want(effect->sprite, Vec2{largest, largest} * scale);
    }
  }
  for (const auto& child : o.children()) wanted(*child, world, shown, hidden);
}

// The canvas in its own colour with a bar that fills as the art comes in.
void SceneRenderer::drawLoading(float fraction) {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawing_.canvas = {};  // the whole target: nothing to clip to
  const Vec2 centre = viewport_.toPixels(kCanvasCentre);
  const Vec2 track = Vec2{kCanvasWidth * 0.4f, 28} * viewport_.scale;
  fillRounded({centre, track, 0}, {1, 1, 1, 1}, 1);
  const float filled = std::clamp(fraction, 0.0f, 1.0f);
  if (filled > 0) {
    const Vec2 bar{track.x * filled, track.y};
    fillRounded({centre + Vec2{(bar.x - track.x) * 0.5f, 0}, bar, 0}, kLoadingBar, 1);
  }
  play(drawing_, 0, drawing_.draws.size());
  drawing_.draws.clear();
  drawing_.vertices.clear();
}

void SceneRenderer::drawObject(const SceneObject& o, float parentOpacity, bool world) {
  if (!o.alive() || !o.activeInHierarchy()) return;
  world = world || o.layer() == Layer::World;
  float opacity = parentOpacity * o.alpha();
  for (const auto& b : o.behaviours())
    if (const FadingGroup* group = as<FadingGroup>(*b)) opacity *= group->alpha;
  opacity = std::min(opacity, 1.0f);
  if (!(opacity > 0)) return;  // nothing below can show

  float scale = o.worldScale() * viewport_.scale * (world ? worldZoom_ : 1);
  Box box{toTarget(o.position(), world), o.size() * scale, o.rotation()};
  for (const auto& b : o.behaviours()) {
    if (const Image* image = as<Image>(*b)) drawImage(*image, box, opacity);
    else if (const Slider* slider = as<Slider>(*b)) drawSlider(*slider, box, opacity);
    else if (const Text* text = as<Text>(*b)) drawText(*text, box, scale, opacity);
    else if (const ParticleEffect* effect = as<ParticleEffect>(*b)) drawParticles(*effect, scale, world, opacity);
  }
  for (const auto& child : o.children()) drawObject(*child, opacity, world);
}

void SceneRenderer::drawImage(const Image& image, Box box, float opacity) {
  Color tint = image.color;
  float shrink = 1;
  // The last button that names the image shows it.
  auto it = std::upper_bound(buttons_.begin(), buttons_.end(), &image,
                             [](const Image* i, const auto& entry) { return i < entry.first; });
  if (it != buttons_.begin() && (--it)->first == &image) {
    const Button& button = *it->second;
    if (!button.interactable) tint = {tint.r * kGreyed, tint.g * kGreyed, tint.b * kGreyed, tint.a};
    if (button.pressed()) shrink = kPressedScale;
  }
  if (!image.sprite.empty()) {
    drawSprite(image.sprite.path, box, tint, opacity, shrink);
  } else if (!(image.color == Color{})) {
    // No picture but a colour: a tinted panel or overlay.
    box.size = box.size * shrink;
    fillRounded(box, tint, opacity);
  }
}

void SceneRenderer::drawSlider(const Slider& slider, const Box& box, float opacity) {
  if (!slider.background.empty()) drawSprite(slider.background.path, box, Color{}, opacity);
  float fraction = slider.maximum > 0 ? std::clamp(slider.value / slider.maximum, 0.0f, 1.0f) : 0.0f;
  if (!(fraction > 0)) return;
  if (!slider.fill.empty()) {
    drawSprite(slider.fill.path, box, slider.fillColor, opacity, 1, fraction);
  } else {
    Box filled = box;
    filled.size.x *= fraction;
    filled.centre = box.centre + turn({(fraction - 1) * box.size.x * 0.5f, 0}, box.angle);
    fillRounded(filled, slider.fillColor, opacity);
  }
}

void SceneRenderer::drawText(const Text& text, const Box& box, float scale, float opacity) {
  int points = static_cast<int>(std::lround(text.fontSize * scale));
  const TextCache::Entry* e = texts_.fitted(text.text, text.bold, points, text.color, box.size, frame_);
  if (!e) return;
  SDL_Texture* t = e->texture.get();
  SDL_SetTextureColorMod(t, 255, 255, 255);  // the colour is in the texture
  SDL_SetTextureAlphaMod(t, byte(text.color.a * opacity));
  // Whole pixels keep the glyphs sharp.
  SDL_FRect dst{std::round(box.centre.x - e->width * 0.5f), std::round(box.centre.y - e->height * 0.5f),
                static_cast<float>(e->width), static_cast<float>(e->height)};
  const SDL_Rect used{0, 0, e->width, e->height};
  copy(t, &used, dst, box.angle, box.angle == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SceneRenderer::drawParticles(const ParticleEffect& effect, float scale, bool world, float opacity) {
  if (effect.sprite.empty() || effect.particles().empty() || !(effect.lifetime > 0)) return;
  float largest = std::max(effect.startSize, effect.endSize);
  if (!(largest > 0)) return;
  for (const auto& p : effect.particles()) {
    float age = std::clamp(p.age / effect.lifetime, 0.0f, 1.0f);
    float size = effect.startSize + (effect.endSize - effect.startSize) * age;
    // Rasterised once at the largest size, each particle drawn smaller.
    Box box{toTarget(p.position, world), Vec2{largest, largest} * scale, 0};
    drawSprite(effect.sprite.path, box, effect.color, opacity * (1 - age), size / largest);
  }
}

void SceneRenderer::drawSprite(const std::string& path, const Box& box, Color tint, float opacity, float shrink,
                               float fraction) {
  const SpriteCache::Entry* e = sprites_.get(path, box.size.x, box.size.y, frame_);
  if (!e) return;
  SDL_Texture* t = e->texture.get();
  Vec2 size = box.size * shrink;
  // A partial fill keeps its left edge where the whole picture's is.
  Vec2 centre = box.centre + turn({(fraction - 1) * size.x * 0.5f, 0}, box.angle);
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(e->width * fraction))), e->height};
  SDL_FRect dst{centre.x - size.x * fraction * 0.5f, centre.y - size.y * 0.5f, size.x * fraction, size.y};
  // Art is rasterised at the whole pixels its box covers. Unturned art at
  // its own size (not a stand-in while its size is made, not a particle
  // that shrinks) is copied pixel for pixel on whole pixels: the nearest
  // texel is then the exact one, and far cheaper to find than a filtered
  // one where a GPU is emulated; scaling on every frame is most of a frame
  // on the software renderer.
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  if (box.angle == 0 && shrink == 1 && e->width == SpriteCache::rasterSize(box.size.x) &&
      e->height == SpriteCache::rasterSize(box.size.y)) {
    scale = SDL_ScaleModeNearest;
    dst = {std::round(box.centre.x - e->width * 0.5f), std::round(box.centre.y - e->height * 0.5f),
           static_cast<float>(src.w), static_cast<float>(src.h)};
  }
  const Uint8 alpha = byte(tint.a * opacity);
  SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(t, alpha);
  // Opaque art at full strength is copied, not blended.
  SDL_SetTextureBlendMode(t, e->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  copy(t, &src, dst, box.angle, scale);
}

void SceneRenderer::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, float angle,
                         SDL_ScaleMode scale) {
  Draw d{serialOf(texture), texture, *source, target, angle, {}, SDL_BLENDMODE_BLEND, scale, 0, 0};
  SDL_GetTextureColorMod(texture, &d.mod.r, &d.mod.g, &d.mod.b);
  SDL_GetTextureAlphaMod(texture, &d.mod.a);
  SDL_GetTextureBlendMode(texture, &d.blend);
  drawing_.draws.push_back(d);
}

size_t SceneRenderer::unchangedDraws() const {
  const Frame& now = drawing_;
  const Frame& was = drawnBefore_;
  if (now.width != was.width || now.height != was.height || now.bars != was.bars ||
      SDL_memcmp(&now.canvas, &was.canvas, sizeof now.canvas) != 0)
    return 0;
  auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
  };
  const size_t n = std::min(now.draws.size(), was.draws.size());
  for (size_t k = 0; k < n; ++k) {
    const Draw& a = now.draws[k];
    const Draw& b = was.draws[k];
    const bool equal =
        a.serial == b.serial && a.texture == b.texture && SDL_memcmp(&a.source, &b.source, sizeof a.source) == 0 &&
        a.target.x == b.target.x && a.target.y == b.target.y && a.target.w == b.target.w &&
        a.target.h == b.target.h && a.angle == b.angle && a.mod.r == b.mod.r && a.mod.g == b.mod.g &&
        a.mod.b == b.mod.b && a.mod.a == b.mod.a && a.blend == b.blend && a.scale == b.scale &&
        a.vertices == b.vertices &&
        std::equal(now.vertices.begin() + a.firstVertex, now.vertices.begin() + a.firstVertex + a.vertices,
                   was.vertices.begin() + b.firstVertex, same);
    if (!equal) return k;
  }
  return n;
}

// The target is filled once: with the bars' colour and the canvas over it
// when bars show, else with the canvas colour alone.
void SceneRenderer::fillBase(const Frame& f) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (f.bars) {
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, kCanvasBase.r, kCanvasBase.g, kCanvasBase.b, kCanvasBase.a);
    SDL_RenderFillRect(renderer_, &f.canvas);
  } else {
    SDL_SetRenderDrawColor(renderer_, kCanvasBase.r, kCanvasBase.g, kCanvasBase.b, kCanvasBase.a);
    SDL_RenderClear(renderer_);
  }
}

void SceneRenderer::play(const Frame& f, size_t from, size_t to) {
  if (from >= to) return;
  if (f.canvas.w > 0 && f.canvas.h > 0) SDL_RenderSetClipRect(renderer_, &f.canvas);
  for (size_t k = from; k < to; ++k) {
    const Draw& d = f.draws[k];
    if (!d.texture) {
      // A triangle fan around the first vertex.
      indices_.clear();
      for (int i = 1; i < d.vertices; ++i) indices_.insert(indices_.end(), {0, i, i % (d.vertices - 1) + 1});
      SDL_SetRenderDrawBlendMode(renderer_, d.blend);
      SDL_RenderGeometry(renderer_, nullptr, f.vertices.data() + d.firstVertex, d.vertices, indices_.data(),
                         static_cast<int>(indices_.size()));
      continue;
    }
    SDL_SetTextureColorMod(d.texture, d.mod.r, d.mod.g, d.mod.b);
    SDL_SetTextureAlphaMod(d.texture, d.mod.a);
    SDL_SetTextureBlendMode(d.texture, d.blend);
    // One texture may be drawn both ways in a frame: a held size at its own
    // size and standing in for another.
    if (SDL_ScaleMode was; SDL_GetTextureScaleMode(d.texture, &was) == 0 && was != d.scale)
      SDL_SetTextureScaleMode(d.texture, d.scale);
    // Unturned art goes straight to the target: the turned copy is far
    // slower on the software renderer.
    if (d.angle == 0) SDL_RenderCopyF(renderer_, d.texture, &d.source, &d.target);
    else SDL_RenderCopyExF(renderer_, d.texture, &d.source, &d.target, d.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::makeBack(size_t draws) {
  const Frame& f = drawing_;
  int w = 0, h = 0;
  if (back_) SDL_QueryTexture(back_.get(), nullptr, nullptr, &w, &h);
  if (!back_ || w != storedSide(f.width) || h != storedSide(f.height)) {
    back_ = makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, f.width, f.height);
    if (back_) {
      SDL_SetTextureBlendMode(back_.get(), SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(back_.get(), SDL_ScaleModeNearest);
    }
  }
  if (!back_ || SDL_SetRenderTarget(renderer_, back_.get()) != 0) {
    back_.reset();
    backFailed_ = true;
    backDraws_ = 0;
    return;
  }
  fillBase(f);
  play(f, 0, draws);
  releaseFromFramebuffer(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  backDraws_ = draws;
}

void SceneRenderer::fillRounded(const Box& box, Color color, float opacity) {
  float hw = box.size.x * 0.5f, hh = box.size.y * 0.5f;
  if (!(hw > 0 && hh > 0)) return;
  float radius = std::min({hw, hh, std::min(hw, hh) * 0.36f, 24 * viewport_.scale});
  SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(color.a * opacity)};
  std::vector<SDL_Vertex>& v = drawing_.vertices;
  const size_t first = v.size();
  v.push_back({{box.centre.x, box.centre.y}, c, {0, 0}});
  // Corner arcs clockwise from the top right, each around its own centre.
  const Vec2 corners[4] = {{hw - radius, -hh + radius}, {hw - radius, hh - radius},
                           {-hw + radius, hh - radius}, {-hw + radius, -hh + radius}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kCornerSegments; ++i) {
      float a = (-90.0f + 90.0f * (k + static_cast<float>(i) / kCornerSegments)) * 3.14159265f / 180.0f;
      Vec2 p = box.centre + turn(corners[k] + Vec2{std::cos(a), std::sin(a)} * radius, box.angle);
      v.push_back({{p.x, p.y}, c, {0, 0}});
    }
  drawing_.draws.push_back({0, nullptr, {}, {}, 0, {}, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear,
                            static_cast<int>(first), static_cast<int>(v.size() - first)});
}

Vec2 SceneRenderer::toTarget(Vec2 canvas, bool world) const {
  // The world layer is zoomed about the canvas centre by the camera.
  if (world) canvas = kCanvasCentre + (canvas - kCanvasCentre) * worldZoom_;
  return viewport_.toPixels(canvas);
}

}  // namespace tidy
