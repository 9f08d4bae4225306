#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace tidy {

// Reads a preferences file's text ({"ints": {...}, "strings": {...}}) into
// the maps. Returns "" or what is wrong with it ("is not valid JSON"); an
// integer that does not fit an int is wrong, never another number.
std::string parsePreferences(std::string_view text, std::map<std::string, int>& ints,
                             std::map<std::string, std::string>& strings);

// Persistent integers and strings by key. Reads come from memory; writes are
// flushed at the end of the frame (write a temporary file, fsync, rename), so
// a crash leaves either the old file or the new one.
class Preferences {
 public:
  explicit Preferences(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Loads `dir`/prefs.json. A damaged file is reported once, kept beside as
  // prefs.json.damaged (the first one kept stays) and replaced by defaults;
  // an unreadable one, or anything but a regular file, is reported and left
  // alone (nothing is saved over it).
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
  // Called with the whole file after every save, for a front end that keeps
  // its own copy (the browser's storage).
  void setSaved(std::function<void(const std::string& contents)> saved) { saved_ = std::move(saved); }
  const std::filesystem::path& file() const { return path_; }

  // The per-user folder: $XDG_DATA_HOME/tidyup or ~/.local/share/tidyup.
  static std::filesystem::path defaultDir();

 private:
  Diagnostics& diagnostics_;
  std::filesystem::path path_;
  // Read many times a frame by the level, mostly the same key: looked up
  // without making a string, and the last entry found is tried first (map
  // nodes stay put). The launch check reads them from several threads.
  std::map<std::string, int, std::less<>> ints_;
  mutable std::atomic<const std::pair<const std::string, int>*> lastInt_ = nullptr;
  std::map<std::string, std::string> strings_;
  bool dirty_ = false;
  bool writable_ = true;
  bool warnedWrite_ = false;
  std::function<void(const std::string&)> saved_;
};

}  // namespace tidy
