#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game.h"
#include "platform/frame_timer.h"
#include "sdl/scene_renderer.h"
#include "sdl/sdl_handles.h"
#include "platform/viewport.h"

namespace tidy {

class MixerAudio;

// The game in a resizable window: the reference canvas scaled to fit between
// bars, mouse and touch as one pointer, Escape and the Android back key as
// the back key. In the background (minimised, or an app sent away) game time
// stands still, sound pauses and preferences are written out.
class Window {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // Null, with the reason in `error`, when SDL cannot open a window. A
  // size of 0 × 0 opens it at the default size.
  static std::unique_ptr<Window> open(Game& game, bool fullscreen, std::string& error, int width = 0, int height = 0);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Sound to pause while in the background; may be null.
  void setAudio(MixerAudio* audio) { audio_ = audio; }

  // One frame: SDL's events, the game's frame with the real time since the
  // last one, then the picture. False once the window has been closed.
  bool frame();
  // Draws the scene without presenting it.
  void draw();
  // Draws the current frame again and writes it as a PNG.
  bool saveScreenshot(const std::filesystem::path& file, std::string& error);
  // The last call before the process ends without closing the window: art
  // still being made for the disk cache is finished or dropped, so no entry
  // is left half written. Nothing is drawn after it.
  void finishArtWork() { scene_.reset(); }

  // Input from the program rather than a device (a player bot's finger), at
  // a point of the canvas: it is put where the last frame drew that point and
  // enters as a touch does, through SDL's queue and this window's mapping
  // back to the canvas, so it lands only where the picture and the input
  // agree.
  void touch(const InputEvent& e);

  bool closed() const { return closed_; }
  bool inBackground() const { return background_; }
  Vec2 pixelSize() const { return pixels_; }
  Viewport viewport() const { return Viewport::fit(pixels_); }

 private:
  explicit Window(Game& game);
  void collectInput(std::vector<InputEvent>& out);
  void handle(const SDL_Event& e, std::vector<InputEvent>& out);
  void pointer(InputEvent::Kind kind, Vec2 pixel, std::vector<InputEvent>& out);
  void setBackground(bool background, std::vector<InputEvent>& out);
  void refreshSize();
  void pace();

  Game& game_;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  MixerAudio* audio_ = nullptr;
  FrameTimer timer_;
  bool timing_ = false;
  bool vsync_ = false;
  std::uint64_t frameStart_ = 0;
  Vec2 pixels_{kDefaultWidth, kDefaultHeight};  // the drawing target
  Vec2 points_{kDefaultWidth, kDefaultHeight};  // the window, in the units mouse events use
  bool closed_ = false;
  bool background_ = false;
  bool pointerDown_ = false;
  Vec2 lastPointer_;
  std::optional<SDL_FingerID> finger_;  // the finger that is the pointer; others are ignored
};

}  // namespace tidy
