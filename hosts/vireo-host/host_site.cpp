/*
 * Gives the engine its host services and offers each message to the registered filters in order
 * until one consumes it. The object starts with one reference, its creator's, and deletes itself
 * on the last Release. Filters are held as plain pointers, so each must stay alive until removed.
 */
#include "host_site.h"

#include <algorithm>

STDMETHODIMP HostSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IUIHostSite))) {
    *out = static_cast<IUIHostSite*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) HostSite::Release() {
  ULONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return n;
}

STDMETHODIMP HostSite::GetResourceInstance(HINSTANCE* out) {
  if (!out) return E_POINTER;
  *out = GetModuleHandleW(nullptr);
  return S_OK;
}

STDMETHODIMP HostSite::GetControlFactory(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = factory_;
  if (factory_) factory_->AddRef();
  return S_OK;
}

STDMETHODIMP HostSite::AddMessageFilter(CMessageFilter* filter) {
  if (!filter) return E_INVALIDARG;
  filters_.push_back(filter);
  return S_OK;
}

STDMETHODIMP HostSite::RemoveMessageFilter(CMessageFilter* filter) {
  // Drops each entry for this filter, even if it was added twice.
  filters_.erase(std::remove(filters_.begin(), filters_.end(), filter), filters_.end());
  return S_OK;
}

bool HostSite::PreTranslate(MSG* msg) {
  // Loops over a copy, so a filter may add or remove filters during its call without breaking the
  // iteration.
  for (CMessageFilter* f : std::vector<CMessageFilter*>(filters_))
    if (f->PreTranslateMessage(msg)) return true;
  return false;
}
