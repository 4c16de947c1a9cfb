// CUITab: a strip of tab pages keyed by device identity, with one page
// selected; the area beside the strip is left to the scripts.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUITabPage;

class CUITab : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
               public atl::CComCoClass<CUITab, &CLSID_UITab>,
               public atl::IDispatchImpl<IUIBaseControlImpl<CUITab, IUITab>, &IID_IUITab, &LIBID_VireoLib, 1, 0>,
               public IUIMessageImpl<CUITab>,
               public IUIControlImpl<CUITab> {
 public:
  BEGIN_COM_MAP(CUITab)
    COM_INTERFACE_ENTRY(IUITab)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUITab() {
    current_.type = 16;
    hitTestable_ = FALSE;
  }

  // IUITab
  STDMETHOD(GetTabWindowRect)(RECT* lpRect) override;
  STDMETHOD(AddTabPage)(int nSameSheet) override;
  STDMETHOD(AddTabData)(BSTR bstrText, BSTR bstrData, int* pnIndex) override;
  STDMETHOD(RemoveData)(BSTR bstrData, int* pnIndex) override;
  STDMETHOD(get_count)(unsigned int* pnCount) override;
  STDMETHOD(get_select)(int* pnIndex) override;
  STDMETHOD(put_select)(int newVal) override;
  STDMETHOD(ShowTabPage)(int nPageIndex, long bShow) override;
  STDMETHOD(SetTabsState)(int nState) override;
  STDMETHOD(Clean)(BSTR bstrData) override;
  STDMETHOD(child)(BSTR bstrData, IUIBaseControl** ppChild) override;
  STDMETHOD(AddTabDataTemp)(BSTR bstrText, BSTR bstrData, int* pnIndex) override;
  STDMETHOD(RefreshTabData)(BSTR bstrData, BSTR bstrNewData) override;
  STDMETHOD(find)(BSTR bstrID, int* pIndex) override;
  STDMETHOD(get_child_data)(BSTR bstrID, BSTR* pVal) override;
  // IUIBaseControl
  STDMETHOD(get_data)(BSTR* pVal) override;
  // IUIControl
  STDMETHOD(AddChild)(IUIControl* child) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD_(long, GetType)() override { return 16; }
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;

  // A page was clicked: it becomes the selected one, then "onSelectChange".
  void SelectTab(int index);

 private:
  UINT PageCount() { return strip_ ? strip_->GetChildCount() : 0; }
  HRESULT Page(int index, IUIControl** control, IUITabPage** page = nullptr);
  // The device match over the pages' data: an index, -1, or a failure.
  HRESULT FindByDeviceKey(LPCWSTR key, int* index);
  // The first page whose data is exactly `data`, or -1.
  int PageWithData(LPCWSTR data);
  HRESULT FillPage(int index, BSTR text, BSTR data, int* pnIndex);
  HRESULT AddData(BSTR text, BSTR data, int* pnIndex);
  HRESULT RemoveAt(int index, int* pnIndex);
  void RemovePage(int index);
  void LayoutTabs();

  IUIControl* strip_ = nullptr;  // the first child, held there
  int layout_ = 0;
  RECT content_ = {0, 0, 0, 0};
  int selected_ = 0;
};
