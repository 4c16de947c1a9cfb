// CUIEngine: the object the host creates first and drives the library with.
#pragma once
#include <string>

#include "atl.h"
#include "VireoLib.h"

// Presents the library to a host as one COM object, reachable through the IUIEngine vtable or by
// name through IDispatch, whose calls IDispatchImpl resolves from version 1.0 of the type library.
// A changed method signature therefore has to change in the library's description too. The private
// helpers are const, so a lookup through them can't replace the stored ini path.
class CUIEngine : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                  public atl::CComCoClass<CUIEngine, &CLSID_UIEngine>,
                  public atl::IDispatchImpl<IUIEngine, &IID_IUIEngine, &LIBID_VireoLib, 1, 0> {
 public:
  BEGIN_COM_MAP(CUIEngine)
    COM_INTERFACE_ENTRY(IUIEngine)
    COM_INTERFACE_ENTRY(IDispatch)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IUIEngine
  STDMETHOD(InitUIEngine)(IUnknown* pUnkSite, BSTR bstrIniPath) override;
  STDMETHOD(BuildTheme)(BSTR bstrThemePath, BSTR bstrThemeName, BSTR bstrUnzipPath) override;
  STDMETHOD(CreateStdControl)(IUnknown* pUnkOuter, IDispatch* pDispCustom, IUnknown** pUnkStdControl) override;
  STDMETHOD(ShowNotification)(BSTR bstrNotifyData, UINT nMsgType, BSTR bstrMsgArg, LONG* plRetVal) override;
  STDMETHOD(Active)(INT cmdShow) override;
  STDMETHOD(RestoreData)() override;
  STDMETHOD(ReloadData)() override;
  STDMETHOD(WindowMsg)(UINT nMsgID, UINT_PTR wp, LONG_PTR lp, BSTR bstrWndID) override;
  STDMETHOD(GetMainWindow)(HWND* phWnd) override;
  STDMETHOD(UnitUIEngine)() override;
  // By COM rules a BSTR written through an out pointer belongs to the caller, who frees it with
  // SysFreeString.
  STDMETHOD(GetThemePath)(BSTR bstrVersion, BSTR* bstrTheme) override;
  STDMETHOD(GetThemeName)(BSTR bstrVersion, BSTR* bstrTheme) override;
  STDMETHOD(CheckState)() override;
  STDMETHOD(GetAppVersion)(BSTR* pbstrVersion) override;
  // The returned interface pointer is a reference the caller has to release.
  STDMETHOD(GetCurrentTheme)(IUnknown** pUnkTheme) override;
  STDMETHOD(GetWindowByWndID)(BSTR bstrWndID, HWND* phWnd) override;

 private:
  std::wstring ReadIni(const wchar_t* section, const wchar_t* key) const;
  HRESULT ThemePathValue(BSTR version, const wchar_t* key, BSTR* out) const;

  std::wstring iniPath_;
};
