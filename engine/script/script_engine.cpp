/*
 * Runs JScript through the engine and parser held by the host base class. Init comes first, since
 * AddNamedItem, AddScript, Execute and Run fail without it; Run then moves the engine from started
 * to connected. Arguments for a script function are collected in args_ by PushArg and used up by
 * the next CallFunction. Script errors come in through the site's OnScriptError and end as text in
 * lastError_.
 */
#include "script_engine.h"

#include <dispex.h>
#include <wchar.h>

#include <new>

namespace {

// The same locale that the site reports to the engine in GetLCID.
const LCID kScriptLcid = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), SORT_DEFAULT);

void FreeArgArray(VARIANT* args, size_t count) {
  if (!args) return;
  for (size_t i = 0; i < count; ++i) VariantClear(&args[i]);
  delete[] args;
}

}  // namespace

CUIScriptEngine::~CUIScriptEngine() { ClearArgs(); }

void CUIScriptEngine::FinalRelease() { Close(); }

STDMETHODIMP CUIScriptEngine::Init() {
  if (FAILED(CreateEngine(L"JScript"))) return E_FAIL;
  initialised_ = 1;
  return script_->SetScriptState(SCRIPTSTATE_STARTED);
}

STDMETHODIMP CUIScriptEngine::Run() {
  if (!initialised_ || !script_) return E_FAIL;
  return script_->SetScriptState(SCRIPTSTATE_CONNECTED);
}

STDMETHODIMP CUIScriptEngine::Close() {
  if (script_) {
    // This drops script_ but keeps parser_, which goes in the base destructor or before another
    // engine is created. Clearing initialised_ is what stops AddScript and Execute from using the
    // leftover parser.
    CloseEngine();
    initialised_ = 0;
  }
  return S_OK;
}

STDMETHODIMP CUIScriptEngine::AddScript(BSTR code) {
  if (!initialised_ || !script_ || !code || !parser_) return E_FAIL;
  EXCEPINFO info = {};
  // The persistent flag keeps this code when the engine is reset to its initialized state; Execute
  // runs its code without that flag.
  HRESULT hr = parser_->ParseScriptText(code, nullptr, nullptr, nullptr, 0, 0,
                                        SCRIPTTEXT_ISVISIBLE | SCRIPTTEXT_ISPERSISTENT, nullptr, &info);
  FreeExcepInfo(&info);
  return SUCCEEDED(hr) ? S_OK : E_FAIL;
}

STDMETHODIMP CUIScriptEngine::AddNamedItem(LPCWSTR name, IUnknown* object) {
  if (!initialised_) return E_FAIL;
  // The name table stores the bare pointer, so the object must stay alive for as long as scripts
  // can look it up.
  return AddItem(name, object);
}

STDMETHODIMP CUIScriptEngine::Execute(BSTR code, VARIANT* result) {
  if (!initialised_) return E_FAIL;
  if (!result) return E_INVALIDARG;
  if (!parser_) return E_FAIL;
  EXCEPINFO info = {};
  HRESULT hr = parser_->ParseScriptText(code, nullptr, nullptr, nullptr, 0, 0, SCRIPTTEXT_ISVISIBLE, result, &info);
  FreeExcepInfo(&info);
  return hr;
}

STDMETHODIMP CUIScriptEngine::CallFunction(BSTR name, VARIANT* result) {
  const size_t count = args_.size();
  VARIANT* args = nullptr;
  if (count > 0) {
    // The call works on copies, so a script that calls back into PushArg or ClearArgs does not
    // disturb the running call. The order is kept as pushed, while Invoke reads arguments last to
    // first: for f(a, b) the caller pushes b, then a.
    args = new (std::nothrow) VARIANT[count];
    if (!args) return E_OUTOFMEMORY;
    for (size_t i = 0; i < count; ++i) {
      VariantInit(&args[i]);
      VariantCopy(&args[i], &args_[i]);
    }
  }

  HRESULT hr = E_FAIL;
  if (script_) {
    IDispatch* global = nullptr;
    // A null item name asks for the global object, whose members include the script's global
    // functions.
    hr = script_->GetScriptDispatch(nullptr, &global);
    if (SUCCEEDED(hr) && !global) hr = E_FAIL;
    if (SUCCEEDED(hr)) {
      // A null name is the empty name, which no function has.
      LPOLESTR names[1] = {name ? name : const_cast<LPOLESTR>(L"")};
      DISPID id = DISPID_UNKNOWN;
      hr = global->GetIDsOfNames(IID_NULL, names, 1, kScriptLcid, &id);
      if (SUCCEEDED(hr)) {
        DISPPARAMS params = {args, nullptr, static_cast<UINT>(count), 0};
        hr = global->Invoke(id, IID_NULL, kScriptLcid, DISPATCH_METHOD, &params, result, nullptr, nullptr);
      }
    }
    if (global) global->Release();
  }

  FreeArgArray(args, count);
  // The arguments are dropped even when the call failed, so they cannot leak into the next one.
  // Only the out-of-memory return above leaves them queued.
  ClearArgs();
  return hr;
}

