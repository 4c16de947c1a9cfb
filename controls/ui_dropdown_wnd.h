// CUIDropdownWnd: the popup window in which a combo box lists its items.
// It only lists them: the items stay the combo box's children.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "base_window_impl.h"
#include "control_impl.h"
#include "VireoLib.h"

// Both a control, so that items can be added as children and found by position, and a real window
// with its own messages. One object serves one showing: the combo box creates a new one for each
// press.
class CUIDropdownWnd : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                       public atl::CComCoClass<CUIDropdownWnd, &CLSID_UIDropdownWnd>,
                       public atl::IDispatchImpl<IUIBaseControlImpl<CUIDropdownWnd, IUIDropdownWnd>,
                                                 &IID_IUIDropdownWnd, &LIBID_VireoLib, 1, 0>,
                       public IUIControlImpl<CUIDropdownWnd>,
                       public IUIBaseWindowImpl<CUIDropdownWnd, atl::CWindow> {
 public:
  BEGIN_COM_MAP(CUIDropdownWnd)
    COM_INTERFACE_ENTRY(IUIDropdownWnd)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIControlsMap)
  END_COM_MAP()

  DECLARE_WND_CLASS(L"VireoDropdownWnd")

  void FinalRelease();

  // IUIDropdownWnd
  STDMETHOD(SetCtrlSite)(IUnknown*) override { return S_OK; }
  // IUIControl: the listed items are let go of, never taken apart.
  STDMETHOD(ReleaseTree)() override;
  // Takes the child out of this list alone; the combo box removes it from its own children
  // separately.
  STDMETHOD(RemoveChild)(IUIControl* child) override;

  // The messages listed here are handled by this class; the rest go on to the window base class.
  BEGIN_MSG_MAP(CUIDropdownWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    CHAIN_MSG_MAP(IUIBaseWindowImpl)
  END_MSG_MAP()

 private:
  LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
  // Forwards the press to the item, which makes the selection; the window stays open until the
  // button is released.
  LRESULT OnButtonDown(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnButtonUp(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
  // Gives back the references to the listed items without releasing their trees.
  void DropChildren();

  IUnknown* site_ = nullptr;
  // Set when closing starts and not reset, so the focus message caused by the destruction does not
  // start a second one.
  bool closing_ = false;
};
