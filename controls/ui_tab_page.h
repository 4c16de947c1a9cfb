// CUITabPage: one tab of a tab control, drawn from a five-frame strip by
// its state, with its caption label "logtext1" and close button "tabclose".
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "page_impl.h"
#include "VireoLib.h"

// The dispatch base serves scripts, and the two page templates serve messages and control calls.
// Several bases carry IUnknown, so code that hands out this object picks one of them with a cast.
class CUITabPage : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                   public atl::CComCoClass<CUITabPage, &CLSID_UITabPage>,
                   public atl::IDispatchImpl<IUIBaseControlImpl<CUITabPage, IUITabPage>, &IID_IUITabPage,
                                             &LIBID_VireoLib, 1, 0>,
                   public IUIPageMessageImpl<CUITabPage>,
                   public IUIPageControlImpl<CUITabPage> {
 public:
  BEGIN_COM_MAP(CUITabPage)
    COM_INTERFACE_ENTRY(IUITabPage)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUITabPage() { current_.type = 17; }

  // IUITabPage
  STDMETHOD(Enable)(long bEnable) override;
  STDMETHOD(SetTabRect)(RECT rc) override;
  STDMETHOD(SetData)(BSTR strText, BSTR strData) override;
  STDMETHOD(SetSelect)(unsigned int nIndex) override;
  STDMETHOD(SetState)(int nState) override;
  // Starts or continues blinking by one step for a non-zero value and ends it on frame 0 for zero;
  // needs the "logtext1" child to succeed.
  STDMETHOD(FlashTabPage)(long bFlash) override;
  // Returns E_FAIL when the page has no "tabclose" child; Enable and SetState ignore that.
  STDMETHOD(ShowTabClose)(long bShow) override;
  STDMETHOD(IsFlashTabpage)(int* bFlash) override;
  STDMETHOD(child)(BSTR bstrID, IUIBaseControl** ppChild) override;
  // IUIControl
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) override;
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;

  // The frame of the image strip that the state draws.
  long StateFrame() const;
  // The index must match the page's place in the parent tab, because a click passes it to
  // SelectTab.
  void SetIndex(int index) { index_ = index; }
  int Index() const { return index_; }

 private:
  int index_ = 0;
  RECT content_ = {0, 0, 0, 0};
  // Either 0 or 4; separate from StateFrame, whose results run from 0 to 3.
  int flashFrame_ = 0;
  // What IsFlashTabpage reports.
  BOOL flashing_ = FALSE;
};
