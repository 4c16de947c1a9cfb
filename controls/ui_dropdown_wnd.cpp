/*
 * Runs the popup from creation to destruction: a press goes to the item under the mouse, and the
 * release closes the window. Closing goes through WM_KILLFOCUS, so a release and a real loss of
 * focus take the same path.
 */
#include "ui_dropdown_wnd.h"

#include "draw_helpers.h"
#include "message_impl.h"
#include "rect_string.h"
#include "theme_registry.h"
#include "ui_message.h"

using atl::CComPtr;
using atl::CComQIPtr;

void CUIDropdownWnd::FinalRelease() { ReleaseAndClear(site_); }

void CUIDropdownWnd::DropChildren() {
  std::vector<IUIControl*> children;
  // The list is emptied before the first Release, so code that runs during a release finds no
  // half-released children.
  children.swap(children_);
  for (IUIControl* c : children)
    if (c) c->Release();
}

STDMETHODIMP CUIDropdownWnd::ReleaseTree() {
  DropChildren();
  ReleaseLinks();
  return S_OK;
}

STDMETHODIMP CUIDropdownWnd::RemoveChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  TakeOut(children_, child);
  return S_OK;
}

LRESULT CUIDropdownWnd::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
  RECT client = {0, 0, 0, 0};
  ::GetClientRect(m_hWnd, &client);
  // Gives the control the window's client area as its rectangle, starting at (0, 0).
  SetAttribute(L"rect", RectToString(client).c_str());
  return 0;
}

LRESULT CUIDropdownWnd::OnButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&) {
  CComPtr<IUIControl> under;
  // Mouse position and item rectangles are both in client coordinates, so no conversion is needed.
  if (CUIWindowCore::ControlAt(this, POINT{X(lParam), Y(lParam)}, &under) != S_OK || !under) return 0;
  if (CComQIPtr<IUIMessage> msg = CComQIPtr<IUIMessage>(under)) msg->OnLButtonDown(0, X(lParam), Y(lParam));
  return 0;
}

LRESULT CUIDropdownWnd::OnButtonUp(UINT, WPARAM, LPARAM, BOOL&) {
  ::SendMessageW(m_hWnd, WM_KILLFOCUS, 0, 0);
  return 0;
}

LRESULT CUIDropdownWnd::OnKillFocus(UINT, WPARAM, LPARAM, BOOL&) {
  if (closing_) return 0;  // the destruction below takes the focus away again
  closing_ = true;
  // Copied because m_hWnd may no longer be valid once WM_CLOSE has been handled.
  HWND self = m_hWnd;
  ::SendMessageW(self, WM_CLOSE, 0, 0);
  ::DestroyWindow(self);
  return 0;
}

LRESULT CUIDropdownWnd::OnPaint(UINT, WPARAM, LPARAM, BOOL&) {
  PAINTSTRUCT ps;
  // Called even when nothing will be drawn, since Windows repeats WM_PAINT until the region is
  // validated.
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (theme && IsDrawEnabled() && IsVisible()) {
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &client);
    // Drawing goes to a bitmap first and is copied in one step, which avoids flicker.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const RECT& p = ps.rcPaint;
    FillSolidRect(mem, theme, p.left, p.top, p.right, p.bottom, theme->GetColor(1));
    PaintChildren(this, mem, &p);
    BitBlt(dc, p.left, p.top, p.right - p.left, p.bottom - p.top, mem, p.left, p.top, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
  }
  ::EndPaint(m_hWnd, &ps);
  return 0;
}
