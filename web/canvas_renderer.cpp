/*
 * Turns the scene graph into a few drawing calls made from C++ into the page's JavaScript. Each
 * draw first works out the world zoom and which button belongs to which image, then walks the tree
 * from the roots, passing opacity and the world flag down. Every visible object becomes a box in
 * target pixels, and its behaviours draw into that box in the order they are attached. Only the
 * picture handles are kept from one frame to the next for reuse.
 */
#include "web/canvas_renderer.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// The drawing calls land in web/glue.js (Module.tidy), which owns the 2D
// context and the pictures.
EM_JS(int, tidy_picture, (const char* path), { return Module.tidy.picture(UTF8ToString(path)); });
EM_JS(void, tidy_begin, (float x, float y, float w, float h, int turned), { Module.tidy.begin(x, y, w, h, turned); });
EM_JS(void, tidy_end, (), { Module.tidy.end(); });
EM_JS(void, tidy_sprite,
      (int id, float cx, float cy, float w, float h, float angle, float r, float g, float b, float a,
       float fraction),
      { Module.tidy.sprite(id, cx, cy, w, h, angle, r, g, b, a, fraction); });
EM_JS(void, tidy_fill, (float cx, float cy, float w, float h, float angle, float radius, float r, float g, float b, float a),
      { Module.tidy.fill(cx, cy, w, h, angle, radius, r, g, b, a); });
EM_JS(void, tidy_text,
      (const char* text, int bold, int px, float r, float g, float b, float a, float cx, float cy, float angle,
       int wrap),
      { Module.tidy.text(UTF8ToString(text), bold, px, r, g, b, a, cx, cy, angle, wrap); });

