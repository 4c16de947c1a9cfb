// The host's view: hands its mouse events, typed characters and its
// device-context preparation to the interpreter and receives the pop-menu requests.
#pragma once
#include <mfc/mfc.h>

#include <string>
#include <utility>
#include <vector>

enum { ID_POP_TOOL_MENU = 4022 };

// A pop-up menu that was shown with the view as its owner: its items (id 0
// for a separator) as it was opened.
struct ShownMenu {
  HWND owner;
  std::vector<std::pair<UINT, std::string>> items;
};

struct PopMenuRequest {
  HWND hwnd;
  UINT menu;  // lParam
  int sub;    // time
  POINT point;
};

class CKorView : public CView {
 public:
  CKorView();
  ~CKorView() override;

  void OnDraw(CDC* pDC) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  // WM_COMMAND 4022: the interpreter asks for a pop menu (menu, sub-menu, point).
  BOOL PreTranslateMessage(MSG* pMsg) override;

  std::vector<PopMenuRequest> m_popMenuRequests;
  // Every menu shown for the view is recorded and closed again at once.
  std::vector<ShownMenu> m_shownMenus;
  std::vector<UINT> m_commands;  // the WM_COMMAND ids the view got

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseShownMenu(WPARAM wParam, LPARAM lParam);

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnSysChar(UINT ch, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
