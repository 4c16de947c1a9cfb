/*
 * Runs a theme's dialog from its creation to its teardown. FireOnload creates the window from the
 * attributes, and the creation messages give it its round shape and centre it. showwindow lays the
 * dialog out before showing it, and domodel builds on that and locks the start window. OnSize
 * records the new rectangle, places the children and renews the shape, while OnPaint draws
 * everything through a bitmap. Several user actions go to script functions by CallScript. OnClose
 * destroys the window, ending the message loop if it is the start window, and OnFinalMessage lets
 * the control tree go.
 */
#include "ui_dialog.h"

#include "atl_module.h"
#include "debug_log.h"
#include "icon_directory.h"
#include "message_impl.h"
#include "control_links.h"
#include "rect_string.h"
#include "start_window.h"
#include "theme_registry.h"
#include "ui_buffer.h"
#include "ui_host.h"
#include "ui_message.h"
#include "ui_theme_reader.h"
#include "window_layout.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// The window has no WS_CLIPCHILDREN: its painting leaves out the shown
// child windows (an edit window) instead of covering them.
void ExcludeChildWindows(HDC dc, HWND parent) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    RECT r;
    ::GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates, but the clipping works in those of the parent's
    // client area.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

}  // namespace

CMessageFilter* DialogMessageFilter(IUnknown* window) {
  if (!window) return nullptr;
  // The pointer from the GUID_NULL query is cast below with no check of its type, so the object
  // must first prove to be a dialog.
  CComQIPtr<IUIDialog> dialog(window);
  if (!dialog) return nullptr;
  void* impl = nullptr;
  if (FAILED(window->QueryInterface(GUID_NULL, &impl)) || !impl) return nullptr;
  // The cast goes by way of CUIDialog so that the compiler can adjust the address to the
  // CMessageFilter base. A direct cast from void* would skip that step.
  return static_cast<CMessageFilter*>(static_cast<CUIDialog*>(impl));
}

namespace {

// Where a window of that size sits centred on its owner, or on the work
// area when it has none.
POINT CentredOrigin(HWND owner, int width, int height) {
  RECT area = {0, 0, 0, 0};
  if (owner) GetWindowRect(owner, &area);
  else SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // An 800 x 600 window on a work area of 1920 x 1040 at 0,0 lands at 560,220. A window larger
  // than its owner starts left of it or above it.
  return POINT{area.left + ((area.right - area.left) - width) / 2, area.top + ((area.bottom - area.top) - height) / 2};
}

// The caller owns the region until SetWindowRgn takes it.
HRGN RoundRegion(int width, int height) { return CreateRoundRectRgn(0, 0, width, height, 5, 5); }

}  // namespace

CUIDialog::CUIDialog() {}

CUIDialog::~CUIDialog() {
  // First, because the worker uses the lock, the device map and the window handle of this object.
  StopDeviceWorker();
  if (logo_) DestroyIcon(logo_);
  if (trayShown_) Shell_NotifyIconW(NIM_DELETE, &tray_);
  DropScript();
}

HWND CUIDialog::StartWindowHandle() { return StartWindowOf(this); }

void CUIDialog::CallScript(const wchar_t* name, const VARIANT* arg) {
  CComPtr<IUIScriptEngine> engine;
  if (FAILED(CUIScriptOwner<CUIDialog>::GetScriptEngine(&engine)) || !engine) return;
  // Arguments are collected in the engine, so any left from an earlier call must go before the new
  // one is pushed.
  engine->ClearArgs();
  if (arg) engine->PushArg(arg);
  CComBSTR function(name);
  atl::CComVariant result;
  engine->CallFunction(function, &result);
}

// IUIDialog

STDMETHODIMP CUIDialog::close() {
  // Enabled while the dialog still exists: if the start window were disabled when the dialog goes,
  // the system would activate some other window. OnClose repeats this for closes that do not come
  // through here.
  if (modal_ && IsWindow()) {
    if (HWND start = StartWindowHandle()) EnableWindow(start, TRUE);
  }
  if (IsWindow()) PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
  return S_OK;
}

