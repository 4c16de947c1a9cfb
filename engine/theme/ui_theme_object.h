// CUITheme: the "THEME" element's object, root of the control tree and
// source of the drawing resources.
#pragma once
#include "atl.h"
#include "control_impl.h"
#include "theme_resources.h"
#include "ui_controls_map.h"
#include "ui_host.h"
#include "ui_theme.h"
#include "ui_theme_factory.h"
#include "ui_theme_reader.h"
#include "VireoLib.h"

// One COM object in three roles: a control at the root of the tree, the automation object behind
// IUIManager, and the IUITheme service for controls. Drawing calls pass straight to resources_,
// while tree calls search with FindChild or build through factory_. The reference count is not
// interlocked, so the object must stay on one thread.
class CUITheme : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                 public IUIControlImpl<CUITheme>,
                 public atl::IDispatchImpl<IUIManager, &IID_IUIManager, &LIBID_VireoLib, 1, 0>,
                 public IUITheme {
 public:
  // ATL answers a request for IUnknown with the first entry, so that entry fixes the object's COM
  // identity.
  BEGIN_COM_MAP(CUITheme)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIManager)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUITheme)
  END_COM_MAP()

  CUITheme() = default;
  ~CUITheme() override;

  // IUIManager
  STDMETHOD(createcontrol)(BSTR desc, LONG descType, IUIBaseControl** out) override;
  STDMETHOD(loadTheme)(BSTR path, BSTR name) override;
  STDMETHOD(getcontrol)(BSTR id, LONG descType, IUIBaseControl** out) override;

  // IUITheme: tree services
  STDMETHOD(GetOnloadControl)(IUIWindow** out) override;
  STDMETHOD(GetMsgHandler)(IUIMsgHandler** out) override;
  STDMETHOD(FindControl)(BSTR id, IUIWindow** out) override;
  // Fails until SetThemeFactory has supplied a factory. parent, ownerMap and out may each be null;
  // a null parent leaves the new control unattached.
  STDMETHOD(CreateSubControls)(IUIThemeNode* node, IUIControl* parent, IUIControlsMap* ownerMap,
                               IUIControl** out) override;

  // IUITheme: drawing resources
  STDMETHOD_(HPEN, GetPen)(UINT index) override { return resources_.GetPen(index); }
  STDMETHOD_(HFONT, GetFont)(UINT index) override { return resources_.GetFont(index); }
  STDMETHOD_(HBRUSH, GetBrush)(UINT index) override { return resources_.GetBrush(index); }
  STDMETHOD_(COLORREF, GetColor)(UINT index) override { return resources_.GetColor(index); }
  STDMETHOD_(HICON, GetIcon)(int iconIndex, int size) override { return resources_.GetIcon(iconIndex, size); }
  // Not forwarded inline like its neighbours, because a start window has to be found for the
  // measuring first.
  STDMETHOD(GetTextMetrics)(int fontIndex, TEXTMETRICW* out) override;
  STDMETHOD_(BOOL, GetColorPair)(UINT index, COLORREF* first, COLORREF* second) override {
    return resources_.GetColorPair(index, first, second);
  }
  STDMETHOD(GetWindowMetrics)(UIWindowMetrics* out) override { return resources_.GetWindowMetrics(out); }
  STDMETHOD(GetUIFlags)(BYTE** out) override { return resources_.GetUIFlags(out); }
  STDMETHOD_(void, SetUIFlags)(const WORD* flags) override { resources_.SetUIFlags(flags); }
  STDMETHOD_(void, SetThemeReader)(IUIThemeReader* reader) override;
  STDMETHOD_(IUIThemeReader*, GetThemeReader)() override;
  STDMETHOD_(void, SetThemeFactory)(IUIThemeFactory* factory) override;
  STDMETHOD_(IUIThemeFactory*, GetThemeFactory)() override;
  STDMETHOD_(HBITMAP, LoadSkinBitmap)(LPCWSTR name, long ignored) override {
    return resources_.LoadSkinBitmap(name, ignored);
  }

 private:
  // Leaves *out alone when no control is found, so callers clear it beforehand.
  HRESULT TopLevelWindow(LPCWSTR id, IUIWindow** out);
  HRESULT SelectDialogNode(BSTR desc, LONG descType, IUIThemeNode** out);

  // Held by value and so destroyed after the destructor's body, when the package is closed and
  // both references below are gone.
  CUIThemeResources resources_;
  // Owned though a raw pointer: the destructor closes the package and then releases it, in that
  // order, since the release may destroy the reader.
  IUIThemeReader* reader_ = nullptr;
  IUIThemeFactory* factory_ = nullptr;
};
