/*
 * Converts between command XML and lists of name and value pairs. Reading parses the text, hands
 * the document to the caller and then fetches each item by its path. Writing starts from an empty
 * root, sets the command type and fills the items through the same paths. Both directions depend
 * on ItemPath, which numbers items from 0.
 */
#include "cmd_xml.h"

#include <stdio.h>

const wchar_t kCommandXmlStart[] = L"<?xml version=\"1.0\" encoding=\"utf-8\"?><root />";

namespace {

// Index 0 with "name" gives "/root/item[0]/@name". The longest path, with a ten-digit index and
// "value", has 29 characters and fits the buffer.
atl::CComBSTR ItemPath(size_t index, const wchar_t* attribute) {
  wchar_t path[64];
  swprintf(path, sizeof(path) / sizeof(path[0]), L"/root/item[%u]/@%ls", static_cast<unsigned>(index), attribute);
  return atl::CComBSTR(path);
}

// False means that the value could not be read or converted; a null string counts as found and
// gives an empty text.
bool ReadText(const CXmlUtil& xml, IXMLDOMDocument* document, const atl::CComBSTR& path, std::wstring* out) {
  atl::CComVariant value;
  if (FAILED(xml.GetValue(path, &value, document))) return false;
  if (value.vt != VT_BSTR && FAILED(value.ChangeType(VT_BSTR))) return false;
  *out = value.bstrVal ? value.bstrVal : L"";
  return true;
}

}  // namespace

HRESULT ReadCommandItems(const wchar_t* text, IXMLDOMDocument** document, std::vector<CmdItem>* items) {
  CXmlUtil xml;
  // The caller's pointer must be null or own a reference. It is cleared before parsing, so a
  // failed parse leaves null instead of the old document.
  if (*document) (*document)->Release();
  *document = nullptr;
  XmlDocumentPtr parsed;
  if (!xml.LoadXmlString(text, &parsed)) return E_FAIL;
  // The caller gets its own reference before the items are read, so it has the document even if
  // the selection below fails.
  parsed.CopyTo(document);
  atl::CComPtr<IXMLDOMNodeList> list;
  atl::CComBSTR itemsPath(L"/root/item");
  HRESULT hr = xml.SelectNodes(itemsPath, IID_IXMLDOMNodeList, parsed, reinterpret_cast<void**>(&list));
  if (FAILED(hr)) return hr;
  long count = 0;
  list->get_length(&count);
  for (long i = 0; i < count; ++i) {
    CmdItem item;
    if (!ReadText(xml, parsed, ItemPath(i, L"name"), &item.first)) continue;
    // An item without a readable value stays in the list with an empty one.
    if (!ReadText(xml, parsed, ItemPath(i, L"value"), &item.second)) item.second.clear();
    items->push_back(item);
  }
  return S_OK;
}

HRESULT WriteCommandXml(const std::wstring& type, const std::vector<CmdItem>& items, BSTR* out) {
  CXmlUtil xml;
  XmlDocumentPtr document;
  if (!xml.LoadXmlString(kCommandXmlStart, &document)) return E_FAIL;
  atl::CComBSTR typePath(L"/root/@CmdTye");
  atl::CComBSTR typeText(type.c_str());
  HRESULT hr = xml.SetValue(typePath, typeText, document);
  if (FAILED(hr)) return hr;
  for (size_t n = 0; n < items.size(); ++n) {
    atl::CComBSTR name(items[n].first.c_str());
    atl::CComBSTR value(items[n].second.c_str());
    // The value is tried after its name has been written; a failure in one item does not stop the
    // others or change the result.
    if (SUCCEEDED(xml.SetValue(ItemPath(n, L"name"), name, document)))
      xml.SetValue(ItemPath(n, L"value"), value, document);
  }
  return document->get_xml(out);
}
