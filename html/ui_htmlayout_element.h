// CUIHTMLayoutElement: a control that stands for one element of an HTML
// dialog's page; its members are operations of the page's DOM.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "htmlayout.h"
#include "VireoLib.h"

class CUIHTMLayoutElement : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                            public atl::CComCoClass<CUIHTMLayoutElement, &CLSID_UIHTMLayoutElement>,
                            public atl::IDispatchImpl<IUIBaseControlImpl<CUIHTMLayoutElement, IUIHTMLayoutElement>,
                                                      &IID_IUIHTMLayoutElement, &LIBID_VireoLib, 1, 0>,
                            public IUIControlImpl<CUIHTMLayoutElement> {
 public:
  BEGIN_COM_MAP(CUIHTMLayoutElement)
    COM_INTERFACE_ENTRY(IUIHTMLayoutElement)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUIHTMLayoutElement() = default;
  ~CUIHTMLayoutElement() override;

  // A new, unattached element control.
  static HRESULT Create(IUIControl** out);
  // The implementation behind a control, null when it is no element control.
  static CUIHTMLayoutElement* Of(IUnknown* control);

  void AttachElement(HWND owner, HELEMENT element);
  HELEMENT GetElement() const { return element_; }

  // IUIHTMLayoutElement
  STDMETHOD(get_innerHTML)(BSTR* html) override;
  STDMETHOD(put_innerHTML)(BSTR html) override;
  STDMETHOD(getAttribute)(BSTR name, BSTR* value) override;
  STDMETHOD(setAttribute)(BSTR name, BSTR value) override;
  STDMETHOD(append)(BSTR id, BSTR html, LONG mode) override;
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override;
  STDMETHOD(remove)(BSTR id) override;
  STDMETHOD(get_value)(BSTR* value) override;
  // IUIBaseControl
  STDMETHOD(get_text)(BSTR* text) override;
  STDMETHOD(put_text)(BSTR text) override;
  // IUIControl
  STDMETHOD(FindChild)(LPCWSTR id, IUIControl** out) override;
  STDMETHOD(AddChild)(IUIControl* child) override;

 private:
  HELEMENT element_ = nullptr;
  HWND owner_ = nullptr;
};

// Texts of elements as BSTRs.
BSTR ElementInnerText(HELEMENT he);
BSTR ElementValueText(HELEMENT he);
// The first element below `he` whose "id" is `id`, or null.
HELEMENT ElementById(HELEMENT he, LPCWSTR id);
