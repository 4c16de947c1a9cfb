/*
 * Ties a C++ object to a window so that the window's messages reach ProcessWindowMessage.
 * CreateFromInfo registers the window class if needed, puts the object in a thread-local slot and
 * creates the window. StartWindowProc takes it from the slot at the first message, stores it as a
 * window property and hands over to WindowProc, which looks it up there. Dispatch tracks nested
 * messages and calls OnFinalMessage once the outermost one returns after WM_NCDESTROY.
 */
#include "atl_window.h"

#include <stdio.h>

#include "atl_module.h"

namespace atl {
namespace {

const wchar_t kObjectProp[] = L"AtlWindowObject";
thread_local CWindowImplRoot* t_creating = nullptr;

}  // namespace

CWindowImplRoot::~CWindowImplRoot() {
  // The object goes first: the window is detached from it and destroyed.
  if (HWND hwnd = DetachWindow()) DestroyWindow(hwnd);
}

HWND CWindowImplRoot::DetachWindow() {
  HWND hwnd = m_hWnd;
  m_hWnd = nullptr;
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  if (GetPropW(hwnd, kObjectProp) == this) RemovePropW(hwnd, kObjectProp);
  // The procedure is put back only while ours is on top, or code that subclassed the window later
  // would be cut out. In that case WindowProc still runs, finds no property and uses
  // DefWindowProcW.
  if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(WindowProc))
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
  return hwnd;
}

HWND CWindowImplRoot::CreateFromInfo(WindowClassInfo& info, HWND parent, const RECT& rect, LPCWSTR name,
                                     DWORD style, DWORD exStyle, UINT id, void* param) {
  if (!info.atom) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wchar_t generated[64];
    const wchar_t* className = info.name;
    if (!className) {
      // The address of info keeps generated names distinct within the process.
      swprintf(generated, 64, L"Atl:%p", static_cast<void*>(&info));
      className = generated;
    }
    if (info.superclass) {
      if (!GetClassInfoExW(nullptr, info.superclass, &wc) && !GetClassInfoExW(ModuleInstance(), info.superclass, &wc))
        return nullptr;
      // Kept in info because later windows skip registration and still need it.
      info.superProc = wc.lpfnWndProc;
      wc.cbSize = sizeof(wc);
    } else {
      wc.style = info.style;
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = info.background;
    }
    wc.lpfnWndProc = StartWindowProc;
    wc.hInstance = ModuleInstance();
    wc.lpszClassName = className;
    info.atom = RegisterClassExW(&wc);
    if (!info.atom) {
      // Registered before by another copy of the module in this process.
      WNDCLASSEXW existing = {sizeof(existing)};
      info.atom = static_cast<ATOM>(GetClassInfoExW(ModuleInstance(), className, &existing));
      if (!info.atom) return nullptr;
    }
  }
  if (info.superProc) m_pfnSuperWindowProc = info.superProc;
  t_creating = this;
  int x = rect.left, y = rect.top, w = rect.right - rect.left, h = rect.bottom - rect.top;
  HWND hwnd = CreateWindowExW(exStyle, MAKEINTATOM(info.atom), name, style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ModuleInstance(), param);
  // Creation can fail before a message arrives, which would leave the slot set for an unrelated
  // window.
  t_creating = nullptr;
  return hwnd;
}

LRESULT CALLBACK CWindowImplRoot::StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWindowImplRoot* self = t_creating;
  // Emptied at once so that a window created inside a handler does not pick up this object.
  t_creating = nullptr;
  if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  self->m_hWnd = hwnd;
  SetPropW(hwnd, kObjectProp, self);
  // The property must be set first, since WindowProc finds the object through it.
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
  return WindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CWindowImplRoot::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CWindowImplRoot*>(GetPropW(hwnd, kObjectProp));
  if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->Dispatch(msg, wParam, lParam);
}

LRESULT CWindowImplRoot::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = m_hWnd;
  MSG current = {hwnd, msg, wParam, lParam, 0, {0, 0}};
  const MSG* previous = m_pCurrentMsg;
  m_pCurrentMsg = &current;
  ++depth_;
  LRESULT result = 0;
  if (!ProcessWindowMessage(hwnd, msg, wParam, lParam, result, 0)) result = DefWindowProc(msg, wParam, lParam);
  if (msg == WM_NCDESTROY) destroyed_ = true;
  --depth_;
  m_pCurrentMsg = previous;
  // When WM_CLOSE destroys the window, WM_NCDESTROY runs at depth 2 and leaves 1, so this waits
  // until WM_CLOSE itself brings depth_ to 0.
  if (destroyed_ && depth_ == 0) {
    // The outermost message for this window has returned.
    destroyed_ = false;
    RemovePropW(hwnd, kObjectProp);
    m_hWnd = nullptr;
    m_pfnSuperWindowProc = ::DefWindowProcW;
    // Comes last, with no member used afterwards, so an override may delete the object.
    OnFinalMessage(hwnd);
  }
  return result;
}

}  // namespace atl
