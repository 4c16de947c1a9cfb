// CDialog: a dialog built by user32's dialog manager from a template found
// along the resource chain, modal (DoModal, user32's own loop) or modeless
// (Create); its object is bound at WM_INITDIALOG, so that its message map
// gets the dialog's messages. CDataExchange and the DDX_/DDV_ functions move
// values between the dialog's controls and its members.
#pragma once
#include "wnd.h"

// The layer's messages for refused input (mfclayer.rc).
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_INT_RANGE 0xF111
#define AFX_IDP_PARSE_STRING_SIZE 0xF113

class CDataExchange;

class MFC_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  // Modeless; the owner (or parent of a child template) is parent, else the
  // main window.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
  // Modal on user32's loop; the dialog's result, or -1 when the template is
  // missing or the dialog could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int result);

  // Calls DoDataExchange; a refused value shows its message, leaves the
  // focus on its control and gives FALSE.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  virtual BOOL OnInitDialog();  // UpdateData(FALSE); TRUE: focus as the dialog manager gives it
  virtual void OnOK();          // ends with IDOK only if UpdateData(TRUE) succeeds
  virtual void OnCancel();      // ends with IDCANCEL
  // Modeless dialogs take their keyboard navigation here (IsDialogMessage).
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCSTR m_lpszTemplateName;  // a name or MAKEINTRESOURCE(id)
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  // The dialog manager does the default handling after the dialog procedure.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()
};

// A dialog window made by the dialog manager from the template along the
// resource chain and bound to `self` at WM_INITDIALOG (CDialog and the dialog
// bars). Returns the window or nullptr.
MFC_API HWND AfxCreateDialogWindow(CWnd* self, LPCSTR templateName, HWND parent);

class MFC_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl;
  BOOL m_bEditLastControl;
  BOOL m_bFailed;  // a value was refused: the exchange calls after it do nothing

  HWND PrepareCtrl(int nID);
  HWND PrepareEditCtrl(int nID);
  // After the refusal's message: the focus goes back to the last control
  // and the exchange is marked failed.
  void Fail();
};

MFC_API void DDX_Control(CDataExchange* pDX, int nID, CWnd& control);
// The whole text as a decimal int; anything else is refused with the
// layer's message.
MFC_API void DDX_Text(CDataExchange* pDX, int nID, int& value);
MFC_API void DDX_Text(CDataExchange* pDX, int nID, CString& value);
MFC_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
// maxBytes counts the bytes of the text in the process's code page.
MFC_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxBytes);