STDMETHODIMP CUIDialog::showwindow(LONG cmdShow) {
  switch (cmdShow) {
    case SW_MINIMIZE:
      ::ShowWindow(m_hWnd, SW_MINIMIZE);
      break;
    // Works as a switch: asking for a maximized window again restores it.
    case SW_MAXIMIZE:
      ::ShowWindow(m_hWnd, ::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
      break;
    // Not one of the system's show commands: it puts the dialog into the tray.
    case 99:
      AddTrayIcon();
      break;
    default: {
      RECT client = {0, 0, 0, 0};
      GetClientRect(m_hWnd, &client);
      BOOL handled = TRUE;
      // Called directly so that the children are in place before the window appears. OnSize reads
      // the client area itself and takes just the size type from these arguments.
      OnSize(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom), handled);
      ::ShowWindow(m_hWnd, cmdShow);
    }
  }
  return S_OK;
}

STDMETHODIMP CUIDialog::postmsg(UINT msg, UINT wParam, LONG lParam) {
  PostMessageW(m_hWnd, msg, wParam, lParam);
  return S_OK;
}

STDMETHODIMP CUIDialog::getVersion(BSTR* version) {
  CComPtr<IUIEngine> engine;
  // Attach takes over the reference that comes with the engine and adds none.
  engine.Attach(GetThemeRegistry()->GetEngine());
  if (!engine) return E_FAIL;
  return engine->GetAppVersion(version);
}

// Runs no message loop and returns at once. The dialog is modal because the start window is
// disabled and this one stays on top.
STDMETHODIMP CUIDialog::domodel() {
  if (!IsWindow()) return E_FAIL;
  showwindow(SW_RESTORE);
  if (HWND start = StartWindowHandle()) {
    // A start window that opens itself this way must not be disabled, or it could take no input.
    if (start != m_hWnd) EnableWindow(start, FALSE);
  }
  SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  // Tells close() and OnClose to enable the start window again.
  modal_ = 1;
  return S_OK;
}

STDMETHODIMP CUIDialog::PreShow() {
  CComPtr<IUIScriptEngine> engine;
  HRESULT hr = CUIScriptOwner<CUIDialog>::GetScriptEngine(&engine);
  if (FAILED(hr)) return hr;
  if (!engine) return E_FAIL;
  CComBSTR code;
  hr = GetAttribute(L"onload", &code);
  if (FAILED(hr)) return hr;
  atl::CComVariant result;
  // The onload attribute holds script code, which is run as a whole and not called as a function.
  return engine->Execute(code, &result);
}

STDMETHODIMP CUIDialog::Wait(int ms) {
  // Blocks the thread, so its windows handle no messages meanwhile. The value must not be
  // negative: -1 would become INFINITE.
  Sleep(static_cast<DWORD>(ms));
  return S_OK;
}

STDMETHODIMP CUIDialog::put_enabled(LONG v) {
  EnableWindow(m_hWnd, v);
  return S_OK;
}

// IUIControl

STDMETHODIMP CUIDialog::AddChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUIDialog>::AddChild(child);
  if (FAILED(hr)) return hr;
  CComBSTR id;
  // A child with an id is also registered in the map, where WindowChild looks first; one without
  // an id is reached through the tree alone.
  if (child->GetAttribute(L"id", &id) == S_OK && id.Length() > 0) AddControl(id, child);
  return S_OK;
}

