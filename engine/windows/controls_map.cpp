#include "controls_map_impl.h"

HRESULT CUIControlsMapData::AddControl(LPCWSTR id, IUIControl* control) {
  if (!id || !control) return E_INVALIDARG;
  if (ids_.emplace(id, control).second) control->AddRef();
  // Controls that take the focus become tab stops, in registration order.
  if (control->SetFocused(FALSE) != E_NOTIMPL) {
    int index = tabs_.empty() ? 0 : tabs_.rbegin()->first + 1;
    control->AddRef();
    tabs_[index] = control;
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
    ids_.erase(it);
    c->Release();
  }
  return S_OK;
}

HRESULT CUIControlsMapData::RemoveAll() {
  std::map<std::wstring, IUIControl*> ids;
  std::map<int, IUIControl*> tabs;
  ids.swap(ids_);
  tabs.swap(tabs_);
  for (auto& e : ids) e.second->Release();
  for (auto& e : tabs) e.second->Release();
  return S_OK;
}

HRESULT CUIControlsMapData::GetNextTabControl(IUIControl* current, IUIControl** next) {
  if (!current || !next) return E_INVALIDARG;
  *next = nullptr;
  for (auto it = tabs_.begin(); it != tabs_.end(); ++it) {
    if (it->second != current) continue;
    auto following = std::next(it);
    if (following == tabs_.end()) following = tabs_.begin();
    *next = following->second;
    (*next)->AddRef();
    return S_OK;
  }
  return S_OK;
}
