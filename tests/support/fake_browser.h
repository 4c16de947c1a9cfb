// A fake WebBrowser control for tests, since wine's completes no page: it
// records what its host asks of it, fires DocumentComplete for itself or a
// frame, and asks its current site's document host handler what a page
// would (context menu, host info, drop target, window.external).
// Reference counts are the test's: the objects are never deleted by Release.
#pragma once
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <mshtmhst.h>
#include <ocidl.h>

#include <functional>
#include <string>
#include <vector>

#include "atl_ptr.h"
#include "recording_dispatch.h"
#include "unimplemented_browser.h"

namespace testing_support {

// A page's script object: records its calls, and runs onCall after each
// (a page function that calls back into its host).
class PageScript : public RecordingDispatch {
 public:
  using RecordingDispatch::RecordingDispatch;
  STDMETHOD(Invoke)(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override {
    HRESULT hr = RecordingDispatch::Invoke(id, iid, lcid, flags, params, result, exception, argError);
    if (onCall && !calls.empty()) onCall(calls.back().name);
    return hr;
  }
  std::function<void(const std::wstring& name)> onCall;
};

// A document whose script object is a PageScript.
class FakeDocument : public UnimplementedHTMLDocument2 {
 public:
  explicit FakeDocument(std::initializer_list<const wchar_t*> functions) : script(functions) {}

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(get_Script)(IDispatch** out) override;

  PageScript script;
  HRESULT scriptResult = S_OK;  // what get_Script answers
  LONG refs = 1;
};

class FakeBrowser : public UnimplementedWebBrowser2,
                    public IOleObject,
                    public IOleInPlaceObject,
                    public IConnectionPointContainer,
                    public IConnectionPoint {
 public:
  struct Navigation {
    std::wstring url;
    // Each optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND when the
    // pointer was null, else a copy of the variant.
    atl::CComVariant flags, target, postData, headers;
  };

  explicit FakeBrowser(std::initializer_list<const wchar_t*> functions = {}) : document(functions) {}
  ~FakeBrowser();

  // IUnknown (every interface)
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }

  // IWebBrowser2
  STDMETHOD(Navigate2)(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers) override;
  STDMETHOD(Stop)() override {
    ++stops;
    return S_OK;
  }
  STDMETHOD(get_Document)(IDispatch** out) override;
  STDMETHOD(put_RegisterAsDropTarget)(VARIANT_BOOL value) override {
    dropTargetCalls.push_back(value);
    return S_OK;
  }

  // IOleObject
  STDMETHOD(SetClientSite)(IOleClientSite* site) override;
  STDMETHOD(GetClientSite)(IOleClientSite** out) override;
  STDMETHOD(SetHostNames)(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHOD(Close)(DWORD) override {
    ++closes;
    return S_OK;
  }
  STDMETHOD(SetMoniker)(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHOD(InitFromData)(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetClipboardData)(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHOD(DoVerb)(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override;
  STDMETHOD(EnumVerbs)(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHOD(Update)() override { return E_NOTIMPL; }
  STDMETHOD(IsUpToDate)() override { return E_NOTIMPL; }
  STDMETHOD(GetUserClassID)(CLSID*) override { return E_NOTIMPL; }
  STDMETHOD(GetUserType)(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHOD(SetExtent)(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHOD(GetExtent)(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHOD(Advise)(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHOD(EnumAdvise)(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHOD(GetMiscStatus)(DWORD, DWORD* status) override {
    if (status) *status = 0;
    return S_OK;
  }
  STDMETHOD(SetColorScheme)(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleInPlaceObject
  STDMETHOD(GetWindow)(HWND* out) override {
    if (!out) return E_POINTER;
    *out = parentWindow;
    return parentWindow ? S_OK : E_FAIL;
  }
  STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD(InPlaceDeactivate)() override;
  STDMETHOD(UIDeactivate)() override { return S_OK; }
  STDMETHOD(SetObjectRects)(LPCRECT pos, LPCRECT) override {
    if (pos) objectRects.push_back(*pos);
    return S_OK;
  }
  STDMETHOD(ReactivateAndUndo)() override { return E_NOTIMPL; }

  // IConnectionPointContainer, with the one connection point for
  // DWebBrowserEvents2 on this same object. (IOleObject's Unadvise is this
  // one too; the fake gives IOleObject no advise cookies.)
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  STDMETHOD(FindConnectionPoint)(REFIID iid, IConnectionPoint** out) override;
  STDMETHOD(GetConnectionInterface)(IID* out) override;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** out) override;
  STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override;
  STDMETHOD(Unadvise)(DWORD cookie) override;
  STDMETHOD(EnumConnections)(IEnumConnections**) override { return E_NOTIMPL; }

  // Events to every advised sink.
  void FireDocumentComplete(IDispatch* who, const wchar_t* url);
  void FireEvent(DISPID id);
  // The top-level browser's own IDispatch (what DocumentComplete gives for it).
  IDispatch* Self() { return static_cast<IWebBrowser2*>(this); }

  // What the page asks the document host handler of its current site.
  atl::CComPtr<IDocHostUIHandler> SiteHandler();
  // Calls a member of window.external (GetExternal) by name with text arguments.
  HRESULT CallExternal(const wchar_t* member, const std::vector<std::wstring>& args);

  LONG refs = 1;
  FakeDocument document;
  HRESULT documentResult = S_OK;  // what get_Document answers
  std::vector<Navigation> navigations;
  int stops = 0;
  int closes = 0;
  int deactivations = 0;
  std::vector<VARIANT_BOOL> dropTargetCalls;
  std::vector<LONG> verbs;
  std::vector<RECT> objectRects;
  HWND parentWindow = nullptr;
  IOleClientSite* site = nullptr;  // held with a reference
  // When set, what GetClientSite answers instead of site (null: no site).
  bool reportSite = false;
  IOleClientSite* reportedSite = nullptr;
  std::vector<IOleClientSite*> sitesSet;  // every SetClientSite argument, unreferenced
  std::vector<IDispatch*> sinks;          // advised, held with a reference (0: unadvised)
  HRESULT adviseResult = S_OK;
};

// A class object that hands out a fake browser, registered in the process
// for CLSID_WebBrowser while it lives.
class FakeBrowserClass : public IClassFactory {
 public:
  explicit FakeBrowserClass(FakeBrowser* browser);
  ~FakeBrowserClass();
  HRESULT registration() const { return registration_; }
  // The browser later creations hand out.
  void SetNext(FakeBrowser* browser) { browser_ = browser; }

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** out) override;
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }

  LONG refs = 1;
  int created = 0;

 private:
  FakeBrowser* browser_;
  DWORD cookie_ = 0;
  HRESULT registration_ = E_FAIL;
};

}  // namespace testing_support
