/*
 * Loads integer and string settings from a JSON file into memory, serves reads from there, and
 * writes the whole file back when something has changed. open() sets the path and decides whether
 * saving is allowed; after that the setters only mark the state dirty, and flush() does the disk
 * work. A file that cannot be read blocks saving, while one that reads but does not parse is moved
 * aside or later replaced. Both cases go on with empty maps, which the getters answer with 0 or
 * "".
 */
#include "platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

namespace tidy {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// write() may take only part of the data, so the loop moves on by what was accepted: if 4096 of
// 10000 bytes go through, 5904 are left for the next call. A call interrupted by a signal is
// repeated. On false, errno still holds the reason, which flush() reports.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Appends until read() returns 0, the end of the file. On failure `out` keeps what was read so far
// and errno tells why.
bool readAll(int fd, std::string& out) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<size_t>(n));
  }
}

// An integer setting: a JSON integer that fits an int, or nothing.
std::optional<int> asInt(const json& value) {
  // The parser stores non-negative integers as unsigned, so these are compared as unsigned first;
  // reading them as int64 could wrap the largest ones. 2147483647 is accepted, 2147483648 gives
  // nothing.
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    return std::nullopt;
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

std::string parsePreferences(std::string_view text, std::map<std::string, int>& ints,
                             std::map<std::string, std::string>& strings) {
  std::string problem;
  // With exceptions turned off, bad text comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problem = "is not valid JSON";
  } else if (!doc.is_object()) {
    problem = "does not hold an object";
  } else {
    if (auto section = doc.find("ints"); section != doc.end()) {
      if (!section->is_object()) problem = "has \"ints\" that is not an object";
      else
        for (auto it = section->begin(); it != section->end(); ++it) {
          // Good entries are stored even when others are bad, so a caller that gets a problem must
          // drop the maps itself. A later problem replaces an earlier one. 3000000000 is reported
          // as out of range, 2.5 as a non-integer.
          if (auto n = asInt(*it)) ints[it.key()] = *n;
          else if (it->is_number_integer())
            problem = "has ints." + it.key() + " = " + it->dump() + ", out of range for a setting";
          else problem = "has a non-integer value under ints." + it.key();
        }
    }
    if (auto section = doc.find("strings"); section != doc.end()) {
      if (!section->is_object()) problem = "has \"strings\" that is not an object";
      else
        for (auto it = section->begin(); it != section->end(); ++it) {
          if (it->is_string()) strings[it.key()] = it->get<std::string>();
          else problem = "has a non-string value under strings." + it.key();
        }
    }
  }
  return problem;
}

fs::path Preferences::defaultDir() {
  // A variable that is set but empty counts as absent. With neither variable usable, the folder is
  // .tidyup under the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tidyup";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tidyup";
  return fs::current_path() / ".tidyup";
}

void Preferences::open(const fs::path& dir) {
  path_ = dir / "prefs.json";
  ints_.clear();
  // The shortcut points into a map node that clear() has just freed.
  lastInt_ = nullptr;
  strings_.clear();
  dirty_ = false;
  writable_ = true;

  // Opened without blocking and checked before reading: a FIFO or a device in
  // its place would otherwise hold the launch forever.
  auto leaveAlone = [this](const std::string& why) {
    diagnostics_.warn(path_.string() + " " + why +
                      "; playing with default settings, and they will not be saved over it");
    // flush() returns early from now on, so changes last only for this run.
    writable_ = false;
  };
  int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return;  // a fresh install: every key absent
  if (fd < 0) return leaveAlone(std::string("cannot be read (") + std::strerror(errno) + ")");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return leaveAlone("is not a regular file (remove it to save settings again)");
  }
  std::string contents;
  bool readOk = readAll(fd, contents);
  // Saved before close(), which may change errno.
  int readErrno = errno;
  ::close(fd);
  if (!readOk) return leaveAlone(std::string("cannot be read (") + std::strerror(readErrno) + ")");

  // ints_ has a different comparator and so a different map type; the integers are parsed into a
  // plain map and copied over.
  std::map<std::string, int> ints;
  std::string problem = parsePreferences(contents, ints, strings_);
  if (problem.empty()) {
    ints_.insert(ints.begin(), ints.end());
    return;
  }

  // parsePreferences filled strings_ directly, so entries from the damaged file have to be dropped
  // here.
  ints_.clear();
  lastInt_ = nullptr;
  strings_.clear();
  // The first damaged copy is kept: it is the one closest to what the child
  // had. A later damaged file is left where it is, to be replaced by the next save.
  fs::path kept = path_;
  kept += ".damaged";
  std::error_code ec;
  std::string note;
  if (fs::exists(kept, ec)) {
    note = " (an earlier damaged file is kept as " + kept.string() + "; this one will be replaced)";
  } else {
    // If the rename fails, the note stays empty and the damaged file stays at path_ until a save
    // replaces it.
    fs::rename(path_, kept, ec);
    if (!ec) note = " (the damaged file is kept as " + kept.string() + ")";
  }
  diagnostics_.warn(path_.string() + " " + problem + "; playing with default settings" + note);
}

int Preferences::getInt(std::string_view key) const {
  // Relaxed order is enough among concurrent readers: whichever pointer is stored last refers to
  // an existing entry, and a mismatch costs only a lookup. The map has no lock, so setInt must not
  // run at the same time.
  const auto* last = lastInt_.load(std::memory_order_relaxed);
  if (last && last->first == key) return last->second;
  auto it = ints_.find(key);
  if (it == ints_.end()) return 0;
  lastInt_.store(&*it, std::memory_order_relaxed);
  return it->second;
}

void Preferences::setInt(const std::string& key, int value) {
  // A new key counts as a change even when its value is 0, because hasKey tells the two apart. An
  // existing entry is updated in place, so lastInt_ stays valid and sees the new value.
  auto [it, inserted] = ints_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

std::string Preferences::getString(const std::string& key) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string() : it->second;
}

void Preferences::setString(const std::string& key, const std::string& value) {
  auto [it, inserted] = strings_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

void Preferences::flush() {
  // An empty path means memory only.
  if (!dirty_ || path_.empty() || !writable_) return;
  json doc = {{"ints", ints_}, {"strings", strings_}};
  std::string data = doc.dump(2) + "\n";

  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  fs::path tmp = path_;
  tmp += ".tmp";
  // The first failing call's errno is the reason; cleaning up would change it.
  int why = 0;
  auto step = [&why](bool ok) {
    if (!ok && why == 0) why = errno ? errno : EIO;
    return ok;
  };
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The && chain stops at the first failure. The data is synced before the rename, otherwise a
  // crash could leave the final name on incomplete contents.
  bool ok = step(fd >= 0) && step(writeAll(fd, data)) && step(::fsync(fd) == 0);
  // close() comes first in the expression so that it runs even after a failed write; its own
  // failure counts too.
  if (fd >= 0) ok = step(::close(fd) == 0) && ok;
  if (ok) ok = step(::rename(tmp.c_str(), path_.c_str()) == 0);
  if (ok) {
    // The rename itself must reach the disk too.
    int dirFd = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
    // Cleared only after a successful rename; after a failure the next flush tries again, and
    // warnedWrite_ keeps that from repeating the warning.
    dirty_ = false;
    if (saved_) saved_(data);
    return;
  }
  ::unlink(tmp.c_str());
  if (!warnedWrite_) {
    diagnostics_.warn("cannot save settings to " + path_.string() + " (" + std::strerror(why) + ")");
    warnedWrite_ = true;
  }
}

}  // namespace tidy
