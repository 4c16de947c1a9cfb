/*
 * Runs a popup whose movement is driven by timers. FireOnload creates the window from the
 * control's attributes, showwindow places it beyond the corner of the screen, and StartSlideIn
 * starts the first timer. OnWmTimer then goes through the show, wait and hide stages, each one
 * starting the timer of the next. Since g_slideOffset is shared, a popup starts from the height
 * where the last movement stopped. DoModal adds a message loop that lasts as long as the window.
 */
#include "tooltip_wnd.h"

#include "control_links.h"
#include "rect_string.h"
#include "start_window.h"
#include "theme_registry.h"
#include "window_layout.h"
#include "ui_host.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {
// How far the popups' top edge is above the work area's bottom; shared by
// every popup and never reset.
int g_slideOffset = 0;
}  // namespace

HWND CTooltipWnd::StartWindowHandle() { return StartWindowOf(this); }

HWND CTooltipWnd::CreatePopup(HWND parent, const RECT& rect, LPCWSTR title, DWORD style, DWORD exStyle) {
  return IUIBaseWindowImpl<CTooltipWnd>::Create(parent, title, style, exStyle, rect, 0);
}

STDMETHODIMP CTooltipWnd::FireOnload(long, long) {
  CComBSTR rectText, text, style;
  GetAttribute(L"rect", &rectText);
  GetAttribute(L"text", &text);
  GetAttribute(L"style", &style);
  RECT rect = ParseRectString(rectText);
  HWND parent = IUIControlImpl<CTooltipWnd>::GetHWND();
  // A popup without a parent window of its own hangs on the start window.
  if (!parent) parent = StartWindowHandle();
  DWORD ws = WS_CHILD, ex = 0;
  if (style && wcscmp(style, L"pop") == 0) {
    ws = WS_POPUP;
    ex = WS_EX_TOOLWINDOW;
    // A WS_POPUP window is placed in screen coordinates while the attribute is relative to the
    // parent. The two corners are converted as two points; a child window keeps the rectangle as
    // it is.
    MapWindowPoints(parent, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  }
  return CreatePopup(parent, rect, text ? static_cast<LPCWSTR>(text) : L"", ws, ex) ? S_OK : E_FAIL;
}

STDMETHODIMP CTooltipWnd::ReleaseTree() {
  IUIControlImpl<CTooltipWnd>::ReleaseTree();
  // The id map and the script engine hold references of their own, which are dropped before the
  // window goes.
  RemoveAll();
  DropScript();
  if (IsWindow()) DestroyWindow(m_hWnd);
  return S_OK;
}

void CTooltipWnd::StartSlideIn() {
  for (int i = 0; i < 10 && idle_ == 0; ++i) Sleep(10);
  ::SetTimer(m_hWnd, TOOLTIP_TIMER_SHOW, 20, nullptr);
  SetVisibleDeep(TRUE);
}

STDMETHODIMP CTooltipWnd::showwindow(LONG cmdShow) {
  if (!IsWindow()) return E_FAIL;
  switch (cmdShow) {
    case SW_MINIMIZE:
      ::ShowWindow(m_hWnd, SW_MINIMIZE);
      current_.visible = 1;
      StartSlideIn();
      break;
    case SW_MAXIMIZE:
      current_.visible = 1;
      ::ShowWindow(m_hWnd, ::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
      StartSlideIn();
      break;
    default: {
      current_.visible = 1;
      const RECT& r = current_.rect;
      // The primary screen's size used as a position lies just past its bottom right corner. The
      // window is shown there unseen, and the timer moves it into view.
      SetWindowPos(m_hWnd, nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), r.right - r.left,
                   r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
      // Sent by hand because a window that keeps its size gets no WM_SIZE, and the children need
      // their layout.
      SendMessageW(m_hWnd, WM_SIZE, 0, 0);
      // SW_HIDE also leaves the window parked past the corner; clearing visible makes OnWmPaint
      // draw nothing.
      if (cmdShow == 0) {
        current_.visible = 0;
        SetVisibleDeep(FALSE);
        break;
      }
      StartSlideIn();
    }
  }
  return S_OK;
}

STDMETHODIMP CTooltipWnd::DoModal() {
  if (!IsWindow()) return E_FAIL;
  HWND start = StartWindowHandle();
  // A copy, because m_hWnd is cleared when the window is destroyed and the loop still has to test
  // the old handle.
  HWND self = m_hWnd;
  showwindow(SW_SHOW);
  MSG msg;
  while (::IsWindow(self)) {
    // No window filter: the thread's other windows go on working during the loop.
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (!got) {
      // Ours is not the last loop: the outer one must see the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // close() posts WM_CLOSE, so the message passes here before it is dispatched. The start window
    // is enabled and focused while the popup still exists, so that activation can return to it.
    if (msg.message == WM_CLOSE && start) {
      EnableWindow(start, TRUE);
      SetFocus(start);
    }
    if (msg.message >= 0x1401 && msg.message <= 0x14FF) {
      IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
      CComPtr<IUIMsgHandler> handler;
      if (!theme || FAILED(theme->GetMsgHandler(&handler)) || !handler) break;
      CComBSTR id;
      GetAttribute(L"id", &id);
      handler->HandleMessage(msg.message, msg.wParam, msg.lParam, id);
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return S_OK;
}

STDMETHODIMP CTooltipWnd::close() {
  // Posted and not sent, so a script that calls close() gets its answer before the window goes.
  if (IsWindow()) PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
  return S_OK;
}

LRESULT CTooltipWnd::OnWmSize(UINT, WPARAM, LPARAM, BOOL&) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(m_hWnd, &client);
  // The client rectangle begins at 0,0, so the attribute now records the size and no longer the
  // place.
  SetAttribute(L"rect", RectToString(client).c_str());
  LayoutWindowChildren(this, client);
  return 0;
}

LRESULT CTooltipWnd::OnWmPaint(UINT, WPARAM, LPARAM, BOOL&) {
  PAINTSTRUCT ps;
  // Needed even when nothing is drawn: BeginPaint clears the update region, and without it
  // WM_PAINT would come again at once.
  HDC dc = BeginPaint(m_hWnd, &ps);
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (current_.visible && theme) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(m_hWnd, &client);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    FillSolidRect(mem, theme, client.left, client.top, client.right, client.bottom, theme->GetColor(20));
    DrawImageNineGrid(mem, theme, common_.image, client.left, client.top, client.right, client.bottom, 0xFFFFFF, 400,
                      400, 200, 30);
    PaintChildren(this, mem, &client);
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
  }
  EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT CTooltipWnd::OnWmClose(UINT, WPARAM, LPARAM, BOOL&) {
  DestroyWindow(m_hWnd);
  return 0;
}

LRESULT CTooltipWnd::OnWmTimer(UINT, WPARAM id, LPARAM, BOOL&) {
  RECT area;
  // Read on each tick, so the popup follows a taskbar that is moved or resized.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = current_.rect.right - current_.rect.left;
  const int height = current_.rect.bottom - current_.rect.top;
  const int x = (area.right - area.left) - width;
  const int workHeight = area.bottom - area.top;
  switch (id) {
    case TOOLTIP_TIMER_SHOW:
      idle_ = 0;
      // For a height of 120 the step is 20: from 0 the offset climbs to 140, the first value above
      // 120, and the next tick starts the 5 second wait.
      if (g_slideOffset > height) {
        ::KillTimer(m_hWnd, TOOLTIP_TIMER_SHOW);
        ::SetTimer(m_hWnd, TOOLTIP_TIMER_WAIT, 5000, nullptr);
      } else {
        g_slideOffset += height / 6;
        MoveWindow(m_hWnd, x, workHeight - g_slideOffset, width, height, TRUE);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
      }
      break;
    case TOOLTIP_TIMER_WAIT:
      ::KillTimer(m_hWnd, TOOLTIP_TIMER_WAIT);
      ::SetTimer(m_hWnd, TOOLTIP_TIMER_HIDE, 20, nullptr);
      break;
    case TOOLTIP_TIMER_HIDE:
      // With the same height the step is 30: 140 falls to -10 in five moves, and the next tick
      // hides the window. The slide down is thus faster than the slide up.
      if (g_slideOffset < 0) {
        ::KillTimer(m_hWnd, TOOLTIP_TIMER_HIDE);
        idle_ = 1;
        ::ShowWindow(m_hWnd, SW_HIDE);
      } else {
        g_slideOffset -= height / 4;
        MoveWindow(m_hWnd, x, workHeight - g_slideOffset, width, height, TRUE);
      }
      break;
  }
  return 0;
}
