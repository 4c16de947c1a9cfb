/*
 * Builds a theme from a package and lets the host drive the resulting windows. BuildTheme reads
 * the theme node, creates and registers the theme, then creates the controls of its start dialog.
 * Later calls fetch the current theme from the shared registry and reach its start window, or a
 * window found by id, to send messages, save or load state, or return handles. InitUIEngine
 * supplies the ini path that the path, name and version queries read, so it comes before them.
 * Each engine also counts as one GDI+ user for its lifetime.
 */
#include "ui_engine.h"

#include <string.h>

#include "gdiplus_session.h"
#include "start_window.h"
#include "string_util.h"
#include "theme_objects.h"
#include "theme_registry.h"
#include "ui_buffer.h"
#include "ui_control.h"
#include "ui_dialog.h"
#include "ui_theme_node.h"
#include "vireo_module.h"
#include "xpath_query.h"

namespace {

const wchar_t kTraceFile[] = L"c:\\skinlog.txt";

// Clears the result first and fails without a current theme. Callers check the window for null
// even on success.
HRESULT CurrentStartWindow(IUIWindow** out) {
  *out = nullptr;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return E_FAIL;
  return GetStartWindow(theme, out);
}

}  // namespace

HRESULT CUIEngine::FinalConstruct() {
  StartGdiplus();
  return S_OK;
}

void CUIEngine::FinalRelease() {
  // Trees hold GDI+ images: they go before the last engine stops GDI+.
  if (GdiplusUsers() == 1) {
    // A count of one means this is the last engine. While a second one lives, the count is two and
    // the themes stay.
    if (CThemeRegistry* registry = GetThemeRegistry()) registry->ReleaseThemes();
  }
  StopGdiplus();
}

// Both arguments are optional: a null path keeps the earlier one, and a site without IUIHostSite
// is ignored while the call still succeeds.
STDMETHODIMP CUIEngine::InitUIEngine(IUnknown* pUnkSite, BSTR bstrIniPath) {
  CThemeRegistry* registry = GetThemeRegistry();
  if (!registry) return E_FAIL;
  registry->SetEngine(this);
  if (pUnkSite) {
    atl::CComQIPtr<IUIHostSite> site(pUnkSite);
    if (site) registry->SetHostSite(site);
  }
  if (bstrIniPath) iniPath_ = bstrIniPath;
  return S_OK;
}

