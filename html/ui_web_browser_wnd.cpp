/*
 * Hosts a WebBrowser control in a window and puts this object between the control and its client
 * site. Window creation fetches the browser, subscribes to its events and swaps the site; the site
 * and UI handler calls then go mostly to the objects that were replaced. Navigation clears the
 * loaded flag, and the completion of the top-level page sets it, runs the queued script calls and
 * tells the owner. Every script call finds its document through the registered frames or the
 * browser itself. Destruction unsubscribes first, and the final window message drops the reference
 * the window holds on this object.
 */
#include "ui_web_browser_wnd.h"

#include <mshtml.h>

#include <vector>

#include "script_call.h"
#include "ui_web_browser.h"

using atl::CComPtr;
using atl::CComQIPtr;

namespace {

const LCID kNameLocale = 0x800;  // LOCALE_SYSTEM_DEFAULT

// COM callers may read an output pointer even after a failure, so it is nulled before the error is
// returned. A null out is tolerated.
template <class P>
HRESULT Cleared(P** out, HRESULT hr) {
  if (out) *out = nullptr;
  return hr;
}

// COM guarantees a stable pointer per object only for IUnknown, so two interface pointers may
// differ and still belong to one object. Both are therefore asked for IUnknown before comparing; a
// null on either side counts as different.
bool SameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  CComPtr<IUnknown> ua, ub;
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ua));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ub));
  return ua && ua == ub;
}

}  // namespace

void CUIWebBrowserWnd::FinalRelease() {
  // A window still up when the object goes: the sink must not outlive it.
  DisconnectBrowser();
  queue_.clear();
  // The map holds raw pointers, so the reference RegisterFrameDispatch took for each entry has to
  // be given back by hand.
  for (auto& f : frames_)
    if (f.second) f.second->Release();
  frames_.clear();
  owner_.Release();
  replacedHandler_.Release();
  replacedSite_.Release();
}

// Outside OnCreate, a set browser_ means the event subscription is active, so this can be called
// repeatedly: the second call finds null and returns. Unsubscribing needs the pointer and so comes
// before the release.
void CUIWebBrowserWnd::DisconnectBrowser() {
  if (!browser_) return;
  DispEventUnadvise(browser_);
  browser_.Release();
}

HRESULT CUIWebBrowserWnd::GetWebBrowser(IWebBrowser2** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!browser_) return E_FAIL;
  return browser_.CopyTo(out);
}

HRESULT CUIWebBrowserWnd::SetExternalDispatch(IDispatch* disp) {
  if (!disp) return E_INVALIDARG;
  CComPtr<atl::IAxWinHostWindow> host;
  HRESULT hr = QueryHost(&host);
  if (FAILED(hr)) return hr;
  if (!host) return E_FAIL;
  return host->SetExternalDispatch(disp);
}

// Holds a reference on the owner until the window's final message. OnCreate clears it, so an owner
// set before the window is created is lost; null switches the notification off.
HRESULT CUIWebBrowserWnd::SetOwner(IUnknown* owner) {
  owner_ = owner;
  return S_OK;
}

HRESULT CUIWebBrowserWnd::ResetLoaded(BOOL reset) {
  if (reset) loaded_ = FALSE;
  return S_OK;
}

HRESULT CUIWebBrowserWnd::RegisterFrameDispatch(LPCWSTR frameName, IDispatch* frameDisp) {
  if (!frameName || !frameDisp) return E_INVALIDARG;
  // The new reference is taken before the old one is released. When the same object is registered
  // again with a count of 1, it goes 1, 2, 1 instead of reaching 0 in between.
  frameDisp->AddRef();
  auto it = frames_.find(frameName);
  if (it != frames_.end()) {
    IDispatch* old = it->second;
    frames_.erase(it);
    if (old) old->Release();
  }
  frames_[frameName] = frameDisp;
  return S_OK;
}

HRESULT CUIWebBrowserWnd::IsFrameRegistered(LPCWSTR frameName) {
  if (!frameName) return E_INVALIDARG;
  return frames_.count(frameName) ? S_OK : E_FAIL;
}

