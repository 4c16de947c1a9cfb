// CXmlUtil: the engine's layer over MSXML documents ("Microsoft.XMLDOM").
// Selection paths use that ProgID's default language: item[0] is the first.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <string>

#include "atl_ptr.h"
#include "atl_uuid.h"

ATL_DECLARE_UUID(IXMLDOMNode, "2933BF80-7B36-11D2-B20E-00C04F983E60")
ATL_DECLARE_UUID(IXMLDOMDocument, "2933BF81-7B36-11D2-B20E-00C04F983E60")
ATL_DECLARE_UUID(IXMLDOMNodeList, "2933BF82-7B36-11D2-B20E-00C04F983E60")
ATL_DECLARE_UUID(IXMLDOMNamedNodeMap, "2933BF83-7B36-11D2-B20E-00C04F983E60")
ATL_DECLARE_UUID(IXMLDOMElement, "2933BF86-7B36-11D2-B20E-00C04F983E60")

typedef atl::CComPtr<IXMLDOMDocument> XmlDocumentPtr;
typedef atl::CComPtr<IXMLDOMNode> XmlNodePtr;

class CXmlUtil {
 public:
  // A new empty document, synchronous, external references not resolved.
  bool CreateDocument(IXMLDOMDocument** holder) const;
  // Load into the held document, creating one when the holder is empty.
  bool LoadFile(const wchar_t* path, IXMLDOMDocument** holder) const;
  bool LoadXmlString(const wchar_t* text, IXMLDOMDocument** holder) const;
  // Saves over a read-only file too (its read-only attribute is cleared).
  bool Save(const wchar_t* path, IXMLDOMDocument* document) const;

  // Text of the element or CDATA section, or value of the attribute, at xpath.
  HRESULT GetValue(BSTR xpath, VARIANT* out, IXMLDOMNode* node) const;
  // riid IXMLDOMNodeList: every match; IXMLDOMNode: the first. Any other riid
  // gives S_OK and null.
  HRESULT SelectNodes(BSTR xpath, REFIID riid, IXMLDOMNode* node, void** out) const;

  // "item[3]" gives "item"; a step without a predicate is kept whole.
  bool StripPredicate(const wchar_t* step, std::wstring& out) const;
  // Walks path from start, creating the missing elements and the final
  // attribute. Null when document or start is null or MSXML fails.
  void EnsurePath(IXMLDOMNode** out, const wchar_t* path, IXMLDOMDocument* document, IXMLDOMNode* start) const;
  // Sets the text of the node at xpath, creating the path as needed.
  HRESULT SetValue(BSTR xpath, BSTR text, IXMLDOMDocument* document) const;
};
