// The system's controls as objects. They attach to their windows without
// replacing the window procedure, so that each class keeps its own text
// handling; their notifications go to the parent, and WM_DRAWITEM is handed
// back to the child's object.
#pragma once
#include "wnd.h"

class MFC_API CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT nID = 0xFFFF);
};

class MFC_API CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT nID);
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
  // Owner-drawn buttons draw here.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class MFC_API CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID);
  // At most `chars` characters (the edit counts characters, not bytes); 0 or
  // less: no limit.
  void LimitText(int chars = 0) { SendMessage(EM_LIMITTEXT, chars > 0 ? chars : 0); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  void SetSel(int start, int end) { SendMessage(EM_SETSEL, start, end); }
};

class MFC_API CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  // The rectangle's height is the dropped-down height.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID);
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  void GetLBText(int index, CString& text) const;
  BOOL GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
};

// An owner-drawn button that shows one of up to four bitmaps: up, down
// (pressed), focused and disabled.
class MFC_API CBitmapButton : public CButton {
  DECLARE_DYNAMIC(CBitmapButton)

 public:
  CBitmapButton();
  ~CBitmapButton() override;

  // Bitmaps by resource name along the resource chain; the first is needed.
  BOOL LoadBitmaps(LPCSTR up, LPCSTR down = nullptr, LPCSTR focus = nullptr, LPCSTR disabled = nullptr);
  // Takes the dialog's button nID and the bitmaps named after its caption
  // with U, D, F and X appended, and sizes the button to the up bitmap.
  BOOL AutoLoad(UINT nID, CWnd* parent);
  void SizeToContent();
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  void FreeBitmaps();
  HBITMAP m_bitmaps[4];  // up, down, focus, disabled
};
