#include "sdl/svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <memory>

namespace tidy {

void unpremultiply(std::span<std::uint32_t> pixels) {
  for (std::uint32_t& p : pixels) {
    std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) {
      std::uint32_t c = (p >> shift) & 0xFF;
      std::uint32_t straight = (c * 255 + a / 2) / a;
      return (straight > 255 ? 255 : straight) << shift;
    };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

void bleedEdges(Raster& r) {
  const int w = r.width, h = r.height;
  std::vector<std::uint32_t> out = r.pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = out[static_cast<size_t>(y) * w + x];
      if (p >> 24) continue;
      const int nx[4] = {x - 1, x + 1, x, x};
      const int ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        std::uint32_t q = r.pixels[static_cast<size_t>(ny[k]) * w + nx[k]];
        if (q >> 24) {
          p = q & 0x00FFFFFF;  // its colour, still fully transparent
          break;
        }
      }
    }
  r.pixels = std::move(out);
}

std::optional<Raster> rasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error,
                                   double layoutWidth, double layoutHeight) {
  if (width <= 0 || height <= 0) {
    error = "nothing to draw at " + std::to_string(width) + "×" + std::to_string(height);
    return std::nullopt;
  }
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(rsvg_handle_new_from_file(file.c_str(), &gerror),
                                                         g_object_unref);
  if (!handle) {
    error = gerror ? gerror->message : "unreadable";
    if (gerror) g_error_free(gerror);
    return std::nullopt;
  }
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return std::nullopt;
  }
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  if (!(layoutWidth > 0 && layoutHeight > 0)) layoutWidth = width, layoutHeight = height;
  cairo_scale(cr.get(), width / layoutWidth, height / layoutHeight);
  RsvgRectangle viewport{0, 0, layoutWidth, layoutHeight};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    error = gerror ? gerror->message : "cannot be drawn";
    if (gerror) g_error_free(gerror);
    return std::nullopt;
  }
  cairo_surface_flush(surface.get());

  Raster r{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y)
    std::memcpy(&r.pixels[static_cast<size_t>(y) * width], data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(width) * 4);
  unpremultiply(r.pixels);
  bleedEdges(r);
  return r;
}

}  // namespace tidy
