/*
 * Turns a theme element named by kHandlerElement into a control without a window, which records
 * and prints the messages it is handed. HostControlFactory compares the node's name, creates the
 * handler and keeps a reference to the latest one, while the caller receives a reference of its
 * own. The handler joins the control tree through SetParent and holds its parent until ReleaseTree
 * lets go. Objects of both classes delete themselves when Release brings their count to zero.
 */
#include "message_handler.h"

#include <stdio.h>
#include <wchar.h>

#include "ui_window.h"

const wchar_t kHandlerElement[] = L"HostHandler";

STDMETHODIMP HostMessageHandler::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // IUnknown is answered through the IUIControl base, since COM identity needs the same pointer
  // for each such query and the two bases have different addresses.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IUIControl))) {
    *out = static_cast<IUIControl*>(this);
  } else if (IsEqualIID(iid, __uuidof(IUIMsgHandler))) {
    *out = static_cast<IUIMsgHandler*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) HostMessageHandler::Release() {
  ULONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return n;
}

STDMETHODIMP_(long) HostMessageHandler::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, BSTR windowId) {
  received_.push_back({msg, wParam, lParam, windowId ? windowId : L""});
  wprintf(L"vireo-host: message 0x%04X from window \"%ls\"\n", msg, windowId ? windowId : L"");
  fflush(stdout);
  // 0x1400 gives 0, 0x1403 gives 3 and 0x1500 gives 256.
  return static_cast<long>(msg - 0x1400);  // answers which message of the range it was
}

STDMETHODIMP HostMessageHandler::LoadAttributes(IUIThemeNode* node) {
  if (!node) return E_INVALIDARG;
  attributes_.clear();
  for (long i = 0; i < node->GetAttributeCount(); ++i) {
    BSTR name = nullptr, value = nullptr;
    // A pair without a name or value is skipped and loading goes on; a repeated name keeps its
    // last value.
    if (SUCCEEDED(node->GetAttributeAt(i, &name, &value)) && name && value) attributes_[name] = value;
    SysFreeString(name);
    SysFreeString(value);
  }
  return S_OK;
}

STDMETHODIMP HostMessageHandler::ReleaseTree() {
  // The field is cleared before Release, so a call that comes back here while the parent goes away
  // finds nothing left to release.
  if (IUIControl* p = parent_) {
    parent_ = nullptr;
    p->Release();
  }
  return S_OK;
}

STDMETHODIMP HostMessageHandler::GetRoot(IUIControl** out) {
  if (!out) return E_INVALIDARG;
  if (!parent_) {
    *out = this;
    AddRef();
    return S_OK;
  }
  return parent_->GetRoot(out);
}

STDMETHODIMP HostMessageHandler::GetParent(IUIControl** out) {
  if (!out) return E_INVALIDARG;
  *out = parent_;
  if (parent_) parent_->AddRef();
  return S_OK;
}

STDMETHODIMP HostMessageHandler::SetParent(IUIControl* parent) {
  if (!parent) return E_INVALIDARG;
  // A second parent is refused until ReleaseTree has dropped the first; replacing it here would
  // leak its reference.
  if (parent_) return E_FAIL;
  parent->AddRef();
  parent_ = parent;
  return S_OK;
}

STDMETHODIMP HostMessageHandler::GetOwnerWindow(IUIWindow** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return S_OK;
}

STDMETHODIMP HostMessageHandler::HitTest(const POINT*, IUIControl** out) {
  if (out) *out = nullptr;
  return S_FALSE;  // invisible: never under the pointer
}

STDMETHODIMP HostMessageHandler::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  attributes_[name] = value;
  return S_OK;
}

STDMETHODIMP HostMessageHandler::GetAttribute(LPCWSTR name, BSTR* out) {
  if (!name || !out) return E_INVALIDARG;
  *out = nullptr;
  // S_FALSE means that no attributes are held at all, E_FAIL that this one is missing among
  // others.
  if (attributes_.empty()) return S_FALSE;
  auto it = attributes_.find(name);
  if (it == attributes_.end()) return E_FAIL;
  *out = SysAllocString(it->second.c_str());
  return S_OK;
}

STDMETHODIMP HostMessageHandler::GetScriptEngine(IUIScriptEngine** out) {
  if (out) *out = nullptr;
  return E_FAIL;
}

STDMETHODIMP HostMessageHandler::GetRect(RECT* out) {
  if (!out) return E_INVALIDARG;
  *out = RECT{0, 0, 0, 0};
  return E_FAIL;
}

HostControlFactory::~HostControlFactory() {
  if (last_) last_->Release();
}

STDMETHODIMP HostControlFactory::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IUIThemeFactory))) {
    *out = static_cast<IUIThemeFactory*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) HostControlFactory::Release() {
  ULONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return n;
}

STDMETHODIMP HostControlFactory::CreateControl(long, IUIControl** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP HostControlFactory::CreateFromNode(IUIThemeNode* node, IUIControl** out) {
  if (!node || !out) return E_INVALIDARG;
  *out = nullptr;
  // Starting at null makes a failed GetName count as a foreign element.
  BSTR name = nullptr;
  node->GetName(&name);
  bool ours = name && wcscmp(name, kHandlerElement) == 0;
  SysFreeString(name);
  if (!ours) return S_FALSE;
  auto* handler = new HostMessageHandler();
  // The new object starts with one reference, which last_ takes over; this second one goes to the
  // caller through out.
  handler->AddRef();
  if (last_) last_->Release();
  last_ = handler;
  *out = handler;
  return S_OK;
}

STDMETHODIMP HostControlFactory::CreateByCustomFactory(IUIThemeNode* node, IUIControl** out) {
  return CreateFromNode(node, out);
}
