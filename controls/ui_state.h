// CUIState: a deck of cards that shows exactly one of its children, the
// one whose "id" is the "onloadCtrl" attribute (the first child without one).
#pragma once
#include <string>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIState : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                 public atl::CComCoClass<CUIState, &CLSID_UIState>,
                 public atl::IDispatchImpl<IUIBaseControlImpl<CUIState, IUIState>, &IID_IUIState, &LIBID_VireoLib, 1,
                                           0>,
                 public IUIMessageImpl<CUIState>,
                 public IUIControlImpl<CUIState> {
 public:
  BEGIN_COM_MAP(CUIState)
    COM_INTERFACE_ENTRY(IUIState)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IUIBaseControl)
  END_COM_MAP()

  CUIState() { current_.type = 20; }

  // IUIState
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override;
  STDMETHOD(get_OnLoad)(BSTR* id) override;
  STDMETHOD(put_OnLoad)(BSTR id) override;
  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SetVisibleDeep)(BOOL visible) override;
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;

 private:
  // The card shown (cardVisible) or hidden and every other child hidden,
  // each deeply; changed tells whether any child's visibility changed, card
  // which child is the card (-1: none). -1 as the result at a missing entry.
  HRESULT ShowCard(const std::wstring& selected, BOOL cardVisible, bool* changed, int* card);
  // The "onloadCtrl" attribute, empty when absent.
  std::wstring Selection();
};
