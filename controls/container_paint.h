// Painting shared by the layout containers and the canvas: the background
// image stretched over the control, then the children.
#pragma once
#include <windows.h>

#include "ui_buffer.h"
#include "ui_control.h"

// Frame 0 of 1 of the image, stretched over the rectangle; nothing without one.
void PaintContainerBackground(HDC hdc, IUIImage* image, const RECT& rect);

// Which children a container paints: those whose rectangle meets the paint
// rectangle, or only those that also have a "rect" and an "id" attribute.
enum class PaintedChildren { kMeetingPaint, kNamedMeetingPaint };

// Paints the chosen children; a null paint rectangle stands for the whole
// control; painting stops at a missing child entry. TRUE.
BOOL PaintContainerChildren(IUIControl* self, HDC hdc, const RECT* paint, PaintedChildren which);
