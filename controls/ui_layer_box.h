// CUILayerBox: a stack of layers, one per device, of which the selected one
// is painted. New layers are copies of layer 0, the template.
#pragma once
#include <string>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUILayer;

class CUILayerBox : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::CComCoClass<CUILayerBox, &CLSID_UILayerBox>,
                    public atl::IDispatchImpl<IUIBaseControlImpl<CUILayerBox, IUILayerBox>, &IID_IUILayerBox,
                                              &LIBID_VireoLib, 1, 0>,
                    public IUIMessageImpl<CUILayerBox>,
                    public IUIControlImpl<CUILayerBox> {
 public:
  BEGIN_COM_MAP(CUILayerBox)
    COM_INTERFACE_ENTRY(IUILayerBox)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUILayerBox() { current_.type = 28; }

  // IUILayerBox
  STDMETHOD(get_count)(unsigned int* pVal) override;
  STDMETHOD(get_select)(int* pVal) override;
  STDMETHOD(put_select)(int newVal) override;
  STDMETHOD(AddLayer)(BSTR bstrID, int* pnIndex) override;
  STDMETHOD(RemoveLayer)(BSTR bstrID, int* pnIndex) override;
  STDMETHOD(ShowLayer)(BSTR bstrID) override;
  STDMETHOD(child)(BSTR bstrID, IUIBaseControl** ppChild) override;
  STDMETHOD(find)(BSTR bstrID, int* pIndex) override;
  STDMETHOD(SaveOldPDAInfo)(BSTR bstrID) override;
  STDMETHOD(RefreshLayer)(BSTR bstrNewID) override;
  // IUIBaseControl
  STDMETHOD(get_data)(BSTR* pVal) override;
  // IUIControl
  STDMETHOD(AddChild)(IUIControl* child) override;
  STDMETHOD_(long, GetType)() override { return 28; }
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;

 private:
  HRESULT Layer(int index, IUIControl** out);
  // The device match over the layers' ids: an index, -1, or a failure.
  HRESULT FindLayer(LPCWSTR key, int* index);

  int selected_ = 0;
  std::wstring savedId_;
};
