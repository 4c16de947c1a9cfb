// IUIThemeReader: access to the theme package.
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

// Opens and closes a theme package and loads images and files from it by name. A buffer from
// LoadFile can go on to SelectNode, which picks a node by XPath; CUIScriptOwner also reads its
// script files through LoadFile.
VIREO_INTERFACE(IUIThemeReader, IUnknown, "4572B27E-65FE-40CB-A232-F35FD6422200") {
  STDMETHOD(LoadImage)(LPCWSTR name, IUIImage** out) = 0;                   // 3
  STDMETHOD(LoadFile)(LPCWSTR name, IUIBuffer** out) = 0;                   // 4
  STDMETHOD(SelectNode)(IUIBuffer* buffer, BSTR xpath, IUIThemeNode** out) = 0;  // 5
  STDMETHOD(OpenPackage)(LPCWSTR path) = 0;                                 // 6
  STDMETHOD(ClosePackage)() = 0;                                            // 7
  STDMETHOD(ExtractFolder)(LPCWSTR prefix) = 0;                             // 8
  STDMETHOD(SetUnzipFolder)(LPCWSTR folder) = 0;                            // 9
  STDMETHOD(GetUnzipFolder)(BSTR* out) = 0;                                 // 10
};
