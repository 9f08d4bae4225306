#include "platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tidy {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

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

}  // namespace

fs::path Preferences::defaultDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tidyup";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tidyup";
  return fs::current_path() / ".tidyup";
}

void Preferences::open(const fs::path& dir) {
  path_ = dir / "prefs.json";
  ints_.clear();
  lastInt_ = nullptr;
  strings_.clear();
  dirty_ = false;
  writable_ = true;

  std::error_code ec;
  if (!fs::exists(path_, ec)) return;  // a fresh install: every key absent

  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    diagnostics_.warn(path_.string() + " cannot be read (" + std::strerror(errno) +
                      "); playing with default settings, and they will not be saved over it");
    writable_ = false;
    return;
  }
  std::stringstream text;
  text << in.rdbuf();

  std::string problem;
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    problem = "is not valid JSON";
  } else if (!doc.is_object()) {
    problem = "does not hold an object";
  } else {
    if (auto ints = doc.find("ints"); ints != doc.end()) {
      if (!ints->is_object()) problem = "has \"ints\" that is not an object";
      else
        for (auto it = ints->begin(); it != ints->end(); ++it) {
          if (it->is_number_integer()) ints_[it.key()] = it->get<int>();
          else problem = "has a non-integer value under ints." + it.key();
        }
    }
    if (auto strings = doc.find("strings"); strings != doc.end()) {
      if (!strings->is_object()) problem = "has \"strings\" that is not an object";
      else
        for (auto it = strings->begin(); it != strings->end(); ++it) {
          if (it->is_string()) strings_[it.key()] = it->get<std::string>();
          else problem = "has a non-string value under strings." + it.key();
        }
    }
  }
  if (problem.empty()) return;

  ints_.clear();
  lastInt_ = nullptr;
  strings_.clear();
  fs::path kept = path_;
  kept += ".damaged";
  fs::rename(path_, kept, ec);
  diagnostics_.warn(path_.string() + " " + problem + "; playing with default settings" +
                    (ec ? std::string() : " (the damaged file is kept as " + kept.string() + ")"));
}

int Preferences::getInt(std::string_view key) const {
  if (lastInt_ && lastInt_->first == key) return lastInt_->second;
  auto it = ints_.find(key);
  if (it == ints_.end()) return 0;
  lastInt_ = &*it;
  return it->second;
}

void Preferences::setInt(const std::string& key, int value) {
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
  if (!dirty_ || path_.empty() || !writable_) return;
  json doc = {{"ints", ints_}, {"strings", strings_}};
  std::string data = doc.dump(2) + "\n";

  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  fs::path tmp = path_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && writeAll(fd, data) && ::fsync(fd) == 0;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), path_.c_str()) == 0;
  if (ok) {
    // The rename itself must reach the disk too.
    int dirFd = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
    dirty_ = false;
    return;
  }
  ::unlink(tmp.c_str());
  if (!warnedWrite_) {
    diagnostics_.warn("cannot save settings to " + path_.string() + " (" + std::strerror(errno) + ")");
    warnedWrite_ = true;
  }
}

}  // namespace tidy
