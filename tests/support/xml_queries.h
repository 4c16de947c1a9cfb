// Reading MSXML documents in tests, straight through MSXML.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "atl_ptr.h"

namespace testing_support {

// Number of nodes at xpath; -1 when the query fails.
inline long XmlCount(IXMLDOMNode* node, const wchar_t* xpath) {
  atl::CComPtr<IXMLDOMNodeList> list;
  atl::CComBSTR query(xpath);
  long n = -1;
  if (SUCCEEDED(node->selectNodes(query, &list)) && list) list->get_length(&n);
  return n;
}

// Text of the first node at xpath; "<none>" when there is none.
inline std::wstring XmlText(IXMLDOMNode* node, const wchar_t* xpath) {
  atl::CComPtr<IXMLDOMNode> match;
  atl::CComBSTR query(xpath);
  atl::CComBSTR text;
  if (FAILED(node->selectSingleNode(query, &match)) || !match || FAILED(match->get_text(&text))) return L"<none>";
  return text ? std::wstring(text) : std::wstring();
}

}  // namespace testing_support
