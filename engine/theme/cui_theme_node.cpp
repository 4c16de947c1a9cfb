/*
 * Wraps one MSXML node and answers questions about its name, attributes and children. SetXmlNode
 * binds the node, and until then most calls return E_UNEXPECTED or count zero. The attribute map,
 * child list, name and last child are fetched on demand and kept, so rebinding has to drop them
 * all together, which Attach does. Each child is handed out as a new wrapper with its own caches.
 */
#include "cui_theme_node.h"

HRESULT CreateThemeNode(IUIThemeNode** out) {
  if (!out) return E_POINTER;
  return atl::CreateComObject<CUIThemeNode, IUIThemeNode>(out);
}

// Builds an empty wrapper and then binds it. The result of SetXmlNode is not needed because it
// returns S_OK even for a node it cannot use.
HRESULT CreateThemeNodeOver(IUnknown* xmlNode, IUIThemeNode** out) {
  atl::CComPtr<IUIThemeNode> themeNode;
  HRESULT hr = CreateThemeNode(&themeNode);
  if (FAILED(hr)) return hr;
  if (!themeNode) return E_FAIL;
  themeNode->SetXmlNode(xmlNode);
  *out = themeNode.Detach();
  return S_OK;
}

// Only element nodes pass: for a text or comment node the query fails, and that code goes back to
// the caller. node_ must be set, which the callers check first.
HRESULT CUIThemeNode::AsElement(IXMLDOMElement** out) {
  HRESULT hr = node_->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(out));
  if (FAILED(hr)) return hr;
  return *out ? S_OK : E_FAIL;
}

STDMETHODIMP CUIThemeNode::GetName(BSTR* out) {
  if (!out) return E_INVALIDARG;
  if (!node_) return E_UNEXPECTED;
  if (!name_) {  // a node's name never changes: it is read once
    HRESULT hr = node_->get_nodeName(&name_);
    if (FAILED(hr)) return hr;
    if (!name_) {
      *out = nullptr;
      // A success without a name is passed on with a null string, so callers test the string as
      // well as the result.
      return hr;
    }
  }
  // The caller gets its own copy to free, and name_ stays cached.
  return name_.CopyTo(out);
}

// The caches describe the old node and must go before the new one is set. Resetting
// lastChildIndex_ along with lastChild_ keeps the two in step. Passing null just empties the
// wrapper.
void CUIThemeNode::Attach(IXMLDOMNode* node) {
  attributes_.Release();
  children_.Release();
  lastChild_.Release();
  lastChildIndex_ = -1;
  name_.Empty();
  node_ = node;
}

// Borrowed pointer: the member keeps the reference. Null when there is no node or the node has no
// attributes, as with text nodes.
IXMLDOMNamedNodeMap* CUIThemeNode::Attributes() {
  if (!attributes_ && node_) node_->get_attributes(&attributes_);
  return attributes_;
}

IXMLDOMNodeList* CUIThemeNode::Children() {
  if (!children_ && node_) node_->get_childNodes(&children_);
  return children_;
}

STDMETHODIMP_(long) CUIThemeNode::GetAttributeCount() {
  IXMLDOMNamedNodeMap* attributes = Attributes();
  long count = 0;
  if (!attributes || FAILED(attributes->get_length(&count))) return 0;
  return count;
}

STDMETHODIMP CUIThemeNode::GetAttributeAt(long index, BSTR* name, BSTR* value) {
  if (!name || !value) return E_FAIL;
  if (!node_) return E_UNEXPECTED;
  IXMLDOMNamedNodeMap* attributes = Attributes();
  if (!attributes) return E_FAIL;
  XmlNodePtr attribute;
  HRESULT hr = attributes->get_item(index, &attribute);
  if (FAILED(hr)) return hr;
  // MSXML reports an index outside the map as a success with no item.
  if (!attribute) return E_FAIL;
  atl::CComBSTR attributeName;
  hr = attribute->get_nodeName(&attributeName);
  if (FAILED(hr)) return hr;
  atl::CComVariant attributeValue;
  hr = attribute->get_nodeValue(&attributeValue);
  if (FAILED(hr)) return hr;
  *name = attributeName.Detach();
  if (attributeValue.vt == VT_BSTR) {
    *value = attributeValue.bstrVal;
    // The string now belongs to the caller. Marking the variant empty keeps its destructor from
    // freeing it.
    attributeValue.vt = VT_EMPTY;
  }
  return S_OK;
}