HRESULT CUIWebBrowserWnd::CallScriptOrQueue(LPCWSTR call, LPCWSTR frameName) {
  if (!call) return E_INVALIDARG;
  if (loaded_ || !frameName) {
    HRESULT hr = CallScript(call, frameName);
    queue_.clear();
    return hr;
  }
  // The call text is the key, so a repeated call is kept once with the latest frame: "f()" queued
  // for "a" and then "b" runs only in "b". An empty frame name is kept and later selects the
  // browser's own document.
  queue_[call] = frameName;
  return S_OK;
}

// The caller must have checked browser_, which is used here unchecked. A named frame that is not
// registered fails with E_FAIL rather than falling back to the main document.
HRESULT CUIWebBrowserWnd::ScriptDocument(LPCWSTR frameName, IHTMLDocument2** out) {
  CComPtr<IDispatch> source;
  if (frameName && *frameName) {
    auto it = frames_.find(frameName);
    if (it == frames_.end() || !it->second) return E_FAIL;
    source = it->second;
  } else {
    HRESULT hr = browser_->get_Document(&source);
    if (FAILED(hr)) return hr;
    if (!source) return E_INVALIDARG;
  }
  HRESULT hr = source->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(out));
  if (FAILED(hr)) return hr;
  return *out ? S_OK : E_INVALIDARG;
}

HRESULT CUIWebBrowserWnd::CallScript(LPCWSTR call, LPCWSTR frameName) {
  if (!call || !browser_) return E_INVALIDARG;
  CComPtr<IHTMLDocument2> document;
  HRESULT hr = ScriptDocument(frameName, &document);
  if (FAILED(hr)) return hr;
  CComPtr<IDispatch> script;
  hr = document->get_Script(&script);
  if (FAILED(hr)) return hr;
  if (!script) return E_FAIL;

  ScriptCall parsed = ParseScriptCall(call);
  LPOLESTR name = const_cast<LPOLESTR>(parsed.name.c_str());
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(script->GetIDsOfNames(IID_NULL, &name, 1, kNameLocale, &id))) return E_FAIL;

  // Text without a parenthesis is still a call: the function is invoked with no arguments, and its
  // result and exception details are not requested.
  if (wcschr(call, L'(') == nullptr) {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
  }
  // Automation takes the arguments last first.
  std::vector<atl::CComVariant> args;
  // Parsed arguments a, b, c are stored as c, b, a. The vector must be complete before its data
  // pointer goes into params, as growing it could move the elements.
  for (size_t i = parsed.args.size(); i > 0; --i) args.emplace_back(parsed.args[i - 1].c_str());
  DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  atl::CComVariant result;
  // Zeroed so that the three strings are null when the call raises no exception; SysFreeString
  // accepts null. When they are filled in, they belong to the caller.
  EXCEPINFO exception = {};
  hr = script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &exception, nullptr);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

LRESULT CUIWebBrowserWnd::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
  // The window keeps its object until its final message.
  if (!selfHeld_) {
    selfHeld_ = true;
    GetUnknown()->AddRef();
  }
  // The superclass has to handle WM_CREATE first, since it creates the control that QueryControl
  // asks for below.
  DefWindowProc();
  DisconnectBrowser();
  owner_.Release();
  CComPtr<IWebBrowser2> browser;
  HRESULT hr = QueryControl(&browser);
  if (FAILED(hr)) return hr;
  if (!browser) return E_FAIL;
  browser_ = browser;
  // Without events no page would ever count as loaded, so the browser is let go. The window itself
  // stays, and CallScript then returns E_INVALIDARG.
  if (FAILED(DispEventAdvise(browser_))) {
    browser_.Release();
    return 0;
  }
  if (CComQIPtr<IOleObject> ole{browser_.p_}) {
    replacedHandler_.Release();
    replacedSite_.Release();
    // The current site must be saved before SetClientSite replaces it, because the forwarding
    // methods depend on it and its UI handler.
    ole->GetClientSite(&replacedSite_);
    if (replacedSite_)
      replacedSite_->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&replacedHandler_));
    ole->SetClientSite(static_cast<IWebBrowserWndEx*>(this));
  }
  browser_->put_RegisterAsDropTarget(VARIANT_FALSE);
  return 0;
}

