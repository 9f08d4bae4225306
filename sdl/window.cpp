#include "sdl/window.h"

#include <algorithm>

#include "sdl/mixer_audio.h"
#include "sdl/screenshot.h"

namespace tidy {

namespace {
// Without vsync (or where vsync does not hold the loop, as under Xvfb), frames
// are spaced at least this far apart so the loop does not spin a core.
constexpr double kShortestFrame = 1.0 / 120;
constexpr double kShortestFrameWithoutVsync = 1.0 / 60;
constexpr Uint32 kBackgroundWaitMs = 100;
}  // namespace

std::unique_ptr<Window> Window::open(Game& game, bool fullscreen, std::string& error, int width, int height) {
  // A touch arrives once, as a finger; SDL's copy of it as a mouse is not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing off screen, and the game
  // would play to nobody. A driver asked for by name is the caller's choice.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((!asked || !*asked) && driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = std::string("there is no display (no X11 or Wayland display found; SDL could only draw off screen)");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window(game));
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (width <= 0 || height <= 0) {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  w->window_.reset(SDL_CreateWindow("TidyUp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_.get(), std::min(width, kDefaultWidth / 4), std::min(height, kDefaultHeight / 4));
  w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!w->renderer_) w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) w->vsync_ = info.flags & SDL_RENDERER_PRESENTVSYNC;
  w->scene_ = std::make_unique<SceneRenderer>(w->renderer_.get(), game);
  w->refreshSize();
  return w;
}

Window::Window(Game& game) : game_(game), timer_(SDL_GetPerformanceFrequency()) {}

Window::~Window() {
  scene_.reset();  // textures before their renderer
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::frame() {
  std::vector<InputEvent> events;
  collectInput(events);
  if (closed_) return false;
  if (background_) {
    SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    return true;
  }
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (!timing_) {
    timer_.reset(now);
    timing_ = true;
  }
  frameStart_ = now;
  game_.frame(timer_.next(now), events);
  draw();
  SDL_RenderPresent(renderer_.get());
  pace();
  return true;
}

void Window::draw() { scene_->draw(viewport(), pixels_); }

bool Window::saveScreenshot(const std::filesystem::path& file, std::string& error) {
  scene_->finishArt();
  draw();
  return saveRendererPng(renderer_.get(), pixels_, file, error);
}

// ---- Input -----------------------------------------------------------------

void Window::touch(const InputEvent& e) {
  SDL_Event event{};
  if (e.kind == InputEvent::Kind::Back) {
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
    return;
  }
  constexpr SDL_TouchID kProgramTouch = 0x7417;  // a touch device of its own, apart from real ones
  const Vec2 pixel = scene_->drawnAt(e.position);
  event.type = e.kind == InputEvent::Kind::PointerDown ? SDL_FINGERDOWN
               : e.kind == InputEvent::Kind::PointerUp ? SDL_FINGERUP
                                                       : SDL_FINGERMOTION;
  event.tfinger.touchId = kProgramTouch;
  event.tfinger.fingerId = 1;
  event.tfinger.x = pixel.x / pixels_.x;
  event.tfinger.y = pixel.y / pixels_.y;
  event.tfinger.pressure = 1;
  SDL_PushEvent(&event);
}

void Window::collectInput(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, out);
}

void Window::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      closed_ = true;
      game_.prefs().flush();
      break;
    // What was drawn into textures is gone; the art itself SDL keeps.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      scene_->targetsLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setBackground(true, out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(false, out);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: refreshSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setBackground(true, out); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setBackground(false, out); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        out.push_back({Kind::Back, {}});
      break;
    // Mouse events that SDL made from a touch are dropped: the finger events
    // below carry the same touch.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_)
        pointer(Kind::PointerDown, {e.button.x * pixels_.x / points_.x, e.button.y * pixels_.y / points_.y}, out);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_)
        pointer(Kind::PointerMove, {e.motion.x * pixels_.x / points_.x, e.motion.y * pixels_.y / points_.y}, out);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_)
        pointer(Kind::PointerUp, {e.button.x * pixels_.x / points_.x, e.button.y * pixels_.y / points_.y}, out);
      break;
    // Finger positions are fractions of the window.
    case SDL_FINGERDOWN:
      if (!finger_ && !pointerDown_) {
        finger_ = e.tfinger.fingerId;
        pointer(Kind::PointerDown, {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y}, out);
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ == e.tfinger.fingerId)
        pointer(Kind::PointerMove, {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y}, out);
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        pointer(Kind::PointerUp, {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y}, out);
        finger_.reset();
      }
      break;
    default: break;
  }
}

void Window::pointer(InputEvent::Kind kind, Vec2 pixel, std::vector<InputEvent>& out) {
  lastPointer_ = viewport().toCanvas(pixel);
  if (kind == InputEvent::Kind::PointerDown) pointerDown_ = true;
  if (kind == InputEvent::Kind::PointerUp) pointerDown_ = false;
  out.push_back({kind, lastPointer_});
}

void Window::setBackground(bool background, std::vector<InputEvent>& out) {
  if (background == background_) return;
  background_ = background;
  if (audio_) audio_->setBackground(background);
  if (background) {
    game_.prefs().flush();
    return;
  }
  // The time away is not game time; the game's own time scale is untouched.
  timing_ = false;
  // A finger held when the app left will never be lifted: let it go.
  if (pointerDown_) {
    out.push_back({InputEvent::Kind::PointerUp, lastPointer_});
    pointerDown_ = false;
    finger_.reset();
  }
}

void Window::refreshSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  if (w > 0 && h > 0) pixels_ = {static_cast<float>(w), static_cast<float>(h)};
  SDL_GetWindowSize(window_.get(), &w, &h);
  if (w > 0 && h > 0) points_ = {static_cast<float>(w), static_cast<float>(h)};
  game_.setScreenSize(pixels_);
}

void Window::pace() {
  double shortest = vsync_ ? kShortestFrame : kShortestFrameWithoutVsync;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  if (shortest - spent > 0.001) SDL_Delay(static_cast<Uint32>((shortest - spent) * 1000));
}

}  // namespace tidy
