#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tidy {

// Pixels as 0xAARRGGBB words, row after row, with straight (not
// premultiplied) alpha: what SDL_PIXELFORMAT_ARGB8888 with normal blending
// expects.
struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Cairo hands out premultiplied pixels; drawn with normal blending they would
// come out too dark at every soft edge.
void unpremultiply(std::span<std::uint32_t> pixels);

// Gives fully transparent pixels the colour of an opaque neighbour, so that a
// scaled texture blends its edges towards the picture's own colour rather
// than towards black.
void bleedEdges(Raster& raster);

// Draws an SVG file into a width × height picture, fitted by the file's own
// aspect rule into a box of `layoutWidth` × `layoutHeight` that is then
// stretched over the picture (0 × 0: the picture's own size). A texture
// rasterised a little larger than its box is so drawn back onto the box
// without bands at its edges. Nothing, with the reason, when the file cannot
// be read or drawn. `bands` above 1 draws that many strips of rows at once,
// one a thread, into the same pixels a single pass would give: a large
// picture (a room's backdrop) then takes a fraction of the time.
std::optional<Raster> rasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error,
                                   double layoutWidth = 0, double layoutHeight = 0, int bands = 1);

}  // namespace tidy
