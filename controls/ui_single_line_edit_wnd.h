// CUISingleLineEditWnd: the edit window of a CUIEdit, a superclass of the
// system "EDIT" class. Every message goes to the system edit procedure.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "base_window_impl.h"
#include "control_impl.h"
#include "VireoLib.h"

class CUISingleLineEditWnd
    : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
      public atl::CComCoClass<CUISingleLineEditWnd, &CLSID_UISingleLineEditWnd>,
      public atl::IDispatchImpl<IUIBaseControlImpl<CUISingleLineEditWnd, IUISingleLineEditWnd>,
                                &IID_IUISingleLineEditWnd, &LIBID_VireoLib, 1, 0>,
      public IUIBaseWindowImpl<CUISingleLineEditWnd, atl::CWindow>,
      public IUIControlImpl<CUISingleLineEditWnd> {
 public:
  BEGIN_COM_MAP(CUISingleLineEditWnd)
    COM_INTERFACE_ENTRY(IUISingleLineEditWnd)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIControlsMap)
  END_COM_MAP()

  DECLARE_WND_SUPERCLASS(nullptr, L"EDIT")

  // The window stays (until its parent goes) when the object is released.
  void FinalRelease();

  // IUISingleLineEditWnd: opens the window for an edit control.
  STDMETHOD(SetCtrlSite)(IUnknown* site) override;
  // IUIWindow
  STDMETHOD_(HWND, Create)(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, RECT rect, UINT id) override;

  // No message of its own and none for the shared map.
  BEGIN_MSG_MAP(CUISingleLineEditWnd)
  END_MSG_MAP()

  void OnFinalMessage(HWND) override;

 private:
  IUIEdit* site_ = nullptr;
};
