/*
 * Creates ARGB textures whose sides avoid powers of two and fills them. The caller's size is only
 * the used part; the upload asks the texture for its stored size and repeats the last row and
 * column just past that part.
 */
#include "sdl/textures.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <vector>

namespace tidy {

// 256 becomes 257, and 1 becomes 3, since 2 is a power of two as well. Zero stays as it is.
int storedSide(int side) {
  while (side > 0 && std::has_single_bit(static_cast<unsigned>(side))) ++side;
  return side;
}

SdlPtr<SDL_Texture> makeTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height) {
  static std::atomic<std::uintptr_t> made{0};
  SdlPtr<SDL_Texture> t(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, storedSide(width), storedSide(height)));
  // Counting starts at 1, so a serial of 0 means that none was set.
  if (t) SDL_SetTextureUserData(t.get(), reinterpret_cast<void*>(++made));
  return t;
}

std::uintptr_t serialOf(SDL_Texture* texture) { return reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)); }

void upload(SDL_Texture* texture, const std::uint32_t* pixels, int width, int height, int pitchBytes) {
  const SDL_Rect used{0, 0, width, height};
  SDL_UpdateTexture(texture, &used, pixels, pitchBytes);
  int storedWidth = 0, storedHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &storedWidth, &storedHeight);
  // Counted in pixels from here on; rows may be padded beyond the width.
  const int pitch = pitchBytes / 4;
  if (storedHeight > height) {
    const SDL_Rect below{0, height, width, 1};
    SDL_UpdateTexture(texture, &below, pixels + static_cast<size_t>(height - 1) * pitch, pitchBytes);
  }
  if (storedWidth > width) {
    // The last column and, under it, the corner.
    const int rows = std::min(storedHeight, height + 1);
    std::vector<std::uint32_t> column(static_cast<size_t>(rows));
    // For a 256 × 256 picture, row 256 repeats row 255, which fills the corner.
    for (int y = 0; y < rows; ++y) column[y] = pixels[static_cast<size_t>(std::min(y, height - 1)) * pitch + width - 1];
    const SDL_Rect right{width, 0, 1, rows};
    SDL_UpdateTexture(texture, &right, column.data(), 4);
  }
}

}  // namespace tidy
