// libFuzzer target: any text as a preferences file. It reads as settings or
// as one problem, and what it reads saves and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!tidy::parsePreferences(text, ints, strings).empty()) return 0;
  // What was read is saved as the game saves it, and reads back the same.
  std::string saved = nlohmann::json{{"ints", ints}, {"strings", strings}}.dump(2);
  std::map<std::string, int> ints2;
  std::map<std::string, std::string> strings2;
  if (!tidy::parsePreferences(saved, ints2, strings2).empty() || ints2 != ints || strings2 != strings) std::abort();
  return 0;
}
