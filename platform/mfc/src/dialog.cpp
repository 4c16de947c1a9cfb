/*
 * Runs dialogs built from resource templates, modal or modeless. Both ways hand the object's
 * pointer to AfxDlgProc, which attaches it to the window at WM_INITDIALOG and from then on routes
 * messages to OnWndMsg. UpdateData carries the data: out to the controls when the dialog opens,
 * back to the object on OK.
 */
#include "mfc/dialog.h"

#include "mfc/app.h"
#include "mfc/module.h"

namespace {

// The template and the module that holds it, along the resource chain.
LPCDLGTEMPLATEA FindTemplate(LPCSTR name, HINSTANCE* module) {
  // A null name or a missing resource gives nullptr and leaves *module unwritten, so callers test
  // the template first.
  if (!name) return nullptr;
  HINSTANCE holder = AfxFindResourceHandle(name, RT_DIALOG);
  HRSRC resource = FindResourceA(holder, name, RT_DIALOG);
  if (!resource) return nullptr;
  HGLOBAL loaded = LoadResource(holder, resource);
  *module = holder;
  return loaded ? static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)) : nullptr;
}

HWND OwnerOr(CWnd* parent) {
  if (parent && parent->m_hWnd) return parent->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

// Messages whose answer is the dialog procedure's own return value.
bool AnswersDirectly(UINT message) {
  // The dialog manager reads these answers from the return value itself. A WM_CTLCOLOR answer is a
  // brush handle, which a plain TRUE would replace.
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
         message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
         message == WM_QUERYDRAGICON;
}

}  // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (message == WM_INITDIALOG && !wnd) {
    wnd = reinterpret_cast<CWnd*>(lParam);
    if (!wnd || !wnd->Attach(hWnd)) return TRUE;
    if (wnd->IsKindOf(RUNTIME_CLASS(CDialog))) return static_cast<CDialog*>(wnd)->OnInitDialog();
    return TRUE;
  }
  // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object yet and are left
  // to the dialog manager.
  if (!wnd) return FALSE;
  LRESULT result = 0;
  BOOL handled = wnd->OnWndMsg(message, wParam, lParam, &result);
  // The object is looked up again because a handler may already have detached it. PostNcDestroy
  // comes last, as an override may delete wnd.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd) {
    wnd->Detach();
    CWnd::ForgetDestroyedWindows();  // its controls
    wnd->PostNcDestroy();
    return FALSE;
  }
  if (!handled) return FALSE;
  if (AnswersDirectly(message)) return static_cast<INT_PTR>(result);
  // Stored after the handler has run, since messages sent to the dialog meanwhile can overwrite
  // DWLP_MSGRESULT.
  SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
  return TRUE;
}

HWND AfxCreateDialogWindow(CWnd* self, LPCSTR templateName, HWND parent) {
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATEA tmpl = FindTemplate(templateName, &module);
  if (!tmpl || !self || self->m_hWnd) return nullptr;
  HWND hWnd = CreateDialogIndirectParamA(module, tmpl, parent, AfxDlgProc, reinterpret_cast<LPARAM>(self));
  // Creation can fail after WM_INITDIALOG has attached self, which would then keep a dead handle.
  if (!hWnd && self->m_hWnd) self->Detach();
  return hWnd;
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_pParentWnd(nullptr) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(LPCSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_nIDHelp(0), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  return Create(MAKEINTRESOURCEA(templateId), parent);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  // A null parent keeps the one given to the constructor.
  if (parent) m_pParentWnd = parent;
  return AfxCreateDialogWindow(this, templateName, OwnerOr(m_pParentWnd)) != nullptr;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATEA tmpl = FindTemplate(m_lpszTemplateName, &module);
  // -1 stands for a missing template or an object that already has a window; otherwise the result
  // is what EndDialog was given.
  if (!tmpl || m_hWnd) return -1;
  return DialogBoxIndirectParamA(module, tmpl, OwnerOr(m_pParentWnd), AfxDlgProc,
                                 reinterpret_cast<LPARAM>(this));
}

void CDialog::EndDialog(int result) {
  if (m_hWnd) ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // Failed validation leaves the dialog open.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

// Returns 0 without calling the system: AfxDlgProc answers FALSE for unhandled messages, and the
// dialog manager then does the default work.
LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }
