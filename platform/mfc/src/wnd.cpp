/*
 * Ties window handles to CWnd objects and routes messages to them. Attached objects stand in a
 * permanent map, while FromHandle makes temporary wrappers for other windows. AfxWndProc looks up
 * the object, records the message in g_current and calls WindowProc, which tries OnWndMsg and
 * falls back on DefWindowProc. Creation binds an object through g_creating, and destruction ends
 * with Detach, a sweep of dead handles and PostNcDestroy. The maps and these globals have no
 * locks, so everything must run on one thread.
 */
#include "mfc/wnd.h"

#include <map>
#include <string>

namespace {
// UI thread only, as the layer's windows.
std::map<HWND, CWnd*>& PermanentMap() {
  static std::map<HWND, CWnd*> map;
  return map;
}
// Holds the wrappers FromHandle creates; DeleteTempMap frees them, so such pointers must not be
// stored.
std::map<HWND, CWnd*>& TemporaryMap() {
  static std::map<HWND, CWnd*> map;
  return map;
}
CWnd* g_creating = nullptr;  // bound to the first message of its new window
MSG g_current = {};          // the message that WindowProc handles now
const char kWindowClass[] = "MfcLayerWnd";

void RegisterLayerClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSA wc = {};
  // Without CS_DBLCLKS the windows would get no double-click messages.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour serves as a brush when given as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  RegisterClassA(&wc);
  done = true;
}
}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr) {}

CWnd::~CWnd() {
  // A temporary wrapper isn't in the permanent map, so deleting it leaves the window alone.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // Detached first, so messages sent during destruction no longer reach this half-destroyed
    // object.
    HWND hWnd = Detach();
    ::DestroyWindow(hWnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto it = PermanentMap().find(hWnd);
  return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(hWnd)) return w;
  // The reference points into the map, so filling temp also stores the new wrapper.
  CWnd*& temp = TemporaryMap()[hWnd];
  if (!temp) {
    temp = new CWnd;
    temp->m_hWnd = hWnd;
  }
  return temp;
}

void CWnd::DeleteTempMap() {
  for (auto& entry : TemporaryMap()) {
    // With a null handle the destructor skips its window cleanup.
    entry.second->m_hWnd = nullptr;
    delete entry.second;
  }
  TemporaryMap().clear();
}

// Clears objects whose windows have gone without a WM_NCDESTROY reaching them, as happens with
// controls that were attached but not subclassed. The objects stay alive and can be attached
// again.
void CWnd::ForgetDestroyedWindows() {
  auto& map = PermanentMap();
  for (auto it = map.begin(); it != map.end();) {
    if (::IsWindow(it->first)) {
      ++it;
      continue;
    }
    it->second->m_hWnd = nullptr;
    it->second->m_pfnSuper = nullptr;
    it = map.erase(it);
  }
}

