/*
 * Prints engine warnings to stderr unless quiet, and keeps each one regardless.
 */
#include "platform/log.h"

#include <cstdio>

namespace tidy {

void Diagnostics::warn(std::string message) {
  if (!quiet_) std::fprintf(stderr, "tidyup: warning: %s\n", message.c_str());
  warnings_.push_back(std::move(message));
}

}  // namespace tidy
