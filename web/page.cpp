/*
 * Connects the browser to the game: callbacks queue input, and each step hands the queue to one
 * game frame. The callbacks are plain functions, so they reach the page through a single
 * file-level pointer that is set in the constructor and cleared in the destructor. Canvas size and
 * orientation are read again before each frame, and drawing and pointer mapping both use them.
 */
#include "web/page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

EM_JS(void, tidy_listen, (), { Module.tidy.listen(); });
EM_JS(void, tidy_preload_art, (const char* folder), { Module.tidy.preloadArt(UTF8ToString(folder)); });
EM_JS(void, tidy_store_prefs, (const char* data, int size), { Module.tidy.storePrefs(UTF8ToString(data, size)); });

namespace tidy {

namespace {
constexpr const char* kCanvas = "#canvas";

// The page that takes the events; there is only ever one.
Page* current = nullptr;

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
  // Holding the key down counts as one press. Returning true tells Emscripten to suppress the
  // browser's default action for it.
  if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
  if (current) current->back();
  return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (current) current->setBackground(e->hidden);
  return EM_FALSE;
}
}  // namespace

Page::Page(Game& game) : game_(game), renderer_(game), audio_(game.assetsDir()) {
  current = this;
  game_.setAudio(&audio_);
  game_.prefs().setSaved([](const std::string& data) { tidy_store_prefs(data.data(), static_cast<int>(data.size())); });
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  tidy_listen();
  tidy_preload_art((game.assetsDir() / "art").c_str());
  refreshSize();
}

Page::~Page() {
  // The game is only referenced and may live on, so it must not keep a callback or an audio
  // pointer into this page.
  game_.prefs().setSaved({});
  game_.setAudio(nullptr);
  current = nullptr;
}

Ticks Page::elapsed(double milliseconds) {
  auto now = static_cast<std::uint64_t>(milliseconds * 1000);
  // Resetting to the present moment before asking for the difference keeps a first frame, or one
  // after a pause, from including the time before it.
  if (!timing_) {
    timer_.reset(now);
    timing_ = true;
  }
  return timer_.next(now);
}

void Page::step(Ticks ticks) {
  refreshSize();
  std::vector<InputEvent> events;
  // Emptying the queue first means that, when several steps run in one animation frame, only the
  // first sees these events.
  events.swap(events_);
  game_.frame(ticks, events);
}

void Page::draw() { renderer_.draw(Viewport::fit(gamePixels()), gamePixels(), turned_); }

void Page::pointer(InputEvent::Kind kind, Vec2 cssPixel) {
  // CSS pixels become device pixels before any turning. On a turned canvas 1170 wide at ratio 3, a
  // touch at the top right, (390, 0), becomes (1170, 0) and then (0, 0), the game's top left.
  Vec2 pixel = cssPixel * static_cast<float>(pixelRatio_);
  // Turned a quarter clockwise: the game's top edge runs down the right side.
  if (turned_) pixel = {pixel.y, pixels_.x - pixel.x};
  lastPointer_ = Viewport::fit(gamePixels()).toCanvas(pixel);
  if (kind == InputEvent::Kind::PointerDown) pointerDown_ = true;
  if (kind == InputEvent::Kind::PointerUp) pointerDown_ = false;
  events_.push_back({kind, lastPointer_});
}

void Page::setBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  audio_.setBackground(background);
  if (background) {
    game_.prefs().flush();
    return;
  }
  // The time away is not game time, and a finger held when the page went
  // away will never be lifted.
  timing_ = false;
  // The release is queued at the last known position and reaches the game with the next step.
  if (pointerDown_) {
    events_.push_back({InputEvent::Kind::PointerUp, lastPointer_});
    pointerDown_ = false;
  }
}

void Page::refreshSize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  pixelRatio_ = emscripten_get_device_pixel_ratio();
  int pw = static_cast<int>(std::lround(w * pixelRatio_)), ph = static_cast<int>(std::lround(h * pixelRatio_));
  // A canvas without a layout size keeps the previous dimensions.
  if (pw <= 0 || ph <= 0) return;
  // Resizing a canvas element clears it, so this is done only on a real change. A 390 by 844 page
  // at ratio 3 gives 1170 by 2532, which is turned; a square one is not.
  if (pw != static_cast<int>(pixels_.x) || ph != static_cast<int>(pixels_.y)) {
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    pixels_ = {static_cast<float>(pw), static_cast<float>(ph)};
    turned_ = ph > pw;
  }
  game_.setScreenSize(gamePixels());
}

}  // namespace tidy

// Pointer events and the back gesture, from web/glue.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void tidy_pointer(int kind, float x, float y) {
  using Kind = tidy::InputEvent::Kind;
  // The array order is the numbering the JavaScript caller must use: 0 down, 1 move, 2 up. Other
  // numbers are ignored.
  static constexpr Kind kinds[] = {Kind::PointerDown, Kind::PointerMove, Kind::PointerUp};
  if (tidy::current && kind >= 0 && kind < 3) tidy::current->pointer(kinds[kind], {x, y});
}
EMSCRIPTEN_KEEPALIVE void tidy_back() {
  if (tidy::current) tidy::current->back();
}
}
