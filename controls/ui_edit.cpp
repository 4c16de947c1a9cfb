/*
 * Draws an edit box and, on the first left press, creates a system edit window in which the user
 * types. This class keeps no copy of the text: get_text and put_text go to that window through
 * EditHandle and answer S_FALSE while there is none. Losing the focus hides the window without
 * destroying it, so a later press shows it again.
 */
#include "ui_edit.h"

#include <vector>

#include "draw_helpers.h"
#include "theme_registry.h"
#include "ui_single_line_edit_wnd.h"

using atl::CComPtr;
using atl::CComQIPtr;

// Null when no window was created, and also when the object is still held but its system window
// has been destroyed.
HWND CUIEdit::EditHandle() const {
  if (!editWindow_) return nullptr;
  HWND hwnd = editWindow_->GetHWND();
  return ::IsWindow(hwnd) ? hwnd : nullptr;
}

STDMETHODIMP CUIEdit::RemoveEditWnd() {
  editWindow_.Release();
  return S_OK;
}

STDMETHODIMP CUIEdit::IsReadOnly(LONG* readOnly) {
  if (!readOnly) return E_INVALIDARG;
  *readOnly = readOnly_ ? 1 : 0;
  return S_OK;
}

STDMETHODIMP CUIEdit::get_text(BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  HWND hwnd = EditHandle();
  // S_FALSE counts as success, so a caller must also check for the null string.
  if (!hwnd) return S_FALSE;
  // The whole text, however long.
  const int length = ::GetWindowTextLengthW(hwnd);
  // One element more for the terminating null: a text of 5 characters takes a buffer of 6, and
  // GetWindowTextW then reports 5.
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(hwnd, text.data(), length + 1);
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(got > 0 ? got : 0));
  return *out ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CUIEdit::put_text(BSTR text) {
  HWND hwnd = EditHandle();
  if (!hwnd) return S_FALSE;
  ::SetWindowTextW(hwnd, text ? text : L"");
  return S_OK;
}

STDMETHODIMP CUIEdit::ReleaseTree() {
  // The edit window holds this control as its site: let go of each other.
  RemoveEditWnd();
  return IUIControlImpl<CUIEdit>::ReleaseTree();
}

STDMETHODIMP CUIEdit::SetFocused(BOOL focused) {
  focused_ = focused;
  // The posted message waits in the queue until after this call, while ShowWindow hides the window
  // at once.
  if (!focused) {
    if (HWND hwnd = EditHandle()) {
      ::PostMessageW(hwnd, WM_KILLFOCUS, 0, 0);
      ::ShowWindow(hwnd, SW_HIDE);
    }
  }
  Invalidate();
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIEdit::OnPaint(HDC hdc, const RECT*) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  const RECT r = control_logic::BaseRect(this);
  DrawEditBox(hdc, GetThemeRegistry()->GetCurrentTheme(), r.left, r.top, r.right, r.bottom, nullptr, 0, 0, FALSE);
  Paint(hdc, 0, nullptr, 0);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIEdit::OnLButtonDown(UINT, int, int) {
  if (editWindow_) {
    editWindow_->ShowWindow(SW_SHOW);
    return TRUE;
  }
  HRESULT hr = atl::CreateComObject<CUISingleLineEditWnd, IUIWindow>(&editWindow_);
  if (FAILED(hr) || !editWindow_) {
    editWindow_.Release();
    return FALSE;
  }
  CComQIPtr<IUISingleLineEditWnd> window(editWindow_);
  if (!window) return FALSE;
  // Any answer but S_OK drops the new window, so the next press starts again from creation.
  if (window->SetCtrlSite(static_cast<IUIEdit*>(this)) != S_OK) {
    editWindow_.Release();
    return FALSE;
  }
  return TRUE;
}