STDMETHODIMP CUIScriptEngine::GetScriptObject(LPCWSTR name, IDispatch** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  if (!script_) return E_FAIL;

  IDispatch* dispatch = nullptr;
  // The name is tried first as a named item. Failing that, it is read below as a property of the
  // global object, which finds a script variable that holds an object.
  if (SUCCEEDED(script_->GetScriptDispatch(name, &dispatch)) && dispatch) {
    *object = dispatch;
    return S_OK;
  }
  if (dispatch) dispatch->Release();

  IDispatch* global = nullptr;
  if (FAILED(script_->GetScriptDispatch(nullptr, &global)) || !global) return E_FAIL;
  IDispatchEx* globalEx = nullptr;
  HRESULT hr = global->QueryInterface(IID_IDispatchEx, reinterpret_cast<void**>(&globalEx));
  global->Release();
  if (FAILED(hr) || !globalEx) return E_FAIL;

  hr = E_FAIL;
  BSTR bstrName = SysAllocString(name);
  DISPID id = DISPID_UNKNOWN;
  VARIANT value;
  VariantInit(&value);
  // JScript names are case-sensitive, so the lookup must be too.
  if (bstrName && SUCCEEDED(globalEx->GetDispID(bstrName, fdexNameCaseSensitive, &id))) {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    if (SUCCEEDED(globalEx->InvokeEx(id, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                                     nullptr)) &&
        V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value)) {
      *object = V_DISPATCH(&value);
      (*object)->AddRef();
      hr = S_OK;
    }
  }
  // This gives up the variant's own reference; the caller keeps the one added above.
  VariantClear(&value);
  SysFreeString(bstrName);
  globalEx->Release();
  return hr;
}

STDMETHODIMP CUIScriptEngine::PushArg(const VARIANT* value) {
  if (!value) return E_INVALIDARG;
  VARIANT copy;
  VariantInit(&copy);
  VariantCopy(&copy, const_cast<VARIANT*>(value));
  try {
    args_.push_back(copy);
  } catch (const std::bad_alloc&) {
    // The vector did not take the copy over, so it has to be freed here.
    VariantClear(&copy);
    return E_FAIL;
  }
  return S_OK;
}

STDMETHODIMP CUIScriptEngine::ClearArgs() {
  // The vector holds raw VARIANTs without destructors, so their strings and references must be
  // freed before the elements go.
  for (VARIANT& v : args_) VariantClear(&v);
  args_.clear();
  return S_OK;
}

HRESULT CUIScriptEngine::FormatScriptError(const EXCEPINFO* info, ULONG line, LONG column, BSTR sourceLine) {
  wchar_t text[kMaxErrorText];
  const wchar_t* source = info && info->bstrSource ? info->bstrSource : L"";
  const wchar_t* description = info && info->bstrDescription ? info->bstrDescription : L"";
  int n = _snwprintf(text, kMaxErrorText - 1,
                     L"Script Error:\n\nSource: %ws\nError: %08X\nDescription: %ws\nLine: %d Column: %d\n\nCode:\n%ws",
                     source, info ? static_cast<unsigned>(info->scode) : 0u, description, static_cast<int>(line + 1),
                     static_cast<int>(column), sourceLine ? sourceLine : L"");
  // _snwprintf returns a negative number when the text is cut and adds no zero when it fills all
  // 1023 characters, so the terminator is written here: at index 1023 for a cut text, else at n.
  text[(n < 0 || n >= static_cast<int>(kMaxErrorText)) ? kMaxErrorText - 1 : n] = L'\0';
  lastError_ = text;
  return S_OK;
}

HRESULT CreateScriptEngine(IUIScriptEngine** out) {
  return atl::CreateComObject<CUIScriptEngine, IUIScriptEngine>(out);
}
