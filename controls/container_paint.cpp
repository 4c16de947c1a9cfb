/*
 * Draws a container's background and, separately, its children through IUIMessage. Children are
 * taken in index order, so later ones draw over earlier ones.
 */
#include "container_paint.h"

#include "atl_ptr.h"
#include "draw_helpers.h"
#include "message_impl.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

void PaintContainerBackground(HDC hdc, IUIImage* image, const RECT& rect) {
  if (image) DrawImageFrame(hdc, image, rect.left, rect.top, rect.right, rect.bottom, 0, 1, TRUE);
}

BOOL PaintContainerChildren(IUIControl* self, HDC hdc, const RECT* paint, PaintedChildren which) {
  RECT whole = {0, 0, 0, 0};
  if (!paint) {
    self->GetRect(&whole);
    paint = &whole;
  }
  if (which == PaintedChildren::kMeetingPaint) {
    PaintChildren(self, hdc, paint);
    return TRUE;
  }
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(self->GetChild(i, &child)) || !child) break;
    CComBSTR id, rect;
    // An answer of S_FALSE counts as a missing attribute here, so S_OK is tested instead of
    // SUCCEEDED.
    if (child->GetAttribute(L"id", &id) != S_OK || child->GetAttribute(L"rect", &rect) != S_OK) continue;
    RECT r = {0, 0, 0, 0}, meet;
    child->GetRect(&r);
    if (!IntersectRect(&meet, &r, paint)) continue;
    CComQIPtr<IUIMessage> msg(child);
    // The child gets the container's paint rectangle, not its own or the overlap.
    if (msg) msg->OnPaint(hdc, paint);
  }
  return TRUE;
}
