// The theme's control tree: building it from theme XML and finding its
// top-level windows.
#include "ui_theme_object.h"

#include "ui_script.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

// FindChild can succeed without finding a child, hence the separate null test. A control that is
// no window fails at QueryInterface. On S_OK *out holds a reference that the caller releases.
HRESULT CUITheme::TopLevelWindow(LPCWSTR id, IUIWindow** out) {
  CComPtr<IUIControl> child;
  HRESULT hr = FindChild(id, &child);
  if (FAILED(hr)) return hr;
  if (!child) return E_FAIL;
  hr = child->QueryInterface(__uuidof(IUIWindow), reinterpret_cast<void**>(out));
  return (SUCCEEDED(hr) && *out) ? S_OK : E_FAIL;
}

STDMETHODIMP CUITheme::FindControl(BSTR id, IUIWindow** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return TopLevelWindow(id, out);
}

STDMETHODIMP CUITheme::GetOnloadControl(IUIWindow** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  CComBSTR id;
  // Tested against S_OK and not with SUCCEEDED, so an S_FALSE answer also counts as a missing
  // attribute.
  if (GetAttribute(L"onload", &id) != S_OK || id.Length() == 0) return E_FAIL;
  return TopLevelWindow(id, out);
}

// The onload attribute picks the window first; the msghandle id is then looked up from that
// window, not from the theme's root, so both attributes are needed.
STDMETHODIMP CUITheme::GetMsgHandler(IUIMsgHandler** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  CComBSTR id;
  if (GetAttribute(L"msghandle", &id) != S_OK || id.Length() == 0) return E_FAIL;
  CComPtr<IUIWindow> start;
  HRESULT hr = GetOnloadControl(&start);
  if (FAILED(hr)) return hr;
  if (!start) return E_FAIL;
  CComQIPtr<IUIControl> window(start);
  CComPtr<IUIControl> child;
  if (!window || FAILED(window->FindChild(id, &child)) || !child) return E_FAIL;
  hr = child->QueryInterface(__uuidof(IUIMsgHandler), reinterpret_cast<void**>(out));
  return (SUCCEEDED(hr) && *out) ? S_OK : E_FAIL;
}

// Recursive, and bound to its order: the control is attached before its attributes load, its id is
// asked for after that, and its onload fires before its children exist.
STDMETHODIMP CUITheme::CreateSubControls(IUIThemeNode* node, IUIControl* parent, IUIControlsMap* ownerMap,
                                         IUIControl** out) {
  if (!node) return E_INVALIDARG;
  if (!factory_) return E_FAIL;
  CComBSTR name;
  HRESULT hr = node->GetName(&name);
  if (FAILED(hr)) return hr;

  CComPtr<IUIControl> control;
  hr = factory_->CreateFromNode(node, &control);
  if (FAILED(hr)) return hr;
  if (!control) return E_FAIL;

  if (parent) {
    hr = control->SetParent(parent);
    if (FAILED(hr)) return hr;
    hr = parent->AddChild(control);
    if (FAILED(hr)) return hr;
  }
  if (ownerMap) {
    CComQIPtr<IUIWindow> ownerWindow(ownerMap);
    if (ownerWindow) control->SetOwnerWindow(ownerWindow);
  }
  hr = control->LoadAttributes(node);
  if (FAILED(hr)) return hr;

  CComQIPtr<IUIScriptOwner> scripts(control);
  if (scripts) hr = scripts->InitScript();

  if (ownerMap) {
    CComBSTR id;
    hr = control->GetAttribute(L"id", &id);
    if (FAILED(hr)) return hr;  // attached, but neither registered, started nor given children
    ownerMap->AddControl(id, control);
  }
  control->FireOnload(0, 0);

  CComQIPtr<IUIControlsMap> ownMap(control);
  // A control with its own map collects the ids below it; otherwise they go on to the owner's map.
  // If a window has a map and a panel in it has none, the panel's buttons register with the
  // window.
  IUIControlsMap* childMap = ownMap ? static_cast<IUIControlsMap*>(ownMap) : ownerMap;
  const long count = node->GetChildCount();
  for (long i = 0; i < count; ++i) {
    CComPtr<IUIThemeNode> childNode;
    hr = node->GetChild(i, &childNode);
    if (childNode) hr = CreateSubControls(childNode, control, childMap, nullptr);
  }
  // Detach passes the local reference to the caller; without out it is released on return.
  if (out) *out = control.Detach();
  return hr;
}
