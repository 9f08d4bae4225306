// A launch skips the install check only for an install that passed as it is
// now: any file changed, added or removed, and it checks again.
#include "app/checked_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/session.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next line takes a mark or reads it back.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

std::string read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CheckedInstall, anyFileChangedAddedOrRemovedMakesAnotherMark) {
  struct Case {
    const char* change;
    std::function<void(const fs::path&)> apply;
  };
  const Case cases[] = {
      {"a file edited", [](const fs::path& d) { write(d / "scenes/Home.json", "{\"objects\": []}"); }},
      {"a file touched", [](const fs::path& d) {
         // Moves only the modification time, by one second, and leaves the bytes alone: a mark
         // made from names, sizes or contents would stay the same and fail this case.
         fs::last_write_time(d / "art/a.svg", fs::last_write_time(d / "art/a.svg") + std::chrono::seconds(1));
       }},
      {"a file added", [](const fs::path& d) { write(d / "art/b.svg", "<svg/>"); }},
      {"a file removed", [](const fs::path& d) { fs::remove(d / "art/a.svg"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const fs::path assets = test::freshTempDir("checked-mark") / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "art");
    write(assets / "scenes/Home.json", "{}");
    write(assets / "art/a.svg", "<svg></svg>");
    const std::string before = CheckedInstall::markOf(assets);
    // A missing folder also gives "", so without this the comparison below could pass on two empty
    // marks.
    ASSERT_NE(before, "");
    EXPECT_EQ(CheckedInstall::markOf(assets), before) << "the same install, the same mark";
    c.apply(assets);
    EXPECT_NE(CheckedInstall::markOf(assets), before);
  }
  EXPECT_EQ(CheckedInstall::markOf(test::freshTempDir("checked-none") / "missing"), "") << "nothing to look at";
}

TEST(CheckedInstall, aStampIsTakenOnlyWhenItIsThisInstallsWholeMark) {
  const fs::path root = test::freshTempDir("checked-stamp");
  fs::create_directories(root / "assets");
  write(root / "assets/Home.json", "{}");
  // The cache folder does not exist yet; keepPassed has to create it.
  const CheckedInstall install(root / "assets", root / "cache");
  EXPECT_FALSE(install.passedBefore()) << "never checked";
  install.keepPassed();
  EXPECT_TRUE(install.passedBefore());

  // Counts the folder's entries. It has to stop the test on failure, since the next line
  // dereferences the first entry.
  ASSERT_EQ(std::distance(fs::directory_iterator(root / "cache"), {}), 1) << "one stamp, no temporary left";
  const fs::path stamp = fs::directory_iterator(root / "cache")->path();
  // The argument is read in full before write truncates the file, so the stamp keeps its first 20
  // characters rather than none.
  write(stamp, read(stamp).substr(0, 20));
  EXPECT_FALSE(install.passedBefore()) << "a cut stamp";

  // No stamp can be created below a regular file, so keepPassed must give up without throwing and
  // leave the install unchecked.
  const CheckedInstall unkept(root / "assets", root / "assets/Home.json");  // its folder is a file
  unkept.keepPassed();
  EXPECT_FALSE(unkept.passedBefore());
  EXPECT_FALSE(CheckedInstall(root / "assets", "").passedBefore()) << "no cache folder";
}

// The session: passed, then damaged, then mended, with the stamp in between.
TEST(CheckedInstall, aLaunchAfterAPassedOneStillRefusesTheInstallOnceAFileIsDamaged) {
  const fs::path root = test::freshTempDir("checked-session");
  const fs::path assets = root / "assets";
  fs::copy(test::assetsDir(), assets, fs::copy_options::recursive);
  const char* before = std::getenv("XDG_CACHE_HOME");
  // Copied now because setenv may invalidate the pointer from getenv; afterwards `before` only
  // tells set from unset.
  const std::string kept = before ? before : "";
  setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  // Each launch builds a new Session, so whatever one launch knows of an earlier one comes from
  // disk.
  auto launch = [&] {
    Options o;
    o.headless = true;
    o.assetsDir = assets.string();
    o.dataDir = (root / "data").string();
    Session session(o);
    testing::internal::CaptureStderr();
    const bool started = session.start();
    return std::make_pair(started, testing::internal::GetCapturedStderr());
  };
  EXPECT_TRUE(launch().first);
  // Shows that the first launch left a stamp; otherwise the refusal below would say nothing about
  // stale stamps.
  EXPECT_TRUE(CheckedInstall(assets, root / "cache/tidyup").passedBefore());

  const std::string home = read(assets / "scenes/Home.json");
  const size_t call = home.find("\"call\": \"Play\"");
  ASSERT_NE(call, std::string::npos);
  // 14 is the length of "call": "Play" with its quotes. The edit is made on a copy, as `home` is
  // needed whole to mend the file.
  write(assets / "scenes/Home.json", std::string(home).replace(call, 14, "\"call\": \"MoreGames\""));
  auto [started, said] = launch();
  EXPECT_FALSE(started);
  EXPECT_THAT(said, ::testing::HasSubstr("scenes/Home.json: /Controller HomePage: no button calls Play"));

  write(assets / "scenes/Home.json", home);
  EXPECT_TRUE(launch().first) << "mended";
  if (before) setenv("XDG_CACHE_HOME", kept.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace tidy
