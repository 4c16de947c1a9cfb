// The command object templates: ICmdInfoImpl (name to value) and
// ICmdInfoImpl2 (items named "<app index>.<field>", kept in index order).
#pragma once
#include <stdlib.h>
#include <wchar.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cmd_info.h"
#include "cmd_xml.h"
#include "xml_util.h"

struct CAppItemKey {
  int appIndex;
  std::wstring name;  // the whole item name, e.g. "2.title"
  // The index is compared as a number, so "2.title" comes before "10.title", which plain text
  // order would reverse. Items of one application thus lie side by side, and
  // CAppInfoCMD::GetAppCmdXml relies on that.
  bool operator<(const CAppItemKey& other) const {
    return appIndex != other.appIndex ? appIndex < other.appIndex : name < other.name;
  }
};

// A key for names with a "."; the index is the number before the first ".".
inline bool MakeAppItemKey(const wchar_t* name, CAppItemKey* key) {
  const wchar_t* dot = wcschr(name, L'.');
  if (!dot) return false;
  // "12.name" gives 12; a prefix that does not start with a number, or an empty one, gives 0.
  key->appIndex = _wtoi(std::wstring(name, dot).c_str());
  key->name = name;
  return true;
}

// The two overloads let the shared base read the item name from either key type.
inline const std::wstring& ItemName(const std::wstring& key) { return key; }
inline const std::wstring& ItemName(const CAppItemKey& key) { return key.name; }

// What both templates share: T is the class, Key the item map's key.
template <class T, class Key>
class CCmdInfoBase : public ICmdInfo {
 public:
  // Loaded items are added to those already held, and T's MergeLoadedItem decides what happens to
  // a name that exists. A failed load leaves items_ as it was, but document_ may already have been
  // replaced or emptied.
  STDMETHOD(LoadXml)(LPCWSTR xml) override {
    if (!xml) return E_INVALIDARG;
    std::vector<CmdItem> loaded;
    HRESULT hr = ReadCommandItems(xml, &document_, &loaded);
    if (FAILED(hr)) return hr;
    for (const CmdItem& item : loaded) static_cast<T*>(this)->MergeLoadedItem(item.first, item.second);
    return S_OK;
  }
  STDMETHOD(SetCmdType)(LPCWSTR type) override {
    if (!type) return E_INVALIDARG;
    cmdType_ = type;
    return S_OK;
  }
  STDMETHOD(GetItem)(int index, BSTR* name, BSTR* value) override {
    if (index < 0 || index >= GetCount() || !name || !value) return E_INVALIDARG;
    // The index counts in key order, not in the order of insertion, and walks the map from its
    // start. Adding or removing an item can shift the indexes of others.
    auto it = std::next(items_.begin(), index);
    *name = SysAllocString(ItemName(it->first).c_str());
    *value = SysAllocString(it->second.c_str());
    return S_OK;
  }
  STDMETHOD(ToXml)(BSTR* xml) override {
    // An object without items has no XML form, and this is tested before the output pointer.
    if (items_.empty()) return E_UNEXPECTED;
    if (!xml) return E_INVALIDARG;
    std::vector<CmdItem> items;
    for (const auto& entry : items_) items.emplace_back(ItemName(entry.first), entry.second);
    return WriteCommandXml(cmdType_, items, xml);
  }
  STDMETHOD_(void*, GetImpl)() override { return self_; }
  STDMETHOD(SaveToFile)(LPCWSTR path) override {
    if (!path) return E_INVALIDARG;
    // Writes the document from the last load; items set since then show up in ToXml, not here.
    return xml_.Save(path, document_) ? S_OK : E_FAIL;
  }
  STDMETHOD_(int, GetCount)() override { return static_cast<int>(items_.size()); }
  STDMETHOD_(void, DestructorSlot12)() override {}

 protected:
  // The void pointer from GetImpl must be cast back to exactly T, since the bases of T can lie at
  // other addresses. T is not yet constructed when this runs, so the pointer is just stored.
  T* self_ = static_cast<T*>(this);
  CXmlUtil xml_;
  XmlDocumentPtr document_;  // as last loaded
  std::wstring cmdType_;
  std::map<Key, std::wstring> items_;
};

template <class T>
class ICmdInfoImpl : public CCmdInfoBase<T, std::wstring> {
 public:
  // A name already present takes the new value.
  STDMETHOD(SetItem)(LPCWSTR name, LPCWSTR value) override {
    if (!name || !value) return E_INVALIDARG;
    this->items_[name] = value;
    return S_OK;
  }
  STDMETHOD(RemoveItem)(LPCWSTR name) override {
    if (!name) return E_INVALIDARG;
    // Removing an absent name gives S_FALSE, which still counts as success.
    return this->items_.erase(name) ? S_OK : S_FALSE;
  }
  // When a loaded name occurs twice, the later value wins here; in ICmdInfoImpl2 the earlier one
  // does.
  void MergeLoadedItem(const std::wstring& name, const std::wstring& value) { this->items_[name] = value; }
};

template <class T>
class ICmdInfoImpl2 : public CCmdInfoBase<T, CAppItemKey> {
 public:
  // The first value of a name stays; a name without "." is refused.
  STDMETHOD(SetItem)(LPCWSTR name, LPCWSTR value) override {
    if (!name || !value) return E_INVALIDARG;
    CAppItemKey key;
    if (!MakeAppItemKey(name, &key)) return E_FAIL;
    // An existing name keeps its value and the call still returns S_OK; to change a value, remove
    // the item first.
    this->items_.emplace(key, value);
    return S_OK;
  }
  STDMETHOD(RemoveItem)(LPCWSTR name) override {
    if (!name) return E_INVALIDARG;
    // Searches by the whole name, index included, so "1.title" does not remove "2.title".
    for (auto it = this->items_.begin(); it != this->items_.end(); ++it) {
      if (it->first.name == name) {
        this->items_.erase(it);
        return S_OK;
      }
    }
    return S_FALSE;
  }
  void MergeLoadedItem(const std::wstring& name, const std::wstring& value) {
    CAppItemKey key;
    // Loading drops a name without "." silently, where SetItem returns E_FAIL.
    if (MakeAppItemKey(name.c_str(), &key)) this->items_.emplace(key, value);
  }

 protected:
  // -1 without items.
  int LargestAppIndex() const { return this->items_.empty() ? -1 : this->items_.rbegin()->first.appIndex; }
};
