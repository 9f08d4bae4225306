/*
 * Runs a real window over a small game and checks its input, drawing and command line. The fixture
 * loads a scene whose button calls Hit on a counter. Tests push SDL events or call touch, run a
 * frame so the window takes them in, then read the running count. The RunWindow tests start the
 * built program as a child process and judge it by its exit status, its stderr and the size in its
 * screenshot. The driver variables must be set before a window opens or a child starts, since SDL
 * reads them as it starts up and children inherit them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/components.h"
#include "sdl/window.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// Counts the presses of the button it is bound to.
class PressCounter : public Behaviour {
 public:
  int presses = 0;
  static void describe(ClassBuilder<PressCounter>& c) { c.op("Hit", &PressCounter::hit); }
  void hit() { ++presses; }
};

// The points tapped below rest on this box: 200 × 100 centred on 640, 360, it covers x 540 to 740
// and y 310 to 410.
constexpr const char* kButtonScene = R"({"objects": [
  {"name": "Counter", "components": [{"type": "PressCounter"}]},
  {"name": "Button", "pos": [640, 360], "size": [200, 100], "components": [
    {"type": "Image", "sprite": "art/btn_play.svg"},
    {"type": "Button", "onPress": [{"target": "/Counter", "call": "Hit"}]}]}
]})";

// A real window on SDL's dummy drivers: no display and no sound card needed.
struct WindowFixture : testing::Test {
  // PressCounter must be registered before load, as the scene text names it as a component type.
  WindowFixture() : t(60, [](Registry& r) { r.add<PressCounter>("PressCounter"); }) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    t.load(kButtonScene);
    std::string error;
    window = Window::open(t.game(), false, error);
    // An ASSERT cannot return out of a constructor, so a failed open is only recorded here and the
    // tests check window before using it.
    if (!window) ADD_FAILURE() << error;
  }
  int presses() { return t.get<PressCounter>("/Counter").presses; }
  // SDL_PushEvent gives 0 for an event a filter dropped and a negative number on failure, so only
  // 1 means it was queued.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // SDL gives finger positions as fractions of the window, mouse positions in window units: 0.5,
  // 0.5 is 640, 360 here, and 0.1, 0.1 is 128, 72, off the button.
  void finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void mouse(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }

  test::TestGame t;
  std::unique_ptr<Window> window;
};

TEST_F(WindowFixture, aTouchTapAndAMouseClickEachPressTheButtonOnce) {
  ASSERT_TRUE(window);
  EXPECT_EQ(t.game().screenSize(), (Vec2{1280, 720}));
  window->frame();  // first runs

  // A finger, and the mouse copy SDL makes of it (sent first, as SDL does) on
  // platforms that ignore the hint.
  mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP, 0.5f, 0.5f);
  // The count is read after two frames, so a second press that came a frame late would show too.
  window->frame();
  window->frame();
  EXPECT_EQ(presses(), 1);

  mouse(SDL_MOUSEBUTTONDOWN, 700, 380, 0);
  mouse(SDL_MOUSEBUTTONUP, 700, 380, 0);
  window->frame();
  EXPECT_EQ(presses(), 2);

  // Off the button: nothing.
  finger(SDL_FINGERDOWN, 0.1f, 0.1f);
  finger(SDL_FINGERUP, 0.1f, 0.1f);
  window->frame();
  EXPECT_EQ(presses(), 2);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  push(key);
  window->frame();
  EXPECT_TRUE(t.game().backPressed());
}

// A program's finger (the player bot's) is given canvas points; the window
// puts them where it drew them and reads them back through its own input
// mapping, so at any size and aspect it lands exactly on what is drawn there.
TEST(WindowTouch, aProgramTouchLandsOnWhatIsDrawnThereAtAnySizeAndAspect) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Case {
    int width, height;
  };
  // A wide phone held sideways, one held upright, a tablet, the default.
  for (const Case c : {Case{2400, 1080}, Case{1080, 2400}, Case{1024, 768}, Case{1280, 720}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    test::TestGame t(60, [](Registry& r) { r.add<PressCounter>("PressCounter"); });
    t.load(kButtonScene);
    std::string error;
    std::unique_ptr<Window> window = Window::open(t.game(), false, error, c.width, c.height);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->pixelSize(), (Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    window->frame();
    // Returns the running total, not this tap's own presses: the miss in the middle leaves it at
    // 1, and the last tap brings it to 2.
    auto tapAt = [&](Vec2 canvas) {
      window->touch({InputEvent::Kind::PointerDown, canvas});
      window->frame();
      window->touch({InputEvent::Kind::PointerUp, canvas});
      window->frame();
      return t.get<PressCounter>("/Counter").presses;
    };
    EXPECT_EQ(tapAt({735, 405}), 1) << "just inside the button's lower right corner";
    EXPECT_EQ(tapAt({745, 360}), 1) << "just right of it";
    EXPECT_EQ(tapAt({545, 315}), 2) << "just inside its upper left corner";
  }
}

TEST_F(WindowFixture, aPictureThatCannotBeDrawnIsReportedOnceAndSkipped) {
  ASSERT_TRUE(window);
  // The path is changed after the window has opened, so the failure is met while drawing; three
  // draws ask for it three times.
  t.get<Image>("/Button").sprite.path = "art/no_such_picture.svg";
  for (int i = 0; i < 3; ++i) window->draw();
  int said = 0;
  for (const std::string& w : t.game().diagnostics().warnings())
    said += w.find("art/no_such_picture.svg") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(RunWindow, opensAtTheSizeItIsAskedForAndRefusesASizeThatIsNotWxH) {
  auto dir = test::freshTempDir("window-size");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string base = std::string(TIDYUP_BINARY) + " --max-seconds 0.2 --data-dir " + (dir / "data").string();
  ASSERT_EQ(std::system((base + " --window 2400x1080 --screenshot " + (dir / "shot.png").string()).c_str()), 0);
  std::ifstream png(dir / "shot.png", std::ios::binary);
  // A PNG starts with 8 signature bytes, then a chunk length and type of 4 bytes each, so the
  // width is at byte 16 and the height at 20, high byte first: 0, 0, 9, 96 is 9 × 256 + 96 = 2400.
  unsigned char head[24] = {};
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(head), sizeof head)) << "no screenshot";
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), 2400);
  EXPECT_EQ(be32(20), 1080);
  // 100x100 has the right form and must still be refused. A size wrongly accepted cannot hang the
  // test, since base carries a time limit.
  for (const char* bad : {"2400", "2400x", "x1080", "2400x1080x2", "100x100", "big"})
    EXPECT_NE(std::system((base + " --window " + bad + " 2>/dev/null").c_str()), 0) << bad;
  std::filesystem::remove_all(dir);
}

// The whole program on the dummy video driver with a sound driver that fails.
TEST(RunWindow, withNoSoundDeviceWarnsOnceRunsSilentAndSavesAScreenshot) {
  auto dir = test::freshTempDir("window-run");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  std::string command = std::string(TIDYUP_BINARY) + " --max-seconds 0.3 --screenshot " + (dir / "shot.png").string() +
                        " --data-dir " + (dir / "data").string() + " 2> " + (dir / "stderr.txt").string();
  int status = std::system(command.c_str());
  // Put back before the checks, as a failed ASSERT would leave the test with the failing driver
  // still set for those after it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(status, 0);

  std::ifstream err(dir / "stderr.txt");
  int soundWarnings = 0;
  for (std::string line; std::getline(err, line);) soundWarnings += line.find("no sound device") != std::string::npos;
  EXPECT_EQ(soundWarnings, 1);

  std::ifstream png(dir / "shot.png", std::ios::binary);
  unsigned char head[24] = {};
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(head), sizeof head)) << "no screenshot";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tidy
