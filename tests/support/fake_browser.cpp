/*
 * Plays the WebBrowser side of an embedding conversation, with the test deciding when anything
 * happens. The class object hands the browser to whoever creates CLSID_WebBrowser; the host then
 * sets its site, activates it through DoVerb and advises an event sink. Host calls are recorded in
 * public fields, and the result fields make chosen calls fail. In the other direction, the Fire
 * methods call the advised sinks, and CallExternal reaches the host through the stored site, so a
 * site must be set first.
 */
#include "fake_browser.h"

#include <exdispid.h>

namespace testing_support {
namespace {

// Hands out an interface by the COM rule that the receiver owns a reference. A null object still
// gives S_OK with a null result, as GetClientSite does when no site is set.
template <class P>
HRESULT Give(P* object, P** out) {
  if (!out) return E_POINTER;
  *out = object;
  if (object) object->AddRef();
  return S_OK;
}

// A null pointer is stored as the automation form of an omitted argument, so a test can tell it
// from a VT_EMPTY variant that was really passed.
atl::CComVariant Recorded(const VARIANT* v) {
  if (v) return atl::CComVariant(*v);
  atl::CComVariant missing;
  V_VT(&missing) = VT_ERROR;
  V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
  return missing;
}

}  // namespace

STDMETHODIMP FakeDocument::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IHTMLDocument) ||
      IsEqualIID(iid, IID_IHTMLDocument2)) {
    *out = static_cast<IHTMLDocument2*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP FakeDocument::get_Script(IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The result is already null here, so a caller sees no stale pointer after a scripted failure.
  if (FAILED(scriptResult)) return scriptResult;
  return Give<IDispatch>(&script, out);
}

// Releases what is still held; sinks already unadvised have left a null slot.
FakeBrowser::~FakeBrowser() {
  if (site) site->Release();
  for (IDispatch* s : sinks)
    if (s) s->Release();
}

// The bases have separate vtables, so each interface needs its own cast. IUnknown goes through
// IWebBrowser2 each time, which keeps the object's COM identity to one pointer.
STDMETHODIMP FakeBrowser::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IWebBrowser) ||
      IsEqualIID(iid, IID_IWebBrowserApp) || IsEqualIID(iid, IID_IWebBrowser2))
    *out = static_cast<IWebBrowser2*>(this);
  else if (IsEqualIID(iid, IID_IOleObject))
    *out = static_cast<IOleObject*>(this);
  else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
    *out = static_cast<IOleInPlaceObject*>(this);
  else if (IsEqualIID(iid, IID_IConnectionPointContainer))
    *out = static_cast<IConnectionPointContainer*>(this);
  else if (IsEqualIID(iid, IID_IConnectionPoint))
    *out = static_cast<IConnectionPoint*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

// Records the request and loads nothing; the test completes the page with FireDocumentComplete. A
// url that is not a non-null BSTR is recorded as empty text.
STDMETHODIMP FakeBrowser::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                                    VARIANT* headers) {
  Navigation n;
  if (url && V_VT(url) == VT_BSTR && V_BSTR(url)) n.url = V_BSTR(url);
  n.flags = Recorded(flags);
  n.target = Recorded(target);
  n.postData = Recorded(postData);
  n.headers = Recorded(headers);
  navigations.push_back(n);
  return S_OK;
}

STDMETHODIMP FakeBrowser::get_Document(IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (FAILED(documentResult)) return documentResult;
  return Give<IDispatch>(&document, out);
}

STDMETHODIMP FakeBrowser::SetClientSite(IOleClientSite* newSite) {
  sitesSet.push_back(newSite);
  // The new site is referenced before the old one is released, so setting the same site again
  // can't drop its last reference in between.
  if (newSite) newSite->AddRef();
  if (site) site->Release();
  site = newSite;
  return S_OK;
}

STDMETHODIMP FakeBrowser::GetClientSite(IOleClientSite** out) { return Give(reportSite ? reportedSite : site, out); }

// Every verb is recorded with its parent window, but only OLEIVERB_INPLACEACTIVATE and
// OLEIVERB_SHOW go on to call the site.
STDMETHODIMP FakeBrowser::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND parent, LPCRECT rect) {
  verbs.push_back(verb);
  parentWindow = parent;
  if (rect) objectRects.push_back(*rect);
  if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW) return S_OK;
  IOleInPlaceSite* inPlace = nullptr;
  if (!activeSite || FAILED(activeSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))))
    return E_NOINTERFACE;
  HRESULT hr = inPlace->CanInPlaceActivate();
  if (hr == S_OK) hr = inPlace->OnInPlaceActivate();
  if (SUCCEEDED(hr)) {
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* doc = nullptr;
    RECT pos, clip;
    OLEINPLACEFRAMEINFO info = {sizeof(info)};
    hr = inPlace->GetWindowContext(&frame, &doc, &pos, &clip, &info);
    // A successful activation with a rectangle leaves two entries: the one passed in, then the one
    // the site reports.
    if (SUCCEEDED(hr)) objectRects.push_back(pos);
    // GetWindowContext hands over references to both interfaces, and either may be null.
    if (frame) frame->Release();
    if (doc) doc->Release();
  }
  inPlace->Release();
  return hr;
}

