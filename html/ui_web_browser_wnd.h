// CUIWebBrowserWnd: the window the embedded browser control runs the
// WebBrowser in. It takes the control's client site over (no context menu,
// the rest passed on), learns from the browser's events when a page has
// completed, keeps the script objects frames register, holds script calls
// back until the page has completed and runs calls "name(arguments)".
#pragma once
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <mshtmhst.h>

#include <map>
#include <string>

#include "atl.h"
#include "VireoLib.h"

// A URL for the browser; lParam is a BSTR the message owns.
enum : UINT { WM_UI_NAVIGATE = 0x1485 };

class CUIWebBrowserWnd
    : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
      public atl::CComCoClass<CUIWebBrowserWnd, &CLSID_UIWebBrowserWnd>,
      public atl::CWindowImpl<CUIWebBrowserWnd, atl::CAxWindowT<atl::CWindow>, atl::CWinTraits<0x56000000, 0>>,
      public atl::IDispEventSimpleImpl<0, CUIWebBrowserWnd, &DIID_DWebBrowserEvents2>,
      public IWebBrowserWndEx,
      public IDocHostUIHandler {
 public:
  BEGIN_COM_MAP(CUIWebBrowserWnd)
    COM_INTERFACE_ENTRY(IWebBrowserWndEx)
    COM_INTERFACE_ENTRY(IDocHostUIHandler)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  DECLARE_WND_SUPERCLASS(nullptr, atl::CAxWindow::GetWndClassName())
  BEGIN_MSG_MAP(CUIWebBrowserWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_UI_NAVIGATE, OnNavigate)
  END_MSG_MAP()

  BEGIN_SINK_MAP(CUIWebBrowserWnd)
    SINK_ENTRY_EX(0, DIID_DWebBrowserEvents2, 106, OnIgnoredEvent)  // DownloadBegin
    SINK_ENTRY_EX(0, DIID_DWebBrowserEvents2, 104, OnIgnoredEvent)  // DownloadComplete
    SINK_ENTRY_EX(0, DIID_DWebBrowserEvents2, 259, OnDocumentComplete)
    SINK_ENTRY_EX(0, DIID_DWebBrowserEvents2, 271, OnIgnoredEvent)  // NavigateError
  END_SINK_MAP()

  void FinalRelease();

  // Operations of the owning control.
  HRESULT GetWebBrowser(IWebBrowser2** out);
  HRESULT SetExternalDispatch(IDispatch* disp);
  HRESULT SetOwner(IUnknown* owner);
  HRESULT ResetLoaded(BOOL reset);
  HRESULT RegisterFrameDispatch(LPCWSTR frameName, IDispatch* frameDisp);
  HRESULT IsFrameRegistered(LPCWSTR frameName);
  // Runs the call at once when a page has loaded or no frame is named
  // (dropping what waits), else queues it until the page completes.
  HRESULT CallScriptOrQueue(LPCWSTR call, LPCWSTR frameName);
  // Runs "name(arguments)" in the frame's document, or the browser's own
  // when frameName is null or empty.
  HRESULT CallScript(LPCWSTR call, LPCWSTR frameName);

  // IOleClientSite (IWebBrowserWndEx): passed on to the replaced site.
  STDMETHOD(SaveObject)() override;
  STDMETHOD(GetMoniker)(DWORD assign, DWORD which, IMoniker** out) override;
  STDMETHOD(GetContainer)(IOleContainer** out) override;
  STDMETHOD(ShowObject)() override;
  STDMETHOD(OnShowWindow)(BOOL show) override;
  STDMETHOD(RequestNewObjectLayout)() override;

  // IDocHostUIHandler: passed on to the replaced site's handler, but no
  // context menu, themed host info and no S_FALSE drop target.
  STDMETHOD(ShowContextMenu)(DWORD id, POINT* pt, IUnknown* target, IDispatch* object) override;
  STDMETHOD(GetHostInfo)(DOCHOSTUIINFO* info) override;
  STDMETHOD(ShowUI)(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* target, IOleInPlaceFrame* frame,
                    IOleInPlaceUIWindow* doc) override;
  STDMETHOD(HideUI)() override;
  STDMETHOD(UpdateUI)() override;
  STDMETHOD(EnableModeless)(BOOL enable) override;
  STDMETHOD(OnDocWindowActivate)(BOOL activate) override;
  STDMETHOD(OnFrameWindowActivate)(BOOL activate) override;
  STDMETHOD(ResizeBorder)(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
  STDMETHOD(TranslateAccelerator)(LPMSG msg, const GUID* group, DWORD id) override;
  STDMETHOD(GetOptionKeyPath)(LPOLESTR* key, DWORD reserved) override;
  STDMETHOD(GetDropTarget)(IDropTarget* target, IDropTarget** out) override;
  STDMETHOD(GetExternal)(IDispatch** out) override;
  STDMETHOD(TranslateUrl)(DWORD translate, LPWSTR in, LPWSTR* out) override;
  STDMETHOD(FilterDataObject)(IDataObject* in, IDataObject** out) override;

  void OnFinalMessage(HWND) override;

 private:
  LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
  LRESULT OnNavigate(UINT, WPARAM, LPARAM url, BOOL&);
  void OnIgnoredEvent(const atl::EventArgs&) {}
  void OnDocumentComplete(const atl::EventArgs& args);
  void DisconnectBrowser();
  HRESULT ScriptDocument(LPCWSTR frameName, IHTMLDocument2** out);

  atl::CComPtr<IWebBrowser2> browser_;
  long contextMenuMode_ = 1;  // 1: the browser shows no context menu
  atl::CComPtr<IOleClientSite> replacedSite_;
  atl::CComPtr<IDocHostUIHandler> replacedHandler_;
  std::map<std::wstring, IDispatch*> frames_;  // one reference each
  BOOL loaded_ = FALSE;
  std::map<std::wstring, std::wstring> queue_;  // call text to frame name
  atl::CComPtr<IUnknown> owner_;
  bool selfHeld_ = false;  // the window's reference on this object
};
