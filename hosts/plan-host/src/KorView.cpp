/*
 * Forwards mouse and character input to uiInfo and logs what comes back: pop-menu requests, menus
 * and commands. A menu is handled in two steps: OnInitMenuPopup copies its items as it opens, then
 * posts WM_APP + 1, whose handler ends the menu.
 */
#include "KorView.h"

#include "UiInfo.h"

BEGIN_MESSAGE_MAP(CKorView, CView)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
  ON_MESSAGE(WM_APP + 1, OnCloseShownMenu)
  ON_WM_CHAR()
  ON_WM_SYSCHAR()
END_MESSAGE_MAP()

CKorView::CKorView() = default;
CKorView::~CKorView() = default;

void CKorView::OnDraw(CDC* pDC) {
  // Polyline does not close the figure, so the first corner is repeated; the frame measures 297 by
  // 210 logical units.
  POINT frame[] = {{-147, 106}, {150, 106}, {150, -104}, {-147, -104}, {-147, 106}};
  Polyline(pDC->m_hDC, frame, 5);
}

void CKorView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { uiInfo.uiOnPrepareDC(pDC, pInfo); }

BOOL CKorView::PreTranslateMessage(MSG* pMsg) {
  // The request travels in a MSG whose time field carries the sub-menu; returning TRUE keeps it
  // from being dispatched.
  if (pMsg->message == WM_COMMAND && pMsg->wParam == ID_POP_TOOL_MENU) {
    m_popMenuRequests.push_back({pMsg->hwnd, static_cast<UINT>(pMsg->lParam),
                                 static_cast<int>(pMsg->time), pMsg->pt});
    return TRUE;
  }
  return CView::PreTranslateMessage(pMsg);
}

void CKorView::OnLButtonDown(UINT flags, CPoint point) { uiInfo.uiOnLButtonDown(flags, point); }
void CKorView::OnLButtonUp(UINT flags, CPoint point) { uiInfo.uiOnLButtonUp(flags, point); }
void CKorView::OnRButtonDown(UINT flags, CPoint point) { uiInfo.uiOnRButtonDown(flags, point); }
void CKorView::OnRButtonUp(UINT flags, CPoint point) { uiInfo.uiOnRButtonUp(flags, point); }
void CKorView::OnMouseMove(UINT flags, CPoint point) { uiInfo.uiOnMouseMove(flags, point); }

BOOL CKorView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word holds the notification code, so only the low word is the id.
  m_commands.push_back(LOWORD(wParam));
  return CView::OnCommand(wParam, lParam);
}

LRESULT CKorView::OnInitMenuPopup(WPARAM wParam, LPARAM) {
  HMENU menu = reinterpret_cast<HMENU>(wParam);
  ShownMenu shown = {m_hWnd, {}};
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = {};
    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    shown.items.push_back({(state & MF_SEPARATOR) ? 0 : GetMenuItemID(menu, i), text});
  }
  m_shownMenus.push_back(shown);
  // Posted, because the menu is not on screen yet while WM_INITMENUPOPUP is handled.
  PostMessage(WM_APP + 1);  // the menu's own loop delivers it
  return 0;
}

LRESULT CKorView::OnCloseShownMenu(WPARAM, LPARAM) {
  EndMenu();
  return 0;
}
void CKorView::OnChar(UINT ch, UINT repeat, UINT flags) { uiInfo.uiOnChar(ch, repeat, flags); }
void CKorView::OnSysChar(UINT ch, UINT repeat, UINT flags) { uiInfo.uiOnSysChar(ch, repeat, flags); }