STDMETHODIMP CUIDialog::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  // The base gets each attribute first; its result is passed on for image alone.
  HRESULT hr = IUIControlImpl<CUIDialog>::SetAttribute(name, value);
  if (wcscmp(name, L"image") == 0) return FAILED(hr) ? hr : S_OK;
  if (wcscmp(name, L"logo") == 0) return LoadLogo(value);
  // Kept as numbers too, for painting and for the size limits. Text that is no number gives 0,
  // which OnGetMinMaxInfo reads as not set. The two maximum values keep the first nonzero setting:
  // 800 followed by 1000 stays 800.
  if (wcscmp(name, L"lfWidth") == 0) leftWidth_ = _wtoi(value);
  else if (wcscmp(name, L"rtWidth") == 0) rightWidth_ = _wtoi(value);
  else if (wcscmp(name, L"topHeight") == 0) topHeight_ = _wtoi(value);
  else if (wcscmp(name, L"btmHeight") == 0) bottomHeight_ = _wtoi(value);
  else if (wcscmp(name, L"minWidth") == 0) minWidth_ = _wtoi(value);
  else if (wcscmp(name, L"minHeight") == 0) minHeight_ = _wtoi(value);
  else if (wcscmp(name, L"maxWidth") == 0) { if (maxWidth_ == 0) maxWidth_ = _wtoi(value); }
  else if (wcscmp(name, L"maxHeight") == 0) { if (maxHeight_ == 0) maxHeight_ = _wtoi(value); }
  return S_OK;
}

HRESULT CUIDialog::LoadLogo(LPCWSTR name) {
  CComPtr<IUIThemeReader> reader;
  if (FAILED(control_logic::RootThemeReader(this, &reader))) return E_FAIL;
  CComPtr<IUIBuffer> file;
  HRESULT hr = reader->LoadFile(name, &file);
  if (FAILED(hr)) return hr;
  if (!file) return E_FAIL;
  // The buffer holds the file and one terminating zero byte.
  const ULONG size = file->GetSize() > 0 ? file->GetSize() - 1 : 0;
  std::vector<IconEntry> entries;
  if (!ReadIconDirectory(file->GetData(), size, &entries) || !entries[0].data) return E_FAIL;
  // Of the images in the file, just the first listed one becomes the logo.
  const IconEntry& first = entries[0];
  HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(first.data), first.length, TRUE, 0x00030000, first.width,
                                        first.height, LR_DEFAULTSIZE);
  if (!icon) return E_FAIL;
  // The old icon goes only once the new one exists, so a failed load leaves the earlier logo in
  // place.
  if (logo_) DestroyIcon(logo_);
  logo_ = icon;
  return S_OK;
}

STDMETHODIMP CUIDialog::FireOnload(long, long) {
  CComPtr<IUIWindow> start;
  if (FAILED(GetStartWindowOf(this, &start))) return S_OK;  // a theme without a start window
  CComBSTR rect, text, id;
  GetAttribute(L"rect", &rect);
  GetAttribute(L"text", &text);
  RECT r = ParseRectString(rect);
  HWND owner = start->GetHWND();  // null while the start window itself is made
  // Made where WM_CREATE centres it, so that it need not move again.
  const int width = r.right - r.left, height = r.bottom - r.top;
  const POINT at = CentredOrigin(owner, width, height);
  r = RECT{at.x, at.y, at.x + width, at.y + height};
  HWND hwnd = IUIBaseWindowImpl<CUIDialog>::Create(owner, text ? static_cast<LPCWSTR>(text) : L"", 0x800B0000, 0x100,
                                                   r, 0);
  if (!hwnd) return E_FAIL;
  // Started after the window exists, because the worker posts its reports to it.
  if (GetAttribute(L"id", &id) == S_OK && id && wcscmp(id, L"MainDlg") == 0) StartDeviceWorker();
  // Shared: every dialog shows the same two icons, loaded once per process
  // (an own copy per window would be made and never destroyed).
  HICON small =
      static_cast<HICON>(LoadImageW(atl::ModuleInstance(), MAKEINTRESOURCEW(202), IMAGE_ICON, 0, 0, LR_SHARED));
  HICON big =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(202), IMAGE_ICON, 0, 0, LR_SHARED));
  icons_.Hold(small, big);
  // If the creation already showed the window, the message that would have applied the icons has
  // passed.
  if (::IsWindowVisible(hwnd)) icons_.Apply(hwnd);
  return S_OK;
}

