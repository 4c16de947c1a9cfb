// The row and stack algorithm shared by the horizontal and the vertical
// layout: runs of waiting children are placed along the main axis, then
// every child is aligned and laid out in its final rectangle.
#pragma once
#include <windows.h>

#include "ui_control.h"

// Alignment values of the "Layout" attribute.
enum LayoutAlignment {
  kAlignLeft = 1,
  kAlignRight = 2,
  kAlignTop = 16,
  kAlignBottom = 32,
  kAlignCenterRow = 256,
  kAlignCenterStack = 512,
};

enum class FlowAxis { kRow, kStack };

// Lays out the children of self inside own; 1 when done, E_FAIL (as the
// result) at a child without IUIBaseControl or a missing child entry.
BOOL LayoutFlow(IUIControl* self, const RECT& own, FlowAxis axis, int alignment);

// The "Layout" attribute: true when name is it (the row compares the name
// and the values without regard to case, the stack exactly); a value it
// does not know leaves the alignment as it is.
bool ApplyLayoutAttribute(FlowAxis axis, LPCWSTR name, LPCWSTR value, int* alignment);
