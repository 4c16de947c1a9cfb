// CUILayer: one page of a layer box, standing for one device; it draws only
// its children and selects itself in its box when clicked.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "page_impl.h"
#include "VireoLib.h"

class CUILayer : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                 public atl::CComCoClass<CUILayer, &CLSID_UILayer>,
                 public atl::IDispatchImpl<IUIBaseControlImpl<CUILayer, IUILayer>, &IID_IUILayer, &LIBID_VireoLib, 1, 0>,
                 public IUIPageMessageImpl<CUILayer>,
                 public IUIPageControlImpl<CUILayer> {
 public:
  BEGIN_COM_MAP(CUILayer)
    COM_INTERFACE_ENTRY(IUILayer)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUILayer() { current_.type = 29; }

  // IUILayer
  STDMETHOD(Show)(long bShow) override;
  STDMETHOD(SetData)(BSTR strText, BSTR strData) override;
  STDMETHOD(SetSelect)(unsigned int nIndex) override;
  STDMETHOD(child)(BSTR bstrID, IUIBaseControl** ppChild) override;
  // IUIControl
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;

  void SetIndex(int index) { index_ = index; }
  int Index() const { return index_; }

 private:
  int index_ = 0;
  RECT childArea_ = {0, 0, 0, 0};  // the rectangle the box last handed the layer
};

// The direct child of `self` whose id is `id`, as IUIBaseControl: S_OK with
// nothing when none, the lookup's error when it fails.
HRESULT DirectChildById(IUIControl* self, BSTR id, IUIBaseControl** out);
