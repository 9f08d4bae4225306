// Art rasterised once is read back on the next launch, and only while the
// picture it was made from is unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "sdl/art_cache.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// Members initialise in declaration order, so dir has to stay above svg and cache, whose paths are
// built from it. googletest constructs a new fixture for each test.
struct ArtCacheFixture : ::testing::Test {
  std::filesystem::path dir = test::freshTempDir("art-cache");
  std::filesystem::path svg = dir / "star.svg";
  ArtDiskCache cache{dir / "cache"};
  // One opaque and one fully transparent pixel, so the picture is neither opaque nor of one
  // colour.
  Picture picture{Raster{2, 1, {0xFF102030u, 0x00000000u}}};
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // body runs.
  ArtCacheFixture() { std::ofstream(svg) << "<svg/>"; }

  // Lists in whatever order the file system gives, and throws if the folder does not exist, so
  // call it only after something was stored there.
  std::vector<std::filesystem::path> entries(const std::filesystem::path& in) const {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(in)) found.push_back(e.path());
    return found;
  }
};

TEST_F(ArtCacheFixture, aStoredPictureComesBackPixelForPixelWithItsCoverageUnderItsOwnSizeOnly) {
  const Picture opaque{Raster{1, 2, {0xFF000000u, 0xFFFFFFFFu}}};
  const Picture dimming{Raster{3, 2, std::vector<std::uint32_t>(6, 0x8C000000u)}};
  EXPECT_FALSE(picture.opaque());
  EXPECT_TRUE(opaque.opaque());
  EXPECT_FALSE(picture.oneColour());
  EXPECT_FALSE(opaque.oneColour());
  EXPECT_TRUE(dimming.oneColour());
  cache.store(svg, "2x1/512", picture);
  cache.store(svg, "1x2/128", opaque);
  cache.store(svg, "3x2/384", dimming);
  // All three are stored before the first is read back, so an entry that overwrote another would
  // show here.
  for (const auto& [key, stored] : {std::pair<const char*, const Picture*>{"2x1/512", &picture}, {"1x2/128", &opaque},
                                    {"3x2/384", &dimming}}) {
    auto back = cache.load(svg, key);
    ASSERT_TRUE(back) << key;
    EXPECT_EQ(back->width(), stored->width()) << key;
    EXPECT_EQ(back->height(), stored->height()) << key;
    EXPECT_EQ(back->opaque(), stored->opaque()) << key;
    EXPECT_EQ(back->oneColour(), stored->oneColour()) << key;
    EXPECT_EQ(std::vector(back->pixels().begin(), back->pixels().end()),
              std::vector(stored->pixels().begin(), stored->pixels().end()))
        << key;
  }
  EXPECT_FALSE(cache.load(svg, "4x2/512")) << "another size is another entry";
}

TEST_F(ArtCacheFixture, anEditedPictureOrADamagedEntryIsAMiss) {
  cache.store(svg, "2x1/512", picture);
  // The file grows from 6 bytes to 16, so the edit shows even if both writes share a timestamp.
  std::ofstream(svg) << "<svg width='3'/>";  // another size on disk
  EXPECT_FALSE(cache.load(svg, "2x1/512"));

  for (std::uintmax_t cut : {0, 10, 30}) {
    // Stored anew each round, because the round before left the entry cut.
    cache.store(svg, "2x1/512", picture);
    for (const auto& e : entries(dir / "cache")) std::filesystem::resize_file(e, cut);  // cut short
    EXPECT_FALSE(cache.load(svg, "2x1/512")) << cut;
  }
}

// Entry files are named by a hash of what they hold: an entry found under
// another picture's name is that other picture's art, never this one's.
TEST_F(ArtCacheFixture, anEntryOfAnotherPictureUnderThisOnesNameIsAMiss) {
  const std::filesystem::path other = dir / "moon.svg";
  // Same text and same key as the star, so neither file length nor key tells the two pictures
  // apart.
  std::ofstream(other) << "<svg/>";
  ArtDiskCache mine{dir / "mine"};
  mine.store(svg, "2x1/512", picture);
  mine.store(other, "2x1/512", Picture{Raster{2, 1, {0xFFFFFFFFu, 0xFFFFFFFFu}}});
  ASSERT_EQ(entries(dir / "mine").size(), 2u);
  const auto first = entries(dir / "mine")[0], second = entries(dir / "mine")[1];
  std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
  // Listing order is unspecified, so the test cannot know whose entry was copied over whose. Both
  // files now hold the same entry, and exactly one of the two loads must succeed.
  EXPECT_NE(static_cast<bool>(mine.load(svg, "2x1/512")), static_cast<bool>(mine.load(other, "2x1/512")))
      << "only the picture the entry was made from reads it";
}

// The first format was a bare {"TUAR", width, height} before the pixels.
TEST_F(ArtCacheFixture, anEntryOfTheFirstFormatIsAMiss) {
  // Storing normally first yields the entry's file name, which the old-format bytes then take
  // over.
  cache.store(svg, "2x1/512", picture);
  const auto entry = entries(dir / "cache").at(0);
  {
    // The inner block closes the stream, so the bytes are on disk before the load.
    std::ofstream old(entry, std::ios::binary | std::ios::trunc);
    const std::uint32_t header[3] = {0x52415554, 2, 1};
    old.write(reinterpret_cast<const char*>(header), sizeof header);
    old.write(reinterpret_cast<const char*>(picture.pixels().data()),
              static_cast<std::streamsize>(picture.pixels().size_bytes()));
  }
  EXPECT_FALSE(cache.load(svg, "2x1/512"));
}

TEST_F(ArtCacheFixture, withoutAFolderNothingIsKept) {
  ArtDiskCache none{{}};
  none.store(svg, "2x1/512", picture);
  EXPECT_FALSE(none.load(svg, "2x1/512"));
}

}  // namespace
}  // namespace tidy
