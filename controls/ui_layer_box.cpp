/*
 * Manages a stack of layers in children_, with selected_ as the index of the one painted. AddLayer
 * reuses a layer where it can and copies layer 0 only as a last resort. RemoveLayer hides or
 * renames but takes nothing out of children_, so positions stay valid and get_count does not fall.
 * AddChild tells each layer its position, which the layer hands back to put_select when clicked.
 */
#include "ui_layer_box.h"

#include "device_match.h"
#include "string_util.h"
#include "ui_layer.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// A missing control, interface or id gives an empty string, so callers can compare without null
// checks.
std::wstring IdOf(IUIControl* c) {
  CComQIPtr<IUIBaseControl> base(c);
  CComBSTR id;
  if (base) base->get_id(&id);
  return id ? std::wstring(id) : std::wstring();
}

const wchar_t kTemplateId[] = L"layerTemplate";

}  // namespace

// A lookup that succeeds with a null child becomes E_FAIL here, so after success callers use the
// layer unchecked.
HRESULT CUILayerBox::Layer(int index, IUIControl** out) {
  if (index < 0) return E_INVALIDARG;
  HRESULT hr = GetChild(static_cast<UINT>(index), out);
  if (FAILED(hr)) return hr;
  return *out ? S_OK : E_FAIL;
}

HRESULT CUILayerBox::FindLayer(LPCWSTR key, int* index) {
  return FindDeviceChild(this, key, &IUIBaseControl::get_id, index);
}

STDMETHODIMP CUILayerBox::get_count(unsigned int* pVal) {
  if (!pVal) return E_FAIL;
  *pVal = GetChildCount();
  return S_OK;
}

STDMETHODIMP CUILayerBox::get_select(int* pVal) {
  if (!pVal) return E_FAIL;
  *pVal = selected_;
  return S_OK;
}

STDMETHODIMP CUILayerBox::put_select(int newVal) {
  // The count is cast to int so that negative values compare as negative. An index of -1 therefore
  // passes: it hides all layers, and since Layer refuses it, nothing is painted.
  if (newVal >= static_cast<int>(GetChildCount())) return S_FALSE;
  selected_ = newVal;
  for (size_t i = 0; i < children_.size(); ++i)
    if (IUIControl* c = children_[i]) c->SetVisibleDeep(static_cast<int>(i) == newVal);
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUILayerBox::AddLayer(BSTR bstrID, int* pnIndex) {
  if (!bstrID || !pnIndex) return E_INVALIDARG;
  CComPtr<IUIControl> first;
  HRESULT hr = Layer(0, &first);
  // An empty box fails here, as there is no layer 0 to copy.
  if (FAILED(hr)) return hr == E_OUTOFMEMORY ? E_FAIL : hr;
  const std::wstring firstId = IdOf(first);
  // Layer 0 is taken over in place while it bears the template id, so the first device added gets
  // index 0 and no copy is made.
  if (firstId == kTemplateId || firstId == static_cast<const wchar_t*>(bstrID)) {
    first->SetAttribute(L"id", bstrID);
    *pnIndex = 0;
    return S_OK;
  }
  int found = -1;
  hr = FindLayer(bstrID, &found);
  if (FAILED(hr)) return hr;
  if (found >= 0) {
    CComPtr<IUIControl> layer;
    hr = Layer(found, &layer);
    if (FAILED(hr)) return hr;
    // The layer takes the caller's id as given, whatever form of it the device match accepted.
    layer->SetAttribute(L"id", bstrID);
    *pnIndex = found;
    return S_OK;
  }
  CComPtr<IUIControl> copy;
  hr = atl::CreateComObject<CUILayer, IUIControl>(&copy);
  if (FAILED(hr)) return hr;
  copy->SetParent(this);
  copy->CopyFromTemplate(first, FALSE);
  hr = AddChild(copy);
  // Set after CopyFromTemplate, so the caller's id is the one that stands.
  copy->SetAttribute(L"id", bstrID);
  first->RemoveTemplateCopy(copy);
  // The new layer's child area is empty until a box pass reaches it, so the whole box is laid out
  // again at once.
  RECT own = control_logic::BaseRect(this);
  OnLayout(0, &own);
  Invalidate();
  *pnIndex = static_cast<int>(GetChildCount()) - 1;
  return hr;
}

// An unknown id is no error: the result is S_OK with index -1.
STDMETHODIMP CUILayerBox::RemoveLayer(BSTR bstrID, int* pnIndex) {
  if (!bstrID || !pnIndex) return E_INVALIDARG;
  int index = -1;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i] && IdOf(children_[i]) == static_cast<const wchar_t*>(bstrID)) {
      index = static_cast<int>(i);
      break;
    }
  }
  const int count = static_cast<int>(children_.size());
  // The only layer turns back into the template with its data emptied, ready for the next AddLayer
  // to take over.
  if (count == 1 && index == 0) {
    children_[0]->SetAttribute(L"data", L"");
    children_[0]->SetAttribute(L"id", kTemplateId);
  }
  // A layer further up is hidden, keeps its place and its id, and the selection falls back to
  // layer 0.
  if (index > 0 && index < count) {
    children_[index]->SetVisibleDeep(FALSE);
    put_select(0);
  } else if (index == 0 && count >= 2) {
    // Layer 0 must stay because it is the source of copies. It gets the template id, which lets
    // AddLayer use it again, and the selection moves to layer 1.
    if (CComQIPtr<IUILayer> layer{children_[0]}) layer->Show(FALSE);
    children_[0]->SetAttribute(L"id", kTemplateId);
    put_select(1);
  }
  *pnIndex = index;
  return S_OK;
}

