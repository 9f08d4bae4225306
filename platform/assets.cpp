#include "platform/assets.h"

#include <cstdint>
#include <fstream>

namespace tidy {

namespace {
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
}  // namespace

// Decoders pad a short file with silence or cut it without a word, so the
// chunk sizes are checked against what the file holds.
std::string wavProblem(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be read";
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return "is not a WAV file (no RIFF/WAVE header)";
  bool format = false;
  for (size_t at = 12; at + 8 <= size;) {
    std::string id = bytes.substr(at, 4);
    std::uint64_t length = le32(p + at + 4);
    std::uint64_t left = size - at - 8;
    if (length > left)
      return "is truncated: its \"" + id + "\" chunk declares " + std::to_string(length) + " bytes and the file holds " +
             std::to_string(left);
    if (id == "fmt ") format = true;
    if (id == "data") {
      if (!format) return "has its sound data before its format";
      return {};
    }
    at += 8 + length + (length & 1);
  }
  return "is truncated: it has no sound data";
}

}  // namespace tidy
