/*
 * Creates controls from theme elements. CreateFromNode offers the node to the host's factory
 * first, and if that yields nothing it maps the element name to a type id and creates the built-in
 * class.
 */
#include "theme_factory.h"

#include "control_classes.h"
#include "theme_objects.h"
#include "theme_registry.h"

HRESULT CreateThemeFactory(IUIThemeFactory** out) { return atl::CreateComObject<CUIThemeFactory, IUIThemeFactory>(out); }

// The host is asked once, here, so a host site registered later has no effect on this factory.
// Without a registry or host custom_ stays null and construction still succeeds.
HRESULT CUIThemeFactory::FinalConstruct() {
  if (CThemeRegistry* registry = GetThemeRegistry())
    if (IUIHostSite* site = registry->GetHostSite()) site->GetControlFactory(&custom_);
  return S_OK;
}

void CUIThemeFactory::FinalRelease() {
  if (custom_) {
    custom_->Release();
    custom_ = nullptr;
  }
}

long CUIThemeFactory::GetControlType(const wchar_t* name) { return GetControlTypeByName(name); }

STDMETHODIMP CUIThemeFactory::CreateControl(long typeId, IUIControl** out) { return CreateControlOfType(typeId, out); }

STDMETHODIMP CUIThemeFactory::CreateByCustomFactory(IUIThemeNode* node, IUIControl** out) {
  if (!node || !out) return E_INVALIDARG;
  // S_FALSE with no control means there is no host factory, and CreateFromNode then goes on to the
  // built-in classes.
  if (!custom_) return S_FALSE;
  // The host's factory is called through the same slot as CreateFromNode.
  return reinterpret_cast<IUIThemeFactory*>(custom_)->CreateFromNode(node, out);
}

STDMETHODIMP CUIThemeFactory::CreateFromNode(IUIThemeNode* node, IUIControl** out) {
  if (!node || !out) return E_INVALIDARG;
  *out = nullptr;
  if (custom_) {
    HRESULT hr = CreateByCustomFactory(node, out);
    if (SUCCEEDED(hr) && *out) return hr;
    if (*out) {  // a failure that still handed a control back
      (*out)->Release();
      *out = nullptr;
    }
  }
  BSTR name = nullptr;
  if (FAILED(node->GetName(&name)) || !name) return E_FAIL;
  long type = GetControlType(name);
  SysFreeString(name);
  HRESULT hr = CreateControl(type, out);
  // Success is never reported without a control.
  return *out ? hr : E_FAIL;
}
