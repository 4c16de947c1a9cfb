/*
 * Runs the application's message loop and keeps the current CWinApp in g_app, through which the
 * Afx functions reach it. Run does idle work while the queue is empty, then PumpMessage offers
 * each message to the window objects before dispatching it. WM_QUIT ends the loop, and
 * ExitInstance supplies the exit code. Integer settings come from an .ini file until
 * SetRegistryKey is called, and from the current user's registry after that.
 */
#include "mfc/app.h"

#include "mfc/wnd.h"

namespace {
CWinApp* g_app = nullptr;

// Message boxes with OK (or OK and Cancel) and no icon get the exclamation mark.
UINT WithDefaultIcon(UINT type) {
  // MB_OK is 0 and MB_OKCANCEL is 1, so the comparison covers just these two; MB_YESNO, which is
  // 4, keeps its missing icon.
  if ((type & MB_ICONMASK) == 0 && (type & MB_TYPEMASK) <= MB_OKCANCEL) type |= MB_ICONEXCLAMATION;
  return type;
}
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCSTR appName)
    : m_pMainWnd(nullptr),
      m_hInstance(GetModuleHandleA(nullptr)),
      m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr) {
  if (appName) {
    m_appName = appName;
  } else {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString name(path);
    // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name. C:\Apps\Tool.exe
    // becomes Tool.exe here and Tool below.
    name = name.Mid(name.ReverseFind('\\') + 1);
    int dot = name.ReverseFind('.');
    m_appName = dot > 0 ? name.Left(dot) : name;
  }
  // Points into m_appName's own text, so m_appName must not change afterwards without setting this
  // pointer again.
  m_pszAppName = m_appName;
  m_profileName = m_appName + ".ini";
  m_pszProfileName = m_profileName;
  g_app = this;
}

CWinApp::~CWinApp() {
  // An object constructed later may have taken over g_app, and then it must stay.
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::OnIdle(LONG count) {
  // WM_IDLEUPDATECMDUI: the frame's delayed work and its bars' updates.
  if (count <= 0 && m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(0x0363, TRUE);
  CWnd::DeleteTempMap();
  // No further idle call is wanted, so Run goes on to wait in GetMessageA.
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  // Goes from the target window up through its parents, so a dialog or frame can take a message
  // meant for its control. The first object to return TRUE stops the dispatch.
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd))
    if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd))
      if (wnd->PreTranslateMessage(pMsg)) return TRUE;
  return FALSE;
}

BOOL CWinApp::PumpMessage() {
  MSG msg;
  if (!GetMessageA(&msg, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return TRUE;
}

int CWinApp::Run() {
  for (;;) {
    MSG msg;
    LONG idle = 0;
    // PM_NOREMOVE leaves the message in the queue for PumpMessage to fetch.
    while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idle++)) {
    }
    if (!PumpMessage()) return ExitInstance();
  }
}

int CWinApp::DoMessageBox(LPCSTR prompt, UINT type, UINT) {
  HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  // With a dialog open over the main window, the box belongs to that dialog.
  if (owner) owner = GetLastActivePopup(owner);
  return ::MessageBoxA(owner, prompt, m_pszAppName, WithDefaultIcon(type));
}

void CWinApp::SetRegistryKey(LPCSTR key) {
  m_registryKey = key;
  m_pszRegistryKey = m_registryKey;
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  if (!m_pszRegistryKey)
    return GetPrivateProfileIntA(section, entry, defaultValue, m_pszProfileName);
  CString path;
  path.Format("Software\\%s\\%s\\%s", m_pszRegistryKey, m_pszAppName, section);
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return defaultValue;
  DWORD value = 0, type = 0, size = sizeof(value);
  LONG rc = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // A missing entry, one larger than four bytes or one of another type yields the default.
  return rc == ERROR_SUCCESS && type == REG_DWORD ? value : defaultValue;
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId) {
  if (g_app) return g_app->DoMessageBox(text, type, helpId);
  return ::MessageBoxA(nullptr, text, "", WithDefaultIcon(type));
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
