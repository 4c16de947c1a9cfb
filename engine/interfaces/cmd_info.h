// ICmdInfo: a command object, a type and name/value items as command XML.
#pragma once
#include "interface_decl.h"

VIREO_INTERFACE(ICmdInfo, IUnknown, "21FD6D8A-B6E9-4D5F-8E0C-6F01F120B1D3") {
  STDMETHOD(LoadXml)(LPCWSTR xml) = 0;
  STDMETHOD(SetCmdType)(LPCWSTR type) = 0;
  STDMETHOD(SetItem)(LPCWSTR name, LPCWSTR value) = 0;
  STDMETHOD(RemoveItem)(LPCWSTR name) = 0;
  STDMETHOD(GetItem)(int index, BSTR* name, BSTR* value) = 0;
  STDMETHOD(ToXml)(BSTR* xml) = 0;
  STDMETHOD_(void*, GetImpl)() = 0;
  STDMETHOD(SaveToFile)(LPCWSTR path) = 0;
  STDMETHOD_(int, GetCount)() = 0;
  VIREO_DESTRUCTOR_SLOT(12);
};
