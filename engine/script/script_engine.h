// CUIScriptEngine: one JScript engine of a window, with its script site.
#pragma once
#include <string>
#include <vector>

#include "atl.h"
#include "script_site.h"
#include "ui_script.h"

class CUIScriptEngine : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                        public atl::CComCoClass<CUIScriptEngine, &CLSID_NULL>,
                        public IActiveScriptHostImpl<CUIScriptEngine>,
                        public IUIScriptEngine {
 public:
  BEGIN_COM_MAP(CUIScriptEngine)
    COM_INTERFACE_ENTRY(IUIScriptEngine)
  END_COM_MAP()

  ~CUIScriptEngine();
  void FinalRelease();

  // IUIScriptEngine
  STDMETHOD(Init)() override;
  STDMETHOD(Run)() override;
  STDMETHOD(Close)() override;
  STDMETHOD(AddScript)(BSTR code) override;
  STDMETHOD(AddNamedItem)(LPCWSTR name, IUnknown* object) override;
  STDMETHOD(Execute)(BSTR code, VARIANT* result) override;
  STDMETHOD(CallFunction)(BSTR name, VARIANT* result) override;
  STDMETHOD(GetScriptObject)(LPCWSTR name, IDispatch** object) override;
  STDMETHOD(PushArg)(const VARIANT* value) override;
  STDMETHOD(ClearArgs)() override;

  HRESULT FormatScriptError(const EXCEPINFO* info, ULONG line, LONG column, BSTR sourceLine) override;

  // The text of the last script error (empty when none); errors are not
  // reported anywhere else.
  const std::wstring& LastScriptError() const { return lastError_; }

  // Longest error text, terminating zero included.
  static constexpr size_t kMaxErrorText = 1024;

 private:
  int initialised_ = 0;
  std::vector<VARIANT> args_;
  std::wstring lastError_;
};

// A new engine object, not yet initialised.
HRESULT CreateScriptEngine(IUIScriptEngine** out);