BOOL CWnd::Attach(HWND hWnd) {
  if (!hWnd || m_hWnd) return FALSE;
  m_hWnd = hWnd;
  PermanentMap()[hWnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd) {
    PermanentMap().erase(hWnd);
    // Gives a subclassed window its former procedure back, so its messages bypass AfxWndProc from
    // here on.
    if (m_pfnSuper) SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_hWnd = nullptr;
  m_pfnSuper = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // Attached before the procedure is swapped, so that AfxWndProc can find this object from its
  // first message on.
  if (!Attach(hWnd)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* parent) {
  HWND item = parent ? ::GetDlgItem(parent->m_hWnd, nID) : nullptr;
  // A control that already has an object is refused, since Attach would overwrite its map entry.
  return item && !FromHandlePermanent(item) && SubclassWindow(item);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT nID) {
  if (!className) {
    RegisterLayerClass();
    className = kWindowClass;
  }
  // CreateWindowExA sends messages before it returns; AfxWndProc attaches this object at the first
  // of them.
  g_creating = this;
  // For a child window the menu argument carries the control ID instead of a menu.
  HWND hWnd = CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top,
                              parent ? parent->m_hWnd : nullptr,
                              (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  g_creating = nullptr;
  if (!hWnd) return FALSE;
  // A handle still null means the class has its own procedure and AfxWndProc saw nothing, so the
  // window is subclassed now.
  if (!m_hWnd) SubclassWindow(hWnd);  // another class
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  BOOL done = ::DestroyWindow(m_hWnd);
  // PostNcDestroy may have deleted this object by now, as CView's does, so no member may be used
  // from here on.
  ForgetDestroyedWindows();
  return done;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::GetWindowText(CString& text) const {
  int length = GetWindowTextLengthA(m_hWnd);
  ::GetWindowTextA(m_hWnd, text.GetBuffer(length + 1), length + 1);
  // The reported length can exceed the real one, so the text is measured again.
  text.ReleaseBuffer();
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::SetFont(HFONT font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
}

HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
  // Windows requires the structure's size to be set before the call.
  placement->length = sizeof(WINDOWPLACEMENT);
  return ::GetWindowPlacement(m_hWnd, placement);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
  WINDOWPLACEMENT copy = *placement;
  copy.length = sizeof(WINDOWPLACEMENT);
  return ::SetWindowPlacement(m_hWnd, &copy);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

// A RECT is laid out as two points, hence the count of 2; a null window stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }

int CWnd::GetDlgItemText(int nID, CString& text) const {
  HWND item = ::GetDlgItem(m_hWnd, nID);
  text.Empty();
  if (!item) return 0;
  CWnd::FromHandle(item)->GetWindowText(text);
  return text.GetLength();
}


BOOL CWnd::CreateControl(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent,
                         UINT nID) {
  if (m_hWnd) return FALSE;
  HWND hWnd = CreateWindowExA(0, className, text ? text : "", style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top,
                              parent ? parent->m_hWnd : nullptr,
                              (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  // Attaches without subclassing, unlike CreateEx: the control keeps its own procedure, and the
  // object gets its notifications from the parent's OnWndMsg.
  return hWnd && Attach(hWnd);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text, caption ? caption : "", type);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY && lParam) {
    CWnd* child = FromHandlePermanent(reinterpret_cast<NMHDR*>(lParam)->hwndFrom);
    // The control that sent the notification gets the first chance; the parent's own map is
    // searched only if it declines.
    if (child && child != this && child->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  }
  if (message == WM_COMMAND) {
    // Commands go through OnCommand alone. If it returns FALSE, WindowProc passes the message to
    // the default procedure.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // For a menu, hwndItem holds a menu handle, which must not be looked up as a window.
    CWnd* child = item && item->CtlType != ODT_MENU ? FromHandlePermanent(item->hwndItem) : nullptr;
    if (child && child->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = FindEntry(message, 0, 0);
  if (!e) return FALSE;
  *pResult = e->pfn(this, wParam, lParam, 0);
  return TRUE;
}

// The low word is the command or control ID and the high word the notification code, which is 0
// for a menu choice.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam), HIWORD(wParam)); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The former procedure may be a special handle rather than a plain address, so it must go
  // through CallWindowProcA.
  if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the original message parameters, so it makes sense only while a message is being
// handled.
LRESULT CWnd::Default() { return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam); }

BOOL CWnd::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  // Other reflected messages, such as WM_DRAWITEM, are left for derived classes to override.
  if (message != WM_NOTIFY) return FALSE;
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_REFLECT_NOTIFY_, header->code, 0);
  if (!e) return FALSE;
  *pResult = e->pfn(this, 0, lParam, 0);
  return TRUE;
}

// These handlers default to the system's behaviour, so an override that still wants it calls the
// base version.
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnDestroy() { Default(); }

void CWnd::PostNcDestroy() {}

CWnd* CWnd::SetParent(CWnd* parent) {
  return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  DWORD style = GetStyle();
  // Removal comes before addition, so a bit in both ends up set: style 5, remove 1, add 2 gives 6.
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  // Flags such as SWP_FRAMECHANGED make Windows recompute the frame, which a style change alone
  // doesn't do.
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL disableIfNoHandler) {
  if (!pTarget || !m_hWnd) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char className[16] = {};
    ::GetClassNameA(child, className, sizeof(className));
    // Check boxes, radio buttons and group boxes share the "Button" class, so the type bits pick
    // out the push buttons.
    const LONG type = ::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
    if (lstrcmpiA(className, "Button") != 0 || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)) continue;
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    const BOOL handled = pTarget->OnCmdMsg(id, CN_UPDATE_COMMAND_UI);
    // The handler's answer doubles as the enabled state; an unhandled button keeps its state
    // unless the caller wants it disabled.
    if (handled || disableIfNoHandler) ::EnableWindow(child, handled);
  }
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // Keyed by a name built from the arguments, so equal arguments share one class. Map entries
  // don't move and none is erased, so the returned pointers stay valid.
  static std::map<std::string, std::string> names;  // UI thread only
  char name[96];
  wsprintfA(name, "Afx:%x:%x:%x:%x", classStyle, reinterpret_cast<UINT_PTR>(cursor),
            reinterpret_cast<UINT_PTR>(background), reinterpret_cast<UINT_PTR>(icon));
  auto it = names.find(name);
  if (it != names.end()) return it->second.c_str();
  WNDCLASSA wc = {};
  wc.style = classStyle;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return names.emplace(name, name).first->second.c_str();
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (!wnd && g_creating) {
    wnd = g_creating;
    // Cleared at once, so windows created while this message is handled don't bind to the same
    // object.
    g_creating = nullptr;
    wnd->Attach(hWnd);
  }
  if (!wnd) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  // Messages nest when a handler sends another, so the outer one is saved and put back for a later
  // Default call.
  MSG outer = g_current;
  g_current = {hWnd, message, wParam, lParam, 0, {0, 0}};
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  g_current = outer;
  // A handler may have detached or deleted the object, so the pointer is compared with the map
  // before it is used.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd) {
    wnd->Detach();
    CWnd::ForgetDestroyedWindows();  // its children
    // Comes last because it may delete wnd.
    wnd->PostNcDestroy();
  }
  return result;
}
