#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace tidy {

// Persistent integers and strings by key. Reads come from memory; writes are
// flushed at the end of the frame (write a temporary file, fsync, rename), so
// a crash leaves either the old file or the new one.
class Preferences {
 public:
  explicit Preferences(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Loads `dir`/prefs.json. A damaged file is reported once, kept beside as
  // prefs.json.damaged and replaced by defaults; an unreadable one is
  // reported and left alone (nothing is saved over it).
  void open(const std::filesystem::path& dir);
  // Memory only: nothing is read or written (tests, benchmarks).
  void openInMemory() { path_.clear(); }

  int getInt(std::string_view key) const;  // absent: 0
  void setInt(const std::string& key, int value);
  std::string getString(const std::string& key) const;  // absent: ""
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }

  // Writes pending changes to disk. Called by the frame loop at the end of
  // every frame and when the app goes to the background.
  void flush();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return path_; }

  // The per-user folder: $XDG_DATA_HOME/tidyup or ~/.local/share/tidyup.
  static std::filesystem::path defaultDir();

 private:
  Diagnostics& diagnostics_;
  std::filesystem::path path_;
  // Read many times a frame by the level, mostly the same key: looked up
  // without making a string, and the last entry found is tried first (map
  // nodes stay put).
  std::map<std::string, int, std::less<>> ints_;
  mutable const std::pair<const std::string, int>* lastInt_ = nullptr;
  std::map<std::string, std::string> strings_;
  bool dirty_ = false;
  bool writable_ = true;
  bool warnedWrite_ = false;
};

}  // namespace tidy
