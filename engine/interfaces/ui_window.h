// IUIWindow: the window part of a windowed control.
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

// Wraps a native window: its creation, handle, showing and repainting, and timers set on behalf of
// a control. A timer is named by the control together with its controlTimerId, so KillControlTimer
// needs the same pair that SetControlTimer was given.
VIREO_INTERFACE(IUIWindow, IUnknown, "89785951-E270-49DF-9532-9E69C9F83F83") {
  STDMETHOD_(HWND, GetHWND)() = 0;                                                    // 3
  STDMETHOD_(HWND, Create)(HWND parent, LPCWSTR windowName, DWORD style, DWORD exStyle,
                           RECT rect, UINT id) = 0;                                   // 4
  STDMETHOD(ShowWindow)(int cmdShow) = 0;                                             // 5
  STDMETHOD(InvalidateRect)(const RECT* rect, BOOL erase) = 0;                        // 6
  STDMETHOD(SetControlTimer)(IUIControl* control, UINT controlTimerId, UINT elapse) = 0;  // 7
  STDMETHOD(KillControlTimer)(IUIControl* control, UINT controlTimerId) = 0;          // 8
};
