// A dialog object let go of while its window is open: the window goes with
// it and never reaches the object again.
#include <gtest/gtest.h>

#include "ui_html_dialog.h"

namespace {

TEST(HtmlDialogLifetime, ReleasedWithItsWindowOpen) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  HWND hwnd = nullptr;
  {
    atl::CComPtr<IUIControl> control;
    ASSERT_EQ((atl::CreateComObject<CUIHtmlDialog, IUIControl>(&control)), S_OK);
    atl::CComQIPtr<IUIHtmlDialog> dialog(control);
    RECT r = {0, 0, 100, 80};
    ASSERT_EQ(dialog->CreateHtmlDialog(0, &r, nullptr, WS_POPUP, 0), S_OK);
    atl::CComQIPtr<IUIWindow> window(control);
    hwnd = window->GetHWND();
    const char page[] = "<html><body><p id=p>x</p></body></html>";
    HTMLayoutLoadHtml(hwnd, reinterpret_cast<LPCBYTE>(page), sizeof(page) - 1);
    LONG exists = 0;
    dialog->IsChildExist(atl::CComBSTR(L"p"), &exists);
    EXPECT_EQ(exists, 1);
  }
  EXPECT_FALSE(IsWindow(hwnd));
  CoUninitialize();
}

}  // namespace
