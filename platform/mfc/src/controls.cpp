/*
 * Creates the standard Windows controls through CreateControl, turns draw requests for buttons
 * into DrawItem calls and reads the strings of combo boxes.
 */
#include "mfc/controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CreateControl("STATIC", text, style, rect, parent, nID);
}

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CreateControl("BUTTON", caption, style, rect, parent, nID);
}

// Draws nothing; an owner-drawn button overrides it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Everything but WM_DRAWITEM keeps the base class's handling.
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  *pResult = TRUE;
  return TRUE;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CreateControl("EDIT", "", style, rect, parent, nID);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CreateControl("COMBOBOX", "", style, rect, parent, nID);
}

void CComboBox::GetLBText(int index, CString& text) const {
  text.Empty();
  int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, index));
  // CB_ERR is negative, so a bad index leaves the text empty.
  if (length < 0) return;
  // The extra byte holds the terminating null, from which ReleaseBuffer then finds the length.
  SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
}