STDMETHODIMP FakeBrowser::InPlaceDeactivate() {
  ++deactivations;
  IOleInPlaceSite* inPlace = nullptr;
  // Uses the site from SetClientSite, not the one given to DoVerb. Once that site is cleared, the
  // call is only counted.
  if (site && SUCCEEDED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
    inPlace->OnInPlaceDeactivate();
    inPlace->Release();
  }
  return S_OK;
}

STDMETHODIMP FakeBrowser::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
  return Give<IConnectionPoint>(this, out);
}

STDMETHODIMP FakeBrowser::GetConnectionInterface(IID* out) {
  if (!out) return E_POINTER;
  *out = DIID_DWebBrowserEvents2;
  return S_OK;
}

STDMETHODIMP FakeBrowser::GetConnectionPointContainer(IConnectionPointContainer** out) {
  return Give<IConnectionPointContainer>(this, out);
}

STDMETHODIMP FakeBrowser::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  if (FAILED(adviseResult)) return adviseResult;
  IDispatch* d = nullptr;
  // The reference that QueryInterface gives is the one kept in sinks until Unadvise or the
  // destructor.
  if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d))) || !d) return CONNECT_E_CANNOTCONNECT;
  sinks.push_back(d);
  *cookie = static_cast<DWORD>(sinks.size());
  return S_OK;
}

STDMETHODIMP FakeBrowser::Unadvise(DWORD cookie) {
  // Cookies are slot numbers plus one, so 0 is never valid. Slots are emptied, not erased: after
  // cookies 1 and 2, unadvising 1 leaves 2 valid, and the next sink gets 3.
  if (cookie == 0 || cookie > sinks.size() || !sinks[cookie - 1]) return CONNECT_E_NOCONNECTION;
  sinks[cookie - 1]->Release();
  sinks[cookie - 1] = nullptr;
  return S_OK;
}

void FakeBrowser::FireDocumentComplete(IDispatch* who, const wchar_t* url) {
  VARIANT address;
  V_VT(&address) = VT_BSTR;
  V_BSTR(&address) = SysAllocString(url);
  // Automation arguments run last to first: the URL, second parameter of DocumentComplete, is
  // args[0], and the browser or frame is args[1]. The URL goes by reference to a VARIANT, as the
  // real event passes it.
  VARIANT args[2];
  V_VT(&args[0]) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&args[0]) = &address;
  V_VT(&args[1]) = VT_DISPATCH;
  V_DISPATCH(&args[1]) = who;
  DISPPARAMS params = {args, nullptr, 2, 0};
  // A sink may advise or unadvise while handling the event, which would disturb a loop over sinks
  // itself. One advised meanwhile waits for the next event.
  std::vector<IDispatch*> current = sinks;
  for (IDispatch* s : current)
    if (s) s->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  // Frees the URL string; who stays the caller's, with no reference taken.
  VariantClear(&address);
}

void FakeBrowser::FireEvent(DISPID id) {
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  std::vector<IDispatch*> current = sinks;
  for (IDispatch* s : current)
    if (s) s->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
}

// Gives null when no site is set or the site has no such handler.
atl::CComPtr<IDocHostUIHandler> FakeBrowser::SiteHandler() {
  atl::CComPtr<IDocHostUIHandler> handler;
  if (site) site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler));
  return handler;
}

// Takes the route of a script call: handler, external object, name lookup, then Invoke. The first
// failure is returned, and the member's own return value is dropped.
HRESULT FakeBrowser::CallExternal(const wchar_t* member, const std::vector<std::wstring>& args) {
  atl::CComPtr<IDocHostUIHandler> handler = SiteHandler();
  if (!handler) return E_NOINTERFACE;
  atl::CComPtr<IDispatch> external;
  HRESULT hr = handler->GetExternal(&external);
  if (FAILED(hr)) return hr;
  if (!external) return E_POINTER;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR name = const_cast<LPOLESTR>(member);
  hr = external->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  std::vector<atl::CComVariant> values;
  // Reversed for DISPPARAMS: {"a", "b"} is stored as "b", "a". Counting from size down to 1 keeps
  // the unsigned index from passing below zero.
  for (size_t i = args.size(); i > 0; --i) values.emplace_back(args[i - 1].c_str());
  DISPPARAMS params = {values.empty() ? nullptr : values.data(), nullptr, static_cast<UINT>(values.size()), 0};
  atl::CComVariant result;
  return external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
}

FakeBrowserClass::FakeBrowserClass(FakeBrowser* browser) : browser_(browser) {
  // Creation inside this process then finds this object. COM must already be initialised on the
  // thread, and the result is kept so that only a successful registration is revoked.
  registration_ = CoRegisterClassObject(CLSID_WebBrowser, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
}

FakeBrowserClass::~FakeBrowserClass() {
  if (SUCCEEDED(registration_)) CoRevokeClassObject(cookie_);
}

STDMETHODIMP FakeBrowserClass::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP FakeBrowserClass::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // Counts requests, including those whose interface the browser refuses. Repeated creations share
  // one browser until SetNext changes it.
  ++created;
  return browser_->QueryInterface(iid, out);
}

}  // namespace testing_support
