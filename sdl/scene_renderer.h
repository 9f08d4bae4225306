#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/components.h"
#include "platform/game.h"
#include "sdl/sprites.h"
#include "sdl/texts.h"
#include "platform/viewport.h"

namespace tidy {

// Draws the scene graph: roots in order, each object before its children, so
// later objects lie on top; inactive subtrees are skipped. Every object is a
// rectangle centred on its position, its size times its world scale, turned
// by its rotation (degrees, clockwise on screen).
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, Game& game);

  // One picture of the scene for a target of `pixels`, with bars around the
  // canvas.
  void draw(const Viewport& viewport, Vec2 pixels);
  // Where the last frame drew a point of the canvas layer, in target pixels.
  Vec2 drawnAt(Vec2 canvas) const { return toTarget(canvas, false); }
  // Waits for art still being made at new sizes, so the next draw shows
  // every picture at its own size (a screenshot).
  void finishArt() { sprites_.finish(frame_); }
  // What was drawn into textures is gone (a device reset): the back is
  // made again from the art, which SDL keeps.
  void targetsLost() {
    back_.reset();
    backDraws_ = 0;
  }
  // How many of the last frame's draws came from the back, in one copy.
  size_t drawsInBack() const { return backDraws_; }

 private:
  // An object's rectangle on the target.
  struct Box {
    Vec2 centre, size;
    float angle;
  };
  // Every shown picture of a newly loaded scene, made before its first
  // frame (in parallel), with a loading picture while that takes longer
  // than a frame; the hidden ones are then made while the game goes on.
  void prepareScene();
  void wanted(const SceneObject& o, bool world, std::vector<SpriteCache::Request>& shown,
              std::vector<SpriteCache::Request>& hidden) const;
  void drawLoading(float fraction);
  void drawObject(const SceneObject& o, float parentOpacity, bool world);
  void drawImage(const Image& image, Box box, float opacity);
  void drawSlider(const Slider& slider, const Box& box, float opacity);
  void drawText(const Text& text, const Box& box, float scale, float opacity);
  void drawParticles(const ParticleEffect& effect, float scale, bool world, float opacity);
  // The picture rasterised for `box`, drawn `shrink` times as large; a
  // fraction below 1 shows only its left part (a slider's fill).
  void drawSprite(const std::string& path, const Box& box, Color tint, float opacity, float shrink = 1,
                  float fraction = 1);
  void fillRounded(const Box& box, Color color, float opacity);
  void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, float angle, SDL_ScaleMode scale);

  // What a frame draws on the canvas, in order, recorded as the scene is
  // walked and drawn after it. The longest run from the bottom that the
  // frame before drew too is kept drawn in a texture, the back, and copied
  // in one draw: a room's walls, floor and furniture stand still while a
  // hand scrubs over them.
  struct Draw {
    std::uintptr_t serial;  // the texture's (makeTexture), never reused; 0 for a shape
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect target;
    float angle;
    SDL_Color mod;
    SDL_BlendMode blend;
    SDL_ScaleMode scale;
    int firstVertex, vertices;  // a shape's triangle fan in Frame::vertices
  };
  struct Frame {
    std::vector<Draw> draws;
    std::vector<SDL_Vertex> vertices;
    SDL_Rect canvas{};
    int width = 0, height = 0;
    bool bars = false;
  };
  // Draws of `drawing_` the frame before drew the same, from the bottom.
  size_t unchangedDraws() const;
  void fillBase(const Frame& f);
  void play(const Frame& f, size_t from, size_t to);
  // The back made anew with the first `draws` draws of this frame.
  void makeBack(size_t draws);
  // One more kind of draw run once, under the frame (see kDrawKinds).
  void warmUpOneKind();
  Vec2 toTarget(Vec2 canvas, bool world) const;

  SDL_Renderer* renderer_;
  Game& game_;
  SpriteCache sprites_;
  TextCache texts_;
  std::uint64_t frame_ = 0;
  std::uint64_t preparedScene_ = ~std::uint64_t{0};  // the scene load whose art was made
  Viewport viewport_;
  float worldZoom_ = 1;
  std::vector<std::pair<const Image*, const Button*>> buttons_;  // which button shows each image, by image

  size_t warmedUp_ = 0;       // kinds of draw run so far
  SdlPtr<SDL_Texture> warmUpArt_;
  Frame drawing_, drawnBefore_;
  SdlPtr<SDL_Texture> back_;
  size_t backDraws_ = 0;      // the back holds this many of the frame's first draws; 0: no back
  size_t steadyBefore_ = 0;   // unchanged draws on the frame before
  bool backFailed_ = false;   // the renderer cannot draw into a texture
  // A shape's triangles, kept so a frame allocates none.
  std::vector<int> indices_;
};

}  // namespace tidy
