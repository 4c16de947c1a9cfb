// The modal input dialogs and their exports uiDlgInt, uiDlgReal and
// uiDlgString, bracketed by WM_COMMAND 39826 and 39827 to the main window.
#include "inputdlg.h"

#include <string.h>

#include <cmath>
#include <vector>

#include "Calc.h"
#include "InputDlg.h"
#include "MainFrm.h"
#include "NumberText.h"
#include "internal.h"

using namespace plan;

BEGIN_MESSAGE_MAP(CBarInputDlg, CDialog)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CBarInputDlg::CBarInputDlg(UINT templateId) : CDialog(templateId) {}

BOOL CBarInputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CMainFrame* frame = uiGetMainFrame();
  if (frame && frame->m_wndUdMenuBar.m_hWnd) {
    CRect bar;
    frame->m_wndUdMenuBar.GetWindowRect(&bar);
    WINDOWPLACEMENT placement = {};
    GetWindowPlacement(&placement);
    // Only position and size are taken from the bar; showCmd repeats the current visibility, so
    // placing the dialog neither shows nor hides it.
    placement.rcNormalPosition = bar;
    placement.showCmd = IsWindowVisible() ? SW_SHOWNORMAL : SW_HIDE;
    SetWindowPlacement(&placement);
  }
  // LimitEdit needs m_edit attached, which the data exchange in CDialog::OnInitDialog has done by
  // now.
  LimitEdit();
  m_ok.AutoLoad(IDOK, this);
  m_cancel.AutoLoad(IDCANCEL, this);
  return TRUE;
}

// OnOK validates first, so a right press on a bad entry leaves the dialog open.
void CBarInputDlg::OnRButtonDown(UINT, CPoint) { OnOK(); }

CIntInputDlg::CIntInputDlg() : CBarInputDlg(IDD_INT_INPUT), m_value(0) {}

void CIntInputDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_INT_EDIT, m_value);
  // A fixed outer range, checked on OK in addition to the caller's range in uiDlgInt.
  DDV_MinMaxInt(pDX, m_value, 1, 65532);
}

CTextInputDlg::CTextInputDlg(UINT templateId, int editId)
    : CBarInputDlg(templateId), m_maxLength(UI_DIALOG_MAX_TEXT), m_editId(editId) {}

void CTextInputDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, m_editId, m_edit);
  DDX_Text(pDX, m_editId, m_text);
  // A limit outside 1 to 255 becomes 256: 20 stays 20, while 0 or 300 gives 256.
  const int limit = m_maxLength > 0 && m_maxLength < UI_DIALOG_MAX_TEXT ? m_maxLength : UI_DIALOG_MAX_TEXT;
  DDV_MaxChars(pDX, m_text, limit);
}

void CTextInputDlg::LimitEdit() { m_edit.LimitText(m_maxLength); }

CRealInputDlg::CRealInputDlg() : CTextInputDlg(IDD_REAL_INPUT, IDC_REAL_EDIT) {}
CStringInputDlg::CStringInputDlg() : CTextInputDlg(IDD_STRING_INPUT, IDC_STRING_EDIT) {}

namespace {

// 有效值范围为<min>至<max>, the numbers with `decimals` decimals.
void ShowRange(double minimum, double maximum, unsigned decimals) {
  char low[UI_NUMBER_TEXT_SIZE], high[UI_NUMBER_TEXT_SIZE];
  uiFormatReal(minimum, decimals, low);
  uiFormatReal(maximum, decimals, high);
  AfxMessageBox(LoadText(IDS_RANGE_FROM) + low + LoadText(IDS_RANGE_TO) + high, MB_OK);
}

}  // namespace

int uiDlgInt(int* value, int minimum, int maximum) {
  if (!value) return 1002;
  CIntInputDlg dlg;
  dlg.m_value = *value;
  SendCommand(ID_NOTIFY_MODAL_BEGIN);
  // Each round reopens the dialog with the last entry. With a range of 10 to 50, an entry of 60
  // passes the dialog's own check, fails here, shows the range and comes back for correction. The
  // caller's value changes only on success, and both ways out send the end notification once.
  for (;;) {
    if (dlg.DoModal() != IDOK) break;
    if (minimum <= dlg.m_value && dlg.m_value <= maximum) {
      *value = dlg.m_value;
      SendCommand(ID_NOTIFY_MODAL_END);
      return 1000;
    }
    ShowRange(minimum, maximum, 0);
  }
  SendCommand(ID_NOTIFY_MODAL_END);
  return 1002;
}

int uiDlgReal(double* value, double minimum, double maximum) {
  if (!value) return 1002;
  CRealInputDlg dlg;
  char text[UI_NUMBER_TEXT_SIZE];
  uiFormatReal(*value, 6, text);
  uiTrimZeros(text);
  dlg.m_text = text;
  dlg.m_maxLength = 20;
  SendCommand(ID_NOTIFY_MODAL_BEGIN);
  for (;;) {
    if (dlg.DoModal() != IDOK) break;
    double x = 0;
    // A result that is infinite or not a number counts as invalid input; the dialog object keeps
    // the text for the next round.
    if (!calcEvaluate(dlg.m_text, &x) || !std::isfinite(x)) {
      AfxMessageBox(IDS_INVALID_INPUT, MB_OK);
      continue;
    }
    if (minimum <= x && !(x > maximum)) {
      *value = x;
      SendCommand(ID_NOTIFY_MODAL_END);
      return 1000;
    }
    ShowRange(minimum, maximum, 3);
  }
  SendCommand(ID_NOTIFY_MODAL_END);
  return 1002;
}

int uiDlgString(char* buffer, int maxLength) {
  if (!buffer || maxLength < 1) return 1002;
  CStringInputDlg dlg;
  // The buffer must hold maxLength + 1 bytes, since the result is written back with a NUL. It is
  // untouched on cancel.
  std::vector<char> initial(static_cast<size_t>(maxLength) + 1);
  CopyBounded(initial.data(), buffer, static_cast<size_t>(maxLength));
  dlg.m_text = initial.data();
  dlg.m_maxLength = maxLength;
  SendCommand(ID_NOTIFY_MODAL_BEGIN);
  const bool accepted = dlg.DoModal() == IDOK;
  if (accepted) CopyBounded(buffer, dlg.m_text, static_cast<size_t>(maxLength));
  SendCommand(ID_NOTIFY_MODAL_END);
  return accepted ? 1000 : 1002;
}