namespace tidy {

namespace {
constexpr float kPressedScale = 0.92f;
constexpr float kGreyed = 0.55f;  // a button that cannot be pressed
constexpr Vec2 kCanvasCentre{kCanvasWidth / 2, kCanvasHeight / 2};

// Rotates a vector about the origin by degrees; an unrotated box takes the early return and keeps
// its exact values.
Vec2 turn(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

template <class T>
const T* as(const Behaviour& b) {
  return dynamic_cast<const T*>(&b);
}
}  // namespace

void CanvasRenderer::draw(const Viewport& viewport, Vec2 pixels, bool turned) {
  viewport_ = viewport;
  // Without a camera, or with a size that is not positive, the zoom stays 1. A reference size of 5
  // and an orthographic size of 2.5 give 2, so world objects appear twice as large.
  worldZoom_ = 1;
  if (const Camera* camera = game_.instance<Camera>(); camera && camera->orthographicSize > 0 && camera->referenceSize > 0)
    worldZoom_ = camera->referenceSize / camera->orthographicSize;
  // Rebuilt for each picture because the keys and values are raw pointers into the scene, which
  // may have changed since the last one.
  buttons_.clear();
  game_.forEachObject([&](SceneObject& o) {
    for (auto& b : o.behaviours())
      if (const Button* button = as<Button>(*b); button && button->image) buttons_[button->image] = button;
    return true;
  });
  Vec2 end = viewport.offset + viewport.canvasSize();
  // The area is widened to whole pixels so that no partly covered edge is lost, but not past the
  // canvas. An offset of 10.4 and an end of 110.2 give a start of 10 and a width of 101.
  float x = std::floor(viewport.offset.x), y = std::floor(viewport.offset.y);
  tidy_begin(x, y, std::min(std::ceil(end.x), pixels.x) - x, std::min(std::ceil(end.y), pixels.y) - y, turned);
  for (const auto& root : game_.roots()) drawObject(*root, 1, false);
  tidy_end();
}

void CanvasRenderer::drawObject(const SceneObject& o, float parentOpacity, bool world) {
  if (!o.alive() || !o.activeInHierarchy()) return;
  // Once an ancestor is on the World layer the whole subtree is zoomed, whatever layer the
  // children name.
  world = world || o.layer() == Layer::World;
  float opacity = parentOpacity * o.alpha();
  for (const auto& b : o.behaviours())
    if (const FadingGroup* group = as<FadingGroup>(*b)) opacity *= group->alpha;
  // Capped before it is passed on, so an alpha above 1 cannot make up for a fainter child. The
  // negated test below also drops NaN, and returning there skips the children too.
  opacity = std::min(opacity, 1.0f);
  if (!(opacity > 0)) return;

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

void CanvasRenderer::drawImage(const Image& image, Box box, float opacity) {
  Color tint = image.color;
  float shrink = 1;
  // The image knows nothing of its button, so the map supplies the state. Greying darkens the
  // colour but leaves alpha alone, and a pressed button shrinks about its centre because only the
  // size changes.
  if (auto it = buttons_.find(&image); it != buttons_.end()) {
    const Button& button = *it->second;
    if (!button.interactable) tint = {tint.r * kGreyed, tint.g * kGreyed, tint.b * kGreyed, tint.a};
    if (button.pressed()) shrink = kPressedScale;
  }
  if (!image.sprite.empty()) {
    drawSprite(image.sprite.path, box, tint, opacity, shrink);
  } else if (!(image.color == Color{})) {
    box.size = box.size * shrink;
    fillRounded(box, tint, opacity);
  }
}

void CanvasRenderer::drawSlider(const Slider& slider, const Box& box, float opacity) {
  if (!slider.background.empty()) drawSprite(slider.background.path, box, Color{}, opacity);
  // A maximum of zero or less counts as empty, which also avoids the division; values outside the
  // range are clamped.
  float fraction = slider.maximum > 0 ? std::clamp(slider.value / slider.maximum, 0.0f, 1.0f) : 0.0f;
  if (!(fraction > 0)) return;
  if (!slider.fill.empty()) {
    drawSprite(slider.fill.path, box, slider.fillColor, opacity, 1, fraction);
  } else {
    Box filled = box;
    filled.size.x *= fraction;
    // Moves the centre so that the left edge stays put while the bar shortens, along the slider's
    // own axis if it is turned. At width 200 and fraction 0.75 the bar is 150 wide and shifts by
    // -25, so its left edge is still 100 from the old centre.
    filled.centre = box.centre + turn({(fraction - 1) * box.size.x * 0.5f, 0}, box.angle);
    fillRounded(filled, slider.fillColor, opacity);
  }
}

void CanvasRenderer::drawText(const Text& text, const Box& box, float scale, float opacity) {
  if (text.text.empty()) return;
  int points = static_cast<int>(std::lround(text.fontSize * scale));
  if (points < 1) return;
  // Rounded up so that a fraction of a pixel does not force an extra line break; 0 is passed when
  // the box has no usable width.
  int wrap = box.size.x >= 1 ? static_cast<int>(std::ceil(box.size.x)) : 0;
  const Color& c = text.color;
  tidy_text(text.text.c_str(), text.bold, points, c.r, c.g, c.b, c.a * opacity, box.centre.x, box.centre.y, box.angle,
            wrap);
}

void CanvasRenderer::drawParticles(const ParticleEffect& effect, float scale, bool world, float opacity) {
  if (effect.sprite.empty() || effect.particles().empty() || !(effect.lifetime > 0)) return;
  for (const auto& p : effect.particles()) {
    // Age runs from 0 to 1 over the lifetime and drives both size and fading. With a lifetime of
    // 2, a particle aged 0.5 is a quarter through: sizes 10 to 30 give 15, at 0.75 of the opacity.
    float age = std::clamp(p.age / effect.lifetime, 0.0f, 1.0f);
    float size = effect.startSize + (effect.endSize - effect.startSize) * age;
    Box box{toTarget(p.position, world), Vec2{size, size} * scale, 0};
    drawSprite(effect.sprite.path, box, effect.color, opacity * (1 - age));
  }
}

void CanvasRenderer::drawSprite(const std::string& path, const Box& box, Color tint, float opacity, float shrink,
                                float fraction) {
  Vec2 size = box.size * shrink;
  if (size.x < 0.5f || size.y < 0.5f) return;
  tidy_sprite(pictureId(path), box.centre.x, box.centre.y, size.x, size.y, box.angle, tint.r, tint.g, tint.b,
              tint.a * opacity, fraction);
}

void CanvasRenderer::fillRounded(const Box& box, Color color, float opacity) {
  float hw = box.size.x * 0.5f, hh = box.size.y * 0.5f;
  if (!(hw > 0 && hh > 0)) return;
  // The corner radius follows the shorter side up to a cap that scales with the canvas. At scale 1
  // a 200 by 100 box gets 18, while a 400 by 300 box would get 54 and is held to 24.
  float radius = std::min({hw, hh, std::min(hw, hh) * 0.36f, 24 * viewport_.scale});
  tidy_fill(box.centre.x, box.centre.y, box.size.x, box.size.y, box.angle, radius, color.r, color.g, color.b,
            color.a * opacity);
}

Vec2 CanvasRenderer::toTarget(Vec2 canvas, bool world) const {
  // Zooms about the canvas centre before the viewport mapping: at zoom 2 a point 100 right of the
  // centre lands 200 right of it. Sizes get the same factor in drawObject, and the two must stay
  // in step.
  if (world) canvas = kCanvasCentre + (canvas - kCanvasCentre) * worldZoom_;
  return viewport_.toPixels(canvas);
}

int CanvasRenderer::pictureId(const std::string& path) {
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  return pictures_[path] = tidy_picture((game_.assetsDir() / path).c_str());
}

}  // namespace tidy
