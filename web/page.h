#pragma once
#include <memory>
#include <vector>

#include "platform/frame_timer.h"
#include "platform/game.h"
#include "platform/viewport.h"
#include "web/canvas_renderer.h"
#include "web/web_audio.h"

namespace tidy {

// The game in the page's canvas, the browser's counterpart of the window: the
// reference canvas fitted by aspect between bars at the device's pixel size,
// turned a quarter clockwise on a portrait screen (as a game held sideways:
// a phone locked upright shows it filling the screen, one free to turn goes
// to landscape when the child turns it), one pointer for mouse, pen and touch (the first finger down; others are
// ignored), Escape and the back gesture as the back key. While the page is
// hidden game time stands still, sound pauses and preferences are saved.
// Preferences live in the browser's storage, written whole on every save.
class Page {
 public:
  // Takes the page's events and gives the game its sound.
  explicit Page(Game& game);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // An animation frame at `milliseconds` of the page's clock: the real time
  // since the last one (none on the first, or after a hidden spell or a
  // restartClock()).
  Ticks elapsed(double milliseconds);
  // One game frame of `ticks` with the input since the last one, and the
  // size the page has now. The run loop calls it once or more per animation
  // frame, never while the page is hidden.
  void step(Ticks ticks);
  // The picture of the game as it stands.
  void draw();
  // The time until the next animation frame is not game time.
  void restartClock() { timing_ = false; }
  bool inBackground() const { return background_; }

  // From the page's event handlers (web/glue.js and the HTML5 callbacks).
  void pointer(InputEvent::Kind kind, Vec2 cssPixel);
  void back() { events_.push_back({InputEvent::Kind::Back, {}}); }
  void setBackground(bool background);

 private:
  void refreshSize();
  // The game's view of the canvas: landscape, in device pixels.
  Vec2 gamePixels() const { return turned_ ? Vec2{pixels_.y, pixels_.x} : pixels_; }

  Game& game_;
  CanvasRenderer renderer_;
  WebAudio audio_;
  FrameTimer timer_{1000000};  // microseconds
  bool timing_ = false;
  bool background_ = false;
  bool pointerDown_ = false;
  Vec2 lastPointer_;
  Vec2 pixels_;  // the canvas, in device pixels; none until first sized
  bool turned_ = false;  // a portrait canvas: the game is drawn turned
  double pixelRatio_ = 1;
  std::vector<InputEvent> events_;
};

}  // namespace tidy
