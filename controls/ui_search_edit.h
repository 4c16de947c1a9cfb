// CUISearchEdit: an edit with an image button in the square at its right
// end; the button takes "image" and "onclick", the edit the rest.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUISearchEdit : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                      public atl::CComCoClass<CUISearchEdit, &CLSID_UISearchEdit>,
                      public atl::IDispatchImpl<IUIBaseControlImpl<CUISearchEdit, IUISearchEdit>, &IID_IUISearchEdit,
                                                &LIBID_VireoLib, 1, 0>,
                      public IUIMessageImpl<CUISearchEdit>,
                      public IUIControlImpl<CUISearchEdit> {
 public:
  BEGIN_COM_MAP(CUISearchEdit)
    COM_INTERFACE_ENTRY(IUISearchEdit)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  // Makes the edit and the button, in that order, as children.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IUIControl
  STDMETHOD(LoadAttributes)(IUIThemeNode* node) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SetFocused)(BOOL focused) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;

 private:
  // A new control of class T added as a child and held, unless one is held.
  template <class T, class Itf>
  HRESULT AddOwnChild(atl::CComPtr<Itf>& held);

  atl::CComPtr<IUIImageButton> button_;
  atl::CComPtr<IUIEdit> edit_;
};
