// The generated scenes are checked output: whatever the scene generator
// writes must be in assets/ byte for byte, so a file edited by hand (or a
// generator change without its output) fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_game.h"

namespace tidy {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedScenes, theCheckedInFilesAreWhatTheSceneGeneratorWrites) {
  const fs::path assets = fs::absolute(test::assetsDir());
  const fs::path out = test::freshTempDir("scenes");
  const std::string command = "python3 " + (assets.parent_path() / "devtools/scenes/make_level.py").string() +
                              " --out " + out.string() + " --tidyup " + TIDYUP_BINARY;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), out);
    const fs::path committed = assets / relative;
    EXPECT_TRUE(fs::exists(committed) && contents(committed) == contents(entry.path()))
        << "assets/" << relative.string()
        << " is not what devtools/scenes/make_level.py writes: change the generator and run it, not the file";
  }
  EXPECT_GT(files, 0) << "the generator wrote nothing";
  fs::remove_all(out);
}

}  // namespace
}  // namespace tidy
