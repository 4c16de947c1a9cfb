// Shapes of boxes as GDI regions: rounded rectangles with their eight radii,
// the bands between an outer and an inner edge, and the part of a border
// that belongs to each side.
#pragma once
#include <windows.h>

#include "litehtml.h"

namespace hl {

// Radii of the four corners, horizontal and vertical each.
struct CornerRadii {
  float tlx = 0, tly = 0, trx = 0, try_ = 0, brx = 0, bry = 0, blx = 0, bly = 0;

  static CornerRadii From(const litehtml::border_radiuses& r);
  bool Square() const;
  // The radii of an edge lying the given widths inside this one.
  CornerRadii Shrunk(float left, float top, float right, float bottom) const;
};

// Widths of the four sides of a border.
struct SideWidths {
  float left = 0, top = 0, right = 0, bottom = 0;
};

enum class Side { kTop, kBottom, kLeft, kRight };

// A new region (the caller deletes it) of the box with rounded corners; a
// plain rectangle when every radius is zero.
HRGN RoundedRegion(const RECT& box, const CornerRadii& radii);

// The band of a border from the fraction `from` to the fraction `to` of its
// widths, counted from the outer edge (0..1 is the whole border).
HRGN BorderBand(const RECT& box, const CornerRadii& radii, const SideWidths& widths, float from, float to);

// The part of the box that a side's border owns. Square boxes give bands
// along the sides (top and bottom the whole width, left and right the whole
// height); rounded boxes split at the lines from each outer corner through
// the inner one.
HRGN SideArea(const RECT& box, const CornerRadii& radii, const SideWidths& widths, Side side);

// Stripes across a side: `length` on and `length` off, from the box's start.
HRGN DashStripes(const RECT& box, Side side, int length);

// Intersects `target` with `other` and deletes `other`; either may be null
// (null stands for "everything").
HRGN Intersect(HRGN target, HRGN other);

}  // namespace hl
