/*
 * Loads, queries, changes and saves XML documents through MSXML. The load methods create a
 * document when the holder is empty and otherwise load into the one it has. SetValue finds the
 * deepest existing part of a path and leaves the rest to EnsurePath, which adds the missing nodes
 * one step at a time. The class methods shown keep their state in the arguments, and returned
 * interface pointers belong to the caller.
 */
#include "xml_util.h"

#include <wchar.h>

namespace {

// A pointer already in the output is released, so it must be null or an owned reference. A query
// without a match is no failure in MSXML, so callers also test the pointer for null.
HRESULT SelectOne(IXMLDOMNode* from, const std::wstring& xpath, IXMLDOMNode** out) {
  if (*out) (*out)->Release();
  *out = nullptr;
  atl::CComBSTR query(xpath.c_str());
  return from->selectSingleNode(query, out);
}

}  // namespace

bool CXmlUtil::CreateDocument(IXMLDOMDocument** holder) const {
  if (!holder) return false;
  CLSID clsid = {};
  if (FAILED(CLSIDFromProgID(L"Microsoft.XMLDOM", &clsid))) return false;
  XmlDocumentPtr document;
  if (FAILED(document.CoCreateInstance(clsid, nullptr, CLSCTX_ALL)) || !document) return false;
  // With async off, load returns only when the document is complete, so its result can be used at
  // once.
  document->put_async(VARIANT_FALSE);
  document->put_resolveExternals(VARIANT_FALSE);
  // The old document is released only after the new one is ready; on failure the holder keeps what
  // it had.
  if (*holder) (*holder)->Release();
  *holder = document.Detach();
  return true;
}

bool CXmlUtil::LoadFile(const wchar_t* path, IXMLDOMDocument** holder) const {
  if (!path || !holder) return false;
  if (!*holder && !CreateDocument(holder)) return false;
  atl::CComVariant source(path);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // MSXML reports a parse error with S_FALSE, which counts as success, so the flag has to be
  // tested too.
  return SUCCEEDED((*holder)->load(source, &ok)) && ok == VARIANT_TRUE;
}

bool CXmlUtil::LoadXmlString(const wchar_t* text, IXMLDOMDocument** holder) const {
  if (!holder) return false;
  if (!*holder && !CreateDocument(holder)) return false;
  if (!text) return false;
  atl::CComBSTR source(text);
  VARIANT_BOOL ok = VARIANT_FALSE;
  return SUCCEEDED((*holder)->loadXML(source, &ok)) && ok == VARIANT_TRUE;
}

bool CXmlUtil::Save(const wchar_t* path, IXMLDOMDocument* document) const {
  if (!path || !document) return false;
  DWORD attributes = GetFileAttributesW(path);
  // Saving over a read-only file would fail, so the attribute is removed first; it is not put
  // back.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
  atl::CComVariant target(path);
  return SUCCEEDED(document->save(target));
}

HRESULT CXmlUtil::GetValue(BSTR xpath, VARIANT* out, IXMLDOMNode* node) const {
  if (!xpath || !out || !node) return E_INVALIDARG;
  XmlNodePtr match;
  if (FAILED(SelectOne(node, xpath, &match)) || !match) return E_FAIL;
  DOMNodeType type = NODE_INVALID;
  if (FAILED(match->get_nodeType(&type))) return E_FAIL;
  if (type == NODE_ELEMENT || type == NODE_CDATA_SECTION) {
    BSTR text = nullptr;
    HRESULT hr = match->get_text(&text);
    if (FAILED(hr)) return hr;
    // The variant is overwritten without being cleared, so pass an empty one. The caller then owns
    // the string and frees it with VariantClear.
    out->vt = VT_BSTR;
    out->bstrVal = text;
    return S_OK;
  }
  if (type == NODE_ATTRIBUTE) return match->get_nodeValue(out);
  return E_FAIL;
}

// For a node list, no match still gives S_OK with an empty list, while a missing single node gives
// E_FAIL. Any other interface id gives S_OK with a null output, so test the pointer as well.
HRESULT CXmlUtil::SelectNodes(BSTR xpath, REFIID riid, IXMLDOMNode* node, void** out) const {
  if (!xpath || !node || !out) return E_INVALIDARG;
  *out = nullptr;
  HRESULT hr = S_OK;
  if (IsEqualIID(riid, IID_IXMLDOMNodeList)) {
    hr = node->selectNodes(xpath, reinterpret_cast<IXMLDOMNodeList**>(out));
  } else if (IsEqualIID(riid, IID_IXMLDOMNode)) {
    hr = node->selectSingleNode(xpath, reinterpret_cast<IXMLDOMNode**>(out));
  } else {
    return S_OK;
  }
  if (FAILED(hr)) return hr;
  return *out ? S_OK : E_FAIL;
}

