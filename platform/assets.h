#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tidy {

// A picture, by its path under the assets folder ("art/star.svg"). Empty
// means no picture.
struct Sprite {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A sound clip, by its path under the assets folder ("sounds/pop.wav").
struct AudioClip {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// What is wrong with a WAV file ("is truncated: ..."), or "" when it is whole.
std::string wavProblem(const std::filesystem::path& file);

// What `make` made of a file, made once per process while the file stays the
// same (its size and time), shared by every reader on any thread: the scene
// parts and animator controllers every room and the launch check's builds
// read. Null when the file cannot be read.
template <class T, class Make>
std::shared_ptr<const T> readOnce(const std::filesystem::path& file, Make make) {
  struct Read {
    std::uintmax_t size;
    std::filesystem::file_time_type time;
    std::shared_ptr<const T> made;
  };
  static std::mutex lock;
  static std::map<std::string, Read> files;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return nullptr;
  const auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return nullptr;
  std::lock_guard<std::mutex> hold(lock);
  auto it = files.find(file.string());
  if (it != files.end() && it->second.size == size && it->second.time == time) return it->second.made;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto made = std::make_shared<const T>(make(in));
  files[file.string()] = {size, time, made};
  return made;
}

}  // namespace tidy
