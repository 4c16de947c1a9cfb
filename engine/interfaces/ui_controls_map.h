// IUIControlsMap: a window's id-to-control map and tab order.
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

// Lets a window's controls be registered, looked up and removed by string id, and stepped through
// in tab order. The trailing numbers are vtable slots and have to stay as they are.
VIREO_INTERFACE(IUIControlsMap, IUnknown, "33678E02-EE9A-4D9F-9CBE-DE595D9620BE") {
  STDMETHOD(AddControl)(LPCWSTR id, IUIControl* control) = 0;               // 3
  STDMETHOD(GetControl)(LPCWSTR id, IUIControl** out) = 0;                  // 4
  STDMETHOD(RemoveControl)(LPCWSTR id) = 0;                                 // 5
  STDMETHOD(RemoveAll)() = 0;                                               // 6
  // Both parameters are controls: current goes in, next comes out.
  STDMETHOD(GetNextTabControl)(IUIControl* current, IUIControl** next) = 0; // 7
  VIREO_DESTRUCTOR_SLOT(8);                                                 // 8
};
