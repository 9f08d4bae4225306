#pragma once
#include <cstdint>

#include "sdl/sdl_handles.h"

namespace tidy {

// Where the GPU is emulated (Mesa's llvmpipe), a texture whose side is a
// power of two is sampled by a shader of its own, and each such shader is
// compiled on its first draw: 60 to 120 ms, four kinds for every blend and
// filter. So a side that is a power of two is stored one texel longer (the
// used part's edge repeated, which is what clamping to the edge samples) and
// every texture is drawn by its used part, never whole.
int storedSide(int side);

// A texture of at least `width` × `height`, its used part at the top left.
SdlPtr<SDL_Texture> makeTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height);
// A number no other texture from makeTexture had or will have in this run:
// a texture made where one was freed may get its address, never its serial.
std::uintptr_t serialOf(SDL_Texture* texture);

// ARGB pixels into the used part of a texture from makeTexture, and its
// edge into the texels beyond.
void upload(SDL_Texture* texture, const std::uint32_t* pixels, int width, int height, int pitchBytes);

}  // namespace tidy
