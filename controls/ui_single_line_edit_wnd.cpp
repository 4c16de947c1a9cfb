/*
 * Opens a system edit window inside the control that hosts it, loads the control's text and
 * focuses the window. SetCtrlSite takes a counted reference to the site. OnFinalMessage gives it
 * back when the window dies, or FinalRelease does if the object goes first.
 */
#include "ui_single_line_edit_wnd.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

void CUISingleLineEditWnd::FinalRelease() {
  DetachWindow();
  ReleaseAndClear(site_);
}

STDMETHODIMP_(HWND) CUISingleLineEditWnd::Create(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, RECT rect,
                                                 UINT id) {
  const RECT copy = rect;
  return CreateWindowOfClass(parent, name, style, exStyle, copy, id);
}

STDMETHODIMP CUISingleLineEditWnd::SetCtrlSite(IUnknown* site) {
  // Everything about the site is checked before a window is made.
  if (!site || m_hWnd) return E_FAIL;
  CComQIPtr<IUIControl> control(site);
  CComQIPtr<IUIEdit> edit(site);
  if (!control || !edit) return E_FAIL;
  HWND owner = control->GetHWND();
  if (!owner) return E_FAIL;
  RECT r = {0, 0, 0, 0};
  control->GetRect(&r);
  // One pixel off left and right, three off top and bottom: a 100 by 20 control gets a 98 by 14
  // window.
  InflateRect(&r, -1, -3);
  // Cleared so that an older error is not reported as the reason Create failed.
  SetLastError(0);
  HWND hwnd = Create(owner, L"", WS_CHILD, 0, r, 0);
  if (!hwnd) {
    const DWORD error = GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
  }
  ::ShowWindow(hwnd, SW_SHOW);
  ::SetFocus(hwnd);
  edit.CopyTo(&site_);
  CComBSTR text;
  control->GetAttribute(L"text", &text);
  ::SetWindowTextW(hwnd, text ? static_cast<LPCWSTR>(text) : L"");
  ::SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 2));
  ::SendMessageW(hwnd, EM_SETREADONLY, FALSE, 0);
  ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  ::SetFocus(hwnd);
  return S_OK;
}

void CUISingleLineEditWnd::OnFinalMessage(HWND) {
  // The system destroyed the window: the site opens a new one next time.
  CComPtr<IUIControl> self(this);
  if (IUIEdit* site = site_) {
    // Cleared before the calls out, so FinalRelease cannot release the site again.
    site_ = nullptr;
    site->RemoveEditWnd();
    site->Release();
  }
}
