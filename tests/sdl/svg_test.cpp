#include <gtest/gtest.h>

#include <fstream>

#include "sdl/svg.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

TEST(Unpremultiply, givesStraightColoursBackAndLeavesClearPixelsClear) {
  struct Case {
    std::uint32_t premultiplied, straight;
  };
  for (Case c : {Case{0x80800000, 0x80FF0000},    // half-transparent red: full red at alpha 128
                 Case{0x00000000, 0x00000000},    // fully transparent stays 0
                 Case{0xFF123456, 0xFF123456},    // opaque is untouched
                 Case{0x40102030, 0x404080BF}}) {  // a quarter: channels × 255 / 64, rounded
    std::uint32_t p = c.premultiplied;
    unpremultiply({&p, 1});
    EXPECT_EQ(p, c.straight) << std::hex << c.premultiplied;
  }
}

TEST(RasteriseSvg, drawsStraightAlphaPixelsInArgbOrderAndRefusesBrokenFiles) {
  auto dir = test::freshTempDir("svg");
  std::ofstream(dir / "half_red.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
         R"(<rect width="4" height="4" fill="#ff0000" fill-opacity="0.5"/></svg>)";
  std::ofstream(dir / "broken.svg") << "<svg xmlns=";
  std::string error;
  auto r = rasteriseSvg(dir / "half_red.svg", 8, 8, error);
  ASSERT_TRUE(r) << error;
  ASSERT_EQ(r->pixels.size(), 64u);
  std::uint32_t p = r->pixels[27];
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);
  EXPECT_EQ(p & 0xFFFF, 0u);

  for (const char* bad : {"broken.svg", "missing.svg"}) {
    error.clear();
    EXPECT_FALSE(rasteriseSvg(dir / bad, 8, 8, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tidy
