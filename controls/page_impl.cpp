/*
 * Passes painting to a page's children in index order, so later ones draw over earlier ones; a
 * missing child is skipped and the rest still paint.
 */
#include "page_impl.h"

using atl::CComPtr;
using atl::CComQIPtr;

BOOL PaintPageChildren(IUIControl* self, HDC hdc, const RECT* paint) {
  if (!self || !paint) return FALSE;
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(self->GetChild(i, &child)) || !child) continue;
    RECT r = {0, 0, 0, 0}, meet;
    child->GetRect(&r);
    if (!IntersectRect(&meet, &r, paint)) continue;
    if (CComQIPtr<IUIMessage> msg{child}) msg->OnPaint(hdc, &r);
  }
  return TRUE;
}
