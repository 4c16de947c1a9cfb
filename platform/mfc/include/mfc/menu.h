// CMenu: a menu handle owned by the object.
#pragma once
#include "object.h"

class CWnd;

class MFC_API CMenu : public CObject {
 public:
  CMenu();
  ~CMenu() override;  // destroys the menu

  HMENU m_hMenu;
  operator HMENU() const { return m_hMenu; }

  BOOL CreatePopupMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR nIDNewItem = 0, LPCSTR text = nullptr);
  // Shows the pop-up menu at x, y (screen); the choice goes to owner as WM_COMMAND.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
  BOOL DestroyMenu();
  UINT GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
};
