#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/components.h"
#include "platform/game.h"
#include "platform/viewport.h"

namespace tidy {

// Draws the scene graph into the page's canvas with the browser's 2D context:
// roots in order, each object before its children, inactive subtrees
// skipped, every object a rectangle centred on its position, turned by its
// rotation. The art is the SVG files themselves, drawn by the browser.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(Game& game) : game_(game) {}

  // One picture for a canvas of `pixels` (as the game sees it), the game's
  // canvas fitted between bars; `turned`: the page's canvas is that turned
  // a quarter clockwise.
  void draw(const Viewport& viewport, Vec2 pixels, bool turned);

 private:
  struct Box {
    Vec2 centre, size;
    float angle;
  };
  void drawObject(const SceneObject& o, float parentOpacity, bool world);
  void drawImage(const Image& image, Box box, float opacity);
  void drawSlider(const Slider& slider, const Box& box, float opacity);
  void drawText(const Text& text, const Box& box, float scale, float opacity);
  void drawParticles(const ParticleEffect& effect, float scale, bool world, float opacity);
  void drawSprite(const std::string& path, const Box& box, Color tint, float opacity, float shrink = 1,
                  float fraction = 1);
  void fillRounded(const Box& box, Color color, float opacity);
  Vec2 toTarget(Vec2 canvas, bool world) const;
  // The page's handle for a picture, made on first use.
  int pictureId(const std::string& path);

  Game& game_;
  Viewport viewport_;
  float worldZoom_ = 1;
  std::unordered_map<const Image*, const Button*> buttons_;  // which button shows each image
  std::unordered_map<std::string, int> pictures_;
};

}  // namespace tidy
