/*
 * Builds the road theme once per test, shows it, and drives the main window with posted messages.
 * SetUp and Click pump the queue before returning, so a test sees their effects at once.
 */
#include "road_fixture.h"

void RoadTest::SetUp() {
  ComTest::SetUp();
  session_.reset(new testing_support::ThemeSession());
  ASSERT_EQ(session_->Build(L"road"), S_OK);
  ASSERT_EQ(session_->Engine()->Active(SW_SHOW), S_OK);
  session_->Pump();
}

void RoadTest::TearDown() {
  // Reverse of SetUp: the session goes first.
  session_.reset();
  ComTest::TearDown();
}

atl::CComPtr<IUIControl> RoadTest::ControlOf(const wchar_t* id) { return session_->ControlOf(L"MainDlg", id); }

void RoadTest::Click(int x, int y, int upX, int upY) {
  PostMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(upX, upY));
  session_->Pump();
}

LPARAM RoadTest::HeapPath(const wchar_t* path) {
  size_t bytes = (wcslen(path) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, bytes));
  memcpy(copy, path, bytes);
  return reinterpret_cast<LPARAM>(copy);
}
