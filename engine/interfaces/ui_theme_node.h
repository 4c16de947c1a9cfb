// IUIThemeNode: one node of a theme XML document.
#pragma once
#include "interface_decl.h"

// Reads a node's attributes by name or index and its children by index, and can remove an
// attribute. IUIThemeNode derives from it and adds SetXmlNode in slot 10, so a method added to
// this base would shift that slot.
struct IUIAttributeNode : public IUnknown {
  STDMETHOD(GetName)(BSTR* out) = 0;                                    // 3
  STDMETHOD_(long, GetAttributeCount)() = 0;                            // 4
  STDMETHOD(GetAttributeAt)(long index, BSTR* name, BSTR* value) = 0;   // 5
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* value) = 0;               // 6
  STDMETHOD_(long, GetChildCount)() = 0;                                // 7
  STDMETHOD(GetChild)(long index, struct IUIThemeNode** out) = 0;       // 8
  STDMETHOD(RemoveAttribute)(LPCWSTR name) = 0;                         // 9
};

VIREO_INTERFACE(IUIThemeNode, IUIAttributeNode, "F5602B14-992B-4C2F-B272-5126D46AA3C8") {
  STDMETHOD(SetXmlNode)(IUnknown* node) = 0;                            // 10
};