LRESULT CUIWebBrowserWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
  DisconnectBrowser();
  // Leaves WM_DESTROY to the superclass as well, so that it can do its own cleanup after the
  // events are disconnected.
  handled = FALSE;
  return 0;
}

// Takes ownership of the BSTR in lParam and frees it even when there is no browser. The where
// variant only borrows that string, so only target is cleared; clearing both would free the
// address twice.
LRESULT CUIWebBrowserWnd::OnNavigate(UINT, WPARAM, LPARAM url, BOOL&) {
  BSTR address = reinterpret_cast<BSTR>(url);
  loaded_ = FALSE;
  if (browser_ && address) {
    VARIANT target, where;
    V_VT(&where) = VT_BSTR;
    V_BSTR(&where) = address;
    V_VT(&target) = VT_BSTR;
    V_BSTR(&target) = SysAllocString(L"_top");
    browser_->Navigate2(&where, nullptr, &target, nullptr, nullptr);
    VariantClear(&target);
  }
  SysFreeString(address);
  return 0;
}

void CUIWebBrowserWnd::OnDocumentComplete(const atl::EventArgs& args) {
  const VARIANT* who = args.At(0);
  const VARIANT* url = args.At(1);
  if (!url || V_VT(url) != VT_BSTR || !V_BSTR(url) || wcscmp(V_BSTR(url), L"about:blank") == 0) return;
  // A frame's document completing is not the page's.
  if (!who || (V_VT(who) != VT_DISPATCH && V_VT(who) != VT_UNKNOWN) || !SameObject(V_UNKNOWN(who), browser_))
    return;
  // Set before the queue runs, so that a call made by a queued function runs at once instead of
  // waiting for another page.
  loaded_ = TRUE;
  // Taken out first: a queued function may queue or run calls itself.
  std::map<std::wstring, std::wstring> waiting;
  waiting.swap(queue_);
  // Calls run in the sort order of their text, not in the order they were queued. A failing call
  // does not stop the rest.
  for (const auto& entry : waiting) CallScript(entry.first.c_str(), entry.second.c_str());
  if (owner_) {
    void* impl = nullptr;
    // GUID_NULL requests the implementation object instead of an interface. The cast from void* is
    // valid only if the owner answers with exactly a CUIWebBrowser pointer.
    if (SUCCEEDED(owner_->QueryInterface(GUID_NULL, &impl)) && impl)
      static_cast<CUIWebBrowser*>(impl)->OnPageLoaded();
  }
}

void CUIWebBrowserWnd::OnFinalMessage(HWND) {
  replacedHandler_.Release();
  replacedSite_.Release();
  // The owner goes once the window is gone: its destruction must not
  // destroy this window again from inside WM_DESTROY.
  owner_.Release();
  if (selfHeld_) {
    // The flag is cleared first because the release may delete this object; no member may be
    // touched after it.
    selfHeld_ = false;
    GetUnknown()->Release();  // may be the last reference
  }
}

// IOleClientSite

STDMETHODIMP CUIWebBrowserWnd::SaveObject() { return replacedSite_ ? replacedSite_->SaveObject() : E_FAIL; }

STDMETHODIMP CUIWebBrowserWnd::GetMoniker(DWORD assign, DWORD which, IMoniker** out) {
  if (replacedSite_) return replacedSite_->GetMoniker(assign, which, out);
  return Cleared(out, E_NOTIMPL);
}

STDMETHODIMP CUIWebBrowserWnd::GetContainer(IOleContainer** out) {
  if (replacedSite_) return replacedSite_->GetContainer(out);
  return Cleared(out, E_NOINTERFACE);
}

STDMETHODIMP CUIWebBrowserWnd::ShowObject() { return replacedSite_ ? replacedSite_->ShowObject() : S_OK; }

STDMETHODIMP CUIWebBrowserWnd::OnShowWindow(BOOL show) {
  return replacedSite_ ? replacedSite_->OnShowWindow(show) : S_OK;
}

STDMETHODIMP CUIWebBrowserWnd::RequestNewObjectLayout() {
  return replacedSite_ ? replacedSite_->RequestNewObjectLayout() : E_NOTIMPL;
}

