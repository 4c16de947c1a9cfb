// IUIScriptEngine (a window's JScript engine) and IUIScriptOwner (the part
// of a window that holds it).
#pragma once
#include "interface_decl.h"
#include "ui_forward.h"

// Separates running script from owning the engine: a caller gets the engine from IUIScriptOwner,
// then adds code and named objects to it or calls into it.
VIREO_INTERFACE(IUIScriptEngine, IUnknown, "31F637C8-307C-4FC0-97CF-0C61CD02D3F2") {
  STDMETHOD(Init)() = 0;
  STDMETHOD(Run)() = 0;
  STDMETHOD(Close)() = 0;
  STDMETHOD(AddScript)(BSTR code) = 0;
  STDMETHOD(AddNamedItem)(LPCWSTR name, IUnknown* object) = 0;
  STDMETHOD(Execute)(BSTR code, VARIANT* result) = 0;
  // Has no parameter for arguments; values go in separately through PushArg.
  STDMETHOD(CallFunction)(BSTR name, VARIANT* result) = 0;
  STDMETHOD(GetScriptObject)(LPCWSTR name, IDispatch** object) = 0;
  STDMETHOD(PushArg)(const VARIANT* value) = 0;
  STDMETHOD(ClearArgs)() = 0;
};

VIREO_INTERFACE(IUIScriptOwner, IUnknown, "44479978-63D8-4CE9-937E-B11B1F74E394") {
  STDMETHOD(InitScript)() = 0;
  STDMETHOD(GetScriptEngine)(IUIScriptEngine** engine) = 0;
  // Sits mid-table, keeping CloseScript at slot 6 and ReleaseScript at 7.
  VIREO_DESTRUCTOR_SLOT(5);
  STDMETHOD(CloseScript)() = 0;
  STDMETHOD(ReleaseScript)() = 0;
};
