// Art rasterised once is read back on the next launch, and only while the
// picture it was made from is unchanged.
#include <gtest/gtest.h>

#include <fstream>

#include "sdl/art_cache.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

struct ArtCacheFixture : ::testing::Test {
  std::filesystem::path dir = test::freshTempDir("art-cache");
  std::filesystem::path svg = dir / "star.svg";
  ArtDiskCache cache{dir / "cache"};
  Raster raster{2, 1, {0xFF102030u, 0x00000000u}};
  ArtCacheFixture() { std::ofstream(svg) << "<svg/>"; }
};

TEST_F(ArtCacheFixture, aStoredPictureComesBackPixelForPixelUnderItsOwnSizeOnly) {
  cache.store(svg, "2x1/512", raster);
  auto back = cache.load(svg, "2x1/512");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 2);
  EXPECT_EQ(back->height, 1);
  EXPECT_EQ(back->pixels, raster.pixels);
  EXPECT_FALSE(cache.load(svg, "4x2/512")) << "another size is another entry";
}

TEST_F(ArtCacheFixture, anEditedPictureOrADamagedEntryIsAMiss) {
  cache.store(svg, "2x1/512", raster);
  std::ofstream(svg) << "<svg width='3'/>";  // another size on disk
  EXPECT_FALSE(cache.load(svg, "2x1/512"));

  cache.store(svg, "2x1/512", raster);
  for (const auto& e : std::filesystem::directory_iterator(dir / "cache"))
    std::filesystem::resize_file(e.path(), 10);  // cut short
  EXPECT_FALSE(cache.load(svg, "2x1/512"));
}

TEST_F(ArtCacheFixture, withoutAFolderNothingIsKept) {
  ArtDiskCache none{{}};
  none.store(svg, "2x1/512", raster);
  EXPECT_FALSE(none.load(svg, "2x1/512"));
}

}  // namespace
}  // namespace tidy
