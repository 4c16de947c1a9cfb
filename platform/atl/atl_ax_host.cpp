/*
 * Hosts an ActiveX control inside a plain window. AxWindowProc creates a CAxHostWindow on
 * WM_CREATE, keeps it in a window property and passes it the window text, from which CreateControl
 * makes the control and activates it in place. The control then calls back into the same object as
 * its site, frame and document host. The window holds one reference to the host: the control is
 * released on WM_DESTROY, the reference on WM_NCDESTROY. AxQueryHost and AxQueryControl find the
 * host again through the property.
 */
#include "atl_ax_host.h"

#include <exdisp.h>
#include <mshtmhst.h>

#include <string>

#include "atl_module.h"
#include "atl_object.h"
#include "atl_ptr.h"

namespace atl {
namespace {

const wchar_t kHostProp[] = L"AxHostObject";
const wchar_t kClassName[] = L"VireoAxWin";

// The site of one hosted control: client site, in-place site and frame,
// document host handler with the external object, and IAxWinHostWindow.
class CAxHostWindow : public CComObjectRootEx<CComSingleThreadModel>,
                      public IOleClientSite,
                      public IOleInPlaceSite,
                      public IOleInPlaceFrame,
                      public IDocHostUIHandler,
                      public IAxWinHostWindow {
 public:
  // IOleWindow is a base of both the site and the frame, so its entry names the path through
  // IOleInPlaceSite.
  BEGIN_COM_MAP(CAxHostWindow)
    COM_INTERFACE_ENTRY(IOleClientSite)
    COM_INTERFACE_ENTRY2(IOleWindow, IOleInPlaceSite)
    COM_INTERFACE_ENTRY(IOleInPlaceSite)
    COM_INTERFACE_ENTRY(IOleInPlaceUIWindow)
    COM_INTERFACE_ENTRY(IOleInPlaceFrame)
    COM_INTERFACE_ENTRY(IDocHostUIHandler)
    COM_INTERFACE_ENTRY(IAxWinHostWindow)
  END_COM_MAP()

  void FinalRelease() { ReleaseControl(); }

  // Closes and releases the hosted control.
  void ReleaseControl() {
    // The order lets the control still reach its site while it deactivates and closes; the site is
    // taken away after that, and our reference goes last.
    if (CComQIPtr<IOleInPlaceObject> inPlace{control_.p_}) inPlace->InPlaceDeactivate();
    if (CComQIPtr<IOleObject> ole{control_.p_}) {
      ole->Close(OLECLOSE_NOSAVE);
      ole->SetClientSite(nullptr);
    }
    control_.Release();
  }

  void Resize(int width, int height) {
    // Position and clip are the same rectangle, in client coordinates: 300 by 200 gives {0, 0,
    // 300, 200}.
    RECT r = {0, 0, width, height};
    if (CComQIPtr<IOleInPlaceObject> inPlace{control_.p_}) inPlace->SetObjectRects(&r, &r);
  }

  // IAxWinHostWindow
  STDMETHOD(CreateControl)(LPCOLESTR name, HWND window) override {
    if (!name || !window) return E_INVALIDARG;
    // The old control goes before the new name is resolved, so a name that fails to resolve leaves
    // the host empty.
    ReleaseControl();
    // Set before activation, because GetWindow and GetWindowContext answer from it while the
    // control activates.
    window_ = window;
    CLSID clsid;
    bool isUrl = false;
    // A leading brace means a CLSID, and a malformed one is an error. Other names are tried as a
    // ProgID, and what is not registered as one is taken as a URL.
    if (name[0] == L'{') {
      HRESULT hr = CLSIDFromString(const_cast<LPOLESTR>(name), &clsid);
      if (FAILED(hr)) return hr;
    } else if (FAILED(CLSIDFromProgID(name, &clsid))) {
      clsid = CLSID_WebBrowser;
      isUrl = true;
    }
    CComPtr<IUnknown> control;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&control));
    if (FAILED(hr)) return hr;
    // Stored before activation, as the control may call OnPosRectChange, which works on control_.
    control_ = control;
    if (CComQIPtr<IOleObject> ole{control.p_}) {
      // The site comes first so that the control can consult it during InitNew and activation.
      ole->SetClientSite(static_cast<IOleClientSite*>(this));
      // Gives the control its default state, which a control with this interface expects before
      // use when nothing is loaded into it.
      if (CComQIPtr<IPersistStreamInit> init{control.p_}) init->InitNew();
      RECT r;
      GetClientRect(window_, &r);
      hr = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, window_, &r);
      if (FAILED(hr)) {
        // Undoes the half-made hosting, so that QueryControl does not hand out a control that
        // failed to activate.
        ReleaseControl();
        return hr;
      }
    }
    // Navigation waits until the browser is sited and active.
    if (isUrl) {
      CComQIPtr<IWebBrowser2> browser{control.p_};
      if (!browser) return E_NOINTERFACE;
      VARIANT url;
      V_VT(&url) = VT_BSTR;
      V_BSTR(&url) = SysAllocString(name);
      browser->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
      VariantClear(&url);
    }
    return S_OK;
  }
  STDMETHOD(QueryControl)(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Fails until a control is hosted, and again after ReleaseControl.
    if (!control_) return E_FAIL;
    return control_->QueryInterface(iid, out);
  }
  // Kept for GetExternal, which hands it to the document on request; null makes GetExternal answer
  // S_FALSE.
  STDMETHOD(SetExternalDispatch)(IDispatch* external) override {
    external_ = external;
    return S_OK;
  }

  // IOleClientSite
  STDMETHOD(SaveObject)() override { return S_OK; }
  STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker** out) override { return Cleared(out, E_NOTIMPL); }
  STDMETHOD(GetContainer)(IOleContainer** out) override { return Cleared(out, E_NOINTERFACE); }
  STDMETHOD(ShowObject)() override { return S_OK; }
  STDMETHOD(OnShowWindow)(BOOL) override { return S_OK; }
  STDMETHOD(RequestNewObjectLayout)() override { return E_NOTIMPL; }

  // IOleWindow
  STDMETHOD(GetWindow)(HWND* out) override {
    if (!out) return E_POINTER;
    *out = window_;
    // There is no window before the first CreateControl.
    return window_ ? S_OK : E_FAIL;
  }
  STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHOD(CanInPlaceActivate)() override { return S_OK; }
  STDMETHOD(OnInPlaceActivate)() override { return S_OK; }
  STDMETHOD(OnUIActivate)() override { return S_OK; }
  // Asked by the control as it activates. The frame is this object, with a reference for the
  // caller; a null document window tells the control that frame and document window are the same.
  STDMETHOD(GetWindowContext)(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                              LPOLEINPLACEFRAMEINFO info) override {
    if (frame) {
      *frame = static_cast<IOleInPlaceFrame*>(this);
      (*frame)->AddRef();
    }
    if (doc) *doc = nullptr;
    RECT r = {0, 0, 0, 0};
    GetClientRect(window_, &r);
    if (pos) *pos = r;
    if (clip) *clip = r;
    if (info) {
      info->cb = sizeof(OLEINPLACEFRAMEINFO);
      info->fMDIApp = FALSE;
      // The frame window is the top-level one above the host, not the host window itself.
      info->hwndFrame = GetAncestor(window_, GA_ROOT);
      info->haccel = nullptr;
      info->cAccelEntries = 0;
    }
    return S_OK;
  }
  STDMETHOD(Scroll)(SIZE) override { return E_NOTIMPL; }
  STDMETHOD(OnUIDeactivate)(BOOL) override { return S_OK; }
  STDMETHOD(OnInPlaceDeactivate)() override { return S_OK; }
  STDMETHOD(DiscardUndoState)() override { return S_OK; }
  STDMETHOD(DeactivateAndUndo)() override { return S_OK; }
  STDMETHOD(OnPosRectChange)(LPCRECT pos) override {
    // Grants the control whatever rectangle it asks for, with no clipping to the host window.
    if (CComQIPtr<IOleInPlaceObject> inPlace{control_.p_}) inPlace->SetObjectRects(pos, pos);
    return S_OK;
  }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no menus, toolbars or status line.
  STDMETHOD(GetBorder)(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHOD(RequestBorderSpace)(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHOD(SetBorderSpace)(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHOD(SetActiveObject)(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHOD(InsertMenus)(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  STDMETHOD(SetMenu)(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHOD(RemoveMenus)(HMENU) override { return S_OK; }
  STDMETHOD(SetStatusText)(LPCOLESTR) override { return S_OK; }
  STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }
  // S_FALSE says the key was not used here.
  STDMETHOD(TranslateAccelerator)(LPMSG, WORD) override { return S_FALSE; }

  // IDocHostUIHandler: the document's own behaviour, and the external object.
  STDMETHOD(ShowContextMenu)(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_FALSE; }
  STDMETHOD(GetHostInfo)(DOCHOSTUIINFO*) override { return E_NOTIMPL; }
  STDMETHOD(ShowUI)(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                    IOleInPlaceUIWindow*) override {
    return S_FALSE;
  }
  STDMETHOD(HideUI)() override { return S_OK; }
  STDMETHOD(UpdateUI)() override { return S_OK; }
  STDMETHOD(OnDocWindowActivate)(BOOL) override { return S_OK; }
  STDMETHOD(OnFrameWindowActivate)(BOOL) override { return S_OK; }
  STDMETHOD(ResizeBorder)(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  // S_FALSE lets the document handle the key itself.
  STDMETHOD(TranslateAccelerator)(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  STDMETHOD(GetOptionKeyPath)(LPOLESTR* out, DWORD) override { return Cleared(out, E_NOTIMPL); }
  STDMETHOD(GetDropTarget)(IDropTarget*, IDropTarget** out) override { return Cleared(out, E_NOTIMPL); }
  STDMETHOD(GetExternal)(IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = external_;
    if (!external_) return S_FALSE;
    // The caller releases what it gets, so the host's own reference stays intact.
    external_->AddRef();
    return S_OK;
  }
  // S_FALSE with a null result means that the URL is used unchanged.
  STDMETHOD(TranslateUrl)(DWORD, LPWSTR, LPWSTR* out) override { return Cleared(out, S_FALSE); }
  STDMETHOD(FilterDataObject)(IDataObject*, IDataObject** out) override { return Cleared(out, S_FALSE); }

 private:
  // Nulls the out pointer before a refusal, since COM callers may look at it whatever the result.
  template <class P>
  static HRESULT Cleared(P** out, HRESULT hr) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return hr;
  }

  HWND window_ = nullptr;
  CComPtr<IUnknown> control_;
  CComPtr<IDispatch> external_;
};

CAxHostWindow* HostOf(HWND window) {
  return window ? static_cast<CAxHostWindow*>(GetPropW(window, kHostProp)) : nullptr;
}

// Ties the host's life to the window's. Messages before WM_CREATE find no property, so HostOf
// gives null for them.
LRESULT CALLBACK AxWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      CComObject<CAxHostWindow>* host = nullptr;
      // Answering -1 to WM_CREATE makes CreateWindowExW destroy the window and return null.
      if (FAILED(CComObject<CAxHostWindow>::CreateInstance(&host))) return -1;
      // This is the window's own reference, given back on WM_NCDESTROY.
      host->AddRef();
      // The property stores a bare pointer, so it must go in as the very type HostOf casts back
      // to; with several bases, another pointer type could hold a different address.
      SetPropW(window, kHostProp, static_cast<CAxHostWindow*>(host));
      int length = GetWindowTextLengthW(window);
      if (length > 0) {
        // GetWindowTextW also writes a terminator: a 38-character CLSID needs 39 units, and the
        // resize below drops the extra one.
        std::wstring name(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(window, &name[0], length + 1);
        name.resize(static_cast<size_t>(length));
        if (FAILED(host->CreateControl(name.c_str(), window))) return -1;
      }
      return 0;
    }
    case WM_SIZE:
      if (CAxHostWindow* host = HostOf(window)) host->Resize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DESTROY:
      // The control closes while the window still exists; the host object stays for the messages
      // that follow.
      if (CAxHostWindow* host = HostOf(window)) host->ReleaseControl();
      break;
    case WM_NCDESTROY:
      if (CAxHostWindow* host = HostOf(window)) {
        // Removed before the release, which may delete the host, so that HostOf cannot return a
        // dead pointer.
        RemovePropW(window, kHostProp);
        static_cast<IOleClientSite*>(host)->Release();
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

}  // namespace

// Registers the class on the first call; later calls find the atom set and just return the name.
LPCWSTR AxWindowClassName() {
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSEXW existing = {sizeof(existing)};
    // The class may already be registered for this module, and registering the same name again
    // would fail.
    atom = static_cast<ATOM>(GetClassInfoExW(ModuleInstance(), kClassName, &existing));
  }
  if (!atom) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AxWindowProc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    atom = RegisterClassExW(&wc);
  }
  return kClassName;
}

HRESULT AxQueryHost(HWND window, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CAxHostWindow* host = HostOf(window);
  if (!host) return E_FAIL;
  // The reference handed out belongs to the caller and comes on top of the window's own.
  return host->_InternalQueryInterface(iid, out);
}

HRESULT AxQueryControl(HWND window, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CAxHostWindow* host = HostOf(window);
  if (!host) return E_FAIL;
  return host->QueryControl(iid, out);
}

}  // namespace atl
