#pragma once
#include <algorithm>

#include "platform/math.h"

namespace tidy {

// The reference canvas scaled to fit a window, keeping its aspect, centred
// between bars: pixel = canvas × scale + offset.
struct Viewport {
  float scale = 1;
  Vec2 offset;

  static Viewport fit(Vec2 pixels) {
    Viewport v;
    v.scale = std::min(pixels.x / kCanvasWidth, pixels.y / kCanvasHeight);
    if (!(v.scale > 0)) v.scale = 1;  // a window of no size yet
    v.offset = {(pixels.x - kCanvasWidth * v.scale) * 0.5f, (pixels.y - kCanvasHeight * v.scale) * 0.5f};
    return v;
  }
  Vec2 toPixels(Vec2 canvas) const { return canvas * scale + offset; }
  Vec2 toCanvas(Vec2 pixel) const { return (pixel - offset) / scale; }
  Vec2 canvasSize() const { return Vec2{kCanvasWidth, kCanvasHeight} * scale; }
};

}  // namespace tidy
