#include "platform/assets.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace tidy {

namespace {
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
}  // namespace

// Decoders pad a short file with silence or cut it without a word, so the
// chunk sizes are checked against what the file holds. Only the chunk
// headers are read: every scene load checks every sound it names.
std::string wavProblem(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be read";
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (end < 0) return "cannot be read";
  const auto size = static_cast<std::uint64_t>(end);
  in.seekg(0);
  unsigned char head[12];
  if (size < 12 || !in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return "is not a WAV file (no RIFF/WAVE header)";
  bool format = false;
  for (std::uint64_t at = 12; at + 8 <= size;) {
    unsigned char chunk[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return "cannot be read";
    std::string id(reinterpret_cast<const char*>(chunk), 4);
    std::uint64_t length = le32(chunk + 4);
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
