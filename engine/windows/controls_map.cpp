/*
 * Stores a window's controls by id and as tab stops, with one counted reference for each entry.
 */
#include "controls_map_impl.h"

HRESULT CUIControlsMapData::AddControl(LPCWSTR id, IUIControl* control) {
  if (!id || !control) return E_INVALIDARG;
  // With a duplicate id the first control stays and no reference is taken for the later one.
  if (ids_.emplace(id, control).second) control->AddRef();
  // Controls that take the focus become tab stops, in registration order.
  if (control->SetFocused(FALSE) != E_NOTIMPL) {
    control->AddRef();
    tabs_.push_back(control);
  }
  return S_OK;
}

HRESULT CUIControlsMapData::GetControl(LPCWSTR id, IUIControl** out) {
  if (!id || !out) return E_INVALIDARG;
  *out = nullptr;
  auto it = ids_.find(id);
  if (it == ids_.end()) return S_FALSE;
  *out = it->second;
  (*out)->AddRef();
  return S_OK;
}

HRESULT CUIControlsMapData::RemoveControl(LPCWSTR id) {
  if (!id) return E_INVALIDARG;
  auto it = ids_.find(id);
  if (it != ids_.end()) {
    IUIControl* c = it->second;
    // The entry goes before the Release, so code that runs inside it finds the map in order.
    ids_.erase(it);
    c->Release();
  }
  return S_OK;
}

HRESULT CUIControlsMapData::RemoveAll() {
  std::map<std::wstring, IUIControl*> ids;
  std::vector<IUIControl*> tabs;
  // Emptied before any Release: a control that calls back while it goes finds empty lists.
  ids.swap(ids_);
  tabs.swap(tabs_);
  for (auto& e : ids) e.second->Release();
  for (IUIControl* c : tabs) c->Release();
  return S_OK;
}

HRESULT CUIControlsMapData::GetNextTabControl(IUIControl* current, IUIControl** next) {
  if (!current || !next) return E_INVALIDARG;
  *next = nullptr;
  // The last stop wraps to the first: of three stops, index 2 leads to 0. A control that is no tab
  // stop gives S_OK with a null result.
  for (size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i] != current) continue;
    *next = tabs_[i + 1 < tabs_.size() ? i + 1 : 0];
    (*next)->AddRef();
    return S_OK;
  }
  return S_OK;
}
