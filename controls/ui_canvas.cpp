/*
 * Lays out and paints child controls within the canvas's own rectangle; layout gives the children
 * the places in which painting later shows them.
 */
#include "ui_canvas.h"

#include "container_paint.h"

STDMETHODIMP_(BOOL) CCanvas::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  // Comes first, because the children are placed from the rectangle read just below.
  IUIMessageImpl<CCanvas>::OnLayout(flags, parent);
  RECT own = {0, 0, 0, 0};
  GetRect(&own);
  for (UINT i = 0; i < GetChildCount(); ++i) {
    atl::CComPtr<IUIControl> child;
    if (FAILED(GetChild(i, &child)) || !child) break;
    RECT r = {0, 0, 0, 0};
    child->CalcRect(&r, own.left, own.top, own.right, own.bottom);
    // Moves the result by the canvas's corner: (10, 5) in a canvas at (100, 50) becomes (110, 55).
    OffsetRect(&r, own.left, own.top);
    atl::CComQIPtr<IUIMessage> msg(child);
    if (msg) msg->OnLayout(0, &r);
  }
  return FALSE;
}

STDMETHODIMP_(BOOL) CCanvas::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  PaintContainerBackground(hdc, common_.image, common_.drawRect);
  return PaintContainerChildren(this, hdc, paint, PaintedChildren::kMeetingPaint);
}
