/*
 * Each PaintGradient overload supplies a function that turns a page point into a place along its
 * gradient, and Paint calls it once per pixel. GradientColorAt then maps that place to a colour
 * between two neighbouring stops, and Argb packs the result. Places below 0 or above 1 need no
 * clamping, because anything outside the stops takes the nearest end colour.
 */
#include "gradients.h"

#include <cmath>

namespace hl {

namespace {

const double kPi = 3.14159265358979323846;

// Expects f in 0..1, which keeps the rounded result within a byte.
BYTE Mix(BYTE a, BYTE b, float f) { return static_cast<BYTE>(std::lround(a + (b - a) * f)); }

DWORD Argb(const litehtml::web_color& c) {
  return (static_cast<DWORD>(c.alpha) << 24) | (static_cast<DWORD>(c.red) << 16) |
         (static_cast<DWORD>(c.green) << 8) | c.blue;
}

// Every pixel's colour from the place its centre has along the gradient.
template <class Place>
void Paint(const litehtml::background_layer::gradient_base& gradient, const PixelBlock& block, Place place) {
  // Without stops the block's pixels stay as they were.
  if (gradient.color_points.empty()) return;
  for (int y = 0; y < block.height; ++y) {
    DWORD* row = block.pixels + static_cast<size_t>(y) * block.stride;
    const float py = block.top + y + 0.5f;
    for (int x = 0; x < block.width; ++x) row[x] = Argb(GradientColorAt(gradient, place(block.left + x + 0.5f, py)));
  }
}

}  // namespace

litehtml::web_color GradientColorAt(const litehtml::background_layer::gradient_base& gradient, float at) {
  const auto& points = gradient.color_points;
  if (points.empty()) return litehtml::web_color();
  if (at <= points.front().offset) return points.front().color;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& a = points[i - 1];
    const auto& b = points[i];
    // Of two stops at 0.5, the place 0.5 itself still takes the first one's colour; anything
    // beyond it blends from the second, which gives a hard edge.
    if (at > b.offset) continue;
    const float span = b.offset - a.offset;
    if (span <= 0) return b.color;
    float f = (at - a.offset) / span;
    if (a.hint) {
      // The hint is where the two colours meet half way.
      const float h = (*a.hint - a.offset) / span;
      // A hint on either end would break the logarithms below. Otherwise, with h = 0.25, the
      // exponent is 0.5, so f = 0.25 becomes 0.5.
      if (h <= 0) f = 1;
      else if (h >= 1) f = 0;
      else f = std::pow(f, std::log(0.5f) / std::log(h));
    }
    return litehtml::web_color(Mix(a.color.red, b.color.red, f), Mix(a.color.green, b.color.green, f),
                               Mix(a.color.blue, b.color.blue, f), Mix(a.color.alpha, b.color.alpha, f));
  }
  return points.back().color;
}

void PaintGradient(const litehtml::background_layer::linear_gradient& gradient, const PixelBlock& block) {
  const float dx = gradient.end.x - gradient.start.x, dy = gradient.end.y - gradient.start.y;
  const float length2 = dx * dx + dy * dy;
  Paint(gradient, block, [&](float x, float y) {
    if (length2 <= 0) return 0.0f;
    // Projects the point onto the line: from (0,0) to (100,0), x = 25 gives 2500 / 10000 = 0.25.
    return ((x - gradient.start.x) * dx + (y - gradient.start.y) * dy) / length2;
  });
}

void PaintGradient(const litehtml::background_layer::radial_gradient& gradient, const PixelBlock& block) {
  const float rx = gradient.radius.x, ry = gradient.radius.y;
  Paint(gradient, block, [&](float x, float y) {
    // A flat ellipse shows its last colour everywhere.
    if (rx <= 0 || ry <= 0) return 1.0f;
    const float nx = (x - gradient.position.x) / rx, ny = (y - gradient.position.y) / ry;
    return std::sqrt(nx * nx + ny * ny);
  });
}

void PaintGradient(const litehtml::background_layer::conic_gradient& gradient, const PixelBlock& block) {
  Paint(gradient, block, [&](float x, float y) {
    // Degrees clockwise from the top, turned by the gradient's own angle.
    double degrees = std::atan2(x - gradient.position.x, gradient.position.y - y) * 180.0 / kPi - gradient.angle;
    // fmod keeps the sign: straight up with an angle of 90 gives -90, then 270, so the place is
    // 0.75.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    return static_cast<float>(degrees / 360.0);
  });
}

}  // namespace hl
