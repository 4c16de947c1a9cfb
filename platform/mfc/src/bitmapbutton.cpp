/*
 * Draws a push button from up to four bitmaps, one for each state. AutoLoad binds the object to a
 * dialog's button, loads the bitmaps named after its caption, makes the button owner-drawn and
 * fits it to the up bitmap. From then on DrawItem copies the bitmap that suits the state. The
 * object owns the bitmaps and deletes them on reloading and destruction.
 */
#include "mfc/controls.h"
#include "mfc/module.h"

namespace {
// These index m_bitmaps, so their order must match the names array in LoadBitmaps.
enum { kUp, kDown, kFocus, kDisabled };

HBITMAP LoadChainBitmap(LPCSTR name) {
  if (!name) return nullptr;
  HINSTANCE holder = AfxFindResourceHandle(name, RT_BITMAP);
  if (!FindResourceA(holder, name, RT_BITMAP)) return nullptr;
  return LoadBitmapA(holder, name);
}
}  // namespace

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

CBitmapButton::CBitmapButton() : m_bitmaps() {}
CBitmapButton::~CBitmapButton() { FreeBitmaps(); }

void CBitmapButton::FreeBitmaps() {
  for (HBITMAP& b : m_bitmaps) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
}

BOOL CBitmapButton::LoadBitmaps(LPCSTR up, LPCSTR down, LPCSTR focus, LPCSTR disabled) {
  FreeBitmaps();
  const LPCSTR names[4] = {up, down, focus, disabled};
  for (int i = 0; i < 4; ++i) m_bitmaps[i] = LoadChainBitmap(names[i]);
  // Only the up bitmap is required; DrawItem falls back on it for the others.
  return m_bitmaps[kUp] != nullptr;
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* parent) {
  if (!parent || !parent->m_hWnd) return FALSE;
  HWND item = ::GetDlgItem(parent->m_hWnd, nID);
  // An object that is already bound is accepted only for the same control.
  if (!item || (m_hWnd && m_hWnd != item)) return FALSE;
  if (!m_hWnd && !Attach(item)) return FALSE;
  CString caption;
  GetWindowText(caption);
  // A button with the caption OK loads OKU, OKD, OKF and OKX.
  if (!LoadBitmaps(caption + "U", caption + "D", caption + "F", caption + "X")) return FALSE;
  // The button type is a number in the low style bits, not a set of flags, so the old one is
  // cleared before BS_OWNERDRAW goes in.
  LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
  ::SetWindowLongA(m_hWnd, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
  SizeToContent();
  return TRUE;
}

void CBitmapButton::SizeToContent() {
  BITMAP info = {};
  if (!m_bitmaps[kUp] || !GetObjectA(m_bitmaps[kUp], sizeof(info), &info)) return;
  SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
  // Pressed comes before focused, and focused before disabled. A state without a bitmap falls
  // through, so a pressed button with focus but no down bitmap shows the focus one.
  HBITMAP face = m_bitmaps[kUp];
  if ((item->itemState & ODS_SELECTED) && m_bitmaps[kDown])
    face = m_bitmaps[kDown];
  else if ((item->itemState & ODS_FOCUS) && m_bitmaps[kFocus])
    face = m_bitmaps[kFocus];
  else if ((item->itemState & ODS_DISABLED) && m_bitmaps[kDisabled])
    face = m_bitmaps[kDisabled];
  if (!face) return;
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, face);
  const RECT& r = item->rcItem;
  BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC, because it can be selected into only one DC at a time.
  SelectObject(memory, old);
  DeleteDC(memory);
}
