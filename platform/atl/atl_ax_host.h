// ActiveX control hosting: the host window class, the host object that is
// the control's site, and CAxWindowT to reach both from a window handle.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "atl_module.h"
#include "atl_uuid.h"
#include "atl_window.h"

namespace atl {

// What a host window offers about the control it hosts.
struct IAxWinHostWindow;
}  // namespace atl
ATL_DECLARE_UUID(atl::IAxWinHostWindow, "516DF292-D28C-4DA2-8A18-C7AECD4BD921")
namespace atl {
struct IAxWinHostWindow : public IUnknown {
  // Creates the control that name gives: a CLSID in braces, a ProgID or a
  // URL (the WebBrowser, navigated there), replacing the one hosted before.
  STDMETHOD(CreateControl)(LPCOLESTR name, HWND window) = 0;
  STDMETHOD(QueryControl)(REFIID iid, void** out) = 0;
  // The object page scripts see as window.external (GetExternal).
  STDMETHOD(SetExternalDispatch)(IDispatch* external) = 0;
};

// The host window class (registered on first use): on WM_CREATE it creates
// the control its window text names and activates it in place; it sizes it
// with the window and closes and releases it on WM_DESTROY.
LPCWSTR AxWindowClassName();

HRESULT AxQueryHost(HWND window, REFIID iid, void** out);
HRESULT AxQueryControl(HWND window, REFIID iid, void** out);

template <class TBase = CWindow>
class CAxWindowT : public TBase {
 public:
  static LPCWSTR GetWndClassName() { return AxWindowClassName(); }

  HWND Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle = 0, UINT id = 0) {
    this->m_hWnd = CreateWindowExW(exStyle, GetWndClassName(), name, style, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ModuleInstance(), nullptr);
    return this->m_hWnd;
  }
  HRESULT QueryHost(REFIID iid, void** out) const { return AxQueryHost(this->m_hWnd, iid, out); }
  template <class Q>
  HRESULT QueryHost(Q** out) const { return QueryHost(__uuidof(Q), reinterpret_cast<void**>(out)); }
  HRESULT QueryControl(REFIID iid, void** out) const { return AxQueryControl(this->m_hWnd, iid, out); }
  template <class Q>
  HRESULT QueryControl(Q** out) const { return QueryControl(__uuidof(Q), reinterpret_cast<void**>(out)); }
  HRESULT SetExternalDispatch(IDispatch* external) const {
    IAxWinHostWindow* host = nullptr;
    HRESULT hr = QueryHost(&host);
    if (FAILED(hr)) return hr;
    hr = host->SetExternalDispatch(external);
    host->Release();
    return hr;
  }
};

typedef CAxWindowT<CWindow> CAxWindow;

}  // namespace atl
