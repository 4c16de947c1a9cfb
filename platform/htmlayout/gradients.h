// CSS gradients pixel by pixel (linear, radial, conic) from the colour
// stops litehtml prepares, into 32-bit ARGB pixels.
#pragma once
#include <windows.h>

#include "litehtml.h"

namespace hl {

// A block of pixels (rows of `stride` pixels) whose top-left pixel lies at
// (left, top) in page coordinates.
struct PixelBlock {
  DWORD* pixels;
  int stride;
  int left, top, width, height;
};

// The colour at a place along a gradient's line (0 its start, 1 its end).
litehtml::web_color GradientColorAt(const litehtml::background_layer::gradient_base& gradient, float at);

void PaintGradient(const litehtml::background_layer::linear_gradient& gradient, const PixelBlock& block);
void PaintGradient(const litehtml::background_layer::radial_gradient& gradient, const PixelBlock& block);
void PaintGradient(const litehtml::background_layer::conic_gradient& gradient, const PixelBlock& block);

}  // namespace hl
