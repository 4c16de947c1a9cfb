// The Active Scripting site of a script host and the host part that owns
// the scripting engine, its parser and the table of named items.
#pragma once
#include <windows.h>
#include <activscp.h>

#include <map>
#include <string>

// IActiveScriptSite over a host class that provides FormatScriptError and
// LookupNamedItem. IUnknown is the object's own.
template <class Host>
class IActiveScriptSiteImpl : public IActiveScriptSite {
 public:
  STDMETHOD(GetLCID)(LCID* lcid) override {
    if (!lcid) return E_POINTER;
    *lcid = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), SORT_DEFAULT);
    return S_OK;
  }

  STDMETHOD(GetItemInfo)(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** typeInfo) override {
    if (mask & SCRIPTINFO_ITYPEINFO) {
      if (!typeInfo) return E_INVALIDARG;
      *typeInfo = nullptr;
    }
    if (mask & SCRIPTINFO_IUNKNOWN) {
      if (!item) return E_INVALIDARG;
      *item = nullptr;
    }
    IUnknown* object = static_cast<Host*>(this)->LookupNamedItem(name);
    if (!object) return TYPE_E_ELEMENTNOTFOUND;
    if (mask & SCRIPTINFO_ITYPEINFO) {
      IProvideClassInfo* classInfo = nullptr;
      HRESULT hr = object->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&classInfo));
      if (FAILED(hr) || !classInfo) return E_FAIL;
      hr = classInfo->GetClassInfo(typeInfo);
      classInfo->Release();
      if (FAILED(hr)) return E_FAIL;
    }
    if (mask & SCRIPTINFO_IUNKNOWN) {
      *item = object;
      object->AddRef();
    }
    return S_OK;
  }

  STDMETHOD(GetDocVersionString)(BSTR* version) override {
    if (!version) return E_POINTER;
    *version = SysAllocString(L"ScriptSite");
    return *version ? S_OK : E_OUTOFMEMORY;
  }

  STDMETHOD(OnScriptTerminate)(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
  STDMETHOD(OnStateChange)(SCRIPTSTATE) override { return S_OK; }

  STDMETHOD(OnScriptError)(IActiveScriptError* error) override {
    if (!error) return E_POINTER;
    EXCEPINFO info = {};
    HRESULT hr = error->GetExceptionInfo(&info);
    if (FAILED(hr)) return hr;
    if (info.pfnDeferredFillIn) {
      hr = info.pfnDeferredFillIn(&info);
      if (FAILED(hr)) {
        FreeExcepInfo(&info);
        return hr;
      }
    }
    DWORD context = 0;
    ULONG line = 0;
    LONG column = 0;
    error->GetSourcePosition(&context, &line, &column);
    BSTR sourceLine = nullptr;
    error->GetSourceLineText(&sourceLine);
    hr = static_cast<Host*>(this)->FormatScriptError(&info, line, column, sourceLine);
    SysFreeString(sourceLine);
    FreeExcepInfo(&info);
    return hr;
  }

  STDMETHOD(OnEnterScript)() override { return S_OK; }
  STDMETHOD(OnLeaveScript)() override { return S_OK; }

  static void FreeExcepInfo(EXCEPINFO* info) {
    SysFreeString(info->bstrSource);
    SysFreeString(info->bstrDescription);
    SysFreeString(info->bstrHelpFile);
    *info = EXCEPINFO();
  }
};

// The host part of a script engine object T (an object with a COM map):
// one JScript engine, its parser and the named items the scripts see. The
// table holds no references.
template <class T>
class IActiveScriptHostImpl : public IActiveScriptSiteImpl<IActiveScriptHostImpl<T>> {
 public:
  IActiveScriptHostImpl() { CoInitialize(nullptr); }

  virtual HRESULT FormatScriptError(const EXCEPINFO* info, ULONG line, LONG column, BSTR sourceLine) = 0;

  virtual ~IActiveScriptHostImpl() {
    ReleaseEngine();
    CoUninitialize();
  }

  virtual IUnknown* LookupNamedItem(LPCWSTR name) {
    if (!name) return nullptr;
    auto it = namedItems_.find(name);
    return it == namedItems_.end() ? nullptr : it->second;
  }

 protected:
  // Creates the engine of progId with this object as its site, dropping
  // any engine held before.
  HRESULT CreateEngine(LPCOLESTR progId) {
    ReleaseEngine();
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    if (FAILED(hr)) return hr;
    hr = CoCreateInstance(clsid, nullptr,
                          CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                          IID_IActiveScript, reinterpret_cast<void**>(&script_));
    if (SUCCEEDED(hr)) hr = script_->QueryInterface(IID_IActiveScriptParse, reinterpret_cast<void**>(&parser_));
    if (SUCCEEDED(hr)) hr = script_->SetScriptSite(static_cast<IActiveScriptSite*>(this));
    if (SUCCEEDED(hr)) hr = parser_->InitNew();
    namedItems_[L"ScriptSite"] = static_cast<T*>(this)->GetUnknown();
    if (FAILED(hr)) {
      namedItems_.erase(L"ScriptSite");
      ReleaseEngine();
    }
    return hr;
  }

  // Closes and drops the engine and the parser.
  void ReleaseEngine() {
    if (parser_) {
      parser_->Release();
      parser_ = nullptr;
    }
    CloseEngine();
  }

  // Closes and drops the engine; the parser stays.
  void CloseEngine() {
    if (script_) {
      script_->Close();
      script_->Release();
      script_ = nullptr;
    }
  }

  // Names object for the scripts; an earlier entry of the name is replaced.
  HRESULT AddItem(LPCWSTR name, IUnknown* object) {
    if (!script_ || !object || !name) return E_FAIL;
    namedItems_[name] = object;
    HRESULT hr = script_->AddNamedItem(name, SCRIPTITEM_ISVISIBLE);
    if (FAILED(hr)) {
      namedItems_.erase(name);
      return E_FAIL;
    }
    return S_OK;
  }

  IActiveScriptParse* parser_ = nullptr;
  IActiveScript* script_ = nullptr;
  std::map<std::wstring, IUnknown*> namedItems_;
};