STDMETHODIMP CUIEngine::BuildTheme(BSTR bstrThemePath, BSTR bstrThemeName, BSTR bstrUnzipPath) {
  CLogFile trace;
  trace.Open(kTraceFile);
  if (!bstrThemePath) return E_INVALIDARG;

  std::wstring packagePath;
  GetModuleDirectory(bstrThemePath, nullptr, packagePath);

  atl::CComPtr<IUIThemeReader> reader;
  HRESULT hr = CreateThemeReader(&reader);
  if (FAILED(hr)) return hr;
  // A success code without an object counts as failure too; the same pair of checks follows the
  // later steps.
  if (!reader) return E_FAIL;
  reader->OpenPackage(packagePath.c_str());
  // The unzip folder is optional and has to be set before LoadFile starts reading from the
  // package.
  if (bstrUnzipPath) {
    reader->SetUnzipFolder(bstrUnzipPath);
    trace.Write(">>>>SetUnzipFolder");
  }

  atl::CComPtr<IUIBuffer> xml;
  hr = reader->LoadFile(bstrThemeName, &xml);
  if (FAILED(hr)) return hr;
  if (!xml) return E_FAIL;
  trace.Write("<<<<SetUnzipFolder");
  trace.Write("<<<<GetThemeNode");

  atl::CComPtr<IUIThemeNode> themeNode;
  atl::CComBSTR rootPath(L"/THEME");
  hr = reader->SelectNode(xml, rootPath, &themeNode);
  if (FAILED(hr)) return hr;
  if (!themeNode) return E_FAIL;
  trace.Write("<<<<GetThemeNode");

  atl::CComPtr<IUIThemeFactory> factory;
  hr = CreateThemeFactory(&factory);
  if (FAILED(hr)) return hr;
  if (!factory) return E_FAIL;

  atl::CComPtr<IUIControl> themeControl;
  hr = factory->CreateFromNode(themeNode, &themeControl);
  if (FAILED(hr)) return hr;
  if (!themeControl) return E_FAIL;
  // Has to run before the onload attribute is read from the control below.
  hr = themeControl->LoadAttributes(themeNode);
  if (FAILED(hr)) return hr;

  atl::CComQIPtr<IUITheme> theme(themeControl);
  if (!theme) return E_FAIL;
  // Up to here a failure returns without this method having touched the registry. The theme is
  // registered and given its reader and factory before CreateSubControls runs, so all three are in
  // place while controls are built.
  GetThemeRegistry()->SetTheme(theme);
  theme->SetThemeReader(reader);
  theme->SetThemeFactory(factory);

  atl::CComBSTR startId;
  hr = themeControl->GetAttribute(L"onload", &startId);
  // S_FALSE is a success code, so it is turned into E_FAIL; otherwise the caller would take a
  // theme without a start dialog for a built one.
  if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;

  std::wstring dialogPath;
  // For an onload value of main the pieces spell /THEME/Dialog[@id='main'].
  hr = BuildIdQuery(L"/THEME/Dialog[@id='", startId, L"']", dialogPath);
  if (FAILED(hr)) return hr;
  atl::CComPtr<IUIThemeNode> dialogNode;
  atl::CComBSTR dialogQuery(dialogPath.c_str());
  hr = reader->SelectNode(nullptr, dialogQuery, &dialogNode);
  if (FAILED(hr)) return hr;
  if (!dialogNode) return E_FAIL;

  trace.Write("<<<<CreateSubControls");
  hr = theme->CreateSubControls(dialogNode, themeControl, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  trace.Write(">>>>CreateSubControls");
  return S_OK;
}

STDMETHODIMP CUIEngine::CreateStdControl(IUnknown* pUnkOuter, IDispatch* pDispCustom, IUnknown** pUnkStdControl) {
  if (!pUnkStdControl) return E_POINTER;
  *pUnkStdControl = nullptr;
  IUnknown* control = nullptr;
  // COM requires IID_IUnknown when an outer object aggregates the new one. The reference gained
  // here is not released, as it passes to the caller.
  HRESULT hr = CreateModuleObject(CLSID_UIStdControl, pUnkOuter, IID_IUnknown, reinterpret_cast<void**>(&control));
  if (!control) return FAILED(hr) ? hr : E_FAIL;
  // An object that comes with a failure code is still handed out, so that its reference is not
  // lost.
  if (FAILED(hr)) {
    *pUnkStdControl = control;
    return hr;
  }
  atl::CComQIPtr<IUIStdControl> std(control);
  if (std) std->SetCustomDispatch(pDispCustom);
  *pUnkStdControl = control;
  return S_OK;
}

STDMETHODIMP CUIEngine::ShowNotification(BSTR bstrNotifyData, UINT nMsgType, BSTR bstrMsgArg, LONG* plRetVal) {
  if (!bstrNotifyData) return E_INVALIDARG;
  if (!GetThemeRegistry()->GetCurrentTheme()) return E_FAIL;
  atl::CComPtr<IUIWindow> start;
  HRESULT hr = CurrentStartWindow(&start);
  if (FAILED(hr)) return hr;
  if (!start || !start->GetHWND()) return E_FAIL;
  // SendMessageW returns only after the window has handled the message, so the caller's strings
  // stay valid meanwhile. A receiver that needs them longer must copy them.
  LRESULT result = SendMessageW(start->GetHWND(), nMsgType, reinterpret_cast<WPARAM>(bstrNotifyData),
                                reinterpret_cast<LPARAM>(bstrMsgArg));
  if (plRetVal) *plRetVal = static_cast<LONG>(result);
  return S_OK;
}

STDMETHODIMP CUIEngine::Active(INT cmdShow) {
  CThemeRegistry* registry = GetThemeRegistry();
  // Having no theme is no error here, unlike in the other calls.
  if (!registry->GetCurrentTheme()) return S_OK;
  atl::CComPtr<IUIWindow> start;
  HRESULT hr = CurrentStartWindow(&start);
  if (FAILED(hr)) return hr;
  if (!start) return E_FAIL;

  atl::CComQIPtr<IUIDialog> dialog(start);
  if (dialog && registry->GetHostSite()) {
    if (CMessageFilter* filter = DialogMessageFilter(start)) registry->GetHostSite()->AddMessageFilter(filter);
  }
  // Loads the state before the window is shown. The result is ignored, so a failed load does not
  // keep the window hidden.
  ReloadData();
  if (HWND hwnd = start->GetHWND()) {
    ::ShowWindow(hwnd, cmdShow);
    RECT client = {};
    GetClientRect(hwnd, &client);
    // Gives the window a size message even when showing it did not change its size. It is posted,
    // so it is handled after this call; a client area of 800 by 600 travels as low word 800 and
    // high word 600.
    PostMessageW(hwnd, WM_SIZE, 0, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
  return S_OK;
}

// The start window's subtree saves or loads its state texts.
static HRESULT StartWindowState(HRESULT (STDMETHODCALLTYPE IUIControl::*step)()) {
  if (!GetThemeRegistry()->GetCurrentTheme()) return E_FAIL;
  atl::CComPtr<IUIWindow> start;
  HRESULT hr = CurrentStartWindow(&start);
  if (FAILED(hr)) return hr;
  atl::CComQIPtr<IUIControl> control(start);
  // Also catches a null start window, since querying null yields null.
  if (!control) return E_FAIL;
  return (control.p_->*step)();
}

// Saves the state despite the name; loading is what ReloadData does.
STDMETHODIMP CUIEngine::RestoreData() { return StartWindowState(&IUIControl::SaveStateDeep); }

STDMETHODIMP CUIEngine::ReloadData() { return StartWindowState(&IUIControl::LoadStateDeep); }

STDMETHODIMP CUIEngine::WindowMsg(UINT nMsgID, UINT_PTR wp, LONG_PTR lp, BSTR bstrWndID) {
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return E_FAIL;
  atl::CComPtr<IUIWindow> window;
  // Without an id the message goes to the start window.
  HRESULT hr = bstrWndID ? theme->FindControl(bstrWndID, &window) : GetStartWindow(theme, &window);
  if (FAILED(hr) || !window) return (window && FAILED(hr)) ? hr : E_FAIL;
  HWND hwnd = window->GetHWND();
  if (!hwnd) return E_FAIL;
  SendMessageW(hwnd, nMsgID, wp, lp);
  return S_OK;
}

STDMETHODIMP CUIEngine::GetMainWindow(HWND* phWnd) {
  if (!phWnd) return E_INVALIDARG;
  *phWnd = nullptr;
  atl::CComPtr<IUIWindow> start;
  if (FAILED(CurrentStartWindow(&start)) || !start || !start->GetHWND()) return E_FAIL;
  *phWnd = start->GetHWND();
  return S_OK;
}

// Undoes the registry part of InitUIEngine; themes are released in FinalRelease.
STDMETHODIMP CUIEngine::UnitUIEngine() {
  CThemeRegistry* registry = GetThemeRegistry();
  registry->ReleaseEngine();
  registry->ReleaseHostSite();
  return S_OK;
}

std::wstring CUIEngine::ReadIni(const wchar_t* section, const wchar_t* key) const {
  wchar_t value[MAX_PATH] = L"";
  // A missing key gives an empty string, and values are cut to 259 characters plus the terminator.
  GetPrivateProfileStringW(section, key, L"", value, MAX_PATH, iniPath_.c_str());
  return value;
}

// Without a version, the main key of ThemeManager names the section: main=blue makes the key come
// from [blue]. A missing key yields an empty string and S_OK. The caller frees the result.
HRESULT CUIEngine::ThemePathValue(BSTR version, const wchar_t* key, BSTR* out) const {
  if (!out) return E_INVALIDARG;
  std::wstring section = version ? std::wstring(version) : ReadIni(L"ThemeManager", L"main");
  *out = SysAllocString(ReadIni(section.c_str(), key).c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CUIEngine::GetThemePath(BSTR bstrVersion, BSTR* bstrTheme) {
  return ThemePathValue(bstrVersion, L"path", bstrTheme);
}

STDMETHODIMP CUIEngine::GetThemeName(BSTR bstrVersion, BSTR* bstrTheme) {
  return ThemePathValue(bstrVersion, L"skin", bstrTheme);
}

STDMETHODIMP CUIEngine::CheckState() {
  // Does more than check: a pending theme is applied by this call.
  return GetThemeRegistry()->ApplyPendingTheme() ? S_OK : E_FAIL;
}

STDMETHODIMP CUIEngine::GetAppVersion(BSTR* pbstrVersion) {
  if (!pbstrVersion) return E_INVALIDARG;
  *pbstrVersion = SysAllocString(ReadIni(L"ThemeManager", L"version").c_str());
  return *pbstrVersion ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CUIEngine::GetCurrentTheme(IUnknown** pUnkTheme) {
  if (!pUnkTheme) return E_INVALIDARG;
  *pUnkTheme = nullptr;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return E_FAIL;
  // QueryInterface adds a reference that the caller must release.
  return theme->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(pUnkTheme));
}

STDMETHODIMP CUIEngine::GetWindowByWndID(BSTR bstrWndID, HWND* phWnd) {
  if (!bstrWndID) return E_INVALIDARG;
  if (!phWnd) return E_POINTER;
  *phWnd = nullptr;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return E_FAIL;
  atl::CComPtr<IUIWindow> window;
  if (FAILED(theme->FindControl(bstrWndID, &window)) || !window) return E_FAIL;
  *phWnd = window->GetHWND();
  return S_OK;
}
