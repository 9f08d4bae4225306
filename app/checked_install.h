#pragma once
#include <filesystem>
#include <string>

namespace tidy {

// What the launch's check of an install depends on, so that a launch of the
// same install as one that passed can skip it: every file of the assets
// folder by path, size and time, and the program itself, as in the art
// cache's entries. An edited, added or removed file, or a new build of the
// game, makes a different mark.
class CheckedInstall {
 public:
  // `stampDir` empty: nothing is kept and every launch checks.
  CheckedInstall(std::filesystem::path assets, std::filesystem::path stampDir);

  // This install, as it is now, passed a check before.
  bool passedBefore() const;
  // Keeps this install's mark after a check it passed; quietly nothing
  // when the folder cannot be written.
  void keepPassed() const;

  // Empty when a file or the program cannot be looked at.
  static std::string markOf(const std::filesystem::path& assets);

 private:
  std::filesystem::path stampFile_;
  std::string mark_;
};

}  // namespace tidy
