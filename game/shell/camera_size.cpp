#include "game/shell/camera_size.h"

#include <array>
#include <cmath>

#include "platform/components.h"
#include "platform/game.h"

namespace tidy {

namespace {

struct FitRow {
  float ratio;  // screen height ÷ width, rounded to two decimals
  float orthographicSize;
};

// In the order the ratios are compared.
constexpr std::array<FitRow, 13> kFit{{
    {1.6f, 12.23f},
    {1.78f, 13.6f},
    {1.5f, 11.46f},
    {1.33f, 10.16f},
    {1.67f, 12.68f},
    {1.25f, 9.5f},
    {0.62f, 2.380084f},
    {0.5f, 1.982189f},
    {0.69f, 2.364943f},
    {0.56f, 2.24f},
    {0.59f, 2.34f},
    {0.47f, 1.88f},
    {0.75f, 2.38f},
}};

}  // namespace

float CameraSize::sizeFor(float width, float height) {
  float r = height / width;
  // Two decimals in double precision, halves to even (the default rounding mode).
  float rounded = static_cast<float>(std::nearbyint(static_cast<double>(r) * 100.0) / 100.0);
  for (const FitRow& row : kFit)
    if (rounded == row.ratio) return row.orthographicSize;
  return -1;
}

void CameraSize::validate(SceneCheck& check) const {
  check.require(object().get<Camera>() != nullptr, "needs a Camera on its own object");
}

void CameraSize::onFirstRun() {
  Vec2 screen = game().screenSize();
  float size = sizeFor(screen.x, screen.y);
  if (size < 0) return;
  if (auto* camera = object().get<Camera>()) camera->orthographicSize = size;
}

}  // namespace tidy
