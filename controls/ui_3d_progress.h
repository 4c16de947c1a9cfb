// CUI3DProgress: a vessel that fills with the position: bottom piece,
// rising column, surface piece and lid.
#pragma once
#include "atl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "progress_impl.h"
#include "VireoLib.h"

// Position and range come from IUIProgressImpl, and the attribute and message defaults from the
// other two bases. This class adds the vessel's own images and sizes and the painting.
class CUI3DProgress : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                      public atl::CComCoClass<CUI3DProgress, &CLSID_UI3DProgress>,
                      public atl::IDispatchImpl<IUIProgressImpl<CUI3DProgress, IUI3DProgress>, &IID_IUI3DProgress,
                                                &LIBID_VireoLib, 1, 0>,
                      public IUIMessageImpl<CUI3DProgress>,
                      public IUIControlImpl<CUI3DProgress> {
 public:
  BEGIN_COM_MAP(CUI3DProgress)
    COM_INTERFACE_ENTRY(IUI3DProgress)
    COM_INTERFACE_ENTRY(IUIProgress)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  void FinalRelease();

  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // There is nothing to run on load, so this just reports success.
  STDMETHOD(FireOnload)(long, long) override { return S_OK; }
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;

 private:
  // Both lookups return null for a name they do not know, which SetAttribute uses to try the next
  // kind.
  IUIImage** ImageNamed(LPCWSTR name);
  int* NumberNamed(LPCWSTR name);

  // References held by this object, null until loaded and given back in FinalRelease.
  IUIImage* lidImage_ = nullptr;
  IUIImage* profileImage_ = nullptr;
  IUIImage* lidBottomImage_ = nullptr;
  // Height of both the bottom piece and the surface piece; half of it sets where the column
  // starts.
  int profileHeight_ = 0;
  int lidHeight_ = 0;
  // Set by the attribute "lidImgWeight".
  int lidWidth_ = 0;
};
