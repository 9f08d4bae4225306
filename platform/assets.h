#pragma once
#include <filesystem>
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

}  // namespace tidy
