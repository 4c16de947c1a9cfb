/*
 * Builds GDI regions for boxes and their borders. RoundedRegion and BorderBand both come down to
 * RoundedEdge, which turns float edges and radii into a rectangle or a polygon; BorderBand calls
 * it for two insets of the box and subtracts the inner from the outer. SideArea cuts the whole
 * band with a four-point sector to get one side's share, or returns a plain strip for a square
 * box. The regions returned belong to the caller, and the temporary ones are deleted on the way.
 */
#include "box_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hl {

namespace {

// Kept in floats so that fractional insets are rounded only once, when the points of the region
// are made.
struct Edge {
  float left, top, right, bottom;
};

// The corner at (x, y) rounded by an arc around (cx, cy) from one angle to
// the other (degrees, clockwise on the screen); square without both radii.
void AddCorner(std::vector<POINT>& points, float x, float y, float cx, float cy, float rx, float ry, float from,
               float to) {
  if (rx <= 0 || ry <= 0) {
    points.push_back(POINT{std::lround(x), std::lround(y)});
    return;
  }
  // About one segment per pixel of the larger radius, held between 2 and 48. Radii of 10 give 10
  // steps of 9 degrees, hence 11 points with both ends included.
  const int steps = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry))), 2, 48);
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * 3.14159265358979323846 / 180.0;
    points.push_back(POINT{std::lround(cx + rx * std::cos(a)), std::lround(cy + ry * std::sin(a))});
  }
}

HRGN RoundedEdge(const Edge& e, const CornerRadii& r) {
  // An inset can use up the whole box; the empty region then stands for the inner edge, and
  // BorderBand keeps all of the outer shape.
  if (e.right <= e.left || e.bottom <= e.top) return CreateRectRgn(0, 0, 0, 0);
  if (r.Square()) return CreateRectRgn(std::lround(e.left), std::lround(e.top), std::lround(e.right), std::lround(e.bottom));
  std::vector<POINT> points;
  // The corners follow each other clockwise, each arc ending on the side where the next begins.
  // Another order or swapped angles would make the outline cross itself.
  AddCorner(points, e.left, e.top, e.left + r.tlx, e.top + r.tly, r.tlx, r.tly, 180, 270);
  AddCorner(points, e.right, e.top, e.right - r.trx, e.top + r.try_, r.trx, r.try_, 270, 360);
  AddCorner(points, e.right, e.bottom, e.right - r.brx, e.bottom - r.bry, r.brx, r.bry, 0, 90);
  AddCorner(points, e.left, e.bottom, e.left + r.blx, e.bottom - r.bly, r.blx, r.bly, 90, 180);
  return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}

// Moves each side inwards by the fraction f of its width: with a left width of 10, f = 0.5 moves
// the left edge by 5.
Edge Inset(const RECT& box, const SideWidths& w, float f) {
  return Edge{box.left + w.left * f, box.top + w.top * f, box.right - w.right * f, box.bottom - w.bottom * f};
}

HRGN Polygon(std::initializer_list<POINT> points) {
  std::vector<POINT> list(points);
  return CreatePolygonRgn(list.data(), static_cast<int>(list.size()), WINDING);
}

}  // namespace

CornerRadii CornerRadii::From(const litehtml::border_radiuses& r) {
  CornerRadii c;
  c.tlx = static_cast<float>(r.top_left_x);
  c.tly = static_cast<float>(r.top_left_y);
  c.trx = static_cast<float>(r.top_right_x);
  c.try_ = static_cast<float>(r.top_right_y);
  c.brx = static_cast<float>(r.bottom_right_x);
  c.bry = static_cast<float>(r.bottom_right_y);
  c.blx = static_cast<float>(r.bottom_left_x);
  c.bly = static_cast<float>(r.bottom_left_y);
  return c;
}

// One zero radius is enough to make a corner square, the same test AddCorner applies.
bool CornerRadii::Square() const {
  return (tlx <= 0 || tly <= 0) && (trx <= 0 || try_ <= 0) && (brx <= 0 || bry <= 0) && (blx <= 0 || bly <= 0);
}

// A radius of 8 inside a width of 3 leaves 5; inside a width of 10 it stops at 0 and the inner
// corner is square.
CornerRadii CornerRadii::Shrunk(float left, float top, float right, float bottom) const {
  CornerRadii c;
  c.tlx = std::max(0.0f, tlx - left);
  c.tly = std::max(0.0f, tly - top);
  c.trx = std::max(0.0f, trx - right);
  c.try_ = std::max(0.0f, try_ - top);
  c.brx = std::max(0.0f, brx - right);
  c.bry = std::max(0.0f, bry - bottom);
  c.blx = std::max(0.0f, blx - left);
  c.bly = std::max(0.0f, bly - bottom);
  return c;
}

