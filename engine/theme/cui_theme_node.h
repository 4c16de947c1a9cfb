// CUIThemeNode: one node of a theme document, read from MSXML on every call
// (through the node's live attribute map and child list, kept once asked),
// but for its name, which never changes.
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

  void FinalRelease() { Attach(nullptr); }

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
  void Attach(IXMLDOMNode* node);
  IXMLDOMNamedNodeMap* Attributes();
  IXMLDOMNodeList* Children();

  XmlNodePtr node_;
  atl::CComBSTR name_;  // the node's name, once asked
  // MSXML's collections are live: they show later changes of the node.
  atl::CComPtr<IXMLDOMNamedNodeMap> attributes_;
  atl::CComPtr<IXMLDOMNodeList> children_;
  // The child handed out last: walking the children in order goes from it
  // to its next sibling instead of counting from the first child again.
  long lastChildIndex_ = -1;
  XmlNodePtr lastChild_;
};

// A new, empty theme node.
HRESULT CreateThemeNode(IUIThemeNode** out);
// A new theme node over xmlNode.
HRESULT CreateThemeNodeOver(IUnknown* xmlNode, IUIThemeNode** out);
