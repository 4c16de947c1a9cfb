// Window objects over a superclass of the system "EDIT" class, and a
// window object letting go of its window.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "atl.h"

namespace {

// Handles no message: everything goes on to the superclass's procedure.
class CCountingEdit : public atl::CWindowImpl<CCountingEdit, atl::CWindow, atl::CWinTraits<WS_POPUP>> {
 public:
  DECLARE_WND_SUPERCLASS(nullptr, L"EDIT")
  BEGIN_MSG_MAP(CCountingEdit)
    MESSAGE_RANGE_HANDLER(0, 0xFFFF, Count)
  END_MSG_MAP()
  void OnFinalMessage(HWND) override { ++finalMessages; }

  LRESULT Count(UINT, WPARAM, LPARAM, BOOL& handled) {
    ++messages;
    handled = FALSE;
    return 0;
  }
  int messages = 0;
  int finalMessages = 0;
};

std::wstring TextOf(HWND hwnd) {
  wchar_t text[64] = {};
  SendMessageW(hwnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

TEST(SuperclassTest, TheEditClassIsCopiedAndEveryMessageReachesItsProcedure) {
  CCountingEdit edit;
  HWND hwnd = edit.Create(nullptr, RECT{0, 0, 120, 24}, L"start");
  ASSERT_NE(hwnd, nullptr);
  WNDCLASSEXW system = {sizeof(system)};
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"EDIT", &system));
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  EXPECT_STRNE(name, L"EDIT");
  EXPECT_EQ(static_cast<int>(GetClassLongW(hwnd, GCL_CBWNDEXTRA)), system.cbWndExtra);
  EXPECT_EQ(static_cast<int>(GetClassLongW(hwnd, GCL_CBCLSEXTRA)), system.cbClsExtra);
  EXPECT_EQ(TextOf(hwnd), L"start");  // WM_CREATE went through the edit procedure

  const int before = edit.messages;
  SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 4));
  EXPECT_EQ(SendMessageW(hwnd, EM_GETMARGINS, 0, 0), MAKELONG(3, 4));
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  SendMessageW(hwnd, WM_CHAR, L'z', 1);
  EXPECT_EQ(TextOf(hwnd), L"z");
  EXPECT_GE(edit.messages - before, 5);  // seen by the object and passed on
  DestroyWindow(hwnd);
  EXPECT_EQ(edit.finalMessages, 1);
  EXPECT_EQ(edit.m_hWnd, nullptr);
}

TEST(SuperclassTest, ADetachedWindowLivesOnWithTheEditProcedure) {
  HWND hwnd = nullptr;
  {
    CCountingEdit edit;
    hwnd = edit.Create(nullptr, RECT{0, 0, 120, 24}, L"kept");
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(edit.DetachWindow(), hwnd);
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(edit.DetachWindow(), nullptr);  // nothing left to let go of
    WNDCLASSEXW system = {sizeof(system)};
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"EDIT", &system));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)), system.lpfnWndProc);
    const int seen = edit.messages;
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"still"));
    EXPECT_EQ(edit.messages, seen);  // no longer through the object
  }
  // The object is gone; the window was not destroyed with it.
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(TextOf(hwnd), L"still");
  DestroyWindow(hwnd);
}
