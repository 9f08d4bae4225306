#include "sdl/svg.h"

#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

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
  // In place: only clear pixels change, and only their colour, so a pixel's
  // neighbours are read as they were drawn (alpha decides, never a colour
  // given here) and no second copy of the picture is needed.
  const int w = r.width, h = r.height;
  std::vector<std::uint32_t>& px = r.pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = px[static_cast<size_t>(y) * w + x];
      if (p >> 24) continue;
      const int nx[4] = {x - 1, x + 1, x, x};
      const int ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        std::uint32_t q = px[static_cast<size_t>(ny[k]) * w + nx[k]];
        if (q >> 24) {
          p = q & 0x00FFFFFF;  // its colour, still fully transparent
          break;
        }
      }
    }
}

namespace {

// librsvg, with cairo, glib and pango behind it, is opened on the first
// picture that is not in the disk cache, not at launch: a launch that finds
// all its art there never maps them, about 5 MB and their start-up.
constexpr const char* kLibrary = "librsvg-2.so.2";

#define TIDY_SVG_FUNCTIONS(X)                                                                                   \
  X(rsvg_handle_new_from_file) X(rsvg_handle_render_document) X(g_object_unref) X(g_error_free)                 \
  X(cairo_format_stride_for_width) X(cairo_image_surface_create_for_data) X(cairo_surface_status)                \
  X(cairo_status_to_string) X(cairo_surface_flush) X(cairo_surface_destroy) X(cairo_create) X(cairo_destroy)    \
  X(cairo_translate) X(cairo_scale)

struct Library {
#define TIDY_SVG_POINTER(f) decltype(&::f) f = nullptr;
  TIDY_SVG_FUNCTIONS(TIDY_SVG_POINTER)
#undef TIDY_SVG_POINTER
  std::string error;  // why it cannot be used; empty when it can
};

// Opened once for the whole run, by whichever thread asks first; cairo and
// glib are found as librsvg's own dependencies.
const Library& library() {
  static const Library opened = [] {
    Library lib;
    void* so = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!so) {
      const char* why = dlerror();
      lib.error = std::string(kLibrary) + " cannot be loaded (" + (why ? why : "no reason given") + ")";
      return lib;
    }
#define TIDY_SVG_FIND(f)                                                       \
  lib.f = reinterpret_cast<decltype(&::f)>(dlsym(so, #f));                    \
  if (!lib.f && lib.error.empty()) lib.error = std::string(kLibrary) + " has no " #f;
    TIDY_SVG_FUNCTIONS(TIDY_SVG_FIND)
#undef TIDY_SVG_FIND
    return lib;
  }();
  return opened;
}

// Draws rows [top, top + rows) of the whole picture into `data` (those rows,
// `stride` bytes apart). Each band reads the file for itself: an RsvgHandle
// is not to be shared across threads.
bool drawRows(const Library& lib, const std::filesystem::path& file, int width, int top, int rows,
              unsigned char* data, int stride, double layoutWidth, double layoutHeight, double scaleX, double scaleY,
              std::string& error) {
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(lib.rsvg_handle_new_from_file(file.c_str(), &gerror),
                                                         lib.g_object_unref);
  if (!handle) {
    error = gerror ? gerror->message : "unreadable";
    if (gerror) lib.g_error_free(gerror);
    return false;
  }
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      lib.cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, rows, stride),
      lib.cairo_surface_destroy);
  if (lib.cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = lib.cairo_status_to_string(lib.cairo_surface_status(surface.get()));
    return false;
  }
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(lib.cairo_create(surface.get()), lib.cairo_destroy);
  // Whole pixels up: the band's samples fall where the whole picture's do.
  lib.cairo_translate(cr.get(), 0, -top);
  lib.cairo_scale(cr.get(), scaleX, scaleY);
  RsvgRectangle viewport{0, 0, layoutWidth, layoutHeight};
  if (!lib.rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    error = gerror ? gerror->message : "cannot be drawn";
    if (gerror) lib.g_error_free(gerror);
    return false;
  }
  lib.cairo_surface_flush(surface.get());
  return true;
}

}  // namespace

std::optional<Raster> rasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error,
                                   double layoutWidth, double layoutHeight, int bands) {
  if (width <= 0 || height <= 0) {
    error = "nothing to draw at " + std::to_string(width) + "×" + std::to_string(height);
    return std::nullopt;
  }
  const Library& lib = library();
  if (!lib.error.empty()) {
    error = lib.error;
    return std::nullopt;
  }
  if (!(layoutWidth > 0 && layoutHeight > 0)) layoutWidth = width, layoutHeight = height;
  const double scaleX = width / layoutWidth, scaleY = height / layoutHeight;
  // Cairo's rows of 32-bit pixels are packed, so it draws straight into the raster.
  const int stride = lib.cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride != width * 4) {
    error = "no cairo surface " + std::to_string(width) + " pixels wide";
    return std::nullopt;
  }
  Raster r{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
  auto* data = reinterpret_cast<unsigned char*>(r.pixels.data());
  bands = std::clamp(bands, 1, height);
  std::vector<std::string> errors(static_cast<size_t>(bands));
  std::vector<char> drawn(static_cast<size_t>(bands), 0);
  auto band = [&](int k) {
    const int top = static_cast<int>(static_cast<long>(height) * k / bands);
    const int bottom = static_cast<int>(static_cast<long>(height) * (k + 1) / bands);
    drawn[k] = drawRows(lib, file, width, top, bottom - top, data + static_cast<size_t>(top) * stride, stride,
                        layoutWidth, layoutHeight, scaleX, scaleY, errors[k]);
  };
  {
    std::vector<std::jthread> helpers;
    for (int k = 1; k < bands; ++k) helpers.emplace_back(band, k);
    band(0);
  }
  for (int k = 0; k < bands; ++k)
    if (!drawn[k]) {
      error = errors[k];
      return std::nullopt;
    }
  unpremultiply(r.pixels);
  bleedEdges(r);
  return r;
}

}  // namespace tidy
