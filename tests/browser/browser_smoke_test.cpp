// Wine's own WebBrowser (no class object registered by the test): the host
// window makes it from "about:blank", and the browser element navigates it.
#include <windows.h>
#include <exdisp.h>
#include <gtest/gtest.h>

#include "atl.h"
#include "com_test.h"
#include "theme_session.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

class BrowserSmokeTest : public testing_support::ComTest {};

TEST_F(BrowserSmokeTest, HostWindowMakesTheRealBrowserFromAboutBlankAndItNavigates) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent);
  atl::CAxWindow w;
  RECT r = {0, 0, 300, 200};
  ASSERT_TRUE(w.Create(parent, r, L"about:blank", WS_CHILD | WS_VISIBLE));
  CComPtr<IWebBrowser2> browser;
  ASSERT_EQ(w.QueryControl(&browser), S_OK);
  ASSERT_TRUE(browser);
  atl::CComVariant url(L"about:blank");
  EXPECT_EQ(browser->Navigate2(&url, nullptr, nullptr, nullptr, nullptr), S_OK);
  browser.Release();
  DestroyWindow(w.m_hWnd);
  DestroyWindow(parent);
}

TEST_F(BrowserSmokeTest, BrowserElementHostsTheRealBrowserAndNavigatesToItsPackagePage) {
  testing_support::ThemeSession session;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  CComBSTR package(L"test-themes\\browser.zip"), theme(L"browser.xml"),
      unzip((std::wstring(temp) + L"vireo-browser-smoke\\").c_str());
  ASSERT_EQ(session.Engine()->BuildTheme(package, theme, unzip), S_OK);
  CComQIPtr<IUIWebBrowser> web(session.Control(L"MainDlg", L"web"));
  ASSERT_TRUE(web);
  CComBSTR page(L"pages\\frame.htm"), none(L"0"), notInAFolder(L"index.htm");
  // Only a control that holds a browser looks at the address (and rejects this one).
  EXPECT_EQ(web->Navigate(notInAFolder), E_FAIL);
  EXPECT_EQ(web->Navigate(page), S_OK);
  EXPECT_EQ(web->Home(1, none), S_OK);
  session.Pump();
}
