// CUIProgress: a back image with a progress image over it, cut or
// stretched to the position.
#pragma once
#include "atl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "progress_impl.h"
#include "VireoLib.h"

// Declares no data of its own: the images, the extendable flag and the calculation of the filled
// part are inherited, and this class adds the attribute names and the painting.
class CUIProgress : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::CComCoClass<CUIProgress, &CLSID_UIProgress>,
                    public atl::IDispatchImpl<IUIProgressImpl<CUIProgress, IUIProgress>, &IID_IUIProgress,
                                              &LIBID_VireoLib, 1, 0>,
                    public IUIMessageImpl<CUIProgress>,
                    public IUIControlImpl<CUIProgress> {
 public:
  // Deriving from an interface is not enough; QueryInterface finds only what is listed here.
  BEGIN_COM_MAP(CUIProgress)
    COM_INTERFACE_ENTRY(IUIProgress)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  void FinalRelease();

  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // Reports success without firing anything.
  STDMETHOD(FireOnload)(long, long) override { return S_OK; }
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
};
