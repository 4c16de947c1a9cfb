// CCanvas: a mouse-transparent container that places each child by the
// child's own position attributes, relative to the canvas.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CCanvas : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                public atl::CComCoClass<CCanvas, &CLSID_Canvas>,
                public atl::IDispatchImpl<IUIBaseControlImpl<CCanvas, ICanvas>, &IID_ICanvas, &LIBID_VireoLib, 1, 0>,
                public IUIMessageImpl<CCanvas>,
                public IUIControlImpl<CCanvas> {
 public:
  BEGIN_COM_MAP(CCanvas)
    COM_INTERFACE_ENTRY(ICanvas)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CCanvas() {
    current_.type = 26;
    hitTestable_ = FALSE;
  }

  // IUIMessage
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
};
