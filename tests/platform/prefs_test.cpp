/*
 * Drives Preferences through real files in fresh temporary folders: values are set, flushed to
 * prefs.json and read back by a second object opened on the same folder. Damaged, unreadable and
 * irregular files are put in place before open, and the tests then look at the warnings gathered
 * in Diagnostics and at what is left on the disk. Other tests make a save fail, kill a saving
 * process at random moments, and let the game's frame loop do the flush.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "tests/support/test_game.h"

namespace tidy {
namespace {

// A file that cannot be opened comes back as an empty string, not as an error.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Preferences, absentKeysReadAsZeroAndValuesSurviveAReopen) {
  auto dir = test::freshTempDir("prefs");
  Diagnostics d;
  {
    Preferences p(d);
    p.open(dir);
    EXPECT_EQ(p.getInt("index"), 0);
    EXPECT_EQ(p.getString("soundImag"), "");
    p.setInt("sound", 5);
    p.setString("soundImag", "Off");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << "writes wait for the flush";
    p.flush();
  }
  // p is gone by now, so these values can only come from the file.
  Preferences again(d);
  again.open(dir);
  EXPECT_EQ(again.getInt("sound"), 5);
  EXPECT_EQ(again.getString("soundImag"), "Off");
  EXPECT_TRUE(d.warnings().empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp")) << "the temporary file is renamed away";
}

// The browser keeps its own copy of the file: it must get the whole file,
// once per save that reached the disk, and nothing when nothing changed.
TEST(Preferences, theSavedCopyIsTheWholeFileOncePerSave) {
  auto dir = test::freshTempDir("prefs-copy");
  Diagnostics d;
  Preferences p(d);
  p.open(dir);
  std::vector<std::string> copies;
  p.setSaved([&](const std::string& contents) { copies.push_back(contents); });
  p.setInt("sound", 5);
  p.setString("soundImag", "Off");
  p.flush();
  p.flush();
  p.setInt("sound", 5);  // no change, no save
  p.flush();
  // Three flushes, one copy: the second found nothing new, and the third followed a set to the
  // value already held.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0], slurp(dir / "prefs.json"));
}

TEST(Preferences, aDamagedFileWarnsOnceNamesTheFileKeepsItAndStartsFromDefaults) {
  struct Case {
    const char* contents;
    const char* says;
  };
  for (Case c : {Case{"{\"ints\": {\"sound\": 4", "not valid JSON"}, Case{"[1, 2]", "does not hold an object"},
                 Case{"{\"ints\": {\"sound\": \"loud\"}}", "non-integer"}, Case{"\x00\xff garbage", "not valid JSON"}}) {
    auto dir = test::freshTempDir("prefs-bad");
    std::ofstream(dir / "prefs.json") << c.contents;
    Diagnostics d;
    d.setQuiet(true);
    Preferences p(d);
    p.open(dir);
    ASSERT_EQ(d.warnings().size(), 1u) << c.contents;
    EXPECT_NE(d.warnings()[0].find((dir / "prefs.json").string()), std::string::npos);
    EXPECT_NE(d.warnings()[0].find(c.says), std::string::npos) << d.warnings()[0];
    EXPECT_EQ(p.getInt("sound"), 0);
    EXPECT_EQ(slurp(dir / "prefs.json.damaged"), c.contents) << "nothing is lost";
    // With the damaged file set aside, a save goes through again and a new object reads it back.
    p.setInt("sound", 4);
    p.flush();
    Preferences fresh(d);
    fresh.open(dir);
    EXPECT_EQ(fresh.getInt("sound"), 4);
  }
}

TEST(Preferences, anIntegerOutOfRangeIsADamagedFileNotAnotherNumber) {
  // 2147483648 and -2147483649 lie one past either end of a 32-bit int. 18446744073709551615 is
  // the largest unsigned 64-bit value, which would become -1 if it were simply narrowed.
  for (const char* big : {"99999999999999", "2147483648", "-2147483649", "18446744073709551615"}) {
    auto dir = test::freshTempDir("prefs-range");
    std::string contents = std::string("{\"ints\": {\"index\": 2, \"sound\": ") + big + "}}";
    std::ofstream(dir / "prefs.json") << contents;
    Diagnostics d;
    d.setQuiet(true);
    Preferences p(d);
    p.open(dir);
    ASSERT_EQ(d.warnings().size(), 1u) << big;
    EXPECT_NE(d.warnings()[0].find(std::string("ints.sound = ") + big + ", out of range"), std::string::npos)
        << d.warnings()[0];
    EXPECT_EQ(p.getInt("sound"), 0);
    EXPECT_EQ(p.getInt("index"), 0) << "a damaged file is not half read";
    EXPECT_EQ(slurp(dir / "prefs.json.damaged"), contents) << "the number is not saved back as another";
  }
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  // Both ends of the range are still accepted; an empty result means no problem was found.
  EXPECT_EQ(parsePreferences("{\"ints\": {\"a\": 2147483647, \"b\": -2147483648}}", ints, strings), "");
  EXPECT_EQ(ints["a"], 2147483647);
  EXPECT_EQ(ints["b"], -2147483648);
}

TEST(Preferences, aSecondDamagedFileLeavesTheFirstDamagedCopyInPlace) {
  auto dir = test::freshTempDir("prefs-damaged-twice");
  Diagnostics d;
  d.setQuiet(true);
  std::ofstream(dir / "prefs.json") << "first {";
  // open alone sets the damaged contents aside, with no save needed, so a temporary object will
  // do.
  Preferences(d).open(dir);
  std::ofstream(dir / "prefs.json") << "second {";
  Preferences p(d);
  p.open(dir);
  EXPECT_EQ(slurp(dir / "prefs.json.damaged"), "first {");
  ASSERT_EQ(d.warnings().size(), 2u);
  EXPECT_NE(d.warnings()[1].find("an earlier damaged file is kept"), std::string::npos) << d.warnings()[1];
  p.setInt("sound", 3);
  p.flush();
  EXPECT_EQ(slurp(dir / "prefs.json.damaged"), "first {");
}

TEST(Preferences, anythingButARegularFileIsRefusedWithoutWaitingAndNeverSavedOver) {
  auto fifoDir = test::freshTempDir("prefs-fifo");
  ASSERT_EQ(::mkfifo((fifoDir / "prefs.json").c_str(), 0644), 0);
  auto folderDir = test::freshTempDir("prefs-folder");
  std::filesystem::create_directory(folderDir / "prefs.json");
  // A FIFO opened for reading waits for a writer: the launch would hang there.
  for (const auto& dir : {fifoDir, folderDir}) {
    Diagnostics d;
    d.setQuiet(true);
    Preferences p(d);
    p.open(dir);
    ASSERT_EQ(d.warnings().size(), 1u) << dir;
    EXPECT_NE(d.warnings()[0].find("prefs.json is not a regular file"), std::string::npos) << d.warnings()[0];
    // The object still takes the change, but this flush must leave the FIFO and the folder as they
    // are.
    p.setInt("sound", 4);
    p.flush();
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifoDir / "prefs.json"));
  EXPECT_TRUE(std::filesystem::is_directory(folderDir / "prefs.json"));
}

TEST(Preferences, aFailedSaveGivesTheReasonOfTheCallThatFailed) {
  auto dir = test::freshTempDir("prefs-nofd");
  Diagnostics d;
  d.setQuiet(true);
  Preferences p(d);
  p.open(dir);
  p.setInt("sound", 4);
  // No file descriptor left: the temporary file cannot be opened, and the
  // clean-up that follows fails for a different reason.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup returns the lowest free descriptor, so every number below it is in use. With 0 to 4 open
  // it gives 5, and a soft limit of 5 then allows only 0 to 4: the next open fails with EMFILE.
  int next = ::dup(0);
  ::close(next);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(next);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  p.flush();
  ::setrlimit(RLIMIT_NOFILE, &saved);
  ASSERT_EQ(d.warnings().size(), 1u);
  EXPECT_NE(d.warnings()[0].find(std::strerror(EMFILE)), std::string::npos) << d.warnings()[0];
  EXPECT_TRUE(p.dirty()) << "the change waits for the next save";
}

TEST(Preferences, aCrashBeforeTheRenameLeavesTheOldFileWhole) {
  auto dir = test::freshTempDir("prefs-crash");
  Diagnostics d;
  Preferences p(d);
  p.open(dir);
  p.setInt("index", 2);
  p.flush();
  // A crash mid-write leaves at most a stray temporary file beside the real one.
  std::ofstream(dir / "prefs.json.tmp") << "{\"ints\": {\"ind";
  Preferences after(d);
  after.open(dir);
  EXPECT_EQ(after.getInt("index"), 2);
  EXPECT_TRUE(d.warnings().empty());
}

TEST(Preferences, anUnreadableFileIsReportedAndNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  auto dir = test::freshTempDir("prefs-locked");
  // Mode 0 stops reading, but the folder would still let a new file be renamed over this one, so
  // it is up to Preferences to leave it alone.
  std::ofstream(dir / "prefs.json") << "{\"ints\": {\"sound\": 5}}";
  ::chmod((dir / "prefs.json").c_str(), 0);
  Diagnostics d;
  d.setQuiet(true);
  Preferences p(d);
  p.open(dir);
  p.setInt("sound", 4);
  p.flush();
  ::chmod((dir / "prefs.json").c_str(), 0644);
  EXPECT_EQ(d.warnings().size(), 1u);
  EXPECT_EQ(slurp(dir / "prefs.json"), "{\"ints\": {\"sound\": 5}}");
}

// A process that saves a counter in a loop is killed at random moments, a
// thousand times: each time the file loads whole and holds the last value
// the process finished saving, or the one it was saving.
TEST(Preferences, aKillAtAnyMomentLeavesTheLastOrThePreviousValue) {
  auto dir = test::freshTempDir("prefs-kill");
  // The fixed seed repeats the delays from run to run; where in a save each kill lands still
  // varies.
  std::mt19937 random(20261223);
  int reported = 0;  // the last value a killed process finished saving
  for (int kill = 0; kill < 1000; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      Diagnostics d;
      d.setQuiet(true);
      Preferences p(d);
      p.open(dir);
      // Goes on from the value the process before left in the file, so the numbers grow across the
      // kills.
      for (int n = p.getInt("count") + 1;; ++n) {
        p.setInt("count", n);
        p.setString("name", "save " + std::to_string(n));
        p.flush();
        // Sent only after flush has returned, so a number in the pipe stands for a finished save.
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(1);
      }
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has ended and the parent closed its own write end, so read empties the pipe and
    // then returns 0 instead of waiting. If the child was killed before it reported a save,
    // reported keeps its value.
    for (int n; ::read(pipeFds[0], &n, sizeof n) == sizeof n;) reported = n;
    ::close(pipeFds[0]);

    Diagnostics d;
    d.setQuiet(true);
    Preferences p(d);
    p.open(dir);
    ASSERT_TRUE(d.warnings().empty()) << "kill " << kill << ": " << d.warnings()[0];
    const int count = p.getInt("count");
    // One more than reported is a save that reached the disk before its number reached the pipe:
    // after 41 the file may hold 41 or 42.
    ASSERT_TRUE(count == reported || count == reported + 1) << "kill " << kill << ": " << count << " after " << reported;
    // Both values belong to the same save, so a name from another one would mean a mixed file. A
    // count of 0 means that no save has reached the disk yet.
    ASSERT_EQ(p.getString("name"), count ? "save " + std::to_string(count) : "") << "kill " << kill;
    reported = count;
  }
}

TEST(Preferences, theFrameLoopFlushesAtTheEndOfTheFrame) {
  test::TestGame t;
  auto dir = t.useDataDir();
  t.load(R"({"objects": [{"name": "A"}]})");
  t.game().prefs().setInt("help", 2);
  // Nothing here calls flush: the step alone has to write the change.
  t.step();
  Diagnostics d;
  Preferences reread(d);
  reread.open(dir);
  EXPECT_EQ(reread.getInt("help"), 2);
}

}  // namespace
}  // namespace tidy
