// A window class made from the engine's window base, for tests of the
// shared message map, and a helper that runs posted messages.
#pragma once
#include "base_window_impl.h"
#include "test_controls.h"

namespace testing_support {

class CTestFrame : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                   public atl::IDispatchImpl<IUIBaseControlImpl<CTestFrame, IUIButton>, &IID_IUIButton,
                                             &LIBID_VireoLib, 1, 0>,
                   public IUIControlImpl<CTestFrame>,
                   public IUIBaseWindowImpl<CTestFrame> {
 public:
  BEGIN_COM_MAP(CTestFrame)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIControlsMap)
  END_COM_MAP()

  DECLARE_WND_CLASS(L"VireoTestFrame")
  BEGIN_MSG_MAP(CTestFrame)
    CHAIN_MSG_MAP(IUIBaseWindowImpl<CTestFrame>)
  END_MSG_MAP()

  void OnFinalMessage(HWND) override { ++finalMessages; }
  int finalMessages = 0;
};

ObjectPtr<CTestFrame> NewTestFrame();

// Dispatches what is queued for this thread.
void PumpMessages();

}  // namespace testing_support
