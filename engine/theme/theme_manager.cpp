// IUIManager: dialogs and sub-themes built on demand, theme switches.
#include "ui_theme_object.h"

#include "rect_string.h"
#include "start_window.h"
#include "string_util.h"
#include "theme_objects.h"
#include "theme_registry.h"
#include "ui_buffer.h"
#include "xpath_query.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

// Finds the XML node a dialog is built from. For descType 1, desc names a package file holding a
// sub-theme. For 2, it is the id of a Dialog in the theme's own document. Any other value fails.
HRESULT CUITheme::SelectDialogNode(BSTR desc, LONG descType, IUIThemeNode** out) {
  std::wstring path;
  if (descType == 1) {
    if (!reader_) return E_FAIL;
    CComPtr<IUIBuffer> buffer;
    HRESULT hr = reader_->LoadFile(desc, &buffer);
    if (FAILED(hr)) return hr;
    if (!buffer) return E_FAIL;
    // A separate reader parses the sub-theme, because SelectNode with a buffer replaces the
    // reader's kept document. Using reader_ would lose the theme's own XML for later queries.
    CComPtr<IUIThemeReader> subReader;
    hr = CreateThemeReader(&subReader);
    if (FAILED(hr)) return hr;
    if (!subReader) return E_FAIL;
    CComPtr<IUIThemeNode> root;
    CComBSTR rootPath(L"/SUBTHEME");
    hr = subReader->SelectNode(buffer, rootPath, &root);
    if (FAILED(hr)) return hr;
    if (!root) return E_FAIL;
    CComBSTR id;
    hr = root->GetAttribute(L"onload", &id);
    if (FAILED(hr)) return hr;
    hr = BuildIdQuery(L"/SUBTHEME/*[@id='", id, L"']", path);
    if (FAILED(hr)) return hr;
    CComBSTR query(path.c_str());
    // The null buffer queries the document parsed by the call above.
    hr = subReader->SelectNode(nullptr, query, out);
    if (FAILED(hr)) return hr;
    return *out ? S_OK : E_FAIL;
  }
  if (descType == 2) {
    if (!reader_) return E_FAIL;
    HRESULT hr = BuildIdQuery(L"/THEME/Dialog[@id='", desc, L"']", path);
    if (FAILED(hr)) return hr;
    CComBSTR query(path.c_str());
    hr = reader_->SelectNode(nullptr, query, out);
    if (FAILED(hr)) return hr;
    return *out ? S_OK : E_FAIL;
  }
  return E_FAIL;
}

// Builds the control tree for the selected node and returns its base interface. out may be null:
// the control is still created and prepared, but no reference is passed on.
STDMETHODIMP CUITheme::createcontrol(BSTR desc, LONG descType, IUIBaseControl** out) {
  if (!desc) return E_INVALIDARG;
  if (out) *out = nullptr;
  CComPtr<IUIThemeNode> node;
  HRESULT hr = SelectDialogNode(desc, descType, &node);
  if (FAILED(hr)) return hr;
  CComPtr<IUIControl> control;
  hr = CreateSubControls(node, this, nullptr, &control);
  if (FAILED(hr)) return hr;
  if (!control) return E_FAIL;
  CComPtr<IUIBaseControl> base;
  hr = control->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(&base));
  if (FAILED(hr)) return hr;
  if (!base) return E_FAIL;
  CComQIPtr<IUIDialog> dialog(control);
  // Only dialogs take this step, and it comes before the caller sees the control.
  if (dialog) dialog->PreShow();
  if (out) *out = base.Detach();
  return S_OK;
}

// Builds the new theme first and only then closes this theme's start window, so a failed build
// leaves the user with the window already open.
STDMETHODIMP CUITheme::loadTheme(BSTR path, BSTR name) {
  CComPtr<IUIEngine> engine;
  // Attach takes over the reference GetEngine returns without adding another.
  engine.Attach(GetThemeRegistry()->GetEngine());
  if (!engine) return E_FAIL;
  wchar_t folder[MAX_PATH] = L"";
  GetAppDataPath(L"HaldenMobileTool\\SkinData\\", folder);
  CComBSTR unzip(folder);
  HRESULT hr = engine->BuildTheme(path, name, unzip);
  if (FAILED(hr)) return hr;
  CComPtr<IUIWindow> start;
  hr = GetOnloadControl(&start);
  if (FAILED(hr)) return hr;
  if (!start) return E_FAIL;
  // Posted rather than sent, so this call returns before the window handles its closing.
  if (HWND hwnd = start->GetHWND()) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  return S_OK;
}

// Prefers a child that already exists under this id. descType matters only when there is none and
// one has to be created.
STDMETHODIMP CUITheme::getcontrol(BSTR id, LONG descType, IUIBaseControl** out) {
  if (!id || !out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<IUIBaseControl> base;
  CComPtr<IUIControl> existing;
  if (SUCCEEDED(FindChild(id, &existing)) && existing)
    existing->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(&base));
  if (!base) {
    if (FAILED(createcontrol(id, descType, &base)) || !base) return E_FAIL;
  }
  CComQIPtr<IUIWindow> window(base);
  // Only a window without a handle is created here, so asking again for the same dialog reuses its
  // window. Controls that are not windows are returned as they are.
  if (window && !window->GetHWND()) {
    CComBSTR text, rect;
    base->get_text(&text);
    base->get_rect(&rect);
    RECT r = ParseRectString(rect);
    // On failure base releases its reference and the caller's pointer stays null.
    if (!window->Create(nullptr, text ? static_cast<LPCWSTR>(text) : L"", 0x90000000, 0x100, r, 0)) return E_FAIL;
  }
  *out = base.Detach();
  return S_OK;
}
