// CUIWebBrowser: the theme's "WebBrowser" element. It owns the host window
// the WebBrowser runs in, places it at the control's rectangle, navigates
// to package pages and web addresses, opens the home page with the device's
// identity, and calls page functions once the page has loaded.
#pragma once
#include <string>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIWebBrowserWnd;

class CUIWebBrowser : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                      public atl::CComCoClass<CUIWebBrowser, &CLSID_UIWebBrowser>,
                      public atl::IDispatchImpl<IUIBaseControlImpl<CUIWebBrowser, IUIWebBrowser>,
                                                &IID_IUIWebBrowser, &LIBID_VireoLib, 1, 0>,
                      public IUIControlImpl<CUIWebBrowser>,
                      public IUIMessageImpl<CUIWebBrowser> {
 public:
  BEGIN_COM_MAP(CUIWebBrowser)
    COM_INTERFACE_ENTRY(IUIWebBrowser)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUIWebBrowser() { current_.type = 19; }
  HRESULT FinalConstruct();
  void FinalRelease();

  // IUIWebBrowser
  STDMETHOD(SetExteranlDisp)(IDispatch* pDisp) override;
  STDMETHOD(Navigate)(BSTR bstrURL) override;
  STDMETHOD(Home)(long bReload, BSTR bstrPDAInfo) override;
  STDMETHOD(CallBrowserJS)(BSTR bstrFunc, BSTR bstrFrameName) override;
  STDMETHOD(RegisterFrameInternalJSDisp)(BSTR bstrFrameName, IDispatch* pFrameDisp) override;
  STDMETHOD(Unload)() override;
  STDMETHOD(IsBrowserLoadedPage)(BSTR bstrFrameName) override;

  // IUIControl
  STDMETHOD(Invalidate)() override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SetVisibleDeep)(BOOL visible) override;
  STDMETHOD(SetDrawDeep)(BOOL draw) override;
  STDMETHOD(ResetVisibleDeep)() override;
  STDMETHOD(RecoverLastStateDeep)(BSTR stateId) override;
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) override;
  STDMETHOD(FireOnload)(long, long) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;

  // The host window reports a completed page.
  HRESULT OnPageLoaded();

 private:
  void CreateBrowserWindow();
  // Shows and focuses the browser window, or hides it.
  void ShowBrowserWindow(BOOL show);
  // "site" = unzip folder + path, the path's package folder extracted.
  HRESULT SetPackageSite(LPCWSTR path);
  HRESULT Navigate2(const std::wstring& address);
  HWND BrowserWindow() const;

  atl::CComPtr<IUnknown> hostWindow_;
  CUIWebBrowserWnd* wnd_ = nullptr;
  std::wstring currentFrame_;
  long loadState_ = -1;  // -1 not loaded, 0 loading, 1 loaded
};
