// CUIThemeNode: one node of a theme document, read from MSXML on every call.
#pragma once
#include "atl.h"
#include "ui_theme_node.h"
#include "xml_util.h"

class CUIThemeNode : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                     public atl::CComCoClass<CUIThemeNode, &GUID_NULL>,
                     public IUIThemeNode {
 public:
  BEGIN_COM_MAP(CUIThemeNode)
    COM_INTERFACE_ENTRY(IUIThemeNode)
  END_COM_MAP()

  void FinalRelease() { node_.Release(); }

  STDMETHOD(GetName)(BSTR* out) override;
  STDMETHOD_(long, GetAttributeCount)() override;
  STDMETHOD(GetAttributeAt)(long index, BSTR* name, BSTR* value) override;
  STDMETHOD(GetAttribute)(LPCWSTR name, BSTR* value) override;
  STDMETHOD_(long, GetChildCount)() override;
  STDMETHOD(GetChild)(long index, IUIThemeNode** out) override;
  STDMETHOD(RemoveAttribute)(LPCWSTR name) override;
  STDMETHOD(SetXmlNode)(IUnknown* node) override;

 private:
  HRESULT AsElement(IXMLDOMElement** out);

  XmlNodePtr node_;
};

// A new, empty theme node.
HRESULT CreateThemeNode(IUIThemeNode** out);
// A new theme node over xmlNode.
HRESULT CreateThemeNodeOver(IUnknown* xmlNode, IUIThemeNode** out);
