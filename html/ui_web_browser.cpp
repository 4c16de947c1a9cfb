/*
 * Runs an embedded WebBrowser as a theme control by passing calls on to a host object, wnd_, made
 * in FinalConstruct. The window itself comes later, from CreateBrowserWindow, when a template is
 * copied or onload fires, so the object and its window are checked separately. Addresses pass
 * through the "site" attribute: Navigate and the "resource" attribute write it, and Navigate and
 * Home read it before calling Navigate2. loadState_ lets Home choose between navigating and merely
 * showing the window.
 */
#include "ui_web_browser.h"

#include "home_address.h"
#include "rect_string.h"
#include "ui_script.h"
#include "ui_theme.h"
#include "ui_theme_reader.h"
#include "ui_web_browser_wnd.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

HRESULT CUIWebBrowser::FinalConstruct() {
  hostWindow_.Release();
  atl::CComObject<CUIWebBrowserWnd>* wnd = nullptr;
  HRESULT hr = atl::CComObject<CUIWebBrowserWnd>::CreateInstance(&wnd);
  if (FAILED(hr)) return hr;
  // CreateInstance returns an object with no references; this query takes the first, and
  // hostWindow_ owns it.
  hr = wnd->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&hostWindow_));
  if (FAILED(hr)) return hr;
  if (!wnd_) {
    void* impl = nullptr;
    // wnd_ is a plain pointer to the object hostWindow_ keeps alive, so it must not outlive that
    // reference. If the query fails it stays null, which the other methods check for.
    if (SUCCEEDED(hostWindow_->QueryInterface(GUID_NULL, &impl))) wnd_ = static_cast<CUIWebBrowserWnd*>(impl);
  }
  return S_OK;
}

void CUIWebBrowser::FinalRelease() {
  // The window goes first, while its object still exists; wnd_ is cleared before the reference
  // behind it is released.
  if (HWND w = BrowserWindow()) DestroyWindow(w);
  currentFrame_.clear();
  wnd_ = nullptr;
  hostWindow_.Release();
}

HWND CUIWebBrowser::BrowserWindow() const {
  return wnd_ && wnd_->IsWindow() ? wnd_->m_hWnd : nullptr;
}

// IUIWebBrowser

STDMETHODIMP CUIWebBrowser::SetExteranlDisp(IDispatch* pDisp) {
  if (!pDisp) return E_INVALIDARG;
  if (!wnd_) return E_FAIL;
  return wnd_->SetExternalDispatch(pDisp);
}

STDMETHODIMP CUIWebBrowser::Navigate(BSTR bstrURL) {
  if (!bstrURL) return E_INVALIDARG;
  CComPtr<IWebBrowser2> browser;
  // Without a browser the call reports S_OK and leaves "site" unchanged.
  if (!wnd_ || FAILED(wnd_->GetWebBrowser(&browser)) || !browser) return S_OK;
  if (wcsstr(bstrURL, L"www.")) {
    SetAttribute(L"site", bstrURL);
  } else {
    HRESULT hr = SetPackageSite(bstrURL);
    if (FAILED(hr)) return hr;
  }
  CComBSTR site;
  GetAttribute(L"site", &site);
  return Navigate2(site ? static_cast<const wchar_t*>(site) : L"");
}

STDMETHODIMP CUIWebBrowser::Home(long bReload, BSTR bstrPDAInfo) {
  CComBSTR site;
  if (FAILED(GetAttribute(L"site", &site)) || !site) return E_FAIL;
  // A page already loading or loaded is only shown again; a nonzero bReload or state -1 goes on to
  // navigate.
  if (bReload == 0 && loadState_ != -1) {
    if (HWND w = BrowserWindow()) {
      UpdateWindow(w);
      ShowWindow(w, SW_SHOW);
    }
    return S_OK;
  }
  CComBSTR onload;
  HRESULT hr = GetAttribute(L"onload", &onload);
  if (FAILED(hr)) return hr;
  CComPtr<IUIScriptEngine> engine;
  if (SUCCEEDED(GetScriptEngine(&engine)) && engine && onload) {
    // Arguments left from an earlier call would otherwise precede this one. The script gets the
    // device information as its argument before navigation starts, and its result is ignored.
    engine->ClearArgs();
    atl::CComVariant info(bstrPDAInfo ? static_cast<const wchar_t*>(bstrPDAInfo) : L"");
    engine->PushArg(&info);
    atl::CComVariant result;
    engine->CallFunction(onload, &result);
  }
  CComPtr<IWebBrowser2> browser;
  if (!wnd_ || FAILED(wnd_->GetWebBrowser(&browser)) || !browser) return S_OK;
  std::wstring serial, deviceId;
  ReadDeviceIdentity(bstrPDAInfo, &serial, &deviceId);
  hr = Navigate2(HomeAddress(static_cast<const wchar_t*>(site), serial, deviceId));
  // Loading only once the browser took the address: a Home before the
  // window exists leaves the next Home(0) to navigate.
  if (SUCCEEDED(hr)) loadState_ = 0;
  return hr;
}

