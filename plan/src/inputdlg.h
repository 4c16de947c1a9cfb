// The input dialogs on the host's templates 3548 to 3550: placed over the
// input bar, with bitmap OK and Cancel buttons, a right press as OK.
#pragma once
#include <mfc/mfc.h>

namespace plan {

enum {
  IDD_INT_INPUT = 3548,
  IDD_REAL_INPUT = 3549,
  IDD_STRING_INPUT = 3550,
  IDC_INT_EDIT = 3572,
  IDC_REAL_EDIT = 3573,
  IDC_STRING_EDIT = 3574,
  UI_DIALOG_MAX_TEXT = 256,  // bytes
};

}  // namespace plan

class CBarInputDlg : public CDialog {
 public:
  explicit CBarInputDlg(UINT templateId);
  BOOL OnInitDialog() override;

  CBitmapButton m_ok, m_cancel;

 protected:
  virtual void LimitEdit() {}
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CIntInputDlg : public CBarInputDlg {
 public:
  CIntInputDlg();
  int m_value;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The real and text dialogs: a text of at most m_maxLength bytes (and 256).
class CTextInputDlg : public CBarInputDlg {
 public:
  CTextInputDlg(UINT templateId, int editId);
  CEdit m_edit;
  CString m_text;
  int m_maxLength;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void LimitEdit() override;
  int m_editId;
};

class CRealInputDlg : public CTextInputDlg {
 public:
  CRealInputDlg();
};

class CStringInputDlg : public CTextInputDlg {
 public:
  CStringInputDlg();
};