STDMETHODIMP CUIDialog::ReleaseTree() {
  IUIControlImpl<CUIDialog>::ReleaseTree();
  // Registered controls hold the window as their owner; the script engine
  // holds it as a named item.
  RemoveAll();
  DropScript();
  if (IsWindow()) DestroyWindow(m_hWnd);
  return S_OK;
}

BOOL CUIDialog::PreTranslateMessage(MSG* msg) {
  // Only keyboard and mouse messages are offered to child windows.
  const bool input = (msg->message >= WM_KEYFIRST && msg->message <= 0x0109) ||
                     (msg->message >= WM_MOUSEFIRST && msg->message <= 0x020D);
  if (!input || !IsWindow()) return FALSE;
  HWND focus = GetFocus();
  // The dialog's own input takes the normal way; this is for a focus inside one of its child
  // windows.
  if (!focus || focus == m_hWnd || !IsChild(m_hWnd, focus)) return FALSE;
  // The focus may be nested several levels deep, and the message is meant for the direct child
  // that contains it. A nonzero answer means the child used the message, and it is not dispatched
  // again.
  HWND child = focus;
  while (::GetParent(child) && ::GetParent(child) != m_hWnd) child = ::GetParent(child);
  return SendMessageW(child, 0x037F /* WM_FORWARDMSG */, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

// Messages

// The first shape of the window, set before the system shows it anywhere:
// the first WM_SIZE then finds it in place.
LRESULT CUIDialog::OnNcCreate(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
  // Also required for the creation itself: the zero returned here would refuse it if it counted as
  // the answer.
  handled = FALSE;  // the default procedure still runs
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  if (create && create->cx > 0 && create->cy > 0) SetShape(create->cx, create->cy, FALSE);
  return 0;
}

LRESULT CUIDialog::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
  DragAcceptFiles(m_hWnd, FALSE);
  RECT window = {0, 0, 0, 0};
  GetWindowRect(m_hWnd, &window);
  const POINT at = CentredOrigin(::GetWindow(m_hWnd, GW_OWNER), window.right - window.left,
                                 window.bottom - window.top);
  // FireOnload already creates the window at this point, so the move is needed only when the place
  // or size came out differently.
  if (at.x != window.left || at.y != window.top)
    SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void CUIDialog::SetShape(int width, int height, BOOL redraw) {
  // The remembered size is not enough on its own: the window must also still carry a region, and
  // GetWindowRgn answers ERROR if it has none.
  if (!::IsWindowVisible(m_hWnd) && shape_.cx == width && shape_.cy == height) {
    // A hidden window that still has this shape has nothing to change.
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    const bool kept = GetWindowRgn(m_hWnd, current) != ERROR;
    DeleteObject(current);
    if (kept) return;
  }
  shape_ = SIZE{width, height};
  // The system owns the region from here on, so it is not deleted, unlike the one used for the
  // test above.
  SetWindowRgn(m_hWnd, RoundRegion(width, height), redraw);
}

LRESULT CUIDialog::OnGetIcon(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
  LRESULT icon = 0;
  // With no held icon, handled becomes FALSE and the default procedure answers.
  handled = icons_.Get(wParam, &icon);
  return icon;
}

LRESULT CUIDialog::OnSetIcon(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
  LRESULT previous = 0;
  // The default procedure never saw the held icon, so its own answer would miss it. The held one
  // is returned as the previous icon, while the new one is set as usual.
  const bool held = icons_.Replace(wParam, &previous);
  LRESULT result = DefWindowProc(msg, wParam, lParam);
  return held ? previous : result;
}

LRESULT CUIDialog::OnShowing(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  // A window can be shown by WM_SHOWWINDOW or by a position change with SWP_SHOWWINDOW. If both
  // come, the second Apply finds nothing held.
  const bool shown = msg == WM_SHOWWINDOW ? wParam != 0
                                          : (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0;
  if (shown) icons_.Apply(m_hWnd);
  return 0;
}

LRESULT CUIDialog::OnSize(UINT, WPARAM wParam, LPARAM, BOOL&) {
  Core().resized = 1;
  // A minimized window has no useful client area, and a layout would squeeze the children to
  // nothing.
  if (wParam == SIZE_MINIMIZED) return 0;
  RECT layout = {0, 0, 0, 0};
  if (wParam == SIZE_MAXIMIZED) {
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // Fits the maximized window to the primary monitor's work area, which leaves the taskbar
    // uncovered.
    SetWindowPos(m_hWnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout = RECT{0, 0, area.right - area.left, area.bottom - area.top};
  } else {
    GetClientRect(m_hWnd, &layout);
  }
  if (FAILED(SetAttribute(L"rect", RectToString(layout).c_str()))) return 0;
  LayoutWindowChildren(this, layout);
  if (!IsDrawEnabled() || !IsVisible()) ::ShowWindow(m_hWnd, SW_HIDE);
  // The region follows the layout size, since an old one would cut off a window that has grown.
  SetShape(layout.right, layout.bottom, TRUE);
  return 0;
}

LRESULT CUIDialog::OnPaint(UINT, WPARAM, LPARAM, BOOL&) {
  if (!IsWindow()) return static_cast<LRESULT>(E_FAIL);
  RECT update = {0, 0, 0, 0}, client = {0, 0, 0, 0};
  // Must come before BeginPaint, which clears the update region.
  GetUpdateRect(m_hWnd, &update, FALSE);
  GetClientRect(m_hWnd, &client);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (theme) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT paint = {0, 0, 0, 0};
    // If the two do not meet, paint is empty and the copy below transfers nothing.
    if (IntersectRect(&paint, &update, &client)) {
      FillSolidRect(mem, theme, paint.left, paint.top, paint.right, paint.bottom, theme->GetColor(61));
      // Drawn for the whole client area and not just the damaged part, so that corners and edges
      // keep their places; the copy then takes only the part needed.
      DrawImageNineGrid(mem, theme, common_.image, client.left, client.top, client.right, client.bottom, 0xFF00FF,
                        leftWidth_, rightWidth_, topHeight_, bottomHeight_);
    }
    PaintChildren(this, mem, &paint);
    // Applied to the window's own context after the drawing, so it limits just the final copy.
    ExcludeChildWindows(dc, m_hWnd);
    BitBlt(dc, paint.left, paint.top, paint.right - paint.left, paint.bottom - paint.top, mem, paint.left, paint.top,
           SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
  }
  EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT CUIDialog::OnClose(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  DebugLog(L"CUIDialog::OnClose:time=%d\r\n", static_cast<int>(GetTickCount()));
  Core().Close();
  // A modal dialog gives the start window back however it is closed.
  if (modal_) {
    if (HWND start = StartWindowHandle()) EnableWindow(start, TRUE);
    modal_ = 0;
  }
  if (common_.image) {
    IUIImage* image = common_.image;
    // Cleared before the Release, so that nothing reached from it finds a pointer to a released
    // image.
    common_.image = nullptr;
    image->Release();
  }
  for (UINT i = 0; i < GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(GetChild(i, &child)) || !child) continue;
    // Children without IUIMessage are passed over.
    CComQIPtr<IUIMessage> msg(child);
    if (msg) msg->OnClose(wParam, lParam);
  }
  HWND start = StartWindowHandle();
  if (!start) return 0;
  // Both handles are read before DestroyWindow, which clears m_hWnd.
  HWND self = m_hWnd;
  // The start window is the last to go: its message filter is removed while the object still
  // exists, and the quit message then ends the message loop.
  if (start == self) {
    if (IUIHostSite* site = GetThemeRegistry()->GetHostSite()) site->RemoveMessageFilter(this);
    DestroyWindow(self);
    PostQuitMessage(0);
  } else {
    DestroyWindow(self);
  }
  return 0;
}

LRESULT CUIDialog::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&) {
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  // Fallback values that stay in force when there is no theme.
  UIWindowMetrics m = {GetSystemMetrics(SM_CXVSCROLL), 500, 500, GetSystemMetrics(SM_CXSCREEN),
                       GetSystemMetrics(SM_CYSCREEN)};
  if (theme) theme->GetWindowMetrics(&m);
  int usableWidth = m.maxWidth, usableHeight = m.maxHeight;
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) {
    RECT bar;
    GetWindowRect(taskbar, &bar);
    const int barWidth = bar.right - bar.left, barHeight = bar.bottom - bar.top;
    // A bar as wide as the screen lies at the top or bottom, any other at a side. On 1920 x 1080 a
    // 40 pixel bar at the bottom leaves a height of 1040 with y at 0, and at the top y becomes 40.
    // A bar 62 wide at the left leaves 1858 with x at 62.
    if (barWidth != m.maxWidth) {
      usableWidth = m.maxWidth - barWidth;
      info->ptMaxPosition.x = bar.left == 0 ? bar.right : 0;
    } else if (barHeight != m.maxHeight) {
      usableHeight = m.maxHeight - barHeight;
      info->ptMaxPosition.y = bar.top == 0 ? bar.bottom : 0;
    }
  }
  // The dialog's own attributes win over the theme and the taskbar; 0 means not set.
  info->ptMinTrackSize.x = minWidth_ ? minWidth_ : m.minTrackWidth;
  info->ptMinTrackSize.y = minHeight_ ? minHeight_ : m.minTrackHeight;
  info->ptMaxTrackSize.x = maxWidth_ ? maxWidth_ : usableWidth;
  info->ptMaxTrackSize.y = maxHeight_ ? maxHeight_ : usableHeight;
  return 0;
}

LRESULT CUIDialog::OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return 0;
  CComPtr<IUIMsgHandler> handler;
  if (FAILED(theme->GetMsgHandler(&handler)) || !handler) return 0;
  CComBSTR id;
  GetAttribute(L"id", &id);
  // The id tells the theme's handler which dialog the message reached, and its answer becomes the
  // window's.
  return handler->HandleMessage(msg, wParam, lParam, id);
}

LRESULT CUIDialog::OnDisplayChange(UINT, WPARAM, LPARAM, BOOL&) {
  CallScript(L"MaxMainWindow");
  return 0;
}

LRESULT CUIDialog::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
  if (wParam != SC_CLOSE) {
    handled = FALSE;
    return 0;
  }
  DebugLog(L"SC_CLOSE:time=%d\r\n", static_cast<int>(GetTickCount()));
  // The message ends here and the window stays open: closing is left to the script.
  CallScript(L"CanCloseApp");
  return 0;
}

LRESULT CUIDialog::OnDoubleClick(UINT, WPARAM, LPARAM, BOOL&) {
  // Replaces the shared handler, which would resize the window without the script knowing.
  CallScript(::IsZoomed(m_hWnd) ? L"RestoreWindow" : L"MaxMainWindow");
  return 0;
}

void CUIDialog::OnFinalMessage(HWND) {
  CComPtr<IUIControl> self(this);  // keeps the object alive while it lets go of its tree
  // Not the start window: its engine goes (an own one closed, see DropScript).
  if (StartWindowHandle()) DropScript();
  CComPtr<IUIControl> parent;
  GetParent(&parent);
  // The parent may give up its reference here, which is why self is held.
  if (parent) parent->RemoveChild(this);
  std::vector<IUIControl*> children;
  // Taken out of the member first, so a child that calls back while it is released finds an empty
  // list.
  children.swap(children_);
  for (IUIControl* c : children)
    if (c) {
      c->ReleaseTree();
      c->Release();
    }
  // Drops the references of the id map and the tab order, which can be the last ones on the
  // controls.
  RemoveAll();
}
