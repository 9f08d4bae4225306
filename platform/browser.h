#pragma once
#include <string>
#include <vector>

namespace tidy {

// The system's web browser: the game's one way out to a page. Callers pass
// only web addresses they hold in their configuration.
class Browser {
 public:
  virtual ~Browser() = default;
  // Opens the page; false when it could not be opened.
  virtual bool open(const std::string& url) = 0;
};

// Until a front end gives the game a browser (headless runs, tests): opens
// nothing and keeps what it was asked to open, so tests can read it.
class NoBrowser : public Browser {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return false;
  }
  std::vector<std::string> opened;
};

}  // namespace tidy