STDMETHODIMP CUILayerBox::ShowLayer(BSTR bstrID) {
  const std::wstring wanted = bstrID ? static_cast<const wchar_t*>(bstrID) : L"";
  for (IUIControl* c : children_)
    if (c) c->SetVisibleDeep(IdOf(c) == wanted);
  return S_OK;
}

STDMETHODIMP CUILayerBox::child(BSTR bstrID, IUIBaseControl** ppChild) {
  if (!ppChild) return E_INVALIDARG;
  *ppChild = nullptr;
  if (!bstrID) return E_INVALIDARG;
  for (IUIControl* c : children_) {
    if (!c) return E_FAIL;
    std::wstring id = IdOf(c);
    // An id may contain line breaks the caller leaves out: "ab\r\ncd" is found by "abcd" as well
    // as by its exact text.
    if (id == static_cast<const wchar_t*>(bstrID) || ReplaceAll(id, L"\r\n", L"") == static_cast<const wchar_t*>(bstrID))
      return c->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(ppChild));
  }
  // The device match is tried only after no layer's id has matched as text.
  int found = -1;
  HRESULT hr = FindLayer(bstrID, &found);
  if (FAILED(hr)) return hr;
  // No match is still S_OK, so the caller must check the pointer.
  if (found < 0) return S_OK;
  CComPtr<IUIControl> layer;
  hr = Layer(found, &layer);
  if (FAILED(hr)) return hr;
  return layer->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(ppChild));
}

STDMETHODIMP CUILayerBox::find(BSTR bstrID, int* pIndex) {
  if (!pIndex) return E_INVALIDARG;
  if (!bstrID) return E_INVALIDARG;
  int found = -1;
  // A failure code is handed out through the index while the call returns S_OK. Failure codes are
  // negative like the -1 for no match, so a caller need only test for an index below 0.
  HRESULT hr = FindLayer(bstrID, &found);
  *pIndex = FAILED(hr) ? static_cast<int>(hr) : found;
  return S_OK;
}

STDMETHODIMP CUILayerBox::SaveOldPDAInfo(BSTR bstrID) {
  savedId_ = bstrID ? static_cast<const wchar_t*>(bstrID) : L"";
  return S_OK;
}

STDMETHODIMP CUILayerBox::RefreshLayer(BSTR bstrNewID) {
  // Needs an earlier SaveOldPDAInfo with a non-empty id, which says which layer is to be renamed.
  if (savedId_.empty() || !bstrNewID) return E_INVALIDARG;
  int found = -1;
  HRESULT hr = FindLayer(savedId_.c_str(), &found);
  if (FAILED(hr)) return hr;
  if (found < 0) return E_FAIL;
  CComPtr<IUIControl> layer;
  hr = Layer(found, &layer);
  if (FAILED(hr)) return hr;
  layer->SetAttribute(L"id", bstrNewID);
  // Cleared only at the end, so after a failed lookup the call can be repeated without saving the
  // id again.
  savedId_.clear();
  return S_OK;
}

// The data of a box is the id of its selected layer, not that layer's data attribute.
STDMETHODIMP CUILayerBox::get_data(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  CComPtr<IUIControl> layer;
  HRESULT hr = Layer(selected_, &layer);
  if (FAILED(hr)) return hr;
  return CopyOut(IdOf(layer), pVal);
}

STDMETHODIMP CUILayerBox::AddChild(IUIControl* child) {
  if (!child) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUILayerBox>::AddChild(child);
  if (FAILED(hr)) return hr;
  void* impl = nullptr;
  // GUID_NULL asks for the implementation object itself. CUILayerBox answers it too, so type 29
  // must be confirmed before the cast to CUILayer.
  if (FAILED(child->QueryInterface(GUID_NULL, &impl)) || !impl || child->GetType() != 29) return E_FAIL;
  // The base class has already added the child, so the count includes it: the third layer gets
  // index 2.
  static_cast<CUILayer*>(impl)->SetIndex(static_cast<int>(GetChildCount()) - 1);
  return S_OK;
}

STDMETHODIMP_(BOOL) CUILayerBox::OnPaint(HDC hdc, const RECT* paint) {
  CComPtr<IUIControl> layer;
  if (SUCCEEDED(Layer(selected_, &layer)))
    if (CComQIPtr<IUIMessage> msg{layer}) msg->OnPaint(hdc, paint);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUILayerBox::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  IUIMessageImpl<CUILayerBox>::OnLayout(flags, parent);
  // Read after the base pass, which may have moved the box. Hidden layers are laid out too, so a
  // change of selection needs no new layout.
  RECT own = control_logic::BaseRect(this);
  for (IUIControl* c : children_)
    if (CComQIPtr<IUIMessage> msg{c}) msg->OnLayout(1024, &own);
  return TRUE;
}
