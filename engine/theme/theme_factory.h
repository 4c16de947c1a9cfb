// CUIThemeFactory: creates controls from theme elements, the host's custom
// factory first.
#pragma once
#include "atl.h"
#include "ui_theme_factory.h"
#include "ui_theme_node.h"

// Holds no state but the host's factory, so built-in controls depend only on the type id or
// element name passed in.
class CUIThemeFactory : public atl::CComObjectRootEx<atl::CComSingleThreadModel>, public IUIThemeFactory {
 public:
  BEGIN_COM_MAP(CUIThemeFactory)
    COM_INTERFACE_ENTRY(IUIThemeFactory)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(CreateControl)(long typeId, IUIControl** out) override;
  STDMETHOD(CreateFromNode)(IUIThemeNode* node, IUIControl** out) override;
  STDMETHOD(CreateByCustomFactory)(IUIThemeNode* node, IUIControl** out) override;

  static long GetControlType(const wchar_t* name);

 private:
  // Owned reference, filled by FinalConstruct and released by FinalRelease. Null when the host
  // offers no factory.
  IUnknown* custom_ = nullptr;
};
