// CUIHtmlDialog: a theme window whose content is an HTML page. Its page's
// title bar drags it and its margins resize it; its events run the theme's
// scripts, its elements are controls that scripts find by id.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "atl.h"
#include "base_control_impl.h"
#include "base_window_impl.h"
#include "control_impl.h"
#include "html_window_impl.h"
#include "htmlayout_host.h"
#include "message_impl.h"
#include "script_owner.h"
#include "ui_host.h"
#include "VireoLib.h"

// The value lies in the range from WM_USER (0x0400) to 0x7FFF, which Windows leaves to each window
// class, so the message means something only to windows that agree on it.
enum : UINT { WM_UI_SHOWHTML = 0x2401 };

// One object is COM object, window and HTMLayout event handler at once. The single-thread model
// counts references without interlocking, so references must be taken and released on one thread.
class CUIHtmlDialog : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                      public atl::CComCoClass<CUIHtmlDialog, &CLSID_UIHtmlDialog>,
                      public atl::IDispatchImpl<IUIBaseControlImpl<CUIHtmlDialog, IUIHtmlDialog>, &IID_IUIHtmlDialog,
                                                &LIBID_VireoLib, 1, 0>,
                      public IUIMessageImpl<CUIHtmlDialog>,
                      public IUIControlImpl<CUIHtmlDialog>,
                      public IUIHtmlWindowImpl<CUIHtmlDialog>,
                      public IUIBaseWindowImpl<CUIHtmlDialog, WTL::CHTMLayoutCtrlT<atl::CWindow>>,
                      public htmlayout::event_handler,
                      public IUIHtmlWindow,
                      public CUIScriptOwner<CUIHtmlDialog> {
  // The base's template arguments contain a comma, which a macro would split into two arguments;
  // this name avoids that.
  typedef IUIBaseWindowImpl<CUIHtmlDialog, WTL::CHTMLayoutCtrlT<atl::CWindow>> WindowPart;

 public:
  // ATL answers a query for IUnknown with the first entry, so moving IUIWindow from its place
  // changes the object's COM identity pointer.
  BEGIN_COM_MAP(CUIHtmlDialog)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIHtmlDialog)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IUIHtmlWindow)
    COM_INTERFACE_ENTRY(IUIScriptOwner)
    COM_INTERFACE_ENTRY(IUIControlsMap)
  END_COM_MAP()

  DECLARE_WND_SUPERCLASS(L"VireoHtmlDialog", HTMLayoutClassNameW())

  CUIHtmlDialog();
  ~CUIHtmlDialog() override;

  // IUIHtmlDialog
  STDMETHOD(CreateHtmlDialog)(LONG parent, RECT* rect, BSTR name, ULONG style, ULONG exStyle) override;
  STDMETHOD(showwindow)(LONG cmdShow) override;
  STDMETHOD(close)() override;
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override;
  STDMETHOD(Home)(LONG show) override;
  STDMETHOD(IsChildExist)(BSTR id, LONG* exists) override;
  STDMETHOD(OnLoad)(IDispatch* array) override;
  STDMETHOD(ShowGuideWizard)(LONG index) override;
  STDMETHOD(OutPutDebugString)(BSTR text) override;
  // IUIControl
  STDMETHOD(FindChild)(LPCWSTR id, IUIControl** out) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SetVisibleDeep)(BOOL visible) override;
  STDMETHOD(SetDrawDeep)(BOOL draw) override;
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) override;
  STDMETHOD(FireOnload)(long, long) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* rect) override;
  // IUIWindow
  STDMETHOD_(HWND, Create)(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, RECT rect, UINT id) override;
  // IUIScriptOwner
  STDMETHOD(CloseScript)() override;

  // htmlayout::event_handler
  BOOL handle_mouse(HELEMENT he, MOUSE_PARAMS& params) override;
  // To HTMLayout a TRUE result means the event is handled and goes no further, so return it only
  // for events that are dealt with here.
  BOOL handle_event(HELEMENT he, BEHAVIOR_EVENT_PARAMS& params) override;

  // The HTML host part's questions.
  HELEMENT FindBodyElement();
  void OnPageBound();
  bool ShowsWebPage() const;

  // FALSE passes the message on to the procedure of the superclassed HTMLayout window, which does
  // the page's own painting and input.
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD mapId = 0) override;
  // ATL calls this after the window's last message, when m_hWnd is already null; work that needs a
  // live window must happen earlier.
  void OnFinalMessage(HWND) override;

  // This is a reference to the member, not a copy: it ends with the dialog, and adding pages can
  // invalidate iterators into it.
  const std::vector<std::wstring>& GuidePages() const { return guidePages_; }

 private:
  HRESULT AddGuidePages(LPCWSTR value);
  void LoadDocument(const std::wstring& path);
  HWND ParentWindow();
  void ToScreen(HWND parent, RECT& rect);
  LRESULT HitTest(LPARAM lParam);
  LRESULT OnMinMaxInfo(WPARAM wParam, LPARAM lParam);
  void CallScript(const wchar_t* name, BSTR argument);
  void ExecuteScript(BSTR code);
  void CloseFolderBrowser();
  void KeepElement(HELEMENT& slot, HELEMENT element);
  void ReleaseElements();

  // HTMLayout counts the uses of an element. A handle kept beyond the call that supplied it needs
  // one HTMLayout_UseElement and one matching HTMLayout_UnuseElement, so these three fields must
  // not be assigned without that pairing.
  HELEMENT bodyElement_ = nullptr;
  HELEMENT cornerElement_ = nullptr;
  HELEMENT titleElement_ = nullptr;
  LONG guideIndex_ = 0;
  LONG homeShown_ = 0;
  std::vector<std::wstring> guidePages_;
  std::wstring documentUrl_;
};
