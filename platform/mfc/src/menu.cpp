/*
 * Owns one menu handle, from CreatePopupMenu until DestroyMenu or the destructor.
 */
#include "mfc/menu.h"

#include "mfc/wnd.h"

CMenu::CMenu() : m_hMenu(nullptr) {}
CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu != nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR nIDNewItem, LPCSTR text) {
  return ::AppendMenuA(m_hMenu, flags, nIDNewItem, text);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  // With TPM_RETURNCMD in flags the result is the identifier of the chosen command, or 0, rather
  // than plain success.
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  BOOL done = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return done;
}
