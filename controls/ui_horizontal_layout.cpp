/*
 * Paints the row back to front: the background image first, then the children that meet the paint
 * rectangle.
 */
#include "ui_horizontal_layout.h"

#include "container_paint.h"

STDMETHODIMP_(BOOL) CUIHorizontalLayout::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  PaintContainerBackground(hdc, common_.image, common_.drawRect);
  return PaintContainerChildren(this, hdc, paint, PaintedChildren::kMeetingPaint);
}