STDMETHODIMP CUIWebBrowser::CallBrowserJS(BSTR bstrFunc, BSTR bstrFrameName) {
  if (!bstrFunc) return E_INVALIDARG;
  if (!wnd_) return E_FAIL;
  // An omitted frame comes as "0": like an empty name, the current frame.
  const wchar_t* frame = bstrFrameName ? static_cast<const wchar_t*>(bstrFrameName) : L"";
  if (!*frame || wcscmp(frame, L"CurrentIframe") == 0 || wcscmp(frame, L"0") == 0) frame = currentFrame_.c_str();
  return wnd_->CallScriptOrQueue(bstrFunc, frame);
}

STDMETHODIMP CUIWebBrowser::RegisterFrameInternalJSDisp(BSTR bstrFrameName, IDispatch* pFrameDisp) {
  // The frame registered last becomes the current one that CallBrowserJS falls back to; a null
  // name leaves it unchanged.
  if (bstrFrameName) currentFrame_ = bstrFrameName;
  if (!wnd_) return E_FAIL;
  return wnd_->RegisterFrameDispatch(bstrFrameName, pFrameDisp);
}

STDMETHODIMP CUIWebBrowser::Unload() {
  CComPtr<IWebBrowser2> browser;
  if (wnd_ && SUCCEEDED(wnd_->GetWebBrowser(&browser)) && browser) browser->Stop();
  // Back at -1, the next Home navigates even with bReload 0.
  loadState_ = -1;
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::IsBrowserLoadedPage(BSTR bstrFrameName) {
  if (!bstrFrameName) return E_INVALIDARG;
  if (!wnd_) return E_FAIL;
  return wnd_->IsFrameRegistered(bstrFrameName);
}

// IUIControl

STDMETHODIMP CUIWebBrowser::Invalidate() {
  if (HWND w = BrowserWindow()) {
    ::InvalidateRect(w, nullptr, TRUE);
    wnd_->UpdateUI();
    UpdateWindow(w);
  }
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUIWebBrowser>::SetAttribute(name, value);
  // "resource" gets here only when the base refuses it; it is then turned into a "site" instead of
  // being stored under its own name.
  if (SUCCEEDED(hr) || wcscmp(name, L"resource") != 0) return hr;
  return SetPackageSite(value);
}

// For "web\a\index.htm" the slash is at index 3, so the folder "web\" is extracted, and the site
// is the unzip folder followed by the whole path. An empty path extracts nothing and gives the
// unzip folder itself.
HRESULT CUIWebBrowser::SetPackageSite(LPCWSTR path) {
  const wchar_t* slash = wcschr(path, L'\\');
  if (*path && !slash) return E_FAIL;
  CComPtr<IUIControl> root;
  if (FAILED(GetRoot(&root)) || !root) return E_FAIL;
  CComQIPtr<IUITheme> theme(root);
  if (!theme) return E_FAIL;
  CComPtr<IUIThemeReader> reader;
  // Attach takes over the pointer without adding a reference, so GetThemeReader has to return one
  // that is already counted.
  reader.Attach(theme->GetThemeReader());
  if (!reader) return E_FAIL;
  if (slash) {
    std::wstring folder(path, static_cast<size_t>(slash - path) + 1);
    reader->ExtractFolder(folder.c_str());
  }
  CComBSTR unzipFolder;
  HRESULT hr = reader->GetUnzipFolder(&unzipFolder);
  if (FAILED(hr)) return hr;
  if (!unzipFolder || !unzipFolder.Length()) return E_FAIL;
  // Nothing is put between the two parts, so the unzip folder must bring its own trailing
  // separator.
  std::wstring site = std::wstring(unzipFolder) + path;
  SetAttribute(L"site", site.c_str());
  return S_OK;
}

HRESULT CUIWebBrowser::Navigate2(const std::wstring& address) {
  CComPtr<IWebBrowser2> browser;
  if (!wnd_ || FAILED(wnd_->GetWebBrowser(&browser)) || !browser) return E_FAIL;
  wnd_->ResetLoaded(TRUE);
  atl::CComVariant url(address.c_str());
  // Success means the browser accepted the address, not that the page is there; OnPageLoaded marks
  // that.
  return browser->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
}

// The browser is a window of its own, so the control's visible and draw states have to be carried
// over to it. Showing it also takes the keyboard focus.
void CUIWebBrowser::ShowBrowserWindow(BOOL show) {
  HWND w = BrowserWindow();
  if (!w) return;
  if (show) {
    ShowWindow(w, SW_SHOW);
    SetFocus(w);
  } else {
    ShowWindow(w, SW_HIDE);
  }
}

STDMETHODIMP CUIWebBrowser::SetVisibleDeep(BOOL visible) {
  IUIControlImpl<CUIWebBrowser>::SetVisibleDeep(visible);
  ShowBrowserWindow(visible);
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::SetDrawDeep(BOOL draw) {
  IUIControlImpl<CUIWebBrowser>::SetDrawDeep(draw);
  ShowBrowserWindow(draw);
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::ResetVisibleDeep() {
  IUIControlImpl<CUIWebBrowser>::ResetVisibleDeep();
  // The base call comes first, so that current_.visible is read after the reset and the window
  // follows it.
  SetVisibleDeep(current_.visible);
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::RecoverLastStateDeep(BSTR stateId) {
  if (!stateId) return E_INVALIDARG;
  IUIControlImpl<CUIWebBrowser>::RecoverLastStateDeep(stateId);
  // Only the "visible" state concerns the window; for others the base's work is enough.
  if (wcscmp(stateId, L"visible") != 0) return S_OK;
  LONG visible = 0;
  HRESULT hr = get_visible(&visible);
  if (FAILED(hr)) return hr;
  hr = SetVisibleDeep(visible);
  if (FAILED(hr)) return hr;
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::CopyFromTemplate(IUIControl* tmpl, BOOL attach) {
  IUIControlImpl<CUIWebBrowser>::CopyFromTemplate(tmpl, attach);
  if (tmpl) {
    static const wchar_t* const kCopied[] = {L"site", L"onload"};
    for (const wchar_t* name : kCopied) {
      CComBSTR value;
      // The values go in before the window is created below; an attribute the template lacks
      // leaves this control's own value alone.
      if (tmpl->GetAttribute(name, &value) == S_OK && value) SetAttribute(name, value);
    }
  }
  CreateBrowserWindow();
  return S_OK;
}

STDMETHODIMP CUIWebBrowser::FireOnload(long, long) {
  CreateBrowserWindow();
  return S_OK;
}

void CUIWebBrowser::CreateBrowserWindow() {
  // Both CopyFromTemplate and FireOnload come here, and an existing window makes the second call
  // do nothing. If the rectangle or owner window is missing, nothing is created and a later call
  // can try again.
  if (!wnd_ || BrowserWindow()) return;
  CComBSTR rectText;
  if (FAILED(get_rect(&rectText))) return;
  RECT r = ParseRectString(rectText ? static_cast<const wchar_t*>(rectText) : L"");
  if (!ownerWindow_) return;
  HWND parent = ownerWindow_->GetHWND();
  HWND w = wnd_->Create(parent, r, L"about:blank", 0x52000000, 0, 0);
  if (!w) return;
  SetFocus(w);
  CComPtr<IUIBaseControl> self = SelfBase();
  wnd_->SetOwner(self);
}

HRESULT CUIWebBrowser::OnPageLoaded() {
  loadState_ = 1;
  // A control hidden during loading stays hidden; a visible one is shown and takes the focus.
  if (current_.visible) SetVisibleDeep(TRUE);
  return 0;
}

// IUIMessage

STDMETHODIMP_(BOOL) CUIWebBrowser::OnLayout(DWORD flags, const RECT* parent) {
  // The base lays out first, so the rectangle read next is the one after layout.
  IUIMessageImpl<CUIWebBrowser>::OnLayout(flags, parent);
  CComBSTR rectText;
  if (FAILED(get_rect(&rectText))) return FALSE;
  RECT r = ParseRectString(rectText ? static_cast<const wchar_t*>(rectText) : L"");
  HWND w = BrowserWindow();
  if (!w) return FALSE;
  // The rectangle holds edges while the call wants a size: 10, 20, 210, 120 becomes 200 by 100 at
  // (10, 20). SWP_NOZORDER makes the null second argument ignored.
  SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  return TRUE;
}
