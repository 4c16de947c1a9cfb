/*
 * Creates the test frame as a COM object and drains the thread's message queue without waiting
 * once it is empty.
 */
#include "test_window.h"

namespace testing_support {

ObjectPtr<CTestFrame> NewTestFrame() {
  atl::CComObject<CTestFrame>* p = nullptr;
  atl::CComObject<CTestFrame>::CreateInstance(&p);
  return ObjectPtr<CTestFrame>(p);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace testing_support