// IDocHostUIHandler

STDMETHODIMP CUIWebBrowserWnd::ShowContextMenu(DWORD id, POINT* pt, IUnknown* target, IDispatch* object) {
  // S_OK tells the browser that the host has dealt with the menu, so none appears. S_FALSE would
  // let it show its own.
  if (contextMenuMode_ == 1) return S_OK;
  return replacedHandler_ ? replacedHandler_->ShowContextMenu(id, pt, target, object) : S_FALSE;
}

STDMETHODIMP CUIWebBrowserWnd::GetHostInfo(DOCHOSTUIINFO* info) {
  if (!replacedHandler_) return E_NOTIMPL;
  if (info) info->dwFlags = DOCHOSTUIFLAG_THEME;
  return replacedHandler_->GetHostInfo(info);
}

STDMETHODIMP CUIWebBrowserWnd::ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* target,
                                      IOleInPlaceFrame* frame, IOleInPlaceUIWindow* doc) {
  return replacedHandler_ ? replacedHandler_->ShowUI(id, active, target, frame, doc) : S_FALSE;
}

STDMETHODIMP CUIWebBrowserWnd::HideUI() { return replacedHandler_ ? replacedHandler_->HideUI() : E_NOTIMPL; }

STDMETHODIMP CUIWebBrowserWnd::UpdateUI() { return replacedHandler_ ? replacedHandler_->UpdateUI() : E_NOTIMPL; }

STDMETHODIMP CUIWebBrowserWnd::EnableModeless(BOOL enable) {
  return replacedHandler_ ? replacedHandler_->EnableModeless(enable) : E_NOTIMPL;
}

STDMETHODIMP CUIWebBrowserWnd::OnDocWindowActivate(BOOL activate) {
  return replacedHandler_ ? replacedHandler_->OnDocWindowActivate(activate) : E_NOTIMPL;
}

STDMETHODIMP CUIWebBrowserWnd::OnFrameWindowActivate(BOOL activate) {
  return replacedHandler_ ? replacedHandler_->OnFrameWindowActivate(activate) : E_NOTIMPL;
}

STDMETHODIMP CUIWebBrowserWnd::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) {
  return replacedHandler_ ? replacedHandler_->ResizeBorder(border, window, frameWindow) : E_NOTIMPL;
}

STDMETHODIMP CUIWebBrowserWnd::TranslateAccelerator(LPMSG msg, const GUID* group, DWORD id) {
  return replacedHandler_ ? replacedHandler_->TranslateAccelerator(msg, group, id) : E_NOTIMPL;
}

STDMETHODIMP CUIWebBrowserWnd::GetOptionKeyPath(LPOLESTR* key, DWORD reserved) {
  if (replacedHandler_) return replacedHandler_->GetOptionKeyPath(key, reserved);
  return Cleared(key, E_NOTIMPL);
}

STDMETHODIMP CUIWebBrowserWnd::GetDropTarget(IDropTarget* target, IDropTarget** out) {
  if (!replacedHandler_) return Cleared(out, E_NOTIMPL);
  HRESULT hr = replacedHandler_->GetDropTarget(target, out);
  // S_FALSE is a success code, so it is turned into a real failure for callers that test only with
  // SUCCEEDED.
  return hr == S_FALSE ? E_FAIL : hr;
}

STDMETHODIMP CUIWebBrowserWnd::GetExternal(IDispatch** out) {
  if (replacedHandler_) return replacedHandler_->GetExternal(out);
  return Cleared(out, E_NOTIMPL);
}

STDMETHODIMP CUIWebBrowserWnd::TranslateUrl(DWORD translate, LPWSTR in, LPWSTR* out) {
  if (replacedHandler_) return replacedHandler_->TranslateUrl(translate, in, out);
  // S_FALSE with a null result means the URL was not translated, and the browser goes on with the
  // original one.
  return Cleared(out, S_FALSE);
}

STDMETHODIMP CUIWebBrowserWnd::FilterDataObject(IDataObject* in, IDataObject** out) {
  if (replacedHandler_) return replacedHandler_->FilterDataObject(in, out);
  return Cleared(out, S_FALSE);
}
