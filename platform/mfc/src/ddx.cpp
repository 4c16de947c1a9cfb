/*
 * Moves values between a dialog's controls and variables, and checks them. With m_bSaveAndValidate
 * set, data goes from control to variable; otherwise it goes the other way and the checks do
 * nothing. The first failure shows a message, returns the focus to the control and sets m_bFailed,
 * which makes the later DDX_ and DDV_ calls return at once. A DDV_ call must directly follow its
 * control's DDX_ call, since Fail acts on the control prepared last.
 */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include "mfc/app.h"
#include "mfc/dialog.h"

namespace {

CString ControlText(HWND control) {
  CString text;
  if (control) CWnd::FromHandle(control)->GetWindowText(text);
  return text;
}

// The whole text, spaces around it aside, as a decimal int.
bool ParseInt(const char* text, int* value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (!*text) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success.
  errno = 0;
  long long parsed = strtoll(text, &end, 10);
  // The wider type lets 2147483648 be read and then refused, not wrapped into an int.
  if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Trailing spaces pass, but 12a is refused. The variable is written only after this test.
  if (*end) return false;
  *value = static_cast<int>(parsed);
  return true;
}

void Refuse(CDataExchange* pDX, UINT messageId, int first = 0, int second = 0) {
  CString format, text;
  format.LoadString(messageId);
  text.Format(format, first, second);
  // The box comes before Fail, so that the focus is set after the box has closed.
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate),
      m_pDlgWnd(dialog),
      m_hWndLastControl(nullptr),
      m_bEditLastControl(FALSE),
      m_bFailed(FALSE) {}

HWND CDataExchange::PrepareCtrl(int nID) {
  m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nID);
  m_bEditLastControl = FALSE;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nID) {
  PrepareCtrl(nID);
  m_bEditLastControl = TRUE;
  return m_hWndLastControl;
}

void CDataExchange::Fail() {
  m_bFailed = TRUE;
  if (!m_hWndLastControl) return;
  ::SetFocus(m_hWndLastControl);
  // The range 0 to -1 selects the whole text, ready to be typed over.
  if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Control(CDataExchange* pDX, int nID, CWnd& control) {
  // A control that is already bound is skipped, so repeated exchanges bind it once.
  if (pDX->m_bFailed || control.m_hWnd) return;
  if (HWND item = pDX->PrepareCtrl(nID)) control.Attach(item);
}

void DDX_Text(CDataExchange* pDX, int nID, int& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nID);
  if (!control) return;
  if (!pDX->m_bSaveAndValidate) {
    CString text;
    text.Format("%d", value);
    ::SetWindowTextA(control, text);
    return;
  }
  // On a refusal the variable keeps its old value.
  if (!ParseInt(ControlText(control), &value)) Refuse(pDX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nID, CString& value) {
  if (pDX->m_bFailed) return;
  HWND control = pDX->PrepareEditCtrl(nID);
  if (!control) return;
  if (pDX->m_bSaveAndValidate)
    value = ControlText(control);
  else
    ::SetWindowTextA(control, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  // Both limits are allowed: with 1 and 10, the values 1 and 10 pass.
  if (value < minValue || value > maxValue) Refuse(pDX, AFX_IDP_PARSE_INT_RANGE, minValue, maxValue);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxBytes) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  if (value.GetLength() > maxBytes) Refuse(pDX, AFX_IDP_PARSE_STRING_SIZE, maxBytes);
}