HRGN RoundedRegion(const RECT& box, const CornerRadii& radii) {
  return RoundedEdge(Edge{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                          static_cast<float>(box.bottom)},
                     radii);
}

HRGN BorderBand(const RECT& box, const CornerRadii& radii, const SideWidths& widths, float from, float to) {
  auto edge = [&](float f) {
    return RoundedEdge(Inset(box, widths, f),
                       radii.Shrunk(widths.left * f, widths.top * f, widths.right * f, widths.bottom * f));
  };
  // The outer region is both source and target of the difference, so only the inner one has to be
  // deleted here.
  HRGN outer = edge(from), inner = edge(to);
  CombineRgn(outer, outer, inner, RGN_DIFF);
  DeleteObject(inner);
  return outer;
}

HRGN SideArea(const RECT& box, const CornerRadii& radii, const SideWidths& widths, Side side) {
  const LONG l = std::lround(widths.left), t = std::lround(widths.top), r = std::lround(widths.right),
             b = std::lround(widths.bottom);
  // These strips overlap at the corners, unlike the sectors used for rounded boxes.
  if (radii.Square()) {
    switch (side) {
      case Side::kTop: return CreateRectRgn(box.left, box.top, box.right, box.top + t);
      case Side::kBottom: return CreateRectRgn(box.left, box.bottom - b, box.right, box.bottom);
      case Side::kLeft: return CreateRectRgn(box.left, box.top, box.left + l, box.bottom);
      case Side::kRight: return CreateRectRgn(box.right - r, box.top, box.right, box.bottom);
    }
  }
  // Each corner's split line runs from the outer corner through the inner
  // one, as far as the middle of the box.
  const float halfW = (box.right - box.left) / 2.0f, halfH = (box.bottom - box.top) / 2.0f;
  // Follows the corner's diagonal until it reaches half the width or half the height, whichever
  // comes first. A 100 by 40 box with left 10 and top 5 has s = min(50/10, 20/5) = 4, so the top
  // left line ends at (40, 20).
  auto mitre = [&](LONG x, LONG y, float dx, float dy) {
    float s = 1e9f;
    if (dx != 0) s = std::min(s, halfW / std::fabs(dx));
    if (dy != 0) s = std::min(s, halfH / std::fabs(dy));
    // With both widths zero there is no direction to follow, and the point stays on the corner.
    if (s == 1e9f) s = 0;
    return POINT{std::lround(x + dx * s), std::lround(y + dy * s)};
  };
  const POINT tl{box.left, box.top}, tr{box.right, box.top}, br{box.right, box.bottom}, bl{box.left, box.bottom};
  const POINT mtl = mitre(box.left, box.top, widths.left, widths.top);
  const POINT mtr = mitre(box.right, box.top, -widths.right, widths.top);
  const POINT mbr = mitre(box.right, box.bottom, -widths.right, -widths.bottom);
  const POINT mbl = mitre(box.left, box.bottom, widths.left, -widths.bottom);
  HRGN sector = nullptr;
  switch (side) {
    case Side::kTop: sector = Polygon({tl, tr, mtr, mtl}); break;
    case Side::kBottom: sector = Polygon({br, bl, mbl, mbr}); break;
    case Side::kLeft: sector = Polygon({bl, tl, mtl, mbl}); break;
    case Side::kRight: sector = Polygon({tr, br, mbr, mtr}); break;
  }
  // Intersect takes over both regions: the sector is deleted and the band, cut down, is returned.
  return Intersect(BorderBand(box, radii, widths, 0, 1), sector);
}

HRGN DashStripes(const RECT& box, Side side, int length) {
  // A length of zero would never move the loop below forward.
  length = std::max(1, length);
  HRGN stripes = CreateRectRgn(0, 0, 0, 0);
  const bool across = side == Side::kTop || side == Side::kBottom;
  const LONG start = across ? box.left : box.top, end = across ? box.right : box.bottom;
  // Each step covers one dash and one gap, and the last dash is cut at the box's end: from 0 to 8
  // with length 3 the dashes are 0 to 3 and 6 to 8.
  for (LONG at = start; at < end; at += 2 * length) {
    const LONG stop = std::min(end, at + length);
    HRGN dash = across ? CreateRectRgn(at, box.top, stop, box.bottom) : CreateRectRgn(box.left, at, box.right, stop);
    CombineRgn(stripes, stripes, dash, RGN_OR);
    DeleteObject(dash);
  }
  return stripes;
}

// With a null target, `other` is returned rather than deleted. Callers must therefore go on with
// the returned handle and drop both of their own.
HRGN Intersect(HRGN target, HRGN other) {
  if (!target) return other;
  if (!other) return target;
  CombineRgn(target, target, other, RGN_AND);
  DeleteObject(other);
  return target;
}

}  // namespace hl
