// The engine's window class and the messages it takes from its windows.
#include <windows.h>

#include "events.h"
#include "htmlayout.h"
#include "view.h"

namespace {

const wchar_t kClassName[] = L"HTMLayout";

LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages that HTMLayoutProcND does not mark as handled go on to the default procedure,
  // whatever it returned.
  BOOL handled = FALSE;
  LRESULT result = HTMLayoutProcND(hwnd, msg, wParam, lParam, &handled);
  if (handled) return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Paints the client area into a DIB, then onto the target.
void PaintBuffered(hl::View* view, HDC target, const RECT& area, bool layered) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(view->hwnd(), &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  // A negative height makes the bitmap top-down, so its first row is the top of the window.
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  DWORD* bits = nullptr;
  HDC mem = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateDIBSection(mem, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  // A layered window is replaced as a whole, so all of it is drawn. Otherwise only the area is
  // drawn, and only the area is copied below.
  view->Paint(mem, layered ? client : area);
  if (layered) {
    // GDI may still have drawing calls queued; they must be finished before the pixels are changed
    // directly.
    GdiFlush();
    // GDI does not keep the alpha byte, and zero would make a pixel transparent in the blend.
    // White as 0x00FFFFFF becomes 0xFFFFFFFF.
    for (int i = 0; i < client.right * client.bottom; ++i) bits[i] |= 0xFF000000;
    RECT window;
    GetWindowRect(view->hwnd(), &window);
    POINT at = {window.left, window.top}, origin = {0, 0};
    SIZE size = {client.right, client.bottom};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    UpdateLayeredWindow(view->hwnd(), screen, &at, &size, mem, &origin, 0, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
  } else {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, mem, area.left, area.top,
           SRCCOPY);
  }
  // A bitmap cannot be deleted properly while it is selected into a device context.
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

bool Layered(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

}  // namespace

extern "C" {

LPCWSTR WINAPI HTMLayoutClassNameW() {
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ClassProc;
    // Registered with the module that holds the engine, so that a window
    // class in it can superclass this one.
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ClassProc), &module);
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kClassName;
    atom = RegisterClassExW(&wc);
    // A class that is already registered is as good as a new one, and 1 stops further attempts.
    // After another error atom stays 0, so the next call tries again.
    if (!atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) atom = 1;
  }
  return kClassName;
}

LRESULT WINAPI HTMLayoutProcND(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
  if (handled) *handled = FALSE;
  // This must come before the lookup below, which creates a view for a window that has none.
  // handled stays FALSE, so the default procedure still sees the message.
  if (msg == WM_NCDESTROY) {
    hl::ForgetInput(hwnd);
    hl::View::Destroy(hwnd);
    return 0;
  }
  // These are left to the default procedure and do not create a view.
  if (msg == WM_CREATE || msg == WM_CLOSE || msg == WM_GETMINMAXINFO || (msg >= WM_NCCREATE && msg <= WM_NCMBUTTONDBLCLK))
    return 0;
  hl::View* view = hl::View::Of(hwnd, true);
  if (!view) return 0;
  // The page's native windows go first, told to the host while it is there.
  if (msg == WM_DESTROY) view->controls().Clear(view);
  BOOL dummy = FALSE;
  BOOL& taken = handled ? *handled : dummy;
  switch (msg) {
    case WM_ERASEBKGND:
      // Paint fills the background itself, so erasing it first would only flicker.
      taken = TRUE;
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintBuffered(view, dc, ps.rcPaint, Layered(hwnd));
      EndPaint(hwnd, &ps);
      taken = TRUE;
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(hwnd, &client);
      // Not layered even if the window is, because the picture has to end up in the caller's
      // device context.
      PaintBuffered(view, reinterpret_cast<HDC>(wParam), client, false);
      taken = TRUE;
      return 0;
    }
    case WM_SIZE:
      view->Resize();
      if (Layered(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      taken = TRUE;
      return 0;
    default:
      return hl::HandleInput(view, msg, wParam, lParam, taken);
  }
}

}  // extern "C"