// Reduces item[@id='3'] to item, which can serve as an element name. A step without both brackets
// is copied unchanged.
bool CXmlUtil::StripPredicate(const wchar_t* step, std::wstring& out) const {
  if (!step) return false;
  const wchar_t* open = wcschr(step, L'[');
  out = (open && wcschr(step, L']')) ? std::wstring(step, open - step) : std::wstring(step);
  return true;
}

void CXmlUtil::EnsurePath(IXMLDOMNode** out, const wchar_t* path, IXMLDOMDocument* document,
                          IXMLDOMNode* start) const {
  if (!out) return;
  *out = nullptr;
  if (!path || !document || !start) return;
  XmlNodePtr current(start);
  std::wstring rest(path);
  // A leading slash would make the query start at the document root instead of the start node.
  if (!rest.empty() && rest[0] == L'/') rest.erase(0, 1);
  for (;;) {
    // Steps are cut at every slash, so a predicate must not contain one.
    size_t slash = rest.find(L'/');
    std::wstring step = rest.substr(0, slash);
    rest = (slash == std::wstring::npos) ? std::wstring() : rest.substr(slash + 1);

    XmlNodePtr match;
    if (FAILED(SelectOne(current, step, &match))) return;
    if (!match) {
      if (!step.empty() && step[0] == L'@') {
        atl::CComQIPtr<IXMLDOMElement> element(current);
        if (!element) return;
        atl::CComBSTR name(step.c_str() + 1);
        atl::CComVariant empty(L"");
        if (FAILED(element->setAttribute(name, empty))) return;
        // setAttribute does not return the attribute node, so it is selected again to become the
        // current node.
        if (FAILED(SelectOne(current, step, &match)) || !match) return;
      } else {
        std::wstring tag;
        // Only the name is used for the new element; the conditions in the predicate are not
        // created.
        StripPredicate(step.c_str(), tag);
        atl::CComBSTR tagName(tag.c_str());
        atl::CComPtr<IXMLDOMElement> created;
        if (FAILED(document->createElement(tagName, &created)) || !created) return;
        if (FAILED(current->appendChild(created, &match)) || !match) return;
      }
    }
    current = match;
    if (rest.empty()) break;
  }
  *out = current.Detach();
}

// Example: for /a/b/c/@d when only /a/b exists, the tail starts as /@d and the element path as
// /a/b/c. That is not found, so /c moves to the tail, /a/b is found, and EnsurePath adds c and its
// attribute d before the text is set.
HRESULT CXmlUtil::SetValue(BSTR xpath, BSTR text, IXMLDOMDocument* document) const {
  if (!xpath || !document) return E_INVALIDARG;
  std::wstring path(xpath);
  std::wstring elementPath = path;
  std::wstring tail;
  // A final attribute step, with its slash, is the tail.
  size_t lastSlash = path.rfind(L'/');
  size_t lastStep = (lastSlash == std::wstring::npos) ? 0 : lastSlash + 1;
  if (lastStep < path.size() && path[lastStep] == L'@') {
    size_t cut = (lastSlash == std::wstring::npos) ? 0 : lastSlash;
    elementPath = path.substr(0, cut);
    tail = path.substr(cut);
  }

  XmlNodePtr found;
  if (!elementPath.empty()) SelectOne(document, elementPath, &found);
  while (!found) {
    size_t slash = elementPath.rfind(L'/');
    // At the first step nothing is left to cut off; if that is not found either, the whole path is
    // built from the document.
    if (slash == std::wstring::npos || slash == 0) break;
    tail = elementPath.substr(slash) + tail;
    elementPath.erase(slash);
    SelectOne(document, elementPath, &found);
  }

  XmlNodePtr target;
  if (found && tail.empty()) {
    target = found;
  } else if (found) {
    EnsurePath(&target, tail.c_str(), document, found);
  } else {
    EnsurePath(&target, path.c_str(), document, document);
  }
  if (!target) return E_FAIL;
  return SUCCEEDED(target->put_text(text)) ? S_OK : E_FAIL;
}
