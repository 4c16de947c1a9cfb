/*
 * Walks a control's children by index and forwards one event to those that offer IUIMessage. Smart
 * pointers hold the child and its message interface for one turn, so both references end with the
 * iteration. The walks differ at an empty entry: painting and broadcasts stop there, while closing
 * and button releases step over it.
 */
#include "message_impl.h"

using atl::CComPtr;
using atl::CComQIPtr;

int PaintChildren(IUIControl* control, HDC hdc, const RECT* paint) {
  UINT count = control->GetChildCount();
  for (UINT i = 0; i < count; ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(control->GetChild(i, &child)) || !child) return -1;
    RECT r = {0, 0, 0, 0}, meet;
    child->GetRect(&r);
    // IntersectRect also fails for an empty rectangle, so a child without width or height is not
    // painted.
    if (!IntersectRect(&meet, &r, paint)) continue;
    CComQIPtr<IUIMessage> msg(child);
    if (msg) msg->OnPaint(hdc, paint);
  }
  return static_cast<int>(count);
}

BOOL OfferButtonUpToChildren(IUIControl* control, UINT flags, int x, int y) {
  for (UINT i = 0; i < control->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(control->GetChild(i, &child)) || !child) continue;
    CComQIPtr<IUIMessage> msg(child);
    if (msg && msg->OnLButtonUp(flags, x, y)) return TRUE;
  }
  return FALSE;
}

void BroadcastToChildren(IUIControl* control, UINT a, WPARAM b, LPARAM c) {
  for (UINT i = 0; i < control->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(control->GetChild(i, &child)) || !child) return;
    CComQIPtr<IUIMessage> msg(child);
    if (msg) msg->OnBroadcast(a, b, c);
  }
}

void CloseChildren(IUIControl* control, WPARAM wParam, LPARAM lParam) {
  for (UINT i = 0; i < control->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(control->GetChild(i, &child)) || !child) continue;
    CComQIPtr<IUIMessage> msg(child);
    if (msg) msg->OnClose(wParam, lParam);
  }
}
