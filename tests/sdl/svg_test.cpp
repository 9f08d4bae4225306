#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// A clear pixel next to art takes that art's colour (still clear), so a
// scaled texture fades towards the picture's own colour, not black; a clear
// pixel's new colour is never passed on to the next one.
TEST(BleedEdges, clearPixelsBesideArtTakeItsColourAndNoOthersChange) {
  constexpr std::uint32_t R = 0xFFFF0000, G = 0x80008000;
  Raster r{4, 3, {0, 0, 0, 0,
                  0, R, 0, 0,
                  0, 0, 0, G}};
  bleedEdges(r);
  const std::vector<std::uint32_t> expected{0,        0x00FF0000, 0,          0,
                                            0x00FF0000, R,        0x00FF0000, 0x00008000,
                                            0,        0x00FF0000, 0x00008000, G};
  EXPECT_EQ(r.pixels, expected);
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

// The tests above rasterise through librsvg opened on demand; the window
// must not map it at launch, where most launches find their art on disk.
TEST(RasteriseSvg, theWindowOpensLibrsvgOnlyWhenArtIsRasterised) {
  const std::string libraries = test::sharedLibrariesOf(TIDYUP_WINDOW_MODULE);
  ASSERT_THAT(libraries, ::testing::HasSubstr("libSDL2"));
  for (const char* onDemand : {"librsvg", "libcairo", "libpango"})
    EXPECT_THAT(libraries, ::testing::Not(::testing::HasSubstr(onDemand)));
}

// A large picture is drawn in strips of rows on several threads at once.
// Cairo composites a strip's edges by another path than the whole's, which
// may round a channel otherwise; the strips meet without a seam and the
// picture is the one a single pass draws, to a level or two of 255.
TEST(RasteriseSvg, aPictureDrawnInStripsIsThePictureDrawnWhole) {
  struct Case {
    const char* art;
    int width, height;
    double layoutWidth, layoutHeight;
  };
  for (Case c : {Case{"art/level/bathroom_bg.svg", 1280, 736, 1280, 720}, Case{"art/level/kitchen_bg.svg", 976, 560, 970, 545.6},
                 Case{"art/level/bedroom_bg.svg", 640, 368, 640, 360}, Case{"art/level/bathtub.svg", 368, 272, 365, 270}}) {
    const std::filesystem::path file = std::filesystem::path(test::assetsDir()) / c.art;
    std::string error;
    const auto whole = rasteriseSvg(file, c.width, c.height, error, c.layoutWidth, c.layoutHeight);
    ASSERT_TRUE(whole) << c.art << ": " << error;
    for (int bands : {2, 7}) {
      const auto strips = rasteriseSvg(file, c.width, c.height, error, c.layoutWidth, c.layoutHeight, bands);
      ASSERT_TRUE(strips) << c.art << ": " << error;
      ASSERT_EQ(strips->pixels.size(), whole->pixels.size());
      int worst = 0;
      for (size_t i = 0; i < whole->pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((whole->pixels[i] >> shift) & 0xFF) -
                                           static_cast<int>((strips->pixels[i] >> shift) & 0xFF)));
      EXPECT_LE(worst, 2) << c.art << " in " << bands << " strips";
    }
  }
  std::string error;
  EXPECT_FALSE(rasteriseSvg(std::filesystem::path(test::assetsDir()) / "art/no_such_picture.svg", 64, 64, error, 0, 0, 4));
  EXPECT_FALSE(error.empty()) << "a strip's failure is the picture's";
}

}  // namespace
}  // namespace tidy
