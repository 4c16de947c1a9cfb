/*
 * Creates the two kinds of command object and turns an application list into XML. GetAppCmdXml
 * copies the items of one index into a fresh command under index 0. ToDataListXml calls it for
 * each index up to the largest, loads the result into another command and writes its fields as
 * attributes of one row. An application that cannot be read is left out, and the rest still go
 * through.
 */
#include "cmd_objects.h"

#include <stdio.h>
#include <wctype.h>

namespace {

// Counts characters without the terminator, so the path buffer has one more.
const size_t kDataPathLimit = 260;

// The text after the first "." of an item name.
std::wstring FieldOf(const std::wstring& name) {
  // Just the first "." splits: "2.title" gives "title" and "2.a.b" gives "a.b". A name without one
  // gives an empty field.
  size_t dot = name.find(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

// A field becomes an attribute name inside a selection path: only name
// characters may go there, so that the field cannot change the path.
bool IsPlainFieldName(const std::wstring& field) {
  if (field.empty()) return false;
  for (wchar_t c : field) {
    // The character test applies to ASCII alone: "size_1" passes, while "a/b" and "a b" are
    // refused.
    bool ascii = c < 0x80;
    if (ascii && !iswalnum(c) && c != L'_' && c != L'-' && c != L'.') return false;
  }
  return true;
}

}  // namespace

HRESULT CreateUSBDeviceInfoCmd(ICmdInfo** out) {
  if (!out) return E_POINTER;
  return atl::CreateComObject<CUSBDeviceInfoCmd, ICmdInfo>(out);
}

HRESULT CreateAppInfoCmd(ICmdInfo** out) {
  if (!out) return E_POINTER;
  return atl::CreateComObject<CAppInfoCMD, ICmdInfo>(out);
}

HRESULT CAppInfoCMD::GetAppCmdXml(int appIndex, std::wstring& out) {
  if (appIndex < 0 || appIndex > LargestAppIndex() + 1) return E_INVALIDARG;
  // An empty name sorts before any other name of the same index, so this lands on the
  // application's first item. If the index has no items it lands on a later application or the
  // end, hence the check that follows.
  auto it = items_.lower_bound(CAppItemKey{appIndex, std::wstring()});
  if (it == items_.end() || it->first.appIndex != appIndex) return E_FAIL;
  atl::CComPtr<ICmdInfo> app;
  HRESULT hr = CreateAppInfoCmd(&app);
  if (FAILED(hr)) return hr;
  if (!app) return E_FAIL;
  hr = app->SetCmdType(L"App_Information");
  if (FAILED(hr)) return hr;
  // "3.title" becomes "0.title". Names such as "03.title" and "3.title" share index 3 and would
  // become the same name; SetItem then keeps the first in key order.
  for (; it != items_.end() && it->first.appIndex == appIndex; ++it)
    app->SetItem((L"0." + FieldOf(it->first.name)).c_str(), it->second.c_str());
  atl::CComBSTR xml;
  hr = app->ToXml(&xml);
  if (FAILED(hr)) return hr;
  if (xml.Length() == 0) return E_FAIL;
  out.assign(xml, xml.Length());
  return S_OK;
}

HRESULT CAppInfoCMD::ToDataListXml(std::wstring& out) {
  XmlDocumentPtr document;
  if (!xml_.LoadXmlString(kCommandXmlStart, &document)) return E_FAIL;
  // Rows are numbered without gaps: an index without items makes no row.
  int row = 0;
  // With items for 0 and 2 alone, index 1 fails and is skipped, and application 2 becomes row 1.
  // Without items the loop does not run and the result has no rows.
  for (int i = 0; i <= LargestAppIndex(); ++i) {
    std::wstring appXml;
    if (FAILED(GetAppCmdXml(i, appXml))) continue;
    atl::CComPtr<ICmdInfo> app;
    if (FAILED(CreateAppInfoCmd(&app)) || !app || FAILED(app->LoadXml(appXml.c_str()))) continue;
    for (int k = 0; k < app->GetCount(); ++k) {
      atl::CComBSTR name, value;
      if (FAILED(app->GetItem(k, &name, &value))) continue;
      std::wstring field = FieldOf(std::wstring(name, name.Length()));
      if (!IsPlainFieldName(field)) continue;
      wchar_t path[kDataPathLimit + 1];
      int n = swprintf(path, kDataPathLimit + 1, L"/root/data[%d]/@%ls", row, field.c_str());
      // A path that does not fit drops this one field; the other fields of the row are still
      // written.
      if (n < 0 || static_cast<size_t>(n) > kDataPathLimit) continue;
      atl::CComBSTR dataPath(path);
      xml_.SetValue(dataPath, value, document);
    }
    ++row;
  }
  atl::CComBSTR text;
  HRESULT hr = document->get_xml(&text);
  if (FAILED(hr)) return hr;
  if (text.Length() == 0) return E_FAIL;
  out.assign(text, text.Length());
  return S_OK;
}
