// IUIMessage: the input and painting handlers a window calls on a control.
#pragma once
#include "interface_decl.h"

// Gives a window one vtable for passing paint, layout, mouse, timer, scroll and key events to a
// control, apart from the tree and attribute calls of IUIControl. The trailing numbers are vtable
// slots, so the reserved entries have to stay even though they name no event.
VIREO_INTERFACE(IUIMessage, IUnknown, "FE056F3C-8905-4A75-A001-CD16FC1337DD") {
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) = 0;               // 3
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) = 0;         // 4
  STDMETHOD_(void, Reserved5)(WPARAM, LPARAM) = 0;                         // 5
  // The handlers returning BOOL give the window an answer; those returning void give it none, not
  // even an error code.
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) = 0;             // 6
  STDMETHOD_(void, Reserved7)(WPARAM, LPARAM, LPARAM, LPARAM) = 0;         // 7
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) = 0;                      // 8
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) = 0;           // 9
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) = 0;             // 10
  STDMETHOD_(void, Reserved11)(UINT, int, int) = 0;                        // 11
  STDMETHOD_(void, Reserved12)(UINT, int, int) = 0;                        // 12
  STDMETHOD_(void, Reserved13)(UINT, int, int) = 0;                        // 13
  STDMETHOD_(void, Reserved14)(UINT, int, int) = 0;                        // 14
  // Differs from IUIControl's OnTimer only in its return type, so a class with both interfaces
  // can't override the two in one place.
  STDMETHOD_(void, OnTimer)(UINT id) = 0;                                  // 15
  STDMETHOD_(void, OnVScroll)(WPARAM code, HWND scrollBar) = 0;            // 16
  STDMETHOD_(void, OnKeyDown)(WPARAM key, LPARAM data) = 0;                // 17
  STDMETHOD_(void, OnClose)(WPARAM, LPARAM) = 0;                           // 18
  STDMETHOD_(void, OnBroadcast)(UINT, WPARAM, LPARAM) = 0;                 // 19
  VIREO_DESTRUCTOR_SLOT(20);                                               // 20
};
