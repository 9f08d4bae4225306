#pragma once
#include "platform/browser.h"

namespace tidy {

// Pages open in the desktop's browser through SDL, which starts the
// system's opener with the address as one argument, never through a shell.
class SystemBrowser : public Browser {
 public:
  bool open(const std::string& url) override;
};

}  // namespace tidy