STDMETHODIMP CUIThemeNode::GetAttribute(LPCWSTR name, BSTR* value) {
  if (!name || !value) return E_INVALIDARG;
  if (!node_) return E_UNEXPECTED;
  atl::CComPtr<IXMLDOMElement> element;
  HRESULT hr = AsElement(&element);
  if (FAILED(hr)) return hr;
  atl::CComBSTR attributeName(name);
  atl::CComVariant found;
  hr = element->getAttribute(attributeName, &found);
  if (FAILED(hr)) return hr;
  // A missing attribute comes back as a null variant rather than a failed call, so the type is
  // what tells the two apart.
  if (found.vt != VT_BSTR) return E_FAIL;
  *value = found.bstrVal;
  found.vt = VT_EMPTY;
  return S_OK;
}

STDMETHODIMP_(long) CUIThemeNode::GetChildCount() {
  if (!children_ && node_) {
    // Most theme elements are leaves: no list need be made to count none.
    VARIANT_BOOL has = VARIANT_TRUE;
    if (SUCCEEDED(node_->hasChildNodes(&has)) && has == VARIANT_FALSE) return 0;
  }
  IXMLDOMNodeList* children = Children();
  long count = 0;
  if (!children || FAILED(children->get_length(&count))) return 0;
  return count;
}

// Remembers the child it returns so that a loop over rising indexes moves by sibling. GetChild(0)
// goes through the list, then GetChild(1) finds lastChildIndex_ at 0 and takes one step. Any other
// index goes through the list again.
STDMETHODIMP CUIThemeNode::GetChild(long index, IUIThemeNode** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!node_) return E_UNEXPECTED;
  XmlNodePtr child;
  // The test of lastChild_ matters for index 0: with nothing handed out yet, lastChildIndex_ + 1
  // is also 0.
  if (lastChild_ && index == lastChildIndex_ + 1) {
    // Walking the children in order: the next sibling of the last one (the
    // engine changes no theme document's children).
    lastChild_->get_nextSibling(&child);
    if (!child) return E_INVALIDARG;  // past the last child
  } else {
    if (index < 0 || index >= GetChildCount()) return E_INVALIDARG;
    IXMLDOMNodeList* children = Children();
    if (!children) return E_FAIL;
    HRESULT hr = children->get_item(index, &child);
    if (FAILED(hr)) return hr;
    if (!child) return E_INVALIDARG;
  }
  // Updated only once a child is found, so a failed call leaves the walking position as it was.
  lastChild_ = child;
  lastChildIndex_ = index;
  return CreateThemeNodeOver(child, out);
}

STDMETHODIMP CUIThemeNode::RemoveAttribute(LPCWSTR name) {
  if (!name) return E_INVALIDARG;
  if (!node_) return E_UNEXPECTED;
  atl::CComPtr<IXMLDOMElement> element;
  HRESULT hr = AsElement(&element);
  if (FAILED(hr)) return hr;
  atl::CComBSTR attributeName(name);
  hr = element->removeAttribute(attributeName);
  // Any success code is reported as plain S_OK.
  return FAILED(hr) ? hr : S_OK;
}

// An object that is not an XML node leaves the wrapper empty, and still S_OK is returned. The
// fault shows later, when GetName gives E_UNEXPECTED.
STDMETHODIMP CUIThemeNode::SetXmlNode(IUnknown* node) {
  XmlNodePtr xml;
  if (node) node->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&xml));
  Attach(xml);
  return S_OK;
}
